/*
 * Tests numeric input through an on-screen keypad: a tap on a field opens a keyboard page, its
 * keys build up a text, and Enter writes the value to a variable while Cancel drops it. Each case
 * builds a flash image in memory, starts the engine on it and then plays touches at screen
 * coordinates. What happened is read back from the engine's global state, the variable memory, the
 * host report hook and single screen pixels. Those globals outlive a case, so they are reset
 * before the next one, and the image must be started before the first touch.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/kbkey.h"
#include "emulator/runtime/keypad.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;

// The keyboard page (page 1) opens at (kpadX, kpadY); its picture is
// keyboardWidth x keyboardHeight.
constexpr uint16_t kpadX = 20, kpadY = 20;
// Smaller than the screen on purpose: opened at (20, 20) the picture covers x 20 to 99 and y 20 to
// 69, which leaves page 0 visible around it for the pixel checks.
constexpr uint16_t keyboardWidth = 80, keyboardHeight = 50;
constexpr uint16_t variable = 0x0010;

// Key codes of the keyboard page besides the digits.
constexpr uint16_t minusKey = 0x2D, pointKey = 0x2E, cancelKey = 0xF0, enterKey = 0xF1, backspaceKey = 0xF2;

// The keys on the keyboard page: 8 x 8 cells, the digits in the row at y 30,
// the point, minus, Backspace, Enter and Cancel in the row at y 40.
QRect keyCell(uint16_t code)
{
    // Cells are relative to the keyboard page, not to the screen. Ten digits of 8 pixels fill the
    // width of 80 exactly; '3' gives x 24 to 31.
    if (code >= '0' && code <= '9') return QRect(8 * (code - '0'), 30, 8, 8);
    const uint16_t others[] = {pointKey, minusKey, backspaceKey, enterKey, cancelKey};
    for (int k = 0; k < 5; ++k)
        if (others[k] == code) return QRect(8 * k, 40, 8, 8);
    // A code without a key gives an empty rectangle. A tap aimed at it would land near the page's
    // top left corner, where no key lies, so such a tap types nothing.
    return {};
}

// Builds the touch records of all 15 keys, ten digits and five others. Every key gets the same
// pressPage, the page whose picture is shown in the cell while the key is held.
QByteArray keyboardKeys(uint16_t pressPage = 0xFFFF)
{
    QVector<uint16_t> codes;
    for (uint16_t digit = '0'; digit <= '9'; ++digit) codes.append(digit);
    codes += {pointKey, minusKey, backspaceKey, enterKey, cancelKey};
    return kbkeyRecords(codes, keyCell, pressPage);
}

// A keypad whose field is (10, 10)-(30, 18) on page 0, its keyboard page 1.
KeypadFields keypadOn()
{
    // Fields not set here keep the defaults of KeypadFields; a test changes only what it is about.
    // The input point (4, 4) counts from the keyboard page's corner, so the text starts at (24,
    // 24) on the screen.
    KeypadFields k;
    k.x1 = 10;
    k.y1 = 10;
    k.x2 = 30;
    k.y2 = 18;
    k.writeAddr = variable;
    k.kpadX = kpadX;
    k.kpadY = kpadY;
    k.inputX = 4;
    k.inputY = 4;
    k.fontColor = 0xFFFF;
    return k;
}

// The parts of the image a test may vary. The defaults give a usable keyboard page and one font,
// so most tests fill in only the touch records of page 0.
struct Pages {
    QByteArray pageZeroTouch;
    QByteArray keyboardTouch = keyboardKeys();
    uint16_t initialValue = 0;
    int fonts = 1;
};

// Page 0 with its touch records, the keyboard page 1 (a smaller picture)
// with its keys, page 2 a full page of its own colour.
QByteArray imageOf(const Pages &p)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.setVariable(variable, p.initialValue);
    // The count only decides whether the block font is added: any positive number gives a table
    // with that one font.
    if (p.fonts > 0) w.addFonts({fontBinFileBytes(blockFont())});
    // Three pages but two pictures: page 2 has neither touch records nor a picture of its own in
    // these lists.
    addPages(w, {PageLists{{}, p.pageZeroTouch, {}}, PageLists{{}, p.keyboardTouch, {}}, PageLists{}},
             {colourPicture(screenWidth, screenHeight, pageColour(0)),
              colourPicture(keyboardWidth, keyboardHeight, pageColour(1))});
    return w.image();
}

QByteArray imageOf(const KeypadFields &keypad)
{
    Pages p;
    p.pageZeroTouch = keypadRecord(keypad);
    return imageOf(p);
}

// The text typed so far. The length is passed explicitly because inputLength, not a terminating
// zero, marks its end; the bytes are copied, so a later key does not change the result.
QByteArray typed()
{
    return QByteArray(reinterpret_cast<const char *>(inputText.data()), inputLength);
}

} // namespace

class TestKeypad : public QObject {
    Q_OBJECT

    TouchPasses touch;

    // The point lies inside the field and above y 20, so it is clear of the keyboard picture as
    // well.
    void tapField() { touch.tap(20, 14); }

    // A tap on the key of that code on the open keyboard page.
    void tapKey(uint16_t code)
    {
        // The keyboard page is drawn at (kpadX, kpadY), so its offset is added to the cell. For
        // '0' the centre (3, 33) becomes the screen point (23, 53).
        const QPoint c = keyCell(code).center();
        touch.tap(uint16_t(kpadX + c.x()), uint16_t(kpadY + c.y()));
    }

    void type(const QByteArray &keys)
    {
        // The cast to uint8_t matters for codes above 0x7F: where char is signed, Backspace (0xF2)
        // would otherwise widen to 0xFFF2 and match no key.
        for (char c : keys) tapKey(uint8_t(c));
    }

    void startAndOpen(const KeypadFields &keypad, uint16_t initialValue = 0)
    {
        Pages p;
        p.pageZeroTouch = keypadRecord(keypad);
        p.initialValue = initialValue;
        // A failed check in a helper leaves only the helper. The calling test runs on with the
        // failure recorded, so later failures in it may be mere consequences.
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        QCOMPARE(int(keypadInputOpen), 1);
    }

private slots:
    // Qt Test calls this before every test function and before every data row, so no row sees the
    // input text, report count or open keypad of the one before.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void tapOnTheFieldOpensTheKeyboardPageAtItsPlace()
    {
        QVERIFY(touch.start(imageOf(keypadOn())));
        // Press and release are checked apart: the press only takes the touch lock, and the
        // release opens the keyboard and gives the lock back.
        touch.down(20, 14);
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(int(runtimeState.touchLock), 1);
        touch.up();
        QCOMPARE(int(keypadInputOpen), 1);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(engineState.returnPage, uint16_t(0));
        QCOMPARE(int(kbkeyTouchCount), 15);
        // Two opposite corners of the picture have the keyboard's colour, while the pixels just
        // left and right of it still show page 0. This pins both the place and the size.
        QCOMPARE(screenPixel(kpadX, kpadY), rgb565Colour(pageColour(1)));
        QCOMPARE(screenPixel(kpadX + keyboardWidth - 1, kpadY + keyboardHeight - 1), rgb565Colour(pageColour(1)));
        QCOMPARE(screenPixel(kpadX - 1, kpadY), rgb565Colour(pageColour(0)));
        QCOMPARE(screenPixel(kpadX + keyboardWidth, kpadY), rgb565Colour(pageColour(0)));
    }

    void digitsBeyondTheIntegerDigitsAreIgnored()
    {
        KeypadFields k = keypadOn();
        k.integerDigit = 3;
        startAndOpen(k);
        type("1234");
        QCOMPARE(typed(), QByteArray("123"));
        // No decimal digits: no point.
        tapKey(pointKey);
        QCOMPARE(typed(), QByteArray("123"));
    }

    void decimalDigitsAfterThePoint()
    {
        KeypadFields k = keypadOn();
        k.integerDigit = 2;
        // Integer and decimal digits are counted apart: 1 uses one of the two integer places, then
        // 2 and 3 fill both decimal places.
        k.decimalDigit = 2;
        startAndOpen(k);
        // A point before any digit, a second point and a third decimal are ignored.
        type(".1.2.34");
        QCOMPARE(typed(), QByteArray("1.23"));
    }

    void negativeDecimalIsWrittenScaled()
    {
        KeypadFields k = keypadOn();
        k.decimalDigit = 2;
        startAndOpen(k);
        type("-0.5");
        QCOMPARE(typed(), QByteArray("-0.5"));
        tapKey(enterKey);
        // With two decimal digits the value is stored times 100, whatever number of decimals was
        // typed: -0.5 becomes -50, which is 0xFFCE as a 16-bit two's complement word.
        QCOMPARE(variableMemory.word(variable), uint16_t(0xFFCE));
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        // This pixel lay under the keyboard picture, so it proves that page 0 was drawn again on
        // closing.
        QCOMPARE(screenPixel(kpadX + 1, kpadY + 1), rgb565Colour(pageColour(0)));
        QCOMPARE(hostHooks.reportCount, 0u);
    }

    void minusOnlyFirstAndOnlyForSignedTypes_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("expected");
        // The two types differ only in the top bit, 0x81 against 0x01, and only with that bit set
        // is the minus taken. A refused minus does not block the digits after it.
        QTest::newRow("signed, first") << 0x81 << QByteArray("-7") << QByteArray("-7");
        QTest::newRow("signed, twice") << 0x81 << QByteArray("--7") << QByteArray("-7");
        QTest::newRow("signed, after a digit") << 0x81 << QByteArray("7-") << QByteArray("7");
        QTest::newRow("unsigned") << 0x01 << QByteArray("-7") << QByteArray("7");
        // clang-format on
    }
    void minusOnlyFirstAndOnlyForSignedTypes()
    {
        QFETCH(int, dataType);
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, expected);
        KeypadFields k = keypadOn();
        k.dataType = uint8_t(dataType);
        startAndOpen(k);
        type(keys);
        QCOMPARE(typed(), expected);
    }

    void backspaceTakesBackThePointAndTheMinus()
    {
        KeypadFields k = keypadOn();
        // With a single integer digit allowed, the 6 below can only be typed if Backspace also
        // gave back the place of the 5.
        k.integerDigit = 1;
        k.decimalDigit = 1;
        startAndOpen(k);
        type("-5.");
        tapKey(backspaceKey);
        QCOMPARE(typed(), QByteArray("-5"));
        QCOMPARE(int(inputPointTyped), 0);
        // The integer digit is free again.
        tapKey(backspaceKey);
        tapKey('6');
        QCOMPARE(typed(), QByteArray("-6"));
        // The first Backspace removes the 6, the second the minus, and the sign flag must fall
        // with it. One more on the empty text changes nothing.
        type(QByteArray(2, char(backspaceKey)));
        QCOMPARE(typed(), QByteArray());
        QCOMPARE(int(inputNegative), 0);
        tapKey(backspaceKey);
        QCOMPARE(typed(), QByteArray());
    }

    void enterOnAnEmptyInputWritesZero()
    {
        // The variable starts at 7, so the zero read back was really written and is not left over
        // from the start.
        startAndOpen(keypadOn(), 7);
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(0));
        QCOMPARE(int(keypadInputOpen), 0);
    }

    void valueOutsideTheLimitsIsRefused()
    {
        KeypadFields k = keypadOn();
        // inputLimit switches the range check on; the next test sets the same bounds without it
        // and gets 5 accepted.
        k.inputLimit = 1;
        k.inputMin = 10;
        k.inputMax = 100;
        k.reportToHost = true;
        startAndOpen(k, 7);
        tapKey('5');
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(7));
        QCOMPARE(hostHooks.reportCount, 0u);
        // A refused Enter keeps the keypad open and the text in place. The next key therefore
        // extends 5 to 50, which lies within 10 to 100 and is written and reported once.
        QCOMPARE(int(keypadInputOpen), 1);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        tapKey('0');
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(50));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(int(keypadInputOpen), 0);
    }

    void limitsThatDoNotHoldAreNotChecked()
    {
        KeypadFields k = keypadOn();
        k.inputMin = 10;
        k.inputMax = 100;
        startAndOpen(k);
        type("5");
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(5));
    }

    void reportCarriesTheVariableInItsType_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("report");
        // A report is 0x41, the variable's address with the high byte first, then the value, also
        // high byte first. An 8-bit type still sends a whole word: the start value 0xAB00 keeps
        // its high byte and becomes 0xAB05.
        QTest::newRow("8 bits: its word") << 0x00 << QByteArray("5")
                                          << reportBytes({0x41, 0x00, 0x10, 0xAB, 0x05});
        QTest::newRow("16 bits") << 0x81 << QByteArray("-2") << reportBytes({0x41, 0x00, 0x10, 0xFF, 0xFE});
        // 70000 is 0x00011170, so the value takes two words in the report; the 64-bit row takes
        // four.
        QTest::newRow("32 bits") << 0x02 << QByteArray("70000")
                                 << reportBytes({0x41, 0x00, 0x10, 0x00, 0x01, 0x11, 0x70});
        QTest::newRow("64 bits") << 0x83 << QByteArray("-1")
                                 << reportBytes({0x41, 0x00, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        // clang-format on
    }
    void reportCarriesTheVariableInItsType()
    {
        QFETCH(int, dataType);
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, report);
        KeypadFields k = keypadOn();
        k.dataType = uint8_t(dataType);
        k.reportToHost = true;
        startAndOpen(k, 0xAB00);
        type(keys);
        tapKey(enterKey);
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, report);
    }

    void cancelWritesNothing()
    {
        KeypadFields k = keypadOn();
        k.reportToHost = true;
        startAndOpen(k, 7);
        type("42");
        tapKey(cancelKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(7));
        QCOMPARE(hostHooks.reportCount, 0u);
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        QCOMPARE(screenPixel(kpadX + 1, kpadY + 1), rgb565Colour(pageColour(0)));
        // The field opens again, with an empty input.
        tapField();
        QCOMPARE(int(keypadInputOpen), 1);
        QCOMPARE(typed(), QByteArray());
    }

    void closingEntersTheOpenPopUpAgain()
    {
        // Page 2, open as a pop-up at (4, 6), carries the keypad; its field
        // moves with the pop-up.
        FlashImageWriter image = screenWriter(screenWidth, screenHeight);
        image.addFonts({fontBinFileBytes(blockFont())});
        addPages(image, {PageLists{}, PageLists{{}, keyboardKeys(), {}}, PageLists{{}, keypadRecord(keypadOn()), {}}},
                 {colourPicture(screenWidth, screenHeight, pageColour(0)),
                  colourPicture(keyboardWidth, keyboardHeight, pageColour(1))});
        QVERIFY(touch.start(image.image()));
        // The pop-up state is set by hand before the page is entered, because closing the keypad
        // has to find it there to return to page 2 instead of page 0.
        engineState.overlayOpen = 1;
        engineState.overlayPage = 2;
        engineState.overlayX = 4;
        engineState.overlayY = 6;
        enterPage(2, 4, 6);
        // The field's x1 of 10 moves by the pop-up's 4 to 14. The keyboard does not move along:
        // tapKey() still finds Cancel relative to (kpadX, kpadY).
        QCOMPARE(keypadTouchSlots[0].x1, uint16_t(14));
        touch.tap(16, 17);
        QCOMPARE(int(keypadInputOpen), 1);
        tapKey(cancelKey);
        QCOMPARE(engineState.currentPage, uint16_t(2));
        QCOMPARE(screenPixel(kpadX + 1, kpadY + 1), rgb565Colour(pageColour(2)));
        // Entering page 2 a second time must rebuild its touch list, not append to it, so the
        // count stays at one.
        QCOMPARE(int(keypadTouchCount), 1);
    }

    void buttonOverTheFieldWins()
    {
        ButtonFields b;
        b.x1 = 10;
        b.y1 = 10;
        b.x2 = 30;
        b.y2 = 18;
        Pages p;
        // Both records cover the same rectangle, with the button's placed first.
        p.pageZeroTouch = buttonRecord(b) + keypadRecord(keypadOn());
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
    }

    void hostTriggerOpensTheKeypad()
    {
        KeypadFields k = keypadOn();
        k.hostTrigger = 3;
        QVERIFY(touch.start(imageOf(k)));
        // With a host trigger set, a tap on the field no longer opens the keypad; only the
        // matching value written to 0x700D does.
        tapField();
        QCOMPARE(int(keypadInputOpen), 0);
        postVariableWrite(0x700D, 3);
        touch.pass();
        touch.pass();
        QCOMPARE(int(keypadInputOpen), 1);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        type("9");
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(9));
    }

    void missingKeyboardPageOpensNothing()
    {
        KeypadFields k = keypadOn();
        // The image holds pages 0 to 2, so page 9 does not exist. The release must still clear the
        // pressed state and the touch lock, or later touches would stay blocked.
        k.pageID = 9;
        QVERIFY(touch.start(imageOf(k)));
        tapField();
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(int(keypadPressed), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        QCOMPARE(screenPixel(kpadX + 1, kpadY + 1), rgb565Colour(pageColour(0)));
    }

    void typedTextIsDrawnInTheFontColour()
    {
        startAndOpen(keypadOn());
        // Row 27 of the screen: the page's 20, the input point's 4 and 3 rows into the glyph. No
        // white is there before typing, so each white column counted later belongs to the text.
        const int row = kpadY + 4 + 3;
        QCOMPARE(columnsOf(screenLayer, row, rgb565Colour(0xFFFF)), 0);
        type("12");
        // Two glyphs of the block font, 8 pixels apiece, from the input point.
        QCOMPARE(columnsOf(screenLayer, row, rgb565Colour(0xFFFF)), 16);
        QCOMPARE(screenPixel(kpadX + 4, row), rgb565Colour(0xFFFF));
        QCOMPARE(int(inputFieldState[keypadField].textWidth), 16);
        tapKey(backspaceKey);
        tapKey(backspaceKey);
        QCOMPARE(columnsOf(screenLayer, row, rgb565Colour(0xFFFF)), 0);
        QCOMPARE(screenPixel(kpadX + 4, row), rgb565Colour(pageColour(1)));
    }

    void cursorBlinksBehindTheTypedText()
    {
        startAndOpen(keypadOn());
        tapKey('1');
        // The first column after the one typed glyph, x 32, where the cursor stands.
        const int x = kpadX + 4 + 8, y = kpadY + 4 + 3;
        QSet<QRgb> seen;
        for (int blink = 0; blink < 2; ++blink) {
            // Each step moves the clock on far enough for the cursor to change once. The two
            // samples go into a set, so it does not matter whether the visible or the hidden phase
            // comes first.
            addEngineTicks(61);
            touch.pass();
            seen.insert(screenPixel(x, y));
        }
        QCOMPARE(seen, QSet<QRgb>({rgb565Colour(0x0000), rgb565Colour(pageColour(1))}));
    }

    void rightAlignedTextEndsAtTheInputPoint()
    {
        KeypadFields k = keypadOn();
        k.alignment = 2;
        k.inputX = 40;
        startAndOpen(k);
        type("12");
        const int row = kpadY + 4 + 3;
        // The text ends the cursor's width (that of "|", 6) before the input point.
        const int end = kpadX + 40 - 6;
        // The end is x 54, and two glyphs of 8 pixels reach back to x 39. The pixels at 38 and 55
        // must show the page, which fixes both edges.
        QCOMPARE(screenPixel(end, row), rgb565Colour(0xFFFF));
        QCOMPARE(screenPixel(end - 15, row), rgb565Colour(0xFFFF));
        QCOMPARE(screenPixel(end - 16, row), rgb565Colour(pageColour(1)));
        QCOMPARE(screenPixel(end + 1, row), rgb565Colour(pageColour(1)));
    }

    void fontOutsideTheTableDrawsNoText()
    {
        KeypadFields k = keypadOn();
        // The image holds a single font, so number 5 is not in the table. Only the drawing is
        // lost: the keys still fill the text and Enter still writes 12.
        k.fontID = 5;
        startAndOpen(k);
        type("12");
        QCOMPARE(typed(), QByteArray("12"));
        QCOMPARE(columnsOf(screenLayer, kpadY + 7, rgb565Colour(0xFFFF)), 0);
        tapKey(enterKey);
        QCOMPARE(variableMemory.word(variable), uint16_t(12));
    }

    void keyWithAPressPageShowsItWhilePressed()
    {
        Pages p;
        p.pageZeroTouch = keypadRecord(keypadOn());
        p.keyboardTouch = keyboardKeys(2);
        QVERIFY(touch.start(imageOf(p)));
        tapField();
        const QPoint c = keyCell('3').center() + QPoint(kpadX, kpadY);
        const QRect cell = keyCell('3').translated(kpadX, kpadY);
        touch.down(uint16_t(c.x()), uint16_t(c.y()));
        // QRect's right() and bottom() are the last pixels inside the cell, so page 2 must reach
        // exactly these corners and the next column must still show the keyboard.
        QCOMPARE(screenPixel(cell.left(), cell.top()), rgb565Colour(pageColour(2)));
        QCOMPARE(screenPixel(cell.right(), cell.bottom()), rgb565Colour(pageColour(2)));
        QCOMPARE(screenPixel(cell.right() + 1, cell.top()), rgb565Colour(pageColour(1)));
        touch.up();
        QCOMPARE(screenPixel(cell.left(), cell.top()), rgb565Colour(pageColour(1)));
        QCOMPARE(screenPixel(cell.right(), cell.bottom()), rgb565Colour(pageColour(1)));
        QCOMPARE(typed(), QByteArray("3"));
    }

    void typedTextStopsBeforeItsLastByte()
    {
        startAndOpen(keypadOn());
        // The buffer is filled directly, as tapping that many keys would run into the integer
        // digit limit first. Setting inputIntegers to 0 keeps that limit out of the way, so only
        // the capacity can refuse the 2, and the last byte stays zero.
        inputLength = inputTextCapacity - 1;
        std::fill(inputText.begin(), inputText.begin() + inputLength, uint8_t('1'));
        inputIntegers = 0;
        tapKey('2');
        QCOMPARE(int(inputLength), inputTextCapacity - 1);
        QCOMPARE(int(inputText[size_t(inputTextCapacity - 1)]), 0);
    }

    void keysTakeNoTouchLock()
    {
        startAndOpen(keypadOn());
        const QPoint c = keyCell('4').center() + QPoint(kpadX, kpadY);
        touch.down(uint16_t(c.x()), uint16_t(c.y()));
        QCOMPARE(int(kbkeyPressed), 1);
        // Unlike the field, which takes the lock on press, a held key is tracked by kbkeyPressed
        // alone.
        QCOMPARE(int(runtimeState.touchLock), 0);
        // Sliding onto another key keeps the first.
        const QPoint d = keyCell('5').center() + QPoint(kpadX, kpadY);
        touch.tap(uint16_t(d.x()), uint16_t(d.y()));
        QCOMPARE(typed(), QByteArray("4"));
    }
};

// The guiless main starts no window system; the tests read the screen from the engine's own
// layers. The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestKeypad)
#include "tst_keypad.moc"
