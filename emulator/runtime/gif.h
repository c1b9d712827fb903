#pragma once
// GIF animations (display code 5): the page set-up makes one entry per
// record (gifHandler), the loop's gifService steps the entries whose
// interval has passed (gifNextFrame), and gifRefresh redraws a stopped or
// hidden GIF whose vice widgets changed. Work thread only.
//
// Contract:
// - The control variable's value is compared with startCode, playOnceCode,
//   stopCode and 0xFFFF in that order; the first match wins.
// - Frames come from the image's GIF table (the entry of gifNumber) and are
//   drawn with the widget's width and height; a frame whose bytes lie past
//   the image draws nothing.
// - A record whose control variable lies above 0x70FE, and every record past
//   the table's gifCapacity entries, makes no entry.
// - An entry starts idle (runState 0) at frame 0 on every page opening.

#include "emulator/engine/systemvariables.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct GifEntry {
    uint32_t frameTable = 0; // image offset of the frame table
    uint32_t frameCount = 0;
    uint16_t controlAddress = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0; // overlay
    uint16_t gifNumber = 0;
    uint16_t playAtStart = 0; // record byte 17, widened
    uint8_t interval = 0;     // 10 ms ticks per frame
    uint8_t tickCounter = 0;  // raised by every tick
    uint8_t frame = 0;        // next frame to show
    uint16_t stopCode = 0, startCode = 0, playOnceCode = 0;
    uint8_t dataFormat = 0;
    uint8_t runState = 0;         // 0 idle, 1 running, 2 restart at the next run
    WritePairs writes;            // remapped; written when a play-once run ends
    uint8_t shown = 0;            // initially the overlap bit of the length byte
    uint16_t pairingKey = 0xFFFF; // vice records drawn over the gif
};

// The page's GIF entries, and the flag the ticks raise for gifService.
extern std::array<GifEntry, gifCapacity> gifEntries;
extern uint8_t gifEntryCount;
extern uint8_t gifTickFlag;

void gifHandler(uint8_t useBlock, const uint8_t *record);
void gifService();
void gifNextFrame(uint8_t index);
void gifRefresh(uint16_t page, uint16_t index);
