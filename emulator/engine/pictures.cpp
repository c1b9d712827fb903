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
constexpr uint32_t paletteBlockBytes = 516;
constexpr uint32_t streamPieceBytes = 4096;

uint32_t paddedRowLength(uint32_t rowLength)
{
    if (engineState.rowPadding && rowLength % 4 != 0) return (rowLength + 3) / 4 * 4;
    return rowLength;
}

// Chips below 3 show only the first 80,000 bytes of a 16-bit picture.
uint16_t limitedHeight(uint16_t width, uint16_t height)
{
    if (engineState.icType < 3 && width != 0 && uint32_t(width) * height * 2 > 80000) return uint16_t(40000 / width);
    return height;
}

QColor rgb565Colour(uint16_t w, int alpha)
{
    return QColor(int(((w >> 11) & 0x1F) * 255 + 15) / 31, int(((w >> 5) & 0x3F) * 255 + 31) / 63,
                  int((w & 0x1F) * 255 + 15) / 31, alpha);
}

QColor argb4444Colour(uint16_t w)
{
    auto n = [w](int shift) { return int(((w >> shift) & 0xF) * 255 + 7) / 15; };
    return QColor(n(8), n(4), n(0), n(12));
}

// A stored pixel by the decoding table; swap applies to plain RGB565 only.
// The editors swap the pixels of RGB565 pictures (format 0) alone: a keyed
// picture (format 1) is decoded as RGB565 but always stored low byte first.
QColor decodePixel(uint32_t address, int64_t index, uint8_t code, bool swap)
{
    const EngineState &e = engineState;
    if (index < 0 || !e.imageData) return QColor();
    const bool chip5 = e.icType == 5;
    int bytes = 0;
    enum { Rgb565, Argb4444, Bgra, Rgb8565, Bgr } kind;
    if (e.colourMode == 0) {
        switch (code) {
        case 0:
            kind = Rgb565;
            bytes = 2;
            break;
        case 2:
            kind = Argb4444;
            bytes = 2;
            break;
        case 6:
            kind = Bgra;
            bytes = 4;
            break;
        case 8:
            kind = Rgb8565;
            bytes = 3;
            break;
        default: return QColor();
        }
    } else if (e.colourMode == 1) {
        switch (code) {
        case 0:
            kind = chip5 ? Bgra : Bgr;
            bytes = chip5 ? 4 : 3;
            break;
        case 2:
            kind = chip5 ? Bgra : Argb4444;
            bytes = chip5 ? 4 : 2;
            break;
        case 6:
            kind = Bgra;
            bytes = 4;
            break;
        default: return QColor();
        }
    } else {
        return QColor();
    }
    const uint64_t offset = uint64_t(address) + uint64_t(index) * uint64_t(bytes);
    if (offset + uint64_t(bytes) > e.imageSize) return QColor();
    const uint8_t *p = e.imageData + offset;
    switch (kind) {
    case Rgb565: return rgb565Colour(swap ? getBE16(p) : getLE16(p), 255);
    case Argb4444: return argb4444Colour(getLE16(p));
    case Bgra: return QColor(p[2], p[1], p[0], p[3]);
    case Rgb8565: return rgb565Colour(getLE16(p), p[2]);
    case Bgr: return QColor(p[2], p[1], p[0], 255);
    }
    return QColor();
}

bool isOpaqueBlack(const QColor &c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0 && c.alpha() == 255;
}

enum class Compose { Set, Keyed, Blend };

// Where a picture's pixels come from: pixel (c, r) of the drawn rectangle is
// stored pixel (sy + r) x stride + sx + c.
struct PixelSource {
    uint32_t address = 0;
    uint32_t stride = 0;
    int sx = 0;
    int sy = 0;
    uint8_t code = 0;
    bool swap = false;
};

// The drawn rectangle (dx, dy, w, h) of target, clipped; the work image is
// the backdrop there (its pixel (0, 0) at (bx, by) of backdrop) or
// transparent, with the picture composed into it.
struct Work {
    QImage image;
    int x = 0, y = 0; // top-left in target
};

Work composePicture(const QImage &target, int dx, int dy, int w, int h, const QImage *backdrop, int bx, int by,
                    const PixelSource &src, Compose mode)
{
    Work work;
    if (target.isNull() || w <= 0 || h <= 0) return work;
    const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
    const int x1 = int(std::min<int64_t>(int64_t(dx) + w, target.width()));
    const int y1 = int(std::min<int64_t>(int64_t(dy) + h, target.height()));
    if (x0 >= x1 || y0 >= y1) return work;
    work.x = x0;
    work.y = y0;
    work.image = newLayerImage(x1 - x0, y1 - y0);
    if (work.image.isNull()) return work;
    if (backdrop) replaceLayerRect(work.image, 0, 0, *backdrop, bx + (x0 - dx), by + (y0 - dy), x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        const int r = y - dy;
        for (int x = x0; x < x1; ++x) {
            const int c = x - dx;
            const int64_t index = (int64_t(src.sy) + r) * src.stride + src.sx + c;
            const QColor colour = decodePixel(src.address, index, src.code, src.swap);
            if (!colour.isValid()) continue;
            switch (mode) {
            case Compose::Set:
                reinterpret_cast<QRgb *>(work.image.scanLine(y - y0))[x - x0] = premultipliedPixel(colour);
                break;
            case Compose::Keyed:
                if (!isOpaqueBlack(colour))
                    reinterpret_cast<QRgb *>(work.image.scanLine(y - y0))[x - x0] = premultipliedPixel(colour);
                break;
            case Compose::Blend:
                if (colour.alpha() != 0) drawImageAt(work.image, x - x0, y - y0, colour);
                break;
            }
        }
    }
    return work;
}

void replaceWith(QImage &target, const Work &work)
{
    if (!work.image.isNull())
        replaceLayerRect(target, work.x, work.y, work.image, 0, 0, work.image.width(), work.image.height());
}

void blendWith(QImage &target, const Work &work)
{
    if (!work.image.isNull()) drawLayerImageOver(target, work.x, work.y, work.image);
}

// The palette run-length container.
struct Container {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t blocks = 0;
    uint8_t code = 0;
};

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
    c.code = h[7] & 0x0F;
    return c;
}

// Each stored pixel n of the streams (n from 0, while below limit) with its
// palette word; reading stops at the end of the image.
template <class Pixel>
void decodeContainer(uint32_t address, const Container &c, uint64_t limit, Pixel pixel)
{
    const uint64_t imageSize = engineState.imageSize;
    uint64_t stream = uint64_t(address) + containerHeaderBytes + uint64_t(paletteBlockBytes) * c.blocks;
    uint64_t n = 0;
    std::vector<uint8_t> block(paletteBlockBytes);
    std::vector<uint8_t> piece(streamPieceBytes);
    for (uint32_t b = 0; b < c.blocks && n < limit; ++b) {
        const uint64_t blockAddress = uint64_t(address) + containerHeaderBytes + uint64_t(paletteBlockBytes) * b;
        if (blockAddress + paletteBlockBytes > imageSize) return;
        flashRead(block.data(), uint32_t(blockAddress), paletteBlockBytes);
        const uint32_t length = getLE24(block.data());
        const uint8_t kind = block[3];
        const uint8_t *palette = block.data() + 4;
        const uint64_t start = stream;
        stream += length;
        if (start >= imageSize) return;
        if (kind != 0 && kind != 1) continue;
        uint64_t left = std::min<uint64_t>(length, imageSize - start);
        if (kind == 1) left &= ~uint64_t(1);
        for (uint64_t at = start; left > 0 && n < limit;) {
            const uint32_t size = uint32_t(std::min<uint64_t>(left, streamPieceBytes));
            flashRead(piece.data(), uint32_t(at), size);
            if (kind == 0) {
                for (uint32_t i = 0; i < size && n < limit; ++i) pixel(n++, getLE16(palette + 2 * piece[i]));
            } else {
                for (uint32_t i = 0; i + 1 < size && n < limit; i += 2) {
                    const uint16_t word = getLE16(palette + 2 * piece[i + 1]);
                    for (int k = 0; k <= piece[i] && n < limit; ++k) pixel(n++, word);
                }
            }
            at += size;
            left -= size;
        }
    }
}

// Palette word to colour by the container's code; invalid when not drawn.
QColor containerColour(uint8_t code, uint16_t word)
{
    switch (code) {
    case 3: return colorFromWord(word, 0);
    case 4: return word != 0 ? colorFromWord(word, 0) : QColor();
    case 5: return (word >> 12) != 0 ? colorFromWord(word, 2) : QColor();
    default: return QColor();
    }
}

// Container pixels by the stored stride (padded rows), pad columns dropped:
// calls put(column, row, colour) for drawn pixels of rows below height.
template <class Put>
void forContainerPixels(uint32_t address, const Container &c, uint16_t height, Put put)
{
    const uint32_t stride = paddedRowLength(c.width);
    if (stride == 0 || height == 0) return;
    const uint8_t code = c.code;
    decodeContainer(address, c, uint64_t(stride) * height, [&](uint64_t n, uint16_t word) {
        const uint32_t column = uint32_t(n % stride);
        if (column >= c.width) return;
        const QColor colour = containerColour(code, word);
        if (colour.isValid()) put(int(column), int(n / stride), colour);
    });
}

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
    return containerCode == 5 ? 2 : 0;
}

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

} // namespace

QColor colorFromPictureData(uint32_t address, uint32_t pixelIndex, uint8_t format)
{
    return decodePixel(address, pixelIndex, format == 1 ? 0 : format, format == 0 && engineState.byteSwap != 0);
}

void drawPicture(uint16_t dx, uint16_t dy, QImage &target, uint16_t sx, uint16_t sy, uint16_t rowLength,
                 uint32_t address, uint16_t width, uint16_t height, uint8_t format)
{
    EngineState &e = engineState;
    height = limitedHeight(width, height);
    uint32_t stride = paddedRowLength(rowLength);
    if (width == 0) return;
    const bool swap = e.byteSwap != 0;

    if (format == formatSolid) {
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
        replaceWith(target, composePicture(target, dx, dy, width, height, &target, dx, dy,
                                           sourceAt(address, stride, px, py, 0, swap), Compose::Set));
        return;
    }
    if (format == 1 || format == 2 || format == 6 || format == 8) {
        const Compose mode = format == 1 ? Compose::Keyed : Compose::Blend;
        replaceWith(target, composePicture(target, dx, dy, width, height, &target, dx, dy,
                                           sourceAt(address, stride, sx, sy, format == 1 ? 0 : format, false), mode));
        return;
    }
    if (format >= 3 && format <= 5) {
        if (!hasContainerMagic(address)) {
            const Compose mode = format == 3 ? Compose::Set : (format == 4 ? Compose::Keyed : Compose::Blend);
            replaceWith(target, composePicture(target, dx, dy, width, height, &target, dx, dy,
                                               sourceAt(address, stride, sx, sy, plainCode(format), false), mode));
            return;
        }
        const Container c = readContainer(address);
        if (c.code < 3 || c.code > 5) return;
        const uint16_t rows = limitedHeight(c.width, c.height);
        e.pagePictureHeight = rows;
        e.lastZipFormat = c.code;
        // Only the part of the picture that lands inside the target is decoded.
        const int x0 = std::max<int>(dx, 0), y0 = std::max<int>(dy, 0);
        const int x1 = int(std::min<int64_t>(int64_t(dx) + width, target.width()));
        const int y1 = int(std::min<int64_t>(int64_t(dy) + height, target.height()));
        if (x0 >= x1 || y0 >= y1) return;
        QImage work = newLayerImage(x1 - x0, y1 - y0);
        if (work.isNull()) return;
        const int left = sx + (x0 - dx), top = sy + (y0 - dy);
        forContainerPixels(address, c, rows, [&](int column, int row, const QColor &colour) {
            const int x = column - left, y = row - top;
            if (x >= 0 && y >= 0 && x < work.width() && y < work.height())
                reinterpret_cast<QRgb *>(work.scanLine(y))[x] = premultipliedPixel(colour);
        });
        replaceLayerRect(target, x0, y0, work, 0, 0, work.width(), work.height());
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
    if (format >= 3 && format <= 5 && !hasContainerMagic(address)) {
        code = format == 3 ? 0 : (format == 4 ? 1 : 2);
        plain = true;
    }
    const bool useSwap = swap && !plain;

    switch (code) {
    case formatSolid: fillLayerRect(target, dx, dy, width, height, colorFromWord(value, 0)); return;
    case 0:
        replaceWith(target, composePicture(target, dx, dy, width, height, &target, dx, dy,
                                           sourceAt(address, stride, 0, 0, 0, useSwap), Compose::Set));
        return;
    case 1:
    case 2:
    case 8: {
        const QImage *under = backdropLayer(backdrop, code != 1);
        if (!under) return;
        const uint16_t rows = limitedHeight(width, height);
        const Compose mode = code == 1 ? Compose::Keyed : Compose::Blend;
        replaceWith(target, composePicture(target, dx, dy, width, rows, under, dx, dy,
                                           sourceAt(address, stride, 0, 0, code == 1 ? 0 : code, false), mode));
        return;
    }
    case 6: {
        if (width == e.lcdWidth && height == e.lcdHeight) {
            replaceWith(target, composePicture(target, dx, dy, width, height, nullptr, 0, 0,
                                               sourceAt(address, stride, 0, 0, 6, false), Compose::Set));
            return;
        }
        const QImage *under = backdropLayer(backdrop, true);
        if (!under) return;
        blendWith(target, composePicture(target, dx, dy, width, height, under, dx, dy,
                                         sourceAt(address, stride, 0, 0, 6, false), Compose::Blend));
        return;
    }
    case 3:
    case 4:
    case 5: {
        const Container c = readContainer(address);
        if (c.code < 3 || c.code > 5) return;
        e.lastZipFormat = c.code;
        uint16_t rows = c.height;
        if (c.code != 3) {
            rows = limitedHeight(c.width, c.height);
            if (const QImage *under = backdropLayer(backdrop, false))
                replaceLayerRect(widgetLayer, 0, 0, *under, dx, dy, width, height);
        }
        const int w = widgetLayer.width(), h = widgetLayer.height();
        forContainerPixels(address, c, rows, [&](int column, int row, const QColor &colour) {
            if (column < w && row < h) drawImageAt(widgetLayer, column, row, colour);
        });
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
        replaceWith(screenLayer, composePicture(screenLayer, dx, dy, width, height, &screenLayer, dx, dy,
                                                sourceAt(address, stride, px, py, 0, useSwap), Compose::Set));
        return;
    case 1:
    case 2: {
        const uint16_t rows = limitedHeight(width, height);
        replaceWith(screenLayer, composePicture(screenLayer, dx, dy, width, rows, &backgroundLayer, sx, sy,
                                                sourceAt(address, stride, px, py, code == 1 ? 0 : 2, false),
                                                code == 1 ? Compose::Keyed : Compose::Blend));
        return;
    }
    case 6:
    case 8:
        redirect();
        replaceWith(screenLayer, composePicture(screenLayer, dx, dy, width, height, &backgroundLayer, px, py,
                                                sourceAt(address, stride, px, py, code, false), Compose::Blend));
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
        drawPicture(dx, dy, widgetLayer, sx, sy, rowLength, e.pageBackgroundAddress, width, height, formatSolid);
        return;
    case 0: drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, 0); return;
    case 1:
    case 2:
        if (e.pageBackgroundFormat == 0 || e.pageBackgroundFormat == formatSolid) pageBackground();
        drawPicture(dx, dy, widgetLayer, uint16_t(px), uint16_t(py), rowLength, address, width, height, format);
        return;
    default: return;
    }
}

void copyRectToScreen(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                      uint16_t height)
{
    EngineState &e = engineState;
    if (e.icType < 3 && e.lastZipFormat != 3) {
        height = limitedHeight(width, height);
        e.lastZipFormat = 0;
    }
    replaceLayerRect(screenLayer, dx, dy, source, sx, sy, width, height);
}

void copyRectBetweenLayers(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                           uint16_t height, QImage &destination)
{
    replaceLayerRect(destination, dx, dy, source, sx, sy, width, height);
}

void copyRectToSlideStrip(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                          uint16_t height)
{
    replaceLayerRect(slideStripLayer, dx, dy, source, sx, sy, width, height);
}
