/*
 * Builds WAV, PNG and AVI files in memory and looks for GStreamer plugins on disk. The WAV header
 * is filled in at fixed offsets, while Qt's image writers encode the PNG and the JPEG frames of
 * the clip. The AVI is assembled from the inside out, because each chunk states the size of its
 * content: the frames are encoded first, then the headers that quote their count and largest size,
 * and last the movie data with its index.
 */
#include "support/mediafixtures.h"

#include "foundation/common/binio.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <algorithm>

QByteArray wavFileBytes(int sampleRate, int channels, int bitsPerSample, int durationMs)
{
    const uint32_t blockAlign = uint32_t(channels * (bitsPerSample / 8));
    const uint32_t byteRate = uint32_t(sampleRate) * blockAlign;
    // The product is taken in 64 bits, as it can pass 32 bits before the division. At 8000 Hz,
    // mono, 16 bits and 500 ms, 16000 bytes a second give 8000 bytes.
    const uint32_t dataSize = uint32_t(qint64(byteRate) * durationMs / 1000);
    QByteArray file(44, '\0');
    auto *p = reinterpret_cast<uint8_t *>(file.data());
    memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of id and size, hence 36 of the 44 header bytes.
    putLE32(p + 4, 36 + dataSize);
    memcpy(p + 8, "WAVEfmt ", 8);
    putLE32(p + 16, 16);
    putLE16(p + 20, 1); // PCM
    putLE16(p + 22, uint16_t(channels));
    putLE32(p + 24, uint32_t(sampleRate));
    putLE32(p + 28, byteRate);
    putLE16(p + 32, uint16_t(blockAlign));
    putLE16(p + 34, uint16_t(bitsPerSample));
    memcpy(p + 36, "data", 4);
    putLE32(p + 40, dataSize);
    file.append(QByteArray(int(dataSize), '\0'));
    return file;
}

QByteArray pngFileBytes(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

void appendLE32(QByteArray &out, uint32_t v)
{
    uint8_t b[4];
    putLE32(b, v);
    out.append(reinterpret_cast<const char *>(b), 4);
}

void appendLE16(QByteArray &out, uint16_t v)
{
    uint8_t b[2];
    putLE16(b, v);
    out.append(reinterpret_cast<const char *>(b), 2);
}

// A chunk: its four characters, its size, its data padded to an even size.
QByteArray riffChunk(const char *id, const QByteArray &data)
{
    QByteArray chunk(id, 4);
    appendLE32(chunk, uint32_t(data.size()));
    chunk.append(data);
    // The size field, already written, does not count the padding: 3 bytes of data state size 3
    // and take 12 bytes with the chunk header.
    if (data.size() % 2) chunk.append('\0');
    return chunk;
}

// A list is a chunk whose data open with a second four-character id, so that id counts towards the
// size.
QByteArray riffList(const char *type, const char *id, const QByteArray &content)
{
    return riffChunk(type, QByteArray(id, 4) + content);
}

} // namespace

QByteArray mjpegAviBytes(int w, int h, const QVector<QColor> &frameColours, int framesPerSecond)
{
    QVector<QByteArray> frames;
    int largest = 0;
    for (const QColor &colour : frameColours) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
        largest = std::max(largest, int(jpeg.size()));
        frames << jpeg;
    }
    const uint32_t count = uint32_t(frames.size());

    QByteArray mainHeader;
    // Microseconds per frame: 25 frames a second give 40000. framesPerSecond must not be 0.
    appendLE32(mainHeader, uint32_t(1000000 / framesPerSecond));
    appendLE32(mainHeader, uint32_t(largest * framesPerSecond));
    appendLE32(mainHeader, 0);
    appendLE32(mainHeader, 0x10); // has an index
    appendLE32(mainHeader, count);
    appendLE32(mainHeader, 0);
    appendLE32(mainHeader, 1); // streams
    appendLE32(mainHeader, uint32_t(largest));
    appendLE32(mainHeader, uint32_t(w));
    appendLE32(mainHeader, uint32_t(h));
    mainHeader.append(QByteArray(16, '\0'));

    QByteArray streamHeader("vidsMJPG", 8);
    appendLE32(streamHeader, 0); // flags
    appendLE32(streamHeader, 0); // priority, language
    appendLE32(streamHeader, 0); // initial frames
    appendLE32(streamHeader, 1); // scale
    // Rate divided by the scale above is the frame rate.
    appendLE32(streamHeader, uint32_t(framesPerSecond));
    appendLE32(streamHeader, 0); // start
    appendLE32(streamHeader, count);
    appendLE32(streamHeader, uint32_t(largest));
    appendLE32(streamHeader, 0xFFFFFFFF); // quality
    // Zero means that samples vary in size, as JPEG frames do.
    appendLE32(streamHeader, 0);          // sample size
    // The picture's rectangle as left, top, right and bottom, in 16 bits each.
    for (int v : {0, 0, w, h}) appendLE16(streamHeader, uint16_t(v));

    QByteArray format;
    appendLE32(format, 40);
    appendLE32(format, uint32_t(w));
    appendLE32(format, uint32_t(h));
    appendLE16(format, 1);
    appendLE16(format, 24);
    format.append("MJPG", 4);
    appendLE32(format, uint32_t(w * h * 3));
    format.append(QByteArray(16, '\0'));

    const QByteArray streamList = riffList("LIST", "strl", riffChunk("strh", streamHeader) + riffChunk("strf", format));
    const QByteArray headers = riffList("LIST", "hdrl", riffChunk("avih", mainHeader) + streamList);

    QByteArray movie;
    QByteArray index;
    for (const QByteArray &jpeg : frames) {
        index.append("00dc", 4);
        appendLE32(index, 0x10); // a key frame
        // Offsets count from the "movi" id, so this must be read before the frame is appended. The
        // first frame is at 4; if its JPEG has 101 bytes, its chunk takes 110 with header and
        // padding, and the second is at 114.
        appendLE32(index, uint32_t(4 + movie.size()));
        appendLE32(index, uint32_t(jpeg.size()));
        movie.append(riffChunk("00dc", jpeg));
    }
    return riffList("RIFF", "AVI ", headers + riffList("LIST", "movi", movie) + riffChunk("idx1", index));
}

bool gstreamerHas(const QString &plugin)
{
    QStringList folders;
    // Folders named by the environment come ahead of the usual install folders. Empty parts are
    // dropped, as they would turn into a search in the root folder.
    for (const char *variable :
         {"GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"})
        folders += qEnvironmentVariable(variable).split(':', Qt::SkipEmptyParts);
    folders << "/usr/lib/x86_64-linux-gnu/gstreamer-1.0"
            << "/usr/lib/aarch64-linux-gnu/gstreamer-1.0"
            << "/usr/lib/gstreamer-1.0"
            << "/usr/lib64/gstreamer-1.0"
            << "/usr/local/lib/gstreamer-1.0";
    // Only the file's presence is checked; the plugin is not loaded.
    for (const QString &folder : folders)
        if (QFileInfo::exists(folder + "/libgst" + plugin + ".so")) return true;
    return false;
}
