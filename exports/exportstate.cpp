#include "exports/exportstate.h"

int commandListLoaded = 0;
