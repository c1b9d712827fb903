// The rProgress kind: ring progress bars.
#include "widgets/images/rProgress.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/rProgress.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/ringgauge.h"
#include "widgets/slottables.h"

#include <algorithm>

// Carries a ring progress bar from its page-file line to the canvas, the flash image and the
// exports. rProgressFields maps the line onto an RProgressRecord, rProgressKit joins it with the
// hooks and the shared rProgressEditRecord, and rProgressKind offers the result through
// rProgressFunctions. For drawing, rProgress_ValueToAngleSpan turns the start value into an angle,
// the ring is painted from it and the number is laid on top. The number's place is kept relative
// to the widget; rProgress_FlashRecord turns it into a screen position.
RProgressRecord rProgressEditRecord;

namespace {

const RProgressRecord &ringOf(const WidgetCommon &record)
{
    // Unchecked downcast: the field conditions are handed a WidgetCommon, so this holds only for
    // records of this kind.
    return static_cast<const RProgressRecord &>(record);
}

// The number's place is set in the dialog only while a number is shown;
// "Null" exactly says none.
bool numberShown(const WidgetCommon &record)
{
    // The comparison is case-sensitive, so an empty mode or "null" counts as a number shown.
    return ringOf(record).digitDisplayMode != QLatin1String("Null");
}

constexpr FieldSpec numberPlacement(FieldSpec f)
{
    // The 2 recurs as inMode(2) in rProgressAdjustments; the two have to change together.
    return f.opensAdjustment(2, AdjustBackground::UnderWidget).openedWhile(numberShown);
}

// --- Field table: the line's 26 fields in order ----------------------------

const FieldSpec rProgressFields[] = {
    field<&RProgressRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&RProgressRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&RProgressRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&RProgressRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&RProgressRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&RProgressRecord::H>(LineForm::Decimal).row(6, "H"),
    field<&RProgressRecord::foreground>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(7, "foreground")
        .opensPicture("Icon"),
    field<&RProgressRecord::background>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(8, "background")
        .opensPicture("Icon"),
    field<&RProgressRecord::minValue>(LineForm::SignedDecimal).row(9, "minValue"),
    field<&RProgressRecord::maxValue>(LineForm::SignedDecimal).row(10, "maxValue"),
    field<&RProgressRecord::defaultValue>(LineForm::SignedDecimal).row(11, "defaultValue"),
    field<&RProgressRecord::startAngle>(LineForm::Decimal).row(12, "startAngle"),
    field<&RProgressRecord::finalAngle>(LineForm::Decimal).row(13, "finalAngle"),
    numberPlacement(field<&RProgressRecord::promptNum_X>(LineForm::SignedDecimal).row(14, "promptNum_X")),
    numberPlacement(field<&RProgressRecord::promptNum_Y>(LineForm::SignedDecimal).row(15, "promptNum_Y")),
    field<&RProgressRecord::integerDigit>(LineForm::SignedDecimal).row(16, "integerDigit"),
    field<&RProgressRecord::decimalDigit>(LineForm::SignedDecimal).row(17, "decimalDigit"),
    field<&RProgressRecord::alignment>(LineForm::Text).row(18, "alignment").opensAlignments(3),
    field<&RProgressRecord::fontID>(LineForm::SignedDecimal)
        .row(19, "fontID", Shown::FirstFontFile)
        .opens(CellEditor::Font),
    field<&RProgressRecord::fontColor>(LineForm::Colour).row(20, "fontColor").opensColour("Select Label Color"),
    field<&RProgressRecord::firstIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(21, "firstIcon")
        .opensPicture("Icon", IconEnd::First, "lastIcon"),
    field<&RProgressRecord::lastIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(22, "lastIcon")
        .opensPicture("Icon", IconEnd::Last, "firstIcon"),
    field<&RProgressRecord::digitDisplayMode>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(23, "digitDisplayMode")
        .opens(OptionMenu::DigitDisplayMode),
    // A plain text: an empty name stays empty.
    field<&RProgressRecord::name>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(0, "name"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&RProgressRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&RProgressRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// --- Specials ---------------------------------------------------------------

void newDefaults(RProgressRecord &r, const QVariant &)
{
    r.writeAddr = takeWriteAddress(rProgressKind.addressWords);
    // Puts the number's anchor at the middle of the ring, so W and H have to be set before this
    // runs. The halves are cut to whole pixels: W 121 gives 60.
    r.promptNum_X = static_cast<uint16_t>(r.W / 2);
    r.promptNum_Y = static_cast<uint16_t>(r.H / 2);
}

// The canvas shows the preview while either picture is named; the apply
// repaints (and takes its size) only while the background is.
QImage ringPreview(RProgressRecord &r, PreviewPurpose purpose, bool *)
{
    // Both tests come before the painting, so a refused preview reads no picture file. With the
    // foreground alone named, the canvas still gets a picture, while Apply gets a null image and
    // so no size to take.
    if (!namesRingPicture<RProgressRecord>(r)) return QImage();
    if (purpose == PreviewPurpose::Apply && r.background.isEmpty()) return QImage();
    return rProgress_Paint(r, projectDir);
}

KindHooks<RProgressRecord> rProgressHooks()
{
    KindHooks<RProgressRecord> h;
    h.afterRead = holdRingLimits<RProgressRecord>;
    h.newDefaults = newDefaults;
    h.preview = ringPreview;
    h.previewCondition = namesRingPicture<RProgressRecord>;
    return h;
}

PictureUse rProgressPictures(const RProgressRecord &r)
{
    // The digit pictures go in as a range because the record names just its two ends; background
    // and foreground are added singly.
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Range, {r.background, r.foreground});
}

// The build takes the font only for font digits, by the id the record holds.
FontUse rProgressFontUse(const RProgressRecord &r)
{
    FontUse use;
    // The cast matches the one in rProgress_FlashRecord: a fontID of -1 counts as 255 in both. For
    // other digit modes the list stays empty.
    if (digitModeIndex(r.digitDisplayMode) == RProgressLayout::fontDigits) use.ids << int(uint8_t(r.fontID));
    return use;
}

// The next free write address: the block's 35 bytes (lead and payload) take
// 18 words; the value one.
AddressSpans rProgressAddressSpans(const RProgressRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(RProgressLayout::blockBytes)},
            AddressSpan{r.writeAddr, 1}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<RProgressRecord> rProgressKit(rProgressKind, rProgressEditRecord, rProgressFields, rProgressHooks());

namespace {
QImage dialogNumberPicture(const RProgressRecord &r, const QString &projectFolder)
{
    return rProgress_DialogNumberPicture(r, projectFolder);
}

// The number over the page under the widget; the answer comes back into rows
// 14 and 15.
const AdjustHandBack rProgressNumberRows[] = {unsignedRow<rProgressKit, &RProgressRecord::promptNum_X>(14),
                                              unsignedRow<rProgressKit, &RProgressRecord::promptNum_Y>(15)};
// Rows 14 and 15 have to stay those of promptNum_X and promptNum_Y in rProgressFields. They come
// back as unsigned values, where the progress bar's offsets are signed.
const AdjustmentRow rProgressAdjustments[] = {
    adjustNumber<rProgressKit, &RProgressRecord::promptNum_X, &RProgressRecord::promptNum_Y,
                 &RProgressRecord::alignment, rProgress_DialogPicture, dialogNumberPicture>()
        .inMode(2)
        .handsBack(rProgressNumberRows),
};

const KindFunctions rProgressFunctions =
    KindRoles<rProgressKit>()
        .flashRecord<rProgress_FlashRecord>()
        .varControlLine<rProgress_VarControlLine>()
        .pictureUse<rProgressPictures>()
        .fontUse<rProgressFontUse>()
        .addressSpans<rProgressAddressSpans>()
        .pasteWriteAddress<&RProgressRecord::writeAddr>()
        .variableListRows<rProgress_VariableListRows>()
        .headerAddress<&RProgressRecord::writeAddr>()
        .serialCommandRows<shortStartValueRows<&RProgressRecord::defaultValue, &RProgressRecord::writeAddr>>()
        .functions();
} // namespace

// The one address word has to match the span of 1 in rProgressAddressSpans. The resize rule holds
// while either picture is set, a wider condition than ringPreview's for Apply, which asks for the
// background. Field names are given here as text, so renaming a field does not fail the build.
const WidgetKind rProgressKind =
    WidgetKind("rProgress", "RingProgress")
        .slotTable(rProgressCapacity, rProgressWidgets, rProgressSelected)
        .takesAddressWords(1)
        .limitMessage("New rProgress id is over the maximum")
        .restoreError("Error RProg index:")
        .labelTables(&rProgressPropertyLabels, &rProgressPropertyLabelsOlder)
        .roles(&rProgressFunctions)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::display(5).host(4))
        .resizeRules(ResizeRules(ResizeRule::Sized).whileEitherSet("foreground", "background"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .headerDefine("_RPROGRESS_PAGE")
        .adjustments(rProgressAdjustments);

// --- Pictures -----------------------------------------------------------------

// As the module's sector: from startAngle by the value's share of min..max (value / range would ignore min).
int rProgress_ValueToAngleSpan(const RProgressRecord &r)
{
    // Keeps a zero range out of the division below; equal or reversed limits give the start angle
    // itself.
    if (r.maxValue <= r.minValue) return r.startAngle;
    const int32_t sweep = int32_t(r.finalAngle) - r.startAngle;
    // Multiplying before dividing keeps the share from being cut to 0 in whole numbers. With
    // angles 30 to 330, limits -50..50 and value 0, this is 30 + 300 * 50 / 100 = 180. The result
    // is the end angle, startAngle included, not the width of the sector. With finalAngle below
    // startAngle the sweep is negative and the angle runs downwards.
    return r.startAngle + sweep * (int32_t(r.defaultValue) - r.minValue) / (int32_t(r.maxValue) - r.minValue);
}

QString rProgress_NumberText(const RProgressRecord &r)
{
    // Text and picture both start from gaugeNumberOf, so they describe the same number.
    return gaugeNumberText(gaugeNumberOf(r));
}

QImage rProgress_DialogNumberPicture(const RProgressRecord &r, const QString &projectFolder)
{
    return gaugeNumberPicture(gaugeNumberOf(r), kit::projectFolderOr(projectFolder));
}

QImage rProgress_Paint(const RProgressRecord &r, const QString &projectFolder)
{
    const QString folder = kit::projectFolderOr(projectFolder);
    QImage preview = ringGaugePicture(iconFilePicture(folder, r.background), iconFilePicture(folder, r.foreground),
                                      rProgress_ValueToAngleSpan(r), QSize(r.W, r.H));
    // Drawn into the finished ring, so that the number lies on top of it. The anchor is passed as
    // the record holds it, relative to the widget's corner.
    drawGaugeNumber(preview, rProgress_DialogNumberPicture(r, folder), r.promptNum_X, r.promptNum_Y, r.alignment);
    return preview;
}

QImage rProgress_DialogPicture(const RProgressRecord &r, const QString &projectFolder)
{
    const QImage background = iconFilePicture(projectFolder, r.background);
    // The ring is built on the background here: without it there is no picture, even when the
    // foreground is named.
    if (background.isNull()) return QImage();
    return ringDialogPicture(background, iconFilePicture(projectFolder, r.foreground));
}

// --- Flash record and exports ---------------------------------------------------

int rProgress_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = RProgressLayout;
    // Stops the build when the header's size and the layout's differ.
    static_assert(L::size == rProgressRecordBytes, "the ring's record size");
    const RProgressRecord r = rProgress_FromCfgLine(line);
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    // The number's anchor has no size, so it is turned as a point and not through screenRect. Its
    // offsets are first added to the widget's corner: X 100 and promptNum_X 60 give 160 before
    // turning.
    const ScreenPoint anchor =
        rotatePointForScreen(ScreenPoint{uint16_t(r.X + r.promptNum_X), uint16_t(r.Y + r.promptNum_Y)},
                             rotatePanelWidth, rotatePanelHeight, screenRotation);
    bytes.put(L::writeAddr, r.writeAddr).put(L::x, at.x).put(L::y, at.y);
    bytes.put(L::foreground, iconNumberOf(r.foreground)).put(L::background, iconNumberOf(r.background));
    bytes.put(L::minValue, r.minValue).put(L::maxValue, r.maxValue);
    bytes.put(L::startAngle, uint16_t(r.startAngle)).put(L::finalAngle, uint16_t(r.finalAngle));
    bytes.put(L::promptNum_X, anchor.x).put(L::promptNum_Y, anchor.y);
    bytes.put(L::integerDigit, r.integerDigit).put(L::decimalDigit, r.decimalDigit);
    bytes.put(L::alignment, uint8_t(horizontalAlignmentIndex(r.alignment)));
    bytes.put(L::fontID, uint8_t(r.fontID)).put(L::fontColor, flashColour(r.fontColor));
    bytes.put(L::firstIcon, iconNumberOf(r.firstIcon)).put(L::lastIcon, iconNumberOf(r.lastIcon));
    // This is the index that rProgressFontUse compares with fontDigits, so a font is collected
    // exactly for the records that store that mode here.
    bytes.put(L::digitDisplayMode, uint8_t(digitModeIndex(r.digitDisplayMode)));
    bytes.put(L::pairingLink, r.pairingLink);
    out.bytes(record);

    // A variable of 0xFFFF is none; any other that lies past the image is
    // reported rather than dropped unseen.
    if (r.writeAddr != 0xFFFF) putInitialValue(r.objectName, r.writeAddr, static_cast<uint16_t>(r.defaultValue));
    putRecordBlock(r.objectName, r.parameterAddr, L::blockLead, record, L::blockBytes,
                   ": RingTouch parameterAddr + datas are more than Max value");
    return L::size;
}

QString rProgress_VarControlLine(const RProgressRecord &r)
{
    QString head = r.objectName;
    head.replace(QLatin1String("rProgress"), QLatin1String("rtouch"));
    LineWriter line(head);
    line.add(toHexText(r.writeAddr, 4));
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line.add(toDecimalText(side));
    // The empty text and the two zeros hold places for which the ring has no values; fields are
    // known by position, so they cannot be dropped.
    line.add(r.foreground).add(r.background).add(QString()).add(QStringLiteral("0")).add(QStringLiteral("0"));
    for (const int16_t value : {r.minValue, r.maxValue, r.defaultValue, r.startAngle, r.finalAngle})
        line.add(toDecimalText(value));
    // These values get a loop of their own because promptNum_X and promptNum_Y are unsigned: as
    // int16_t, 40000 would turn into -25536. The int casts give the braced list the single type it
    // needs.
    for (const int value : {int(r.promptNum_X), int(r.promptNum_Y), int(r.integerDigit), int(r.decimalDigit)})
        line.add(toDecimalText(value));
    line.add(r.alignment).add(toDecimalText(r.fontID)).add(toHexText(r.fontColor, 6));
    line.add(r.firstIcon).add(r.lastIcon).add(r.digitDisplayMode).add(r.name);
    line.add(QStringLiteral("Disable")).add(QStringLiteral("Disable"));
    // Four hex digits from the record, where the progress bar writes a fixed "0xFFFF".
    line.add(toHexText(r.pairingLink, 4)).add(toDecimalText(r.lock));
    return line.widgetLine();
}

void rProgress_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const RProgressRecord r = rProgress_FromCfgLine(line);
    // "34" is plain text, independent of RProgressLayout, so a change of the block's size has to
    // be entered here too.
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), QStringLiteral("2"), hexCell(r.parameterAddr), QStringLiteral("34")});
}
