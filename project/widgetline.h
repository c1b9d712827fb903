#pragma once
// The grammar of the page-file lines: a head, ":", then fields, each followed
// by its separator. One writer and one reader serve the widget line of every
// kind, the page record line and the page-list entries.
//
// Reading never fails. The reader works on the line's UTF-8 bytes. The head is
// everything before the first ":"; each field starts after the byte that ended
// the one before and runs to its terminator, a zero byte or the end of the
// line. A bounded reader keeps at most bound - 1 bytes of the head and of each
// field (the bound counts the terminator), cut on a character boundary; the
// rest of an over-long field is skipped. A field past the end of the line is
// empty, and an empty field takes the empty value of its form. Characters
// after the last field read are ignored.
//
// Nothing is escaped on writing: a plain text must hold no "," and no ";"
// (refusing such input is the table read-back's job), a minus sign of a
// digits-only field is lost on reading, and hex without "x" reads 0.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// How a field is written and read back.
enum class LineForm : uint8_t {
    Decimal,       // written signed; read: its digits only (a sign is lost, "-5" is 5); no digit: the empty number
    SignedDecimal, // written signed; read: its digits and "-" as one signed number, 0 when that is no number;
                   // nothing collected: the empty number
    WholeDecimal,  // written signed; read: the whole field as one decimal number with an optional sign,
                   // 0 for anything else ("5a", "1-2", empty)
    Hex4,          // "0x" + 4 upper-case hex digits (more when wider); read: the hex digits after the first
                   // "x" or "X", 0 without one; empty: the empty number
    Colour,        // "0x" + 6 hex digits; read as Hex4
    Address,       // "0x" + 4 hex digits; read: empty is 0xFFFF (no address), else as Hex4
    PairingLink,   // "0x" + 4 hex digits; read: empty or without "x" is 0xFFFF; any other value above
                   // 0x7FFF is 0x7FFF
    Text,          // as stored; read: the field's bytes as UTF-8; empty: the empty text
    HexText,       // "*Hex:" + the hex pairs of the UTF-8 bytes; read: decoded up to a zero byte (a field
                   // without "*Hex:" is itself the text); empty: the empty text
    Switch,        // as stored; read: exactly "Enable" stays, anything else is "Disable"
    Name,          // as stored; read: empty is the head (the widget's objectName)
    Lock,          // decimal; read: digits, low 16 bits; 0, empty or missing is 1
};

// What ends a field for the reader (a zero byte and the end of the line
// always do).
enum class FieldEnd : uint8_t { Comma, CommaOrSemicolon, Semicolon };

// One field's value: number for the numeric forms, text for the others.
struct FieldValue {
    int64_t number = 0;
    QString text;
};

// Reader bounds: 1,024 bytes for most kinds, 16,384 for those with long
// texts; 0 reads fields of any length (page record line, page list).
constexpr int shortFieldBound = 1024;
constexpr int longFieldBound = 16384;
constexpr int unboundedFields = 0;

// True for the forms whose value is a text.
bool isTextForm(LineForm form);
// The field as written.
QString encodeField(LineForm form, const FieldValue &value);

// A number outside low..high is put at the nearer end, so a record member
// holds exactly what was read and writes it back as the same text; true when
// it was moved.
bool clampToRange(FieldValue &value, int64_t low, int64_t high);
// The log line of a clamped field: "<widget>: <field> <value> is out of
// range, read as <kept>".
QString outOfRangeWarning(const QString &widget, const QString &field, int64_t value, int64_t kept);
// The value of a field text as the reader cut it. head is what an empty Name
// reads as; emptyNumber and emptyText stand in for an empty numeric or text
// field of the forms that have no fixed empty value.
FieldValue decodeField(LineForm form, const QString &field, const QString &head = QString(), int64_t emptyNumber = 0,
                       const QString &emptyText = QString());

class LineReader {
public:
    // What a line without ":" holds: no field at all (widget and page record
    // lines), or fields from its first byte on (page-list entries). Its head
    // is empty either way.
    enum class NoColon { NoFields, FieldsFromStart };

    explicit LineReader(const QString &line, int fieldBound = shortFieldBound, NoColon noColon = NoColon::NoFields);

    // Text before the first ":", bounded like a field.
    const QString &head() const { return headText; }
    // The next field's text; empty once the line has ended.
    QString next(FieldEnd end);
    // The next field read in its form.
    FieldValue next(LineForm form, FieldEnd end, int64_t emptyNumber = 0, const QString &emptyText = QString());

private:
    int cutOf(int start, int stop) const;
    QString take(int start, int stop) const;
    int fieldStop(FieldEnd end) const;

    QByteArray bytes;
    int pos;
    int bound;
    QString headText;
    QString number; // the text of the last number read
};

class LineWriter {
public:
    // The line begins with head and ":".
    explicit LineWriter(const QString &head);

    // Appends a field followed by its separator.
    LineWriter &add(const QString &fieldText, char separator = ',');
    LineWriter &add(LineForm form, const FieldValue &value, char separator = ',');

    // The line as added.
    QString text() const;
    // The line with its last separator made ";" (the widget-line form).
    QString widgetLine() const;

private:
    QString line;
};

// A widget's line in a list is the first that begins with its name and ":"
// (so label_1 never finds the line of label_10); -1 when there is none.
int widgetLineIndex(const QStringList &lines, const QString &name);
// Puts line in place of the widget's line, or appends it when there is none.
void putWidgetLine(QStringList &lines, const QString &name, const QString &line);
