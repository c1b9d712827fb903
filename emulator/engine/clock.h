#pragma once
// The emulated real-time clock: a day count since 1 January 2010 (day 0)
// with the date fields derived from it, the time fields, the one-second step
// (the clock's own, then the rows' second steps in their order), and the
// clock's setting from the host and
// from system variables 0x7002..0x7007.
//
// Contract:
// - setRtcDate accepts years 2010..2099, months 1..12 and days from 1 (a day
//   beyond the month's length runs on into the next month); anything else
//   returns 1 and changes nothing. Hours, minutes and seconds above their
//   range are limited to 23, 59, 59.
// - Weekdays: 0 Sunday .. 6 Saturday; a year past 2099 gets the weekday of
//   the same date in 2000 + (year mod 100).
// - Work thread only: the window's timer only counts ticks, and each pass
//   runs the one-second step for every 100th (ticks.h).

#include <QDateTime>
#include <cstdint>

uint8_t isLeapYear(uint16_t year);
// The days of month 1..12 of the year.
uint32_t monthLength(uint16_t year, uint8_t month);
// Sets the clock; returns 0 (an invalid month or day 0 changes nothing).
uint8_t daysSince2010(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second);
uint8_t setRtcDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second);
void rtcDateFromDays();
void rtcTickSecond();
void oneSecondTick();
void initRtcFromHost();
// Date and time from the low bytes of 0x7002..0x7007 (the day count stays).
void clockFromVariables();

// The weekday of a valid date.
uint8_t weekdayOf(uint16_t year, uint8_t month, uint8_t day);

// Where initRtcFromHost takes the host's local time (tests set a fixed one).
extern QDateTime (*hostLocalTime)();
