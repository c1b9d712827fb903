#pragma once
// The serial command a host would send for a read or a write of the
// variable table, as one line of text (nothing is sent), and the data that
// goes into it.
//
// A line is "header length command address data [crc]": command 03 reads and
// 10 writes; the address is the typed address text without its first two
// characters; the length counts the bytes of command, address, data and CRC
// (one hex digit gets a leading 0 and upper case, more digits come lower
// case); the CRC-16/MODBUS of command, address and data goes low byte first.

#include <QString>

QString commandPreviewText(const QString &header, bool crcOn, bool write, const QString &addressText,
                           const QString &dataHex);

// The hex text of a value list in the type's width (4 digits for 8- and
// 16-bit types, 8 for 32-bit, 16 for longlong), blanks between byte pairs;
// values out of the type's range give zeros. Empty for no number type.
QString valueListHex(const QString &decimalList, int type);
// The decimal value list of a hex text read in groups of the type's width.
QString hexToValueList(const QString &hex, int type);
// The hex bytes of a text in its encoding, with its terminator: one zero
// byte after an odd count, two after an even one.
QString textDataHex(const QString &text, int encoding);
// The data of a read: the words the value takes, four hex digits.
QString readPreviewData(const QString &value, int type, int encoding);

// What a write from the form or a row stores and previews, from its data
// text. "0x" (else "0X") marks hex data: numbers are read in groups of
// their width (the preview shows them re-formatted, or as typed when
// asTyped), texts as hex bytes of the encoding with every NUL dropped. A
// second marker after the first is not a write. Empty text: no write.
struct WriteData {
    bool writes = false;
    QString text;
    QString previewData;
};
WriteData writeDataOf(const QString &data, int type, int encoding, bool asTyped);
