#pragma once
// One-value records that let the editor pick up where the user left off:
// uiprj_path.ini beside the editor (folder of the last project) and
// Plugin/LastPage.txt inside a project (the page last chosen).

#include <QString>

// The editor's record of the last project folder: the application directory
// + "/uiprj_path.ini".
QString uiprjPathRecordFile();

// Stores text (projectDir, ending in "/") with a byte-order mark and no line
// end. A failed write shows "Message" / "Fail to open this file" and keeps
// the old record whole.
bool writeUiprjPath(const QString &text, const QString &recordFile = uiprjPathRecordFile());
// First line of the record (UTF-8 or GBK); empty when there is none.
QString readUiprjPath(const QString &recordFile = uiprjPathRecordFile());
// Where the project dialogs start: the recorded folder of the last project
// while it is a folder, else the user's home (never the program's folder).
QString lastProjectFolder(const QString &recordFile = uiprjPathRecordFile());

// projectDir + "Plugin/LastPage.txt".
QString lastPageFilePath(const QString &projectDir);
// Stores the page number in decimal, no mark, no line end. A failure (no
// Plugin folder) is silent.
void writeLastPageFile(const QString &projectDir, int pageIndex);
// The number held by the record; 0 when it is missing, empty or no number.
int readLastPageNumber(const QString &projectDir);
