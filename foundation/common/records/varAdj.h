#pragma once
// The variable adjuster's touch record (0x8003), 27 bytes. The limits are
// signed or unsigned by bit 7 of the data type: read them with the field of
// that sign. The upper limit comes before the lower one.

#include "foundation/common/records/touchhead.h"

struct VarAdjLayout : TouchArea {
    static constexpr TouchCode code = varAdjTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U8Field dataType{13};         // bit 7 signed, 0x40..0x4F a bit of the word
    static constexpr U8Field gradation{14};        // 0 subtract, 1 add
    static constexpr U8Field cyclicalCounting{15}; // 1 wraps to the other limit
    static constexpr U16Field adjStep{16};
    static constexpr U16Field maxValue{18}, minValue{20};
    static constexpr I16Field signedMaxValue{18}, signedMinValue{20};
    static constexpr U16Field unpressedIcon{22}, pressedIcon{24}; // 0xFFFF none
    static constexpr U8Field longPress{26};                       // 1 repeats while held
    static constexpr int size = 27;
    static constexpr uint8_t signedType = 0x80;
};
