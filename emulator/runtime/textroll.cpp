// The scrolling text (display code 9).
#include "emulator/runtime/textroll.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/textroll.h"

#include <QByteArray>
#include <algorithm>

// Each scrolling text is rendered whole as a strip into widgetLayer, and a window cut from that
// strip is copied to the screen. textrollHandler sets up the entry at textrollCount and shows it
// from column 0; textrollService, run from the loop, later steps the scrolling entries whose
// interval has passed. The text is read from variableMemory at every rendering, so no copy of it
// stays in the entry. widgetLayer is shared scratch space, so it is cleared once the window has
// been copied out.
std::array<TextrollEntry, textrollEntryCapacity> textrollEntries;
uint8_t textrollCount = 0;
uint8_t textrollTickFlag = 0;

namespace {

using T = TextrollLayout;
// The first byte offset of the variable image a text may not start at.
constexpr uint32_t firstRefusedTextOffset = 0xE1FE;

// The entry's strip at the position into widgetLayer; false when the
// renderer refused it (widgetLayer then holds what it held).
bool renderStrip(TextrollEntry &t, uint16_t position)
{
    QByteArray text(t.textLength, '\0');
    // The text address counts words and readBytes takes bytes, hence the factor 2; textLength is
    // already in bytes.
    variableMemory.readBytes(2 * uint32_t(t.textAddress), reinterpret_cast<uint8_t *>(text.data()), t.textLength);
    ScrollTextRequest r;
    r.encoding = t.encoding;
    r.fontAddress = t.fontAddress;
    r.glyphWidth = uint8_t(t.fontWidth);
    r.glyphHeight = uint8_t(t.fontHeight);
    r.text = reinterpret_cast<const uint8_t *>(text.constData());
    r.maxLength = t.textLength;
    r.alignment = t.alignment;
    r.textColour = t.fontColour;
    r.backgroundColour = t.backgroundColour;
    // The field's name misleads: non-zero asks for a window filled with backgroundColour.
    r.opaque = t.transparency;
    r.x1 = t.x1;
    r.y1 = t.y1;
    r.x2 = t.x2;
    r.y2 = t.y2;
    r.scrollOffset = position;
    // t.strip goes both ways: gap and scrollMode must be set before the call, while stripWidth and
    // scrolling are read from it afterwards.
    return renderTextToImage(r, t.strip) == 0;
}

// The window from strip column position on; past the strip's end its start
// follows, so the text comes round after its gap.
void showWindow(const TextrollEntry &t, uint16_t position)
{
    const uint32_t stripWidth = t.strip.stripWidth;
    if (stripWidth == 0) return; // an encoding without glyphs: no strip
    const uint32_t p = position;
    // Strip 300, window 200, position 250: 300 < 450, so tail is 50. Columns 250 to 299 go to x1,
    // then columns 0 to 149 to x1 + 50. The test keeps tail below the width, so the second width
    // can't go negative; the min gives a tail of 0 when the strip has become shorter than the
    // position.
    if (stripWidth < t.width + p) {
        const uint16_t tail = uint16_t(stripWidth - std::min(p, stripWidth));
        copyRectToScreen(uint16_t(p), 0, widgetLayer, t.x1, t.y1, tail, t.height);
        copyRectToScreen(0, 0, widgetLayer, uint16_t(t.x1 + tail), t.y1, uint16_t(t.width - tail), t.height);
    } else {
        copyRectToScreen(uint16_t(p), 0, widgetLayer, t.x1, t.y1, t.width, t.height);
    }
}

void clearWidgetLayer()
{
    takeBlankWidgetLayerBack();
}

} // namespace

TextrollFieldValues textrollFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    TextrollFieldValues v;
    v.writeAddr = f.get(T::writeAddr);
    v.x1 = f.get(T::x1);
    v.y1 = f.get(T::y1);
    v.x2 = f.get(T::x2);
    v.y2 = f.get(T::y2);
    v.wordLength = f.get(T::wordLength);
    v.fontID = f.get(T::fontID);
    v.fontWidth = f.get(T::fontWidth);
    v.fontHeight = f.get(T::fontHeight);
    v.encoding = f.get(T::encoding);
    v.alignment = f.get(T::alignment);
    v.scrollMode = f.get(T::scrollMode);
    v.fontColor = f.get(T::fontColor);
    v.interval = f.get(T::interval);
    v.backgroundColor = f.get(T::backgroundColor);
    v.trailingSpace = f.get(T::trailingSpace);
    v.transparency = f.get(T::transparency);
    return v;
}

void textrollHandler(uint8_t useBlock, const uint8_t *record)
{
    const TextrollFieldValues v = textrollFieldsOf(useBlock, record);
    if (2 * uint32_t(v.writeAddr) >= firstRefusedTextOffset) return;
    if (textrollCount >= textrollEntries.size()) return;
    TextrollEntry &t = textrollEntries[textrollCount];
    t = TextrollEntry{};
    t.x1 = overlayShiftX(v.x1);
    t.y1 = overlayShiftY(v.y1);
    t.x2 = overlayShiftX(v.x2);
    t.y2 = overlayShiftY(v.y2);
    // Both corners belong to the window: x1 = 10 and x2 = 109 make it 100 wide.
    t.width = uint16_t(t.x2 - t.x1 + 1);
    t.height = uint16_t(t.y2 - t.y1 + 1);
    t.interval = v.interval;
    t.transparency = v.transparency;
    t.backgroundColour = v.backgroundColor;
    t.encoding = v.encoding;
    t.fontAddress = fontAddressOf(v.fontID);
    t.fontColour = v.fontColor;
    t.alignment = v.alignment;
    t.textLength = uint16_t(2 * v.wordLength);
    t.textAddress = v.writeAddr;
    t.fontWidth = v.fontWidth;
    t.fontHeight = v.fontHeight;
    t.strip.gap = v.trailingSpace;
    t.strip.scrollMode = v.scrollMode;
    if (renderStrip(t, 0)) showWindow(t, 0);
    clearWidgetLayer();
}

void textrollStep(uint8_t index)
{
    // The count can pass the array's size, because the engine also counts records that found no
    // room.
    if (index >= textrollCount || index >= textrollEntries.size()) return;
    TextrollEntry &t = textrollEntries[index];
    // Leaving here keeps scrollPosition, so the text goes on from the same column once the input
    // closes.
    if (coveredByOpenInput(t.x1, t.y1, t.width, t.height)) return;
    const uint16_t p = t.scrollPosition;
    if (!renderStrip(t, p)) return;
    showWindow(t, p);
    clearWidgetLayer();
    // The position moves only after it was shown, so the first step shows column 0 again. With a
    // strip of 300, 299 is followed by 0; a position beyond a shortened strip also returns to 0.
    t.scrollPosition = uint16_t(p + 1 >= t.strip.stripWidth ? 0 : p + 1);
}

void textrollService()
{
    if (textrollCount == 0 || textrollTickFlag == 0) return;
    textrollTickFlag = 0;
    for (uint8_t i = 0; i < textrollCount && i < textrollEntries.size(); ++i) {
        TextrollEntry &t = textrollEntries[i];
        // With 10 ms ticks an interval of 10 gives one pixel every 100 ms, and 0 a step at each
        // served flag. The counter restarts at 0, so ticks beyond the interval are dropped: a late
        // loop slows the text but doesn't make it jump.
        if (t.tickCounter < t.interval || t.strip.scrolling == 0) continue;
        textrollStep(i);
        t.tickCounter = 0;
    }
}

void registerTextrollKind(KindRegistry &r)
{
    r.display(DisplayKind(T::code, "textroll")
                  .scrollText(T::writeAddr, T::wordLength)
                  .redrawnOnChange(false)
                  .countedPerPage(textrollCount)
                  .onSetup(textrollHandler)
                  .onTick(countEntryTicks<textrollEntries, textrollCount, textrollTickFlag>)
                  .onPageOpen(resetStateAtOpening<textrollCount>)
                  .onProgramStart(resetState<textrollEntries, textrollCount, textrollTickFlag>)
                  .loopStep("textrollService", nullptr, textrollService));
}
