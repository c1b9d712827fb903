#pragma once
// The build's region tables in tests: page rows in, entries read back.

#include "foundation/common/binio.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"

#include <QByteArray>
#include <cstdint>

// A page-list row with that background: a picture name, or "" and a colour.
inline QString pageEntry(int number, const QString &picture, const QString &colour = QStringLiteral("RGBColor(0,0,0)"))
{
    PageRecord record;
    record.pageImageName = picture;
    record.pageColorText = colour;
    record.pageName = QStringLiteral("p");
    return buildPageListEntry(number, record);
}

inline uint32_t regionWord(const QByteArray &bytes, int offset)
{
    return getLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

// A 12-byte picture or icon entry: address, width, height, 24-bit length,
// format.
struct Entry12 {
    uint32_t address, width, height, length, format;
};
inline Entry12 entry12(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData()) + offset;
    return {getLE32(p), getLE16(p + 4), getLE16(p + 6), getLE24(p + 8), p[11]};
}
inline bool operator==(const Entry12 &a, const Entry12 &b)
{
    return a.address == b.address && a.width == b.width && a.height == b.height && a.length == b.length
           && a.format == b.format;
}
