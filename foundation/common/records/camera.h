#pragma once
// The camera's display record (code 32), 23 bytes: the window of the video
// input on the screen, corners inclusive, and the control variable that
// opens it (not 0) and closes it (0). The direction byte turns the picture;
// the seven settings of the video input after it are the module's, passed
// through. The parameter block copies the length byte and the 18 payload
// bytes.

#include "foundation/common/records/displayhead.h"

struct CameraLayout : DisplayHead {
    static constexpr DisplayCode code = cameraCode;
    static constexpr U16Field writeAddr{5}; // the control variable
    static constexpr U16Field x1{7}, y1{9}, x2{11}, y2{13};
    // 0 upright, 2 turned by 180 degrees, 4 mirrored; 270 is written 250.
    static constexpr U8Field direction{15};
    static constexpr U8Field system{16}, channel{17}, contrast{18}, bright{19}, saturation{20}, hue{21}, blueMode{22};
    static constexpr int size = 23;
    static constexpr int blockBytes = 18;
};
