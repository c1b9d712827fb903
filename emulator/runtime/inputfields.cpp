// The input fields of the keypad and the keyboards, the text typed into
// them, and the text keyboard the English and the Chinese keyboard share.
#include "emulator/runtime/inputfields.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "emulator/runtime/displayframe.h"

#include <algorithm>

std::array<InputFieldState, 3> inputFieldState;
std::array<uint8_t, inputTextCapacity> inputText{};
uint16_t inputLength = 0;
uint8_t inputIntegers = 0, inputDecimals = 0, inputPointTyped = 0, inputNegative = 0;
TextKeyboard textKeyboard;
FlashPictureEntry textKeyboardPicture;
uint8_t capsLock = 0;

void clearTypedInput()
{
    // The counts describe the bytes in inputText, so all of them are reset together.
    resetState<inputText, inputLength, inputIntegers, inputDecimals, inputPointTyped, inputNegative>();
}

bool typeByte(uint8_t byte, uint16_t limit)
{
    // The smaller bound wins: with the default limit of 300 the buffer's own bound of 299 applies,
    // which keeps the final zero byte in place.
    if (inputLength >= std::min<int>(limit, inputTextCapacity - 1)) return false;
    inputText[inputLength++] = byte;
    return true;
}

void placeFieldOnKeyboard(InputFieldState &f, const FlashPictureEntry &picture, uint16_t x, uint16_t y, uint16_t boxX,
                          uint16_t boxY)
{
    f.inputX = uint16_t(x + boxX);
    f.cursorY = uint16_t(y + boxY);
    // The picture's corner is kept beside the text position so that restoreFieldPicture can turn
    // screen coordinates back into picture coordinates.
    f.pictureX = x;
    f.pictureY = y;
    f.pictureRowWidth = picture.width;
    f.pictureAddress = picture.address;
    f.pictureValue = picture.value;
    f.pictureFormat = picture.format;
}

void restoreFieldPicture(const InputFieldState &f, uint16_t x, uint16_t y, uint16_t w, uint16_t h)
{
    // Screen (x, y) minus the picture's corner is the place inside the picture; the rectangle must
    // not begin left of or above that corner, or the unsigned difference wraps.
    drawPictureToScreen(x, y, uint16_t(x - f.pictureX), uint16_t(y - f.pictureY), w, h, f.pictureRowWidth,
                        f.pictureAddress, f.pictureValue, f.pictureFormat);
}

void drawTypedText(InputFieldState &f, uint8_t encoding, uint32_t colour, uint8_t alignment, uint8_t mode, int x1,
                   int x2)
{
    // Zeroed before the early returns, so a field that draws no text leaves its cursor at the
    // start of the line.
    f.textWidth = 0;
    if (f.glyphHeight == 0 || x2 < x1) return;
    const uint16_t y = f.cursorY;
    if (inputLength == 0) return restoreFieldPicture(f, uint16_t(x1), y, uint16_t(x2 - x1 + 1), f.glyphHeight);
    TextRequest t = fieldTextRequest(f, encoding);
    t.text = inputText.data();
    t.maxLength = inputLength;
    t.alignment = alignment;
    t.textColour = colour;
    t.mode = mode;
    t.x1 = uint16_t(x1);
    t.y1 = y;
    t.x2 = uint16_t(x2);
    t.y2 = uint16_t(y + f.glyphHeight - 1);
    drawText(t);
    // lastLineWidth belongs to the latest text drawn, so it is read straight after drawText.
    f.textWidth = lastLineWidth;
}

// --- The text keyboard ----------------------------------------------------------

namespace {

// The stored text as the start of the input: from the variable's first
// byte until a zero byte whose next byte is zero too or lies past the
// variable, or the limit; an ASCII keyboard also stops at a byte of 0x80
// or above.
void loadStoredText(const TextKeyboard &k)
{
    // The limit comes from the global textKeyboard, not from k, so openTextKeyboard must assign
    // the global before calling this.
    const uint16_t limit = textKeyboardLimit();
    const uint32_t area = 2 * uint32_t(k.textWords);
    // With a limit of at most 299, up to 300 bytes are read, so looking one byte ahead in the loop
    // stays inside this zeroed buffer.
    std::array<uint8_t, inputTextCapacity + 1> stored{};
    variableMemory.readBytes(2 * uint32_t(k.writeAddress), stored.data(), uint32_t(limit) + 1);
    for (uint16_t i = 0; i < limit; ++i) {
        const uint8_t b = stored[i];
        if (k.encoding != 1 && b >= 0x80) break;
        // A lone zero byte is kept as text: the bytes 41 00 42 00 00 load as three bytes, 41 00
        // 42.
        if (b == 0 && (i + 1u >= area || stored[size_t(i) + 1] == 0)) break;
        inputText[i] = b;
        inputLength = uint16_t(i + 1);
    }
}

void fillField(uint16_t index, const TextKeyboard &k)
{
    InputFieldState &f = inputFieldState[size_t(k.field)];
    // Starting from a fresh state leaves glyphHeight 0 when the font is refused below, and the
    // drawing code takes that as a field without a font.
    f = InputFieldState();
    f.entryIndex = index;
    // A font outside the font table shows no text and no cursor.
    if (k.font < engineState.fontCount) {
        f.fontAddress = fontAddressOf(k.font);
        f.glyphWidth = k.fontWidth;
        f.glyphHeight = k.fontHeight;
        f.cursorWidth = k.fontWidth;
    }
    f.cursorColourFlag = k.cursorColour != 0 ? 1 : 0;
    placeFieldOnKeyboard(f, textKeyboardPicture, k.keyboardX, k.keyboardY, k.boxX, k.boxY);
}

// The entry box's right end: the keyboard picture's right edge.
int entryBoxEnd()
{
    // Inclusive column: a keyboard at 40 with a picture 400 wide ends at 439.
    return int(textKeyboard.keyboardX) + int(textKeyboardPicture.width) - 1;
}

} // namespace

TextKeyboard textKeyboardOf(const TextKeyboardSlot &slot, uint8_t encoding, InputField field, uint8_t displayFormat)
{
    TextKeyboard k;
    // Copies only the slot part of k; the fields TextKeyboard adds are set one by one after it.
    static_cast<TextKeyboardSlot &>(k) = slot;
    k.displayFormat = displayFormat;
    k.encoding = encoding;
    k.field = field;
    return k;
}

InputFieldState &textKeyboardField()
{
    return inputFieldState[size_t(textKeyboard.field)];
}

uint16_t textKeyboardLimit()
{
    // 10 words allow 20 bytes; 200 words would allow 400 but are held to 299.
    return uint16_t(std::min<uint32_t>(2 * uint32_t(textKeyboard.textWords), inputTextCapacity - 1));
}

bool openTextKeyboard(const TextKeyboard &k, uint16_t index, uint8_t &openRequest)
{
    runtimeState.touchLock = 0;
    FlashPictureEntry picture;
    // kbkeyLoad tests the keyboards' request flags while the page's keys load, so the flag is up
    // only around this call and drops again even when the opening fails.
    openRequest = 1;
    const bool opened = openKeyboardPage(k.keyboardPage, k.keyboardX, k.keyboardY, &picture);
    openRequest = 0;
    if (!opened) return false;
    // Assigned only after the page has opened, so a failed opening leaves the previous keyboard's
    // data alone. The steps below read these globals, so they have to come first.
    textKeyboard = k;
    textKeyboardPicture = picture;
    fillField(index, k);
    // Must precede loadStoredText, which writes bytes and length but neither zeroes the rest of
    // the buffer nor resets the counts.
    clearTypedInput();
    capsLock = 0;
    if (k.inputMode == 1) {
        loadStoredText(k);
        drawKeyboardText();
    }
    InputFieldState &f = textKeyboardField();
    // With no text drawn, textWidth is still 0 from fillField and the cursor stands at the start
    // of the entry box.
    if (f.glyphHeight > 0) drawInputCursor(f, k.encoding, uint16_t(f.inputX + f.textWidth), true);
    engineState.cursorPhase = 0;
    engineState.cursorTicks = 0;
    return true;
}

bool typeKeyboardCharacter(uint8_t byte)
{
    if (byte == 0 || !typeByte(byte, textKeyboardLimit())) return false;
    drawKeyboardText();
    return true;
}

void drawKeyboardText()
{
    const TextKeyboard &k = textKeyboard;
    InputFieldState &f = textKeyboardField();
    drawTypedText(f, k.encoding, k.textColour, 0, k.displayFormat, f.inputX, entryBoxEnd());
}

void clearKeyboardText()
{
    InputFieldState &f = textKeyboardField();
    // The end is checked against the start because a box beyond the picture's right edge would
    // make the width negative before its cast to 16 bits.
    if (f.glyphHeight > 0 && entryBoxEnd() >= f.inputX)
        restoreFieldPicture(f, f.inputX, f.cursorY, uint16_t(entryBoxEnd() - f.inputX + 1), f.glyphHeight);
    clearTypedInput();
    f.textWidth = 0;
}

void eraseKeyboardCharacter(bool doubleByte)
{
    if (inputLength == 0) return;
    uint16_t last = 0;
    // Characters are found from the front, because the second byte of a GBK pair can also be 0x80
    // or above and cannot be told apart from the end. For D6 D0 41 the starts are 0 and 2, so 41
    // goes first and the next call removes the pair.
    for (uint16_t i = 0; i < inputLength; i = uint16_t(i + ((doubleByte && inputText[i] >= 0x80) ? 2 : 1))) last = i;
    // Keeps the rule that every byte past inputLength is zero.
    std::fill(inputText.begin() + last, inputText.begin() + inputLength, uint8_t(0));
    inputLength = last;
    drawKeyboardText();
}

void enterKeyboardText()
{
    const TextKeyboard &k = textKeyboard;
    // The text and up to two zero bytes, inside the variable's words.
    const uint32_t area = 2 * uint32_t(k.textWords);
    // In an area of 20 bytes, a text of 5 gets two zeros, one of 19 gets one and one of 20 none.
    // The inner minimum keeps the subtraction from going below zero.
    const uint32_t zeros = std::min<uint32_t>(2, area - std::min<uint32_t>(area, inputLength));
    const uint32_t start = 2 * uint32_t(k.writeAddress);
    // Text and zeros are stored together or not at all; when they do not fit, the report and the
    // system variable step are skipped too, yet the page still closes.
    if (start + inputLength + zeros <= VariableMemory::byteCount) {
        const uint8_t none[2] = {0, 0};
        variableMemory.writeBytes(start, inputText.data(), inputLength);
        variableMemory.writeBytes(start + inputLength, none, zeros);
        if (reportsToHost(k.code)) reportVariableText(k.writeAddress, inputText.data(), inputLength);
        // Runs after the write, so the variable already holds the new text.
        executeSystemVariable(k.writeAddress);
    }
    closeKeyboardPage();
}

void registerInputFields(KindRegistry &r)
{
    r.state(StateRow("inputFields").onProgramStart([] {
        resetState<inputFieldState, textKeyboard, textKeyboardPicture, capsLock>();
        clearTypedInput();
    }));
}
