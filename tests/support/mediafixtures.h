#pragma once
// Small media files for tests, built in code.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

// A PCM WAV file of silence: 44-byte RIFF header and durationMs of samples.
QByteArray wavFileBytes(int sampleRate, int channels, int bitsPerSample, int durationMs);
// A PNG file of w x h pixels in one colour (its alpha kept).
QByteArray pngFileBytes(int w, int h, const QColor &colour);

// A motion-JPEG AVI clip of w x h pixels, one frame of each colour in order,
// at framesPerSecond (one video stream, an index, no sound).
QByteArray mjpegAviBytes(int w, int h, const QVector<QColor> &frameColours, int framesPerSecond = 25);

// Whether GStreamer finds its plugin of that name (libgst<plugin>.so) in the
// folders it searches.
bool gstreamerHas(const QString &plugin);

// The race detector's build: real media stays out of it (GStreamer's
// pipeline threads are not built for it).
#if defined(__SANITIZE_THREAD__)
#define VX_RACE_DETECTOR_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VX_RACE_DETECTOR_BUILD 1
#endif
#endif
#ifndef VX_RACE_DETECTOR_BUILD
#define VX_RACE_DETECTOR_BUILD 0
#endif
