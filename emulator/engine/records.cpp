/*
 * Reads the fixed-size tables and variable-length record lists of the loaded image, at table
 * addresses held in engineState. Table readers compute an entry's address with tableEntryAddress,
 * fetch its bytes with flashRead and unpack them field by field. The size functions tell how far
 * one record reaches, and RecordFields reads a record's fields either from the record itself or
 * from its parameter block in variableMemory.
 */
#include "emulator/engine/records.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/displayhead.h"
#include "foundation/common/records/touchhead.h"

#include <algorithm>

// Both 0 and 0xFFFF mean that there is no list.
bool listPresent(uint32_t length)
{
    return length != 0 && length != 0xFFFF;
}

uint32_t tableEntryAddress(uint32_t base, uint32_t index, uint32_t size)
{
    const uint64_t address = uint64_t(base) + uint64_t(index) * size;
    // An address beyond 32 bits sticks at the top instead of wrapping to the start of the image:
    // 0xFFFFFFF0 + 2 * 12 gives 0xFFFFFFFF, not 8.
    return address > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(address);
}

PageTableEntry readPageTableEntry(uint16_t page)
{
    uint8_t b[12];
    flashRead(b, tableEntryAddress(engineState.pageTableAddress, page, 12), 12);
    PageTableEntry e;
    e.displayAddress = getLE32(b);
    e.displayLength = getLE16(b + 4);
    // The second address starts at byte 6, off any 4-byte boundary, hence the unpacking from
    // bytes.
    e.touchAddress = getLE32(b + 6);
    e.touchLength = getLE16(b + 10);
    return e;
}

namespace {

FlashPictureEntry readPictureEntryAt(uint32_t address)
{
    uint8_t b[12];
    flashRead(b, address, 12);
    FlashPictureEntry e;
    e.address = getLE32(b);
    e.width = getLE16(b + 4);
    e.height = getLE16(b + 6);
    // The value has only 24 bits; the fourth byte is the format code.
    e.value = uint32_t(b[8]) | (uint32_t(b[9]) << 8) | (uint32_t(b[10]) << 16);
    e.format = b[11];
    return e;
}

} // namespace

FlashPictureEntry readPagePictureEntry(uint16_t page)
{
    return readPictureEntryAt(tableEntryAddress(engineState.pictureTableAddress, page, 12));
}

FlashPictureEntry readIconEntry(uint16_t picture)
{
    // Each language has its own run of iconCount entries: with 50 icons, picture 3 of language 2
    // is entry 103.
    const uint64_t index = uint64_t(engineState.iconCount) * engineState.currentLanguage + picture;
    return readPictureEntryAt(
        tableEntryAddress(engineState.iconTableAddress, uint32_t(std::min<uint64_t>(index, 0xFFFFFFFFu)), 12));
}

ListDescriptor readViceDescriptor(uint16_t page)
{
    uint8_t b[6];
    flashRead(b, tableEntryAddress(engineState.viceTableAddress, page, 6), 6);
    return ListDescriptor{getLE32(b), getLE16(b + 4)};
}

void loadList(std::vector<uint8_t> &buffer, uint32_t &heldLength, uint32_t address, uint32_t length)
{
    // Clears old contents and adds zeroed padding behind the list. heldLength leaves the padding
    // out.
    buffer.assign(size_t(length) + EngineState::listPadding, 0);
    flashRead(buffer.data(), address, length);
    heldLength = length;
}

void loadViceList(uint16_t page)
{
    const ListDescriptor d = readViceDescriptor(page);
    // Without a list, the buffer and its length keep what the previous page loaded.
    if (listPresent(d.length)) loadList(engineState.viceListBuffer, engineState.viceListLength, d.address, d.length);
}

uint32_t displayRecordSize(const uint8_t *record)
{
    const DisplayKind *kind = displayKind(displayKindCode(record));
    // A kind with its own size rule overrides the length field.
    if (kind && kind->recordSize) return kind->recordSize(record);
    return DisplayHead::sizeOf(readField(record, DisplayHead::length));
}

uint32_t touchRecordSize(const uint8_t *record)
{
    return TouchHead::sizeOf(readField(record, TouchHead::length));
}

uint32_t viceRecordSize(const uint8_t *record)
{
    // The size follows from the length field of the display record embedded in the vice record.
    return ViceHead::sizeOf(readField(record + ViceHead::displayRecord, DisplayHead::length));
}

uint16_t parameterAddressOf(const uint8_t *record)
{
    return readField(record, DisplayHead::parameterAddr);
}

uint8_t useBlockOf(const uint8_t *record)
{
    return parameterAddressOf(record) != DisplayHead::noParameterBlock ? 1 : 0;
}

uint16_t displayKindCode(const uint8_t *record)
{
    return readField(record, DisplayHead::kindCode);
}

uint16_t touchKindCode(const uint8_t *record)
{
    return TouchHead::kindOf(readField(record, TouchHead::code));
}

// Without a block, all offsets are read from the record, which must outlive this object.
RecordFields::RecordFields(const uint8_t *r) : record(r), block(0), blockOffset(0) {}

RecordFields::RecordFields(const uint8_t *r, uint8_t useBlock)
    : record(r), block(useBlock ? 1 : 0), blockOffset(2 * uint32_t(parameterAddressOf(r)))
{
}

uint8_t RecordFields::u8(uint32_t offset) const
{
    // The block begins with the length byte: record byte 4.
    constexpr uint32_t blockStart = uint32_t(DisplayHead::length.offset);
    if (!block || offset < blockStart) return record[offset];
    // With the block starting at record byte 4, offset 10 reads block byte 6.
    return variableMemory.byte(blockOffset + offset - blockStart);
}

uint16_t RecordFields::u16(uint32_t offset) const
{
    // Built from single bytes so that each one is looked up in the record or the block separately.
    return uint16_t(u8(offset) | (u8(offset + 1) << 8));
}

uint32_t RecordFields::u24(uint32_t offset) const
{
    return uint32_t(u16(offset)) | (uint32_t(u8(offset + 2)) << 16);
}

uint32_t RecordFields::u32(uint32_t offset) const
{
    return uint32_t(u16(offset)) | (uint32_t(u16(offset + 2)) << 16);
}

int64_t RecordFields::be64(uint32_t offset) const
{
    uint64_t v = 0;
    // High byte first, unlike the other readers.
    for (uint32_t i = 0; i < 8; ++i) v = (v << 8) | u8(offset + i);
    return int64_t(v);
}
