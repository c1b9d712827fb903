#pragma once
// The page's touch list: the touch tables the touch handlers scan, the page
// gesture and slide records, and the loaders that fill them at page entry.
//
// Contract:
// - One table per touch kind, entry i being the i-th record of the kind in
//   the page's touch list, sized by the kind's per-page capacity; records
//   beyond it are skipped. Counts are u8 except varAdj's (256 entries). The
//   kinds' loaders (TouchKind rows, handlers.h) decode the records into the
//   tables with the helpers below.
// - Every slot begins with the record's code word as stored (0x4000 set when
//   the widget reports to the host) and its length byte. Positions are
//   screen pixels, moved by (overlayX, overlayY) while an overlay page is
//   open (not where x1 is 0xFFFF: a host-controlled widget, whose y1 holds
//   its trigger value). Write addresses are remapped.
// - The touch list is held whole during a load and walked with 32-bit
//   offsets (next record at offset + 3 + length byte).
// - Work thread only.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/systemvariables.h"
#include "foundation/common/kindcapacity.h"
#include "foundation/common/records/touchhead.h"

#include <array>
#include <cstdint>

struct TouchSlot {
    uint16_t code = 0; // as stored, report bit included
    uint8_t length = 0;
};

struct ButtonTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t targetPage = 0xFFFF;
    uint16_t viceKey = 0xFFFF;
};

struct KeypadTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint8_t dataType = 0; // bit 7 signed, low bits the size code
    uint8_t integerDigits = 0, decimalDigits = 0;
    uint16_t pageX = 0, pageY = 0;   // where the keypad page opens
    uint16_t inputX = 0, inputY = 0; // relative to the keypad page
    uint8_t font = 0;
    uint8_t fontWidth = 0;
    uint8_t fontHeight = 0; // filled by the keypad handler
    uint8_t textOption = 0;
    uint16_t keypadPage = 0;
    uint8_t byte29 = 0;
    uint32_t inputMinimum = 0, inputMaximum = 0;
    uint8_t alignment = 0;
    uint32_t textColour = 0;
};

struct VarAdjTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint8_t dataType = 0;      // bit 7 signed
    uint8_t stepDirection = 0; // 0 subtract, 1 add
    uint8_t loop = 0;
    uint16_t step = 0;
    // Only the pair matching bit 7 of the data type is filled.
    int16_t signedMinimum = 0, signedMaximum = 0;
    uint16_t unsignedMinimum = 0, unsignedMaximum = 0;
    uint8_t longPress = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
};

struct SliderTouchSlot : TouchSlot {
    uint16_t widgetX = 0, widgetY = 0;
    uint16_t backgroundIcon = 0xFFFF;
    uint16_t barX = 0, barY = 0;
    uint16_t barIcon = 0xFFFF;
    uint16_t touchX1 = 0, touchY1 = 0, touchX2 = 0, touchY2 = 0;
    uint16_t writeAddress = 0;
    uint16_t buttonIcon = 0xFFFF;
    uint8_t direction = 0; // 0, 1 horizontal; larger vertical
    int16_t minimum = 0, maximum = 0;
    // Run fields of the slider handlers (a load starts them afresh).
    uint16_t lastX = 0xFFFF, lastY = 0xFFFF; // last touch point processed
    int32_t position = 0;                    // slide button along the bar
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;
    int32_t length = 0; // of the bar in pixels; 0 or less: no travel
    uint8_t drawn = 0;  // the button was drawn at (drawnX, drawnY)
    int32_t drawnX = 0, drawnY = 0;
};

struct KbkeyTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // relative to the keyboard, never moved
    uint16_t keyCode = 0;
    uint16_t pressedPage = 0xFFFF;
};

struct SlmenuTouchSlot : TouchSlot {
    uint16_t writeAddress = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t firstMargin = 0, secondMargin = 0;
    uint8_t direction = 0; // bit 0 set: horizontal
    uint16_t foregroundIcon = 0xFFFF, backgroundIcon = 0xFFFF;
    uint16_t itemSize = 0; // set by slmenuInitGeometry
    uint16_t minimum = 0, maximum = 0, step = 0;
    uint16_t offset = 0; // computed at load
};

struct RtouchTouchSlot : TouchSlot {
    uint16_t writeAddress = 0;
    uint16_t x = 0, y = 0;
    uint16_t foregroundIcon = 0xFFFF, backgroundIcon = 0xFFFF, buttonIcon = 0xFFFF;
    uint16_t slideRadius = 0;
    uint8_t touchRadius = 0;
    int16_t minimum = 0, maximum = 0;
    uint16_t startAngle = 0, finalAngle = 0;
    uint16_t numberX = 0, numberY = 0;
    uint8_t integerDigits = 0, decimalDigits = 0, alignment = 0, font = 0;
    uint32_t numberColour = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint8_t digitDisplayMode = 0;
    // Working state of the ring handlers.
    uint16_t foregroundWidth = 0, foregroundHeight = 0;
    uint8_t foregroundFormat = 0;
    uint16_t buttonWidth = 0, buttonHeight = 0;
    uint16_t buttonX = 0, buttonY = 0;
    uint16_t centreX = 0, centreY = 0;
    uint8_t touchFlag = 0;
    uint16_t pairingKey = 0xFFFF;
};

struct PopboxTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t popupPage = 0;
    uint16_t boxX = 0, boxY = 0;
    uint8_t options = 0; // bit 0 dimming, bit 1 clear the last pop-up box
};

struct EnkeyBTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint16_t textWords = 0;
    uint8_t inputMode = 0;
    uint8_t font = 0, fontWidth = 0, fontHeight = 0;
    uint8_t cursorColour = 0;
    uint32_t textColour = 0;
    uint16_t boxX = 0, boxY = 0; // relative to the keyboard page
    uint16_t keyboardPage = 0;
    uint16_t keyboardX = 0, keyboardY = 0;
    uint8_t displayFormat = 0;
    uint32_t fontAddress = 0; // working state: read when the keyboard opens
};

struct CnkeyBTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint16_t textWords = 0;
    uint8_t inputMode = 0;
    uint8_t textFont = 0, textFontWidth = 0, textFontHeight = 0;
    uint8_t cursorColour = 0;
    uint32_t inputColour = 0;
    uint16_t inputX = 0, inputY = 0;
    uint32_t hintColour = 0;
    uint8_t pinyinFont = 0, pinyinFontWidth = 0, pinyinFontHeight = 0;
    uint16_t pinyinX = 0, pinyinY = 0;
    uint16_t characterX = 0, characterY = 0;
    uint8_t spacing = 0;
    uint16_t keyboardPage = 0;
    uint16_t keyboardX = 0, keyboardY = 0;
    uint32_t textFontAddress = 0, pinyinFontAddress = 0; // working state
};

struct BatVarTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t targetPage = 0xFFFF;
    WritePairs writes; // addresses remapped
    uint16_t viceKey = 0xFFFF;
};

extern std::array<ButtonTouchSlot, buttonCapacity> buttonTouchSlots;
extern uint8_t buttonTouchCount;
extern std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
extern uint8_t keypadTouchCount;
extern std::array<VarAdjTouchSlot, varAdjCapacity> varAdjTouchSlots;
extern uint16_t varAdjTouchCount;
extern std::array<SliderTouchSlot, sliderCapacity> sliderTouchSlots;
extern uint8_t sliderTouchCount;
extern std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
extern uint8_t kbkeyTouchCount;
extern std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
extern uint8_t slmenuTouchCount;
extern std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
extern uint8_t rtouchTouchCount;
extern std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
extern uint8_t popboxTouchCount;
extern std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
extern uint8_t enkeyBTouchCount;
extern std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
extern uint8_t cnkeyBTouchCount;
extern std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
extern uint8_t batVarTouchCount;

// The eleven counts to 0 (the entries stay as they are).
void clearTouchTables();
// The pressed and held flags of the touch kinds (and sliderChanged) to 0.
void clearTouchPressState();
// Back to program start: every slot and count (resetEngineState).
void resetTouchTables();

// Fills the tables from the page's touch list through the kinds' loaders
// (which draw the resting images), loads the vice list and, for a page with a
// slide record, renders the neighbour pages into the slide strip. Returns the
// length byte of the last record walked (0 for no touch list).
uint16_t loadPageTouchElements(uint16_t page);
// The reduced loader of a page rendered for the slide strip: the kinds whose
// rows say so (button, varAdj, slider, slmenu, rtouch, popbox and batVar),
// drawn, without vice keys.
uint16_t loadPageTouchList(uint16_t page);

// --- For the kinds' loaders ----------------------------------------------

// The slot's code word and length byte.
void fillTouchHead(TouchSlot &slot, const RecordFields &f);
// The head and the touch area, moved by an open overlay page's offset unless
// the widget is host-controlled (x1 0xFFFF; y1 then holds its trigger value).
template <class Slot>
void fillTouchArea(Slot &slot, const RecordFields &f);
// Appends a slot when the table has room; its index, or -1.
template <class Table, class Count, class Slot>
int appendTouchSlot(Table &table, Count &count, const Slot &slot);
// A resting icon at (x1, y1) through touchDrawing.drawIcon; nothing for
// 0xFFFF, nor, with the page, for a host-controlled slot (x1 0xFFFF).
void drawRestingIcon(uint16_t icon, uint16_t x1, uint16_t y1, TouchLoad load);

// A button's or batVar's state image at (x1, y1): with vice key 0xFFFF the
// icon through touchDrawing.drawIcon; otherwise the icon set's picture
// composed in widgetLayer with the key's vice records over it, then copied
// to the screen. Nothing for 0xFFFF, a host-controlled slot (x1 0xFFFF), or
// a picture number at or past iconCount.
void drawTouchStateImage(uint16_t image, uint16_t x1, uint16_t y1, uint16_t viceKey);

// The angle a ring is drawn at for the word at its write address (unsigned,
// compared with the signed limits); at or beyond the maximum the final
// angle, limited to 359 when limitFinal is set.
uint16_t rtouchAngle(const RtouchTouchSlot &slot, bool limitFinal);

template <class Slot>
void fillTouchArea(Slot &s, const RecordFields &f)
{
    using A = TouchArea;
    fillTouchHead(s, f);
    s.x1 = f.get(A::x1);
    s.y1 = f.get(A::y1);
    s.x2 = f.get(A::x2);
    s.y2 = f.get(A::y2);
    if (s.x1 == A::hostControlled) return;
    s.x1 = overlayShiftX(s.x1);
    s.x2 = overlayShiftX(s.x2);
    s.y1 = overlayShiftY(s.y1);
    s.y2 = overlayShiftY(s.y2);
}

template <class Table, class Count, class Slot>
int appendTouchSlot(Table &table, Count &count, const Slot &slot)
{
    if (count >= table.size()) return -1;
    table[count] = slot;
    return int(count++);
}
