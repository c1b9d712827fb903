/*
 * Decodes pictures out of the loaded image bytes and composes them into the layers, guided by the
 * colour mode, chip type, byte swap and row padding in the global engineState. The drawing
 * functions turn a format code into a PixelSource and a Compose mode and hand both to
 * composePicture, which clips the rectangle and draws it row by row through drawRun. Run-length
 * containers take another path: forContainerRuns expands them into runs of one colour that the
 * caller paints. lastZipFormat ties calls together: a container draw sets it, and copyRectToScreen
 * then decides by it whether to cut the height.
 */
#include "emulator/engine/pictures.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "foundation/common/binio.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t formatSolid = 16;
constexpr uint8_t formatNone = 255;
constexpr uint32_t containerHeaderBytes = 12;
// A block is 3 bytes of stream length, 1 byte of kind and 256 palette words of 2 bytes: 3 + 1 +
// 512 = 516.
constexpr uint32_t paletteBlockBytes = 516;
constexpr QRgb opaqueBlack = 0xFF000000u;

// Rounds a row length up to a multiple of 4 pixels while padding is on: 6 becomes (6 + 3) / 4 * 4
// = 8, while 8 and 0 stay as they are.
uint32_t paddedRowLength(uint32_t rowLength)
{
    if (engineState.rowPadding && rowLength % 4 != 0) return (rowLength + 3) / 4 * 4;
    return rowLength;
}

// Chips below 3 show only the first 80,000 bytes of a 16-bit picture.
uint16_t limitedHeight(uint16_t width, uint16_t height)
{
    // A 320 x 240 picture would take 153,600 bytes, so it is cut to 40000 / 320 = 125 rows. The
    // width test keeps the division from meeting zero.
    if (engineState.icType < 3 && width != 0 && uint32_t(width) * height * 2 > 80000) return uint16_t(40000 / width);
    return height;
}

// --- Stored pixels ------------------------------------------------------------

enum class Stored { None, Rgb565, Argb4444, Bgra, Rgb8565, Bgr };

// The default form stands for a code that has no plain pixels. Its byte count of 0 must not reach
// a division, so runAt returns on Stored::None first.
struct StoredForm {
    Stored kind = Stored::None;
    int bytes = 0;
};

// The decoding table: how a format code's pixels are stored in the colour
// mode (and for chip 5).
StoredForm storedForm(uint8_t code)
{
    const EngineState &e = engineState;
    const bool chip5 = e.icType == 5;
    // Code 1 has no entry in either mode: callers pass code 0 for keyed pictures and express the
    // keying through Compose. The container codes 3 to 5 have none either and must be mapped to a
    // plain code before they get here.
    if (e.colourMode == 0) {
        switch (code) {
        case 0: return {Stored::Rgb565, 2};
        case 2: return {Stored::Argb4444, 2};
        case 6: return {Stored::Bgra, 4};
        case 8: return {Stored::Rgb8565, 3};
        default: return {};
        }
    }
    if (e.colourMode == 1) {
        switch (code) {
        // Chip 5 changes the size of a pixel and not just its layout: in this mode pixel 10 of
        // format 0 starts at byte 40 on chip 5 and at byte 30 on the others.
        case 0: return chip5 ? StoredForm{Stored::Bgra, 4} : StoredForm{Stored::Bgr, 3};
        case 2: return chip5 ? StoredForm{Stored::Bgra, 4} : StoredForm{Stored::Argb4444, 2};
        case 6: return {Stored::Bgra, 4};
        default: return {};
        }
    }
    return {};
}

// ARGB4444 words as (not premultiplied) ARGB values.
struct NibbleScales {
    uint32_t value[16];
    NibbleScales()
    {
        // Spreads 0..15 over 0..255 so that both ends are exact: 0 gives 0, 8 gives 2047 / 15 =
        // 136 (0x88) and 15 gives 255.
        for (uint32_t n = 0; n < 16; ++n) value[n] = (n * 255 + 7) / 15;
    }
};
const NibbleScales nibbles;

inline QRgb argb4444(uint16_t w)
{
    const uint32_t *v = nibbles.value;
    // The top nibble is alpha, then red, green and blue: 0xF80F becomes 0xFF8800FF.
    return (v[w >> 12] << 24) | (v[(w >> 8) & 0xF] << 16) | (v[(w >> 4) & 0xF] << 8) | v[w & 0xF];
}

// Where a picture's pixels come from: pixel (c, r) of the drawn rectangle is
// stored pixel (sy + r) x stride + sx + c.
struct PixelSource {
    uint32_t address = 0;
    uint32_t stride = 0;
    // Signed, because the shift by the overlay page's position can move the source start left of
    // or above the picture. The stride counts pixels, not bytes.
    int sx = 0;
    int sy = 0;
    uint8_t code = 0;
    // RGB565 words high byte first. The editors swap the pixels of RGB565
    // pictures (format 0) alone: a keyed picture (format 1) is decoded as
    // RGB565 but always stored low byte first.
    bool swap = false;
};

PixelSource sourceAt(uint32_t address, uint32_t stride, int sx, int sy, uint8_t code, bool swap)
{
    PixelSource s;
    s.address = address;
    s.stride = stride;
    s.sx = sx;
    s.sy = sy;
    s.code = code;
    s.swap = swap;
    return s;
}

// The pixels that decode, of a run of count stored pixels from index: they
// are [first, last); those before lie before the picture's first stored
// pixel, those after past the end of the image.
struct Decoded {
    int first = 0;
    int last = 0;
};

// The stored pixels of a run from index that decode: before d.first they
// lie before the picture's first stored pixel, from d.last on past the end
// of the image.
struct Run {
    Decoded d;
    StoredForm form;
    const uint8_t *bytes = nullptr; // of pixel d.first
};

Run runAt(const PixelSource &src, int64_t index, int count)
{
    Run r;
    const EngineState &e = engineState;
    r.form = storedForm(src.code);
    // Returns the empty range 0..0 with a null pointer. Callers loop from first to last, so they
    // never touch the bytes of such a run.
    if (r.form.kind == Stored::None || !e.imageData || count <= 0) return r;
    // A run that starts before the picture loses its leading pixels: index -3 with count 10 gives
    // first = 3 and index 0. If the whole run lies before the picture, first becomes count and the
    // check below returns before the still negative index is put to use.
    if (index < 0) {
        r.d.first = int(std::min<int64_t>(count, -index));
        index += r.d.first;
    }
    r.d.last = r.d.first;
    const uint64_t bytes = uint64_t(r.form.bytes);
    const uint64_t start = uint64_t(src.address) + uint64_t(index) * bytes;
    // At least one whole pixel must fit. This also guarantees that the subtraction imageSize -
    // start below cannot wrap around.
    if (r.d.first >= count || start + bytes > e.imageSize) return r;
    // Only whole pixels count: with 13 bytes left and 10 RGB565 pixels asked for, 13 / 2 = 6
    // pixels decode.
    r.d.last = r.d.first + int(std::min<uint64_t>(uint64_t(count - r.d.first), (e.imageSize - start) / bytes));
    r.bytes = e.imageData + start;
    return r;
}

// The run's pixels as ARGB values (not premultiplied) into argb[first..last).
void decodeInto(const Run &r, bool swap, QRgb *argb)
{
    // Points at pixel d.first and not at pixel 0 of the run, so the output pointer has to be moved
    // by d.first as well. An empty run has a null pointer here, which the loops never read because
    // n is 0.
    const uint8_t *p = r.bytes;
    QRgb *out = argb + r.d.first;
    const int n = r.d.last - r.d.first;
    switch (r.form.kind) {
    case Stored::Rgb565:
        if (swap)
            for (int i = 0; i < n; ++i, p += 2) out[i] = rgb565Pixel(uint16_t((p[0] << 8) | p[1]));
        else
            for (int i = 0; i < n; ++i, p += 2) out[i] = rgb565Pixel(uint16_t(p[0] | (p[1] << 8)));
        break;
    case Stored::Argb4444:
        for (int i = 0; i < n; ++i, p += 2) out[i] = argb4444(uint16_t(p[0] | (p[1] << 8)));
        break;
    case Stored::Bgra:
        for (int i = 0; i < n; ++i, p += 4)
            out[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        break;
    // The third byte is the alpha. The mask drops the high byte that rgb565Pixel delivers so that
    // the stored alpha can take its place.
    case Stored::Rgb8565:
        for (int i = 0; i < n; ++i, p += 3)
            out[i] = (uint32_t(p[2]) << 24) | (rgb565Pixel(uint16_t(p[0] | (p[1] << 8))) & 0xFFFFFFu);
        break;
    case Stored::Bgr:
        for (int i = 0; i < n; ++i, p += 3)
            out[i] = opaqueBlack | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        break;
    case Stored::None: break;
    }
}

enum class Compose { Set, Keyed, Blend };

// Decoded pixels into a row: set, set unless opaque black, or blended by
// their alpha; pixels that do not decode leave the row.
void composeRun(QRgb *row, const QRgb *argb, const Decoded &d, Compose mode)
{
    switch (mode) {
    case Compose::Set:
        for (int i = d.first; i < d.last; ++i) row[i] = premultiply(argb[i]);
        return;
    // The comparison is made on the value before premultiplying, so only black at full alpha is
    // left out; black with a lower alpha would still be set.
    case Compose::Keyed:
        for (int i = d.first; i < d.last; ++i)
            if (argb[i] != opaqueBlack) row[i] = premultiply(argb[i]);
        return;
    // Fully transparent pixels are skipped, since they would leave the row as it is. The others
    // are premultiplied first, as the rows hold premultiplied values.
    case Compose::Blend:
        for (int i = d.first; i < d.last; ++i)
            if (argb[i] >> 24) row[i] = blendOver(row[i], premultiply(argb[i]));
        return;
    }
}

// Stored pixels index .. index + count - 1 composed into row[0..count);
// argb is scratch of count pixels. Opaque RGB565 goes straight in (its only
// opaque black is the word 0).
Decoded drawRun(const PixelSource &src, int64_t index, int count, QRgb *row, Compose mode, QRgb *argb)
{
    const Run r = runAt(src, index, count);
    // This shortcut writes rgb565Pixel's value without premultiplying, which changes nothing at
    // full alpha. Blend does not take it and goes through the scratch row instead.
    if (r.form.kind == Stored::Rgb565 && mode != Compose::Blend) {
        const uint8_t *p = r.bytes;
        for (int i = r.d.first; i < r.d.last; ++i, p += 2) {
            const uint16_t w = src.swap ? uint16_t((p[0] << 8) | p[1]) : uint16_t(p[0] | (p[1] << 8));
            if (mode == Compose::Set || w != 0) row[i] = rgb565Pixel(w);
        }
        return r.d;
    }
    decodeInto(r, src.swap, argb);
    composeRun(row, argb, r.d, mode);
    return r.d;
}

// A row's worth of scratch pixels for the work thread.
QRgb *scratch(std::vector<QRgb> &buffer, int count)
{
    // The buffer only grows, so narrow rows reuse the memory of wide ones. A pointer returned
    // earlier for the same buffer is invalid once a larger count makes it grow.
    if (buffer.size() < size_t(count)) buffer.resize(size_t(count));
    return buffer.data();
}

// The rectangle (source x, source y) of the plain picture, copied from
// backgroundLayer when it holds those pixels decoded already (the page
// background under a text or a widget); false when it does not.
bool copyDecoded(QImage &target, const LayerSpan &c, int dx, int dy, const PixelSource &src)
{
    // backgroundLayer cannot serve as the source for itself, and only pictures of stored code 0
    // are ever noted as decoded.
    if (&target == &backgroundLayer || src.code != 0) return false;
    const DecodedPicture *held = decodedPictureIn(backgroundLayer);
    if (!held) return false;
    const EngineState &e = engineState;
    const DecodedPicture &p = *held;
    // Everything that decides how the bytes turn into pixels has to match, including the swap, the
    // colour mode and the chip. A new setting that affects decoding must be added to this
    // comparison and to noteDecoded, or stale pixels would be copied.
    if (p.image != e.imageData || p.imageSize != e.imageSize || p.address != src.address || p.stride != src.stride
        || p.code != src.code || p.swap != src.swap || p.colourMode != e.colourMode || p.icType != e.icType)
        return false;
    // The picture's pixels of the span, where the layer holds them.
    const int64_t bx = int64_t(src.sx) + (c.x0 - dx) + p.offsetX;
    const int64_t by = int64_t(src.sy) + (c.y0 - dy) + p.offsetY;
    if (bx < p.span.x0 || by < p.span.y0 || bx + c.width() > p.span.x1 || by + (c.y1 - c.y0) > p.span.y1) return false;
    replaceLayerRect(target, c.x0, c.y0, backgroundLayer, int(bx), int(by), c.width(), c.y1 - c.y0);
    return true;
}

// The target's span c holds the plain picture's pixels drawn at (dx, dy).
void noteDecoded(const QImage &target, const LayerSpan &c, int dx, int dy, const PixelSource &src)
{
    if (src.code != 0) return;
    const EngineState &e = engineState;
    // The offsets dx - sx and dy - sy turn a picture position into a layer position: a picture
    // drawn at dx = 20 from sx = 5 has its column 5 at layer column 20, an offset of 15.
    noteDecodedPicture(target, {e.imageData, e.imageSize, src.address, src.stride, src.code, src.swap, e.colourMode,
                                e.icType, dx - src.sx, dy - src.sy, c});
}

// The picture composed into the target's rectangle (dx, dy, w, h): the
// work starts as the backdrop's rectangle at (bx, by) (transparent without
// one), the pixels are composed into it, and it replaces the target's
// rectangle, or with over is drawn over it by its alpha.
void composePicture(QImage &target, int dx, int dy, int w, int h, const QImage *backdrop, int bx, int by,
                    const PixelSource &src, Compose mode, bool over = false)
{
    if (target.isNull() || w <= 0 || h <= 0) return;
    const LayerSpan c = spanIn(target, dx, dy, w, h);
    if (c.empty()) return;
    // With the target as its own backdrop at the same place, the pixels underneath are already
    // there and no backdrop has to be copied.
    const bool inPlace = backdrop == &target && bx == dx && by == dy;
    if (mode == Compose::Set && inPlace && !over && copyDecoded(target, c, dx, dy, src)) {
        noteDecoded(target, c, dx, dy, src);
        return;
    }

    // Kept between calls to save allocations. There are two buffers because argb must stay valid
    // while the work row's buffer is resized.
    thread_local std::vector<QRgb> argbBuffer, workBuffer;
    const int width = c.width();
    QRgb *argb = scratch(argbBuffer, width);
    // Stays true only while each row decodes from its first to its last pixel. A row with gaps
    // still shows older content there, so the span must not be noted as holding the picture.
    bool whole = true;
    if (!over) {
        // Clipping may have moved the span's corner away from (dx, dy), so the backdrop position
        // is moved by the same amount to stay aligned.
        if (!inPlace)
            replaceLayerRect(target, c.x0, c.y0, backdrop ? *backdrop : QImage(), bx + (c.x0 - dx), by + (c.y0 - dy),
                             width, c.y1 - c.y0);
        const LayerRows rows(target);
        for (int y = c.y0; y < c.y1; ++y) {
            // Computed in 64 bits since row times stride can exceed 32 bits. With sy = 2, the
            // fourth drawn row (y - dy = 3), stride 8 and sx = 1, an unclipped row starts at
            // stored pixel 5 * 8 + 1 = 41.
            const int64_t index = (int64_t(src.sy) + (y - dy)) * src.stride + src.sx + (c.x0 - dx);
            const Decoded d = drawRun(src, index, width, rows[y] + c.x0, mode, argb);
            whole = whole && d.first == 0 && d.last == width;
        }
    } else {
        QRgb *work = scratch(workBuffer, width);
        const LayerRows rows(target);
        const ConstLayerRows under(backdrop ? *backdrop : QImage());
        for (int y = c.y0; y < c.y1; ++y) {
            const int brow = by + (y - dy);
            const int bcol = bx + (c.x0 - dx);
            for (int i = 0; i < width; ++i) {
                const int col = bcol + i;
                // Positions outside the backdrop, or a missing backdrop, start as fully
                // transparent pixels.
                work[i] = backdrop && !backdrop->isNull() && brow >= 0 && brow < backdrop->height() && col >= 0
                                  && col < backdrop->width()
                              ? under[brow][col]
                              : 0;
            }
            const int64_t index = (int64_t(src.sy) + (y - dy)) * src.stride + src.sx + (c.x0 - dx);
            drawRun(src, index, width, work, mode, argb);
            QRgb *row = rows[y] + c.x0;
            // The finished row is blended over what the target held, so places where both backdrop
            // and picture are transparent keep the target's pixel.
            for (int i = 0; i < width; ++i) row[i] = blendOver(row[i], work[i]);
        }
    }
    markLayerChanged(target, c);
    // A plain picture decoded whole in place: later draws of its pixels copy them.
    if (mode == Compose::Set && inPlace && !over && whole) noteDecoded(target, c, dx, dy, src);
}

// --- The palette run-length container ------------------------------------------

struct Container {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t blocks = 0;
    uint8_t code = 0;
};

// Besides the two letters, the whole 12-byte header has to lie inside the image; otherwise the
// data is treated as plain pixels.
bool hasContainerMagic(uint32_t address)
{
    uint8_t magic[2];
    flashRead(magic, address, 2);
    return magic[0] == 'V' && magic[1] == 'X' && uint64_t(address) + containerHeaderBytes <= engineState.imageSize;
}

Container readContainer(uint32_t address)
{
    uint8_t h[containerHeaderBytes];
    flashRead(h, address, containerHeaderBytes);
    Container c;
    c.width = getLE16(h + 2);
    c.height = getLE16(h + 4);
    c.blocks = h[6];
    // Only the low nibble is the code: a header byte of 0x35 gives 5. Callers must reject codes
    // outside 3..5, for which containerPixel draws nothing.
    c.code = h[7] & 0x0F;
    return c;
}

// A palette word's stored pixel by the container's code; false when such a
// pixel is not drawn.
bool containerPixel(uint8_t code, uint16_t word, QRgb &pixel)
{
    switch (code) {
    case 3: return wordPixel(word, 0, pixel);
    case 4: return word != 0 && wordPixel(word, 0, pixel);
    case 5: return (word >> 12) != 0 && wordPixel(word, 2, pixel);
    default: return false;
    }
}

// The drawn pixels of rows below height as runs of one pixel value:
// span(row, first column, end column, pixel). The stored rows are stride
// wide (padded rows); their pad columns are dropped. The streams stop at the
// end of the image.
template <class Span>
void forContainerRuns(uint32_t address, const Container &c, uint16_t height, Span span)
{
    const EngineState &e = engineState;
    const uint32_t stride = paddedRowLength(c.width);
    if (stride == 0 || height == 0 || !e.imageData) return;
    const uint64_t imageSize = e.imageSize;
    const uint64_t limit = uint64_t(stride) * height;
    // The streams follow one another after all the palette blocks: with 2 blocks the first stream
    // starts 12 + 2 * 516 = 1044 bytes after the address.
    uint64_t stream = uint64_t(address) + containerHeaderBytes + uint64_t(paletteBlockBytes) * c.blocks;
    uint64_t n = 0;
    uint32_t column = 0, row = 0;
    QRgb pixels[256];
    bool drawn[256];
    auto run = [&](uint8_t index, uint64_t count) {
        // n counts stored pixels, pad columns and undrawn ones included, so that no run can pass
        // the last row wanted.
        count = std::min(count, limit - n);
        n += count;
        while (count > 0) {
            // Runs cross row ends and are split there. With width 6, stride 8 and column 5, a run
            // of 5 gives 3 pixels to this row, of which only column 5 is passed on, and 2 to the
            // next row's columns 0 and 1.
            const uint32_t take = uint32_t(std::min<uint64_t>(count, stride - column));
            if (drawn[index] && column < c.width)
                span(int(row), int(column), int(std::min<uint32_t>(column + take, c.width)), pixels[index]);
            column += take;
            count -= take;
            if (column == stride) {
                column = 0;
                ++row;
            }
        }
    };
    // n, column and row carry on from block to block: each block brings its own palette and
    // continues where the previous one stopped, even in the middle of a row.
    for (uint32_t b = 0; b < c.blocks && n < limit; ++b) {
        const uint64_t blockAddress = uint64_t(address) + containerHeaderBytes + uint64_t(paletteBlockBytes) * b;
        if (blockAddress + paletteBlockBytes > imageSize) return;
        const uint8_t *block = e.imageData + blockAddress;
        const uint32_t length = getLE24(block);
        const uint8_t kind = block[3];
        const uint64_t start = stream;
        // Advanced before any check, so a block of another kind is skipped together with its
        // stream and the next block still finds its own.
        stream += length;
        if (start >= imageSize) return;
        if (kind != 0 && kind != 1) continue;
        for (int i = 0; i < 256; ++i) drawn[i] = containerPixel(c.code, getLE16(block + 4 + 2 * i), pixels[i]);
        uint64_t left = std::min<uint64_t>(length, imageSize - start);
        const uint8_t *data = e.imageData + start;
        // Kind 0 holds one palette index per pixel.
        if (kind == 0) {
            for (uint64_t i = 0; i < left && n < limit; ++i) run(data[i], 1);
        } else {
            // Kind 1 holds pairs of count minus one and palette index: the bytes 4, 7 stand for 5
            // pixels of entry 7. An odd last byte has no partner and is dropped.
            left &= ~uint64_t(1);
            for (uint64_t i = 0; i + 1 < left && n < limit; i += 2) run(data[i + 1], uint64_t(data[i]) + 1);
        }
    }
}

// A null result tells the caller that there is no backdrop. The plain keyed and translucent
// formats then draw nothing, while a container is still drawn without one.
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

// Plain pixels under a container code: 3 reads as 0, 4 as 1, 5 as 2.
uint8_t plainCode(uint8_t containerCode)
{
    // Code 4 gives 0 as well, because it is stored like code 0 and differs only in its
    // Compose::Keyed mode. Returning 1 would find no entry in storedForm.
    return containerCode == 5 ? 2 : 0;
}

} // namespace

QColor colorFromPictureData(uint32_t address, uint32_t pixelIndex, uint8_t format)
{
    QRgb argb = 0;
    const PixelSource src =
        sourceAt(address, 0, 0, 0, format == 1 ? 0 : format, format == 0 && engineState.byteSwap != 0);
    // With the stride and the source position at 0, pixelIndex is used directly as the stored
    // pixel index from the address.
    const Run r = runAt(src, pixelIndex, 1);
    if (r.d.last <= r.d.first) return QColor();
    decodeInto(r, src.swap, &argb);
    return QColor(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb));
}

void drawPicture(uint16_t dx, uint16_t dy, QImage &target, uint16_t sx, uint16_t sy, uint16_t rowLength,
                 uint32_t address, uint16_t width, uint16_t height, uint8_t format)
{
    EngineState &e = engineState;
    // Applies to all formats drawn here, before any clipping. For a container it cuts the drawn
    // rectangle, and the container's own height is limited separately below.
    height = limitedHeight(width, height);
    uint32_t stride = paddedRowLength(rowLength);
    if (width == 0) return;
    const bool swap = e.byteSwap != 0;

    if (format == formatSolid) {
        // A solid fill takes its colour from the page background's value, so any other address
        // draws nothing.
        if (address == e.pageBackgroundAddress)
            fillLayerRect(target, dx, dy, width, height, colorFromWord(e.pageBackgroundValue, 0));
        return;
    }
    if (format == 0) {
        int px = sx, py = sy;
        if (address == e.pageBackgroundAddress) {
            uint8_t pageFormat = e.pageBackgroundFormat;
            uint32_t pageValue = e.pageBackgroundValue;
            if (e.overlayOpen == 1) {
                // The source position arrives in screen coordinates and becomes relative to the
                // overlay: with overlayX = 100, screen column 150 is column 50 of its picture.
                px -= e.overlayX;
                py -= e.overlayY;
                address = e.overlayPictureAddress;
                stride = paddedRowLength(e.overlayPictureWidth);
                pageFormat = e.overlayPictureFormat;
                pageValue = e.overlayPictureValue;
            }
            if (pageFormat == 3) {
                // A compressed background lives decoded in backgroundLayer, in screen positions.
                replaceLayerRect(target, dx, dy, backgroundLayer, sx, sy, width, height);
                return;
            }
            if (pageFormat == formatSolid) {
                fillLayerRect(target, dx, dy, width, height, colorFromWord(pageValue, 0));
                return;
            }
        }
        // The target is passed as its own backdrop, which lets composePicture copy already decoded
        // pixels or note the ones it decodes here.
        composePicture(target, dx, dy, width, height, &target, dx, dy, sourceAt(address, stride, px, py, 0, swap),
                       Compose::Set);
        return;
    }
    if (format == 1 || format == 2 || format == 6 || format == 8) {
        const Compose mode = format == 1 ? Compose::Keyed : Compose::Blend;
        composePicture(target, dx, dy, width, height, &target, dx, dy,
                       sourceAt(address, stride, sx, sy, format == 1 ? 0 : format, false), mode);
        return;
    }
    if (format >= 3 && format <= 5) {
        if (!hasContainerMagic(address)) {
            const Compose mode = format == 3 ? Compose::Set : (format == 4 ? Compose::Keyed : Compose::Blend);
            composePicture(target, dx, dy, width, height, &target, dx, dy,
                           sourceAt(address, stride, sx, sy, plainCode(format), false), mode);
            return;
        }
        const Container c = readContainer(address);
        if (c.code < 3 || c.code > 5) return;
        const uint16_t rows = limitedHeight(c.width, c.height);
        // Both fields are set before clipping, so later code sees them even if no part of the
        // picture lands inside the target.
        e.pagePictureHeight = rows;
        e.lastZipFormat = c.code;
        // Only the part of the picture that lands inside the target is
        // drawn; what the container does not draw there is transparent.
        const LayerSpan t = spanIn(target, dx, dy, width, height);
        if (t.empty()) return;
        replaceLayerRect(target, t.x0, t.y0, QImage(), 0, 0, t.width(), t.y1 - t.y0);
        // The container column and row that belong at the span's top-left corner, with the part
        // clipped off by the target counted in.
        const int left = sx + (t.x0 - dx), top = sy + (t.y0 - dy);
        const LayerRows lines(target);
        forContainerRuns(address, c, rows, [&](int row, int first, int end, QRgb pixel) {
            const int y = t.y0 + row - top;
            if (y < t.y0 || y >= t.y1) return;
            // Shifts the run into target columns and clips it: with left = 10 and t.x0 = 0, a run
            // over columns 5..20 becomes -5..10 and fills columns 0 to 9.
            const int x0 = std::max(t.x0, t.x0 + first - left), x1 = std::min(t.x1, t.x0 + end - left);
            if (x0 < x1) std::fill(lines[y] + x0, lines[y] + x1, pixel);
        });
    }
}

void drawPictureKeyed(uint16_t rowLength, uint32_t address, uint32_t value, uint8_t format, uint8_t backdrop,
                      uint16_t dx, uint16_t dy, uint16_t width, uint16_t height, QImage &target)
{
    EngineState &e = engineState;
    if (value == 0 && format == formatNone) return;
    const uint32_t stride = paddedRowLength(rowLength);
    const bool swap = e.byteSwap != 0;
    uint8_t code = format;
    bool plain = false;
    // From here on, code decides the drawing path: a container code without the magic turns into
    // 0, 1 or 2, and plain turns the byte swap off for it.
    if (format >= 3 && format <= 5 && !hasContainerMagic(address)) {
        code = format == 3 ? 0 : (format == 4 ? 1 : 2);
        plain = true;
    }
    const bool useSwap = swap && !plain;

    switch (code) {
    case formatSolid: fillLayerRect(target, dx, dy, width, height, colorFromWord(value, 0)); return;
    case 0:
        composePicture(target, dx, dy, width, height, &target, dx, dy, sourceAt(address, stride, 0, 0, 0, useSwap),
                       Compose::Set);
        return;
    case 1:
    case 2:
    case 8: {
        // Keyed pictures may not use the restore layer as backdrop, so choice 3 draws nothing for
        // code 1.
        const QImage *under = backdropLayer(backdrop, code != 1);
        if (!under) return;
        const uint16_t rows = limitedHeight(width, height);
        const Compose mode = code == 1 ? Compose::Keyed : Compose::Blend;
        composePicture(target, dx, dy, width, rows, under, dx, dy,
                       sourceAt(address, stride, 0, 0, code == 1 ? 0 : code, false), mode);
        return;
    }
    case 6: {
        // A picture of exactly the screen's size ignores the backdrop choice: its pixels replace
        // the target's rectangle, alpha included, instead of being blended.
        if (width == e.lcdWidth && height == e.lcdHeight) {
            composePicture(target, dx, dy, width, height, nullptr, 0, 0, sourceAt(address, stride, 0, 0, 6, false),
                           Compose::Set);
            return;
        }
        const QImage *under = backdropLayer(backdrop, true);
        if (!under) return;
        // The picture is first blended onto a copy of the backdrop, and that result is then
        // blended over the target.
        composePicture(target, dx, dy, width, height, under, dx, dy, sourceAt(address, stride, 0, 0, 6, false),
                       Compose::Blend, true);
        return;
    }
    case 3:
    case 4:
    case 5: {
        const Container c = readContainer(address);
        if (c.code < 3 || c.code > 5) return;
        // Has to be set before copyRectToScreen at the end of this case, which reads it to choose
        // whether the height is cut. The code comes from the container's header, not from the
        // format argument.
        e.lastZipFormat = c.code;
        uint16_t rows = c.height;
        // Code 3 keeps its full height and takes no backdrop, so pixels it leaves undrawn show
        // what widgetLayer held before.
        if (c.code != 3) {
            rows = limitedHeight(c.width, c.height);
            if (const QImage *under = backdropLayer(backdrop, false))
                replaceLayerRect(widgetLayer, 0, 0, *under, dx, dy, width, height);
        }
        if (!widgetLayer.isNull()) {
            const int w = widgetLayer.width(), h = widgetLayer.height();
            const LayerRows lines(widgetLayer);
            forContainerRuns(address, c, rows, [&](int row, int first, int end, QRgb pixel) {
                // Runs arrive in container coordinates and widgetLayer is painted from its origin,
                // so clipping at the bottom and right edges is enough.
                if (row >= h || first >= w) return;
                QRgb *line = lines[row];
                const int last = std::min(end, w);
                if (qAlpha(pixel) == 255) std::fill(line + first, line + last, pixel);
                else
                    for (int x = first; x < last; ++x) line[x] = blendOver(line[x], pixel);
            });
            markLayerChanged(widgetLayer, spanIn(widgetLayer, 0, 0, c.width, rows));
        }
        // For codes 4 and 5 the height limit may be applied a second time without effect: 320 x
        // 125 is exactly 80,000 bytes, which is not above the limit.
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
    const bool swap = e.byteSwap != 0;
    int px = sx, py = sy;
    // Changes px, py, address and stride by reference, so it has to run before sourceAt reads
    // them. Codes 1 and 2 do not call it and keep the address they were given.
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
    if (format == 3 || format == 4 || format == 5) {
        // A compressed page background is already decoded in backgroundLayer.
        if (hasContainerMagic(address)) {
            replaceLayerRect(screenLayer, dx, dy, backgroundLayer, sx, sy, width, height);
            return;
        }
        code = format == 3 ? 0 : (format == 4 ? 1 : 2);
        plain = true;
    }
    const bool useSwap = swap && !plain;
    switch (code) {
    case formatSolid: fillLayerRect(screenLayer, dx, dy, width, height, colorFromWord(colourWord, 0)); return;
    case 0:
        redirect();
        composePicture(screenLayer, dx, dy, width, height, &screenLayer, dx, dy,
                       sourceAt(address, stride, px, py, 0, useSwap), Compose::Set);
        return;
    case 1:
    case 2: {
        // Only the keyed and ARGB4444 pictures have their height cut here; codes 0, 6 and 8 are
        // drawn at the full height.
        const uint16_t rows = limitedHeight(width, height);
        composePicture(screenLayer, dx, dy, width, rows, &backgroundLayer, sx, sy,
                       sourceAt(address, stride, px, py, code == 1 ? 0 : 2, false),
                       code == 1 ? Compose::Keyed : Compose::Blend);
        return;
    }
    case 6:
    case 8:
        redirect();
        composePicture(screenLayer, dx, dy, width, height, &backgroundLayer, px, py,
                       sourceAt(address, stride, px, py, code, false), Compose::Blend);
        return;
    default: return;
    }
}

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
    auto pageBackground = [&]() {
        drawPicture(dx, dy, widgetLayer, sx, sy, e.lcdWidth, e.pageBackgroundAddress, width, height,
                    e.pageBackgroundFormat == formatSolid ? formatSolid : 0);
    };
    switch (format) {
    case formatSolid:
        // The page background's address is passed even while an overlay is open, because
        // drawPicture fills a solid rectangle for that address alone.
        drawPicture(dx, dy, widgetLayer, sx, sy, rowLength, e.pageBackgroundAddress, width, height, formatSolid);
        return;
    case 0: drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, 0); return;
    case 1:
    case 2:
        if (e.pageBackgroundFormat == 0 || e.pageBackgroundFormat == formatSolid) pageBackground();
        drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, format);
        return;
    // The other formats, the container codes among them, leave widgetLayer unchanged.
    default: return;
    }
}

void copyRectToScreen(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                      uint16_t height)
{
    EngineState &e = engineState;
    // On chips below 3 the field is used up by the first copy after a container of code 4 or 5. A
    // 3 is left standing, so further copies keep their full height too.
    if (e.icType < 3 && e.lastZipFormat != 3) {
        height = limitedHeight(width, height);
        e.lastZipFormat = 0;
    }
    replaceLayerRect(screenLayer, dx, dy, source, sx, sy, width, height);
}

void copyRectBetweenLayers(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                           uint16_t height, QImage &destination)
{
    // Unlike copyRectToScreen, this copy neither cuts the height nor touches lastZipFormat.
    replaceLayerRect(destination, dx, dy, source, sx, sy, width, height);
}

void copyRectToSlideStrip(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                          uint16_t height)
{
    replaceLayerRect(slideStripLayer, dx, dy, source, sx, sy, width, height);
}
