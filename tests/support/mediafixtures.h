#pragma once
// Small media files for tests, built in code.

#include <QByteArray>
#include <QColor>

// A PCM WAV file of silence: 44-byte RIFF header and durationMs of samples.
QByteArray wavFileBytes(int sampleRate, int channels, int bitsPerSample, int durationMs);
// A PNG file of w x h pixels in one colour (its alpha kept).
QByteArray pngFileBytes(int w, int h, const QColor &colour);
