#include "flashbuild/buildstate.h"
#include "flashbuild/pagerecords.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/pagefile.h"
#include "project/projectstate.h"

void MainWindow::pairWidgetsForBuild()
{
    const QStringList names = pageNameList();
    if (names.isEmpty()) {
        showBlueMessage(tr("There aren't any page to bin!"), tr("Warning"));
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        const QString path = projectDir + QStringLiteral("Plugin/") + names.at(i) + QStringLiteral(".cfg");
        const QStringList lines = readProjectTextFile(path);
        // Nothing read: the file, if any, keeps what it holds.
        if (lines.isEmpty()) continue;
        // In the project's own form, through a save file, unless it holds
        // these bytes already; a failure keeps the old file and the build
        // goes on with the next page.
        if (!writeKeyedProjectLines(path, pairPageLines(lines, icTypeIndex == 0), SameBytes::Keep))
            reportBuildError(QStringLiteral("Page") + QString::number(i) + QStringLiteral(": Fail to write ") + path);
    }
}
