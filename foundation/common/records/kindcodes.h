#pragma once
// The code each kind's records carry in their first bytes: the display code
// of a display record (and of a vice record's display part), the touch code
// of a touch record (type byte, then 0x80; 0x40 is added to that byte when
// the widget reports to the host, so the code word reads 0xC0xx).

#include <cstdint>

enum DisplayCode : uint16_t {
    labelCode = 1,
    numberCode = 2,
    iconCode = 3,
    pngNumberCode = 4,
    gifCode = 5,
    RTCCode = 6,
    qrcodeCode = 7,
    ClockCode = 8,
    textrollCode = 9,
    wavCode = 10,
    progressCode = 11,
    rProgressCode = 12,
    curveCode = 13,
    encoderCode = 14,
    bitIconCode = 15,
    uitimerCode = 16,
    autoVarCode = 17,
    needleCode = 18,
    cameraCode = 32,
    videoCode = 34,
};

// The code word of a touch record without its report bit.
enum TouchCode : uint16_t {
    gestureRecordCode = 0x8000, // the page's swipe record
    buttonTouchCode = 0x8001,
    keypadTouchCode = 0x8002,
    varAdjTouchCode = 0x8003,
    sliderTouchCode = 0x8004,
    kbkeyTouchCode = 0x8005,
    slmenuTouchCode = 0x8006,
    rtouchTouchCode = 0x8007,
    popboxTouchCode = 0x8008,
    enkeyBTouchCode = 0x8009,
    cnkeyBTouchCode = 0x800A,
    batVarTouchCode = 0x800B,
    slideRecordCode = 0x800C, // the page's slide record
};
