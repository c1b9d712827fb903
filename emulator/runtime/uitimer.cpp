// The timer (display code 16): the engine's rules for its records, its
// state, the one-second counting of its timers and the reload of its entry
// from a changed parameter block; its set-up, drawing, carry-over and service
// join when the kind lands.
#include "emulator/runtime/uitimer.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "foundation/common/records/uitimer.h"

std::array<UitimerEntry, uitimerCapacity> uitimerEntries;
uint8_t uitimerCount = 0;
std::array<TimerCarryItem, timerCarryCapacity> timerCarryList;
uint8_t timerCarryCount = 0;
uint8_t uitimerSecondFlag = 0;
UitimerDrawing uitimerDrawing;

namespace {

// One timer step of the counter word; true when the timer finished.
bool countPageTimer(const TimerCarryItem &t)
{
    uint16_t counter = variableMemory.word(t.countAddress);
    if (t.countMode == 0) {
        if (counter & 0x00FF) --counter;
        else if (counter & 0xFF00) counter = uint16_t(((counter >> 8) - 1) << 8 | 0xFF);
        else return true;
    } else {
        if (counter >= variableMemory.word(t.presetAddress)) return true;
        ++counter;
    }
    variableMemory.setWord(t.countAddress, counter);
    return false;
}

bool countCarriedTimer(const TimerCarryItem &t)
{
    uint16_t counter = variableMemory.word(t.countAddress);
    bool finished = false;
    if (t.countMode == 0) {
        if (counter & 0x00FF) {
            --counter;
            finished = counter == 0;
        } else if (counter & 0xFF00) {
            counter = uint16_t(((counter >> 8) - 1) << 8 | 0xFF);
        } else {
            return true;
        }
    } else {
        ++counter;
        finished = counter >= variableMemory.word(t.presetAddress);
    }
    variableMemory.setWord(t.countAddress, counter);
    return finished;
}

// The outputs of a finished timer and, when it reports, the eight pairs.
void finishTimer(const TimerCarryItem &t)
{
    writeEndOfRunPairs(t.writes.data(), int(t.writes.size()));
    if (t.reportToHost != 1) return;
    uint8_t frame[3 + 1 + 32] = {};
    frame[3] = 0x41;
    for (size_t k = 0; k < t.writes.size(); ++k) {
        uint8_t *p = frame + 4 + 4 * k;
        p[0] = uint8_t(t.writes[k].address >> 8);
        p[1] = uint8_t(t.writes[k].address);
        p[2] = uint8_t(t.writes[k].value >> 8);
        p[3] = uint8_t(t.writes[k].value);
    }
    reportToHost(frame, 33);
}

void reloadUitimerEntry(uint16_t index, const uint8_t *record)
{
    using U = UitimerLayout;
    if (index >= uitimerCount) return;
    UitimerEntry &t = uitimerEntries[index];
    const RecordFields f(record, 1);
    t.presetAddress = f.get(U::presetAddr);
    t.countAddress = f.get(U::countAddr);
    t.controlAddress = f.get(U::controlAddr);
    t.x = overlayShiftX(f.get(U::x));
    t.y = overlayShiftY(f.get(U::y));
    t.firstIcon = f.get(U::firstIcon);
    t.displayFormat = f.get(U::displayFormat);
    t.countMode = f.get(U::countMode);
    t.globalCounting = f.get(U::globalCounting);
    t.reportToHost = f.get(U::reportToHost);
    readWritePairs<U>(f, t.writes);
}

// A paused timer (control 0) whose count changed is drawn again.
void refreshTimers(const RefreshPass &)
{
    for (uint16_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (wordChanged(t.countAddress) && variableMemory.word(t.controlAddress) == 0 && uitimerDrawing.draw)
            uitimerDrawing.draw(i);
    }
}

void countSecond()
{
    uitimerSecondFlag = 1;
    servePageTimers();
    serveCarriedTimers();
}

// The timers that count across pages are kept (when the kind lands); the
// page's own entries end.
void carryTimersOver()
{
    uitimerCount = 0;
}

} // namespace

void servePageTimers()
{
    for (uint8_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (variableMemory.word(t.controlAddress) != 1) continue;
        if (!countPageTimer(t)) continue;
        variableMemory.setWord(t.controlAddress, 0);
        finishTimer(t);
        if (t.countMode == 1 && variableMemory.word(t.controlAddress) != 0)
            variableMemory.setWord(t.countAddress, uint16_t(variableMemory.word(t.countAddress) + 1));
    }
}

void serveCarriedTimers()
{
    for (uint8_t i = 0; i < timerCarryCount && i < timerCarryList.size();) {
        const TimerCarryItem t = timerCarryList[i];
        if (variableMemory.word(t.controlAddress) != 1 || !countCarriedTimer(t)) {
            ++i;
            continue;
        }
        finishTimer(t);
        // The last entry takes the finished one's place and is served next.
        timerCarryList[i] = timerCarryList[timerCarryCount - 1];
        --timerCarryCount;
    }
}

void registerUitimerKind(KindRegistry &r)
{
    using U = UitimerLayout;
    uitimerDrawing = UitimerDrawing{};
    r.display(DisplayKind(uitimerCode, "uitimer")
                  .word(U::presetAddr)
                  .timer(U::controlAddr)
                  .onReload(reloadUitimerEntry)
                  .onRefresh(refreshTimers)
                  .onSecond(countSecond)
                  .onCarryOver(carryTimersOver)
                  .onProgramStart(
                      resetState<uitimerEntries, uitimerCount, timerCarryList, timerCarryCount, uitimerSecondFlag>));
}
