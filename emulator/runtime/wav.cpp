// The sound (display code 10): the decoder of its record at page entry and
// the music request.
#include "emulator/runtime/wav.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/records/wav.h"

#include <QByteArray>
#include <algorithm>

namespace {

// The chip that plays the Music folder's files in place of the table.
constexpr uint8_t musicFilesChip = 5;

// The image's samples at address as the window plays them: each 16-bit
// sample less 0x7FFF (the module's offset), low byte first.
QByteArray soundSamples(uint32_t address, uint32_t length)
{
    QByteArray samples(int(length), Qt::Uninitialized);
    uint8_t *bytes = reinterpret_cast<uint8_t *>(samples.data());
    flashRead(bytes, address, length);
    for (uint32_t i = 0; i + 1 < length; i += 2) {
        const uint16_t sample = uint16_t(uint16_t(bytes[i] | (bytes[i + 1] << 8)) - 0x7FFF);
        bytes[i] = uint8_t(sample);
        bytes[i + 1] = uint8_t(sample >> 8);
    }
    return samples;
}

void prepareTableSound(uint16_t sound, bool repeat)
{
    using T = WavTableEntryLayout;
    const EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    uint8_t entry[T::size];
    flashRead(entry, tableEntryAddress(e.wavTableAddress, uint32_t(sound - 1), T::size), T::size);
    const uint32_t address = readField(entry, T::address);
    // What the image holds of it: a damaged length sizes nothing beyond.
    const uint32_t held = address < e.imageSize ? e.imageSize - address : 0;
    const uint32_t length = std::min(readField(entry, T::length), held);
    r.musicSourceAddress = address;
    r.musicBuffer = length > 0 ? soundSamples(address, length) : QByteArray();
    r.musicPlayRequest = length > 0 ? 1 : 0;
    if (length > 0) r.musicRepeat = repeat ? 1 : 0;
    raiseMediaRequest(MediaRequest::MusicPlay);
}

void prepareMusicFile(int fileNumber, bool repeat)
{
    RuntimeState &r = runtimeState;
    r.musicFileNumber = QStringLiteral("%1").arg(fileNumber, 4, 10, QLatin1Char('0'));
    r.musicFilePath = lastMediaFileContaining(engineState.imageFolder + QStringLiteral("Music"), r.musicFileNumber);
    r.musicPlayRequest = r.musicFilePath.isEmpty() ? 0 : 1;
    r.musicRepeat = repeat ? 1 : 0;
    raiseMediaRequest(MediaRequest::MusicPlay);
}

} // namespace

WavFieldValues wavFieldsOf(const uint8_t *record)
{
    WavFieldValues v;
    v.musicNumber = readField(record, WavLayout::musicNumber);
    return v;
}

void wavPageEntry(uint8_t, const uint8_t *record)
{
    const uint16_t number = wavFieldsOf(record).musicNumber;
    writeSystemVariable(0x700A, number);
    requestMusic(number);
}

void wavRequestMusic(uint16_t number)
{
    if (number == 0) {
        resetMediaState();
        return;
    }
    const uint16_t sound = number & WavLayout::soundMask;
    const bool repeat = (number & WavLayout::repeatBit) != 0;
    if (sound != 0 && sound <= engineState.wavCount) prepareTableSound(sound, repeat);
    if (engineState.icType == musicFilesChip) prepareMusicFile(int(sound) - 1, repeat);
}

void registerWavKind(KindRegistry &r)
{
    r.display(DisplayKind(wavCode, "wav").onPageEntry(wavPageEntry).onMusicRequest(wavRequestMusic));
}
