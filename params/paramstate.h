#pragma once
// Process-wide state of the parameter editing.

#include <cstdint>

// The next free variable word address for new widgets. A new widget takes
// its low 16 bits and moves it on by its kind's span, without a wrap test.
extern uint32_t nextWriteAddress;
