#pragma once
// A small spreadsheet workbook writer (.xlsx, over libxlsxwriter) offering
// what the older edition's export asks of a spreadsheet application: a new
// workbook with its first sheet under the default name, text cells with a
// solid fill and a coloured thin border on all four sides, column widths,
// further named sheets, save as. Rows and columns count from 1, as the
// spreadsheet numbers them. Everything is kept in memory until saveAs.

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

class Workbook {
public:
    // A new workbook holding one empty sheet, the current one.
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // A text cell of the current sheet, stored in the text number format "@"
    // so that "0010" keeps its zeros; a cell written again is replaced.
    void setTextCell(int row, int column, const QString &text, const QColor &fill, const QColor &border);
    // A width of the whole column, in the spreadsheet's width unit; the width
    // set last is the one saved.
    void setColumnWidth(int column, double width);
    // A new sheet after the one at position (from 1; 0 puts it first), with
    // that name, made current. False, nothing changed, for a position past
    // the last sheet.
    bool insertSheetAfter(int position, const QString &name);
    int sheetCount() const;
    // 1-based position of the current sheet.
    int currentSheet() const;

    // Writes the workbook through a temporary file, so that the old file
    // stays whole when it fails; false then, and reason (may be null) says
    // why when it can. Sheets without a name take the default one ("Sheet1",
    // ...).
    bool saveAs(const QString &path, QString *reason = nullptr) const;

private:
    struct Cell {
        QString text;
        QColor fill;
        QColor border;
    };
    struct Sheet {
        QString name;
        QMap<QPair<int, int>, Cell> cells; // (row, column) from 1
        QMap<int, double> widths;          // column from 1
    };
    QList<Sheet> sheets;
    int current = 0;
};
