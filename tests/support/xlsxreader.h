#pragma once
// Reads a written .xlsx back for tests: the zip's parts through the unzip
// tool, then the sheets, their cells (shared strings resolved), their column
// widths and each cell's style (number format, fill, border colours).

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxCell {
    QString text;
    bool sharedString = false; // a text cell ("t" = "s"), not a number
    int numberFormat = 0;      // 49 is the text format "@"
    QColor fill;               // solid pattern's colour; invalid without one
    QStringList borderStyles;  // left, right, top, bottom
    QList<QColor> borderColours;
};

struct XlsxSheet {
    QString name;
    QMap<QString, XlsxCell> cells; // by reference, "A1"
    QMap<int, double> widths;      // column from 1, as stored
};

// Empty, with error set, when the file cannot be read.
QList<XlsxSheet> readXlsx(const QString &path, QString *error = nullptr);
