#pragma once
// The music of the image's sound table as the window's player reads it.

#include <QByteArray>

// A RIFF WAVE file of 16-bit signed mono PCM at 22,050 Hz holding samples:
// the 44-byte header (RIFF, samples + 36, WAVE, the 16-byte format chunk,
// data, samples' length), then the samples as they are.
QByteArray musicWavFile(const QByteArray &samples);
