#pragma once
// Whole-file reads and writes for tests that build or inspect files byte by byte.

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be opened.
QByteArray readFileBytes(const QString &path);
// Replaces the file with the bytes; false when it cannot be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// The bytes as upper-case hex pairs with a space between ("0A FF 10").
QString hexOf(const QByteArray &bytes);
