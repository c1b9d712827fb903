/*
 * Builds the texts that show a serial command before it is sent. writeDataOf turns typed data into
 * a text to write and its hex digits, and readPreviewData works out the word count for a read.
 * commandPreviewText then sets either result behind the command and address and adds length and
 * checksum. The value and text conversions pick a codec by variable type or text encoding, and an
 * unlisted type gives an empty string.
 */
#include "emulator/engine/commandpreview.h"

#include "emulator/engine/typedaccess.h"
#include "foundation/common/checksum.h"
#include "foundation/common/hextext.h"
#include "foundation/common/serialcodec.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The serial codec's mode of each text encoding.
int codecMode(int encoding)
{
    switch (encoding) {
    case TextGb2312: return EncodingGB2312;
    case TextUnicode: return EncodingUtf16;
    case TextUtf8: return EncodingUtf8;
    default: return EncodingGBK;
    }
}

QString withoutSpace(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

bool startsWithMarker(const QString &text)
{
    return text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"));
}

QString terminated(const QString &hex)
{
    return hex + (hex.size() % 2 ? QStringLiteral("00") : QStringLiteral("0000"));
}

} // namespace

QString valueListHex(const QString &list, int type)
{
    switch (type) {
    case VarChar: return decimalListToHexI8(list);
    case VarShort: return decimalListToHexI16(list);
    case VarInt: return decimalListToHexI32(list);
    case VarUChar: return decimalListToHexU8(list);
    case VarUShort: return decimalListToHexU16(list);
    case VarUInt: return decimalListToHexU32(list);
    case VarLongLong: return decimalListToHexI64(list);
    default: return QString();
    }
}

QString hexToValueList(const QString &hex, int type)
{
    switch (type) {
    case VarChar: return hexToDecimalListI8(hex);
    case VarShort: return hexToDecimalListI16(hex);
    case VarInt: return hexToDecimalListI32(hex);
    case VarUChar: return hexToDecimalListU8(hex);
    case VarUShort: return hexToDecimalListU16(hex);
    case VarUInt: return hexToDecimalListU32(hex);
    case VarLongLong: return hexToDecimalListI64(hex);
    default: return QString();
    }
}

QString textDataHex(const QString &text, int encoding)
{
    return terminated(textToHexBytes(text, codecMode(encoding)));
}

QString readPreviewData(const QString &value, int type, int encoding)
{
    const QString hex = withoutSpace(type == VarString ? textDataHex(value, encoding) : valueListHex(value, type));
    // Four hex digits make one 16-bit word, so 12 digits count as 3 words. Spaces are removed
    // first because they would count as digits.
    return toHexDigits(uint32_t(hex.size() / 4), 4);
}

QString commandPreviewText(const QString &header, bool crcOn, bool write, const QString &addressText,
                           const QString &dataHex)
{
    const QString command = write ? QStringLiteral("10") : QStringLiteral("03");
    // The first two characters are dropped unchecked, so the address has to come with a marker
    // such as 0x.
    const QString address = addressText.mid(2);
    const QString data = withoutSpace(dataHex);
    QString body = command + address + data;
    body.remove(QLatin1Char(' '));
    // The checksum covers command, address and data, but neither the header nor the length.
    const uint16_t crc = crc16ModbusHex(body);
    // Low byte first: a checksum of 0x1234 is shown as 3412.
    const QString crcText = toHexDigits(crc & 0xFF, 2) + toHexDigits(crc >> 8, 2);
    if (crcOn) body += crcText;
    // Taken after the checksum is appended, so it counts that too: one command byte, two address
    // bytes and two data bytes give 05, or 07 with the checksum.
    QString length = QString::number(body.size() / 2, 16);
    if (length.size() == 1) length = QLatin1Char('0') + length.toUpper();
    QStringList fields{header, length, command, address, data};
    if (crcOn) fields << crcText;
    return fields.join(QLatin1Char(' '));
}

WriteData writeDataOf(const QString &data, int type, int encoding, bool asTyped)
{
    WriteData w;
    if (startsWithMarker(data)) {
        const QString rest = data.mid(2);
        // Raw bytes at an unchecked address are not offered; a marker alone
        // is no data (the list converters read it as a 0).
        if (startsWithMarker(rest) || withoutSpace(rest).isEmpty()) return w;
        if (type == VarString) {
            w.text = hexBytesToText(rest, codecMode(encoding));
            // Terminating zeros in the raw bytes decode to null characters, which do not belong in
            // the text; the preview keeps the bytes.
            w.text.remove(QChar(0));
            w.previewData = terminated(rest);
        } else {
            w.text = hexToValueList(rest, type);
            // Either the digits exactly as typed, or the digits the parsed values convert back to.
            w.previewData = asTyped ? rest : valueListHex(w.text, type);
        }
    } else {
        w.text = data;
        w.previewData = type == VarString ? textDataHex(data, encoding) : valueListHex(data, type);
    }
    // Data that yields no text is marked as nothing to write.
    w.writes = !w.text.isEmpty();
    return w;
}
