#include "foundation/pngtransparency.h"

#include "foundation/common/binio.h"
#include "foundation/picturelimits.h"

#include <QByteArray>
#include <QIODevice>
#include <QSysInfo>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace {

// Signature (8), then the header chunk: length (4), "IHDR", width, height,
// bit depth (at 24), colour type (at 25), three more bytes, its CRC.
constexpr int headChunkEnd = 33;
constexpr uint8_t rgbColourType = 2;
// An RGB tRNS chunk: one 16-bit sample for each of red, green and blue.
constexpr int rgbKeySize = 6;
// The decoder keeps no chunk but the header and tRNS. libpng allocates a
// text, profile or palette-list chunk's declared length whole before it
// reads it, whatever its chunk limit says: those are passed over unread.
// The limit holds what else libpng would allocate for a chunk.
constexpr png_alloc_size_t chunkAllocationLimit = png_alloc_size_t(1) << 20;
constexpr png_byte chunksPassedOver[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";

// libpng's callbacks. They keep nothing with a destructor on the stack: an
// error leaves them through longjmp.
void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length)) png_error(png, "short read");
}

[[noreturn]] void quietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp) {}

// The header read and the transforms set: alpha from the tRNS colour, 16-bit
// samples in the machine's order, interlaced passes combined. False on an
// error or an unusable size.
bool readHeader(png_structp png, png_infop info, png_uint_32 *width, png_uint_32 *height)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) != 16 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB
        || !png_get_valid(png, info, PNG_INFO_tRNS) || !isUsablePictureSize(int64_t(*width), int64_t(*height), 8))
        return false;
    png_set_tRNS_to_alpha(png);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_swap(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_size_t(*width) * 8;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

} // namespace

bool isRgb16WithTransparentColour(QIODevice &device)
{
    const QByteArray head = device.peek(headChunkEnd);
    if (head.size() < headChunkEnd || !startsWithPngSignature(head) || head.mid(12, 4) != "IHDR") return false;
    const auto *p = reinterpret_cast<const uint8_t *>(head.constData());
    if (p[pngBitDepthAt] != 16 || p[pngColourTypeAt] != rgbColourType) return false;
    const qint64 start = device.pos();
    bool found = false;
    if (!device.isSequential() && device.seek(start + headChunkEnd)) {
        for (;;) {
            const QByteArray chunk = device.read(pngChunkHeadSize);
            if (chunk.size() < pngChunkHeadSize) break;
            const QByteArray type = chunk.mid(4, 4);
            if (type == "IDAT" || type == "IEND") break;
            const uint32_t length = getBE32(reinterpret_cast<const uint8_t *>(chunk.constData()));
            // libpng drops a key of the wrong length or checksum and reads
            // the picture opaque, as Qt's reader does: only a key it keeps
            // makes the picture this decoder's.
            if (type == "tRNS" && length == rgbKeySize) {
                const QByteArray body = device.read(rgbKeySize + pngChunkCrcSize);
                if (body.size() < rgbKeySize + pngChunkCrcSize) break;
                const QByteArray typed = type + body.left(rgbKeySize);
                const uLong crc =
                    crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()));
                found = crc == getBE32(reinterpret_cast<const uint8_t *>(body.constData()) + rgbKeySize);
                if (found) break;
                continue;
            }
            if (!device.seek(device.pos() + qint64(length) + pngChunkCrcSize)) break;
        }
    }
    device.seek(start);
    return found;
}

QImage readRgb16WithTransparentColour(QIODevice &device)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return QImage();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    png_set_read_fn(png, &device, readBytes);
    png_set_chunk_malloc_max(png, chunkAllocationLimit);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, chunksPassedOver, int(sizeof chunksPassedOver / 5));
    png_uint_32 width = 0, height = 0;
    QImage image;
    if (readHeader(png, info, &width, &height)) {
        image = QImage(int(width), int(height), QImage::Format_RGBA64);
        std::vector<png_bytep> rows(image.isNull() ? 0 : height);
        for (png_uint_32 y = 0; y < png_uint_32(rows.size()); ++y) rows[y] = image.scanLine(int(y));
        if (rows.empty() || !readRows(png, info, rows.data())) image = QImage();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
