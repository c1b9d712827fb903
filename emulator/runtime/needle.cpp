// The needle gauge (display code 18): the engine's rules for its records and
// the reload of its entry from a changed parameter block; its set-up and
// service join when the kind lands.
#include "emulator/runtime/needle.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "foundation/common/records/needle.h"

std::array<NeedleEntry, needleCapacity> needleEntries;
uint8_t needlePresent = 0;
uint8_t needleTicks = 0;

namespace {

void reloadNeedleEntry(uint16_t index, const uint8_t *record)
{
    using L = NeedleLayout;
    if (index >= needlePresent) return;
    NeedleEntry &n = needleEntries[index];
    const RecordFields f(record, 1);
    n.writeAddress = remappedAddress(f.get(L::writeAddr));
    n.background = f.get(L::background);
    n.x = f.get(L::x);
    n.y = f.get(L::y);
    n.width = f.get(L::width);
    n.height = f.get(L::height);
    n.pivotX = f.get(L::pivotX);
    n.pivotY = f.get(L::pivotY);
    n.startAngle = f.get(L::startAngle);
    n.finalAngle = f.get(L::finalAngle);
    n.step = f.get(L::step);
    n.swing = f.get(L::swing);
    n.pivotIcon = f.get(L::pivotIcon);
    n.showNumber = f.get(L::showNumber);
    n.numberAddress = f.get(L::numberAddr);
    n.numberDataType = f.get(L::numberDataType);
    n.numberX = f.get(L::numberX);
    n.numberY = f.get(L::numberY);
    n.firstDigitIcon = f.get(L::firstDigitIcon);
    n.lastIcon = f.get(L::lastIcon);
    const uint8_t alignment = f.get(L::alignment);
    n.alignment = alignment & L::alignmentMask;
    n.leadingZero = (alignment & L::leadingZeroBit) ? 1 : 0;
    n.integerDigits = f.get(L::integerDigits);
    n.decimalDigits = f.get(L::decimalDigits);
    n.needleType = f.get(L::needleType);
    n.halfWidth = uint16_t(f.get(L::needleWidth) >> 1);
    n.needleL1 = f.get(L::needleL1);
    n.needleC1 = f.get(L::needleC1);
    n.needleL2 = f.get(L::needleL2);
    n.needleC2 = f.get(L::needleC2);
    n.needleIcon = f.get(L::needleIcon);
    n.spare1 = f.get(L::spare1);
    n.spare2 = f.get(L::spare2);
}

void countTicks()
{
    if (needlePresent) ++needleTicks;
}

// A render leaves the page's needles alone.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Render) resetState<needlePresent, needleTicks>();
}

} // namespace

void registerNeedleKind(KindRegistry &r)
{
    r.display(DisplayKind(needleCode, "needle")
                  .word(NeedleLayout::writeAddr)
                  .remapped()
                  .onReload(reloadNeedleEntry)
                  .onTick(countTicks)
                  .onPageOpen(resetAtOpening)
                  .onProgramStart(resetState<needleEntries, needlePresent, needleTicks>));
}
