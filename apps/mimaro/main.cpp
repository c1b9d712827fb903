/*
 * Starts the emulator and hands runEmulator's result back as the exit code.
 */
#include "emulator/app/emulatorentry.h"

int main(int argc, char **argv)
{
    return runEmulator(argc, argv);
}
