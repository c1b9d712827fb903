// The variable adjuster (touch code 0x8003): the decoder of its record into
// the varAdj table with its resting icon; its handler joins when the kind
// lands.
#include "emulator/runtime/varAdj.h"

#include "emulator/engine/handlers.h"
#include "foundation/common/records/varAdj.h"

std::array<VarAdjTouchSlot, varAdjCapacity> varAdjTouchSlots;
uint16_t varAdjTouchCount = 0;
uint8_t varAdjPressed = 0;
uint16_t varAdjPressedIndex = 0;
uint8_t varAdjRepeatState = 0;
uint8_t varAdjRepeatTicks = 0;

namespace {

// Only the limits of the data type's sign are filled.
VarAdjTouchSlot varAdjSlotOf(const uint8_t *record)
{
    using V = VarAdjLayout;
    const RecordFields f(record);
    VarAdjTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(V::writeAddr));
    s.dataType = f.get(V::dataType);
    s.stepDirection = f.get(V::gradation);
    s.loop = f.get(V::cyclicalCounting);
    s.step = f.get(V::adjStep);
    if (s.dataType & V::signedType) {
        s.signedMinimum = f.get(V::signedMinValue);
        s.signedMaximum = f.get(V::signedMaxValue);
    } else {
        s.unsignedMinimum = f.get(V::minValue);
        s.unsignedMaximum = f.get(V::maxValue);
    }
    s.longPress = f.get(V::longPress);
    s.unpressedIcon = f.get(V::unpressedIcon);
    s.pressedIcon = f.get(V::pressedIcon);
    return s;
}

void varAdjLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(varAdjTouchSlots, varAdjTouchCount, varAdjSlotOf(record));
    if (i < 0) return;
    const VarAdjTouchSlot &s = varAdjTouchSlots[size_t(i)];
    drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

void countRepeatTicks()
{
    if (varAdjRepeatState) ++varAdjRepeatTicks;
}

} // namespace

void registerVarAdjKind(KindRegistry &r)
{
    r.touch(TouchKind(varAdjTouchCode, "varAdj")
                .onLoad(varAdjLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<varAdjTouchCount>)
                .onPageOpen(resetStateAtOpening<varAdjPressed>)
                .onSlideCancel(resetState<varAdjPressed>)
                .onTick(countRepeatTicks)
                .onProgramStart(resetState<varAdjTouchSlots, varAdjTouchCount, varAdjPressed, varAdjPressedIndex,
                                           varAdjRepeatState, varAdjRepeatTicks>));
}
