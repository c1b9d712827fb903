#pragma once
// The curve (display code 13): the page's curve entries and the flag the
// ticks raise for curveService. Its records, set-up and service join when
// the kind lands. Work thread only.

#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct CurveEntry {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t referenceOffset = 0, referenceValue = 0;
    uint32_t colour = 0;
    uint16_t scale = 0;
    uint8_t channel = 0, spacing = 0, lineWidth = 0, chartNumber = 0, direction = 0;
};

extern std::array<CurveEntry, curveCapacity> curveEntries;
extern uint8_t curvePresent; // curve entries in use
extern uint8_t curveChartCount;
extern uint8_t curveTickFlag;
