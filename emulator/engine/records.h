#pragma once
// The page lists of the image as the engine reads them: page-table and
// picture entries, the display, touch and vice lists held whole and walked
// record by record, and the fields of a record or its parameter block.
//
// Contract:
// - Lists are held in full (up to the 65,534 bytes a length can give) with
//   EngineState::listPadding zero bytes behind them; walks use 32-bit
//   offsets and stop at the first offset not below the length, so a list
//   of any content ends.
// - Record sizes by the heads of foundation/common/records: display 5 +
//   (length byte & 0x7F), unless the kind's row gives the size (sizedBy,
//   handlers.h); touch 3 + byte 2; vice 5 + (byte 6 & 0x7F).
// - A list length of 0 or 0xFFFF means no list.
// - Table addresses are computed without wrapping: an entry beyond the
//   32-bit range reads as erased flash (0xFF).

#include "foundation/common/records/field.h"

#include <cstdint>
#include <vector>

bool listPresent(uint32_t length);

// Address of entry index of a table of size-byte entries at base.
uint32_t tableEntryAddress(uint32_t base, uint32_t index, uint32_t size);

struct PageTableEntry {
    uint32_t displayAddress = 0;
    uint16_t displayLength = 0;
    uint32_t touchAddress = 0;
    uint16_t touchLength = 0;
};
PageTableEntry readPageTableEntry(uint16_t page);

// A page picture or icon table entry (12 bytes), as the emulator reads it.
struct FlashPictureEntry {
    uint32_t address = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t value = 0; // 24 bits: data length, or the colour of format 16
    uint8_t format = 255;
};
FlashPictureEntry readPagePictureEntry(uint16_t page);
// Picture number picture of the current language's icon set.
FlashPictureEntry readIconEntry(uint16_t picture);

// The six-byte vice list descriptor of a page.
struct ListDescriptor {
    uint32_t address = 0;
    uint16_t length = 0;
};
ListDescriptor readViceDescriptor(uint16_t page);

// length bytes of the image from address into buffer, zero padding behind.
void loadList(std::vector<uint8_t> &buffer, uint32_t &heldLength, uint32_t address, uint32_t length);
// The page's vice list into viceListBuffer when the page has one.
void loadViceList(uint16_t page);

uint32_t displayRecordSize(const uint8_t *record);
uint32_t touchRecordSize(const uint8_t *record);
uint32_t viceRecordSize(const uint8_t *record);

// visit(record, offset) for every record of the first length bytes of the
// buffer (bounded by what the buffer holds).
template <class Visit>
void walkList(const std::vector<uint8_t> &buffer, uint32_t held, uint32_t length,
              uint32_t (*recordSize)(const uint8_t *), Visit visit)
{
    const uint32_t end = length < held ? length : held;
    for (uint32_t offset = 0; offset < end; offset += recordSize(buffer.data() + offset))
        visit(buffer.data() + offset, offset);
}

// The fields of a record by its layout: from the record itself, or with
// useBlock from a display record's parameter block in the variable memory,
// where record byte r is block byte r - 4 (the head, bytes 0-3, always comes
// from the record). A touch record is read from itself.
class RecordFields {
public:
    explicit RecordFields(const uint8_t *record);
    RecordFields(const uint8_t *record, uint8_t useBlock);
    template <class T, int Width, ByteOrder Order>
    T get(RecordField<T, Width, Order> field) const
    {
        return fieldValue(field, [this, field](int i) { return u8(uint32_t(field.offset + i)); });
    }
    // Byte by byte, by offset.
    uint8_t u8(uint32_t offset) const;
    uint16_t u16(uint32_t offset) const;
    uint32_t u24(uint32_t offset) const;
    uint32_t u32(uint32_t offset) const;
    int64_t be64(uint32_t offset) const;
    uint8_t useBlock() const { return block; }

private:
    const uint8_t *record;
    uint8_t block;
    uint32_t blockOffset;
};

uint16_t parameterAddressOf(const uint8_t *record);
// 1 when the record takes its fields from its parameter block.
uint8_t useBlockOf(const uint8_t *record);
// The code of a display record; of a touch record without the report bit.
uint16_t displayKindCode(const uint8_t *record);
uint16_t touchKindCode(const uint8_t *record);
