#pragma once
// The analog clock (display code 8): the page's entries and the flag the
// clock's second raises for ClockService. Work thread only.

#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct ClockHand {
    uint8_t length = 0, tail = 0, width = 0;
    uint32_t colour = 0;
};
struct ClockEntry {
    uint16_t centreX = 0, centreY = 0;
    uint16_t size = 0;
    std::array<ClockHand, 3> hands;               // hour, minute, second
    uint16_t x = 0, y = 0, width = 0, height = 0; // overlay; width = height = size
    // The centre icon as read from the current language's icon set; format
    // 255 when the icon number is not below iconCount.
    uint16_t iconX = 0, iconY = 0, iconWidth = 0, iconHeight = 0;
    uint32_t iconAddress = 0, iconValue = 0;
    uint8_t iconFormat = 255;
};

extern std::array<ClockEntry, ClockCapacity> clockEntries;
extern uint8_t clockEntryCount;
extern uint8_t clockSecondFlag;
