#pragma once
// The digital clock's records (display code 6): a row of pictures from a
// numbered set, the date, the time or the weekday in one of twelve formats.
// The flash record is 16 bytes and ends with the pairing link; its length
// byte is 11 in both forms (it counts the link wherever it stands). The
// parameter block copies the length byte and the nine bytes from x to the
// format. The older edition's record ends before the link (14 bytes, length
// byte 9).

#include "foundation/common/records/displayhead.h"

struct RTCLayoutBase : DisplayHead {
    static constexpr DisplayCode code = RTCCode;
    static constexpr U16Field x{5}, y{7}; // the first picture's top-left corner
    static constexpr U16Field firstIcon{9}, lastIcon{11};
    static constexpr U8Field displayFormat{13};
    static constexpr int blockBytes = 9;
    static constexpr uint8_t lengthByte = 11;
};

struct RTCFlashLayout : RTCLayoutBase {
    static constexpr U16Field pairingLink{14};
    static constexpr int size = 16;
    static constexpr int olderSize = 14;
};

// From the code on; the record begins with its pairing link (ViceHead).
struct RTCViceLayout : RTCLayoutBase {
    static constexpr int size = 14;
};

// The fields the engine reads, in both forms.
using RTCLayout = RTCLayoutBase;
