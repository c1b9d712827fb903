#pragma once
// The analog clock (display code 8): three hands over the page background in
// a square, and a centre icon over them, from the module's clock. The page
// set-up makes one entry per record and draws it; ClockService draws every
// entry again once a second. Work thread only.
//
// Contract:
// - The hands are round-ended antialiased bars (drawAntialiasedSegment,
//   layers.h) at whole-degree angles, 0 up and growing clockwise: hour
//   (hour mod 12) x 30 + minute / 2, minute minute x 6 + second / 10,
//   second second x 6; the second hand lies on top. The radius is width / 2,
//   at most 127.
// - A clock that an open keypad or keyboard input meets is not drawn; it is
//   drawn again at the next second after the input closes.
// - A centre icon number at or past the icon table draws no icon. Records
//   past the table's end are not set up.

#include "emulator/engine/records.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct ClockHand {
    uint8_t length = 0, tail = 0, width = 0;
    uint32_t colour = 0; // the record's colour word
};
struct ClockEntry {
    uint16_t x = 0, y = 0; // the square's corner, moved by an open overlay page
    uint16_t size = 0;     // its width and height
    uint16_t centreX = 0, centreY = 0;
    std::array<ClockHand, 3> hands; // hour, minute, second
    // The centre icon of the current language's set, drawn centred on the
    // centre; empty (format 255) when there is none.
    FlashPictureEntry icon;
};

extern std::array<ClockEntry, ClockCapacity> clockEntries;
extern uint8_t clockEntryCount;
// Raised every second; ClockService clears it.
extern uint8_t clockSecondFlag;

// The clock's fields from the record or its parameter block, by its layout
// (foundation/common/records/Clock.h); the corner moved by an open overlay
// page.
struct ClockFieldValues {
    uint16_t x = 0, y = 0, size = 0;
    std::array<ClockHand, 3> hands;
    uint16_t centreIcon = 0xFFFF;
};
ClockFieldValues clockFieldsOf(uint8_t useBlock, const uint8_t *record);

// The three angles in whole degrees for a time.
struct ClockHandAngles {
    int hour = 0, minute = 0, second = 0;
};
ClockHandAngles clockHandAngles(uint8_t hour, uint8_t minute, uint8_t second);
// A hand's radius for its width: width / 2, at most 127.
float clockHandRadius(uint8_t width);

// A hand as drawClockHands takes it.
struct ClockHandPose {
    int angle = 0;
    uint8_t length = 0, tail = 0, width = 0;
    uint32_t colour = 0;
};
// The hands in order into widgetLayer, from the tail end (tail pixels behind
// the centre) to the tip (length pixels ahead), the centre given on the
// screen and drawn relative to the square's corner.
void drawClockHands(uint16_t centreX, uint16_t centreY, const std::array<ClockHandPose, 3> &hands, uint16_t squareX,
                    uint16_t squareY);

// The page set-up of one clock: its entry, then ClockDraw.
void ClockHandler(uint8_t useBlock, const uint8_t *record);
// Entry index drawn: the page background of the square, the hands at the
// module's time, the centre icon, the square to the screen.
void ClockDraw(uint8_t index);
// The loop step: every entry drawn once the second flag is up.
void ClockService();
