/*
 * Checks the layer images and the primitives that draw on them: colour conversion, fills, blends,
 * lines, antialiased segments and the built-in text. Many tests call startScreen, which starts the
 * engine with blank global layers of a given size, then draw and read pixels back. The blending
 * tests instead work on images of their own and take QPainter or QImage as the reference. Colour
 * words are read according to engineState.colourMode, which some tests set directly, so the state
 * is reset before a test runs.
 */
#include "emulator/engine/builtinfont.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"

#include <QPainter>
#include <QtTest>

namespace {

// The flash image holds nothing but the configuration, with no page to draw, so the layers are
// still fully transparent when this returns.
void startScreen(uint16_t width, uint16_t height, uint8_t colourInterface = 0)
{
    FlashImageWriter w;
    w.config.width = width;
    w.config.height = height;
    w.config.colourInterface = colourInterface;
    startEngine(w.image());
}

QRgb rgbaAt(const QImage &image, int x, int y)
{
    // On a premultiplied image pixel() returns the stored, premultiplied value. Going through
    // pixelColor gives the plain colour, which can be compared with qRgba().
    return image.pixelColor(x, y).rgba();
}

// Rows that hold at least one pixel of colour (the built-in text's cells).
int columnsWith(const QImage &image, int y0, int y1, QRgb colour)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (image.pixelColor(x, y).rgba() == colour) {
                ++count;
                // A column counts once however many of its rows match, so the result is a width in
                // pixels. The row y1 itself is not searched.
                break;
            }
    return count;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    void layersAreTransparentAtScreenSize()
    {
        startScreen(320, 240);
        QCOMPARE(screenLayer.size(), QSize(320, 240));
        // The slide strip is three screens wide, 3 x 320 = 960, and one screen high.
        QCOMPARE(slideStripLayer.size(), QSize(960, 240));
        QCOMPARE(screenLayer.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(restoreLayer.pixel(17, 33), 0u);
    }

    // The widget layer set aside for a strip comes back blank at the
    // screen's size, whatever was drawn on it, by the primitives or round
    // them, and whatever stood in it meanwhile.
    void widgetLayerComesBackBlank_data()
    {
        QTest::addColumn<bool>("roundThePrimitives");
        QTest::newRow("primitives") << false;
        QTest::newRow("round them") << true;
    }
    void widgetLayerComesBackBlank()
    {
        QFETCH(bool, roundThePrimitives);
        startScreen(320, 240);
        fillWidgetLayerRect(10, 20, 30, 40, 0xF800);
        setWidgetLayerPixel(300, 200, 0x07E0);
        // Writes the stored pixel straight into the image, so the drawing functions never learn of
        // it. Blanking only the area they had touched would leave this pixel behind.
        if (roundThePrimitives) reinterpret_cast<QRgb *>(widgetLayer.scanLine(230))[5] = 0xFF0000FF;
        setWidgetLayerAside();
        // The temporary layer differs in both size and content, so if it survived the take-back,
        // the size check or the comparison with the blank image would fail.
        widgetLayer = newLayerImage(500, 240);
        fillWidgetLayerRect(0, 0, 500, 240, 0x001F);
        takeBlankWidgetLayerBack();
        QCOMPARE(widgetLayer.size(), QSize(320, 240));
        QImage blank(320, 240, QImage::Format_ARGB32_Premultiplied);
        blank.fill(0);
        QCOMPARE(widgetLayer, blank);
        // Drawn on again, it comes back blank again.
        fillWidgetLayerRect(0, 0, 5, 5, 0xFFFF);
        // This time nothing replaces the layer between the two calls, and it must still come back
        // blank.
        setWidgetLayerAside();
        takeBlankWidgetLayerBack();
        QCOMPARE(widgetLayer, blank);
    }

    void otherColourModesLeaveNoLayers()
    {
        startScreen(320, 240, 2);
        // With this colour interface the layer images are null, so the drawing functions below
        // must cope with an image that has no pixels.
        QVERIFY(screenLayer.isNull());
        QVERIFY(widgetLayer.isNull());
        fillScreenRect(0, 0, 10, 10, 0xF800); // a no-op, not a crash
        setWidgetLayerPixel(1, 1, 0xF800);
        drawBuiltinText(0, 0, 24, 0, 0xF800, 0, "A");
        QVERIFY(!colorFromWord(0xF800, 0).isValid());
    }

    void hugePanelIsCutToTheLargest()
    {
        // Uncut, one layer of this size would need 65535 x 65535 x 4 bytes, about 16 GiB, and the
        // strip three times that.
        startScreen(65535, 65535);
        QCOMPARE(screenLayer.size(), QSize(largestPanelSide, largestPanelSide));
        QCOMPARE(slideStripLayer.size(), QSize(3 * largestPanelSide, largestPanelSide));
        fillScreenRect(0, 0, 100, 100, 0xF800);
        // Each side is limited on its own: the width is cut while the height of 1400 stays.
        startScreen(4096, 1400);
        QCOMPARE(screenLayer.size(), QSize(largestPanelSide, 1400));
    }

    void colourWords_data()
    {
        // clang-format off
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("word");
        QTest::addColumn<int>("form");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << 0 << 0x0000u << 0 << QColor(0, 0, 0, 255);
        QTest::newRow("white") << 0 << 0xFFFFu << 0 << QColor(255, 255, 255, 255);
        QTest::newRow("red") << 0 << 0xF800u << 0 << QColor(255, 0, 0, 255);
        // Each channel holds 1 here. Five bits widen to 1 << 3 = 8 and six bits to 1 << 2 = 4,
        // with the top bits repeated below, which are 0 for so small a value.
        QTest::newRow("0x0821") << 0 << 0x0821u << 0 << QColor(8, 4, 8, 255);
        // Green is 40 of 63: 40 << 2 is 160, and its top two bits, 40 >> 4 = 2, fill the low end,
        // giving 162.
        QTest::newRow("0x051F") << 0 << 0x051Fu << 0 << QColor(0, 162, 255, 255);
        QTest::newRow("high bits ignored") << 0 << 0xABCD0821u << 0 << QColor(8, 4, 8, 255);
        // Form 2 in this mode has four bits each for alpha, red, green and blue. A digit is
        // widened by 17, so 1, 2, 3, 4 become alpha 17 and colour 34, 51, 68.
        QTest::newRow("4444 0x1234") << 0 << 0x1234u << 2 << QColor(34, 51, 68, 17);
        QTest::newRow("4444 red alpha 0") << 0 << 0x0F00u << 2 << QColor(255, 0, 0, 0);
        QTest::newRow("4444 0x8F00") << 0 << 0x8F00u << 2 << QColor(255, 0, 0, 136);
        QTest::newRow("888 orange") << 1 << 0xFF8000u << 0 << QColor(255, 128, 0, 255);
        QTest::newRow("888 alpha ignored in form 0") << 1 << 0x80FF8000u << 0 << QColor(255, 128, 0, 255);
        // The same word as in the row above; form 2 takes its top byte, 0x80, as alpha 128, where
        // form 0 ignores it.
        QTest::newRow("888 form 2") << 1 << 0x80FF8000u << 2 << QColor(255, 128, 0, 128);
        // clang-format on
    }
    void colourWords()
    {
        QFETCH(int, mode);
        QFETCH(uint, word);
        QFETCH(int, form);
        QFETCH(QColor, colour);
        engineState.colourMode = uint8_t(mode);
        QCOMPARE(colorFromWord(word, form).rgba(), colour.rgba());
    }

    void invalidColours_data()
    {
        // clang-format off
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("form");
        QTest::newRow("colour mode 2") << 2 << 0;
        QTest::newRow("form 1") << 0 << 1;
        QTest::newRow("form 3 on RGB888") << 1 << 3;
        // clang-format on
    }
    void invalidColours()
    {
        QFETCH(int, mode);
        QFETCH(int, form);
        engineState.colourMode = uint8_t(mode);
        QVERIFY(!colorFromWord(0xF800, form).isValid());
    }

    void invalidColourDrawsNothing()
    {
        startScreen(64, 64);
        fillScreenRect(0, 0, 64, 64, 0x001F);
        // The mode changes after the start, so the layer still exists and it is the invalid colour
        // alone that stops the second fill. The blue of the first fill must remain.
        engineState.colourMode = 2;
        fillScreenRect(0, 0, 64, 64, 0xF800);
        engineState.colourMode = 0;
        QCOMPARE(rgbaAt(screenLayer, 10, 10), qRgba(0, 0, 255, 255));
    }

    void fillsAreClippedToTheLayer()
    {
        startScreen(64, 32);
        // The sizes are chosen to overflow 16 bits: 60 + 0xFFFF would wrap to 59, left of the
        // start. The far edge must be worked out in a wider type and then cut to the layer.
        fillScreenRect(60, 30, 0xFFFF, 0xFFFF, 0xF800);
        QCOMPARE(rgbaAt(screenLayer, 63, 31), qRgba(255, 0, 0, 255));
        QCOMPARE(rgbaAt(screenLayer, 59, 31), 0u);
        fillWidgetLayerRect(0, 0, 0, 10, 0xF800);
        QCOMPARE(rgbaAt(widgetLayer, 0, 0), 0u);
    }

    // A blended rectangle gives what a painter's fill gives, inside the layer only.
    void blendedRectMatchesThePainter()
    {
        QImage mine(16, 8, QImage::Format_ARGB32_Premultiplied);
        mine.fill(QColor(200, 120, 40));
        // A half-transparent pixel in row 0, above the rectangle, which must come through
        // unchanged.
        mine.setPixelColor(0, 0, QColor(10, 200, 30, 128));
        QImage theirs = mine.copy();
        const QColor shade(0, 0, 0, 125);
        // Starts left of the image and runs past its right and bottom edges. What remains is
        // columns 0 to 15 and rows 2 to 7, the 16 x 6 rectangle that the painter fills.
        blendLayerRect(mine, -4, 2, 40, 40, shade);
        QPainter p(&theirs);
        p.fillRect(QRect(0, 2, 16, 6), shade);
        p.end();
        QCOMPARE(mine, theirs);
        // An invalid colour must leave the image as it was.
        blendLayerRect(mine, 0, 0, 16, 8, QColor());
        QCOMPARE(mine, theirs);
    }

    // The blend of drawImageAt must give exactly what a painter gives.
    void drawImageAtMatchesThePainter()
    {
        QImage mine(16, 16, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(16, 16, QImage::Format_ARGB32_Premultiplied);
        // The alphas include the extremes 0 and 255 and values next to them such as 1, 3 and 252,
        // where a different rounding of the premultiplied channels is most likely to show.
        const QColor unders[] = {QColor(255, 255, 255), QColor(10, 200, 30, 128), QColor(0, 0, 0, 0),
                                 QColor(77, 33, 250, 3)};
        const QColor overs[] = {QColor(0, 0, 0, 127),    QColor(255, 0, 0, 136),     QColor(13, 250, 7, 252),
                                QColor(200, 100, 50, 1), QColor(255, 255, 255, 255), QColor(9, 9, 9, 0)};
        for (const QColor &under : unders)
            for (const QColor &over : overs) {
                mine.fill(under);
                theirs.fill(under);
                // This overload blends a single pixel, so the reference is a painter's point at
                // the same place. Pixel (0, 0) is compared as well to show that nothing else
                // changed.
                drawImageAt(mine, 3, 4, over);
                QPainter p(&theirs);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.setPen(over);
                p.drawPoint(3, 4);
                p.end();
                QCOMPARE(mine.pixel(3, 4), theirs.pixel(3, 4));
                QCOMPARE(mine.pixel(0, 0), theirs.pixel(0, 0));
            }
    }

    void setPixelMatchesSetPixelColor()
    {
        QImage a(4, 4, QImage::Format_ARGB32_Premultiplied);
        // With alpha 4 the channels 1, 2 and 3 all round to 0 once multiplied: 3 x 4 / 255 is
        // about 0.05. Such values show whether both ways round alike.
        for (const QColor &c : {QColor(1, 2, 3, 4), QColor(200, 150, 100, 127), QColor(8, 4, 8)}) {
            a.setPixelColor(0, 0, c);
            QCOMPARE(premultipliedPixel(c), a.pixel(0, 0));
        }
    }

    void lines_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QVector<QPoint>>("pixels");
        QTest::newRow("point") << QPoint(5, 5) << QPoint(5, 5) << QVector<QPoint>{{5, 5}};
        QTest::newRow("flat") << QPoint(0, 0) << QPoint(3, 0) << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        // One pixel per row, both ends included. The exact x in row 1 is 1.5 and in row 3 is 0.5;
        // on such ties the line stays in the column it came from.
        QTest::newRow("steep back") << QPoint(2, 0) << QPoint(0, 4)
                                    << QVector<QPoint>{{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}};
        // clang-format on
    }
    void lines()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QVector<QPoint>, pixels);
        startScreen(16, 16);
        drawWidgetLayerLine(uint16_t(from.x()), uint16_t(from.y()), uint16_t(to.x()), uint16_t(to.y()), 0xFFFF);
        QVector<QPoint> set;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (widgetLayer.pixel(x, y)) set.append(QPoint(x, y));
        auto byRow = [](const QPoint &a, const QPoint &b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
        // The scan above collects pixels row by row, while the table lists them along the line, so
        // the expected list is sorted the same way. Comparing whole lists also catches extra
        // pixels.
        std::sort(pixels.begin(), pixels.end(), byRow);
        QCOMPARE(set, pixels);
    }

    void thickLine()
    {
        startScreen(40, 40);
        drawWidgetLayerThickLine(10, 10, 20, 30, 0xFFFF, 3);
        // Thickness 3 extends downwards from the line: from (10, 10) it reaches row 12, and from
        // (20, 30) it reaches row 32 but not 33.
        QVERIFY(widgetLayer.pixel(10, 12) != 0);
        QVERIFY(widgetLayer.pixel(20, 32) != 0);
        QCOMPARE(widgetLayer.pixel(9, 12), 0u);
        QCOMPARE(widgetLayer.pixel(20, 33), 0u);
        QImage before = widgetLayer;
        drawWidgetLayerThickLine(0, 0, 5, 5, 0xFFFF, 0);
        QCOMPARE(widgetLayer, before);
    }

    void blendedPixel_data()
    {
        // clang-format off
        QTest::addColumn<float>("coverage");
        QTest::addColumn<uint>("result");
        // Black at half coverage over white gives 255 x 0.5 = 127.5, rounded up to 128.
        QTest::newRow("half") << 0.5f << uint(qRgba(128, 128, 128, 255));
        QTest::newRow("full replaces") << 1.0f << uint(qRgba(0, 0, 0, 255));
        QTest::newRow("none") << 0.0f << uint(qRgba(255, 255, 255, 255));
        QTest::newRow("negative") << -0.5f << uint(qRgba(255, 255, 255, 255));
        // Every ordered comparison with NaN is false, so a check such as coverage <= 0 would let
        // it through to the blend.
        QTest::newRow("NaN") << std::nanf("") << uint(qRgba(255, 255, 255, 255));
        // clang-format on
    }
    void blendedPixel()
    {
        QFETCH(float, coverage);
        QFETCH(uint, result);
        startScreen(8, 8);
        widgetLayer.fill(Qt::white);
        blendWidgetLayerPixel(2, 2, coverage, 0x0000);
        QCOMPARE(uint(widgetLayer.pixel(2, 2)), result);
    }

    // Round-ended thick segments, antialiased at their edge: a pixel as far
    // from the segment as the radius is half covered.
    void antialiasedSegment_data()
    {
        // clang-format off
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<float>("radius");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<float>("coverage");
        QTest::newRow("on the segment") << QPointF(4, 10) << QPointF(20, 10) << 2.0f << QPoint(12, 10) << 1.0f;
        // The rows fit a coverage of radius + 0.5 - distance, held between 0 and 1. This pixel is
        // 2 from the segment, so 2 + 0.5 - 2 = 0.5; one row further down it falls to 0.
        QTest::newRow("at the radius") << QPointF(4, 10) << QPointF(20, 10) << 2.0f << QPoint(12, 12) << 0.5f;
        QTest::newRow("past the radius") << QPointF(4, 10) << QPointF(20, 10) << 2.0f << QPoint(12, 13) << 0.0f;
        QTest::newRow("round end") << QPointF(4, 10) << QPointF(20, 10) << 2.0f << QPoint(22, 10) << 0.5f;
        QTest::newRow("past the end") << QPointF(4, 10) << QPointF(20, 10) << 2.0f << QPoint(23, 10) << 0.0f;
        QTest::newRow("slanted") << QPointF(2, 2) << QPointF(20, 20) << 1.0f << QPoint(11, 11) << 1.0f;
        QTest::newRow("radius 0") << QPointF(5, 10) << QPointF(15, 10) << 0.0f << QPoint(10, 10) << 0.5f;
        // Tip and tail on one point: a round dot.
        QTest::newRow("dot centre") << QPointF(10, 10) << QPointF(10, 10) << 3.0f << QPoint(10, 10) << 1.0f;
        // A segment of no length has no direction, and projecting onto it would divide by zero, so
        // the distance is taken from the point: 13 - 10 = 3, equal to the radius.
        QTest::newRow("dot edge") << QPointF(10, 10) << QPointF(10, 10) << 3.0f << QPoint(13, 10) << 0.5f;
        QTest::newRow("dot outside") << QPointF(10, 10) << QPointF(10, 10) << 3.0f << QPoint(14, 10) << 0.0f;
        QTest::newRow("partly off the layer") << QPointF(-5, -5) << QPointF(3, 3) << 2.0f << QPoint(2, 2) << 1.0f;
        QTest::newRow("not finite") << QPointF(qInf(), 3) << QPointF(3, 3) << 2.0f << QPoint(3, 3) << 0.0f;
        // clang-format on
    }
    void antialiasedSegment()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(float, radius);
        QFETCH(QPoint, pixel);
        QFETCH(float, coverage);
        startScreen(32, 32);
        widgetLayer.fill(Qt::white);
        // The corner pixel serves as the reference: it is blended with the expected coverage by
        // the single-pixel function, so both sides round alike. A new row must keep its segment
        // away from (31, 31).
        blendWidgetLayerPixel(31, 31, coverage, 0xF800);
        drawAntialiasedSegment(float(from.x()), float(from.y()), float(to.x()), float(to.y()), radius, 0xF800);
        QCOMPARE(uint(widgetLayer.pixel(pixel)), uint(widgetLayer.pixel(31, 31)));
    }

    void needleTriangle()
    {
        startScreen(32, 32);
        drawWidgetLayerTriangle(2, 2, 20, 2, 2, 20, 0x07E0);
        // The slanted side runs along x + y = 22, so (5, 5) lies inside and (25, 25) outside.
        QCOMPARE(rgbaAt(widgetLayer, 5, 5), qRgba(0, 255, 0, 255));
        QCOMPARE(rgbaAt(widgetLayer, 25, 25), 0u);
    }

    void sideOfLine_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<bool>("side");
        // Rows grow downwards, so y = 15 is below the line at y = 10. A point on the line counts
        // as not being on that side.
        QTest::newRow("below") << QPoint(5, 15) << true;
        QTest::newRow("above") << QPoint(5, 5) << false;
        QTest::newRow("on") << QPoint(5, 10) << false;
        // clang-format on
    }
    void sideOfLine()
    {
        QFETCH(QPoint, p);
        QFETCH(bool, side);
        // The leading :: is needed because this slot has the same name and hides the function
        // under test.
        QCOMPARE(::sideOfLine(0, 10, 10, 10, uint16_t(p.x()), uint16_t(p.y())), side);
    }

    void builtinTextWrapsAtTheScreenEdge()
    {
        startScreen(480, 100);
        const QByteArray text(45, 'H');
        drawBuiltinText(0, 10, 24, 0, 0xF800, 0x001F, text.constData());
        const QRgb red = qRgba(255, 0, 0, 255), blue = qRgba(0, 0, 255, 255);
        // 40 cells of 12 pixels fill the first line; the next starts at (0, 34).
        QCOMPARE(columnsWith(screenLayer, 10, 34, blue), 480);
        QCOMPARE(columnsWith(screenLayer, 34, 58, blue), 5 * 12);
        QVERIFY(columnsWith(screenLayer, 10, 34, red) > 0);
        QCOMPARE(rgbaAt(screenLayer, 0, 9), 0u);
        // Five cells of 12 pixels end at column 59, so column 60 is the first one the second line
        // leaves untouched.
        QCOMPARE(rgbaAt(screenLayer, 60, 40), 0u);
    }

    void builtinTextStopsBelowTheScreen()
    {
        startScreen(48, 40);
        drawBuiltinText(0, 0, 24, 0, 0xF800, 0x001F, "ABCDEFGH");
        // Four cells fit the first line; the second line would end at row 48.
        QCOMPARE(columnsWith(screenLayer, 0, 24, qRgba(0, 0, 255, 255)), 48);
        // Row 30 is on the 40-row screen, yet stays blank: a line that does not fit in full is
        // left out, not cut.
        QCOMPARE(rgbaAt(screenLayer, 0, 30), 0u);
    }

    void builtinTextEndsAtATab()
    {
        startScreen(200, 40);
        drawBuiltinText(0, 0, 24, 0, 0xF800, 0x001F, "A\tB");
        // One cell of 12 pixels: neither the tab nor the B after it is drawn.
        QCOMPARE(columnsWith(screenLayer, 0, 24, qRgba(0, 0, 255, 255)), 12);
    }

    void builtinGlyphMatchesItsTable()
    {
        startScreen(64, 64);
        drawBuiltinText(0, 0, 16, 0, 0xFFFF, 0x0000, "A");
        // The table starts at the space, code 32, with 16 bytes a glyph, one per row and the
        // leftmost pixel in the highest bit. 'A' is 65, so its glyph begins at byte 33 x 16 = 528.
        const uint8_t *glyph = builtinFont16 + ('A' - 32) * 16;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool set = glyph[r] & (0x80 >> c);
                QCOMPARE(rgbaAt(screenLayer, c, r), set ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255));
            }
    }

    void builtinTextOverThePageBackground()
    {
        FlashImageWriter w;
        w.config.width = 64;
        w.config.height = 32;
        const uint32_t picture = w.append(pixels16(QVector<uint16_t>(64 * 32, 0x07E0), 64, false));
        startEngine(w.image());
        engineState.pageBackgroundAddress = picture;
        // With the fourth argument 1 the cell's background comes from the page picture. A space
        // sets no pixels of its own, so green must show and not the blue passed as background.
        drawBuiltinText(0, 0, 12, 1, 0xF800, 0x001F, " ");
        QCOMPARE(rgbaAt(screenLayer, 2, 2), qRgba(0, 255, 0, 255));
    }

    void otherBuiltinSizesDrawNoGlyph()
    {
        startScreen(64, 64);
        drawBuiltinText(0, 0, 20, 0, 0xF800, 0x001F, "A");
        QCOMPARE(rgbaAt(screenLayer, 0, 0), 0u);
        // For this size the cell's background lands on the widget layer, while the screen layer
        // stays clear.
        QCOMPARE(rgbaAt(widgetLayer, 0, 0), qRgba(0, 0, 255, 255));
    }

    void deviceFill()
    {
        QImage view(10, 10, QImage::Format_ARGB32);
        view.fill(Qt::white);
        drawImageOnDevice(&view, 2, 2, 3, 3, QColor(0, 0, 0, 255));
        QCOMPARE(view.pixel(3, 3), qRgba(0, 0, 0, 255));
        QCOMPARE(view.pixel(6, 6), qRgba(255, 255, 255, 255));
    }
};

QTEST_MAIN(TestLayers)
#include "tst_layers.moc"
