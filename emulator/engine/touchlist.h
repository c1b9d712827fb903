#pragma once
// The page's touch list: its walk at page entry through the touch kinds'
// loaders, the page's slide record, and what the loaders share.
//
// Contract:
// - Every touch kind keeps one table in its unit (emulator/runtime/), entry
//   i being the i-th record of the kind in the page's touch list, sized by
//   the kind's per-page capacity; records beyond it are skipped. The kinds'
//   loaders (TouchKind rows, handlers.h) decode the records into their
//   tables with the helpers below; every load empties the tables first
//   (clearTouchTables, handlers.h).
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

// Fills the tables from the page's touch list through the kinds' loaders
// (which draw the resting images), loads the vice list and, for a page with a
// slide record, renders the neighbour pages into the slide strip. Returns the
// length byte of the last record walked (0 for no touch list).
uint16_t loadPageTouchElements(uint16_t page);
// The reduced loader of a page rendered for the slide strip: the kinds whose
// rows say so, drawn, without vice keys.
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
void drawRestingIcon(uint16_t picture, uint16_t x1, uint16_t y1, TouchLoad load);

// A touch widget's state image (pressed or not) at (x1, y1): with vice key
// 0xFFFF the icon through touchDrawing.drawIcon; otherwise the icon set's picture
// composed in widgetLayer with the key's vice records over it, then copied
// to the screen. Nothing for 0xFFFF, a host-controlled slot (x1 0xFFFF), or
// a picture number at or past iconCount.
void drawTouchStateImage(uint16_t image, uint16_t x1, uint16_t y1, uint16_t viceKey);
// The state image of a widget in picture mode (vice key set) drawn again
// when viceWidgetChangedFor(page, viceKey) says its vice widgets changed
// (the refreshes): the pressed image while held, the unpressed one when it
// has no pressed image or is not held. Nothing in icon mode.
void redrawStateImageOnViceChange(uint16_t page, uint16_t unpressed, uint16_t pressed, bool held, uint16_t x1,
                                  uint16_t y1, uint16_t viceKey);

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
