/*
 * Checks how picture bytes become colours and how pictures, keyed, translucent and compressed ones
 * included, reach the layers. Most tests append pixels or a palette run-length container to a
 * FlashImageWriter, start the engine on its image and pass the returned address to a draw call.
 * drawPicture writes the pixels to a layer, while drawPictureKeyed first puts them over a backdrop
 * layer. Results are read back pixel by pixel, and some tests also check engineState, since a draw
 * leaves values there that later copies depend on. Layers are filled before a draw where the test
 * must tell untouched pixels from painted ones.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "foundation/common/binio.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/paletterledecoder.h"

#include <QtTest>

namespace {

const QRgb red = qRgba(255, 0, 0, 255);
const QRgb green = qRgba(0, 255, 0, 255);
const QRgb blue = qRgba(0, 0, 255, 255);
const QRgb white = qRgba(255, 255, 255, 255);

// Returns the colour not premultiplied, so translucent pixels compare with the qRgba constants. An
// untouched transparent pixel reads as 0.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

// Looks at one column over the full height of the image, which tells how many rows of a one-colour
// picture were drawn.
int rowsWith(const QImage &image, int x, QRgb colour)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        if (at(image, x, y) == colour) ++rows;
    return rows;
}

// A writer with the screen size and chip set; pictures are appended by tests.
FlashImageWriter screen(uint16_t width, uint16_t height, uint8_t chip = 4, uint8_t flash = 0x02)
{
    // The settings are put in before any picture is appended, and the image is built later by the
    // test. Tests of padded rows pass 0x82 as flash instead of the default.
    FlashImageWriter w;
    w.config.width = width;
    w.config.height = height;
    w.config.chip = chip;
    w.config.flash = flash;
    return w;
}

// 3 x 2 pixels in one block: pairs (1, 0) and (3, 1), or the same raw.
QByteArray smallContainer(int kind, uint8_t format, uint16_t first, uint16_t second)
{
    // Row 0 is first, first, second and row 1 is second three times. The run of four therefore
    // crosses the row end, and a pair stores its length minus one: 2 becomes 1 and 4 becomes 3.
    const QVector<uint16_t> stream{first, first, second, second, second, second};
    return paletteRleContainer(stream, 3, 2, format, kind);
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    void pixelDecoding_data()
    {
        // clang-format off
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("swap");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QColor>("colour");
        // The explicit length is needed, because the data begins with a zero byte that would end a
        // C string. Read low byte first, the two bytes are 0xF800, full red.
        QTest::newRow("565 red") << 0 << 0 << 0 << 0 << QByteArray("\x00\xF8", 2) << QColor(255, 0, 0);
        // Swapped, the same bytes are 0x00F8: red 0, green 7 and blue 24. Scaled to 255 these are
        // 7 x 255 / 63 = 28 and 24 x 255 / 31 = 197, fractions dropped.
        QTest::newRow("565 swapped") << 0 << 0 << 1 << 0 << QByteArray("\x00\xF8", 2) << QColor(0, 28, 197);
        // 0x0821 has the value 1 in all three channels, which scales to 8, 4 and 8. The decoder
        // returns that colour as it is and doesn't turn it into black.
        QTest::newRow("keyed reads as 0") << 0 << 0 << 0 << 1 << QByteArray("\x21\x08", 2) << QColor(8, 4, 8);
        // The editors store keyed pixels low byte first whatever Byte Swap says.
        QTest::newRow("keyed not swapped") << 0 << 0 << 1 << 1 << QByteArray("\x00\xF8", 2) << QColor(255, 0, 0);
        QTest::newRow("4444") << 0 << 0 << 0 << 2 << QByteArray("\x00\x80", 2) << QColor(0, 0, 0, 136);
        // The word is 0x1234: alpha 1, red 2, green 3 and blue 4, each times 17. Byte Swap is on
        // and has no effect here.
        QTest::newRow("4444 not swapped") << 0 << 0 << 1 << 2 << QByteArray("\x34\x12", 2) << QColor(34, 51, 68, 17);
        // Stored as blue, green, red, alpha.
        QTest::newRow("8888") << 0 << 0 << 0 << 6 << QByteArray("\x03\x02\x01\x80", 4) << QColor(1, 2, 3, 128);
        // A 565 word followed by an alpha byte, 0x40 = 64. Byte Swap is on here too, and the word
        // is still read low byte first.
        QTest::newRow("8565") << 0 << 0 << 1 << 8 << QByteArray("\x00\xF8\x40", 3) << QColor(255, 0, 0, 64);
        QTest::newRow("888") << 1 << 0 << 0 << 0 << QByteArray("\x03\x02\x01", 3) << QColor(1, 2, 3);
        // In colour mode 1 chip 5 reads a fourth byte as alpha, where other chips read three. It
        // does the same for format 2, which is a 16-bit word on the chip of the row above.
        QTest::newRow("888 chip 5") << 1 << 5 << 0 << 0 << QByteArray("\x03\x02\x01\x40", 4) << QColor(1, 2, 3, 64);
        QTest::newRow("888 4444") << 1 << 0 << 0 << 2 << QByteArray("\x34\x12", 2) << QColor(34, 51, 68, 17);
        QTest::newRow("888 4444 chip 5") << 1 << 5 << 0 << 2 << QByteArray("\x03\x02\x01\x40", 4)
                                         << QColor(1, 2, 3, 64);
        // clang-format on
    }
    void pixelDecoding()
    {
        QFETCH(int, colourMode);
        QFETCH(int, chip);
        QFETCH(int, swap);
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QColor, colour);
        // The image holds nothing but the pixel's bytes, so the settings are written straight into
        // engineState.
        loadEngineImage(bytes);
        engineState.colourMode = uint8_t(colourMode);
        engineState.icType = uint8_t(chip);
        engineState.byteSwap = uint8_t(swap);
        QCOMPARE(colorFromPictureData(0, 0, uint8_t(format)).rgba(), colour.rgba());
    }

    void undecodableCombinations_data()
    {
        // clang-format off
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<int>("format");
        QTest::newRow("888 with 8565") << 1 << 8;
        QTest::newRow("jpg") << 0 << 7;
        QTest::newRow("colour mode 2") << 2 << 0;
        // clang-format on
    }
    void undecodableCombinations()
    {
        QFETCH(int, colourMode);
        QFETCH(int, format);
        // Sixteen bytes are more than a pixel of any format above needs, so an invalid colour
        // comes from the combination and not from missing data.
        loadEngineImage(QByteArray(16, '\x55'));
        engineState.colourMode = uint8_t(colourMode);
        QVERIFY(!colorFromPictureData(0, 0, uint8_t(format)).isValid());
    }

    void bytesPastTheImageAreNotDrawn()
    {
        // Three bytes hold pixel 0 completely, but just the first half of pixel 1.
        loadEngineImage(QByteArray("\x00\xF8\x00", 3));
        QVERIFY(colorFromPictureData(0, 0, 0).isValid());
        QVERIFY(!colorFromPictureData(0, 1, 0).isValid());
        // The largest address with the largest index must give an invalid colour too, not a
        // wrapped offset that lands in the image.
        QVERIFY(!colorFromPictureData(0xFFFFFFFFu, 0xFFFFFFFFu, 6).isValid());

        FlashImageWriter w = screen(16, 16);
        const QByteArray image = w.image() + pixels16(QVector<uint16_t>(8, 0xF800), 4, false);
        // The picture is the last 16 bytes of the image. Cutting 5 leaves 11, which is five whole
        // pixels, row 0 and the first of row 1, and half of the sixth.
        startEngine(image.left(image.size() - 5));
        screenLayer.fill(Qt::blue);
        drawPicture(0, 0, screenLayer, 0, 0, 4, uint32_t(image.size() - 16), 4, 2, 0);
        QCOMPARE(at(screenLayer, 3, 0), red);
        QCOMPARE(at(screenLayer, 0, 1), red);
        QCOMPARE(at(screenLayer, 1, 1), blue); // its second byte is missing
    }

    void keyedHeightLimit_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("rows");
        QTest::newRow("chip 1 cuts") << 1 << 200;
        QTest::newRow("chip 4 draws all") << 4 << 300;
        // clang-format on
    }
    void keyedHeightLimit()
    {
        QFETCH(int, chip);
        QFETCH(int, rows);
        FlashImageWriter w = screen(320, 320, uint8_t(chip));
        const uint32_t picture = w.append(pixels16(QVector<uint16_t>(200 * 300, 0xF800), 200, false));
        startEngine(w.image());
        // 120000 is the byte length of the picture, 200 x 300 x 2. On chip 1 the draw stops after
        // 200 of the 300 rows, while chip 4 draws them all.
        drawPictureKeyed(200, picture, 120000, 1, 0, 0, 0, 200, 300, screenLayer);
        QCOMPARE(rowsWith(screenLayer, 100, red), rows);
    }

    void keyedLeavesTheBackdrop()
    {
        FlashImageWriter w = screen(8, 8);
        // 0x0000 is the key that lets the backdrop through. Its near neighbour 0x0821 is an
        // ordinary colour and is painted as (8, 4, 8).
        const uint32_t picture = w.append(pixels16({0x0000, 0x0821, 0xF800, 0x0000}, 2, false));
        startEngine(w.image());
        backgroundLayer.fill(Qt::green);
        // The 0 after the format selects backgroundLayer as the backdrop. It is taken at the
        // picture's place on the screen, so the keyed pixels turn green.
        drawPictureKeyed(2, picture, 8, 1, 0, 1, 1, 2, 2, screenLayer);
        QCOMPARE(at(screenLayer, 1, 1), green);
        QCOMPARE(at(screenLayer, 2, 1), qRgba(8, 4, 8, 255));
        QCOMPARE(at(screenLayer, 1, 2), red);
        QCOMPARE(at(screenLayer, 2, 2), green);
        // Pixels outside the picture's rectangle keep their value; the backdrop isn't copied
        // there.
        QCOMPARE(at(screenLayer, 0, 0), 0u);
    }

    void keyedWithoutBackdropDrawsNothing()
    {
        FlashImageWriter w = screen(8, 8);
        const uint32_t picture = w.append(pixels16({0xF800, 0xF800}, 2, false));
        startEngine(w.image());
        // Selector 3 gives no backdrop for format 1, and 7 gives none for format 2. Without one
        // the whole draw is dropped, opaque pixels too.
        drawPictureKeyed(2, picture, 4, 1, 3, 0, 0, 2, 1, screenLayer);
        QCOMPARE(at(screenLayer, 0, 0), 0u);
        drawPictureKeyed(2, picture, 4, 2, 7, 0, 0, 2, 1, screenLayer);
        QCOMPARE(at(screenLayer, 0, 0), 0u);
    }

    void translucentBlendsOverTheBackdrop()
    {
        FlashImageWriter w = screen(8, 8);
        const uint32_t picture = w.append(pixels16({0x8000, 0x0FFF}, 2, false));
        startEngine(w.image());
        restoreLayer.fill(Qt::white);
        // For format 2 selector 3 takes restoreLayer, which is why that layer is filled with
        // white.
        drawPictureKeyed(2, picture, 4, 2, 3, 0, 0, 2, 1, screenLayer);
        // Black at alpha 136 over white, and alpha 0 leaves the white.
        QCOMPARE(at(screenLayer, 0, 0), qRgba(119, 119, 119, 255));
        QCOMPARE(at(screenLayer, 1, 0), white);
    }

    void noPictureAndSolidColour()
    {
        FlashImageWriter w = screen(8, 8);
        const uint32_t picture = w.append(pixels16({0xF800}, 1, false));
        startEngine(w.image());
        // Format 255 means no picture: the same address drawn with format 0 two lines further down
        // gives red.
        drawPictureKeyed(1, picture, 0, 255, 0, 0, 0, 1, 1, screenLayer);
        QCOMPARE(at(screenLayer, 0, 0), 0u);
        drawPictureKeyed(1, picture, 0, 0, 0, 0, 0, 1, 1, screenLayer);
        QCOMPARE(at(screenLayer, 0, 0), red);
        // Format 16 has no pixels. The third argument, a byte length for other formats, is the
        // colour here, and the address isn't used. (4, 4) is the far corner of the 3 x 3 rectangle
        // at (2, 2).
        drawPictureKeyed(1, 0, 0x001F, 16, 0, 2, 2, 3, 3, screenLayer);
        QCOMPARE(at(screenLayer, 4, 4), blue);
    }

    void paddedRows_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<QRgb>("secondRow");
        // The rows are written 104 words apart, 101 pixels and 3 pad words. A reader with that
        // stride finds row 1 at word 104, which is red.
        QTest::newRow("chip 3 reads stride 104") << 3 << red;
        // With a stride of 101 row 1 begins at word 101, the first pad word, so white shows in
        // place of red.
        QTest::newRow("chip 5 reads stride 101") << 5 << white;
        // clang-format on
    }
    void paddedRows()
    {
        QFETCH(int, chip);
        QFETCH(QRgb, secondRow);
        FlashImageWriter w = screen(128, 8, uint8_t(chip), 0x82);
        QVector<uint16_t> words(101, 0x001F);
        words += QVector<uint16_t>(101, 0xF800);
        const uint32_t picture = w.append(pixels16(words, 101, true));
        startEngine(w.image());
        drawPicture(0, 0, screenLayer, 0, 0, 101, picture, 101, 2, 0);
        QCOMPARE(at(screenLayer, 100, 0), blue);
        QCOMPARE(at(screenLayer, 0, 1), secondRow);
    }

    void container_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::newRow("raw indices") << 0;
        QTest::newRow("run pairs") << 1;
        // clang-format on
    }
    void container()
    {
        QFETCH(int, kind);
        FlashImageWriter w = screen(8, 8, 4);
        // The same six pixels are stored once as raw indices and once as run pairs, and both must
        // draw alike.
        const uint32_t picture = w.append(smallContainer(kind, 3, 0x001F, 0xF800));
        startEngine(w.image());
        drawPicture(2, 2, screenLayer, 0, 0, 3, picture, 3, 2, 3);
        QCOMPARE(at(screenLayer, 2, 2), blue);
        QCOMPARE(at(screenLayer, 3, 2), blue);
        QCOMPARE(at(screenLayer, 4, 2), red);
        QCOMPARE(at(screenLayer, 2, 3), red); // pixel 3 lies at (0, 1)
        QCOMPARE(at(screenLayer, 4, 3), red);
        // The draw leaves its container format and the picture height in engineState.
        // copyRectToScreen reads lastZipFormat to choose its height rule.
        QCOMPARE(engineState.lastZipFormat, uint8_t(3));
        QCOMPARE(engineState.pagePictureHeight, uint16_t(2));
    }

    // The test writer's containers read back to their stream with the
    // independent decoder the editor's tests use.
    void writerContainersRoundTrip_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("blockPixels");
        // 1 << 20 is far above the 48 words of the stream, so all of it fits in one block.
        QTest::newRow("raw, one block") << 0 << (1 << 20);
        // Blocks of 7 don't match the row length of 8, so rows and runs are split between blocks,
        // and 48 words leave a last block of 6.
        QTest::newRow("runs, small blocks") << 1 << 7;
        QTest::newRow("raw, small blocks") << 0 << 7;
        // clang-format on
    }
    void writerContainersRoundTrip()
    {
        QFETCH(int, kind);
        QFETCH(int, blockPixels);
        QVector<uint16_t> words;
        // Values repeat three times, 0, 0, 0, 1111 and so on, which gives the run coder something
        // to join.
        for (int i = 0; i < 5 * 6; ++i) words.append(uint16_t(i / 3 * 1111));
        const QVector<uint16_t> stream = paddedStream(words, 5, true);
        const DecodedPaletteRle d = decodePaletteRle(paletteRleContainer(stream, 5, 6, 4, kind, blockPixels));
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(d.width, 5);
        // The comparison takes in the pad words: rows of 5 are stored as 8, although the width in
        // the header stays 5.
        QCOMPARE(d.pixels, pixels16(stream, int(stream.size()), false));
    }

    void iconFromItsSet()
    {
        FlashImageWriter w = screen(16, 16);
        const StoredPicture red2{pixels16({0xF800, 0xF800}, 2, false), 2, 1, 0, 0};
        const StoredPicture blue1{pixels16({0x001F}, 1, false), 1, 1, 0, 0};
        // The second language has the two icons in reverse order, so a lookup that ignores the
        // language finds the blue one.
        w.addIconSets({{red2, blue1}, {blue1, red2}});
        startEngine(w.image());
        QCOMPARE(engineState.iconCount, 2u);
        // Icon 1 of language 1: set k begins 12 x count x k bytes further.
        uint8_t e[12];
        // 24 bytes skip language 0 and 12 more skip icon 0, which leads to offset 36.
        flashRead(e, engineState.iconTableAddress + 12 * 2 * 1 + 12 * 1, 12);
        // An entry begins with the address in 4 bytes, then width and height in 2 bytes each. Byte
        // 8 is passed on as length or colour, and byte 11 is the format.
        drawPictureKeyed(getLE16(e + 4), getLE32(e), e[8], e[11], 0, 4, 4, getLE16(e + 4), getLE16(e + 6), screenLayer);
        // The second column of the icon, which the one pixel wide blue icon wouldn't reach.
        QCOMPARE(at(screenLayer, 5, 4), red);
    }

    void translucentContainerKindsAgree()
    {
        // The run of 0x0000 goes from the last pixel of row 0 into row 1, so a run decoder has to
        // carry it over the row end.
        const QVector<uint16_t> stream{0xF00F, 0xF00F, 0x80F0, 0x0000, 0x0000, 0x0000, 0x0FFF, 0xF00F};
        FlashImageWriter w = screen(8, 8);
        const uint32_t raw = w.append(paletteRleContainer(stream, 4, 2, 5, 0));
        const uint32_t runs = w.append(paletteRleContainer(stream, 4, 2, 5, 1));
        startEngine(w.image());
        screenLayer.fill(Qt::white);
        drawPicture(0, 0, screenLayer, 0, 0, 4, raw, 4, 2, 5);
        const QImage first = screenLayer.copy(0, 0, 4, 2);
        // Filled again, so the second draw starts from the same layer as the first and can't pass
        // on pixels left from it.
        screenLayer.fill(Qt::white);
        drawPicture(0, 0, screenLayer, 0, 0, 4, runs, 4, 2, 5);
        QCOMPARE(screenLayer.copy(0, 0, 4, 2), first);
        // Alpha 0 leaves the target transparent; alpha stays in the target.
        QCOMPARE(at(screenLayer, 3, 0), 0u);
        QCOMPARE(screenLayer.pixelColor(2, 0).alpha(), 136);
    }

    void paddedContainerPlacesPixelsByTheStride()
    {
        // Width 5 padded to 8: the pad words never show.
        QVector<uint16_t> words(5, 0x001F);
        words += QVector<uint16_t>(5, 0xF800);
        FlashImageWriter w = screen(16, 8, 3, 0x82);
        // The container is told the width 5 while its stream holds 8 words a row, so row 1 starts
        // at word 8. Placed by the plain width, pad words would appear at the start of row 1.
        const uint32_t picture = w.append(paletteRleContainer(paddedStream(words, 5, true), 5, 2, 3, 1));
        startEngine(w.image());
        drawPicture(0, 0, screenLayer, 0, 0, 5, picture, 5, 2, 3);
        QCOMPARE(at(screenLayer, 4, 0), blue);
        QCOMPARE(at(screenLayer, 0, 1), red);
        QCOMPARE(at(screenLayer, 4, 1), red);
        // The first column right of the picture stays untouched, so the pad words are dropped and
        // not drawn beyond the edge.
        QCOMPARE(at(screenLayer, 5, 0), 0u);
    }

    void keyedContainerLandsOnTheScreen_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::newRow("raw indices") << 0;
        QTest::newRow("run pairs") << 1;
        // clang-format on
    }
    void keyedContainerLandsOnTheScreen()
    {
        QFETCH(int, kind);
        FlashImageWriter w = screen(16, 16);
        const uint32_t picture = w.append(smallContainer(kind, 4, 0x0000, 0xF800));
        startEngine(w.image());
        backgroundLayer.fill(Qt::green);
        // For a container the layer passed in serves as a work area: the decoded picture is put at
        // its origin, and the result over the backdrop goes to the screen at (5, 6).
        drawPictureKeyed(3, picture, 100, 4, 0, 5, 6, 3, 2, widgetLayer);
        QCOMPARE(at(screenLayer, 5, 6), green); // palette 0x0000 shows the backdrop
        QCOMPARE(at(screenLayer, 7, 6), red);
        QCOMPARE(at(screenLayer, 5, 7), red);
        QCOMPARE(at(widgetLayer, 5, 7), 0u); // the origin area holds the picture
        QCOMPARE(at(widgetLayer, 0, 1), red);
        QCOMPARE(engineState.lastZipFormat, uint8_t(4));
    }

    void plainPixelsUnderContainerCodes_data()
    {
        // clang-format off
        QTest::addColumn<int>("format");
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("second");
        // The address leads to plain words, not to a container, and the draw then reads them as
        // 16-bit pixels: code 3 as RGB565, code 4 with the key 0x0000, code 5 as ARGB4444.
        QTest::newRow("code 3 as RGB565") << 3 << red << qRgba(0, 0, 0, 255);
        QTest::newRow("code 4 keyed at 0x0000") << 4 << red << green;
        QTest::newRow("code 5 as ARGB4444") << 5 << qRgba(0, 0, 0, 255) << green;
        // clang-format on
    }
    void plainPixelsUnderContainerCodes()
    {
        QFETCH(int, format);
        QFETCH(QRgb, first);
        QFETCH(QRgb, second);
        FlashImageWriter w = screen(8, 8);
        w.config.byteSwap = 1; // applies to plain code 0 only
        const uint32_t picture = w.append(pixels16({0xF800, 0x0000, 0xF000, 0x0F00}, 2, false));
        startEngine(w.image());
        // Green is both the backdrop and the earlier screen content, so a pixel let through shows
        // green.
        backgroundLayer.fill(Qt::green);
        screenLayer.fill(Qt::green);
        drawPictureKeyed(2, picture, 8, uint8_t(format), 0, 0, 0, 2, 2, screenLayer);
        // For code 5 the second row is the clearer one: 0xF000 is opaque black, and 0x0F00 has
        // alpha 0 and shows the green backdrop.
        if (format == 5) {
            QCOMPARE(at(screenLayer, 0, 1), first);
            QCOMPARE(at(screenLayer, 1, 1), second);
        } else {
            QCOMPARE(at(screenLayer, 0, 0), first);
            QCOMPARE(at(screenLayer, 1, 0), second);
        }
    }

    void overlayRedirection()
    {
        FlashImageWriter w = screen(200, 100);
        const uint32_t page = w.append(pixels16(QVector<uint16_t>(200 * 100, 0x001F), 200, false));
        QVector<uint16_t> overlay(40 * 20, 0x07E0);
        // The one red pixel of the overlay is at (20, 10), which is screen position (120, 60) with
        // the overlay at (100, 50).
        overlay[10 * 40 + 20] = 0xF800;
        const uint32_t over = w.append(pixels16(overlay, 40, false));
        startEngine(w.image());
        EngineState &e = engineState;
        e.pageBackgroundAddress = page;
        e.overlayOpen = 1;
        e.overlayX = 100;
        e.overlayY = 50;
        e.overlayPictureAddress = over;
        e.overlayPictureWidth = 40;
        e.overlayPictureFormat = 0;
        // The call asks for the page's own picture, but while the overlay is open the pixels come
        // from the overlay picture. The source point becomes (120 - 100, 60 - 50) = (20, 10), and
        // its right neighbour is green.
        drawPicture(0, 0, widgetLayer, 120, 60, 200, page, 2, 1, 0);
        QCOMPARE(at(widgetLayer, 0, 0), red);
        QCOMPARE(at(widgetLayer, 1, 0), green);
        // Restoring a background takes the same way, so a widget on an open overlay gets the
        // overlay back and not the page below.
        restoreBackgroundRect(4, 4, 120, 60, 1, 1);
        QCOMPARE(at(widgetLayer, 4, 4), red);
        e.overlayOpen = 0;
        drawPicture(0, 0, widgetLayer, 120, 60, 200, page, 1, 1, 0);
        QCOMPARE(at(widgetLayer, 0, 0), blue);
    }

    void pageBackgroundShortcuts()
    {
        FlashImageWriter w = screen(16, 16);
        startEngine(w.image());
        EngineState &e = engineState;
        // No picture is stored at 5000. The number is there to be compared with the address of a
        // draw.
        e.pageBackgroundAddress = 5000;
        e.pageBackgroundFormat = 16;
        e.pageBackgroundValue = 0xF800;
        // A page background of format 16 has no pixels to copy, so the rectangle is filled with
        // pageBackgroundValue.
        restoreBackgroundRect(0, 0, 3, 3, 2, 2);
        QCOMPARE(at(widgetLayer, 1, 1), red);
        drawPicture(0, 0, widgetLayer, 0, 0, 16, 4000, 2, 2, 16); // not the page's: nothing
        QCOMPARE(at(widgetLayer, 0, 0), red);
        e.pageBackgroundFormat = 3;
        backgroundLayer.fill(Qt::green);
        // The address is the page's, so the pixels are copied from backgroundLayer, where the page
        // is already decoded. The format 0 given in the call isn't used to decode them.
        drawPicture(8, 8, screenLayer, 8, 8, 16, 5000, 4, 4, 0);
        QCOMPARE(at(screenLayer, 9, 9), green);
        // Here the call's own format 16 and value 0 decide, so the result is opaque black although
        // backgroundLayer is green.
        drawPictureToScreen(0, 0, 1, 1, 2, 2, 16, 5000, 0, 16);
        QCOMPARE(at(screenLayer, 0, 0), qRgba(0, 0, 0, 255));
    }

    void copyRectToScreenHeightRule()
    {
        FlashImageWriter w = screen(320, 320, 1);
        startEngine(w.image());
        widgetLayer.fill(Qt::red);
        // On chip 1 the height limit depends on the last container drawn. After format 3 all 300
        // rows are copied, and the value stays.
        engineState.lastZipFormat = 3;
        copyRectToScreen(0, 0, widgetLayer, 0, 0, 200, 300);
        QCOMPARE(rowsWith(screenLayer, 10, red), 300);
        QCOMPARE(engineState.lastZipFormat, uint8_t(3));
        // Cleared, because the red rows of the first copy would hide the cut in the second.
        screenLayer.fill(Qt::transparent);
        engineState.lastZipFormat = 4;
        copyRectToScreen(0, 0, widgetLayer, 0, 0, 200, 300);
        QCOMPARE(rowsWith(screenLayer, 10, red), 200);
        // The limited copy uses the value up: it goes back to 0, so the limit doesn't carry over
        // to the next copy.
        QCOMPARE(engineState.lastZipFormat, uint8_t(0));
    }

    void copiesInsideOneLayer()
    {
        startEngine(screen(16, 16).image());
        screenLayer.fill(Qt::transparent);
        fillLayerRect(screenLayer, 0, 0, 4, 4, QColor(255, 0, 0));
        // Source and target overlap in columns and rows 2 and 3. (5, 5) is the copy of the
        // source's last pixel, (3, 3).
        copyRectBetweenLayers(0, 0, screenLayer, 2, 2, 4, 4, screenLayer);
        QCOMPARE(at(screenLayer, 5, 5), red);
        QCOMPARE(at(screenLayer, 1, 1), red);
        copyRectToSlideStrip(0, 0, screenLayer, 20, 0, 4, 4);
        // Column 20 lies beyond the 16 columns of the screen, so the strip has to be wider than
        // one screen.
        QCOMPARE(at(slideStripLayer, 20, 0), red);
        // A source rectangle beyond its layer gives transparent black.
        copyRectBetweenLayers(14, 14, screenLayer, 0, 0, 4, 4, screenLayer);
        QCOMPARE(at(screenLayer, 3, 3), 0u);
    }

    void damagedContainersStayInside()
    {
        FlashImageWriter w = screen(64, 64);
        // Just the header is changed, so the container is still recognised and its false counts
        // are put to use by the decoder.
        QByteArray c = smallContainer(1, 3, 0x001F, 0xF800);
        c[6] = char(255);   // 255 blocks claimed
        c[12] = char(0xFF); // a huge first stream
        c[13] = char(0xFF);
        c[14] = char(0x7F);
        const uint32_t picture = w.append(c);
        QByteArray bad = smallContainer(0, 3, 0x001F, 0xF800);
        bad[7] = 9; // no compressed code
        const uint32_t other = w.append(bad);
        startEngine(w.image());
        // The largest possible sizes are asked for on a 64 x 64 screen. These two draws have no
        // comparison of their own; they pass by returning.
        drawPicture(0, 0, screenLayer, 0, 0, 0xFFFF, picture, 0xFFFF, 0xFFFF, 3);
        drawPictureKeyed(0xFFFF, picture, 1, 5, 0, 0, 0, 0xFFFF, 0xFFFF, screenLayer);
        // Removes what the two draws above may have left, so the check below concerns only the
        // container with the unknown code, which must draw nothing.
        screenLayer.fill(Qt::transparent);
        drawPicture(0, 0, screenLayer, 0, 0, 3, other, 3, 2, 3);
        drawPictureKeyed(3, other, 1, 3, 0, 0, 0, 3, 2, screenLayer);
        QCOMPARE(at(screenLayer, 0, 0), 0u);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
