#pragma once
// What the touch kinds share whose slots show an unpressed and a pressed
// picture, in picture mode with their vice widgets over it (the button and
// the multi-variable button): the press that shows the pressed picture, the
// load that shows the resting one, the refresh that draws the slot holding
// the press pressed, the press a page swipe cancels, and the row's steps for
// all of them. The kind's slot begins with PictureButtonSlot; the kind keeps its table, count, pressed flag and index,
// and adds what it does at the release and the host's trigger, and its loop step. Work thread only.

#include "emulator/engine/handlers.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"

#include <cstdint>

// The slot's fields those kinds share: the area, the two pictures (0xFFFF
// none), the page the release opens (0xFFFF none) and the vice key.
struct PictureButtonSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t targetPage = 0xFFFF;
    uint16_t viceKey = 0xFFFF;
};

template <auto &Slots, auto &Count, auto &Pressed, auto &PressedIndex>
struct PictureButtons {
    // The first slot under a new press, its pressed picture drawn; -1 for none.
    static int press()
    {
        const int i = pressSlotUnderTouch(Slots.data(), Count, Pressed, PressedIndex);
        if (i < 0) return -1;
        const auto &s = Slots[size_t(i)];
        drawTouchStateImage(s.pressedIcon, s.x1, s.y1, s.viceKey);
        return i;
    }

    static void drawReleased(uint16_t index)
    {
        const auto &s = Slots[index];
        drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    }

    // A slot in picture mode whose vice widgets changed, drawn again:
    // pressed while it holds the press.
    static void refresh(uint16_t page, uint16_t index)
    {
        if (index >= Count) return;
        const auto &s = Slots[index];
        const bool held = Pressed && PressedIndex == index;
        redrawStateImageOnViceChange(page, s.unpressedIcon, s.pressedIcon, held, s.x1, s.y1, s.viceKey);
    }

    // The row's loader, resets, swipe and refresh steps, with SlotOf the
    // kind's decoder of a record into a slot.
    template <auto SlotOf>
    static TouchKind &row(TouchKind &kind)
    {
        return kind.onLoad(load<SlotOf>)
            .loadedForSlideStrip()
            .onClearTable(resetState<Count>)
            .onPageOpen(resetStateAtOpening<Pressed>)
            .onSlideCancel(resetState<Pressed>)
            .onSwipeCancel(cancelPressForSwipe<Pressed, PressedIndex, swipeCancelled>)
            .onSwipeEnd(endSwipeOfPress<Count, swipeCancelled, drawReleased>)
            .onProgramStart(resetState<Slots, Count, Pressed, PressedIndex, swipeCancelled>)
            .onRefresh(refreshAll);
    }

private:
    static inline CancelledPress swipeCancelled;

    // The slot at the record's place in the table, with its resting picture:
    // with its page in picture mode when it carries a vice key.
    template <auto SlotOf>
    static void load(const uint8_t *record, TouchLoad how)
    {
        const int i = appendTouchSlot(Slots, Count, SlotOf(record, how));
        if (i < 0) return;
        const auto &s = Slots[size_t(i)];
        if (how == TouchLoad::Page) drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
        else drawRestingIcon(s.unpressedIcon, s.x1, s.y1, how);
    }

    static void refreshAll(const RefreshPass &pass)
    {
        for (uint16_t i = 0; i < Count; ++i) refresh(pass.page, i);
    }
};
