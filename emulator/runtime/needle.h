#pragma once
// The needle gauge (display code 18): a needle turned about its pivot to the
// angle its variable holds (whole degrees, 0 straight down, clockwise), over
// its background picture or the page background, with the number of a
// second variable in digit icons and a pivot icon on top. The page set-up
// makes one entry per record and draws it (needleHandler); the loop draws
// every entry again once needleTicks counts 60 ms (needleService). Work
// thread only.
//
// Contract:
// - The angle is held into startAngle..finalAngle and the held value written
//   back. With swing the drawn angle moves towards it by step (0 counts as
//   1) per drawing, else it jumps.
// - Needle types: 0 and 1 two filled triangles in needle_C2 (left) and
//   needle_C1 (right), type 1 with antialiased edges; 4 a round-ended
//   antialiased bar of needle_W / 2 radius in needle_C1; 3 and 5 the
//   animation frame (angle - startAngle) / step after firstFrame, its 4-byte
//   offset header placing it in the square of 2 needle_L1 around the pivot;
//   2 no needle. Type 5 draws its frame and number straight onto the screen,
//   restoring the last frame's rectangle from backgroundLayer only when the
//   frame changes, and draws no background.
// - The number (showNumber 1, its address below 0x70FF) shows its value by
//   its data type (0, 0x80, 1, 0x81, 2, 0x82; any other shows 0) modulo
//   10^(I + D), I + D at most 20 (the decimals kept first).
// - A needle that an open keypad or keyboard input meets is not drawn, nor
//   moved. Points left of or above the widget are clipped; records past the
//   table's 16 entries are not set up.

#include "emulator/engine/records.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct NeedleEntry {
    uint16_t writeAddress = 0; // remapped
    uint16_t background = 0;   // icon, 0xFFFF the page background
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint16_t pivotX = 0, pivotY = 0; // on the screen
    uint16_t startAngle = 0, finalAngle = 0, step = 0;
    uint16_t shownAngle = 0; // the angle drawn
    uint8_t swing = 0;
    uint16_t pivotIcon = 0xFFFF;
    uint8_t showNumber = 0;
    uint16_t numberAddress = 0;
    uint8_t numberDataType = 0;
    uint16_t numberX = 0, numberY = 0;
    uint16_t firstDigitIcon = 0, lastIcon = 0;
    uint8_t alignment = 0, leadingZero = 0;
    uint8_t integerDigits = 0, decimalDigits = 0;
    uint8_t needleType = 0;
    uint16_t halfWidth = 0;
    uint16_t needleL1 = 0, needleL2 = 0;
    uint32_t needleC1 = 0, needleC2 = 0;
    uint16_t firstFrame = 0;         // icon of the frame at startAngle
    uint16_t spare1 = 0, spare2 = 0; // record bytes 60-63
    // Run fields of the icon needle.
    uint16_t frameDrawn = 0xFFFF; // frame index drawn last
    uint16_t numberDrawnX = 0, numberDrawnY = 0, numberDrawnWidth = 0, numberDrawnHeight = 0;
    uint16_t frameDrawnX = 0, frameDrawnY = 0, frameDrawnWidth = 0, frameDrawnHeight = 0;
};

extern std::array<NeedleEntry, needleCapacity> needleEntries;
extern uint8_t needlePresent; // needle entries in use
extern uint8_t needleTicks;   // 10 ms ticks since the last drawing of the needles

// The needle's fields from the record or its parameter block, by its layout
// (foundation/common/records/needle.h): the entry without its run fields,
// the variable's address remapped.
NeedleEntry needleFieldsOf(uint8_t useBlock, const uint8_t *record);

// The page set-up of one needle: its entry, the drawn angle the variable's
// value, then needleDraw.
void needleHandler(uint8_t useBlock, const uint8_t *record);
// The loop step: every entry drawn once needleTicks reaches 6.
void needleService();
// Entry index drawn as the contract says.
void needleDraw(uint8_t index);
