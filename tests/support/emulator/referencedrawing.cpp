/*
 * Draws pictures, run-length containers and glyphs pixel by pixel into QImage layers, reading
 * their bytes from engineState.imageData. Plain pictures pass through decodePixel into a clipped
 * work image made by compose, which is then written to the target; containers are unpacked by
 * forEachContainerPixel instead. Glyph cells and keyed containers are built at the top-left corner
 * of widgetLayer and then moved by copyRectToScreen. An invalid QColor is the signal to leave a
 * pixel alone. Calls also depend on each other through engineState: the overlay fields redirect
 * reads of the page background, and lastZipFormat, set by container draws, decides whether
 * copyRectToScreen limits its height.
 */
#include "support/emulator/referencedrawing.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"

#include <QRgba64>
#include <algorithm>
#include <vector>

namespace reference {

namespace {

// Pictures of this format hold no pixels: the area is filled from a colour word.
constexpr uint8_t formatSolid = 16;
// Together with a zero value this makes drawPictureKeyed draw nothing.
constexpr uint8_t formatNone = 255;

// --- Bytes of the image: 0xFF past its end, as erased flash ---------------

uint8_t byteAt(uint64_t address)
{
    // The address is 64 bits wide so that sums past 4 GiB stay out of range instead of wrapping
    // round to a real byte. A null imageData reads as 0xFF too.
    const EngineState &e = engineState;
    return e.imageData && address < e.imageSize ? e.imageData[address] : 0xFF;
}

// Little-endian. Each byte is range-checked on its own, so a word that starts on the last byte,
// say 0x12, reads as 0xFF12.
uint16_t le16At(uint64_t address)
{
    return uint16_t(byteAt(address) | (byteAt(address + 1) << 8));
}

// --- Pixels, one at a time -------------------------------------------------

QColor wordColour(uint32_t word, int form)
{
    // Form 0 is an opaque colour and form 2 one with alpha; colourMode picks 16-bit words (mode 0)
    // or 8 bits per channel (mode 1). Every other combination gives an invalid colour, which the
    // callers take as nothing to draw.
    const uint8_t mode = engineState.colourMode;
    // Rounds to nearest: a 5-bit 16 becomes (16 * 255 + 15) / 31 = 132.
    auto scale = [](uint32_t n, uint32_t max) { return int((n * 255 + max / 2) / max); };
    if (mode == 0 && form == 0)
        return QColor(scale((word >> 11) & 0x1F, 31), scale((word >> 5) & 0x3F, 63), scale(word & 0x1F, 31), 255);
    if (mode == 0 && form == 2)
        return QColor(scale((word >> 8) & 0xF, 15), scale((word >> 4) & 0xF, 15), scale(word & 0xF, 15),
                      scale((word >> 12) & 0xF, 15));
    if (mode == 1 && (form == 0 || form == 2))
        return QColor(int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), int(word & 0xFF),
                      form == 2 ? int(word >> 24) : 255);
    return QColor();
}

// What a painter stores for the colour in a premultiplied image.
QRgb stored(const QColor &c)
{
    // Premultiplies at 16 bits per channel and narrows to 8 afterwards, so precision is lost only
    // once. In ARGB32_Premultiplied images setPixel stores this value as it is.
    return c.rgba64().premultiplied().toArgb32();
}

bool inside(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Drops writes outside the image, so callers may pass unclipped coordinates.
void setAt(QImage &image, int x, int y, QRgb value)
{
    if (inside(image, x, y)) image.setPixel(x, y, value);
}

// For premultiplied images the value comes back still premultiplied, ready to be written with
// setPixel.
QRgb pixelOf(const QImage &image, int x, int y)
{
    return inside(image, x, y) ? image.pixel(x, y) : 0;
}

// A painter's SourceOver of one colour over one pixel, channel by channel.
void blendAt(QImage &image, int x, int y, const QColor &colour)
{
    if (!colour.isValid() || !inside(image, x, y)) return;
    const QRgb s = stored(colour);
    const uint a = qAlpha(s);
    if (a == 0) return;
    if (a == 255) {
        image.setPixel(x, y, s);
        return;
    }
    const QRgb d = image.pixel(x, y);
    auto mul = [a](uint c) {
        const uint t = c * (255 - a);
        // Divides by 255 with rounding, without a division. White at alpha 128 over white: t = 255
        // * 127 = 32385, which gives 127, and 128 + 127 is 255 again, so the result does not
        // darken.
        return (t + (t >> 8) + 0x80) >> 8;
    };
    image.setPixel(
        x, y, qRgba(qRed(s) + mul(qRed(d)), qGreen(s) + mul(qGreen(d)), qBlue(s) + mul(qBlue(d)), a + mul(qAlpha(d))));
}

// The columns and rows of (x, y, w, h) inside image.
struct Span {
    // Half-open: x1 and y1 lie one past the last column and row. A rectangle outside the image
    // gives x1 <= x0 or y1 <= y0, and loops over it do not run.
    int x0, y0, x1, y1;
};

Span spanIn(const QImage &image, int x, int y, int w, int h)
{
    return {std::max(x, 0), std::max(y, 0), std::min(x + w, image.width()), std::min(y + h, image.height())};
}

// Overwrites the pixels, alpha included, and does not blend. An invalid colour leaves the target
// untouched.
void fillRect(QImage &target, int x, int y, int w, int h, const QColor &colour)
{
    if (!colour.isValid()) return;
    const Span s = spanIn(target, x, y, w, h);
    for (int row = s.y0; row < s.y1; ++row)
        for (int col = s.x0; col < s.x1; ++col) target.setPixel(col, row, stored(colour));
}

// Source pixels outside the source are transparent black.
void replaceRect(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int w, int h)
{
    // Reading from a copy lets source and target be the same image; otherwise an overlapping move
    // would reread pixels it had already written.
    const QImage from = source.copy();
    const Span s = spanIn(target, dx, dy, w, h);
    // Only the target side is clipped. Source positions are counted from the unclipped dx and dy,
    // so cutting off an edge does not shift the picture.
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) target.setPixel(x, y, pixelOf(from, sx + (x - dx), sy + (y - dy)));
}

// Blends an already premultiplied image over the target with the same arithmetic as blendAt, but
// without the colour conversion, which would premultiply a second time.
void drawOver(QImage &target, int dx, int dy, const QImage &source)
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            if (!inside(target, dx + x, dy + y)) continue;
            const QRgb s = source.pixel(x, y);
            const uint a = qAlpha(s);
            if (a == 255) {
                target.setPixel(dx + x, dy + y, s);
            } else if (a != 0) {
                const QRgb d = target.pixel(dx + x, dy + y);
                auto mul = [a](uint c) {
                    const uint t = c * (255 - a);
                    return (t + (t >> 8) + 0x80) >> 8;
                };
                target.setPixel(dx + x, dy + y,
                                qRgba(qRed(s) + mul(qRed(d)), qGreen(s) + mul(qGreen(d)), qBlue(s) + mul(qBlue(d)),
                                      a + mul(qAlpha(d))));
            }
        }
}

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before pixels are left out of it.
    image.fill(0);
    return image;
}

// --- Picture pixels --------------------------------------------------------

uint32_t paddedRowLength(uint32_t rowLength)
{
    // Rounds up to a multiple of 4 pixels, not bytes: 130 becomes 132, while 132 stays.
    if (engineState.rowPadding && rowLength % 4 != 0) return (rowLength + 3) / 4 * 4;
    return rowLength;
}

uint16_t limitedHeight(uint16_t width, uint16_t height)
{
    // Below icType 3 a picture is cut to 80000 bytes at two bytes per pixel: 320 x 240 needs
    // 153600, so 40000 / 320 = 125 rows remain. The zero test protects the division.
    if (engineState.icType < 3 && width != 0 && uint32_t(width) * height * 2 > 80000) return uint16_t(40000 / width);
    return height;
}

// Alpha is passed in because the three-byte format carries it in a byte of its own, while the
// two-byte format is opaque.
QColor rgb565(uint16_t w, int alpha)
{
    return QColor(int(((w >> 11) & 0x1F) * 255 + 15) / 31, int(((w >> 5) & 0x3F) * 255 + 31) / 63,
                  int((w & 0x1F) * 255 + 15) / 31, alpha);
}

// From the top nibble down the word holds alpha, red, green and blue; a nibble n scales to 17 * n.
QColor argb4444(uint16_t w)
{
    auto n = [w](int shift) { return int(((w >> shift) & 0xF) * 255 + 7) / 15; };
    return QColor(n(8), n(4), n(0), n(12));
}

// Reads the pixel at a linear index counted from address. The result is invalid for a negative
// index, an unknown format, or a pixel that does not fit in the image. The index is signed because
// overlay offsets can move the source position below zero.
QColor decodePixel(uint32_t address, int64_t index, uint8_t code, bool swap)
{
    const EngineState &e = engineState;
    if (index < 0 || !e.imageData) return QColor();
    const bool chip5 = e.icType == 5;
    int bytes = 0;
    enum { Rgb565, Argb4444, Bgra, Rgb8565, Bgr } kind;
    // The pixel size follows from code, colourMode and icType together. Code 0, for instance,
    // takes 2 bytes in mode 0, 3 in mode 1, and 4 in mode 1 on icType 5, where the fourth byte is
    // alpha.
    if (e.colourMode == 0 && code == 0) kind = Rgb565, bytes = 2;
    else if (e.colourMode == 0 && code == 2) kind = Argb4444, bytes = 2;
    else if (e.colourMode == 0 && code == 6) kind = Bgra, bytes = 4;
    else if (e.colourMode == 0 && code == 8) kind = Rgb8565, bytes = 3;
    else if (e.colourMode == 1 && code == 0) kind = chip5 ? Bgra : Bgr, bytes = chip5 ? 4 : 3;
    else if (e.colourMode == 1 && code == 2) kind = chip5 ? Bgra : Argb4444, bytes = chip5 ? 4 : 2;
    else if (e.colourMode == 1 && code == 6) kind = Bgra, bytes = 4;
    else return QColor();
    const uint64_t at = uint64_t(address) + uint64_t(index) * uint64_t(bytes);
    // The whole pixel must fit: a three-byte pixel that starts two bytes before the end is
    // dropped, not completed with the 0xFF that byteAt would supply.
    if (at + uint64_t(bytes) > e.imageSize) return QColor();
    // Shorter formats load bytes beyond their own pixel here but do not use them, and byteAt keeps
    // the extra reads in range.
    const uint8_t b0 = byteAt(at), b1 = byteAt(at + 1), b2 = byteAt(at + 2), b3 = byteAt(at + 3);
    switch (kind) {
    // This is the one kind that honours swap, which takes the first byte as the high one.
    case Rgb565: return rgb565(swap ? uint16_t(b0 << 8 | b1) : uint16_t(b1 << 8 | b0), 255);
    case Argb4444: return argb4444(uint16_t(b1 << 8 | b0));
    case Bgra: return QColor(b2, b1, b0, b3);
    case Rgb8565: return rgb565(uint16_t(b1 << 8 | b0), b2);
    case Bgr: return QColor(b2, b1, b0, 255);
    }
    return QColor();
}

// The key colour of Compose::Keyed. Alpha counts too, so black with an alpha below 255 is not
// keyed out.
bool opaqueBlack(const QColor &c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0 && c.alpha() == 255;
}

// Set stores every valid pixel, alpha included; Keyed does the same except for opaque black; Blend
// lays the pixel over what the work image already holds.
enum class Compose { Set, Keyed, Blend };

// The stride counts pixels, and decodePixel turns it into bytes. sx and sy are signed since they
// may be relative to an overlay's corner.
struct Source {
    uint32_t address = 0;
    uint32_t stride = 0;
    int sx = 0, sy = 0;
    uint8_t code = 0;
    bool swap = false;
};

Source sourceAt(uint32_t address, uint32_t stride, int sx, int sy, uint8_t code, bool swap)
{
    Source s;
    s.address = address;
    s.stride = stride;
    s.sx = sx;
    s.sy = sy;
    s.code = code;
    s.swap = swap;
    return s;
}

// The work image over the part of (dx, dy, w, h) inside target: the backdrop
// there (from (bx, by) of backdrop), the picture composed into it.
struct Work {
    // x and y give the image's top-left corner in the target. A null image means that nothing of
    // the rectangle was visible.
    QImage image;
    int x = 0, y = 0;
};

Work compose(const QImage &target, int dx, int dy, int w, int h, const QImage *backdrop, int bx, int by,
             const Source &src, Compose mode)
{
    Work work;
    if (target.isNull() || w <= 0 || h <= 0) return work;
    const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
    const int x1 = std::min(dx + w, target.width()), y1 = std::min(dy + h, target.height());
    if (x0 >= x1 || y0 >= y1) return work;
    work.x = x0;
    work.y = y0;
    work.image = transparentImage(x1 - x0, y1 - y0);
    // The backdrop start moves by the same amount as the clipped corner, which keeps backdrop and
    // picture aligned. Without a backdrop the work image stays transparent.
    if (backdrop) replaceRect(work.image, 0, 0, *backdrop, bx + (x0 - dx), by + (y0 - dy), x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Counted from the unclipped corner: with dy = -2 the first visible row reads source
            // row sy + 2. The 64-bit product keeps large positions from overflowing.
            const int64_t index = (int64_t(src.sy) + (y - dy)) * src.stride + src.sx + (x - dx);
            const QColor c = decodePixel(src.address, index, src.code, src.swap);
            // Pixels that cannot be read keep the backdrop.
            if (!c.isValid()) continue;
            if (mode == Compose::Set || (mode == Compose::Keyed && !opaqueBlack(c)))
                work.image.setPixel(x - x0, y - y0, stored(c));
            else if (mode == Compose::Blend && c.alpha() != 0) blendAt(work.image, x - x0, y - y0, c);
        }
    return work;
}

// Replaces instead of blending, because the backdrop is already part of the work image and
// blending would apply translucent pixels twice.
void replaceWith(QImage &target, const Work &work)
{
    if (!work.image.isNull())
        replaceRect(target, work.x, work.y, work.image, 0, 0, work.image.width(), work.image.height());
}

// --- The palette run-length container ----------------------------------------

struct Container {
    uint16_t width = 0, height = 0;
    uint8_t blocks = 0, code = 0;
};

// Besides the two letters, the complete 12-byte header must lie in the image. The drawing
// functions use this to tell a container from plain pixels stored under formats 3 to 5.
bool hasMagic(uint32_t address)
{
    return byteAt(address) == 'V' && byteAt(uint64_t(address) + 1) == 'X'
           && uint64_t(address) + 12 <= engineState.imageSize;
}

// Does not check the magic, so callers test hasMagic first. Only the low nibble of the code byte
// counts.
Container containerAt(uint32_t address)
{
    Container c;
    c.width = le16At(uint64_t(address) + 2);
    c.height = le16At(uint64_t(address) + 4);
    c.blocks = byteAt(uint64_t(address) + 6);
    c.code = byteAt(uint64_t(address) + 7) & 0x0F;
    return c;
}

// Code 3 draws every entry, code 4 leaves out word 0, and code 5 leaves out words whose top
// nibble, the alpha, is zero.
QColor paletteColour(uint8_t code, uint16_t word)
{
    if (code == 3) return wordColour(word, 0);
    if (code == 4) return word != 0 ? wordColour(word, 0) : QColor();
    if (code == 5) return (word >> 12) != 0 ? wordColour(word, 2) : QColor();
    return QColor();
}

// Every drawn pixel (column, row) of rows below height, pad columns dropped;
// the streams end at the end of the image.
template <class Put>
void forEachContainerPixel(uint32_t address, const Container &c, uint16_t height, Put put)
{
    const uint32_t stride = paddedRowLength(c.width);
    if (stride == 0 || height == 0) return;
    const uint64_t size = engineState.imageSize;
    const uint64_t limit = uint64_t(stride) * height;
    uint64_t n = 0;
    // n also counts pad columns and undrawn colours, since the stream holds an index for them as
    // well. With width 130 and stride 132, columns 130 and 131 use up data but are not passed to
    // put.
    auto pixel = [&](uint16_t word) {
        const uint32_t column = uint32_t(n % stride);
        const uint32_t row = uint32_t(n / stride);
        ++n;
        if (column >= c.width) return;
        const QColor colour = paletteColour(c.code, word);
        if (colour.isValid()) put(int(column), int(row), colour);
    };
    // The 12-byte header is followed by all block heads, 516 bytes each (3 of length, 1 of kind,
    // 256 two-byte palette entries), and then by the blocks' streams. With two blocks the first
    // stream starts at 12 + 1032 = 1044.
    uint64_t stream = uint64_t(address) + 12 + 516ull * c.blocks;
    for (uint32_t b = 0; b < c.blocks && n < limit; ++b) {
        const uint64_t block = uint64_t(address) + 12 + 516ull * b;
        if (block + 516 > size) return;
        const uint32_t length = uint32_t(byteAt(block) | byteAt(block + 1) << 8 | byteAt(block + 2) << 16);
        const uint8_t kind = byteAt(block + 3);
        const uint64_t start = stream;
        // Must advance before the kind is tested, so that a block of another kind is skipped
        // without misplacing the streams after it.
        stream += length;
        if (start >= size) return;
        if (kind != 0 && kind != 1) continue;
        uint64_t left = std::min<uint64_t>(length, size - start);
        if (kind == 0) {
            // Kind 0 holds one palette index per pixel.
            for (uint64_t i = 0; i < left && n < limit; ++i) pixel(le16At(block + 4 + 2 * byteAt(start + i)));
        } else {
            // Kind 1 holds pairs of count and index, so an odd last byte is dropped.
            left &= ~uint64_t(1);
            for (uint64_t i = 0; i + 1 < left && n < limit; i += 2) {
                const uint16_t word = le16At(block + 4 + 2 * byteAt(start + i + 1));
                // The count is stored less one: the pair 2, 7 draws entry 7 three times, and a
                // count of 0 still draws one pixel.
                for (int k = 0; k <= byteAt(start + i) && n < limit; ++k) pixel(word);
            }
        }
    }
}

// Null has two meanings for drawPictureKeyed: the plain formats then draw nothing, while
// containers draw over whatever widgetLayer already holds.
QImage *backdropLayer(uint8_t choice, bool allowRestore)
{
    switch (choice) {
    case 0: return &backgroundLayer;
    case 1: return &screenLayer;
    case 2: return &savedAreaLayer;
    case 3: return allowRestore ? &restoreLayer : nullptr;
    default: return nullptr;
    }
}

} // namespace

QColor colorFromPictureData(uint32_t address, uint32_t pixelIndex, uint8_t format)
{
    // Format 1 shares format 0's pixel layout but is not byte-swapped. Its key colour is returned
    // like any other, since keying happens in compose.
    return decodePixel(address, pixelIndex, format == 1 ? 0 : format, format == 0 && engineState.byteSwap != 0);
}

void drawPicture(uint16_t dx, uint16_t dy, QImage &target, uint16_t sx, uint16_t sy, uint16_t rowLength,
                 uint32_t address, uint16_t width, uint16_t height, uint8_t format)
{
    EngineState &e = engineState;
    // Limited before the format is looked at, so solid fills are shortened as well.
    height = limitedHeight(width, height);
    uint32_t stride = paddedRowLength(rowLength);
    if (width == 0) return;
    const bool swap = e.byteSwap != 0;
    if (format == formatSolid) {
        // The address serves as an identity here: a solid fill happens only for the page
        // background, whose colour word is in engineState.
        if (address == e.pageBackgroundAddress)
            fillRect(target, dx, dy, width, height, wordColour(e.pageBackgroundValue, 0));
        return;
    }
    if (format == 0) {
        int px = sx, py = sy;
        if (address == e.pageBackgroundAddress) {
            uint8_t pageFormat = e.pageBackgroundFormat;
            uint32_t pageValue = e.pageBackgroundValue;
            // With an overlay open, its picture stands in for the page background, and source
            // positions become relative to its corner: sx = 100 with overlayX = 40 reads column
            // 60.
            if (e.overlayOpen == 1) {
                px -= e.overlayX;
                py -= e.overlayY;
                address = e.overlayPictureAddress;
                stride = paddedRowLength(e.overlayPictureWidth);
                pageFormat = e.overlayPictureFormat;
                pageValue = e.overlayPictureValue;
            }
            // A format 3 background is copied from backgroundLayer at the original sx and sy, not
            // decoded.
            if (pageFormat == 3) {
                replaceRect(target, dx, dy, backgroundLayer, sx, sy, width, height);
                return;
            }
            if (pageFormat == formatSolid) {
                fillRect(target, dx, dy, width, height, wordColour(pageValue, 0));
                return;
            }
        }
        // The target is its own backdrop, so pixels that cannot be read keep their present value.
        replaceWith(target, compose(target, dx, dy, width, height, &target, dx, dy,
                                    sourceAt(address, stride, px, py, 0, swap), Compose::Set));
        return;
    }
    if (format == 1 || format == 2 || format == 6 || format == 8) {
        replaceWith(target, compose(target, dx, dy, width, height, &target, dx, dy,
                                    sourceAt(address, stride, sx, sy, format == 1 ? 0 : format, false),
                                    format == 1 ? Compose::Keyed : Compose::Blend));
        return;
    }
    if (format >= 3 && format <= 5) {
        // Without the magic, formats 3, 4 and 5 are plain pixels handled as set, keyed and
        // blended, and byteSwap is ignored.
        if (!hasMagic(address)) {
            const Compose mode = format == 3 ? Compose::Set : (format == 4 ? Compose::Keyed : Compose::Blend);
            replaceWith(target, compose(target, dx, dy, width, height, &target, dx, dy,
                                        sourceAt(address, stride, sx, sy, format == 5 ? 2 : 0, false), mode));
            return;
        }
        const Container c = containerAt(address);
        if (c.code < 3 || c.code > 5) return;
        const uint16_t rows = limitedHeight(c.width, c.height);
        // Both fields are recorded before clipping, so a container that lies wholly outside the
        // target still updates them.
        e.pagePictureHeight = rows;
        e.lastZipFormat = c.code;
        const int x0 = std::max<int>(dx, 0), y0 = std::max<int>(dy, 0);
        const int x1 = std::min<int>(dx + width, target.width()), y1 = std::min<int>(dy + height, target.height());
        if (x0 >= x1 || y0 >= y1) return;
        // The work image starts transparent and replaces the target, so pixels the container
        // leaves out become transparent there, unlike the plain formats, which keep the target's.
        QImage work = transparentImage(x1 - x0, y1 - y0);
        // The container position that lands on the work image's corner; setAt drops the rest. With
        // sx = 10 and dx = 20, column 15 goes to work column 5 and so to target column 25.
        const int left = sx + (x0 - dx), top = sy + (y0 - dy);
        forEachContainerPixel(address, c, rows, [&](int column, int row, const QColor &colour) {
            setAt(work, column - left, row - top, stored(colour));
        });
        replaceRect(target, x0, y0, work, 0, 0, work.width(), work.height());
    }
}

void drawPictureKeyed(uint16_t rowLength, uint32_t address, uint32_t value, uint8_t format, uint8_t backdrop,
                      uint16_t dx, uint16_t dy, uint16_t width, uint16_t height, QImage &target)
{
    EngineState &e = engineState;
    if (value == 0 && format == formatNone) return;
    const uint32_t stride = paddedRowLength(rowLength);
    uint8_t code = format;
    bool plain = false;
    if (format >= 3 && format <= 5 && !hasMagic(address)) {
        // Formats 3, 4 and 5 without the magic become codes 0, 1 and 2. plain remembers this, as a
        // converted format 3 must not be byte-swapped the way a real format 0 is.
        code = format == 3 ? 0 : (format == 4 ? 1 : 2);
        plain = true;
    }
    const bool swap = e.byteSwap != 0 && !plain;
    switch (code) {
    case formatSolid: fillRect(target, dx, dy, width, height, wordColour(value, 0)); return;
    case 0:
        replaceWith(target, compose(target, dx, dy, width, height, &target, dx, dy,
                                    sourceAt(address, stride, 0, 0, 0, swap), Compose::Set));
        return;
    case 1:
    case 2:
    case 8: {
        // Choice 3, restoreLayer, is open to codes 2 and 8 but not to code 1, which then draws
        // nothing.
        const QImage *under = backdropLayer(backdrop, code != 1);
        if (!under) return;
        // The backdrop is read at dx, dy, so the layers are taken to share the target's
        // coordinates.
        replaceWith(target, compose(target, dx, dy, width, limitedHeight(width, height), under, dx, dy,
                                    sourceAt(address, stride, 0, 0, code == 1 ? 0 : code, false),
                                    code == 1 ? Compose::Keyed : Compose::Blend));
        return;
    }
    case 6: {
        // A picture of exactly the display's size is stored without a backdrop, so its translucent
        // pixels replace the target's instead of blending.
        if (width == e.lcdWidth && height == e.lcdHeight) {
            replaceWith(target, compose(target, dx, dy, width, height, nullptr, 0, 0,
                                        sourceAt(address, stride, 0, 0, 6, false), Compose::Set));
            return;
        }
        const QImage *under = backdropLayer(backdrop, true);
        if (!under) return;
        const Work work = compose(target, dx, dy, width, height, under, dx, dy,
                                  sourceAt(address, stride, 0, 0, 6, false), Compose::Blend);
        // Laid over the target, not copied into it, so the target still shows wherever backdrop
        // and picture are both transparent.
        if (!work.image.isNull()) drawOver(target, work.x, work.y, work.image);
        return;
    }
    case 3:
    case 4:
    case 5: {
        const Container c = containerAt(address);
        if (c.code < 3 || c.code > 5) return;
        // Must be set before copyRectToScreen below, which reads it to decide on the height limit.
        e.lastZipFormat = c.code;
        uint16_t rows = c.height;
        // Code 3 draws every pixel at full height and needs no backdrop. Codes 4 and 5 leave
        // pixels out, so the backdrop goes into widgetLayer first and shows through the gaps.
        if (c.code != 3) {
            rows = limitedHeight(c.width, c.height);
            if (const QImage *under = backdropLayer(backdrop, false))
                replaceRect(widgetLayer, 0, 0, *under, dx, dy, width, height);
        }
        forEachContainerPixel(address, c, rows, [&](int column, int row, const QColor &colour) {
            blendAt(widgetLayer, column, row, colour);
        });
        // The size comes from the container's header, not from width and height, and the result
        // goes to screenLayer whatever target is.
        copyRectToScreen(0, 0, widgetLayer, dx, dy, c.width, rows);
        return;
    }
    default: return;
    }
}

void drawPictureToScreen(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height,
                         uint16_t rowLength, uint32_t address, uint32_t colourWord, uint8_t format)
{
    const EngineState &e = engineState;
    uint32_t stride = paddedRowLength(rowLength);
    int px = sx, py = sy;
    // Changes address, stride and the source position together, so it has to run before sourceAt
    // is called. Only codes 0, 6 and 8 use it.
    auto redirect = [&]() {
        if (e.overlayOpen == 1 && address == e.pageBackgroundAddress) {
            px -= e.overlayX;
            py -= e.overlayY;
            address = e.overlayPictureAddress;
            stride = paddedRowLength(e.overlayPictureWidth);
        }
    };
    uint8_t code = format;
    bool plain = false;
    if (format >= 3 && format <= 5) {
        // A container is not decoded here: the area is copied from backgroundLayer at sx, sy.
        if (hasMagic(address)) {
            replaceRect(screenLayer, dx, dy, backgroundLayer, sx, sy, width, height);
            return;
        }
        code = format == 3 ? 0 : (format == 4 ? 1 : 2);
        plain = true;
    }
    const bool swap = e.byteSwap != 0 && !plain;
    switch (code) {
    case formatSolid: fillRect(screenLayer, dx, dy, width, height, wordColour(colourWord, 0)); return;
    case 0:
        redirect();
        replaceWith(screenLayer, compose(screenLayer, dx, dy, width, height, &screenLayer, dx, dy,
                                         sourceAt(address, stride, px, py, 0, swap), Compose::Set));
        return;
    case 1:
    case 2:
        // The backdrop comes from backgroundLayer, not from the screen, so drawing again does not
        // build up translucent pixels over the earlier result.
        replaceWith(screenLayer, compose(screenLayer, dx, dy, width, limitedHeight(width, height), &backgroundLayer, sx,
                                         sy, sourceAt(address, stride, px, py, code == 1 ? 0 : 2, false),
                                         code == 1 ? Compose::Keyed : Compose::Blend));
        return;
    case 6:
    case 8:
        redirect();
        replaceWith(screenLayer, compose(screenLayer, dx, dy, width, height, &backgroundLayer, px, py,
                                         sourceAt(address, stride, px, py, code, false), Compose::Blend));
        return;
    default: return;
    }
}

// Redraws the background into the corner or place given by dx, dy of widgetLayer, not onto the
// screen; a separate copy has to bring it there.
void restoreBackgroundRect(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height)
{
    const EngineState &e = engineState;
    uint32_t address = e.pageBackgroundAddress;
    uint8_t format = e.pageBackgroundFormat;
    uint16_t rowLength = e.lcdWidth;
    int px = sx, py = sy;
    if (e.overlayOpen == 1) {
        px -= e.overlayX;
        py -= e.overlayY;
        address = e.overlayPictureAddress;
        format = e.overlayPictureFormat;
        rowLength = e.overlayPictureWidth;
    }
    switch (format) {
    case formatSolid:
        // drawPicture fills a solid only when given the page background's address, so that address
        // is passed even while an overlay is open.
        drawPicture(dx, dy, widgetLayer, sx, sy, rowLength, e.pageBackgroundAddress, width, height, formatSolid);
        return;
    case 0: drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, 0); return;
    case 1:
    case 2:
        // Formats 1 and 2 can leave pixels undrawn or translucent, so this pass must come first to
        // put something beneath them.
        if (e.pageBackgroundFormat == 0 || e.pageBackgroundFormat == formatSolid)
            drawPicture(dx, dy, widgetLayer, sx, sy, e.lcdWidth, e.pageBackgroundAddress, width, height,
                        e.pageBackgroundFormat == formatSolid ? formatSolid : 0);
        drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, format);
        return;
    default: return;
    }
}

void copyRectToScreen(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                      uint16_t height)
{
    EngineState &e = engineState;
    // Below icType 3 the height is limited unless the last container had code 3. Any other code is
    // cleared to 0, but a 3 stays, so later copies are unlimited as well until the field is
    // written again.
    if (e.icType < 3 && e.lastZipFormat != 3) {
        height = limitedHeight(width, height);
        e.lastZipFormat = 0;
    }
    replaceRect(screenLayer, dx, dy, source, sx, sy, width, height);
}

// --- Glyphs ------------------------------------------------------------------

namespace {

// Returns 0 for an unknown depth, which glyphPixels takes as nothing to draw.
int bits(uint8_t bppCode)
{
    return bppCode == 0 ? 1 : bppCode == 1 ? 2 : bppCode == 2 ? 4 : 0;
}

// Each row is padded to whole bytes: 12 x 24 at 2 bits takes 3 bytes per row, 72 in all. An
// unknown depth is measured as 1 bit.
uint32_t glyphBytes(const GlyphFont &f)
{
    const int b = bits(f.bppCode);
    return uint32_t(f.glyphHeight) * ((uint32_t(b ? b : 1) * f.glyphWidth + 7) / 8);
}

// Where the character's bitmap lies; false when the font holds none.
bool glyphAddress(const GlyphFont &font, uint32_t g, const uint8_t bytes[2], uint64_t &address)
{
    const uint8_t c0 = bytes[0], c1 = bytes[1];
    const uint16_t code = uint16_t((c0 << 8) | c1);
    // Glyphs start 104 bytes into the font. Most encodings only work out an index k, and the glyph
    // lies k * g bytes further on; in the two-byte ones the first 95 places are skipped.
    const uint64_t base = uint64_t(font.fontAddress) + 104;
    uint32_t k = 0;
    switch (font.encoding) {
    case 4:
        // Single-byte codes start at 32, so 65 gives k = 33; lower codes have no glyph.
        if (c0 < 32) return false;
        k = c0 - 32u;
        break;
    // 94 glyphs per lead byte, both bytes counted from 0xA1: B0 A1 gives 15 * 94 = 1410, so k =
    // 1505.
    case 0: k = 95 + ((uint32_t(uint8_t(c0 - 0xA1)) * 94 + c1 - 0xA1) & 0xFFFF); break;
    // 190 glyphs per lead byte. The trail byte 0x7F has no place, so trails from 0x80 move down by
    // one: 0x7E is 62 and 0x80 is 63.
    case 1: k = 95 + ((uint32_t(c0 - 0x81) * 190 + c1 - 0x40 - (c1 >= 0x80 ? 1 : 0)) & 0xFFFF); break;
    case 2: {
        // Joins two trail ranges into one run: 0x40 to 0x7F give 0 to 63, and 0xA0 upwards
        // continues at 64. Other trail bytes fall back to 0.
        const uint32_t t = c1 >= 0x40 && c1 <= 0x7F ? c1 - 0x40u : (c1 >= 0xA0 ? c1 - 0x60u : 0);
        k = 95 + ((uint32_t(uint8_t(c0 - 0xA1)) * 160 + t) & 0xFFFF);
        break;
    }
    // The font stores its first code at offset 4. The difference wraps at 16 bits, so a code below
    // the first becomes a large index.
    case 3: k = 95 + uint16_t(code - le16At(uint64_t(font.fontAddress) + 4)); break;
    case 6:
        // After 95 glyphs of g bytes come records of g + 1 bytes; the final 1 steps over each
        // record's leading byte.
        address = base + 95ull * g + uint64_t(uint16_t(code - le16At(uint64_t(font.fontAddress) + 4))) * (g + 1) + 1;
        return true;
    case 9: {
        // The font lists its n codes from offset 9, followed by n records of g + 1 bytes in the
        // same order. The list is searched from the front, so the first match wins.
        const uint32_t n = le16At(uint64_t(font.fontAddress) + 4);
        for (uint32_t r = 0; r < n; ++r)
            if (le16At(uint64_t(font.fontAddress) + 9 + 2 * r) == code) {
                address = uint64_t(font.fontAddress) + 9 + 2ull * n + uint64_t(r) * (g + 1) + 1;
                return true;
            }
        return false;
    }
    default: return false;
    }
    address = base + uint64_t(k) * g;
    return true;
}

uint32_t mixWords(uint32_t fg, uint32_t bg, uint32_t n, uint32_t max)
{
    auto mix = [n, max](uint32_t f, uint32_t b) {
        // Two-bit levels are weighted in quarters, so level 1 is a quarter of the text colour and
        // level 2 a half; other depths use n / max. Level 3 does not get here, since glyphPixels
        // draws full values directly.
        return max == 3 ? (n * f + (4 - n) * b) >> 2 : (n * f + (max - n) * b) / max;
    };
    // Each channel is mixed apart from the others, so no rounding or carry spills into its
    // neighbour.
    auto field = [&](int shift, uint32_t mask) { return mix((fg >> shift) & mask, (bg >> shift) & mask) << shift; };
    if (engineState.colourMode == 1) return field(16, 0xFF) | field(8, 0xFF) | field(0, 0xFF);
    return field(11, 0x1F) | field(5, 0x3F) | field(0, 0x1F);
}

void setWord(int x, int y, uint32_t word)
{
    const QColor c = wordColour(word, 0);
    if (c.isValid() && x >= 0 && y >= 0 && x <= 0xFFFF && y <= 0xFFFF) setAt(widgetLayer, x, y, stored(c));
}

void glyphPixels(const GlyphFont &font, uint64_t address, int x, int y, uint16_t cellWidth, uint32_t fg, uint32_t bg,
                 bool opaque)
{
    const int b = bits(font.bppCode);
    if (!b) return;
    const uint32_t full = (1u << b) - 1;
    const uint32_t rowBytes = (uint32_t(b) * font.glyphWidth + 7) / 8;
    // Reads only the bytes needed for the narrower of glyph and cell, while rowBytes still steps
    // over the full row: a 16-wide 1-bit glyph in an 8-wide cell reads one byte of every two.
    const uint32_t readBytes = (uint32_t(b) * std::min<uint32_t>(font.glyphWidth, cellWidth) + 7) / 8;
    for (uint32_t row = 0; row < font.glyphHeight; ++row) {
        int column = 0;
        for (uint32_t k = 0; k < readBytes && column < cellWidth; ++k) {
            // A start beyond 32 bits reads as 0xFF, as does data past the image's end, so such a
            // glyph comes out as a solid block of text colour.
            const uint8_t byte = address <= 0xFFFFFFFFu ? byteAt(address + row * rowBytes + k) : 0xFF;
            for (int i = 0; i < 8 / b && column < cellWidth; ++i, ++column) {
                // The leftmost pixel is in the highest bits: at 2 bits the shifts are 6, 4, 2 and
                // 0.
                const uint32_t v = (byte >> (8 - b * (i + 1))) & full;
                const int px = x + column, py = y + int(row);
                if (v == full) {
                    setWord(px, py, fg);
                } else if (b != 1 && opaque) {
                    // With an opaque background the mix is computed on the colour words and
                    // overwrites the pixel; level 0 writes the plain background colour.
                    setWord(px, py, mixWords(fg, bg, v, full));
                } else if (b != 1 && v != 0) {
                    QColor c = wordColour(fg, 0);
                    if (!c.isValid()) continue;
                    // Partial levels become alpha: 85 and 170 at 2 bits, and 18 to 252 at 4 bits.
                    // Full levels were handled above and stay opaque.
                    c.setAlpha(int(b == 2 ? 85 * v : 18 * v));
                    if (px >= 0 && py >= 0) blendAt(widgetLayer, px, py, c);
                }
            }
        }
    }
}

// Paints the background of one cell at the origin of widgetLayer, taking it from the cell's
// position on the screen so that it lines up with its surroundings.
void prepareCell(const GlyphCell &cell)
{
    const EngineState &e = engineState;
    const TextBackground &b = cell.background;
    const uint16_t w = cell.cellWidth, h = cell.font.glyphHeight;
    auto fill = [&](uint32_t word) { fillRect(widgetLayer, 0, 0, w, h, wordColour(word, 0)); };
    auto pageBackground = [&]() {
        drawPicture(0, 0, widgetLayer, cell.x, cell.y, e.lcdWidth, e.pageBackgroundAddress, w, h, 0);
    };
    if (b.opaque) {
        fill(b.backgroundColour);
        return;
    }
    switch (b.backgroundMode) {
    case 0:
        if (e.pageBackgroundFormat == 16) fill(e.pageBackgroundValue);
        else pageBackground();
        return;
    case 1:
        if (b.pictureFormat == 16) {
            fill(b.pictureValue);
            return;
        }
        // A picture that is not format 0 may leave pixels open, so the page background is drawn
        // under it first.
        if (b.pictureFormat != 0) pageBackground();
        // picturePosition packs x in the low and y in the high 16 bits. A cell at x = 120 over a
        // picture placed at 100 reads from column 20.
        drawPicture(0, 0, widgetLayer, uint16_t(cell.x - (b.picturePosition & 0xFFFF)),
                    uint16_t(cell.y - (b.picturePosition >> 16)), b.pictureWidth, b.pictureAddress, w, h,
                    b.pictureFormat);
        return;
    case 2: replaceRect(widgetLayer, 0, 0, restoreLayer, cell.x, cell.y, w, h); return;
    default: return;
    }
}

} // namespace

void renderGlyphs(const GlyphCell &cell)
{
    // Has to come before the glyph, which blends over it. A character the font lacks still gets
    // its background copied to the screen.
    prepareCell(cell);
    const GlyphFont &f = cell.font;
    uint64_t address = 0;
    if (glyphAddress(f, glyphBytes(f), cell.bytes, address))
        glyphPixels(f, address, 0, 0, cell.cellWidth, cell.textColour, cell.background.backgroundColour,
                    cell.background.opaque != 0);
    copyRectToScreen(0, 0, widgetLayer, cell.x, cell.y, cell.cellWidth, f.glyphHeight);
}

// Draws straight into widgetLayer at the glyph's own position, with neither a prepared background
// nor a copy to the screen; both are left to the caller.
void renderGlyphsToImage(const GlyphPixels &glyph)
{
    const GlyphFont &f = glyph.font;
    const uint32_t g = glyphBytes(f);
    uint64_t address = 0;
    // Encoding 9 is addressed by record number here instead of by a code search; the 1 steps over
    // the record's leading byte.
    if (f.encoding == 9) address = uint64_t(f.fontAddress) + 1 + uint64_t(glyph.record) * (g + 1);
    else if (!glyphAddress(f, g, glyph.bytes, address)) return;
    glyphPixels(f, address, glyph.x, glyph.y, glyph.cellWidth, glyph.textColour, glyph.backgroundColour,
                glyph.opaque != 0);
}

} // namespace reference
