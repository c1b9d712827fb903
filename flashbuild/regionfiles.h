#pragma once
// File steps shared by the region builders. Every write and read is checked:
// a failure becomes a build error (reportBuildError) and the build goes on.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

// Lets the log panel repaint between steps; user input waits for the build.
void letBuildEventsRun();
// The same between the items of a step, no more often than the window needs
// to stay alive.
void letBuildEventsRunNowAndThen();

// writeNewFile; its failure line (writeFailureLine) as a build error when it
// fails.
bool writeRegionFile(const QByteArray &bytes, const QString &path);

// A section-directory entry.
void setSectionEntry(int entry, uint32_t address, uint32_t count);

// Whether a length fits a field of bits bits; when not, the build error
// what + " is too long for its field: " + length + ", left out": a table
// never holds a cut length.
bool lengthFitsField(uint32_t length, int bits, const QString &what);

// A picture file that no reader takes, as a counted build problem: the
// file (relative to the project) and who shows nothing for it, the widgets
// ("Page0: icon_1") or pages that use it.
void reportUnreadablePicture(const QString &file, const QStringList &users);

// The lines of the saved page files projectDir + "Plugin/" + name + ".cfg",
// pages in list order, lines in file order; visit returns false to stop.
#include <QStringList>
#include <functional>
void forEachPageLine(const QStringList &pageNames, const std::function<bool(int page, const QString &line)> &visit);

// An address table of (u32 address, u32 length) per entry: the data of the
// entries follow the table at start + 8 x count, back to back. addresses
// gets each entry's address.
QByteArray addressLengthTable(uint32_t start, const QVector<uint32_t> &lengths, QVector<uint32_t> *addresses = nullptr);
