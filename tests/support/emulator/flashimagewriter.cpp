/*
 * Assembles a flash image in memory: a directory and config block, the variable image, then
 * sections in the order they were added. Each add method works out where its table will land from
 * the current size of the sections, builds table and data with absolute addresses, appends them in
 * one piece and enters the table in the directory. Nothing may therefore be appended between
 * taking an address and appending the bytes it belongs to. The free functions build the pixel
 * streams and records that callers pass in. Table and record fields are little-endian, while
 * variables are big-endian.
 */
#include "support/emulator/flashimagewriter.h"

#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/supplierkey.h"

#include <QHash>
#include <algorithm>

namespace {

uint8_t *bytesOf(QByteArray &b)
{
    // data() detaches a shared array, and the pointer holds only until the array is resized or
    // assigned, so callers fetch it anew after each change.
    return reinterpret_cast<uint8_t *>(b.data());
}

void putEntry(uint8_t *p, uint32_t address, const StoredPicture &picture)
{
    putLE32(p, address);
    putLE16(p + 4, picture.width);
    putLE16(p + 6, picture.height);
    // A picture of format 16 is a plain colour without pixel data, so the field that otherwise
    // holds the byte count carries the colour. The count has 24 bits: an 800 x 480 page stores
    // 768000 as 0x0BB800.
    const uint32_t value = picture.format == 16 ? picture.value : uint32_t(picture.bytes.size());
    putLE24(p + 8, value);
    p[11] = picture.format;
}

} // namespace

QByteArray configBlockBytes(const ConfigFields &f, uint32_t key, CheckWords words)
{
    // Starts as all 0xFF, so the trailer already has its final value when the checksum is taken.
    QByteArray block(configBlockSize, char(0xFF));
    uint8_t *p = bytesOf(block);
    std::fill(p, p + 6, uint8_t(0));
    p[6] = f.chip;
    p[7] = f.colourInterface;
    p[8] = f.rotation;
    p[9] = f.flags;
    p[10] = 0;
    p[11] = 4;
    p[12] = 0x5A;
    p[13] = 0xA5;
    p[14] = f.flash;
    p[15] = f.panelFlags;
    putLE16(p + 16, f.width);
    putLE16(p + 18, f.height);
    std::fill(p + 20, p + 56, uint8_t(0));
    putLE16(p + 56, f.startupPage);
    p[58] = 20;
    p[59] = f.brightness;
    p[60] = f.dimLevel;
    putLE16(p + 61, f.sleepSeconds);
    p[63] = f.volume;
    p[64] = 1;
    p[65] = f.languages;
    p[66] = f.byteSwap;
    // Fills the rest with bytes derived from their own offset, so that the block is the same on
    // every run. The check words below overwrite part of this range, so this loop has to come
    // first.
    for (int i = 67; i < configTrailerOffset; ++i) {
        const uint8_t one = uint8_t(i);
        p[i] = uint8_t(crc32Buffer(&one, 1));
    }
    if (words == CheckWords::Keyed) {
        // Taken after all fields are in place, because the checksum is computed from the block
        // itself.
        const uint32_t crc = configBlockChecksum(p, key);
        putLE32(p + configCheckOffset, crc);
        putLE32(p + configCheckComplementOffset, ~crc);
    } else {
        // Two equal words can never be each other's complement, so this pair fails a check that
        // compares them that way.
        putLE32(p + configCheckOffset, 0x12345678u);
        putLE32(p + configCheckComplementOffset, 0x12345678u);
    }
    std::fill(p + configTrailerOffset, p + configBlockSize, uint8_t(0xFF));
    return block;
}

FlashImageWriter::FlashImageWriter() : key(defaultSupplierKey), variableImage(int(variableImageSize), '\0')
{
    // Entry 0 points at the variable image, which starts zeroed, so a variable that is not set
    // reads as 0. Word 18 is the address half of entry 9.
    directory[0] = variableImageAddress;
    directory[18] = 0xFFFFFFFFu;
}

void FlashImageWriter::setVariable(uint16_t address, uint16_t value)
{
    // setVariable(0x0300, 40) writes 00 28 at byte 0x0600 of the variable image.
    putBE16(bytesOf(variableImage) + 2 * address, value);
}

void FlashImageWriter::setDirectory(int entry, uint32_t address, uint32_t second)
{
    // An entry is two words, address and second value, and image() writes 32 words, so entries run
    // from 0 to 15. The second value is usually a count, but addLanguages stores a byte size.
    directory[size_t(2 * entry)] = address;
    directory[size_t(2 * entry + 1)] = second;
}

uint32_t FlashImageWriter::sectionStart() const
{
    return variableImageAddress + variableImageSize;
}

uint32_t FlashImageWriter::append(const QByteArray &bytes)
{
    // The address is taken before the bytes are added, so it names their first byte; an empty
    // array just returns the next free address.
    const uint32_t address = sectionStart() + uint32_t(sections.size());
    sections += bytes;
    return address;
}

uint32_t FlashImageWriter::addPagePictures(const QVector<StoredPicture> &pages)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray region(12 * pages.size(), '\0');
    // Pixel data starts right behind the 12-byte entries: with two pages, 24 bytes after the
    // table. A plain colour adds no bytes, so its address equals that of the next picture's data.
    uint32_t data = table + uint32_t(region.size());
    QByteArray blobs;
    for (int i = 0; i < pages.size(); ++i) {
        putEntry(bytesOf(region) + 12 * i, data + uint32_t(blobs.size()), pages[i]);
        blobs += pages[i].bytes;
    }
    append(region + blobs);
    setDirectory(4, table, uint32_t(pages.size()));
    return table;
}

uint32_t FlashImageWriter::addIconSets(const QVector<QVector<StoredPicture>> &sets)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    // All sets share the size of the first, as the directory holds only one count. A shorter set
    // leaves zeroed entries at its end, and surplus icons of a longer one are not stored.
    const int count = sets.isEmpty() ? 0 : sets.first().size();
    QByteArray region(12 * count * sets.size(), '\0');
    const uint32_t data = table + uint32_t(region.size());
    QByteArray blobs;
    for (int k = 0; k < sets.size(); ++k)
        for (int i = 0; i < count && i < sets[k].size(); ++i) {
            // Sets lie one after another: with five icons a set, icon 2 of set 1 is entry 7, at
            // byte 84.
            putEntry(bytesOf(region) + 12 * (count * k + i), data + uint32_t(blobs.size()), sets[k][i]);
            blobs += sets[k][i].bytes;
        }
    append(region + blobs);
    setDirectory(6, table, uint32_t(count));
    return table;
}

uint32_t FlashImageWriter::addSounds(const QVector<QByteArray> &sounds)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray region(8 * sounds.size(), '\0');
    // Runs ahead over the data that is added only after the loop, so both loops have to visit the
    // sounds in the same order.
    uint32_t at = table + uint32_t(region.size());
    for (int i = 0; i < sounds.size(); ++i) {
        putLE32(bytesOf(region) + 8 * i, at);
        putLE32(bytesOf(region) + 8 * i + 4, uint32_t(sounds[i].size()));
        at += uint32_t(sounds[i].size());
    }
    for (const QByteArray &sound : sounds) region += sound;
    append(region);
    setDirectory(3, table, uint32_t(sounds.size()));
    return table;
}

uint32_t FlashImageWriter::addGifs(const QVector<QVector<StoredPicture>> &gifs)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray region(8 * gifs.size(), '\0');
    for (int i = 0; i < gifs.size(); ++i) {
        const QVector<StoredPicture> &frames = gifs[i];
        // The region already holds the gif table and the blocks of all earlier gifs, so its size
        // is the offset of this gif's block. That makes each block self-contained: 16-byte frame
        // entries, then the frames' data.
        const uint32_t block = table + uint32_t(region.size());
        putLE32(bytesOf(region) + 8 * i, block);
        putLE32(bytesOf(region) + 8 * i + 4, uint32_t(frames.size()));
        QByteArray entries(16 * frames.size(), '\0');
        uint32_t at = block + uint32_t(entries.size());
        QByteArray data;
        for (int k = 0; k < frames.size(); ++k) {
            uint8_t *p = bytesOf(entries) + 16 * k;
            // Frame data addresses are absolute too, starting behind this gif's own entries. Bytes
            // 4 to 7 of the entry stay zero.
            putLE32(p, at);
            putLE16(p + 8, frames[k].width);
            putLE16(p + 10, frames[k].height);
            putLE24(p + 12, uint32_t(frames[k].bytes.size()));
            p[15] = frames[k].format;
            data += frames[k].bytes;
            at += uint32_t(frames[k].bytes.size());
        }
        region += entries + data;
    }
    append(region);
    setDirectory(5, table, uint32_t(gifs.size()));
    return table;
}

uint32_t FlashImageWriter::addFonts(const QVector<QByteArray> &fonts)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray region(8 * fonts.size(), '\0');
    uint32_t at = table + uint32_t(region.size());
    fontAddresses.clear();
    for (int i = 0; i < fonts.size(); ++i) {
        // An empty font keeps its slot, so later font numbers do not shift, but its entry holds
        // address 0 and size 0. fontAddresses gets an element for it as well and thus stays
        // indexed by font number.
        putLE32(bytesOf(region) + 8 * i, fonts[i].isEmpty() ? 0 : at);
        putLE32(bytesOf(region) + 8 * i + 4, uint32_t(fonts[i].size()));
        fontAddresses.append(at);
        at += uint32_t(fonts[i].size());
    }
    for (const QByteArray &font : fonts) region += font;
    append(region);
    setDirectory(2, table, uint32_t(fonts.size()));
    return table;
}

void FlashImageWriter::addPageLists(const QVector<PageLists> &pages, uint16_t noList)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray pageTable(12 * pages.size(), '\0');
    uint32_t at = table + uint32_t(pageTable.size());
    QByteArray lists;
    // Writes one 6-byte entry, address and 16-bit size, and queues the list's bytes. It captures
    // at and lists by reference, which lets the vice table below reuse it once both have been
    // reset. An empty list gets address 0 and noList as its size; a list may not exceed 65535
    // bytes.
    auto place = [&](uint8_t *entry, const QByteArray &list) {
        putLE32(entry, list.isEmpty() ? 0 : at + uint32_t(lists.size()));
        putLE16(entry + 4, list.isEmpty() ? noList : uint16_t(list.size()));
        lists += list;
    };
    for (int i = 0; i < pages.size(); ++i) {
        // A page entry is two such halves, display at 0 and touch at 6.
        place(bytesOf(pageTable) + 12 * i, pages[i].display);
        place(bytesOf(pageTable) + 12 * i + 6, pages[i].touch);
    }
    append(pageTable + lists);
    setDirectory(1, table, uint32_t(pages.size()));

    // Read only after the page table and its lists are appended, or the vice table would get the
    // page table's address.
    const uint32_t viceTable = sectionStart() + uint32_t(sections.size());
    QByteArray viceEntries(6 * pages.size(), '\0');
    at = viceTable + uint32_t(viceEntries.size());
    lists.clear();
    for (int i = 0; i < pages.size(); ++i) place(bytesOf(viceEntries) + 6 * i, pages[i].vice);
    append(viceEntries + lists);
    setDirectory(11, viceTable, uint32_t(pages.size()));
}

void FlashImageWriter::setParameterBlock(uint16_t wordAddress, const QByteArray &record)
{
    // Skips code and parameter address, so the block begins with the record's length byte. Equal
    // lengths on both sides keep the later variables in place.
    variableImage.replace(2 * wordAddress, record.size() - 4, record.mid(4));
}

void FlashImageWriter::addLanguages(const QVector<QByteArray> &blocks)
{
    const uint32_t table = sectionStart() + uint32_t(sections.size());
    QByteArray entries(8 * blocks.size(), '\0');
    uint32_t at = table + uint32_t(entries.size());
    QByteArray data;
    for (int i = 0; i < blocks.size(); ++i) {
        // An empty block keeps its language number with address 0 and size 0.
        putLE32(bytesOf(entries) + 8 * i, blocks[i].isEmpty() ? 0 : at + uint32_t(data.size()));
        putLE32(bytesOf(entries) + 8 * i + 4, uint32_t(blocks[i].size()));
        data += blocks[i];
    }
    append(entries + data);
    // Unlike the other tables, the second value is the total size of the language data, not the
    // number of languages.
    setDirectory(10, table, uint32_t(data.size()));
}

QByteArray FlashImageWriter::image() const
{
    // Reads the members without changing them, so config, key and variables may be altered up to
    // this call, and a test can build several images from one writer.
    QByteArray out(int(variableImageAddress), '\0');
    uint8_t *p = bytesOf(out);
    for (int k = 0; k < 32; ++k) putLE32(p + 4 * k, directory[size_t(k)]);
    // The directory's 32 words end at byte 128, where the config block follows. It replaces an
    // equal number of bytes, so the variable image still starts at variableImageAddress.
    out.replace(128, configBlockSize, configBlockBytes(config, key, checkWords));
    out += variableImage;
    out += sections;
    return out;
}

QVector<uint16_t> paddedStream(const QVector<uint16_t> &words, int width, bool padRows)
{
    QVector<uint16_t> out;
    if (width <= 0) return out;
    // Fills each row up to a multiple of four pixels: width 6 gets two extra words, width 8 none.
    // Only complete rows are padded.
    const int pad = padRows && width % 4 ? 4 - width % 4 : 0;
    for (int i = 0; i < words.size(); ++i) {
        out.append(words[i]);
        if (i % width == width - 1)
            for (int k = 0; k < pad; ++k) out.append(0xFFFF);
    }
    return out;
}

QByteArray pixels16(const QVector<uint16_t> &words, int width, bool padRows, bool bigEndian)
{
    QByteArray out;
    for (const uint16_t w : paddedStream(words, width, padRows)) {
        char b[2];
        if (bigEndian) putBE16(reinterpret_cast<uint8_t *>(b), w);
        else putLE16(reinterpret_cast<uint8_t *>(b), w);
        out.append(b, 2);
    }
    return out;
}

namespace {

// Row-padded records of bytesPerPixel from one producer per pixel.
template <class Pixel>
QByteArray paddedRows(int count, int width, bool padRows, const QByteArray &pad, Pixel pixel)
{
    QByteArray out;
    if (width <= 0) return out;
    // The same rule as in paddedStream, but with a padding pixel of the caller's size; the two
    // have to stay in step.
    const int padCount = padRows && width % 4 ? 4 - width % 4 : 0;
    for (int i = 0; i < count; ++i) {
        out += pixel(i);
        if (i % width == width - 1)
            for (int k = 0; k < padCount; ++k) out += pad;
    }
    return out;
}

} // namespace

QByteArray pixels8565(const QVector<uint16_t> &words, const QVector<uint8_t> &alpha, int width, bool padRows)
{
    return paddedRows(words.size(), width, padRows, QByteArray("\xFF\xFF\x00", 3), [&](int i) {
        // The colour word goes low byte first, then alpha. Pixels without an alpha value are
        // opaque, while padding pixels have alpha 0.
        const char b[3] = {char(words[i] & 0xFF), char(words[i] >> 8), char(alpha.value(i, 255))};
        return QByteArray(b, 3);
    });
}

QByteArray pixels8888(const QVector<QRgb> &colours, int width, bool padRows)
{
    return paddedRows(colours.size(), width, padRows, QByteArray("\xFF\xFF\xFF\x00", 4), [&](int i) {
        const QRgb c = colours[i];
        // Blue comes first, which is the order of a little-endian ARGB word.
        const char b[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), char(qAlpha(c))};
        return QByteArray(b, 4);
    });
}

QByteArray pixels888(const QVector<QRgb> &colours, int width, bool padRows)
{
    return paddedRows(colours.size(), width, padRows, QByteArray("\xFF\xFF\xFF", 3), [&](int i) {
        const QRgb c = colours[i];
        const char b[3] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c))};
        return QByteArray(b, 3);
    });
}

QByteArray paletteRleContainer(const QVector<uint16_t> &stream, uint16_t width, uint16_t height, uint8_t format,
                               int streamKind, int blockPixels)
{
    // Each block has its own palette of at most 255 colours. All 516-byte palette blocks come
    // first, then the index data of all blocks in the same order. blockPixels has to be at least
    // 1, or start would never move on.
    QByteArray palettes, data;
    int blocks = 0;
    for (int start = 0; start < stream.size();) {
        QVector<uint16_t> palette;
        QHash<uint16_t, int> index;
        int end = start;
        while (end < stream.size() && end - start < blockPixels) {
            if (!index.contains(stream[end])) {
                // The colour that no longer fits ends the block and becomes the first palette
                // entry of the next one.
                if (palette.size() == 255) break;
                index.insert(stream[end], palette.size());
                palette.append(stream[end]);
            }
            ++end;
        }
        QByteArray blockData;
        if (streamKind == 1) {
            // Writes pairs of run length minus one and palette index: the words A A A B give 02 00
            // 00 01. A run stops at 256, the most one byte can hold this way, and at the block's
            // end, because indexes mean something else in the next block.
            for (int i = start; i < end;) {
                int run = 1;
                while (i + run < end && run < 256 && stream[i + run] == stream[i]) ++run;
                blockData.append(char(run - 1));
                blockData.append(char(index.value(stream[i])));
                i += run;
            }
        } else {
            for (int i = start; i < end; ++i) blockData.append(char(index.value(stream[i])));
        }
        // Four bytes of length and kind, then room for 256 palette words; unused words stay zero.
        QByteArray block(516, '\0');
        uint8_t *b = bytesOf(block);
        const uint32_t length = uint32_t(blockData.size());
        putLE24(b, length);
        b[3] = uint8_t(streamKind);
        for (int i = 0; i < palette.size(); ++i) putLE16(b + 4 + 2 * i, palette[i]);
        palettes += block;
        data += blockData;
        ++blocks;
        start = end;
    }
    // The header has a single byte for the block count, so an empty stream or one needing more
    // than 255 blocks yields an empty array.
    if (blocks == 0 || blocks > 255) return QByteArray();
    QByteArray out(12, '\0');
    uint8_t *h = bytesOf(out);
    h[0] = 'V';
    h[1] = 'X';
    putLE16(h + 2, width);
    putLE16(h + 4, height);
    h[6] = uint8_t(blocks);
    h[7] = format;
    // The stored length leaves out the byte that may be added below to make the container's size
    // even.
    putLE32(h + 8, uint32_t(12 + palettes.size() + data.size()));
    out += palettes + data;
    if (out.size() & 1) out.append('\0');
    return out;
}

StoredPicture colourPicture(uint16_t width, uint16_t height, uint32_t colour)
{
    StoredPicture p;
    p.width = width;
    p.height = height;
    p.format = 16;
    p.value = colour;
    return p;
}

StoredPicture solidIcon(uint16_t width, uint16_t height, uint16_t word)
{
    StoredPicture p;
    p.bytes = pixels16(QVector<uint16_t>(width * height, word), width, false);
    p.width = width;
    p.height = height;
    return p;
}

void putField8(QByteArray &record, int offset, uint8_t value)
{
    record[offset] = char(value);
}

void putField16(QByteArray &record, int offset, uint16_t value)
{
    putLE16(bytesOf(record) + offset, value);
}

void putField24(QByteArray &record, int offset, uint32_t value)
{
    uint8_t *p = bytesOf(record) + offset;
    // Low byte first; bits above the 24th are dropped.
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
}

void putField32(QByteArray &record, int offset, uint32_t value)
{
    putLE32(bytesOf(record) + offset, value);
}

QByteArray displayRecord(uint16_t code, int size, uint16_t parameterAddr, uint8_t lengthFlags)
{
    QByteArray r(size, '\0');
    putField16(r, 0, code);
    putField16(r, 2, parameterAddr);
    // The length byte counts what follows the 5-byte head, so a 21-byte record stores 16. Flags
    // such as the overlap bit 0x80 share this byte, so a record that uses it has to stay below 133
    // bytes.
    r[4] = char(uint8_t(size - 5) | lengthFlags);
    return r;
}

QByteArray variableRecord(uint16_t code, int size, uint16_t address, uint16_t parameterAddr)
{
    QByteArray r = displayRecord(code, size, parameterAddr);
    putField16(r, 5, address);
    return r;
}

QByteArray encoderTableRecord(const QByteArray &body, uint16_t parameterAddr)
{
    QByteArray r(6, '\0');
    putField16(r, 0, 14);
    putField16(r, 2, parameterAddr);
    // Here the length takes two bytes and counts the body alone, so the head is six bytes instead
    // of five.
    putField16(r, 4, uint16_t(body.size()));
    return r + body;
}

QByteArray touchRecord(uint16_t code, int size)
{
    QByteArray r(size, '\0');
    putField16(r, 0, code);
    // Touch records have no parameter address, so the head is three bytes: a 21-byte button stores
    // 18.
    r[2] = char(uint8_t(size - 3));
    return r;
}

QByteArray viceRecord(uint16_t key, const QByteArray &displayRecord)
{
    QByteArray r(2, '\0');
    putField16(r, 0, key);
    // Moves nothing but the key: it goes in front, and the record's last two bytes, where icon,
    // bit-icon and gif records keep their pairing link, are cut. The length byte is left as it
    // was.
    return r + displayRecord.left(displayRecord.size() - 2);
}

QByteArray languageRecord(uint16_t wordAddress, const QByteArray &bytes)
{
    QByteArray r(4, '\0');
    putField16(r, 0, wordAddress);
    // The target is a word address, but the length counts bytes.
    putField16(r, 2, uint16_t(bytes.size()));
    return r + bytes;
}
