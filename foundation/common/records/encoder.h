#pragma once
// The encoder's display record (code 14): the page's control table of a
// rotary encoder. Unlike the other display records its length is a word at
// bytes 4-5 (the bytes after byte 5) and there is no length byte or flag;
// it has no parameter block (0xFFFF), no rectangle, and puts nothing into the
// variable image. writeAddr is the variable that holds the selected item.
// The items follow from byte 8, each a sub-record of its own: a mode byte
// (the mode in the low five bits, report flags in the high ones), the
// number of bytes after it, then the mode's fields. Offsets of the item
// layouts count from the item's mode byte.

#include "foundation/common/records/displayhead.h"

struct EncoderLayout : DisplayHead {
    static constexpr DisplayCode code = encoderCode;
    static constexpr U16Field tableLength{4}; // total size - 6
    static constexpr U16Field writeAddr{6};
    static constexpr int headSize = 6;
    static constexpr int firstItem = 8;
    static constexpr int itemCapacity = 16; // items the editor writes
    static constexpr uint32_t sizeOf(uint16_t tableLengthWord) { return headSize + uint32_t(tableLengthWord); }
};

struct EncoderItemHead {
    static constexpr U8Field modeByte{0};
    static constexpr U8Field dataLength{1}; // bytes after it
    static constexpr int headSize = 2;
    static constexpr uint8_t modeMask = 0x1F;
    static constexpr uint8_t reportBit = 0x80; // modes 1 to 3; mode 4: its first list
    static constexpr int writeCount = 8;
    static constexpr uint8_t dataLengthOf(int size) { return uint8_t(size - headSize); }
};

// Mode 1: a page (0xFFFF none) and eight writes.
struct EncoderMode1Layout : EncoderItemHead {
    static constexpr uint8_t mode = 1;
    static constexpr U16Field page{2};
    static constexpr U16Field writeAddress(int k) { return U16Field{4 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{6 + 4 * k}; }
    static constexpr int size = 36;
};

// Modes 2 and 3: a variable stepped within its limits, the maximum first.
struct EncoderMode3Layout : EncoderItemHead {
    static constexpr uint8_t mode = 3;
    static constexpr U16Field writeAddr{2};
    static constexpr I16Field maxValue{4}, minValue{6};
    static constexpr I16Field adjStep{8};
    static constexpr int size = 10;
};
struct EncoderMode2Layout : EncoderMode3Layout {
    static constexpr uint8_t mode = 2;
    static constexpr U8Field gradation{10}; // 1 adds, 0 subtracts
    static constexpr U8Field loop{11};      // 1 wraps to the other limit
    static constexpr int size = 12;
};

// Mode 4: three action lists (single click, double click, long press), each
// a page and eight writes, 35 bytes apart; the double click's gap and the
// long press's duration (50 ms units) stand before their lists. The u16
// fields of lists 1 and 2 are unaligned.
struct EncoderMode4Layout : EncoderItemHead {
    static constexpr uint8_t mode = 4;
    static constexpr int listCount = 3;
    static constexpr int listStride = 35;
    static constexpr U16Field listPage(int n) { return U16Field{2 + listStride * n}; }
    static constexpr U16Field listAddress(int n, int k) { return U16Field{4 + listStride * n + 4 * k}; }
    static constexpr U16Field listValue(int n, int k) { return U16Field{6 + listStride * n + 4 * k}; }
    static constexpr U8Field doubleClickTimeGap{36};
    static constexpr U8Field longPressDuration{71};
    // The report flag of list n: 0x80, 0x40, 0x20.
    static constexpr uint8_t listReportBit(int n) { return uint8_t(0x80 >> n); }
    static constexpr int size = 106;
};

// The largest record the editor writes: sixteen mode 4 items.
constexpr int encoderLargestRecord = EncoderLayout::firstItem + EncoderLayout::itemCapacity * EncoderMode4Layout::size;
