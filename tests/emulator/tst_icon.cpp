/*
 * Checks which icon the engine shows for a variable's value and where its pixels land, for icons
 * chosen by a range of values and by a single bit. Icons are small squares of one colour each, so
 * one pixel of a layer tells which icon of which language was drawn, and a gradient background
 * tells that none was. startPage builds the flash image, starts the engine and shows page 0. Tests
 * then either change a variable and refresh the page, or start with an empty page and call a
 * handler or drawIcon themselves.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/icon.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr int setSize = 8;

// Icon i of language l: a 4 x 4 square of a colour of its own.
uint16_t iconWord(int language, int icon)
{
    // 0x0841 is one step of red, two of green and one of blue, and the language sets the top bit.
    // Icon 1 of language 0 is 0x1082 with its low bit set, 0x1083. Icons must stay below 15, or
    // the product reaches the language's bit.
    return uint16_t(0x0841 * (1 + icon) + 0x8000 * language) | 0x0001;
}
QRgb iconColour(int language, int icon)
{
    return rgb565Colour(iconWord(language, icon));
}

QVector<StoredPicture> iconSet(int language, int count = setSize)
{
    QVector<StoredPicture> set;
    for (int i = 0; i < count; ++i) set.append(solidIcon(4, 4, iconWord(language, i)));
    return set;
}

// The image is built in here, so variables, languages and the chip have to be set on the writer
// before the call, while layers and engine globals are set after it. The width and height given by
// a caller are overwritten.
void startPage(FlashImageWriter &w, const QByteArray &display, const QByteArray &vice = {},
               QVector<QVector<StoredPicture>> sets = {iconSet(0)})
{
    w.config.width = 64;
    w.config.height = 32;
    w.addFonts({fontBinFileBytes(blockFont())});
    w.addIconSets(sets);
    addPages(w, {PageLists{display, {}, vice}}, {gradientPicture(64, 32)});
    startEngine(w.image());
    switchPage(0);
}

// The pointer goes into the QByteArray's own data, so tests keep the record in a named variable
// until the handler has returned.
const uint8_t *bytes(const QByteArray &record)
{
    return reinterpret_cast<const uint8_t *>(record.constData());
}

// The icon shown is first + (value - minimum). lastIcon is just first + 1 even when the range is
// wider, so the rows that show later icons also prove that it is no limit.
IconFixture rangeIcon(uint16_t first, uint16_t minimum, uint16_t maximum)
{
    IconFixture i;
    i.writeAddr = 0x30;
    i.x = 8;
    i.y = 8;
    i.firstIcon = first;
    i.lastIcon = uint16_t(first + 1);
    i.minimum = minimum;
    i.maximum = maximum;
    return i;
}

} // namespace

class TestIcon : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // touchDrawing holds the drawing function as a pointer; this checks that after init it is the
    // real drawIcon.
    void theLoadersDrawIcons() { QVERIFY(touchDrawing.drawIcon == drawIcon); }

    // -1: the page background shows.
    void valueRange_data()
    {
        // clang-format off
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("initial");
        QTest::newRow("minimum shows the first icon") << 2 << 5 << 2 << 3 << 3;
        QTest::newRow("maximum shows first + (max - min)") << 2 << 5 << 5 << 6 << 3;
        QTest::newRow("above the range") << 2 << 5 << 6 << -1 << 3;
        QTest::newRow("minimum above maximum") << 5 << 2 << 3 << -1 << 3;
        // Drawing nothing leaves what was there.
        QTest::newRow("past the icon set") << 2 << 9 << 7 << -1 << 7;
        // clang-format on
    }
    void valueRange()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, shown);
        QFETCH(int, initial);
        FlashImageWriter w;
        // The initial value decides what is on the screen before the change. An initial 3 shows
        // icon 3 + (3 - 2) = 4, so "above the range" also proves that the old icon is taken away.
        // For "past the icon set" the initial 7 already means icon 3 + (7 - 2) = 8, one past the
        // set of 0 to 7, and the background is untouched from the start.
        w.setVariable(0x30, uint16_t(initial));
        startPage(w, iconRecord(rangeIcon(3, uint16_t(minimum), uint16_t(maximum))));
        variableMemory.setWord(0x30, uint16_t(value));
        refreshPageWidgets(0);
        if (shown < 0) QVERIFY(showsGradient(screenLayer, QRect(8, 8, 4, 4)));
        else QCOMPARE(screenLayer.pixel(11, 11), iconColour(0, shown));
    }

    void firstIconLimit_data()
    {
        // clang-format off
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("9999 draws") << 9999 << true;
        QTest::newRow("10000 draws nothing") << 10000 << false;
        // clang-format on
    }
    void firstIconLimit()
    {
        QFETCH(int, first);
        QFETCH(bool, drawn);
        QVector<StoredPicture> set(10001);
        // Both icons hold the same picture, so the row with 10000 can fail to draw only because of
        // its number and not because the picture is missing. The other 9999 entries stay empty.
        set[9999] = set[10000] = solidIcon(4, 4, 0x07E0);
        FlashImageWriter w;
        startPage(w, iconRecord(rangeIcon(uint16_t(first), 0, 1)), {}, {set});
        QCOMPARE(screenLayer.pixel(8, 8) == rgb565Colour(0x07E0), drawn);
    }

    // The word has 16 bits, so bit 20 counts as off even in 0xFFFF. Bit 32 wraps to bit 0 and
    // finds it set in 0x0001, which shows the on icon, 2.
    void bitIndex_data()
    {
        // clang-format off
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("bit 15 set") << 15 << 0x8000 << 2;
        QTest::newRow("bit 15 clear") << 15 << 0x7FFF << 1;
        QTest::newRow("bit 20 always off") << 20 << 0xFFFF << 1;
        QTest::newRow("bit 32 is bit 0") << 32 << 0x0001 << 2;
        // clang-format on
    }
    void bitIndex()
    {
        QFETCH(int, bit);
        QFETCH(int, value);
        QFETCH(int, shown);
        BitIconFixture b;
        b.writeAddr = 0x30;
        b.x = 4;
        b.y = 4;
        b.bitIndex = uint8_t(bit);
        b.offIcon = 1;
        b.onIcon = 2;
        FlashImageWriter w;
        w.setVariable(0x30, uint16_t(value));
        startPage(w, bitIconRecord(b));
        QCOMPARE(screenLayer.pixel(5, 5), iconColour(0, shown));
    }

    // The engine shadows a bit icon's word remapped; the handler reads it so.
    void bitIconOnASystemVariable()
    {
        BitIconFixture b;
        b.writeAddr = 0x7010;
        b.offIcon = 1;
        b.onIcon = 2;
        FlashImageWriter w;
        startPage(w, bitIconRecord(b));
        QCOMPARE(screenLayer.pixel(0, 0), iconColour(0, 1));
        writeSystemVariable(0x7010, 1);
        refreshPageWidgets(0);
        QCOMPARE(screenLayer.pixel(0, 0), iconColour(0, 2));
    }

    // An open popup shifts the record's position by its own corner: 8 + 20 = 28 and 8 + 10 = 18.
    // The page has no widgets, so the handler's call is the only thing that could touch (8, 8).
    void popupOffset()
    {
        FlashImageWriter w;
        startPage(w, {});
        engineState.overlayOpen = 1;
        engineState.overlayX = 20;
        engineState.overlayY = 10;
        variableMemory.setWord(0x30, 0);
        const QByteArray icon = iconRecord(rangeIcon(1, 0, 3));
        iconHandler(0, bytes(icon));
        QCOMPARE(screenLayer.pixel(28, 18), iconColour(0, 1));
        QVERIFY(showsGradient(screenLayer, QRect(8, 8, 4, 4)));
    }

    // Value 1 picks icon 3 + 1 = 4 in both languages, so only the language part of the colour
    // changes. The test never refreshes the page itself: the redraw has to come out of the system
    // variable calls.
    void otherLanguagesSet()
    {
        FlashImageWriter w;
        w.config.languages = 2;
        w.addLanguages({QByteArray(), QByteArray()});
        w.setVariable(0x30, 1);
        startPage(w, iconRecord(rangeIcon(3, 0, 5)), {}, {iconSet(0), iconSet(1)});
        QCOMPARE(screenLayer.pixel(8, 8), iconColour(0, 4));
        writeSystemVariable(0x703F, 1);
        executeSystemVariable(0x023F);
        QCOMPARE(screenLayer.pixel(8, 8), iconColour(1, 4));
    }

    // The key comes from the record: the words after the editor's block say
    // "no key", and the vice label still lands on the icon.
    void pairingKeyFromTheRecord_data()
    {
        // clang-format off
        QTest::addColumn<bool>("bitIcon");
        QTest::newRow("icon") << false;
        QTest::newRow("bit icon") << true;
        // clang-format on
    }
    void pairingKeyFromTheRecord()
    {
        QFETCH(bool, bitIcon);
        FlashImageWriter w;
        QByteArray record;
        if (bitIcon) {
            BitIconFixture b;
            b.parameterAddr = 0x100;
            b.writeAddr = 0x30;
            b.x = 8;
            b.y = 8;
            b.offIcon = 2;
            b.pairingLink = 4;
            setBitIconBlock(w, b);
            record = bitIconRecord(b);
        } else {
            IconFixture i = rangeIcon(2, 0, 3);
            i.parameterAddr = 0x100;
            i.pairingLink = 4;
            setIconBlock(w, i);
            record = iconRecord(i);
        }
        // Has to follow setIconBlock or setBitIconBlock, so that this word and not one of theirs
        // ends up in the image. A handler that took its key from there would find 0xFFFF in place
        // of the record's 4, and the label would not be paired.
        w.setVariable(0x100 + 8, 0xFFFF);
        LabelFixture l;
        l.writeAddr = 0x40;
        l.wordLength = 1;
        l.x1 = 8;
        l.y1 = 8;
        l.x2 = 30;
        l.y2 = 20;
        l.pairingLink = 4;
        w.setVariable(0x40, 0x4100);
        startPage(w, record, labelViceRecord(l));
        // The label's block font paints from the box origin + 1.
        QCOMPARE(screenLayer.pixel(9, 9), rgb565Colour(0xF800));
        QCOMPARE(screenLayer.pixel(8, 8), iconColour(0, 2));
    }

    void viceIconKeepsItsSign()
    {
        FlashImageWriter w;
        startPage(w, {});
        widgetLayer.fill(Qt::transparent);
        variableMemory.setWord(0x30, 1);
        const QByteArray icon = iconRecord(rangeIcon(1, 0, 3));
        // The widget's image starts at (10, 10) and the icon at (8, 8), so it covers -2 to 1 on
        // both axes. If the offset lost its sign it would become 65534 and nothing would show.
        iconViceHandler(0, bytes(icon), 10, 10, 20, 20);
        // At (8 - 10, 8 - 10): only the icon's last two columns and rows.
        QCOMPARE(widgetLayer.pixel(0, 0), iconColour(0, 2));
        QCOMPARE(widgetLayer.pixel(1, 1), iconColour(0, 2));
        QCOMPARE(widgetLayer.pixel(2, 2), qRgba(0, 0, 0, 0));
    }

    // The 6 x 5 size differs from the other icons, so a stale size would be noticed, and (45, 24)
    // is the picture's last pixel from (40, 20). A number past the set must reset the width to 0
    // and not leave the 6.
    void drawIconFillsCurrentPicture()
    {
        FlashImageWriter w;
        QVector<StoredPicture> set = iconSet(0);
        set[3] = solidIcon(6, 5, 0x07E0);
        startPage(w, {}, {}, {set});
        drawIcon(3, 40, 20, 0);
        QCOMPARE(int(runtimeState.currentPicture.width), 6);
        QCOMPARE(int(runtimeState.currentPicture.height), 5);
        QCOMPARE(screenLayer.pixel(45, 24), rgb565Colour(0x07E0));
        drawIcon(setSize, 0, 0, 0);
        QCOMPARE(int(runtimeState.currentPicture.width), 0);
    }
    void iconPassIsCleared_data()
    {
        // clang-format off
        QTest::addColumn<int>("first");
        QTest::newRow("drawn") << 1;
        QTest::newRow("above 9999") << 10000;
        // clang-format on
    }
    // iconPass applies to one call of the handler. It has to be cleared even on the path that
    // draws nothing, or the next icon would inherit the pass.
    void iconPassIsCleared()
    {
        QFETCH(int, first);
        FlashImageWriter w;
        startPage(w, {});
        iconPass = 2;
        const QByteArray icon = iconRecord(rangeIcon(uint16_t(first), 0, 3));
        iconHandler(0, bytes(icon));
        QCOMPARE(int(iconPass), 0);
    }

    // The encoder's icon passes: outside the range pass 1 draws nothing and
    // pass 2 puts the saved area back.
    void encoderPasses_data()
    {
        // clang-format off
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown"); // -1 gradient, -2 the saved area
        QTest::newRow("pass 1 inside") << 1 << 1 << 2;
        QTest::newRow("pass 1 outside") << 1 << 9 << -1;
        QTest::newRow("pass 2 inside") << 2 << 1 << 2;
        QTest::newRow("pass 2 outside") << 2 << 9 << -2;
        // clang-format on
    }
    void encoderPasses()
    {
        QFETCH(int, pass);
        QFETCH(int, value);
        QFETCH(int, shown);
        FlashImageWriter w;
        startPage(w, {});
        encoderPresent = 1;
        // Blue appears in neither the gradient check nor the icon colours, so it can only come
        // from the saved area. With first icon 1 and the range 0 to 3, value 1 shows icon 2 and
        // value 9 is outside.
        savedAreaLayer.fill(rgb565Colour(0x001F));
        variableMemory.setWord(0x30, uint16_t(value));
        iconPass = uint8_t(pass);
        const QByteArray icon = iconRecord(rangeIcon(1, 0, 3));
        iconHandler(0, bytes(icon));
        if (shown == -1) QVERIFY(showsGradient(screenLayer, QRect(8, 8, 4, 4)));
        else if (shown == -2) QCOMPARE(screenLayer.pixel(9, 9), rgb565Colour(0x001F));
        else QCOMPARE(screenLayer.pixel(9, 9), iconColour(0, shown));
    }

    // A translucent icon over a shown GIF is composed over restoreLayer.
    void translucentIconOverAGif_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("overGif");
        QTest::newRow("over the GIF") << 3 << true;
        QTest::newRow("small chip") << 2 << false;
        // clang-format on
    }
    void translucentIconOverAGif()
    {
        QFETCH(int, chip);
        QFETCH(bool, overGif);
        // With format 2 a zero pixel is see-through, so the icon adds no colour and the screen
        // shows only what it was composed over: the blue of restoreLayer on chip 3, the page's
        // gradient on chip 2.
        StoredPicture clear = solidIcon(4, 4, 0x0000);
        clear.format = 2;
        QVector<StoredPicture> set = iconSet(0);
        set[1] = clear;
        FlashImageWriter w;
        w.config.chip = uint8_t(chip);
        startPage(w, {}, {}, {set});
        GifEntry &g = gifEntries[0];
        g.width = 30;
        g.height = 30;
        g.shown = 1;
        gifEntryCount = 1;
        restoreLayer.fill(rgb565Colour(0x001F));
        drawIcon(1, 8, 8, 0);
        if (overGif) QCOMPARE(screenLayer.pixel(9, 9), rgb565Colour(0x001F));
        else QVERIFY(showsGradient(screenLayer, QRect(8, 8, 4, 4)));
    }
};

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
