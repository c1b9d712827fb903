#include "flashbuild/buildstate.h"
#include "flashbuild/infolog.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/colors.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/filenames.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/pictureencoding.h"
#include "foundation/pictures.h"
#include "foundation/pixelwriters.h"
#include "project/pagelist.h"
#include "project/projectstate.h"

#include <QFile>
#include <QImage>
#include <QVector>

namespace {

uint32_t colourValue(const QString &text)
{
    const QColor c = parseRgbColorText(text);
    if (buildSettings.colorDepth == 0)
        return uint32_t(((c.red() >> 3) << 11) | ((c.green() >> 2) << 5) | (c.blue() >> 3));
    return uint32_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

int requestedFormat(const QImage &image, RegionForm form)
{
    if (hasTranslucentPixel(image)) return 1;
    const int chip = buildSettings.chipPosition;
    if (form == RegionForm::Regular && (chip == 4 || chip == 6 || chip == 7) && buildSettings.pageImageZip) return 3;
    return 0;
}

} // namespace

int buildPictureRegion(uint32_t start, RegionForm form)
{
    const bool chip3 = form == RegionForm::Chip3;
    const QStringList backgrounds = listPageBackgrounds();
    const int n = backgrounds.size();
    appendLog(QString());
    const QString folder = projectDir + QStringLiteral("Picture/");
    deleteBinAndTmpFiles(folder);

    // A moved table's filler runs from start, the odd byte's place too.
    const uint32_t evenStart = start + start % 2;
    const BoundaryPlace tablePlace = placePiece(form, evenStart, 12u * uint64_t(n));
    const uint32_t tableAddress = uint32_t(tablePlace.start);
    const int lead = int(tableAddress - start);
    setSectionEntry(4, tableAddress, uint32_t(n));
    uint32_t data = tableAddress + 12u * uint32_t(n);

    appendLog(QStringLiteral("Page_Number: ") + QString::number(n));
    appendLog(QString());
    appendLog(QStringLiteral("Picture list----"));
    for (const QString &b : backgrounds) appendLog(b);
    appendLog(QStringLiteral("Picture list----"));

    QVector<PictureEntry> entries(n);
    QVector<QPair<QString, int>> dataFiles; // in page order: the order of the addresses
    for (int i = 0; i < n; ++i) {
        const QString &b = backgrounds[i];
        PictureEntry &entry = entries[i];
        appendLog(QStringLiteral("Page") + QString::number(i) + QStringLiteral(": ") + b);
        const int earlier = backgrounds.indexOf(b);
        if (b.contains(QLatin1String("RGBColor"))) {
            entry.address = data;
            entry.width = uint16_t(settingsFieldNumber(buildSettings.xSize));
            entry.height = uint16_t(settingsFieldNumber(buildSettings.ySize));
            entry.length = colourValue(b);
            entry.format = 16;
        } else if (earlier < i) {
            entry = entries[earlier];
        } else {
            const QString path = findFileInFolder(folder, b);
            // Decoded once, for the format choice and the encoding.
            const QImage picture = path.isEmpty() ? QImage() : loadPictureFile(path);
            int length = path.isEmpty() ? 0 : encodePictureImage(entry, path, picture, requestedFormat(picture, form));
            if (length > 0 && !lengthFitsField(uint32_t(length), 24, QStringLiteral("Picture ") + b)) {
                pictureBuffer.clear();
                length = 0;
            }
            if (path.isEmpty()) {
                entry = PictureEntry();
                entry.format = pictureUnreadable;
            }
            entry.address = data;
            entry.length = 0;
            if (length > 0) {
                const BoundaryPlace place = placePiece(form, data, uint64_t(length));
                entry.address = uint32_t(place.start);
                entry.length = uint32_t(length);
                data = entry.address + uint32_t(length);
                appendLog(QStringLiteral("Scan image:") + b + QStringLiteral(" ..."));
                const QString file =
                    folder + QStringLiteral("Page") + toZeroPaddedDecimal(i, 4) + QStringLiteral("_img.bin");
                const QByteArray block = QByteArray(int(place.filler), char(0xFF)) + pictureBuffer.left(length);
                pictureBuffer.clear();
                writeRegionScratchFile(block, file);
                dataFiles.append({file, block.size()});
            }
            if (entry.format == pictureUnreadable)
                appendLog(QStringLiteral("The image does not exist or cannot be opened"));
        }
        appendLog(QString());
        letBuildEventsRun();
    }

    const QString info = chip3 ? QString() : infoFilePath(QStringLiteral("Image.txt"));
    if (!chip3) ensureInfoFolder(info);
    QByteArray table(lead, char(0xFF));
    table.append(QByteArray(12 * n, '\0'));
    for (int i = 0; i < n; ++i) {
        const PictureEntry &e = entries[i];
        auto *p = reinterpret_cast<uint8_t *>(table.data()) + lead + 12 * i;
        putLE32(p, e.address);
        putLE16(p + 4, e.width);
        putLE16(p + 6, e.height);
        putLE24(p + 8, e.length);
        p[11] = e.format;
        if (!chip3)
            appendInfoLine(info, QStringLiteral("image") + QString::number(i) + QStringLiteral(" bin_Addr:")
                                     + toHexText(e.address, 8) + QStringLiteral(" W&H:") + QString::number(e.width)
                                     + QLatin1Char(',') + QString::number(e.height) + QStringLiteral(" Len&F:")
                                     + QString::number(e.length) + QLatin1Char(',') + QString::number(e.format));
    }
    const QString region = folder + QStringLiteral("picture_all.bin");
    QFile::remove(region);
    if (writeRegionFile(table, region))
        for (const auto &file : dataFiles) appendRegionFile(readRegionInput(file.first, file.second), region);
    appendLog(QStringLiteral("Make Picture_all.bin"));
    return fileSize(region);
}
