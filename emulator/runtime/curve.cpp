// Trend curves (display code 13).
#include "emulator/runtime/curve.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "foundation/common/records/curve.h"

#include <QtGlobal>
#include <algorithm>

// Keeps the page's curves in a table and redraws them from the engine's sample rings. curveHandler
// fills one entry per record, draws it once and gives it a chart number, shared by entries on the
// same rectangle. After that, tick only raises curveTickFlag; curveService, run by the loop,
// redraws the charts that have a channel with newData and then clears the marks. plot works in
// widgetLayer relative to the chart's corner, so its callers restore the background before it and
// copy the result to the screen after it.
std::array<CurveEntry, curveCapacity> curveEntries;
uint8_t curvePresent = 0;
uint8_t curveChartCount = 0;
uint8_t curveTickFlag = 0;

namespace {

using L = CurveLayout;
using Samples = EngineState::SampleChannel;
constexpr int ringSize = Samples::ringSize;
static_assert(EngineState::sampleChannelCount == L::channelCount, "a channel byte for every sample channel");

// The row of sample v from the chart's top, kept inside the chart.
int sampleRow(const CurveEntry &c, uint16_t v)
{
    // Worked out in 64 bits, so that no product wraps and values above the chart may go negative.
    // With y1 100, offset 50, scale 128 and reference value 100 the reference lies at 200; sample
    // 160 then lies at 200 - 80 = 120, which is row 20.
    const int64_t reference = int64_t(c.y1) + c.referenceOffset + int64_t(c.scale) * c.referenceValue / 256;
    const int64_t y = reference - int64_t(c.scale) * v / 256;
    // The last row where a line of this thickness still ends inside the chart.
    const int64_t lowest = int64_t(c.y2) - c.lineWidth + 1;
    if (y < c.y1) return 0;
    return int(std::max<int64_t>(std::min(y, lowest) - c.y1, 0));
}

// The curve into widgetLayer, relative to its chart's corner: from the
// newest sample back, as far as the chart's width and the ring allow.
void plot(const CurveEntry &c)
{
    if (c.channel >= EngineState::sampleChannelCount || c.x2 < c.x1 || c.y2 < c.y1) return;
    const Samples &ring = engineState.curveSamples[c.channel];
    const int spacing = std::max<int>(c.spacing, 1);
    const int width = c.x2 - c.x1 + 1;
    const bool leftToRight = c.direction != 0;
    // n samples are joined by n - 1 lines, so a full ring gives at most ringSize - 1 steps.
    const int steps = std::min((leftToRight ? width : width + 1 - c.lineWidth) / spacing, ringSize - 1);
    int x = leftToRight ? c.x1 : c.x2 - c.lineWidth + 1;
    // The newest sample lies just before writeIndex. Adding ringSize - 1 instead of subtracting 1
    // keeps the remainder from going negative at index 0.
    int newer = (ring.writeIndex + ringSize - 1) % ringSize;
    for (int k = 0; k < steps; ++k) {
        const int next = leftToRight ? x + spacing : x - spacing;
        // Stops before a line that would leave the chart: from 10 to 109 with spacing 10 and
        // thickness 1, left to right, the ninth line ends at 100 and a tenth would end at 110.
        if (leftToRight ? next + c.lineWidth - 1 > c.x2 : next < c.x1) break;
        const int older = (newer + ringSize - 1) % ringSize;
        drawWidgetLayerThickLine(uint16_t(x - c.x1), uint16_t(sampleRow(c, ring.samples[size_t(newer)])),
                                 uint16_t(next - c.x1), uint16_t(sampleRow(c, ring.samples[size_t(older)])), c.colour,
                                 c.lineWidth);
        x = next;
        newer = older;
    }
}

void readEntry(CurveEntry &c, const RecordFields &f)
{
    c.x1 = overlayShiftX(f.get(L::x1));
    c.y1 = overlayShiftY(f.get(L::y1));
    c.x2 = overlayShiftX(f.get(L::x2));
    c.y2 = overlayShiftY(f.get(L::y2));
    c.referenceOffset = f.get(L::y_ReferenceLine);
    c.referenceValue = f.get(L::y_ReferenceLine_referenceValue);
    c.scale = f.get(L::scale);
    c.colour = f.get(L::lineColor);
    const uint8_t channel = f.get(L::channel);
    c.channel = channel & L::channelMask;
    c.direction = (channel & L::leftToRightBit) ? 1 : 0;
    c.spacing = f.get(L::x_Spacing);
    c.lineWidth = f.get(L::lineWidth);
}

bool sameRectangle(const CurveEntry &a, const CurveEntry &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Looks only at entries before index, so the entry must be stored but not yet counted. A rectangle
// not met before opens a new chart; numbers start at 1.
uint8_t chartOf(const CurveEntry &c, int index)
{
    for (int k = 0; k < index; ++k)
        if (sameRectangle(curveEntries[size_t(k)], c)) return curveEntries[size_t(k)].chartNumber;
    return ++curveChartCount;
}

void clearNewData(uint8_t channel)
{
    if (channel < EngineState::sampleChannelCount) engineState.curveSamples[channel].newData = 0;
}

// The channel is tested first because the mask may let through numbers that have no ring; such a
// curve never causes a redraw.
bool hasNewData(const CurveEntry &c)
{
    return c.channel < EngineState::sampleChannelCount && engineState.curveSamples[c.channel].newData != 0;
}

// A keyboard or pop-up page entered over the screen keeps the curves of the
// page under it.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Enter) resetState<curvePresent, curveChartCount>();
}

void tick()
{
    if (curvePresent) curveTickFlag = 1;
}

} // namespace

void curveHandler(uint8_t useBlock, const uint8_t *record)
{
    if (curvePresent >= curveEntries.size()) return;
    CurveEntry &c = curveEntries[curvePresent];
    c = CurveEntry();
    readEntry(c, RecordFields(record, useBlock));
    // The first drawing is one pixel smaller each way than the redraws.
    if (c.x2 >= c.x1 && c.y2 >= c.y1) {
        const uint16_t width = c.x2 - c.x1, height = c.y2 - c.y1;
        restoreBackgroundRect(0, 0, c.x1, c.y1, width, height);
        plot(c);
        copyRectToScreen(0, 0, widgetLayer, c.x1, c.y1, width, height);
    }
    // The drawing above already shows these samples, so they need no redraw at the next tick.
    clearNewData(c.channel);
    c.chartNumber = chartOf(c, curvePresent);
    ++curvePresent;
}

void curveService()
{
    if (!curvePresent || !curveTickFlag) return;
    curveTickFlag = 0;
    // The test for 0 ends the loop when the 8-bit counter wraps after chart 255.
    for (uint8_t chart = 1; chart != 0 && chart <= curveChartCount; ++chart) {
        for (uint8_t i = 0; i < curvePresent; ++i) {
            const CurveEntry &c = curveEntries[i];
            if (c.chartNumber != chart || !hasNewData(c)) continue;
            curveDraw(chart);
            break;
        }
    }
    // Cleared only after all charts were looked at, since charts on different rectangles may share
    // a channel.
    for (Samples &channel : engineState.curveSamples) channel.newData = 0;
}

void curveDraw(uint8_t chart)
{
    const CurveEntry *first = nullptr;
    for (uint8_t i = 0; i < curvePresent; ++i) {
        qDebug("curve_num  %d  \r", int(curvePresent));
        const CurveEntry &c = curveEntries[i];
        if (c.chartNumber != chart) continue;
        if (!first) {
            // All curves of a chart have the same rectangle, so the first one's corners serve for
            // the background and the copy. The background is restored once, before any curve, or
            // it would wipe out the ones already plotted.
            first = &c;
            if (c.x2 < c.x1 || c.y2 < c.y1) return;
            restoreBackgroundRect(0, 0, c.x1, c.y1, uint16_t(c.x2 - c.x1 + 1), uint16_t(c.y2 - c.y1 + 1));
        }
        plot(c);
    }
    if (first)
        copyRectToScreen(0, 0, widgetLayer, first->x1, first->y1, uint16_t(first->x2 - first->x1 + 1),
                         uint16_t(first->y2 - first->y1 + 1));
}

void registerCurveKind(KindRegistry &r)
{
    r.display(DisplayKind(L::code, "curve")
                  .onSetup(curveHandler)
                  .onPageOpen(resetAtOpening)
                  .onTick(tick)
                  .onProgramStart(resetState<curveEntries, curvePresent, curveChartCount, curveTickFlag>)
                  .loopStep("curveService", nullptr, curveService));
}
