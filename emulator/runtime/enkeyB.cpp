// The English keyboard (touch code 0x8009): its field, its keyboard page and
// the text typed on that page's keys.
#include "emulator/runtime/enkeyB.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/kbkey.h"
#include "foundation/common/records/enkeyB.h"

std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
uint8_t enkeyBTouchCount = 0;
uint8_t enkeyBPressed = 0;
uint16_t enkeyBPressedIndex = 0;
uint8_t enkeyBOpen = 0;
uint8_t enkeyBOpenRequest = 0;

namespace {

// The keyboard's texts are ASCII (glyphs.h).
constexpr uint8_t enkeyBEncoding = 4;

constexpr uint16_t cancelKey = 0xF0, enterKey = 0xF1, backspaceKey = 0xF2, capsKey = 0xF3, latinKey = 0xF4,
                   clearKey = 0xF5;

// The keyboard of slot index opens its page; a page that is not there
// opens nothing, and the press is freed either way.
void openKeyboard(uint16_t index)
{
    enkeyBPressed = 0;
    if (index >= enkeyBTouchCount) return;
    // Copied into k: the keyboard page's touch list replaces the table.
    const EnkeyBTouchSlot &s = enkeyBTouchSlots[index];
    const TextKeyboard k = textKeyboardOf(s, enkeyBEncoding, enkeyBField, s.displayFormat);
    if (!openTextKeyboard(k, index, enkeyBOpenRequest)) return;
    enkeyBOpen = 1;
    kbkeyPressed = 0;
}

void closeKeyboard()
{
    enkeyBOpen = 0;
    closeKeyboardPage();
}

// The Caps key keeps its pressed look while it turns caps on.
bool keepsPressedLook(uint16_t code)
{
    return code == capsKey && capsLock == 0;
}

void actOnKey(uint16_t code)
{
    switch (code) {
    case cancelKey: return closeKeyboard();
    case enterKey: enkeyBOpen = 0; return enterKeyboardText();
    case backspaceKey: engineState.cursorTicks = 0; return eraseKeyboardCharacter(false);
    case capsKey: capsLock ^= 1; return;
    case latinKey: return;
    case clearKey: return clearKeyboardText();
    default: typeKeyboardCharacter(uint8_t(capsLock ? code >> 8 : code)); return;
    }
}

void serveKeys()
{
    const TextKeyboard &k = textKeyboard;
    kbkeyTakePress(k.keyboardX, k.keyboardY);
    const int code = kbkeyTakeRelease(k.keyboardX, k.keyboardY, textKeyboardPicture, keepsPressedLook);
    if (code >= 0) actOnKey(uint16_t(code));
}

void enkeyBLoad(const uint8_t *record, TouchLoad load)
{
    appendTouchSlot(enkeyBTouchSlots, enkeyBTouchCount, enkeyBSlotOf(record, load));
}

} // namespace

EnkeyBTouchSlot enkeyBSlotOf(const uint8_t *record, TouchLoad)
{
    using K = EnkeyBLayout;
    const RecordFields f(record);
    EnkeyBTouchSlot s;
    fillTextKeyboardSlot<K>(s, f);
    s.displayFormat = f.get(K::displayFormat);
    return s;
}

void enkeyBTouchHandler()
{
    if (enkeyBOpen) return serveKeys();
    serveClosedKeyboardField(enkeyBTouchSlots.data(), enkeyBTouchCount, enkeyBPressed, enkeyBPressedIndex,
                             openKeyboard);
}

void registerEnkeyBKind(KindRegistry &r)
{
    r.touch(TouchKind(enkeyBTouchCode, "enkeyB")
                .onLoad(enkeyBLoad)
                .onClearTable(resetState<enkeyBTouchCount>)
                .onPageOpen(resetStateAtOpening<enkeyBPressed, enkeyBOpen>)
                .onSlideCancel(resetState<enkeyBOpen>)
                .onProgramStart(resetState<enkeyBTouchSlots, enkeyBTouchCount, enkeyBPressed, enkeyBPressedIndex,
                                           enkeyBOpen, enkeyBOpenRequest>)
                .loopStep("enkeyBTouchHandler", nullptr, enkeyBTouchHandler)
                .opensInputField(enkeyBOpen, inputFieldState[enkeyBField], enkeyBEncoding));
}
