#include "foundation/foundationstate.h"
