#pragma once
// The vice list: display widgets that lie on a touch widget, kept per page
// with the pairing key of the touch widget under them. Work thread only.
//
// Each operation reads the page's vice descriptor first and does nothing for
// a page without a vice list; it walks the list in viceListBuffer (loaded at
// page entry) no further than the buffer holds. A vice record is handed to
// its kind's vice handler from its kind code on, so it reads like a display
// record.

#include <cstdint>

// Draws the records of key into widgetLayer over a touch widget whose picture
// lies at (x, y) on the screen with size w x h. Returns the masked length
// byte of the last record walked (0 for no list).
uint16_t redrawViceWidgets(uint16_t page, uint16_t key, uint16_t x, uint16_t y, uint16_t w, uint16_t h);

struct FlashPictureEntry;
// A touch widget's picture at (x, y) with the vice records of key over it:
// the page background first for the keyed formats 1 and 2, the picture into
// widgetLayer, the records of the current page, then the rectangle to the
// screen.
void composePictureWithVice(const FlashPictureEntry &p, uint16_t x, uint16_t y, uint16_t key);
// The snapshot of every record of the page, whatever its key.
void snapshotViceWidgets(uint16_t page);
// 1 when a record of key changed since its snapshot.
uint8_t viceWidgetChangedFor(uint16_t page, uint16_t key);
