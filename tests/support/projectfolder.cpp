/*
 * Writes and reads files below a temporary directory, which QTemporaryDir removes with the object,
 * and fills the editor's global page list model. Names are relative and are appended straight to
 * path(), which is why that ends in a slash.
 */
#include "projectfolder.h"

#include "mainwindow/editorstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>

ProjectFolder::ProjectFolder()
{
    QDir(dir.path()).mkpath(QStringLiteral("Plugin"));
}

QString ProjectFolder::path() const
{
    return dir.path() + QLatin1Char('/');
}

void ProjectFolder::writePage(const QString &pageName, const QStringList &lines) const
{
    // No lines give an empty file, not a lone line end; "a" and "b" give "a\nb\n".
    writeFile(QStringLiteral("Plugin/") + pageName + QStringLiteral(".cfg"),
              lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void ProjectFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QDir(path()).mkpath(QFileInfo(name).path());
    QFile file(path() + name);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray ProjectFolder::fileBytes(const QString &name) const
{
    QFile file(path() + name);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void listPageNumbers(const QStringList &numbers)
{
    pageModel->removeRows(0, pageModel->rowCount());
    // The model takes ownership of each item.
    for (int row = 0; row < numbers.size(); ++row) pageModel->setItem(row, 0, new QStandardItem(numbers.at(row)));
}
