// The GIF animation (display code 5).
#include "emulator/runtime/gif.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/gif.h"

std::array<GifEntry, gifCapacity> gifEntries;
uint8_t gifEntryCount = 0;
uint8_t gifTickFlag = 0;

namespace {

using G = GifLayout;
// The same value as hideCode but for another field: this one is compared with the pairing key,
// hideCode with the control variable.
constexpr uint16_t noLink = 0xFFFF;
constexpr uint16_t hideCode = 0xFFFF;
constexpr uint16_t lastControlAddress = 0x70FE;
constexpr uint16_t pageVariable = 0x0200;
constexpr uint16_t lastSystemVariable = 0x02FF;

// The fields a changed parameter block can set (the frame position, the
// play-once code, the overlap flag and the pairing key stay).
void readEntryFields(GifEntry &g, const RecordFields &f)
{
    g.controlAddress = f.get(G::WriteAddr);
    g.x = overlayShiftX(f.get(G::x));
    g.y = overlayShiftY(f.get(G::y));
    g.width = f.get(G::width);
    g.height = f.get(G::height);
    g.gifNumber = f.get(G::gifNumber);
    g.playAtStart = f.get(G::playAtStart);
    g.interval = f.get(G::interval);
    g.startCode = f.get(G::startCode);
    g.stopCode = f.get(G::stopCode);
    g.dataFormat = f.get(G::dataFormat);
    readWritePairs<G>(f, g.writes);
    // The GIF table's entry: the frame table and, in 24 bits, the frame
    // count; a number past the table has no frames.
    g.frameTable = 0;
    g.frameCount = 0;
    // The frame table and count were set to 0 first, so a reload to a number past the table does
    // not go on playing the old GIF's frames.
    if (g.gifNumber >= engineState.gifCount) return;
    uint8_t entry[GifTableEntryLayout::size];
    flashRead(entry, tableEntryAddress(engineState.gifTableAddress, g.gifNumber, GifTableEntryLayout::size),
              GifTableEntryLayout::size);
    g.frameTable = readField(entry, GifTableEntryLayout::frameTable);
    // The top byte is not part of the count: 0x05000010 gives 16 frames.
    g.frameCount = readField(entry, GifTableEntryLayout::frameCount) & 0xFFFFFF;
}

void reloadGifEntry(uint16_t index, const uint8_t *record)
{
    if (index >= gifEntryCount) return;
    readEntryFields(gifEntries[index], RecordFields(record, 1));
}

// Frame k's table entry into currentPicture.
FlashPictureEntry frameOf(const GifEntry &g, uint32_t k)
{
    uint8_t entry[GifFrameEntryLayout::size];
    flashRead(entry, tableEntryAddress(g.frameTable, k, GifFrameEntryLayout::size), GifFrameEntryLayout::size);
    FlashPictureEntry p;
    p.address = readField(entry, GifFrameEntryLayout::address);
    p.width = g.width;
    p.height = g.height;
    p.value = readField(entry, GifFrameEntryLayout::length);
    p.format = readField(entry, GifFrameEntryLayout::format);
    return runtimeState.currentPicture = p;
}

bool fullScreen(const GifEntry &g)
{
    return g.width == engineState.lcdWidth && g.height == engineState.lcdHeight;
}

// The page background of the rectangle, the frame over it where there is
// one, the vice widgets of the key, then the rectangle to the screen.
void composeWithVice(const GifEntry &g, const FlashPictureEntry *frame)
{
    // With no frame this restores only the background, which is how a GIF is taken off the screen.
    // Everything is put together in widgetLayer and copied at the end, so the screen never shows
    // the rectangle half built.
    if (!frame || frame->format == 1 || frame->format == 2) restoreBackgroundRect(0, 0, g.x, g.y, g.width, g.height);
    if (frame) drawPicture(0, 0, widgetLayer, 0, 0, g.width, frame->address, g.width, g.height, frame->format);
    redrawViceWidgets(engineState.currentPage, g.pairingKey, g.x, g.y, g.width, g.height);
    copyRectToScreen(0, 0, widgetLayer, g.x, g.y, g.width, g.height);
}

// A whole-screen compressed frame becomes the page background that the other
// widgets restore; a play-once run leaves the background alone.
void drawFrame(const GifEntry &g, uint32_t k, bool playOnce)
{
    const FlashPictureEntry p = frameOf(g, k);
    if (p.format == 3 && fullScreen(g)) {
        QImage &layer = playOnce ? widgetLayer : backgroundLayer;
        drawPicture(0, 0, layer, 0, 0, g.width, p.address, g.width, g.height, p.format);
        copyRectToScreen(0, 0, layer, g.x, g.y, g.width, g.height);
        return;
    }
    if (g.pairingKey == noLink) {
        // A value that is never 0, so the keyed drawing is never skipped.
        drawPictureKeyed(g.width, p.address, 100, p.format, 0, g.x, g.y, g.width, g.height, screenLayer);
        return;
    }
    composeWithVice(g, &p);
}

// Reads the format alone. Unlike frameOf it leaves currentPicture as it is, so a caller can test a
// frame it may not draw.
uint8_t frameFormat(const GifEntry &g, uint32_t k)
{
    uint8_t entry[GifFrameEntryLayout::size];
    flashRead(entry, tableEntryAddress(g.frameTable, k, GifFrameEntryLayout::size), GifFrameEntryLayout::size);
    return readField(entry, GifFrameEntryLayout::format);
}

// The loop draws format 5, a play-once run does not; a frame whose format is refused still takes
// its turn.
bool loopDraws(uint8_t format)
{
    return format <= 5 || format == 8;
}
bool onceDraws(uint8_t format)
{
    return format <= 4 || format == 8;
}

bool covered(const GifEntry &g)
{
    return coveredByOpenInput(g.x, g.y, g.width, g.height);
}

// The end of a play-once run: stopCode, the writes into words up to the
// last system variable (those above the page variable take effect at once),
// then the page variable.
void endRun(GifEntry &g)
{
    g.frame = 0;
    // With stopCode in the control variable the next pass takes the stop branch instead of
    // starting over. It is stored before the pairs, so a pair that names the control address has
    // the last word.
    variableMemory.setWord(g.controlAddress, g.stopCode);
    for (const WritePair &w : g.writes) {
        if (w.address > lastSystemVariable) continue;
        variableMemory.setWord(w.address, w.value);
        // A pair for the page variable is only stored here; its action waits until all pairs are
        // written. With pairs 0x0200 = 5 and 0x0210 = 1, the action of 0x0210 runs first and the
        // page's last.
        if (w.address > pageVariable) executeSystemVariable(w.address);
    }
    executeSystemVariable(pageVariable);
}

void hide(GifEntry &g)
{
    const EngineState &e = engineState;
    g.shown = 0;
    // Under an open input nothing is erased, and runState is kept, so a later pass can still do it
    // once the rectangle is free.
    if (covered(g)) return;
    if (g.runState != 0) {
        if (g.pairingKey == noLink)
            drawPictureToScreen(g.x, g.y, g.x, g.y, g.width, g.height, e.lcdWidth, e.pageBackgroundAddress,
                                e.pageBackgroundValue, e.pageBackgroundFormat);
        else composeWithVice(g, nullptr);
        // Marks the erase as done; otherwise each pass with the hide code would draw the
        // background again.
        g.runState = 0;
    }
    g.frame = 0;
}

void refreshGifs(const RefreshPass &pass)
{
    for (uint16_t i = 0; i < gifEntryCount; ++i) gifRefresh(pass.page, i);
}

} // namespace

void gifNextFrame(uint8_t index)
{
    if (index >= gifEntryCount || index >= gifEntries.size()) return;
    GifEntry &g = gifEntries[index];
    // The codes are tested in order, so where two are equal the earlier branch wins. A value that
    // matches none of them leaves the entry as it is.
    const uint16_t v = variableMemory.word(g.controlAddress);
    if (v == g.startCode) {
        // State 2 is a stop that rewinds, set below when playAtStart is 1. Any other stop resumes
        // at the frame it had reached.
        if (g.runState == 2) g.frame = 0;
        g.runState = 1;
        g.shown = 1;
        if (g.frame >= g.frameCount) g.frame = 0;
        // A covered GIF does not advance, so it goes on from the same frame when the input closes.
        if (covered(g)) return;
        if (g.frame < g.frameCount && loopDraws(frameFormat(g, g.frame))) drawFrame(g, g.frame, false);
        ++g.frame; // 8 bits: a GIF of 256 frames or more wraps
    } else if (v == g.playOnceCode) {
        if (g.runState == 2) g.frame = 0;
        g.runState = 1;
        g.shown = 1;
        // The end is noticed one pass after the last frame, which gives that frame its full
        // interval: with 3 frames, three passes draw and the fourth ends the run. A GIF without
        // frames ends at once.
        if (g.frame >= g.frameCount) {
            endRun(g);
            return;
        }
        if (covered(g)) return;
        if (onceDraws(frameFormat(g, g.frame))) drawFrame(g, g.frame, true);
        ++g.frame;
    } else if (v == g.stopCode) {
        if (covered(g)) return;
        // shown tells gifRefresh whether to put the last frame back or only the background.
        if (g.runState == 1) g.shown = 1;
        else if (g.runState == 0) g.shown = 0;
        if (g.playAtStart == 1) g.runState = 2;
    } else if (v == hideCode) {
        hide(g);
    }
}

void gifHandler(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    if (f.get(G::WriteAddr) > lastControlAddress) return;
    if (gifEntryCount >= gifEntries.size()) return;
    const uint8_t index = gifEntryCount;
    GifEntry &g = gifEntries[index];
    // The slot may hold a GIF of an earlier page; its frame position, run state and tick counter
    // must not carry over.
    g = GifEntry{};
    readEntryFields(g, f);
    g.playOnceCode = f.get(G::playOnceCode);
    g.shown = (f.get(G::length) & G::overlapBit) ? 1 : 0;
    // The key comes from the record: the editor's block ends before it.
    g.pairingKey = RecordFields(record).get(G::pairingLink);
    // The stop branch of gifNextFrame draws nothing, so a GIF that starts out stopped gets its
    // first frame here.
    if (variableMemory.word(g.controlAddress) == g.stopCode && g.frameCount > 0) {
        const uint8_t format = frameFormat(g, 0);
        if (onceDraws(format)) drawFrame(g, 0, false);
        if (g.pairingKey != noLink) g.shown = 1;
    }
    // The entry counts only once it is filled, and it must count before the next call, which
    // ignores an index at or past gifEntryCount.
    gifEntryCount = uint8_t(index + 1);
    gifNextFrame(index);
}

void gifService()
{
    if (gifEntryCount == 0 || gifTickFlag != 1) return;
    gifTickFlag = 0;
    // The count is read again on each turn, since the end of a play-once run can open a page that
    // empties the table.
    for (uint8_t i = 0; i < gifEntryCount && i < gifEntries.size(); ++i) {
        GifEntry &g = gifEntries[i];
        if (g.tickCounter < g.interval) continue;
        gifNextFrame(i);
        // Starts again from 0 whatever the counter had reached, so a late pass shows one frame and
        // does not catch up on missed ones.
        g.tickCounter = 0;
    }
}

void gifRefresh(uint16_t page, uint16_t index)
{
    if (index >= gifEntryCount || index >= gifEntries.size()) return;
    const GifEntry &g = gifEntries[index];
    if (g.pairingKey == noLink || !viceWidgetChangedFor(page, g.pairingKey)) return;
    const uint16_t v = variableMemory.word(g.controlAddress);
    // A running GIF draws itself again at its next frame; only a stopped or hidden one needs its
    // rectangle rebuilt here.
    if (v != g.stopCode && v != hideCode) return;
    if (g.shown != 1 || g.frameCount == 0) {
        composeWithVice(g, nullptr);
        return;
    }
    // g.frame is the frame to come, so the one last drawn is one before it: 4 gives 3, and 0 in a
    // GIF of 10 frames gives 9.
    const uint32_t last = g.frame == 0 ? (g.frameCount - 1) & 0xFF : uint32_t(g.frame - 1);
    const FlashPictureEntry p = frameOf(g, last);
    composeWithVice(g, &p);
}

void registerGifKind(KindRegistry &r)
{
    // The tick is handed the counters and gifTickFlag, on which gifService waits; the drawing is
    // left to the loop step.
    r.display(DisplayKind(gifCode, "gif")
                  .word(G::WriteAddr)
                  .onSetup(gifHandler)
                  .onReload(reloadGifEntry)
                  .onAfterInputEntry(gifRefresh)
                  .onRefresh(refreshGifs)
                  .onTick(countEntryTicks<gifEntries, gifEntryCount, gifTickFlag>)
                  .onPageOpen(resetStateAtOpening<gifEntryCount>)
                  .onProgramStart(resetState<gifEntries, gifEntryCount, gifTickFlag>)
                  .loopStep("gifService", nullptr, gifService));
}
