#pragma once
// Process-wide state of the parameter editing.

#include <QImage>
#include <cstdint>

// (nextWriteAddress, the next free variable address: project/projectstate.h.)

// 1: pasted widgets take new variable addresses from nextWriteAddress by
// their kind's rule; 0: they keep the copied ones. Set by the write-address
// dialog's OK; never saved.
extern int pasteAutoAddress;

// --- Double-click editing ---
// The row of the last double-click in the parameter table; the apply makes
// it current again after the refill (0 at start).
extern int editedParaRow;

// --- The widget adjustment and control-mode list dialogs ---
// Which part of the widget the adjustment dialog places (a kind's mode, set
// by the row that opens it; a slider's rows name the part in their request
// instead). Kept until the next such row.
extern int adjustmentMode;
// The picture the adjustment dialog shows behind the part where the row
// asks for one: the page a keyboard or pop-up opens over, or the page
// background under the widget. Kept until the next row that sets it.
extern QImage adjustmentImage;
// The number of pages, recorded just before the control-mode list dialog
// opens; its page menu offers pages 0 to count - 1.
extern int dialogListPageCount;
