// Stands in for the page inputs until their builders join: the sections
// are placed empty and the build says it is incomplete.
#include "flashbuild/buildstate.h"
#include "flashbuild/buildsteps.h"
#include "flashbuild/regionfiles.h"
#include "project/projectstate.h"

void runPageSteps(MainWindow &)
{
    currentImageAddress = sectionDirectory[0].address + uint32_t(variableImageSize + modbusAreaSize);
    setSectionEntry(1, currentImageAddress, uint32_t(pageList.size()));
    setSectionEntry(11, currentImageAddress, uint32_t(pageList.size()));
    if (!pageList.isEmpty()) reportBuildError(QStringLiteral("Page data is not compiled yet"));
}
