#pragma once
// Process-wide state of the flash image build.

#include <QString>
#include <array>
#include <cstdint>

// Panel size of the page whose records are being written (its own width and
// height, exchanged for rotations 1 and 3).
extern uint16_t rotatePanelWidth;
extern uint16_t rotatePanelHeight;

// The image's directory at bytes 0..127: 16 (address, count) pairs, written
// little-endian. Entry 0 is the variable image, entry 9 the Modbus command
// area. Zero at start; builds of one run overwrite what they set.
struct SectionEntry {
    uint32_t address = 0;
    uint32_t count = 0;
};
using SectionDirectory = std::array<SectionEntry, 16>;
extern SectionDirectory sectionDirectory;

// Variable words (16-bit, high byte first) and, with the Modbus master, the
// command area behind them.
constexpr int variableImageCapacity = 65536;
extern std::array<uint8_t, variableImageCapacity> variableImage;
// Bytes of variable words that go into the image: 49,152 with the Modbus
// master, else 65,536.
extern int variableImageSize;
// Bytes of the command area after them: 8,192 with the Modbus master, else 0.
extern int modbusAreaSize;
// Errors collected during a build, written to Make_error_info.txt.
extern QString compileErrorLog;

// In fixed-start material mode the block-aligned start of the Font region;
// the build fills with 0xFF up to it before the fonts. 0 otherwise.
extern int32_t fontRegionStart;
