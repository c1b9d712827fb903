// The rtouch kind: ring touches.
#include "widgets/touch-sliders/rtouch.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/rtouch.h"
#include "foundation/common/rotation.h"
#include "foundation/common/trigonometry.h"
#include "foundation/edition.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/ringgauge.h"
#include "widgets/slottables.h"

#include <QPainter>
#include <iterator>

// Ties the ring touch's record to its page-file line, its parameter rows, its canvas picture and
// its exports. The field table drives the reading and writing of the line; rtouchKit joins it to
// the hooks, and rtouchKind refers to the functions that the build and the exports call. Both the
// canvas picture and the slide button's place come from one angle, which rtouch_ValueToAngle
// derives from defaultValue. The flash and variable-list functions take a page-file line and read
// it back into a record first, while the painters take a record directly.
RtouchRecord rtouchEditRecord;

namespace {

const RtouchRecord &ringOf(const WidgetCommon &record)
{
    // The cast is unchecked: the record handed in must be an RtouchRecord, as it is for the rows
    // of this kind's own field table.
    return static_cast<const RtouchRecord &>(record);
}

// The pictures and the number display have rows in the older edition only;
// here the line keeps them as the record holds them.
bool olderEditionRow(const WidgetCommon &)
{
    return isOlderEdition();
}

constexpr FieldSpec olderRow(FieldSpec f)
{
    // The edition test is passed as a function, not as its result, so building this table does not
    // look the edition up. keptWithoutRow matters as much as the row test: without a row there is
    // no cell to read the field back from.
    return f.rowWhile(olderEditionRow).keptWithoutRow();
}

// The touch row shows the label of "Enable" for any touch but 0; only the
// text "Enable" reads back as 1.
QString touchShown(const WidgetCommon &record)
{
    // The newer label table is named outright because the touch field is newerOnly.
    return rtouchPropertyLabels.label(ringOf(record).touch != 0 ? QStringLiteral("Enable") : QStringLiteral("Disable"));
}

QString touchLine(const WidgetCommon &, const QString &shown)
{
    // The result is the field's text in the line, a digit, because the field has the Decimal form.
    return shown == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0");
}

// --- Field table: the line's 30 fields in order ----------------------------

const FieldSpec rtouchFields[] = {
    field<&RtouchRecord::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
    field<&RtouchRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&RtouchRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&RtouchRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&RtouchRecord::H>(LineForm::Decimal).row(5, "H"),
    olderRow(field<&RtouchRecord::foreground>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(6, "foreground")),
    olderRow(field<&RtouchRecord::background>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(7, "background")),
    olderRow(field<&RtouchRecord::slideButton>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(8, "slideButton")),
    field<&RtouchRecord::slide_R>(LineForm::SignedDecimal).row(9, "slide_R"),
    field<&RtouchRecord::touch_R>(LineForm::SignedDecimal).row(10, "touch_R"),
    field<&RtouchRecord::minValue>(LineForm::SignedDecimal).row(11, "minValue"),
    field<&RtouchRecord::maxValue>(LineForm::SignedDecimal).row(12, "maxValue"),
    field<&RtouchRecord::defaultValue>(LineForm::SignedDecimal).row(13, "defaultValue"),
    field<&RtouchRecord::startAngle>(LineForm::Decimal).row(14, "startAngle"),
    field<&RtouchRecord::finalAngle>(LineForm::Decimal).row(15, "finalAngle"),
    olderRow(field<&RtouchRecord::promptNum_x>(LineForm::SignedDecimal).row(16, "promptNum_x")),
    olderRow(field<&RtouchRecord::promptNum_y>(LineForm::SignedDecimal).row(17, "promptNum_y")),
    olderRow(field<&RtouchRecord::integerDigit>(LineForm::SignedDecimal).row(18, "integerDigit")),
    olderRow(field<&RtouchRecord::decimalDigit>(LineForm::SignedDecimal).row(19, "decimalDigit")),
    olderRow(field<&RtouchRecord::alignment>(LineForm::Text).row(20, "alignment")),
    olderRow(field<&RtouchRecord::fontID>(LineForm::SignedDecimal).row(21, "fontID", Shown::FirstFontFile)),
    olderRow(field<&RtouchRecord::fontColor>(LineForm::Colour).row(22, "fontColor")),
    olderRow(field<&RtouchRecord::firstIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(23, "firstIcon")),
    olderRow(field<&RtouchRecord::lastIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(24, "lastIcon")),
    olderRow(
        field<&RtouchRecord::digitDisplayMode>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(25, "digitDisplayMode")),
    field<&RtouchRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&RtouchRecord::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(26, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&RtouchRecord::touch>(LineForm::Decimal)
        .recordRow(27, "touch", touchShown, touchLine)
        .opens(OptionMenu::EnableDisable)
        .newerOnly(),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&RtouchRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon).newerOnly(),
    field<&RtouchRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};
// An index into rtouchFields counted from 0; that it equals the field's row number is chance, as
// name has index 25 but row 0. A field put in or taken out before touch must change this number
// too, or rtouch_VarControlLine writes another field as "Enable" or "Disable".
constexpr int touchField = 27;

// --- Specials ---------------------------------------------------------------

void newDefaults(RtouchRecord &r, const QVariant &)
{
    r.writeAddr = takeWriteAddress(rtouchKind.addressWords);
    // The number's anchor starts in the middle of the ring, counted from the widget's own corner:
    // W 201 gives 100. W and H are read here, so the rectangle must be in the record before this
    // hook runs.
    r.promptNum_x = static_cast<uint16_t>(r.W / 2);
    r.promptNum_y = static_cast<uint16_t>(r.H / 2);
}

QImage ringPreview(RtouchRecord &r, PreviewPurpose, bool *)
{
    // A null image when no ring picture is named, by the same test that previewCondition uses, so
    // the two must change together.
    return namesRingPicture<RtouchRecord>(r) ? rtouch_Paint(r, projectDir) : QImage();
}

KindHooks<RtouchRecord> rtouchHooks()
{
    KindHooks<RtouchRecord> h;
    h.afterRead = holdRingLimits<RtouchRecord>;
    h.newDefaults = newDefaults;
    h.preview = ringPreview;
    h.previewCondition = namesRingPicture<RtouchRecord>;
    return h;
}

// Every picture of the ring is encoded as aRGB8565.
PictureUse rtouchPictures(const RtouchRecord &r)
{
    // The digit icons go in as a range from firstIcon to lastIcon, whatever digitDisplayMode says;
    // the ring's own three pictures go in one by one.
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Range,
                             {r.background, r.foreground, r.slideButton}, 8);
}

AddressSpans rtouchAddressSpans(const RtouchRecord &r)
{
    // One word, in step with takesAddressWords(1) in the kind row and with the single start word
    // that rtouch_FlashRecord stores.
    return {AddressSpan{r.writeAddr, 1}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<RtouchRecord> rtouchKit(rtouchKind, rtouchEditRecord, rtouchFields, rtouchHooks());

namespace {
const KindFunctions rtouchFunctions =
    KindRoles<rtouchKit>()
        .flashRecord<rtouch_FlashRecord>()
        .varControlLine<rtouch_VarControlLine>()
        .pictureUse<rtouchPictures>()
        // The build's font check takes the id whatever the mode.
        .fontUse<kit::fontIdUseOf<&RtouchRecord::fontID>>()
        .addressSpans<rtouchAddressSpans>()
        .pasteWriteAddress<&RtouchRecord::writeAddr>()
        .variableListRows<rtouch_VariableListRows>()
        .headerAddress<&RtouchRecord::writeAddr>()
        .serialCommandRows<shortStartValueRows<&RtouchRecord::defaultValue, &RtouchRecord::writeAddr>>()
        .functions();
} // namespace

const WidgetKind rtouchKind =
    WidgetKind("rtouch", "RingTouch")
        .slotTable(rtouchCapacity, rtouchWidgets, rtouchSelected)
        .takesAddressWords(1)
        .limitMessage("New RTouch id is over the maximum")
        .restoreError("Error RTouch index:")
        .touchKind()
        .labelTables(&rtouchPropertyLabels, &rtouchPropertyLabelsOlder)
        .roles(&rtouchFunctions)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::touch(6).host(5))
        .resizeRules(ResizeRules(ResizeRule::Sized).whileEitherSet("foreground", "background"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .headerDefine("_RTOUCH_PAGE");

QString rtouch_VarControlLine(const RtouchRecord &r)
{
    LineWriter line(r.objectName);
    for (int i = 0; i < int(std::size(rtouchFields)); ++i) {
        const FieldSpec &f = rtouchFields[i];
        // The one field not written in its table form: the page line holds a number here, this
        // line a word, so touch 1 becomes "Enable". The loop does not test the edition, so the
        // newer fields are written as well.
        if (i == touchField) line.add(r.touch != 0 ? QStringLiteral("Enable") : QStringLiteral("Disable"));
        else line.add(f.form, f.get(r));
    }
    return line.widgetLine();
}

// --- Pictures -----------------------------------------------------------------

namespace {

// The slide button's top-left corner at angle a, as the module places it:
// slide_R from the ring's centre index c (W / 2 - 1 for an even width W of
// the foreground, (W - 1) / 2 for an odd one, on both axes), less half the
// button, in float and truncated toward zero at the end. Without a
// foreground the centre is (0, 0).
QPoint buttonCorner(int a, int foregroundWidth, const QSize &button, int R)
{
    // Width 200 gives 99 and width 201 gives 100. The height is not looked at, so the foreground
    // is taken as square.
    const int c = foregroundWidth <= 0       ? 0
                  : foregroundWidth % 2 == 0 ? foregroundWidth / 2 - 1
                                             : (foregroundWidth - 1) / 2;
    const float radius = float(R);
    // Angle 0 is at the bottom and angles grow clockwise. With c 100, R 80 and a 20 x 20 button,
    // angle 0 gives (90, 170) and angle 90 gives (10, 90), at the left.
    return {int(float(c) - sinOfDegree(a) * radius - float(button.width() / 2)),
            int(float(c) + cosOfDegree(a) * radius - float(button.height() / 2))};
}

QImage numberPicture(const RtouchRecord &r, const QString &projectFolder)
{
    return gaugeNumberPicture(gaugeNumberOf(r), projectFolder);
}

} // namespace

int rtouch_ValueToAngle(const RtouchRecord &r)
{
    // An empty or reversed range gives 0, not startAngle. The test of the limits also keeps the
    // division below from dividing by zero.
    if (r.finalAngle <= r.startAngle || r.maxValue <= r.minValue) return 0;
    const int32_t sweep = int32_t(r.finalAngle) - r.startAngle;
    // Multiplied before dividing, as the quotient alone would mostly truncate to 0. Limits -50 to
    // 50, value 0 and angles 30 to 330 give 50 * 300 / 100 + 30 = 180. The value is not held to
    // the limits here, so one outside them gives an angle outside the sweep.
    return (int32_t(r.defaultValue) - r.minValue) * sweep / (int32_t(r.maxValue) - r.minValue) + r.startAngle;
}

QImage rtouch_Paint(const RtouchRecord &r, const QString &projectFolder)
{
    // Kept in a variable because its width is needed again to find the centre for the slide
    // button.
    const QImage foreground = iconFilePicture(projectFolder, r.foreground);
    const int angle = rtouch_ValueToAngle(r);
    QImage preview = ringGaugePicture(iconFilePicture(projectFolder, r.background), foreground, angle, QSize(r.W, r.H));
    // Must come before the painter, which cannot draw on a null image.
    if (preview.isNull()) return preview;
    const QImage button = iconFilePicture(projectFolder, r.slideButton);
    if (!button.isNull()) {
        // The painter lives only in this block, so it has let go of the image before
        // drawGaugeNumber receives it.
        QPainter p(&preview);
        p.drawImage(buttonCorner(angle, foreground.width(), button.size(), r.slide_R), button);
    }
    // Drawn last, so the number lies over the slide button where they meet.
    drawGaugeNumber(preview, numberPicture(r, projectFolder), r.promptNum_x, r.promptNum_y, r.alignment);
    return preview;
}

QImage rtouch_DialogPicture(const RtouchRecord &r, const QString &projectFolder)
{
    // No angle is passed, so this picture does not depend on defaultValue; the slide button and
    // the number are left out too.
    return ringDialogPicture(iconFilePicture(projectFolder, r.background),
                             iconFilePicture(projectFolder, r.foreground));
}

QImage rtouch_DialogNumberPicture(const RtouchRecord &r)
{
    const QImage number = numberPicture(r, projectDir);
    // The dialog gets a 10 x 10 blank in place of a null image when there is no number picture.
    return number.isNull() ? blankPreview(10, 10) : number;
}

// --- Flash record and exports ---------------------------------------------------

int rtouch_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = RtouchLayout;
    static_assert(L::size == rtouchRecordBytes, "the ring touch's record size");
    const RtouchRecord r = rtouch_FromCfgLine(line);
    // The record is built in a buffer of its own and appended to out in one piece once its fields
    // are set.
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putTouchHead(bytes, L::code, r.reportToHost == QLatin1String("Enable"), TouchHead::lengthOf(L::size));
    // Only the corner is stored, but the whole rectangle is turned: under rotation another of its
    // corners becomes the top left, and which point that is depends on W and H.
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    // promptNum_x and promptNum_y count from the widget's corner in the record but from the
    // screen's in flash, so X and Y are added before turning: X 100 and promptNum_x 50 give 150.
    // The canvas painter uses them without this sum.
    const ScreenPoint anchor =
        rotatePointForScreen(ScreenPoint{uint16_t(r.X + r.promptNum_x), uint16_t(r.Y + r.promptNum_y)},
                             rotatePanelWidth, rotatePanelHeight, screenRotation);
    bytes.put(L::writeAddr, r.writeAddr).put(L::x, at.x).put(L::y, at.y);
    bytes.put(L::foreground, iconNumberOf(r.foreground)).put(L::background, iconNumberOf(r.background));
    bytes.put(L::slideButton, iconNumberOf(r.slideButton));
    // touch_R has one byte here, so 0 to 255 fit; slide_R is put without narrowing.
    bytes.put(L::slide_R, r.slide_R).put(L::touch_R, uint8_t(r.touch_R));
    bytes.put(L::minValue, r.minValue).put(L::maxValue, r.maxValue);
    bytes.put(L::startAngle, uint16_t(r.startAngle)).put(L::finalAngle, uint16_t(r.finalAngle));
    bytes.put(L::promptNum_x, anchor.x).put(L::promptNum_y, anchor.y);
    bytes.put(L::integerDigit, r.integerDigit).put(L::decimalDigit, r.decimalDigit);
    // Alignment and digit mode are texts in the page line and go out as index numbers.
    bytes.put(L::alignment, uint8_t(horizontalAlignmentIndex(r.alignment)));
    bytes.put(L::fontID, uint8_t(r.fontID)).put(L::fontColor, flashColour(r.fontColor));
    bytes.put(L::firstIcon, iconNumberOf(r.firstIcon)).put(L::lastIcon, iconNumberOf(r.lastIcon));
    bytes.put(L::digitDisplayMode, uint8_t(digitModeIndex(r.digitDisplayMode)));
    bytes.put(L::touch, r.touch).put(L::pairingLink, r.pairingLink);

    out.bytes(record);

    // A word past the variable image is left out without a message.
    putVariableWord(r.writeAddr, static_cast<uint16_t>(r.defaultValue));
    // The start word goes to the variable image, not to out, so it is not part of this length.
    return L::size;
}

void rtouch_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const RtouchRecord r = rtouch_FromCfgLine(line);
    // One row for the ring's single variable, among the touch rows; the display list is left as it
    // was.
    touchRows << variableListRow(pagePosition, r.objectName, r.name,
                                 {hexCell(r.writeAddr), QStringLiteral("2"), blankCell, blankCell});
}
