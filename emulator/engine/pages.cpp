/*
 * Opens a page in one of three ways, each running the same chain: read the page's picture entry,
 * store it in engineState, reset the state left by the page before, publish the clock, then load
 * the new page's touch and widget data. The openings differ in where the picture goes and in what
 * survives the reset, which a small keep table and a PageOpening value decide. Resets come before
 * the loads, since they clear the touch tables that the loads follow.
 */
#include "emulator/engine/pages.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/workthread.h"

namespace {

// What an opening keeps of the engine's own page state (1 keeps, 0 zeroes);
// the kinds keep or zero theirs by the opening (their rows' resets). The
// gesture record and gestureBusy are zeroed by every opening.
struct OpeningReset {
    uint8_t keepOverlay;
    uint8_t keepSlide;
    uint8_t keepPopupRequest;
};
//                                 overlay slide popup
constexpr OpeningReset switchReset{0, 0, 1};
// An entered page lies over the current screen, so the overlay, slide and pop-up state set before
// it must outlive the opening.
constexpr OpeningReset enterReset{1, 1, 1};
constexpr OpeningReset renderReset{0, 1, 0};

void resetPageWidgetState(PageOpening opening, const OpeningReset &keep)
{
    EngineState &e = engineState;
    clearTouchTables();
    resetKindsForOpening(opening);
    runtimeState.touchLock = 0;
    e.gestureRecordPresent = 0;
    e.gestureBusy = 0;
    if (!keep.keepOverlay) e.overlayOpen = 0;
    if (!keep.keepSlide) e.slideEnabled = 0;
    if (!keep.keepPopupRequest) {
        e.popupPage = 0;
        e.popupRequest = 0;
    }
}

void drawPagePicture(const FlashPictureEntry &p, QImage &target)
{
    drawPictureKeyed(p.width, p.address, p.value, p.format, 0, 0, 0, p.width, p.height, target);
}

} // namespace

// The picture's width and height go only into the pagePicture fields. The page background size is
// left to the caller: switchPage sets it to the picture's size, renderPageToBackground leaves it
// as it was.
void takePagePicture(const FlashPictureEntry &p)
{
    EngineState &e = engineState;
    e.pagePictureAddress = e.pageBackgroundAddress = p.address;
    e.pagePictureWidth = p.width;
    e.pagePictureHeight = p.height;
    e.pagePictureValue = e.pageBackgroundValue = p.value;
    e.pagePictureFormat = e.pageBackgroundFormat = p.format;
}

void publishClock()
{
    const EngineState &e = engineState;
    // The cast keeps the sum modulo 256, and 2000 + 48 = 2048 is a multiple of 256, so 2024 gives
    // 2072 and is stored as 24.
    writeSystemVariableLowByte(0x7002, uint8_t(e.clockYear + 48));
    writeSystemVariableLowByte(0x7003, e.clockMonth);
    writeSystemVariableLowByte(0x7004, e.clockDay);
    writeSystemVariableLowByte(0x7005, e.clockHour);
    writeSystemVariableLowByte(0x7006, e.clockMinute);
    writeSystemVariableLowByte(0x7007, e.clockSecond);
    writeSystemVariableLowByte(0x7008, e.clockWeekday);
}

void resetMediaState()
{
    writeSystemVariable(0x700A, 0);
    runtimeState.musicPending = 0;
    runtimeState.musicPlayRequest = 0;
    raiseMediaRequest(MediaRequest::MusicStop);
}

void switchPage(uint16_t page)
{
    EngineState &e = engineState;
    writeSystemVariable(0x7000, page);
    const FlashPictureEntry p = readPagePictureEntry(page);
    takePagePicture(p);
    e.pageBackgroundWidth = p.width;
    e.pageBackgroundHeight = p.height;
    e.currentPage = page;
    resetPageWidgetState(PageOpening::Switch, switchReset);
    carryKindsOver();
    resetMediaState();
    publishClock();
    drawPagePicture(p, screenLayer);
    // Copied before enterPageWidgets runs, so backgroundLayer holds the page picture as it stood
    // before that call.
    copyLayer(backgroundLayer, screenLayer);
    loadPageTouchElements(page);
    enterPageWidgets(page);
}

void switchPageChecked(uint16_t page)
{
    // With a pageCount of 10, page 9 opens and page 10 is ignored; a count of 0 opens nothing.
    if (page < engineState.pageCount) switchPage(page);
}

void enterPage(uint16_t page, uint16_t x, uint16_t y)
{
    EngineState &e = engineState;
    const FlashPictureEntry p = readPagePictureEntry(page);
    e.pagePictureWidth = e.overlayPictureWidth = p.width;
    e.pagePictureHeight = e.overlayPictureHeight = p.height;
    e.pagePictureAddress = e.overlayPictureAddress = p.address;
    e.pagePictureValue = e.overlayPictureValue = p.value;
    e.pagePictureFormat = p.format;
    // The overlay format is set to 0 whatever the entry's format is, unlike the other overlay
    // fields, which copy the entry.
    e.overlayPictureFormat = 0;
    e.currentPage = page;
    e.pageBackgroundWidth = e.lcdWidth;
    e.pageBackgroundHeight = e.lcdHeight;
    writeSystemVariable(0x7000, page);
    // An entry with format 255 or value 0 draws nothing: both layers keep their pixels, but the
    // page still becomes current and its widgets are loaded.
    if (p.format != 255 && p.value != 0) {
        drawPictureKeyed(p.width, p.address, p.value, p.format, 0, x, y, p.width, p.height, screenLayer);
        // Only the picture's rectangle is copied, so the background around the entered page stays
        // that of the page beneath.
        copyRectBetweenLayers(x, y, screenLayer, x, y, p.width, p.height, backgroundLayer);
    }
    resetPageWidgetState(PageOpening::Enter, enterReset);
    carryKindsOver();
    publishClock();
    loadPageTouchElements(page);
    enterPageWidgets(page);
    // No resetMediaState here, so 0x700A still holds its value and is requested again.
    requestMusic(readSystemVariable(0x700A));
}

void enterPageChecked(uint16_t page, uint16_t x, uint16_t y)
{
    if (page < engineState.pageCount) enterPage(page, x, y);
}

// Draws into backgroundLayer first and copies it to screenLayer, the reverse of switchPage. 0x7000
// is not written here, although currentPage changes.
void renderPageToBackground(uint16_t page)
{
    EngineState &e = engineState;
    if (page >= e.pageCount) return;
    const FlashPictureEntry p = readPagePictureEntry(page);
    takePagePicture(p);
    e.currentPage = page;
    e.popupPage = 0;
    e.popupRequest = 0;
    resetPageWidgetState(PageOpening::Render, renderReset);
    resetMediaState();
    publishClock();
    drawPagePicture(p, backgroundLayer);
    copyLayer(screenLayer, backgroundLayer);
    showPageDisplayWidgets(page);
    loadPageTouchList(page);
}
