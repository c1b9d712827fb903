#pragma once
// The system variables' effects, the backlight with its brightness table,
// auto-dimming, the queue of system variables waiting
// for the loop, and the two hooks that do nothing in the emulator.
//
// Contract:
// - executeSystemVariable takes system variables 0x7000..0x70FF in their
//   stored form 0x0200..0x02FF and the video words 0x7012..0x7017 at their
//   own addresses; any other address has no effect.
// - Work thread only (the window's writes reach it through
//   postVariableWrite, workthread.h).

#include "emulator/engine/enginestate.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <tuple>

void executeSystemVariable(uint16_t address);

// Darkness for brightness 0..63 (above 63 counts as 63): 255 - 4 x b, and 0
// for 63.
uint8_t brightnessShade(uint8_t brightness);
// backlightLevel = the low byte of level.
void setBacklight(uint16_t level);
void autoDimmingService();

// Pushes a stored-form address (0x0200..0x02FF) for the loop; false when
// eight are already waiting (the push is refused).
bool pushSystemVariable(uint16_t address);

// One end-of-run write of a kind's pair list:
// address 0xFFFF is an empty pair.
struct WritePair {
    uint16_t address = 0xFFFF;
    uint16_t value = 0;
};
using WritePairs = std::array<WritePair, 8>;
// Writes an end-of-run pair list: pairs whose address is 0xFFFF or still at
// or above 0x7000 after remapping are skipped, the others written (high byte
// first), and written system variables 0x0200..0x02FF pushed for the loop.
void writeEndOfRunPairs(const WritePair *pairs, int count);
// Writes a pair list of remapped addresses whose page switch comes last:
// pairs outside the variable memory (the empty ones among them) are skipped,
// and the system variables 0x0201..0x02FF act as they are written. True when
// the page variable 0x0200 was written: executing it is the caller's, after
// the rest of its action.
bool writePairsPageLast(const WritePair *pairs, int count);
// A record's pair list by its layout (writeCount pairs of writeAddress(k)
// and writeValue(k)); the addresses remapped.
template <class Layout, class Fields>
void readWritePairs(const Fields &f, WritePairs &pairs)
{
    static_assert(Layout::writeCount <= int(std::tuple_size<WritePairs>::value), "more pairs than a list holds");
    for (int k = 0; k < Layout::writeCount; ++k) {
        pairs[size_t(k)].address = remappedAddress(f.get(Layout::writeAddress(k)));
        pairs[size_t(k)].value = f.get(Layout::writeValue(k));
    }
}

// Where the module would report to its host and sound its key beep. They do
// nothing but count, so tests can see that they were reached: reportCount and
// lastReport (the payload, the buffer's first three link bytes left out),
// keyBeepCount.
void reportToHost(const uint8_t *buffer, uint16_t length);
void keyBeep();
struct HostHooks {
    uint32_t reportCount = 0;
    QByteArray lastReport;
    uint32_t keyBeepCount = 0;
};
extern HostHooks hostHooks;
