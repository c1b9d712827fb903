/*
 * Holds the program's one edition value, which is Plantor until something assigns it.
 */
#include "foundation/edition.h"

Edition edition = Edition::Plantor;
