#pragma once
// The bit icon (display code 15): one of two icons by one bit of a variable,
// on the screen or into a touch widget's picture (vice records). Work thread
// only. The address is remapped; the pairing link comes from the record (the
// editor's parameter block ends before it).

#include <cstdint>

void bitIconHandler(uint8_t useBlock, const uint8_t *record);
void bitIconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                        uint16_t areaHeight);

// The bit icon's fields by its layout (foundation/common/records/bitIcon.h):
// the address remapped, the corner moved by an open overlay page; the vice
// form has no pairing link (0xFFFF).
struct BitIconFieldValues {
    uint8_t overlap = 0;
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint8_t bitIndex = 0;
    uint16_t offStateIcon = 0, onStateIcon = 0;
    uint16_t pairingLink = 0xFFFF;
};
BitIconFieldValues bitIconFieldsOf(uint8_t useBlock, const uint8_t *record);
BitIconFieldValues bitIconViceFieldsOf(uint8_t useBlock, const uint8_t *record);
