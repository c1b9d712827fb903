/*
 * Takes the image's bytes front to back and turns them into a file that replaces the old image
 * only when complete. Appends go through put, which keeps a CRC for each part and hands the bytes
 * to writeAt; that writes them at once or queues them for the Behind thread. Reserved parts go in
 * as zeros and are overwritten by fill. Write errors are only stored until settle reports them, so
 * commit calls whole first, then writes the trailer, syncs and renames.
 */
#include "flashbuild/imagesink.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/filewrite.h"

#include <QThreadPool>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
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
    // One piece for all the whole ones: an image keeps it shared.
    const QByteArray whole(int(std::min(count, fillerPieceBytes)), char(0xFF));
    while (count > 0) {
        const qint64 piece = std::min(count, fillerPieceBytes);
        // The append stands before && ok so that it runs even after a failure and size() still
        // advances by the full count. For 2.5 MiB the shared piece goes in twice, then its first
        // 524288 bytes.
        ok = append(piece == whole.size() ? whole : whole.left(int(piece))) && ok;
        count -= piece;
    }
    return ok;
}

qint64 ImageSink::appendFile(const QString &path, qint64 expected)
{
    QFile source(path);
    qint64 put = 0;
    bool read = source.open(QIODevice::ReadOnly);
    // Without an expected size, a file that cannot be opened puts in nothing.
    const qint64 wanted = expected >= 0 ? expected : (read ? source.size() : 0);
    while (read && put < wanted) {
        // A piece of its own each time: an image keeps it rather than a copy.
        const QByteArray piece = source.read(std::min(wanted - put, pieceBytes));
        if (piece.isEmpty()) {
            read = false;
            break;
        }
        append(piece);
        put += piece.size();
    }
    // The atEnd test catches a file that is too long: with 100 bytes expected and 120 there, 100
    // go in and the error is reported.
    if (!read || (expected >= 0 && !source.atEnd())) reportBuildError(QStringLiteral("Fail to read ") + path);
    // The tables written before count these bytes.
    if (put < wanted) {
        // If 100 bytes were expected and 60 came, 40 zeros follow and 100 is returned.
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
    // Accepts any range inside the buffer, reserved or not; ImageFile::fill is stricter and wants
    // exactly one reserved part.
    if (offset < 0 || offset + part.size() > bytes.size()) return false;
    bytes.replace(int(offset), part.size(), part);
    return true;
}

namespace {

// Writes all of bytes at offset; 0, or the errno of the write that failed.
int writeAllAt(int fd, qint64 offset, const QByteArray &bytes)
{
    // pwrite may take fewer bytes than asked, so the loop goes on from done. The offset is
    // explicit, so no file position is shared between threads.
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing of a regular file has found no room.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

QString errorWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The disk takes the bytes while the build goes on, so that the one sync
// before the rename has little left to wait for.
void startWriteBack(int fd, qint64 &sent, qint64 end)
{
#ifdef __linux__
    constexpr qint64 step = qint64(4) << 20;
    // Small writes add up until 4 MiB are waiting. A fill far behind sent gives a negative
    // difference and starts nothing; the fsync in commit covers it.
    if (end - sent < step) return;
    ::sync_file_range(fd, sent, end - sent, SYNC_FILE_RANGE_WRITE);
    sent = end;
#else
    (void)fd, (void)sent, (void)end;
#endif
}

} // namespace

// The writes behind: a queue its thread works through in order.
struct ImageFile::Behind {
    // Guards queue, busy, stop and error; the write itself runs without it.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<qint64, QByteArray>> queue;
    // True while an entry taken off the queue is still being written; without it settle would take
    // an empty queue for finished work.
    bool busy = false;
    bool stop = false;
    int error = 0; // of the first write that failed
    std::thread thread;

    void run(int fd)
    {
        qint64 sent = 0;
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return stop || !queue.empty(); });
            // An empty queue here means stop is set, so entries queued before the stop are still
            // written.
            if (queue.empty()) return;
            const std::pair<qint64, QByteArray> next = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // After a failure the remaining entries are taken off unwritten, so that settle and
            // end do not wait for ever.
            const bool skip = error != 0;
            // Released for the slow write, so the build can go on queuing meanwhile.
            hold.unlock();
            const int wrote = skip ? 0 : writeAllAt(fd, next.first, next.second);
            if (!skip && wrote == 0) startWriteBack(fd, sent, next.first + next.second.size());
            hold.lock();
            if (error == 0) error = wrote;
            busy = false;
            changed.notify_all();
        }
    }
    // Waits for the writes queued, or drops them; the thread ends.
    void end(bool drop)
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (drop) queue.clear();
            stop = true;
            changed.notify_all();
        }
        // A second call finds nothing to join: commit ends the thread, and discard does so again
        // when the trailer cannot be written.
        if (thread.joinable()) thread.join();
    }
};

ImageFile::ImageFile(const QString &path, bool writeBehind) : path(path), file(path)
{
    // Unbuffered because the bytes go through the file's handle, past QFile's own buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) failed(file.errorString());
    if (ok && writeBehind) {
        behind = std::make_shared<Behind>();
        const int fd = file.handle();
        Behind *writer = behind.get();
        // The thread holds a plain pointer to Behind and the open handle, so end() must join it
        // before either goes away.
        behind->thread = std::thread([writer, fd] { writer->run(fd); });
    }
}

ImageFile::~ImageFile()
{
    // Still open means that neither commit nor discard has finished with it, so the temporary file
    // is removed.
    if (file.isOpen()) discard();
}

bool ImageFile::failed(const QString &reason)
{
    // Only the first failure is reported; the result is false in every case, so callers can return
    // it directly.
    if (ok) reportBuildError(writeFailureLine(path, reason));
    ok = false;
    return false;
}

void ImageFile::writeAt(qint64 offset, const QByteArray &bytes)
{
    // After a failure nothing more is written, but put and reserve still advance written, so later
    // offsets stay consistent.
    if (!ok || writeError != 0 || bytes.isEmpty()) return;
    if (!behind) {
        writeError = writeAllAt(file.handle(), offset, bytes);
        if (writeError == 0) startWriteBack(file.handle(), sentToDisk, offset + bytes.size());
        return;
    }
    const std::lock_guard<std::mutex> hold(behind->lock);
    // The order matters: the zeros of a reserved part are queued before the bytes that fill
    // overwrites them with.
    behind->queue.emplace_back(offset, bytes);
    behind->changed.notify_all();
}

void ImageFile::settle()
{
    if (behind) {
        std::unique_lock<std::mutex> hold(behind->lock);
        // busy has to be false as well, or the error of the last write could be missed.
        behind->changed.wait(hold, [this] { return behind->queue.empty() && !behind->busy; });
        if (writeError == 0) writeError = behind->error;
    }
    if (writeError != 0) failed(errorWords(writeError));
}

bool ImageFile::append(const char *data, qint64 length)
{
    if (length <= 0) return ok;
    return put(QByteArray(data, int(length)), crc32Buffer(reinterpret_cast<const uint8_t *>(data), size_t(length)));
}

bool ImageFile::append(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return ok;
    return put(bytes, crc32Buffer(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())));
}

bool ImageFile::append(const QByteArray &bytes, uint32_t crc)
{
    if (bytes.isEmpty()) return ok;
    return put(bytes, crc);
}

bool ImageFile::put(const QByteArray &bytes, uint32_t crc)
{
    // Appends in a row extend one part; a new one starts only at the beginning or behind a
    // reserved part not yet filled.
    if (parts.isEmpty() || !parts.last().filled) parts.append(Part());
    Part &part = parts.last();
    // Joins the two CRCs by the length of the second, without going over the bytes again.
    part.crc = crc32Combine(part.crc, crc, uint64_t(bytes.size()));
    part.length += bytes.size();
    writeAt(written, bytes);
    written += bytes.size();
    // With the thread behind, true only means that no failure is known yet; settle fetches the
    // thread's error.
    return ok && writeError == 0;
}

qint64 ImageFile::reserve(qint64 length)
{
    const qint64 offset = written;
    // A length of 0 adds no part, and fill accepts the matching empty array.
    if (length <= 0) return offset;
    Part part;
    part.length = length;
    part.filled = false;
    parts.append(part);
    writeAt(offset, QByteArray(int(length), '\0'));
    written += length;
    return offset;
}

bool ImageFile::fill(qint64 offset, const QByteArray &bytes)
{
    if (bytes.isEmpty()) return ok; // reserve left nothing
    qint64 at = 0;
    for (Part &part : parts) {
        // Offset and length must both match: after 1000 appended and 200 reserved bytes,
        // fill(1000) takes exactly 200 bytes, once. Anything else makes the whole image fail.
        if (at == offset && !part.filled && part.length == bytes.size()) {
            part.crc = crc32Buffer(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            part.filled = true;
            writeAt(offset, bytes);
            return ok && writeError == 0;
        }
        at += part.length;
        if (at > offset) break;
    }
    return failed(QStringLiteral("no reserved part at ") + QString::number(offset));
}

bool ImageFile::whole()
{
    settle();
    if (!ok) return false;
    for (const Part &part : parts)
        if (!part.filled) return false;
    return true;
}

uint32_t ImageFile::crc() const
{
    uint32_t crc = 0;
    // Needs every reserved part filled, as one still open has no CRC yet; commit makes sure of
    // that through whole().
    for (const Part &part : parts) crc = crc32Combine(crc, part.crc, uint64_t(part.length));
    return crc;
}

void ImageFile::discard()
{
    // The thread must have ended before the close, since it writes through this handle.
    if (behind) behind->end(true);
    file.close();
    QFile::remove(path);
}

bool ImageFile::commit(qint64 trailerOffset, const QString &binPath)
{
    // The trailer overwrites bytes already in the file: at offset 372 the image needs at least
    // 384.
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
    if (behind) behind->end(false);
    int error =
        writeAllAt(file.handle(), trailerOffset, QByteArray(reinterpret_cast<const char *>(trailer), sizeof trailer));
    // Without the sync, a crash after the rename could leave the image's name on incomplete data.
    if (error == 0 && ::fsync(file.handle()) != 0) error = errno;
    if (error != 0) {
        failed(errorWords(error));
        discard();
        return false;
    }
    file.close();
#ifdef __linux__
    // The image it replaces is freed when this last hold of it goes, on
    // another thread: the build need not wait for its blocks.
    const int replaced = ::open(QFile::encodeName(binPath).constData(), O_RDONLY | O_CLOEXEC);
#endif
    const bool renamed = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(binPath).constData()) == 0;
    // Kept at once, as starting the task below may change errno.
    const int renameError = errno;
#ifdef __linux__
    if (replaced >= 0) QThreadPool::globalInstance()->start([replaced] { ::close(replaced); });
#endif
    if (!renamed) {
        reportBuildError(writeFailureLine(binPath, errorWords(renameError)));
        // The file is already closed and its thread ended, so removing it is all that is left of
        // discard.
        QFile::remove(path);
        return false;
    }
    return true;
}
