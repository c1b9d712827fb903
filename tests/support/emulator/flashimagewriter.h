#pragma once
// Flash images for engine tests, written from the image's formats alone (not
// through the engine): the section directory, the configuration block by
// field with its keyed check, the variable image and packed sections
// (picture tables, icon sets, font tables, the page table with every page's
// display and touch lists, the vice table, language blocks), the widget
// records, and the stored picture forms the editor's encoders write (plain
// pixels with padded rows, the palette run-length container with raw or
// run-pair streams).

#include <QByteArray>
#include <QRgb>
#include <QVector>
#include <array>
#include <cstdint>

// Fields of the 256-byte configuration block that the emulator reads.
struct ConfigFields {
    uint8_t chip = 0;            // byte 6
    uint8_t colourInterface = 0; // byte 7: 0 RGB565, 1 RGB888
    uint8_t rotation = 0;        // byte 8
    uint8_t flags = 0x04;        // byte 9: bit 0 dimming, 1 key beep, 2 variables from image
    uint8_t flash = 0x02;        // byte 14: size index, bit 7 NAND
    uint8_t panelFlags = 0;      // byte 15: bit 4 BGR
    uint16_t width = 480;        // bytes 16-17
    uint16_t height = 272;       // bytes 18-19
    uint16_t startupPage = 0;    // bytes 56-57
    uint8_t brightness = 63;     // byte 59
    uint8_t dimLevel = 10;       // byte 60
    uint16_t sleepSeconds = 60;  // bytes 61-62
    uint8_t volume = 8;          // byte 63
    uint8_t languages = 1;       // byte 65
    uint8_t byteSwap = 0;        // byte 66
};

enum class CheckWords {
    Keyed,         // CRC at 240, its complement at 236
    NotComplement, // two words that are not complements: no check applies
};

// The block as the editor writes it: fields, CRC-table filler, keyed check,
// 0xFF trailer bytes 244..255.
QByteArray configBlockBytes(const ConfigFields &fields, uint32_t key, CheckWords words = CheckWords::Keyed);

// One picture as the image stores it.
struct StoredPicture {
    QByteArray bytes;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t format = 0;
    uint32_t value = 0; // colour of format 16; else the data length is used
};

// A colour page or icon of format 16.
StoredPicture colourPicture(uint16_t width, uint16_t height, uint32_t colour);
// Plain RGB565 pixels of one word, format 0.
StoredPicture solidIcon(uint16_t width, uint16_t height, uint16_t word);

// A page's lists as the page table and the vice table point at them; an
// empty list is written with length 0.
struct PageLists {
    QByteArray display; // display records back to back
    QByteArray touch;   // touch records
    QByteArray vice;    // vice records
};

class FlashImageWriter {
public:
    static constexpr uint32_t variableImageAddress = 384;
    static constexpr uint32_t variableImageSize = 65536;

    ConfigFields config;
    uint32_t key;
    CheckWords checkWords = CheckWords::Keyed;
    QByteArray variableImage; // 65,536 bytes, words high byte first

    FlashImageWriter();

    void setVariable(uint16_t address, uint16_t value);
    void setDirectory(int entry, uint32_t address, uint32_t second);
    // Appends bytes behind everything so far; returns their image address.
    uint32_t append(const QByteArray &bytes);
    // Page picture table (entry 4) of 12-byte entries, data behind it.
    uint32_t addPagePictures(const QVector<StoredPicture> &pages);
    // Icon tables (entry 6): one set per language, count entries each.
    uint32_t addIconSets(const QVector<QVector<StoredPicture>> &sets);
    // GIF region (entry 5) as the build writes it: 8 bytes per GIF (its
    // frame table's address, its frame count), then per GIF its frame table
    // (16 bytes a frame: address, size, length, format) and its frames.
    uint32_t addGifs(const QVector<QVector<StoredPicture>> &gifs);
    // Sound region (entry 3) as the build writes it: 8 bytes per sound (its
    // samples' address and length), the samples behind the table; an empty
    // sound has length 0 and the address where the next one begins.
    uint32_t addSounds(const QVector<QByteArray> &sounds);
    // Font table (entry 2): 8 bytes per id, fonts behind it; returns the
    // table address. fontAddress(i) gives where font i landed.
    uint32_t addFonts(const QVector<QByteArray> &fonts);
    uint32_t fontAddress(int id) const { return fontAddresses.value(id); }
    // Page table (entry 1, 12 bytes a page) with the pages' display and touch
    // lists, and the vice table (entry 11, 6 bytes a page) with their vice
    // lists. noList is the length written for an empty list (0 or 0xFFFF).
    void addPageLists(const QVector<PageLists> &pages, uint16_t noList = 0);
    // The record's parameter block (its bytes from the length byte on) at
    // word address in the variable image.
    void setParameterBlock(uint16_t wordAddress, const QByteArray &record);
    // Language table (entry 10: 8 bytes a language, address and length) with
    // each language's block of records behind it; an empty block is written
    // with length 0.
    void addLanguages(const QVector<QByteArray> &blocks);

    QByteArray image() const;

private:
    std::array<uint32_t, 32> directory{};
    QByteArray sections;
    QVector<uint32_t> fontAddresses;
    uint32_t sectionStart() const;
};

// Stored pixel rows; with padRows every row is padded to a multiple of 4
// pixels with the encoders' padding bytes.
QByteArray pixels16(const QVector<uint16_t> &words, int width, bool padRows, bool bigEndian = false);
QByteArray pixels8565(const QVector<uint16_t> &words, const QVector<uint8_t> &alpha, int width, bool padRows);
QByteArray pixels8888(const QVector<QRgb> &colours, int width, bool padRows);
QByteArray pixels888(const QVector<QRgb> &colours, int width, bool padRows);

// The padded 16-bit pixel stream the container compresses (0xFFFF pads).
QVector<uint16_t> paddedStream(const QVector<uint16_t> &words, int width, bool padRows);

// The palette run-length container of a pixel stream: blocks of at most
// blockPixels pixels (and 255 colours), stream kind 0 (one index per byte)
// or 1 (pairs count - 1, index). width is the picture's own width. Empty
// when the stream has no pixels or needs more than 255 blocks (the editor
// then keeps such a picture plain).
QByteArray paletteRleContainer(const QVector<uint16_t> &stream, uint16_t width, uint16_t height, uint8_t format,
                               int streamKind, int blockPixels = 1 << 20);

// Widget records with a zero payload; tests set the fields they need.
// A display record of size bytes: head (code, parameterAddr, length byte =
// size - 5 with flags or'ed in).
QByteArray displayRecord(uint16_t code, int size, uint16_t parameterAddr = 0xFFFF, uint8_t lengthFlags = 0);
// A display record whose variable address (bytes 5-6) is address.
QByteArray variableRecord(uint16_t code, int size, uint16_t address, uint16_t parameterAddr = 0xFFFF);
// The encoder control table (code 14): its u16 length at bytes 4-5 counts
// the body after the six head bytes.
QByteArray encoderTableRecord(const QByteArray &body, uint16_t parameterAddr = 0xFFFF);
// A touch record of size bytes: code word, length byte = size - 3.
QByteArray touchRecord(uint16_t code, int size);
// A vice record: the pairing key, then the display record without its last
// two payload bytes (the length byte stays: total length - 5).
QByteArray viceRecord(uint16_t key, const QByteArray &displayRecord);
// One record of a language block: word address, byte count, bytes.
QByteArray languageRecord(uint16_t wordAddress, const QByteArray &bytes);
void putField8(QByteArray &record, int offset, uint8_t value);
void putField16(QByteArray &record, int offset, uint16_t value);
void putField24(QByteArray &record, int offset, uint32_t value);
void putField32(QByteArray &record, int offset, uint32_t value);
