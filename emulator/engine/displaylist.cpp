/*
 * Walks the display records held in engineState.displayListBuffer and hands each one to the
 * functions and counters in the row of its kind. Entering a page loads the list and walks it two
 * or three times, so the work of one pass is finished for the whole list before the next begins.
 * Drawing for the strip is a single walk without snapshots. Both end with rewindWalkCounters,
 * because the walks raise counters that the rows share.
 */
#include "emulator/engine/displaylist.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"

#include <QDir>
#include <QFileInfo>

namespace {

template <class Visit>
void walkDisplay(Visit visit)
{
    const EngineState &e = engineState;
    walkList(e.displayListBuffer, e.displayListLength, e.displayListLength, displayRecordSize, visit);
}

void callSetup(const DisplayKind &kind, uint8_t useBlock, const uint8_t *record)
{
    if (kind.setup) kind.setup(useBlock, record);
}

// Page entry of a widget: block and variable snapshots, then its set-up.
void startWidget(const DisplayKind &kind, const uint8_t *record)
{
    const uint8_t useBlock = useBlockOf(record);
    if (useBlock) snapshotBlock(parameterAddressOf(record));
    snapshotEntryVariable(kind, record, useBlock);
    callSetup(kind, useBlock, record);
    // Raised after the set-up, so the handler still sees the counter values from before its own
    // record.
    raiseKindCounter(kind);
}

} // namespace

bool loadDisplayList(uint16_t page)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) return false;
    loadList(engineState.displayListBuffer, engineState.displayListLength, entry.displayAddress, entry.displayLength);
    return true;
}

void raiseKindCounter(const DisplayKind &kind)
{
    if (kind.walkIndex) ++*kind.walkIndex;
    if (kind.pageCount && *kind.pageCount < 255) ++*kind.pageCount;
}

QString lastMediaFileContaining(const QString &folder, const QString &key)
{
    QString found;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // There is no break, so a later match replaces an earlier one: "0012_a.mp4" and "0012_b.mp4"
    // with key "0012" give the second. An empty key matches every file.
    for (const QFileInfo &file : files)
        if (file.baseName().contains(key)) found = file.filePath();
    return found;
}

void enterPageWidgets(uint16_t page)
{
    if (!loadDisplayList(page)) {
        loadViceList(page);
        return;
    }

    // The tables a page holds once go first, each by its first record.
    bool seen[256] = {};
    walkDisplay([&](const uint8_t *record, uint32_t offset) {
        const DisplayKind *kind = displayKind(displayKindCode(record));
        // Marked by slot, so a later record with the same slot is passed over.
        if (!kind || !kind->firstRecord || seen[kind->slot]) return;
        seen[kind->slot] = true;
        kind->firstRecord(0, record, offset);
        // Copied again after each handler, so the last copy holds what all of them left on the
        // background.
        savedAreaLayer = backgroundLayer.copy();
    });

    walkDisplay([&](const uint8_t *record, uint32_t) {
        const DisplayKind *kind = displayKind(displayKindCode(record));
        if (!kind || kind->firstRecord) return;
        // A row's own pageEntry replaces startWidget entirely, so no snapshot is taken and no
        // counter raised for it here.
        if (kind->pageEntry) kind->pageEntry(useBlockOf(record), record);
        else startWidget(*kind, record);
    });

    if (secondPassWanted()) {
        walkDisplay([&](const uint8_t *record, uint32_t) {
            const DisplayKind *kind = displayKind(displayKindCode(record));
            if (!kind || !kind->secondPassMarker) return;
            *kind->secondPassMarker = 1;
            // Repeats the snapshots and set-up with the marker already at 1, but raises no
            // counters.
            const uint8_t useBlock = useBlockOf(record);
            if (useBlock) snapshotBlock(parameterAddressOf(record));
            snapshotEntryVariable(*kind, record, useBlock);
            callSetup(*kind, useBlock, record);
        });
    }
    rewindWalkCounters();
}

void showPageDisplayWidgets(uint16_t page)
{
    if (!loadDisplayList(page)) return;
    walkDisplay([&](const uint8_t *record, uint32_t) {
        const DisplayKind *kind = displayKind(displayKindCode(record));
        if (!kind || !kind->rendered) return;
        callSetup(*kind, useBlockOf(record), record);
        raiseKindCounter(*kind);
    });
    rewindWalkCounters();
}
