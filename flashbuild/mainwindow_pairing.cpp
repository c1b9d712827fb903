#include "flashbuild/buildstate.h"
#include "flashbuild/pagerecords.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/damagedfiles.h"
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
        QStringList lines;
        FileDamage damage;
        // Nothing read: the file, if any, keeps what it holds.
        if (!readPageFileQuietly(path, &lines, &damage) || lines.isEmpty()) continue;
        // A damaged page is built as it reads; its file keeps what it holds.
        if (damage.damaged()) {
            reportBuildError(
                tr("%1 reads damaged: %2. It is built as it reads and is not rewritten").arg(path, damage.reason));
            continue;
        }
        // In the project's own form, through a save file, unless it holds
        // these bytes already; a failure keeps the old file and the build
        // goes on with the next page.
        if (!writeKeyedProjectLines(path, pairPageLines(lines, icTypeIndex == 0), SameBytes::Keep))
            reportBuildError(QStringLiteral("Page") + QString::number(i) + QStringLiteral(": Fail to write ") + path);
    }
}
