#pragma once
// The head every display record begins with, and the vice record that
// carries a display record over a touch widget.
//
// Display record: code, parameter address, length byte, then the kind's
// payload. A parameter block, when the record names one, is a copy of the
// record from its length byte on in the variable memory (block byte k is
// record byte 4 + k, the record's little-endian order kept), so that the host
// can rewrite a widget's settings; each layout says how many payload bytes
// the editor copies into it (blockBytes).
//
// Vice record: the pairing link of the touch widget below, then the display
// record without its last two payload bytes (the flash record's pairing link
// field, or its trailing word). A vice handler is handed the record from its
// code on, so a kind's vice layout counts from there, like a display record.

#include "foundation/common/records/field.h"
#include "foundation/common/records/kindcodes.h"

struct DisplayHead {
    static constexpr U16Field kindCode{0};
    static constexpr U16Field parameterAddr{2}; // word address of the block
    static constexpr U8Field length{4};         // bits 0-6 the payload bytes; bit 7 a flag of some kinds
    static constexpr int payload = 5;           // the first payload byte

    static constexpr uint16_t noParameterBlock = 0xFFFF;
    static constexpr uint8_t lengthMask = 0x7F;
    static constexpr uint8_t overlapBit = 0x80; // icon, bitIcon, gif: drawn over the screen

    // The length byte of a record of size bytes.
    static constexpr uint8_t lengthOf(int size) { return uint8_t(size - payload); }
    // A record's size by its length byte.
    static constexpr uint32_t sizeOf(uint8_t lengthByte) { return payload + uint32_t(lengthByte & lengthMask); }
};

struct ViceHead {
    static constexpr U16Field pairingLink{0};
    static constexpr int displayRecord = 2; // where the display part (its code) begins
    static constexpr uint16_t noLink = 0xFFFF;

    // The length byte of a vice record whose display part has viewSize
    // bytes: its whole length less 5.
    static constexpr uint8_t lengthOf(int viewSize) { return uint8_t(displayRecord + viewSize - 5); }
    // A whole vice record's size by the length byte of its display part.
    static constexpr uint32_t sizeOf(uint8_t lengthByte) { return 5 + uint32_t(lengthByte & DisplayHead::lengthMask); }
};
