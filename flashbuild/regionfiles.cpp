/*
 * Gives the region builders their common steps: letting events run, writing a file, entering a
 * section, testing a length, walking page lines and laying out an address table. A failed write or
 * an oversized length is reported here and returned as false, so the caller need only leave the
 * item out.
 */
#include "flashbuild/regionfiles.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "project/pagefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void letBuildEventsRun()
{
    // User input is held back so that a click cannot act in the middle of a build. Without an
    // application object there is no event loop to serve.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void letBuildEventsRunNowAndThen()
{
    // A turn lays out the log panel, which costs more than a picture; twenty
    // a second keep the panel moving.
    static QElapsedTimer sinceLastTurn;
    if (sinceLastTurn.isValid() && sinceLastTurn.elapsed() < 50) return;
    letBuildEventsRun();
    // Restarted after the turn, so the turn's own time does not count towards the 50 ms.
    sinceLastTurn.start();
}

bool writeRegionFile(const QByteArray &bytes, const QString &path)
{
    QString reason;
    if (writeNewFile(bytes, path, &reason) == FileWriteOk) return true;
    reportBuildError(writeFailureLine(path, reason));
    return false;
}

void reportUnreadablePicture(const QString &file, const QStringList &users)
{
    addCompileProblem(QCoreApplication::translate("MainWindow", "%1 cannot be read: no picture for %2")
                          .arg(file, users.join(QStringLiteral(", "))));
}

void setSectionEntry(int entry, uint32_t address, uint32_t count)
{
    if (entry < 0 || entry >= int(sectionDirectory.size())) return;
    sectionDirectory[entry].address = address;
    sectionDirectory[entry].count = count;
}

bool lengthFitsField(uint32_t length, int bits, const QString &what)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; 24 bits give 0xFFFFFF.
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    if (length <= mask) return true;
    reportBuildError(what + QStringLiteral(" is too long for its field: ") + QString::number(length)
                     + QStringLiteral(", left out"));
    return false;
}

// A visit that returns false ends the whole walk, not just its page.
void forEachPageLine(const QStringList &pageNames, const std::function<bool(int page, const QString &line)> &visit)
{
    for (int p = 0; p < pageNames.size(); ++p)
        for (const QString &line :
             readProjectTextFile(projectDir + QStringLiteral("Plugin/") + pageNames[p] + QStringLiteral(".cfg")))
            if (!visit(p, line)) return;
}

// The data follows the table without gaps: start 0x1000 with lengths 10 and 6 gives a 16-byte
// table and the addresses 0x1010 and 0x101A. The addresses are appended to what the caller's
// vector already holds.
QByteArray addressLengthTable(uint32_t start, const QVector<uint32_t> &lengths, QVector<uint32_t> *addresses)
{
    QByteArray table(8 * lengths.size(), '\0');
    uint32_t address = start + 8u * uint32_t(lengths.size());
    for (int i = 0; i < lengths.size(); ++i) {
        auto *entry = reinterpret_cast<uint8_t *>(table.data()) + 8 * i;
        putLE32(entry, address);
        putLE32(entry + 4, lengths[i]);
        if (addresses) addresses->append(address);
        address += lengths[i];
    }
    return table;
}
