/*
 * Turns a label record into a request for the text drawing, for the screen or for a widget's
 * picture. Both handlers read the record through readLabel with their own layout, gather text and
 * font in a LabelText, and let putText copy these into the request before they add box and
 * background. They part where a static label has no constant text: the screen handler draws
 * nothing, the vice handler falls back to the variable. The request only points at the text, so
 * the LabelText must live until the drawing call returns.
 */
#include "emulator/runtime/label.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/text.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/label.h"

#include <QByteArray>
#include <algorithm>

namespace {

// A byte offset, twice the word address: 0x70FE gives 0xE1FC and passes, 0x70FF gives 0xE1FE and
// is refused.
constexpr uint32_t lastTextOffset = 0xE1FD;

// One body serves both layouts, which must name the same fields. With useBlock set, the fields up
// to the flags come from the parameter block.
template <class Layout>
LabelFieldValues readLabel(uint8_t useBlock, const uint8_t *record)
{
    using L = Layout;
    const RecordFields f(record, useBlock);
    LabelFieldValues l;
    l.writeAddr = f.get(L::writeAddr);
    l.wordLength = f.get(L::wordLength);
    l.x1 = overlayShiftX(f.get(L::x1));
    l.y1 = overlayShiftY(f.get(L::y1));
    l.x2 = overlayShiftX(f.get(L::x2));
    l.y2 = overlayShiftY(f.get(L::y2));
    l.fontWidth = f.get(L::fontWidth);
    l.fontHeight = f.get(L::fontHeight);
    l.fontID = f.get(L::fontID);
    l.encoding = f.get(L::encoding);
    l.alignment = f.get(L::alignment);
    l.backgroundColor = f.get(L::backgroundColor);
    l.fontColor = f.get(L::fontColor);
    l.flags = f.get(L::flags);
    // The block ends with the flags: its bytes 27..29 would be other words.
    const RecordFields own(record);
    l.staticText = own.get(L::staticText);
    l.constantNum = own.get(L::constantNum);
    return l;
}

// What is drawn: the text, its font and colour.
struct LabelText {
    // Owns the characters that the drawing request points into.
    QByteArray bytes;
    uint32_t fontAddress = 0;
    uint8_t encoding = 0, glyphWidth = 0, glyphHeight = 0;
    uint32_t colour = 0;
};

LabelText variableText(const LabelFieldValues &l)
{
    LabelText t;
    // Word address and word length both become bytes: address 0x1000 with length 3 reads 6 bytes
    // from 0x2000.
    t.bytes = QByteArray(2 * int(l.wordLength), '\0');
    variableMemory.readBytes(2 * uint32_t(l.writeAddr), reinterpret_cast<uint8_t *>(t.bytes.data()),
                             uint32_t(t.bytes.size()));
    t.fontAddress = fontAddressOf(l.fontID);
    t.encoding = l.encoding;
    t.glyphWidth = l.fontWidth;
    t.glyphHeight = l.fontHeight;
    t.colour = l.fontColor;
    return t;
}

// The constant text with its own colour, font, encoding and glyph size;
// false when the current language lacks it.
bool constantText(const LabelFieldValues &l, LabelText &t)
{
    const ConstantText c = readConstantText(l.constantNum);
    // Returns before t is touched, so a caller can still fill it from the variable.
    if (!c.found) return false;
    t.bytes = c.text;
    t.colour = c.colour;
    t.fontAddress = fontAddressOf(c.fontId);
    uint8_t header[4];
    flashRead(header, t.fontAddress, 4);
    // The font's first two bytes are its tag, the next two its glyph width and height. An unknown
    // tag leaves the label's own encoding in force.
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
    // The length field has 16 bits: a wordLength of 40000 makes 80000 bytes, of which 65535 are
    // offered. A plain cast would wrap to 14464.
    r.maxLength = uint16_t(std::min<int>(t.bytes.size(), 0xFFFF));
    r.textColour = t.colour;
}

} // namespace

LabelFieldValues labelFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    return readLabel<LabelFlashLayout>(useBlock, record);
}

LabelFieldValues labelViceFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    return readLabel<LabelViceLayout>(useBlock, record);
}

uint8_t encodingOfFontTag(const uint8_t tag[2], uint8_t fallback)
{
    static const struct {
        char a, b;
        uint8_t encoding;
    } tags[] = {{'G', 'B', 0}, {'G', 'K', 1}, {'B', 'G', 2}, {'A', 'S', 4}, {'u', 'n', 6}, {'S', 'S', 9}};
    // Both characters must match, case included: GB gives 0, gb gives the fallback.
    for (const auto &t : tags)
        if (tag[0] == uint8_t(t.a) && tag[1] == uint8_t(t.b)) return t.encoding;
    return fallback;
}

void labelHandler(uint8_t useBlock, const uint8_t *record)
{
    const LabelFieldValues l = labelFieldsOf(useBlock, record);
    // Tested before the static flag, so a constant text label with an address past the limit is
    // not drawn either.
    if (2 * uint32_t(l.writeAddr) > lastTextOffset) return;
    LabelText t;
    if (l.staticText == 1) {
        if (l.constantNum == 0 || !constantText(l, t)) return;
    } else {
        t = variableText(l);
    }
    TextRequest r;
    putText(r, t);
    r.alignment = l.alignment;
    r.background.backgroundColour = l.backgroundColor;
    r.background.opaque = l.flags & LabelLayoutBase::fillFlag;
    // The box's top-left corner alone decides the mode.
    r.background.backgroundMode = liesOnGif(l.x1, l.y1) ? 2 : 0;
    r.mode = (l.flags & LabelLayoutBase::passwordFlag) ? 1 : 0;
    r.x1 = l.x1;
    r.y1 = l.y1;
    r.x2 = l.x2;
    r.y2 = l.y2;
    drawText(r);
}

void labelViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const LabelFieldValues l = labelViceFieldsOf(useBlock, record);
    if (2 * uint32_t(l.writeAddr) > lastTextOffset) return;
    LabelText t;
    // The conditions run left to right, so constantText is asked only for a static label with a
    // number other than 0.
    if (l.staticText != 1 || l.constantNum == 0 || !constantText(l, t)) t = variableText(l);
    TextBoxRequest r;
    putText(r, t);
    r.alignment = l.alignment;
    r.backgroundColour = l.backgroundColor;
    r.opaque = l.flags & LabelLayoutBase::fillFlag;
    // Coordinates inside the picture count from 1 here: x1 110 with originX 100 gives 11.
    r.x = uint16_t(l.x1 - originX + 1);
    r.y = uint16_t(l.y1 - originY + 1);
    // Both corners belong to the box: 110 to 149 is 40 wide.
    r.boxWidth = uint16_t(l.x2 - l.x1 + 1);
    r.boxHeight = uint16_t(l.y2 - l.y1 + 1);
    drawTextBox(r);
}

void registerLabelKind(KindRegistry &r)
{
    using L = LabelFlashLayout;
    r.display(DisplayKind(labelCode, "label")
                  .wordText(L::writeAddr, L::wordLength)
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .inViceLists()
                  .onSetup(labelHandler)
                  .onVice(labelViceHandler));
}
