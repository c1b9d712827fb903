#pragma once
// The small files around a build: the emulator's pointer to the last image
// and the two build logs.

#include <QString>

// The text as UTF-8 behind a byte-order mark, no line end added, through a
// save file (an old file stays whole on failure); false when not written,
// and reason (may be null) says why.
bool writeWithBom(const QString &path, const QString &text, QString *reason = nullptr);
// currentbin_path.ini beside the program, which the emulator reads.
QString editorCurrentBinPathFile();
// The path file written again with the bytes it holds, so that a running
// emulator, which watches it, comes to the front with the image it names;
// false, writing nothing, when there is no such file or it is empty.
bool rewriteCurrentBinPath();
