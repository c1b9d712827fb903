// The digital clock (display code 6).
#include "emulator/runtime/RTC.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/refresh.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/RTC.h"

#include <algorithm>

// Turns the engine's date and time into a list of icon codes and draws those icons in a row.
// Clocks of the page have an entry and are drawn straight to the screen, while vice records keep
// none and are drawn relative to an origin, following the rotation. Both ways share rtcCodes. Once
// a second the loop step refreshes the page's widgets first and then redraws the entries in mode
// 1, which also restores background that the new row no longer covers.
std::array<RtcEntry, RTCCapacity> rtcEntries;
uint8_t rtcCount = 0;
uint8_t rtcSecondFlag = 0;

namespace {

using R = RTCLayout;

constexpr int gapWidth = 20;
constexpr uint8_t weekFormat = 7;

// Codes of the separators and the first weekday.
constexpr uint16_t timeSeparator = 10, yearSeparator = 11, monthSeparator = 12, daySeparator = 13, sunday = 14;

void twoDigits(QVector<uint16_t> &codes, uint8_t v)
{
    // Digits are their own codes, 0 to 9, which is why the separators start at 10. The tens are
    // cut to one digit, so 123 would give 2 and 3.
    codes << uint16_t(v / 10 % 10) << uint16_t(v % 10);
}

void yearDigits(QVector<uint16_t> &codes, uint16_t year, bool fourDigits)
{
    const int y = year % 10000;
    // Leading zeros are dropped unless four digits are asked for: 24 gives 2, 4 or else 0, 0, 2,
    // 4. The test for place 1 makes year 0 still give one digit.
    for (int place = 1000; place >= 1; place /= 10)
        if (fourDigits || y >= place || place == 1) codes << uint16_t(y / place % 10);
}

void reloadRtcEntry(uint16_t index, const uint8_t *record)
{
    if (index >= rtcCount || index >= rtcEntries.size()) return;
    const RtcFieldValues f = rtcFieldsOf(1, record);
    // The fields are set one by one so that drawnWidth survives: the next draw in mode 1 can then
    // clear what a wider row left behind at the same corner.
    RtcEntry &e = rtcEntries[index];
    e.x = f.x;
    e.y = f.y;
    e.firstIcon = f.firstIcon;
    e.displayFormat = f.displayFormat;
}

void raiseSecondFlag()
{
    rtcSecondFlag = 1;
}

bool secondPassed()
{
    return rtcSecondFlag != 0;
}

} // namespace

RtcFieldValues rtcFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    RtcFieldValues r;
    r.x = overlayShiftX(f.get(R::x));
    r.y = overlayShiftY(f.get(R::y));
    r.firstIcon = f.get(R::firstIcon);
    r.lastIcon = f.get(R::lastIcon);
    r.displayFormat = f.get(R::displayFormat);
    return r;
}

RtcTime rtcTimeNow()
{
    const EngineState &e = engineState;
    return {e.clockYear, e.clockMonth, e.clockDay, e.clockHour, e.clockMinute, e.clockSecond, e.clockWeekday};
}

QVector<uint16_t> rtcCodes(uint8_t displayFormat, const RtcTime &at, bool fourDigitYear)
{
    QVector<uint16_t> codes;
    // An unknown format gives an empty list, on which both drawing methods return without touching
    // anything.
    if (displayFormat > 11) return codes;
    // Weekdays 0 to 6 give codes 14 to 20, and a weekday of 7 wraps to Sunday's 14.
    if (displayFormat == weekFormat) return {uint16_t(sunday + at.weekday % 7)};
    // Formats 8 to 11 are 0 to 3 with the separator after their last date field.
    const bool closed = displayFormat >= 8;
    // After this mapping 0 is date and time, 1 year to day, 2 year and month, 3 month and day, 4
    // hour to second, 5 hour and minute, 6 minute and second. Format 10 becomes 2 and closed, so
    // its month is followed by a separator that format 2 leaves out.
    const uint8_t base = closed ? uint8_t(displayFormat - 8) : displayFormat;
    const bool year = base <= 2, month = base <= 3, day = base <= 1 || base == 3;
    const bool time = base == 0 || base >= 4;
    if (year) {
        yearDigits(codes, at.year, fourDigitYear);
        codes << yearSeparator;
    }
    if (month) {
        twoDigits(codes, at.month);
        if (day || closed) codes << monthSeparator;
    }
    if (day) {
        twoDigits(codes, at.day);
        if (closed) codes << daySeparator;
    }
    // Only base 0 has both parts, so a gap is never the first code; RTCDraw and RTCViceHandler
    // rely on that when they take the first icon's size.
    if (year && time) codes << rtcGapCode;
    if (time) {
        if (base != 6) {
            twoDigits(codes, at.hour);
            codes << timeSeparator;
        }
        twoDigits(codes, at.minute);
        if (base != 5) {
            codes << timeSeparator;
            twoDigits(codes, at.second);
        }
    }
    return codes;
}

void RTCHandler(uint8_t useBlock, const uint8_t *record)
{
    if (rtcCount >= rtcEntries.size()) return;
    const uint8_t index = rtcCount;
    const RtcFieldValues f = rtcFieldsOf(useBlock, record);
    RtcEntry &e = rtcEntries[index];
    // Clears the drawnWidth an earlier page may have left in this slot.
    e = RtcEntry{};
    e.x = f.x;
    e.y = f.y;
    e.firstIcon = f.firstIcon;
    e.displayFormat = f.displayFormat;
    // Mode 0 restores no background, and the row's width is remembered for the later draws in mode
    // 1.
    RTCDraw(index, 0);
    rtcCount = uint8_t(index + 1);
}

void RTCDraw(uint8_t index, uint8_t mode)
{
    if (index >= rtcEntries.size()) return;
    RtcEntry &e = rtcEntries[index];
    // The codes come from one reading of the time. A first pass then looks up the icons and adds
    // up the widths, and a second one draws, because the cover test needs the width before
    // anything reaches the screen.
    const QVector<uint16_t> codes = rtcCodes(e.displayFormat, rtcTimeNow());
    if (codes.isEmpty()) return;

    QVector<FlashPictureEntry> icons;
    icons.reserve(codes.size());
    int dateWidth = 0, timeWidth = 0;
    bool afterGap = false;
    for (const uint16_t code : codes) {
        if (code == rtcGapCode) {
            afterGap = true;
            // An empty entry stands in for the gap, so that icons and codes keep the same indexes.
            icons << FlashPictureEntry{};
            continue;
        }
        const FlashPictureEntry p = iconOfCode(e.firstIcon, code);
        icons << p;
        if (iconDrawable(p)) (afterGap ? timeWidth : dateWidth) += p.width;
    }
    // The first icon's height serves for the whole row, in the cover test and in each background
    // restore.
    const uint16_t height = icons.first().height;
    // The cover test takes the date alone where a time follows it.
    if (coveredByOpenInput(e.x, e.y, uint16_t(std::min(dateWidth, 0xFFFF)), height)) return;

    int at = e.x;
    for (int i = 0; i < codes.size(); ++i) {
        if (codes[i] == rtcGapCode) {
            // When the date's width changes, the gap moves and may lie over old digits, so it is
            // repainted.
            if (mode == 1) restoreScreenBackground(at, e.y, gapWidth, height);
            at += gapWidth;
            continue;
        }
        const FlashPictureEntry &p = icons[i];
        if (!iconDrawable(p)) continue;
        drawIconOnScreen(p, at, e.y);
        at += p.width;
    }
    if (e.displayFormat == weekFormat) return;
    const int width = afterGap ? dateWidth + gapWidth + timeWidth : dateWidth;
    // Clears the end of a longer previous row: after a width of 160, a row of 150 restores 10
    // pixels from x + 150.
    if (mode == 1 && width < e.drawnWidth) restoreScreenBackground(e.x + width, e.y, e.drawnWidth - width, height);
    e.drawnWidth = uint16_t(std::min(width, 0xFFFF));
}

void RTCService()
{
    if (rtcSecondFlag == 0) return;
    // Every second the whole page is compared, with its vice records of the
    // clocks counting as changed.
    refreshPageWidgets(engineState.currentPage);
    // Lowered only after the refresh, because secondPassed reads the flag during it; lowered
    // earlier, the vice clocks would not count as changed.
    rtcSecondFlag = 0;
    for (uint8_t i = 0; i < rtcCount && i < rtcEntries.size(); ++i) RTCDraw(i, 1);
}

void RTCViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const RtcFieldValues f = rtcFieldsOf(useBlock, record);
    const uint8_t format = f.displayFormat;
    // These are the formats with a year but no time; formats 0 and 8 drop the year's leading
    // zeros.
    const bool fourDigitYear = format == 1 || format == 2 || format == 9 || format == 10;
    const QVector<uint16_t> codes = rtcCodes(format, rtcTimeNow(), fourDigitYear);
    if (codes.isEmpty()) return;
    const FlashPictureEntry first = iconOfCode(f.firstIcon, codes.first());
    // The first icon's size sets where the row starts, so an empty one (format 255) ends the
    // drawing here.
    if (first.format > 2) return;
    const uint8_t rotation = engineState.rotation;
    // Positions are computed on the screen and moved to the origin here; they are signed, as an
    // icon may begin left of or above it.
    auto draw = [&](const FlashPictureEntry &p, int x, int y) {
        if (iconDrawable(p)) drawPictureAtSigned(p, x - originX, y - originY);
    };

    if (format == weekFormat) {
        // The record's point is the icon's top left corner at rotation 0, top right at 1, bottom
        // right at 2 and bottom left at 3.
        const int x = f.x - (rotation == 1 || rotation == 2 ? first.width : 0);
        const int y = f.y - (rotation == 2 || rotation == 3 ? first.height : 0);
        draw(first, x, y);
        return;
    }
    // The run follows the screen's rotation: rightwards, downwards (from the
    // first icon's width to the left), leftwards (one icon higher) or upwards.
    int x = f.x - (rotation == 1 ? first.width : 0), y = f.y;
    for (const uint16_t code : codes) {
        if (code == rtcGapCode) {
            // The gap only moves the position; nothing is painted in it.
            switch (rotation) {
            case 1: y += gapWidth; break;
            case 2: x -= gapWidth; break;
            case 3: y -= gapWidth; break;
            default: x += gapWidth; break;
            }
            continue;
        }
        const FlashPictureEntry p = iconOfCode(f.firstIcon, code);
        if (!iconDrawable(p)) continue;
        // Icons are placed by their top left corner, so rotations 2 and 3 step back before
        // drawing: from x 100 an icon 12 wide is drawn at 88, and the next one ends there.
        // Rotations 0 and 1 draw first and then step on.
        switch (rotation) {
        case 1:
            draw(p, x, y);
            y += p.height;
            break;
        case 2:
            x -= p.width;
            draw(p, x, y - p.height);
            break;
        case 3:
            y -= p.height;
            draw(p, x, y);
            break;
        default:
            draw(p, x, y);
            x += p.width;
            break;
        }
    }
}

void registerRTCKind(KindRegistry &r)
{
    // Opening a page resets only the count, which is enough because RTCHandler clears each slot it
    // fills.
    r.display(DisplayKind(R::code, "RTC")
                  .inViceListsChangedWhen(secondPassed)
                  .onSetup(RTCHandler)
                  .onVice(RTCViceHandler)
                  .onReload(reloadRtcEntry)
                  .onSecond(raiseSecondFlag)
                  .onPageOpen(resetStateAtOpening<rtcCount>)
                  .onProgramStart(resetState<rtcEntries, rtcCount, rtcSecondFlag>)
                  .loopStep("RTCService", nullptr, RTCService));
}
