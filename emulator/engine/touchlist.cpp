#include "emulator/engine/touchlist.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/runtimestate.h"
#include "foundation/common/binio.h"

#include <vector>

std::array<ButtonTouchSlot, buttonCapacity> buttonTouchSlots;
uint8_t buttonTouchCount = 0;
std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
uint8_t keypadTouchCount = 0;
std::array<VarAdjTouchSlot, varAdjCapacity> varAdjTouchSlots;
uint16_t varAdjTouchCount = 0;
std::array<SliderTouchSlot, sliderCapacity> sliderTouchSlots;
uint8_t sliderTouchCount = 0;
std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
uint8_t kbkeyTouchCount = 0;
std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
uint8_t slmenuTouchCount = 0;
std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
uint8_t rtouchTouchCount = 0;
std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
uint8_t popboxTouchCount = 0;
std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
uint8_t enkeyBTouchCount = 0;
std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
uint8_t cnkeyBTouchCount = 0;
std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
uint8_t batVarTouchCount = 0;

namespace {

uint16_t le16(const uint8_t *r, int offset)
{
    return getLE16(r + offset);
}

uint32_t le24(const uint8_t *r, int offset)
{
    return uint32_t(r[offset]) | (uint32_t(r[offset + 1]) << 8) | (uint32_t(r[offset + 2]) << 16);
}

uint16_t remapped(uint16_t address)
{
    remapSystemVariable(&address);
    return address;
}

// Offsets added to loaded positions while an overlay page is open.
uint16_t dx()
{
    return engineState.overlayOpen == 1 ? engineState.overlayX : 0;
}

uint16_t dy()
{
    return engineState.overlayOpen == 1 ? engineState.overlayY : 0;
}

void fillHead(TouchSlot &slot, const uint8_t *r)
{
    slot.code = le16(r, 0);
    slot.length = r[2];
}

// The rectangle of bytes 3-10, moved unless the widget is host-controlled.
template <class Slot>
void fillRectangle(Slot &s, const uint8_t *r)
{
    s.x1 = le16(r, 3);
    s.y1 = le16(r, 5);
    s.x2 = le16(r, 7);
    s.y2 = le16(r, 9);
    if (s.x1 == 0xFFFF) return;
    s.x1 = uint16_t(s.x1 + dx());
    s.x2 = uint16_t(s.x2 + dx());
    s.y1 = uint16_t(s.y1 + dy());
    s.y2 = uint16_t(s.y2 + dy());
}

ButtonTouchSlot buttonSlot(const uint8_t *r, bool withViceKey)
{
    ButtonTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.returnValue = le16(r, 11);
    s.unpressedIcon = le16(r, 13);
    s.pressedIcon = le16(r, 15);
    s.targetPage = le16(r, 17);
    if (withViceKey) s.viceKey = le16(r, 19);
    return s;
}

KeypadTouchSlot keypadSlot(const uint8_t *r)
{
    KeypadTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.writeAddress = remapped(le16(r, 11));
    s.dataType = r[13];
    s.integerDigits = r[14];
    s.decimalDigits = r[15];
    s.pageX = le16(r, 16);
    s.pageY = le16(r, 18);
    s.inputX = le16(r, 20);
    s.inputY = le16(r, 22);
    s.font = r[24];
    s.fontWidth = r[25];
    s.textOption = r[26];
    s.keypadPage = le16(r, 27);
    s.byte29 = r[29];
    s.inputMinimum = getLE32(r + 34);
    s.inputMaximum = getLE32(r + 30);
    s.alignment = r[38];
    s.textColour = le24(r, 39);
    return s;
}

VarAdjTouchSlot varAdjSlot(const uint8_t *r)
{
    VarAdjTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.writeAddress = remapped(le16(r, 11));
    s.dataType = r[13];
    s.stepDirection = r[14];
    s.loop = r[15];
    s.step = le16(r, 16);
    if (s.dataType & 0x80) {
        s.signedMinimum = int16_t(le16(r, 20));
        s.signedMaximum = int16_t(le16(r, 18));
    } else {
        s.unsignedMinimum = le16(r, 20);
        s.unsignedMaximum = le16(r, 18);
    }
    s.longPress = r[26];
    s.unpressedIcon = le16(r, 22);
    s.pressedIcon = le16(r, 24);
    return s;
}

SliderTouchSlot sliderSlot(const uint8_t *r)
{
    SliderTouchSlot s;
    fillHead(s, r);
    s.widgetX = uint16_t(le16(r, 26) + dx());
    s.widgetY = uint16_t(le16(r, 28) + dy());
    s.backgroundIcon = le16(r, 30);
    s.barX = uint16_t(le16(r, 3) + dx());
    s.barY = uint16_t(le16(r, 5) + dy());
    s.barIcon = le16(r, 7);
    s.touchX1 = uint16_t(le16(r, 11) + dx());
    s.touchY1 = uint16_t(le16(r, 13) + dy());
    s.touchX2 = uint16_t(le16(r, 15) + dx());
    s.touchY2 = uint16_t(le16(r, 17) + dy());
    s.writeAddress = remapped(le16(r, 9));
    s.buttonIcon = le16(r, 19);
    s.direction = r[21];
    s.minimum = le16(r, 24);
    s.maximum = le16(r, 22);
    // The touch area starts no earlier than the bar.
    if (s.direction <= 1) {
        if (s.barX > s.touchX1) s.touchX1 = s.barX;
    } else if (s.barY > s.touchY1) {
        s.touchY1 = s.barY;
    }
    return s;
}

KbkeyTouchSlot kbkeySlot(const uint8_t *r)
{
    KbkeyTouchSlot s;
    fillHead(s, r);
    s.x1 = le16(r, 3);
    s.y1 = le16(r, 5);
    s.x2 = le16(r, 7);
    s.y2 = le16(r, 9);
    s.keyCode = le16(r, 11);
    s.pressedPage = le16(r, 13);
    return s;
}

SlmenuTouchSlot slmenuSlot(const uint8_t *r)
{
    SlmenuTouchSlot s;
    fillHead(s, r);
    s.writeAddress = remapped(le16(r, 3));
    s.x1 = uint16_t(le16(r, 5) + dx());
    s.y1 = uint16_t(le16(r, 7) + dy());
    s.x2 = uint16_t(le16(r, 9) + dx());
    s.y2 = uint16_t(le16(r, 11) + dy());
    s.firstMargin = le16(r, 13);
    s.secondMargin = le16(r, 15);
    s.direction = r[17];
    s.foregroundIcon = le16(r, 18);
    s.backgroundIcon = le16(r, 20);
    s.maximum = le16(r, 24);
    s.minimum = le16(r, 22);
    s.step = le16(r, 26);
    return s;
}

RtouchTouchSlot rtouchSlot(const uint8_t *r, bool withPairing)
{
    RtouchTouchSlot s;
    fillHead(s, r);
    s.writeAddress = remapped(le16(r, 3));
    s.x = uint16_t(le16(r, 5) + dx());
    s.y = uint16_t(le16(r, 7) + dy());
    s.foregroundIcon = le16(r, 9);
    s.backgroundIcon = le16(r, 11);
    s.buttonIcon = le16(r, 13);
    s.slideRadius = le16(r, 15);
    s.touchRadius = r[17];
    s.minimum = int16_t(le16(r, 18));
    s.maximum = int16_t(le16(r, 20));
    s.startAngle = le16(r, 22);
    s.finalAngle = le16(r, 24);
    s.numberX = uint16_t(le16(r, 26) + dx());
    s.numberY = uint16_t(le16(r, 28) + dy());
    s.integerDigits = r[30];
    s.decimalDigits = r[31];
    s.alignment = r[32];
    s.font = r[33];
    s.numberColour = le24(r, 34);
    s.firstIcon = le16(r, 37);
    s.lastIcon = le16(r, 39);
    s.digitDisplayMode = r[41];
    if (withPairing) {
        s.touchFlag = r[42];
        s.pairingKey = le16(r, 43);
    }
    return s;
}

PopboxTouchSlot popboxSlot(const uint8_t *r)
{
    PopboxTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.returnValue = le16(r, 11);
    s.unpressedIcon = le16(r, 13);
    s.pressedIcon = le16(r, 15);
    s.popupPage = le16(r, 17);
    s.boxX = le16(r, 19);
    s.boxY = le16(r, 21);
    s.options = r[23];
    return s;
}

EnkeyBTouchSlot enkeyBSlot(const uint8_t *r)
{
    EnkeyBTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.writeAddress = remapped(le16(r, 11));
    s.textWords = le16(r, 13);
    s.inputMode = r[15];
    s.font = r[16];
    s.fontWidth = r[17];
    s.fontHeight = r[18];
    s.cursorColour = r[19];
    s.textColour = le24(r, 20);
    s.boxX = le16(r, 23);
    s.boxY = le16(r, 25);
    s.keyboardPage = le16(r, 27);
    s.keyboardX = le16(r, 29);
    s.keyboardY = le16(r, 31);
    s.displayFormat = r[33];
    return s;
}

CnkeyBTouchSlot cnkeyBSlot(const uint8_t *r)
{
    CnkeyBTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.writeAddress = remapped(le16(r, 11));
    s.textWords = le16(r, 13);
    s.inputMode = r[15];
    s.textFont = r[16];
    s.textFontWidth = r[17];
    s.textFontHeight = r[18];
    s.cursorColour = r[22];
    s.inputColour = le24(r, 23);
    s.inputX = le16(r, 26);
    s.inputY = le16(r, 28);
    s.hintColour = le24(r, 30);
    s.pinyinFont = r[19];
    s.pinyinFontWidth = r[20];
    s.pinyinFontHeight = r[21];
    s.pinyinX = le16(r, 33);
    s.pinyinY = le16(r, 35);
    s.characterX = le16(r, 37);
    s.characterY = le16(r, 39);
    s.spacing = r[41];
    s.keyboardPage = le16(r, 42);
    s.keyboardX = le16(r, 44);
    s.keyboardY = le16(r, 46);
    return s;
}

BatVarTouchSlot batVarSlot(const uint8_t *r, bool withViceKey)
{
    BatVarTouchSlot s;
    fillHead(s, r);
    fillRectangle(s, r);
    s.unpressedIcon = le16(r, 11);
    s.pressedIcon = le16(r, 13);
    s.targetPage = le16(r, 15);
    for (int k = 0; k < 8; ++k) {
        s.writes[size_t(k)].address = remapped(le16(r, 17 + 4 * k));
        s.writes[size_t(k)].value = le16(r, 19 + 4 * k);
    }
    if (withViceKey) s.viceKey = le16(r, 49);
    return s;
}

// Appends a slot when the table has room; returns its index or -1.
template <class Table, class Count, class Slot>
int append(Table &table, Count &count, const Slot &slot)
{
    if (count >= table.size()) return -1;
    table[count] = slot;
    return int(count++);
}

void drawIconStep(uint16_t icon, uint16_t x, uint16_t y)
{
    if (touchDrawing.drawIcon) touchDrawing.drawIcon(icon, x, y, 0);
}

// The unpressed icon of a slot; the page's own loader skips host-controlled
// widgets, the render loader draws every icon.
template <class Slot>
void drawUnpressedIcon(const Slot &s, bool skipHostControlled)
{
    if (s.unpressedIcon == 0xFFFF || (skipHostControlled && s.x1 == 0xFFFF)) return;
    drawIconStep(s.unpressedIcon, s.x1, s.y1);
}

void slmenuLoadStep(uint16_t index)
{
    SlmenuTouchSlot &s = slmenuTouchSlots[index];
    const uint16_t value = variableMemory.word(s.writeAddress);
    const bool horizontal = s.direction & 1;
    const uint16_t span = horizontal ? uint16_t(s.x2 - s.x1 - s.firstMargin - s.secondMargin)
                                     : uint16_t(s.y2 - s.y1 - s.firstMargin - s.secondMargin);
    // A step of 0 has no position to divide out: the menu stands at its start.
    auto steps = [&s](uint16_t v) -> uint32_t { return s.step ? uint16_t(v - s.minimum) / s.step : 0; };
    if (value > s.maximum) {
        variableMemory.setWord(s.writeAddress, s.maximum);
        s.offset = uint16_t(steps(s.maximum) * span);
    } else if (value > s.minimum) {
        s.offset = uint16_t(steps(value) * span);
    } else {
        variableMemory.setWord(s.writeAddress, s.minimum);
        s.offset = 0;
    }
    if (touchDrawing.slmenuInitGeometry) touchDrawing.slmenuInitGeometry(index);
    if (touchDrawing.slmenuDraw) touchDrawing.slmenuDraw(index);
}

void rtouchLoadStep(uint16_t index)
{
    if (touchDrawing.rtouchInitGeometry) touchDrawing.rtouchInitGeometry(index);
    const uint16_t angle = rtouchAngle(rtouchTouchSlots[index], true);
    if (touchDrawing.rtouchDraw) touchDrawing.rtouchDraw(index, angle);
}

void sliderLoadStep(uint16_t index, bool init)
{
    if (init && touchDrawing.sliderInit) touchDrawing.sliderInit(index);
    if (touchDrawing.sliderDraw) touchDrawing.sliderDraw(index);
}

struct TouchListBuffer {
    std::vector<uint8_t> bytes;
    uint32_t length = 0;
};

// The page's touch list, or false when it has none.
bool readTouchList(uint16_t page, TouchListBuffer &list)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.touchLength)) return false;
    loadList(list.bytes, list.length, entry.touchAddress, entry.touchLength);
    return true;
}

template <class Visit>
void walkTouchList(const TouchListBuffer &list, Visit visit)
{
    walkList(list.bytes, list.length, list.length, touchRecordSize, visit);
}

void clearSlidePresses()
{
    RuntimeState &r = runtimeState;
    r.buttonPressed = r.varAdjPressed = r.sliderHeld = r.keypadPressed = 0;
    r.enkeyBPressed = r.cnkeyBPressed = r.kbkeyPressed = r.slmenuHeld = r.batVarPressed = 0;
    r.enkeyBOpen = r.cnkeyBOpen = 0;
    r.touchLock = 0;
}

// The slide record: neighbour pages into the strip, then the page itself.
void prepareSlide(uint16_t page, const uint8_t *r)
{
    EngineState &e = engineState;
    e.slideEnabled = 1;
    e.slideRecordCode = le16(r, 0);
    e.slideRecordLength = r[2];
    e.slideLeftPage = le16(r, 11);
    e.slideLeftReturn = le16(r, 13);
    e.slideRightPage = le16(r, 15);
    e.slideRightReturn = le16(r, 17);
    e.slideAreaTop = le16(r, 19);
    e.slideAreaBottom = le16(r, 21);
    const uint16_t w = e.lcdWidth;
    if (e.slideRightPage != 0xFFFF) {
        renderPageToBackground(e.slideRightPage);
        copyRectToSlideStrip(0, 0, screenLayer, 0, 0, w, e.lcdHeight);
    }
    if (e.slideLeftPage != 0xFFFF) {
        renderPageToBackground(e.slideLeftPage);
        copyRectToSlideStrip(0, 0, screenLayer, uint16_t(2 * w), 0, w, e.lcdHeight);
    }
    clearTouchTables();
    clearSlidePresses();
    e.overlayOpen = 0;
    e.gestureBusy = 0;
    const FlashPictureEntry p = readPagePictureEntry(page);
    takePagePicture(p);
    e.currentPage = page;
    drawPictureKeyed(p.width, p.address, p.value, p.format, 0, 0, 0, p.width, p.height, backgroundLayer);
    screenLayer = backgroundLayer.copy();
}

void loadGestureRecord(const uint8_t *r)
{
    EngineState &e = engineState;
    e.gestureRecordCode = le16(r, 0);
    e.gestureRecordLength = r[2];
    for (int k = 0; k < 4; ++k) {
        e.gesturePages[size_t(k)] = le16(r, 3 + 4 * k);
        e.gestureReturns[size_t(k)] = le16(r, 5 + 4 * k);
    }
    e.gestureRecordPresent = 1;
}

} // namespace

void clearTouchTables()
{
    buttonTouchCount = keypadTouchCount = sliderTouchCount = kbkeyTouchCount = 0;
    slmenuTouchCount = rtouchTouchCount = popboxTouchCount = enkeyBTouchCount = 0;
    cnkeyBTouchCount = batVarTouchCount = 0;
    varAdjTouchCount = 0;
}

void clearTouchPressState()
{
    RuntimeState &r = runtimeState;
    r.buttonPressed = r.keypadPressed = r.varAdjPressed = r.kbkeyPressed = r.popboxPressed = 0;
    r.enkeyBPressed = r.cnkeyBPressed = r.batVarPressed = 0;
    r.sliderHeld = r.rtouchHeld = r.slmenuHeld = 0;
}

void resetTouchTables()
{
    buttonTouchSlots.fill({});
    keypadTouchSlots.fill({});
    varAdjTouchSlots.fill({});
    sliderTouchSlots.fill({});
    kbkeyTouchSlots.fill({});
    slmenuTouchSlots.fill({});
    rtouchTouchSlots.fill({});
    popboxTouchSlots.fill({});
    enkeyBTouchSlots.fill({});
    cnkeyBTouchSlots.fill({});
    batVarTouchSlots.fill({});
    clearTouchTables();
}

void drawTouchStateImage(uint16_t icon, uint16_t x1, uint16_t y1, uint16_t viceKey)
{
    if (icon == 0xFFFF || x1 == 0xFFFF) return;
    if (viceKey == 0xFFFF) {
        drawIconStep(icon, x1, y1);
        return;
    }
    EngineState &e = engineState;
    // Past the set the number would read another language's entry.
    if (icon >= e.iconCount) return;
    const FlashPictureEntry p = readIconEntry(icon);
    e.pagePictureAddress = p.address;
    e.pagePictureValue = p.value;
    composePictureWithVice(p, x1, y1, viceKey);
}

uint16_t rtouchAngle(const RtouchTouchSlot &s, bool limitFinal)
{
    const int32_t v = variableMemory.word(s.writeAddress);
    if (v <= s.minimum) return s.startAngle;
    if (v < s.maximum) {
        const int64_t span = int64_t(s.finalAngle) - s.startAngle;
        return uint16_t(s.startAngle + span * (v - s.minimum) / (s.maximum - s.minimum));
    }
    return limitFinal && s.finalAngle > 359 ? 359 : s.finalAngle;
}

uint16_t loadPageTouchElements(uint16_t page)
{
    EngineState &e = engineState;
    RuntimeState &rs = runtimeState;
    TouchListBuffer list;
    if (!readTouchList(page, list)) {
        loadViceList(page);
        return 0;
    }
    clearTouchTables();
    e.gestureRecordPresent = 0;

    bool slideSeen = false;
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        if (slideSeen || touchKindCode(r) != slideRecordCode) return;
        slideSeen = true;
        prepareSlide(page, r);
    });
    loadViceList(page);

    uint16_t lastLength = 0;
    bool kbkeyPageTaken = false;
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        lastLength = r[2];
        switch (touchKindCode(r)) {
        case gestureRecordCode: loadGestureRecord(r); break;
        case buttonTouchCode: {
            const int i = append(buttonTouchSlots, buttonTouchCount, buttonSlot(r, true));
            if (i < 0) break;
            const ButtonTouchSlot &s = buttonTouchSlots[size_t(i)];
            drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
            break;
        }
        case keypadTouchCode: append(keypadTouchSlots, keypadTouchCount, keypadSlot(r)); break;
        case varAdjTouchCode: {
            const int i = append(varAdjTouchSlots, varAdjTouchCount, varAdjSlot(r));
            if (i >= 0) drawUnpressedIcon(varAdjTouchSlots[size_t(i)], true);
            break;
        }
        case sliderTouchCode: {
            const int i = append(sliderTouchSlots, sliderTouchCount, sliderSlot(r));
            if (i >= 0) sliderLoadStep(uint16_t(i), true);
            break;
        }
        case kbkeyTouchCode: {
            const int i = append(kbkeyTouchSlots, kbkeyTouchCount, kbkeySlot(r));
            if (i < 0 || kbkeyPageTaken) break;
            const KbkeyTouchSlot &s = kbkeyTouchSlots[size_t(i)];
            if (s.pressedPage == 0xFFFF) break;
            kbkeyPageTaken = true;
            if (rs.keypadOpenRequest) break;
            if ((rs.enkeyBOpenRequest || rs.cnkeyBOpenRequest) && s.pressedPage < e.pageCount) {
                const FlashPictureEntry p = readPagePictureEntry(s.pressedPage);
                e.pagePictureAddress = p.address;
                e.pagePictureWidth = p.width;
                e.pagePictureHeight = p.height;
                e.pagePictureValue = p.value;
                e.pagePictureFormat = p.format;
            }
            break;
        }
        case slmenuTouchCode: {
            const int i = append(slmenuTouchSlots, slmenuTouchCount, slmenuSlot(r));
            if (i >= 0) slmenuLoadStep(uint16_t(i));
            break;
        }
        case rtouchTouchCode: {
            const int i = append(rtouchTouchSlots, rtouchTouchCount, rtouchSlot(r, true));
            if (i >= 0) rtouchLoadStep(uint16_t(i));
            break;
        }
        case popboxTouchCode: {
            const int i = append(popboxTouchSlots, popboxTouchCount, popboxSlot(r));
            if (i >= 0) drawUnpressedIcon(popboxTouchSlots[size_t(i)], true);
            break;
        }
        case enkeyBTouchCode: append(enkeyBTouchSlots, enkeyBTouchCount, enkeyBSlot(r)); break;
        case cnkeyBTouchCode: append(cnkeyBTouchSlots, cnkeyBTouchCount, cnkeyBSlot(r)); break;
        case batVarTouchCode: {
            const int i = append(batVarTouchSlots, batVarTouchCount, batVarSlot(r, true));
            if (i < 0) break;
            const BatVarTouchSlot &s = batVarTouchSlots[size_t(i)];
            drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
            break;
        }
        default: break;
        }
    });
    return lastLength;
}

uint16_t loadPageTouchList(uint16_t page)
{
    TouchListBuffer list;
    if (!readTouchList(page, list)) return 0;
    clearTouchTables();
    engineState.gestureRecordPresent = 0;

    uint16_t lastLength = 0;
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        lastLength = r[2];
        switch (touchKindCode(r)) {
        case buttonTouchCode: {
            const int i = append(buttonTouchSlots, buttonTouchCount, buttonSlot(r, false));
            if (i >= 0) drawUnpressedIcon(buttonTouchSlots[size_t(i)], false);
            break;
        }
        case varAdjTouchCode: {
            const int i = append(varAdjTouchSlots, varAdjTouchCount, varAdjSlot(r));
            if (i >= 0) drawUnpressedIcon(varAdjTouchSlots[size_t(i)], false);
            break;
        }
        case sliderTouchCode: {
            const int i = append(sliderTouchSlots, sliderTouchCount, sliderSlot(r));
            if (i >= 0) sliderLoadStep(uint16_t(i), false);
            break;
        }
        case slmenuTouchCode: {
            const int i = append(slmenuTouchSlots, slmenuTouchCount, slmenuSlot(r));
            if (i >= 0) slmenuLoadStep(uint16_t(i));
            break;
        }
        case rtouchTouchCode: {
            const int i = append(rtouchTouchSlots, rtouchTouchCount, rtouchSlot(r, false));
            if (i >= 0) rtouchLoadStep(uint16_t(i));
            break;
        }
        case popboxTouchCode: {
            const int i = append(popboxTouchSlots, popboxTouchCount, popboxSlot(r));
            if (i >= 0) drawUnpressedIcon(popboxTouchSlots[size_t(i)], false);
            break;
        }
        case batVarTouchCode: {
            const int i = append(batVarTouchSlots, batVarTouchCount, batVarSlot(r, false));
            if (i >= 0) drawUnpressedIcon(batVarTouchSlots[size_t(i)], false);
            break;
        }
        default: break;
        }
    });
    return lastLength;
}
