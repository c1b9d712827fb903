/*
 * Numbers the byte pairs row by row, one row for each lead byte.
 */
#include "foundation/common/fontbincodes.h"

int doubleByteSlot(DoubleByteTable table, int lead, int trail)
{
    if (lead > 0xFE || trail > 0xFE) return -1;
    switch (table) {
    case DoubleByteTable::Gb2312:
        if (lead < 0xA1 || trail < 0xA1) return -1;
        return (lead - 0xA1) * 94 + (trail - 0xA1);
    case DoubleByteTable::Gbk:
        if (lead < 0x81 || trail < 0x40 || trail == 0x7F) return -1;
        // Trail 0x7F is left out without a gap: 0x7E takes place 62 and 0x80 place 63.
        return (lead - 0x81) * 190 + (trail < 0x80 ? trail - 0x40 : trail - 0x41);
    case DoubleByteTable::Big5:
        if (lead < 0xA1 || trail < 0x40 || (trail > 0x7E && trail < 0xA1)) return -1;
        // Here a gap stays: 0x7E takes place 62, 0xA1 place 65.
        return (lead - 0xA1) * 160 + (trail < 0xA0 ? trail - 0x40 : trail - 0x60);
    }
    return -1;
}
