#pragma once
// A small GIF89a writer for fixtures (Qt reads GIF but cannot write it).
// Every frame covers the whole picture; the colours of all frames share one
// global table of at most 255 opaque colours, and pixels with alpha below 128
// use the transparent index 255.

#include <QByteArray>
#include <QImage>
#include <QVector>

// disposal: the GIF disposal method of every frame (1 keep, 2 background).
// Returns an empty array when the frames have more than 255 colours or
// differ in size.
QByteArray makeGif89a(const QVector<QImage> &frames, int disposal = 1);
// frames frames of 1 x 1 at the top left of a screen of that size: a few
// bytes a frame, each decoding to the whole screen.
QByteArray makeOnePixelFramesGif(int screenWidth, int screenHeight, int frames);
