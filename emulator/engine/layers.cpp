/*
 * Allocates the engine's global 32-bit premultiplied images and offers the primitives that fill,
 * blend, copy and draw lines, shapes and built-in text in them. A colour word becomes a pixel
 * through the engine's colour mode; the primitives clip to their target, write, and then report
 * the written span to markLayerChanged. From those spans and the images' cache keys,
 * takeScreenChange tells what part of the screen to show again, and the widget layer can be set
 * aside and blanked cheaply. Cache keys also keep the decoded-picture notes honest, as a later
 * write makes a note stale. createLayers must run before drawing shows anything.
 */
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
#include <cstdlib>
#include <cstring>

// These are null before createLayers and after releaseLayers. Drawing code tells them apart by
// address, so pass the globals themselves, not copies, where changes or notes matter.
QImage screenLayer;
QImage backgroundLayer;
QImage widgetLayer;
QImage savedAreaLayer;
QImage restoreLayer;
QImage slideStripLayer;
QImage popupSaveLayer;

namespace {

inline QRgb *pixelAt(QImage &image, int x, int y)
{
    return reinterpret_cast<QRgb *>(image.scanLine(y)) + x;
}

inline void putPixel(QImage &image, int x, int y, QRgb value)
{
    // Clipping comes before scanLine, so a pixel outside the image, or a null image, neither
    // touches memory nor changes the cache key.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    *pixelAt(image, x, y) = value;
    markLayerChanged(image, {x, y, x + 1, y + 1});
}

// What premultipliedPixel gives, channel by channel: the table is made by
// Qt's own conversion, so the two cannot differ.
struct ChannelTable {
    // Indexed by alpha first, then channel value: t[255][c] is c and t[0][c] is 0.
    uint8_t t[256][256];
    ChannelTable()
    {
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                t[a][c] = uint8_t(QRgba64::fromRgba(0, 0, uint8_t(c), uint8_t(a)).premultiplied().toArgb32());
    }
};
const ChannelTable channelTable;

// Every RGB565 word's opaque pixel: its 5- and 6-bit fields scaled to 8 bits.
struct Rgb565Table {
    QRgb pixel[65536];
    Rgb565Table()
    {
        for (uint32_t w = 0; w < 65536; ++w) {
            // Half the divisor is added to round to nearest: a 5-bit 16 gives (4080 + 15) / 31 =
            // 132, and 31 gives 255. Red needs no mask because w stays below 65536.
            const uint32_t r = ((w >> 11) * 255 + 15) / 31, g = (((w >> 5) & 0x3F) * 255 + 31) / 63,
                           b = ((w & 0x1F) * 255 + 15) / 31;
            pixel[w] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
};
const Rgb565Table rgb565Table;

// Bounding box of the marked screenLayer writes since takeScreenChange last ran; the key beside it
// is the one screenLayer had when a change was last handed out.
LayerSpan screenChange;
qint64 handedScreenKey = 0;
// What the primitives drew on widgetLayer since it was last blank, and its
// key after the last of them; the LCD-sized widgetLayer set aside.
LayerSpan widgetDrawn;
qint64 widgetKey = 0;
QImage asideLayer;
LayerSpan asideDrawn;
bool asideClean = false;

// A layer's place here is also its place in notes, so layerCount must match the number of entries.
// asideLayer is not listed and therefore carries no note.
QImage *const allLayers[] = {&screenLayer,  &backgroundLayer, &widgetLayer,   &savedAreaLayer,
                             &restoreLayer, &slideStripLayer, &popupSaveLayer};
constexpr int layerCount = 7;

struct Note {
    bool set = false;
    // The layer's cache key when the picture was noted. Qt changes the key when the image is
    // altered, so a differing key means the note no longer describes the pixels.
    qint64 key = 0;
    DecodedPicture picture;
};
Note notes[layerCount];

int indexOf(const QImage &layer)
{
    for (int i = 0; i < layerCount; ++i)
        if (allLayers[i] == &layer) return i;
    return -1;
}

LayerSpan unite(const LayerSpan &a, const LayerSpan &b)
{
    // An empty span is neutral; merging its coordinates would stretch the box, for example towards
    // the origin. {10,10,20,20} with {30,5,40,15} gives {10,5,40,20}.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

} // namespace

// The tables are filled during this unit's static initialisation, so static initialisers in other
// units must not read them.
const uint8_t (&premultipliedChannel)[256][256] = channelTable.t;
const QRgb (&rgb565Pixels)[65536] = rgb565Table.pixel;

QImage newLayerImage(int width, int height)
{
    // The product is taken in 64 bits so that large sizes cannot wrap below the limit. Callers get
    // a null image for a refused size or a failed allocation.
    if (width <= 0 || height <= 0 || int64_t(width) * height > maxLayerPixels) return QImage();
    // Zeroed by the system page by page as it is first touched. The image
    // frees it itself, as it frees its own pixels.
    void *data = std::calloc(size_t(width) * size_t(height), sizeof(QRgb));
    if (!data) return QImage();
    QImage image(static_cast<uchar *>(data), width, height, width * int(sizeof(QRgb)),
                 QImage::Format_ARGB32_Premultiplied, &std::free, data);
    // An image that could not be built has not taken over the buffer, so it is freed here.
    if (image.isNull()) std::free(data);
    return image;
}

void createLayers()
{
    releaseLayers();
    const EngineState &e = engineState;
    // Colour words can be converted in modes 0 and 1 only; in another mode the layers stay null
    // and the primitives draw nothing.
    if (e.colourMode != 0 && e.colourMode != 1) return;
    const int w = e.lcdWidth, h = e.lcdHeight;
    screenLayer = newLayerImage(w, h);
    backgroundLayer = newLayerImage(w, h);
    widgetLayer = newLayerImage(w, h);
    savedAreaLayer = newLayerImage(w, h);
    restoreLayer = newLayerImage(w, h);
    // Three screens side by side.
    slideStripLayer = newLayerImage(3 * w, h);
    popupSaveLayer = newLayerImage(w, h);
    widgetDrawn = LayerSpan();
    // Taken while the layer is still blank, so setWidgetLayerAside finds matching keys even if
    // nothing is ever drawn.
    widgetKey = widgetLayer.cacheKey();
}

void releaseLayers()
{
    for (QImage *layer : allLayers) *layer = QImage();
    // handedScreenKey is left alone: the next screenLayer has a new key, which takeScreenChange
    // then sees as a change.
    for (Note &n : notes) n = Note();
    screenChange = LayerSpan();
    widgetDrawn = asideDrawn = LayerSpan();
    asideLayer = QImage();
    asideClean = false;
}

// Makes to a deep copy of from, pixels and picture note alike. A layer of the same size and format
// that shares its pixels with no other image is overwritten in place, which saves an allocation;
// otherwise it is replaced.
void copyLayer(QImage &to, const QImage &from)
{
    const DecodedPicture *held = decodedPictureIn(from);
    const DecodedPicture picture = held ? *held : DecodedPicture();
    if (!from.isNull() && to.size() == from.size() && to.format() == from.format() && to.isDetached()) {
        const size_t bytes = size_t(from.width()) * sizeof(QRgb);
        const LayerRows out(to);
        const ConstLayerRows in(from);
        for (int y = 0; y < from.height(); ++y) std::memcpy(out[y], in[y], bytes);
    } else {
        to = from.copy();
    }
    markLayerChanged(to, {0, 0, to.width(), to.height()});
    // Last, because the note stores the key that to has after its pixels were written. Without a
    // held picture, the old note of to goes stale through its key.
    if (held) noteDecodedPicture(to, picture);
}

// Mode 0 reads 16-bit words, form 0 as RGB565 and form 2 as four bits each of alpha, red, green
// and blue; mode 1 reads 8-bit channels, with the top byte as alpha in form 2 only. Other pairs
// give an invalid colour, which the primitives take as nothing to draw. In mode 0, form 2, 0x8F00
// becomes red 255 with alpha 136.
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

// The direct way from word to pixel, without a QColor, for the same modes and forms as
// colorFromWord. On false, pixel is left untouched.
bool wordPixel(uint32_t word, int form, QRgb &pixel)
{
    const uint8_t mode = engineState.colourMode;
    if (mode == 0 && form == 0) {
        pixel = rgb565Pixel(uint16_t(word));
        return true;
    }
    if (mode == 0 && form == 2) {
        auto n = [word](int shift) { return uint(((word >> shift) & 0xF) * 255 + 7) / 15; };
        pixel = premultiply((n(12) << 24) | (n(8) << 16) | (n(4) << 8) | n(0));
        return true;
    }
    if (mode == 1 && form == 0) {
        pixel = 0xFF000000u | (word & 0xFFFFFF);
        return true;
    }
    if (mode == 1 && form == 2) {
        pixel = premultiply(word);
        return true;
    }
    return false;
}

// Clips a rectangle to the image as a half-open span. The 64-bit arguments keep x + w from
// overflowing. On an image 480 wide, x = -10 with w = 50 gives columns 0 to 39, while x = 500
// gives x0 beyond x1, an empty span.
LayerSpan spanIn(const QImage &image, int64_t x, int64_t y, int64_t w, int64_t h)
{
    LayerSpan s;
    s.x0 = int(std::max<int64_t>(x, 0));
    s.y0 = int(std::max<int64_t>(y, 0));
    s.x1 = int(std::min<int64_t>(x + w, image.width()));
    s.y1 = int(std::min<int64_t>(y + h, image.height()));
    return s;
}

// Call it after the write, never before: widgetKey must be the key the finished write left.
// Whoever writes widgetLayer marks its own span at once, since a later mark records the newest key
// and would hide an unmarked write. Layers other than the screen and widget layers need no
// tracking and are ignored.
void markLayerChanged(const QImage &layer, const LayerSpan &span)
{
    if (&layer == &screenLayer && !span.empty()) screenChange = unite(screenChange, span);
    if (&layer == &widgetLayer) {
        widgetDrawn = unite(widgetDrawn, span);
        widgetKey = widgetLayer.cacheKey();
    }
}

// Leaves widgetLayer null, free for an image of another size, until takeBlankWidgetLayerBack
// restores one of LCD size.
void setWidgetLayerAside()
{
    asideLayer = std::move(widgetLayer);
    widgetLayer = QImage();
    // Blank but for what the primitives drew: no write went round them.
    asideDrawn = widgetDrawn;
    // Equal keys mean that no write followed the last marked one, so asideDrawn bounds what is not
    // blank. Shared pixels rule out reuse.
    asideClean = !asideLayer.isNull() && asideLayer.cacheKey() == widgetKey && asideLayer.isDetached();
    widgetDrawn = LayerSpan();
}

// Gives widgetLayer back blank and LCD-sized. If the set-aside image qualifies, only the box drawn
// on it is zeroed; otherwise a new zeroed image is allocated.
void takeBlankWidgetLayerBack()
{
    const EngineState &e = engineState;
    if (asideClean && asideLayer.width() == e.lcdWidth && asideLayer.height() == e.lcdHeight) {
        if (!asideDrawn.empty()) {
            const LayerRows rows(asideLayer);
            const size_t bytes = size_t(asideDrawn.width()) * sizeof(QRgb);
            for (int y = asideDrawn.y0; y < asideDrawn.y1; ++y) std::memset(rows[y] + asideDrawn.x0, 0, bytes);
        }
        widgetLayer = std::move(asideLayer);
    } else {
        widgetLayer = newLayerImage(e.lcdWidth, e.lcdHeight);
    }
    asideLayer = QImage();
    asideClean = false;
    widgetDrawn = LayerSpan();
    // Read after the clearing, which itself changes the key.
    widgetKey = widgetLayer.cacheKey();
    // An image on which nothing was drawn returns with its key unchanged, so its note could still
    // match; it is dropped explicitly.
    notes[indexOf(widgetLayer)] = Note();
}

// Hands out the screen area changed since the last call and starts a new collection, so each
// change is reported once and the caller must use the result.
QRect takeScreenChange()
{
    const LayerSpan s = screenChange;
    screenChange = LayerSpan();
    const qint64 key = screenLayer.cacheKey();
    if (key == handedScreenKey) return QRect();
    handedScreenKey = key;
    // The key moved but nobody marked a span: the layer is new or was drawn on directly, so the
    // whole screen counts as changed.
    if (s.empty()) return screenLayer.rect();
    return QRect(s.x0, s.y0, s.width(), s.y1 - s.y0);
}

// Call this once the picture's pixels are in the layer, because any later write invalidates the
// note. Images other than the global layers are ignored.
void noteDecodedPicture(const QImage &layer, const DecodedPicture &picture)
{
    const int i = indexOf(layer);
    if (i < 0) return;
    notes[i].set = true;
    notes[i].key = layer.cacheKey();
    notes[i].picture = picture;
}

// The pointer leads into notes, so a later note for the same layer changes what it points to; copy
// the picture to keep it.
const DecodedPicture *decodedPictureIn(const QImage &layer)
{
    const int i = indexOf(layer);
    if (i < 0 || !notes[i].set || notes[i].key != layer.cacheKey() || layer.isNull()) return nullptr;
    return &notes[i].picture;
}

// Overwrites the pixels, alpha included, so a transparent colour clears the area instead of
// leaving it as it was.
void fillLayerRect(QImage &target, int x, int y, int w, int h, const QColor &colour)
{
    if (!colour.isValid() || target.isNull()) return;
    const LayerSpan c = spanIn(target, x, y, w, h);
    if (c.empty()) return;
    const QRgb value = premultipliedPixel(colour);
    const LayerRows rows(target);
    for (int row = c.y0; row < c.y1; ++row) std::fill(rows[row] + c.x0, rows[row] + c.x1, value);
    markLayerChanged(target, c);
}

// Unlike fillLayerRect, lays the colour over what is there, so alpha 0 changes no pixel's look.
void blendLayerRect(QImage &target, int x, int y, int w, int h, const QColor &colour)
{
    if (!colour.isValid() || target.isNull()) return;
    const LayerSpan c = spanIn(target, x, y, w, h);
    if (c.empty()) return;
    const QRgb value = premultipliedPixel(colour);
    const LayerRows rows(target);
    for (int row = c.y0; row < c.y1; ++row) {
        QRgb *p = rows[row];
        for (int col = c.x0; col < c.x1; ++col) p[col] = blendOver(p[col], value);
    }
    markLayerChanged(target, c);
}

// Copies pixels without blending. Target pixels whose counterpart lies outside the source, or that
// face a null source, become transparent rather than keeping their old content. Both images must
// hold 32-bit premultiplied pixels, as rows are copied raw.
void replaceLayerRect(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int w, int h)
{
    if (target.isNull()) return;
    const LayerSpan c = spanIn(target, dx, dy, w, h);
    if (c.empty()) return;
    const int width = c.width();
    if (&source == &target) {
        // Within one layer: the rows are read before they are written.
        if (sx == dx && sy == dy) {
            markLayerChanged(target, c);
            return;
        }
        // The copy is cut to the clipped target area, and the call on it takes the two-image path
        // below, so this recursion goes one level deep.
        const QImage from = source.copy(QRect(sx + (c.x0 - dx), sy + (c.y0 - dy), width, c.y1 - c.y0));
        replaceLayerRect(target, c.x0, c.y0, from, 0, 0, width, c.y1 - c.y0);
        return;
    }
    const LayerRows rows(target);
    const ConstLayerRows from(source);
    const int sourceWidth = source.isNull() ? 0 : source.width(), sourceHeight = source.isNull() ? 0 : source.height();
    // Source column that meets the first clipped target column; negative when the source starts
    // further right. With scol0 = -3, a source 10 wide and a span 20 wide, columns 3 to 12 are
    // copied and 0 to 2 and 13 to 19 are cleared.
    const int scol0 = sx + (c.x0 - dx);
    // The columns of a row inside the source.
    const int columnsFirst = std::max(0, -scol0), columnsLast = std::min(width, sourceWidth - scol0);
    for (int row = c.y0; row < c.y1; ++row) {
        QRgb *out = rows[row] + c.x0;
        const int srow = sy + (row - dy);
        int first = 0, last = 0;
        if (srow >= 0 && srow < sourceHeight) {
            first = columnsFirst;
            last = columnsLast;
        }
        if (first >= last) {
            std::fill(out, out + width, QRgb(0));
            continue;
        }
        std::fill(out, out + first, QRgb(0));
        std::memcpy(out + first, from[srow] + scol0 + first, size_t(last - first) * sizeof(QRgb));
        std::fill(out + last, out + width, QRgb(0));
    }
    markLayerChanged(target, c);
}

// Blends the whole source at (dx, dy). The span is limited to the source's own size, so pixels
// around it stay as they are, unlike in replaceLayerRect.
void drawLayerImageOver(QImage &target, int dx, int dy, const QImage &source)
{
    if (target.isNull() || source.isNull()) return;
    const LayerSpan c = spanIn(target, dx, dy, source.width(), source.height());
    if (c.empty()) return;
    const LayerRows rows(target);
    const ConstLayerRows from(source);
    for (int row = c.y0; row < c.y1; ++row) {
        const QRgb *in = from[row - dy] + (c.x0 - dx);
        QRgb *out = rows[row] + c.x0;
        for (int i = 0; i < c.width(); ++i) out[i] = blendOver(out[i], in[i]);
    }
    markLayerChanged(target, c);
}

// Form 0 colours are opaque, so the pixel is replaced. Coordinates beyond the layer are dropped by
// putPixel.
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
    // A device takes one painter at a time, so one that is already being painted on is left alone.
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
    // Returning before pixelAt keeps the cache key, and with it any picture note, unchanged when
    // nothing would show.
    if (qAlpha(s) == 0) return;
    QRgb *d = pixelAt(target, x, y);
    *d = blendOver(*d, s);
    markLayerChanged(target, {x, y, x + 1, y + 1});
}

// Steps along the longer axis and lets an error sum decide when the shorter one moves. From (0,0)
// to (4,2) it sets (0,0), (1,0), (2,1), (3,1) and (4,2).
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
    // The sums must exceed distance before a step, so the first pass never moves and the start
    // pixel is set twice; the extra pass is what reaches the end point. Equal end points set a
    // single pixel.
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

// Repeats the line one pixel lower each time, so the thickness grows downwards from the given
// line; thickness 0 draws nothing.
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
    // Written as a negation so that NaN is rejected together with zero and negative coverage.
    if (!(coverage > 0.0f)) return;
    QColor c = colorFromWord(colour, 0);
    if (!c.isValid()) return;
    // The fraction is cut off, so coverage 0.5 gives alpha 127; coverage above 1 is held at 255.
    c.setAlpha(int(std::min(coverage * 255.0f, 255.0f)));
    drawImageAt(widgetLayer, x, y, c);
}

// Draws a line with round ends by measuring each pixel's distance to the nearest point of the
// segment. Only the bounding box is visited, and nothing is drawn if an argument is infinite or
// NaN.
void drawAntialiasedSegment(float x1, float y1, float x2, float y2, float radius, uint32_t colour)
{
    QRgb solid = 0;
    if (widgetLayer.isNull() || !wordPixel(colour, 0, solid)) return;
    for (const float v : {x1, y1, x2, y2, radius})
        if (!std::isfinite(v)) return;
    const float r = std::max(radius, 0.0f);
    // Far outside any layer is as good as outside it.
    auto edge = [](float v) { return int64_t(std::max(-1.0e9f, std::min(v, 1.0e9f))); };
    // Rounded outwards: a pixel one column further out is at least r + 1 away, past the r + 0.5
    // where coverage ends.
    const int64_t left = edge(std::floor(std::min(x1, x2) - r)), right = edge(std::ceil(std::max(x1, x2) + r));
    const int64_t top = edge(std::floor(std::min(y1, y2) - r)), bottom = edge(std::ceil(std::max(y1, y2) + r));
    const LayerSpan box = spanIn(widgetLayer, left, top, right - left + 1, bottom - top + 1);
    if (box.empty()) return;
    const float dx = x2 - x1, dy = y2 - y1;
    const float length2 = dx * dx + dy * dy;
    LayerRows rows(widgetLayer);
    for (int y = box.y0; y < box.y1; ++y) {
        QRgb *row = rows[y];
        for (int x = box.x0; x < box.x1; ++x) {
            // Ends on one point: the nearest point is that point.
            float t = length2 > 0.0f ? ((float(x) - x1) * dx + (float(y) - y1) * dy) / length2 : 0.0f;
            // Holding t within 0 and 1 makes the end points the nearest points beyond the ends,
            // which rounds them.
            t = std::min(std::max(t, 0.0f), 1.0f);
            const float ox = float(x) - (x1 + t * dx), oy = float(y) - (y1 + t * dy);
            // Coverage falls from 1 to 0 over one pixel centred on the radius: with r = 2,
            // distance 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
            const float coverage = std::min(std::max(0.5f - (std::sqrt(ox * ox + oy * oy) - r), 0.0f), 1.0f);
            if (coverage >= 1.0f) row[x] = solid;
            else if (coverage > 0.0f)
                row[x] = blendOver(row[x], premultiply((uint(coverage * 255.0f) << 24) | (solid & 0xFFFFFF)));
        }
    }
    markLayerChanged(widgetLayer, box);
}

// Outline and interior share one colour without smoothing. QPainter writes the layer directly, so
// the span is marked by hand after the painter has ended.
void drawWidgetLayerTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour)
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
    painter.end();
    // The pen's pixel beyond the corners included.
    const int left = std::min({x1, x2, x3}) - 1, top = std::min({y1, y2, y3}) - 1;
    // The right and bottom ends are exclusive, hence 2 here against 1 on the left and top.
    const int right = std::max({x1, x2, x3}) + 2, bottom = std::max({y1, y2, y3}) + 2;
    markLayerChanged(widgetLayer, spanIn(widgetLayer, left, top, int64_t(right) - left, int64_t(bottom) - top));
}

// Compares the two halves of a cross product, so no division is needed. For a = (0,5), b = (10,5),
// the point (5,8) gives 0 < 30, true, and (5,2) gives 0 < -30, false. Points on the line give
// false, and swapping a and b swaps the sides.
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

// Composes one character cell in the top left corner of widgetLayer, overwriting what is there,
// and then passes it to copyRectToScreen. Mode 1 puts the page background behind the glyph, other
// modes a plain colour. With an unknown size or a character outside 32 to 126, the cell never goes
// to the screen.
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
    // Glyphs are half as wide as high, with rows padded to whole bytes: size 12 takes 1 byte a
    // row, size 24 takes 2.
    const int rowBytes = (size / 2 + 7) / 8;
    // Tables start at the space character: 'A' (65) in size 16 lies at 33 * 1 * 16 = 528. The
    // highest bit of a byte is the leftmost pixel.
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
    // Ends at the first character outside the printable range, which covers the terminating zero
    // and also a line break.
    for (const char *p = text; *p >= 32 && *p <= 126; ++p) {
        // Wraps to the left edge of the screen, not to the starting x. On a 480-pixel screen in
        // size 24, a cell at 468 still fits and the next one wraps.
        if (engineState.lcdWidth < px + cw) {
            px = 0;
            py += size;
        }
        // Text that runs out of rows stops here; the characters already drawn stay.
        if (engineState.lcdHeight < py + size) return;
        drawBuiltinGlyph(uint16_t(px), uint16_t(py), size, size, uint16_t(cw), mode, textColour, backgroundColour, *p);
        px += cw;
    }
}
