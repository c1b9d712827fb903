#pragma once
// The needle gauge (display code 18): the page's entries and the tick count
// of its service. Work thread only.

#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct NeedleEntry {
    uint16_t writeAddress = 0; // remapped
    uint16_t background = 0;   // icon, 0xFFFF the page background
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint16_t pivotX = 0, pivotY = 0;
    uint16_t startAngle = 0, finalAngle = 0, step = 0;
    uint16_t shownAngle = 0;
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
    uint16_t needleIcon = 0;
    uint16_t spare1 = 0, spare2 = 0; // record bytes 60-63
    // Run fields of the icon needle.
    uint16_t lastFrame = 0xFFFF;
    uint16_t numberDrawnX = 0, numberDrawnY = 0, numberDrawnWidth = 0, numberDrawnHeight = 0;
    uint16_t frameDrawnX = 0, frameDrawnY = 0, frameDrawnWidth = 0, frameDrawnHeight = 0;
};

extern std::array<NeedleEntry, needleCapacity> needleEntries;
extern uint8_t needlePresent; // needle entries in use
extern uint8_t needleTicks;
