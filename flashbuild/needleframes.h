#pragma once
// The needle frames' side of the build that the icon region reads: numbering
// after the icons, the offsets in a frame's name, and the folder's clean-up.

#include <QString>
#include <QStringList>
#include <cstdint>

// Highest leading four-digit number of the names + 1; 1 for an empty list,
// 0 when no name has such a number.
int nextFileNumber(const QStringList &names);
// X (low 16 bits) and Y (high 16 bits) from a frame name
// "NNNN_X_Y_picture": the digits and "-" of the second and third "_" fields
// as signed 16-bit numbers, 0 when they form none.
uint32_t needleFrameOffset(const QString &name);
// Deletes the frames of an earlier build below folder: every .bin, .png,
// .jpg, .jpeg and .bmp file (subfolders included, links left alone).
void clearNeedleFolder(const QString &folder);
// The build's needle step until the needle frames are made: the Needle
// folder made or emptied, no animations.
void prepareNeedleFolder();
