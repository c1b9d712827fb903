/*
 * Reads the heads and block structure of PNG and GIF files directly, so that oversized or cut-off
 * files can be turned down before a decoder allocates memory for them. The GIF functions share
 * small skipping helpers that move the device forward, so each must be called with the device
 * exactly at the structure it skips. The PNG walk seeks instead and puts the position back, which
 * lets a decoder use the same device afterwards.
 */
#include "foundation/picturelimits.h"

#include "foundation/common/binio.h"

#include <QFile>
#include <QImageReader>

namespace {

// Signature, logical screen width and height, flags, background, aspect.
constexpr int gifHeadSize = 13;
constexpr int gifScreenWidthAt = 6;
constexpr int gifScreenHeightAt = 8;
constexpr int gifFlagsAt = 10;
constexpr uint8_t gifColourTableFlag = 0x80;
constexpr char gifExtension = 0x21;
constexpr char gifImage = 0x2C;
// Left, top, width, height and flags of an image descriptor.
constexpr int gifImageDescriptorSize = 9;

bool skipExactly(QIODevice &in, qint64 count)
{
    // A skip that moves fewer bytes than asked means the data ended inside the block.
    return count == 0 || in.skip(count) == count;
}

// Data sub-blocks up to and with their zero terminator; false when the data
// end first.
bool skipSubBlocks(QIODevice &in)
{
    char length = 0;
    // The cast below matters where char is signed: a length byte of 0xFF means 255 bytes, not -1.
    while (in.getChar(&length) && length != 0)
        if (!skipExactly(in, uint8_t(length))) return false;
    return length == 0;
}

bool skipColourTable(QIODevice &in, uint8_t flags)
{
    // The low three flag bits n give 2^(n+1) colours of three bytes: n = 0 skips 6 bytes, n = 7
    // skips 768. Without the table flag nothing is skipped.
    return !(flags & gifColourTableFlag) || skipExactly(in, qint64(3) << ((flags & 7) + 1));
}

// Right and bottom edge of the first frame; (0, 0) when none is found
// before the data end or turn into something that is no GIF block.
QSize firstFrameExtent(QIODevice &in, uint8_t flags)
{
    if (!skipColourTable(in, flags)) return QSize(0, 0);
    char introducer = 0;
    while (in.getChar(&introducer)) {
        if (introducer == gifImage) {
            const QByteArray d = in.read(gifImageDescriptorSize);
            if (d.size() < gifImageDescriptorSize) break;
            const auto *p = reinterpret_cast<const uint8_t *>(d.constData());
            // Offset plus size for each side: left 10 and width 100 give a right edge of 110. The
            // sum can pass 65535, which the size check then refuses.
            return QSize(getLE16(p) + getLE16(p + 4), getLE16(p + 2) + getLE16(p + 6));
        }
        if (introducer != gifExtension || !in.getChar(&introducer)) // the label
            break;
        if (!skipSubBlocks(in)) break;
    }
    return QSize(0, 0);
}

} // namespace

bool startsWithPngSignature(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\x89PNG\r\n\x1A\n", pngSignatureSize));
}

int pngDecodedPixelBytes(const QByteArray &head)
{
    // The colour type is the last byte needed, so the head must hold at least 26 bytes; a shorter
    // one counts as 4 bytes a pixel.
    if (head.size() <= pngColourTypeAt) return minPixelBytes;
    // Qt keeps 16 bits a sample for every colour type but plain grey.
    const bool wide = uint8_t(head.at(pngBitDepthAt)) == 16 && uint8_t(head.at(pngColourTypeAt)) != 0;
    return wide ? 8 : minPixelBytes;
}

bool pngChunksFit(QIODevice &device)
{
    const qint64 start = device.pos();
    if (!startsWithPngSignature(device.peek(pngSignatureSize))) return true;
    // The walk needs the device's total size and free seeking, which a sequential device does not
    // offer.
    if (device.isSequential()) return false;
    const qint64 end = device.size();
    bool fits = true;
    for (qint64 at = start + pngSignatureSize; end - at >= pngChunkHeadSize;) {
        if (!device.seek(at)) break;
        const QByteArray head = device.read(pngChunkHeadSize);
        if (head.size() < pngChunkHeadSize) break;
        const qint64 length = getBE32(reinterpret_cast<const uint8_t *>(head.constData()));
        // Only the data must fit, not the CRC behind it. With 100 bytes in the device and a chunk
        // head at 33, a length of 59 passes and 60 fails.
        if (length > end - at - pngChunkHeadSize) {
            fits = false;
            break;
        }
        if (head.endsWith("IEND")) break;
        // Kept in 64 bits, so a huge declared length cannot wrap the position.
        at += pngChunkHeadSize + length + pngChunkCrcSize;
    }
    device.seek(start);
    return fits;
}

GifHead checkGifHead(QIODevice &in)
{
    const QByteArray head = in.read(gifHeadSize);
    if (head.size() < gifHeadSize || !(head.startsWith("GIF87a") || head.startsWith("GIF89a"))) return GifHead::NotGif;
    const auto *p = reinterpret_cast<const uint8_t *>(head.constData());
    int64_t width = getLE16(p + gifScreenWidthAt), height = getLE16(p + gifScreenHeightAt);
    // The device now stands just behind the head, where firstFrameExtent expects it. Only a zero
    // side is replaced: a 0 x 50 screen whose first frame ends at 110 counts as 110 x 50.
    if (width == 0 || height == 0) {
        const QSize frame = firstFrameExtent(in, p[gifFlagsAt]);
        if (width == 0) width = frame.width();
        if (height == 0) height = frame.height();
    }
    return isUsablePictureSize(width, height) ? GifHead::Usable : GifHead::Unusable;
}

GifHead checkGifHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return GifHead::Unreadable;
    return checkGifHead(file);
}

bool gifBlocksWhole(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = in.read(gifHeadSize);
    // The signature is not compared here, so the path should already be known to name a GIF.
    if (head.size() < gifHeadSize || !skipColourTable(in, uint8_t(head.at(gifFlagsAt)))) return false;
    char introducer = 0;
    while (in.getChar(&introducer)) {
        if (introducer == gifImage) {
            const QByteArray d = in.read(gifImageDescriptorSize);
            char codeSize = 0;
            // The order follows the frame's layout: descriptor, optional local colour table (flags
            // in byte 8), one code size byte, then the sub-blocks.
            if (d.size() < gifImageDescriptorSize || !skipColourTable(in, uint8_t(d.at(8))) || !in.getChar(&codeSize)
                || !skipSubBlocks(in))
                return false;
        } else if (introducer == gifExtension) {
            if (!in.getChar(&introducer) || !skipSubBlocks(in)) return false;
        } else {
            // The trailer, or something past the blocks no decoder reads.
            break;
        }
    }
    return true;
}

bool hasUsableDeclaredSize(QImageReader &reader, const QString &path)
{
    // Only Unusable stops here; NotGif and Unreadable leave the decision to the size the reader
    // reports.
    return checkGifHead(path) != GifHead::Unusable && isUsableDeclaredSize(reader.size());
}
