#include "flashbuild/buildsteps.h"
#include "foundation/lookupscope.h"
#include "mainwindow/mainwindow.h"

void runPageSteps(MainWindow &window)
{
    // The pages' widgets look up the same pictures and fonts many times.
    const LookupScope once;
    window.pairWidgetsForBuild();
    window.buildPageParaAllBin();
    window.buildVicePageParaAllBin();
}
