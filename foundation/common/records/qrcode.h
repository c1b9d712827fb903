#pragma once
// The QR code's display record (code 7), 14 bytes: the text of a variable
// drawn as a QR symbol in a white square of size x 50 pixels at (x, y). The
// text is UTF-8 bytes up to a zero byte from writeAddr on. The parameter
// block copies the length byte and the whole payload (9 bytes).

#include "foundation/common/records/displayhead.h"

struct QrcodeLayout : DisplayHead {
    static constexpr DisplayCode code = qrcodeCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field byteLength{7}; // the variable's length; the engine's change test counts it in words
    static constexpr U16Field x{9}, y{11};
    static constexpr U8Field size50Pixels{13}; // side of the square in units of 50 pixels
    static constexpr int blockBytes = 9;
    static constexpr int size = 14;
};
