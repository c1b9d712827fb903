/*
 * Small helpers for line labels, file sizes and reads, deletion by pattern, a rectangle test and
 * rounding to flash blocks. Sizes and sums are worked out in 64 bits before they are narrowed to
 * int, so a large value is clamped or refused instead of wrapping. The other delete functions just
 * choose patterns for deleteMatchingFiles.
 */
#include "foundation/fileutil.h"

#include "foundation/foundationstate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstring>

QString lineHeadWithColon(const QString &line)
{
    // The first colon counts: "a:b:c" gives "a:".
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.left(colon + 1);
}

QString lineHead(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.left(colon);
}

namespace {
int clampedSize(qint64 size)
{
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}
} // namespace

int fileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return 0;
    return clampedSize(info.size());
}

int readFileHead(char *destination, int n, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const qint64 size = file.size();
    // With n at 0 or below, or no destination, the call just reports the size.
    if (n > 0 && destination) {
        // Only the head is needed; a file that shrank meanwhile copies what came.
        const QByteArray head = file.read(qMin<qint64>(n, size));
        std::memcpy(destination, head.constData(), static_cast<size_t>(head.size()));
    }
    return clampedSize(size);
}

int readFileInto(QByteArray &destination, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const qint64 size = file.size();
    if (size >= INT_MAX) return -1; // no QByteArray holds it
    // Read into a local first, so a short read leaves destination as it was.
    QByteArray data = file.read(size);
    if (data.size() != size) return -1;
    destination = data;
    return static_cast<int>(size);
}

bool dirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

int deleteMatchingFiles(const QString &folder, const QStringList &patterns, QStringList *failedFiles)
{
    if (!dirExists(folder)) return 0;
    // The walk is finished before the first removal, so deleting cannot disturb the iterator.
    QStringList listed;
    QDirIterator it(folder, patterns, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) listed << QFileInfo(it.next()).absoluteFilePath();
    int failed = 0;
    for (const QString &file : qAsConst(listed))
        if (!QFile::remove(file)) {
            ++failed;
            if (failedFiles) *failedFiles << file;
        }
    return failed;
}

int deleteBinAndTmpFiles(const QString &folder, QStringList *failedFiles)
{
    return deleteMatchingFiles(folder, {QStringLiteral("*.bin"), QStringLiteral("*.tmp")}, failedFiles);
}

int deleteFilesByPattern(const QString &folder, const QString &baseName)
{
    // The dot is part of the pattern: "pic" matches "pic.bin" and "pic.tar.gz", but not "pic" or
    // "pic2.bin".
    return deleteMatchingFiles(folder, {baseName + QStringLiteral(".*")});
}

bool notInsideRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2)
{
    if (w1 < 0 || h1 < 0 || w2 < 0 || h2 < 0) return true;
    // Both sides must be 0 to be refused here; with one side at 0 the rectangle is still tested,
    // as a line.
    if ((w1 == 0 && h1 == 0) || (w2 == 0 && h2 == 0)) return true;
    // 64-bit sums: coordinates come from files and may sit near the int limits.
    const bool inside =
        x2 >= x1 && y2 >= y1 && qint64(x2) + w2 <= qint64(x1) + w1 && qint64(y2) + h2 <= qint64(y1) + h1;
    return !inside;
}

int roundUpToFlashBlock(int n)
{
    // With 128 KiB the unit is 131072: n = 131072 stays, while 131073 leaves r = 1 and becomes
    // 262144.
    const qint64 unit = qint64(flashBlockKB > 0 ? flashBlockKB : 128) * 1024;
    const qint64 q = n / unit;
    const qint64 r = n - q * unit;
    const qint64 result = r > 0 ? (q + 1) * unit : q * unit;
    return result > INT_MAX ? INT_MAX : static_cast<int>(result);
}
