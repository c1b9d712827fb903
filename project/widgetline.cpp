/*
 * Reads and writes the one-line text form of a widget: a head, a colon, then fields closed by
 * separators. LineReader walks the UTF-8 bytes of a line and passes each field to decodeField,
 * which gives empty or malformed text a defined value; LineWriter builds a line through
 * encodeField. Fields carry no names, so calls to next and add must follow the order of the fields
 * in the line. The list functions find a widget's line by its head.
 */
#include "project/widgetline.h"

#include "foundation/common/hextext.h"
#include "foundation/valuenames.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString enableText = QStringLiteral("Enable");
const QString disableText = QStringLiteral("Disable");

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// A zero byte ends a field whatever separator the caller asks for.
bool endsField(char byte, FieldEnd end)
{
    switch (byte) {
    case '\0': return true;
    case ',': return end != FieldEnd::Semicolon;
    case ';': return end != FieldEnd::Comma;
    default: return false;
    }
}

// Digits and "-" of the field as one signed number; emptyNumber when there
// are none, 0 when they make no number.
int64_t signedDecimalOf(const QString &field, int64_t emptyNumber)
{
    // Other characters are skipped, so "a-12b" gives -12; "1-2" keeps its inner minus, fails to
    // convert and gives 0.
    QString collected;
    for (const QChar c : field) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || u == '-') collected.append(c);
    }
    if (collected.isEmpty()) return emptyNumber;
    bool ok = false;
    const qlonglong value = collected.toLongLong(&ok);
    return ok ? value : 0;
}

// The whole field as one signed decimal number; 0 when it is not one.
int64_t wholeDecimalOf(const QString &field)
{
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// Lets decodeField tell a field without digits, which takes the empty number, from one that says
// 0.
bool hasDigit(const QString &field)
{
    for (const QChar c : field)
        if (c.unicode() >= '0' && c.unicode() <= '9') return true;
    return false;
}

} // namespace

bool isTextForm(LineForm form)
{
    switch (form) {
    case LineForm::Text:
    case LineForm::HexText:
    case LineForm::Switch:
    case LineForm::Name: return true;
    default: return false;
    }
}

QString encodeField(LineForm form, const FieldValue &value)
{
    switch (form) {
    case LineForm::Decimal:
    case LineForm::SignedDecimal:
    case LineForm::WholeDecimal:
    case LineForm::Lock: return QString::number(value.number);
    case LineForm::Hex4:
    case LineForm::Address:
    case LineForm::PairingLink: return toHexText(static_cast<uint32_t>(value.number), 4);
    case LineForm::Colour: return toHexText(static_cast<uint32_t>(value.number), 6);
    case LineForm::HexText: return textToHexField(value.text);
    case LineForm::Text:
    case LineForm::Switch:
    case LineForm::Name: return value.text;
    }
    return QString();
}

// True only when the number was changed. The old number is overwritten, so a caller that wants to
// report it must copy it first.
bool clampToRange(FieldValue &value, int64_t low, int64_t high)
{
    const int64_t kept = std::min(std::max(value.number, low), high);
    if (kept == value.number) return false;
    value.number = kept;
    return true;
}

QString outOfRangeWarning(const QString &widget, const QString &field, int64_t value, int64_t kept)
{
    return QCoreApplication::translate("QObject", "%1: %2 %3 is out of range, read as %4")
        .arg(widget, field, QString::number(value), QString::number(kept));
}

FieldValue decodeField(LineForm form, const QString &field, const QString &head, int64_t emptyNumber,
                       const QString &emptyText)
{
    FieldValue v;
    switch (form) {
    case LineForm::Decimal: v.number = hasDigit(field) ? digitCharactersToInt(field) : emptyNumber; break;
    case LineForm::SignedDecimal: v.number = signedDecimalOf(field, emptyNumber); break;
    case LineForm::WholeDecimal: v.number = wholeDecimalOf(field); break;
    case LineForm::Hex4:
    // The cast through uint32_t keeps a hex value with its top bit set from becoming a negative
    // 64-bit number.
    case LineForm::Colour: v.number = field.isEmpty() ? emptyNumber : static_cast<uint32_t>(hexTextToInt(field)); break;
    // An empty address reads as 0xFFFF; the caller's emptyNumber is not used here.
    case LineForm::Address: v.number = field.isEmpty() ? 0xFFFF : static_cast<uint32_t>(hexTextToInt(field)); break;
    case LineForm::PairingLink: {
        const uint32_t link = static_cast<uint32_t>(hexTextToAddr(field));
        // 0xFFFF passes unchanged, and any other link above 0x7FFF is held at that limit: 0x8000
        // becomes 0x7FFF.
        v.number = (link != 0xFFFFu && link > 0x7FFFu) ? 0x7FFF : link;
        break;
    }
    case LineForm::Lock: {
        // Only the low 16 bits count, and a lock of 0 is read as 1, so 65536 also ends up as 1.
        const uint32_t lock = static_cast<uint32_t>(digitCharactersToInt(field)) & 0xFFFFu;
        v.number = lock == 0 ? 1 : lock;
        break;
    }
    case LineForm::Text: v.text = field.isEmpty() ? emptyText : field; break;
    case LineForm::HexText: v.text = field.isEmpty() ? emptyText : hexFieldToText(field); break;
    // Anything but the exact word "Enable" reads as disabled, an empty field included.
    case LineForm::Switch: v.text = field == enableText ? enableText : disableText; break;
    case LineForm::Name: v.text = field.isEmpty() ? head : field; break;
    }
    return v;
}

LineReader::LineReader(const QString &line, int fieldBound, NoColon noColon)
    : bytes(line.toUtf8()), pos(0), bound(fieldBound)
{
    const int colon = bytes.indexOf(':');
    if (colon < 0) {
        // A position one past the size means that no field is left. Starting at 0 instead reads
        // the whole line as fields, with an empty head.
        pos = noColon == NoColon::NoFields ? bytes.size() + 1 : 0;
        return;
    }
    headText = take(0, colon);
    pos = colon + 1;
}

int LineReader::cutOf(int start, int stop) const
{
    int cut = stop;
    // A field keeps at most bound - 1 bytes, and a bound of 0 sets no limit. With a bound of 8 and
    // three-byte characters the cut at byte 7 falls inside the third one and moves back to 6,
    // keeping two.
    if (bound > 0 && cut - start > bound - 1) {
        cut = start + bound - 1;
        // Never split a character: a cut inside one drops the whole character.
        while (cut > start && isUtf8Continuation(bytes.at(cut))) --cut;
    }
    return cut;
}

QString LineReader::take(int start, int stop) const
{
    return QString::fromUtf8(bytes.constData() + start, cutOf(start, stop) - start);
}

int LineReader::fieldStop(FieldEnd end) const
{
    int stop = pos;
    while (stop < bytes.size() && !endsField(bytes.at(stop), end)) ++stop;
    return stop;
}

QString LineReader::next(FieldEnd end)
{
    // A position equal to the size still yields one empty field: after "A:1," has given "1", the
    // next call returns the empty text behind the comma, and only then is the line used up.
    if (pos > bytes.size()) return QString();
    const int stop = fieldStop(end);
    const QString field = take(pos, stop);
    // Moves on from the separator, not from the cut, so the rest of a shortened field is not taken
    // for the next one.
    pos = stop + 1;
    return field;
}

FieldValue LineReader::next(LineForm form, FieldEnd end, int64_t emptyNumber, const QString &emptyText)
{
    // A read past the end must also go this way: the text overload returns an empty field there,
    // while the code below would work out a negative length.
    if (isTextForm(form) || pos > bytes.size()) return decodeField(form, next(end), headText, emptyNumber, emptyText);
    // A number's text goes into the one buffer the reader keeps: the line's
    // many numbers cost no text of their own.
    const int stop = fieldStop(end);
    const int cut = cutOf(pos, stop);
    const char *from = bytes.constData() + pos;
    const int length = cut - pos;
    // ASCII bytes map one to one to characters and can be copied; other bytes need real decoding.
    if (std::all_of(from, from + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        number.resize(length);
        QChar *to = number.data();
        for (int k = 0; k < length; ++k) to[k] = QLatin1Char(from[k]);
    } else {
        number = QString::fromUtf8(from, length);
    }
    pos = stop + 1;
    return decodeField(form, number, headText, emptyNumber, emptyText);
}

LineWriter::LineWriter(const QString &head) : line(head + QLatin1Char(':')) {}

LineWriter &LineWriter::add(const QString &fieldText, char separator)
{
    line += fieldText;
    line += QLatin1Char(separator);
    return *this;
}

LineWriter &LineWriter::add(LineForm form, const FieldValue &value, char separator)
{
    return add(encodeField(form, value), separator);
}

QString LineWriter::text() const
{
    return line;
}

QString LineWriter::widgetLine() const
{
    QString out = line;
    // The separator after the last field gives way to the closing semicolon: "A:1,2," becomes
    // "A:1,2;". Without fields the colon stays, giving "A:;".
    if (!out.endsWith(QLatin1Char(':'))) out.chop(1);
    out += QLatin1Char(';');
    return out;
}

int widgetLineIndex(const QStringList &lines, const QString &name)
{
    // The colon belongs to the key, so that a search for "A1" does not stop at the line of "A10".
    const QString key = name + QLatin1Char(':');
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(key)) return i;
    return -1;
}

// Replaces the first line with this head in its place, which keeps the order of the list; a new
// name goes to the end.
void putWidgetLine(QStringList &lines, const QString &name, const QString &line)
{
    const int index = widgetLineIndex(lines, name);
    if (index >= 0) lines[index] = line;
    else lines.append(line);
}
