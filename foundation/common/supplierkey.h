#pragma once
// The two fixed values that key the project container and the flash image's
// configuration block. Editor and emulator must agree on both.

#include <cstdint>

// Built-in default supplier key; also the tag stored in every container.
constexpr uint32_t defaultSupplierKey = 0x56583A51u;
// Mixed into the container and configuration-block checks; never stored.
constexpr uint32_t configCheckConstant = 0x3C96A5E1u;

// The default supplier key in force: the application setting
// "Supplier/DefaultKey" of vxkeys.ini beside the program when present,
// else defaultSupplierKey. Read once per process.
uint32_t effectiveDefaultSupplierKey();
