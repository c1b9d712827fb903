#pragma once
// Conversions between what a person types (text, decimal lists) and the hex
// byte text of the serial protocol ("00 41 00 42"). Malformed input yields
// zero values or empty texts; nothing here fails.

#include <QString>

enum TextEncodingMode {
    EncodingGB2312 = 0,
    EncodingGBK = 1,
    EncodingUtf16 = 2,
    EncodingUtf8 = 3,
};

QString textToHexBytes(const QString &text, int mode);
QString hexBytesToText(const QString &hex, int mode);
QString hexUnitsToText(const QString &hex);

QString decimalListToHexU8(const QString &list);
QString decimalListToHexI8(const QString &list);
QString decimalListToHexU16(const QString &list);
QString decimalListToHexI16(const QString &list);
QString decimalListToHexU32(const QString &list);
QString decimalListToHexI32(const QString &list);
QString decimalListToHexI64(const QString &list);

QString hexToDecimalListU8(const QString &hex);
QString hexToDecimalListI8(const QString &hex);
QString hexToDecimalListU16(const QString &hex);
QString hexToDecimalListI16(const QString &hex);
QString hexToDecimalListU32(const QString &hex);
QString hexToDecimalListI32(const QString &hex);
QString hexToDecimalListI64(const QString &hex);

// Bytes of text in a legacy code page: GB2312 (GBK limited to the GB2312
// rows and cells) or GBK; an unmappable character becomes "?".
QByteArray encodeGb2312(const QString &text);
QByteArray encodeGbk(const QString &text);
QString decodeGb2312(const QByteArray &bytes);
QString decodeGbk(const QByteArray &bytes);
