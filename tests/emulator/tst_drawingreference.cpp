// The engine's picture and glyph drawing against the per-pixel reference of
// support/emulator/referencedrawing: every picture format, every font
// encoding and depth, both colour modes, padded rows, byte swap, the height
// limit of the small chips, an open overlay page, pixels past the end of the
// image and rectangles that leave the layers. Each case draws once with the
// engine and once with the reference from the same layers and compares all
// seven layers pixel for pixel.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/pictures.h"
#include "foundation/common/binio.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/referencedrawing.h"
#include "support/fontbinwriter.h"

#include <QtTest>
#include <functional>
#include <vector>

namespace {

// Positions are drawn up to eight pixels past the last column and row, and sizes up to 140 rows or
// 400 columns, so many cases leave the layers.
constexpr uint16_t screenW = 48, screenH = 128;

// A small xorshift generator, so that a seed gives the same case on every platform. The result
// depends on the order of the calls too: a call added in the middle changes everything drawn after
// it.
class Random {
public:
    // A state of 0 would produce zeros for ever; the added constant keeps seed 0 away from it.
    explicit Random(uint32_t seed) : x(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // A range of 0 or less gives 0 and uses up no random number.
    int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }
    bool chance(int percent) { return below(100) < percent; }
    // A value listed twice is twice as likely, which the lists below use as weights. The list must
    // not be empty.
    template <class T>
    T pick(std::initializer_list<T> values)
    {
        return *(values.begin() + below(int(values.size())));
    }

private:
    uint32_t x;
};

QByteArray randomBytes(int n, uint32_t seed)
{
    Random r(seed);
    QByteArray b(n, '\0');
    for (char &c : b) c = char(r.next());
    return b;
}

// A few colours, black and fully transparent words among them, as streams.
QVector<uint16_t> fewColours(int pixels, uint32_t seed)
{
    Random r(seed);
    const uint16_t colours[] = {0x0000, 0xF800, 0x07E0, 0x0F0F, 0xFFFF, 0x8123, 0x0ABC, 0x7001};
    QVector<uint16_t> s;
    uint16_t c = colours[0];
    for (int i = 0; i < pixels; ++i) {
        // A colour is kept until a new one is picked, which gives the runs that the run-length
        // containers need. The new pick may be the same colour.
        if (r.chance(30)) c = colours[r.below(8)];
        s.append(c);
    }
    return s;
}

struct Fonts {
    // By encoding: 0 GB2312, 1 GBK, 2 BIG5, 3 Unicode, 4 ASCII, 6 unicode, 9 Custom.
    QMap<int, uint32_t> address;
    // 0x0041 stands here twice with a different glyph each time, so engine and reference must
    // agree on which entry a code finds.
    QVector<uint16_t> customCodes{0x0041, 0x4E2D, 0x0041, 0x00E9, 0x7F00};
};

FontBinFixture randomFont(const QByteArray &tag, uint32_t seed)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = 10;
    f.height = 7;
    f.widths = randomBytes(95, seed).left(95);
    // Widths become 0 to 11, some of them above the glyph width of 10. The cast matters: where
    // char is signed, the remainder could be negative.
    for (char &c : f.widths) c = char(uint8_t(c) % 12);
    const int d = fontBinGlyphSize(f) * 3; // room for deeper glyphs than the file's own
    for (uint16_t c = 0x20; c <= 0x7E; ++c) f.ascii[c] = randomBytes(d, seed + c);
    if (tag == "UN" || tag == "un") {
        // Only 0x4E00 to 0x4E30 have glyphs; drawOf asks for codes up to 0x4E3F and so also past
        // the end.
        f.firstCode = 0x4E00;
        f.lastCode = 0x4E30;
    } else {
        f.tableSlots = 300;
    }
    for (int i = 0; i < 400; ++i) {
        f.table[i] = randomBytes(d, seed * 7 + uint32_t(i));
        f.tableWidths[i] = uint8_t(i % 14);
    }
    return f;
}

struct Fixture {
    QByteArray image;
    uint32_t blob = 0;      // 8 KB of random bytes
    uint32_t tail = 0;      // 37 bytes before the end: pixels run past it
    QVector<uint32_t> zips; // containers of every code and stream kind
    uint32_t wideZip = 0;   // 400 x 110: cut by the small chips' limit
    uint32_t paddedZip = 0; // 13 pixels wide, rows padded
    uint32_t badMagic = 0;  // "VY": plain pixels under a container code
    uint32_t badCode = 0;   // "VX" with code 7: nothing
    Fonts fonts;
};

// Built on first use and shared by every case, so it must stay unchanged; a case alters the
// engine's state instead.
const Fixture &fixture()
{
    static const Fixture f = [] {
        Fixture x;
        FlashImageWriter w;
        w.config.width = screenW;
        w.config.height = screenH;
        w.config.chip = 10;
        x.blob = w.append(randomBytes(8192, 1));
        // Three codes times two stream kinds make six containers. The first, zips[0], has code 3,
        // which prepare relies on for its overlay picture.
        for (uint8_t code : {3, 4, 5})
            for (int kind : {0, 1})
                x.zips.append(w.append(
                    paletteRleContainer(fewColours(30 * 20, code * 10u + uint32_t(kind)), 30, 20, code, kind, 256)));
        x.wideZip = w.append(paletteRleContainer(fewColours(400 * 110, 77), 400, 110, 5, 1));
        x.paddedZip = w.append(paletteRleContainer(paddedStream(fewColours(13 * 9, 78), 13, true), 13, 9, 4, 0));
        QByteArray bad = randomBytes(4096, 3);
        bad[0] = 'V';
        bad[1] = 'Y';
        x.badMagic = w.append(bad);
        QByteArray badCode = paletteRleContainer(fewColours(64, 4), 8, 8, 3, 0);
        // Byte 7 of a container is its code; all else stays well-formed.
        badCode[7] = 7;
        x.badCode = w.append(badCode);

        const QVector<QByteArray> tags{"GB", "GK", "BG", "UN", "AS", "un"};
        // Runs parallel to the tags: entry i is the encoding under which font i is filed. The
        // custom font is added last and so has index tags.size().
        const int encodings[] = {0, 1, 2, 3, 4, 6};
        QVector<QByteArray> fonts;
        for (int i = 0; i < tags.size(); ++i) fonts.append(fontBinFileBytes(randomFont(tags[i], 100u + uint32_t(i))));
        FontBinFixture custom = randomFont("SS", 200);
        for (int i = 0; i < x.fonts.customCodes.size(); ++i)
            custom.listed.append({x.fonts.customCodes[i], uint8_t(4 + i), randomBytes(30, 300u + uint32_t(i))});
        fonts.append(fontBinFileBytes(custom));
        w.addFonts(fonts);
        for (int i = 0; i < tags.size(); ++i) x.fonts.address[encodings[i]] = w.fontAddress(i);
        x.fonts.address[9] = w.fontAddress(tags.size());

        // One empty page for each of the five pictures added below; the tests only need the pages
        // to be opened.
        w.addPageLists(QVector<PageLists>(5));
        // Pages: 0 plain, 1 compressed, 2 a colour, 3 keyed, 4 plain and cut
        // short by the end of the image.
        StoredPicture plain;
        plain.width = screenW;
        plain.height = screenH;
        plain.bytes = randomBytes(2 * screenW * screenH, 5);
        StoredPicture zipped = plain;
        zipped.format = 3;
        zipped.bytes = paletteRleContainer(fewColours(screenW * screenH, 6), screenW, screenH, 3, 1);
        StoredPicture keyed = plain;
        keyed.format = 1;
        keyed.bytes = pixels16(fewColours(screenW * screenH, 7), screenW, false);
        StoredPicture cut = plain;
        cut.bytes = randomBytes(2 * screenW * screenH, 8);
        // The order gives the page numbers. The cut picture has to be last, because the end of the
        // image is what gets chopped off.
        w.addPagePictures({plain, zipped, colourPicture(screenW, screenH, 0x1234), keyed, cut});
        QByteArray image = w.image();
        // A picture takes 2 x 48 x 128 = 12288 bytes; without the last 6144 the page keeps 64 of
        // its 128 rows.
        image.chop(screenW * screenH); // page 4 keeps half its rows
        // Taken after the chop, from the final size. 37 bytes are 18 whole 16-bit pixels and half
        // of another, so reading also ends in the middle of a pixel.
        x.tail = uint32_t(image.size()) - 37;
        x.image = image;
        return x;
    }();
    return f;
}

// --- Layers ----------------------------------------------------------------

QImage *const layers[] = {&screenLayer,  &backgroundLayer, &widgetLayer,   &savedAreaLayer,
                          &restoreLayer, &slideStripLayer, &popupSaveLayer};
const char *const layerNames[] = {"screen", "background", "widget", "savedArea", "restore", "slideStrip", "popupSave"};

// Premultiplied noise: opaque, clear and translucent pixels.
void fillNoise(QImage &layer, uint32_t seed)
{
    Random r(seed);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Of ten pixels about five are opaque, two clear, and three get a random alpha.
            const int kind = r.below(10);
            const uint a = kind < 5 ? 255 : kind < 7 ? 0 : r.next() & 0xFF;
            const uint32_t v = r.next();
            // In premultiplied pixels no channel may exceed alpha, so each is reduced modulo a +
            // 1: with alpha 0 all become 0, with 255 they stay as they are.
            layer.setPixel(x, y,
                           qRgba(int((v & 0xFF) % (a + 1)), int(((v >> 8) & 0xFF) % (a + 1)),
                                 int(((v >> 16) & 0xFF) % (a + 1)), int(a)));
        }
}

// Everything compared after a drawing: the layers and the two engine fields that drawing may
// change. A further field must be added to take, put and difference together, or the reference
// would start from what the engine left.
struct Snapshot {
    QImage images[7];
    uint8_t lastZipFormat = 0;
    uint16_t pagePictureHeight = 0;
};

Snapshot take()
{
    Snapshot s;
    for (int i = 0; i < 7; ++i) s.images[i] = layers[i]->copy();
    s.lastZipFormat = engineState.lastZipFormat;
    s.pagePictureHeight = engineState.pagePictureHeight;
    return s;
}

void put(const Snapshot &s)
{
    // Copied again, so the layers get buffers of their own and the snapshot stays as taken.
    for (int i = 0; i < 7; ++i) *layers[i] = s.images[i].copy();
    engineState.lastZipFormat = s.lastZipFormat;
    engineState.pagePictureHeight = s.pagePictureHeight;
}

// The first difference, or "" when the two agree.
QString difference(const Snapshot &engine, const Snapshot &ref)
{
    if (engine.lastZipFormat != ref.lastZipFormat)
        return QStringLiteral("lastZipFormat %1, reference %2").arg(engine.lastZipFormat).arg(ref.lastZipFormat);
    if (engine.pagePictureHeight != ref.pagePictureHeight)
        return QStringLiteral("pagePictureHeight %1, reference %2")
            .arg(engine.pagePictureHeight)
            .arg(ref.pagePictureHeight);
    for (int i = 0; i < 7; ++i) {
        const QImage &a = engine.images[i], &b = ref.images[i];
        // Sizes come first, as the loops below read both images by the bounds of one.
        if (a.size() != b.size()) return QStringLiteral("%1: size differs").arg(layerNames[i]);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return QStringLiteral("%1 (%2, %3): %4, reference %5")
                        .arg(layerNames[i])
                        .arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 8, 16, QChar('0'))
                        .arg(b.pixel(x, y), 8, 16, QChar('0'));
    }
    return QString();
}

// --- Cases -----------------------------------------------------------------

// The state a case draws in.
struct Setting {
    // The name becomes part of the test row's name; the four numbers in each entry follow the
    // order of the fields below.
    const char *name;
    uint8_t colourMode, chip, rowPadding, byteSwap;
};
const Setting settings[] = {
    {"565", 0, 10, 0, 0},         {"565 small chip padded swapped", 0, 1, 1, 1},
    {"888", 1, 10, 0, 0},         {"888 chip 5 padded", 1, 5, 1, 0},
    {"565 swapped", 0, 10, 0, 1}, {"colour mode 2", 2, 10, 0, 0},
};

enum class Op { Picture, Keyed, ToScreen, Restore, Glyph, GlyphToImage };

struct Case {
    QString name;
    Op op;
    int setting;
    int page;            // opened before drawing; -1 none
    bool keepBackground; // backgroundLayer as the page entry left it (else noise)
    bool overlay;
    uint32_t seed;
};

// Only four layers serve as targets, yet all seven are compared, so a stray write into another one
// shows up too.
QImage &layerNumber(int n)
{
    return *layers[n % 4]; // screen, background, widget, savedArea
}

// Everything an operation takes, drawn from the case's seed.
struct Draw {
    Op op;
    uint16_t dx, dy, sx, sy, width, height, rowLength;
    uint32_t address, value;
    uint8_t format, backdrop;
    int target;
    GlyphCell cell;
    GlyphPixels glyph;
    std::vector<uint16_t> customTable;
};

// Format and address mostly fit together, but not always: a container format may meet plain bytes
// and a plain format may meet a container. Engine and reference have to agree on those as well.
uint32_t pictureAddress(Random &r, uint8_t format)
{
    const Fixture &f = fixture();
    const EngineState &e = engineState;
    // Four in five container formats get a real container, and among those each special one comes
    // up one time in six.
    if (format >= 3 && format <= 5 && r.chance(80)) {
        switch (r.below(6)) {
        case 0: return f.wideZip;
        case 1: return f.paddedZip;
        case 2: return f.badMagic;
        case 3: return f.badCode;
        default: return f.zips[r.below(f.zips.size())];
        }
    }
    switch (r.below(5)) {
    case 0: return e.pageBackgroundAddress;
    case 1: return f.tail;
    case 2: return f.zips[0];
    // Offsets of 0 to 599 include odd ones, so pixels need not start on an even address.
    default: return f.blob + uint32_t(r.below(600));
    }
}

uint8_t pictureFormat(Random &r)
{
    return r.pick<uint8_t>({0, 1, 2, 3, 4, 5, 6, 8, 16, 255, 7, 0, 2, 3, 5});
}

// Must run after prepare: it reads the background address of the page opened there. It changes
// nothing in the engine, so both drawings can use the one result.
Draw drawOf(const Case &c)
{
    Random r(c.seed);
    const Fixture &f = fixture();
    const EngineState &e = engineState;
    Draw d;
    d.op = c.op;
    d.dx = uint16_t(r.below(screenW + 8));
    d.dy = uint16_t(r.below(screenH + 8));
    if (r.chance(30)) d.dx = d.dy = 0;
    d.sx = uint16_t(r.below(30));
    d.sy = uint16_t(r.below(60));
    // Source and destination at the same place, as when a widget restores what lies under it.
    if (r.chance(25)) {
        d.sx = d.dx;
        d.sy = d.dy;
    }
    d.width = uint16_t(1 + r.below(70));
    d.height = uint16_t(1 + r.below(140));
    if (r.chance(10)) d.width = 400; // the small chips' height limit
    d.rowLength = r.pick<uint16_t>({screenW, screenW, 13, 30, 400, uint16_t(1 + r.below(90))});
    d.format = pictureFormat(r);
    // The format has to be drawn first, since the choice of address depends on it.
    d.address = pictureAddress(r, d.format);
    if (r.chance(25)) {
        // The page background itself, as the widgets restore it.
        d.format = 0;
        d.address = e.pageBackgroundAddress;
        d.rowLength = screenW;
    }
    d.value = r.chance(15) ? 0 : r.next() & 0xFFFFFF;
    d.backdrop = uint8_t(r.below(5));
    d.target = r.below(4);

    const int encodings[] = {0, 1, 2, 3, 4, 6, 9};
    const int encoding = encodings[r.below(7)];
    GlyphFont font;
    font.encoding = uint8_t(encoding);
    font.fontAddress = f.fonts.address.value(encoding);
    // The font's file has glyphs of 10 x 7. Half of the draws ask for that size in each direction,
    // the others for a smaller or larger one that does not fit the stored data.
    font.glyphWidth = uint8_t(r.pick<int>({10, 10, 3, 17}));
    font.glyphHeight = uint8_t(r.pick<int>({7, 7, 1, 12}));
    font.bppCode = uint8_t(r.pick<int>({0, 1, 2, 0, 1, 2, 3}));
    uint8_t bytes[2];
    switch (encoding) {
    // Lead bytes 0xA1 to 0xA4 with the full range of trail bytes, 0xA1 to 0xFE.
    case 0: bytes[0] = uint8_t(0xA1 + r.below(4)), bytes[1] = uint8_t(0xA1 + r.below(94)); break;
    case 1: bytes[0] = uint8_t(0x81 + r.below(2)), bytes[1] = uint8_t(0x40 + r.below(190)); break;
    case 2:
        // 0x90 lies in the gap between the two ranges of Big5 trail bytes; the other four are the
        // ends of those ranges.
        bytes[0] = uint8_t(0xA1 + r.below(2)), bytes[1] = uint8_t(r.pick<int>({0x40, 0x7E, 0x90, 0xA1, 0xFE}));
        break;
    case 3:
    // Codes 0x4E00 to 0x4E3F, of which the last 15 lie past the font's end.
    case 6: bytes[0] = 0x4E, bytes[1] = uint8_t(r.below(0x40)); break;
    // The first three are in the font; 0x0A lies below its range and 0x9F above.
    case 4: bytes[0] = uint8_t(r.pick<int>({0x41, 0x20, 0x7E, 0x0A, 0x9F})), bytes[1] = 0; break;
    default: {
        // One code in five is 0x1234, which the custom table does not list.
        const uint16_t code = r.chance(80) ? f.fonts.customCodes[r.below(f.fonts.customCodes.size())] : 0x1234;
        bytes[0] = uint8_t(code >> 8), bytes[1] = uint8_t(code);
        break;
    }
    }
    const uint32_t colours[] = {0xFFFF, 0xF800, 0x0000, 0x07E0, 0x123456, 0xFF8000};
    d.cell.font = font;
    d.cell.textColour = colours[r.below(6)];
    d.cell.background.backgroundColour = colours[r.below(6)];
    d.cell.background.opaque = uint8_t(r.chance(30) ? 1 : 0);
    d.cell.background.backgroundMode = uint8_t(r.below(4));
    // Two coordinates in one word, the first in the low 16 bits and the second in the high 16,
    // each 0 to 19.
    d.cell.background.picturePosition = uint32_t(r.below(20)) | (uint32_t(r.below(20)) << 16);
    d.cell.background.pictureWidth = d.rowLength;
    d.cell.background.pictureFormat = r.pick<uint8_t>({0, 1, 2, 16, 3});
    d.cell.background.pictureAddress = pictureAddress(r, d.cell.background.pictureFormat);
    d.cell.background.pictureValue = r.next() & 0xFFFF;
    d.cell.x = uint16_t(r.below(screenW + 4));
    d.cell.y = uint16_t(r.below(screenH + 4));
    // Cells as wide as the glyph, wider, narrower, and of no width at all.
    d.cell.cellWidth = uint16_t(r.pick<int>({font.glyphWidth, font.glyphWidth + 3, 2, 12, 0}));
    d.cell.bytes[0] = bytes[0];
    d.cell.bytes[1] = bytes[1];
    if (encoding == 9 && r.chance(50)) {
        // The text layouts hand their own reading of the code table over.
        for (uint16_t code : f.fonts.customCodes) d.customTable.push_back(code);
    }

    d.glyph.font = font;
    d.glyph.textColour = d.cell.textColour;
    d.glyph.backgroundColour = d.cell.background.backgroundColour;
    d.glyph.opaque = d.cell.background.opaque;
    d.glyph.cellWidth = d.cell.cellWidth;
    d.glyph.bytes[0] = bytes[0];
    d.glyph.bytes[1] = bytes[1];
    // These positions are signed: x runs from -8 to 49, so a glyph can also begin left of the
    // layer or above it.
    d.glyph.x = r.below(screenW + 10) - 8;
    d.glyph.y = r.below(screenH + 10) - 8;
    if (encoding == 9) {
        // Here the address has to point at the glyph records, not at the start of the font: 9
        // bytes and then two for each of the five codes are skipped, 19 in all.
        d.glyph.font.fontAddress = font.fontAddress + 9 + 2 * uint32_t(f.fonts.customCodes.size());
        // Records 0 to 4 exist; 5 is one past the last.
        d.glyph.record = uint16_t(r.below(f.fonts.customCodes.size() + 1));
    }
    return d;
}

void runEngine(Draw &d)
{
    static QVector<uint16_t> table;
    switch (d.op) {
    case Op::Picture:
        drawPicture(d.dx, d.dy, layerNumber(d.target), d.sx, d.sy, d.rowLength, d.address, d.width, d.height, d.format);
        return;
    case Op::Keyed:
        drawPictureKeyed(d.rowLength, d.address, d.value, d.format, d.backdrop, d.dx, d.dy, d.width, d.height,
                         layerNumber(d.target));
        return;
    case Op::ToScreen:
        drawPictureToScreen(d.dx, d.dy, d.sx, d.sy, d.width, d.height, d.rowLength, d.address, d.value, d.format);
        return;
    case Op::Restore: restoreBackgroundRect(d.dx, d.dy, d.sx, d.sy, d.width, d.height); return;
    case Op::Glyph: {
        std::vector<uint16_t> own(d.customTable.begin(), d.customTable.end());
        GlyphCell cell = d.cell;
        // The cell only points to the table, so own has to live until renderGlyphs returns.
        // Without a table of its own the cell passes null.
        cell.codeTable = own.empty() ? nullptr : &own;
        renderGlyphs(cell);
        return;
    }
    case Op::GlyphToImage: renderGlyphsToImage(d.glyph); return;
    }
}

// Takes the same arguments in the same order as runEngine; a change to one switch must be made in
// the other, or the two draw different things.
void runReference(const Draw &d)
{
    switch (d.op) {
    case Op::Picture:
        reference::drawPicture(d.dx, d.dy, layerNumber(d.target), d.sx, d.sy, d.rowLength, d.address, d.width, d.height,
                               d.format);
        return;
    case Op::Keyed:
        reference::drawPictureKeyed(d.rowLength, d.address, d.value, d.format, d.backdrop, d.dx, d.dy, d.width,
                                    d.height, layerNumber(d.target));
        return;
    case Op::ToScreen:
        reference::drawPictureToScreen(d.dx, d.dy, d.sx, d.sy, d.width, d.height, d.rowLength, d.address, d.value,
                                       d.format);
        return;
    case Op::Restore: reference::restoreBackgroundRect(d.dx, d.dy, d.sx, d.sy, d.width, d.height); return;
    // The reference is not handed the code table, so the engine must draw the same with a table as
    // without.
    case Op::Glyph: reference::renderGlyphs(d.cell); return;
    case Op::GlyphToImage: reference::renderGlyphsToImage(d.glyph); return;
    }
}

void prepare(const Case &c)
{
    const Fixture &f = fixture();
    const Setting &s = settings[c.setting];
    resetEngineState();
    startEngine(f.image);
    EngineState &e = engineState;
    // The seed is altered so that these choices do not repeat the sequence drawOf takes from the
    // same case.
    Random r(c.seed ^ 0xABCDEFu);
    fillNoise(screenLayer, c.seed + 1);
    if (c.page >= 0) switchPage(uint16_t(c.page));
    // Set after the page was opened: the page entry runs with the settings the start left, and
    // only the drawing sees those of the case.
    e.colourMode = s.colourMode;
    e.icType = s.chip;
    e.rowPadding = s.rowPadding;
    e.byteSwap = s.byteSwap;
    // Index 1 is the background layer. Leaving it alone lets a drawing find the page as it was
    // entered; everywhere else noise makes wrongly touched or untouched pixels visible.
    for (int i = 0; i < 7; ++i)
        if (!(i == 1 && c.keepBackground)) fillNoise(*layers[i], c.seed * 13u + uint32_t(i));
    if (c.overlay) {
        e.overlayOpen = 1;
        e.overlayX = uint16_t(r.below(12));
        e.overlayY = uint16_t(r.below(12));
        e.overlayPictureFormat = r.pick<uint8_t>({0, 0, 16, 3, 1});
        // Format 3 is paired with a container of code 3; the other formats read plain bytes.
        e.overlayPictureAddress = e.overlayPictureFormat == 3 ? f.zips[0] : f.blob + uint32_t(r.below(300));
        e.overlayPictureWidth = r.pick<uint16_t>({screenW, 30, 13});
        e.overlayPictureValue = r.next() & 0xFFFF;
    }
    e.lastZipFormat = uint8_t(r.pick<int>({0, 3, 5}));
}

// 570 cases, made once so that references to them stay valid. The seed runs on across the
// operations: a changed count or an operation put in between shifts the seeds, and with them the
// cases, of all that follow.
std::vector<Case> &cases()
{
    static std::vector<Case> all = [] {
        std::vector<Case> v;
        const struct {
            Op op;
            const char *name;
            int count;
        } ops[] = {{Op::Picture, "drawPicture", 120},         {Op::Keyed, "drawPictureKeyed", 120},
                   {Op::ToScreen, "drawPictureToScreen", 80}, {Op::Restore, "restoreBackgroundRect", 50},
                   {Op::Glyph, "renderGlyphs", 120},          {Op::GlyphToImage, "renderGlyphsToImage", 80}};
        uint32_t seed = 1;
        for (const auto &op : ops)
            for (int i = 0; i < op.count; ++i, ++seed) {
                Random r(seed * 31u);
                Case c;
                c.op = op.op;
                c.setting = r.below(int(sizeof settings / sizeof settings[0]));
                // Page 0 comes up three times in eight, no page at all once in eight.
                c.page = r.pick<int>({0, 0, 0, 1, 2, 3, 4, -1});
                // Without a page there is no entered background to keep, so the layer gets noise.
                c.keepBackground = c.page >= 0 && r.chance(70);
                c.overlay = r.chance(15);
                c.seed = seed;
                c.name = QStringLiteral("%1 %2 page %3%4%5 #%6")
                             .arg(op.name)
                             .arg(settings[c.setting].name)
                             .arg(c.page)
                             .arg(c.keepBackground ? " as entered" : "")
                             .arg(c.overlay ? " overlay" : "")
                             .arg(seed);
                v.push_back(c);
            }
        return v;
    }();
    return all;
}

} // namespace

class TestDrawingReference : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    void drawsAsTheReference_data()
    {
        QTest::addColumn<int>("index");
        // A row carries only the index of its case; the seed at the end of the name keeps the
        // names distinct.
        for (size_t i = 0; i < cases().size(); ++i) QTest::newRow(qPrintable(cases()[i].name)) << int(i);
    }
    void drawsAsTheReference()
    {
        QFETCH(int, index);
        const Case &c = cases()[size_t(index)];
        prepare(c);
        Draw d = drawOf(c);
        // Taken after both the state and the arguments are ready: the reference must start from
        // exactly what the engine started from.
        const Snapshot before = take();
        runEngine(d);
        const Snapshot engine = take();
        // Undoes the engine's drawing; otherwise the reference would draw over the result it is
        // compared with.
        put(before);
        runReference(d);
        const Snapshot ref = take();
        const QString diff = difference(engine, ref);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Cells drawn one after another over the page entered, as a text layout
    // draws them: the second and later cells find the page background where
    // the first left it.
    void cellsInARowDrawAsTheReference_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("bpp");
        for (int page : {0, 1, 2, 3, 4})
            for (int encoding : {0, 4, 9})
                for (int bpp : {0, 2})
                    QTest::newRow(
                        qPrintable(QStringLiteral("page %1 encoding %2 bpp %3").arg(page).arg(encoding).arg(bpp)))
                        << page << encoding << bpp;
    }
    void cellsInARowDrawAsTheReference()
    {
        QFETCH(int, page);
        QFETCH(int, encoding);
        QFETCH(int, bpp);
        const Fixture &f = fixture();
        startEngine(f.image);
        switchPage(uint16_t(page));
        fillNoise(widgetLayer, 9);
        GlyphCell cell;
        cell.font.encoding = uint8_t(encoding);
        cell.font.fontAddress = f.fonts.address.value(encoding);
        cell.font.glyphWidth = 10;
        cell.font.glyphHeight = 7;
        cell.font.bppCode = uint8_t(bpp);
        cell.textColour = 0xFFE0;
        cell.cellWidth = 12;
        const Snapshot before = take();
        auto drawRow = [&](const std::function<void(const GlyphCell &)> &render) {
            for (int k = 0; k < 20; ++k) {
                GlyphCell c = cell;
                // Four cells of 12 pixels fill the width of 48 and twenty make five lines: cell 5
                // lies at x 60 % 48 = 12, y 3 + 9 x 1 = 12.
                c.x = uint16_t((k * 12) % screenW);
                c.y = uint16_t(3 + 9 * (k * 12 / screenW));
                const uint16_t code = f.fonts.customCodes[k % f.fonts.customCodes.size()];
                // Custom cells go round the five listed codes, high byte first. Encoding 0 changes
                // between three lead bytes, and encoding 4 runs from 0x41 to 0x54.
                c.bytes[0] = encoding == 9   ? uint8_t(code >> 8)
                             : encoding == 0 ? uint8_t(0xA1 + k % 3)
                                             : uint8_t(0x41 + k);
                c.bytes[1] = encoding == 9 ? uint8_t(code) : uint8_t(0xA1 + k);
                render(c);
            }
        };
        drawRow([](const GlyphCell &c) { renderGlyphs(c); });
        const Snapshot engine = take();
        put(before);
        drawRow([](const GlyphCell &c) { reference::renderGlyphs(c); });
        // Compared once after all twenty cells, so the pixel reported may come from any of them.
        const QString diff = difference(engine, take());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

QTEST_GUILESS_MAIN(TestDrawingReference)
#include "tst_drawingreference.moc"
