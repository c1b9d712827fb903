#pragma once
// Where a program keeps the small files that live beside it (editorConfig.ini,
// uiprj_path.ini, currentbin_path.ini, lastbin_path.ini, vxkeys.ini, the
// decoder marker) and where it finds the data installed with it
// (translations, the manual, the demo project).
//
// In a build tree, or any folder the programs were copied to, the files stay
// beside the program. An installed program (<prefix>/bin with its data in
// <prefix>/share/serivox) keeps them in the user's configuration folder
// ($XDG_CONFIG_HOME/serivox, by default ~/.config/serivox) instead: the
// program folder is the system's, and shared by all users. The editors and
// the emulator installed together agree on it, so a build's hand-over still
// reaches the emulator.

#include <QString>

// The folder of the program's own files, as above; "" before the application
// object exists. The user's folder is made on first use.
QString programFilesDir();
// programFilesDir() + "/" + name.
QString programFile(const QString &name);
// The rule itself: the program folder, or configHome + "/serivox" for an
// installed program (configHome "" keeps the program folder).
QString programFilesDirFor(const QString &programDir, bool installed, const QString &configHome);

// Where the programs' installed data would lie: <program folder>/../share/serivox
// ("" before the application object exists).
QString installedDataPath();
// installedDataPath() when that folder exists, else "".
QString installedDataDir();
// The first of <program folder>/name and <installed data folder>/subfolder/name
// that is a file; "" when neither is.
QString findProgramData(const QString &subfolder, const QString &name);
