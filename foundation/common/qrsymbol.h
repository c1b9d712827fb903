#pragma once
// The QR code widget's picture, one routine for the editor's preview and the
// emulator's screen, so both draw the very same symbol.
//
// The text's bytes are taken as UTF-8 up to a zero byte; the library picks
// the segment modes, and the symbol is encoded at error-correction level H,
// the smallest of versions 1 to 40 that holds it, mask pattern 2, the level
// never raised. The result is width x height RGB888, white, with the symbol
// (one pixel per module, no border) scaled with its aspect kept and nearest
// sampling into (width - m) x (height - m) at (m / 2, m / 2); the margin m
// follows the width alone: 6 for 50, 10 for 100, 20 for any other width.
//
// A text no version-40 symbol holds gives a null image; so does a width or
// height of 0 or less.

#include <QByteArray>
#include <QImage>
#include <QRect>

QImage qrSymbolImage(const QByteArray &utf8, int width, int height);
// The part of that picture (cut to it) that part names, pixel for pixel what
// qrSymbolImage(...).copy(part) holds, at the cost of the part alone; null
// when nothing of it lies in the picture.
QImage qrSymbolPart(const QByteArray &utf8, int width, int height, const QRect &part);

// The margin of a picture of that width.
int qrSymbolMargin(int width);
