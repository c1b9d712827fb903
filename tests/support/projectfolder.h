#pragma once
// A project folder in a temporary directory for tests of the readers of
// saved pages: page files written as plain UTF-8 lines.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ProjectFolder {
public:
    ProjectFolder();
    // The folder, ending in "/".
    QString path() const;
    // Plugin/<pageName>.cfg holding the lines, each ended by "\n".
    void writePage(const QString &pageName, const QStringList &lines) const;
    // A file of the folder holding bytes (its subfolders made as needed).
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray fileBytes(const QString &name) const;

private:
    QTemporaryDir dir;
};

// The page list's rows ("0000", "0003", ...), one per page, as
// MainWindow::pageNameList reads them; the rows before are removed.
void listPageNumbers(const QStringList &numbers);
