#include "emulator/engine/pages.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"

namespace {

// What an opening keeps of the page left (1 keeps, 0 zeroes). The display
// kinds, the touch tables with their pressed and open flags, the gesture
// record and gestureBusy are zeroed by every opening.
struct OpeningReset {
    uint8_t keepOverlay;
    uint8_t keepSlide;
    uint8_t keepCurves;
    uint8_t keepEncoder;
    uint8_t keepEncoderEdit;
    uint8_t keepNeedles;
    uint8_t keepGesturePress;
    uint8_t keepPopupRequest;
};
//                                 overlay slide curves encoder edit needles gesture popup
constexpr OpeningReset switchReset{0, 0, 0, 0, 1, 0, 1, 1};
constexpr OpeningReset enterReset{1, 1, 1, 1, 0, 0, 0, 1};
constexpr OpeningReset renderReset{0, 1, 0, 0, 0, 1, 1, 0};

void resetPageWidgetState(const OpeningReset &keep)
{
    RuntimeState &r = runtimeState;
    EngineState &e = engineState;
    r.numberIndex = 0;
    r.pngNumberIndex = 0;
    r.numberWidths.fill(0);
    r.pngNumberWidths.fill(0);
    r.autoVarCount = 0;
    r.gifEntryCount = 0;
    r.rtcCount = 0;
    r.clockEntryCount = 0;
    r.textrollCount = 0;

    clearTouchTables();
    clearTouchPressState();
    r.touchLock = 0;
    r.keypadInputOpen = 0;
    r.enkeyBOpen = 0;
    r.cnkeyBOpen = 0;
    e.gestureRecordPresent = 0;
    e.gestureBusy = 0;

    if (!keep.keepOverlay) e.overlayOpen = 0;
    if (!keep.keepSlide) e.slideEnabled = 0;
    if (!keep.keepCurves) {
        r.curvePresent = 0;
        r.curveChartCount = 0;
    }
    if (!keep.keepEncoder) r.encoderPresent = 0;
    if (!keep.keepEncoderEdit) {
        r.encoderAdjustMode = 0;
        r.encoderSelectAddr = 0xFFFF;
    }
    if (!keep.keepNeedles) {
        r.needlePresent = 0;
        r.needleTicks = 0;
    }
    if (!keep.keepGesturePress) {
        r.pageGestureArmed = 0;
        r.pageGestureDirection = 0xFF;
    }
    if (!keep.keepPopupRequest) {
        e.popupPage = 0;
        e.popupRequest = 0;
    }
}

void carryTimersOver()
{
    if (pageHooks.uitimerCarryOver) pageHooks.uitimerCarryOver();
    runtimeState.uitimerCount = 0;
}

void drawPagePicture(const FlashPictureEntry &p, QImage &target)
{
    drawPictureKeyed(p.width, p.address, p.value, p.format, 0, 0, 0, p.width, p.height, target);
}

} // namespace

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
    runtimeState.musicStopRequest = 1;
    runtimeState.musicPlayRequest = 0;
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
    resetPageWidgetState(switchReset);
    carryTimersOver();
    resetMediaState();
    e.videoCloseRequest = 1;
    if (e.cameraOpenRequest == 0) e.cameraCloseRequest = 1;
    if (e.cameraPresent == 1) e.cameraReentered = 1;
    e.cameraPresent = 0;
    e.videoEnabled = 0;
    publishClock();
    drawPagePicture(p, screenLayer);
    copyLayer(backgroundLayer, screenLayer);
    loadPageTouchElements(page);
    enterPageWidgets(page);
}

void switchPageChecked(uint16_t page)
{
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
    e.overlayPictureFormat = 0;
    e.currentPage = page;
    e.pageBackgroundWidth = e.lcdWidth;
    e.pageBackgroundHeight = e.lcdHeight;
    writeSystemVariable(0x7000, page);
    if (p.format != 255 && p.value != 0) {
        drawPictureKeyed(p.width, p.address, p.value, p.format, 0, x, y, p.width, p.height, screenLayer);
        copyRectBetweenLayers(x, y, screenLayer, x, y, p.width, p.height, backgroundLayer);
    }
    resetPageWidgetState(enterReset);
    carryTimersOver();
    publishClock();
    loadPageTouchElements(page);
    enterPageWidgets(page);
    if (pageHooks.requestMusic) pageHooks.requestMusic(readSystemVariable(0x700A));
}

void enterPageChecked(uint16_t page, uint16_t x, uint16_t y)
{
    if (page < engineState.pageCount) enterPage(page, x, y);
}

void renderPageToBackground(uint16_t page)
{
    EngineState &e = engineState;
    if (page >= e.pageCount) return;
    const FlashPictureEntry p = readPagePictureEntry(page);
    takePagePicture(p);
    e.currentPage = page;
    e.popupPage = 0;
    e.popupRequest = 0;
    resetPageWidgetState(renderReset);
    resetMediaState();
    publishClock();
    drawPagePicture(p, backgroundLayer);
    copyLayer(screenLayer, backgroundLayer);
    showPageDisplayWidgets(page);
    loadPageTouchList(page);
}
