/*
 * Copies variable memory into shadowMemory at equal offsets and tells whether the two still agree.
 * Copy and test have to cover the same bytes: one that is compared but not copied keeps reporting
 * a change until both sides happen to match. The text functions can end early at two zero bytes,
 * looked for in the memory or in the shadow depending on the function. The two functions at the
 * end start from a display record, resolve its variable's address and pick the copy by the kind's
 * rule.
 */
#include "emulator/engine/snapshots.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/records.h"

namespace {

// Word 0xFFFF starts at byte 0x1FFFE, which no longer fits 16 bits.
uint32_t offsetOf(uint16_t address)
{
    return 2 * uint32_t(address);
}

void copyByte(uint32_t offset)
{
    shadowMemory.setByte(offset, variableMemory.byte(offset));
}

void copyBytes(uint32_t offset, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) copyByte(offset + i);
}

bool bytesDiffer(uint32_t offset, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (variableMemory.byte(offset + i) != shadowMemory.byte(offset + i)) return true;
    return false;
}

// First byte and byte count of a value, by the size code.
bool valueBytes(uint16_t address, uint8_t dataType, uint32_t &offset, uint32_t &count)
{
    const uint8_t size = dataType & 0x0F;
    if (size > 3) return false;
    // Address 0x10 with size code 0 gives the single byte 0x21, the low half of the word; code 2
    // gives four bytes from 0x20. On a larger code offset and count stay unset, so callers test
    // the result first.
    offset = offsetOf(address) + (size == 0 ? 1 : 0);
    count = size == 0 ? 1 : (1u << size);
    return true;
}

} // namespace

void snapshotBlock(uint16_t parameterAddress)
{
    const uint32_t at = offsetOf(parameterAddress);
    // The length byte is copied along with the bytes it counts: a length of 6 copies 7 bytes.
    copyBytes(at, 1 + uint32_t(variableMemory.byte(at)));
}

bool blockChanged(uint16_t parameterAddress)
{
    const uint32_t at = offsetOf(parameterAddress);
    // Unequal lengths settle it. Past this line both sides hold the same length, so the memory's
    // count serves for both.
    if (variableMemory.byte(at) != shadowMemory.byte(at)) return true;
    return bytesDiffer(at + 1, variableMemory.byte(at));
}

void snapshotWord(uint16_t address)
{
    copyBytes(offsetOf(address), 2);
}

bool wordChanged(uint16_t address)
{
    return bytesDiffer(offsetOf(address), 2);
}

void snapshotValue(uint16_t address, uint8_t dataType)
{
    uint32_t offset, count;
    if (valueBytes(address, dataType, offset, count)) copyBytes(offset, count);
}

bool valueChanged(uint16_t address, uint8_t dataType)
{
    uint32_t offset, count;
    return valueBytes(address, dataType, offset, count) && bytesDiffer(offset, count);
}

bool bitChanged(uint16_t address, uint8_t bitIndex)
{
    const uint8_t bit = bitIndex & 0x1F;
    if (bit >= 16) return false;
    const uint16_t now = variableMemory.word(address);
    const uint16_t before = shadowMemory.word(address);
    // The XOR leaves a 1 where the words differ: 0x0020 against 0x0000 with bit 5 gives 1, with
    // bit 4 gives 0.
    return ((now ^ before) >> bit) & 1;
}

void snapshotWordText(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t count = 2 * uint32_t(words);
    for (uint32_t i = 0; i < count; ++i) {
        copyByte(at + i);
        // The test follows the copy, so the second zero reaches the shadow as well: 0x41 0x42 0x00
        // 0x00 copies four bytes, and wordTextChanged then finds its closing pair at offset 2.
        if (i > 0 && variableMemory.byte(at + i) == 0 && variableMemory.byte(at + i - 1) == 0) break;
    }
}

bool wordTextChanged(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t count = 2 * uint32_t(words);
    for (uint32_t i = 0; i < count; i += 2) {
        if (bytesDiffer(at + i, 2)) return true;
        // The pair has just compared equal, so zeros in the shadow are zeros in the memory too,
        // and what lies behind the end of the text is not compared.
        if (shadowMemory.byte(at + i) == 0 && shadowMemory.byte(at + i + 1) == 0) break;
    }
    return false;
}

bool viceWordTextChanged(uint16_t address, uint16_t words)
{
    if (words == 0) return false;
    const uint32_t at = offsetOf(address);
    if (bytesDiffer(at, 2)) return true;
    auto shadowPairZero = [at](uint32_t i) {
        return shadowMemory.byte(at + i) == 0 && shadowMemory.byte(at + i + 1) == 0;
    };
    // An empty text that stayed empty ends here, before the overlapping pairs from offset 1 on.
    if (shadowPairZero(0)) return false;
    const uint32_t count = 2 * uint32_t(words);
    for (uint32_t i = 1; i < count && !shadowPairZero(i); ++i)
        if (bytesDiffer(at + i, 2)) return true;
    return false;
}

uint32_t snapshotByteText(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t count = 2 * uint32_t(words);
    uint32_t i = 0;
    while (i < count) {
        copyByte(at + i);
        ++i;
        // Since i has already moved on, this looks at the byte just copied and the one after it.
        // For 0x41 0x00 0x00 the copy ends after two bytes and returns 2; the second zero is not
        // copied.
        if (variableMemory.byte(at + i - 1) == 0 && variableMemory.byte(at + i) == 0) break;
    }
    return i;
}

bool byteTextChanged(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t count = 2 * uint32_t(words);
    for (uint32_t i = 0; i < count; ++i) {
        if (bytesDiffer(at + i, 1)) return true;
        // The first zero has been compared by now, the second is left out, matching what
        // snapshotByteText copies.
        if (variableMemory.byte(at + i) == 0 && variableMemory.byte(at + i + 1) == 0) return false;
    }
    return false;
}

void snapshotScrollText(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t copied = snapshotByteText(address, words);
    // Writes the second zero that snapshotByteText leaves out; otherwise an old byte there would
    // make scrollTextChanged report a change again and again. A copy that used the full length
    // writes nothing more.
    if (copied < 2 * uint32_t(words)) shadowMemory.setByte(at + copied, 0);
}

bool scrollTextChanged(uint16_t address, uint16_t words)
{
    const uint32_t at = offsetOf(address);
    const uint32_t count = 2 * uint32_t(words);
    for (uint32_t i = 0; i < count; ++i) {
        if (bytesDiffer(at + i, 1)) return true;
        // Memory 0x41 0x00 0x00 against shadow 0x41 0x00 0x35 is a change, though the bytes up to
        // the first zero agree.
        if (variableMemory.byte(at + i) == 0 && variableMemory.byte(at + i + 1) == 0)
            return shadowMemory.byte(at + i + 1) != 0;
    }
    return false;
}

void snapshotTextBytes(uint16_t address, uint16_t words)
{
    copyBytes(offsetOf(address), 2 * uint32_t(words));
}

// The comparison in refresh.cpp and the copy below both resolve the address here, so a remapped
// variable is compared where it was copied.
uint16_t kindVariableAddress(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock)
{
    uint16_t address = RecordFields(record, useBlock).get(kind.variableAddr);
    if (kind.remap) remapSystemVariable(&address);
    return address;
}

void snapshotEntryVariable(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock)
{
    const RecordFields f(record, useBlock);
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::None: break;
    case VariableRule::Word:
    // The whole word is kept even for a bit, because the refresh after input compares the word.
    case VariableRule::Bit: snapshotWord(address); break;
    case VariableRule::Value: snapshotValue(address, f.get(kind.dataType)); break;
    case VariableRule::WordText: snapshotWordText(address, f.get(kind.textLength)); break;
    case VariableRule::ByteText: snapshotByteText(address, f.get(kind.textLength)); break;
    // Takes the full length, bytes behind a terminator included, unlike the copy that the refresh
    // makes.
    case VariableRule::ScrollText: snapshotTextBytes(address, f.get(kind.textLength)); break;
    }
}
