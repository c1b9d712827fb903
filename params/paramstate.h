#pragma once
// Process-wide state of the parameter editing.

#include <cstdint>

// The next free variable word address for new widgets. A new widget takes
// its low 16 bits and moves it on by its kind's span, without a wrap test.
extern uint32_t nextWriteAddress;

// 1: pasted widgets take new variable addresses from nextWriteAddress by
// their kind's rule; 0: they keep the copied ones.
extern int pasteAutoAddress;

// --- Double-click editing ---
// The row of the last double-click in the parameter table; the apply makes
// it current again after the refill (0 at start).
extern int editedParaRow;
