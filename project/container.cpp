/*
 * Packs the project text into a container with a keyed checksum, checks such a container and reads
 * its lines back. A 16-byte header holds "UI", the default supplier key at 2, the text length at
 * 6, the checksum at 10 and CR LF at 14; the UTF-8 text follows, shifted by half a byte around a
 * ring. Checking and reading are separate calls: the readers return lines without comparing the
 * checksum.
 */
#include "project/container.h"

#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "project/projectstate.h"
#include "project/projecttext.h"

namespace {

constexpr int headerSize = 16;

// CRC-32 over the whole container, with a constant in place of the length and the key in place of
// the checksum. The array is passed by value, so these changes stay in the copy.
uint32_t keyedChecksum(QByteArray bytes, uint32_t key)
{
    auto *p = reinterpret_cast<uint8_t *>(bytes.data());
    putLE32(p + 6, configCheckConstant);
    putLE32(p + 10, key);
    return crc32Buffer(p, static_cast<size_t>(bytes.size()));
}

} // namespace

QByteArray buildProjectContainer(const QString &text, uint32_t key, uint32_t *checksum)
{
    const QByteArray t = text.toUtf8();
    const int n = t.size();
    QByteArray out(headerSize + n, '\0');
    auto *p = reinterpret_cast<uint8_t *>(out.data());
    p[0] = 'U';
    p[1] = 'I';
    putLE32(p + 2, effectiveDefaultSupplierKey());
    p[14] = 0x0D;
    p[15] = 0x0A;
    const auto *s = reinterpret_cast<const uint8_t *>(t.constData());
    for (int i = 0; i < n; ++i) {
        // Each stored byte joins the low half of its text byte to the high half of the next, and
        // the last takes the first's: 41 42 is stored as 14 24.
        const uint8_t next = i + 1 < n ? s[i + 1] : s[0];
        p[headerSize + i] = static_cast<uint8_t>((s[i] << 4) | (next >> 4));
    }
    // The two fields filled below are replaced inside keyedChecksum, so a checker gets the same
    // sum from the finished container.
    const uint32_t crc = keyedChecksum(out, key);
    putLE32(p + 6, static_cast<uint32_t>(n));
    putLE32(p + 10, crc);
    if (checksum) *checksum = crc;
    return out;
}

int writeProjectContainer(const QString &text, const QString &fileName)
{
    uint32_t crc = 0;
    const QByteArray bytes = buildProjectContainer(text, supplierKey, &crc);
    const int result = writeNewFile(bytes, fileName);
    if (result == FileWriteOk) appendLog(QStringLiteral("Save crc: ") + toHexText(crc, 8));
    return result;
}

int checkProjectContainer(uint32_t key, const QString &fileName)
{
    QByteArray bytes;
    // A file that cannot be read is reported as plain, not as bad.
    if (!readProjectFileBytes(fileName, &bytes)) return ContainerPlain;
    return checkProjectContainerBytes(key, bytes);
}

int checkProjectContainerBytes(uint32_t key, const QByteArray &bytes)
{
    // An empty text makes a header-only container; it is still a container.
    if (bytes.size() < headerSize) return ContainerPlain;
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
    const uint32_t stored = getLE32(p + 10);
    const uint32_t tag = getLE32(p + 2);
    if (keyedChecksum(bytes, key) == stored) return ContainerGood;
    // The tag decides what a mismatch means: with the default supplier key in the header it is a
    // container with a wrong key or changed bytes, otherwise an ordinary file.
    return tag == effectiveDefaultSupplierKey() ? ContainerBad : ContainerPlain;
}

QStringList readProjectContainer(const QString &fileName, bool logged)
{
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) return {};
    return readProjectContainerBytes(bytes, logged);
}

QStringList readProjectContainerBytes(const QByteArray &bytes, bool logged)
{
    QStringList lines;
    // With no body there is nothing to decode, and the ring below needs at least one byte after
    // the header.
    if (bytes.size() <= headerSize) return lines;
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
    const qint64 bodySize = bytes.size() - headerSize;
    const int32_t stated = static_cast<int32_t>(getLE32(p + 6));
    if (logged) appendLog(QStringLiteral("ll = ") + QString::number(stated));
    // The length field is not covered by the checksum: never trust it past the body.
    const qint64 n = (stated >= 0 && stated <= bodySize) ? stated : bodySize;
    const uint8_t *e = p + headerSize;
    QByteArray text(static_cast<int>(n), '\0');
    for (qint64 i = 0; i < n; ++i) {
        // Undoes the shift: the high half comes from the byte before, and for the first one from
        // the last byte of the container. From 14 24 the first byte takes 4 from 24 and 1 from 14,
        // which gives 41.
        const uint8_t prev = i == 0 ? p[bytes.size() - 1] : e[i - 1];
        text[static_cast<int>(i)] = static_cast<char>(static_cast<uint8_t>((prev << 4) | (e[i] >> 4)));
    }
    if (logged) {
        appendLog(QString::fromLatin1(text));
        appendLog(QStringLiteral("Split"));
    }
    QByteArray line;
    for (qint64 i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(text.at(static_cast<int>(i)));
        // Control bytes never reach a line, and only LF ends one: "a", tab, "b", CR, LF gives the
        // line "ab". The bytes of a multi-byte UTF-8 character are all 0x80 or above, so this
        // cannot split one.
        if (b < 0x20) {
            if (logged)
                appendLog(QStringLiteral("rdPos = ") + QString::number(i + 1) + QLatin1Char(',') + toHexText(b, 2));
            if (b == 0x0A) {
                const QString decoded = QString::fromUtf8(line);
                if (logged) appendLog(decoded);
                lines << decoded;
                line.clear();
            }
            continue;
        }
        line.append(static_cast<char>(b));
    }
    return lines;
}
