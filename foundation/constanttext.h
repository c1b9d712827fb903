#pragma once
// Readers of the static text table Constant_text.csv: one constant per line,
// its number first, then text, colour and font per language, "," between.
// Lines that are not valid UTF-8 are read as GBK (and back).

#include <QList>
#include <QString>
#include <QStringList>

// Most constants the readers hold; higher numbers are skipped with a log line.
constexpr int maxConstantTexts = 65535;

// A field of the table (number, font) as a decimal number; 0 when it is none.
int constantTextDecimal(const QString &field);

// The decoded lines of the file, CR and LF removed; none when it cannot be read.
QStringList readConstantTextLines(const QString &path);
// The same into lines; false (no lines) when the file cannot be opened.
// Other files of the project that switch codec line by line read the same way.
bool readConstantTextLines(const QString &path, QStringList *lines);

// Field 0 of every line, in file order.
QStringList readCsvFirstColumn(const QString &path);
// Field 0 of the last line as a decimal number (0 when none).
int constantTextLastNumber(const QString &path);
// For language 0, 1, ... languageCount-1 and constant 1..N, the four texts
// number, text, colour, font: entry (k, c, j) at 4 * (N * k + c - 1) + j.
// N is the last line's number, at most maxConstantTexts.
QStringList readConstantTextRows(const QString &path);
// Field 0 of every line as a decimal number (0 when none), one per line.
QList<int> readConstantTextNumbers(const QString &path);

// Appends a constant to the file as the static text editor writes a row:
// the number after the last line's, then for each of languages (1..32) the
// text ("*Hex:"), the colour ("0x" and six hex digits) and the font id. A
// file not there yet is begun with the UTF-8 byte-order mark; the lines
// already there are kept byte for byte. Returns the new number, or 0 when
// the file could not be written (it is then as it was) or no number is left.
int appendConstantText(const QString &path, const QString &text, uint32_t colour, int fontId, int languages);
