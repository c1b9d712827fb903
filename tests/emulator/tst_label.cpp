/*
 * Checks how text label records are drawn: variable text, constant text chosen by language,
 * password stars, clipping and the background over a GIF. A test typically fills a
 * FlashImageWriter with variables, parameter blocks and constant texts; startPage then turns it
 * into an image, starts the engine and switches to page 0, which draws into screenLayer. The
 * result is read back by counting the columns or rows of a colour, which shows both which text was
 * drawn and how many 8-pixel characters it has. Engine state, variable memory and layers are
 * global, so init resets the engine before a test runs.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/label.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

// Exact pixel values to compare with: red marks text read from a variable, green and blue mark
// constant texts, so the colour alone tells where a text came from.
const QRgb red = rgb565Colour(0xF800);
const QRgb green = rgb565Colour(0x07E0);
const QRgb blue = rgb565Colour(0x001F);

// Fonts: 0 the 8 x 8 block font, 1 a 12-pixel-high "GB" block font.
void startPage(FlashImageWriter &w, const QByteArray &display, uint8_t chip = 0)
{
    // The image is taken from the writer in this function, so variables, blocks and constant texts
    // must be added before the call. Later changes have to go to variableMemory.
    w.config.width = 120;
    w.config.height = 32;
    w.config.chip = chip;
    w.addFonts({fontBinFileBytes(blockFont()), fontBinFileBytes(blockFont("GB", 8, 12))});
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(120, 32)});
    startEngine(w.image());
    switchPage(0);
}

LabelFixture textLabel(uint16_t address = 0x30)
{
    LabelFixture l;
    l.writeAddr = address;
    l.wordLength = 2;
    // Both corners belong to the box, so it is 40 x 12 pixels: 41 - 2 + 1 by 13 - 2 + 1. Tests
    // that expect an untouched box check QRect(2, 2, 40, 12).
    l.x1 = 2;
    l.y1 = 2;
    l.x2 = 41;
    l.y2 = 13;
    return l;
}

const uint8_t *bytes(const QByteArray &record)
{
    // The pointer borrows the array's storage, so the record must outlive its use. Callers keep it
    // in a named variable for that reason.
    return reinterpret_cast<const uint8_t *>(record.constData());
}

// Rows of column x that show colour.
int rowsOf(const QImage &image, int x, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == colour) ++n;
    return n;
}

// Two languages of three texts: text n of language l is "A" repeated
// n + 3l times, green in font 0 for language 0, blue in font 1 for 1.
QVector<QVector<ConstantTextFixture>> twoLanguages()
{
    QVector<QVector<ConstantTextFixture>> languages(2);
    for (int l = 0; l < 2; ++l)
        for (int n = 1; n <= 3; ++n)
            languages[l].append(
                ConstantTextFixture{true, l ? 0x001Fu : 0x07E0u, uint8_t(l), QByteArray(n + 3 * l, 'A')});
    return languages;
}

} // namespace

class TestLabel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so a language or a GIF entry set by
    // one case does not reach the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void hostRewriteMovesTheLabel()
    {
        FlashImageWriter w;
        LabelFixture l = textLabel();
        l.parameterAddr = 0x100;
        setLabelBlock(w, l);
        w.setVariable(0x30, 0x4142);
        startPage(w, labelRecord(l));
        QCOMPARE(screenLayer.pixel(2, 2), red);
        // The block's address counts 16-bit words while setByte counts bytes, so word 0x100 starts
        // at byte 0x200.
        const uint32_t block = 2 * 0x100;
        // Coordinates are words with the low byte at the odd offset. Writing the low byte is
        // enough because the old values are below 256 and their high bytes are already 0.
        variableMemory.setByte(block + 5, 50);  // x1
        variableMemory.setByte(block + 7, 16);  // y1
        variableMemory.setByte(block + 9, 100); // x2
        variableMemory.setByte(block + 11, 30); // y2
        refreshPageWidgets(0);
        QCOMPARE(screenLayer.pixel(50, 16), red);
        QCOMPARE(columnsOf(screenLayer, 17, red), 16);
    }

    // Labels read their address as stored; 2 x address above 0xE1FD draws
    // nothing.
    void address_data()
    {
        // clang-format off
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("width");
        QTest::newRow("0x703F reads 0x703F") << 0x703F << 16;
        // The last address that still draws: 2 x 0x70FE is 0xE1FC, within the limit, while 2 x
        // 0x70FF is 0xE1FE, beyond it.
        QTest::newRow("0x70FE") << 0x70FE << 16;
        QTest::newRow("0x70FF is beyond") << 0x70FF << 0;
        // clang-format on
    }
    void address()
    {
        QFETCH(int, address);
        QFETCH(int, width);
        FlashImageWriter w;
        startPage(w, labelRecord(textLabel(uint16_t(address))));
        variableMemory.setWord(uint32_t(address), 0x4142);
        variableMemory.setWord(uint32_t(address) + 1, 0);
        // A decoy at the address less 0x6E00, such as 0x023F for 0x703F. It holds four characters,
        // so a label that read it would show 32 columns instead of 16.
        variableMemory.setWord(uint32_t(address) - 0x6E00, 0x4142);
        variableMemory.setWord(uint32_t(address) - 0x6E00 + 1, 0x4344);
        // Variable memory was filled after the page was first drawn, so the page is entered again
        // to draw the label from it.
        switchPage(0);
        QCOMPARE(columnsOf(screenLayer, 3, red), width);
    }

    void constantTextOfTheLanguage()
    {
        FlashImageWriter w;
        w.config.languages = 2;
        w.addLanguages({QByteArray(), QByteArray()});
        addConstantTexts(w, twoLanguages());
        LabelFixture l = textLabel();
        l.x2 = 110;
        l.staticText = 1;
        l.constantNumber = 2;
        startPage(w, labelRecord(l));
        QCOMPARE(columnsOf(screenLayer, 3, green), 16);
        QCOMPARE(rowsOf(screenLayer, 3, green), 8);

        // The change takes two steps: the word is stored at 0x703F, then its variable is executed
        // as 0x023F, which is 0x703F - 0x6E00. The label then shows the new language without the
        // test switching pages.
        writeSystemVariable(0x703F, 1);
        executeSystemVariable(0x023F);
        QCOMPARE(int(engineState.currentLanguage), 1);
        // Entry 1 x 3 + 2 - 1: five characters, blue, 12 rows of font 1.
        QCOMPARE(columnsOf(screenLayer, 3, blue), 40);
        QCOMPARE(rowsOf(screenLayer, 3, blue), 12);
        QCOMPARE(columnsOf(screenLayer, 3, green), 0);
    }

    // With a parameter block the static flag and its number still come from
    // the record: the editor's block ends before them.
    void staticTextWithABlock()
    {
        FlashImageWriter w;
        addConstantTexts(w, {{ConstantTextFixture{true, 0x07E0, 0, "AB"}}});
        LabelFixture l = textLabel();
        l.parameterAddr = 0x100;
        l.staticText = 1;
        l.constantNumber = 1;
        setLabelBlock(w, l);
        // The variable holds the same two letters as the constant text, so only the colour can
        // show which was used: green for the constant, red for the variable.
        w.setVariable(0x30, 0x4142);
        startPage(w, labelRecord(l));
        QCOMPARE(columnsOf(screenLayer, 3, green), 16);
        QCOMPARE(columnsOf(screenLayer, 3, red), 0);
    }

    void missingConstantText_data()
    {
        // clang-format off
        QTest::addColumn<int>("number");
        // Numbers count from 1, so 2 picks the second entry, the one built with its first field
        // false, and 0 picks no entry at all.
        QTest::newRow("entry 0xFFFFFFFF") << 2;
        QTest::newRow("number 0") << 0;
        // clang-format on
    }
    void missingConstantText()
    {
        QFETCH(int, number);
        FlashImageWriter w;
        addConstantTexts(w, {{ConstantTextFixture{true, 0x07E0, 0, "AB"}, ConstantTextFixture{false, 0, 0, {}}}});
        LabelFixture l = textLabel();
        l.staticText = 1;
        l.constantNumber = uint16_t(number);
        l.pairingLink = 5;
        w.setVariable(0x30, 0x4142);
        startPage(w, labelRecord(l));
        QVERIFY(showsGradient(screenLayer, QRect(2, 2, 40, 12)));

        // The page draws nothing for a missing text, but the vice handler falls back to the
        // variable. Clearing the layer first makes sure the red counted below comes from that
        // handler.
        widgetLayer.fill(Qt::transparent);
        const QByteArray vice = labelViceRecord(l);
        labelViceHandler(0, bytes(vice) + 2, 0, 0, 60, 20);
        // The variable text, at the box origin x1 - originX + 1.
        QCOMPARE(columnsOf(widgetLayer, 3, red), 16);
        // With x1 = 2 and an origin of 0 the text starts at 2 - 0 + 1 = 3.
        QCOMPARE(widgetLayer.pixel(3, 3), red);
    }

    void longConstantTextIsCut()
    {
        FlashImageWriter w;
        addConstantTexts(w, {{ConstantTextFixture{true, 0x07E0, 0, QByteArray(2000, 'A')}}});
        LabelFixture l = textLabel();
        l.x1 = 0;
        l.y1 = 0;
        l.x2 = 119;
        l.y2 = 31;
        l.staticText = 1;
        l.constantNumber = 1;
        startPage(w, labelRecord(l));
        // 2000 characters would need 16000 pixels; the 120-pixel panel holds 15 of them, and row 0
        // is filled to its last column.
        QCOMPARE(columnsOf(screenLayer, 0, green), 120);
    }

    void fontTags_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("encoding");
        QTest::newRow("GB") << QByteArray("GB") << 0;
        QTest::newRow("GK") << QByteArray("GK") << 1;
        QTest::newRow("BG") << QByteArray("BG") << 2;
        QTest::newRow("AS") << QByteArray("AS") << 4;
        QTest::newRow("un") << QByteArray("un") << 6;
        QTest::newRow("SS") << QByteArray("SS") << 9;
        QTest::newRow("UN keeps the record's") << QByteArray("UN") << 7;
        QTest::newRow("GT keeps the record's") << QByteArray("GT") << 7;
        // clang-format on
    }
    void fontTags()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, encoding);
        // 7 is passed as the record's own encoding. No recognised tag gives 7, so getting it back
        // means that the tag was ignored. Case matters: "un" is recognised and "UN" is not.
        QCOMPARE(int(encodingOfFontTag(reinterpret_cast<const uint8_t *>(tag.constData()), 7)), encoding);
    }

    // A GIF's rectangle includes its right and bottom edges.
    void labelOnAGif_data()
    {
        // clang-format off
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the right edge") << 30 << 3 << true;
        QTest::newRow("one past it") << 31 << 3 << false;
        QTest::newRow("small chip") << 30 << 2 << false;
        // clang-format on
    }
    void labelOnAGif()
    {
        QFETCH(int, x1);
        QFETCH(int, chip);
        QFETCH(bool, restored);
        FlashImageWriter w;
        startPage(w, {}, uint8_t(chip));
        // The entry is written by hand and covers x from 10 to 10 + 20 = 30, so a label at 30
        // still touches it and one at 31 does not.
        GifEntry &g = gifEntries[0];
        g.x = 10;
        g.y = 0;
        g.width = 20;
        g.height = 20;
        g.shown = 1;
        gifEntryCount = 1;
        // Blue is found nowhere else in this test, so a blue pixel on the screen must have been
        // copied from the restore layer.
        restoreLayer.fill(blue);
        LabelFixture l = textLabel();
        l.x1 = uint16_t(x1);
        l.x2 = uint16_t(x1 + 40);
        w.setVariable(0x30, 0x4100);
        variableMemory.setWord(0x30, 0x4100);
        const QByteArray record = labelRecord(l);
        labelHandler(0, bytes(record));
        // The text is a single character, 8 columns wide, so x1 + 20 shows the label's background.
        // For x1 = 30 that is column 50, outside the GIF: touching it restores the background
        // there too, not just where the two overlap.
        QCOMPARE(screenLayer.pixel(x1 + 20, 3) == blue, restored);
        QCOMPARE(screenLayer.pixel(x1, 3), red);
    }

    void password_data()
    {
        // clang-format off
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("one star a character") << 0x4142 << 16;
        QTest::newRow("empty text: background only") << 0 << 0;
        // clang-format on
    }
    void password()
    {
        QFETCH(int, text);
        QFETCH(int, width);
        FlashImageWriter w;
        LabelFixture l = textLabel();
        l.flags = 0x02;
        w.setVariable(0x30, uint16_t(text));
        startPage(w, labelRecord(l));
        QCOMPARE(columnsOf(screenLayer, 3, red), width);
        // An empty password must leave the page picture intact over the whole box, which a count
        // of red columns alone would not show.
        if (!width) QVERIFY(showsGradient(screenLayer, QRect(2, 2, 40, 12)));
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestLabel)
#include "tst_label.moc"
