/*
 * Collects text cells and column widths for each sheet in memory and builds the .xlsx file only in
 * saveAs. The setters write to the sheet at current, which insertSheetAfter moves to the sheet it
 * adds. saveAs makes a new library workbook on each call and leaves the collected data alone, so a
 * Workbook can be changed and saved again. Rows and columns count from 1 until saveAs lowers them
 * by one for the library.
 */
#include "platform/workbook.h"

#include "foundation/filewrite.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

lxw_color_t lxwColour(const QColor &colour)
{
    // The mask drops the alpha byte that QColor::rgb puts above red.
    const lxw_color_t rgb = colour.rgb() & 0xFFFFFF;
    // The library reads 0 as "no colour".
    return rgb == 0 ? LXW_COLOR_BLACK : rgb;
}

// One format per fill and border, as the library wants them shared.
class Formats {
public:
    explicit Formats(lxw_workbook *book) : book(book) {}
    lxw_format *of(const QColor &fill, const QColor &border)
    {
        // The fill takes bits 24 to 47 and the border bits 0 to 23: fill FF0000 with border 0000FF
        // gives the key FF00000000FF.
        const quint64 key = (quint64(fill.rgb() & 0xFFFFFF) << 24) | (border.rgb() & 0xFFFFFF);
        // A new key gets a null pointer, and through the reference the format made below is stored
        // in the hash.
        lxw_format *&format = formats[key];
        if (!format) {
            format = workbook_add_format(book);
            // The built-in text format "@".
            format_set_num_format_index(format, 49);
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, lxwColour(fill));
            format_set_border(format, LXW_BORDER_THIN);
            format_set_border_color(format, lxwColour(border));
        }
        return format;
    }

private:
    lxw_workbook *book;
    QHash<quint64, lxw_format *> formats;
};

} // namespace

Workbook::Workbook() : sheets{Sheet()} {}

Workbook::~Workbook() = default;

void Workbook::setTextCell(int row, int column, const QString &text, const QColor &fill, const QColor &border)
{
    // Positions count from 1, so the last valid row and column equal the library's limits. A cell
    // outside them is ignored.
    if (row < 1 || column < 1 || row > LXW_ROW_MAX || column > LXW_COL_MAX) return;
    sheets[current].cells.insert({row, column}, Cell{text, fill, border});
}

void Workbook::setColumnWidth(int column, double width)
{
    if (column < 1 || column > LXW_COL_MAX) return;
    sheets[current].widths.insert(column, width);
}

bool Workbook::insertSheetAfter(int position, const QString &name)
{
    if (position < 0 || position > sheets.size()) return false;
    Sheet sheet;
    sheet.name = name;
    sheets.insert(position, sheet);
    // The number of sheets before the new one is also its index from 0: with two sheets, position
    // 1 puts it between them and currentSheet then gives 2.
    current = position;
    return true;
}

int Workbook::sheetCount() const
{
    return sheets.size();
}

int Workbook::currentSheet() const
{
    return current + 1;
}

bool Workbook::saveAs(const QString &path, QString *reason) const
{
    // The folder is removed when scratch goes out of scope, on every return, so the finished file
    // must be read before that.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    const QString written = scratch.filePath(QStringLiteral("workbook.xlsx"));
    lxw_workbook *book = workbook_new(QFile::encodeName(written).constData());
    if (!book) return false;
    Formats formats(book);
    bool ok = true;
    for (const Sheet &sheet : sheets) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.isEmpty() ? nullptr : name.constData());
        // The library refuses some names, such as one used twice. No more sheets are added then,
        // but the workbook must still be closed below.
        if (!ws) {
            ok = false;
            break;
        }
        for (auto width = sheet.widths.cbegin(); width != sheet.widths.cend(); ++width)
            ok &=
                worksheet_set_column(ws, lxw_col_t(width.key() - 1), lxw_col_t(width.key() - 1), width.value(), nullptr)
                == LXW_NO_ERROR;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell)
            ok &= worksheet_write_string(ws, lxw_row_t(cell.key().first - 1), lxw_col_t(cell.key().second - 1),
                                         cell.value().text.toUtf8().constData(),
                                         formats.of(cell.value().fill, cell.value().border))
                  == LXW_NO_ERROR;
    }
    // Closing frees the workbook whatever happened, and writes the file.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR && reason) *reason = QString::fromUtf8(lxw_strerror(closed));
    // A refused sheet, width or cell fails the save even when closing succeeds, and path is not
    // touched.
    if (!ok || closed != LXW_NO_ERROR) return false;
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return writeNewFile(file.readAll(), path, reason) == FileWriteOk;
}
