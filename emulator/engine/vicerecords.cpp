/*
 * Walks a page's vice list to draw, snapshot or compare the display widgets lying on touch
 * widgets. walkVice finds the records and hands each one on with its pairing key; viceKind then
 * looks up the table row that says how the kind draws and how it detects a change. Drawing and
 * change tests are limited to one key, while the snapshot covers the whole page.
 * viceWidgetChangedFor compares against what snapshotViceWidgets stored, so a snapshot has to come
 * first for its answer to mean anything.
 */
#include "emulator/engine/vicerecords.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "foundation/common/records/displayhead.h"

namespace {

// visit(key, record from its kind code on, useBlock) for every vice record.
template <class Visit>
uint16_t walkVice(uint16_t page, Visit visit)
{
    const ListDescriptor d = readViceDescriptor(page);
    if (!listPresent(d.length)) return 0;
    uint16_t last = 0;
    const EngineState &e = engineState;
    walkList(e.viceListBuffer, e.viceListLength, d.length, viceRecordSize, [&](const uint8_t *v, uint32_t) {
        const uint8_t *record = v + ViceHead::displayRecord;
        // Set before the visitor can filter by key, so the result belongs to the last record of
        // the walk, whether or not it was drawn.
        last = readField(record, DisplayHead::length) & DisplayHead::lengthMask;
        visit(readField(v, ViceHead::pairingLink), record, useBlockOf(record));
    });
    return last;
}

// The row of a kind with vice records; null for any other code.
const DisplayKind *viceKind(const uint8_t *record)
{
    // A kind marked ViceChange::None is treated like an unknown code, so its records are neither
    // drawn, snapshotted nor compared.
    const DisplayKind *kind = displayKind(displayKindCode(record));
    return kind && kind->viceChange != ViceChange::None ? kind : nullptr;
}

bool viceVariableChanged(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock)
{
    const RecordFields f(record, useBlock);
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::None: return false;
    case VariableRule::Word: return wordChanged(address);
    case VariableRule::Bit: return bitChanged(address, f.get(kind.bitIndex));
    case VariableRule::Value: return valueChanged(address, f.get(kind.dataType));
    case VariableRule::WordText: return viceWordTextChanged(address, f.get(kind.textLength));
    case VariableRule::ByteText: return byteTextChanged(address, f.get(kind.textLength));
    case VariableRule::ScrollText: return scrollTextChanged(address, f.get(kind.textLength));
    }
    return false;
}

bool viceRecordChanged(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock)
{
    switch (kind.viceChange) {
    case ViceChange::None: return false;
    case ViceChange::Test: return kind.viceTest && kind.viceTest();
    // A record that uses a parameter block never counts as changed under this rule; one without a
    // block is judged by its variable.
    case ViceChange::RecordVariable: return !useBlock && viceVariableChanged(kind, record, useBlock);
    case ViceChange::Variable:
        // The block is compared first, as a change there is enough to redraw whatever the variable
        // holds.
        if (useBlock && blockChanged(parameterAddressOf(record))) return true;
        return viceVariableChanged(kind, record, useBlock);
    }
    return false;
}

} // namespace

uint16_t redrawViceWidgets(uint16_t page, uint16_t key, uint16_t x, uint16_t y, uint16_t w, uint16_t h)
{
    return walkVice(page, [&](uint16_t recordKey, const uint8_t *record, uint8_t useBlock) {
        if (recordKey != key) return;
        const DisplayKind *kind = viceKind(record);
        if (kind && kind->vice) kind->vice(useBlock, record, x, y, w, h);
    });
}

void snapshotViceWidgets(uint16_t page)
{
    walkVice(page, [](uint16_t, const uint8_t *record, uint8_t useBlock) {
        const DisplayKind *kind = viceKind(record);
        if (!kind) return;
        if (useBlock) snapshotBlock(parameterAddressOf(record));
        snapshotEntryVariable(*kind, record, useBlock);
    });
}

uint8_t viceWidgetChangedFor(uint16_t page, uint16_t key)
{
    bool changed = false;
    walkVice(page, [&](uint16_t recordKey, const uint8_t *record, uint8_t useBlock) {
        // The walk cannot be stopped early, so once a change is found the remaining records are
        // passed over without a test.
        if (changed || recordKey != key) return;
        const DisplayKind *kind = viceKind(record);
        changed = kind && viceRecordChanged(*kind, record, useBlock);
    });
    return changed ? 1 : 0;
}

void composePictureWithVice(const FlashPictureEntry &p, uint16_t x, uint16_t y, uint16_t key)
{
    // The picture is put together at the origin of widgetLayer, and x and y matter for the
    // background and the final copy. The background must go in before the picture, and the vice
    // records after it, or they would be covered.
    if (p.format == 1 || p.format == 2) restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
    redrawViceWidgets(engineState.currentPage, key, x, y, p.width, p.height);
    copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
}
