#pragma once
// What the kinds that show a variable as a decimal number (number,
// pngNumber, and any kind with a number of its own) share: the start value
// as its line keeps it and as the variable holds it, the variable's size by
// its data type, the digits shown, the text anchor by alignment, the paste
// rule, the rows of the serial command and variable lists, and the record
// writer's sequence.
//
// The templates take a kind's record with these members: writeAddr
// (uint16_t), dataType (the type's name), defaultNumber (the start value's
// text), decimalDigit and, for the rows, parameterAddr and byteLength.

#include "exports/serialcommand.h"
#include "foundation/common/records/displayhead.h"
#include "foundation/common/rotation.h"
#include "widgets/kindkit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// A start value field as the line reader keeps it: its ASCII digits, its
// first "." and a "-" before anything else kept; a second "." ends it.
QString numberCharacters(const QString &field);

// The start value as a fixed-point number with decimalDigit decimals in 64
// bits: the integer part times 10^decimalDigit, the fraction cut or padded
// to decimalDigit digits and added (taken off after a "-"). A text that is
// no number is 0; a "." first reads the whole text. Products wrap as
// unsigned 64-bit arithmetic does (the two's-complement bytes).
int64_t fixedPointValue(const QString &text, int decimalDigit);

// The variable's bytes by the data type's code: 1 for char and uchar, 4 for
// int and uint, 8 for longlong, else 2.
uint16_t byteLengthOfType(const QString &dataType);

// What a start value outside the variable image reports, by its width: one
// or eight bytes, and two or four.
struct StartValueMessages {
    const char *oneOrEightBytes;
    const char *twoOrFourBytes;
};

// The start value at writeAddr, most significant byte first, by the type
// code with bit 7 cleared: code 0 one byte into the word's low byte, code 4
// ("_H8") one byte into its high byte, code 1 two bytes, code 2 four, any
// other eight. A value whose last byte (the word's, for one byte) would not
// lie below variableImageSize writes nothing and is reported; false then.
bool putNumberStartValue(const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t value,
                         const StartValueMessages &messages);

// --- Digits, anchor and the line's normal form --------------------------------

// The digits shown for a start value text (as numberCharacters keeps it):
// its integer digits cut from the right to integerDigit, or fewer where
// integerDigit + decimalDigit pass the type's budget (3 digits for one byte,
// 5 for two, 10 for four, 20 for eight; at least one), padded with zeros to
// integerDigit when leadingZero, then "." and exactly decimalDigit fraction
// digits (cut, or padded with zeros) when decimalDigit is not 0. No sign.
QString numberDigitText(const QString &value, const QString &dataType, int integerDigit, int decimalDigit,
                        bool leadingZero);

// Where a text of a widget is anchored on the module's screen: the left end
// (alignment 0), the middle (1) or the right end (2, any other: left) of the
// widget's top edge, in 16 bits, rotated for the panel.
ScreenPoint alignedTextAnchor(const WidgetCommon &widget, int alignment);

// The line reader's normal form of a number's fields: dataType "long" reads
// as "longlong", the start value keeps its number characters.
void normaliseNumberFields(QString &dataType, QString &defaultNumber);
template <class R>
void normaliseNumberRecord(R &record)
{
    normaliseNumberFields(record.dataType, record.defaultNumber);
}

// --- The paste rule -------------------------------------------------------------

// A pasted number's variable moves to the first free address, taking as many
// words as its type (KindRoles::pasteAddresses).
template <class R>
int numberPasteWords(const R &record)
{
    return dataTypeWords(record.dataType);
}
template <class R>
void numberPasteAssign(R &record, uint16_t first)
{
    record.writeAddr = first;
}

// --- Roles ------------------------------------------------------------------------

template <class R>
SerialCommandCalls numberSerialRows(int pagePosition, const R &record);

// The roles every number kind takes alike: the paste rule above, writeAddr
// as the C header's address and the serial command list's row below.
template <const auto &Kit>
KindRoles<Kit> numberVariableRoles()
{
    using R = typename std::decay_t<decltype(Kit)>::Record;
    KindRoles<Kit> roles;
    roles.template pasteAddresses<numberPasteWords<R>, numberPasteAssign<R>>()
        .template headerAddress<&R::writeAddr>()
        .template serialCommandRows<numberSerialRows<R>>();
    return roles;
}

// --- Rows of the lists ------------------------------------------------------------

// The serial command list's row of a number: the start value the image holds
// (defaultNumber scaled by decimalDigit), sent at writeAddr by the type's width.
SerialCommandCalls numberSerialCommandRows(int pagePosition, const WidgetCommon &head, const QString &dataType,
                                           const QString &defaultNumber, int decimalDigit, uint16_t writeAddr);
template <class R>
SerialCommandCalls numberSerialRows(int pagePosition, const R &record)
{
    return numberSerialCommandRows(pagePosition, record, record.dataType, record.defaultNumber, record.decimalDigit,
                                   record.writeAddr);
}

// The number's row of DisplayWidget.csv: writeAddr, byteLength,
// parameterAddr, blockLength (the parameter block's bytes, in decimal) and
// the data type's code.
QString numberVariableListRowOf(int pagePosition, const WidgetCommon &head, uint16_t writeAddr, uint16_t byteLength,
                                uint16_t parameterAddr, int blockLength, const QString &dataType);
template <class R>
QString numberVariableListRow(int pagePosition, const R &record, int blockLength)
{
    return numberVariableListRowOf(pagePosition, record, record.writeAddr, record.byteLength, record.parameterAddr,
                                   blockLength, record.dataType);
}

// --- The record writer's sequence -------------------------------------------------

// How a number kind's record goes into the image: where its pairing link
// lies, the bytes of its parameter block, and the problem texts.
struct NumberRecordForm {
    U16Field pairingLink;
    int blockBytes = 0;
    StartValueMessages startMessages;
    const char *blockMessage = nullptr; // begins with ": "
};

// The record flash as the page's (vice false) or as the vice page's (its
// pairing link first), then the start value at writeAddr and the parameter
// block (when parameterAddr is not 0xFFFF); problems are reported as the
// compile reports them. The record is always written whole.
void putNumberRecord(RecordWriter &out, const QByteArray &flash, bool vice, const NumberRecordForm &form,
                     const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t startValue,
                     uint16_t parameterAddr);
