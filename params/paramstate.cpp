/*
 * Defines the globals shared by parameter editing, with their start values.
 */
#include "params/paramstate.h"

int pasteAutoAddress = 0;
int editedParaRow = 0;
int adjustmentMode = 0;
QImage adjustmentImage;
int dialogListPageCount = 0;
