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
// "NNNN_X_Y.png" (or "NNNN_X_Y_picture"): the digits and "-" of the second and third "_" fields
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
// picture and gets empty frames. An entry one of whose frames is refused or
// cannot be saved keeps none: its frames are removed, a build problem names
// its picture, the entry is dropped (its needles get no frame numbers) and
// the next entry takes its numbers.
void buildNeedleFrames(const QStringList &pageNames);
enum class FrameResult {
    Saved,
    TooLarge, // the canvas or its turned copy would pass the picture limits: nothing was made
    NotSaved, // the file could not be written
};
// One frame of entry: picture (its needleIcon as read, once for all its
// frames) turned to angle for the build's screen rotation
// (buildSettings.rotation) about the pivot needle_L1 below its top edge, cut
// to the needle, saved as PNG under Needle/needleFrameName(number, X, Y), X
// and Y its corner in the square of side sqrt(W^2 + (2 needle_L1)^2) centred
// on the pivot. A null picture, or a needle_L1 of 0, gives a transparent
// 20 x 20 frame at 0, 0. The canvas of W x (2 needle_L1 - 1) and its turned
// copy are checked against the picture limits before they are made. *path
// (when given) gets the frame's path.
FrameResult renderNeedleFrame(const NeedleAnimation &entry, const QImage &picture, int angle, uint16_t number,
                              QString *path = nullptr);
// The name of a frame: the number in four digits (five from 10000), X and Y
// joined by "_", then ".png". The needle picture's name stays out of it, so
// no picture name makes the name too long for the file system.
QString needleFrameName(uint16_t number, int x, int y);
