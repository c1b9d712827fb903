/*
 * Keeps the emulated clock in engineState, where the day count drives the date. daysSince2010
 * turns a date into the count and rtcDateFromDays turns the count back into year, month, day and
 * weekday. The second step carries through the time fields and at midnight raises the count.
 * initRtcFromHost fills fields, variables and, for years in range, the count, while
 * clockFromVariables writes the fields alone.
 */
#include "emulator/engine/clock.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/systemvariables.h"

namespace {

constexpr uint8_t monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The days before each month in a common year, modulo 7: April has 90 before it, and 90 mod 7 is
// 6.
constexpr uint8_t monthCodes[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};

bool validDate(uint8_t month, uint8_t day)
{
    return month >= 1 && month <= 12 && day >= 1;
}

uint32_t yearLength(uint16_t year)
{
    return 365u + isLeapYear(year);
}

QDateTime systemLocalTime()
{
    return QDateTime::currentDateTime();
}

} // namespace

QDateTime (*hostLocalTime)() = systemLocalTime;

uint8_t isLeapYear(uint16_t year)
{
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

uint32_t monthLength(uint16_t year, uint8_t month)
{
    // The month is not checked here, so callers must keep it within 1..12.
    return monthLengths[month - 1] + (month == 2 ? isLeapYear(year) : 0);
}

uint8_t weekdayOf(uint16_t year, uint8_t month, uint8_t day)
{
    if (!validDate(month, day)) return 0;
    // For 29 February 2024, yy is 124, (124 + 31) mod 7 is 1, and 1 + 3 + 29 gives 33. January and
    // February come before the leap day that yy / 4 already counted, so one is taken off: 32 mod 7
    // is 4, a Thursday.
    int yy = year % 100;
    if (year / 100 > 19) yy += 100;
    int w = ((yy + yy / 4) % 7) + monthCodes[month - 1] + day;
    if (year % 100 % 4 == 0 && month <= 2) w -= 1;
    return uint8_t(w % 7);
}

uint8_t daysSince2010(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second)
{
    if (!validDate(month, day)) return 0;
    EngineState &e = engineState;
    uint64_t n = 0;
    // 1 March 2012 counts 365 + 365 for the years and 31 + 29 for the months, plus 0, which is
    // 790.
    for (uint16_t y = 2010; y < year; ++y) n += yearLength(y);
    for (uint8_t m = 1; m < month; ++m) n += monthLength(year, m);
    n += uint64_t(day) - 1;
    e.clockDayCount = n;
    rtcDateFromDays();
    e.clockHour = hour > 23 ? 23 : hour;
    e.clockMinute = minute > 59 ? 59 : minute;
    e.clockSecond = second > 59 ? 59 : second;
    return 0;
}

uint8_t setRtcDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second)
{
    if (year < 2010 || year > 2099 || !validDate(month, day)) return 1;
    return daysSince2010(year, month, day, hour, minute, second);
}

void rtcDateFromDays()
{
    EngineState &e = engineState;
    if (e.clockDayCount == e.clockDayCountShown) return;
    e.clockDayCountShown = uint16_t(e.clockDayCount);
    uint64_t days = e.clockDayCount;
    // Takes off whole years, then whole months, and the rest is the day counted from 0. 790 leaves
    // 60 in 2012, then 29 after January and 0 after February: 1 March.
    uint16_t year = 2010;
    while (year < 0xFFFF && days >= yearLength(year)) days -= yearLength(year++);
    uint8_t month = 1;
    while (month < 12 && days >= monthLength(year, month)) days -= monthLength(year, month++);
    e.clockYear = year;
    e.clockMonth = month;
    e.clockDay = uint8_t(days + 1);
    e.clockWeekday = weekdayOf(year, month, e.clockDay);
}

void rtcTickSecond()
{
    EngineState &e = engineState;
    // Each field carries into the next only on its wrap, so 23:59:59 becomes 00:00:00 of the
    // following day.
    if (++e.clockSecond != 60) return;
    e.clockSecond = 0;
    if (++e.clockMinute != 60) return;
    e.clockMinute = 0;
    if (++e.clockHour != 24) return;
    e.clockHour = e.clockMinute = e.clockSecond = 0;
    ++e.clockDayCount;
    rtcDateFromDays();
}

void oneSecondTick()
{
    // The clock moves first, so whatever secondKinds runs finds the new time.
    rtcTickSecond();
    secondKinds();
}

void initRtcFromHost()
{
    EngineState &e = engineState;
    const QDateTime now = hostLocalTime();
    const QDate date = now.date();
    const QTime time = now.time();
    e.clockYear = uint16_t(date.year());
    e.clockMonth = uint8_t(date.month());
    e.clockDay = uint8_t(date.day());
    e.clockHour = uint8_t(time.hour());
    e.clockMinute = uint8_t(time.minute());
    e.clockSecond = uint8_t(time.second());
    e.clockWeekday = weekdayOf(e.clockYear, e.clockMonth, e.clockDay);
    // Adding 48 makes the low byte the years since 2000, as 2000 + 48 is a multiple of 256: 2024
    // gives 2072, whose low byte is 24.
    const uint8_t year = uint8_t(e.clockYear + 48);
    writeSystemVariableLowByte(0x7002, year);
    writeSystemVariableLowByte(0x7003, e.clockMonth);
    writeSystemVariableLowByte(0x7004, e.clockDay);
    writeSystemVariableLowByte(0x7005, e.clockHour);
    writeSystemVariableLowByte(0x7006, e.clockMinute);
    writeSystemVariableLowByte(0x7007, e.clockSecond);
    if (year >= 10 && year <= 99)
        daysSince2010(uint16_t(2000 + year), e.clockMonth, e.clockDay, e.clockHour, e.clockMinute, e.clockSecond);
}

void clockFromVariables()
{
    EngineState &e = engineState;
    e.clockYear = uint16_t(2000 + uint8_t(readSystemVariable(0x7002)));
    e.clockMonth = uint8_t(readSystemVariable(0x7003));
    e.clockDay = uint8_t(readSystemVariable(0x7004));
    e.clockHour = uint8_t(readSystemVariable(0x7005));
    e.clockMinute = uint8_t(readSystemVariable(0x7006));
    e.clockSecond = uint8_t(readSystemVariable(0x7007));
    // With an invalid month or day the previous weekday stays.
    if (validDate(e.clockMonth, e.clockDay)) e.clockWeekday = weekdayOf(e.clockYear, e.clockMonth, e.clockDay);
}
