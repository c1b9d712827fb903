#include "exports/exportstate.h"

int commandListLoaded = 0;
int writeListIndex = 1;
