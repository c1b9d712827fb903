// The single key (touch code 0x8005): the decoder of its record into the
// kbkey table, and the press and release of a key of an open keyboard page.
#include "emulator/runtime/kbkey.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/keypad.h"
#include "foundation/common/records/kbkey.h"

#include <algorithm>

std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
uint8_t kbkeyTouchCount = 0;
uint8_t kbkeyPressed = 0;
uint16_t kbkeyPressedIndex = 0;

namespace {

bool earlierKeyHasPressPage(int index)
{
    for (int j = 0; j < index; ++j)
        if (kbkeyTouchSlots[size_t(j)].pressPage != 0xFFFF) return true;
    return false;
}

// The first key of the page that names a press page: while a keyboard (not
// the keypad) is being opened, that page's picture becomes the page picture.
void kbkeyLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(kbkeyTouchSlots, kbkeyTouchCount, kbkeySlotOf(record, load));
    if (i < 0) return;
    const KbkeyTouchSlot &s = kbkeyTouchSlots[size_t(i)];
    if (s.pressPage == 0xFFFF || earlierKeyHasPressPage(i)) return;
    EngineState &e = engineState;
    if (keypadOpenRequest) return;
    if ((enkeyBOpenRequest || cnkeyBOpenRequest) && s.pressPage < e.pageCount) {
        const FlashPictureEntry p = readPagePictureEntry(s.pressPage);
        e.pagePictureAddress = p.address;
        e.pagePictureWidth = p.width;
        e.pagePictureHeight = p.height;
        e.pagePictureValue = p.value;
        e.pagePictureFormat = p.format;
    }
}

// The key's rectangle of a page picture at the key's place on the screen;
// only what lies inside the picture.
void drawKeyFrom(const FlashPictureEntry &picture, const KbkeyTouchSlot &s, uint16_t x, uint16_t y)
{
    if (picture.format == 255 || s.x2 < s.x1 || s.y2 < s.y1) return;
    if (s.x1 >= picture.width || s.y1 >= picture.height) return;
    const uint16_t w = uint16_t(std::min<uint32_t>(uint32_t(s.x2) - s.x1 + 1, uint32_t(picture.width) - s.x1));
    const uint16_t h = uint16_t(std::min<uint32_t>(uint32_t(s.y2) - s.y1 + 1, uint32_t(picture.height) - s.y1));
    drawPictureToScreen(uint16_t(x + s.x1), uint16_t(y + s.y1), s.x1, s.y1, w, h, picture.width, picture.address,
                        picture.value, picture.format);
}

FlashPictureEntry pressPicture(const KbkeyTouchSlot &s)
{
    if (s.pressPage == 0xFFFF || s.pressPage >= engineState.pageCount) return FlashPictureEntry{};
    return readPagePictureEntry(s.pressPage);
}

} // namespace

KbkeyTouchSlot kbkeySlotOf(const uint8_t *record, TouchLoad)
{
    using K = KbkeyLayout;
    const RecordFields f(record);
    KbkeyTouchSlot s;
    // Keys lie on their keyboard page: the area is not moved.
    fillTouchHead(s, f);
    s.x1 = f.get(K::x1);
    s.y1 = f.get(K::y1);
    s.x2 = f.get(K::x2);
    s.y2 = f.get(K::y2);
    s.keyCode = f.get(K::keyCode);
    s.pressPage = f.get(K::pressPage);
    return s;
}

bool kbkeyTakePress(uint16_t x, uint16_t y)
{
    const EngineState &e = engineState;
    if (e.touchDown != 1 || kbkeyPressed) return false;
    for (uint16_t i = 0; i < kbkeyTouchCount; ++i) {
        const KbkeyTouchSlot &s = kbkeyTouchSlots[i];
        if (!touchInside(e.touchX, e.touchY, uint16_t(x + s.x1), uint16_t(y + s.y1), uint16_t(x + s.x2),
                         uint16_t(y + s.y2)))
            continue;
        drawKeyFrom(pressPicture(s), s, x, y);
        kbkeyPressed = 1;
        kbkeyPressedIndex = i;
        if (e.keyBeepEnabled) keyBeep();
        return true;
    }
    return false;
}

int kbkeyTakeRelease(uint16_t x, uint16_t y, const FlashPictureEntry &keyboard, bool (*keepsPressedLook)(uint16_t code))
{
    if (engineState.touchDown != 0 || kbkeyPressed != 1) return -1;
    kbkeyPressed = 0;
    if (kbkeyPressedIndex >= kbkeyTouchCount) return -1;
    const KbkeyTouchSlot &s = kbkeyTouchSlots[kbkeyPressedIndex];
    const bool keeps = keepsPressedLook && keepsPressedLook(s.keyCode);
    if (s.pressPage != 0xFFFF && !keeps) drawKeyFrom(keyboard, s, x, y);
    return s.keyCode;
}

void registerKbkeyKind(KindRegistry &r)
{
    r.touch(TouchKind(kbkeyTouchCode, "kbkey")
                .onLoad(kbkeyLoad)
                .onClearTable(resetState<kbkeyTouchCount>)
                .onPageOpen(resetStateAtOpening<kbkeyPressed>)
                .onSlideCancel(resetState<kbkeyPressed>)
                .onSwipeCancel(resetState<kbkeyPressed>)
                .onProgramStart(resetState<kbkeyTouchSlots, kbkeyTouchCount, kbkeyPressed, kbkeyPressedIndex>));
}
