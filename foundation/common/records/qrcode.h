#pragma once
// The QR code's display record (code 7): the text it encodes is a variable.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct QrcodeLayout : DisplayHead {
    static constexpr DisplayCode code = qrcodeCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field wordLength{7};
};
