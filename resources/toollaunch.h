#pragma once
// Launchers of the emulator and the four sibling programs of the Tool menu.
// A tool is looked up only in the editor's own program directory, never in
// the working directory or on PATH, so a planted file elsewhere never runs.

#include <QString>
#include <QStringList>

// File-name prefixes of the five tools, matched ignoring letter case. The font
// tool's file names carry "_V" after its name; a bare "Glyvern" is not it.
extern const char probixPrefix[];
extern const char fontToolPrefix[];
extern const char numberingPrefix[];
extern const char sonqorPrefix[];
extern const char emulatorPrefix[];

// Names of the files of dir that may be started: regular, executable files,
// no symbolic links, no hidden files, no subfolders. Sorted by name ignoring
// letter case. Empty for a missing or unreadable folder.
QStringList findToolExecutable(const QString &dir);

// The first candidate of dir whose name begins with prefix (letter case
// ignored): its name is logged (and kept in *chosen, if given), and unless a
// process of this user of exactly that name runs it is started detached,
// without arguments; a failed start logs "Fail to start " + name. When it
// runs, runningLine (if any) is logged after the name and *running (if
// given) set. False, with nothing logged or started, when dir has no
// candidate.
bool launchTool(const QString &dir, const QString &prefix, const QString &runningLine = QString(),
                bool *running = nullptr, QString *chosen = nullptr);
