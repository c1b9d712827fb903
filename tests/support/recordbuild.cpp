/*
 * Sets the global build state to fixed values, so that a test's records do not depend on what was
 * built before it.
 */
#include "support/recordbuild.h"

#include "flashbuild/buildstate.h"
#include "project/projectstate.h"

void resetRecordBuild()
{
    screenRotation = 0;
    rotatePanelWidth = 800;
    rotatePanelHeight = 480;
    variableImage = QByteArray(variableImageBytes, '\0');
    variableImageSize = variableImageBytes;
    startCompileErrorLog();
}
