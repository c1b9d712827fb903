/*
 * Turns the editor's two widget lists into rows for the variable table and supplies the fixed
 * system rows. lineFields cuts the raw text into fields; widgetVariableRows then picks a data type
 * and encoding from the widget's kind and builds its rows through row. Touch rows are collected
 * first and merged in while the display lines are walked, so the display list sets the order.
 * Nothing is kept between calls but two constant tables built on first use.
 */
#include "emulator/engine/variablelists.h"

#include "emulator/engine/typedaccess.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace {

// The type codes of number and pngNumber lines; a code's position is the
// row's type index (0x40..0x4F lie past the number types).
const QVector<uint32_t> &typeCodes()
{
    // The order must match VarType, as the position is handed on as the type: 0x81 stands at 1,
    // VarShort, and 0x83 at 6, VarLongLong.
    static const QVector<uint32_t> codes = [] {
        QVector<uint32_t> c{0x80, 0x81, 0x82, 0x00, 0x01, 0x02, 0x83};
        for (uint32_t bit = 0x40; bit <= 0x4F; ++bit) c.append(bit);
        return c;
    }();
    return codes;
}

QVector<QStringList> lineFields(const QByteArray &file)
{
    QString text = QString::fromUtf8(file);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVector<QStringList> out;
    // Index 0 is the header, the first line that is not empty. A blank line ending in "\r\n" still
    // holds its "\r" when the text is split, so it comes out as a single empty field.
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        out.append(line.split(QLatin1Char(',')));
    }
    return out;
}

QString kindOf(const QStringList &f)
{
    // "label_12" gives "label"; a line without a second field gives an empty kind, since value()
    // returns an empty string past the end.
    return f.value(1).section(QLatin1Char('_'), 0, 0);
}

int pageOf(const QString &field)
{
    // Text that is no number gives 0, so such a line counts as page 0.
    return field.toInt();
}

int textEncodingOf(const QString &code)
{
    if (code == QLatin1String("2")) return TextBig5;
    // A label without a font file: the build writes its text as GBK bytes.
    if (code == QLatin1String("5")) return TextGbk;
    for (const char *unicode : {"3", "6", "7", "8"})
        if (code == QLatin1String(unicode)) return TextUnicode;
    return TextGb2312;
}

int valueTypeOf(const QString &code)
{
    bool ok = false;
    // A failed parse returns 0, which would match code 0x00 at position 3, so ok has to be tested
    // as well as the position.
    const int position = typeCodes().indexOf(code.toUInt(&ok, 16));
    return !ok || position < 0 ? VarShort : position;
}

VariableRow row(const QStringList &f, const QString &suffix, const QString &address, int type = VarShort,
                int encoding = TextGb2312)
{
    return VariableRow{f.value(0), f.value(1), f.value(2) + suffix, address, type, encoding};
}

} // namespace

const QVector<VariableRow> &systemVariableRows()
{
    static const QVector<VariableRow> rows = [] {
        // clang-format off
        const QList<QPair<const char *, const char *>> system{
            {"Switch page", "0x7000"}, {"Brightness CTRL", "0x7001"}, {"Year", "0x7002"},
            {"Month", "0x7003"}, {"Day", "0x7004"}, {"Hour", "0x7005"}, {"Minute", "0x7006"},
            {"Second", "0x7007"}, {"Refresh time", "0x7008"}, {"Play music", "0x700A"},
            {"Volume CTRL", "0x700B"}, {"Open pop_window", "0x700D"}, {"Auto-dimming", "0x700E"},
            {"Dimming level", "0x700F"}, {"Time to enter sleep", "0x7010"}, {"Multi-language", "0x703F"}};
        // clang-format on
        QVector<VariableRow> r;
        for (const auto &s : system)
            r.append(VariableRow{QStringLiteral("-"), QStringLiteral("SystemFuction"), QString::fromLatin1(s.first),
                                 QString::fromLatin1(s.second), VarShort, TextGb2312});
        return r;
    }();
    return rows;
}

QVector<VariableRow> widgetVariableRows(const std::optional<QByteArray> &displayList,
                                        const std::optional<QByteArray> &touchList)
{
    QVector<VariableRow> rows;
    if (!displayList || !touchList) return rows;

    QVector<VariableRow> touchRows;
    // The touch rows' places by page, each page's text read once: a change
    // of page takes the waiting pages at or before it whole, so every row is
    // looked at once however the lists are ordered.
    std::map<int, QVector<int>> waiting;
    for (const QStringList &f : lineFields(*touchList)) {
        if (f.size() < 4 || f[3] == QLatin1String(" ")) continue;
        const QString kind = kindOf(f);
        if (kind != QLatin1String("slider") && kind != QLatin1String("rtouch")) continue;
        // The size before the append is the index the new row gets.
        waiting[pageOf(f.value(0))].append(touchRows.size());
        touchRows.append(row(f, {}, f[3]));
    }
    // Rows of the pages up to last (all when none), in list order.
    auto placeWaiting = [&](std::optional<int> last) {
        QVector<int> taken;
        // upper_bound takes the pages up to and including last. With touch rows 0, 1, 2 on pages
        // 3, 1, 2 and a display list starting at page 2, rows 1 and 2 are placed and row 0 waits.
        auto end = last ? waiting.upper_bound(*last) : waiting.end();
        for (auto page = waiting.begin(); page != end; ++page) taken += page->second;
        waiting.erase(waiting.begin(), end);
        // The map yields the indices page by page; sorting them brings back list order.
        std::sort(taken.begin(), taken.end());
        for (const int t : qAsConst(taken)) rows.append(touchRows.at(t));
    };

    int lastPage = -1;
    for (const QStringList &f : lineFields(*displayList)) {
        const int page = pageOf(f.value(0));
        if (page != lastPage) {
            lastPage = page;
            // Touch rows of this page or before, in list order; a later page's
            // rows wait.
            placeWaiting(page);
        }
        // The page change is handled before this test, so even a line too short to use still
        // places the touch rows of its page.
        if (f.size() < 6) break;
        const QString kind = kindOf(f);
        if (f[3] != QLatin1String(" ")) {
            if (kind == QLatin1String("label") || kind == QLatin1String("textroll")) {
                // A text line without its encoding field is dropped whole, its "_VectorAddr" row
                // included.
                if (f.size() < 8) continue;
                rows.append(row(f, {}, f[3], VarString, textEncodingOf(f[7])));
            } else if (kind == QLatin1String("number") || kind == QLatin1String("pngNumber")) {
                if (f.size() < 8) continue;
                rows.append(row(f, {}, f[3], valueTypeOf(f[7])));
            } else if (kind == QLatin1String("uitimer")) {
                if (f.size() < 10) continue;
                rows.append(row(f, QStringLiteral("_CalcAddr"), f[3]));
                rows.append(row(f, QStringLiteral("_PresetAddr"), f[7]));
                rows.append(row(f, QStringLiteral("_CtrlAddr"), f[9]));
                // Leaves before the test below, so a uitimer with a write address gets no
                // "_VectorAddr" row.
                continue;
            } else if (kind == QLatin1String("qrcode")) {
                rows.append(row(f, {}, f[3], VarString, TextUtf8));
            } else {
                rows.append(row(f, {}, f[3]));
            }
        }
        if (f[5] != QLatin1String("0xFFFF")) rows.append(row(f, QStringLiteral("_VectorAddr"), f[5]));
    }
    placeWaiting(std::nullopt);
    return rows;
}
