/*
 * Makes a small two-page flash image full of sample records and drives the engine over the pages
 * of a loaded image. pageListsSample returns the image together with the place and bytes of each
 * display record, so that a test can damage chosen ones; pageListsImageOf puts a display list of
 * the caller's into the same surroundings. runPages works on the engine's global state and reads
 * the screen size there before starting up, so the image's settings must already be in
 * engineState.
 */
#include "support/emulator/damagedpages.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/Clock.h"
#include "emulator/runtime/RTC.h"
#include "emulator/runtime/autoVar.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/needle.h"
#include "emulator/runtime/uitimer.h"
#include "foundation/common/binio.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"

#include <QPair>

namespace {

// The records of the sample: page 0's display records (each kind without
// and with a parameter block), their blocks, the touch and vice lists.
struct SampleLists {
    QVector<QByteArray> display;
    QVector<QPair<uint16_t, QByteArray>> blocks; // word address, the record it copies
    QByteArray touch, vice;
};

SampleLists sampleLists()
{
    const QVector<QPair<uint16_t, int>> displayKinds = {
        {1, 29},  {2, 40},  {3, 21},  {4, 19},  {5, 60},  {6, 16},  {7, 14},  {8, 31},  {9, 33}, {10, 7},
        {11, 24}, {12, 41}, {13, 25}, {15, 19}, {16, 53}, {17, 70}, {18, 64}, {32, 23}, {34, 49}};
    SampleLists s;
    uint16_t block = 0x1000;
    for (const auto &kind : displayKinds) {
        for (bool withBlock : {false, true}) {
            QByteArray r = displayRecord(kind.first, kind.second, withBlock ? block : 0xFFFF);
            // Every field gets a value that tells its offset, such as 0x0107 at offset 7. The line
            // after the loop replaces the one at offset 5, so it has to come second.
            for (int i = 5; i < r.size(); i += 2) putField16(r, i, uint16_t(0x0100 + i));
            putField16(r, 5, uint16_t(0x7000 + kind.second));
            if (withBlock) {
                // Taken after the fields are filled, so the block holds the same values as the
                // record that points at it.
                s.blocks.append({block, r});
                // 0x40 words are 128 bytes, more than the longest length in the table, 70, so
                // blocks do not overlap.
                block = uint16_t(block + 0x40);
            }
            s.display.append(r);
            // The remainder spreads the vice records over the keys 0, 1 and 2, the ones runPages
            // asks for.
            if (kind.first <= 4 || kind.first == 6 || kind.first == 15)
                s.vice += viceRecord(uint16_t(kind.first % 3), r);
        }
    }
    const QVector<QPair<uint16_t, int>> touchKinds = {
        {0x8000, 19}, {0x800C, 23}, {0x8001, 21}, {0xC001, 21}, {0x8002, 42}, {0x8003, 27}, {0x8004, 32},
        {0x8005, 15}, {0x8006, 28}, {0x8007, 45}, {0x8008, 24}, {0x8009, 34}, {0x800A, 48}, {0x800B, 51}};
    for (const auto &kind : touchKinds) {
        QByteArray r = touchRecord(kind.first, kind.second);
        for (int i = 3; i + 1 < r.size(); i += 2) putField16(r, i, uint16_t(i * 3));
        // Both writes replace values of the loop above and so must follow it. The size check keeps
        // offsets 19 and 20 inside the record.
        if (r.size() > 20) putField16(r, 19, 1); // vice keys, slide area
        putField16(r, 11, 1);                    // the slide's left page, a kbkey's code
        s.touch += r;
    }
    return s;
}

QByteArray sampleImage(const SampleLists &s, const PageLists &first, const PageLists &second)
{
    FlashImageWriter w;
    w.config.width = 96;
    w.config.height = 64;
    w.config.chip = 4;
    w.config.languages = 2;
    w.config.flags = 0x05;
    for (const auto &block : s.blocks) w.setParameterBlock(block.first, block.second);
    // Sixteen pixels for the one 4 x 4 icon that fills both places of both sets.
    QVector<uint16_t> pixels(16, 0x1234);
    StoredPicture icon{pixels16(pixels, 4, false), 4, 4, 0, 0};
    w.addIconSets({{icon, icon}, {icon, icon}});
    w.addLanguages({languageRecord(0x20, "ab"), languageRecord(0x30, "cdef") + languageRecord(0x7000, "xy")});
    addPages(w, {first, second});
    return w.image();
}

} // namespace

PageListsSample pageListsSample()
{
    const SampleLists lists = sampleLists();
    PageListsSample s;
    QByteArray display;
    for (const QByteArray &r : lists.display) {
        // The offset counts from the start of the display list for now; the image's layout is not
        // known until it is built.
        s.displayRecords.append({display.size(), r.size(), QByteArray()});
        display += r;
    }
    display += encoderTableRecord(QByteArray(40, '\x03'));
    for (const auto &block : lists.blocks) s.blocks.append({block.first, block.second.size() - 4});
    // Page 1 gets other lists than page 0: the first 200 display bytes, wherever that cuts a
    // record, and the touch list from byte 42, which is 19 + 23, the lengths given for the first
    // two touch records.
    s.image = sampleImage(lists, PageLists{display, lists.touch, lists.vice},
                          PageLists{display.left(200), lists.touch.mid(42), lists.vice});
    // Page 0's display list, as the page table points at it.
    const auto *bytes = reinterpret_cast<const uint8_t *>(s.image.constData());
    // The little-endian number at byte 8 of the image is the page table's offset, and the table's
    // first number is the offset of page 0's display list.
    const uint32_t pageTable = getLE32(bytes + 8);
    const int displayAt = int(getLE32(bytes + pageTable));
    for (PageListsSample::Span &span : s.displayRecords) {
        // Copied while the offset still counts from the list; the next line makes it a position in
        // the whole image.
        span.record = s.image.mid(displayAt + span.offset, span.size);
        span.offset += displayAt;
    }
    return s;
}

QByteArray pageListsImageOf(const QByteArray &display)
{
    // The blocks, icons and languages stay those of the sample, while the touch and vice lists and
    // all of page 1 are empty.
    return sampleImage(sampleLists(), PageLists{display, {}, {}}, PageLists{});
}

void runPages(WorkThread &thread)
{
    // A damaged image can declare a screen of any size. Leaving before startUp keeps the time and
    // memory of a case bounded.
    if (engineState.lcdWidth > 1024 || engineState.lcdHeight > 1024) return;
    if (!thread.startUp()) return;
    // Raising the counts to their capacities after startUp lets the passes reach table entries
    // that no record filled.
    gifEntryCount = gifCapacity;
    rtcCount = RTCCapacity;
    clockEntryCount = ClockCapacity;
    uitimerCount = uitimerCapacity;
    autoVarCount = autoVarCapacity;
    needlePresent = needleCapacity;
    timerCarryCount = timerCarryCapacity;
    for (int pass = 0; pass < 4; ++pass) {
        // Three passes with the touch on, at x = 10, 40 and 70, then one with it off at x = 100.
        setEngineTouch(pass < 3, uint16_t(10 + 30 * pass), 20);
        addEngineTicks(101);
        thread.runPass();
    }
    refreshPageWidgets(engineState.currentPage);
    refreshWidgetsAfterInput(engineState.currentPage);
    writeSystemVariableLowByte(0x703F, 1);
    executeSystemVariable(0x023F);
    for (uint16_t key = 0; key < 3; ++key) {
        redrawViceWidgets(engineState.currentPage, key, 1, 1, 10, 10);
        viceWidgetChangedFor(engineState.currentPage, key);
    }
    snapshotViceWidgets(engineState.currentPage);
    // Goes to the second page and back to the first, so both are entered once more after the state
    // above was changed.
    switchPageChecked(1);
    enterPageChecked(0, 20, 20);
}
