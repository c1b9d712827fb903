/*
 * Writes fields into a caller's buffer, each through reserve(), which checks the bound, grows the
 * buffer and moves the position. A refused field gets a null pointer, so the chained calls go on
 * without it.
 */
#include "foundation/common/binio.h"

#include <algorithm>

RecordWriter::RecordWriter(QByteArray &buffer, int bound) : buf(buffer), limit(bound < 0 ? buffer.size() : bound) {}

bool RecordWriter::fits(int n) const
{
    // The position never exceeds the bound, so this subtraction cannot go negative, while pos + n
    // could overflow.
    return n >= 0 && n <= limit - pos;
}

void RecordWriter::seek(int offset)
{
    pos = offset < 0 ? 0 : (offset > limit ? limit : offset);
}

uint8_t *RecordWriter::reserve(int n)
{
    if (!fits(n)) {
        ++refusals;
        return nullptr;
    }
    // seek() can leave the position past the buffer's end; the gap is filled here, at the next
    // write.
    if (buf.size() < pos + n) buf.append(QByteArray(pos + n - buf.size(), '\0'));
    uint8_t *p = reinterpret_cast<uint8_t *>(buf.data()) + pos;
    pos += n;
    return p;
}

RecordWriter &RecordWriter::u8(uint8_t v)
{
    if (uint8_t *p = reserve(1)) p[0] = v;
    return *this;
}

RecordWriter &RecordWriter::le16(uint16_t v)
{
    if (uint8_t *p = reserve(2)) putLE16(p, v);
    return *this;
}

RecordWriter &RecordWriter::le24(uint32_t v)
{
    if (uint8_t *p = reserve(3)) putLE24(p, v);
    return *this;
}

RecordWriter &RecordWriter::le32(uint32_t v)
{
    if (uint8_t *p = reserve(4)) putLE32(p, v);
    return *this;
}

RecordWriter &RecordWriter::be16(uint16_t v)
{
    if (uint8_t *p = reserve(2)) putBE16(p, v);
    return *this;
}

RecordWriter &RecordWriter::bytes(const QByteArray &data)
{
    if (uint8_t *p = reserve(data.size())) std::copy(data.constBegin(), data.constEnd(), reinterpret_cast<char *>(p));
    return *this;
}

RecordWriter &RecordWriter::put(ByteRun run, const QByteArray &data)
{
    // An offset past the bound is clamped to it, where any non-empty field is refused.
    seek(start + run.offset);
    return bytes(data.leftJustified(run.size, '\0', true));
}

QByteArray RecordWriter::written(int start) const
{
    if (start < 0) start = 0;
    const int end = pos < buf.size() ? pos : buf.size();
    return start >= end ? QByteArray() : buf.mid(start, end - start);
}
