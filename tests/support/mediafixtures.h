#pragma once
// Small media files for tests, built in code.

#include <QByteArray>

// A PCM WAV file of silence: 44-byte RIFF header and durationMs of samples.
QByteArray wavFileBytes(int sampleRate, int channels, int bitsPerSample, int durationMs);
