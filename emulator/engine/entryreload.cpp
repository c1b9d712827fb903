/*
 * Copies fields of a parameter block into the live runtime entry with the given index, with one
 * function per kind. Each function checks the index against the kind's count, wraps the record in
 * RecordFields and stores values read at fixed byte offsets. Small helpers shift coordinates while
 * an overlay is open, remap variable addresses and read the eight address/value pairs. The gif and
 * clock functions also look up flash data under a number taken from the block, so that number must
 * be read first.
 */
#include "emulator/engine/entryreload.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/records.h"
#include "emulator/runtime/runtimestate.h"
#include "foundation/common/binio.h"

namespace {

// Only the value 1 counts as open. The sum is cut to 16 bits and wraps: x 0xFFFA with an offset of
// 10 gives 4.
uint16_t overlaidX(uint16_t x)
{
    return engineState.overlayOpen == 1 ? uint16_t(x + engineState.overlayX) : x;
}

uint16_t overlaidY(uint16_t y)
{
    return engineState.overlayOpen == 1 ? uint16_t(y + engineState.overlayY) : y;
}

// remapSystemVariable works in place, so this wrapper gives it a local copy and lets callers pass
// a field straight from the block.
uint16_t remapped(uint16_t address)
{
    remapSystemVariable(&address);
    return address;
}

// A pair is four bytes, address then value, and only the address is remapped. With first = 26,
// pair 3 has its address at 38 and its value at 40, and the eight pairs end at byte 57.
void readPairs(const RecordFields &f, uint32_t first, WritePairs &pairs)
{
    for (int k = 0; k < 8; ++k) {
        pairs[size_t(k)].address = remapped(f.u16(first + 4 * uint32_t(k)));
        pairs[size_t(k)].value = f.u16(first + 4 * uint32_t(k) + 2);
    }
}

} // namespace

void reloadGifEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.gifEntryCount) return;
    GifEntry &g = runtimeState.gifEntries[index];
    const RecordFields f(record, 1);
    g.controlAddress = f.u16(5);
    g.x = overlaidX(f.u16(7));
    g.y = overlaidY(f.u16(9));
    g.width = f.u16(11);
    g.height = f.u16(13);
    g.gifNumber = f.u16(15);
    g.playAtStart = f.u8(17);
    g.interval = f.u8(18);
    g.startCode = f.u16(19);
    g.stopCode = f.u16(21);
    g.dataFormat = f.u8(23);
    readPairs(f, 26, g.writes);
    uint8_t entry[8];
    // Needs the gifNumber stored above: it selects the 8-byte table entry that holds the frame
    // table address and the frame count.
    flashRead(entry, tableEntryAddress(engineState.gifTableAddress, g.gifNumber, 8), 8);
    g.frameTable = getLE32(entry);
    // The count is 24 bits, low byte first, so bytes 0x2C 0x01 0x00 give 300. The entry's last
    // byte is not used.
    g.frameCount = uint32_t(entry[4]) | (uint32_t(entry[5]) << 8) | (uint32_t(entry[6]) << 16);
}

void reloadRtcEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.rtcCount) return;
    RtcEntry &r = runtimeState.rtcEntries[index];
    const RecordFields f(record, 1);
    r.x = overlaidX(f.u16(5));
    r.y = overlaidY(f.u16(7));
    r.firstIcon = f.u16(9);
    r.displayFormat = f.u8(13);
}

void reloadClockEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.clockEntryCount) return;
    ClockEntry &c = runtimeState.clockEntries[index];
    const RecordFields f(record, 1);
    c.x = overlaidX(f.u16(5));
    c.y = overlaidY(f.u16(7));
    c.size = c.width = c.height = f.u16(9);
    // Built from the x that already holds the overlay offset, so the offset must not be added
    // again. With x 100 and size 81 the centre is 140.
    c.centreX = uint16_t(c.x + c.size / 2);
    c.centreY = uint16_t(c.y + c.size / 2);
    for (uint32_t h = 0; h < 3; ++h) {
        ClockHand &hand = c.hands[h];
        // A hand takes six bytes: length, tail, width and a three-byte colour. Hand 2 starts at 23
        // and ends at 28, just before the icon number at 29.
        hand.length = f.u8(11 + 6 * h);
        hand.tail = f.u8(12 + 6 * h);
        hand.width = f.u8(13 + 6 * h);
        hand.colour = f.u24(14 + 6 * h);
    }
    const uint16_t icon = f.u16(29);
    // A number at or beyond the icon count leaves the entry's icon fields as they were.
    if (icon < engineState.iconCount) {
        const FlashPictureEntry e = readIconEntry(icon);
        c.iconWidth = e.width;
        c.iconHeight = e.height;
        c.iconAddress = e.address;
        c.iconValue = e.value;
        c.iconFormat = e.format;
        // Centres the icon on the clock: centre 140 and a width of 31 put its left edge at 125.
        c.iconX = uint16_t(c.centreX - e.width / 2);
        c.iconY = uint16_t(c.centreY - e.height / 2);
    }
}

void reloadUitimerEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.uitimerCount) return;
    UitimerEntry &t = runtimeState.uitimerEntries[index];
    const RecordFields f(record, 1);
    t.presetAddress = f.u16(5);
    t.countAddress = f.u16(7);
    t.controlAddress = f.u16(9);
    t.x = overlaidX(f.u16(11));
    t.y = overlaidY(f.u16(13));
    t.firstIcon = f.u16(15);
    t.displayFormat = f.u8(17);
    t.countMode = f.u8(18);
    t.globalCounting = f.u8(19);
    t.reportToHost = f.u8(20);
    readPairs(f, 21, t.writes);
}

void reloadAutoVarEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.autoVarCount) return;
    AutoVarEntry &a = runtimeState.autoVarEntries[index];
    const RecordFields f(record, 1);
    a.targetAddress = remapped(f.u16(5));
    a.dataType = f.u8(7);
    a.controlAddress = f.u16(8);
    a.loopCode = f.u16(10);
    a.onceCode = f.u16(12);
    a.stopCode = f.u16(14);
    a.minimum = f.be64(16);
    a.maximum = f.be64(24);
    a.step = f.u16(32);
    a.interval = f.u16(34);
    // Starts the count again, so ticks gathered under the old interval do not run into the new
    // one.
    a.tickCounter = 0;
    readPairs(f, 36, a.writes);
    a.gradation = f.u8(68);
    a.reportToHost = f.u8(69);
}

void reloadNeedleEntry(uint16_t index, const uint8_t *record)
{
    if (index >= runtimeState.needlePresent) return;
    NeedleEntry &n = runtimeState.needleEntries[index];
    const RecordFields f(record, 1);
    n.writeAddress = remapped(f.u16(5));
    n.background = f.u16(7);
    n.x = f.u16(9);
    n.y = f.u16(11);
    n.width = f.u16(13);
    n.height = f.u16(15);
    n.pivotX = f.u16(17);
    n.pivotY = f.u16(19);
    n.startAngle = f.u16(21);
    n.finalAngle = f.u16(23);
    n.step = f.u16(25);
    n.swing = f.u8(27);
    n.pivotIcon = f.u16(28);
    n.showNumber = f.u8(30);
    n.numberAddress = f.u16(31);
    n.numberDataType = f.u8(33);
    n.numberX = f.u16(34);
    n.numberY = f.u16(36);
    n.firstDigitIcon = f.u16(38);
    n.lastIcon = f.u16(40);
    // Byte 42 holds two fields: 0x83 gives alignment 3 and leadingZero 1.
    n.alignment = f.u8(42) & 0x7F;
    n.leadingZero = f.u8(42) >> 7;
    n.integerDigits = f.u8(43);
    n.decimalDigits = f.u8(44);
    n.needleType = f.u8(45);
    // The block holds the full width; halving rounds down, so 7 is stored as 3.
    n.halfWidth = uint16_t(f.u16(46) >> 1);
    n.needleL1 = f.u16(48);
    n.needleC1 = f.u24(50);
    n.needleL2 = f.u16(53);
    n.needleC2 = f.u24(55);
    n.needleIcon = f.u16(58);
    n.spare1 = f.u16(60);
    n.spare2 = f.u16(62);
}
