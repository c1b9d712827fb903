#include "mainwindow/editorstate.h"

int languageIndex = 0;
double zoomFactor = 1.0;

// Parameter table column widths (the main window sets the real ones).
int paraKeyColumnWidth = 130;
int paraDataColumnWidth = 200;
