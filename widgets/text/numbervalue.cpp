/*
 * Turns the start value text of a decimal number into the forms needed elsewhere: cleaned text, a
 * scaled 64-bit integer, bytes in the variable image, preview digits and list rows. The text is
 * cleaned first by normaliseNumberFields, and fixedPointValue then scales it, so the serial
 * command row and the callers of putNumberRecord can work from one integer. putNumberRecord writes
 * the record, then the start value, then the parameter block. The functions keep no state of their
 * own; the screen rotation and the variable image are shared with the rest of the program.
 */
#include "widgets/text/numbervalue.h"

#include "exports/variablerows.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"

#include <QByteArray>
#include <algorithm>

namespace {

// Text that toLongLong refuses counts as 0: an empty string, a lone "-", a leading "." or a number
// beyond 64 bits.
int64_t decimalOf(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// v x 10^d; an overflow wraps as the module's arithmetic does.
int64_t scaled(int64_t v, int d)
{
    // Multiplying unsigned keeps the wrap defined, since signed overflow is undefined behaviour in
    // C++.
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < d; ++i) u *= 10u;
    return static_cast<int64_t>(u);
}

} // namespace

QString numberCharacters(const QString &field)
{
    // Unwanted characters are skipped, not treated as an end: "1a2.5.7" gives "12.5". A "-" counts
    // while nothing has been kept, so "x-5" gives "-5" but "5-3" gives "53".
    QString kept;
    bool point = false;
    for (const QChar c : field) {
        if (c.isDigit() && c.unicode() < 0x80) kept += c;
        else if (c == QLatin1Char('-') && kept.isEmpty()) kept += c;
        else if (c == QLatin1Char('.') && point) break;
        else if (c == QLatin1Char('.')) {
            point = true;
            kept += c;
        }
    }
    return kept;
}

int64_t fixedPointValue(const QString &text, int decimalDigit)
{
    const int point = text.indexOf(QLatin1Char('.'));
    if (point <= 0) return scaled(decimalOf(text), decimalDigit);
    const QString integerPart = text.left(point);
    const QString fractionPart = text.mid(point + 1);
    // The loops below count the fraction's characters, not its value, so leading zeros keep their
    // place. "1.05" has fraction 5 in two characters: one decimal divides once and gives 10, three
    // decimals multiply once and give 1050.
    int64_t fraction = decimalOf(fractionPart);
    for (int i = decimalDigit; i < fractionPart.size(); ++i) fraction /= 10;
    for (int i = fractionPart.size(); i < decimalDigit; ++i) fraction = scaled(fraction, 1);
    const int64_t whole = scaled(decimalOf(integerPart), decimalDigit);
    // The sign comes from the text because "-0" parses to plain 0. "-0.5" with one decimal is then
    // 0 - 5 = -5, and "-12.345" with two is -1200 - 34 = -1234.
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    return static_cast<int64_t>(negative ? uint64_t(whole) - uint64_t(fraction) : uint64_t(whole) + uint64_t(fraction));
}

uint16_t byteLengthOfType(const QString &dataType)
{
    switch (dataTypeCode(dataType)) {
    case 0x80:
    case 0x00: return 1;
    case 0x82:
    case 0x02: return 4;
    case 0x83: return 8;
    // Code 4 lands here too and counts its whole word, although putNumberStartValue writes a
    // single byte for it.
    default: return 2;
    }
}

bool putNumberStartValue(const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t value,
                         const StartValueMessages &messages)
{
    const int code = dataTypeCode(dataType) & 0x7F;
    const int width = code == 0 || code == 4 ? 1 : code == 1 ? 2 : code == 2 ? 4 : 8;
    const int start = 2 * int(writeAddr);
    // Addresses count words, so the byte offset is twice writeAddr. A one-byte value is checked as
    // a full word, whichever half it goes into.
    if (start + std::max(width, 2) - 1 >= variableImageSize) {
        const char *message = width == 2 || width == 4 ? messages.twoOrFourBytes : messages.oneOrEightBytes;
        reportCompileProblem(objectName, QString::fromUtf8(message));
        return false;
    }
    const uint64_t bits = static_cast<uint64_t>(value);
    QByteArray bytes(width, '\0');
    // Fills from the last byte backwards, so 0x1234 in two bytes becomes 12 34. Higher bits than
    // the width holds are dropped: 300 in one byte leaves 0x2C.
    for (int i = 0; i < width; ++i) bytes[width - 1 - i] = char((bits >> (8 * i)) & 0xFF);
    return putVariableBytes(start + (code == 0 ? 1 : 0), bytes);
}

QString numberDigitText(const QString &value, const QString &dataType, int integerDigit, int decimalDigit,
                        bool leadingZero)
{
    const int code = dataTypeCode(dataType) & 0x7F;
    const int budget = code == 0 ? 3 : code == 1 ? 5 : code == 2 ? 10 : 20;
    const int point = value.indexOf(QLatin1Char('.'));
    const bool split = point > 0;
    const QString integerPart = split ? value.left(point) : value;
    const QString fraction = split ? value.mid(point + 1) : QString();

    // With a two-byte type the budget is 5: four integer and two decimal digits exceed it, so 5 -
    // 2 = 3 integer digits remain.
    const int k = integerDigit + decimalDigit < budget ? integerDigit
                  : decimalDigit < budget              ? budget - decimalDigit
                                                       : 1;
    // The digits alone: the shared helper keeps a leading "-".
    QString text = digitsOfTail(integerPart, k).remove(QLatin1Char('-'));
    // Padding goes up to integerDigit, not to the reduced k: the text "12" with integerDigit 4
    // becomes "0012".
    if (leadingZero && text.size() < integerDigit) text.prepend(QString(integerDigit - text.size(), QLatin1Char('0')));
    if (decimalDigit == 0) return text;
    return text + QLatin1Char('.') + fraction.left(decimalDigit).leftJustified(decimalDigit, QLatin1Char('0'));
}

ScreenPoint alignedTextAnchor(const WidgetCommon &widget, int alignment)
{
    uint16_t x = uint16_t(widget.X);
    if (alignment == 1) x = uint16_t(x + widget.W / 2);
    else if (alignment == 2) x = uint16_t(x + widget.W);
    // Alignment is applied before rotation, because W runs along the unrotated X axis. X 100 and W
    // 50 give 125 for the middle and 150 for the right end.
    return rotatePointForScreen(ScreenPoint{x, uint16_t(widget.Y)}, rotatePanelWidth, rotatePanelHeight,
                                screenRotation);
}

// Without the cleaning, a field such as "12px" would fail to parse and start at 0. Running it
// twice changes nothing.
void normaliseNumberFields(QString &dataType, QString &defaultNumber)
{
    if (dataType == QLatin1String("long")) dataType = QStringLiteral("longlong");
    defaultNumber = numberCharacters(defaultNumber);
}

SerialCommandCalls numberSerialCommandRows(int pagePosition, const WidgetCommon &head, const QString &dataType,
                                           const QString &defaultNumber, int decimalDigit, uint16_t writeAddr)
{
    const SerialNumberValue v =
        serialNumberValue(dataType, QString::number(fixedPointValue(defaultNumber, decimalDigit)));
    return {serialCommandCall(pagePosition, head, v.value, writeAddr, SerialNumber, v.typeIndex)};
}

QString numberVariableListRowOf(int pagePosition, const WidgetCommon &head, uint16_t writeAddr, uint16_t byteLength,
                                uint16_t parameterAddr, int blockLength, const QString &dataType)
{
    return variableListRow(pagePosition, head.objectName, head.name,
                           {hexCell(writeAddr), toDecimalText(byteLength), hexCell(parameterAddr),
                            toDecimalText(blockLength), toHexText(uint32_t(dataTypeCode(dataType)), 2)});
}

void putNumberRecord(RecordWriter &out, const QByteArray &flash, bool vice, const NumberRecordForm &form,
                     const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t startValue,
                     uint16_t parameterAddr)
{
    // The start value's result is ignored, so one outside the image still leaves the record and
    // its block to be handled. The block is cut from flash in page order for both forms.
    if (vice) putViceRecord(out, flash, form.pairingLink);
    else out.bytes(flash);
    putNumberStartValue(objectName, writeAddr, dataType, startValue, form.startMessages);
    putRecordBlock(objectName, parameterAddr, static_cast<uint8_t>(form.blockBytes), flash, form.blockBytes,
                   form.blockMessage);
}
