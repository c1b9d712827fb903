#pragma once
// Icons: drawIcon, the one operation that puts icon n of the current
// language's set on the screen, and the icon widget (display code 3) with its
// vice variant. Work thread only.
//
// Contract:
// - drawIcon fills currentPicture with the entry it read (empty for a number
//   at or past iconCount, which draws nothing); callers read its size.
// - Background sources: 0 backgroundLayer, 1 screenLayer, 2 savedAreaLayer,
//   3 restoreLayer.
// - The widget remaps its variable address and takes its pairing link from
//   the record (the editor's parameter block ends before it). It draws
//   nothing for a first icon above 9999 and clears iconPass whenever it
//   returns.

#include "emulator/engine/records.h"

#include <QVector>
#include <cstdint>

// The pass the icon handler draws in: 0 ordinary, 1 the second pass of the
// entry of a page with an encoder, 2 the refresh after input on such a page
// (the engine sets it, the handler clears it).
extern uint8_t iconPass;

void drawIcon(uint16_t icon, uint16_t x, uint16_t y, uint8_t backgroundSource);

void iconHandler(uint8_t useBlock, const uint8_t *record);
void iconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                     uint16_t areaHeight);

// The icon's fields as its handlers take them, by its layout
// (foundation/common/records/icon.h): the address remapped, the corner moved
// by an open overlay page; the vice form has no pairing link (0xFFFF).
struct IconFieldValues {
    uint8_t overlap = 0; // the length byte's bit 7
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint16_t minDisplayID = 0, maxDisplayID = 0;
    uint16_t pairingLink = 0xFFFF;
};
IconFieldValues iconFieldsOf(uint8_t useBlock, const uint8_t *record);
IconFieldValues iconViceFieldsOf(uint8_t useBlock, const uint8_t *record);

// An entry that draws: a value and a format other than 0xFF.
bool iconDrawable(const FlashPictureEntry &p);
// The picture into widgetLayer at a position that may lie left of or above
// its origin: only the part inside is drawn.
void drawPictureAtSigned(const FlashPictureEntry &p, int x, int y);
// The pictures of a run of codes (a number's digits, point and minus) from
// firstIcon on, their widths added up and the tallest height.
struct PictureRun {
    QVector<FlashPictureEntry> icons;
    int width = 0, height = 0;
};
PictureRun pictureRunOf(const QVector<uint16_t> &codes, uint16_t firstIcon);
// The run side by side into widgetLayer from (x, y), by drawPictureAtSigned;
// a picture that does not draw keeps its place.
void drawPictureRun(const PictureRun &run, int x, int y);
// A widget's background picture composed at widgetLayer's origin: the
// keyed and translucent formats 1, 2, 6 and 8 over the page background found
// at the widget's screen position (x, y), the others alone.
void composeBackgroundPicture(const FlashPictureEntry &p, uint16_t x, uint16_t y);
