/*
 * Turns needle pictures into numbered PNG frames for a build, and writes and reads the offsets
 * held in their names. buildNeedleFrames gathers the animations that page lines ask for, keeps the
 * distinct ones in the shared needleAnimationTable and has renderNeedleFrame draw their frames
 * angle by angle. Each drawing puts the pivot at the centre of a canvas, turns it, lets cropOf
 * choose the part to keep and saves that under its number and position. projectDir, buildSettings
 * and iconFileList have to be set beforehand, because the folder, the turn and the first frame
 * number come from them. The table's final content stands only when buildNeedleFrames returns, as
 * entries that fail are squeezed out on the way.
 */
#include "flashbuild/needleframes.h"

#include "flashbuild/buildstate.h"
#include "flashbuild/regionfiles.h"
#include "foundation/common/savefile.h"
#include "foundation/common/trigonometry.h"
#include "foundation/filenames.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/picturelimits.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "widgets/kinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

int nextFileNumber(const QStringList &names)
{
    if (names.isEmpty()) return 1;
    int highest = -1;
    for (const QString &name : names) highest = std::max(highest, leadingFourDigitNumber(name));
    return highest + 1;
}

namespace {

// Other characters are dropped rather than ending the number, so the last field of
// "0042_-7_12.png", which is "12.png", still gives 12. A misplaced sign such as "5-3" fails the
// conversion and gives 0.
int16_t offsetField(const QByteArray &field)
{
    QByteArray kept;
    for (char c : field.left(1024))
        if ((c >= '0' && c <= '9') || c == '-') kept += c;
    bool ok = false;
    const int value = kept.toInt(&ok);
    // A value beyond 16 bits becomes 0 and is not held to the nearest limit: "40000" gives 0.
    return ok && value >= INT16_MIN && value <= INT16_MAX ? int16_t(value) : int16_t(0);
}

const QString overflowLine = QStringLiteral("Needle's animation is over than 256");
// Frame numbers stop below 0xFFFF, which the records read as "none".
constexpr int lastFrameNumber = 0xFFFE;

// A step below 1 counts as 1; with 0 the angle loops here and in buildNeedleFrames would never
// reach finalAngle.
int stepOf(const NeedleAnimation &a)
{
    return std::max<int>(a.step, 1);
}

// The frames of an animation: one at startAngle, one at every further step
// below finalAngle, one at finalAngle.
int frameCount(const NeedleAnimation &a)
{
    // Starts at 2 for the two end angles, which count separately even when equal. From 0 to 90 by
    // 40 the frames are 0, 40, 80 and 90, so 4. The loop has to match the one that fills angles in
    // buildNeedleFrames, or the reserved numbers and the files drift apart.
    int count = 2;
    for (int angle = a.startAngle + stepOf(a); angle < a.finalAngle; angle += stepOf(a)) ++count;
    return count;
}

bool saveFrame(const QImage &frame, const QString &path)
{
    return saveImageFile(path, frame, "PNG", 100);
}

// A value in tenths of a pixel held to 16 bits, truncated toward zero.
int tenths(float value)
{
    // The limits come before the cast because converting a float that int cannot hold is
    // undefined. They also stop a crop's width and height at 3276 pixels.
    return int(std::max(-32768.0f, std::min(value, 32767.0f)));
}

// Tenths to whole pixels: truncated, up by one when the remainder is above limit.
int roundedPixels(int tenthsValue, int limit)
{
    // With limit 5, 126 gives 13 and 125 gives 12; with limit 4, 125 gives 13 too. A negative
    // value has no positive remainder, so it is only truncated: -126 gives -12.
    const int whole = tenthsValue / 10;
    return whole + (tenthsValue - 10 * whole > limit ? 1 : 0);
}

struct Crop {
    int x = 0, y = 0, w = 0, h = 0;
};

// The rectangle of the turned canvas (Rw x Rh) that holds the needle from
// the tip's edges to the end of its tail plus half its width, theta the
// needle's direction clockwise from straight down.
Crop cropOf(int theta, int W, int H, int L, int Rw, int Rh)
{
    // The tail is what the picture has below the pivot, L rows from its top; it counts as 0 when
    // the picture ends before the pivot.
    const float t = H >= L ? float(H - L) : 0.0f;
    const float w = float(W), rw = float(Rw), rh = float(Rh);
    auto sc = [](int phi) { return std::make_pair(sinOfDegree(phi), cosOfDegree(phi)); };
    // All four are in tenths of a pixel: 5 * rw and 5 * rh are the pivot at the canvas's centre,
    // 10 * t is the tail's length and 5 * w half the needle's width.
    float x0 = 0, y0 = 0, cw = 0, ch = 0;
    if (theta == 0) {
        // The needle points down, so its tail lies above the centre. With H 100, L 80 and Rh 159,
        // y0 is 795 - 200 = 595, which rounds to row 59, and the 100 rows from there end exactly
        // at the canvas's bottom.
        y0 = H >= L ? 5 * rh - 10 * t : 5 * rh + 10 * float(L - H) + 10;
        cw = 10 * w;
        ch = 10 * float(H);
    } else if (theta < 90) {
        // Between the right angles the tip's side keeps the canvas edge, and the opposite side
        // ends at the tail's projection plus half the width. Here the tip is at the lower left, so
        // the tail sets the top and the right side.
        const auto [s, c] = sc(theta);
        y0 = 5 * rh - 10 * t * c - 5 * w;
        cw = 5 * rw + 10 * t * s + 5 * w;
        ch = 5 * rh + 10 * t * c + 5 * w;
    } else if (theta == 90) {
        cw = 10 * float(H);
        ch = 10 * w;
    } else if (theta < 180) {
        // The angle is measured from the start of its quadrant, so sine and cosine change places
        // between x and y from one quadrant to the next.
        const auto [s, c] = sc(theta - 90);
        cw = 5 * rw + 10 * t * c + 5 * w;
        ch = 5 * rh + 10 * t * s + 5 * w;
    } else if (theta == 180) {
        cw = 10 * w;
        ch = 10 * float(H);
    } else if (theta < 270) {
        const auto [s, c] = sc(theta - 180);
        x0 = 5 * rw - 10 * t * s - 5 * w;
        cw = 5 * rw + 10 * t * s + 5 * w;
        ch = 5 * rh + 10 * t * c + 5 * w;
    } else if (theta == 270) {
        x0 = H >= L ? 5 * rw - 10 * t : 10 * rw - 10 * float(H + 1);
        cw = 10 * float(H);
        ch = 10 * w;
    } else {
        const auto [s, c] = sc(theta - 270);
        x0 = 5 * rw - 10 * t * c - 5 * w;
        y0 = 5 * rh - 10 * t * s - 5 * w;
        cw = 5 * rw + 10 * t * c + 5 * w;
        ch = 5 * rh + 10 * t * s + 5 * w;
    }
    Crop crop{roundedPixels(tenths(x0), 5), roundedPixels(tenths(y0), 5), tenths(cw) / 10, tenths(ch) / 10};
    if (H < L) {
        // The picture ends before the pivot: no more than its half width and
        // its length from the pivot on the tail's sides.
        const int lim = W / 2 + H;
        // cutFar serves a side whose tip is at the origin and shortens the other end. cutNear
        // serves the reverse and moves the origin so that the tip's edge stays: origin 10 and size
        // 90 with lim 70 become 30 and 70, still ending at 100.
        auto cutFar = [lim](int &size) { size = std::min(size, lim); };
        auto cutNear = [lim](int &origin, int &size) {
            if (size > lim) {
                origin += size - lim;
                size = lim;
            }
        };
        if (theta < 90) {
            cutFar(crop.w);
            cutNear(crop.y, crop.h);
        } else if (theta < 180) {
            cutFar(crop.w);
            cutFar(crop.h);
        } else if (theta < 270) {
            cutNear(crop.x, crop.w);
            cutFar(crop.h);
        } else {
            cutNear(crop.x, crop.w);
            cutNear(crop.y, crop.h);
        }
    }
    // A frame always has a picture: a missing file would leave a gap in the
    // icon table that moves every later frame.
    crop.w = std::max(crop.w, 1);
    crop.h = std::max(crop.h, 1);
    return crop;
}

} // namespace

uint32_t needleFrameOffset(const QString &name)
{
    const QList<QByteArray> fields = name.toUtf8().split('_');
    const int16_t x = fields.size() > 1 ? offsetField(fields[1]) : 0;
    const int16_t y = fields.size() > 2 ? offsetField(fields[2]) : 0;
    // Going through uint16_t keeps a negative X from spreading its sign bits into Y: -7 and 12
    // pack to 0x000CFFF9.
    return uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16);
}

void clearNeedleFolder(const QString &folder)
{
    deleteMatchingFiles(folder, {QStringLiteral("*.bin"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                 QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")});
}

bool sameNeedleAnimation(const NeedleAnimation &a, const NeedleAnimation &b)
{
    return a.startAngle == b.startAngle && a.finalAngle == b.finalAngle && a.step == b.step
           && a.needleIcon == b.needleIcon;
}

QString needleFrameName(uint16_t number, int x, int y)
{
    return QString::number(number).rightJustified(4, QLatin1Char('0')) + QLatin1Char('_') + QString::number(x)
           + QLatin1Char('_') + QString::number(y) + QStringLiteral(".png");
}

FrameResult renderNeedleFrame(const NeedleAnimation &entry, const QImage &picture, int angle, uint16_t number,
                              QString *path)
{
    const QString folder = projectDir + QStringLiteral("Needle/");
    const int W = picture.width(), H = picture.height(), L = entry.needle_L1;
    // The path is set even when the save fails, but stays untouched on TooLarge, which returns
    // without coming through here.
    const auto saved = [path](const QImage &frame, const QString &file) {
        if (path) *path = file;
        return saveFrame(frame, file) ? FrameResult::Saved : FrameResult::NotSaved;
    };
    if (W <= 0 || L <= 0) return saved(transparentImage(20, 20), folder + needleFrameName(number, 0, 0));

    const int a = angle;
    // rho is the clockwise turn of a picture that points up, so angle 0 points down by default.
    // Each rotation case adds a quarter turn: angle 90 gives -90, 0, 90 or 180.
    int rho = a - 180;
    switch (buildSettings.rotation) {
    case 1: rho = a - 90; break;
    case 2: rho = a; break;
    case 3: rho = a + 90; break;
    default: break;
    }
    // The canvas and its turned copy within the picture limits, before either
    // is made.
    const QTransform turn = QTransform().rotate(rho);
    // The odd height 2 * L - 1 gives the pivot's row equal room on both sides: L 80 makes 159
    // rows, 79 above it and 79 below.
    const QRectF turnedBounds = turn.mapRect(QRectF(0, 0, W, 2 * L - 1));
    if (!isUsablePictureSize(W, 2 * L - 1)
        || !isUsablePictureSize(int64_t(std::ceil(turnedBounds.width())) + 1,
                                int64_t(std::ceil(turnedBounds.height())) + 1))
        return FrameResult::TooLarge;

    // The needle points up with its pivot at the canvas's centre.
    QImage canvas = transparentImage(W, 2 * L - 1);
    {
        // The inner block ends the painter before the canvas is read. Source mode copies the
        // picture's alpha as it is instead of blending it.
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture);
    }
    const QImage turned =
        canvas.transformed(turn, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int Rw = turned.width(), Rh = turned.height();
    // rho counts from straight up and theta from straight down, hence the half turn; the remainder
    // makes angle 360 crop like angle 0.
    const int theta = (rho + 180) % 360;
    const Crop crop = cropOf(theta, W, H, L, Rw, Rh);

    // The turned canvas's corner in the square around the pivot.
    const float D = std::sqrt(float(W) * float(W) + float(2 * L) * float(2 * L));
    const int ox = roundedPixels(int((D - float(Rw)) * 0.5f * 10.0f), 4);
    const int oy = roundedPixels(int((D - float(Rh)) * 0.5f * 10.0f), 5);

    QImage frame = transparentImage(crop.w, crop.h);
    {
        QPainter p(&frame);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), turned, QRect(crop.x, crop.y, crop.w, crop.h));
    }
    return saved(frame, folder + needleFrameName(number, ox + crop.x, oy + crop.y));
}

void buildNeedleFrames(const QStringList &pageNames)
{
    const QString folder = projectDir + QStringLiteral("Needle");
    if (QDir(folder).exists()) clearNeedleFolder(folder);
    else QDir(projectDir).mkdir(QStringLiteral("Needle"));

    QVector<NeedleAnimation> candidates;
    forEachPageLine(pageNames, [&candidates](int, const QString &line) {
        const WidgetKind *kind = kindOfName(line);
        NeedleAnimation candidate;
        if (kind && kind->functions && kind->functions->turnedFrames && kind->functions->turnedFrames(line, &candidate))
            candidates << candidate;
        return true;
    });
    appendLog(QStringLiteral("ndl_Ani_number:") + QString::number(candidates.size()));
    // Reset before the early return, so that a build without needles leaves no entries of the
    // previous one in use.
    needleAnimationCount = 0;
    if (candidates.isEmpty()) return;

    for (const NeedleAnimation &candidate : qAsConst(candidates)) {
        // Slots from the count on may hold old entries, so the search stops there.
        const auto end = needleAnimationTable.begin() + needleAnimationCount;
        // The first of equal candidates stays, and its needle_L1 draws the frames for all of them.
        // Testing this before the capacity keeps a repeat from logging an overflow.
        if (std::any_of(needleAnimationTable.begin(), end,
                        [&candidate](const NeedleAnimation &e) { return sameNeedleAnimation(e, candidate); }))
            continue;
        if (needleAnimationCount >= needleAnimationCapacity) {
            appendLog(overflowLine);
            continue;
        }
        needleAnimationTable[needleAnimationCount++] = candidate;
    }
    appendLog(QStringLiteral("Needle_Ani_Number:") + QString::number(needleAnimationCount));

    int next = nextFileNumber(iconFileList);
    uint16_t kept = 0;
    for (uint16_t i = 0; i < needleAnimationCount; ++i) {
        NeedleAnimation entry = needleAnimationTable[i];
        const int last = next + frameCount(entry) - 1;
        // Tested as int, before the numbers are narrowed to 16 bits. next does not move, so a
        // later, shorter entry may still fit.
        if (last > lastFrameNumber) {
            appendLog(overflowLine);
            continue;
        }
        if (entry.needle_L1 == 0)
            appendLog(
                QCoreApplication::translate("MainWindow", "Needle picture %1: needle_L1 is 0, its frames are empty")
                    .arg(entry.needleIcon));
        entry.firstFrame = uint16_t(next);
        entry.lastFrame = uint16_t(last);
        // Read once: every frame turns the same picture.
        const QImage picture =
            loadPictureFile(findFileInFolder(projectDir + QStringLiteral("Icon/"), entry.needleIcon));
        QVector<int> angles{entry.startAngle};
        for (int angle = entry.startAngle + stepOf(entry); angle < entry.finalAngle; angle += stepOf(entry))
            angles << angle;
        angles << entry.finalAngle;
        // An entry has all its frames or none: the icon region numbers the
        // frames it finds, so a gap would move every later needle's.
        QStringList written;
        FrameResult result = FrameResult::Saved;
        // Not advanced when a frame fails, so the problem text below names the frame that failed.
        uint16_t number = entry.firstFrame;
        for (const int angle : qAsConst(angles)) {
            QString path;
            result = renderNeedleFrame(entry, picture, angle, number, &path);
            if (result != FrameResult::Saved) break;
            written << path;
            ++number;
        }
        letBuildEventsRunNowAndThen();
        if (result != FrameResult::Saved) {
            for (const QString &path : qAsConst(written)) QFile::remove(path);
            addCompileProblem(
                result == FrameResult::TooLarge
                    ? QCoreApplication::translate("MainWindow",
                                                  "Needle picture %1: its frames pass the picture limits, its "
                                                  "needles show no frames")
                          .arg(entry.needleIcon)
                    : QCoreApplication::translate("MainWindow",
                                                  "Needle picture %1: frame %2 could not be saved, its needles show "
                                                  "no frames")
                          .arg(entry.needleIcon)
                          .arg(number));
            continue;
        }
        // Reached only when the whole entry is saved; a dropped entry leaves its numbers to the
        // next one.
        next = last + 1;
        // kept never passes i, so closing the gaps in place cannot overwrite an entry that is
        // still to be read.
        needleAnimationTable[kept++] = entry;
    }
    needleAnimationCount = kept;
}
