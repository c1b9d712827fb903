#pragma once
// The camera's display record (code 32): its window, corners inclusive.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct CameraLayout : DisplayHead {
    static constexpr DisplayCode code = cameraCode;
    static constexpr U16Field controlAddr{5};
    static constexpr U16Field x1{7}, y1{9}, x2{11}, y2{13};
    static constexpr U8Field direction{15};
};
