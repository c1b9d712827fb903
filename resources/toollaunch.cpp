/*
 * Finds a program in a folder by the start of its file name and starts it unless it already runs.
 * launchTool takes its candidates from findToolExecutable, whose sorting decides which of several
 * matches wins. Nothing is remembered between calls; folder and running processes are looked up
 * each time.
 */
#include "resources/toollaunch.h"

#include "foundation/log.h"
#include "platform/processes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

const char probixPrefix[] = "Probix";
const char fontToolPrefix[] = "Glyvern_V";
const char numberingPrefix[] = "Tallyn";
const char sonqorPrefix[] = "Sonqor";
const char emulatorPrefix[] = "Mimaro";

QStringList findToolExecutable(const QString &dir)
{
    QStringList names;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Executable | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (entry.isFile() && !entry.isSymLink() && !entry.isHidden() && entry.isExecutable())
            names << entry.fileName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in letter case fall back to an exact comparison, which keeps
        // their order fixed.
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool launchTool(const QString &dir, const QString &prefix, const QString &runningLine, bool *running,
                QString *chosenName)
{
    if (running) *running = false;
    const QStringList candidates = findToolExecutable(dir);
    // Names sort as text, so "Mimaro_10" comes before "Mimaro_9" and is the one chosen.
    const auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const QString &name) { return name.startsWith(prefix, Qt::CaseInsensitive); });
    if (chosen == candidates.end()) return false;
    const QString name = *chosen;
    if (chosenName) *chosenName = name;
    appendLog(name);
    ProcessLayer &processes = processLayer();
    if (processes.runningExecutableNames().contains(name)) {
        if (!runningLine.isEmpty()) appendLog(runningLine);
        if (running) *running = true;
        return true;
    }
    if (!processes.startDetached(QDir(dir).absoluteFilePath(name))) appendLog(QStringLiteral("Fail to start ") + name);
    // True means a candidate was found, even when starting it failed.
    return true;
}
