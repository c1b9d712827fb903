#include "flashbuild/buildstate.h"

uint16_t rotatePanelWidth = 0;
uint16_t rotatePanelHeight = 0;
