#pragma once
// The rows of the variable table: the 16 system variables, and the widget
// variables named by the editor's two lists beside the image
// (DisplayWidget.csv, TouchWidget.csv: a header line, then one line a widget,
// fields "PageID,WidgetName,Name,WriteAddr,Length,..." in page order).
//
// Reading rules:
// - Both lists UTF-8 (a byte-order mark skipped), lines split at "\n" with
//   empty ones dropped and a trailing "\r" cut off; the header skipped;
//   fields split at "," without quoting.
// - Touch lines give a row for slider and rtouch widgets with a write
//   address; display lines a row for their write address (type and encoding
//   by kind: label and textroll texts, number and pngNumber by their type
//   code, qrcode UTF-8 text, the rest short; uitimer three rows) and one
//   "_VectorAddr" row for a parameter block.
// - Touch rows go before the display rows of the first page at or after
//   their own; the rest at the end. A display line of fewer than six fields
//   ends the display list.
// - Either list missing: no widget rows.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

struct VariableRow {
    QString page;
    QString widgetName;
    QString description;
    QString address;
    int type = 1;     // VarType
    int encoding = 0; // TextEncoding
};

// "Switch page" 0x7000 ... "Multi-language" 0x703F, all short.
const QVector<VariableRow> &systemVariableRows();

QVector<VariableRow> widgetVariableRows(const std::optional<QByteArray> &displayList,
                                        const std::optional<QByteArray> &touchList);
