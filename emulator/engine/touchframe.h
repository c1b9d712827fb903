#pragma once
// What the touch handlers share: the hit test, taking a press under the one
// touch lock, the report frames to the host, the redraw after a handler
// wrote a variable, the keyboard page an input opens over the screen, and
// the input field an open keypad or keyboard types into (the cursor
// blink's).
//
// Contract:
// - Work thread only; the touch point is the one the pass took over
//   (engineState.touchDown, touchX, touchY, touchStartX/Y).
// - A press is taken only while touchLock is 0 and acted on at the release;
//   the handler that takes it sets touchLock, the one that releases it
//   clears it. Page switches and entries clear it too (pages.h).
// - Report frames leave their first three bytes (the link layer's) unset
//   at zero and hand the payload length to reportToHost.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/records.h"

#include <cstdint>

// The input field of an open keypad or keyboard, which the work thread's
// cursor blink draws at (its kind's row names it, handlers.h).
struct InputFieldState {
    uint16_t entryIndex = 0; // the open slot
    uint32_t fontAddress = 0;
    uint8_t glyphWidth = 0, glyphHeight = 0;
    uint8_t alignment = 0;        // not 0 puts the cursor before inputX where the row says so
    uint8_t cursorColourFlag = 0; // 1 white cursor, 0 black
    uint16_t inputX = 0;          // the input position on the screen
    uint16_t cursorY = 0;
    uint16_t cursorWidth = 0;
    uint16_t textWidth = 0; // of the text typed so far
    // The field's own background picture.
    uint16_t pictureX = 0, pictureY = 0, pictureRowWidth = 0;
    uint32_t pictureAddress = 0, pictureValue = 0;
    uint8_t pictureFormat = 255;
};

// The field's cursor "|" at x of its line in its colour (shown), or the
// field's picture under it (hidden); encoding as the field's texts.
void drawInputCursor(const InputFieldState &field, uint8_t encoding, uint16_t x, bool shown);

struct TextRequest;
struct WritePair;
// A text request for the field: its font and glyph size, over its picture
// (background mode 1). The caller gives the text, box, alignment and colour.
TextRequest fieldTextRequest(const InputFieldState &field, uint8_t encoding);

// x1 <= x <= x2 and y1 <= y <= y2, unsigned; a host-controlled slot (x1
// 0xFFFF) is never hit.
bool touchInside(uint16_t x, uint16_t y, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);

// While the finger is down and touchLock is free: the first slot in table
// order whose rectangle holds the point; -1 otherwise. The caller tests its
// kind's pressed flag first.
template <class Slot>
int slotUnderTouch(const Slot *table, uint32_t count);

// A new press on the table while none of its slots is pressed: the first
// slot under it is kept in pressed and pressedIndex and takes the touch lock.
// Its index, or -1 (nothing changes).
template <class Slot, class Index>
int pressSlotUnderTouch(const Slot *table, uint32_t count, uint8_t &pressed, Index &pressedIndex);

// The finger lifted while held is set: held and the touch lock cleared,
// true; false otherwise (nothing changes).
bool takeRelease(uint8_t &held);

// While the host trigger (0x700D) is pending: the first host-controlled slot
// (x1 0xFFFF) whose y1 is the trigger value; the trigger is then cleared.
// -1 when none matches (the trigger stays pending).
template <class Slot>
int takeHostTrigger(const Slot *table, uint32_t count);

// The pass of a field that opens a keyboard page (the keypad, the
// keyboards) while it is closed: a press on one of its slots, while none is
// pressed, is kept in pressed and pressedIndex and takes the touch lock;
// then the host trigger opens its slot at once, or the release the pressed
// one: open(index), which frees the press.
template <class Slot>
void serveClosedKeyboardField(const Slot *table, uint32_t count, uint8_t &pressed, uint16_t &pressedIndex,
                              void (*open)(uint16_t index));

// The press an armed page swipe cancels: the slot that showed pressed is
// kept (its index, 0xFFFF none) and the press let go.
struct CancelledPress {
    uint16_t index = 0xFFFF;
};
template <auto &Pressed, auto &PressedIndex, auto &Cancelled>
void cancelPressForSwipe()
{
    Cancelled.index = Pressed ? PressedIndex : 0xFFFF;
    Pressed = 0;
}
// The swipe released: when it switched no page, the cancelled slot is drawn
// released again.
template <auto &Count, auto &Cancelled, void (*DrawReleased)(uint16_t index)>
void endSwipeOfPress(bool switched)
{
    if (!switched && Cancelled.index < Count) DrawReleased(Cancelled.index);
    Cancelled = CancelledPress{};
}

bool touchLockFree();
// Sets touchLock and beeps when the image's key beep is on; the caller sets
// its kind's pressed flag and index.
void takeTouchLock();

// The code word of a slot that reports to the host (0x4000 set).
bool reportsToHost(uint16_t code);

// The report frame: 0x41, the address high byte first, then length data
// bytes as given; the payload is 3 + length bytes.
void reportVariableBytes(uint16_t address, const uint8_t *data, uint16_t length);
// 0x41, address, then count words high byte first, as variable memory holds
// them from address on: one word (5 bytes), two (7: a 32-bit variable, high
// word first) or four (11: a 64-bit one).
void reportVariableWords(uint16_t address, uint8_t count);
// 0x41, address, then the length bytes of a text, with a zero byte after
// them when length is odd: 3 + the length made even (the keyboards).
void reportVariableText(uint16_t address, const uint8_t *text, uint16_t length);
// 0x41, address, word: a variable's word (slider, slide menu, ...).
void reportVariableWord(uint16_t address, uint16_t word);
// 0x41, 0xFF 0xFF, value: the return value of a button, pop-up box or swipe.
void reportReturnValue(uint16_t value);
// 0x41, then count pairs as given, each address then value, high bytes
// first, empty pairs (address 0xFFFF) included: eight pairs make the 33-byte
// report of a multi-variable button or an action list.
void reportWritePairs(const WritePair *pairs, int count);

// The keyboard page of a keypad or keyboard opened over the screen at (x,
// y): returnPage takes currentPage, the page becomes currentPage, its
// picture is drawn keyed into screenLayer at (x, y) when it has one (format
// not 255, value not 0), and its touch list becomes the active tables. It
// is no page opening: the kinds keep their state and 0x7000 stays. A page
// not below pageCount opens nothing: false, and picture untouched;
// otherwise picture holds the page's picture entry.
bool openKeyboardPage(uint16_t page, uint16_t x, uint16_t y, FlashPictureEntry *picture);
// Back from the keyboard page: switchPageChecked(returnPage), or, while a
// pop-up page is open over the screen, that page entered again at its place.
void closeKeyboardPage();

// After a handler wrote the variable at address (stored form): its
// system-variable action when it is 0x0200 or above, then the redraw of the
// current page's widgets whose variables changed.
void afterTouchWrite(uint16_t address);

template <class Slot>
int slotUnderTouch(const Slot *table, uint32_t count)
{
    const EngineState &e = engineState;
    if (e.touchDown != 1 || !touchLockFree()) return -1;
    for (uint32_t i = 0; i < count; ++i)
        if (touchInside(e.touchX, e.touchY, table[i].x1, table[i].y1, table[i].x2, table[i].y2)) return int(i);
    return -1;
}

template <class Slot, class Index>
int pressSlotUnderTouch(const Slot *table, uint32_t count, uint8_t &pressed, Index &pressedIndex)
{
    if (pressed) return -1;
    const int i = slotUnderTouch(table, count);
    if (i < 0) return -1;
    pressed = 1;
    pressedIndex = Index(i);
    takeTouchLock();
    return i;
}

template <class Slot>
void serveClosedKeyboardField(const Slot *table, uint32_t count, uint8_t &pressed, uint16_t &pressedIndex,
                              void (*open)(uint16_t index))
{
    pressSlotUnderTouch(table, count, pressed, pressedIndex);
    const int host = takeHostTrigger(table, count);
    if (host >= 0) return open(uint16_t(host));
    if (engineState.touchDown == 0 && pressed) open(pressedIndex);
}

template <class Slot>
int takeHostTrigger(const Slot *table, uint32_t count)
{
    EngineState &e = engineState;
    if (e.popupRequest != 1) return -1;
    for (uint32_t i = 0; i < count; ++i) {
        if (table[i].x1 != 0xFFFF || table[i].y1 != e.popupPage) continue;
        e.popupRequest = 0;
        e.popupPage = 0;
        return int(i);
    }
    return -1;
}
