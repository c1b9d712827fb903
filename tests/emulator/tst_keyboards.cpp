// The English and the Chinese keyboard in the engine: the field opens the
// keyboard page, its keys type a line of text, Enter stores and reports it,
// and the Chinese keyboard's pinyin input looks syllables up in the image's
// pinyin table.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/kbkey.h"
#include "foundation/common/binio.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"
#include "support/fontbinwriter.h"

#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 160;
// The screen is larger than the keyboard picture, which covers (10, 30) to (149, 89), so page 0
// stays visible around it and its edges can be checked.
constexpr uint16_t screenHeight = 100;

// The keyboard page (page 1) opens at (boardX, boardY); its picture is
// boardWidth x boardHeight. On it: the entry box at (2, 2), the pinyin
// letters at (2, 11), the letter keys in the rows at y 20 (a to m) and 30
// (n to z), the other keys in the row at y 40, the candidates at (2, 50).
constexpr uint16_t boardX = 10, boardY = 30;
constexpr uint16_t boardWidth = 140, boardHeight = 60;
constexpr uint16_t boxX = 2, boxY = 2, lettersX = 2, lettersY = 11, candidatesX = 2, candidatesY = 50;
constexpr uint8_t spacing = 4;
// A block glyph of 8 pixels plus the spacing of 4: candidate k's cell starts 12 * k pixels after
// candidatesX.
constexpr int candidateCellWidth = 8 + spacing;
constexpr uint16_t variable = 0x0100;
// Text, hints and the black cursor differ in colour, so the pixels of one can be counted without
// the others.
constexpr uint16_t textColour = 0xFFFF, hintColour = 0x0010;

// The control keys have a zero high byte and a low byte of 0xF0 or above. oneKey is a typing key
// like the letters: 0x31 is '1', and 0x21, its character under caps, is '!'.
constexpr uint16_t cancelKey = 0xF0, enterKey = 0xF1, backspaceKey = 0xF2, capsKey = 0xF3, latinKey = 0xF4,
                   clearKey = 0xF5, previousKey = 0xF7, nextKey = 0xF8, oneKey = 0x2131;

// A letter's key: its upper-case letter in the high byte, its lower-case one in the low.
uint16_t letterKey(char letter)
{
    // For 'a' this is 0x41 in the high byte and 0x61 in the low one, 0x4161.
    return uint16_t((letter - 'a' + 'A') << 8 | letter);
}

// Both the records and the taps get their cells from here, so a key cannot be tapped beside its
// place. Letters go 13 to a row of 10-pixel cells: 'n' is number 13 and starts the second row at
// (0, 30), while enterKey is at (10, 40). A code without a key gives an empty rectangle.
QRect keyCell(uint16_t code)
{
    const char low = char(code & 0xFF);
    if (low >= 'a' && low <= 'z' && code == letterKey(low)) {
        const int n = low - 'a';
        return QRect(10 * (n % 13), n < 13 ? 20 : 30, 10, 8);
    }
    const uint16_t others[] = {cancelKey, enterKey,    backspaceKey, capsKey, latinKey,
                               clearKey,  previousKey, nextKey,      oneKey};
    for (int k = 0; k < 9; ++k)
        if (others[k] == code) return QRect(10 * k, 40, 10, 8);
    return {};
}

// 26 letters and 9 other keys make the 35 records that the opening test counts. With pressPage 2 a
// pressed key takes its look from page 2; with the default no test expects a pressed look.
QByteArray keyboardKeys(uint16_t pressPage = 0xFFFF)
{
    QVector<uint16_t> codes;
    for (char c = 'a'; c <= 'z'; ++c) codes.append(letterKey(c));
    codes += {cancelKey, enterKey, backspaceKey, capsKey, latinKey, clearKey, previousKey, nextKey, oneKey};
    return kbkeyRecords(codes, keyCell, pressPage);
}

// The two keyboards' records share these field names, so one template fills both. The field covers
// (10, 10) to (30, 18) on page 0, around the point that tapField touches.
template <class F>
F keyboardOn()
{
    F k;
    k.x1 = 10;
    k.y1 = 10;
    k.x2 = 30;
    k.y2 = 18;
    k.writeAddr = variable;
    k.keyboardX = boardX;
    k.keyboardY = boardY;
    k.entryBoxX = boxX;
    k.entryBoxY = boxY;
    k.fontColor = textColour;
    return k;
}

EnkeyBFields enkeyBOn()
{
    return keyboardOn<EnkeyBFields>();
}

CnkeyBFields cnkeyBOn()
{
    CnkeyBFields k = keyboardOn<CnkeyBFields>();
    k.hintColor = hintColour;
    k.pinyinHintX = lettersX;
    k.pinyinHintY = lettersY;
    k.hanziHintX = candidatesX;
    k.hanziHintY = candidatesY;
    // Has to agree with candidateCellWidth, or tapCandidate would miss the characters.
    k.textSpacing = spacing;
    return k;
}

// The syllables of the test's pinyin table and their counts of candidates;
// candidate n of the table (counted over all syllables) is the GBK code
// 0x8140 + n.
struct Syllable {
    QByteArray letters;
    int count;
};
// In alphabetical order, with counts chosen by the page size of 8: "a" fills one page exactly,
// "de" takes two pages and one more, and "zha" and "zhuang" share the start "zh", so a third
// letter decides between them.
const QVector<Syllable> syllables = {{"a", 8}, {"de", 17}, {"zha", 3}, {"zhuang", 2}};

uint16_t candidateCode(int n)
{
    // The 30 candidates run from 0x8140 to 0x815D. More than 63 would reach 0x817F, which is not a
    // GBK code.
    return uint16_t(0x8140 + n);
}

// The first candidate of the syllable in the table.
int firstCandidateOf(const QByteArray &letters)
{
    // Adds up the counts before the syllable: "a" starts at 0, "de" at 8, "zha" at 25 and "zhuang"
    // at 28.
    int n = 0;
    for (const Syllable &s : syllables) {
        if (s.letters == letters) return n;
        n += s.count;
    }
    return -1;
}

// 420 records of 16 bytes (the unused ones 0xFF, after every letter), then the candidates.
QByteArray pinyinTable()
{
    QByteArray records(pinyinRecordCount * pinyinRecordBytes, char(0xFF));
    QByteArray candidates;
    int n = 0;
    for (int i = 0; i < syllables.size(); ++i) {
        const Syllable &s = syllables[i];
        uint8_t *r = reinterpret_cast<uint8_t *>(records.data()) + pinyinRecordBytes * i;
        // Clears the 0xFF fill of a used record, so that the letters end in zeros. "zhuang", the
        // longest, takes 6 bytes, and the offset starts at byte 7.
        std::fill(r, r + pinyinRecordBytes, uint8_t(0));
        std::copy(s.letters.begin(), s.letters.end(), r);
        // The offset counts 16-bit words from the start of the table. The records take 420 * 16 =
        // 6720 bytes, so "a" starts at 3360 and "de", after the 16 bytes of 8 candidates, at 3368.
        putBE16(r + 7, uint16_t((records.size() + candidates.size()) / 2));
        putBE16(r + 9, uint16_t(s.count));
        // n is not reset between syllables, which keeps the codes in step with firstCandidateOf.
        for (int k = 0; k < s.count; ++k, ++n) {
            candidates.append(char(candidateCode(n) >> 8));
            candidates.append(char(candidateCode(n) & 0xFF));
        }
    }
    return records + candidates;
}

// The block font with solid glyphs for the first two GBK rows too.
FontBinFixture gbkBlockFont()
{
    FontBinFixture f = blockFont("GK");
    // Two rows of 190 codes. All glyphs are solid, so a drawn character adds 8 coloured pixels to
    // each row it crosses, and the tests count characters by pixels.
    f.tableSlots = 2 * 190;
    for (int s = 0; s < f.tableSlots; ++s) f.table[s] = fixtureGlyph(f, 0xFF);
    return f;
}

struct Pages {
    QByteArray pageZeroTouch;
    QByteArray keyboardTouch = keyboardKeys();
    QVector<QPair<uint16_t, uint16_t>> words; // initial variable words
    bool pinyin = true;
    // A shorter length than the real one leaves the bytes in the image and changes only what the
    // directory declares.
    int tableLength = -1; // the directory's table length; -1: the table's
    FontBinFixture font = gbkBlockFont();
};

// Page 0 with its touch records, the keyboard page 1 (a smaller picture)
// with its keys, page 2 a full page of its own colour; the pinyin table.
QByteArray imageOf(const Pages &p)
{
    // Variables and the directory entry are set before image() is called. The pinyin table has to
    // be appended first, since its directory entry needs the address that append returns.
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    for (const auto &word : p.words) w.setVariable(word.first, word.second);
    w.addFonts({fontBinFileBytes(p.font)});
    addPages(w, {PageLists{{}, p.pageZeroTouch, {}}, PageLists{{}, p.keyboardTouch, {}}, PageLists{}},
             {colourPicture(screenWidth, screenHeight, pageColour(0)),
              colourPicture(boardWidth, boardHeight, pageColour(1))});
    if (p.pinyin) {
        const QByteArray table = pinyinTable();
        const uint32_t at = w.append(table);
        w.setDirectory(8, at, uint32_t(p.tableLength < 0 ? table.size() : p.tableLength));
    }
    return w.image();
}

QByteArray typed()
{
    // Uses the length and not a closing zero, because the text itself may hold zero bytes.
    return QByteArray(reinterpret_cast<const char *>(inputText.data()), inputLength);
}

QByteArray gbk(std::initializer_list<uint16_t> codes)
{
    QByteArray out;
    for (uint16_t c : codes) out += reportBytes({c >> 8, c & 0xFF});
    return out;
}

QByteArray letters()
{
    return QByteArray(reinterpret_cast<const char *>(pinyinLetters.data()), pinyinLength);
}

// Pixels of the colour in the row between the screen columns x1 and x2.
int columnsBetween(int y, int x1, int x2, uint16_t colour)
{
    // Looks at a single pixel row, with both ends included. In a solid font of width 8 the count
    // divided by 8 is the number of glyphs crossed.
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        if (screenPixel(x, y) == rgb565Colour(colour)) ++n;
    return n;
}

// The hint rows' coloured pixels: the letters' and the candidates'.
int letterColumns()
{
    // Three pixels below the top of the line, which is inside the glyphs, and over the whole width
    // of the board, so a stray glyph elsewhere in the row is counted too.
    return columnsBetween(boardY + lettersY + 3, boardX, boardX + boardWidth - 1, hintColour);
}
int candidateColumns()
{
    return columnsBetween(boardY + candidatesY + 3, boardX, boardX + boardWidth - 1, hintColour);
}
int textColumns()
{
    return columnsBetween(boardY + boxY + 3, boardX, boardX + boardWidth - 1, textColour);
}

} // namespace

// Drives the keyboards the way a finger would. start loads an image, openEnkeyB or openCnkeyB taps
// the field on page 0 and checks that the keyboard opened, and type, tapKey and tapCandidate turn
// keys into screen touches. Results are read from the engine's globals, the screen and hostHooks.
// The helpers stand outside the private slots section because Qt Test runs each slot there as a
// test.
class TestKeyboards : public QObject {
    Q_OBJECT

    TouchPasses touch;

    void tapField() { touch.tap(20, 14); }

    void tapKey(uint16_t code)
    {
        // The cell is relative to the board. The key 'a' has its centre at (4, 23), which is (14,
        // 53) on the screen.
        const QPoint c = keyCell(code).center();
        touch.tap(uint16_t(boardX + c.x()), uint16_t(boardY + c.y()));
    }

    // Letters as their keys, others as their codes.
    void type(const QByteArray &keys)
    {
        // A byte that is not a lower-case letter is taken as a whole key code, so '1' would find
        // no key, its code being 0x2131. Tests tap oneKey for it.
        for (char c : keys) tapKey(c >= 'a' && c <= 'z' ? letterKey(c) : uint8_t(c));
    }

    // A touch on candidate k of the page shown.
    void tapCandidate(int k)
    {
        // Touches the middle of the cell: candidate 2 is at x 10 + 2 + 2 * 12 + 6 = 42 and y 30 +
        // 50 + 4 = 84. k counts within the page shown, not within the syllable.
        touch.tap(uint16_t(boardX + candidatesX + k * candidateCellWidth + candidateCellWidth / 2),
                  uint16_t(boardY + candidatesY + 4));
    }

    void start(const QByteArray &record, QVector<QPair<uint16_t, uint16_t>> words = {})
    {
        Pages p;
        p.pageZeroTouch = record;
        p.words = words;
        QVERIFY(touch.start(imageOf(p)));
    }

    void openEnkeyB(const EnkeyBFields &k, QVector<QPair<uint16_t, uint16_t>> words = {})
    {
        start(enkeyBRecord(k), words);
        tapField();
        QCOMPARE(int(enkeyBOpen), 1);
    }

    void openCnkeyB(const CnkeyBFields &k, QVector<QPair<uint16_t, uint16_t>> words = {})
    {
        start(cnkeyBRecord(k), words);
        tapField();
        QCOMPARE(int(cnkeyBOpen), 1);
    }

    // Words 0x0100 .. 0x0107 all 0xFFFF.
    static QVector<QPair<uint16_t, uint16_t>> filledWords()
    {
        QVector<QPair<uint16_t, uint16_t>> w;
        // 0xFFFF in all 8 words tells an untouched byte from a zero written by the keyboard.
        for (uint16_t a = variable; a < variable + 8; ++a) w.append({a, 0xFFFF});
        return w;
    }

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // --- The English keyboard --------------------------------------------------

    void tapOnTheFieldOpensTheKeyboardPageWithItsCursor()
    {
        start(enkeyBRecord(enkeyBOn()));
        // Pressing only takes the touch lock; the page opens on release. The test therefore splits
        // the tap into down and up and looks between them.
        touch.down(20, 14);
        QCOMPARE(int(enkeyBOpen), 0);
        QCOMPARE(int(runtimeState.touchLock), 1);
        touch.up();
        QCOMPARE(int(enkeyBOpen), 1);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(engineState.returnPage, uint16_t(0));
        QCOMPARE(int(kbkeyTouchCount), 35);
        QCOMPARE(screenPixel(boardX, boardY), rgb565Colour(pageColour(1)));
        QCOMPARE(screenPixel(boardX + boardWidth - 1, boardY + boardHeight - 1), rgb565Colour(pageColour(1)));
        // One pixel left of the board still shows page 0, so the smaller picture was not stretched
        // or moved.
        QCOMPARE(screenPixel(boardX - 1, boardY), rgb565Colour(pageColour(0)));
        // The cursor, black, at the entry box from the opening on.
        QCOMPARE(screenPixel(boardX + boxX, boardY + boxY + 3), rgb565Colour(0x0000));
        QCOMPARE(typed(), QByteArray());
    }

    void keyTypesItsLowByteAndUnderCapsItsHighByte()
    {
        openEnkeyB(enkeyBOn());
        type("a");
        QCOMPARE(typed(), QByteArray("a"));
        // Caps is a switch: it stays on for "ab" and for the digit key, which types '!', until the
        // key is tapped again. That leaves "aAB!" and then "b1".
        tapKey(capsKey);
        QCOMPARE(int(capsLock), 1);
        type("ab");
        tapKey(oneKey);
        QCOMPARE(typed(), QByteArray("aAB!"));
        tapKey(capsKey);
        type("b");
        tapKey(oneKey);
        QCOMPARE(typed(), QByteArray("aAB!b1"));
        // Six glyphs of the block font, 8 pixels apiece.
        QCOMPARE(textColumns(), 6 * 8);
    }

    // The keys' pressed look comes from page 2, whose colour differs from the keyboard's. The caps
    // key must keep it while another key is pressed and released, and that other key must get its
    // normal look back.
    void capsKeyKeepsItsPressedLookWhileCapsIsOn()
    {
        Pages p;
        p.pageZeroTouch = enkeyBRecord(enkeyBOn());
        p.keyboardTouch = keyboardKeys(2);
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        const QRect caps = keyCell(capsKey).translated(boardX, boardY);
        tapKey(capsKey);
        QCOMPARE(screenPixel(caps.left(), caps.top()), rgb565Colour(pageColour(2)));
        tapKey(letterKey('a'));
        QCOMPARE(screenPixel(caps.left(), caps.top()), rgb565Colour(pageColour(2)));
        const QRect a = keyCell(letterKey('a')).translated(boardX, boardY);
        QCOMPARE(screenPixel(a.right(), a.bottom()), rgb565Colour(pageColour(1)));
        // Caps off: its look back.
        tapKey(capsKey);
        QCOMPARE(screenPixel(caps.left(), caps.top()), rgb565Colour(pageColour(1)));
        QCOMPARE(typed(), QByteArray("A"));
    }

    void textTakesTwiceItsWordsOfCharacters()
    {
        EnkeyBFields k = enkeyBOn();
        // Two words hold 2 * 2 = 4 characters, so the fifth letter is dropped.
        k.wordLength = 2;
        openEnkeyB(k);
        type("abcde");
        QCOMPARE(typed(), QByteArray("abcd"));
    }

    // "abc" and two zeros are the bytes 61 62 63 00 00, so the third word is only half written and
    // keeps its low byte: 0x00FF. The report carries the address 01 00 and the text, filled up
    // with one zero to whole words.
    void enterStoresTheTextWithTwoZerosAndReportsIt()
    {
        EnkeyBFields k = enkeyBOn();
        k.reportToHost = true;
        openEnkeyB(k, filledWords());
        type("abc");
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0x6162));
        QCOMPARE(variableMemory.word(variable + 1), uint16_t(0x6300));
        QCOMPARE(variableMemory.word(variable + 2), uint16_t(0x00FF));
        QCOMPARE(variableMemory.word(variable + 3), uint16_t(0xFFFF));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x01, 0x00, 0x61, 0x62, 0x63, 0x00}));
        QCOMPARE(int(enkeyBOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        QCOMPARE(screenPixel(boardX + 1, boardY + 1), rgb565Colour(pageColour(0)));
    }

    void enterOnAnEmptyTextWritesItsEnd()
    {
        EnkeyBFields k = enkeyBOn();
        k.reportToHost = true;
        openEnkeyB(k, filledWords());
        // With no text the two closing zeros fill exactly the first word, and the report ends
        // after the address.
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0x0000));
        QCOMPARE(variableMemory.word(variable + 1), uint16_t(0xFFFF));
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x01, 0x00}));
    }

    // The closing zeros stop at the field's two words. Four characters leave room for none and
    // three for one, so the third word must stay 0xFFFF in both rows.
    void fullTextWritesNoZeroPastItsWords_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("second");
        QTest::newRow("four of four") << QByteArray("abcd") << 0x6364;
        QTest::newRow("three of four") << QByteArray("abc") << 0x6300;
    }
    void fullTextWritesNoZeroPastItsWords()
    {
        QFETCH(QByteArray, keys);
        QFETCH(int, second);
        EnkeyBFields k = enkeyBOn();
        k.wordLength = 2;
        openEnkeyB(k, filledWords());
        type(keys);
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0x6162));
        QCOMPARE(variableMemory.word(variable + 1), uint16_t(second));
        QCOMPARE(variableMemory.word(variable + 2), uint16_t(0xFFFF));
    }

    // Stored text is read byte by byte until two zeros in a row or a byte of 0x80 or above. In
    // 0x4800 0x6900 the single zero after H becomes part of the text, which is why the expected
    // value needs its length of 3. A letter typed next goes behind the text read.
    void modifyStartsWithTheStoredText_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two zeros end it") << 0x4869 << 0x0000 << QByteArray("Hi");
        QTest::newRow("one zero does not") << 0x4800 << 0x6900 << QByteArray("H\0i", 3);
        QTest::newRow("a byte of 0x80 or above does") << 0x48C1 << 0x6900 << QByteArray("H");
    }
    void modifyStartsWithTheStoredText()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QByteArray, expected);
        EnkeyBFields k = enkeyBOn();
        k.inputMode = 1;
        openEnkeyB(k, {{variable, uint16_t(first)}, {variable + 1, uint16_t(second)}});
        QCOMPARE(typed(), expected);
        type("a");
        QCOMPARE(typed(), expected + "a");
    }

    void modifyTakesNoMoreThanTheWords()
    {
        EnkeyBFields k = enkeyBOn();
        k.inputMode = 1;
        k.wordLength = 1;
        // Four letters are stored but the field has one word, so reading must stop after two bytes
        // even though no end mark was met.
        openEnkeyB(k, {{variable, 0x4142}, {variable + 1, 0x4344}});
        QCOMPARE(typed(), QByteArray("AB"));
        // Drawn at the opening.
        QCOMPARE(textColumns(), 2 * 8);
    }

    void cancelStoresNothing()
    {
        EnkeyBFields k = enkeyBOn();
        k.reportToHost = true;
        openEnkeyB(k, filledWords());
        type("ab");
        tapKey(cancelKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0xFFFF));
        QCOMPARE(hostHooks.reportCount, 0u);
        QCOMPARE(int(enkeyBOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        // Opening the field again must start empty: the cancelled letters may not remain in
        // inputText.
        tapField();
        QCOMPARE(int(enkeyBOpen), 1);
        QCOMPARE(typed(), QByteArray());
    }

    void backspaceAndClearTakeTheTextBack()
    {
        openEnkeyB(enkeyBOn());
        type("abc");
        tapKey(backspaceKey);
        QCOMPARE(typed(), QByteArray("ab"));
        QCOMPARE(textColumns(), 2 * 8);
        tapKey(clearKey);
        QCOMPARE(typed(), QByteArray());
        QCOMPARE(textColumns(), 0);
        // This is where the second glyph stood. It shows the keyboard's own background again, so
        // the clearing repaints the picture and does not just paint a blank colour.
        QCOMPARE(screenPixel(boardX + boxX + 8, boardY + boxY + 3), rgb565Colour(pageColour(1)));
        tapKey(backspaceKey);
        QCOMPARE(typed(), QByteArray());
    }

    void starsForTheStarFormat()
    {
        // What the box shows after a tap on a, in the letter font, and for a
        // stored "*" as typed.
        auto shown = [this](uint8_t format, uint8_t mode, uint16_t stored) {
            // The lambda starts the engine anew on each call, three times in one test, while init
            // runs only once before it.
            resetEngineState();
            Pages p;
            // In the solid block font 'a' and '*' would look the same, so this needs a font with
            // distinct glyphs.
            p.font = letterFontFixture(8, 8);
            EnkeyBFields k = enkeyBOn();
            k.displayFormat = format;
            k.inputMode = mode;
            p.pageZeroTouch = enkeyBRecord(k);
            p.words = {{variable, stored}};
            if (!touch.start(imageOf(p))) return QImage();
            tapField();
            if (mode == 0) type("a");
            return screenLayer.copy(boardX + boxX, boardY + boxY, 8, 8);
        };
        const QImage star = shown(1, 0, 0);
        QCOMPARE(typed(), QByteArray("a"));
        // 0x2A00 is a stored '*' with a zero behind it. The star format must draw the same glyph,
        // although the text kept is still "a".
        QCOMPARE(shown(0, 1, 0x2A00), star);
        QVERIFY(shown(0, 0, 0) != star);
    }

    // The image has pages 0 to 2, so page 9 does not exist. The pressed flag and the touch lock
    // must be given up as well, or later touches would be held back.
    void missingKeyboardPageOpensNothing()
    {
        EnkeyBFields k = enkeyBOn();
        k.pageID = 9;
        start(enkeyBRecord(k));
        tapField();
        QCOMPARE(int(enkeyBOpen), 0);
        QCOMPARE(int(enkeyBPressed), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
    }

    // With a host trigger set, a tap no longer opens the keyboard; writing the same number, 3, to
    // 0x700D does. The write is only posted, so the test runs two passes before it looks.
    void hostTriggerOpensTheKeyboard()
    {
        EnkeyBFields k = enkeyBOn();
        k.hostTrigger = 3;
        start(enkeyBRecord(k));
        tapField();
        QCOMPARE(int(enkeyBOpen), 0);
        postVariableWrite(0x700D, 3);
        touch.pass();
        touch.pass();
        QCOMPARE(int(enkeyBOpen), 1);
        type("x");
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0x7800));
    }

    void textPastTheVariableMemoryIsNotStored()
    {
        EnkeyBFields k = enkeyBOn();
        // Past the variable memory and not a system word.
        k.writeAddr = uint16_t(VariableMemory::wordCount);
        k.reportToHost = true;
        // Storing fails as a whole here: Enter sends no report, yet it still closes the keyboard
        // and goes back to page 0.
        openEnkeyB(k);
        type("abc");
        tapKey(enterKey);
        QCOMPARE(hostHooks.reportCount, 0u);
        QCOMPARE(int(enkeyBOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
    }

    void fontOutsideTheTableDrawsNoText()
    {
        EnkeyBFields k = enkeyBOn();
        // The image holds a single font. A missing one stops only the drawing: the letters are
        // still collected and stored.
        k.fontID = 5;
        openEnkeyB(k);
        type("ab");
        QCOMPARE(typed(), QByteArray("ab"));
        QCOMPARE(textColumns(), 0);
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0x6162));
    }

    // --- The Chinese keyboard --------------------------------------------------

    void lettersCollectAsASyllableAndShowItsCandidates()
    {
        openCnkeyB(cnkeyBOn());
        QCOMPARE(letterColumns(), 0);
        type("z");
        QCOMPARE(letters(), QByteArray("z"));
        // The first syllable of z: zha, three candidates.
        QCOMPARE(int(candidateCount), 3);
        QCOMPARE(letterColumns(), 8);
        QCOMPARE(candidateColumns(), 3 * 8);
        type("h");
        QCOMPARE(letters(), QByteArray("zh"));
        QCOMPARE(int(candidateCount), 3);
        QCOMPARE(letterColumns(), 2 * 8);
        type("u");
        QCOMPARE(int(candidateCount), 2);
        QCOMPARE(candidateColumns(), 2 * 8);
        QCOMPARE(typed(), QByteArray());
    }

    // Six letters are the most that are kept. The extra "a" changes neither the letters nor the
    // candidates found for them.
    void seventhLetterIsIgnored()
    {
        openCnkeyB(cnkeyBOn());
        type("zhuang");
        QCOMPARE(letters(), QByteArray("zhuang"));
        type("a");
        QCOMPARE(letters(), QByteArray("zhuang"));
        QCOMPARE(int(candidateCount), 2);
    }

    // After a miss further letters are refused, so "q" does not become "qa". Backspace takes from
    // the pinyin letters first, and once they are gone the hints go too and a new syllable can
    // start.
    void syllableThatSpellsNothingShowsNullAndTakesNoLetter()
    {
        openCnkeyB(cnkeyBOn());
        type("q");
        QCOMPARE(int(candidateCount), 0);
        // "Null", four ASCII glyphs.
        QCOMPARE(candidateColumns(), 4 * 8);
        type("a");
        QCOMPARE(letters(), QByteArray("q"));
        tapKey(backspaceKey);
        QCOMPARE(letters(), QByteArray());
        QCOMPARE(letterColumns(), 0);
        QCOMPARE(candidateColumns(), 0);
        type("a");
        QCOMPARE(int(candidateCount), 8);
    }

    void eightCandidatesAreOnePage()
    {
        openCnkeyB(cnkeyBOn());
        type("a");
        // Eight candidates of two bytes. As the count fills the page exactly, there must be no
        // empty second page, and pinyinRecord still starts with the first code, 0x8140.
        QCOMPARE(int(candidateBytes), 16);
        QCOMPARE(candidateColumns(), 8 * 8);
        tapKey(nextKey);
        QCOMPARE(int(candidatePage), 0);
        QCOMPARE(int(candidateBytes), 16);
        QCOMPARE(int(pinyinRecord[0]), 0x81);
        QCOMPARE(int(pinyinRecord[1]), 0x40);
    }

    // 17 candidates split into 8, 8 and 1, so the last page has 2 bytes. "de" starts at candidate
    // 8, which makes the pages begin at 0x8148, 0x8150 and 0x8158. Next on the last page and a
    // third previous from it must both stay where they are.
    void seventeenCandidatesAreThreePages()
    {
        openCnkeyB(cnkeyBOn());
        type("de");
        const int first = firstCandidateOf("de");
        QCOMPARE(int(candidateBytes), 16);
        tapKey(nextKey);
        QCOMPARE(int(candidatePage), 1);
        QCOMPARE(int(candidateBytes), 16);
        QCOMPARE(getBE16(pinyinRecord.data()), candidateCode(first + 8));
        tapKey(nextKey);
        QCOMPARE(int(candidatePage), 2);
        QCOMPARE(int(candidateBytes), 2);
        QCOMPARE(candidateColumns(), 8);
        QCOMPARE(getBE16(pinyinRecord.data()), candidateCode(first + 16));
        tapKey(nextKey);
        QCOMPARE(int(candidatePage), 2);
        tapKey(previousKey);
        tapKey(previousKey);
        tapKey(previousKey);
        QCOMPARE(int(candidatePage), 0);
        QCOMPARE(getBE16(pinyinRecord.data()), candidateCode(first));
    }

    void touchOnACandidateAppendsIt()
    {
        openCnkeyB(cnkeyBOn());
        type("de");
        tapKey(nextKey);
        // On the second page the touch counts from its first candidate: 8 + 2 = 10 within "de", 18
        // in the table, which is 0x8152.
        tapCandidate(2);
        QCOMPARE(typed(), gbk({candidateCode(firstCandidateOf("de") + 10)}));
        QCOMPARE(letters(), QByteArray());
        QCOMPARE(int(kbkeyPressed), 0);
        QCOMPARE(letterColumns(), 0);
        QCOMPARE(candidateColumns(), 0);
        // The character drawn in the text font.
        QCOMPARE(textColumns(), 8);
        // A touch between the candidates takes none.
        type("a");
        touch.tap(uint16_t(boardX + candidatesX + candidateCellWidth), uint16_t(boardY + candidatesY + 4));
        QCOMPARE(int(inputLength), 2);
        QCOMPARE(letters(), QByteArray("a"));
    }

    // The field holds two bytes and "x", typed in Latin mode, takes one. A candidate needs two, so
    // it is refused whole, and the letters stay as they were.
    void candidateNeedsTwoBytesOfRoom()
    {
        CnkeyBFields k = cnkeyBOn();
        k.wordLength = 1;
        openCnkeyB(k);
        tapKey(latinKey);
        type("x");
        tapKey(latinKey);
        type("a");
        tapCandidate(0);
        QCOMPARE(typed(), QByteArray("x"));
        QCOMPARE(letters(), QByteArray("a"));
    }

    // The second bytes 0x40 and 0x41 are below 0x80, so the last byte alone does not show that it
    // belongs to a pair. Backspace must still take two bytes for a character and one for "b".
    void backspaceTakesAGbkCharacterWhole()
    {
        openCnkeyB(cnkeyBOn());
        type("a");
        tapCandidate(0);
        type("a");
        tapCandidate(1);
        tapKey(latinKey);
        type("b");
        QCOMPARE(typed(), gbk({0x8140, 0x8141}) + "b");
        tapKey(backspaceKey);
        QCOMPARE(typed(), gbk({0x8140, 0x8141}));
        tapKey(backspaceKey);
        QCOMPARE(typed(), gbk({0x8140}));
        tapKey(backspaceKey);
        QCOMPARE(typed(), QByteArray());
    }

    // Three states are passed through in turn: caps types upper case into the text, Latin mode
    // types lower case, and with both off letters go to the pinyin row instead. The digit key
    // reaches the text in each of them.
    void capsAndTheLatinModeTypeLettersIntoTheText()
    {
        openCnkeyB(cnkeyBOn());
        tapKey(capsKey);
        type("a");
        tapKey(oneKey);
        QCOMPARE(typed(), QByteArray("A!"));
        QCOMPARE(letters(), QByteArray());
        tapKey(capsKey);
        tapKey(latinKey);
        QCOMPARE(int(latinMode), 1);
        type("a");
        tapKey(oneKey);
        QCOMPARE(typed(), QByteArray("A!a1"));
        tapKey(latinKey);
        type("a");
        QCOMPARE(typed(), QByteArray("A!a1"));
        QCOMPARE(letters(), QByteArray("a"));
        // A key other than a letter types straight into the text.
        tapKey(backspaceKey);
        tapKey(oneKey);
        QCOMPARE(typed(), QByteArray("A!a11"));
    }

    // The same check as for the caps key, with the pressed look from page 2: the key keeps it from
    // the first tap to the second.
    void latinKeyKeepsItsPressedLookWhileTheModeIsOn()
    {
        Pages p;
        p.pageZeroTouch = cnkeyBRecord(cnkeyBOn());
        p.keyboardTouch = keyboardKeys(2);
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        const QRect latin = keyCell(latinKey).translated(boardX, boardY);
        tapKey(latinKey);
        QCOMPARE(screenPixel(latin.left(), latin.top()), rgb565Colour(pageColour(2)));
        tapKey(latinKey);
        QCOMPARE(screenPixel(latin.left(), latin.top()), rgb565Colour(pageColour(1)));
    }

    void enterStoresTheGbkTextAndReportsIt()
    {
        CnkeyBFields k = cnkeyBOn();
        k.reportToHost = true;
        openCnkeyB(k, filledWords());
        type("a");
        tapCandidate(3);
        tapKey(latinKey);
        type("x");
        tapKey(enterKey);
        // Candidate 3 of "a" is 0x8143 and "x" follows as a single byte. The two zeros then fill
        // half of the second and half of the third word, as on the English keyboard.
        QCOMPARE(variableMemory.word(variable), uint16_t(0x8143));
        QCOMPARE(variableMemory.word(variable + 1), uint16_t(0x7800));
        QCOMPARE(variableMemory.word(variable + 2), uint16_t(0x00FF));
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x01, 0x00, 0x81, 0x43, 0x78, 0x00}));
        QCOMPARE(int(cnkeyBOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
    }

    // 0x81 would end the text on the English keyboard. Here bytes of 0x80 and above belong to
    // characters and must be read in, followed by the "a" of 0x6100.
    void modifyKeepsTheStoredGbkText()
    {
        CnkeyBFields k = cnkeyBOn();
        k.inputMode = 1;
        openCnkeyB(k, {{variable, 0x8140}, {variable + 1, 0x6100}});
        QCOMPARE(typed(), gbk({0x8140}) + "a");
    }

    // A length of 16 covers only the first record, "a", so the record of "de" lies outside. 6720 +
    // 16 covers all records and the 8 candidates of "a", so "de" is found but its candidates start
    // where the table ends. All rows must end in the four glyphs of "Null", and a touch there
    // types nothing.
    void pinyinOutsideTheTableGivesNoCandidates_data()
    {
        QTest::addColumn<bool>("pinyin");
        QTest::addColumn<int>("tableLength");
        QTest::addColumn<QByteArray>("keys");
        QTest::newRow("no table") << false << -1 << QByteArray("a");
        QTest::newRow("the record past the table") << true << 16 << QByteArray("de");
        QTest::newRow("the candidates past the table")
            << true << pinyinRecordCount * pinyinRecordBytes + 16 << QByteArray("de");
    }
    void pinyinOutsideTheTableGivesNoCandidates()
    {
        QFETCH(bool, pinyin);
        QFETCH(int, tableLength);
        QFETCH(QByteArray, keys);
        Pages p;
        p.pageZeroTouch = cnkeyBRecord(cnkeyBOn());
        p.pinyin = pinyin;
        p.tableLength = tableLength;
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        type(keys);
        QCOMPARE(int(candidateCount), 0);
        QCOMPARE(candidateColumns(), 4 * 8);
        tapCandidate(0);
        QCOMPARE(typed(), QByteArray());
    }

    void pinyinFontOutsideTheTableDrawsNoHints()
    {
        CnkeyBFields k = cnkeyBOn();
        // The hints have a font of their own. When it is missing the lookup still finds all 8
        // candidates; only the two hint rows stay empty.
        k.pinyinFontID = 3;
        openCnkeyB(k);
        type("a");
        QCOMPARE(int(candidateCount), 8);
        QCOMPARE(letterColumns(), 0);
        QCOMPARE(candidateColumns(), 0);
    }
};

// Runs the tests with a QCoreApplication only; drawing into a QImage needs no GUI application.
QTEST_GUILESS_MAIN(TestKeyboards)
#include "tst_keyboards.moc"
