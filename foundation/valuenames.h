#pragma once
// Value names of the page-file lines and the parameter table, turned into the
// codes of the flash widget records, and the numbers written into file and
// widget names. Every lookup is exact and case-sensitive; a name outside its
// table gives that table's fallback code, and a name without the expected
// number gives -1. These fallbacks are part of the stored formats.

#include <QString>
#include <QStringList>
#include <cstdint>

// The nine alignment names, code 0..8: "Left", "Middle", "Right", "T-Left",
// "T-Middle", "T-Right", "B-Left", "B-Middle", "B-Right".
const QStringList &alignmentNames();
// The first three ("Left", "Middle", "Right").
const QStringList &horizontalAlignmentNames();
// Name of an alignment code 0..8; "" outside.
QString alignmentName(int code);

// Data-type byte of a variable: bit 7 marks the signed types, "bit0".."bit15"
// are 0x40..0x4F. Fallback 0x01 ("ushort").
int dataTypeCode(const QString &name);
// Picture format code; "RGB888" shares the code of "RGB565". Fallback 32.
int imageFormatCode(const QString &name);

// Position lookups; the fallback is noted where it is not 0.
int alignmentIndex(const QString &name);           // the nine alignment names
int horizontalAlignmentIndex(const QString &name); // "Left", "Middle", "Right"
int directionIndex(const QString &name);           // "L_to_R", "R_to_L", "U_to_D", "D_to_U"
int scrollAxisIndex(const QString &name);          // vertical 0, anything else 1
int digitModeIndex(const QString &name);           // "Null", "FontNum", "IconNum"
int rtcFormatIndex(const QString &name);           // the twelve date and time formats
int timerFormatIndex(const QString &name);         // "NULL", "HH:MM:SS", "HH:MM", "MM:SS", "SS"
int gifEndModeIndex(const QString &name);          // fallback 2 ("Disappear")
int videoModeIndex(const QString &name);
int needleTypeIndex(const QString &name);

// Only the exact texts count as on.
bool isEnableText(const QString &text);
bool isTrueText(const QString &text);

// Four digits among the first five characters ("_" ends the scan): 0..9999, else -1.
int leadingFourDigitNumber(const QString &fileName);
// Two digits among the first three characters: 0..99, else -1 (font ids).
int leadingTwoDigitNumber(const QString &fileName);
// The first eight digit characters of the text as one number; -1 without a digit.
int numberInText(const QString &text);
// All digit characters of the text as one signed 32-bit number, others
// skipped; 0 without a digit or when the digits do not fit.
int32_t digitCharactersToInt(const QString &text);

// "/" is the only separator. Parts of any length are kept whole.
QString dirPartOfPath(const QString &path);
QString fileNameOfPath(const QString &path);
