#include "flashbuild/imageassembly.h"

#include "flashbuild/buildstate.h"
#include "flashbuild/regionfiles.h"
#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "resources/materialmap.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

std::function<QDateTime()> buildClock = [] { return QDateTime::currentDateTime(); };
qint64 imageCopyChunkBytes = 32000000;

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
    return bytes.size() == pinyinTableBytes ? bytes : QByteArray();
}

QByteArray imageHeader(const QByteArray &pinyin)
{
    QByteArray header(384, '\0');
    auto *p = reinterpret_cast<uint8_t *>(header.data());
    for (size_t k = 0; k < sectionDirectory.size(); ++k) {
        putLE32(p + 8 * k, sectionDirectory[k].address);
        putLE32(p + 8 * k + 4, sectionDirectory[k].count);
    }
    std::copy(configBlock.begin(), configBlock.end(), p + 128);
    header += pinyin;
    header += variableImage.left(variableImageSize + modbusAreaSize);
    return header;
}

namespace {

void appendWhole(const QString &file, const QString &tmpPath, bool *ok)
{
    if (!QFile::exists(file)) return;
    const QByteArray bytes = readRegionInput(file);
    if (!bytes.isEmpty() && !appendRegionFile(bytes, tmpPath)) *ok = false;
}

void appendLarge(const QString &file, const QString &tmpPath, bool *ok)
{
    if (!QFile::exists(file)) return;
    if (appendFileToFile(file, tmpPath) != FileWriteOk) {
        reportBuildError(QStringLiteral("Fail to write ") + tmpPath);
        *ok = false;
    }
}

void appendFiller(int32_t count, const QString &tmpPath, bool *ok)
{
    if (count > 0 && appendFlashFiller(count, tmpPath) != FileWriteOk) {
        reportBuildError(QStringLiteral("Fail to write ") + tmpPath);
        *ok = false;
    }
}

} // namespace

bool assembleImage(const QString &tmpPath, const QByteArray &header)
{
    bool ok = writeRegionFile(header, tmpPath);
    if (!ok) return false;
    appendWhole(projectDir + QStringLiteral("Plugin/Page_para_all.bin"), tmpPath, &ok);
    appendWhole(projectDir + QStringLiteral("Plugin/VicePage_para_all.bin"), tmpPath, &ok);
    if (fontRegionStart > 0) appendFiller(fontRegionStart - fileSize(tmpPath), tmpPath, &ok);
    struct Part {
        const char *file;
        bool large;
    };
    static const Part parts[materialKindCount] = {
        {"FontBin/Font_all.bin", false},         {"MultiLanguage/MultiLanguage.bin", false},
        {"WavBin/Wav_all.bin", false},           {"Gif/gif_all.bin", true},
        {"Picture/picture_all.bin", true},       {"Icon/icon_all.bin", true},
        {"Plugin/Constant_para_all.bin", false},
    };
    for (int k = 0; k < materialKindCount; ++k) {
        const QString file = projectDir + QString::fromLatin1(parts[k].file);
        if (parts[k].large) appendLarge(file, tmpPath, &ok);
        else appendWhole(file, tmpPath, &ok);
        appendFiller(regionFiller[k], tmpPath, &ok);
        letBuildEventsRun();
    }
    return ok;
}

int64_t flashSizeOfIndex(int index)
{
    return int64_t(2) * 1048576 << std::max(index, 0);
}

bool finishImageWithTrailer(const QString &tmpPath, const QString &binPath)
{
    QFile file(tmpPath);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qint64 size = file.size();
    if (size < trailerOffset + trailerBytes) return false;
    uint32_t crc = 0;
    qint64 read = 0;
    while (read < size) {
        const QByteArray piece = file.read(imageCopyChunkBytes);
        if (piece.isEmpty()) return false;
        crc = crc32Update(crc, reinterpret_cast<const uint8_t *>(piece.constData()), size_t(piece.size()));
        read += piece.size();
    }
    uint8_t trailer[trailerBytes];
    putLE32(trailer, uint32_t(size));
    putLE32(trailer + 4, crc);
    putLE32(trailer + 8, ~crc);
    if (!file.seek(trailerOffset) || file.write(reinterpret_cast<const char *>(trailer), trailerBytes) != trailerBytes
        || !file.flush())
        return false;
    // On the disk before it takes the image's name, as a save file would be.
    if (::fsync(file.handle()) != 0) return false;
    file.close();
    return std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(binPath).constData()) == 0;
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
