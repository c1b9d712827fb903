#include "flashbuild/buildsteps.h"
#include "mainwindow/mainwindow.h"

void runPageSteps(MainWindow &window)
{
    window.pairWidgetsForBuild();
    window.buildPageParaAllBin();
    window.buildVicePageParaAllBin();
}
