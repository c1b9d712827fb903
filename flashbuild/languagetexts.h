#pragma once
// The texts of the pages' language tables (MultiLanguage/PageNNNN.csv, one
// row per widget: name, writeAddr, wordLength, then one "*Hex:" text per
// language) and their bytes as the module draws them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// The row's language texts, decoded, in row order: the fields after the
// first three; an empty field is passed over, so the texts behind it move
// up one place. A zero character ends the row. Events run (user input
// excluded) after every field.
QStringList splitLanguageTexts(const QString &row);

// The text by a font's code: UTF-16 units high byte first for 3, 6 and 9,
// else GBK bytes (Big5 for 2), up to its first zero; no terminator.
QByteArray encodeLanguageText(const QString &text, uint8_t code);

// A text as a widget's variable takes it: the encoded text and two zero
// bytes, n = the smaller of that and 2 x words bytes. What does not fit
// is cut before the character that would be split, and the rest up to n
// is zero. Empty for 0 words.
QByteArray languageVariableText(const QString &text, uint8_t code, int words);

// The lines of a language table: GBK when its bytes are not valid UTF-8,
// a byte-order mark skipped, LF or CR LF line ends; none when it cannot be
// read.
QStringList readCsvLines(const QString &path);
