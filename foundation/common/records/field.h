#pragma once
// One field of a widget record: where it stands, how many bytes it takes and
// the C++ type its value has. Each kind's layout (a header beside this one)
// names its fields once; the editor's record writers put values at those
// offsets (RecordWriter::put) and the emulator's decoders read them back with
// the same types, so a field cannot change its width or its sign on the way.
//
// Offsets count from the record's first byte. Multi-byte fields are
// little-endian unless the field says BigEndian. Offset 0 never names a kind
// field (every record begins with its code), so a field of offset 0 in a
// table means "none".

#include <cstdint>
#include <type_traits>

enum class ByteOrder : uint8_t { LittleEndian, BigEndian };

template <class T, int Width = int(sizeof(T)), ByteOrder Order = ByteOrder::LittleEndian>
struct RecordField {
    using Type = T;
    static constexpr int size = Width;
    static constexpr ByteOrder order = Order;
    int offset = 0;

    constexpr int end() const { return offset + Width; }
    constexpr bool present() const { return offset != 0; }
    // The same field k bytes further on (tables of pairs, hands, ...).
    constexpr RecordField shifted(int k) const { return RecordField{offset + k}; }
};

using U8Field = RecordField<uint8_t>;
using U16Field = RecordField<uint16_t>;
using I16Field = RecordField<int16_t>;
// Colours: 0xRRGGBB, or the RGB565 word and a zero byte (the editor's choice).
using U24Field = RecordField<uint32_t, 3>;
using U32Field = RecordField<uint32_t>;
using BE64Field = RecordField<int64_t, 8, ByteOrder::BigEndian>;

// A run of bytes: texts, tables.
struct ByteRun {
    int offset = 0;
    int size = 0;
    constexpr int end() const { return offset + size; }
};

// The value of a field from its bytes; byteAt(i) gives byte i of the field.
template <class T, int Width, ByteOrder Order, class ByteAt>
T fieldValue(RecordField<T, Width, Order>, ByteAt byteAt)
{
    using U = std::make_unsigned_t<T>;
    uint64_t v = 0;
    for (int i = 0; i < Width; ++i) {
        const uint64_t b = uint8_t(byteAt(i));
        v |= Order == ByteOrder::LittleEndian ? b << (8 * i) : b << (8 * (Width - 1 - i));
    }
    return T(U(v));
}

// The bytes of a value; put(i, byte) stores byte i of the field.
template <class T, int Width, ByteOrder Order, class Put>
void fieldBytes(RecordField<T, Width, Order>, T value, Put put)
{
    const uint64_t v = uint64_t(std::make_unsigned_t<T>(value));
    for (int i = 0; i < Width; ++i) {
        const int shift = Order == ByteOrder::LittleEndian ? 8 * i : 8 * (Width - 1 - i);
        put(i, uint8_t(v >> shift));
    }
}

// A field of a record held in memory.
template <class T, int Width, ByteOrder Order>
T readField(const uint8_t *record, RecordField<T, Width, Order> field)
{
    return fieldValue(field, [record, field](int i) { return record[field.offset + i]; });
}
template <class T, int Width, ByteOrder Order>
void writeField(uint8_t *record, RecordField<T, Width, Order> field, std::common_type_t<T> value)
{
    fieldBytes(field, value, [record, field](int i, uint8_t b) { record[field.offset + i] = b; });
}
