/*
 * Encodes the GIFs the pages use and writes their region: a table of 8-byte entries (address,
 * frame count) indexed by GIF number, then the encoded blocks. The pages are scanned first, since
 * their marks choose both the files to encode and the format of each. Addresses are worked out
 * while encoding, before anything goes to the sink, so the table can be written ahead of the
 * blocks it points to. The blocks must then be appended in the order they were encoded.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/infolog.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/gifencoding.h"
#include "foundation/log.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"
#include "widgets/images/gif.h"

#include <QFile>
#include <QVector>

// The list is as long as the highest number plus one: files 0002 and 0005 give six places, four of
// them empty. With no numbered file, highest stays -1 and the list is empty. Of two files with one
// number the first listed is kept.
GifFileList gifFilesById(const QString &folder)
{
    GifFileList list;
    const QStringList paths = listGifFiles(folder);
    int highest = -1;
    for (const QString &path : paths) highest = std::max(highest, leadingFourDigitNumber(path));
    list.fileOfId.resize(highest + 1);
    for (const QString &path : paths) {
        // The id is the path's first four characters when they are digits.
        bool digits = path.size() >= 4;
        // QChar::isDigit also accepts digits of other scripts, which toInt does not read; the
        // limit of 128 keeps such a name from passing as id 0.
        for (int k = 0; digits && k < 4; ++k) digits = path.at(k).isDigit() && path.at(k).unicode() < 128;
        const int id = digits ? path.left(4).toInt() : -1;
        if (id >= 0 && id <= highest && list.fileOfId[id].isEmpty()) list.fileOfId[id] = path;
    }
    return list;
}

// Bit 7 of a mark says the GIF is used and the low 7 bits hold its format code, so code 0 still
// differs from unused. When several widgets show one GIF, the last line scanned sets the format. A
// number past the marks is logged and left unmarked.
void checkGifFiles(QByteArray &marks, const QStringList &pageNames, QVector<QStringList> *users)
{
    if (users) *users = QVector<QStringList>(marks.size());
    forEachPageLine(pageNames, [&marks, users](int p, const QString &line) {
        if (!line.startsWith(QLatin1String("gif"))) return true;
        const GifRecord r = gif_FromCfgLine(line);
        const int n = leadingFourDigitNumber(r.gifName);
        const QString head =
            QStringLiteral("Page") + QString::number(p) + QStringLiteral(": ") + lineHeadWithColon(line);
        if (n < 0) appendLog(head + r.gifName + QStringLiteral(" has no GIF number"));
        else if (n < marks.size()) {
            marks[n] = char(0x80 | (imageFormatCode(r.dataFormat) & 0x7F));
            if (users) (*users)[n] << head.chopped(1);
        } else appendLog(head + toZeroPaddedDecimal(n, 4) + QStringLiteral("_Gifxxx isn't in the Gif folder"));
        return true;
    });
}

namespace {

// The length is kept with the file name because pictureBufferLength is shared and holds the next
// GIF's length after the next encode.
struct GifBlock {
    QString file; // the encoder's .bin
    uint32_t length;
};

QString encodeFailure(int error, const QString &path, uint64_t room)
{
    switch (error) {
    case GifWriteFailed: return QStringLiteral("Fail to write ") + gifWorkingPath(path, QStringLiteral(".bin"));
    case GifFrameTooLong: return QStringLiteral("a frame is longer than its 24-bit length field");
    case GifPastRoom:
        return QStringLiteral("its frames take more than the ") + QString::number(room)
               + QStringLiteral(" bytes the flash has left");
    default: break;
    }
    return QStringLiteral("error ") + QString::number(error);
}

} // namespace

int buildGifRegion(uint32_t start, const QStringList &pageNames, ImageSink &out, RegionForm form)
{
    const bool chip3 = form == RegionForm::Chip3;
    appendLog(QString());
    const QString folder = projectDir + QStringLiteral("Gif/");
    deleteBinAndTmpFiles(folder);
    const GifFileList gifs = gifFilesById(folder);
    // An odd start is moved up by one byte, so 0x1001 gives align 1 and the region begins at
    // 0x1002; for chip 3 the placing is left to placePiece.
    const uint32_t align = chip3 ? 0 : start & 1u;
    const int count = gifs.count();
    setSectionEntry(5, start + align, uint32_t(count));
    if (count == 0) return -1;
    const BoundaryPlace tablePlace = placePiece(form, start + align, 8u * uint64_t(count));
    const uint32_t tableAddress = uint32_t(tablePlace.start);
    const uint32_t lead = align + uint32_t(tablePlace.filler);
    setSectionEntry(5, tableAddress, uint32_t(count));
    appendLog(QStringLiteral("Gif_Number: ") + QString::number(count));

    QByteArray marks(count, '\0');
    QVector<QStringList> users;
    checkGifFiles(marks, pageNames, &users);

    // A GIF may take what the flash has left behind the blocks before it.
    const uint64_t flashEnd = uint64_t(std::max<int64_t>(flashSizeOfIndex(buildSettings.flashSize), 0));
    // Kept in 64 bits, so that a sum past 4 GiB cannot wrap and pass for free room below flashEnd.
    uint64_t d = uint64_t(tableAddress) + 8u * uint64_t(count);
    QVector<uint32_t> addresses(count), frames(count, 0);
    QVector<GifBlock> blocks;
    for (int i = 0; i < count; ++i) {
        // Set before the skip below, so an unused or absent GIF still has an address, that of the
        // next block, with frame count 0.
        addresses[i] = uint32_t(d);
        const QString &file = gifs.fileOfId[i];
        if (file.isEmpty() || !(uint8_t(marks[i]) & 0x80)) continue;
        appendLog(QStringLiteral("Scan gif: ") + file + QStringLiteral(" ..."));
        const QString path = folder + file;
        const uint64_t room = flashEnd > d ? flashEnd - d : 0;
        const int code = uint8_t(marks[i]) & 0x7F;
        bool unreadable = false;
        const int n = chip3 ? encodeGifFileAt(uint32_t(d), path, code, room, &addresses[i], &unreadable)
                            : encodeGifFile(uint32_t(d), path, code, room, &unreadable);
        // A GIF that yields no frames because it cannot be read is a problem.
        if (unreadable) reportUnreadablePicture(QStringLiteral("Gif/") + file, users[i]);
        // After a failure d stays where it was: the GIF keeps 0 frames, no block is added, and the
        // next GIF takes its address.
        if (n < 0) {
            reportBuildError(QStringLiteral("Scan gif: ") + file + QStringLiteral(" failed: ")
                             + encodeFailure(n, path, room));
        } else if (pictureBufferLength > 0) {
            frames[i] = uint32_t(n);
            blocks.append({gifWorkingPath(path, QStringLiteral(".bin")), uint32_t(pictureBufferLength)});
            d += uint64_t(pictureBufferLength);
        }
        letBuildEventsRunNowAndThen();
    }

    appendLog(QStringLiteral("Gif number:") + QString::number(count));
    // The lead bytes of 0xFF bring the table to the address in the section entry; they count in
    // the returned length.
    QByteArray table(int(lead), char(0xFF));
    table.append(QByteArray(8 * count, '\0'));
    QStringList info;
    for (int i = 0; i < count; ++i) {
        auto *p = reinterpret_cast<uint8_t *>(table.data()) + lead + 8 * i;
        putLE32(p, addresses[i]);
        putLE32(p + 4, frames[i]);
        info << QStringLiteral("Gif") + QString::number(i) + QStringLiteral(" bin_Addr:")
                    + QString::number(addresses[i]) + QStringLiteral(" frame_num:") + QString::number(frames[i]);
    }
    if (!chip3) writeInfoLines(infoFilePath(QStringLiteral("Gif.txt")), info);

    const qint64 base = out.size();
    out.append(table);
    for (const GifBlock &block : qAsConst(blocks)) out.appendFile(block.file, block.length);
    appendLog(QStringLiteral("Make Gif_all.bin"));
    return int(out.size() - base);
}
