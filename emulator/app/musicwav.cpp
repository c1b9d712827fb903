/*
 * Builds a WAV file in memory by filling in a fixed header and appending the samples unchanged.
 */
#include "emulator/app/musicwav.h"

#include "foundation/common/binio.h"

#include <cstring>

namespace {

constexpr int headerBytes = 44;
constexpr uint32_t sampleRate = 22050;
constexpr uint16_t channels = 1;
constexpr uint16_t bitsPerSample = 16;

} // namespace

QByteArray musicWavFile(const QByteArray &samples)
{
    const uint32_t length = uint32_t(samples.size());
    const uint16_t frameBytes = channels * bitsPerSample / 8;
    QByteArray file(headerBytes, '\0');
    uint8_t *h = reinterpret_cast<uint8_t *>(file.data());
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, hence 44 - 8 = 36: 1000 bytes of
    // samples give 1036 here and 1000 in the data chunk.
    putLE32(h + 4, length + 36);
    memcpy(h + 8, "WAVEfmt ", 8);
    putLE32(h + 16, 16);
    putLE16(h + 20, 1); // PCM
    putLE16(h + 22, channels);
    putLE32(h + 24, sampleRate);
    // Bytes per second: 22050 * 2 = 44100.
    putLE32(h + 28, sampleRate * frameBytes);
    putLE16(h + 32, frameBytes);
    putLE16(h + 34, bitsPerSample);
    memcpy(h + 36, "data", 4);
    putLE32(h + 40, length);
    return file + samples;
}
