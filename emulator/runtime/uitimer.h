#pragma once
// The timer (display code 16): the page's timer entries, the timers that
// count on across pages, their drawing and service, and the one-second step
// that counts both. Work thread only.
//
// - The set-up takes the record or its block (the pairs remapped, the corner
//   moved by an open overlay page), takes a carried timer of the same preset
//   address back from the carried list, and registers and draws the timer
//   when its three addresses lie below 0x70FF; a record past the table (8
//   a page) is left alone.
// - The drawing: control 2 hides the timer (the page background over what
//   it drew); else the icons of the count in its format, keyed straight onto
//   the screen from its corner, unless an open keypad or keyboard covers its
//   corner's column and rows. An icon past the icon set takes no room.
// - The service, once a second: every timer whose control is not 0, and a
//   paused one whose count changed.
// - The carry-over at a page switch or entry: each globally counting timer
//   joins the carried list once (at most 20), then the page's entries end.

#include "emulator/engine/systemvariables.h"
#include "foundation/common/kindcapacity.h"

#include <QVector>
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

// The timer's drawing of an entry (tests replace it): the set-up, the
// service and the periodic refresh of a paused timer whose count changed
// call it.
struct UitimerDrawing {
    void (*draw)(uint16_t index) = nullptr;
};
extern UitimerDrawing uitimerDrawing;

// The entry of a record or its block, by the layout
// (foundation/common/records/uitimer.h): the pairs remapped, the corner
// moved by an open overlay page; drawnWidth 0.
UitimerEntry uitimerEntryOf(uint8_t useBlock, const uint8_t *record);
// The icon codes of a count (0-9 digits, 10 the colon) in a format: 1 hours,
// minutes and seconds, 2 hours and minutes, 3 minutes and seconds (the
// hours dropped), each two digits; 4 the count with as many digits as the
// preset has (one below 10 ... five from 10,000), leading zeros shown; any
// other format none.
QVector<uint16_t> uitimerCodes(uint8_t displayFormat, uint16_t count, uint16_t preset);

void uitimerHandler(uint8_t useBlock, const uint8_t *record);
void uitimerDraw(uint16_t index);
void uitimerService();
void uitimerCarryOver();

// One second of every running timer: the page's entries, then the carried
// ones; a finished timer writes its pairs and reports them when it reports.
void servePageTimers();
void serveCarriedTimers();
