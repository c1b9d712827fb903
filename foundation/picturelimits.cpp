#include "foundation/picturelimits.h"

#include "foundation/common/binio.h"

#include <QFile>
#include <QImageReader>

bool hasUsableDeclaredSize(QImageReader &reader, const QString &path)
{
    if (!isUsableDeclaredSize(reader.size()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(10);
    if (head.size() < 10 || !head.startsWith("GIF"))
        return true;
    const auto *p = reinterpret_cast<const uint8_t *>(head.constData());
    // A zero side leaves the frame's own size in force.
    const int64_t width = getLE16(p + 6), height = getLE16(p + 8);
    return width * height <= maxDeclaredPicturePixels;
}
