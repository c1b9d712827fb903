#include "flashbuild/buildstate.h"
