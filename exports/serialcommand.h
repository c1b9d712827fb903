#pragma once
// The serial command list SerialPortCommands.csv (the older edition: the
// workbook SerialPortCommands.xlsx): one ready write frame of the module's
// serial protocol per system variable and per widget variable, carrying the
// value the image starts with, for the developer of the host controller.
//
// A frame, read as hex bytes in column order: 5A A5, the length n of the
// bytes that follow, the command 10, the word address high byte first, the
// data, the CRC-16/MODBUS of command, address and data low byte first. The
// header and the command never follow the project's start bytes or CRC
// setting.

#include "widgets/kinds.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct SerialCommandRecord {
    QString page;       // "-" for a system variable, "Page" + the page's position for a widget's
    QString widgetName; // "SystemFunction", or the widget name
    QString name;
    QString header; // "5AA5"
    QString length; // n in hex: "0" and an upper-case digit below 16, else lower-case digits
    QString cmd;    // "10"
    QString addr;   // the caller's four hex digits, as given
    QString data;   // two upper-case hex digits per byte, no blanks
    QString crc;    // four upper-case hex digits, low byte first

    QStringList fields() const { return {page, widgetName, name, header, length, cmd, addr, data, crc}; }
};

// The CSV file's first line.
extern const char serialCommandCsvHeader[]; // "Page,WidgetName,Name    ,Header,Length,Cmd,Addr,Data,CRC\n"

// valueKind: a numeric value (a decimal number or a list of them joined by
// ","), or a text.
enum SerialValueKind { SerialText = 0, SerialNumber = 1 };
// Data-type indexes of a numeric value: each item one value of the type's
// width, most significant digit first; the 8-bit types take a word each, in
// its low byte. An item that is no number of the type, or out of its range,
// is 0; an index outside these gives no data.
enum SerialDataType {
    SerialChar = 0,
    SerialShort,
    SerialInt,
    SerialUChar,
    SerialUShort,
    SerialUInt,
    SerialLongLong,
};
// Text modes: GB2312, GBK, UTF-16 units high byte first and UTF-8 (the
// serial codec's modes), Big5 as the image holds it; any other mode GBK. A
// text ends in one zero unit in UTF-16, else in one zero byte after an odd
// count of bytes and two after an even one.
constexpr int SerialTextBig5 = 4;

// The frame of one write command. Pure: nothing is kept.
SerialCommandRecord serialCommandFrame(const QString &page, const QString &name, const QString &widgetName,
                                       const QString &value, const QString &addr, int valueKind, int typeIndex);
// n: the bytes from the command to the CRC.
int serialFrameLength(const SerialCommandRecord &record);
// The nine fields joined by "," and "\n"; nothing quoted.
QString serialCommandRowText(const SerialCommandRecord &record);
// A text cell as the lists carry it: CR and LF become blanks, so that a
// row stays one line.
QString serialCellText(const QString &text);

// --- What the kinds' rows are made of ----------------------------------------

// "Page" and the page's position in the page list, in decimal.
QString serialPageText(int pagePosition);
// The four upper-case hex digits of an address, without "0x".
QString serialAddressText(uint16_t address);
// One call for a widget: its page, name and widget name from its head.
SerialCommandCall serialCommandCall(int pagePosition, const WidgetCommon &head, const QString &value, uint16_t address,
                                    int valueKind, int typeIndex);
// The one call of a widget whose start value, the signed member Value of its
// record, goes to the address member Address as a short:
// .serialCommandRows<shortStartValueRows<&SliderRecord::defaultValue, &SliderRecord::writeAddr>>().
template <class P>
struct RecordOfMember;
template <class C, class T>
struct RecordOfMember<T C::*> {
    using type = C;
};
template <auto Value, auto Address>
SerialCommandCalls shortStartValueRows(int pagePosition, const typename RecordOfMember<decltype(Value)>::type &record)
{
    return {serialCommandCall(pagePosition, record, QString::number(record.*Value), record.*Address, SerialNumber,
                              SerialShort)};
}
// The text mode that sends a label's or textroll's text in the bytes its
// font's encoding code gives the image: 3, 6 and 9 as UTF-16, 2 as Big5,
// 4 (ASCII) as GB2312, the others by the code (0 GB2312, 1 GBK, else GBK).
int serialTextModeOfEncoding(uint8_t encoding);

// A number widget's value and data-type index by its dataType name. The nine
// names go by their own width; char_H8 and uchar_H8 put their byte in the
// high byte of the word (uchar_H8 5 gives 0500), out of range 0; any other
// name is sent as short.
struct SerialNumberValue {
    QString value;
    int typeIndex = SerialShort;
};
SerialNumberValue serialNumberValue(const QString &dataType, const QString &value);
