/*
 * Holds the shared interface language value, which starts as English.
 */
#include "foundation/uilanguage.h"

int languageIndex = 0;
