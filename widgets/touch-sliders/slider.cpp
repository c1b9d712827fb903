// The slider kind: slider bars.
#include "widgets/touch-sliders/slider.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/slider.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QPainter>
#include <algorithm>

// Reads, edits, draws and compiles slider bars. The field table turns a page-file line into a
// SliderRecord and back, and afterRead puts the limits in order on each read. The kit joins table,
// hooks and sliderEditRecord, while the kind row and its roles offer the same functions to the
// canvas, the property table, the exports and the flash build. The flash record and the CSV row
// parse the line afresh, whereas the previews draw a record handed to them. drawSlider serves both
// the canvas preview and the touch-area dialog, so the two place bar and button alike.
SliderRecord sliderEditRecord;

namespace {

// --- Field table: the line's 21 fields in order ----------------------------

const FieldSpec sliderFields[] = {
    field<&SliderRecord::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
    field<&SliderRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&SliderRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&SliderRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&SliderRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&SliderRecord::touch_X>(LineForm::Decimal).row(6, "touch_X").opensAdjustment(":touch"),
    field<&SliderRecord::touch_Y>(LineForm::Decimal).row(7, "touch_Y").opensAdjustment(":touch"),
    field<&SliderRecord::touch_W>(LineForm::Decimal).row(8, "touch_W").opensAdjustment(":touch"),
    field<&SliderRecord::touch_H>(LineForm::Decimal).row(9, "touch_H").opensAdjustment(":touch"),
    field<&SliderRecord::minValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon).row(10, "minValue"),
    field<&SliderRecord::maxValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon)
        .emptyIs(100)
        .row(11, "maxValue"),
    field<&SliderRecord::defaultValue>(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon).row(12, "defaultValue"),
    field<&SliderRecord::bar_X>(LineForm::Decimal).row(13, "bar_X").opensAdjustment(":sIcon"),
    field<&SliderRecord::bar_Y>(LineForm::Decimal).row(14, "bar_Y").opensAdjustment(":sIcon"),
    field<&SliderRecord::barIcon>(LineForm::Text).row(15, "barIcon").opensPicture("Icon"),
    field<&SliderRecord::slideButton>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(16, "slideButton")
        .opensPicture("Icon"),
    field<&SliderRecord::background>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(17, "background")
        .opensPicture("Icon"),
    field<&SliderRecord::direction>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(18, "direction")
        .opens(OptionMenu::BarDirection),
    field<&SliderRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&SliderRecord::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(19, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&SliderRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};
// Zero-based place in sliderFields: writeAddr is 0, name 18, lock 20. A field inserted earlier in
// the table moves it.
constexpr int reportToHostField = 19;

// --- Specials ---------------------------------------------------------------

void afterRead(SliderRecord &r)
{
    // min + 1 would wrap to -32768 and put the maximum below the minimum.
    if (r.minValue == 32767) r.minValue = 32766;
    // Equal limits are spread too: 50 and 50 become 50 and 51. The clamp below needs this order,
    // and travelOf then divides by at least 1.
    if (r.maxValue <= r.minValue) r.maxValue = static_cast<int16_t>(r.minValue + 1);
    r.defaultValue = std::max(r.minValue, std::min(r.maxValue, r.defaultValue));
}

// A tiny slider keeps a touch area of at least one pixel each way.
uint16_t touchSide(int side)
{
    // The subtraction runs in int, so a side of 4 gives -6 and then 1; in 16 bits it would wrap to
    // 65530. A side of 200 gives 190.
    return static_cast<uint16_t>(std::max(side - 10, 1));
}

// Needs W and H filled in beforehand, since the touch area is cut from them.
void newDefaults(SliderRecord &r, const QVariant &)
{
    // Takes as many words as the kind row states in takesAddressWords, so consecutive new sliders
    // get separate variables.
    r.writeAddr = takeWriteAddress(sliderKind.addressWords);
    // With touchSide's 10 less, a margin of 5 stays on both sides: W 100 gives touch columns 5 to
    // 94.
    r.touch_X = 5;
    r.touch_Y = 5;
    r.touch_W = touchSide(r.W);
    r.touch_H = touchSide(r.H);
}

// Tests the name alone, not whether the file can be read. It is both the hook's previewCondition
// and canvasPreview's own test, so the two cannot disagree.
bool hasBar(const SliderRecord &r)
{
    return !r.barIcon.isEmpty();
}

// The canvas shows the preview only while the bar picture is named.
QImage canvasPreview(SliderRecord &r, PreviewPurpose, bool *)
{
    return hasBar(r) ? slider_Paint(r, projectDir) : QImage();
}

KindHooks<SliderRecord> sliderHooks()
{
    KindHooks<SliderRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = newDefaults;
    h.preview = canvasPreview;
    h.previewCondition = hasBar;
    // The two extra fields go in right after reportToHost, which leaves lock as the last field.
    h.varControlAfter = reportToHostField;
    h.varControlFields = "Enable,0xFFFF";
    return h;
}

// The icon check marks the three pictures for the encoder's choice of format.
PictureUse sliderPictures(const SliderRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.background, r.barIcon, r.slideButton};
    return use;
}

// The next free write address counts the value's one word.
AddressSpans sliderAddressSpans(const SliderRecord &r)
{
    // The 1 has to agree with takesAddressWords(1) in the kind row, or new addresses and counted
    // addresses drift apart.
    return {AddressSpan{r.writeAddr, 1}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<SliderRecord> sliderKit(sliderKind, sliderEditRecord, sliderFields, sliderHooks());

namespace {
// The touch area over the slider's picture, the bar picture over its
// background; either answer writes all six rows back.
const AdjustHandBack sliderHandBack[] = {
    unsignedRow<sliderKit, &SliderRecord::touch_X>(6), unsignedRow<sliderKit, &SliderRecord::touch_Y>(7),
    unsignedRow<sliderKit, &SliderRecord::touch_W>(8), unsignedRow<sliderKit, &SliderRecord::touch_H>(9),
    unsignedRow<sliderKit, &SliderRecord::bar_X>(13),  unsignedRow<sliderKit, &SliderRecord::bar_Y>(14),
};
// The marks are the words the field table passes to opensAdjustment, without the colon. The touch
// area is set over the drawn slider, the bar over the background alone, so that the bar being
// moved is not already in the picture beneath it.
const AdjustmentRow sliderAdjustments[] = {
    adjustRectangle<sliderKit, &SliderRecord::touch_X, &SliderRecord::touch_Y, &SliderRecord::touch_W,
                    &SliderRecord::touch_H, slider_DialogPicture>()
        .marked("touch")
        .handsBack(sliderHandBack),
    adjustIconPicture<sliderKit, &SliderRecord::bar_X, &SliderRecord::bar_Y, &SliderRecord::barIcon,
                      slider_DialogIconPicture>()
        .marked("sIcon")
        .handsBack(sliderHandBack),
};

const KindFunctions sliderFunctions =
    KindRoles<sliderKit>()
        .flashRecord<slider_FlashRecord>()
        .addressSpans<sliderAddressSpans>()
        .pictureUse<sliderPictures>()
        .pasteWriteAddress<&SliderRecord::writeAddr>()
        .variableListRows<slider_VariableListRows>()
        .headerAddress<&SliderRecord::writeAddr>()
        .serialCommandRows<shortStartValueRows<&SliderRecord::defaultValue, &SliderRecord::writeAddr>>()
        .varControlRereads()
        .functions();
} // namespace

// Canvas, apply and resize rules all hang on the bar picture: IfCondition goes through hasBar,
// whileSet names the same field. A change to when the preview shows has to reach each of them.
const WidgetKind sliderKind =
    WidgetKind("slider", "Slider")
        .slotTable(sliderCapacity, sliderWidgets, sliderSelected)
        .takesAddressWords(1)
        .limitMessage("New Slider id is over the maximum")
        .restoreError("Error Slider index:")
        .touchKind()
        .labelTables(&sliderPropertyLabels)
        .roles(&sliderFunctions)
        .canvasRules(CanvasRules().selection(PreviewRule::IfCondition, LockedLook::StyleAlways))
        .compiled(KindBuild::touch(9))
        .resizeRules(ResizeRules(ResizeRule::SizedWithField).whileSet("barIcon").sizeWhileSet("background"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .headerDefine("_SLIDER_PAGE")
        .adjustments(sliderAdjustments);

// The list for display rows stays unnamed and untouched, as a slider is a touch kind.
void slider_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const SliderRecord r = slider_FromCfgLine(line);
    touchRows << variableListRow(pagePosition, r.objectName, r.name,
                                 {hexCell(r.writeAddr), QStringLiteral("2"), blankCell, blankCell});
}

// --- Flash record ---------------------------------------------------------------

int slider_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = SliderLayout;
    // Ties the size promised in the header to the layout, so changing one without the other stops
    // the build.
    static_assert(L::size == sliderFlashBytes, "the slider's record size");
    const SliderRecord r = slider_FromCfgLine(line);
    // Taken before the head is written, so the returned count includes it.
    const int start = out.position();
    putTouchHead(out, L::code, r.reportToHost == QLatin1String("Enable"), TouchHead::lengthOf(L::size));

    // Only the bar is read, for its size; one that cannot be read counts 20 x 20.
    const QImage bar = iconPicture(r.barIcon);
    const QSize barSize = bar.isNull() ? placeholderPicture().size() : bar.size();
    // The bar's size matters although only a corner is stored: once the screen is turned, another
    // corner of the bar becomes its top left.
    const ScreenRect barRect = screenRect(QRect(r.X + r.bar_X, r.Y + r.bar_Y, barSize.width(), barSize.height()));
    out.put(L::barX, barRect.x).put(L::barY, barRect.y).put(L::barIcon, iconNumberOf(r.barIcon));
    out.put(L::writeAddr, r.writeAddr);
    // touch_X and touch_Y are relative to the widget, so X 100 with touch_X 5 starts at 105 before
    // turning.
    const ScreenCorners touch = screenCorners(QRect(r.X + r.touch_X, r.Y + r.touch_Y, r.touch_W, r.touch_H));
    out.put(L::touchX1, touch.x1).put(L::touchY1, touch.y1).put(L::touchX2, touch.x2).put(L::touchY2, touch.y2);
    out.put(L::slideButton, iconNumberOf(r.slideButton));
    // Turned like the coordinates; the preview, drawn unturned, uses directionIndex instead.
    out.put(L::direction, screenDirection(r.direction));
    out.put(L::maxValue, r.maxValue).put(L::minValue, r.minValue);
    const ScreenRect widget = screenRect(QRect(r.X, r.Y, r.W, r.H));
    out.put(L::widgetX, widget.x).put(L::widgetY, widget.y).put(L::background, iconNumberOf(r.background));

    // The cast keeps the 16-bit pattern of a negative start value: -1 is stored as 0xFFFF.
    putInitialValue(r.objectName, r.writeAddr, static_cast<uint16_t>(r.defaultValue));
    return out.position() - start;
}

// --- Pictures -----------------------------------------------------------------

namespace {

struct SliderPictures {
    QImage background, bar, button;
};

// The braces fill SliderPictures by position, so this order must match its members.
SliderPictures loadPictures(const SliderRecord &r, const QString &projectFolder)
{
    return {iconFilePicture(projectFolder, r.background), iconFilePicture(projectFolder, r.barIcon),
            iconFilePicture(projectFolder, r.slideButton)};
}

// The button's travel from the minimum's end along a bar of span pixels
// (bar length less button length).
int64_t travelOf(const SliderRecord &r, int64_t span)
{
    const int64_t range = int64_t(r.maxValue) - r.minValue;
    // A record that did not come through the reader may hold limits out of order.
    if (r.defaultValue <= r.minValue || range <= 0) return 0;
    // Multiplied before dividing, in 64 bits, to keep precision without overflow. Limits 0 and
    // 100, value 25 and span 180 give 45; fractions are cut off.
    return (int64_t(r.defaultValue) - r.minValue) * span / range;
}

// Background, bar and button drawn on picture; the layout by its shape.
void drawSlider(QImage &picture, const SliderRecord &r, const SliderPictures &p)
{
    QPainter painter(&picture);
    if (!p.background.isNull()) painter.drawImage(0, 0, p.background);
    painter.drawImage(int(r.bar_X), int(r.bar_Y), p.bar);
    // The direction only picks the end to measure from. The picture's shape picks the axis, and a
    // square counts as wide.
    const int d = directionIndex(r.direction);
    // Centred across the bar: integer halves toward zero, either way round.
    if (picture.width() >= picture.height()) {
        // Without a button, the background and bar already drawn remain.
        if (p.button.width() < 1) return;
        const int64_t span = int64_t(p.bar.width()) - p.button.width();
        const int64_t travel = travelOf(r, span);
        // With bar_X 10, span 180 and travel 45, index 0 puts the button at 55; any other index
        // measures from the right end and gives 145.
        const int64_t x = r.bar_X + (d == 0 ? travel : span - travel);
        // A button taller than the bar sticks out above it: heights 20 and 31 give -11 / 2 = -5.
        const int64_t y = r.bar_Y + (int64_t(p.bar.height()) - p.button.height()) / 2;
        painter.drawImage(QPoint(int(x), int(y)), p.button);
    } else {
        if (p.button.height() < 1) return;
        const int64_t span = int64_t(p.bar.height()) - p.button.height();
        const int64_t travel = travelOf(r, span);
        const int64_t x = r.bar_X + (int64_t(p.bar.width()) - p.button.width()) / 2;
        // Index 2 has the minimum at the top; any other index starts at the bottom and moves up as
        // the value grows.
        const int64_t y = r.bar_Y + (d == 2 ? travel : span - travel);
        painter.drawImage(QPoint(int(x), int(y)), p.button);
    }
}

} // namespace

QImage slider_Paint(const SliderRecord &r, const QString &projectFolder)
{
    const SliderPictures p = loadPictures(r, projectFolder);
    // Without a background the canvas grows to hold the bar: W x H of 200 x 40 with a 220 x 30 bar
    // gives 220 x 40.
    const QSize size = p.background.width() >= 1
                           ? p.background.size()
                           : QSize(std::max<int>(r.W, p.bar.width()), std::max<int>(r.H, p.bar.height()));
    QImage picture = blankPreview(size.width(), size.height());
    if (picture.isNull()) return picture;
    drawSlider(picture, r, p);
    // A picture takes one active painter at a time; drawSlider's own ended when it returned.
    QPainter painter(&picture);
    const QColor shade(0, 0, 0, 50);
    // The pen straddles the edge, so the shade reaches about 2 pixels past the touch area, with a
    // darker frame where pen and fill overlap.
    painter.setPen(QPen(shade, 4));
    painter.setBrush(shade);
    // A QRect built from two points includes both, hence the - 1: touch_X 5 with touch_W 190
    // covers columns 5 to 194.
    painter.drawRect(
        QRect(QPoint(r.touch_X, r.touch_Y), QPoint(int(r.touch_X) + r.touch_W - 1, int(r.touch_Y) + r.touch_H - 1)));
    return picture;
}

QImage slider_DialogPicture(const SliderRecord &r, const QString &projectFolder)
{
    const SliderPictures p = loadPictures(r, projectFolder);
    // Unlike slider_Paint, a bar larger than W x H does not enlarge this picture; what lies
    // outside is cut off.
    const QSize size = p.background.width() >= 1 ? p.background.size() : QSize(r.W, r.H);
    QImage picture = blankPreview(size.width(), size.height());
    if (!picture.isNull()) drawSlider(picture, r, p);
    return picture;
}

// Neither bar nor button is drawn, and the value plays no part here.
QImage slider_DialogIconPicture(const SliderRecord &r, const QString &projectFolder)
{
    return iconBackgroundPicture(projectFolder, r.background, r.W, r.H);
}
