/*
 * Turns variable values into the hex text of ready write frames and into CSV rows. A widget kind
 * describes its variable with serialCommandCall, picking the type index through serialNumberValue
 * or the text mode through serialTextModeOfEncoding; serialCommandFrame then encodes the value and
 * adds CRC and length. All functions here work on their arguments alone and keep no state.
 */
#include "exports/serialcommand.h"

#include "foundation/common/checksum.h"
#include "foundation/common/hextext.h"
#include "foundation/common/serialcodec.h"
#include "foundation/fontbin.h"
#include "foundation/textrender.h"

// The columns must stay in the order of SerialCommandRecord::fields(), which fills the rows.
const char serialCommandCsvHeader[] = "Page,WidgetName,Name    ,Header,Length,Cmd,Addr,Data,CRC\n";

namespace {

QString withoutWhitespace(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) out.append(c);
    return out;
}

QString numberData(const QString &value, int typeIndex)
{
    switch (typeIndex) {
    case SerialChar: return decimalListToHexI8(value);
    case SerialShort: return decimalListToHexI16(value);
    case SerialInt: return decimalListToHexI32(value);
    case SerialUChar: return decimalListToHexU8(value);
    case SerialUShort: return decimalListToHexU16(value);
    case SerialUInt: return decimalListToHexU32(value);
    case SerialLongLong: return decimalListToHexI64(value);
    default: return QString();
    }
}

QString textData(const QString &value, int mode)
{
    QString digits;
    // Big5 is not a mode of the serial codec, so its bytes come from the font code page conversion
    // instead.
    if (mode == SerialTextBig5) digits = QString::fromLatin1(codePageBytes(value, FontBig5).toHex().toUpper());
    else digits = withoutWhitespace(textToHexBytes(value, mode));
    if (mode == EncodingUtf16) return digits + QStringLiteral("0000");
    // The padding fills the data to whole 16-bit words: 3 bytes get one zero byte and 2 bytes get
    // two, so both end at 4.
    return digits + ((digits.size() / 2) % 2 ? QStringLiteral("00") : QStringLiteral("0000"));
}

} // namespace

SerialCommandRecord serialCommandFrame(const QString &page, const QString &name, const QString &widgetName,
                                       const QString &value, const QString &addr, int valueKind, int typeIndex)
{
    SerialCommandRecord r;
    r.page = page;
    r.widgetName = widgetName;
    r.name = name;
    r.header = QStringLiteral("5AA5");
    r.cmd = QStringLiteral("10");
    r.addr = addr;
    r.data = withoutWhitespace(valueKind == SerialNumber ? numberData(value, typeIndex) : textData(value, typeIndex));
    // The CRC runs over command, address and data, so all three must be final here; header and
    // length stay out of it.
    const uint16_t crc = crc16ModbusHex(withoutWhitespace(r.cmd + r.addr + r.data));
    // Low byte first, with the "0x" cut off each part: a CRC of 0x1234 becomes "3412".
    r.crc = toHexText(crc & 0xFF, 2).mid(2) + toHexText(crc >> 8, 2).mid(2);
    // The length counts the CRC too, so it comes last. One word of data gives 1 + 2 + 2 + 2 = 7
    // bytes, written "07"; 26 bytes give "1a".
    const int n = serialFrameLength(r);
    r.length = n < 16 ? QStringLiteral("0") + QString::number(n, 16).toUpper() : QString::number(n, 16);
    return r;
}

int serialFrameLength(const SerialCommandRecord &record)
{
    return withoutWhitespace(record.cmd + record.addr + record.data + record.crc).size() / 2;
}

QString serialCommandRowText(const SerialCommandRecord &record)
{
    return record.fields().join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString serialCellText(const QString &text)
{
    QString cell = text;
    // Each character is replaced by itself, so a CR LF pair becomes two blanks.
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell;
}

QString serialPageText(int pagePosition)
{
    return QStringLiteral("Page") + toDecimalText(pagePosition);
}

QString serialAddressText(uint16_t address)
{
    return toHexText(address, 4).mid(2);
}

SerialCommandCall serialCommandCall(int pagePosition, const WidgetCommon &head, const QString &value, uint16_t address,
                                    int valueKind, int typeIndex)
{
    SerialCommandCall call;
    call.page = serialPageText(pagePosition);
    call.name = head.name;
    call.widgetName = head.objectName;
    call.value = value;
    call.addr = serialAddressText(address);
    call.valueKind = valueKind;
    call.typeIndex = typeIndex;
    return call;
}

int serialTextModeOfEncoding(uint8_t encoding)
{
    switch (encoding) {
    case FontGb2312:
    case FontAscii: return EncodingGB2312;
    case FontBig5: return SerialTextBig5;
    case FontUnicode:
    case FontUnicodeWidths:
    case FontListed: return EncodingUtf16;
    default: return EncodingGBK;
    }
}

SerialNumberValue serialNumberValue(const QString &dataType, const QString &value)
{
    // The names stand in the order of SerialDataType, since the loop uses the enum value as the
    // index.
    static const char *const widths[] = {"char", "short", "int", "uchar", "ushort", "uint", "longlong"};
    for (int index = SerialChar; index <= SerialLongLong; ++index)
        if (dataType == QLatin1String(widths[index])) return {value, index};
    const bool signedHigh = dataType == QLatin1String("char_H8");
    if (signedHigh || dataType == QLatin1String("uchar_H8")) {
        bool ok = false;
        const int number = value.trimmed().toInt(&ok);
        const bool inRange = ok && (signedHigh ? number >= -128 && number <= 127 : number >= 0 && number <= 255);
        // Narrowing to a byte first keeps the sign bits out: char_H8 -1 becomes 0xFF, then 65280,
        // sent as FF00. The result is typed as unsigned because it can exceed 32767.
        return {QString::number(inRange ? uint16_t(uint8_t(number) << 8) : 0), SerialUShort};
    }
    return {value, SerialShort};
}
