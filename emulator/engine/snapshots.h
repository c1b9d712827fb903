#pragma once
// The change detection's snapshots: bytes of VariableMemory copied into
// shadowMemory at the same offsets, and the comparisons of the refreshes.
//
// Contract:
// - Word address a covers bytes 2a (high) and 2a + 1. Offsets are computed
//   in 32 bits; bytes outside the memory are neither copied nor compared
//   (they read 0 on both sides), so an address beyond 0x70FF never changes.
// - Text lengths are in words; a length of 0 copies nothing and never
//   changes.
// - "Changed" means some byte differs between the memory and the shadow.

#include "emulator/engine/handlers.h"

#include <cstdint>

// Parameter block at word address p: byte 0 is its length n; bytes 0..n.
void snapshotBlock(uint16_t parameterAddress);
bool blockChanged(uint16_t parameterAddress);

void snapshotWord(uint16_t address);
bool wordChanged(uint16_t address);
// A value by the size code of its data type (low four bits): 0 the
// low byte, 1..3 2^n bytes, larger codes nothing.
void snapshotValue(uint16_t address, uint8_t dataType);
bool valueChanged(uint16_t address, uint8_t dataType);
// Bit (index & 0x1F) of the word; bits 16 and up never change.
bool bitChanged(uint16_t address, uint8_t bitIndex);

// A word text: from the first byte, at most 2 x words bytes, stopping after
// a zero byte that follows a zero byte.
void snapshotWordText(uint16_t address, uint16_t words);
// Pairs at 0, 2, 4, ... below 2 x words, stopping after a pair the shadow
// holds as 0, 0.
bool wordTextChanged(uint16_t address, uint16_t words);
// The vice list's form: the pair at 0, then the pairs at 1, 2, 3, ... below
// 2 x words while the shadow's pair there is not 0, 0.
bool viceWordTextChanged(uint16_t address, uint16_t words);

// A byte text: byte by byte below 2 x words, stopping after a zero byte
// whose next memory byte is zero too. Returns the bytes copied.
uint32_t snapshotByteText(uint16_t address, uint16_t words);
bool byteTextChanged(uint16_t address, uint16_t words);
// A scrolling text: as the byte text; at the stop the shadow's next byte
// becomes 0 too.
void snapshotScrollText(uint16_t address, uint16_t words);
// As the byte text, but the stop counts as a change when the shadow's next
// byte is not 0.
bool scrollTextChanged(uint16_t address, uint16_t words);
// Exactly 2 x words bytes (page entry of a scrolling text).
void snapshotTextBytes(uint16_t address, uint16_t words);

// The variable of a display record by its kind's rule as page entry takes
// it (address from the kind's variableAddr field, of the record or its
// block, remapped where the kind says so).
void snapshotEntryVariable(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock);
// The address of that variable.
uint16_t kindVariableAddress(const DisplayKind &kind, const uint8_t *record, uint8_t useBlock);
