/*
 * Turns writes to system variables into their effects on engineState, such as the page, backlight,
 * clock, volume, language and video. executeSystemVariable takes just an address and reads the
 * value back itself, so the value must already be in the variable memory. The two pair writers
 * differ in timing: writeEndOfRunPairs queues addresses for later, while writePairsPageLast runs
 * effects at once and leaves the page switch to its caller. autoDimmingSwitch and
 * autoDimmingService share brightPhase and dimTicks, so a change to one must be checked against
 * the other.
 */
#include "emulator/engine/systemvariables.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/records.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/binio.h"

#include <algorithm>
#include <vector>

HostHooks hostHooks;

namespace {

uint8_t lowByte(uint16_t systemVariable)
{
    return uint8_t(readSystemVariable(systemVariable));
}

// The language block of the image: records of (u16 word address, u16 byte
// count, bytes) copied into the variable memory; a record reaching past the
// block is cut at its end.
void applyLanguageBlock(uint32_t address, uint32_t length)
{
    const EngineState &e = engineState;
    if (address >= e.imageSize) return;
    length = std::min(length, e.imageSize - address);
    std::vector<uint8_t> block(length);
    flashRead(block.data(), address, length);
    for (uint32_t at = 0; at + 4 <= length;) {
        const uint16_t word = getLE16(&block[at]);
        // The loop condition leaves at least 4 bytes from at, so this unsigned subtraction cannot
        // wrap. In a 10-byte block whose first record claims 20 bytes, 6 are copied and the loop
        // ends.
        const uint32_t count = std::min<uint32_t>(getLE16(&block[at + 2]), length - at - 4);
        variableMemory.writeBytes(2 * uint32_t(word), &block[at + 4], count);
        at += 4 + count;
    }
}

void changeLanguage()
{
    EngineState &e = engineState;
    const uint8_t l = lowByte(0x703F);
    if (l >= e.languageCount || l == e.currentLanguage) {
        // A language that does not exist changes nothing; writing the current number back keeps
        // the variable in step with the engine.
        writeSystemVariableLowByte(0x703F, e.currentLanguage);
        return;
    }
    e.currentLanguage = l;
    if (e.languageDataLength != 0) {
        uint8_t entry[8];
        flashRead(entry, tableEntryAddress(e.languageTableAddress, l, 8), 8);
        const uint32_t length = getLE32(entry + 4);
        if (length != 0) applyLanguageBlock(getLE32(entry), length);
    }
    // Entering the page comes after the language block is written, so the page sees the new
    // values. An open overlay is entered again at its stored position instead of the current page.
    if (e.overlayOpen == 1) {
        if (e.overlayPage < e.pageCount) enterPage(e.overlayPage, e.overlayX, e.overlayY);
    } else if (e.currentPage < e.pageCount) {
        switchPage(e.currentPage);
    }
}

// Once videoEnabled is 1, a write to any of the six words repeats the file search and the play
// request, not just one to 0x7017. A key of 7 is searched for as 0007.
void videoControl(uint16_t address)
{
    EngineState &e = engineState;
    const uint16_t value = variableMemory.word(address);
    switch (address) {
    case 0x7012: e.videoKey = QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); break;
    case 0x7013: e.videoX = value; break;
    case 0x7014: e.videoY = value; break;
    case 0x7015: e.videoWidth = value; break;
    case 0x7016: e.videoHeight = value; break;
    case 0x7017:
        e.videoLoop = uint8_t(value >> 8);
        e.videoEnabled = 1;
        break;
    default: return;
    }
    e.videoPath = e.imageFolder + QStringLiteral("Video");
    if (e.videoEnabled == 1) {
        // Only a file found is asked to play; the choice stands either way.
        const QString file = lastMediaFileContaining(e.videoPath, e.videoKey);
        if (!file.isEmpty()) {
            e.videoPath = file;
            raiseMediaRequest(MediaRequest::VideoPlay);
        }
        e.videoChanged = 1;
    }
}

void autoDimmingSwitch()
{
    EngineState &e = engineState;
    const uint8_t brightness = lowByte(0x7001);
    switch (lowByte(0x700E)) {
    case 1:
        if (e.brightPhase == 0) {
            e.dimTicks = 0;
            e.brightPhase = 1;
            e.backlightLevel = brightnessShade(brightness);
        }
        break;
    case 0:
        e.dimTicks = 0;
        e.brightPhase = 0;
        e.backlightLevel = brightnessShade(brightness);
        break;
    default: break;
    }
}

} // namespace

uint8_t brightnessShade(uint8_t brightness)
{
    // Without this case 63 would give 3 instead of 0, and 64 would wrap round to 255, the darkest
    // shade.
    if (brightness >= 63) return 0;
    return uint8_t(255 - 4 * brightness);
}

void setBacklight(uint16_t level)
{
    engineState.backlightLevel = uint8_t(level);
}

void executeSystemVariable(uint16_t address)
{
    EngineState &e = engineState;
    switch (address) {
    case 0x0200: {
        const uint16_t page = readSystemVariable(0x7000);
        if (page != e.currentPage && page < e.pageCount) switchPage(page);
        break;
    }
    case 0x0201: {
        uint8_t b = lowByte(0x7001);
        if (b > 63) {
            writeSystemVariableLowByte(0x7001, 63);
            b = 63;
        }
        e.backlightLevel = brightnessShade(b);
        e.brightPhase = 1;
        break;
    }
    case 0x0208:
        clockFromVariables();
        setRtcDate(uint16_t(2000 + lowByte(0x7002)), lowByte(0x7003), lowByte(0x7004), lowByte(0x7005), lowByte(0x7006),
                   lowByte(0x7007));
        break;
    case 0x020A: requestMusic(readSystemVariable(0x700A)); break;
    case 0x020B: e.volume = std::min<uint8_t>(lowByte(0x700B), 16); break;
    case 0x020D:
        e.popupPage = readSystemVariable(0x700D);
        e.popupRequest = 1;
        break;
    case 0x020E: autoDimmingSwitch(); break;
    case 0x023F: changeLanguage(); break;
    case 0x7012:
    case 0x7013:
    case 0x7014:
    case 0x7015:
    case 0x7016:
    case 0x7017: videoControl(address); break;
    default: break;
    }
}

// Works in two phases: the bright one ends when dimTicks reaches its limit, the dim one when a
// touch arrives. The count is tested and cleared here but not advanced.
void autoDimmingService()
{
    EngineState &e = engineState;
    if (e.brightPhase == 1) {
        // The guard covers the touch that woke the screen: while touchHeld stays 1, touchDown is
        // cleared on each call and the count held at 0, so that touch does not go on as a press.
        if (e.wakeGuard == 1) {
            e.touchDown = 0;
            e.dimTicks = 0;
            if (e.touchHeld != 1) e.wakeGuard = 0;
        } else if (e.touchDown == 1) {
            e.dimTicks = 0;
            return;
        }
        // The limit is 100 ticks per unit, so 30 in 0x7010 means 3000 ticks.
        if (e.dimTicks >= 100u * readSystemVariable(0x7010)) {
            e.dimTicks = 0;
            e.brightPhase = 0;
            e.backlightLevel = brightnessShade(lowByte(0x700F));
        }
        return;
    }
    if (e.touchDown == 1) {
        e.touchDown = 0;
        e.wakeGuard = 1;
        e.dimTicks = 0;
        e.brightPhase = 1;
        e.backlightLevel = brightnessShade(lowByte(0x7001));
    }
}

// Queues the address without its value, so a later execution reads whatever the variable holds by
// then. An address already waiting is added again and takes another place.
bool pushSystemVariable(uint16_t address)
{
    EngineState &e = engineState;
    if (e.sysVarQueueCount >= e.sysVarQueue.size()) return false;
    e.sysVarQueue[e.sysVarQueueCount++] = address;
    return true;
}

void writeEndOfRunPairs(const WritePair *pairs, int count)
{
    for (int k = 0; k < count; ++k) {
        uint16_t address = pairs[k].address;
        if (address == 0xFFFF) continue;
        remapSystemVariable(&address);
        if (address >= 0x7000) continue;
        variableMemory.setWord(address, pairs[k].value);
        if (address >= 0x0200 && address <= 0x02FF) pushSystemVariable(address);
    }
}

// Effects run in list order, so one that reads several variables, such as the clock's, does not
// yet see the pairs listed after its own.
bool writePairsPageLast(const WritePair *pairs, int count)
{
    bool pageSwitch = false;
    for (int k = 0; k < count; ++k) {
        const WritePair &p = pairs[k];
        if (p.address >= VariableMemory::wordCount) continue;
        variableMemory.setWord(p.address, p.value);
        if (p.address == 0x0200) pageSwitch = true;
        else if (p.address > 0x0200 && p.address <= 0x02FF) executeSystemVariable(p.address);
    }
    return pageSwitch;
}

void reportToHost(const uint8_t *buffer, uint16_t length)
{
    ++hostHooks.reportCount;
    // The buffer must hold length + 3 bytes, as length counts the payload alone. QByteArray makes
    // a copy, so the buffer need not outlive the call.
    hostHooks.lastReport = QByteArray(reinterpret_cast<const char *>(buffer) + 3, length);
}

void keyBeep()
{
    ++hostHooks.keyBeepCount;
}
