#pragma once
// The Chinese keyboard (touch code 0x800A): the English keyboard (enkeyB.h)
// with a pinyin input. Lower-case letters typed on it collect as a
// syllable, looked up in the image's pinyin table; its Chinese characters
// (two-byte GBK codes) show in the candidate row eight at a time, and a
// touch on one appends it to the text. Caps types upper-case letters and
// the latin mode lower-case ones straight into the text. Texts are GBK.
// Work thread only.

#include "emulator/engine/touchlist.h"
#include "emulator/runtime/inputfields.h"

#include <array>
#include <cstdint>

struct CnkeyBTouchSlot : TextKeyboardSlot {
    uint32_t hintColour = 0;
    uint8_t pinyinFont = 0, pinyinFontWidth = 0, pinyinFontHeight = 0;
    uint16_t pinyinX = 0, pinyinY = 0;       // the typed letters, on the keyboard page
    uint16_t characterX = 0, characterY = 0; // the candidate row, on the keyboard page
    uint8_t spacing = 0;                     // added to the pinyin glyph width per candidate
    uint32_t pinyinFontAddress = 0;          // working state: read when the keyboard opens (0: no such font)
};

extern std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
extern uint8_t cnkeyBTouchCount;
extern uint8_t cnkeyBPressed;
extern uint16_t cnkeyBPressedIndex;
// The keyboard is open (its field is inputFieldState[cnkeyBField]).
extern uint8_t cnkeyBOpen;
// Set while the keyboard loads its keyboard page's touch list.
extern uint8_t cnkeyBOpenRequest;
// The open keyboard.
extern CnkeyBTouchSlot openCnkeyB;

// The run state of the pinyin input; off, empty at every opening.
extern uint8_t latinMode; // character keys type their low byte
constexpr int pinyinLetterCapacity = 6;
extern std::array<uint8_t, pinyinLetterCapacity> pinyinLetters;
extern uint8_t pinyinLength;
// The last lookup: its candidates (0: none) at table offset candidateOffset,
// the page shown and the bytes of its candidates in pinyinRecord.
extern uint16_t candidatePage, candidateCount;
extern uint32_t candidateOffset;
extern uint8_t candidateBytes;
extern std::array<uint8_t, 16> pinyinRecord;

// The pinyin table: syllable records of 16 bytes (letters 0-6, zero-padded;
// the first candidate's index, big-endian, at 7, its table offset twice
// that; the count at 9), sorted by their first letter.
constexpr int pinyinRecordCount = 420;
constexpr int pinyinRecordBytes = 16;

// The slot of a Chinese keyboard record by its layout
// (foundation/common/records/cnkeyB.h).
CnkeyBTouchSlot cnkeyBSlotOf(const uint8_t *record, TouchLoad load);

// One pass: with the keyboard closed, the press on a field, the host
// trigger, the opening at the release; with it open, the keys and the
// candidates.
void cnkeyBTouchHandler();
// The typed letters, their lookup, and one page of its candidates (or
// "Null" when the letters spell none); a record or a candidate run outside
// the table or the image gives none.
void pinyinDrawCandidates();
// While the finger is down: the candidate under it appended to the text
// when two bytes of room are left (kbkeyPressed 2, the letters cleared).
void pinyinPickCandidate();
