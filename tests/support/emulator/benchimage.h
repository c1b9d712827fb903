#pragma once
// The emulator benchmark's image: a 1024 x 600 screen (chip VX-530, RGB565)
// whose page 0 holds 340 display widgets over a picture background (labels
// in a GB2312 font with and without their fill, numbers in a 4-bit ASCII
// font, icons of the plain, keyed and translucent formats, bit icons), and
// 32 further picture pages, about 42 MB in all. changeBenchWidgets gives
// every widget of page 0 a new value at once.

#include <QByteArray>
#include <cstdint>

constexpr uint16_t benchScreenWidth = 1024;
constexpr uint16_t benchScreenHeight = 600;
constexpr int benchWidgetCount = 340;
constexpr int benchPageCount = 35;

QByteArray benchImage();
// Writes new values into the variables of page 0's widgets (round r of a
// run: every round differs from the one before).
void changeBenchWidgets(int round);
