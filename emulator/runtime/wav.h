#pragma once
// The sound (display code 10): its record names the page's music. Page entry
// stores the music number in system variable 0x700A and requests that music
// (requestMusic, engine/handlers.h), as a write of 0x700A and a pop-up
// page's entry do; the unit's music request prepares it for the window and
// raises it in the media hand-over (workthread.h). Work thread only.
//
// A music number: 0 stops the music; else bits 0-14 are the sound n (1: the
// first entry of the image's sound table) and bit 15 asks for a repeat.

#include <cstdint>

struct WavFieldValues {
    uint16_t musicNumber = 0;
};
// The record's fields (its parameterAddr is never consulted).
WavFieldValues wavFieldsOf(const uint8_t *record);

void wavPageEntry(uint8_t useBlock, const uint8_t *record);

// The music request of a number:
// - 0: 0x700A cleared, a pending play dropped, the stop raised
//   (resetMediaState).
// - n at most the table's sounds: entry n - 1 prepared, its samples less
//   0x7FFF (16-bit, low byte first) as musicBuffer, repeated by bit 15, and
//   the play raised; an entry of length 0 prepares nothing to play. The
//   samples are those the image holds: an entry reaching beyond the image
//   is cut at its end.
// - n above the count (and 0x8000): nothing from the table.
// - On chip position 5, whatever the table gave: the Music folder beside the
//   image, musicFileNumber n - 1 as four digits (0x8000: -1), the last file
//   by name (case ignored) whose base name contains it as musicFilePath,
//   and the play raised; no such file: nothing to play.
void wavRequestMusic(uint16_t number);
