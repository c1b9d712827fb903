#pragma once
// Process-wide state of the parameter editing.

#include <cstdint>

// (nextWriteAddress, the next free variable address: project/projectstate.h.)

// 1: pasted widgets take new variable addresses from nextWriteAddress by
// their kind's rule; 0: they keep the copied ones.
extern int pasteAutoAddress;

// --- Double-click editing ---
// The row of the last double-click in the parameter table; the apply makes
// it current again after the refill (0 at start).
extern int editedParaRow;
