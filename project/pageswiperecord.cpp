/*
 * Packs a page's four neighbours and its swipe options into the bytes of a touch record. The
 * overload for a text line parses it, turns the neighbour texts into numbers and passes them to
 * the overload for fields, which chooses the slide or the plain layout. The plain form also
 * depends on the global screenRotation, so that must be set before the call.
 */
#include "project/pageswiperecord.h"

#include "foundation/valuenames.h"
#include "project/pagerecord.h"

#include "foundation/common/records/pageswipe.h"
#include "project/projectstate.h"

namespace {

// Keeps a page number and its return value together, so that reordering for a rotation moves both.
struct Pair {
    int32_t page;
    uint16_t returnValue;
};

// The pairs in the record's direction order (up, down, left, right).
void putPairs(uint8_t *record, const Pair (&pairs)[4])
{
    using L = PageSwipeLayout;
    // The slide form is written through here too, so PageSlideLayout has to keep its pairs at the
    // offsets of PageSwipeLayout.
    for (int d = 0; d < 4; ++d) {
        // Only the low 16 bits are kept: a missing neighbour, -1, is stored as 0xFFFF.
        writeField(record, L::page(d), static_cast<uint16_t>(static_cast<uint32_t>(pairs[d].page)));
        writeField(record, L::returnValue(d), pairs[d].returnValue);
    }
}

} // namespace

int buildPageSwipeRecord(PageSwipeBuffer &out, const PageSwipeFields &f)
{
    // Clears all 23 bytes, so a 19-byte record has no remains of an earlier slide record behind
    // it.
    out.fill(0);
    const Pair top{f.topPage, f.topPage_returnValue};
    const Pair bottom{f.bottomPage, f.bottomPage_returnValue};
    const Pair left{f.leftPage, f.leftPage_returnValue};
    const Pair right{f.rightPage, f.rightPage_returnValue};
    static_assert(PageSwipeLayout::size == pageSwipeRecordSize && PageSlideLayout::size == pageSwipeSlideRecordSize,
                  "the page swipe record's sizes");
    uint8_t *record = out.data();
    int length;
    if (f.slideEffect) {
        using L = PageSlideLayout;
        // The module slides between pairs 3 and 4 on screen, so no rotation here.
        writeField(record, L::TouchHead::code, TouchHead::codeOf(L::code, f.reportToHost));
        writeField(record, L::length, TouchHead::lengthOf(L::size));
        putPairs(record, {top, bottom, left, right});
        writeField(record, L::slideAreaTop, static_cast<uint16_t>(static_cast<uint32_t>(f.slideAreaTopY)));
        writeField(record, L::slideAreaBottom, static_cast<uint16_t>(static_cast<uint32_t>(f.slideAreaBottomY)));
        length = L::size;
    } else {
        using L = PageSwipeLayout;
        // Pairs are up, down, left, right as the panel sees them.
        writeField(record, L::TouchHead::code, TouchHead::codeOf(L::code, f.reportToHost));
        writeField(record, L::length, TouchHead::lengthOf(L::size));
        // The neighbours are rotated against the fixed order up, down, left, right. With rotation
        // 1 and leftPage 5, the first pair is left, so a swipe up leads to page 5. Rotation 3 and
        // any unexpected value take the default.
        switch (screenRotation) {
        case 0: putPairs(record, {top, bottom, left, right}); break;
        case 1: putPairs(record, {left, right, bottom, top}); break;
        case 2: putPairs(record, {bottom, top, right, left}); break;
        default: putPairs(record, {right, left, top, bottom}); break;
        }
        length = L::size;
    }
    // Page 0 is a real neighbour; only -1 in all four gives 0. The record has been written to out
    // by then, so callers must go by the returned length, not by the buffer.
    const bool none = f.leftPage == -1 && f.rightPage == -1 && f.topPage == -1 && f.bottomPage == -1;
    return none ? 0 : length;
}

int buildPageSwipeRecord(PageSwipeBuffer &out, const QString &pageLine)
{
    // The fields parsePageLine leaves at their defaults, such as size and name, are not needed
    // here.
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
