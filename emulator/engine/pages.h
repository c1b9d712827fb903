#pragma once
// Opening pages: as the current page (switchPage), at a position over the
// screen (enterPage: keypad, keyboards, pop-up box, language change), or as a
// picture for the slide strip (renderPageToBackground).
//
// Contract:
// - Each reads the page's picture entry into the page state, resets the
//   widget state of the page left (the engine's own resets in pages.cpp,
//   the kinds' through their rows in the reset order of handlers.cpp, each
//   by the opening), publishes the clock into the low bytes of 0x7002..0x7008 and
//   loads the page's touch and display lists.
// - Page numbers at or above pageCount: the checked forms and
//   renderPageToBackground do nothing; switchPage and enterPage require a
//   valid page.
// - Work thread only.

#include <cstdint>

void switchPage(uint16_t page);
void switchPageChecked(uint16_t page);
void enterPage(uint16_t page, uint16_t x, uint16_t y);
void enterPageChecked(uint16_t page, uint16_t x, uint16_t y);
void renderPageToBackground(uint16_t page);

// The page picture entry as the current page's picture and background
// (pagePicture* and pageBackground address, value and format).
struct FlashPictureEntry;
void takePagePicture(const FlashPictureEntry &picture);

// Ends the sound of the page left: 0x700A = 0, no music pending or to be
// played (a play raised before is dropped), a stop of the music raised.
void resetMediaState();
// Low bytes of 0x7002..0x7008: year - 2000, month, day, hour, minute,
// second, weekday.
void publishClock();
