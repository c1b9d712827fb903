/*
 * Checks the engine's text drawing: drawText() into the screen layer, drawTextBox() and
 * renderTextToImage() into the widget layer. A test builds a font of solid blocks, starts the
 * engine on a flash image holding it and passes the font's address on in a request. Because the
 * blocks are solid, a result can be read as runs of coloured columns with runs() or as a pixel
 * count with countIn(). Requests hold a bare pointer into the text, so its bytes have to live
 * until the draw call returns.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/text.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

const QRgb red = qRgba(255, 0, 0, 255);
const QRgb blue = qRgba(0, 0, 255, 255);

// W = 8 (or wide), one bit: A, B, W and * are solid blocks, every other glyph
// blank. wt(A) = 8, wt(B) = 9, wt(C) = 5, wt(W) = 28, the rest 8.
FontBinFixture textFont(const QByteArray &tag, uint8_t width = 8, uint8_t height = 16)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = width;
    f.height = height;
    f.firstCode = 0x4E00;
    f.lastCode = 0x9FA5;
    f.tableSlots = 4;
    // One width for each printable ASCII code from 32 to 126, indexed by code - 32. The expected
    // columns below rest on an advance of width plus 2: A 10, B 11, C 7, W 30.
    QByteArray widths(95, char(8));
    widths['B' - 32] = 9;
    widths['C' - 32] = 5;
    widths['W' - 32] = 28;
    f.widths = widths;
    const QByteArray solid(fontBinGlyphSize(f), char(0xFF));
    for (char c : {'A', 'B', 'W', '*'}) f.ascii[uint16_t(c)] = solid;
    f.table[0] = solid;
    return f;
}

// Starts the engine on an image holding this font and returns the font's place in it, which
// requests need as fontAddress. The layers get the configured size; the strip tests rely on
// finding 240 columns after a refusal.
uint32_t startWithFont(const FontBinFixture &font, uint16_t width = 240, uint16_t height = 120, uint8_t chip = 4)
{
    FlashImageWriter w;
    w.config.width = width;
    w.config.height = height;
    w.config.chip = chip;
    w.addFonts({fontBinFileBytes(font)});
    startEngine(w.image());
    return w.fontAddress(0);
}

// A request of any layout for an ASCII text; it points into text, which must
// outlive it.
template <class Request>
Request textRequest(uint32_t font, const QByteArray &text, uint8_t w = 8, uint8_t h = 16)
{
    // Encoding 4 and the full byte count are starting values that tests may change afterwards.
    // maxLength has 16 bits, so a text over 65535 bytes would wrap.
    Request r;
    r.encoding = 4;
    r.fontAddress = font;
    r.glyphWidth = w;
    r.glyphHeight = h;
    r.text = reinterpret_cast<const uint8_t *>(text.constData());
    r.maxLength = uint16_t(text.size());
    return r;
}

// A literal given as text becomes a temporary QByteArray that lives to the end of the full
// expression. That is enough for drawText(request(...)), but a request kept in a variable needs a
// named text beside it.
TextRequest request(uint32_t font, uint16_t encoding, const QByteArray &text, uint8_t alignment, uint16_t x1,
                    uint16_t y1, uint16_t x2, uint16_t y2)
{
    TextRequest r = textRequest<TextRequest>(font, text);
    r.encoding = encoding;
    r.alignment = alignment;
    r.textColour = 0xF800;
    r.background.opaque = 1;
    r.background.backgroundColour = 0x001F;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return r;
}

// Columns of row y holding the colour, as "first-last" runs.
QStringList runs(const QImage &image, int y, QRgb colour)
{
    QStringList out;
    int start = -1;
    // Goes one column past the edge, where hit is false, so that a run touching the right edge is
    // closed and listed too.
    for (int x = 0; x <= image.width(); ++x) {
        const bool hit = x < image.width() && image.pixelColor(x, y).rgba() == colour;
        if (hit && start < 0) start = x;
        if (!hit && start >= 0) {
            out << QString("%1-%2").arg(start).arg(x - 1);
            start = -1;
        }
    }
    return out;
}

int countIn(const QImage &image, const QRect &rect, QRgb colour)
{
    int n = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the <=.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).rgba() == colour) ++n;
    return n;
}

} // namespace

class TestText : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    // Centred, the 21 columns start at 10 + 79 / 2 = 49; at the right they start at 110 - 21 = 89,
    // and B follows 10 columns after A. The rows are 20, 20 + (40 - 16) / 2 = 32 and 60 - 16 = 44.
    // B's block is 8 wide but advances 11, so right-aligned red ends at 106 and not at 109.
    void alignmentsInABox_data()
    {
        // clang-format off
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("text");
        // Box x 10..109, y 20..59; "AB" is 10 + 11 = 21 wide.
        QTest::newRow("top centre") << 4 << 20 << QStringList{"49-56", "59-66"};
        QTest::newRow("middle right") << 2 << 32 << QStringList{"89-96", "99-106"};
        QTest::newRow("bottom left") << 6 << 44 << QStringList{"10-17", "20-27"};
        // clang-format on
    }
    void alignmentsInABox()
    {
        QFETCH(int, alignment);
        QFETCH(int, row);
        QFETCH(QStringList, text);
        const uint32_t font = startWithFont(textFont("AS"));
        screenLayer.fill(Qt::white);
        drawText(request(font, 4, "AB", uint8_t(alignment), 10, 20, 109, 59));
        QCOMPARE(runs(screenLayer, row, red), text);
        QCOMPARE(runs(screenLayer, row - 1, red), QStringList());
        QCOMPARE(runs(screenLayer, row + 16, red), QStringList());
        // Every pixel of the box is painted, and nothing outside it.
        const QRect box(10, 20, 100, 40);
        QCOMPARE(countIn(screenLayer, box, blue) + countIn(screenLayer, box, red), 100 * 40);
        QCOMPARE(runs(screenLayer, 19, blue), QStringList());
        QCOMPARE(runs(screenLayer, 60, blue), QStringList());
        QCOMPARE(screenLayer.pixelColor(9, 30).rgba(), qRgba(255, 255, 255, 255));
        QCOMPARE(screenLayer.pixelColor(110, 30).rgba(), qRgba(255, 255, 255, 255));
    }

    void linesStackFromTheBottom()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        drawText(request(font, 4, "AB\nB", 7, 10, 20, 109, 59));
        // BH 40, two lines of 16: the first starts 8 rows down; each is centred alone.
        QCOMPARE(runs(screenLayer, 27, red), QStringList());
        QCOMPARE(runs(screenLayer, 28, red), (QStringList{"49-56", "59-66"}));
        // B alone advances 11, and (100 - 11) / 2 = 44 puts it at 54, not under the B of the first
        // line.
        QCOMPARE(runs(screenLayer, 44, red), QStringList{"54-61"});
        QCOMPARE(runs(screenLayer, 59, red), QStringList{"54-61"});
    }

    // The width is that of the last line, up to a zero, 0x85 in GB2312 or 0x3000 in Unicode. ABCDE
    // cut to 3 bytes gives 10 + 11 + 7 = 28. A wide character adds 8 without the extra 2, so A and
    // a wide one give 18; with its second byte past maxLength it is left out, which gives 10.
    void measuring_data()
    {
        // clang-format off
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("width");
        QTest::newRow("AB") << 4 << QByteArray("AB") << 2 << 21;
        QTest::newRow("maximum length 3") << 4 << QByteArray("ABCDE") << 3 << 28;
        // The literal is split because \x85B would be read as a single hex escape.
        QTest::newRow("GB2312 0x85 ends") << 0 << QByteArray("A\x85" "B", 3) << 3 << 10;
        QTest::newRow("GB2312 wide") << 0 << QByteArray("A\xB0\xA1", 3) << 3 << 18;
        QTest::newRow("wide unit crossing the maximum") << 0 << QByteArray("A\xB0\xA1", 3) << 2 << 10;
        QTest::newRow("zero ends") << 4 << QByteArray("A\0B", 3) << 3 << 10;
        QTest::newRow("last of several lines") << 4 << QByteArray("AB\nC") << 4 << 7;
        QTest::newRow("Unicode ASCII and range") << 3 << QByteArray("\x00\x41\x4E\x00", 4) << 4 << 18;
        QTest::newRow("Unicode 0x3000 ends") << 3 << QByteArray("\x00\x41\x30\x00\x00\x41", 6) << 6 << 10;
        // clang-format on
    }
    void measuring()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, text);
        QFETCH(int, maxLength);
        QFETCH(int, width);
        const uint32_t font = startWithFont(textFont(encoding == 3 ? "UN" : "GB"));
        TextRequest r = request(font, uint16_t(encoding), text, 0, 10, 20, 109, 119);
        r.maxLength = uint16_t(maxLength);
        r.mode = 2;
        QCOMPARE(int(drawText(r)), width);
        QCOMPARE(int(lastLineWidth), width);
    }

    // A star advances 10 whatever it hides. Under GB2312 the newline gets no star, so the four
    // bytes give 3; under BIG5 and Unicode it gets one and the count is 4. Unicode units take two
    // bytes, hence 8 bytes for 4 stars.
    void maskedStars_data()
    {
        // clang-format off
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("stars");
        QTest::newRow("GB2312 abc") << 0 << QByteArray("abc") << 3;
        QTest::newRow("GB2312 ab newline c") << 0 << QByteArray("ab\nc") << 3;
        QTest::newRow("BIG5 ab newline c") << 2 << QByteArray("ab\nc") << 4;
        QTest::newRow("Unicode ab newline c") << 3 << QByteArray("\0a\0b\0\n\0c", 8) << 4;
        // clang-format on
    }
    void maskedStars()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, text);
        QFETCH(int, stars);
        const uint32_t font = startWithFont(textFont(encoding == 3 ? "UN" : "GB"));
        TextRequest r = request(font, uint16_t(encoding), text, 3, 0, 0, 199, 31);
        r.mode = 1;
        QCOMPARE(int(drawText(r)), stars * 10);
        QCOMPARE(runs(screenLayer, 0, red).size(), stars);
        r.mode = 2;
        // Mode 2 measures the real characters again: the newline splits the text and leaves c with
        // 10, while abc is 30.
        QCOMPARE(int(drawText(r)), text.contains('\n') ? 10 : 30);
    }

    void characterWiderThanTheBox()
    {
        const uint32_t font = startWithFont(textFont("AS", 30, 16));
        const QByteArray text("AWA");
        // The box x 10..35 has 26 columns: A fits with its advance of 10, but W needs 30 and would
        // not fit even on a line of its own.
        TextRequest r = request(font, 4, text, 3, 10, 0, 35, 63);
        r.glyphWidth = 30;
        r.mode = 2;
        QCOMPARE(int(drawText(r)), 0);
        r.mode = 0;
        drawText(r);
        // The glyphs of this font are 30 wide, yet A shows red in just the 10 columns of its
        // advance. The text ends at W: no second line starts in row 16, not even for the A after
        // it.
        QCOMPARE(runs(screenLayer, 0, red), QStringList{"10-19"});
        QCOMPARE(runs(screenLayer, 16, red), QStringList());
    }

    // A glyph of 24 rows in a box of 20 is refused in modes 0, 1 and 2: the result is 0 and even
    // the opaque background is left unpainted.
    void glyphTallerThanTheBox()
    {
        const uint32_t font = startWithFont(textFont("AS", 8, 24));
        const QByteArray text("AB");
        for (uint8_t mode : {0, 1, 2}) {
            TextRequest r = request(font, 4, text, 3, 10, 20, 109, 39);
            r.glyphHeight = 24;
            r.mode = mode;
            QCOMPARE(int(drawText(r)), 0);
        }
        QCOMPARE(screenLayer.pixelColor(10, 20).rgba(), 0u);
    }

    void encodingsWithoutGlyphs()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        QCOMPARE(int(drawText(request(font, 5, "AB", 3, 0, 0, 99, 15))), 0);
        QCOMPARE(screenLayer.pixelColor(0, 0).rgba(), 0u);
    }

    // Unlike a refused request, an empty text still paints its box.
    void emptyTextFillsTheBox()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        drawText(request(font, 4, QByteArray("\0", 1), 4, 10, 20, 109, 59));
        QCOMPARE(countIn(screenLayer, QRect(10, 20, 100, 40), blue), 100 * 40);
    }

    void restoredBackground()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        // Nothing else here is green, so the count shows that the box was filled from the restore
        // layer: 800 pixels less the 8 x 16 block.
        restoreLayer.fill(Qt::green);
        const QByteArray text("A");
        TextRequest r = request(font, 4, text, 3, 10, 20, 49, 39);
        r.background.opaque = 0;
        r.background.backgroundMode = 2;
        drawText(r);
        QCOMPARE(countIn(screenLayer, QRect(10, 20, 40, 20), qRgba(0, 255, 0, 255)), 40 * 20 - 8 * 16);
    }

    void reversedBoxIsQuick()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        QElapsedTimer clock;
        clock.start();
        // The second corner lies before the first. In unsigned 16-bit arithmetic 10 - 100 is
        // 65446, so a size taken that way would be huge. The drawing is not compared; the test
        // asks that this call and the 0xFFFF box below return in time.
        drawText(request(font, 4, QByteArray(500, 'A'), 4, 100, 100, 10, 10));
        const QByteArray text(500, 'A');
        TextBoxRequest b = textRequest<TextBoxRequest>(font, text);
        b.boxWidth = 0xFFFF;
        b.boxHeight = 0xFFFF;
        drawTextBox(b);
        QVERIFY(clock.elapsed() < 5000);
    }

    void manyLinesAreQuick()
    {
        const uint32_t font = startWithFont(textFont("AS"));
        QByteArray text;
        for (int i = 0; i < 2000; ++i) text += "AB\n";
        // With glyph height 0 the lines take up no rows, so waiting for the text to pass the
        // bottom edge would not cut the work short. Drawing, masking and the text box share one
        // limit of ten seconds per height.
        for (uint8_t h : {16, 0}) {
            QElapsedTimer clock;
            clock.start();
            TextRequest r = request(font, 4, text, 1, 0, 0, 239, 119);
            r.glyphHeight = h;
            drawText(r);
            r.mode = 1;
            drawText(r);
            TextBoxRequest b = textRequest<TextBoxRequest>(font, text, 8, h);
            b.boxWidth = 240;
            b.boxHeight = 120;
            drawTextBox(b);
            QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        }
    }

    // Alignments 10 and 11 take x as a point: 11 ends the 30 columns on it, 100 - 30 + 1 = 71, and
    // 10 spreads them over 86..115. Alignment 8 uses the box, whose right edge 109 gives 80 and
    // whose bottom gives row 20 + 40 - 16 = 44. A box of height 10 still gets its 16-row glyph,
    // where drawText() refuses one.
    void boxAtAPoint_data()
    {
        // clang-format off
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("columns");
        QTest::newRow("ends at the point") << 11 << 100 << 50 << 0 << 0 << 50 << "71-100";
        QTest::newRow("centred on the point") << 10 << 100 << 50 << 0 << 0 << 50 << "86-115";
        QTest::newRow("bottom right of a box") << 8 << 10 << 20 << 100 << 40 << 44 << "80-109";
        QTest::newRow("taller than its box") << 3 << 10 << 20 << 100 << 10 << 20 << "10-39";
        // clang-format on
    }
    void boxAtAPoint()
    {
        QFETCH(int, alignment);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, boxWidth);
        QFETCH(int, boxHeight);
        QFETCH(int, row);
        QFETCH(QString, columns);
        // A 30-wide solid glyph advancing 30 (wt 28 + 2).
        const uint32_t font = startWithFont(textFont("AS", 30, 16));
        const QByteArray text("W");
        TextBoxRequest b = textRequest<TextBoxRequest>(font, text, 30, 16);
        b.alignment = uint8_t(alignment);
        b.textColour = 0xF800;
        b.x = uint16_t(x);
        b.y = uint16_t(y);
        // A 0 in the data stands for a roomy 200 x 100 box.
        b.boxWidth = uint16_t(boxWidth ? boxWidth : 200);
        b.boxHeight = uint16_t(boxHeight ? boxHeight : 100);
        drawTextBox(b);
        QCOMPARE(runs(widgetLayer, row, red), QStringList{columns});
        QCOMPARE(runs(widgetLayer, row - 1, red), QStringList());
        QCOMPARE(int(lastLineWidth), 30);
    }

    // On rotated screens the box's text runs down, left or up, with its lines
    // stacking left, up or right; the glyphs stay upright.
    void rotatedBox_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVector<QPoint>>("corners");
        // Box (20, 10) 40 x 30; "A" an 8 x 8 block advancing 10.
        QTest::newRow("0") << 0 << 3 << QByteArray("AA") << QVector<QPoint>{{20, 10}, {30, 10}};
        QTest::newRow("1, pen down") << 1 << 3 << QByteArray("AA") << QVector<QPoint>{{52, 10}, {52, 20}};
        QTest::newRow("2, pen left") << 2 << 3 << QByteArray("AA") << QVector<QPoint>{{52, 32}, {42, 32}};
        QTest::newRow("3, pen up") << 3 << 3 << QByteArray("AA") << QVector<QPoint>{{20, 32}, {20, 22}};
        QTest::newRow("1, centred on the height") << 1 << 4 << QByteArray("AA") << QVector<QPoint>{{52, 15}, {52, 25}};
        QTest::newRow("1, lines against the height") << 1 << 3 << QByteArray("AAAA")
                                                     << QVector<QPoint>{{52, 10}, {52, 20}, {52, 30}, {44, 10}};
        QTest::newRow("3, lines stack right") << 3 << 3 << QByteArray("AAAA")
                                              << QVector<QPoint>{{20, 32}, {20, 22}, {20, 12}, {28, 32}};
        // clang-format on
    }
    void rotatedBox()
    {
        QFETCH(int, rotation);
        QFETCH(int, alignment);
        QFETCH(QByteArray, text);
        QFETCH(QVector<QPoint>, corners);
        const uint32_t font = startWithFont(textFont("AS", 8, 8));
        engineState.rotation = uint8_t(rotation);
        TextBoxRequest b = textRequest<TextBoxRequest>(font, text, 8, 8);
        b.alignment = uint8_t(alignment);
        b.textColour = 0xF800;
        b.x = 20;
        b.y = 10;
        b.boxWidth = 40;
        b.boxHeight = 30;
        widgetLayer.fill(Qt::transparent);
        drawTextBox(b);
        for (const QPoint &c : corners) {
            QCOMPARE(countIn(widgetLayer, QRect(c, QSize(8, 8)), red), 64);
            // Lines stacked sideways touch: (51, 10) is red when blocks stand at (52, 10) and (44,
            // 10). So it is enough that the left or the upper neighbour is not red.
            QVERIFY(widgetLayer.pixel(c - QPoint(1, 0)) != red || widgetLayer.pixel(c - QPoint(0, 1)) != red);
        }
        // The total rules out red pixels outside the listed blocks.
        QCOMPARE(countIn(widgetLayer, widgetLayer.rect(), red), 64 * corners.size());
    }

    // The text scrolls when it and the gap exceed the 100 columns, or when scrollMode is 1. The
    // strip is then the larger of text and window, plus the gap: 120 + 20 = 140, and for 80 + 30 =
    // 110 it is 100 + 30 = 130. At 60 + 30 = 90 the text stands still in a strip as wide as the
    // window, centred at (100 - 60) / 2 = 20.
    void scrollingStrip_data()
    {
        // clang-format off
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("scrollMode");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("scrolling");
        QTest::addColumn<int>("firstColumn");
        // "A" advances 10; the window is 100 wide.
        QTest::newRow("longer than the window") << 12 << 20 << 0 << 140 << 1 << 0;
        QTest::newRow("gap does not fit") << 8 << 30 << 0 << 130 << 1 << 0;
        QTest::newRow("stands still, centred") << 6 << 30 << 0 << 100 << 0 << 20;
        QTest::newRow("scroll mode") << 6 << 30 << 1 << 130 << 1 << 0;
        // clang-format on
    }
    void scrollingStrip()
    {
        QFETCH(int, characters);
        QFETCH(int, gap);
        QFETCH(int, scrollMode);
        QFETCH(int, strip);
        QFETCH(int, scrolling);
        QFETCH(int, firstColumn);
        const uint32_t font = startWithFont(textFont("AS"));
        const QByteArray text(characters, 'A');
        ScrollTextRequest r = textRequest<ScrollTextRequest>(font, text);
        r.alignment = 1;
        r.textColour = 0xF800;
        r.backgroundColour = 0x001F;
        r.opaque = 1;
        r.x1 = 0;
        r.x2 = 99;
        r.y1 = 10;
        r.y2 = 29;
        ScrollStrip slot;
        slot.gap = uint16_t(gap);
        slot.scrollMode = uint8_t(scrollMode);
        QCOMPARE(int(renderTextToImage(r, slot)), 0);
        QCOMPARE(int(slot.stripWidth), strip);
        QCOMPARE(int(slot.scrolling), scrolling);
        QCOMPARE(widgetLayer.width(), strip);
        QCOMPARE(widgetLayer.height(), 120);
        // Text row (19 - 16) / 2 = 1.
        QCOMPARE(runs(widgetLayer, 1, red).value(0), QString("%1-%2").arg(firstColumn).arg(firstColumn + 7));
        QCOMPARE(runs(widgetLayer, 0, red), QStringList());
    }

    // The same strip of 500 columns is refused with 1 on chip 1 and accepted with 0 on chip 10. A
    // refusal leaves the widget layer at 240 columns, although scrolling is already set to 1.
    void stripRefusedOnSmallChips_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("result");
        QTest::newRow("chip 1") << 1 << 1;
        QTest::newRow("chip 10") << 10 << 0;
        // clang-format on
    }
    void stripRefusedOnSmallChips()
    {
        QFETCH(int, chip);
        QFETCH(int, result);
        const uint32_t font = startWithFont(textFont("AS"), 240, 120, uint8_t(chip));
        const QByteArray text(49, 'A'); // 490 + gap 10 = 500 columns
        ScrollTextRequest r = textRequest<ScrollTextRequest>(font, text);
        r.x1 = 0;
        r.x2 = 99;
        r.y1 = 0;
        r.y2 = 99;
        ScrollStrip slot;
        slot.gap = 10;
        QCOMPARE(int(renderTextToImage(r, slot)), result);
        QCOMPARE(int(slot.scrolling), 1);
        QCOMPARE(widgetLayer.width(), result ? 240 : 500);
    }

    void stripBeyondTheLayerBoundIsRefused()
    {
        // Chip 10 accepts 500 columns in the test above, so what is refused here is the size. This
        // time stripWidth must read 0 as well.
        const uint32_t font = startWithFont(textFont("AS"), 240, 600, 10);
        const QByteArray text(6000, 'A'); // 60,000 columns: 36 million pixels
        ScrollTextRequest r = textRequest<ScrollTextRequest>(font, text);
        r.x2 = 99;
        r.y2 = 19;
        ScrollStrip slot;
        QCOMPARE(int(renderTextToImage(r, slot)), 1);
        QCOMPARE(widgetLayer.width(), 240);
        QCOMPARE(int(slot.stripWidth), 0);
    }

    void stripBackgroundWrapsAtTheOffset()
    {
        FlashImageWriter w;
        w.config.width = 200;
        w.config.height = 40;
        // Each pixel of the page picture holds its own column number, so a colour found in the
        // strip tells which page column it came from. C is a blank glyph and hides none of it.
        QVector<uint16_t> page;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) page.append(uint16_t(x));
        const uint32_t picture = w.append(pixels16(page, 200, false));
        w.addFonts({fontBinFileBytes(textFont("AS"))});
        startEngine(w.image());
        engineState.pageBackgroundAddress = picture;
        const QByteArray text(12, 'C');
        ScrollTextRequest r = textRequest<ScrollTextRequest>(w.fontAddress(0), text);
        r.x1 = 20;
        r.x2 = 119;
        r.y1 = 5;
        r.y2 = 24;
        r.scrollOffset = 90;
        ScrollStrip slot;
        slot.gap = 40; // 12 x 7 fits, with the gap it does not: 100 + 40
        renderTextToImage(r, slot);
        QCOMPARE(int(slot.stripWidth), 140);
        auto word = [](int x) { return colorFromWord(uint16_t(x), 0).rgba(); };
        // Strip column 90, the offset, lines up with the window's left edge at page column 20, so
        // the strip's last column 139 shows 69. There it wraps, and columns 0..49 go on with
        // 70..119. Column 60 lies outside the 100 visible columns and stays transparent.
        QCOMPARE(widgetLayer.pixelColor(90, 0).rgba(), word(20));
        QCOMPARE(widgetLayer.pixelColor(139, 0).rgba(), word(69));
        QCOMPARE(widgetLayer.pixelColor(0, 0).rgba(), word(70));
        QCOMPARE(widgetLayer.pixelColor(49, 19).rgba(), word(119));
        QCOMPARE(widgetLayer.pixelColor(60, 0).rgba(), 0u);
    }
};

QTEST_MAIN(TestText)
#include "tst_text.moc"
