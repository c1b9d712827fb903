#pragma once
// Trend curves (display code 13): the page set-up makes one entry per record
// and draws that curve once (curveHandler); the loop's curveService redraws
// a chart whenever one of its channels has new samples (curveDraw). Curves
// on exactly the same rectangle form one chart, drawn together. The samples
// are the engine's (EngineState::curveSamples). Work thread only.
//
// Contract:
// - A sample v lies at y1 + referenceOffset + scale x referenceValue / 256
//   - scale x v / 256, kept inside the chart (samples far outside lie on its
//   top or bottom edge); the newest at the right edge (direction 0) or the
//   left (direction 1), older ones spacing pixels apart, joined by a line
//   lineWidth thick.
// - A channel of 12 or more draws nothing; a spacing of 0 counts as 1.
// - Records past the table's curveCapacity entries make no entry.

#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct CurveEntry {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // the chart, inclusive, overlay added
    uint16_t referenceOffset = 0, referenceValue = 0;
    uint32_t colour = 0;
    uint16_t scale = 0; // 1/256 pixel per sample unit
    uint8_t channel = 0, spacing = 0, lineWidth = 0, chartNumber = 0, direction = 0;
};

extern std::array<CurveEntry, curveCapacity> curveEntries;
extern uint8_t curvePresent; // curve entries in use
extern uint8_t curveChartCount;
extern uint8_t curveTickFlag;

void curveHandler(uint8_t useBlock, const uint8_t *record);
void curveService();
void curveDraw(uint8_t chart);
