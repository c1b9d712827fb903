#pragma once
// The C header UI_<project>.h for the host's firmware: for each page of the
// page list a line "//PAGE:<index>", then one define per exported widget of
// the page's saved file with the widget's variable address:
//   #define  _LABEL_PAGE0_label_3         0x1000
// The long form appends "_" and the widget's Name. Every line ends in CR LF.

#include <QString>
#include <QStringList>
#include <cstdint>

// What a define is made of, read from one widget line.
struct HeaderDefine {
    QString widgetName;
    QString name;
    uint16_t address = 0;
};
// Reads the define of a widget line with the kind's line reader; false when
// the widget gets none (a label that is a static text).
using HeaderDefineReader = bool (*)(const QString &line, HeaderDefine *define);

// The define head of the kind the line begins with ("#define  _LABEL_PAGE"),
// or empty when its kind is not exported (Clock, RTC, uitimer, camera,
// video, wav, curve, button, popbox, batVar, kbkey) or no kind.
QString headerDefineHead(const QString &line);
// Puts reader into the prefix's entry of the 20 exported kinds and returns
// the one before; an unknown prefix changes nothing. For stand-in kinds in tests.
HeaderDefineReader setHeaderDefineReader(const QString &prefix, HeaderDefineReader reader);

// The name part of a define: every character outside [A-Za-z0-9_] becomes
// "_", so a name from a page file can neither define something else nor
// start a line of its own.
QString headerIdentifier(const QString &text);

// The header's lines (without line ends) for the pages' saved files in
// folder (ending in "/"); longForm adds the widgets' names.
QStringList cHeaderLines(const QString &folder, const QStringList &pageNames, bool longForm);
// "UI_" + the last "*.uiprj" of folder (sorted ignoring case) with ".uiprj"
// replaced by ".h" (letter case counts); "UI_" alone when there is none.
QString cHeaderFileName(const QString &folder);

// Writes the header into folder. No pages: "Warning" / "There aren't any
// page to bin!", then an empty header. UTF-8; a file that cannot be written
// keeps the old one, logs "Fail to create " + path and returns false.
bool exportCHeaderFile(const QString &folder, const QStringList &pageNames, bool longForm);
