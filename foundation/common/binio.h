#pragma once
// Little- and big-endian field writers and readers for records and images.
// Fields are always written byte by byte, never through pointer casts.

#include "foundation/common/records/field.h"

#include <QByteArray>
#include <cstdint>
#include <type_traits>

inline void putLE16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
// The low 24 bits, low byte first.
inline void putLE24(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
}
inline void putLE32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void putBE16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void putBE32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline uint16_t getLE16(const uint8_t *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t getLE32(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint32_t getLE24(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}
inline uint16_t getBE16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}
inline uint32_t getBE32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A bounded writer over a byte buffer: every field is written at position(),
// which then moves past it. A write that would reach past the bound is
// refused whole (nothing of it is written, the position stays) and reported
// by refused(); the writes after it are still tried. The buffer grows, filled
// with zero bytes, up to the end of the last write; it never grows past the
// bound. The writer does not own the buffer.
class RecordWriter {
public:
    // bound: the highest size the buffer may have; a negative bound is the
    // buffer's size when the writer is made.
    explicit RecordWriter(QByteArray &buffer, int bound = -1);

    RecordWriter &u8(uint8_t v);
    RecordWriter &le16(uint16_t v);
    RecordWriter &le24(uint32_t v);
    RecordWriter &le32(uint32_t v);
    RecordWriter &be16(uint16_t v);
    RecordWriter &bytes(const QByteArray &data);

    // A record's fields by its layout (foundation/common/records/): each at
    // its offset from the record's first byte, which beginRecord() fixes at
    // the position (0 until then); the position then stands after the field.
    void beginRecord() { start = pos; }
    void beginRecordAt(int offset) { start = offset; }
    int recordStart() const { return start; }
    template <class T, int Width, ByteOrder Order>
    RecordWriter &put(RecordField<T, Width, Order> field, std::common_type_t<T> value)
    {
        seek(start + field.offset);
        if (uint8_t *p = reserve(Width)) fieldBytes(field, value, [p](int i, uint8_t b) { p[i] = b; });
        return *this;
    }
    // The bytes cut or padded with zeros to the run's size.
    RecordWriter &put(ByteRun run, const QByteArray &data);

    // True when n more bytes fit at the position.
    bool fits(int n) const;
    int position() const { return pos; }
    // Moves to an offset 0..bound (clamped).
    void seek(int offset);
    int bound() const { return limit; }
    // True once a write was refused.
    bool refused() const { return refusals > 0; }
    int refusedWrites() const { return refusals; }
    // Bytes written from start on (the record as far as it was written).
    QByteArray written(int start = 0) const;

private:
    uint8_t *reserve(int n);

    QByteArray &buf;
    int limit;
    int pos = 0;
    int start = 0;
    int refusals = 0;
};
