// The curve (display code 13): its state, reset by the page openings and
// ticked; a unit without records until the kind lands.
#include "emulator/runtime/curve.h"

#include "emulator/engine/handlers.h"

std::array<CurveEntry, curveCapacity> curveEntries;
uint8_t curvePresent = 0;
uint8_t curveChartCount = 0;
uint8_t curveTickFlag = 0;

namespace {

// An entry keeps the curves of the page under it.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Enter) resetState<curvePresent, curveChartCount>();
}

void tick()
{
    if (curvePresent) curveTickFlag = 1;
}

} // namespace

void registerCurveKind(KindRegistry &r)
{
    r.state(StateRow("curve")
                .onPageOpen(resetAtOpening)
                .onTick(tick)
                .onProgramStart(resetState<curveEntries, curvePresent, curveChartCount, curveTickFlag>));
}
