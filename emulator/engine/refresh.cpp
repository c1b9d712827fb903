#include "emulator/engine/refresh.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/vicerecords.h"

namespace {

enum class Pass { Periodic, AfterInput };

template <class Visit>
void walkPage(const PageTableEntry &entry, Visit visit)
{
    const EngineState &e = engineState;
    walkList(e.displayListBuffer, e.displayListLength, entry.displayLength, displayRecordSize,
             [&](const uint8_t *record, uint32_t) {
                 if (const DisplayKind *kind = displayKind(displayKindCode(record))) visit(*kind, record);
             });
}

bool viceChanged(uint16_t page, uint16_t key)
{
    return key != 0xFFFF && viceWidgetChangedFor(page, key);
}

// The kind's variable against its snapshot; bitIcons by their bit, or by the
// whole word after input.
bool variableChanged(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock, Pass pass)
{
    const RecordFields f(record, useBlock);
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::None: return false;
    case VariableRule::Word: return wordChanged(address);
    case VariableRule::Bit:
        return pass == Pass::Periodic ? bitChanged(address, f.get(kind.bitNumber)) : wordChanged(address);
    case VariableRule::Value: return valueChanged(address, f.get(kind.dataType));
    case VariableRule::LabelText: return labelTextChanged(address, f.get(kind.textLength));
    case VariableRule::QrcodeText: return qrcodeTextChanged(address, f.get(kind.textLength));
    case VariableRule::TextrollText: return textrollTextChanged(address, f.get(kind.textLength));
    }
    return false;
}

// The redraw test of the kinds drawn again on change.
bool widgetChanged(uint16_t page, const DisplayKind &kind, const uint8_t *record, Pass pass)
{
    const uint8_t useBlock = useBlockOf(record);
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
    if (kind.timerControl.present()) {
        snapshotWord(f.get(kind.variableAddr));
        snapshotWord(f.get(kind.timerControl));
        if (useBlock) snapshotBlock(parameterAddressOf(record));
        return;
    }
    if (useBlock) snapshotBlock(parameterAddressOf(record));
    if (kind.reload) return;
    const uint16_t address = kindVariableAddress(kind, record, useBlock);
    switch (kind.variable) {
    case VariableRule::TextrollText: snapshotTextrollText(address, f.get(kind.textLength)); break;
    case VariableRule::None: break;
    default: snapshotEntryVariable(kind, record, useBlock); break;
    }
}

void refreshSliders(bool clearChanged)
{
    RuntimeState &r = runtimeState;
    for (uint16_t i = 0; i < sliderTouchCount; ++i) {
        if (clearChanged) r.sliderChanged = 0;
        const bool held = r.sliderHeld == 1 && r.sliderHeldIndex == i;
        if (wordChanged(sliderTouchSlots[i].writeAddress) && !held && touchDrawing.sliderDraw)
            touchDrawing.sliderDraw(i);
    }
}

void redrawRing(uint16_t i)
{
    if (touchDrawing.rtouchInitGeometry) touchDrawing.rtouchInitGeometry(i);
    const uint16_t angle = rtouchAngle(rtouchTouchSlots[i], false);
    if (touchDrawing.rtouchDraw) touchDrawing.rtouchDraw(i, angle);
}

void refreshRings(uint16_t page, bool viceCompared)
{
    const RuntimeState &r = runtimeState;
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) {
        const RtouchTouchSlot &s = rtouchTouchSlots[i];
        const bool held = r.rtouchHeld == 1 && r.rtouchHeldIndex == i;
        if (wordChanged(s.writeAddress) && !held) redrawRing(i);
        else if (viceCompared && viceChanged(page, s.pairingKey)) redrawRing(i);
    }
}

void refreshSlideMenus()
{
    const RuntimeState &r = runtimeState;
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) {
        const bool held = r.slmenuHeld == 1 && r.slmenuHeldIndex == i;
        if (!wordChanged(slmenuTouchSlots[i].writeAddress) || held) continue;
        if (touchDrawing.slmenuInitGeometry) touchDrawing.slmenuInitGeometry(i);
        if (touchDrawing.slmenuDraw) touchDrawing.slmenuDraw(i);
    }
}

void refreshButtons(uint16_t page)
{
    for (uint16_t i = 0; i < buttonTouchCount; ++i)
        if (refreshHooks.buttonRefresh) refreshHooks.buttonRefresh(page, i);
    for (uint16_t i = 0; i < batVarTouchCount; ++i)
        if (refreshHooks.batVarRefresh) refreshHooks.batVarRefresh(page, i);
}

void snapshotTouchWords(bool slideMenus)
{
    for (uint16_t i = 0; i < sliderTouchCount; ++i) snapshotWord(sliderTouchSlots[i].writeAddress);
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) snapshotWord(rtouchTouchSlots[i].writeAddress);
    if (slideMenus)
        for (uint16_t i = 0; i < slmenuTouchCount; ++i) snapshotWord(slmenuTouchSlots[i].writeAddress);
}

// A page without a display part: only its touch widgets.
void refreshTouchOnly(uint16_t page, Pass pass)
{
    const bool afterInput = pass == Pass::AfterInput;
    refreshSliders(afterInput);
    refreshRings(page, false);
    refreshButtons(page);
    snapshotViceWidgets(page);
    if (afterInput) refreshSlideMenus();
    snapshotTouchWords(afterInput);
}

} // namespace

void refreshPageWidgets(uint16_t page)
{
    RuntimeState &r = runtimeState;
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) {
        refreshTouchOnly(page, Pass::Periodic);
        return;
    }
    r.textrollCount = 0;
    uint16_t kindIndex[64] = {};

    walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
        if (kind.reload) {
            if (useBlockOf(record) && blockChanged(parameterAddressOf(record)))
                kind.reload(kindIndex[kind.code], record);
            ++kindIndex[kind.code];
            return;
        }
        if (!kind.redrawnByRefresh) return;
        if (widgetChanged(page, kind, record, Pass::Periodic)) redraw(kind, record);
        raiseKindCounter(kind);
    });

    for (uint16_t i = 0; i < r.uitimerCount && i < r.uitimerEntries.size(); ++i) {
        const UitimerEntry &t = r.uitimerEntries[i];
        if (wordChanged(t.countAddress) && variableMemory.word(t.controlAddress) == 0 && refreshHooks.uitimerDraw)
            refreshHooks.uitimerDraw(i);
    }
    refreshSliders(true);
    refreshRings(page, true);
    refreshButtons(page);
    for (uint16_t i = 0; i < r.gifEntryCount; ++i)
        if (refreshHooks.gifRefresh) refreshHooks.gifRefresh(page, i);
    snapshotViceWidgets(page);
    snapshotTouchWords(false);

    walkPage(entry, [](const DisplayKind &kind, const uint8_t *record) { snapshotWidget(kind, record); });
    r.numberIndex = 0;
    r.pngNumberIndex = 0;
}

void refreshWidgetsAfterInput(uint16_t page)
{
    RuntimeState &r = runtimeState;
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) {
        refreshTouchOnly(page, Pass::AfterInput);
        return;
    }

    uint16_t gifIndex = 0;
    walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
        if (kind.code == gifCode) {
            const uint16_t g = gifIndex++;
            if (g < r.gifEntryCount && r.gifEntries[g].pairingKey != 0xFFFF && refreshHooks.gifRefresh)
                refreshHooks.gifRefresh(page, g);
            return;
        }
        if (!kind.redrawnAfterInput) return;
        if (widgetChanged(page, kind, record, Pass::AfterInput)) redraw(kind, record);
        raiseKindCounter(kind);
    });

    if (r.encoderPresent == 1) {
        walkPage(entry, [&](const DisplayKind &kind, const uint8_t *record) {
            if (!kind.encoderPass) return;
            const uint8_t useBlock = useBlockOf(record);
            if (useBlock) snapshotBlock(parameterAddressOf(record));
            if (!wordChanged(kindVariableAddress(kind, record, useBlock))) return;
            r.iconPass = 2;
            redraw(kind, record);
        });
    }
    refreshSliders(true);
    refreshRings(page, true);
    refreshSlideMenus();
    snapshotTouchWords(true);
    refreshButtons(page);
    snapshotViceWidgets(page);

    walkPage(entry, [](const DisplayKind &kind, const uint8_t *record) {
        if (kind.redrawnAfterInput) snapshotWidget(kind, record);
    });
    r.numberIndex = 0;
    r.pngNumberIndex = 0;
}
