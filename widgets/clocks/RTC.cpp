// The RTC kind: digital clocks.
#include "widgets/clocks/RTC.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/RTC.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "widgets/iconrun.h"
#include "widgets/slottables.h"

#include <QPainter>
#include <QVector>

// Describes the digital clock to the widget framework and turns its page-file line into a canvas
// label, a preview picture, device records and a CSV row. The field table maps the line to
// RTCRecord, the hooks supply the label text and preview, RTCKit joins the two, and RTCKind lists
// the resulting functions beside the kind's rules. For the preview, the display format becomes a
// code, the code a sequence of glyph steps, and the steps a strip of pictures. The record writers
// also depend on the shared edition and screen rotation.
RTCRecord RTCEditRecord;

namespace {

// --- Field table: the line's 12 fields in order ----------------------------

const FieldSpec RTCFields[] = {
    field<&RTCRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&RTCRecord::parameterLength>(LineForm::Decimal).keptWithoutRow(),
    field<&RTCRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&RTCRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&RTCRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&RTCRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&RTCRecord::firstIcon>(LineForm::Text).row(6, "firstIcon").opensPicture("Icon", IconEnd::First, "lastIcon"),
    field<&RTCRecord::lastIcon>(LineForm::Text).row(7, "lastIcon").opensPicture("Icon", IconEnd::Last, "firstIcon"),
    field<&RTCRecord::displayFormat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(8, "displayFormat")
        .opens(OptionMenu::DateTimeFormat)
        .mayHoldColons(), // "HH:MM:SS"
    field<&RTCRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&RTCRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon).newerOnly(),
    field<&RTCRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// One test for both the preview hook and the condition registered with it, so the two can't
// disagree on whether a clock shows pictures or text.
const auto bothPicturesSet = kit::textsSet<&RTCRecord::firstIcon, &RTCRecord::lastIcon>;

// Restoring and applying both come through here, so a label follows the same pattern after loading
// as after an edit; a new clock uses code 0 directly.
QString formatText(const RTCRecord &r)
{
    return RTC_MakeDateTimePattern(rtcFormatIndex(r.displayFormat));
}

// Without both pictures the label shows the date and time as text.
QImage RTCPreview(RTCRecord &r, PreviewPurpose, bool *)
{
    return bothPicturesSet(r) ? RTC_Paint(r) : QImage();
}

KindHooks<RTCRecord> RTCHooks()
{
    KindHooks<RTCRecord> h;
    h.newText = [](const RTCRecord &) { return RTC_MakeDateTimePattern(0); };
    h.restoreText = formatText;
    h.appliedText = formatText;
    h.preview = RTCPreview;
    h.previewCondition = bothPicturesSet;
    return h;
}

PictureUse RTCPictures(const RTCRecord &r)
{
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Rtc);
}

// The next free write address: the block fills five words.
AddressSpans RTCAddressSpans(const RTCRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(RTCLayoutBase::blockBytes)}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<RTCRecord> RTCKit(RTCKind, RTCEditRecord, RTCFields, RTCHooks());

namespace {
const KindFunctions RTCFunctions = KindRoles<RTCKit>()
                                       .flashRecord<RTC_FlashRecord>()
                                       .vicePageRecord<RTC_VicePageRecord>()
                                       .pictureUse<RTCPictures>()
                                       .addressSpans<RTCAddressSpans>()
                                       .variableListRows<RTC_VariableListRows>()
                                       .functions();
} // namespace

// The kit above can name this object before its definition because the header declares it. The two
// names in whileBothSet repeat the fields tested by bothPicturesSet, so a renamed picture field
// must change in both places.
const WidgetKind RTCKind = WidgetKind("RTC", "RTC")
                               .slotTable(RTCCapacity, RTCWidgets, RTCSelected)
                               .limitMessage("New RTC id is over the maximum")
                               .restoreError("Error edit index:")
                               .labelTables(&RTCPropertyLabels, &RTCPropertyLabelsOlder)
                               .roles(&RTCFunctions)
                               .canvasRules(picturedCanvas)
                               .compiled(KindBuild::display(9).pairs(ViceRule::Reserialised))
                               .resizeRules(ResizeRules(ResizeRule::Sized).whileBothSet("firstIcon", "lastIcon"))
                               .applyRules(ApplyRules().redraws(PreviewRule::IfCondition))
                               .withoutSerialCommandRows();

void RTC_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const RTCRecord r = RTC_FromCfgLine(line);
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {blankCell, blankCell, hexCell(r.parameterAddr), QStringLiteral("9")});
}

// --- Canvas text ----------------------------------------------------------------

QString RTC_DateTimeText(int formatCode, const QDateTime &at)
{
    static const char *const patterns[] = {
        "yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd", "yyyy/MM", "MM/dd", "hh:mm:ss", "hh:mm", "mm:ss", "ddd"};
    int code = formatCode;
    // Folding 8 to 11 onto 0 to 3 has to come before the range check, which would otherwise turn
    // all four into 0. Code 10 becomes 2 and gives "yyyy/MM"; 12 or -1 falls back to 0.
    if (code >= 8 && code <= 11) code -= 8;
    if (code < 0 || code > 7) code = 0;
    return at.toString(QString::fromLatin1(patterns[code]));
}

QString RTC_MakeDateTimePattern(int formatCode)
{
    return RTC_DateTimeText(formatCode, QDateTime::currentDateTime());
}

// --- Preview ------------------------------------------------------------------

namespace {

// Glyph numbers of the set (picture firstIcon's number + the glyph).
enum Glyph : int {
    timeSeparator = 10,
    yearSeparator = 11,
    monthSeparator = 12,
    daySeparator = 13,
    sunday = 14,
};
// Steps of a sequence that are no glyph of their own.
constexpr int timeGap = -1;           // x grows by the module's gap between date and time
// The special steps are negative so that they can't meet a glyph number, which starts at 0. The
// painter tests for timeGap first and takes any other negative step for this one.
constexpr int daySeparatorIfAny = -3; // the day separator when its number is right, else nothing
// The module leaves this many pixels between the date and the time.
constexpr int dateTimeGap = 20;

void appendDigits(QVector<int> &steps, int value, int digits)
{
    // scale starts at the highest wanted digit and falls by tens, so leading zeros are kept and
    // digits above the wanted count drop out: 7 in two digits gives 0, 7, and 123 gives 2, 3.
    int scale = 1;
    for (int i = 1; i < digits; ++i) scale *= 10;
    for (; scale > 0; scale /= 10) steps << (value / scale) % 10;
}

// The steps of format code c at the time, and the picture's width in
// counted widths.
QVector<int> glyphSteps(int c, const QDateTime &at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    QVector<int> date;
    // Codes 8 to 11 repeat 0 to 3 with a separator closing the date. countedWidth keeps its own
    // case for these codes, so a part added here needs room there too.
    const bool year = c == 0 || c == 1 || c == 2 || c == 8 || c == 9 || c == 10;
    const bool day = c == 0 || c == 1 || c == 3 || c == 8 || c == 9 || c == 11;
    if (year) {
        appendDigits(date, d.year() % 10000, 4);
        date << yearSeparator;
    }
    if (c <= 3 || (c >= 8 && c <= 11)) {
        appendDigits(date, d.month(), 2);
        if (day || c == 10) date << monthSeparator;
    }
    if (day) appendDigits(date, d.day(), 2);
    if (c == 8 || c == 9 || c == 11) date << daySeparatorIfAny;
    if (c == 0 || c == 8) date << timeGap;
    // For codes 4 to 6 the date part is empty and the steps begin with the time: code 5 at 09:08
    // gives 0, 9, 10, 0, 8, while code 6 starts at the minutes.
    QVector<int> steps = date;
    if (c == 0 || c == 8 || c == 4 || c == 5) {
        appendDigits(steps, t.hour(), 2);
        steps << timeSeparator;
    }
    if (c == 0 || c == 8 || c == 4 || c == 5 || c == 6) appendDigits(steps, t.minute(), 2);
    if (c == 0 || c == 8 || c == 4 || c == 6) {
        steps << timeSeparator;
        appendDigits(steps, t.second(), 2);
    }
    return steps;
}

// Each digit counts as wide as glyph 0 and each separator by its own width. Code 0 has eight date
// digits and six time digits, hence 14: with digits 10 wide and separators 4, it comes to 140 + 4
// + 4 + 20 + 8 = 176. The sum is 64-bit and is capped only by the caller.
int64_t countedWidth(int c, int64_t w0, int64_t w10, int64_t w11, int64_t w12, int64_t w13)
{
    switch (c) {
    case 0: return 14 * w0 + w11 + w12 + dateTimeGap + 2 * w10;
    case 8: return 14 * w0 + w11 + w12 + w13 + dateTimeGap + 2 * w10;
    case 1: return 8 * w0 + w11 + w12;
    case 9: return 8 * w0 + w11 + w12 + w13;
    case 2:
    case 10: return 6 * w0 + w11 + w12;
    case 3: return 4 * w0 + w12;
    case 11: return 4 * w0 + w12 + w13;
    case 4: return 6 * w0 + 2 * w10;
    default: return 4 * w0 + w10; // 5, 6
    }
}

QImage weekdayPicture(IconRunByPlace &set, int first, const QDateTime &at)
{
    // Qt numbers Monday 1 to Sunday 7, and the remainder turns only Sunday into 0. In a set
    // starting at 100, Wednesday therefore looks for picture 100 + 14 + 3 = 117.
    const int weekday = at.date().dayOfWeek() % 7; // 0 Sunday
    QImage picture;
    // Places shift when the folder lacks some numbers: without separators 11 to 13, Sunday sits at
    // place 11 instead of 14, so the search begins there and compares numbers. With no match the
    // picture stays null and a size of 0 x 0 is asked for.
    for (int k = yearSeparator; k <= sunday + 6; ++k)
        if (set.number(k) == first + sunday + weekday) {
            picture = set.picture(k);
            break;
        }
    QImage shown = blankPreview(picture.width(), picture.height());
    if (shown.isNull()) return shown;
    QPainter p(&shown);
    p.drawImage(0, 0, picture);
    return shown;
}

} // namespace

QImage RTC_PaintAt(const RTCRecord &r, const QDateTime &at)
{
    IconRunByPlace set(r.firstIcon);
    if (!set.found()) return blankPreview(20, 20);
    const int c = rtcFormatIndex(r.displayFormat);
    const int f = leadingFourDigitNumber(r.firstIcon);
    const int l = leadingFourDigitNumber(r.lastIcon);
    // The weekday format must leave before the strip is measured: glyphSteps has no steps for code
    // 7, and countedWidth would give it the width of 5 and 6.
    if (c == 7) return weekdayPicture(set, f, at);
    // The set has to reach beyond the time separator: with firstIcon numbered 100, a lastIcon of
    // 110 is refused and 111 accepted.
    if (l <= f + 10) return blankPreview(20, 20);

    const int w0 = set.width(0), h = set.picture(0).height();
    // Place 13 may hold a picture of another number if the folder's numbering has gaps. Only one
    // numbered f + 13 is drawn; otherwise its step is skipped, while the width counts the year
    // separator's in its place.
    const bool daySeparatorNumbered = set.number(daySeparator) == f + daySeparator;
    const int w13 = daySeparatorNumbered ? set.width(daySeparator) : set.width(yearSeparator);
    const int64_t width =
        countedWidth(c, w0, set.width(timeSeparator), set.width(yearSeparator), set.width(monthSeparator), w13);
    // The cap is applied while the width is still 64-bit, so the narrowing to int can't change its
    // value.
    QImage preview = blankPreview(int(std::min<int64_t>(width, 1 << 20)), h);
    if (preview.isNull()) return preview;
    QPainter p(&preview);
    int x = 0;
    for (int step : glyphSteps(c, at)) {
        if (step == timeGap) {
            x += dateTimeGap;
            continue;
        }
        if (step < 0) {
            if (!daySeparatorNumbered) continue;
            step = daySeparator;
        }
        const QImage &picture = set.picture(step);
        p.drawImage(x, 0, picture);
        x += picture.width();
    }
    return preview;
}

QImage RTC_Paint(const RTCRecord &record)
{
    return RTC_PaintAt(record, QDateTime::currentDateTime());
}

// --- Flash and vice-page records -------------------------------------------

namespace {

// The older edition's record ends before the link; a vice record always
// carries it.
QByteArray flashRecordOf(const RTCRecord &r, bool withLink)
{
    using F = RTCFlashLayout;
    const int size = withLink ? F::size : F::olderSize;
    QByteArray bytes;
    RecordWriter out(bytes, size);
    // The length byte follows the chosen size: 11 for the 16-byte record, 9 for the 14-byte one.
    putDisplayHead(out, F::code, r.parameterAddr, DisplayHead::lengthOf(size));
    // Only the corner: the module places the glyphs from it.
    const ScreenPoint at = rotatePointForScreen(ScreenPoint{uint16_t(r.X), uint16_t(r.Y)}, rotatePanelWidth,
                                                rotatePanelHeight, screenRotation);
    out.put(F::x, at.x).put(F::y, at.y);
    out.put(F::firstIcon, iconNumberOf(r.firstIcon)).put(F::lastIcon, iconNumberOf(r.lastIcon));
    out.put(F::displayFormat, uint8_t(rtcFormatIndex(r.displayFormat)));
    // The shorter record has no room for the link, so this field must be written only at the full
    // size.
    if (size == F::size) out.put(F::pairingLink, r.pairingLink);
    return bytes;
}

int writeRTCRecord(RecordWriter &out, const QString &line, bool vice)
{
    static_assert(RTCFlashLayout::size == rtcRecordBytes && RTCViceLayout::size + 2 == rtcRecordBytes,
                  "the records' sizes");
    const RTCRecord r = RTC_FromCfgLine(line);
    const QByteArray flash = flashRecordOf(r, vice || !isOlderEdition());
    // Both branches write the record and yield a count: the comma expression appends the bytes
    // first, then gives their size.
    const int written = vice ? putViceRecord(out, flash) : (out.bytes(flash), int(flash.size()));
    constexpr int block = RTCLayoutBase::blockBytes;
    // The block is taken from the flash form even for a vice page. The returned count is already
    // fixed, so a block that doesn't fit leaves it unchanged.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(block), flash, block,
                   ": RTC parameterAddr + datas are more than Max value");
    return written;
}

} // namespace

int RTC_FlashRecord(RecordWriter &out, const QString &line)
{
    return writeRTCRecord(out, line, false);
}

int RTC_VicePageRecord(RecordWriter &out, const QString &line)
{
    return writeRTCRecord(out, line, true);
}
