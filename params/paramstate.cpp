#include "params/paramstate.h"

uint32_t nextWriteAddress = 0;
int pasteAutoAddress = 0;
int editedParaRow = 0;
