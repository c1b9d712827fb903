/*
 * Checks how the engine finds a glyph in a flash font and paints it, using fonts whose pixels tell
 * which slot was read. A test builds a FontBinFixture, lets startWithFont put it in an image and
 * start the engine, then draws through renderGlyphsToImage with a GlyphPixels or renderGlyphs with
 * a GlyphCell. The results are read back from the shared layers widgetLayer and screenLayer. They
 * outlive a test, so init resets the engine state first, and a test that draws twice must allow
 * for its earlier pixels.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/layers.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// W = 16, H = 1, one bit: the row of glyph slot k spells k in 16 bits, so a
// drawn glyph tells which slot was read.
QByteArray slotBytes(int k)
{
    // High byte first, to match drawnSlot, where column 0 is bit 15: slot 285 is 0x011D and gives
    // the bytes 01 1D.
    const char b[2] = {char(k >> 8), char(k & 0xFF)};
    return QByteArray(b, 2);
}

// Numbers all slots in one run: the 95 ASCII glyphs take 0 to 94 and table slot i takes 95 + i, so
// the first code of a table reads back as 95.
FontBinFixture indexFont(const QByteArray &tag, int tableSlots, uint16_t first = 0, uint16_t last = 0)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = 16;
    f.height = 1;
    f.firstCode = first;
    f.lastCode = last;
    f.tableSlots = tableSlots;
    for (uint16_t c = 0x20; c <= 0x7E; ++c) f.ascii[c] = slotBytes(c - 32);
    for (int i = 0; i < tableSlots; ++i) f.table[i] = slotBytes(95 + i);
    for (int i = 0; i < tableSlots; ++i) f.tableWidths[i] = uint8_t(i % 200);
    return f;
}

uint32_t startWithFont(const FontBinFixture &font, uint16_t width = 64, uint16_t height = 64)
{
    FlashImageWriter w;
    w.config.width = width;
    w.config.height = height;
    w.addFonts({fontBinFileBytes(font)});
    startEngine(w.image());
    return w.fontAddress(0);
}

GlyphFont fontOf(uint32_t address, uint8_t encoding, uint8_t w, uint8_t h, uint8_t bpp)
{
    GlyphFont f;
    f.encoding = encoding;
    f.fontAddress = address;
    f.glyphWidth = w;
    f.glyphHeight = h;
    f.bppCode = bpp;
    return f;
}

// White glyph pixels of a cell width.
GlyphPixels whitePixels(const GlyphFont &font, uint16_t cellWidth)
{
    GlyphPixels g;
    g.font = font;
    g.textColour = 0xFFFF;
    g.cellWidth = cellWidth;
    return g;
}

// The slot number that the glyph at the origin of widgetLayer spells.
int drawnSlot()
{
    // Counts only opaque white, so the glyph has to be drawn in 0xFFFF on a layer with no white of
    // its own. Slot 33 lights columns 10 and 15.
    int k = 0;
    for (int c = 0; c < 16; ++c)
        if (widgetLayer.pixel(c, 0) == qRgba(255, 255, 255, 255)) k |= 0x8000 >> c;
    return k;
}

QRgb at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

} // namespace

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    // GB2312 has 94 codes to a row, so B0A1 is 95 + 15 * 94 = 1505. GBK has 190 and skips 0x7F:
    // 817E is 95 + 62, 8180 is 95 + 63 and 8240 is 95 + 190. BIG5 A440 lies 480 slots into the
    // table and A4A1 65 further; the second byte 0x90, between the two ranges, reads the same slot
    // as 0x40. Unicode counts from the font's first code.
    void glyphIndex_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("c0");
        QTest::addColumn<int>("c1");
        QTest::addColumn<int>("slot");
        QTest::newRow("ASCII A") << QByteArray("AS") << 4 << 0x41 << 0 << 33;
        QTest::newRow("GB2312 A1A1") << QByteArray("GB") << 0 << 0xA1 << 0xA1 << 95;
        QTest::newRow("GB2312 B0A1") << QByteArray("GB") << 0 << 0xB0 << 0xA1 << 1505;
        QTest::newRow("GBK 8140") << QByteArray("GK") << 1 << 0x81 << 0x40 << 95;
        QTest::newRow("GBK 817E") << QByteArray("GK") << 1 << 0x81 << 0x7E << 157;
        QTest::newRow("GBK 8180") << QByteArray("GK") << 1 << 0x81 << 0x80 << 158;
        QTest::newRow("GBK 8240") << QByteArray("GK") << 1 << 0x82 << 0x40 << 285;
        QTest::newRow("BIG5 A440") << QByteArray("BG") << 2 << 0xA4 << 0x40 << 575;
        QTest::newRow("BIG5 A4A1") << QByteArray("BG") << 2 << 0xA4 << 0xA1 << 640;
        QTest::newRow("BIG5 second byte 0x90") << QByteArray("BG") << 2 << 0xA4 << 0x90 << 575;
        QTest::newRow("Unicode first code") << QByteArray("UN") << 3 << 0x4E << 0x00 << 95;
        QTest::newRow("Unicode next code") << QByteArray("UN") << 3 << 0x4E << 0x05 << 100;
        // clang-format on
    }
    void glyphIndex()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, encoding);
        QFETCH(int, c0);
        QFETCH(int, c1);
        QFETCH(int, slot);
        const uint32_t font = startWithFont(indexFont(tag, 1600, 0x4E00, 0x4E00 + 1599));
        GlyphPixels g = whitePixels(fontOf(font, uint8_t(encoding), 16, 1, 0), 16);
        g.bytes[0] = uint8_t(c0);
        g.bytes[1] = uint8_t(c1);
        renderGlyphsToImage(g);
        QCOMPARE(drawnSlot(), slot);
    }

    // The widths replace those of indexFont, so 0x4E02, two codes past the first, must give 33.
    // The glyph of 0x4E01 is slot 95 + 1 = 96: the width bytes must not shift the lookup.
    void unicodeWithWidthBytes()
    {
        FontBinFixture f = indexFont("un", 3, 0x4E00, 0x4E02);
        f.tableWidths = {{0, 11}, {1, 22}, {2, 33}};
        const uint32_t font = startWithFont(f);
        const uint32_t g = glyphByteCount(16, 1, 0);
        QCOMPARE(unicodeGlyphWidth(font, g, 0x4E00, 0x4E00), uint8_t(11));
        QCOMPARE(unicodeGlyphWidth(font, g, 0x4E00, 0x4E02), uint8_t(33));
        GlyphPixels p = whitePixels(fontOf(font, 6, 16, 1, 0), 16);
        p.bytes[0] = 0x4E;
        p.bytes[1] = 0x01;
        renderGlyphsToImage(p);
        QCOMPARE(drawnSlot(), 96);
    }

    // 0x0041 is listed twice, as records 0 and 2. A search by code stops at the first, so record 2
    // is reached only by its number, and an unlisted code gives -1.
    void customCodesFindTheirFirstRecord()
    {
        FontBinFixture f;
        f.tag = "SS";
        f.width = 16;
        f.height = 1;
        f.listed = {{0x0041, 7, slotBytes(1000)}, {0x4E2D, 8, slotBytes(1001)}, {0x0041, 9, slotBytes(1002)}};
        const uint32_t font = startWithFont(f);
        const std::vector<uint16_t> codes = readCodeTable(font);
        QCOMPARE(int(codes.size()), 3);
        QCOMPARE(findCodeRecord(codes, 0x0041), 0);
        QCOMPARE(findCodeRecord(codes, 0x4E2D), 1);
        QCOMPARE(findCodeRecord(codes, 0x1234), -1);
        QCOMPARE(customGlyphWidth(font, 3, 2, 1), uint8_t(8));

        GlyphCell cell;
        cell.font = fontOf(font, 9, 16, 1, 0);
        cell.textColour = 0xFFFF;
        cell.background.opaque = 1;
        cell.cellWidth = 16;
        cell.bytes[0] = 0x4E;
        cell.bytes[1] = 0x2D;
        renderGlyphs(cell);
        QCOMPARE(drawnSlot(), 1001);

        // The next drawing has no opaque background, so old pixels could stay: slots 1001 and 1002
        // over each other would read as 1003.
        widgetLayer.fill(Qt::transparent);
        // This path takes an address already past the first 9 bytes and the three two-byte codes,
        // and a record number in place of a code.
        GlyphPixels p = whitePixels(fontOf(font + 9 + 2 * 3, 9, 16, 1, 0), 16);
        p.record = 2;
        renderGlyphsToImage(p);
        QCOMPARE(drawnSlot(), 1002);
    }

    // Pixels are packed from the high bits down: 0x1B holds the levels 0, 1, 2, 3 and 0x7F 0x0E
    // holds 7, 15, 0, 14. At 2 bits, level 1 is a quarter of white: 31 / 4 = 7 and 63 / 4 = 15,
    // which makes 0x39E7. At 4 bits the steps are fifteenths: level 7 gives 31 * 7 / 15 = 14 and
    // 63 * 7 / 15 = 29, which makes 0x73AE.
    void opaqueEdges_data()
    {
        // clang-format off
        QTest::addColumn<int>("bpp");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QVector<uint>>("words");
        QTest::newRow("2 bits") << 1 << QByteArray("\x1B", 1) << QVector<uint>{0x0000, 0x39E7, 0x7BEF, 0xFFFF};
        QTest::newRow("4 bits") << 2 << QByteArray("\x7F\x0E", 2) << QVector<uint>{0x73AE, 0xFFFF, 0x0000, 0xE75C};
        // clang-format on
    }
    void opaqueEdges()
    {
        QFETCH(int, bpp);
        QFETCH(QByteArray, row);
        QFETCH(QVector<uint>, words);
        FontBinFixture f;
        f.tag = "AS";
        f.width = 4;
        f.height = 1;
        f.bppCode = uint8_t(bpp);
        f.ascii['A'] = row;
        const uint32_t font = startWithFont(f);
        widgetLayer.fill(Qt::blue);
        GlyphPixels g = whitePixels(fontOf(font, 4, 4, 1, uint8_t(bpp)), 4);
        g.backgroundColour = 0x0000;
        g.opaque = 1;
        g.bytes[0] = 'A';
        renderGlyphsToImage(g);
        for (int c = 0; c < 4; ++c) QCOMPARE(at(widgetLayer, c, 0), colorFromWord(words[c], 0).rgba());
    }

    // Without an opaque background a level blends with what the layer holds. The alphas expected
    // here are 18 a level, 14 * 18 = 252 and 7 * 18 = 126, while 15 is full white and 0 leaves the
    // black.
    void translucentEdges()
    {
        FontBinFixture f;
        f.tag = "AS";
        f.width = 4;
        f.height = 1;
        f.bppCode = 2;
        f.ascii['A'] = QByteArray("\xEF\x07", 2); // 14, 15, 0, 7
        const uint32_t font = startWithFont(f);
        widgetLayer.fill(Qt::black);
        GlyphPixels g = whitePixels(fontOf(font, 4, 4, 1, 2), 4);
        g.bytes[0] = 'A';
        renderGlyphsToImage(g);
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::black);
        drawImageAt(expected, 0, 0, QColor(255, 255, 255, 252));
        QCOMPARE(widgetLayer.pixel(0, 0), expected.pixel(0, 0));
        QCOMPARE(at(widgetLayer, 1, 0), qRgba(255, 255, 255, 255));
        QCOMPARE(at(widgetLayer, 2, 0), qRgba(0, 0, 0, 255));
        expected.fill(Qt::black);
        drawImageAt(expected, 0, 0, QColor(255, 255, 255, 126));
        QCOMPARE(widgetLayer.pixel(3, 0), expected.pixel(0, 0));
    }

    // The cell's 10 columns cut the 12 of the glyph: from x 3 it fills columns 3 to 12, and 13
    // stays empty.
    void narrowCellCutsTheGlyph()
    {
        FontBinFixture f;
        f.tag = "AS";
        f.width = 12;
        f.height = 1;
        f.ascii['A'] = QByteArray("\xFF\xF0", 2);
        const uint32_t font = startWithFont(f);
        GlyphPixels g = whitePixels(fontOf(font, 4, 12, 1, 0), 10);
        g.bytes[0] = 'A';
        g.x = 3;
        renderGlyphsToImage(g);
        QVERIFY(widgetLayer.pixel(12, 0) != 0);
        QCOMPARE(widgetLayer.pixel(13, 0), 0u);
        QCOMPARE(widgetLayer.pixel(2, 0), 0u);
    }

    // Only the glyph's top left pixel is lit. In the 4 x 2 cell at (10, 20) it turns red, the rest
    // up to (13, 21) shows the green of restoreLayer, and column 14 is outside. The second, opaque
    // cell must cover the red pixel with blue.
    void cellBackgrounds()
    {
        FontBinFixture f;
        f.tag = "AS";
        f.width = 2;
        f.height = 2;
        f.ascii['A'] = QByteArray("\x80\x00", 2);
        const uint32_t font = startWithFont(f);
        restoreLayer.fill(Qt::green);
        GlyphCell cell;
        cell.font = fontOf(font, 4, 2, 2, 0);
        cell.textColour = 0xF800;
        cell.background.backgroundMode = 2;
        cell.x = 10;
        cell.y = 20;
        cell.cellWidth = 4;
        cell.bytes[0] = 'A';
        renderGlyphs(cell);
        QCOMPARE(at(screenLayer, 10, 20), qRgba(255, 0, 0, 255));
        QCOMPARE(at(screenLayer, 13, 21), qRgba(0, 255, 0, 255));
        QCOMPARE(at(screenLayer, 14, 21), 0u);
        cell.background.opaque = 1;
        cell.background.backgroundColour = 0x001F;
        cell.font.bppCode = 3; // no pixels, but the cell is still put on the screen
        renderGlyphs(cell);
        QCOMPARE(at(screenLayer, 10, 20), qRgba(0, 0, 255, 255));
    }

    // A row of 255 pixels at 4 bits needs 127.5 bytes, rounded up to 128. 0x9A gives the levels 9
    // and 10, so there are no empty pixels to skip, and the cell width of 0xFFFF must not set the
    // amount of work.
    void largeGlyphsAreQuick()
    {
        FontBinFixture f;
        f.tag = "AS";
        f.width = 255;
        f.height = 255;
        f.bppCode = 2;
        f.ascii['A'] = QByteArray(255 * 128, '\x9A');
        const uint32_t font = startWithFont(f, 320, 320);
        QElapsedTimer clock;
        clock.start();
        GlyphPixels g = whitePixels(fontOf(font, 4, 255, 255, 2), 0xFFFF);
        g.bytes[0] = 'A';
        renderGlyphsToImage(g);
        GlyphCell cell;
        cell.font = g.font;
        cell.cellWidth = 300;
        cell.bytes[0] = 'A';
        cell.background.opaque = 1;
        renderGlyphs(cell);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(widgetLayer.pixel(254, 254) != 0);
    }

    // The address is 16 bytes below the end of the 32-bit range, so adding the offset of record
    // 0xFFFF runs past that end. Erased flash reads as 0xFF, hence a code count of 0xFFFF.
    void fontsPastTheImageDrawErasedFlash()
    {
        startEngine(FlashImageWriter().image());
        GlyphPixels g;
        g.font = fontOf(0xFFFFFFF0u, 9, 16, 16, 2);
        g.cellWidth = 16;
        g.record = 0xFFFF;
        renderGlyphsToImage(g);
        g.font.encoding = 6;
        renderGlyphsToImage(g);
        QVERIFY(readCodeTable(0xFFFFFFF0u).size() == 0xFFFF);
    }
};

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
