#include "project/pageswiperecord.h"

#include "foundation/valuenames.h"
#include "project/pagerecord.h"

#include "foundation/common/binio.h"
#include "project/projectstate.h"

namespace {

struct Pair {
    int32_t page;
    uint16_t returnValue;
};

void putPairs(uint8_t *p, const Pair (&pairs)[4])
{
    for (const Pair &pair : pairs) {
        putLE16(p, static_cast<uint16_t>(static_cast<uint32_t>(pair.page)));
        putLE16(p + 2, pair.returnValue);
        p += 4;
    }
}

} // namespace

int buildPageSwipeRecord(PageSwipeBuffer &out, const PageSwipeFields &f)
{
    out.fill(0);
    const Pair top{f.topPage, f.topPage_returnValue};
    const Pair bottom{f.bottomPage, f.bottomPage_returnValue};
    const Pair left{f.leftPage, f.leftPage_returnValue};
    const Pair right{f.rightPage, f.rightPage_returnValue};
    const uint16_t report = f.reportToHost ? 0x4000 : 0;
    int length;
    if (f.slideEffect) {
        // The module slides between pairs 3 and 4 on screen, so no rotation here.
        putLE16(out.data(), static_cast<uint16_t>(0x800C | report));
        out[2] = 20;
        putPairs(out.data() + 3, {top, bottom, left, right});
        putLE16(out.data() + 19, static_cast<uint16_t>(static_cast<uint32_t>(f.slideAreaTopY)));
        putLE16(out.data() + 21, static_cast<uint16_t>(static_cast<uint32_t>(f.slideAreaBottomY)));
        length = pageSwipeSlideRecordSize;
    } else {
        // Pairs are up, down, left, right as the panel sees them.
        putLE16(out.data(), static_cast<uint16_t>(0x8000 | report));
        out[2] = 16;
        switch (screenRotation) {
        case 0: putPairs(out.data() + 3, {top, bottom, left, right}); break;
        case 1: putPairs(out.data() + 3, {left, right, bottom, top}); break;
        case 2: putPairs(out.data() + 3, {bottom, top, right, left}); break;
        default: putPairs(out.data() + 3, {right, left, top, bottom}); break;
        }
        length = pageSwipeRecordSize;
    }
    const bool none = f.leftPage == -1 && f.rightPage == -1 && f.topPage == -1 && f.bottomPage == -1;
    return none ? 0 : length;
}

int buildPageSwipeRecord(PageSwipeBuffer &out, const QString &pageLine)
{
    const PageRecord r = parsePageLine(pageLine);
    PageSwipeFields f;
    f.leftPage = numberInText(r.leftPage);
    f.rightPage = numberInText(r.rightPage);
    f.topPage = numberInText(r.topPage);
    f.bottomPage = numberInText(r.bottomPage);
    f.leftPage_returnValue = r.leftPage_returnValue;
    f.rightPage_returnValue = r.rightPage_returnValue;
    f.topPage_returnValue = r.topPage_returnValue;
    f.bottomPage_returnValue = r.bottomPage_returnValue;
    f.slideEffect = isEnableText(r.slideEffect);
    f.reportToHost = isEnableText(r.reportToHost);
    f.slideAreaTopY = r.slideAreaTopY;
    f.slideAreaBottomY = r.slideAreaBottomY;
    return buildPageSwipeRecord(out, f);
}
