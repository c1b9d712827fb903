#include "flashbuild/buildstate.h"

QByteArray variableImage(variableImageBytes, '\0');
int variableImageSize = variableImageBytes;
QString compileErrorLog;
SectionDirectory sectionDirectory{};
int modbusAreaSize = 0;
int32_t fontRegionStart = 0;
