#pragma once
// The project settings file beside the project file (demo.uiprj -> demo.ini):
// "[INFO]", one "Key: value" line per setting of the settings dialog, "[INFO]".
// Always plain UTF-8 with a byte-order mark, whatever the supplier key.

#include <QString>

class DialogProjectSetting;
class QCheckBox;

// The settings file of a project file: its ".uiprj" suffix (any case)
// replaced by ".ini". Empty when the path has no such suffix, since the
// settings would then overwrite the project file itself.
QString projectSettingsPath(const QString &projectFilePath);

// The file's text as writeProjectIni stores it (without the byte-order mark).
// Sets compileDateTime to now when it is not valid. compileTimeCheck is the
// time stamp dialog's check box (may be null: written as 0).
QString projectIniText(const DialogProjectSetting &dialog, const QCheckBox *compileTimeCheck,
                       bool fixedSupplierVersion);

// Writes the settings file of projectFilePath from the dialog. Nothing while
// no project file is named; a file that cannot be written shows "Warning" /
// "Fail to create " + name and the old file stays whole.
// The main window calls it (with fixedSupplierVersion of the variable-control export).
bool writeProjectIni(const QString &projectFilePath, const DialogProjectSetting &dialog,
                     const QCheckBox *compileTimeCheck, bool fixedSupplierVersion);

// Fills the dialog from the settings file of projectFilePath; keys the file
// lacks leave their fields as they were. Never logs the supplier key.
// The main window calls it when a project is opened.
void readProjectIni(const QString &projectFilePath, DialogProjectSetting &dialog,
                    QCheckBox *compileTimeCheck);

// True when the settings file beside projectFilePath names a chip this
// edition works with ("930Type:" 10, 11 or 12).
// The main window calls it before a project is opened.
bool readProjectIniKey(const QString &projectFilePath);

// H value of the first "Farmat:" line of the settings file; 0 without one.
int readIniFormatKey(const QString &projectFilePath);
