#pragma once
// What every display kind's handler shares: the pop-up page offset, the font
// table, the GIF test, the cover test of an open input, the current
// language's icon set and constant texts, a number's width slot, and a
// record's window.
//
// Contract:
// - Work thread only; every read of the image goes through flashRead.
// - Icon numbers at or past iconCount name no icon: their entry is empty
//   (format 0xFF, size 0), so nothing is drawn and no table is overrun.
// - Constant texts are cut at constantTextCapacity bytes.

#include "emulator/engine/records.h"

#include <QByteArray>
#include <cstdint>

// Image offset of font id's file (the u32 of its font table entry).
uint32_t fontAddressOf(uint8_t fontId);

// The label rule: chip position above 2 and (x, y) inside (edges included)
// the rectangle of some GIF entry whose shown flag is 1.
bool liesOnGif(uint16_t x, uint16_t y);
// The icon rule: chip position above 2 and the first GIF entry whose
// rectangle holds (x, y) has its shown flag at 1.
bool firstGifUnderIsShown(uint16_t x, uint16_t y);

// An open keypad, English or Chinese keyboard (the first open one in that
// order) whose area meets the rectangle; periodic redraws skip such widgets.
bool coveredByOpenInput(uint16_t x, uint16_t y, uint16_t width, uint16_t height);

// Icon icon of currentLanguage's set; empty at or past iconCount.
FlashPictureEntry iconEntry(uint16_t icon);
// The icon of a run's code: firstIcon + code, empty past 16 bits.
FlashPictureEntry iconOfCode(uint16_t firstIcon, uint16_t code);

// Icons drawn straight onto the screen (the clocks' and timers' way): a
// picture keyed over backgroundLayer at (x, y) of screenLayer, and the page
// background put back over a rectangle the last drawing left. An x past 16
// bits or a width of 0 or less draws nothing.
void drawIconOnScreen(const FlashPictureEntry &p, int x, uint16_t y);
void restoreScreenBackground(int x, uint16_t y, int width, uint16_t height);

// Constant text number (from 1) of currentLanguage: colour, font id and its
// bytes; found false when the table says 0xFFFFFFFF.
constexpr int constantTextCapacity = 1024;
struct ConstantText {
    bool found = false;
    uint32_t colour = 0;
    uint8_t fontId = 0;
    QByteArray text;
};
ConstantText readConstantText(uint16_t number);

// The widest-width entry of the number record met at numberIndex; null
// beyond the table (that number is not drawn).
uint16_t *currentNumberWidth();

// The inclusive corners (x1, y1, x2, y2) of a record's window, by its
// layout, as position and size (a camera's, a video's).
struct WidgetWindow {
    uint16_t x, y, width, height;
};
template <class Layout>
WidgetWindow windowOf(const uint8_t *record)
{
    using L = Layout;
    const uint16_t x1 = readField(record, L::x1), y1 = readField(record, L::y1);
    const uint16_t x2 = readField(record, L::x2), y2 = readField(record, L::y2);
    return {x1, y1, uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1)};
}
