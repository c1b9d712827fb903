/*
 * Builds the benchmark's flash image and later changes the values its widgets show. benchImage
 * stores pictures, icons and fonts, then lays page 0's widgets out in a grid and sets the starting
 * variables; changeBenchWidgets writes new values to the same addresses. Both work out a widget's
 * kind, address and value from its index and the round through the same helpers, so the address
 * formulas in the two must stay alike. Pixels and glyphs come from fixed seeds, which makes the
 * content the same in every run.
 */
#include "support/emulator/benchimage.h"

#include "emulator/engine/enginestate.h"
#include "foundation/common/records/kindcodes.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QVector>

namespace {

// 17 columns of 60 take 1020 of the 1024 pixels, and 340 widgets make 20 rows of 30, exactly the
// 600 lines.
constexpr int columns = 17;
constexpr int cellWidth = 60;
constexpr int cellHeight = 30;
constexpr uint8_t chipVx530 = 10;
constexpr int iconsPerWidget = 10;
constexpr int iconWidth = 48, iconHeight = 24;
constexpr int iconVariants = 48; // icons 0..47, bit icons after them
constexpr int bitIconSize = 24;
constexpr int firstBitIcon = iconVariants;

// Each range is indexed by the widget's number over all kinds, so it has gaps but no two widgets
// share a word. The last label could reach 0x1000 + 4 * 339 + 3 = 0x154F, well below the numbers.
constexpr uint16_t labelTexts = 0x1000; // 4 words a label
constexpr uint16_t numberValues = 0x2000;
constexpr uint16_t iconValues = 0x3000;
constexpr uint16_t bitIconWords = 0x3800;

constexpr uint8_t gbFont = 0, numberFont = 1;

enum class Kind { Label, Number, Icon, BitIcon };

// 14 labels, 10 numbers, 7 icons and 3 bit icons in every 34 widgets, mixed.
Kind kindOf(int i)
{
    // 7 and 34 have no common factor, so any 34 widgets in a row meet each v once. Widgets 0, 1
    // and 2 get v = 0, 7 and 14: label, label, number. The 340 widgets are ten full turns.
    const int v = (i * 7) % 34;
    if (v < 14) return Kind::Label;
    if (v < 24) return Kind::Number;
    if (v < 31) return Kind::Icon;
    return Kind::BitIcon;
}

// One xorshift step, which changes the caller's state. The state must not start at 0, since it
// would stay 0.
uint32_t noise(uint32_t &x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

StoredPicture pagePicture(int page)
{
    QVector<uint16_t> words;
    words.reserve(benchScreenWidth * benchScreenHeight);
    uint32_t x = 2463534242u + uint32_t(page);
    for (int row = 0; row < benchScreenHeight; ++row)
        for (int col = 0; col < benchScreenWidth; ++col) {
            // Red changes every 32 columns and is shifted by 40 columns a page, green every 16
            // rows. Column 100 of page 1 gives 140 >> 5 = 4. The noise stays in the low three bits
            // of blue.
            const uint16_t r = uint16_t(((col + page * 40) >> 5) & 0x1F);
            const uint16_t g = uint16_t((row >> 4) & 0x3F);
            const uint16_t b = uint16_t(noise(x) & 0x07);
            words.append(uint16_t((r << 11) | (g << 5) | b));
        }
    StoredPicture p;
    p.width = benchScreenWidth;
    p.height = benchScreenHeight;
    p.bytes = pixels16(words, benchScreenWidth, false);
    return p;
}

// Plain, keyed (black holes) and translucent icons in turn.
StoredPicture icon(int k, int width, int height)
{
    uint32_t x = 99991u * uint32_t(k + 1);
    QVector<uint16_t> words;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Diagonal bands of 6 x 6 blocks, moved by one block from one k to the next.
            const bool hole = (col / 6 + row / 6 + k) % 3 == 0;
            uint16_t w = uint16_t(noise(x));
            if (k % 3 == 1 && hole) w = 0;
            // The top four bits are 3 in a hole and 15 elsewhere; the other twelve keep their
            // noise.
            if (k % 3 == 2) w = uint16_t((hole ? 0x3000 : 0xF000) | (w & 0x0FFF));
            words.append(w);
        }
    StoredPicture p;
    p.width = uint16_t(width);
    p.height = uint16_t(height);
    // Has to follow the same k % 3 as the words above, which were made for that format.
    p.format = uint8_t(k % 3);
    p.bytes = pixels16(words, width, false);
    return p;
}

QByteArray glyphBytes(int size, uint32_t seed)
{
    QByteArray g(size, '\0');
    // Without the + 1 a seed of 0 would leave noise stuck at 0 and the glyph blank.
    uint32_t x = seed * 2654435761u + 1;
    for (char &c : g) c = char(noise(x));
    return g;
}

FontBinFixture gbFontFixture()
{
    FontBinFixture f;
    f.tag = "GB";
    f.width = 16;
    f.height = 16;
    f.widths = QByteArray(95, char(6));
    const int d = fontBinGlyphSize(f);
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = glyphBytes(d, c);
    // 87 rows of 94 characters, the GB2312 rows 0xA1 to 0xF7. The lead bytes labelText makes, 0xB0
    // to 0xB9, lie within them. Table seeds start at 1000, clear of the ASCII glyphs' seeds.
    f.tableSlots = 87 * 94;
    for (int s = 0; s < f.tableSlots; ++s) f.table[s] = glyphBytes(d, 1000u + uint32_t(s));
    return f;
}

FontBinFixture numberFontFixture()
{
    FontBinFixture f;
    f.tag = "AS";
    f.width = 10;
    f.height = 20;
    f.bppCode = 2; // 4 bits a pixel
    f.widths = QByteArray(95, char(8));
    const int d = fontBinGlyphSize(f);
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = glyphBytes(d, 7u * c);
    return f;
}

// Two GB2312 characters, two digits and two zero bytes, which fill the label's four words. Widget
// 5 in round 1 gets B6 B1 B6 BC, then "16". The first digit follows the round, so consecutive
// rounds differ.
QByteArray labelText(int i, int round)
{
    QByteArray t(8, '\0');
    t[0] = char(0xB0 + (i + round) % 10);
    t[1] = char(0xA1 + (i * 3 + round) % 94);
    t[2] = char(0xB0 + (i * 7 + round) % 10);
    t[3] = char(0xA1 + (i * 5 + 2 * round) % 94);
    t[4] = char('0' + round % 10);
    t[5] = char('0' + (i + round) % 10);
    return t;
}

uint16_t numberValue(int i, int round)
{
    // Staying below 60000 fits both the 16-bit word and the five digits of the widget. Widget 100
    // in round 2 shows 3700 + 2026 = 5726.
    return uint16_t((i * 37 + round * 1013) % 60000);
}

uint16_t iconValue(int i, int round)
{
    // Stays within 0 to 9, the minimum and maximum benchImage gives the icon widgets.
    return uint16_t((i + round) % iconsPerWidget);
}

uint16_t bitIconWord(int i, int round)
{
    // Sets just the bit the widget's bitIndex names, in odd rounds: widget 18 alternates between 0
    // and 4.
    return uint16_t((round % 2) << (i % 16));
}

} // namespace

QByteArray benchImage()
{
    FlashImageWriter w;
    w.config.width = benchScreenWidth;
    w.config.height = benchScreenHeight;
    w.config.chip = chipVx530;
    w.config.flash = 0x05;

    QVector<StoredPicture> pages;
    for (int p = 0; p < benchPageCount; ++p) pages.append(pagePicture(p));
    w.addPagePictures(pages);
    QVector<StoredPicture> icons;
    for (int k = 0; k < iconVariants; ++k) icons.append(icon(k, iconWidth, iconHeight));
    // Must follow the 48 icons directly to get the numbers 48 and 49 that firstBitIcon counts on.
    // k = 1 and k = 4 both make keyed icons with the same holes and different colours.
    icons.append(icon(1, bitIconSize, bitIconSize));
    icons.append(icon(4, bitIconSize, bitIconSize));
    w.addIconSets({icons});
    w.addFonts({fontBinFileBytes(gbFontFixture()), fontBinFileBytes(numberFontFixture())});

    QByteArray display;
    for (int i = 0; i < benchWidgetCount; ++i) {
        // Widget 20 is in column 3 of row 1, at x = 180 and y = 30. The offsets below keep each
        // widget inside its cell; a 48-pixel icon at x + 6 leaves 6 on either side.
        const int x = (i % columns) * cellWidth, y = (i / columns) * cellHeight;
        switch (kindOf(i)) {
        case Kind::Label: {
            LabelFixture l;
            l.writeAddr = uint16_t(labelTexts + 4 * i);
            l.wordLength = 4;
            l.x1 = uint16_t(x + 1);
            l.y1 = uint16_t(y + 2);
            l.x2 = uint16_t(x + 58);
            l.y2 = uint16_t(y + 27);
            l.fontWidth = 16;
            l.fontHeight = 16;
            l.fontId = gbFont;
            l.encoding = 0;
            l.alignment = 1;
            l.fontColour = 0xFFFF;
            l.backgroundColour = 0x0010;
            l.flags = i % 4 == 0 ? 1 : 0;
            display += labelRecord(l);
            const QByteArray t = labelText(i, 0);
            // The first byte of each pair is the high one, so B0 A1 becomes the word 0xB0A1.
            for (int k = 0; k < 4; ++k)
                w.setVariable(uint16_t(l.writeAddr + k), uint16_t((uint8_t(t[2 * k]) << 8) | uint8_t(t[2 * k + 1])));
            break;
        }
        case Kind::Number: {
            NumberFixture n;
            n.writeAddr = uint16_t(numberValues + i);
            n.x = uint16_t(x + 2);
            n.y = uint16_t(y + 5);
            n.fontColour = 0xFFE0;
            n.fontId = numberFont;
            n.fontWidth = 10;
            n.integerDigits = 5;
            n.dataType = 0x01;
            display += numberRecord(n);
            w.setVariable(n.writeAddr, numberValue(i, 0));
            break;
        }
        case Kind::Icon: {
            IconFixture c;
            c.writeAddr = uint16_t(iconValues + i);
            c.x = uint16_t(x + 6);
            c.y = uint16_t(y + 3);
            // The remainder by 38 keeps the first icon at 37 or less and the last at 46 or less,
            // short of the bit icons. Widget 100 gets 333 % 38 = 29, so icons 29 to 38.
            c.firstIcon = uint16_t((i * iconsPerWidget / 3) % (iconVariants - iconsPerWidget));
            c.lastIcon = uint16_t(c.firstIcon + iconsPerWidget - 1);
            c.minimum = 0;
            c.maximum = iconsPerWidget - 1;
            display += iconRecord(c);
            w.setVariable(c.writeAddr, iconValue(i, 0));
            break;
        }
        case Kind::BitIcon: {
            BitIconFixture b;
            b.writeAddr = uint16_t(bitIconWords + i);
            b.x = uint16_t(x + 18);
            b.y = uint16_t(y + 3);
            b.bitIndex = uint8_t(i % 16);
            b.offIcon = firstBitIcon;
            b.onIcon = firstBitIcon + 1;
            display += bitIconRecord(b);
            w.setVariable(b.writeAddr, bitIconWord(i, 0));
            break;
        }
        }
    }
    QVector<PageLists> lists(benchPageCount);
    lists[0].display = display;
    w.addPageLists(lists);
    return w.image();
}

// Round 0 writes the values benchImage stored, so on a freshly loaded image the first visible
// change comes with round 1. An address that differs from benchImage's would leave its widget
// unchanged.
void changeBenchWidgets(int round)
{
    VariableMemory &m = variableMemory;
    for (int i = 0; i < benchWidgetCount; ++i) {
        switch (kindOf(i)) {
        case Kind::Label: {
            const QByteArray t = labelText(i, round);
            for (int k = 0; k < 4; ++k)
                m.setWord(uint16_t(labelTexts + 4 * i + k), uint16_t((uint8_t(t[2 * k]) << 8) | uint8_t(t[2 * k + 1])));
            break;
        }
        case Kind::Number: m.setWord(uint16_t(numberValues + i), numberValue(i, round)); break;
        case Kind::Icon: m.setWord(uint16_t(iconValues + i), iconValue(i, round)); break;
        case Kind::BitIcon: m.setWord(uint16_t(bitIconWords + i), bitIconWord(i, round)); break;
        }
    }
}
