#include "flashbuild/imagesink.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/filewrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#ifdef __linux__
#include <fcntl.h>
#endif

namespace {

// Pieces in which files and fillers go in.
constexpr qint64 pieceBytes = 32000000;
constexpr qint64 fillerPieceBytes = 1 << 20;

} // namespace

bool ImageSink::appendFiller(qint64 count)
{
    bool ok = true;
    while (count > 0) {
        const qint64 piece = std::min(count, fillerPieceBytes);
        ok = append(QByteArray(int(piece), char(0xFF))) && ok;
        count -= piece;
    }
    return ok;
}

qint64 ImageSink::appendFile(const QString &path, qint64 expected)
{
    QFile source(path);
    qint64 put = 0;
    bool read = source.open(QIODevice::ReadOnly);
    const qint64 wanted = expected >= 0 ? expected : (read ? source.size() : 0);
    QByteArray piece;
    while (read && put < wanted) {
        piece.resize(int(std::min(wanted - put, pieceBytes)));
        const qint64 n = source.read(piece.data(), piece.size());
        if (n <= 0) {
            read = false;
            break;
        }
        append(piece.constData(), n);
        put += n;
    }
    if (!read || (expected >= 0 && !source.atEnd())) reportBuildError(QStringLiteral("Fail to read ") + path);
    // The tables written before count these bytes.
    if (put < wanted) {
        append(QByteArray(int(wanted - put), '\0'));
        put = wanted;
    }
    return put;
}

bool RegionBuffer::append(const char *data, qint64 length)
{
    bytes.append(data, int(length));
    return true;
}

qint64 RegionBuffer::reserve(qint64 length)
{
    const qint64 offset = bytes.size();
    bytes.append(QByteArray(int(length), '\0'));
    return offset;
}

bool RegionBuffer::fill(qint64 offset, const QByteArray &part)
{
    if (offset < 0 || offset + part.size() > bytes.size()) return false;
    bytes.replace(int(offset), part.size(), part);
    return true;
}

ImageFile::ImageFile(const QString &path) : path(path), file(path)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) failed(file.errorString());
}

ImageFile::~ImageFile()
{
    if (file.isOpen()) discard();
}

bool ImageFile::failed(const QString &reason)
{
    if (ok) reportBuildError(writeFailureLine(path, reason));
    ok = false;
    return false;
}

bool ImageFile::append(const char *data, qint64 length)
{
    if (length <= 0) return ok;
    if (parts.isEmpty() || !parts.last().filled) parts.append(Part());
    Part &part = parts.last();
    part.crc = crc32Update(part.crc, reinterpret_cast<const uint8_t *>(data), size_t(length));
    part.length += length;
    written += length;
    if (!ok || file.write(data, length) != length) return failed(file.errorString());
    startWriteBack();
    return true;
}

void ImageFile::startWriteBack()
{
#ifdef __linux__
    // The disk takes the bytes while the build decodes on, so that the one
    // sync before the rename has little left to wait for.
    constexpr qint64 step = qint64(4) << 20;
    if (written - sentToDisk < step) return;
    ::sync_file_range(file.handle(), sentToDisk, written - sentToDisk, SYNC_FILE_RANGE_WRITE);
    sentToDisk = written;
#endif
}

qint64 ImageFile::reserve(qint64 length)
{
    const qint64 offset = written;
    if (length <= 0) return offset;
    Part part;
    part.length = length;
    part.filled = false;
    parts.append(part);
    written += length;
    if (ok && file.write(QByteArray(int(length), '\0')) != length) failed(file.errorString());
    return offset;
}

bool ImageFile::fill(qint64 offset, const QByteArray &bytes)
{
    if (bytes.isEmpty()) return ok; // reserve left nothing
    qint64 at = 0;
    for (Part &part : parts) {
        if (at == offset && !part.filled && part.length == bytes.size()) {
            part.crc = crc32Buffer(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            part.filled = true;
            if (!ok) return false;
            if (!file.seek(offset) || file.write(bytes) != bytes.size() || !file.seek(written))
                return failed(file.errorString());
            return true;
        }
        at += part.length;
        if (at > offset) break;
    }
    return failed(QStringLiteral("no reserved part at ") + QString::number(offset));
}

bool ImageFile::whole() const
{
    if (!ok) return false;
    for (const Part &part : parts)
        if (!part.filled) return false;
    return true;
}

uint32_t ImageFile::crc() const
{
    uint32_t crc = 0;
    for (const Part &part : parts) crc = crc32Combine(crc, part.crc, uint64_t(part.length));
    return crc;
}

void ImageFile::discard()
{
    file.close();
    QFile::remove(path);
}

bool ImageFile::commit(qint64 trailerOffset, const QString &binPath)
{
    if (!whole() || written < trailerOffset + 12) {
        discard();
        return false;
    }
    const uint32_t sum = crc();
    uint8_t trailer[12];
    putLE32(trailer, uint32_t(written));
    putLE32(trailer + 4, sum);
    putLE32(trailer + 8, ~sum);
    // On the disk before it takes the image's name, as a save file would be.
    if (!file.seek(trailerOffset)
        || file.write(reinterpret_cast<const char *>(trailer), sizeof trailer) != sizeof trailer) {
        failed(file.errorString());
        discard();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        failed(QString::fromLocal8Bit(std::strerror(errno)));
        discard();
        return false;
    }
    file.close();
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(binPath).constData()) != 0) {
        reportBuildError(writeFailureLine(binPath, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(path);
        return false;
    }
    return true;
}
