/*
 * Compares the page's widgets with their snapshots, redraws those that differ and renews the
 * snapshots. Both entry points read the page table entry, walk the display list held in
 * engineState, run the refresh steps and walk the list once more. That closing walk takes the
 * variable snapshots only after the comparisons, so two records showing the same variable both
 * still see its change. The kind's row decides for a record whether it is redrawn, reloaded or
 * passed over, and a page without a display list goes through the refresh steps alone.
 */
#include "emulator/engine/refresh.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/vicerecords.h"

namespace {

enum class Pass { Periodic, AfterInput };

// A record whose code has no kind is not visited, but the walk still steps over it by its size and
// reaches the records behind it.
template <class Visit>
void walkPage(const PageTableEntry &entry, Visit visit)
{
    const EngineState &e = engineState;
    walkList(e.displayListBuffer, e.displayListLength, entry.displayLength, displayRecordSize,
             [&](const uint8_t *record, uint32_t) {
                 if (const DisplayKind *kind = displayKind(displayKindCode(record))) visit(*kind, record);
             });
}

// Key 0xFFFF means no pairing and ends the test before the vice widgets are looked at.
bool viceChanged(uint16_t page, uint16_t key)
{
    return key != 0xFFFF && viceWidgetChangedFor(page, key);
}

// The kind's variable against its snapshot; a bit rule by its bit, or by the
// whole word after input.
bool variableChanged(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock, Pass pass)
{
    const RecordFields f(record, useBlock);
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::None: return false;
    case VariableRule::Word: return wordChanged(address);
    case VariableRule::Bit:
        // With bit index 3 and a word going from 0x0001 to 0x0000, the periodic pass sees no
        // change, while the pass after input does.
        return pass == Pass::Periodic ? bitChanged(address, f.get(kind.bitIndex)) : wordChanged(address);
    case VariableRule::Value: return valueChanged(address, f.get(kind.dataType));
    case VariableRule::WordText: return wordTextChanged(address, f.get(kind.textLength));
    case VariableRule::ByteText: return byteTextChanged(address, f.get(kind.textLength));
    case VariableRule::ScrollText: return scrollTextChanged(address, f.get(kind.textLength));
    }
    return false;
}

// The redraw test of the kinds drawn again on change.
bool widgetChanged(uint16_t page, const DisplayKind &kind, const uint8_t *record, Pass pass)
{
    const uint8_t useBlock = useBlockOf(record);
    // The block supplies the fields, even the variable's address, so a change in it is enough for
    // a redraw.
    if (useBlock && blockChanged(parameterAddressOf(record))) return true;
    if (variableChanged(kind, record, useBlock, pass)) return true;
    const bool viceCompared = kind.pairingLink.present() && (pass == Pass::Periodic || kind.pairedAfterInput);
    // The key is the record's: the editor's parameter blocks end before it.
    return viceCompared && viceChanged(page, readField(record, kind.pairingLink));
}

void redraw(const DisplayKind &kind, const uint8_t *record)
{
    if (kind.setup) kind.setup(useBlockOf(record), record);
}

// The snapshot of the second walk (kinds without one are left alone).
void snapshotWidget(const DisplayKind &kind, const uint8_t *record)
{
    if (!kind.redrawnByRefresh && !kind.reload) return;
    const uint8_t useBlock = useBlockOf(record);
    const RecordFields f(record, useBlock);
    // These kinds keep two words in the shadow, the variable and the timer control, each at the
    // address its field gives, without the remap of kindVariableAddress.
    if (kind.timerControl.present()) {
        snapshotWord(f.get(kind.variableAddr));
        snapshotWord(f.get(kind.timerControl));
        if (useBlock) snapshotBlock(parameterAddressOf(record));
        return;
    }
    if (useBlock) snapshotBlock(parameterAddressOf(record));
    // The periodic walk compares a reload kind by its block alone, so its variable needs no copy.
    if (kind.reload) return;
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::ScrollText: snapshotScrollText(address, f.get(kind.textLength)); break;
    case VariableRule::None: break;
    default: snapshotEntryVariable(kind, record, useBlock); break;
    }
}

// Without a display list there is nothing to walk, so the display part is switched off and only
// the steps run.
void refreshTouchOnly(uint16_t page, Pass pass)
{
    RefreshPass p;
    p.page = page;
    p.afterInput = pass == Pass::AfterInput;
    p.displayPart = false;
    runRefreshSteps(p, snapshotViceWidgets);
}

} // namespace

void refreshPageWidgets(uint16_t page)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) {
        refreshTouchOnly(page, Pass::Periodic);
        return;
    }
    clearPageCounters();
    uint16_t kindIndex[256] = {};

    walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
        if (kind.reload) {
            if (useBlockOf(record) && blockChanged(parameterAddressOf(record)))
                kind.reload(kindIndex[kind.slot], record);
            // Counted whether or not the block changed, so the index stays the record's position
            // among those of its slot: the second one is always 1.
            ++kindIndex[kind.slot];
            return;
        }
        if (!kind.redrawnByRefresh) return;
        if (widgetChanged(page, kind, record, Pass::Periodic)) redraw(kind, record);
        // Raised for an unchanged record too, so the counter follows the list and not the redraws.
        raiseKindCounter(kind);
    });

    RefreshPass pass;
    pass.page = page;
    runRefreshSteps(pass, snapshotViceWidgets);

    walkPage(entry, [](const DisplayKind &kind, const uint8_t *record) { snapshotWidget(kind, record); });
    rewindWalkCounters();
}

void refreshWidgetsAfterInput(uint16_t page)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) {
        refreshTouchOnly(page, Pass::AfterInput);
        return;
    }

    uint16_t kindIndex[256] = {};
    walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
        // Such a kind is handed its index and does its own work; the comparison and redraw below
        // are not reached.
        if (kind.afterInputEntry) {
            kind.afterInputEntry(page, kindIndex[kind.slot]++);
            return;
        }
        if (!kind.redrawnAfterInput) return;
        if (widgetChanged(page, kind, record, Pass::AfterInput)) redraw(kind, record);
        raiseKindCounter(kind);
    });

    if (secondPassWanted()) {
        walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
            if (!kind.secondPassMarker) return;
            // The closing snapshots have not run yet, so a variable changed by the input still
            // differs here. The marker is already 2 when setup runs.
            const uint8_t useBlock = useBlockOf(record);
            if (useBlock) snapshotBlock(parameterAddressOf(record));
            if (!wordChanged(kindVariableAddress(kind, record, useBlock))) return;
            *kind.secondPassMarker = 2;
            redraw(kind, record);
        });
    }
    RefreshPass pass;
    pass.page = page;
    pass.afterInput = true;
    runRefreshSteps(pass, snapshotViceWidgets);

    // A kind not redrawn after input keeps its old snapshot, so the next periodic refresh can
    // still find the change.
    walkPage(entry, [](const DisplayKind &kind, const uint8_t *record) {
        if (kind.redrawnAfterInput) snapshotWidget(kind, record);
    });
    rewindWalkCounters();
}
