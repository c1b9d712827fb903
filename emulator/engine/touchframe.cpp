/*
 * Gives the touch handlers their common steps, from the hit test to the redraw after a write. A
 * handler that finds its slot under the finger calls takeTouchLock and raises its own pressed
 * flag; takeRelease later drops both together. Variable reports funnel into reportVariableBytes,
 * which frames them for reportToHost, while reportWritePairs builds its own frame.
 * openKeyboardPage and closeKeyboardPage work as a pair through returnPage in the shared
 * engineState.
 */
#include "emulator/engine/touchframe.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/records/touchhead.h"

#include <algorithm>
#include <vector>

TextRequest fieldTextRequest(const InputFieldState &field, uint8_t encoding)
{
    TextRequest t;
    t.encoding = encoding;
    t.fontAddress = field.fontAddress;
    t.glyphWidth = field.glyphWidth;
    t.glyphHeight = field.glyphHeight;
    t.background.backgroundMode = 1;
    t.background.picturePosition = uint32_t(field.pictureX) | (uint32_t(field.pictureY) << 16);
    t.background.pictureWidth = field.pictureRowWidth;
    t.background.pictureAddress = field.pictureAddress;
    t.background.pictureValue = field.pictureValue;
    t.background.pictureFormat = field.pictureFormat;
    return t;
}

void drawInputCursor(const InputFieldState &field, uint8_t encoding, uint16_t x, bool shown)
{
    const InputFieldState &f = field;
    const uint16_t y = f.cursorY;
    if (!shown) {
        // Hiding copies back the patch of picture under the cursor: with pictureX 100, a cursor at
        // x 120 restores from picture column 20.
        drawPictureToScreen(x, y, uint16_t(x - f.pictureX), uint16_t(y - f.pictureY), f.cursorWidth, f.glyphHeight,
                            f.pictureRowWidth, f.pictureAddress, f.pictureValue, f.pictureFormat);
        return;
    }
    static const uint8_t bar[1] = {'|'};
    TextRequest t = fieldTextRequest(f, encoding);
    t.text = bar;
    t.maxLength = 1;
    t.alignment = 3;
    t.textColour = f.cursorColourFlag ? 0xFFFF : 0;
    t.x1 = x;
    t.y1 = y;
    t.x2 = uint16_t(x + f.cursorWidth + 1);
    // The bottom edge is inclusive: 16-pixel glyphs at y 40 end at 55.
    t.y2 = uint16_t(y + f.glyphHeight - 1);
    drawText(t);
}

bool touchInside(uint16_t x, uint16_t y, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    return x1 != 0xFFFF && x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool touchLockFree()
{
    return runtimeState.touchLock == 0;
}

void takeTouchLock()
{
    runtimeState.touchLock = 1;
    if (engineState.keyBeepEnabled) keyBeep();
}

bool takeRelease(uint8_t &held)
{
    // Testing held keeps a kind that took no press from freeing a lock another kind holds.
    if (engineState.touchDown != 0 || !held) return false;
    held = 0;
    runtimeState.touchLock = 0;
    return true;
}

bool reportsToHost(uint16_t code)
{
    return (code & TouchHead::reportBit) != 0;
}

void reportVariableBytes(uint16_t address, const uint8_t *data, uint16_t length)
{
    // The link layer's three bytes stay 0.
    std::vector<uint8_t> frame(6 + size_t(length), 0);
    frame[3] = 0x41;
    frame[4] = uint8_t(address >> 8);
    frame[5] = uint8_t(address);
    for (uint16_t k = 0; k < length; ++k) frame[6 + size_t(k)] = data[k];
    // The link layer's three bytes are left out of the count: one word makes an 8-byte frame with
    // a payload of 5.
    reportToHost(frame.data(), uint16_t(3 + length));
}

void reportVariableWords(uint16_t address, uint8_t count)
{
    std::vector<uint8_t> data(2 * size_t(count));
    // Memory is read by byte while address counts words, so word 0x1000 starts at byte 0x2000.
    variableMemory.readBytes(2 * uint32_t(address), data.data(), uint32_t(data.size()));
    reportVariableBytes(address, data.data(), uint16_t(data.size()));
}

void reportVariableText(uint16_t address, const uint8_t *text, uint16_t length)
{
    std::vector<uint8_t> data(text, text + length);
    if (length % 2 != 0) data.push_back(0);
    reportVariableBytes(address, data.data(), uint16_t(data.size()));
}

void reportVariableWord(uint16_t address, uint16_t word)
{
    const uint8_t data[2] = {uint8_t(word >> 8), uint8_t(word)};
    reportVariableBytes(address, data, 2);
}

void reportReturnValue(uint16_t value)
{
    reportVariableWord(0xFFFF, value);
}

void reportWritePairs(const WritePair *pairs, int count)
{
    // A negative count is taken as 0 and leaves just the 0x41 byte as payload.
    std::vector<uint8_t> frame(4 + 4 * size_t(std::max(count, 0)), 0);
    frame[3] = 0x41;
    for (int k = 0; k < count; ++k) {
        uint8_t *at = frame.data() + 4 + 4 * size_t(k);
        at[0] = uint8_t(pairs[k].address >> 8);
        at[1] = uint8_t(pairs[k].address);
        at[2] = uint8_t(pairs[k].value >> 8);
        at[3] = uint8_t(pairs[k].value);
    }
    reportToHost(frame.data(), uint16_t(frame.size() - 3));
}

bool openKeyboardPage(uint16_t page, uint16_t x, uint16_t y, FlashPictureEntry *picture)
{
    EngineState &e = engineState;
    if (page >= e.pageCount) return false;
    const FlashPictureEntry p = readPagePictureEntry(page);
    if (picture) *picture = p;
    // Saved before currentPage is overwritten; closeKeyboardPage goes back by it when no pop-up
    // page is open.
    e.returnPage = e.currentPage;
    e.currentPage = page;
    if (p.format != 255 && p.value != 0)
        drawPictureKeyed(p.width, p.address, p.value, p.format, 0, x, y, p.width, p.height, screenLayer);
    loadPageTouchElements(page);
    return true;
}

void closeKeyboardPage()
{
    const EngineState &e = engineState;
    if (e.overlayOpen == 1) enterPageChecked(e.overlayPage, e.overlayX, e.overlayY);
    else switchPageChecked(e.returnPage);
}

void afterTouchWrite(uint16_t address)
{
    // The action runs first, so if it changes currentPage the refresh works on the new page.
    if (address >= 0x0200) executeSystemVariable(address);
    refreshWidgetsAfterInput(engineState.currentPage);
}
