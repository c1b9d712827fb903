#include "flashbuild/buildstate.h"

uint16_t rotatePanelWidth = 0;
uint16_t rotatePanelHeight = 0;
int32_t fontRegionStart = 0;
