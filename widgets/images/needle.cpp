// The needle kind: needle gauges.
#include "widgets/images/needle.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/colors.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/needle.h"
#include "foundation/filenames.h"
#include "foundation/foundationstate.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "widgets/digitpictures.h"
#include "widgets/slottables.h"
#include "widgets/text/numbervalue.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTransform>
#include <algorithm>

// Turns a needle gauge's page-file line into a record, paints its design-time preview, and writes
// its flash record, start values and export rows. The field table drives both the line reader and
// the property table, and the reader's clamps in afterRead run before the exports see a record, so
// the flash code can rely on ordered angles and a step above 0. Painting reads picture files from
// the project folder, while the flash path reads the build's animation table, which must already
// hold this needle's frames when its record is written. The kit, role functions and adjustment
// rows join these pieces to the generic widget code through needleKind. Row numbers and adjustment
// modes appear both in the field table and in the adjustment rows, and the two must agree.
NeedleRecord needleEditRecord;

namespace {

using L = NeedleLayout;

const NeedleRecord &needleOf(const WidgetCommon &record)
{
    // The cast is unchecked, so callers must pass a record that really is a NeedleRecord; any
    // other kind would be read with the wrong layout.
    return static_cast<const NeedleRecord &>(record);
}

// The Icon needle draws no background: its row is shut while the type says so.
bool iconNeedle(const WidgetCommon &record)
{
    return needleOf(record).needleType == QLatin1String("Icon");
}

// The number's type as the table shows it: the types the module's needle
// does not offer show as "short", which the read-back then takes.
bool offeredType(const QString &type)
{
    return type != QLatin1String("longlong") && type != QLatin1String("char_H8") && type != QLatin1String("uchar_H8");
}
QString shownDataType(const WidgetCommon &record)
{
    // Only the shown text is replaced. The record keeps a type such as "longlong", and the build
    // goes on using it, until the table is read back.
    const QString &type = needleOf(record).showNumber_dataType;
    return offeredType(type) ? type : QStringLiteral("short");
}
QString typedDataType(const WidgetCommon &, const QString &shown)
{
    // The shown text is stored as it stands, so applying the table to a "longlong" needle makes it
    // "short" and its number shrinks from 4 bytes to 2.
    return shown;
}

constexpr FieldSpec pivotPlacement(FieldSpec f)
{
    // Mode 1 is the number by which needleAdjustments finds the pivot dialog; change both
    // together.
    return f.opensAdjustment(1, AdjustBackground::UnderWidget);
}
constexpr FieldSpec numberPlacement(FieldSpec f)
{
    // Mode 2 pairs with the number dialog in needleAdjustments in the same way.
    return f.opensAdjustment(2, AdjustBackground::UnderWidget);
}

// --- Field table: the line's 36 fields in order ----------------------------

const FieldSpec needleFields[] = {
    field<&NeedleRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&NeedleRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&NeedleRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&NeedleRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&NeedleRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&NeedleRecord::H>(LineForm::Decimal).row(6, "H"),
    field<&NeedleRecord::background>(LineForm::Text).row(7, "background").opensPicture("Icon").shutWhile(iconNeedle),
    pivotPlacement(field<&NeedleRecord::pivot_X>(LineForm::Decimal).row(8, "pivot_X")),
    pivotPlacement(field<&NeedleRecord::pivot_Y>(LineForm::Decimal).row(9, "pivot_Y")),
    field<&NeedleRecord::startAngle>(LineForm::Decimal).row(10, "startAngle"),
    field<&NeedleRecord::finalAngle>(LineForm::Decimal).row(11, "finalAngle"),
    field<&NeedleRecord::step>(LineForm::Decimal).row(12, "step"),
    field<&NeedleRecord::defaultValue>(LineForm::Decimal).row(13, "defaultValue"),
    field<&NeedleRecord::swing>(LineForm::Text).row(14, "swing").opens(OptionMenu::EnableDisable),
    field<&NeedleRecord::pivotIcon>(LineForm::Text).row(15, "pivotIcon").opensPicture("Icon"),
    // Choosing "Icon" empties the background row first.
    field<&NeedleRecord::needleType>(LineForm::Text)
        .row(16, "needleType")
        .opens(OptionMenu::NeedleType)
        .choiceEmptiesRow("Icon", 7),
    field<&NeedleRecord::needle_W>(LineForm::Decimal).row(17, "needle_W"),
    field<&NeedleRecord::needle_L1>(LineForm::Decimal).row(18, "needle_L1"),
    field<&NeedleRecord::needle_C1>(LineForm::Colour).row(19, "needle_C1").opensColour("Select Clock Color"),
    field<&NeedleRecord::needle_L2>(LineForm::Decimal).row(20, "needle_L2"),
    field<&NeedleRecord::needle_C2>(LineForm::Colour).row(21, "needle_C2").opensColour("Select Clock Color"),
    field<&NeedleRecord::needleIcon>(LineForm::Text).row(22, "needleIcon").opensPicture("Icon"),
    field<&NeedleRecord::showNumber>(LineForm::Text).row(23, "showNumber").opens(OptionMenu::EnableDisable),
    // Empty is none, as the default: no number lands on word 0 unasked.
    field<&NeedleRecord::showNumber_numberAddr>(LineForm::Address).row(24, "showNumber_numberAddr"),
    field<&NeedleRecord::showNumber_defaultNumber>(LineForm::Text).row(25, "showNumber_defaultNumber"),
    field<&NeedleRecord::showNumber_dataType>(LineForm::Text)
        .recordRow(26, "showNumber_dataType", shownDataType, typedDataType)
        .opens(OptionMenu::IntegerType),
    numberPlacement(field<&NeedleRecord::showNumber_promptNum_X>(LineForm::Decimal).row(27, "showNumber_promptNum_X")),
    numberPlacement(field<&NeedleRecord::showNumber_promptNum_Y>(LineForm::Decimal).row(28, "showNumber_promptNum_Y")),
    field<&NeedleRecord::showNumber_firstIcon>(LineForm::Text)
        .row(29, "showNumber_firstIcon")
        .opensPicture("Icon", IconEnd::First, "showNumber_lastIcon"),
    field<&NeedleRecord::showNumber_lastIcon>(LineForm::Text)
        .row(30, "showNumber_lastIcon")
        .opensPicture("Icon", IconEnd::Last, "showNumber_firstIcon"),
    field<&NeedleRecord::showNumber_alignment>(LineForm::Text).row(31, "showNumber_alignment").opensAlignments(3),
    field<&NeedleRecord::showNumber_leadingZero>(LineForm::Switch)
        .row(32, "showNumber_leadingZero")
        .opens(OptionMenu::EnableDisable),
    field<&NeedleRecord::showNumber_integerDigit>(LineForm::Decimal).row(33, "showNumber_integerDigit"),
    field<&NeedleRecord::showNumber_decimalDigit>(LineForm::Decimal).row(34, "showNumber_decimalDigit"),
    field<&NeedleRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&NeedleRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// --- Specials ---------------------------------------------------------------

void afterRead(NeedleRecord &r)
{
    // The order matters: with startAngle held to 359 first, startAngle + 1 below can never pass
    // 360. A line with 400 and 100 becomes 359 and 360.
    if (r.startAngle > 359) r.startAngle = 359;
    // Only a smaller finalAngle is replaced; equal angles pass through, which is why the
    // defaultValue clamp further down tests for a real range.
    if (r.finalAngle < r.startAngle) r.finalAngle = uint16_t(r.startAngle + 1);
    // startAngle is at most 359 here, so this cap cannot push finalAngle back below it.
    if (r.finalAngle > 360) r.finalAngle = 360;
    if (r.step == 0) r.step = 1;
    // Painting allocates a canvas of twice this length, so the cap also bounds the memory one bad
    // line can ask for.
    if (r.needle_L1 > largestPanelSide) r.needle_L1 = largestPanelSide;
    // With equal angles defaultValue stays as read. With 30 and 180, a defaultValue of 200 becomes
    // 180 and one of 10 becomes 30.
    if (r.finalAngle > r.startAngle) {
        if (r.defaultValue < int(r.startAngle)) r.defaultValue = int16_t(r.startAngle);
        else if (r.defaultValue > int(r.finalAngle)) r.defaultValue = int16_t(r.finalAngle);
    }
}

// W and H must already be set, since every size is derived from them by integer division. A 200 x
// 200 widget gets its pivot at (100, 150), needle_W 20, needle_L1 120 and needle_L2 30, so the tip
// lies 30 below the top edge and the tail ends 20 above the bottom.
void newDefaults(NeedleRecord &r, const QVariant &)
{
    r.writeAddr = takeWriteAddress(needleKind.addressWords);
    const int w = r.W, h = r.H;
    r.pivot_X = uint16_t(w / 2);
    r.pivot_Y = uint16_t(3 * h / 4);
    r.needle_W = uint16_t(w / 10);
    r.needle_L1 = uint16_t((4 * (3 * h / 4)) / 5);
    r.needle_L2 = uint16_t(3 * h / 20);
}

QImage needlePreview(NeedleRecord &r, PreviewPurpose, bool *)
{
    // The purpose and the flag are ignored: every preview is the same full painting, read from the
    // current project folder.
    return needle_Paint(r, projectDir);
}

KindHooks<NeedleRecord> needleHooks()
{
    KindHooks<NeedleRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = newDefaults;
    h.preview = needlePreview;
    // The selection, a click and the page picture show the preview while a
    // background is set; otherwise the style shows the widget.
    h.previewCondition = kit::textsSet<&NeedleRecord::background>;
    return h;
}

bool numberShown(const NeedleRecord &r)
{
    // The comparison is exact, so any text other than "Enable", the empty one included, means no
    // number.
    return r.showNumber == QLatin1String("Enable");
}

// The digit pictures count only where a number is shown: a needle without
// one uses none of them.
PictureUse needlePictures(const NeedleRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.background, r.pivotIcon, r.needleIcon};
    // The two range ends are filled in regardless; hasRange is what tells whether they count.
    use.hasRange = numberShown(r);
    use.firstIcon = r.showNumber_firstIcon;
    use.lastIcon = r.showNumber_lastIcon;
    use.messages = IconMessageRow::Needle;
    return use;
}

// The number's bytes as the build writes them: 4 for a type code (bit 7
// cleared) other than 0 and 1, else 2.
bool fourByteNumber(const QString &dataType)
{
    // Bit 7 is masked off before the comparison, so codes 0x01 and 0x81 both give 2 bytes. Address
    // spans, start values and the variable list all ask here, which keeps their lengths equal.
    const int code = dataTypeCode(dataType) & 0x7F;
    return code != 0 && code != 1;
}

AddressSpans needleAddressSpans(const NeedleRecord &r)
{
    // The number's span is listed even while showNumber is off, because putNumber writes the
    // number whenever it has an address.
    return {AddressSpan{r.parameterAddr, parameterBlockWords(L::blockBytes)}, AddressSpan{r.writeAddr, 1},
            AddressSpan{r.showNumber_numberAddr, fourByteNumber(r.showNumber_dataType) ? 2u : 1u}};
}

// The needle's animation, its frames not numbered.
NeedleAnimation animationOfNeedle(const NeedleRecord &r)
{
    // The frame numbers keep their defaults. The result serves as a candidate for the animation
    // table and as the key animationOf searches with, so both must be built here from the same
    // fields.
    NeedleAnimation a;
    a.startAngle = r.startAngle;
    a.finalAngle = r.finalAngle;
    a.step = r.step;
    a.needle_L1 = r.needle_L1;
    a.needleIcon = r.needleIcon;
    return a;
}

// The frames of an Animation or Icon needle, from a bare picture name only
// (the name joins the read path and the frame's file name).
bool needleTurnedFrames(const NeedleRecord &r, NeedleAnimation *candidate)
{
    const int type = needleTypeIndex(r.needleType);
    // The result is false for the other types even when they have a picture, and candidate is then
    // left untouched.
    if ((type != L::animationType && type != L::iconType) || !isBareFileName(r.needleIcon)) return false;
    // A null candidate is allowed, for a caller that only asks whether the needle has turned
    // frames.
    if (candidate) *candidate = animationOfNeedle(r);
    return true;
}

// The angle as a short; the number, while it has an address, as the number
// kinds send theirs: the value the image holds, by its type.
SerialCommandCalls needleSerialCommandRows(int page, const NeedleRecord &r)
{
    SerialCommandCalls calls{
        serialCommandCall(page, r, QString::number(r.defaultValue), r.writeAddr, SerialNumber, SerialShort)};
    // The address alone decides; showNumber is not consulted, in line with putNumber.
    if (r.showNumber_numberAddr == 0xFFFF) return calls;
    return calls << numberSerialCommandRows(page, r, r.showNumber_dataType, r.showNumber_defaultNumber,
                                            r.showNumber_decimalDigit, r.showNumber_numberAddr);
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<NeedleRecord> needleKit(needleKind, needleEditRecord, needleFields, needleHooks());

namespace {

// The pivot under a crosshair and the number at its anchor, over the page
// under the widget; the answers come back into rows 8, 9 and 27, 28.
const AdjustHandBack needlePivotRows[] = {unsignedRow<needleKit, &NeedleRecord::pivot_X>(8),
                                          unsignedRow<needleKit, &NeedleRecord::pivot_Y>(9)};
// The arguments 27 and 28 are the rows needleFields gives these two fields. Renumbering the table
// without changing them would put the dialog's answer into other rows.
const AdjustHandBack needleNumberRows[] = {unsignedRow<needleKit, &NeedleRecord::showNumber_promptNum_X>(27),
                                           unsignedRow<needleKit, &NeedleRecord::showNumber_promptNum_Y>(28)};
// Both dialogs use needle_DialogPicture as their backdrop, which leaves out the needle so that it
// does not hide the point being placed.
const AdjustmentRow needleAdjustments[] = {
    adjustPivot<needleKit, &NeedleRecord::pivot_X, &NeedleRecord::pivot_Y, needle_DialogPicture>().inMode(1).handsBack(
        needlePivotRows),
    adjustNumber<needleKit, &NeedleRecord::showNumber_promptNum_X, &NeedleRecord::showNumber_promptNum_Y,
                 &NeedleRecord::showNumber_alignment, needle_DialogPicture, needle_NumberPicture>()
        .inMode(2)
        .handsBack(needleNumberRows),
};

// These functions are the needle's entry points for the build and the exports. The header address
// is writeAddr, the angle, and not the number's address.
const KindFunctions needleFunctions = KindRoles<needleKit>()
                                          .flashRecord<needle_FlashRecord>()
                                          .pictureUse<needlePictures>()
                                          .turnedFrames<needleTurnedFrames>()
                                          .addressSpans<needleAddressSpans>()
                                          .variableListRows<needle_VariableListRows>()
                                          .headerAddress<&NeedleRecord::writeAddr>()
                                          .serialCommandRows<needleSerialCommandRows>()
                                          .functions();

} // namespace

// The one address word is the angle's, taken by newDefaults. The number gets no word by itself, as
// its address starts at 0xFFFF. The background governs the size here, matching needle_Paint, which
// takes the background's size over W and H.
const WidgetKind needleKind =
    WidgetKind("needle", "Needle")
        .slotTable(needleCapacity, needleWidgets, needleSelected)
        .takesAddressWords(1)
        .limitMessage("New needle id is over the maximum")
        .restoreError("") // a bad line restores silently
        .labelTables(&needlePropertyLabels)
        .roles(&needleFunctions)
        .canvasRules(CanvasRules().current(PreviewRule::Always, LockedLook::StyleAlways).currentUnframed())
        .compiled(KindBuild::display(9))
        .resizeRules(ResizeRules(ResizeRule::LabelSizeThenSized).sizeWhileSet("background"))
        .applyRules(ApplyRules().redraws(PreviewRule::Always).takesPreviewSize().framed(ApplyFrame::None))
        .headerDefine("_NEEDLE_PAGE")
        .adjustments(needleAdjustments);

// --- Pictures -----------------------------------------------------------------

namespace {

// The drawn needle pointing up: its tip at the top, the pivot needle_L1
// below it; null for a needle of no size.
QImage drawnNeedle(const NeedleRecord &r, int type)
{
    const int w = r.needle_W, L1 = r.needle_L1, L2 = r.needle_L2;
    const QColor c1 = rgb888ToColor(r.needle_C1), c2 = rgb888ToColor(r.needle_C2);
    if (type == L::lineType) {
        // The image is 2 x needle_L1 high, so a tail longer than needle_L1 is cut at its lower
        // edge.
        QImage n = blankPreview(w, 2 * L1);
        // A QPainter cannot paint on a null image, so a zero width or length leaves here and the
        // caller draws no needle.
        if (n.isNull()) return n;
        QPainter p(&n);
        p.setPen(QPen(c1, 1));
        p.setBrush(c1);
        p.drawEllipse(QRect(QPoint(0, 0), QPoint(w - 1, w - 1)));
        // The lower round end finishes on the tail's last row. With w 10, needle_L1 120 and
        // needle_L2 30, the upper circle covers rows 0 to 9 and this one rows 140 to 149.
        p.drawEllipse(QRect(QPoint(0, L1 + L2 - w), QPoint(w - 1, L1 + L2 - 1)));
        p.setPen(QPen(c1, w));
        // QPen's default square cap carries the bar half a width past each end. In the example it
        // is drawn from 10 to 140 but reaches about 5 to 145, the middles of the two circles, so
        // no gap shows where they narrow.
        p.drawLine(w / 2, w, w / 2, L1 + L2 - w);
        return n;
    }
    QImage n = blankPreview(w, L1 + L2);
    if (n.isNull()) return n;
    QPainter p(&n);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Half the width rounded up: 5 for a width of 10 and also 5 for a width of 9.
    const int c = w / 2 + (w % 2);
    p.setPen(QPen(c1, 1));
    p.setBrush(c1);
    // The left half runs from the tip to its shoulder in row needle_L1, level with the pivot, and
    // on to the tail, so the needle is widest where it turns.
    p.drawPolygon(QPolygon({QPoint(c, 0), QPoint(0, L1), QPoint(c, L1 + L2 - 1)}));
    p.setPen(QPen(c2, 1));
    p.setBrush(c2);
    // The right half starts at w / 2 + 1. For width 10 that is column 6, just beside the left
    // half's edge at 5; for width 9 both edges are in column 5, and this half, drawn later, covers
    // the shared column.
    p.drawPolygon(QPolygon({QPoint(w / 2 + 1, 0), QPoint(w / 2 + 1, L1 + L2 - 1), QPoint(w - 1, L1)}));
    return n;
}

} // namespace

int needle_PreviewAngle(const NeedleRecord &r)
{
    // The module draws the clamped value, also for a value at or past an end.
    return std::min<int>(std::max<int>(r.defaultValue, r.startAngle), std::max(r.startAngle, r.finalAngle));
}

// Layers go from bottom to top: background, number, needle, cross, pivot picture. The needle
// therefore sweeps over the number, and the pivot picture hides the needle's hub.
QImage needle_Paint(const NeedleRecord &r, const QString &projectFolder)
{
    const QString folder = kit::projectFolderOr(projectFolder);
    const QImage background = iconFilePicture(folder, r.background);
    const QImage pivot = iconFilePicture(folder, r.pivotIcon);
    QSize size(r.W, r.H);
    // A readable background overrides W and H, so the preview may differ in size from the record's
    // rectangle.
    if (background.width() >= 1) size = background.size();
    QImage preview = blankPreview(size.width(), size.height());
    if (preview.isNull()) return preview;
    QPainter p(&preview);
    if (!background.isNull()) p.drawImage(0, 0, background);

    if (numberShown(r)) {
        const QImage number = needle_NumberPicture(r, folder);
        // The anchor is the number's left edge, middle or right edge by its alignment, so the
        // picture's width must be known before it is placed.
        p.drawImage(alignedLeft(r.showNumber_promptNum_X, number.width(), r.showNumber_alignment),
                    int(r.showNumber_promptNum_Y), number);
    }

    const int type = needleTypeIndex(r.needleType);
    const bool pictured = type == L::pictureType || type == L::animationType || type == L::iconType;
    // Types that use a picture take the file even if it cannot be read; they do not fall back to a
    // drawn needle, and the null image skips the drawing below.
    const QImage needle = pictured ? iconFilePicture(folder, r.needleIcon) : drawnNeedle(r, type);
    // The pivot, needle_L1 below the tip, at the centre of 2 x needle_L1.
    QImage centred = blankPreview(needle.width(), 2 * int(r.needle_L1));
    // A needle_L1 of 0 gives no canvas, so the needle is left out while the rest of the preview is
    // still painted.
    if (!needle.isNull() && !centred.isNull()) {
        {
            // The inner scope ends this painter before the canvas is read for turning.
            QPainter m(&centred);
            // Placed at the top edge, the needle has its row needle_L1 on the canvas's middle, so
            // turning the canvas about its centre turns the needle about its pivot.
            m.drawImage(0, 0, needle);
        }
        // The picture points up, which is 180 degrees on this gauge, hence the subtraction. An
        // angle of 180 leaves it unturned, and 90 turns it by -90, counterclockwise, to point
        // left.
        const QImage turned =
            centred.transformed(QTransform().rotate(needle_PreviewAngle(r) - 180), Qt::SmoothTransformation);
        // The turned image grows to its bounding box but keeps the rotation centre in the middle,
        // so half its own size is subtracted. A 20 x 240 canvas turned by 90 degrees becomes 240 x
        // 20 and starts 120 left of the pivot and 10 above it.
        p.drawImage(int(r.pivot_X) - turned.width() / 2, int(r.pivot_Y) - turned.height() / 2, turned);
    }

    QPen cross(QColor(255, 255, 0, 128), 1);
    // Dash lengths count in pen widths; at width 1 this is 3 pixels drawn and 4 left open.
    cross.setDashPattern({3, 4});
    p.setPen(cross);
    p.drawLine(0, r.pivot_Y, preview.width() - 1, r.pivot_Y);
    p.drawLine(r.pivot_X, 0, r.pivot_X, preview.height() - 1);

    if (pivot.width() > 0) p.drawImage(int(r.pivot_X) - pivot.width() / 2, int(r.pivot_Y) - pivot.height() / 2, pivot);
    return preview;
}

QImage needle_NumberPicture(const NeedleRecord &r, const QString &projectFolder)
{
    IconRunByPlace run(r.showNumber_firstIcon, kit::projectFolderOr(projectFolder));
    // Equal numbers also give the blank picture, since a single picture cannot hold the digits.
    // The found test comes first, so the file numbers are compared only for a first picture the
    // listing contains.
    if (!run.found() || leadingFourDigitNumber(r.showNumber_firstIcon) >= leadingFourDigitNumber(r.showNumber_lastIcon))
        return blankPreview(20, 15);

    const int D = std::min<int>(r.showNumber_decimalDigit, needleDigitLimit);
    const int I = std::min<int>(r.showNumber_integerDigit, needleDigitLimit - D);
    const QVector<uint8_t> codes =
        digitPictureCodes(r.showNumber_defaultNumber, I, D, r.showNumber_leadingZero == QLatin1String("Enable"));
    // Width and strip are computed from the same codes, so the strip has room for exactly what is
    // drawn into it. The height comes from the first picture alone.
    const int64_t width = digitStripWidth(codes, run.width(0), [&run](uint8_t code) { return run.width(code); });
    return digitRunStrip(run, codes, width, run.picture(0).height());
}

QImage needle_DialogPicture(const NeedleRecord &r, const QString &projectFolder)
{
    const QImage background = iconFilePicture(kit::projectFolderOr(projectFolder), r.background);
    // Null tells the dialog there is no backdrop. W and H are not used as a substitute here,
    // unlike in needle_Paint.
    if (background.isNull()) return QImage();
    QImage picture = blankPreview(background.width(), background.height());
    if (picture.isNull()) return picture;
    QPainter p(&picture);
    p.drawImage(0, 0, background);
    return picture;
}

// --- Flash record and exports ---------------------------------------------------

namespace {

ScreenPoint pointOnScreen(const NeedleRecord &r, uint16_t dx, uint16_t dy)
{
    // The offset is added before the rotation because the record keeps it relative to the widget's
    // unrotated corner. X 100 with pivot_X 40 gives 140 in design coordinates, and that panel
    // point is then turned. Sums are cut to 16 bits.
    return rotatePointForScreen(ScreenPoint{uint16_t(uint16_t(r.X) + dx), uint16_t(uint16_t(r.Y) + dy)},
                                rotatePanelWidth, rotatePanelHeight, screenRotation);
}

// The frames of the needle's animation entry, whatever its type.
const NeedleAnimation *animationOf(const NeedleRecord &r)
{
    const NeedleAnimation own = animationOfNeedle(r);
    // The second bound keeps the index inside the table if the count ever passes its capacity. The
    // first equal entry wins, so needles with the same animation share one set of frames.
    for (int i = 0; i < needleAnimationCount && i < needleAnimationCapacity; ++i)
        if (needle_AnimationEquals(needleAnimationTable[size_t(i)], own)) return &needleAnimationTable[size_t(i)];
    return nullptr;
}

constexpr StartValueMessages needleNumberMessages{":  more than Max value", ":  more than Max value"};

// The number at its address: 2 bytes (0 and the low byte for char and
// uchar) or 4, highest first; 0xFFFF is none.
void putNumber(const NeedleRecord &r)
{
    // showNumber is not tested: a hidden number with an address still gets its start value in the
    // image.
    if (r.showNumber_numberAddr == 0xFFFF) return;
    // The conversion to unsigned keeps a negative value's two's-complement bits, which the masks
    // below then cut to the type's width.
    const uint32_t v = uint32_t(fixedPointValue(r.showNumber_defaultNumber, r.showNumber_decimalDigit));
    const int code = dataTypeCode(r.showNumber_dataType) & 0x7F;
    const bool four = fourByteNumber(r.showNumber_dataType);
    // For -2 the four-byte value is 0xFFFFFFFE, the two-byte one 0xFFFE, and type code 0 gives
    // 0x00FE, its high byte zero.
    const int64_t value = four ? int64_t(v) : code == 0 ? int64_t(v & 0xFF) : int64_t(v & 0xFFFF);
    // The sign is already folded into the bits, so the value is passed under an unsigned type of
    // the right width and not under the record's own type name.
    putNumberStartValue(r.objectName, r.showNumber_numberAddr, four ? QStringLiteral("uint") : QStringLiteral("ushort"),
                        value, needleNumberMessages);
}

} // namespace

int needle_FlashRecord(RecordWriter &out, const QString &line)
{
    // The layout and the public constant are declared in different headers; the build stops here
    // if one changes without the other.
    static_assert(L::size == needleRecordBytes, "the needle's record size");
    const NeedleRecord r = needle_FromCfgLine(line);
    // The record is assembled in its own buffer because it is used twice: whole for the flash, and
    // as the source of the parameter block at the end.
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    // The pivot and the number's anchor are turned as points of their own, since a rotated
    // rectangle's corner is no longer the corner their offsets count from.
    const ScreenPoint pivot = pointOnScreen(r, r.pivot_X, r.pivot_Y);
    const ScreenPoint anchor = pointOnScreen(r, r.showNumber_promptNum_X, r.showNumber_promptNum_Y);
    const uint8_t zeros = r.showNumber_leadingZero == QLatin1String("Enable") ? L::leadingZeroBit : 0x00;
    // The mask keeps the alignment within its own bits, because the leading-zero flag is joined
    // into the same byte below.
    const uint8_t align = uint8_t(horizontalAlignmentIndex(r.showNumber_alignment)) & L::alignmentMask;
    const NeedleAnimation *animation = animationOf(r);

    bytes.put(L::writeAddr, r.writeAddr).put(L::background, iconNumberOf(r.background));
    bytes.put(L::x, at.x).put(L::y, at.y).put(L::width, at.w).put(L::height, at.h);
    bytes.put(L::pivotX, pivot.x).put(L::pivotY, pivot.y);
    bytes.put(L::startAngle, r.startAngle).put(L::finalAngle, r.finalAngle).put(L::step, r.step);
    bytes.put(L::swing, uint8_t(r.swing == QLatin1String("Enable") ? 1 : 0));
    bytes.put(L::pivotIcon, iconNumberOf(r.pivotIcon));
    bytes.put(L::showNumber, uint8_t(numberShown(r) ? 1 : 0));
    bytes.put(L::numberAddr, r.showNumber_numberAddr);
    bytes.put(L::numberDataType, uint8_t(dataTypeCode(r.showNumber_dataType)));
    bytes.put(L::numberX, anchor.x).put(L::numberY, anchor.y);
    bytes.put(L::firstDigitIcon, iconNumberOf(r.showNumber_firstIcon));
    bytes.put(L::lastIcon, iconNumberOf(r.showNumber_lastIcon));
    bytes.put(L::alignment, uint8_t(align | zeros));
    // The digit counts go out as read; the shared limit in needle_NumberPicture applies to the
    // preview's picture.
    bytes.put(L::integerDigits, r.showNumber_integerDigit).put(L::decimalDigits, r.showNumber_decimalDigit);
    bytes.put(L::needleType, uint8_t(needleTypeIndex(r.needleType)));
    bytes.put(L::needleWidth, r.needle_W).put(L::needleL1, r.needle_L1);
    bytes.put(L::needleC1, flashColour(r.needle_C1));
    bytes.put(L::needleL2, r.needle_L2);
    bytes.put(L::needleC2, flashColour(r.needle_C2));
    // Without an entry both frame numbers are 0xFFFF, which is also the outcome for types that
    // have no turned frames unless an equal entry exists.
    bytes.put(L::firstFrame, animation ? animation->firstFrame : uint16_t(0xFFFF));
    bytes.put(L::lastFrame, animation ? animation->lastFrame : uint16_t(0xFFFF));
    bytes.put(L::needleIcon, iconNumberOf(r.needleIcon));
    out.bytes(record);

    // An angle outside the image is left out unreported.
    putVariableWord(r.writeAddr, uint16_t(r.defaultValue));
    putNumber(r);
    // This comes after every field is in place, since the block takes its 60 bytes from the
    // finished 64-byte record.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), record, L::blockBytes,
                   ": Needle parameterAddr + datas are more than Max value");
    return L::size;
}

// The needle adds one display row and no touch row, so the last list is left as it came.
void needle_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const NeedleRecord r = needle_FromCfgLine(line);
    // The number's address and length are listed even when the address is 0xFFFF, so each needle's
    // row has the same cells.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {hexCell(r.writeAddr), QStringLiteral("2"), hexCell(r.parameterAddr),
                                    QStringLiteral("59"), hexCell(r.showNumber_numberAddr),
                                    fourByteNumber(r.showNumber_dataType) ? QStringLiteral("4") : QStringLiteral("2")});
}
