#pragma once
// What the engine keeps for the widget kinds as a whole: the one touch lock
// of the touch family, the picture entry a handler read last, and the music
// request of the media hand-over. Each kind's own state (its entries or
// slots, count, press, hold and open flags) lives in its unit
// (emulator/runtime/<kind>.h), reset by its row's steps (handlers.h).
//
// Contract:
// - Work thread only; the window receives the music request through the
//   media hand-over of workthread.h.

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

    // The music request a kind's music request makes (requestMusic,
    // handlers.h): the sound prepared for the window (musicPlayRequest 1),
    // from the image's sound table (musicBuffer, the samples as the window
    // plays them; musicSourceAddress where they lie) or, on chip position 5,
    // the file of the Music folder (musicFilePath, found by the number
    // musicFileNumber), once or repeated (musicRepeat). musicPending and
    // musicStopRequest are the raised flags of a play and of a stop, which
    // the loop takes and hands to the window (raiseMediaRequest,
    // workthread.h).
    SharedField<uint8_t> musicPending = 0;
    SharedField<uint32_t> musicPlayRequest = 0;
    SharedField<uint32_t> musicStopRequest = 0;
    SharedField<uint32_t> musicRepeat = 0;
    QByteArray musicBuffer; // 16-bit signed mono samples, little-endian
    uint32_t musicSourceAddress = 0;
    QString musicFilePath;
    QString musicFileNumber;
};

extern RuntimeState runtimeState;

// Back to program start (resetEngineState calls it).
void resetRuntimeState();
