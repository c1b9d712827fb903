/*
 * Lays out the front of the flash image in memory and checks a finished image against its trailer.
 * The header opens with 384 bytes for the section directory and the configuration block; the
 * pinyin table, the variable image and the Modbus area follow. imageHeaderBytes adds up the same
 * layout without building it, so the two must change together.
 */
#include "flashbuild/imageassembly.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "project/projectstate.h"

#include <QFile>

std::function<QDateTime()> buildClock = [] { return QDateTime::currentDateTime(); };

static void initFlashbuildResources()
{
    Q_INIT_RESOURCE(flashbuild);
}

QByteArray pinyinTable()
{
    initFlashbuildResources();
    QFile file(QStringLiteral(":/flashbuild/pinyin.bin"));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    const QByteArray bytes = file.readAll();
    // A table of another size counts as missing.
    return bytes.size() == pinyinTableBytes ? bytes : QByteArray();
}

int imageHeaderBytes(const QByteArray &pinyin)
{
    return 384 + pinyin.size() + variableImageSize + modbusAreaSize;
}

QByteArray imageHeader(const QByteArray &pinyin)
{
    QByteArray header(384, '\0');
    auto *p = reinterpret_cast<uint8_t *>(header.data());
    for (size_t k = 0; k < sectionDirectory.size(); ++k) {
        // Eight bytes an entry, address then count: entry 3 fills bytes 24..31, and 16 entries
        // would reach the configuration block at 128.
        putLE32(p + 8 * k, sectionDirectory[k].address);
        putLE32(p + 8 * k + 4, sectionDirectory[k].count);
    }
    std::copy(configBlock.begin(), configBlock.end(), p + 128);
    header += pinyin;
    header += variableImage.left(variableImageSize + modbusAreaSize);
    return header;
}

int64_t flashSizeOfIndex(int index)
{
    // Index 2 gives 8 MB; a negative index counts as 0.
    return int64_t(2) * 1048576 << std::max(index, 0);
}

bool imageTrailerValid(const QByteArray &image)
{
    if (image.size() < trailerOffset + trailerBytes) return false;
    QByteArray blank = image;
    const auto *p = reinterpret_cast<const uint8_t *>(image.constData()) + trailerOffset;
    std::fill(blank.begin() + trailerOffset, blank.begin() + trailerOffset + trailerBytes, char(0xFF));
    const uint32_t crc = crc32Buffer(reinterpret_cast<const uint8_t *>(blank.constData()), size_t(blank.size()));
    return getLE32(p) == uint32_t(image.size()) && getLE32(p + 4) == crc && getLE32(p + 8) == ~crc;
}
