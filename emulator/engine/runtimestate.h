#pragma once
// What the engine keeps for the widget kinds as a whole: the one touch lock
// of the touch family, the picture entry a handler read last, and the music
// request of the media hand-over. Each kind's own state (its entries or
// slots, count, press, hold and open flags) lives in its unit
// (emulator/runtime/<kind>.h), reset by its row's steps (handlers.h).
//
// Contract:
// - Work thread only, except the SharedFields of the music request, which
//   the window reads and clears.

#include "emulator/engine/records.h"
#include "emulator/engine/sharedfield.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

struct RuntimeState {
    // The touch lock: one press at a time (touchframe.h).
    uint8_t touchLock = 0;
    // The icon or picture entry a handler read last (drawIcon fills it).
    FlashPictureEntry currentPicture;

    // The music request made by a kind's music request (requestMusic,
    // handlers.h); the window plays it and clears musicPending, carries out
    // a stop and clears musicStopRequest.
    SharedField<uint8_t> musicPending = 0;
    SharedField<uint32_t> musicPlayRequest = 0;
    SharedField<uint32_t> musicStopRequest = 0;
    SharedField<uint32_t> musicRepeat = 0;
    QByteArray musicBuffer; // 16-bit mono samples, little-endian
    uint32_t musicSourceAddress = 0;
    QString musicFilePath;
};

extern RuntimeState runtimeState;

// Back to program start (resetEngineState calls it).
void resetRuntimeState();
