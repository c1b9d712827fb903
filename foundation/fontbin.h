#pragma once
// The module's own font-bin files: a 104-byte header, then glyph slots.
// The editor reads them to measure and preview texts as the module shows
// them (every offset taken from a file is checked against it); its font
// maker writes them with foundation/common/fontbinwriter.h.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

// Byte layout of the 104-byte head (all numbers little-endian).
struct FontBinHeader {
    static constexpr int size = 104;
    static constexpr int tag = 0; // two ASCII letters
    static constexpr int glyphWidth = 2;
    static constexpr int glyphHeight = 3;
    static constexpr int firstCode = 4;    // u16; count of listed characters in "SS"
    static constexpr int lastCode = 6;     // u16
    static constexpr int bitsPerPixel = 8; // code 0..4: 1, 2, 4, 8, 16 bits
    static constexpr int widthTable = 9;   // 95 widths of 0x20..0x7E
    static constexpr int widthCount = 95;
    static constexpr int listedCodes = 9; // "SS": the listed UTF-16 units
    // System-font descriptors ("GT", "TF") overlap the width table:
    static constexpr int styleFlags = 26; // bit 0 italic, 1 underline, 2 bold
    static constexpr int pixelSize = 27;
    static constexpr int familyName = 32; // UTF-8, NUL-ended or 75 bytes
    static constexpr int familyNameLength = 75;
};

// Encoding codes: the indexes of the property catalogue's encoding names.
enum FontEncoding : uint8_t {
    FontGb2312 = 0,
    FontGbk = 1,
    FontBig5 = 2,
    FontUnicode = 3, // "UN"
    FontAscii = 4,
    FontNone = 5,
    FontUnicodeWidths = 6, // "un": a width byte per range glyph
    FontSystemGT = 7,
    FontSystemTF = 8,
    FontListed = 9, // "SS": listed characters with a width byte each
};

struct FontBinRecord {
    char tag[2] = {0, 0};
    uint8_t glyphWidth = 0;
    uint8_t glyphHeight = 0;
    uint16_t firstCode = 0; // number of listed characters in a "SS" font
    uint16_t lastCode = 0;
    uint8_t bppCode = 0; // 0..4, larger codes read as 0
    uint8_t encoding = FontNone;
    uint8_t widths[FontBinHeader::widthCount] = {};
    uint32_t colour = 0;   // 0x00RRGGBB, set by the caller
    uint32_t slotSize = 0; // G: bytes of one glyph slot
    uint32_t dataSize = 0; // D: bytes of one glyph
};

struct FontBinInfo {
    uint16_t glyphWidth = 0;
    uint16_t glyphHeight = 0;
    uint16_t firstCode = 0;
    uint16_t lastCode = 0;
    uint32_t fileSize = 0;
    uint8_t bppCode = 0; // as stored
    uint8_t encoding = FontNone;
};

// Font files below folder (named relative to it) whose names begin with a
// two-digit id and contain "Font" after their first character.
QStringList listFontBinFiles(const QString &folder);
// Id of a listed font of the project as decimal text; "0" for any other name.
QString fontIdOfFile(const QString &name);
// First listed font of the project whose id reads as the given text; "".
QString fontFileOfId(const QString &id);
// The lowest id below idCount that no listed font below folder has; -1
// when every one is taken.
int nextFreeFontId(const QString &folder, int idCount);
// Size and encoding of the project's font with that id (refreshes
// fontFileList); encoding FontNone when there is none or it cannot be read.
FontBinInfo readFontBinInfo(int id);

// The header fields for drawing; a header shorter than 104 bytes reads as
// zeros past its end. The colour is left to the caller.
FontBinRecord parseFontBinHeader(const QByteArray &header);
// Bytes of one glyph row at the record's depth.
uint32_t fontBinRowBytes(const FontBinRecord &record);

// Index of a character code in the font's code table (GB2312, GBK, Big5 or
// a "UN"/"un" range); -1 for a code outside the table's ranges.
int codeTableIndex(const FontBinRecord &record, uint16_t code);
// File offsets of glyph slots (the glyph itself follows a slot's width byte
// in "un" and "SS" slots).
int64_t asciiSlotOffset(const FontBinRecord &record, uint16_t character);
int64_t codeTableSlotOffset(const FontBinRecord &record, int index);
int64_t listedSlotOffset(const FontBinRecord &record, int index);
// length bytes of file from offset; bytes past the file's end read as 0.
QByteArray fontBinBytes(const QByteArray &file, int64_t offset, int64_t length);

// One glyph (D bytes; missing bytes count as 0) as a transparent ARGB
// picture in the record's colour; null for 8 and 16 bits per pixel.
QImage renderFontBinGlyph(const QByteArray &glyph, const FontBinRecord &record);
