// The sound (display code 10): the decoder of its record at page entry.
#include "emulator/runtime/wav.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "foundation/common/records/wav.h"

void wavPageEntry(uint8_t, const uint8_t *record)
{
    const uint16_t number = readField(record, WavLayout::musicNumber);
    writeSystemVariable(0x700A, number);
    requestMusic(number);
}

void registerWavKind(KindRegistry &r)
{
    r.display(DisplayKind(wavCode, "wav").onPageEntry(wavPageEntry));
}
