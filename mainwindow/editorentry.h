#pragma once

#include "foundation/edition.h"

// Entry function of both editor editions.
int runEditor(int argc, char **argv, Edition chosen);
