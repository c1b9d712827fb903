#pragma once
// The 256-byte configuration block of the flash image: the settings the module
// needs at start-up, with a check keyed by the supplier key.

#include "foundation/common/configcheck.h"
#include "project/projectstate.h"

#include <QDateTime>
#include <cstdint>

class DialogProjectSetting;

// The main window calls this at every build, after a project was opened and
// after a new project's first page was made: fills configBlock from the
// dialog's fields, compileDateTime and supplierKey, and sets the editor-wide
// display settings (chipPosition, screenRotation, panel and design sizes,
// rgb888Interface, colorDepth, padRowsToFour, useRgb8565).
void buildConfigBlock(const DialogProjectSetting &dialog);

// The check of a block as buildConfigBlock stores it in bytes 236..243.
inline uint32_t configBlockChecksum(const ConfigBlock &block, uint32_t key)
{
    return configBlockChecksum(block.data(), key);
}
