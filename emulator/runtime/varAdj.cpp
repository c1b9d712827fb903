// The variable adjuster (touch code 0x8003): a tap steps its variable at the
// release, a long press repeats the step while the finger stays, and the
// host trigger steps a host-controlled one.
#include "emulator/runtime/varAdj.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/varAdj.h"

std::array<VarAdjTouchSlot, varAdjCapacity> varAdjTouchSlots;
uint16_t varAdjTouchCount = 0;
uint8_t varAdjPressed = 0;
// Not reset at a release, so it counts only together with varAdjPressed; repeat also checks it
// against the table's count before using it.
uint16_t varAdjPressedIndex = 0;
uint8_t varAdjRepeatState = 0;
uint8_t varAdjRepeatTicks = 0;

namespace {

// Variables from here up (system variables past the remapped range) are
// not stepped.
constexpr uint16_t firstUnsteppedAddress = 0x70FF;
// A long press: the ticks before the first repeat and between repeats.
constexpr uint8_t firstRepeatTicks = 50, nextRepeatTicks = 10;

// The low four bits are the bit's number: 0x4A is bit 10. The whole byte is compared, so 0xC0 to
// 0xCF are not bit codes.
bool bitCode(uint8_t code)
{
    return code >= 0x40 && code <= 0x4F;
}

// Widens with the code's own sign: a low byte of 0xFE reads as 254 under 0x00 and as -2 under
// 0x80. A code neither listed nor a bit code reads as 0, and writeValue writes nothing for it.
int64_t readValue(uint16_t address, uint8_t code)
{
    const VariableMemory &m = variableMemory;
    switch (code) {
    case 0x00: return m.word(address) & 0xFF;
    case 0x80: return int8_t(m.word(address) & 0xFF);
    case 0x01: return m.word(address);
    case 0x81: return int16_t(m.word(address));
    case 0x02: {
        uint32_t v = uint32_t(m.words(address, 2));
        // A top byte with bit 7 set reads as 0x40.
        if (v & 0x80000000u) v = (v & 0x00FFFFFFu) | 0x40000000u;
        // 0x80000005 comes out as 0x40000005, far above any 16-bit maximum, so the step that
        // follows ends on one of the limits.
        return v;
    }
    case 0x82: return int32_t(uint32_t(m.words(address, 2)));
    case 0x83: return int16_t(m.word(uint32_t(address) + 3));
    default: return bitCode(code) ? m.word(address) : 0;
    }
}

// The limits are 16-bit, so one word holds the kept value and the wider types only need its sign
// spread over the words before it: -2 under 0x82 is stored as 0xFFFF, 0xFFFE.
void writeValue(uint16_t address, uint8_t code, int64_t value)
{
    VariableMemory &m = variableMemory;
    const uint16_t low = uint16_t(uint64_t(value));
    const uint16_t fill = value < 0 ? 0xFFFF : 0;
    // Has to come before the switch, where a bit code would reach the default and write nothing.
    if (bitCode(code)) return m.setWord(address, low);
    switch (code & 0x7F) {
    case 0: m.setLowByte(address, uint8_t(low)); break;
    case 1: m.setWord(address, low); break;
    case 2:
        m.setWord(address, fill);
        m.setWord(uint32_t(address) + 1, low);
        break;
    case 3:
        // 0x03 shares this case once bit 7 is masked off; readValue has no reading for it, so
        // nothing is written either.
        if (code != 0x83) break;
        for (uint32_t k = 0; k < 3; ++k) m.setWord(address + k, fill);
        m.setWord(uint32_t(address) + 3, low);
        break;
    default: break;
    }
}

// Adding: past the maximum wraps to the minimum or stops at the maximum,
// below the minimum rises to it; subtracting the other way round.
int64_t keptWithin(int64_t value, int64_t minimum, int64_t maximum, bool adding, bool loop)
{
    // A wrap lands on the limit itself and drops the excess. With limits 0 and 100, 90 + 30 gives
    // 0 when looping and 100 otherwise; 20 - 30 gives 100 when looping and 0 otherwise.
    if (adding) {
        if (value > maximum) return loop ? minimum : maximum;
        if (value < minimum) return minimum;
    } else {
        if (value < minimum) return loop ? maximum : minimum;
        if (value > maximum) return maximum;
    }
    return value;
}

// The variable as it now stands: one word for the byte, word and bit codes,
// two for a 32-bit type, four for a 64-bit one.
void reportVariable(const VarAdjTouchSlot &s)
{
    if (!reportsToHost(s.code)) return;
    const uint8_t size = s.dataType & 0x7F;
    if (bitCode(s.dataType) || size <= 1) reportVariableWords(s.writeAddress, 1);
    else if (size == 2) reportVariableWords(s.writeAddress, 2);
    else if (size == 3) reportVariableWords(s.writeAddress, 4);
}

// varAdjStep does not test the address itself, so its callers here ask this first; 0x70FE is the
// last address stepped.
bool stepped(const VarAdjTouchSlot &s)
{
    return s.writeAddress < firstUnsteppedAddress;
}

// Only shows the press and arms the long press; the variable stays as it is until a repeat or the
// release.
void press()
{
    const int i = pressSlotUnderTouch(varAdjTouchSlots.data(), varAdjTouchCount, varAdjPressed, varAdjPressedIndex);
    if (i < 0) return;
    const VarAdjTouchSlot &s = varAdjTouchSlots[size_t(i)];
    drawTouchStateImage(s.pressedIcon, s.x1, s.y1, 0xFFFF);
    varAdjRepeatState = s.longPress == 1 ? 1 : 0;
    varAdjRepeatTicks = 0;
}

void repeat()
{
    if (engineState.touchDown != 1 || !varAdjPressed || varAdjPressedIndex >= varAdjTouchCount) return;
    // Both comparisons are strict: the first repeat needs a count of 51, later ones a count of 11,
    // as the count restarts at 0 after each.
    const bool due = (varAdjRepeatState == 1 && varAdjRepeatTicks > firstRepeatTicks)
                     || (varAdjRepeatState == 2 && varAdjRepeatTicks > nextRepeatTicks);
    if (!due) return;
    varAdjRepeatState = 2;
    varAdjRepeatTicks = 0;
    // A copy, because the address is still needed after the step and the table may be reloaded by
    // a refresh.
    const VarAdjTouchSlot s = varAdjTouchSlots[varAdjPressedIndex];
    if (!stepped(s)) return;
    varAdjStep(s);
    // Repeated steps are not reported to the host; the release reports the value reached.
    afterTouchWrite(s.writeAddress);
}

void answerHostTrigger()
{
    const int i = takeHostTrigger(varAdjTouchSlots.data(), varAdjTouchCount);
    if (i < 0) return;
    // Copied: the refresh may reload the table.
    const VarAdjTouchSlot s = varAdjTouchSlots[size_t(i)];
    if (!stepped(s)) return;
    varAdjStep(s);
    reportVariable(s);
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, 0xFFFF);
    afterTouchWrite(s.writeAddress);
}

// Steps whether or not repeats ran, so a long press with three repeats has stepped four times once
// the finger lifts. The icon returns to rest even when the address is not stepped.
void release()
{
    if (!takeRelease(varAdjPressed)) return;
    const VarAdjTouchSlot s = varAdjTouchSlots[varAdjPressedIndex];
    const bool step = stepped(s);
    if (step) {
        varAdjStep(s);
        reportVariable(s);
    }
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, 0xFFFF);
    varAdjRepeatState = 0;
    varAdjRepeatTicks = 0;
    // Comes last, so that the icon and the repeat state are settled before a refresh can reload
    // the page's table.
    if (step) afterTouchWrite(s.writeAddress);
}

void varAdjLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(varAdjTouchSlots, varAdjTouchCount, varAdjSlotOf(record, load));
    if (i < 0) return;
    const VarAdjTouchSlot &s = varAdjTouchSlots[size_t(i)];
    drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

void countRepeatTicks()
{
    // State 0 leaves the count alone, so a press without long press never becomes due.
    if (varAdjRepeatState) ++varAdjRepeatTicks;
}

} // namespace

VarAdjTouchSlot varAdjSlotOf(const uint8_t *record, TouchLoad)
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
    // Bit 7 of the type picks the limits here and again in varAdjStep; both must use the same
    // test, or the step would work with the unfilled pair of zeros.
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

void varAdjStep(const VarAdjTouchSlot &s)
{
    const uint8_t code = s.dataType;
    int64_t value = readValue(s.writeAddress, code);
    if (bitCode(code)) {
        // Code 0x43 flips 1 << 3, so 0x0005 becomes 0x000D; step, direction and limits play no
        // part.
        value ^= int64_t(1) << (code - 0x40);
    } else {
        const bool adding = s.stepDirection == 1;
        // In 64 bits the sum cannot wrap before the limits are checked: 65535 + 10 is 65545 and is
        // seen as past the maximum. A direction other than 1 subtracts.
        value = adding ? value + s.step : value - s.step;
        const bool signedCode = (code & VarAdjLayout::signedType) != 0;
        const int64_t minimum = signedCode ? s.signedMinimum : s.unsignedMinimum;
        const int64_t maximum = signedCode ? s.signedMaximum : s.unsignedMaximum;
        value = keptWithin(value, minimum, maximum, adding, s.loop != 0);
    }
    writeValue(s.writeAddress, code, value);
}

// The press goes first and zeroes the ticks, so a count left from an earlier press cannot set off
// a repeat for the new one.
void varAdjTouchHandler()
{
    press();
    repeat();
    answerHostTrigger();
    release();
}

// A swipe clears only the pressed flag, which is enough to stop repeat; the next press sets the
// repeat state and ticks anew.
void registerVarAdjKind(KindRegistry &r)
{
    r.touch(TouchKind(varAdjTouchCode, "varAdj")
                .onLoad(varAdjLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<varAdjTouchCount>)
                .onPageOpen(resetStateAtOpening<varAdjPressed, varAdjRepeatState, varAdjRepeatTicks>)
                .onSlideCancel(resetState<varAdjPressed, varAdjRepeatState, varAdjRepeatTicks>)
                .onSwipeCancel(resetState<varAdjPressed>)
                .onTick(countRepeatTicks)
                .onProgramStart(resetState<varAdjTouchSlots, varAdjTouchCount, varAdjPressed, varAdjPressedIndex,
                                           varAdjRepeatState, varAdjRepeatTicks>)
                .loopStep("varAdjTouchHandler", nullptr, varAdjTouchHandler));
}
