#pragma once
// The auto-save guard. The auto-save timer fires inside the nested event loop
// of every modal box; an operation whose boxes show while the project's state
// is half changed (opening, a new project, closing, saving, the build) holds
// the guard for its whole run, and MainWindow::Auto_save does nothing while
// it is held. Auto_save holds it itself, so it never re-enters.

#include "project/projectstate.h"

class AutoSaveHold {
public:
    AutoSaveHold() { ++autoSaveHoldCount; }
    ~AutoSaveHold() { --autoSaveHoldCount; }
    AutoSaveHold(const AutoSaveHold &) = delete;
    AutoSaveHold &operator=(const AutoSaveHold &) = delete;
};

inline bool autoSaveHeld()
{
    return autoSaveHoldCount > 0;
}
