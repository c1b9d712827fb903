#pragma once
// The timer (display code 16): the page's timer entries, the timers that
// count on across pages, and the one-second step that counts both. Work
// thread only.

#include "emulator/engine/systemvariables.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

// What the one-second step counts, for page timers and carried timers alike.
struct TimerCarryItem {
    uint16_t presetAddress = 0; // the target when counting up
    uint16_t countAddress = 0;
    uint16_t controlAddress = 0; // 1 runs the timer
    uint8_t countMode = 0;       // 0 down, 1 up
    uint8_t reportToHost = 0;
    WritePairs writes; // remapped
};
struct UitimerEntry : TimerCarryItem {
    uint16_t x = 0, y = 0; // overlay
    uint16_t firstIcon = 0;
    uint8_t displayFormat = 0;
    uint8_t globalCounting = 0; // 1: the carry-over keeps it counting off the page
    uint16_t drawnWidth = 0;
};
// Timers that count on across pages.
constexpr int timerCarryCapacity = 20;

extern std::array<UitimerEntry, uitimerCapacity> uitimerEntries;
extern uint8_t uitimerCount;
extern std::array<TimerCarryItem, timerCarryCapacity> timerCarryList;
extern uint8_t timerCarryCount;
// Raised every second for uitimerService.
extern uint8_t uitimerSecondFlag;

// The timer's drawing (it joins when the kind lands; tests replace it): the
// periodic refresh draws a paused timer whose count changed.
struct UitimerDrawing {
    void (*draw)(uint16_t index) = nullptr;
};
extern UitimerDrawing uitimerDrawing;

// One second of every running timer: the page's entries, then the carried
// ones; a finished timer writes its pairs and reports them when it reports.
void servePageTimers();
void serveCarriedTimers();
