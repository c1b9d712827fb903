/*
 * Asks for the path of a new project file and settles its suffix, so that a caller gets either a
 * usable ".uiprj" path or "". Nothing is created or written here.
 */
#include "project/projectsavepath.h"

#include "foundation/prompts.h"
#include "project/lastrecords.h"
#include "project/projectstate.h"

#include <QCoreApplication>
#include <QFileInfo>

QString askProjectSavePath()
{
    const QString caption = QCoreApplication::translate("MainWindow", "Save uiprj files");
    const QString filter = QCoreApplication::translate("MainWindow", "file(*.uiprj)");
    // projectDir is the working folder until a project is open.
    const bool open = currentPageIndex >= 0 && !projectDir.isEmpty() && QFileInfo(projectDir).isDir();
    const QString start = open ? projectDir : lastProjectFolder();
    QString path = prompts().saveFileName(nullptr, caption, start, filter);
    if (path.isEmpty()) return QString();
    // Desktop file dialogs on Linux do not add the filter's extension.
    const QString suffix = QStringLiteral(".uiprj");
    // "demo" and "demo." both become "demo.uiprj". A path ending in a slash names a folder, stays
    // as it is and is refused below.
    if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(QLatin1Char('/'))) {
        if (path.endsWith(QLatin1Char('.'))) path.chop(1);
        path += suffix;
    }
    // The size check refuses a bare ".uiprj", which has a suffix but no name before it.
    if (!path.endsWith(suffix, Qt::CaseInsensitive) || QFileInfo(path).fileName().size() <= suffix.size())
        return QString();
    return path;
}
