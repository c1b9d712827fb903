#pragma once
// The head every touch record begins with: its code word (the kind's type
// byte, then 0x80, or 0xC0 when the widget reports to the host) and the
// length of the rest. Most kinds follow it with their touch area (TouchArea).

#include "foundation/common/records/field.h"
#include "foundation/common/records/kindcodes.h"

struct TouchHead {
    static constexpr U16Field code{0};
    static constexpr U8Field length{2}; // the bytes after it

    static constexpr uint16_t reportBit = 0x4000;

    // The code word of a kind's record.
    static constexpr uint16_t codeOf(uint16_t kindCode, bool reportToHost)
    {
        return uint16_t(kindCode | (reportToHost ? reportBit : 0));
    }
    static constexpr uint16_t kindOf(uint16_t codeWord) { return uint16_t(codeWord & ~reportBit); }
    static constexpr uint8_t lengthOf(int size) { return uint8_t(size - 3); }
    static constexpr uint32_t sizeOf(uint8_t lengthByte) { return 3 + uint32_t(lengthByte); }
};

// The touch area: corners on the module's screen, x2 and y2 on the last
// pixel. A host-controlled widget has no area: x1 is hostControlled and y1
// holds the value by which the host fires it.
struct TouchArea : TouchHead {
    static constexpr U16Field x1{3}, y1{5}, x2{7}, y2{9};
    static constexpr int payload = 11; // the first byte after the area

    static constexpr uint16_t hostControlled = 0xFFFF;
};
