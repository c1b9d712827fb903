#pragma once
// Readers of the static text table Constant_text.csv: one constant per line,
// its number first, then text, colour and font per language, "," between.
// Lines that are not valid UTF-8 are read as GBK (and back).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// Most constants the readers hold; higher numbers are skipped with a log line.
constexpr int maxConstantTexts = 65535;

// A field of the table (number, font) as a decimal number; 0 when it is none.
int constantTextDecimal(const QString &field);

// The decoded lines of the file, CR and LF removed; none when it cannot be read.
// A last line without its line end reads as it will once a line follows it.
QStringList readConstantTextLines(const QString &path);
// The same into lines; false (no lines) when the file cannot be opened.
// Other files of the project that switch codec line by line read the same way.
bool readConstantTextLines(const QString &path, QStringList *lines);

// Field 0 of every line, in file order.
QStringList readCsvFirstColumn(const QString &path);
// The highest number of field 0 over the lines as decimal numbers (0 when
// none): the table's size. A blank line is no constant, and a last line that
// is not the highest does not shrink the table.
int constantTextLastNumber(const QString &path);
// For language 0, 1, ... languageCount-1 and constant 1..N, the four texts
// number, text, colour, font: entry (k, c, j) at 4 * (N * k + c - 1) + j.
// N is constantTextLastNumber, at most maxConstantTexts. Blank lines are
// passed over without a word.
QStringList readConstantTextRows(const QString &path);
// Field 0 of every line as a decimal number (0 when none), one per line.
QList<int> readConstantTextNumbers(const QString &path);

// A constant as the static text editor writes its row: the same text,
// colour and font in every language.
struct ConstantTextRow {
    int number = 0;
    QString text;
    uint32_t colour = 0;
    int fontId = 0;
};

// Writes a row for each constant whose number (1..maxConstantTexts) has no
// line in the file yet: the number, then for each of languages (1..32) the
// text ("*Hex:"), the colour ("0X" and six hex digits) and the font id. A row
// stands before the first line of a higher number (at the end when there is
// none); the lines already there are kept byte for byte and read as they did.
// A file not there yet is begun with the UTF-8 byte-order mark. The first of
// several constants of one number is the one written. Nothing missing writes
// nothing. *written, when given, gets the numbers written. False when the file
// could not be read or written: it is then as it was.
bool writeMissingConstantTexts(const QString &path, const QVector<ConstantTextRow> &constants, int languages,
                               QList<int> *written = nullptr);
