#include "support/mediafixtures.h"

#include "foundation/common/binio.h"

#include <QBuffer>
#include <QImage>

QByteArray wavFileBytes(int sampleRate, int channels, int bitsPerSample, int durationMs)
{
    const uint32_t blockAlign = uint32_t(channels * (bitsPerSample / 8));
    const uint32_t byteRate = uint32_t(sampleRate) * blockAlign;
    const uint32_t dataSize = uint32_t(qint64(byteRate) * durationMs / 1000);
    QByteArray file(44, '\0');
    auto *p = reinterpret_cast<uint8_t *>(file.data());
    memcpy(p, "RIFF", 4);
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
