/*
 * Decodes a number record, reads its variable as a magnitude and a sign, formats these as decimal
 * text and hands the text to the text drawer. Both handlers take the same path through
 * numberFieldsOf, readNumberValue, fontHeight and measure, since the box can be placed only once
 * the text's width is known. They part at the formatter and the placing: numberHandler uses
 * numberText and a box on the screen that never gets narrower while the page stays open,
 * numberViceHandler uses viceNumberText and a box turned by viceBox. The widths kept between
 * drawings belong to a number by its place in the walk.
 */
#include "emulator/runtime/number.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/text.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/number.h"

#include <algorithm>

std::array<uint16_t, numberCapacity> numberWidths{};
uint16_t numberIndex = 0;

namespace {

// Compared with twice the word address, so 0x70FE (0xE1FC) is the last address accepted and 0x70FF
// (0xE1FE) is refused.
constexpr uint32_t lastValueOffset = 0xE1FD;
constexpr uint8_t asciiEncoding = 4;

// Callers pass differences that can be negative, such as I - n = -1 for I = 0 and the text "0";
// those append nothing.
void appendZeros(QByteArray &text, int count)
{
    if (count > 0) text.append(count, '0');
}

// The number's text in the ASCII encoding, for either layout.
template <class Request>
Request asciiRequest(const NumberFieldValues &n, uint32_t fontAddress, uint8_t height, const QByteArray &text)
{
    Request r;
    r.encoding = asciiEncoding;
    r.fontAddress = fontAddress;
    r.glyphWidth = n.fontWidth;
    r.glyphHeight = height;
    r.alignment = n.alignment;
    r.textColour = n.fontColor;
    // The request only borrows the bytes, so the QByteArray must live, unchanged, until the
    // request has been drawn.
    r.text = reinterpret_cast<const uint8_t *>(text.constData());
    r.maxLength = uint16_t(std::min<int>(text.size(), 0xFFFF));
    return r;
}

uint16_t measure(const NumberFieldValues &n, uint32_t fontAddress, uint8_t height, const QByteArray &text,
                 uint32_t boxWidth, uint32_t boxHeight)
{
    // Runs the request in mode 2 and takes drawText's result as the text's width. The box corners
    // are inclusive, hence the size less 1.
    TextRequest r = asciiRequest<TextRequest>(n, fontAddress, height, text);
    r.mode = 2;
    r.x2 = uint16_t(std::min<uint32_t>(boxWidth, 0xFFFF) - 1);
    r.y2 = uint16_t(std::min<uint32_t>(boxHeight, 0xFFFF) - 1);
    return drawText(r);
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The vice box by rotation and alignment (w the measured width, h the font
// height, anchor x, y, screen W x H).
Box viceBox(uint8_t rotation, uint8_t alignment, int x, int y, int w, int h, int estimate)
{
    const int W = engineState.lcdWidth, H = engineState.lcdHeight;
    // Ends the box at the right screen edge. The width goes to zero or below for a box that starts
    // past the edge, which numberViceHandler then skips.
    auto cutW = [&](Box b) {
        b.width = std::min(b.width, W - b.x);
        return b;
    };
    // In rotations 0 and 2 the text runs along x and the box is w by h; in 1 and 3 it runs along y
    // and the sides swap. Alignment 0 starts the text at the anchor, 1 centres it and 2 ends it
    // there. With rotation 0, x = 100 and w = 40 the box starts at 100, 80 or 61.
    if (alignment <= 2) {
        switch (rotation) {
        case 0:
            if (alignment == 0) return cutW({x, y, w, h});
            if (alignment == 1) return cutW({std::max(0, x - w / 2), y, w, h});
            if (x + 1 - w < 0) return {0, y, x, h};
            return {x + 1 - w, y, w, h};
        case 1:
            if (alignment == 0) return {x - h, y, h, w};
            if (alignment == 1) return {x - h, y + 1 - w / 2, h, w};
            return {x - h, y - w, h, w};
        case 2: {
            // The anchor row is the box's last one: y = 50 and h = 16 give the rows 35 to 50.
            const int top = y - h + 1;
            if (alignment == 0) return cutW({x < w ? 0 : x + 1 - w, top, w, h});
            if (alignment == 1) return cutW({x < w ? 0 : x + 1 - w / 2, top, w, h});
            return cutW({x, top, w, h});
        }
        case 3:
            if (alignment == 0) return {x, y - w, h, w};
            if (alignment == 1) {
                const int top = y < w / 2 ? 0 : y + 1 - w / 2;
                return {x, top, h, std::min(w, H - top)};
            }
            return {x, y, h, std::min(w, H - y)};
        default: break;
        }
    }
    // Reached for an alignment above 2 or a rotation above 3: the box falls back to the screen's
    // origin with the estimated length instead of the measured one.
    const bool upright = rotation == 0 || rotation == 2;
    return {0, 0, upright ? estimate : h, upright ? h : estimate};
}

// Header byte 3 of the font.
uint8_t fontHeight(uint32_t fontAddress)
{
    // A height of 0 makes both handlers give up before they measure or draw.
    uint8_t height = 0;
    flashRead(&height, tableEntryAddress(fontAddress, 3, 1), 1);
    return height;
}

uint16_t clampU16(int v)
{
    return uint16_t(std::clamp(v, 0, 0xFFFF));
}

} // namespace

NumberFieldValues numberFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    using N = NumberLayoutBase;
    const RecordFields f(record, useBlock);
    NumberFieldValues n;
    n.writeAddr = f.get(N::writeAddr);
    n.x = overlayShiftX(f.get(N::x));
    n.y = overlayShiftY(f.get(N::y));
    n.fontColor = f.get(N::fontColor);
    n.fontID = f.get(N::fontID);
    n.fontWidth = f.get(N::fontWidth);
    // One byte carries both the leading zero flag and the alignment, so each is masked out
    // separately.
    const uint8_t alignment = f.get(N::alignment);
    n.format.leadingZero = (alignment & N::leadingZeroBit) != 0;
    n.alignment = alignment & N::alignmentMask;
    n.format.integerDigits = f.get(N::integerDigit);
    n.format.decimalDigits = f.get(N::decimalDigit);
    n.dataType = f.get(N::dataType);
    int unitLength = f.get(N::unitLength);
    // The record itself holds no more than its length byte says.
    if (!useBlock) unitLength = std::min(unitLength, std::max(0, int(N::sizeOf(f.get(N::length))) - N::unitSymbol));
    const ByteRun unit = N::unitText(unitLength);
    // The unit is copied byte by byte into the format, so the fields stay valid without the
    // record.
    for (int i = 0; i < unit.size; ++i) n.format.unit.append(char(f.u8(uint32_t(unit.offset + i))));
    return n;
}

NumberValue readNumberValue(uint16_t address, uint8_t dataType)
{
    const VariableMemory &m = variableMemory;
    NumberValue n;
    int64_t s = 0;
    // Unsigned codes return at once with negative false; signed ones are narrowed to their width
    // first so that the sign bit counts. Code 0x80 with the word 0x12FE keeps 0xFE, which is -2:
    // magnitude 2, negative true.
    switch (dataType) {
    case 0x00: n.magnitude = m.word(address) & 0xFF; return n;
    case 0x01: n.magnitude = m.word(address); return n;
    case 0x02: n.magnitude = m.words(address, 2); return n;
    case 0x80: s = int8_t(m.word(address) & 0xFF); break;
    case 0x81: s = int16_t(m.word(address)); break;
    case 0x82: s = int32_t(uint32_t(m.words(address, 2))); break;
    case 0x03:
    case 0x83: s = int64_t(m.words(address, 4)); break;
    default: return n;
    }
    n.negative = s < 0;
    // Negating in unsigned arithmetic also holds for the lowest 64-bit value, whose magnitude 2^63
    // does not fit an int64_t.
    n.magnitude = n.negative ? 0 - uint64_t(s) : uint64_t(s);
    return n;
}

QByteArray numberText(const NumberValue &value, const NumberFormat &format)
{
    const int I = format.integerDigits, D = format.decimalDigits;
    uint64_t v = value.magnitude;
    // Digits above the I + D places are dropped, not saturated: with I = 3 and D = 2, 1234567
    // becomes 34567 and shows as 345.67. A limit of 0 leaves the value whole and avoids a division
    // by zero.
    if (const uint64_t limit = decimalPower(I + D)) v %= limit;
    const QByteArray digits = QByteArray::number(qulonglong(v));
    const int n = digits.size();
    QByteArray text;
    if (value.negative) text.append('-');
    if (D == 0) {
        if (format.leadingZero) appendZeros(text, I - n);
        text.append(digits);
        text.append(format.unit);
        text.append(char(0xFF));
    } else if (n > D) {
        // Enough digits to split at the point: 1234 with I = 3 and D = 2 is 12.34, or 012.34 with
        // leading zeros.
        if (format.leadingZero) appendZeros(text, I + D - n);
        text.append(digits.left(n - D));
        text.append('.');
        text.append(digits.right(D));
        text.append(format.unit);
    } else {
        // All digits lie behind the point, so the integer part is made up and the gap after the
        // point filled: 5 with I = 3 and D = 2 gives 0.05, or 000.05 with leading zeros.
        if (format.leadingZero) appendZeros(text, I);
        else text.append('0');
        text.append('.');
        appendZeros(text, D - n);
        text.append(digits);
        text.append(format.unit);
    }
    return text;
}

QByteArray viceNumberText(const NumberValue &value, const NumberFormat &format)
{
    const int I = format.integerDigits, D = format.decimalDigits;
    const int places = I + D;
    uint64_t v = value.magnitude;
    if (v < decimalPower(18))
        if (const uint64_t limit = decimalPower(places)) v %= limit;
    QByteArray text;
    if (value.negative) text.append('-');
    // Without integer places the loop starts behind the point, so the 0 before it has to come from
    // here.
    if (I == 0 && D > 0) text.append('0');
    bool leading = true;
    for (int p = places - 1; p >= 0; --p) {
        const uint64_t scale = decimalPower(p);
        uint64_t digit = scale ? v / scale : 0;
        // The first place keeps its whole quotient, so a value that was not reduced shows all its
        // upper digits there; later places keep one digit each.
        if (p != places - 1) digit %= 10;
        if (p == D - 1) text.append('.');
        if (p >= D) {
            const bool lastIntegerPlace = p == D;
            // Zeros before the first other digit are skipped, or written with leadingZero, except
            // at the last integer place: 5 with I = 3 and D = 1 gives 0.5 or 000.5.
            if (leading && digit == 0 && !lastIntegerPlace) {
                if (format.leadingZero) text.append('0');
                continue;
            }
            leading = false;
        }
        text.append(QByteArray::number(qulonglong(digit)));
    }
    text.append(format.unit);
    return text;
}

void numberHandler(uint8_t useBlock, const uint8_t *record)
{
    NumberFieldValues n = numberFieldsOf(useBlock, record);
    // The range test below must see the remapped address, as that is the one read.
    remapSystemVariable(&n.writeAddr);
    if (2 * uint32_t(n.writeAddr) > lastValueOffset) return;
    uint16_t *widest = currentNumberWidth();
    if (!widest) return;
    const QByteArray text = numberText(readNumberValue(n.writeAddr, n.dataType), n.format);

    const int I = n.format.integerDigits, D = n.format.decimalDigits, U = n.format.unit.size();
    // Room for every digit, the unit and, with decimals, the point; a signed type adds one for the
    // minus. I = 3, D = 2, a unit of 2 and font width 8 give 64, or 72 when signed.
    uint32_t estimate = uint32_t(n.fontWidth) * uint32_t(D > 0 ? I + D + U + 1 : I + U);
    if (n.dataType & NumberLayoutBase::signedType) estimate += n.fontWidth;
    const uint32_t fontAddress = fontAddressOf(n.fontID);
    const uint8_t height = fontHeight(fontAddress);
    if (height == 0) return;
    const uint16_t measured = measure(n, fontAddress, height, text, estimate, height);
    // A shorter text still gets the widest box so far, so the box also covers what a longer text
    // left behind.
    const uint16_t w = std::max(measured, *widest);
    *widest = w;

    const int x = n.x, W = engineState.lcdWidth;
    // Both ends are inclusive. With x = 100 and w = 40 the box is 100..139, 80..119 or 60..99 for
    // alignments 0, 1 and 2.
    int x1 = 0, x2 = w - 1;
    switch (n.alignment) {
    case 0:
        x1 = x;
        x2 = std::min(x + w, W) - 1;
        break;
    case 1:
        x1 = std::max(0, x - w / 2);
        x2 = std::min(x1 + w, W) - 1;
        break;
    case 2:
        x1 = std::max(0, x - w);
        x2 = x - 1;
        break;
    default: break;
    }
    // Nothing is left to draw, for instance when alignment 2 has its anchor at x = 0 or alignment
    // 0 starts past the right edge.
    if (x2 < x1) return;
    TextRequest r = asciiRequest<TextRequest>(n, fontAddress, height, text);
    r.x1 = clampU16(x1);
    r.x2 = clampU16(x2);
    r.y1 = n.y;
    r.y2 = uint16_t(n.y + height - 1);
    drawText(r);
}

void numberViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const NumberFieldValues n = numberFieldsOf(useBlock, record);
    if (2 * uint32_t(n.writeAddr) > lastValueOffset) return;
    NumberValue value;
    // Code 0x03 keeps the default value 0 here, while 0x83 is read as 64 bits.
    if (n.dataType != 0x03) value = readNumberValue(n.writeAddr, n.dataType);
    const QByteArray text = viceNumberText(value, n.format);

    const uint32_t estimate = uint32_t(n.fontWidth) * uint32_t(n.format.integerDigits + n.format.decimalDigits + 2);
    const uint32_t fontAddress = fontAddressOf(n.fontID);
    const uint8_t height = fontHeight(fontAddress);
    if (height == 0) return;
    const uint8_t rotation = engineState.rotation;
    const bool upright = rotation == 0 || rotation == 2;
    // When the text runs along y, the measuring box is turned as well: the estimate becomes its
    // height.
    const uint16_t w = measure(n, fontAddress, height, text, upright ? estimate : height, upright ? height : estimate);
    const Box b = viceBox(rotation, n.alignment, n.x, n.y, w, height, int(std::min<uint32_t>(estimate, 0xFFFF)));
    if (b.width <= 0 || b.height <= 0) return;

    TextBoxRequest r = asciiRequest<TextBoxRequest>(n, fontAddress, height, text);
    // The box is found in screen coordinates and then made relative to the picture's origin.
    r.x = uint16_t(b.x + 1 - originX);
    r.y = uint16_t(b.y + 1 - originY);
    r.boxWidth = clampU16(b.width);
    r.boxHeight = clampU16(b.height);
    drawTextBox(r);
}

void registerNumberKind(KindRegistry &r)
{
    using N = NumberLayoutBase;
    // Opening a page clears the widths; otherwise its numbers would inherit the box widths of the
    // page before.
    r.display(DisplayKind(numberCode, "number")
                  .value(N::writeAddr, N::dataType)
                  .remapped()
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .inViceLists()
                  .countedPerWalk(numberIndex)
                  .onPageOpen(resetStateAtOpening<numberIndex, numberWidths>)
                  .onProgramStart(resetState<numberIndex, numberWidths>)
                  .onSetup(numberHandler)
                  .onVice(numberViceHandler));
}
