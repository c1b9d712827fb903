// The timer (display code 16).
#include "emulator/runtime/uitimer.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/uitimer.h"

#include <algorithm>

// Timers are counted once a second and shown as a row of digit icons. An entry holds only the
// addresses of its preset, count and control words; the running state itself lives in
// variableMemory. uitimerHandler adds the page's entries, countSecond advances them and raises
// uitimerSecondFlag, and uitimerService draws them later from the loop. When the page is left,
// uitimerCarryOver copies the entries with globalCounting 1 to timerCarryList, where they count
// undrawn until they finish or a record with the same preset address takes them back. Control 1
// counts, 0 pauses and 2 hides.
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
        // The low byte is counted down first and then borrows from the high one: 0x0100 becomes
        // 0x00FF. The step from 1 to 0 still returns false; the end is reported by the next step,
        // which finds 0 and writes nothing.
        if (counter & 0x00FF) --counter;
        else if (counter & 0xFF00) counter = uint16_t(((counter >> 8) - 1) << 8 | 0xFF);
        else return true;
    } else {
        // The test comes before the increment: with a preset of 5 the step that reaches 5 returns
        // false and the following one true.
        if (counter >= variableMemory.word(t.presetAddress)) return true;
        ++counter;
    }
    variableMemory.setWord(t.countAddress, counter);
    return false;
}

// Unlike countPageTimer, this reports the end in the very step that reaches it: counting down from
// 1 writes 0 and returns true, and counting up from 4 to a preset of 5 does too.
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
    // The count is stored before the caller runs finishTimer, so an output pair aimed at the count
    // word is not overwritten.
    variableMemory.setWord(t.countAddress, counter);
    return finished;
}

// The outputs of a finished timer and, when it reports, the eight pairs.
void finishTimer(const TimerCarryItem &t)
{
    writeEndOfRunPairs(t.writes.data(), int(t.writes.size()));
    if (t.reportToHost == 1) reportWritePairs(t.writes.data(), int(t.writes.size()));
}

// A changed block rewrites the entry; it is drawn again by its service.
void reloadUitimerEntry(uint16_t index, const uint8_t *record)
{
    if (index >= uitimerCount || index >= uitimerEntries.size()) return;
    UitimerEntry &t = uitimerEntries[index];
    // The width on the screen must survive the rewrite, as uitimerDraw needs it to restore the
    // background when the timer is hidden.
    const uint16_t drawn = t.drawnWidth;
    t = uitimerEntryOf(1, record);
    t.drawnWidth = drawn;
}

// Variables at 0x70FF and above are none of the page's.
constexpr uint16_t firstEngineWord = 0x70FF;

bool countable(const TimerCarryItem &t)
{
    return t.presetAddress < firstEngineWord && t.countAddress < firstEngineWord && t.controlAddress < firstEngineWord;
}

// A carried timer of that preset comes back to its page; the last item
// takes each removed one's place.
void takeBackCarried(uint16_t presetAddress)
{
    for (uint8_t i = 0; i < timerCarryCount && i < timerCarryList.size();) {
        if (timerCarryList[i].presetAddress != presetAddress) {
            ++i;
            continue;
        }
        // i stays where it is, because the item moved here has not been compared yet. When the
        // removed item is the last one, it is copied onto itself and the smaller count ends the
        // loop.
        timerCarryList[i] = timerCarryList[timerCarryCount - 1];
        --timerCarryCount;
    }
}

bool carried(uint16_t presetAddress)
{
    for (uint8_t i = 0; i < timerCarryCount && i < timerCarryList.size(); ++i)
        if (timerCarryList[i].presetAddress == presetAddress) return true;
    return false;
}

void drawEntry(uint16_t index)
{
    if (uitimerDrawing.draw) uitimerDrawing.draw(index);
}

// A paused timer (control 0) whose count changed is drawn again.
void refreshTimers(const RefreshPass &)
{
    for (uint16_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (wordChanged(t.countAddress) && variableMemory.word(t.controlAddress) == 0) drawEntry(i);
    }
}

void countSecond()
{
    uitimerSecondFlag = 1;
    servePageTimers();
    serveCarriedTimers();
}

} // namespace

UitimerEntry uitimerEntryOf(uint8_t useBlock, const uint8_t *record)
{
    using U = UitimerLayout;
    const RecordFields f(record, useBlock);
    UitimerEntry t;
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
    return t;
}

// The count is in seconds and the result is a list of icon codes, 0 to 9 for digits and 10 for the
// colon. A count of 3725 gives 01:02:05 in format 1, 01:02 in format 2 and 02:05 in format 3,
// which drops the hours. The largest count, 65535, is 18:12:15, so two hour digits suffice. An
// unknown format returns an empty list, and uitimerDraw then draws nothing.
QVector<uint16_t> uitimerCodes(uint8_t displayFormat, uint16_t count, uint16_t preset)
{
    constexpr uint16_t colon = 10;
    const int hours = count / 3600, minutes = count % 3600 / 60, seconds = count % 60;
    QVector<uint16_t> codes;
    auto two = [&codes](int v) { codes << uint16_t(v / 10 % 10) << uint16_t(v % 10); };
    switch (displayFormat) {
    case 1:
        two(hours);
        codes << colon;
        two(minutes);
        codes << colon;
        two(seconds);
        break;
    case 2:
        two(hours);
        codes << colon;
        two(minutes);
        break;
    case 3:
        two(minutes);
        codes << colon;
        two(seconds);
        break;
    case 4: {
        // The preset sets the number of digits, so the row keeps its length while counting: a
        // preset of 300 gives three digits and a count of 45 shows as 045. Digits of the count
        // above that length are cut off.
        int digits = 1;
        for (uint32_t limit = 10; digits < 5 && preset >= limit; limit *= 10) ++digits;
        uint32_t scale = 1;
        for (int i = 1; i < digits; ++i) scale *= 10;
        for (; scale > 0; scale /= 10) codes << uint16_t(count / scale % 10);
        break;
    }
    default: break;
    }
    return codes;
}

void uitimerHandler(uint8_t useBlock, const uint8_t *record)
{
    if (uitimerCount >= uitimerEntries.size()) return;
    const uint8_t index = uitimerCount;
    UitimerEntry t = uitimerEntryOf(useBlock, record);
    // Without this, both lists would count the same word and it would move twice a second.
    takeBackCarried(t.presetAddress);
    if (!countable(t)) return;
    uitimerEntries[index] = t;
    // The entry is drawn before it is counted, which works because uitimerDraw checks the index
    // against the array's size and not against uitimerCount.
    drawEntry(index);
    uitimerCount = uint8_t(index + 1);
}

void uitimerDraw(uint16_t index)
{
    if (index >= uitimerEntries.size()) return;
    UitimerEntry &t = uitimerEntries[index];
    const uint16_t height = iconEntry(t.firstIcon).height;
    if (variableMemory.word(t.controlAddress) == 2) {
        restoreScreenBackground(t.x, t.y, t.drawnWidth, height);
        t.drawnWidth = 0;
        return;
    }
    const QVector<uint16_t> codes =
        uitimerCodes(t.displayFormat, variableMemory.word(t.countAddress), variableMemory.word(t.presetAddress));
    if (codes.isEmpty()) return;
    if (coveredByOpenInput(t.x, t.y, 0, height)) return;
    int at = t.x;
    for (const uint16_t code : codes) {
        const FlashPictureEntry p = iconOfCode(t.firstIcon, code);
        // An icon that can't be drawn takes no width, so the following ones move up to the left.
        if (!iconDrawable(p)) continue;
        drawIconOnScreen(p, at, t.y);
        at += p.width;
    }
    t.drawnWidth = uint16_t(std::min(at - int(t.x), 0xFFFF));
}

void uitimerService()
{
    if (uitimerSecondFlag == 0) return;
    uitimerSecondFlag = 0;
    for (uint8_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (variableMemory.word(t.controlAddress) != 0) {
            drawEntry(i);
        } else if (wordChanged(t.countAddress)) {
            // The snapshot is taken after the drawing so that the same change of a paused count
            // isn't drawn again.
            drawEntry(i);
            snapshotWord(t.countAddress);
        }
    }
}

void uitimerCarryOver()
{
    for (uint8_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (t.globalCounting != 1 || carried(t.presetAddress)) continue;
        // With the list full, the page's remaining timers are not carried and stop counting.
        if (timerCarryCount >= timerCarryList.size()) break;
        timerCarryList[timerCarryCount++] = t;
    }
    // Emptying the page's table keeps servePageTimers from counting the carried timers too, and
    // lets the next page's records start at entry 0.
    uitimerCount = 0;
}

void servePageTimers()
{
    for (uint8_t i = 0; i < uitimerCount && i < uitimerEntries.size(); ++i) {
        const UitimerEntry &t = uitimerEntries[i];
        if (variableMemory.word(t.controlAddress) != 1) continue;
        if (!countPageTimer(t)) continue;
        // Control is cleared before the outputs are written, so that one of the pairs can set it
        // again and restart the timer.
        variableMemory.setWord(t.controlAddress, 0);
        finishTimer(t);
        // A restarted up-counter gains the second spent on finishing. With a preset of 5 and a
        // pair that writes 0 to the count, it goes on from 1 and finishes again 5 seconds later;
        // from 0 it would take 6.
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
        // The control word is not cleared here as in servePageTimers; a carried timer ends by
        // leaving the list.
        finishTimer(t);
        // The last entry takes the finished one's place and is served next.
        timerCarryList[i] = timerCarryList[timerCarryCount - 1];
        --timerCarryCount;
    }
}

void registerUitimerKind(KindRegistry &r)
{
    using U = UitimerLayout;
    // The program-start reset leaves uitimerDrawing out, so this pointer stays set. The carry list
    // is cleared there and not at a page change, which its timers must outlive.
    uitimerDrawing = UitimerDrawing{uitimerDraw};
    r.display(DisplayKind(uitimerCode, "uitimer")
                  .word(U::presetAddr)
                  .timer(U::controlAddr)
                  .onSetup(uitimerHandler)
                  .onReload(reloadUitimerEntry)
                  .onRefresh(refreshTimers)
                  .onSecond(countSecond)
                  .onCarryOver(uitimerCarryOver)
                  .loopStep("uitimerService", nullptr, uitimerService)
                  .onProgramStart(
                      resetState<uitimerEntries, uitimerCount, timerCarryList, timerCarryCount, uitimerSecondFlag>));
}
