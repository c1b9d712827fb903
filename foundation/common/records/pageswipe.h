#pragma once
// The page swipe record that opens a page's touch part: per direction (0 up,
// 1 down, 2 left, 3 right) the page a swipe switches to (0xFFFF none) and the
// value it reports. Its slide form (code slideRecordCode) adds the band of
// the screen that slides with the finger; only its left and right pages are
// used then.

#include "foundation/common/records/touchhead.h"

struct PageSwipeLayout : TouchHead {
    static constexpr TouchCode code = gestureRecordCode;
    static constexpr U16Field page(int direction) { return U16Field{3 + 4 * direction}; }
    static constexpr U16Field returnValue(int direction) { return U16Field{5 + 4 * direction}; }
    static constexpr int size = 19;

    enum Direction : int { up = 0, down = 1, left = 2, right = 3 };
    static constexpr uint16_t noPage = 0xFFFF;
};

struct PageSlideLayout : PageSwipeLayout {
    static constexpr TouchCode code = slideRecordCode;
    static constexpr U16Field slideAreaTop{19}, slideAreaBottom{21};
    static constexpr int size = 23;
};
