#pragma once
// Where a picture has ink: readable rows for comparing drawn texts.

#include <QImage>
#include <QString>

// One character per column of row y: '#' where a pixel is not transparent, '.' where it is.
QString inkRow(const QImage &image, int y = 0);
// True when no pixel of the picture has any opacity (a null picture is).
bool isWhollyTransparent(const QImage &image);
