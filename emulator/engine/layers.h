#pragma once
// The image layers, colour words and the drawing primitives.
//
// Contract:
// - Seven process-wide layers, all QImage::Format_ARGB32_Premultiplied, in
//   module screen pixels with (0, 0) top left. They stay null until
//   createLayers (the work thread's start) and a null layer makes every
//   drawing on it a no-op. New layers are transparent black.
// - Only the work thread draws into the layers; no locks.
// - Coordinates and sizes are unsigned 16-bit; a rectangle (x, y, w, h)
//   covers x..x+w-1 and y..y+h-1. Pixels outside the target are dropped;
//   rectangles are clipped to the target before any pixel loop.
// - New layers are zeroed lazily by the system: a layer that is never drawn
//   into (restoreLayer always, the strip off slide pages) takes no memory.
// - Every drawing marks its rectangle; takeScreenChange gives the union of
//   screenLayer's since the last call (the whole screen for a write that
//   went round the primitives), so the window repaints only what changed,
//   and widgetLayer's let it be cleared where it was drawn on.
// - Drawing works on raw rows: pixels are stored exactly as a painter stores
//   the colour (premultiply, blendOver), one detach per operation.
// - A colour word is form 0 (RGB565 in colour mode 0, 0xRRGGBB in mode 1,
//   opaque) or form 2 (ARGB4444 / 0xAARRGGBB). Any other mode or form gives
//   the invalid QColor, and drawing with it changes nothing.

#include <QColor>
#include <QImage>
#include <cstdint>

class QPaintDevice;

extern QImage screenLayer;     // the composed screen, sent to the window
extern QImage backgroundLayer; // the page background as drawn at page entry
extern QImage widgetLayer;     // scratch: cells composed at its origin
extern QImage savedAreaLayer;  // copy of the background for encoders and icons
extern QImage restoreLayer;    // backdrop 3 and source of background restores
extern QImage slideStripLayer; // left, current and right page: 3 x LCD width
extern QImage popupSaveLayer;  // the screen under an open pop-up box

// A transparent black image in the layers' format; null for an empty size,
// above maxLayerPixels (a damaged panel size must not exhaust memory), or
// when it cannot be had.
constexpr int64_t maxLayerPixels = int64_t(1) << 24;
QImage newLayerImage(int width, int height);
// Every layer anew at lcdWidth x lcdHeight when colourMode is 0 or 1; else
// every layer null.
void createLayers();
void releaseLayers();

// to = a copy of from's pixels (in place when the sizes agree), with what
// from is known to hold (DecodedPicture).
void copyLayer(QImage &to, const QImage &from);

QColor colorFromWord(uint32_t word, int form);
// The layer pixel a colour is stored as (the painter's premultiplication).
QRgb premultipliedPixel(const QColor &colour);

// --- Raw pixels ----------------------------------------------------------
// premultipliedPixel of a non-premultiplied ARGB value, by table.
extern const uint8_t (&premultipliedChannel)[256][256]; // [alpha][channel]
inline QRgb premultiply(QRgb argb)
{
    const uint a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    const uint8_t *t = premultipliedChannel[a];
    return (a << 24) | (uint(t[(argb >> 16) & 0xFF]) << 16) | (uint(t[(argb >> 8) & 0xFF]) << 8) | t[argb & 0xFF];
}
// The painter's solid SourceOver of the stored pixel s over d.
inline QRgb blendOver(QRgb d, QRgb s)
{
    const uint a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    quint64 t = ((quint64(d) | (quint64(d) << 24)) & 0x00ff00ff00ff00ffULL) * (255 - a);
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return s + (uint(t) | uint(t >> 24));
}
// premultipliedPixel(colorFromWord(word, form)); false for the invalid colour.
bool wordPixel(uint32_t word, int form, QRgb &pixel);
// The RGB565 word's colour (the scaling of colorFromWord), opaque.
extern const QRgb (&rgb565Pixels)[65536];
inline QRgb rgb565Pixel(uint16_t w)
{
    return rgb565Pixels[w];
}

// The part of a rectangle inside an image (x1, y1 exclusive).
struct LayerSpan {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int width() const { return x1 - x0; }
};
LayerSpan spanIn(const QImage &image, int64_t x, int64_t y, int64_t w, int64_t h);
// The rows of a layer for one operation: writing detaches the layer once
// (so take them before reading another layer that may share its pixels).
class LayerRows {
public:
    explicit LayerRows(QImage &layer)
        : base(layer.isNull() ? nullptr : reinterpret_cast<QRgb *>(layer.bits())),
          stride(layer.isNull() ? 0 : layer.bytesPerLine() / qsizetype(sizeof(QRgb)))
    {
    }
    QRgb *operator[](int y) const { return base + y * stride; }

private:
    QRgb *base;
    qsizetype stride;
};
class ConstLayerRows {
public:
    explicit ConstLayerRows(const QImage &layer)
        : base(layer.isNull() ? nullptr : reinterpret_cast<const QRgb *>(layer.constBits())),
          stride(layer.isNull() ? 0 : layer.bytesPerLine() / qsizetype(sizeof(QRgb)))
    {
    }
    const QRgb *operator[](int y) const { return base + y * stride; }

private:
    const QRgb *base;
    qsizetype stride;
};
// Marks span of layer as drawn; screenLayer keeps the marks for the window,
// widgetLayer for its clearing.
void markLayerChanged(const QImage &layer, const LayerSpan &span);
// widgetLayer set aside while another image stands in it (a scrolling
// text's strip), then back as a blank image of the LCD size: the one set
// aside, cleared where the primitives drew on it, or a new one when it was
// written round them (or is of another size).
void setWidgetLayerAside();
void takeBlankWidgetLayerBack();
// The union of screenLayer's marks since the last call; the whole screen
// when it was written unmarked, empty when it is unchanged.
QRect takeScreenChange();

// A plain picture known to lie decoded in a layer, so that its pixels can be
// copied from there instead of decoded again: layer pixel (x, y) of span is
// the picture's stored pixel (y - offsetY) x stride + (x - offsetX), decoded
// with code and swap under the settings below, and every one of them lay
// inside the image. Void as soon as the layer is written again.
struct DecodedPicture {
    const uint8_t *image = nullptr;
    uint32_t imageSize = 0;
    uint32_t address = 0;
    uint32_t stride = 0;
    uint8_t code = 0;
    bool swap = false;
    uint8_t colourMode = 0;
    uint8_t icType = 0;
    int offsetX = 0, offsetY = 0;
    LayerSpan span;
};
// Called right after the layer was drawn.
void noteDecodedPicture(const QImage &layer, const DecodedPicture &picture);
// What the layer holds, when it is still untouched since the note.
const DecodedPicture *decodedPictureIn(const QImage &layer);

// Shared rectangle tools (all clipped; invalid colours draw nothing).
void fillLayerRect(QImage &target, int x, int y, int w, int h, const QColor &colour);
// The colour blended over every pixel of the rectangle by its alpha
// (SourceOver), as a painter's fill of it would.
void blendLayerRect(QImage &target, int x, int y, int w, int h, const QColor &colour);
// The rectangle (sx, sy, w, h) of source replaces (dx, dy) of target; parts
// of the source rectangle outside source give transparent black. target and
// source may be the same layer.
void replaceLayerRect(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int w, int h);
// The whole of source blended over target at (dx, dy) by its alpha (SourceOver).
void drawLayerImageOver(QImage &target, int dx, int dy, const QImage &source);

void setWidgetLayerPixel(uint16_t x, uint16_t y, uint32_t colour);
void fillScreenRect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint32_t colour);
void fillWidgetLayerRect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint32_t colour);
// Fills (blends over) a rectangle of any paint device; the window's views.
void drawImageOnDevice(QPaintDevice *device, int x, int y, int w, int h, const QColor &colour);
// One point blended over the target pixel by the colour's alpha, exactly as
// a painter in SourceOver mode would plot it.
void drawImageAt(QImage &target, int x, int y, const QColor &colour);

void drawWidgetLayerLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint32_t colour);
void drawWidgetLayerThickLine(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint32_t colour, uint16_t thickness);
// Coverage 1.0 sets the pixel, 0 < coverage blends with alpha coverage x 255,
// anything else (0, negative, NaN) draws nothing.
void blendWidgetLayerPixel(uint16_t x, uint16_t y, float coverage, uint32_t colour);
// A thick segment with round ends into widgetLayer: every pixel (x, y)
// within radius of the segment from (x1, y1) to (x2, y2), antialiased. Its
// coverage is 0.5 - (distance to the segment - radius), held to 0..1, and
// drawn as blendWidgetLayerPixel draws it (1 sets the colour word's pixel).
// Ends on one point give a round dot of the radius; radius 0 a one-pixel
// line. Points that are not finite draw nothing.
void drawAntialiasedSegment(float x1, float y1, float x2, float y2, float radius, uint32_t colour);
// A filled triangle into widgetLayer (SourceOver, no antialiasing, its
// edges included); corners may lie outside the layer, even left of or above
// it: only the part inside is drawn.
void drawWidgetLayerTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour);
// True when the cross product of B - A and P - A is positive.
bool sideOfLine(uint16_t ax, uint16_t ay, uint16_t bx, uint16_t by, uint16_t px, uint16_t py);

// The built-in fixed font (sizes 12, 16, 24, 32) on screenLayer; the text
// ends at its first byte outside 32..126. Mode 1 puts the page background
// under each cell, any other mode the background colour.
void drawBuiltinText(uint16_t x, uint16_t y, uint8_t size, uint8_t mode, uint32_t textColour, uint32_t backgroundColour,
                     const char *text);
void drawBuiltinGlyph(uint16_t x, uint16_t y, uint8_t size, uint16_t height, uint16_t width, uint8_t mode,
                      uint32_t textColour, uint32_t backgroundColour, char character);
