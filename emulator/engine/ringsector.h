#pragma once
// The pie sector of a picture, for the gauges that reveal a ring by an angle.
//
// Contract:
// - drawRingSector copies the sector of the picture that sweeps clockwise
//   from straight down up to angle whole degrees (90 left, 180 up, 270 right,
//   360 the whole picture) into widgetLayer at the same place, (0, 0) the
//   picture's top-left corner, in the picture's format. Angles above 360
//   copy nothing, and so does 0: the edge test below would take the centre
//   pixel alone, a sector of no angle.
// - Geometry of a W x H picture: centre index c = W / 2 - 1 for even W and
//   (W - 1) / 2 for odd W, R = c + 1. The quadrants the sweep has passed are
//   copied as blocks; in the quadrant it ends in, a pixel P is copied when
//   (By - c)(Px - c) >= (Py - c)(Bx - c), B the edge point of the angle from
//   the whole-degree tangent, truncated toward zero.
// - The regions are laid out from W (and H where the rows count); on a
//   picture that is not square they are cut to the picture, so nothing
//   outside it is read, and the layer drops what falls outside itself.
// - Work thread only.

#include "emulator/engine/records.h"

void drawRingSector(const FlashPictureEntry &picture, int angle);
