#pragma once
// The next free write address: the first variable word after every range the
// saved widgets of a project claim (their kinds' addressSpans role).

#include "widgets/kinds.h"

#include <cstdint>

// Last user variable word: 0x6FFF, or 0x5FFF while the Modbus master is on
// (its command area follows the user words).
constexpr uint32_t userAddressEnd = 0x6FFF;
constexpr uint32_t modbusUserAddressEnd = 0x5FFF;

struct NextAddress {
    uint32_t address = 0;
    // The highest end lay past userEnd: address is the lowest word no range
    // covers (0 when every word is taken).
    bool overflowed = false;
};

// Ranges starting above userEnd (0xFFFF: no address) and empty ones count
// not. The highest end of the others, when it lies within the user range;
// else the lowest word no counted range covers.
NextAddress nextFreeAddress(const AddressSpans &ranges, uint32_t userEnd = userAddressEnd);
