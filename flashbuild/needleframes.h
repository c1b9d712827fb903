#pragma once
// The needle frames of the build: the turned pictures of the needles drawn
// from frames (the kinds' turnedFrames role), made into the project's Needle
// folder before the page records and numbered after the icons, which the icon
// region then takes; the offsets in a frame's name; the folder's clean-up.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct NeedleAnimation;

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

// Two entries hold the same animation: equal angles, step and picture (the
// frame numbers, the working fields and needle_L1 are not compared).
bool sameNeedleAnimation(const NeedleAnimation &a, const NeedleAnimation &b);

// The build's needle step: the Needle folder made or emptied, then
// needleAnimationTable rebuilt from the saved pages (pages in list order,
// lines in file order): one entry per distinct animation among the lines'
// turnedFrames candidates, at most needleAnimationCapacity ("Needle's
// animation is over than 256" for each one more). Log: "ndl_Ani_number:"
// and the candidates, then, with any, "Needle_Ani_Number:" and the entries.
// The frames are numbered from nextFileNumber(iconFileList) on, entry after
// entry, one at startAngle, one at every further step below finalAngle and
// one at finalAngle; numbers stay below 65535 (an entry that would pass it
// is dropped with the same line). An entry whose needle_L1 is 0 logs its
// picture and gets empty frames.
void buildNeedleFrames(const QStringList &pageNames);
// One frame of entry: picture (its needleIcon as read, once for all its
// frames) turned to angle for the build's screen rotation
// (buildSettings.rotation) about the pivot needle_L1 below its top edge, cut
// to the needle, saved as PNG under Needle/<number>_<X>_<Y>_<needleIcon>, X
// and Y its corner in the square of side sqrt(W^2 + (2 needle_L1)^2) centred
// on the pivot. A null picture, or a needle_L1 of 0, gives a transparent
// 20 x 20 frame at 0, 0. Nothing is reported.
void renderNeedleFrame(const NeedleAnimation &entry, const QImage &picture, int angle, uint16_t number);
// The name of a frame: the number in four digits (five from 10000), X, Y
// and the picture's name, joined by "_".
QString needleFrameName(uint16_t number, int x, int y, const QString &picture);
