#include "emulator/engine/layers.h"

#include "emulator/engine/builtinfont.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pictures.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <cstring>

QImage screenLayer;
QImage backgroundLayer;
QImage widgetLayer;
QImage savedAreaLayer;
QImage restoreLayer;
QImage slideStripLayer;
QImage popupSaveLayer;

namespace {

// The clipped part of a rectangle inside an image; empty when nothing is left.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip clipTo(const QImage &image, int x, int y, int w, int h)
{
    Clip c;
    c.x0 = std::max(x, 0);
    c.y0 = std::max(y, 0);
    c.x1 = int(std::min<int64_t>(int64_t(x) + w, image.width()));
    c.y1 = int(std::min<int64_t>(int64_t(y) + h, image.height()));
    return c;
}

inline QRgb *pixelAt(QImage &image, int x, int y)
{
    return reinterpret_cast<QRgb *>(image.scanLine(y)) + x;
}

// The painter's solid SourceOver over a premultiplied pixel.
inline uint byteMul(uint x, uint a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return uint(t) | uint(t >> 24);
}

inline void putPixel(QImage &image, int x, int y, QRgb value)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    *pixelAt(image, x, y) = value;
}

} // namespace

QImage newLayerImage(int width, int height)
{
    if (width <= 0 || height <= 0 || int64_t(width) * height > maxLayerPixels) return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) image.fill(Qt::transparent);
    return image;
}

void createLayers()
{
    releaseLayers();
    const EngineState &e = engineState;
    if (e.colourMode != 0 && e.colourMode != 1) return;
    const int w = e.lcdWidth, h = e.lcdHeight;
    screenLayer = newLayerImage(w, h);
    backgroundLayer = newLayerImage(w, h);
    widgetLayer = newLayerImage(w, h);
    savedAreaLayer = newLayerImage(w, h);
    restoreLayer = newLayerImage(w, h);
    slideStripLayer = newLayerImage(3 * w, h);
    popupSaveLayer = newLayerImage(w, h);
}

void releaseLayers()
{
    for (QImage *layer : {&screenLayer, &backgroundLayer, &widgetLayer, &savedAreaLayer, &restoreLayer,
                          &slideStripLayer, &popupSaveLayer})
        *layer = QImage();
}

QColor colorFromWord(uint32_t word, int form)
{
    const uint8_t mode = engineState.colourMode;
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

QRgb premultipliedPixel(const QColor &colour)
{
    return colour.rgba64().premultiplied().toArgb32();
}

void fillLayerRect(QImage &target, int x, int y, int w, int h, const QColor &colour)
{
    if (!colour.isValid() || target.isNull()) return;
    const Clip c = clipTo(target, x, y, w, h);
    if (c.empty()) return;
    const QRgb value = premultipliedPixel(colour);
    for (int row = c.y0; row < c.y1; ++row) std::fill(pixelAt(target, c.x0, row), pixelAt(target, c.x1, row), value);
}

void replaceLayerRect(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int w, int h)
{
    if (target.isNull()) return;
    const Clip c = clipTo(target, dx, dy, w, h);
    if (c.empty()) return;
    // Taken first, so that a copy inside one layer reads what was there.
    const QImage from = &source == &target ? source.copy() : source;
    const int width = c.x1 - c.x0;
    for (int row = c.y0; row < c.y1; ++row) {
        QRgb *out = pixelAt(target, c.x0, row);
        std::fill(out, out + width, QRgb(0));
        const int srow = sy + (row - dy);
        if (from.isNull() || srow < 0 || srow >= from.height()) continue;
        const int scol0 = sx + (c.x0 - dx);
        const int first = std::max(0, -scol0);
        const int last = std::min(width, from.width() - scol0);
        if (first >= last) continue;
        const QRgb *in = reinterpret_cast<const QRgb *>(from.constScanLine(srow)) + scol0;
        std::memcpy(out + first, in + first, size_t(last - first) * sizeof(QRgb));
    }
}

void drawLayerImageOver(QImage &target, int dx, int dy, const QImage &source)
{
    if (target.isNull() || source.isNull()) return;
    const Clip c = clipTo(target, dx, dy, source.width(), source.height());
    for (int row = c.y0; row < c.y1; ++row) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(row - dy)) + (c.x0 - dx);
        QRgb *out = pixelAt(target, c.x0, row);
        for (int i = 0; i < c.x1 - c.x0; ++i) {
            const uint alpha = qAlpha(in[i]);
            if (alpha == 255) out[i] = in[i];
            else if (alpha != 0) out[i] = in[i] + byteMul(out[i], 255 - alpha);
        }
    }
}

void setWidgetLayerPixel(uint16_t x, uint16_t y, uint32_t colour)
{
    const QColor c = colorFromWord(colour, 0);
    if (c.isValid()) putPixel(widgetLayer, x, y, premultipliedPixel(c));
}

void fillScreenRect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint32_t colour)
{
    fillLayerRect(screenLayer, x, y, w, h, colorFromWord(colour, 0));
}

void fillWidgetLayerRect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint32_t colour)
{
    fillLayerRect(widgetLayer, x, y, w, h, colorFromWord(colour, 0));
}

void drawImageOnDevice(QPaintDevice *device, int x, int y, int w, int h, const QColor &colour)
{
    if (!device || !colour.isValid() || w <= 0 || h <= 0 || device->paintingActive()) return;
    QPainter painter(device);
    if (!painter.isActive()) return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(x, y, w, h, colour);
}

void drawImageAt(QImage &target, int x, int y, const QColor &colour)
{
    if (!colour.isValid() || target.isNull()) return;
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) return;
    const QRgb s = premultipliedPixel(colour);
    const uint alpha = qAlpha(s);
    if (alpha == 0) return;
    QRgb *d = pixelAt(target, x, y);
    *d = alpha == 255 ? s : s + byteMul(*d, 255 - alpha);
}

void drawWidgetLayerLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint32_t colour)
{
    int dx = int(x2) - int(x1), dy = int(y2) - int(y1);
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    dx = std::abs(dx);
    dy = std::abs(dy);
    const int distance = std::max(dx, dy);
    int ex = 0, ey = 0;
    uint16_t x = x1, y = y1;
    for (int t = 0; t <= distance + 1; ++t) {
        setWidgetLayerPixel(x, y, colour);
        ex += dx;
        ey += dy;
        if (ex > distance) {
            ex -= distance;
            x = uint16_t(x + stepX);
        }
        if (ey > distance) {
            ey -= distance;
            y = uint16_t(y + stepY);
        }
    }
}

void drawWidgetLayerThickLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint32_t colour, uint16_t thickness)
{
    for (uint16_t i = 0; i < thickness; ++i) drawWidgetLayerLine(x1, uint16_t(y1 + i), x2, uint16_t(y2 + i), colour);
}

void blendWidgetLayerPixel(uint16_t x, uint16_t y, float coverage, uint32_t colour)
{
    if (coverage == 1.0f) {
        setWidgetLayerPixel(x, y, colour);
        return;
    }
    if (!(coverage > 0.0f)) return;
    QColor c = colorFromWord(colour, 0);
    if (!c.isValid()) return;
    c.setAlpha(int(std::min(coverage * 255.0f, 255.0f)));
    drawImageAt(widgetLayer, x, y, c);
}

void drawNeedleShape(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t x3, uint16_t y3, uint32_t colour)
{
    const QColor c = colorFromWord(colour, 0);
    if (!c.isValid() || widgetLayer.isNull()) return;
    QPainter painter(&widgetLayer);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(c);
    painter.setBrush(c);
    const QPointF corners[3] = {QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)};
    painter.drawPolygon(corners, 3, Qt::OddEvenFill);
}

bool sideOfLine(uint16_t ax, uint16_t ay, uint16_t bx, uint16_t by, uint16_t px, uint16_t py)
{
    const int32_t left = (int32_t(by) - int32_t(ay)) * (int32_t(px) - int32_t(ax));
    const int32_t right = (int32_t(py) - int32_t(ay)) * (int32_t(bx) - int32_t(ax));
    return left < right;
}

namespace {

const uint8_t *builtinTable(uint8_t size)
{
    switch (size) {
    case 12: return builtinFont12;
    case 16: return builtinFont16;
    case 24: return builtinFont24;
    case 32: return builtinFont32;
    default: return nullptr;
    }
}

} // namespace

void drawBuiltinGlyph(uint16_t x, uint16_t y, uint8_t size, uint16_t height, uint16_t width, uint8_t mode,
                      uint32_t textColour, uint32_t backgroundColour, char character)
{
    if (mode == 1) {
        // The page background over what the screen shows there: where an
        // image's background cannot be drawn (the invalid-image screen) the
        // cell keeps the screen, not the glyphs of the cells before it.
        replaceLayerRect(widgetLayer, 0, 0, screenLayer, x, y, width, height);
        QImage background = newLayerImage(width, height);
        drawPicture(0, 0, background, x, y, engineState.lcdWidth, engineState.pageBackgroundAddress, width, height, 0);
        drawLayerImageOver(widgetLayer, 0, 0, background);
    } else {
        fillWidgetLayerRect(0, 0, width, height, backgroundColour);
    }
    const uint8_t *table = builtinTable(size);
    const uint8_t c = uint8_t(character);
    if (!table || c < 32 || c > 126) return;
    const int rowBytes = (size / 2 + 7) / 8;
    const uint8_t *glyph = table + (c - 32) * rowBytes * size;
    const int rows = std::min<int>(height, size);
    const int columns = std::min<int>(width, rowBytes * 8);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col)
            if (glyph[r * rowBytes + col / 8] & (0x80 >> (col % 8)))
                setWidgetLayerPixel(uint16_t(col), uint16_t(r), textColour);
    copyRectToScreen(0, 0, widgetLayer, x, y, width, height);
}

void drawBuiltinText(uint16_t x, uint16_t y, uint8_t size, uint8_t mode, uint32_t textColour, uint32_t backgroundColour,
                     const char *text)
{
    if (!text) return;
    const int cw = size / 2;
    int px = x, py = y;
    for (const char *p = text; *p >= 32 && *p <= 126; ++p) {
        if (engineState.lcdWidth < px + cw) {
            px = 0;
            py += size;
        }
        if (engineState.lcdHeight < py + size) return;
        drawBuiltinGlyph(uint16_t(px), uint16_t(py), size, size, uint16_t(cw), mode, textColour, backgroundColour, *p);
        px += cw;
    }
}
