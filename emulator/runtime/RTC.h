#pragma once
// The digital clock (display code 6): the page's entries and the flag the
// clock's second raises for RTCService. Work thread only.

#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct RtcEntry {
    uint16_t x = 0, y = 0; // overlay
    uint16_t firstIcon = 0;
    uint8_t displayFormat = 0;
    uint16_t drawnWidth = 0;
    uint16_t spare = 0; // record bytes 14-15, kept
    uint16_t pairingKey = 0xFFFF;
};

extern std::array<RtcEntry, RTCCapacity> rtcEntries;
extern uint8_t rtcCount;
// Raised every second; its vice records count as changed while it is.
extern uint8_t rtcSecondFlag;
