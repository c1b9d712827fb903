// The numeric keypad (touch code 0x8002): its field, its keyboard page and
// the number typed on that page's keys.
#include "emulator/runtime/keypad.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/kbkey.h"
#include "foundation/common/records/keypad.h"

#include <algorithm>

// Runs in two states told apart by keypadInputOpen. While it is 0, the slot table is served, and a
// release leads to openInput, which copies the slot into openKeypad, opens the keyboard page and
// sets up the input field. While it is 1, a pass takes a key press or release through the kbkey
// functions and actOnKey edits the shared typed text and its counters, which must stay in step.
// Enter passes that text to keypadParseNumber, and the page closes only when the number is
// accepted. Later steps read openKeypad, not the table, which by then belongs to the keyboard
// page.
std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
uint8_t keypadTouchCount = 0;
uint8_t keypadPressed = 0;
uint16_t keypadPressedIndex = 0;
uint8_t keypadInputOpen = 0;
uint8_t keypadOpenRequest = 0;
KeypadTouchSlot openKeypad;
FlashPictureEntry keypadPagePicture;

namespace {

// The keypad's texts are ASCII (glyphs.h).
constexpr uint8_t keypadEncoding = 4;

// Key codes the keypad acts on.
constexpr int minusKey = 0x2D, pointKey = 0x2E, cancelKey = 0xF0, enterKey = 0xF1, backspaceKey = 0xF2;

// Font header bytes: the glyph height, and the width of "|" (the cursor).
constexpr uint32_t glyphHeightByte = 3, barWidthByte = 9 + ('|' - 0x20);

InputFieldState &field()
{
    return inputFieldState[keypadField];
}

// Bit 7 with a size code of 0 to 3. Any other code counts as unsigned, so typeMinus refuses the
// sign for it.
bool signedType(uint8_t code)
{
    return code >= 0x80 && code <= 0x83;
}

// The input field of the keypad being opened: its font (none for an id
// outside the font table: no text, no cursor), its place and its picture.
void fillInputField(uint16_t index, const KeypadTouchSlot &s, const FlashPictureEntry &picture)
{
    InputFieldState &f = field();
    // Starts from defaults, so a keypad whose font id is outside the table keeps no font address
    // or widths from the keypad opened before it.
    f = InputFieldState();
    f.entryIndex = index;
    if (s.font < engineState.fontCount) {
        f.fontAddress = fontAddressOf(s.font);
        uint8_t byte = 0;
        flashRead(&byte, f.fontAddress + glyphHeightByte, 1);
        f.glyphHeight = byte;
        // The offset works out as 9 + (0x7C - 0x20) = 101.
        flashRead(&byte, f.fontAddress + barWidthByte, 1);
        f.cursorWidth = byte;
        f.glyphWidth = s.fontWidth;
    }
    f.alignment = s.alignment;
    f.cursorColourFlag = s.cursorColour != 0 ? 1 : 0;
    placeFieldOnKeyboard(f, picture, s.pageX, s.pageY, s.inputX, s.inputY);
}

// The keypad of slot index opens its keyboard page; a page that is not
// there opens nothing, and the press is freed either way.
void openInput(uint16_t index)
{
    keypadPressed = 0;
    runtimeState.touchLock = 0;
    // An index at or past the present count would copy a slot that no longer belongs to the table.
    if (index >= keypadTouchCount) return;
    // Copied: the keyboard page's touch list replaces the table.
    const KeypadTouchSlot s = keypadTouchSlots[index];
    FlashPictureEntry picture;
    keypadOpenRequest = 1;
    const bool opened = openKeyboardPage(s.keyboardPage, s.pageX, s.pageY, &picture);
    // Cleared before the result is tested, so a page that fails to open does not leave the request
    // set.
    keypadOpenRequest = 0;
    if (!opened) return;
    openKeypad = s;
    keypadPagePicture = picture;
    fillInputField(index, s, picture);
    // The height is known only after fillInputField has read the font header; it stays 0 for a
    // font outside the table.
    openKeypad.fontHeight = field().glyphHeight;
    keypadInputOpen = 1;
    clearTypedInput();
    // A key press left from an earlier page would otherwise be released on this one and act as a
    // typed key.
    kbkeyPressed = 0;
    engineState.cursorTicks = 0;
}

void closeInput()
{
    // The flag drops before the page closes, so whatever that call runs already finds the input
    // closed.
    keypadInputOpen = 0;
    closeKeyboardPage();
}

// The limits count digits, not characters: sign and point are free. A counter rises only when
// typeByte took the digit, which keeps it true to the text. With integerDigits 3 and decimalDigits
// 1, the keys 1234.56 leave 123.5.
void typeDigit(uint8_t digit)
{
    const KeypadTouchSlot &s = openKeypad;
    if (!inputPointTyped && inputIntegers < s.integerDigits) {
        if (typeByte(digit)) ++inputIntegers;
    } else if (inputPointTyped && inputDecimals < s.decimalDigits) {
        if (typeByte(digit)) ++inputDecimals;
    }
}

void typePoint()
{
    if (openKeypad.decimalDigits == 0 || inputPointTyped || inputLength == 0) return;
    // A text of one character with the sign set is a lone minus; a point needs a digit before it.
    if (inputLength == 1 && inputNegative) return;
    if (typeByte('.')) inputPointTyped = 1;
}

// Taken only before the first digit. As a point needs a digit too, the text is still empty here
// and the minus always leads it.
void typeMinus()
{
    if (inputNegative || inputIntegers > 0 || inputDecimals > 0 || !signedType(openKeypad.dataType)) return;
    if (typeByte('-')) inputNegative = 1;
}

// The counters tell what the last character is, so they are wound back before it is removed. From
// -5.2 the first call drops the 2 and inputDecimals, the second the point and inputPointTyped, the
// third the 5 and inputIntegers, and the fourth the minus, where the empty text clears
// inputNegative.
void backspace()
{
    if (inputPointTyped) {
        if (inputDecimals > 0) --inputDecimals;
        else inputPointTyped = 0;
    } else if (inputIntegers > 0) {
        --inputIntegers;
    }
    // Keeps the decrement below from wrapping when nothing is typed.
    if (inputLength == 0) return;
    inputText[--inputLength] = 0;
    if (inputLength == 0) inputNegative = 0;
}

void enter()
{
    // A refused number leaves the page open and the text as typed, so it can be corrected.
    if (keypadParseNumber(inputText.data(), inputLength) != 0) return;
    keypadInputOpen = 0;
    // Runs after the value has been stored by keypadParseNumber and before the page closes.
    executeSystemVariable(openKeypad.writeAddress);
    closeInput();
}

void actOnKey(int code)
{
    if (code >= '0' && code <= '9') typeDigit(uint8_t(code));
    else if (code == pointKey) typePoint();
    else if (code == minusKey) typeMinus();
    else if (code == backspaceKey) backspace();
    else if (code == enterKey) return enter();
    else if (code == cancelKey) return closeInput();
    else return;
    // Reached by the editing keys only: Enter and Cancel have returned, and unknown codes change
    // nothing.
    keypadDrawInput();
}

void serveKeys()
{
    kbkeyTakePress(openKeypad.pageX, openKeypad.pageY);
    const int code = kbkeyTakeRelease(openKeypad.pageX, openKeypad.pageY, keypadPagePicture);
    if (code >= 0) actOnKey(code);
}

void keypadLoad(const uint8_t *record, TouchLoad load)
{
    appendTouchSlot(keypadTouchSlots, keypadTouchCount, keypadSlotOf(record, load));
}

// 10^n in 64 bits, wrapping as the accumulator does.
uint64_t powerOfTen(int n)
{
    // A count of zero gives 1. 10^19 is the last power that fits; from 10^20 on the product wraps
    // modulo 2^64.
    uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

} // namespace

KeypadTouchSlot keypadSlotOf(const uint8_t *record, TouchLoad)
{
    using K = KeypadLayout;
    const RecordFields f(record);
    KeypadTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.dataType = f.get(K::dataType);
    s.integerDigits = f.get(K::integerDigit);
    s.decimalDigits = f.get(K::decimalDigit);
    s.pageX = f.get(K::kpad_X);
    s.pageY = f.get(K::kpad_Y);
    s.inputX = f.get(K::input_X);
    s.inputY = f.get(K::input_Y);
    s.font = f.get(K::fontID);
    s.fontWidth = f.get(K::fontWidth);
    s.cursorColour = f.get(K::cursorColor);
    s.keyboardPage = f.get(K::pageID);
    s.inputLimit = f.get(K::inputLimit);
    // The cast gives limits below zero their sign back: 0xFFFFFF9C becomes -100.
    s.inputMaximum = int32_t(f.get(K::input_Max));
    s.inputMinimum = int32_t(f.get(K::input_Min));
    s.alignment = f.get(K::alignment);
    s.textColour = f.get(K::fontColor);
    return s;
}

void keypadTouchHandler()
{
    if (keypadInputOpen) return serveKeys();
    serveClosedKeyboardField(keypadTouchSlots.data(), keypadTouchCount, keypadPressed, keypadPressedIndex, openInput);
}

void keypadDrawInput()
{
    const KeypadTouchSlot &s = openKeypad;
    InputFieldState &f = field();
    engineState.cursorTicks = 60;
    // Left: from the input point to the picture's right edge; otherwise the
    // text ends at the input point, before the cursor.
    const int x1 = s.alignment == 0 ? s.pageX + s.inputX : s.pageX;
    // With pageX 100, inputX 20, a picture 200 wide and a cursor 4 wide, left alignment gives 120
    // to 298, the others 100 to 116. Middle is drawn as right, so the text grows leftwards from
    // the input point.
    const int x2 = s.alignment == 0 ? s.pageX + int(keypadPagePicture.width) - 2 : s.pageX + s.inputX - f.cursorWidth;
    drawTypedText(f, keypadEncoding, s.textColour, s.alignment == 0 ? 0 : 2, 0, x1, x2);
}

// Collects the digits before and after the point apart, then scales both to decimalDigits places.
// With decimalDigits 2, -12.5 gives 12 * 100 + 5 * 10 = 1250, stored as -1250. A text without
// digits counts as 0.
uint8_t keypadParseNumber(const uint8_t *text, uint16_t length)
{
    const KeypadTouchSlot &s = openKeypad;
    // Unsigned, so that an input too long for 64 bits wraps.
    uint64_t integer = 0, fraction = 0;
    int decimals = 0;
    bool negative = false, point = false;
    for (uint16_t k = 0; k < length; ++k) {
        const uint8_t c = text[k];
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (!point) {
                integer = integer * 10 + uint64_t(c - '0');
            } else if (decimals < s.decimalDigits) {
                // Decimals beyond decimalDigits are dropped, not rounded, so the exponent used for
                // the fraction below never goes negative.
                fraction = fraction * 10 + uint64_t(c - '0');
                ++decimals;
            }
        }
    }
    const uint64_t magnitude =
        integer * powerOfTen(s.decimalDigits) + fraction * powerOfTen(s.decimalDigits - decimals);
    const int64_t value = int64_t(negative ? 0 - magnitude : magnitude);
    // The limits are in scaled units: with decimalDigits 2, a maximum of 1000 admits up to 10.00.
    // The test comes before the store, so a refused number leaves the variable as it was.
    if (s.inputLimit == 1 && (value < s.inputMinimum || value > s.inputMaximum)) return 1;
    storeSizedValue(s.writeAddress, s.dataType, uint64_t(value));
    const uint8_t size = s.dataType & 0x7F;
    // The variable's 2, 4 or 8 bytes as they now stand (an 8-bit type: its word).
    static constexpr uint8_t reportedWords[4] = {1, 1, 2, 4};
    // The size test also keeps the index inside the four-entry table.
    if (reportsToHost(s.code) && size <= 3) reportVariableWords(s.writeAddress, reportedWords[size]);
    return 0;
}

// Clearing the table resets the count alone, as slots past it are not read. A slide or swipe
// cancel drops the press but leaves an open input open; only a program start resets openKeypad and
// its picture too.
void registerKeypadKind(KindRegistry &r)
{
    r.touch(TouchKind(keypadTouchCode, "keypad")
                .onLoad(keypadLoad)
                .onClearTable(resetState<keypadTouchCount>)
                .onPageOpen(resetStateAtOpening<keypadPressed, keypadInputOpen>)
                .onSlideCancel(resetState<keypadPressed>)
                .onSwipeCancel(resetState<keypadPressed>)
                .onProgramStart(resetState<keypadTouchSlots, keypadTouchCount, keypadPressed, keypadPressedIndex,
                                           keypadInputOpen, keypadOpenRequest, openKeypad, keypadPagePicture>)
                .loopStep("keypadTouchHandler", nullptr, keypadTouchHandler)
                .opensInputField(keypadInputOpen, field(), keypadEncoding, true));
}
