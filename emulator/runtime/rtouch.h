#pragma once
// The ring touch (touch code 0x8007): a dial. While the finger moves on the
// band around its slide circle, the angle of the touch around the centre
// sets the variable between minValue (startAngle) and maxValue
// (finalAngle), and the ring is drawn again at that angle: the background,
// the foreground swept from straight down clockwise up to it
// (drawRingSector), the slide button on the circle and the number. A
// reporting ring (0xC007) reports the variable at the release. Work thread
// only.
//
// Contract:
// - Angles are whole degrees from straight below the centre, clockwise on
//   the screen (90 left, 180 up, 270 right).
// - The geometry: a foreground of W x H (2 x slide_R each way when the
//   foreground is none or past the icon set), the touch centre (x + W / 2,
//   y + H / 2). A touch counts while its distance from the centre lies
//   between slide_R - touch_R (0 when that is negative) and slide_R +
//   touch_R; a point equal to the last one processed (dragLastX/Y, shared
//   with the slide menus) is not processed again.
// - A touch's angle outside startAngle..finalAngle by at most 9 degrees
//   writes the nearer limit and draws at its angle; farther out nothing
//   happens. Equal angles write minValue.
// - The variable is read unsigned against the signed limits for the
//   angle, signed for the number; its address (remapped at load) goes
//   through the bounded variable memory.
// - Pictures past the icon set draw nothing; without a usable foreground
//   nothing reaches the screen, yet touches still write.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct RtouchTouchSlot : TouchSlot {
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0; // the widget's corner
    uint16_t foreground = 0xFFFF, background = 0xFFFF, slideButton = 0xFFFF;
    uint16_t slide_R = 0;
    uint8_t touch_R = 0;
    int16_t minValue = 0, maxValue = 0;
    uint16_t startAngle = 0, finalAngle = 0;
    uint16_t promptNum_x = 0, promptNum_y = 0; // the number's anchor on the screen
    uint8_t integerDigit = 0, decimalDigit = 0, alignment = 0, fontID = 0;
    uint32_t fontColor = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint8_t digitDisplayMode = 0;
    uint8_t touch = 0; // 0: takes no touch
    uint16_t pairingLink = 0xFFFF;
    // Run fields of the ring handlers.
    uint16_t foregroundWidth = 0, foregroundHeight = 0;
    uint8_t foregroundFormat = 0;
    uint16_t buttonWidth = 0, buttonHeight = 0;
    int32_t buttonX = 0, buttonY = 0; // the slide button's corner, relative to the widget
    uint16_t centreX = 0, centreY = 0;
};

extern std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
extern uint8_t rtouchTouchCount;
// The ring under the finger.
extern uint8_t rtouchHeld;
extern uint8_t rtouchHeldIndex;

// The drawing the loader, the refreshes and the handler call
// (rtouchInitGeometry and rtouchDraw; tests replace them).
struct RtouchDrawing {
    void (*initGeometry)(uint16_t index) = nullptr;
    void (*draw)(uint16_t index, uint16_t angle) = nullptr; // degrees, 360 and more accepted
};
extern RtouchDrawing rtouchDrawing;

// The slot of a ring touch record by its layout
// (foundation/common/records/rtouch.h): the address remapped, the corner
// and the anchor moved by an open overlay page; the touch byte and the
// pairing link only with the page (the strip's pages take no touch).
RtouchTouchSlot rtouchSlotOf(const uint8_t *record, TouchLoad load);

// The angle a ring is drawn at for the word at its write address (unsigned,
// compared with the signed limits); at or beyond the maximum the final
// angle, limited to 359 when limitFinal is set.
uint16_t rtouchAngle(const RtouchTouchSlot &slot, bool limitFinal);
// The angle of a touch point around the slot's centre: on an axis by the
// axis rules, else the whole degree whose point of the slide circle lies
// nearest (the first local minimum of the quarter's search; 0 when none).
uint16_t rtouchTouchAngle(const RtouchTouchSlot &slot, uint16_t touchX, uint16_t touchY);

// The foreground's size and the touch centre.
void rtouchInitGeometry(uint16_t index);
// The ring at that angle, composed in widgetLayer and copied to the screen
// at its corner (the vice records of its link over it); a slide button
// reaching out of the foreground's rectangle is cut there.
void rtouchDraw(uint16_t index, uint16_t angle);
// One pass: follow the finger, write, redraw; release and report.
void rtouchTouchHandler();
