// The encoder (display code 14): the size of its record, its state and its
// place in page entry and the loop.
#include "emulator/runtime/encoder.h"

#include "emulator/engine/handlers.h"
#include "foundation/common/records/encoder.h"

uint8_t encoderPresent = 0;
uint8_t encoderAdjustMode = 0;
uint16_t encoderSelectAddr = 0xFFFF;

namespace {

uint32_t tableSize(const uint8_t *record)
{
    return EncoderLayout::sizeOf(readField(record, EncoderLayout::tableLength));
}

bool encoderOnPage()
{
    return encoderPresent != 0;
}

// An entry keeps the encoder of the page under it; a switch keeps its edit
// state.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Enter) encoderPresent = 0;
    if (opening != PageOpening::Switch) {
        encoderAdjustMode = 0;
        encoderSelectAddr = 0xFFFF;
    }
}

void programStart()
{
    encoderPresent = encoderAdjustMode = 0;
    encoderSelectAddr = 0xFFFF;
}

} // namespace

void encoderSetup(uint8_t, const uint8_t *, uint32_t) {}

void registerEncoderKind(KindRegistry &r)
{
    r.display(DisplayKind(encoderCode, "encoder")
                  .sizedBy(tableSize)
                  .onFirstRecord(encoderSetup)
                  .wantsSecondPass(encoderOnPage)
                  .onPageOpen(resetAtOpening)
                  .onProgramStart(programStart)
                  .loopStep("encoderService", encoderOnPage, nullptr));
}
