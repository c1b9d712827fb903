#pragma once
// The analog clock's display record (code 8), 31 bytes: a square face, three
// hands and a centre icon. Colours are the three bytes of the project's
// colour form (U24Field). The parameter block copies the length byte and the
// 26 payload bytes.

#include "foundation/common/records/displayhead.h"

struct ClockLayout : DisplayHead {
    static constexpr DisplayCode code = ClockCode;
    static constexpr U16Field x{5}, y{7}; // the face's top-left corner
    static constexpr U16Field size{9};    // the face's width and height
    // Hands in record order (hour, minute, second), six bytes each.
    static constexpr int handCount = 3;
    static constexpr U8Field handLength(int h) { return U8Field{11 + 6 * h}; }
    static constexpr U8Field handTail(int h) { return U8Field{12 + 6 * h}; }
    static constexpr U8Field handWidth(int h) { return U8Field{13 + 6 * h}; }
    static constexpr U24Field handColour(int h) { return U24Field{14 + 6 * h}; }
    static constexpr U16Field centreIcon{29}; // picture number; 0xFFFF none
    static constexpr int recordSize = 31;     // (size names the face's field)
    static constexpr int blockBytes = 26;
};
