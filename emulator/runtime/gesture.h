#pragma once
// Page swipes: the page's gesture record (0x8000) names a page and a return
// value for a swipe up, down, left and right. A finger moved more than 24 px
// arms the swipe and cancels the presses under it; the release 50 px or more
// from the start switches to the page of the dominant direction. Work
// thread only; the loop runs it while the page has its gesture record.
//
// The record's fields are kept in the engine's page state (gesturePages,
// gestureReturns, gestureRecordPresent), which every page opening clears.

#include <cstdint>

// The swipe in progress: armed by the move, and its direction (0xFF none).
extern uint8_t pageGestureArmed;
extern uint8_t pageGestureDirection;

// The page's gesture record into the page state (the record's loader).
void loadGestureRecord(const uint8_t *record);
void pageGestureHandler();
