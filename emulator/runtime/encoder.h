#pragma once
// The encoder (display code 14): the page's control table of a rotary
// encoder, which the window's keys stand in for (engineState.keyCode: Right
// 0, Left 1, "1" to "3" 2 to 4). Right and Left move the selection over the
// items, writing its number to the table's variable; "1" runs the selected
// item, "2" and "3" the other two lists of a mode 4 item; an item of mode 3
// switches the adjust mode, in which Right and Left step its variable.
//
// Its set-up takes the page's first table (before the page's other widgets;
// the page then draws its icons a second time) and keeps a copy of it, so
// no later list of the engine's buffer (a page opened over the screen, one
// rendered for the slide strip) is read as its items. Items are taken only
// while the whole item lies within the record; a selection is never past
// the last item. Work thread only.
//
// Every write of an item takes the address rule: below 0x7000 as it is,
// 0x7000..0x70FF at its stored place 0x0200..0x02FF and then its system
// action (executeSystemVariable), from 0x7100 nothing; an address 0xFFFF is
// an empty pair.

#include <array>
#include <cstdint>
#include <vector>

// The largest number of items taken from a table: the selection is a byte.
constexpr int encoderItemCapacity = 255;

// The page's table: the selection variable and where each whole item's mode
// byte lies in the record, from the record's first byte; at most available
// bytes (the list's rest) are read.
struct EncoderTable {
    uint16_t selectAddr = 0xFFFF;
    uint32_t size = 0; // the bytes of the record that are read
    std::vector<uint32_t> itemOffsets;
};
EncoderTable encoderTableOf(const uint8_t *record, uint32_t available);

// The page has an encoder (its set-up sets it) and its state. The editor,
// which shares a program with the engine in the road tests, holds
// encoderSelected (its slot table's flags) and encoderItemCount (16).
extern uint8_t encoderPresent;
extern uint8_t encoderAdjustMode;
extern uint16_t encoderSelectAddr;
extern std::vector<uint8_t> encoderRecord; // the table, copied at set-up
extern std::array<uint32_t, encoderItemCapacity> encoderItemOffsets;
extern uint8_t encoderItemsOnPage;
extern uint8_t encoderLastItem;
extern uint8_t encoderSelectedItem;

// The page's first encoder table (useBlock 0, the record, its offset in the
// display list): the items, keyCode dropped, encoderPresent 1, the selection
// from the variable's low byte, at most the last item.
void encoderSetup(uint8_t useBlock, const uint8_t *record, uint32_t offset);
// Every pass while the page has an encoder: the pending key on the selected
// item (see above); keyCode back to 0xFF.
void encoderService();
// Runs item (its mode byte first, as many bytes as its data length says):
// listMode 4 or 0x84 (reported) runs its action list `list` (0 to 2) of a
// mode 4 item; 0 runs the item by its own mode. An action list or mode 1
// writes its pairs, reports them (33 bytes), then switches to its page when
// it is one of the image's, else refreshes; mode 2 steps its variable
// (wrapping or held at its limits; 5 bytes reported); mode 3 toggles the
// adjust mode.
void encoderKeyAction(const uint8_t *item, uint8_t listMode, uint8_t list = 0);
