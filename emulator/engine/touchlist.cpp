/*
 * Loads a page's touch list into the touch kinds' tables and draws the widgets' resting and state
 * images. loadPageTouchElements walks the list twice: once for the slide record, whose preparation
 * renders other pages and empties the tables, then for the kinds' loaders, with the vice list
 * loaded in between. loadPageTouchList makes a single walk for a page drawn into the slide strip.
 * Page and slide state is kept in the shared engineState.
 */
#include "emulator/engine/touchlist.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/vicerecords.h"
#include "foundation/common/records/pageswipe.h"
#include "foundation/common/records/touchhead.h"

#include <vector>

namespace {

void drawIconStep(uint16_t picture, uint16_t x, uint16_t y)
{
    // The callback may be unset, in which case no icon is drawn.
    if (touchDrawing.drawIcon) touchDrawing.drawIcon(picture, x, y, 0);
}

struct TouchListBuffer {
    std::vector<uint8_t> bytes;
    uint32_t length = 0;
};

// The page's touch list, or false when it has none.
bool readTouchList(uint16_t page, TouchListBuffer &list)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.touchLength)) return false;
    loadList(list.bytes, list.length, entry.touchAddress, entry.touchLength);
    return true;
}

template <class Visit>
void walkTouchList(const TouchListBuffer &list, Visit visit)
{
    walkList(list.bytes, list.length, list.length, touchRecordSize, visit);
}

// The slide record: neighbour pages into the strip, then the page itself.
void prepareSlide(uint16_t page, const uint8_t *r)
{
    using L = PageSlideLayout;
    EngineState &e = engineState;
    const RecordFields f(r);
    e.slideEnabled = 1;
    e.slideRecordCode = f.get(TouchHead::code);
    e.slideRecordLength = f.get(L::length);
    e.slideLeftPage = f.get(L::page(L::left));
    e.slideLeftReturn = f.get(L::returnValue(L::left));
    e.slideRightPage = f.get(L::page(L::right));
    e.slideRightReturn = f.get(L::returnValue(L::right));
    e.slideAreaTop = f.get(L::slideAreaTop);
    e.slideAreaBottom = f.get(L::slideAreaBottom);
    const uint16_t w = e.lcdWidth;
    // Both neighbours pass through screenLayer, so the first is copied out before the second is
    // rendered. On a 480-pixel-wide screen the right page lands at strip x 0 and the left one at
    // 960.
    if (e.slideRightPage != 0xFFFF) {
        renderPageToBackground(e.slideRightPage);
        copyRectToSlideStrip(0, 0, screenLayer, 0, 0, w, e.lcdHeight);
    }
    if (e.slideLeftPage != 0xFFFF) {
        renderPageToBackground(e.slideLeftPage);
        copyRectToSlideStrip(0, 0, screenLayer, uint16_t(2 * w), 0, w, e.lcdHeight);
    }
    // Slots left by a neighbour's reduced load would otherwise mix with this page's own, which the
    // second walk loads.
    clearTouchTables();
    cancelKindsForSlide();
    runtimeState.touchLock = 0;
    // With the overlay marked closed, the areas loaded after this are not shifted by its offset.
    e.overlayOpen = 0;
    e.gestureBusy = 0;
    const FlashPictureEntry p = readPagePictureEntry(page);
    takePagePicture(p);
    e.currentPage = page;
    drawPictureKeyed(p.width, p.address, p.value, p.format, 0, 0, 0, p.width, p.height, backgroundLayer);
    copyLayer(screenLayer, backgroundLayer);
}

} // namespace

void drawTouchStateImage(uint16_t picture, uint16_t x1, uint16_t y1, uint16_t viceKey)
{
    if (picture == 0xFFFF || x1 == 0xFFFF) return;
    if (viceKey == 0xFFFF) {
        drawIconStep(picture, x1, y1);
        return;
    }
    EngineState &e = engineState;
    // Past the set the number would read another language's entry.
    if (picture >= e.iconCount) return;
    const FlashPictureEntry p = readIconEntry(picture);
    e.pagePictureAddress = p.address;
    e.pagePictureValue = p.value;
    composePictureWithVice(p, x1, y1, viceKey);
}

void redrawStateImageOnViceChange(uint16_t page, uint16_t unpressed, uint16_t pressed, bool held, uint16_t x1,
                                  uint16_t y1, uint16_t viceKey)
{
    if (viceKey == 0xFFFF || !viceWidgetChangedFor(page, viceKey)) return;
    const uint16_t image = held && pressed != 0xFFFF ? pressed : unpressed;
    drawTouchStateImage(image, x1, y1, viceKey);
}

uint16_t loadPageTouchElements(uint16_t page)
{
    EngineState &e = engineState;
    TouchListBuffer list;
    // Without a touch list the vice list is still loaded, but clearTouchTables is not reached.
    if (!readTouchList(page, list)) {
        loadViceList(page);
        return 0;
    }
    clearTouchTables();
    e.gestureRecordPresent = 0;

    bool slideSeen = false;
    // This pass must come before the loaders: done later, it would empty their tables and paint
    // over the resting images. A second slide record is ignored.
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        if (slideSeen || touchKindCode(r) != slideRecordCode) return;
        slideSeen = true;
        prepareSlide(page, r);
    });
    // The vice records have to be in place before the loaders run, as a state image with a vice
    // key is composed from them.
    loadViceList(page);

    uint16_t lastLength = 0;
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        // Taken before the kind is looked up, so a record of an unknown kind counts too.
        lastLength = readField(r, TouchHead::length);
        const TouchKind *kind = touchKind(touchKindCode(r));
        if (kind && kind->load) kind->load(r, TouchLoad::Page);
    });
    return lastLength;
}

uint16_t loadPageTouchList(uint16_t page)
{
    TouchListBuffer list;
    if (!readTouchList(page, list)) return 0;
    clearTouchTables();
    engineState.gestureRecordPresent = 0;

    uint16_t lastLength = 0;
    walkTouchList(list, [&](const uint8_t *r, uint32_t) {
        lastLength = readField(r, TouchHead::length);
        const TouchKind *kind = touchKind(touchKindCode(r));
        // Kinds not marked inSlideStrip are passed over, yet their length byte can still be the
        // one returned.
        if (kind && kind->inSlideStrip && kind->load) kind->load(r, TouchLoad::SlideStrip);
    });
    return lastLength;
}

void fillTouchHead(TouchSlot &slot, const RecordFields &f)
{
    slot.code = f.get(TouchHead::code);
    slot.length = f.get(TouchHead::length);
}

void drawRestingIcon(uint16_t picture, uint16_t x1, uint16_t y1, TouchLoad load)
{
    if (picture == 0xFFFF || (load == TouchLoad::Page && x1 == TouchArea::hostControlled)) return;
    drawIconStep(picture, x1, y1);
}
