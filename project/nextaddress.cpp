#include "project/nextaddress.h"

#include <algorithm>
#include <vector>

NextAddress nextFreeAddress(const AddressSpans &ranges, uint32_t userEnd)
{
    std::vector<std::pair<uint32_t, uint32_t>> counted; // [begin, end)
    uint32_t highest = 0;
    for (const AddressSpan &range : ranges) {
        if (range.address > userEnd || range.words == 0) continue;
        const uint32_t end = uint32_t(range.address) + range.words;
        counted.emplace_back(range.address, end);
        highest = std::max(highest, end);
    }
    NextAddress result;
    // The highest end of all ranges, not a running value over the lines in
    // order: a range below an earlier end that reaches past it still counts.
    if (highest <= userEnd) {
        result.address = highest;
        return result;
    }
    // Past the user words: the lowest free word, never 0 on a widget's words.
    result.overflowed = true;
    std::sort(counted.begin(), counted.end());
    uint32_t free = 0;
    for (const auto &range : counted) {
        if (range.first > free) break;
        free = std::max(free, range.second);
    }
    result.address = free <= userEnd ? free : 0;
    return result;
}
