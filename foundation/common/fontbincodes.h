#pragma once
// The double-byte code tables of the font-bin format, for its reader and its
// writer alike: the slot a lead and trail byte pair takes.

enum class DoubleByteTable { Gb2312, Gbk, Big5 };

// The slot of the pair in the table; -1 outside its rows and trail bytes.
int doubleByteSlot(DoubleByteTable table, int lead, int trail);
