#pragma once
// Variables read and written as a host would see them: numbers of a data
// type and texts of an encoding, at a typed address. Pure functions over a
// given VariableMemory, and the thin wrappers the window uses over the
// running engine (the published copy to read, postVariableWrite to write).
//
// Contract:
// - An address is cut to 16 bits and remapped (0x7000..0x70FF to the words
//   0x0200..0x02FF); "word" below means the address after that.
// - Numbers (types 0..6) live in the user words 0x0000..0x01FF and
//   0x0300..0x6FFF and never straddle into 0x0200..0x02FF or past 0x6FFF;
//   short and ushort may also sit on one of the system words 0x0200..0x02FF.
//   Elsewhere a number reads "0" and is not written. Char, short and int read
//   back unsigned, longlong signed; a number text that is no decimal integer
//   is written as 0.
// - Texts (type 7) are written only when they and their terminator lie in
//   one of the two user ranges; they are read from any word up to their
//   terminator, at most 8,191 bytes (4,095 Unicode units), and never past the
//   end of the memory.
// - Any other type index reads "0" and writes nothing.
// - Codecs are named per call (GBK, Big5, UTF-8); nothing process-wide
//   changes.

#include "emulator/engine/enginestate.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Data type indices (the variable table's DataType cell).
enum VarType : int {
    VarChar = 0,
    VarShort = 1,
    VarInt = 2,
    VarUChar = 3,
    VarUShort = 4,
    VarUInt = 5,
    VarLongLong = 6,
    VarString = 7,
};

// Text encoding indices (the variable table's Encode cell).
enum TextEncoding : int {
    TextGb2312 = 0,
    TextGbk = 1,
    TextBig5 = 2,
    TextUnicode = 3,
    TextUtf8 = 4,
};

// The address after the first "x" (else "X") up to a "/": its hexadecimal
// digits, other characters skipped, the first eight taken. No letter or no
// digit gives 0.
uint32_t parseHexAddress(const QString &text);

// The raw byte text: groups of digits separated by blanks (a group of odd
// length fails), "/" ends the input, text between double quotes is taken
// literally. Returns the byte count, 0 on failure; bytes go to out. A group
// longer than 128 characters or an output beyond 4,096 bytes fails too.
int parseHexBytes(const QString &text, QByteArray &out);

// The value as display text: a decimal number, or the decoded text.
QString variableToText(const VariableMemory &memory, uint32_t address, int type, int encoding);

// What a typed write changed.
struct VariableWrite {
    bool written = false;
    uint32_t firstWord = 0; // remapped
    uint32_t wordCount = 0;
    // Word 0x0200 (the page variable) was written: the engine is to switch.
    bool pageRequest = false;
    // The other system words written, for the engine to carry out.
    std::vector<uint16_t> systemWords;
};
VariableWrite textToVariable(VariableMemory &memory, uint32_t address, const QString &text, int type, int encoding);

// The window's side: the value in the copy the engine published last.
QString readEngineVariable(uint32_t address, int type, int encoding);
// textToVariable over the published copy; every changed word is posted with
// postVariableWrite (system words under their host address 0x7000 + n, so the
// engine switches the page or queues the word).
VariableWrite writeEngineVariable(uint32_t address, const QString &text, int type, int encoding);
