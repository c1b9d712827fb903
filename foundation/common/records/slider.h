#pragma once
// The slider's touch record (0x8004), 32 bytes. Corners are on the module's
// screen; the limits are signed.

#include "foundation/common/records/touchhead.h"

struct SliderLayout : TouchHead {
    static constexpr TouchCode code = sliderTouchCode;
    static constexpr U16Field barX{3}, barY{5}; // the bar picture's corner
    static constexpr U16Field barIcon{7};
    static constexpr U16Field writeAddr{9};
    // The touch area, x2 and y2 on its last pixel.
    static constexpr U16Field touchX1{11}, touchY1{13}, touchX2{15}, touchY2{17};
    static constexpr U16Field slideButton{19};
    static constexpr U8Field direction{21}; // 0 left to right, 1 right to left, 2 down, 3 up
    static constexpr I16Field maxValue{22}, minValue{24};
    static constexpr U16Field widgetX{26}, widgetY{28};
    static constexpr U16Field background{30};
    static constexpr int size = 32;
};
