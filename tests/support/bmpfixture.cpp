/*
 * Assembles a bitmap file in memory and writes it out. Header fields are copied from the fixture
 * unchecked, so a test can describe an image that its pixel data does not match.
 */
#include "bmpfixture.h"

#include "foundation/common/binio.h"

#include <QFile>
#include <QString>

QByteArray bmpFileBytes(const BmpFixture &f)
{
    QByteArray head(54, '\0');
    auto *p = reinterpret_cast<uint8_t *>(head.data());
    p[0] = 'B';
    p[1] = 'M';
    putLE32(p + 2, uint32_t(54 + f.pixelData.size()));
    putLE32(p + 10, 54);
    putLE32(p + 14, f.infoSize);
    putLE32(p + 18, uint32_t(f.width));
    // A negative height is stored in two's complement: -1 becomes 0xFFFFFFFF.
    putLE32(p + 22, uint32_t(f.height));
    putLE16(p + 26, 1);
    putLE16(p + 28, f.bitsPerPixel);
    putLE32(p + 30, f.compression);
    putLE32(p + 34, uint32_t(f.pixelData.size()));
    return head + f.pixelData;
}

bool writeBmpFixture(const QString &path, const BmpFixture &fixture)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = bmpFileBytes(fixture);
    // A partial write also counts as failure.
    return file.write(bytes) == bytes.size();
}
