/*
 * Builds the picture region: a table of 12-byte entries, one for each page, followed by the
 * encoded background pictures. The background list becomes jobs that decode and encode, and the
 * builder takes their results in page order while it hands out addresses. startPictureRegionAhead
 * can start the same jobs earlier under the same work name, and the builder picks them up if their
 * keys still match. The table's space is reserved first and filled last, because its addresses are
 * settled only as the pictures are placed.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/infolog.h"
#include "flashbuild/picturework.h"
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

// A colour page's colour as the number its entry carries in the length field. Depth 0 packs it as
// 5-6-5 bits, so 255,0,0 gives 0xF800; any other depth gives 0xFF0000. Both forms fit the 24 bits
// the table has for a length.
uint32_t colourValue(const QString &text)
{
    const QColor c = parseRgbColorText(text);
    if (buildSettings.colorDepth == 0)
        return uint32_t(((c.red() >> 3) << 11) | ((c.green() >> 2) << 5) | (c.blue() >> 3));
    return uint32_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// Translucency is tested first, so a picture with a translucent pixel gets 1 even where the chip
// and the zip setting would choose 3. Format 3 is for the regular form only.
int requestedFormat(const QImage &image, RegionForm form)
{
    if (hasTranslucentPixel(image)) return 1;
    const int chip = buildSettings.chipPosition;
    if (form == RegionForm::Regular && (chip == 4 || chip == 6 || chip == 7) && buildSettings.pageImageZip) return 3;
    return 0;
}

// Every picture page's picture, decoded once for its format choice and its
// encoding, in page order; paths by page ("" for a colour page, a repeated
// picture or a file not found).
struct PagePictures {
    QVector<QString> paths;
    QStringList keys;
    std::vector<PictureJob> jobs;
};

// Jobs and keys are added only for the first appearance of a picture, so a job's index is not its
// page: backgrounds A, RGBColor, A, B make two jobs, for pages 0 and 3. The builder must pass over
// the same pages, or next() would hand it another page's picture.
PagePictures pagePictures(const QStringList &backgrounds, RegionForm form)
{
    const QString folder = projectDir + QStringLiteral("Picture/");
    const int n = backgrounds.size();
    PagePictures made;
    made.paths.resize(n);
    for (int i = 0; i < n; ++i) {
        const QString &b = backgrounds[i];
        if (b.contains(QLatin1String("RGBColor")) || backgrounds.indexOf(b) < i) continue;
        made.paths[i] = findFileInFolder(folder, b);
        made.keys << made.paths[i];
        made.jobs.push_back([path = made.paths[i], form] {
            // A file not found still has a job with an empty result, which keeps the jobs in step
            // with the builder's calls of next().
            if (path.isEmpty()) return EncodedPicture();
            const QImage picture = loadPictureFile(path);
            PictureEntry entry;
            const int length = encodePictureImage(entry, path, picture, requestedFormat(picture, form));
            return takeEncodedPicture(entry, length);
        });
    }
    return made;
}

// Each form has its own name because work started under a name replaces what was held there; the
// two forms can so wait side by side.
QString workName(RegionForm form)
{
    return form == RegionForm::Chip3 ? QStringLiteral("page pictures, chip 3") : QStringLiteral("page pictures");
}

} // namespace

void startPictureRegionAhead(RegionForm form)
{
    PagePictures made = pagePictures(listPageBackgrounds(), form);
    startPicturesAhead(workName(form), made.keys, std::move(made.jobs));
}

// Appends the region to out and returns the bytes added, counting the filler before the table.
// start is the address of the first of them.
int buildPictureRegion(uint32_t start, ImageSink &out, RegionForm form)
{
    const bool chip3 = form == RegionForm::Chip3;
    const QStringList backgrounds = listPageBackgrounds();
    const int n = backgrounds.size();
    appendLog(QString());
    const QString folder = projectDir + QStringLiteral("Picture/");
    deleteBinAndTmpFiles(folder);

    // A moved table's filler runs from start, the odd byte's place too.
    const uint32_t evenStart = start + start % 2;
    // The table begins at an even address at the earliest: for start 4097 it is asked for at 4098,
    // and if it is not moved further the lead is one byte.
    const BoundaryPlace tablePlace = placePiece(form, evenStart, 12u * uint64_t(n));
    const uint32_t tableAddress = uint32_t(tablePlace.start);
    const int lead = int(tableAddress - start);
    setSectionEntry(4, tableAddress, uint32_t(n));
    // The next free address after the table. It moves on only when a picture's bytes are appended,
    // so colour pages and repeats take no room.
    uint32_t data = tableAddress + 12u * uint32_t(n);

    appendLog(QStringLiteral("Page_Number: ") + QString::number(n));
    appendLog(QString());
    appendLog(QStringLiteral("Picture list----"));
    for (const QString &b : backgrounds) appendLog(b);
    appendLog(QStringLiteral("Picture list----"));

    PagePictures made = pagePictures(backgrounds, form);
    const QVector<QString> &paths = made.paths;
    // Started before the page steps, unless what they were made of changed.
    const std::unique_ptr<PictureWork> work = takeOrStartPictures(workName(form), made.keys, std::move(made.jobs));

    const qint64 base = out.size();
    out.appendFiller(lead);
    const qint64 tableAt = out.reserve(12 * n);
    QVector<PictureEntry> entries(n);
    for (int i = 0; i < n; ++i) {
        const QString &b = backgrounds[i];
        PictureEntry &entry = entries[i];
        appendLog(QStringLiteral("Page") + QString::number(i) + QStringLiteral(": ") + b);
        const int earlier = backgrounds.indexOf(b);
        if (b.contains(QLatin1String("RGBColor"))) {
            // Nothing is stored for a colour page: the entry has the page's size from the
            // settings, the colour in place of a length, and format 16 to tell it apart.
            entry.address = data;
            entry.width = uint16_t(settingsFieldNumber(buildSettings.xSize));
            entry.height = uint16_t(settingsFieldNumber(buildSettings.ySize));
            entry.length = colourValue(b);
            entry.format = 16;
        } else if (earlier < i) {
            // A repeated picture copies the whole entry, so both pages point at one stored
            // picture. No job was made for it, so next() must not be called here.
            entry = entries[earlier];
        } else {
            const EncodedPicture picture = work->next();
            entry = picture.entry;
            if (paths[i].isEmpty()) {
                entry = PictureEntry();
                entry.format = pictureUnreadable;
            }
            entry.address = data;
            // Stays 0 when the picture has no bytes or is too long; the page then keeps an entry
            // without data and the following pictures are placed as if it were not there.
            entry.length = 0;
            // The table stores the length in 24 bits: 16777215 bytes pass, 16777216 are reported
            // and left out.
            const bool fits = picture.bytes.isEmpty()
                              || lengthFitsField(uint32_t(picture.bytes.size()), 24, QStringLiteral("Picture ") + b);
            if (!picture.bytes.isEmpty() && fits) {
                const BoundaryPlace place = placePiece(form, data, uint64_t(picture.bytes.size()));
                entry.address = uint32_t(place.start);
                entry.length = uint32_t(picture.bytes.size());
                data = entry.address + entry.length;
                appendLog(QStringLiteral("Scan image:") + b + QStringLiteral(" ..."));
                // The filler goes out before the bytes, otherwise the picture would not lie at the
                // address just entered.
                out.appendFiller(qint64(place.filler));
                out.append(picture.bytes, picture.crc);
            }
            if (entry.format == pictureUnreadable)
                appendLog(QStringLiteral("The image does not exist or cannot be opened"));
            // A file that is there but unreadable is a problem, not a log line only.
            if (entry.format == pictureUnreadable && !paths[i].isEmpty()) {
                QStringList pages;
                // This is the picture's first page, so the search for its other users can begin
                // here.
                for (int j = i; j < n; ++j)
                    if (backgrounds[j] == b) pages << QStringLiteral("Page") + QString::number(j);
                reportUnreadablePicture(QStringLiteral("Picture/") + b, pages);
            }
        }
        appendLog(QString());
        letBuildEventsRunNowAndThen();
    }

    QByteArray table(12 * n, '\0');
    QStringList info;
    for (int i = 0; i < n; ++i) {
        const PictureEntry &e = entries[i];
        // An entry is little-endian: address in bytes 0 to 3, width in 4 and 5, height in 6 and 7,
        // length in 8 to 10, format in 11. A length of 0x012345 is stored as 45 23 01.
        auto *p = reinterpret_cast<uint8_t *>(table.data()) + 12 * i;
        putLE32(p, e.address);
        putLE16(p + 4, e.width);
        putLE16(p + 6, e.height);
        putLE24(p + 8, e.length);
        p[11] = e.format;
        info << QStringLiteral("image") + QString::number(i) + QStringLiteral(" bin_Addr:") + toHexText(e.address, 8)
                    + QStringLiteral(" W&H:") + QString::number(e.width) + QLatin1Char(',') + QString::number(e.height)
                    + QStringLiteral(" Len&F:") + QString::number(e.length) + QLatin1Char(',')
                    + QString::number(e.format);
    }
    // Chip 3 writes no list, so it cannot replace the one written for the other form.
    if (!chip3) writeInfoLines(infoFilePath(QStringLiteral("Image.txt")), info);
    out.fill(tableAt, table);
    appendLog(QStringLiteral("Make Picture_all.bin"));
    return int(out.size() - base);
}
