/*
 * Holds the engine's global state and fills it from a loaded image. Image bytes come in through
 * flashRead, which pads with 0xFF. readImageHeader decodes the directory, runConfigCheck sets
 * imageInvalid, and initEngineFromImage then fills the variable memory, its shadow and the
 * settings, in that order. The image is little-endian while the variable memory is big-endian, so
 * values must pass through getLE16 or getLE32 on one side and the VariableMemory accessors on the
 * other. A reset must come before the image is set, because it clears the image pointer too.
 */
#include "emulator/engine/enginestate.h"

#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "foundation/common/binio.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/records/gif.h"
#include "foundation/common/supplierkey.h"

#include <algorithm>
#include <cstring>

VariableMemory variableMemory;
VariableMemory shadowMemory;
EngineState engineState;

namespace {

constexpr uint32_t directoryBytes = 104;
constexpr uint32_t configBlockAddress = 128;
constexpr uint32_t imageHeaderBytes = configBlockAddress + configBlockSize;
// User words 0x0000..0x6FFF come from the variable image.
constexpr uint32_t userVariableBytes = 0xE000;

// Byte offsets of the configuration block that the engine reads.
struct ConfigByte {
    static constexpr int chip = 6;
    static constexpr int colourMode = 7;
    static constexpr int rotation = 8;
    static constexpr int flags = 9;       // bit 0 dimming, 1 key beep, 2 variables from image
    static constexpr int flash = 14;      // bit 7 NAND: rows padded on chips 3 and 4
    static constexpr int panelFlags = 15; // bit 4 BGR
    // Two bytes, low byte first, as are height, startupPage and sleepSeconds. The last one covers
    // bytes 61 and 62.
    static constexpr int width = 16;
    static constexpr int height = 18;
    static constexpr int startupPage = 56;
    static constexpr int brightness = 59;
    static constexpr int dimLevel = 60;
    static constexpr int sleepSeconds = 61;
    static constexpr int volume = 63;
    static constexpr int languages = 65;
    static constexpr int byteSwap = 66;
};

} // namespace

uint16_t VariableMemory::word(uint32_t address) const
{
    if (address >= wordCount) return 0;
    return getBE16(bytes.data() + 2 * address);
}

void VariableMemory::setWord(uint32_t address, uint16_t value)
{
    if (address < wordCount) putBE16(bytes.data() + 2 * address, value);
}

void VariableMemory::setLowByte(uint32_t address, uint8_t value)
{
    // The high byte is stored first, so the low byte is at the odd offset.
    if (address < wordCount) bytes[2 * address + 1] = value;
}

uint64_t VariableMemory::words(uint32_t address, int count) const
{
    uint64_t value = 0;
    // Words 0x1234 and 0x5678 give 0x12345678. Each word is bounded by itself, so a range that
    // runs past the end reads 0 for the missing words only.
    for (int i = 0; i < count; ++i) value = (value << 16) | word(address + uint32_t(i));
    return value;
}

void VariableMemory::setWords(uint32_t address, int count, uint64_t value)
{
    // With count 2 and value 0x12345678, the first word takes the value shifted by 16, 0x1234, and
    // the second 0x5678. A count above 4 would shift by 64 or more, which is undefined.
    for (int i = 0; i < count; ++i) setWord(address + uint32_t(i), uint16_t(value >> (16 * (count - 1 - i))));
}

uint8_t VariableMemory::byte(uint32_t offset) const
{
    return offset < byteCount ? bytes[offset] : 0;
}

void VariableMemory::setByte(uint32_t offset, uint8_t value)
{
    if (offset < byteCount) bytes[offset] = value;
}

void VariableMemory::readBytes(uint32_t offset, uint8_t *destination, uint32_t length) const
{
    // The sum is made in 64 bits so that a large offset cannot wrap round to the start of the
    // memory.
    for (uint32_t i = 0; i < length; ++i) destination[i] = uint64_t(offset) + i < byteCount ? bytes[offset + i] : 0;
}

void VariableMemory::writeBytes(uint32_t offset, const uint8_t *source, uint32_t length)
{
    if (offset >= byteCount) return;
    // Subtracting after the check above cannot wrap, as offset + length could. At offset 0xE1FE
    // with length 4, only the last 2 bytes are stored.
    const uint32_t n = std::min<uint32_t>(length, byteCount - offset);
    std::memcpy(bytes.data() + offset, source, n);
}

void VariableMemory::copyWordsFrom(const VariableMemory &other, uint32_t address, uint32_t count)
{
    if (address >= wordCount) return;
    const uint32_t n = std::min<uint32_t>(count, wordCount - address);
    // other must be a different memory, since memcpy does not allow overlapping ranges.
    std::memcpy(bytes.data() + 2 * address, other.bytes.data() + 2 * address, 2 * size_t(n));
}

bool VariableMemory::sameWords(const VariableMemory &other, uint32_t address, uint32_t count) const
{
    // Words outside read 0 in both memories, so a range that starts there counts as the same.
    if (address >= wordCount) return true;
    const uint32_t n = std::min<uint32_t>(count, wordCount - address);
    return std::memcmp(bytes.data() + 2 * address, other.bytes.data() + 2 * address, 2 * size_t(n)) == 0;
}

void VariableMemory::clear()
{
    bytes.fill(0);
}

void remapSystemVariable(uint16_t *address)
{
    // 0x7010 becomes 0x0210, and a second call leaves that alone. Code for the video words must
    // not come through here, as 0x7012 would move to 0x0212.
    if (*address >= 0x7000 && *address <= 0x70FF) *address = uint16_t(*address - 0x6E00);
}

uint16_t remappedAddress(uint16_t address)
{
    remapSystemVariable(&address);
    return address;
}

void storeSizedValue(uint32_t address, uint8_t dataType, uint64_t value)
{
    VariableMemory &m = variableMemory;
    // The top bit of the type is ignored and the value is cut to the size: 0x1FF under code 0
    // stores 0xFF. The address is used as given, so system variables must be remapped first.
    switch (dataType & 0x7F) {
    case 0: m.setLowByte(address, uint8_t(value)); break;
    case 1: m.setWord(address, uint16_t(value)); break;
    case 2: m.setWords(address, 2, value); break;
    case 3: m.setWords(address, 4, value); break;
    default: break;
    }
}

uint16_t overlayShiftX(uint16_t x)
{
    return engineState.overlayOpen == 1 ? uint16_t(x + engineState.overlayX) : x;
}

uint16_t overlayShiftY(uint16_t y)
{
    return engineState.overlayOpen == 1 ? uint16_t(y + engineState.overlayY) : y;
}

uint16_t readSystemVariable(uint16_t address)
{
    remapSystemVariable(&address);
    return variableMemory.word(address);
}

void writeSystemVariable(uint16_t address, uint16_t value)
{
    remapSystemVariable(&address);
    variableMemory.setWord(address, value);
}

void writeSystemVariableLowByte(uint16_t address, uint8_t value)
{
    remapSystemVariable(&address);
    variableMemory.setLowByte(address, value);
}

void resetEngineState()
{
    // Runs first because it carries the clock and tick count over; the fresh record below then
    // drops those as well.
    resetEngineForNextImage();
    engineState = EngineState{};
    variableMemory.clear();
}

void resetEngineForNextImage()
{
    // A reference to the live record, so everything to keep must be copied into next before the
    // assignment below. A new field that should survive an image change needs its own line here.
    const EngineState &was = engineState;
    EngineState next;
    next.tickCount = was.tickCount;
    next.clockYear = was.clockYear;
    next.clockMonth = was.clockMonth;
    next.clockDay = was.clockDay;
    next.clockHour = was.clockHour;
    next.clockMinute = was.clockMinute;
    next.clockSecond = was.clockSecond;
    next.clockWeekday = was.clockWeekday;
    next.clockDayCount = was.clockDayCount;
    next.clockDayCountShown = was.clockDayCountShown;
    // This also sets imageData to null and imageSize to 0, so the new image has to be set after
    // the reset.
    engineState = std::move(next);
    shadowMemory.clear();
    releaseLayers();
    resetTextState();
    resetRuntimeState();
    resetKindsToProgramStart();
    // Hooks installed before the reset are gone, so they have to be installed again after it.
    hostHooks = HostHooks{};
}

void flashRead(uint8_t *destination, uint32_t address, uint32_t length)
{
    const EngineState &e = engineState;
    uint32_t inside = 0;
    // With 1000 image bytes, a read of 16 at 990 copies 10 bytes and fills 6 with 0xFF. An address
    // past the end leaves inside at 0.
    if (e.imageData && address < e.imageSize) inside = std::min<uint32_t>(length, e.imageSize - address);
    if (inside) std::memcpy(destination, e.imageData + address, inside);
    if (length > inside) std::memset(destination + inside, 0xFF, length - inside);
}

void readImageHeader()
{
    uint8_t d[directoryBytes];
    flashRead(d, 0, directoryBytes);
    // Word k of the directory, low byte first. In an image that ends early the missing words read
    // 0xFFFFFFFF, counts included.
    auto w = [&d](int k) { return getLE32(d + 4 * k); };
    EngineState &e = engineState;
    e.variableImageAddress = w(0);
    e.pageTableAddress = w(2);
    e.pageTableCount = w(3);
    e.fontTableAddress = w(4);
    e.fontCount = w(5);
    e.wavTableAddress = w(6);
    e.wavCount = w(7);
    e.pictureTableAddress = w(8);
    e.pageCount = w(9);
    e.gifTableAddress = w(10);
    e.gifCount = w(11);
    e.iconTableAddress = w(12);
    e.iconCount = w(13);
    e.pinyinAddress = w(16);
    e.pinyinTableLength = w(17);
    e.languageTableAddress = w(20);
    e.languageDataLength = w(21);
    e.viceTableAddress = w(22);
    e.constantTableAddress = w(24);
    e.constantCount = w(25);
}

namespace {

uint16_t blockWidth(const uint8_t *block)
{
    return getLE16(block + ConfigByte::width);
}

uint16_t blockHeight(const uint8_t *block)
{
    return getLE16(block + ConfigByte::height);
}

bool sideOfAPanel(uint16_t side)
{
    return side >= 1 && side <= largestPanelSide;
}

} // namespace

bool configBlockPasses(const uint8_t *block, uint32_t key)
{
    const uint32_t complement = getLE32(block + configCheckComplementOffset);
    const uint32_t check = getLE32(block + configCheckOffset);
    // An erased block has 0xFFFFFFFF in both words, which are not complements, so it goes on to
    // the plausibility test and fails there on colour mode 0xFF.
    if (complement == ~check) return configBlockChecksum(block, key) == check;
    return (block[ConfigByte::chip] & 0x0F) < chipPositionCount && block[ConfigByte::colourMode] <= 1
           && sideOfAPanel(blockWidth(block)) && sideOfAPanel(blockHeight(block));
}

namespace {

void runConfigCheck()
{
    // Tested before reading, because flashRead would fill a short block with 0xFF without
    // reporting it.
    if (engineState.imageSize < imageHeaderBytes || !engineState.imageData) {
        engineState.imageInvalid = 1;
        return;
    }
    uint8_t block[configTrailerOffset];
    flashRead(block, configBlockAddress, configTrailerOffset);
    engineState.imageInvalid = configBlockPasses(block, effectiveDefaultSupplierKey()) ? 0 : 1;
}

} // namespace

void checkConfigBlock()
{
    readImageHeader();
    runConfigCheck();
}

void initEngineFromImage()
{
    readImageHeader();
    runConfigCheck();

    uint8_t b[configBlockSize];
    flashRead(b, configBlockAddress, configBlockSize);
    EngineState &e = engineState;

    // With the bit clear the memory keeps its contents, which after resetEngineForNextImage are
    // the previous image's values.
    if (b[ConfigByte::flags] & 0x04) {
        uint8_t *values = new uint8_t[userVariableBytes];
        flashRead(values, e.variableImageAddress, userVariableBytes);
        variableMemory.writeBytes(0, values, userVariableBytes);
        delete[] values;
    }
    // Comes after the image values are loaded and before the system variables are written. Those
    // land in words 0x0200 and up, inside the copied range, so they can differ from the shadow
    // afterwards.
    shadowMemory.copyWordsFrom(variableMemory, 0, userVariableBytes / 2);
    e.keyBeepEnabled = (b[ConfigByte::flags] >> 1) & 1;

    writeSystemVariableLowByte(0x7001, b[ConfigByte::brightness]);
    if (b[ConfigByte::flags] & 0x01) {
        writeSystemVariableLowByte(0x700E, 1);
        writeSystemVariableLowByte(0x700F, b[ConfigByte::dimLevel]);
        writeSystemVariable(0x7010, getLE16(b + ConfigByte::sleepSeconds));
        e.brightPhase = 1;
    } else {
        // With dimming off, 0x700F and 0x7010 still get fixed values, so nothing stays in them
        // from an earlier image.
        writeSystemVariableLowByte(0x700E, 0);
        writeSystemVariableLowByte(0x700F, 10);
        writeSystemVariable(0x7010, 60);
        e.brightPhase = 0;
    }
    writeSystemVariableLowByte(0x700B, b[ConfigByte::volume]);
    // The system variable above keeps the raw byte while the engine's own volume stops at 16: a
    // stored 40 gives 40 there and 16 here.
    e.volume = e.lastVolume = std::min<uint8_t>(b[ConfigByte::volume], 16);
    e.startupPage = getLE16(b + ConfigByte::startupPage);
    e.currentLanguage = 0;
    e.languageCount = b[ConfigByte::languages];
    e.lcdWidth = std::min(blockWidth(b), largestPanelSide);
    e.lcdHeight = std::min(blockHeight(b), largestPanelSide);
    e.bgrOrder = (b[ConfigByte::panelFlags] >> 4) & 1;
    e.icType = b[ConfigByte::chip];
    // The editor pads rows only for NAND flash on chips 3 and 4; the flash
    // bit alone would shear the pictures of the other NAND chips.
    e.rowPadding = ((b[ConfigByte::flash] & 0x80) && (e.icType == 3 || e.icType == 4)) ? 1 : 0;
    e.byteSwap = b[ConfigByte::byteSwap] == 1 ? 1 : 0;
    e.colourMode = b[ConfigByte::colourMode];
    e.rotation = b[ConfigByte::rotation];
    // Has to follow the assignments above, since it overrides the screen size and colour mode they
    // took from the failed block.
    if (e.imageInvalid == 1) {
        e.lcdWidth = invalidImageWidth;
        e.lcdHeight = invalidImageHeight;
        e.colourMode = 0;
    }
}

uint64_t imageExtent()
{
    const EngineState &e = engineState;
    if (!e.imageData || e.imageSize == 0) return 0;
    uint8_t d[directoryBytes];
    flashRead(d, 0, directoryBytes);
    uint8_t b[configBlockSize];
    flashRead(b, configBlockAddress, configBlockSize);
    // Widened to 64 bits so that count times entry size, and address plus size, cannot wrap.
    auto word = [&d](int k) { return uint64_t(getLE32(d + 4 * k)); };
    uint64_t extent = std::min<uint64_t>(e.imageSize, imageHeaderBytes);
    // A table that is there: an address that is neither 0 nor erased flash.
    auto table = [&extent](uint64_t address, uint64_t bytes) {
        if (address == 0 || address == 0xFFFFFFFFu || bytes == 0) return;
        extent = std::max(extent, address + bytes);
    };
    const uint32_t size = getLE32(b + configTrailerOffset);
    // The trailer size counts only if it is not erased and the two words after it are complements;
    // the CRC itself is not computed here.
    if (size != 0xFFFFFFFFu && getLE32(b + configTrailerOffset + 8) == ~getLE32(b + configTrailerOffset + 4))
        extent = std::max<uint64_t>(extent, size);
    if (b[ConfigByte::flags] & 0x04) table(word(0), userVariableBytes);
    // A language count of 0 is taken as 1, so the icon table still counts. Ten icons in three
    // languages take 12 * 10 * 3 = 360 bytes.
    const uint64_t languages = std::max<uint64_t>(b[ConfigByte::languages], 1);
    table(word(2), 12 * word(3));
    table(word(4), 8 * word(5));
    table(word(8), 12 * word(9));
    table(word(10), uint64_t(GifTableEntryLayout::size) * word(11));
    table(word(12), 12 * word(13) * languages);
    table(word(16), word(17));
    table(word(20), word(21));
    // The vice table has no count of its own: it takes 6 bytes for each entry counted by word 9,
    // the same count as the picture table.
    table(word(22), 6 * word(9));
    return extent;
}
