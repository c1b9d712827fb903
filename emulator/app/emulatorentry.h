#pragma once

// Entry function of the emulator.
int runEmulator(int argc, char **argv);
