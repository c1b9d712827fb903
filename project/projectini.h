#pragma once
// The project settings file beside the project file (demo.uiprj -> demo.ini):
// "[INFO]", one "Key: value" line per row of projectSettingKeys, "[INFO]".
// Always plain UTF-8 with a byte-order mark, whatever the supplier key.

#include "project/projectsettings.h"

#include <QString>

class DialogProjectSetting;
class QCheckBox;

// The settings file of a project file: its ".uiprj" suffix (any case)
// replaced by ".ini". Empty when the path has no such suffix, since the
// settings would then overwrite the project file itself.
QString projectSettingsPath(const QString &projectFilePath);

// The file's text for a value (without the byte-order mark), the rows of the
// running edition in table order. An invalid compileDateTime is written as the
// current time. While variableControlConversionActive the newer edition
// stores the supplier version "V1.00".
QString projectSettingsText(const ProjectSettings &settings, bool variableControlConversionActive);
// The same for the settings file of projectFilePath. When the open of that
// project read the file (readProjectIni), a setting the designer has not
// changed since keeps the file's own line, and the lines of keys the running
// edition does not read follow its own keys as the file held them: an older
// edition keeps the newer edition's keys, chip and supplier fields. The time
// stamp is always written as the value.
QString projectSettingsText(const QString &projectFilePath, const ProjectSettings &settings,
                            bool variableControlConversionActive);
// Forgets the file the last open read (a new project has none).
void forgetOpenedProjectSettings();

// Writes the settings file of projectFilePath (its text as the path's
// projectSettingsText gives it). False, and nothing written,
// while no project file is named; a file that cannot be written shows
// "Warning" / "Fail to create " + name, and the old file stays whole.
bool writeProjectSettings(const QString &projectFilePath, const ProjectSettings &settings,
                          bool variableControlConversionActive);

// Reads the settings file of projectFilePath into settings, key by key in
// table order: a key the file names replaces its member by the key's rule,
// the others keep theirs (rows with resetFirst are cleared first).
// startPageCount is the number of entries of the start-page list; a larger
// start page warns and is not taken. found (may be null) gets the rows whose
// member the file set. Logs the file name and "codeType=" + codec; false,
// with settings unchanged, when the file cannot be read ("Can't open this
// file: " + name in the log). flashBlockKB is not touched.
bool readProjectSettings(const QString &projectFilePath, ProjectSettings *settings, int startPageCount,
                         SettingKeySet *found = nullptr);

// The same for the settings dialog: the text of its value, with
// compileTimeCheck the time stamp dialog's check box (null: written as 0).
// Sets compileDateTime to now when it is not valid (newer edition).
QString projectIniText(const DialogProjectSetting &dialog, const QCheckBox *compileTimeCheck,
                       bool variableControlConversionActive);
bool writeProjectIni(const QString &projectFilePath, const DialogProjectSetting &dialog,
                     const QCheckBox *compileTimeCheck, bool variableControlConversionActive);
// True when writeProjectIni would change what the settings file opens as:
// it is missing or unreadable, reads as other settings than the dialog's, or
// the newer edition's compileDateTime is not yet valid (the write would stamp
// it). compileDateTime counts only while the time stamp is fixed (otherwise
// it is the last build's clock). Changes nothing, logs nothing.
bool projectIniWouldChange(const QString &projectFilePath, const DialogProjectSetting &dialog,
                           const QCheckBox *compileTimeCheck, bool variableControlConversionActive);

// Fills the dialog from the settings file, as the opening of a project does,
// and keeps the file's lines for the saves of that project:
// only the fields the file sets change (the chip first, so that its rules
// run before the fields they touch), the check box and compileDateTime
// included; a read "GBKCode:" sets flashBlockKB to 256 or 128 (newer
// edition). Never logs the supplier key.
void readProjectIni(const QString &projectFilePath, DialogProjectSetting &dialog, QCheckBox *compileTimeCheck);

// True when the settings file beside projectFilePath names a chip this
// edition works with ("930Type:" 10, 11 or 12); false without the file or key.
bool readProjectIniKey(const QString &projectFilePath);
// The N value of the "930Type:" line of that settings file; -1 without the
// file or the key (logged: "Can't open this file: " + name when missing).
int readProjectChipPosition(const QString &projectFilePath, bool logged);

// H value of the first "Farmat:" line of the settings file; 0 without one.
int readIniFormatKey(const QString &projectFilePath);
