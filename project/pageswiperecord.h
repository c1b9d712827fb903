#pragma once
// The page swipe record: the touch record that opens each page's touch part in
// the page parameter data. It names the page a swipe up, down, left and right
// switches to, the value each switch reports and, in its slide form, the band
// of the screen that slides with the finger.

#include <QString>
#include <array>
#include <cstdint>

constexpr int pageSwipeRecordSize = 19;
constexpr int pageSwipeSlideRecordSize = 23;
using PageSwipeBuffer = std::array<uint8_t, pageSwipeSlideRecordSize>;

// What the record takes from a page's "Page:" line: the neighbours' page
// numbers (the digits of their page texts; -1 for none) and the rest as read.
struct PageSwipeFields {
    int32_t leftPage = -1;
    int32_t rightPage = -1;
    int32_t topPage = -1;
    int32_t bottomPage = -1;
    uint16_t leftPage_returnValue = 0;
    uint16_t rightPage_returnValue = 0;
    uint16_t topPage_returnValue = 0;
    uint16_t bottomPage_returnValue = 0;
    bool slideEffect = false;  // "Enable"
    bool reportToHost = false; // "Enable"
    int32_t slideAreaTopY = 0;
    int32_t slideAreaBottomY = 0;
};

// Writes the record for the rotation in screenRotation; returns its length
// (19, or 23 in the slide form), or 0 when the page has no neighbour at all.
int buildPageSwipeRecord(PageSwipeBuffer &out, const PageSwipeFields &fields);

// The record of a page's "Page:" line (read with parsePageLine, which logs
// the page's picture, colour and name). The compile's page builder calls it.
int buildPageSwipeRecord(PageSwipeBuffer &out, const QString &pageLine);
