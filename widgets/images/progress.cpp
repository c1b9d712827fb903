// The progress kind: progress bars.
#include "widgets/images/progress.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/progress.h"
#include "foundation/pictures.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QPainter>
#include <algorithm>

// Carries a progress bar from its page-file line to the canvas, the flash image and the exports.
// progressFields maps the line's fields and the table rows onto a ProgressRecord, and progressKit
// joins that table with the hooks and the shared progressEditRecord. progressKind offers the
// result to code that works on kinds in general, through progressFunctions. The flash and
// variable-list exports parse a line first, so they see limits already put in order by afterRead;
// the painting functions and progress_VarControlLine take a record as it is.
ProgressRecord progressEditRecord;

namespace {

// The bar is placed in the dialog over its background; without one there is
// nothing to place it on.
constexpr FieldSpec barPlacement(FieldSpec f)
{
    return f.opensAdjustment(":sIcon").openedWhile(fieldIsSet<&ProgressRecord::background>);
}

// --- Field table: the line's 16 fields in order ----------------------------

const FieldSpec progressFields[] = {
    field<&ProgressRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&ProgressRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&ProgressRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&ProgressRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&ProgressRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&ProgressRecord::H>(LineForm::Decimal).row(6, "H"),
    barPlacement(field<&ProgressRecord::bar_X>(LineForm::Decimal).row(7, "bar_X")),
    barPlacement(field<&ProgressRecord::bar_Y>(LineForm::Decimal).row(8, "bar_Y")),
    field<&ProgressRecord::direction>(LineForm::Text).row(9, "direction").opens(OptionMenu::BarDirection),
    field<&ProgressRecord::barIcon>(LineForm::Text).row(10, "barIcon").opensPicture("Icon"),
    field<&ProgressRecord::minValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon).row(11, "minValue"),
    field<&ProgressRecord::maxValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon)
        .emptyIs(100)
        .row(12, "maxValue"),
    field<&ProgressRecord::defaultValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon).row(13, "defaultValue"),
    field<&ProgressRecord::background>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(14, "background")
        .opensPicture("Icon"),
    field<&ProgressRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&ProgressRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// --- Specials ---------------------------------------------------------------

void afterRead(ProgressRecord &r)
{
    // The swap has to come before the clamp, which needs minValue <= maxValue. With min 50, max 10
    // and start 30, swapping first gives 10..50 and keeps 30; clamping against the unswapped
    // limits would give 50.
    if (r.minValue > r.maxValue) std::swap(r.minValue, r.maxValue);
    r.defaultValue = std::max(r.minValue, std::min(r.maxValue, r.defaultValue));
}

bool hasBar(const ProgressRecord &r)
{
    return !r.barIcon.isEmpty();
}

// The canvas shows the preview only while the bar picture is named.
QImage progressPreview(ProgressRecord &r, PreviewPurpose, bool *)
{
    // progress_Paint would also draw a background alone; the test holds that back, and the null
    // image says there is no preview.
    return hasBar(r) ? progress_Paint(r) : QImage();
}

KindHooks<ProgressRecord> progressHooks()
{
    KindHooks<ProgressRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = [](ProgressRecord &r, const QVariant &) {
        // progressKind is defined further down, after progressKit. Reading addressWords inside the
        // lambda puts the read off until a bar is made, instead of doing it while the hooks are
        // being built.
        r.writeAddr = takeWriteAddress(progressKind.addressWords);
    };
    h.preview = progressPreview;
    h.previewCondition = hasBar;
    return h;
}

// The icon check marks both pictures for the encoder's choice of format.
PictureUse progressPictures(const ProgressRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.background, r.barIcon};
    return use;
}

// The next free write address: the block's 20 bytes (lead and payload) take
// 10 words; the value one.
AddressSpans progressAddressSpans(const ProgressRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(ProgressLayout::blockBytes)}, AddressSpan{r.writeAddr, 1}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<ProgressRecord> progressKit(progressKind, progressEditRecord, progressFields, progressHooks());

namespace {
// The bar over its background; the answer comes back into rows 7 and 8.
const AdjustHandBack progressBarRows[] = {signedRow<progressKit, &ProgressRecord::bar_X>(7),
                                          signedRow<progressKit, &ProgressRecord::bar_Y>(8)};
// Rows 7 and 8 above have to stay the rows that progressFields gives bar_X and bar_Y, or the
// dialog's answer lands in other cells.
const AdjustmentRow progressAdjustments[] = {
    adjustIconPicture<progressKit, &ProgressRecord::bar_X, &ProgressRecord::bar_Y, &ProgressRecord::barIcon,
                      progress_DialogPicture>()
        .marked("sIcon")
        .handsBack(progressBarRows),
};

const KindFunctions progressFunctions =
    KindRoles<progressKit>()
        .flashRecord<progress_FlashRecord>()
        .varControlLine<progress_VarControlLine>()
        .pictureUse<progressPictures>()
        .addressSpans<progressAddressSpans>()
        .pasteWriteAddress<&ProgressRecord::writeAddr>()
        .variableListRows<progress_VariableListRows>()
        .headerAddress<&ProgressRecord::writeAddr>()
        .serialCommandRows<shortStartValueRows<&ProgressRecord::defaultValue, &ProgressRecord::writeAddr>>()
        .functions();
} // namespace

// The one address word is what newDefaults draws for a new bar, and it has to match the span of 1
// that progressAddressSpans reports for writeAddr. The resize rule names barIcon as text, so the
// compiler will not notice if the field is renamed.
const WidgetKind progressKind = WidgetKind("progress", "Progress")
                                    .slotTable(progressCapacity, progressWidgets, progressSelected)
                                    .takesAddressWords(1)
                                    .limitMessage("New Progress id is over the maximum")
                                    .restoreError("Error Progress index:")
                                    .labelTables(&progressPropertyLabels)
                                    .roles(&progressFunctions)
                                    .canvasRules(picturedCanvas)
                                    .compiled(KindBuild::display(9))
                                    .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("barIcon"))
                                    .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
                                    .headerDefine("_PROGRESS_PAGE")
                                    .adjustments(progressAdjustments);

// --- Pictures -----------------------------------------------------------------

QImage progress_Paint(const ProgressRecord &r)
{
    const QImage background = iconFilePicture(projectDir, r.background);
    const QImage bar = iconFilePicture(projectDir, r.barIcon);
    QSize size(r.W, r.H);
    // A picture that failed to load has width 0 and falls through to the next choice. With W x H
    // of 300 x 50, a 200 x 40 background and a 180 x 20 bar, the preview is 200 x 40.
    if (background.width() >= 1) size = background.size();
    else if (bar.width() > 0) size = bar.size();
    QImage preview = blankPreview(size.width(), size.height());
    // QPainter cannot paint on a null image, so this test has to come before it is opened.
    if (preview.isNull()) return preview;
    QPainter p(&preview);
    if (background.width() > 0) p.drawImage(0, 0, background);
    if (bar.width() > 0) {
        // Each axis is judged alone: in a 200 x 40 preview, a 180 x 40 bar with bar_X 10 and bar_Y
        // 5 is drawn at (10, 0), since its height leaves no room to shift.
        const int x = preview.width() > bar.width() ? r.bar_X : 0;
        const int y = preview.height() > bar.height() ? r.bar_Y : 0;
        p.drawImage(x, y, bar);
    }
    return preview;
}

QImage progress_DialogPicture(const ProgressRecord &r, const QString &projectFolder)
{
    return iconBackgroundPicture(projectFolder, r.background, r.W, r.H);
}

// --- Flash record and exports ---------------------------------------------------

int progress_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = ProgressLayout;
    // Ties the size given in the header to the layout, so a change to one alone stops the build.
    static_assert(L::size == progressRecordBytes, "the progress bar's record size");
    const ProgressRecord r = progress_FromCfgLine(line);
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    // Only the bar's size is read; a bar that cannot be read counts 20 x 20.
    const QImage picture = iconPicture(r.barIcon);
    const QSize barSize = picture.isNull() ? placeholderPicture().size() : picture.size();
    // bar_X and bar_Y are relative to the widget, while the record holds screen positions: X 100
    // and bar_X 12 give 112 before turning. The size goes in as well because the corner that ends
    // up top left on a turned screen depends on it.
    const ScreenRect bar = screenRect(QRect(r.X + r.bar_X, r.Y + r.bar_Y, barSize.width(), barSize.height()));
    const ScreenRect widget = screenRect(QRect(r.X, r.Y, r.W, r.H));
    bytes.put(L::writeAddr, r.writeAddr).put(L::barX, bar.x).put(L::barY, bar.y);
    bytes.put(L::barIcon, iconNumberOf(r.barIcon)).put(L::direction, screenDirection(r.direction));
    bytes.put(L::maxValue, r.maxValue).put(L::minValue, r.minValue);
    bytes.put(L::x, widget.x).put(L::y, widget.y).put(L::background, iconNumberOf(r.background));
    // The record is complete here: the same bytes go to the display data and into the parameter
    // block below. The start value is passed as its 16-bit pattern, so -5 becomes 0xFFFB.
    out.bytes(record);

    // A variable of 0xFFFF is none; any other that lies past the image is
    // reported rather than dropped unseen.
    if (r.writeAddr != 0xFFFF) putInitialValue(r.objectName, r.writeAddr, static_cast<uint16_t>(r.defaultValue));
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), record, L::blockBytes,
                   ": Progress parameterAddr + datas are more than Max value");
    return L::size;
}

QString progress_VarControlLine(const ProgressRecord &r)
{
    QString head = r.objectName;
    head.replace(QLatin1String("progress"), QLatin1String("slider"));
    LineWriter line(head);
    line.add(toHexText(r.writeAddr, 4));
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line.add(toDecimalText(side));
    for (int i = 0; i < 4; ++i) line.add(QStringLiteral("0"));
    // Fields are told apart by position alone, so this order and the placeholders around it have
    // to stay.
    for (const int16_t value : {r.minValue, r.maxValue, r.defaultValue, r.bar_X, r.bar_Y})
        line.add(toDecimalText(value));
    line.add(r.barIcon).add(QString()).add(r.background).add(r.direction).add(r.name);
    // A ProgressRecord has no pairing link; the fixed "0xFFFF" fills the place where
    // rProgress_VarControlLine writes one.
    line.add(QStringLiteral("Disable")).add(QStringLiteral("Disable")).add(QStringLiteral("0xFFFF"));
    line.add(toDecimalText(r.lock));
    return line.widgetLine();
}

void progress_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const ProgressRecord r = progress_FromCfgLine(line);
    // "2" and "19" are written out, not taken from ProgressLayout, so a change of the block's size
    // has to be carried over here by hand. The row is appended, and the touch list stays as it
    // was.
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), QStringLiteral("2"), hexCell(r.parameterAddr), QStringLiteral("19")});
}
