#pragma once
// The variable adjuster's touch record (0x8003), 27 bytes. The limits are signed or unsigned by bit 7 of the data type:
// read them with the field of that sign. The fields the emulator reads; the editor's writer of the kind adds what else
// its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct VarAdjLayout : TouchArea {
    static constexpr TouchCode code = varAdjTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U8Field dataType{13};      // bit 7 signed
    static constexpr U8Field stepDirection{14}; // 0 subtract, 1 add
    static constexpr U8Field loop{15};
    static constexpr U16Field step{16};
    static constexpr U16Field maximum{18}, minimum{20};
    static constexpr I16Field signedMaximum{18}, signedMinimum{20};
    static constexpr U16Field unpressedIcon{22}, pressedIcon{24};
    static constexpr U8Field longPress{26};
    static constexpr int size = 27;
    static constexpr uint8_t signedType = 0x80;
};
