#include "params/paramstate.h"

int pasteAutoAddress = 0;
int editedParaRow = 0;
