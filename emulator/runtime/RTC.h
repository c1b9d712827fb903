#pragma once
// The digital clock (display code 6): the date, the time or the weekday of
// the module's clock as a row of icons from a run that starts at firstIcon
// (codes 0-9 the digits, 10 the time separator, 11 after the year, 12 after
// the month, 13 after the day, 14-20 Sunday to Saturday). The page set-up
// makes one entry per record and draws it; RTCService draws every entry
// again once a second; the vice handler draws one into a touch widget's
// picture. Work thread only.
//
// Contract:
// - On the screen the year has no leading zeros; month, day, hour, minute and
//   second have two digits. Formats 0 and 8 leave 20 pixels between date and
//   time. A format above 11 draws nothing.
// - Icons at or past the icon table, with value 0 or format 255 are skipped
//   and take no width; the height is the first code's icon's.
// - A clock that an open keypad or keyboard input meets is not drawn; its
//   drawn width stays for the next redraw, which erases what a narrower
//   drawing leaves uncovered.
// - Records past the table's end are not set up.

#include "foundation/common/kindcapacity.h"

#include <QVector>
#include <array>
#include <cstdint>

struct RtcEntry {
    uint16_t x = 0, y = 0; // moved by an open overlay page
    uint16_t firstIcon = 0;
    uint8_t displayFormat = 0;
    uint16_t drawnWidth = 0; // of the last drawing (date + 20 + time for formats 0, 8)
};

extern std::array<RtcEntry, RTCCapacity> rtcEntries;
extern uint8_t rtcCount;
// Raised every second; its vice records count as changed while it is.
extern uint8_t rtcSecondFlag;

// The clock's fields from the record or its parameter block, by its layout
// (foundation/common/records/RTC.h; the flash and the vice form read alike
// from the code on); the corner moved by an open overlay page.
struct RtcFieldValues {
    uint16_t x = 0, y = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint8_t displayFormat = 0;
};
RtcFieldValues rtcFieldsOf(uint8_t useBlock, const uint8_t *record);

// A moment of the module's clock (weekday 0 Sunday).
struct RtcTime {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
};
RtcTime rtcTimeNow();
// The code that stands for the 20-pixel gap between date and time.
constexpr uint16_t rtcGapCode = 0xFFFF;
// The codes of a format at a moment, the gap among them; fourDigitYear keeps
// the year's leading zeros.
QVector<uint16_t> rtcCodes(uint8_t displayFormat, const RtcTime &at, bool fourDigitYear = false);

void RTCHandler(uint8_t useBlock, const uint8_t *record);
// Entry index drawn at the module's time: mode 0 the first drawing, 1 a
// redrawing (which restores the gap and what a narrower drawing uncovers
// from the page background).
void RTCDraw(uint8_t index, uint8_t mode);
// The loop step: once the second flag is up, the periodic refresh of the
// current page, then every entry redrawn.
void RTCService();
void RTCViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                    uint16_t areaHeight);
