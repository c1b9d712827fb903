#pragma once
// The slide menu (touch code 0x8006): a window through which a strip of
// equal items is dragged; the item that stops in the selection band sets the
// menu's variable. Its table, its hold, its handler and the drawing the
// loader, the refresh after input and the handler call. Work thread only.
//
// Geometry: the window is W = y2 - y1 long (x2 - x1 horizontal), its band
// L = W - L1 - L2, each item L long; the strip (the background picture) is
// S long along the axis. The offset is the strip position at the band's
// start; window position r shows strip position (offset - L1 + r) mod S.
// A menu with step 0 or a band of no length stands at its first item (offset
// 0) and takes no drag; one without a strip draws nothing either.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct SlmenuTouchSlot : TouchSlot {
    uint16_t writeAddress = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t firstMargin = 0, secondMargin = 0;
    uint8_t direction = 0; // bit 0 set: horizontal
    uint16_t foregroundIcon = 0xFFFF, backgroundIcon = 0xFFFF;
    uint8_t foregroundFormat = 0xFF; // set by the drawing's initGeometry
    uint16_t minimum = 0, maximum = 0, step = 0;
    uint16_t offset = 0; // computed at load
};

extern std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
extern uint8_t slmenuTouchCount;
extern uint8_t slmenuHeld;
extern uint8_t slmenuHeldIndex;

// The drag in progress, the background strip's size (initGeometry's) and
// the days the Day menu's month lacks.
extern uint8_t slmenuDragging;
extern uint16_t slmenuStripWidth, slmenuStripHeight;
extern uint8_t dayReduce;

// The menu's drawing; tests replace it.
struct SlmenuDrawing {
    void (*initGeometry)(uint16_t index) = nullptr;
    void (*draw)(uint16_t index) = nullptr;
};
extern SlmenuDrawing slmenuDrawing;

// The slot of a slmenu record by its layout (foundation/common/records/
// slmenu.h): its address remapped, its window moved by an open overlay page;
// the offset is the loader's.
SlmenuTouchSlot slmenuSlotOf(const uint8_t *record);

// The foreground's format into the slot, the background's size into
// slmenuStripWidth/Height (0 for a number past the icon set).
void slmenuInitGeometry(uint16_t index);
// The window composed in widgetLayer and copied to the screen at (x1, y1):
// the page background, the background strip outside the band, the
// foreground strip in it (the background where there is none), in pieces
// at the strip's end; an offset above S is S.
void slmenuDraw(uint16_t index);
// While the finger is down: the first menu under it takes the touch lock
// (initGeometry first) and then follows the finger: the offset moves by the
// drag, wraps at the strip's end, or stops at the first and last item with
// the stop bit (0x80). The Day menu (vertical on 0x7004) ends its strip at
// the month's last day. At the release: the nearest item, value = index x
// step + min (min past max - dayReduce), written, reported (0xC006),
// drawn, then afterTouchWrite.
void slmenuTouchHandler();
