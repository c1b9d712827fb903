#pragma once
// The editor's rectangle rotations: the transforms of common/rotation.h with
// the panel size taken from the compile's state.

#include "foundation/common/rotation.h"

// With the page being compiled, as the panel sees it (rotatePanelWidth,
// rotatePanelHeight).
ScreenRect rotateRectForScreen(ScreenRect rect, int rotation);
// With the project's panel size as typed (panelWidth, panelHeight).
ScreenRect rotateRectForPanel(ScreenRect rect, int rotation);
