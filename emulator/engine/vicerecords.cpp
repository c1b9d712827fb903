#include "emulator/engine/vicerecords.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "foundation/common/binio.h"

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
        last = v[6] & 0x7F;
        const uint8_t *record = v + 2;
        visit(getLE16(v), record, useBlockOf(record));
    });
    return last;
}

bool isViceKind(uint16_t code)
{
    return code == labelCode || code == numberCode || code == iconCode || code == pngNumberCode || code == RTCCode
           || code == bitIconCode;
}

} // namespace

uint16_t redrawViceWidgets(uint16_t page, uint16_t key, uint16_t x, uint16_t y, uint16_t w, uint16_t h)
{
    return walkVice(page, [&](uint16_t recordKey, const uint8_t *record, uint8_t useBlock) {
        if (recordKey != key) return;
        const uint16_t code = getLE16(record);
        const DisplayKind *kind = isViceKind(code) ? displayKind(code) : nullptr;
        if (kind && kind->vice) kind->vice(useBlock, record, x, y, w, h);
    });
}

void snapshotViceWidgets(uint16_t page)
{
    walkVice(page, [](uint16_t, const uint8_t *record, uint8_t useBlock) {
        const uint16_t code = getLE16(record);
        if (!isViceKind(code)) return;
        if (useBlock) snapshotBlock(parameterAddressOf(record));
        if (code != RTCCode) snapshotEntryVariable(*displayKind(code), record, useBlock);
    });
}

uint8_t viceWidgetChangedFor(uint16_t page, uint16_t key)
{
    bool changed = false;
    walkVice(page, [&](uint16_t recordKey, const uint8_t *record, uint8_t useBlock) {
        if (changed || recordKey != key) return;
        const uint16_t code = getLE16(record);
        if (!isViceKind(code)) return;
        if (code == bitIconCode && useBlock) return;
        if (code != RTCCode && useBlock && blockChanged(parameterAddressOf(record))) {
            changed = true;
            return;
        }
        const DisplayKind &kind = *displayKind(code);
        const RecordFields f(record, useBlock);
        const uint16_t address = kindVariableAddress(kind, record, useBlock);
        switch (code) {
        case labelCode: changed = viceLabelTextChanged(address, f.u16(kind.lengthField)); break;
        case numberCode:
        case pngNumberCode: changed = valueChanged(address, f.u8(kind.typeField)); break;
        case iconCode: changed = wordChanged(address); break;
        case RTCCode: changed = engineState.rtcSecondFlag != 0; break;
        case bitIconCode: changed = bitChanged(address, f.u8(kind.bitField)); break;
        default: break;
        }
    });
    return changed ? 1 : 0;
}

void composePictureWithVice(const FlashPictureEntry &p, uint16_t x, uint16_t y, uint16_t key)
{
    if (p.format == 1 || p.format == 2) restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
    redrawViceWidgets(engineState.currentPage, key, x, y, p.width, p.height);
    copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
}
