#pragma once
// Where the build's sections and regions go: the flash image as it is
// written (ImageFile), or a buffer (RegionBuffer) for a region built on its
// own. Bytes go in once, front to back; a part whose bytes are known only
// later (the header, a region's table) is reserved and filled in place.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>

class ImageSink {
public:
    virtual ~ImageSink() = default;
    // Bytes in so far.
    virtual qint64 size() const = 0;
    // False when the bytes could not be written.
    virtual bool append(const char *data, qint64 length) = 0;
    // A sink that keeps the array itself shares it rather than copy it.
    virtual bool append(const QByteArray &bytes) { return append(bytes.constData(), bytes.size()); }
    // The same, of bytes whose system CRC-32 is known (taken on another thread).
    virtual bool append(const QByteArray &bytes, uint32_t crc)
    {
        (void)crc;
        return append(bytes);
    }
    // Leaves length bytes to be filled later; their offset.
    virtual qint64 reserve(qint64 length) = 0;
    // The bytes of a part that reserve left, all of them at once.
    virtual bool fill(qint64 offset, const QByteArray &bytes) = 0;
    // count bytes of 0xFF (nothing for 0 or less).
    bool appendFiller(qint64 count);
    // The file's bytes, read in pieces. A file that cannot be read whole, or
    // does not hold expected bytes (expected >= 0), is the build error
    // "Fail to read " + path, and expected zero bytes take its place, so the
    // tables written before still describe the data. The bytes put in.
    qint64 appendFile(const QString &path, qint64 expected = -1);
};

// The sink of a region built on its own: its bytes in memory.
class RegionBuffer : public ImageSink {
public:
    QByteArray bytes;

    qint64 size() const override { return bytes.size(); }
    bool append(const char *data, qint64 length) override;
    using ImageSink::append;
    qint64 reserve(qint64 length) override;
    bool fill(qint64 offset, const QByteArray &part) override;
};

// Serivox_Flash.tmp while the build writes it. The CRC-32 of every part is
// taken as the part goes in, so the image is never read back. The first
// write that fails is the build error "Fail to write " + path + ": " and the
// system's reason (writeFailureLine), said when whole() or commit() asks; the
// image is then not whole.
class ImageFile : public ImageSink {
public:
    // Replaces whatever the path holds by an empty file. behind: the bytes go
    // to the disk on a thread of their own, in their order, while the build
    // goes on (the build's pictures take several threads).
    explicit ImageFile(const QString &path, bool behind = false);
    ~ImageFile() override;
    ImageFile(const ImageFile &) = delete;
    ImageFile &operator=(const ImageFile &) = delete;

    qint64 size() const override { return written; }
    bool append(const char *data, qint64 length) override;
    bool append(const QByteArray &bytes) override;
    bool append(const QByteArray &bytes, uint32_t crc) override;
    qint64 reserve(qint64 length) override;
    bool fill(qint64 offset, const QByteArray &bytes) override;

    // True while every write succeeded and every reserved part is filled;
    // the writes behind are waited for first.
    bool whole();
    // The system CRC-32 of the whole file as it stands.
    uint32_t crc() const;
    // Writes the 12 trailer bytes at offset (size, CRC-32 of the file with
    // them as they stood, its complement), puts the file on the disk and
    // gives it binPath's name, so binPath is the new image whole or stays as
    // it was. False when the image is not whole or any step failed (each
    // reported); the temporary file is gone either way.
    bool commit(qint64 trailerOffset, const QString &binPath);

private:
    struct Part {
        qint64 length = 0;
        uint32_t crc = 0;
        bool filled = true;
    };
    bool failed(const QString &reason); // reports the first failure
    bool put(const QByteArray &bytes, uint32_t crc);
    // The bytes at offset, on this thread or behind; a failure is kept for
    // settle() to say.
    void writeAt(qint64 offset, const QByteArray &bytes);
    // Waits for the writes behind; says a failure that came of them.
    void settle();
    void discard();

    struct Behind;
    QString path;
    QFile file;
    qint64 written = 0;
    qint64 sentToDisk = 0; // bytes whose writing to the disk has started
    QVector<Part> parts;   // in file order
    bool ok = true;
    int writeError = 0; // errno of a failed write, not said yet
    std::shared_ptr<Behind> behind;
};
