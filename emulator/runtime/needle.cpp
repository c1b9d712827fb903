// The needle gauge (display code 18).
#include "emulator/runtime/needle.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/snapshots.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/pngNumber.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/needle.h"
#include "foundation/common/trigonometry.h"

#include <QVector>
#include <algorithm>

// Keeps the page's gauges in needleEntries and redraws them at a steady pace. needleHandler
// appends an entry and draws it at once; afterwards countTicks gathers ticks and needleService
// redraws every entry when enough have come. needleDraw composes background, number, needle and
// pivot in widgetLayer and copies the finished rectangle to the screen. The icon type instead
// draws straight onto the screen, so its entry remembers the rectangles last drawn, which are
// restored from backgroundLayer. Each drawing also moves a swinging needle one step, so drawing
// more often makes it faster.
std::array<NeedleEntry, needleCapacity> needleEntries;
uint8_t needlePresent = 0;
uint8_t needleTicks = 0;

namespace {

using L = NeedleLayout;

// Stands for a missing icon, for no frame drawn yet, and for the bound that a frame's icon number
// must stay below.
constexpr uint16_t noIcon = 0xFFFF;
constexpr uint16_t lastNumberAddress = 0x70FE;
constexpr uint8_t signedByteType = 0x80;
constexpr int digitLimit = 20; // integer and decimal places together
constexpr uint8_t ticksPerDrawing = 6;

// The entry's fields from a record, its run fields kept.
void takeFields(NeedleEntry &n, const NeedleEntry &fields)
{
    // Saved before the whole entry is overwritten. Without the run fields a reload would make a
    // swinging needle jump, and the icon type would lose the rectangles it has to restore.
    const NeedleEntry run = n;
    n = fields;
    n.shownAngle = run.shownAngle;
    n.frameDrawn = run.frameDrawn;
    n.numberDrawnX = run.numberDrawnX;
    n.numberDrawnY = run.numberDrawnY;
    n.numberDrawnWidth = run.numberDrawnWidth;
    n.numberDrawnHeight = run.numberDrawnHeight;
    n.frameDrawnX = run.frameDrawnX;
    n.frameDrawnY = run.frameDrawnY;
    n.frameDrawnWidth = run.frameDrawnWidth;
    n.frameDrawnHeight = run.frameDrawnHeight;
}

// Takes the fields from the parameter block and draws nothing itself; the change shows at the next
// service pass. An index without a live entry is ignored.
void reloadNeedleEntry(uint16_t index, const uint8_t *record)
{
    if (index >= needlePresent || index >= needleEntries.size()) return;
    takeFields(needleEntries[index], needleFieldsOf(1, record));
}

void countTicks()
{
    // Stops at 255 instead of wrapping to 0, so a long wait cannot make a due drawing look early.
    if (needlePresent && needleTicks < 0xFF) ++needleTicks;
}

// A render leaves the page's needles alone.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Render) resetState<needlePresent, needleTicks>();
}

int stepOf(const NeedleEntry &n)
{
    // A step of 0 would divide by zero in frameOf and hold a swinging needle still for ever.
    return std::max<int>(n.step, 1);
}

// The point at angle b (0 up, clockwise) and distance r from the centre,
// each coordinate truncated toward zero.
struct Point {
    int x = 0, y = 0;
};
Point pointAt(int cx, int cy, int b, int r)
{
    // y is subtracted because it grows downwards on the screen. From centre (100, 100), angle 90
    // and distance 50 give (150, 100). Callers add up to 270 to the needle's angle, so b may pass
    // 360.
    return {cx + int(float(r) * sinOfDegree(b)), cy - int(float(r) * cosOfDegree(b))};
}

// --- Number -------------------------------------------------------------------

bool numberTypeShown(uint8_t type)
{
    // Size codes 0 to 2, unsigned or signed. For other types numberRun does not read the variable
    // and takes a default NumberValue.
    switch (type) {
    case 0x00:
    case 0x80:
    case 0x01:
    case 0x81:
    case 0x02:
    case 0x82: return true;
    default: return false;
    }
}

struct NumberRun {
    PictureRun pictures;
    int left = 0; // on the screen
};

NumberRun numberRun(const NeedleEntry &n)
{
    NumberRun run;
    const NumberValue value =
        numberTypeShown(n.numberDataType) ? readNumberValue(n.numberAddress, n.numberDataType) : NumberValue{};
    if (n.numberDataType != signedByteType) snapshotValue(n.numberAddress, n.numberDataType);
    const uint8_t D = uint8_t(std::min<int>(n.decimalDigits, digitLimit));
    // The decimals are served first and the integer places get what is left of the 20: 4 decimals
    // and 18 integer places become 4 and 16.
    const uint8_t I = uint8_t(std::min<int>(n.integerDigits, digitLimit - D));
    run.pictures =
        pictureRunOf(pngNumberCodes(value.magnitude, value.negative, I, D, n.leadingZero != 0), n.firstDigitIcon);
    const int width = run.pictures.width;
    // numberX is the left edge, the middle or the last column of the run. With numberX 100 and a
    // width of 41, left starts at 100, middle at 80 and right at 60, which ends on column 100.
    switch (n.alignment) {
    case 0: run.left = n.numberX; break;
    case 1: run.left = int(n.numberX) - width / 2; break;
    case 2: run.left = int(n.numberX) + 1 - width; break;
    default: run.left = 0; break;
    }
    return run;
}

void drawNumberIntoWidget(const NeedleEntry &n, const NumberRun &run)
{
    // Screen places become places in widgetLayer, where the widget's corner is (0, 0).
    drawPictureRun(run.pictures, run.left - int(n.x), int(n.numberY) - int(n.y));
}

// A picture keyed over backgroundLayer straight onto the screen; a picture
// whose corner lies left of or above the screen is not drawn.
void drawOnScreen(const FlashPictureEntry &p, int x, int y)
{
    // y is tested before it is narrowed: -1 would turn into 65535.
    if (iconDrawable(p) && y >= 0 && y <= 0xFFFF) drawIconOnScreen(p, x, uint16_t(y));
}

void drawNumberOnScreen(NeedleEntry &n, const NumberRun &run)
{
    // When the new run starts further right, the old digits to its left would stay visible.
    // Right-aligned at 100, a run shrinking from 41 to 21 columns moves its start from 60 to 80,
    // and columns 60 to 79 need the background back.
    if (n.numberDrawnX < run.left)
        copyRectToScreen(n.numberDrawnX, n.numberDrawnY, backgroundLayer, n.numberDrawnX, n.numberDrawnY,
                         n.numberDrawnWidth, n.numberDrawnHeight);
    int x = run.left;
    for (const FlashPictureEntry &icon : run.pictures.icons) {
        drawOnScreen(icon, x, n.numberY);
        x += icon.width;
    }
    // The remembered place is unsigned, so a run starting left of the screen is recorded from
    // column 0.
    n.numberDrawnX = uint16_t(std::max(run.left, 0));
    n.numberDrawnY = n.numberY;
    n.numberDrawnWidth = uint16_t(std::min(run.pictures.width, 0xFFFF));
    n.numberDrawnHeight = uint16_t(run.pictures.height);
}

// --- Angle ------------------------------------------------------------------------

// The variable held into the angles (written back when it lay outside), and
// the drawn angle moved towards it.
void moveAngle(NeedleEntry &n)
{
    uint16_t v = variableMemory.word(n.writeAddress);
    if (v > n.finalAngle) {
        v = n.finalAngle;
        variableMemory.setWord(n.writeAddress, v);
    } else if (v < n.startAngle) {
        v = n.startAngle;
        variableMemory.setWord(n.writeAddress, v);
    }
    if (!n.swing) {
        n.shownAngle = v;
    } else {
        const int target = int16_t(v), step = stepOf(n);
        int shown = int16_t(n.shownAngle);
        // The min and max stop the needle on the target instead of letting it swing past: from 10
        // towards 25 with step 10 it shows 20, then 25.
        if (shown < target) shown = std::min(shown + step, target);
        else if (shown > target) shown = std::max(shown - step, target);
        n.shownAngle = uint16_t(shown);
    }
    // While the needle is still on its way, no snapshot of the variable is taken.
    if (n.shownAngle == v) snapshotWord(n.writeAddress);
}

// --- Needle -----------------------------------------------------------------------

void drawShape(const NeedleEntry &n, int a, int cx, int cy)
{
    // The needle is a kite. For angle 0, p1 lies left of the centre, p2 is the tip above, p3 the
    // tail below and p4 lies right. The two triangles share the line from tip to tail, which gives
    // each half its own colour.
    const Point p1 = pointAt(cx, cy, a + 270, n.halfWidth);
    const Point p2 = pointAt(cx, cy, a, n.needleL2);
    const Point p3 = pointAt(cx, cy, a + 180, n.needleL1);
    const Point p4 = pointAt(cx, cy, a + 90, n.halfWidth);
    drawWidgetLayerTriangle(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, n.needleC2);
    drawWidgetLayerTriangle(p4.x, p4.y, p2.x, p2.y, p3.x, p3.y, n.needleC1);
    if (n.needleType != L::smoothType) return;
    auto edge = [](const Point &from, const Point &to, uint32_t colour) {
        drawAntialiasedSegment(float(from.x), float(from.y), float(to.x), float(to.y), 1.0f, colour);
    };
    // Draws over the four outer edges only; the shared middle line lies inside the shape.
    edge(p1, p2, n.needleC2);
    edge(p1, p3, n.needleC2);
    edge(p2, p4, n.needleC1);
    edge(p4, p3, n.needleC1);
}

void drawLine(const NeedleEntry &n, int a, int cx, int cy)
{
    const Point tip = pointAt(cx, cy, a, n.needleL2);
    const Point tail = pointAt(cx, cy, a + 180, n.needleL1);
    drawAntialiasedSegment(float(tip.x), float(tip.y), float(tail.x), float(tail.y), float(n.halfWidth), n.needleC1);
}

// The frame of angle a: the icon after firstFrame by the steps from
// startAngle, its picture behind the 4-byte offset header.
struct Frame {
    uint16_t index = 0;
    FlashPictureEntry picture;
    int offsetX = 0, offsetY = 0;
};
Frame frameOf(const NeedleEntry &n, int a)
{
    Frame f;
    // A swinging needle starts from the variable's word before it is held into the angles, so a
    // can lie outside them for some drawings. Without the clamp the index could go negative or run
    // past the last frame.
    const int angle = std::min(std::max(a, int(n.startAngle)), int(n.finalAngle));
    // Whole steps from startAngle: with 45 and step 5, angles 60 to 64 all give frame 3.
    f.index = uint16_t((angle - n.startAngle) / stepOf(n));
    // Returns with the default picture; callers test it with iconDrawable before they draw.
    if (n.firstFrame == noIcon || int(n.firstFrame) + f.index >= noIcon) return f;
    const FlashPictureEntry entry = runtimeState.currentPicture = iconEntry(uint16_t(n.firstFrame + f.index));
    if (!iconDrawable(entry)) return f;
    uint8_t header[4];
    flashRead(header, entry.address, 4);
    // The offsets are signed little-endian words, so a frame may reach left of or above its
    // reference corner.
    f.offsetX = int16_t(getLE16(header));
    f.offsetY = int16_t(getLE16(header + 2));
    f.picture = entry;
    // Moves past the offset header, which would otherwise be read as picture data.
    f.picture.address = entry.address + 4;
    return f;
}

// True when a new frame was drawn.
bool drawFrameOnScreen(NeedleEntry &n, const Frame &f)
{
    // An unchanged frame is left standing, and the false result also keeps the pivot from being
    // drawn again.
    if (!iconDrawable(f.picture) || f.index == n.frameDrawn) return false;
    // The old rectangle is restored before the new frame goes on, as frames may differ in place
    // and size.
    if (n.frameDrawn != noIcon)
        copyRectToScreen(n.frameDrawnX, n.frameDrawnY, backgroundLayer, n.frameDrawnX, n.frameDrawnY, n.frameDrawnWidth,
                         n.frameDrawnHeight);
    // Offsets count from a corner that lies needleL1 left of and above the pivot: pivotX 200,
    // needleL1 80 and offset 10 give x 130.
    const int x = f.offsetX + int(n.pivotX) - int(n.needleL1);
    const int y = f.offsetY + int(n.pivotY) - int(n.needleL1);
    drawOnScreen(f.picture, x, y);
    n.frameDrawn = f.index;
    n.frameDrawnX = uint16_t(std::max(x, 0));
    n.frameDrawnY = uint16_t(std::max(y, 0));
    n.frameDrawnWidth = f.picture.width;
    n.frameDrawnHeight = f.picture.height;
    return true;
}

} // namespace

// Fills the record's fields only. The run fields keep their defaults, so a live entry has to be
// updated through takeFields.
NeedleEntry needleFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    NeedleEntry n;
    n.writeAddress = remappedAddress(f.get(L::writeAddr));
    n.background = f.get(L::background);
    n.x = f.get(L::x);
    n.y = f.get(L::y);
    n.width = f.get(L::width);
    n.height = f.get(L::height);
    n.pivotX = f.get(L::pivotX);
    n.pivotY = f.get(L::pivotY);
    n.startAngle = f.get(L::startAngle);
    n.finalAngle = f.get(L::finalAngle);
    n.step = f.get(L::step);
    n.swing = f.get(L::swing);
    n.pivotIcon = f.get(L::pivotIcon);
    n.showNumber = f.get(L::showNumber);
    n.numberAddress = f.get(L::numberAddr);
    n.numberDataType = f.get(L::numberDataType);
    n.numberX = f.get(L::numberX);
    n.numberY = f.get(L::numberY);
    n.firstDigitIcon = f.get(L::firstDigitIcon);
    n.lastIcon = f.get(L::lastIcon);
    const uint8_t alignment = f.get(L::alignment);
    // One byte carries both the alignment and the leading zero flag.
    n.alignment = alignment & L::alignmentMask;
    n.leadingZero = (alignment & L::leadingZeroBit) ? 1 : 0;
    n.integerDigits = f.get(L::integerDigits);
    n.decimalDigits = f.get(L::decimalDigits);
    n.needleType = f.get(L::needleType);
    // Half the width, rounded down, as drawShape reaches this far to each side of the centre: 9
    // becomes 4.
    n.halfWidth = uint16_t(f.get(L::needleWidth) >> 1);
    n.needleL1 = f.get(L::needleL1);
    n.needleC1 = f.get(L::needleC1);
    n.needleL2 = f.get(L::needleL2);
    n.needleC2 = f.get(L::needleC2);
    n.firstFrame = f.get(L::firstFrame);
    n.spare1 = f.get(L::lastFrame);
    n.spare2 = f.get(L::needleIcon);
    return n;
}

void needleHandler(uint8_t useBlock, const uint8_t *record)
{
    // With the table full, a further needle is neither stored nor drawn.
    if (needlePresent >= needleEntries.size()) return;
    const uint8_t index = needlePresent;
    NeedleEntry &n = needleEntries[index];
    n = needleFieldsOf(useBlock, record);
    // Starts at the variable's value, so a swinging needle does not sweep up from 0 when it is set
    // up.
    n.shownAngle = variableMemory.word(n.writeAddress);
    // Raised before the drawing, because needleDraw refuses an index that is not below
    // needlePresent.
    needlePresent = uint8_t(index + 1);
    needleDraw(index);
}

void needleService()
{
    if (needlePresent == 0 || needleTicks < ticksPerDrawing) return;
    // The count starts afresh however far it had run, so a delay leads to one drawing and not to
    // several in a row.
    needleTicks = 0;
    for (uint8_t i = 0; i < needlePresent && i < needleEntries.size(); ++i) needleDraw(i);
}

void needleDraw(uint8_t index)
{
    if (index >= needlePresent || index >= needleEntries.size()) return;
    NeedleEntry &n = needleEntries[index];
    // Leaves before moveAngle, so a covered needle pauses and goes on from the same angle once it
    // is uncovered.
    if (coveredByOpenInput(n.x, n.y, n.width, n.height)) return;
    const EngineState &e = engineState;
    const bool onScreen = n.needleType == L::iconType;

    if (!onScreen) {
        // Without its own background the widget takes its rectangle out of the page's background.
        // Either one must come first, since it paints over the previous drawing in widgetLayer.
        if (n.background == noIcon) {
            drawPicture(0, 0, widgetLayer, n.x, n.y, e.lcdWidth, e.pageBackgroundAddress, n.width, n.height,
                        e.pageBackgroundFormat);
        } else {
            const FlashPictureEntry background = runtimeState.currentPicture = iconEntry(n.background);
            if (iconDrawable(background)) composeBackgroundPicture(background, n.x, n.y);
        }
    }

    if (n.showNumber == 1 && n.numberAddress <= lastNumberAddress) {
        // Drawn before the needle, so needle and pivot lie over the digits.
        const NumberRun run = numberRun(n);
        if (onScreen) drawNumberOnScreen(n, run);
        else drawNumberIntoWidget(n, run);
    }

    moveAngle(n);
    const int a = n.shownAngle;
    // The pivot is given on the screen; the shapes in widgetLayer need it relative to the widget's
    // corner.
    const int cx = int(n.pivotX) - int(n.x), cy = int(n.pivotY) - int(n.y);
    // Stays false for every type but the icon type, the only one that draws its pivot straight
    // onto the screen.
    bool newFrame = false;
    switch (n.needleType) {
    case L::drawnType:
    case L::smoothType: drawShape(n, a, cx, cy); break;
    case L::lineType: drawLine(n, a, cx, cy); break;
    case L::animationType: {
        const Frame f = frameOf(n, a);
        if (iconDrawable(f.picture))
            drawPictureAtSigned(f.picture, f.offsetX + cx - n.needleL1, f.offsetY + cy - n.needleL1);
        break;
    }
    case L::iconType: newFrame = drawFrameOnScreen(n, frameOf(n, a)); break;
    default: break;
    }

    if (n.pivotIcon != noIcon) {
        const FlashPictureEntry pivot = runtimeState.currentPicture = iconEntry(n.pivotIcon);
        // On the screen, the pivot goes over each new frame, once.
        if (iconDrawable(pivot) && !onScreen) drawPictureAtSigned(pivot, cx - pivot.width / 2, cy - pivot.height / 2);
        else if (newFrame) drawOnScreen(pivot, int(n.pivotX) - pivot.width / 2, int(n.pivotY) - pivot.height / 2);
    }
    // The one step that shows the composed widget, so no half-drawn state reaches the screen.
    if (!onScreen) copyRectToScreen(0, 0, widgetLayer, n.x, n.y, n.width, n.height);
}

// The address is marked as remapped to agree with needleFieldsOf, which passes it through
// remappedAddress. Setup fills the table, while a reload changes an entry in place.
void registerNeedleKind(KindRegistry &r)
{
    r.display(DisplayKind(needleCode, "needle")
                  .word(L::writeAddr)
                  .remapped()
                  .onSetup(needleHandler)
                  .onReload(reloadNeedleEntry)
                  .onTick(countTicks)
                  .onPageOpen(resetAtOpening)
                  .onProgramStart(resetState<needleEntries, needlePresent, needleTicks>)
                  .loopStep("needleService", nullptr, needleService));
}
