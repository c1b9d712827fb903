#pragma once
// The video (display code 34): its record gives the video's window, its play
// mode and the video control words 0x7012..0x7027, and asks the window to
// play the file of its number through the engine's media hand-over (the
// video fields of EngineState, which the video words also set). A page
// switch closes the video of the page left. Work thread only, but for the
// pure videoEndWrites, which the window calls.

#include "emulator/engine/enginestate.h"

#include <QVector>
#include <array>
#include <cstdint>

struct VideoWrite {
    uint16_t address = 0xFFFF;
    uint16_t value = 0;
};
constexpr int videoWriteSlots = 8;

struct VideoFieldValues {
    uint16_t videoNumber = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint8_t mode = 0;
    uint8_t progress = 0;
    std::array<VideoWrite, videoWriteSlots> writes{};
};
// The record's fields (its parameterAddr is never consulted).
VideoFieldValues videoFieldsOf(const uint8_t *record);

// Page entry: unless the host chose a video through the video words
// (videoChanged), the record's number, window and mode become the video's
// and its payload the words 0x7012..0x7027; then the Video folder beside the
// image is searched for the number (the last file by name, case ignored,
// whose base name holds its four digits), and only a file found is asked to
// play.
void videoPageEntry(uint8_t useBlock, const uint8_t *record);

// The writes a single play's end does: the (address, value) pairs of the
// words 0x7018..0x7027 in order, without those above 0x70FF (0xFFFF: none).
QVector<VideoWrite> videoEndWrites(const VariableMemory &variables);
