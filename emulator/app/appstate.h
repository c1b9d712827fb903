#pragma once
// The emulator window's process-wide state (GUI thread only).

#include <QString>
#include <cstdint>

// The loader's copy of the engine's imageInvalid, taken right after the
// configuration check and before the work thread starts (which sets its own
// flag again); the window and its dialogs read this one.
extern uint8_t windowImageInvalid;

// The image's command header as four upper-case hex digits, byte 12 first,
// and its no-CRC switch; written by the settings view at each image it shows.
extern QString commandHeaderHex;
extern int noCrcFlag;

// 0 English, 1 Chinese.
extern int emulatorLanguage;
