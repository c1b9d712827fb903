#pragma once
// backup.txt: per page the path of the file that holds its latest design
// (a snapshot PageNNNN.cfbN or the saved PageNNNN.cfg), one line per page.

#include <QString>

// projectFolder (ending in "/") + "backup.txt".
QString backupRecordPath(const QString &projectFolder);

// Records path as its page's latest design, replacing the page's older line.
// A record that cannot be read or written shows "Message" / "Fail to open
// this file" and stays as it was.
bool recordPageBackup(const QString &path, const QString &backupFilePath);

// The recorded path for the page, or an empty text.
QString pageListEntryFromFile(int pageNumber, const QString &backupFilePath);
