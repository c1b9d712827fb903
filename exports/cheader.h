#pragma once
// The C header UI_<project>.h for the host's firmware: for each page of the
// page list a line "//PAGE:<index>", then one define per exported widget of
// the page's saved file with the widget's variable address:
//   #define  _LABEL_PAGE0_label_3         0x1000
// The long form appends "_" and the widget's Name. Every line ends in CR LF.

#include <QString>
#include <QStringList>

// The define of a widget line: "#define  " + the head its kind's row names
// (WidgetKind::headerDefine), the page index, "_" and the widget's name,
// with the address its kind's headerDefine role reads. Kinds without a head
// (Clock, RTC, uitimer, camera, video, wav, curve, button, popbox, batVar,
// kbkey), without the role, and a static text get none.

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
// keeps the old one, logs "Fail to create " + path, adds its failure line
// (writeFailureLine) to failures (may be null) and returns false.
bool exportCHeaderFile(const QString &folder, const QStringList &pageNames, bool longForm,
                       QStringList *failures = nullptr);
