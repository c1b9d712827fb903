/*
 * Puts the key and the constant into a stack copy, so the caller's block stays as it is and may
 * end at configTrailerOffset.
 */
#include "foundation/common/configcheck.h"

#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/supplierkey.h"

#include <algorithm>

uint32_t configBlockChecksum(const uint8_t *block, uint32_t key)
{
    uint8_t copy[configTrailerOffset];
    std::copy(block, block + configTrailerOffset, copy);
    putLE32(copy + configCheckComplementOffset, key);
    putLE32(copy + configCheckOffset, configCheckConstant);
    return crc32Buffer(copy, configTrailerOffset);
}
