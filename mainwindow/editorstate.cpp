#include "mainwindow/editorstate.h"

int languageIndex = 0;
double zoomFactor = 1.0;
