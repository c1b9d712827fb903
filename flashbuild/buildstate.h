#pragma once
// Process-wide state of the flash image build.

#include "foundation/foundationstate.h" // rotatePanelWidth, rotatePanelHeight

#include <QByteArray>
#include <QString>
#include <cstdint>

// The variable image of the compile: the module's variable memory at start,
// 16-bit words high byte first, word A at bytes 2A and 2A + 1. The build
// clears it to variableImageBytes bytes at the start of a compile.
constexpr int variableImageBytes = 65536;
extern QByteArray variableImage;
// The bytes of it that the flash image holds: 65,536, or 49,152 when the
// module is a Modbus master and the command area follows the variable image.
// Every write of a record writer ends below it.
extern int variableImageSize;
// The compile's error messages, one a line; the record writers append to it
// and the compile goes on.
extern QString compileErrorLog;

// In fixed-start material mode the block-aligned start of the Font region;
// the build fills with 0xFF up to it before the fonts. 0 otherwise.
extern int32_t fontRegionStart;
