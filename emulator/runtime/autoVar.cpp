// The automatic variable (display code 17).
#include "emulator/runtime/autoVar.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/autoVar.h"

std::array<AutoVarEntry, autoVarEntryCapacity> autoVarEntries;
uint8_t autoVarCount = 0;
uint8_t autoVarTickFlag = 0;

namespace {

using A = AutoVarLayout;
constexpr uint16_t pageVariable = 0x0200;

// The record's fields into the entry; addresses remapped, the count anew.
void fillEntry(AutoVarEntry &a, const AutoVarFieldValues &v)
{
    a.targetAddress = remappedAddress(v.writeAddr);
    a.dataType = v.dataType;
    // Kept as stored: the target and the pair addresses go through remappedAddress, this one does
    // not.
    a.controlAddress = v.controlAddr;
    a.loopCode = v.loopCode;
    a.onceCode = v.onceCode;
    a.stopCode = v.stopCode;
    a.minimum = v.minimum;
    a.maximum = v.maximum;
    a.step = v.step;
    a.interval = v.interval;
    a.tickCounter = 0;
    for (size_t k = 0; k < a.writes.size(); ++k)
        a.writes[k] = WritePair{remappedAddress(v.writes[k].address), v.writes[k].value};
    a.gradation = v.gradation;
    a.reportToHost = v.reportToHost;
}

// Refills a live entry in place from the parameter block (useBlock 1) and restarts its interval.
// An index past the page's entries is ignored, so a reload never adds one.
void reloadAutoVarEntry(uint16_t index, const uint8_t *record)
{
    if (index >= autoVarCount || index >= autoVarEntries.size()) return;
    fillEntry(autoVarEntries[index], autoVarFieldsOf(1, record));
}

int sizeClass(const AutoVarEntry &a)
{
    return a.dataType & 0x7F;
}

// Widens the stored value to 64 bits so that the step functions can compare it with the signed
// limits. The narrow casts extend the sign: a word 0x12FF gives 255 as type 0x00 and -1 as type
// 0x80. An unlisted type reads as 0.
int64_t targetValue(const AutoVarEntry &a)
{
    const uint16_t address = a.targetAddress;
    switch (a.dataType) {
    case 0x00: return variableMemory.word(address) & 0xFF;
    case 0x80: return int8_t(variableMemory.word(address) & 0xFF);
    case 0x01: return variableMemory.word(address);
    case 0x81: return int16_t(variableMemory.word(address));
    case 0x02:
    case 0x82: return int32_t(uint32_t(variableMemory.words(address, 2)));
    case 0x03:
    case 0x83: return int64_t(variableMemory.words(address, 4));
    default: return 0;
    }
}

// The result of one step for the control value, and whether a once run
// ends with it.
struct StepResult {
    int64_t value = 0;
    bool ended = false;
};

// A step that would pass the limit stops on it, and only the next one wraps: with limits 0 to 10
// and step 3, counting up goes 9, 10, 0 and counting down goes 2, 0, 10.
StepResult loopResult(const AutoVarEntry &a, int64_t v)
{
    const int64_t step = a.step;
    if (a.gradation == 1) {
        const int64_t t = v + step;
        // A value so far below the range that one step does not reach it is lifted to the minimum:
        // minimum 10, step 3 and value 2 give 10, not 5.
        if (v >= a.maximum || t < a.minimum) return {a.minimum, false};
        return {std::min(t, a.maximum), false};
    }
    const int64_t t = v - step;
    if (v <= a.minimum) return {a.maximum, false};
    if (t < a.minimum) return {a.minimum, false};
    return {std::min(t, a.maximum), false};
}

// Clamps to the limits but does not wrap; a result on the final limit sets ended. With maximum 10
// and step 3, counting up from 9 gives 10 and ends. A value already on that limit ends the run
// too.
StepResult onceResult(const AutoVarEntry &a, int64_t v)
{
    const int64_t step = a.step;
    if (a.gradation == 1) {
        const int64_t t = v + step;
        const int64_t result = t < a.minimum ? a.minimum : std::min(t, a.maximum);
        return {result, result == a.maximum};
    }
    const int64_t t = v - step;
    if (t < a.minimum) return {a.minimum, true};
    const int64_t result = std::min(t, a.maximum);
    return {result, result == a.minimum};
}

// The report of a finished run: 0x41, the target, its stored bytes.
void reportFinalValue(const AutoVarEntry &a)
{
    const int size = sizeClass(a);
    reportVariableWords(a.targetAddress, size == 2 ? 2 : size == 3 ? 4 : 1);
}

// The end of a once run: the stop code, the report, the pairs (system
// variables act at once, the page switch after every other write).
void endRun(const AutoVarEntry &a)
{
    // Written before the pairs, so a pair aimed at the control variable has the last word. With a
    // stop code that is neither the loop nor the once code, the service then leaves the entry at
    // rest.
    variableMemory.setWord(a.controlAddress, a.stopCode);
    if (a.reportToHost == 1) reportFinalValue(a);
    if (writePairsPageLast(a.writes.data(), int(a.writes.size()))) executeSystemVariable(pageVariable);
}

} // namespace

AutoVarFieldValues autoVarFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    AutoVarFieldValues v;
    v.writeAddr = f.get(A::writeAddr);
    v.dataType = f.get(A::dataType);
    v.controlAddr = f.get(A::controlAddr);
    v.loopCode = f.get(A::loopCode);
    v.onceCode = f.get(A::onceCode);
    v.stopCode = f.get(A::stopCode);
    v.minimum = int64_t(f.get(A::minimum));
    v.maximum = int64_t(f.get(A::maximum));
    v.step = f.get(A::step);
    v.interval = f.get(A::interval);
    for (int k = 0; k < A::writeCount; ++k)
        v.writes[size_t(k)] = WritePair{f.get(A::writeAddress(k)), f.get(A::writeValue(k))};
    v.gradation = f.get(A::gradation);
    v.reportToHost = f.get(A::reportToHost);
    return v;
}

void autoVarHandler(uint8_t useBlock, const uint8_t *record)
{
    if (autoVarCount >= autoVarEntries.size()) return;
    AutoVarEntry &a = autoVarEntries[autoVarCount];
    a = AutoVarEntry{};
    fillEntry(a, autoVarFieldsOf(useBlock, record));
    ++autoVarCount;
}

void autoVarStep(uint8_t index)
{
    if (index >= autoVarCount || index >= autoVarEntries.size()) return;
    const AutoVarEntry a = autoVarEntries[index]; // a page switch below clears the table
    const int64_t v = targetValue(a);
    const uint16_t c = variableMemory.word(a.controlAddress);
    // Without a matching code, or with a gradation above 1, the value is stored back unchanged and
    // no run ends.
    StepResult r{v, false};
    if (a.gradation <= 1) {
        if (c == a.loopCode) r = loopResult(a, v);
        else if (c == a.onceCode) r = onceResult(a, v);
    }
    storeSizedValue(a.targetAddress, a.dataType, uint64_t(r.value));
    if (a.targetAddress >= pageVariable) executeSystemVariable(a.targetAddress);
    refreshWidgetsAfterInput(engineState.currentPage);
    if (!r.ended) return;
    endRun(a);
    // Refreshed again because endRun changed the control variable and the pairs' targets;
    // currentPage is read anew, as a pair may have switched the page.
    refreshWidgetsAfterInput(engineState.currentPage);
}

void autoVarService()
{
    if (autoVarCount == 0 || autoVarTickFlag == 0) return;
    // Cleared before the steps, so that a tick raised during them is kept for the next pass.
    autoVarTickFlag = 0;
    for (uint8_t i = 0; i < autoVarCount && i < autoVarEntries.size(); ++i) {
        AutoVarEntry &a = autoVarEntries[i];
        if (a.tickCounter < a.interval) continue;
        // Reset before the step, since a page switch there could leave this reference on another
        // page's entry. Idle entries restart as well: with interval 5, a run started 3 ticks into
        // the interval takes its first step 2 ticks later.
        a.tickCounter = 0;
        const uint16_t c = variableMemory.word(a.controlAddress);
        if (c == a.loopCode || c == a.onceCode) autoVarStep(i);
    }
}

void registerAutoVarKind(KindRegistry &r)
{
    // Resetting the count alone is enough at a page opening, because the service and the step stop
    // at it.
    r.display(DisplayKind(A::code, "autoVar")
                  .word(A::writeAddr)
                  .remapped()
                  .onSetup(autoVarHandler)
                  .onReload(reloadAutoVarEntry)
                  .onTick(countEntryTicks<autoVarEntries, autoVarCount, autoVarTickFlag>)
                  .onPageOpen(resetStateAtOpening<autoVarCount>)
                  .onProgramStart(resetState<autoVarEntries, autoVarCount, autoVarTickFlag>)
                  .loopStep("autoVarService", nullptr, autoVarService));
}
