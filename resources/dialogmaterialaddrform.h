#pragma once
// The generated form of the material address dialog, for code that reads its
// fields from any folder.

#include "resources/dialogmaterialaddr.h"
#include "ui_dialogmaterialaddr.h"
