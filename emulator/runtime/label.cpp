#include "emulator/runtime/label.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/records.h"
#include "emulator/engine/text.h"
#include "emulator/runtime/displayframe.h"

#include <QByteArray>
#include <algorithm>

namespace {

constexpr uint32_t lastTextOffset = 0xE1FD;

struct LabelFields {
    uint16_t writeAddr = 0, wordLength = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t fontWidth = 0, fontHeight = 0, fontId = 0, encoding = 0, alignment = 0;
    uint32_t backgroundColour = 0, fontColour = 0;
    uint8_t flags = 0;
    uint8_t staticFlag = 0;
    uint16_t constantNumber = 0;
};

LabelFields readLabel(uint8_t useBlock, const uint8_t *record, uint32_t staticOffset)
{
    const RecordFields f(record, useBlock);
    LabelFields l;
    l.writeAddr = f.u16(5);
    l.wordLength = f.u16(7);
    l.x1 = overlayShiftX(f.u16(9));
    l.y1 = overlayShiftY(f.u16(11));
    l.x2 = overlayShiftX(f.u16(13));
    l.y2 = overlayShiftY(f.u16(15));
    l.fontWidth = f.u8(17);
    l.fontHeight = f.u8(18);
    l.fontId = f.u8(19);
    l.encoding = f.u8(20);
    l.alignment = f.u8(21);
    l.backgroundColour = f.u24(22);
    l.fontColour = f.u24(25);
    l.flags = f.u8(28);
    const RecordFields own(record, 0);
    l.staticFlag = own.u8(staticOffset);
    l.constantNumber = own.u16(staticOffset + 1);
    return l;
}

// What is drawn: the text, its font and colour.
struct LabelText {
    QByteArray bytes;
    uint32_t fontAddress = 0;
    uint8_t encoding = 0, glyphWidth = 0, glyphHeight = 0;
    uint32_t colour = 0;
};

LabelText variableText(const LabelFields &l)
{
    LabelText t;
    t.bytes = QByteArray(2 * int(l.wordLength), '\0');
    variableMemory.readBytes(2 * uint32_t(l.writeAddr), reinterpret_cast<uint8_t *>(t.bytes.data()),
                             uint32_t(t.bytes.size()));
    t.fontAddress = fontAddressOf(l.fontId);
    t.encoding = l.encoding;
    t.glyphWidth = l.fontWidth;
    t.glyphHeight = l.fontHeight;
    t.colour = l.fontColour;
    return t;
}

// The constant text with its own colour, font, encoding and glyph size;
// false when the current language lacks it.
bool constantText(const LabelFields &l, LabelText &t)
{
    const ConstantText c = readConstantText(l.constantNumber);
    if (!c.found) return false;
    t.bytes = c.text;
    t.colour = c.colour;
    t.fontAddress = fontAddressOf(c.fontId);
    uint8_t header[4];
    flashRead(header, t.fontAddress, 4);
    t.encoding = encodingOfFontTag(header, l.encoding);
    t.glyphWidth = header[2];
    t.glyphHeight = header[3];
    return true;
}

template <class Request>
void putText(Request &r, const LabelText &t)
{
    r.encoding = t.encoding;
    r.fontAddress = t.fontAddress;
    r.glyphWidth = t.glyphWidth;
    r.glyphHeight = t.glyphHeight;
    r.text = reinterpret_cast<const uint8_t *>(t.bytes.constData());
    r.maxLength = uint16_t(std::min<int>(t.bytes.size(), 0xFFFF));
    r.textColour = t.colour;
}

} // namespace

uint8_t encodingOfFontTag(const uint8_t tag[2], uint8_t fallback)
{
    static const struct {
        char a, b;
        uint8_t encoding;
    } tags[] = {{'G', 'B', 0}, {'G', 'K', 1}, {'B', 'G', 2}, {'A', 'S', 4}, {'u', 'n', 6}, {'S', 'S', 9}};
    for (const auto &t : tags)
        if (tag[0] == uint8_t(t.a) && tag[1] == uint8_t(t.b)) return t.encoding;
    return fallback;
}

void labelHandler(uint8_t useBlock, const uint8_t *record)
{
    const LabelFields l = readLabel(useBlock, record, 31);
    if (2 * uint32_t(l.writeAddr) > lastTextOffset) return;
    LabelText t;
    if (l.staticFlag == 1) {
        if (l.constantNumber == 0 || !constantText(l, t)) return;
    } else {
        t = variableText(l);
    }
    TextRequest r;
    putText(r, t);
    r.alignment = l.alignment;
    r.background.backgroundColour = l.backgroundColour;
    r.background.opaque = l.flags & 0x01;
    r.background.backgroundMode = liesOnGif(l.x1, l.y1) ? 2 : 0;
    r.mode = (l.flags & 0x02) ? 1 : 0;
    r.x1 = l.x1;
    r.y1 = l.y1;
    r.x2 = l.x2;
    r.y2 = l.y2;
    drawText(r);
}

void labelViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const LabelFields l = readLabel(useBlock, record, 29);
    if (2 * uint32_t(l.writeAddr) > lastTextOffset) return;
    LabelText t;
    if (l.staticFlag != 1 || l.constantNumber == 0 || !constantText(l, t)) t = variableText(l);
    TextBoxRequest r;
    putText(r, t);
    r.alignment = l.alignment;
    r.backgroundColour = l.backgroundColour;
    r.opaque = l.flags & 0x01;
    r.x = uint16_t(l.x1 - originX + 1);
    r.y = uint16_t(l.y1 - originY + 1);
    r.boxWidth = uint16_t(l.x2 - l.x1 + 1);
    r.boxHeight = uint16_t(l.y2 - l.y1 + 1);
    drawTextBox(r);
}
