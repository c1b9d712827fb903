#pragma once
// The 256-byte configuration block of the flash image: the settings the module
// needs at start-up, with a check keyed by the supplier key.

#include "foundation/common/configcheck.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"

#include <QDateTime>
#include <cstdint>

class DialogProjectSetting;

// Fills configBlock from the settings (their compileDateTime is the stamp;
// the older edition stamps the current time) and supplierKey, and sets the
// editor-wide display settings (chipPosition, screenRotation, panel and
// design sizes, rgb888Interface, colorDepth, padRowsToFour, useRgb8565);
// logs "Get UI message". Texts that are no number count 0, values too large
// for their field keep their low bits, the volume is capped at 16. Two calls
// with the same settings and key give the same block.
void buildConfigBlock(const ProjectSettings &settings);
// The same from the settings of the open project (dialog.settings()).
void buildConfigBlock(const DialogProjectSetting &dialog);

// The check of a block as buildConfigBlock stores it in bytes 236..243.
inline uint32_t configBlockChecksum(const ConfigBlock &block, uint32_t key)
{
    return configBlockChecksum(block.data(), key);
}
