#include "emulator/engine/touchframe.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "foundation/common/records/touchhead.h"

namespace {

void report(uint16_t address, uint16_t data)
{
    const uint8_t frame[8] = {
        0, 0, 0, 0x41, uint8_t(address >> 8), uint8_t(address), uint8_t(data >> 8), uint8_t(data)};
    reportToHost(frame, 5);
}

} // namespace

bool touchInside(uint16_t x, uint16_t y, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    return x1 != 0xFFFF && x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool touchLockFree()
{
    return runtimeState.touchLock == 0;
}

void takeTouchLock()
{
    runtimeState.touchLock = 1;
    if (engineState.keyBeepEnabled) keyBeep();
}

bool reportsToHost(uint16_t code)
{
    return (code & TouchHead::reportBit) != 0;
}

void reportReturnValue(uint16_t value)
{
    report(0xFFFF, value);
}

void reportVariableWord(uint16_t address, uint16_t word)
{
    report(address, word);
}

void afterTouchWrite(uint16_t address)
{
    if (address >= 0x0200) executeSystemVariable(address);
    refreshWidgetsAfterInput(engineState.currentPage);
}
