// The single key (touch code 0x8005): the decoder of its record into the
// kbkey table; its handler joins when the kind lands.
#include "emulator/runtime/kbkey.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/keypad.h"
#include "foundation/common/records/kbkey.h"

std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
uint8_t kbkeyTouchCount = 0;
uint8_t kbkeyPressed = 0;
uint16_t kbkeyPressedIndex = 0;

namespace {

// Keys lie on their keyboard page: the area is not moved.
KbkeyTouchSlot kbkeySlotOf(const uint8_t *record)
{
    using K = KbkeyLayout;
    const RecordFields f(record);
    KbkeyTouchSlot s;
    fillTouchHead(s, f);
    s.x1 = f.get(K::x1);
    s.y1 = f.get(K::y1);
    s.x2 = f.get(K::x2);
    s.y2 = f.get(K::y2);
    s.keyCode = f.get(K::keyCode);
    s.pressedPage = f.get(K::pressedPage);
    return s;
}

bool earlierKeyHasPressedPage(int index)
{
    for (int j = 0; j < index; ++j)
        if (kbkeyTouchSlots[size_t(j)].pressedPage != 0xFFFF) return true;
    return false;
}

// The first key of the page that names a pressed page: while a keyboard (not
// the keypad) is being opened, that page's picture becomes the page picture.
void kbkeyLoad(const uint8_t *record, TouchLoad)
{
    const int i = appendTouchSlot(kbkeyTouchSlots, kbkeyTouchCount, kbkeySlotOf(record));
    if (i < 0) return;
    const KbkeyTouchSlot &s = kbkeyTouchSlots[size_t(i)];
    if (s.pressedPage == 0xFFFF || earlierKeyHasPressedPage(i)) return;
    EngineState &e = engineState;
    if (keypadOpenRequest) return;
    if ((enkeyBOpenRequest || cnkeyBOpenRequest) && s.pressedPage < e.pageCount) {
        const FlashPictureEntry p = readPagePictureEntry(s.pressedPage);
        e.pagePictureAddress = p.address;
        e.pagePictureWidth = p.width;
        e.pagePictureHeight = p.height;
        e.pagePictureValue = p.value;
        e.pagePictureFormat = p.format;
    }
}

} // namespace

void registerKbkeyKind(KindRegistry &r)
{
    r.touch(TouchKind(kbkeyTouchCode, "kbkey")
                .onLoad(kbkeyLoad)
                .onClearTable(resetState<kbkeyTouchCount>)
                .onPageOpen(resetStateAtOpening<kbkeyPressed>)
                .onSlideCancel(resetState<kbkeyPressed>)
                .onProgramStart(resetState<kbkeyTouchSlots, kbkeyTouchCount, kbkeyPressed, kbkeyPressedIndex>));
}
