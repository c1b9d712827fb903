#include "flashbuild/buildstate.h"

uint16_t rotatePanelWidth = 0;
uint16_t rotatePanelHeight = 0;

SectionDirectory sectionDirectory{};
std::array<uint8_t, variableImageCapacity> variableImage{};
int variableImageSize = variableImageCapacity;
int modbusAreaSize = 0;
QString compileErrorLog;

int32_t fontRegionStart = 0;
