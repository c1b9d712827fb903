#include "foundation/screenrotation.h"

#include "foundation/foundationstate.h"

ScreenRect rotateRectForScreen(ScreenRect rect, int rotation)
{
    return rotateRect(rect, rotatePanelWidth, rotatePanelHeight, rotation);
}

ScreenRect rotateRectForPanel(ScreenRect rect, int rotation)
{
    // The typed size is an int; the records hold 16 bits of it.
    return rotateRect(rect, uint16_t(panelWidth), uint16_t(panelHeight), rotation);
}
