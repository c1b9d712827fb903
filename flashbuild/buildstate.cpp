#include "flashbuild/buildstate.h"

QByteArray variableImage(variableImageBytes, '\0');
int variableImageSize = variableImageBytes;
QString compileErrorLog;
int32_t fontRegionStart = 0;
