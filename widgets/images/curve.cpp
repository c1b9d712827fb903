// The curve kind: trend curves.
#include "widgets/images/curve.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/curve.h"
#include "widgets/slottables.h"

#include <algorithm>
#include <limits>

// curveKit is built on this one object, so whatever is read from the property table replaces its
// former content.
CurveRecord curveEditRecord;

namespace {

// An unchecked downcast for the row hooks below; valid only for records of this kind.
const CurveRecord &curveOf(const WidgetCommon &record)
{
    return static_cast<const CurveRecord &>(record);
}

// The row shows the channel; a typed one beyond the channels (or without a
// digit) keeps the one before.
QString shownChannel(const WidgetCommon &record)
{
    return QString::number(curveOf(record).channel);
}
QString channelFromCell(const WidgetCommon &before, const QString &cell)
{
    // The -1 stands for a cell without a number, so it fails the range test like a negative entry.
    // Channels count from 0, so a typed curveChannelCount is already refused. Lines do not pass
    // here; curve_FlashRecord checks the channel they bring.
    const FieldValue typed = decodeField(LineForm::Decimal, cell, QString(), -1);
    if (typed.number < 0 || typed.number >= curveChannelCount) return shownChannel(before);
    return QString::number(typed.number);
}

// The entries stand in the order of the line's fields, and the row numbers order the table
// separately. scale has no row and is kept through a table read. maxData and minData are texts, so
// they may have more digits than an integer type holds. From name on a field may also end the
// line.
const FieldSpec curveFields[] = {
    field<&CurveRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&CurveRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&CurveRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&CurveRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&CurveRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&CurveRecord::y_ReferenceLine>(LineForm::Decimal).row(6, "y_ReferenceLine"),
    field<&CurveRecord::y_ReferenceLine_referenceValue>(LineForm::Decimal).row(7, "y_ReferenceLine_referenceValue"),
    field<&CurveRecord::scale>(LineForm::Decimal).keptWithoutRow(),
    field<&CurveRecord::lineColor>(LineForm::Colour).row(8, "lineColor").opensColour("Select Color"),
    field<&CurveRecord::channel>(LineForm::Decimal)
        .recordRow(9, "channel", shownChannel, channelFromCell)
        .opens(OptionMenu::Channel),
    field<&CurveRecord::x_Spacing>(LineForm::Decimal).row(10, "x_Spacing(Pixels)"),
    field<&CurveRecord::lineWidth>(LineForm::Decimal).row(11, "lineWidth"),
    field<&CurveRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&CurveRecord::direction>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(12, "direction")
        .opens(OptionMenu::CurveDirection),
    field<&CurveRecord::maxData>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(13, "maxData"),
    field<&CurveRecord::minData>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(14, "minData"),
    field<&CurveRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The digit characters of the text without leading zeros ("0" for none
// left), or fallback when it has no digit.
QString digitText(const QString &text, const QString &fallback)
{
    // Digits are gathered in order, with any zeros in front: "0a12" gives "012". significantDigits
    // drops such zeros later, when values are compared or subtracted.
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits.isEmpty() ? fallback : digits;
}

// Expects digits only. The last character is never dropped, so "000" becomes "0"; an empty text
// stays empty.
QString significantDigits(const QString &digits)
{
    int first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0')) ++first;
    return digits.mid(first);
}

// Two digit texts compared as numbers of any length: < 0, 0, > 0.
int compareDigitTexts(const QString &a, const QString &b)
{
    const QString x = significantDigits(a), y = significantDigits(b);
    // With the leading zeros gone the longer text is the larger number: "0256" beats "99".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    // At equal length the order of the characters is the order of the numbers.
    return x.compare(y);
}

// a - b of two digit texts with a above b, saturated far beyond any
// height x 2560.
uint64_t digitTextDifference(const QString &a, const QString &b)
{
    // Padding b with zeros to a's length lets the loop index both texts alike. It relies on a not
    // being the smaller one, as a last borrow would be lost.
    const QString x = significantDigits(a), y = significantDigits(b).rightJustified(x.size(), QLatin1Char('0'));
    QString difference(x.size(), QLatin1Char('0'));
    int borrow = 0;
    for (int i = x.size() - 1; i >= 0; --i) {
        // For 300 - 45 the units give -5, stored as 5 with a borrow; the tens give 0 - 4 - 1 = -5,
        // again 5 with a borrow; the hundreds give 3 - 0 - 1 = 2, so the result is 255.
        int d = x.at(i).digitValue() - y.at(i).digitValue() - borrow;
        borrow = d < 0 ? 1 : 0;
        difference[i] = QChar('0' + d + 10 * borrow);
    }
    const QString value = significantDigits(difference);
    constexpr int exactDigits = 18;
    // Any 18 digits fit in 64 bits. A longer difference becomes the largest value, and dividing by
    // it makes the scale 0.
    return value.size() > exactDigits ? std::numeric_limits<uint64_t>::max() : value.toULongLong();
}

// The fallbacks come before the comparison, which needs digits on both sides. An empty maxData
// with minData "300" becomes 256, which is below 300, so minData drops to "0". Equal limits are
// left alone here and show up as a compile problem in curve_FlashRecord.
void afterRead(CurveRecord &r)
{
    if (r.direction != QLatin1String("L-R")) r.direction = QStringLiteral("R-L");
    r.maxData = digitText(r.maxData, QStringLiteral("256"));
    r.minData = digitText(r.minData, QStringLiteral("0"));
    if (compareDigitTexts(r.maxData, r.minData) < 0) r.minData = QStringLiteral("0");
}

KindHooks<CurveRecord> curveHooks()
{
    KindHooks<CurveRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = [](CurveRecord &r, const QVariant &) {
        // Needs H to be set already. A height of 200 puts the line at 100, and the reference value
        // starts out as the same number.
        r.y_ReferenceLine = static_cast<uint16_t>(r.H / 2);
        r.y_ReferenceLine_referenceValue = r.y_ReferenceLine;
    };
    // The page picture shows no curve.
    h.preview = [](CurveRecord &r, PreviewPurpose purpose, bool *) {
        return purpose == PreviewPurpose::PagePicture ? QImage() : curve_Paint(r);
    };
    // Placed, the curve shows its reference line at once, as it does restored.
    h.newShowsPreview = true;
    return h;
}

// The 21 bytes of the parameter block touch 11 words.
AddressSpans curveAddressSpans(const CurveRecord &r)
{
    // The curve has no write address, so the block is the only span it claims.
    return {AddressSpan{r.parameterAddr, parameterBlockWords(CurveLayout::blockBytes)}};
}

} // namespace

// Takes the kind that is defined further down; the roles below need this kit, and the kind needs
// the roles.
const KindKit<CurveRecord> curveKit(curveKind, curveEditRecord, curveFields, curveHooks());

namespace {
const KindFunctions curveFunctions = KindRoles<curveKit>()
                                         .flashRecord<curve_FlashRecord>()
                                         .addressSpans<curveAddressSpans>()
                                         .variableListRows<curve_VariableListRows>()
                                         .functions();
} // namespace

// Redrawing needs no condition here: curve_Paint works from the record's numbers alone and reads
// no picture file.
const WidgetKind curveKind =
    WidgetKind("curve", "Curve")
        .slotTable(curveCapacity, curveWidgets, curveSelected)
        .limitMessage("New Curve id is over the maximum")
        .restoreError("Error edit index:")
        .labelTables(&curvePropertyLabels)
        .roles(&curveFunctions)
        .canvasRules(picturelessCanvas.logsRestore("Draw curve"))
        .compiled(KindBuild::display(9))
        .resizeRules(ResizeRules(ResizeRule::LabelSizeUnframed))
        .applyRules(ApplyRules().redraws(PreviewRule::Always).takesPreviewSize().framed(ApplyFrame::None))
        .withoutSerialCommandRows();

void curve_FromParaTable(QStandardItemModel &model, QStringList &lines)
{
    curveKit.applyParaTable(model, lines);
}

QImage curve_Paint(const CurveRecord &r)
{
    QImage preview = blankPreview(r.W, r.H);
    // A reference line at or below the bottom edge leaves the preview blank; scanLine must not be
    // asked for a row outside the image.
    if (preview.isNull() || r.y_ReferenceLine >= preview.height()) return preview;
    constexpr int drawn = 3, period = 7;
    // Writing pixels as QRgb requires blankPreview to deliver an image of 32 bits a pixel.
    auto *row = reinterpret_cast<QRgb *>(preview.scanLine(r.y_ReferenceLine));
    // Dashes of 3 red pixels and gaps of 4: x = 0 to 2, then 7 to 9, and so on.
    for (int x = 0; x < preview.width(); ++x)
        if (x % period < drawn) row[x] = qRgb(255, 0, 0);
    return preview;
}

// The scale is height x 256 / span as a whole number, worked out in tenths for rounding. Height
// 200 over a span of 300 gives 512000 / 300 = 1706 tenths, so 170 with 6 left, rounded up to 171;
// a remainder of 5 is rounded down. No value is returned for equal limits, which would divide by
// zero.
std::optional<uint16_t> curve_Scale(int height, const QString &maxData, const QString &minData)
{
    if (compareDigitTexts(maxData, minData) == 0) return std::nullopt;
    const bool rising = compareDigitTexts(maxData, minData) > 0;
    // The larger limit goes first because the subtraction cannot go below zero, so swapped limits
    // give the same span.
    const uint64_t span = rising ? digitTextDifference(maxData, minData) : digitTextDifference(minData, maxData);
    const uint64_t q = uint64_t(std::max(height, 0)) * 2560 / span;
    const uint64_t scale = q / 10 + (q % 10 > 5 ? 1 : 0);
    // Height 300 over a span of 1 would be 76800; it is held at 65535 instead of wrapping in the
    // 16-bit field.
    return static_cast<uint16_t>(std::min<uint64_t>(scale, 0xFFFF));
}

int curve_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = CurveLayout;
    const CurveRecord r = curve_FromCfgLine(line);
    uint16_t scale = r.scale;
    // The scale worked out from the limits replaces the one saved in the line, which is used only
    // when the limits are equal. That case is reported, and the record is still written.
    if (const std::optional<uint16_t> computed = curve_Scale(r.H, r.maxData, r.minData)) scale = *computed;
    else reportCompileProblem(r.objectName, QStringLiteral(": Curve maxData equals minData"));
    if (r.channel >= curveChannelCount)
        reportCompileProblem(r.objectName, QStringLiteral(": Curve channel is more than 11"));
    const uint8_t direction = r.direction == QLatin1String("L-R") ? L::leftToRightBit : 0;
    // Unlike the bit icon, the record stores two opposite corners, so the size matters beyond the
    // rotation.
    const ScreenCorners at = screenCorners(QRect(r.X, r.Y, r.W, r.H));

    // Built in a buffer of its own because the same bytes are used twice: whole for the page, and
    // the first blockBytes of them for the parameter block.
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    bytes.put(L::x1, at.x1).put(L::y1, at.y1).put(L::x2, at.x2).put(L::y2, at.y2);
    bytes.put(L::y_ReferenceLine, r.y_ReferenceLine)
        .put(L::y_ReferenceLine_referenceValue, r.y_ReferenceLine_referenceValue);
    bytes.put(L::scale, scale).put(L::lineColor, flashColour(r.lineColor));
    // Channel and direction share one byte. The mask keeps a channel beyond the range, already
    // reported above, from spilling into the direction bit.
    bytes.put(L::channel, uint8_t((r.channel & L::channelMask) | direction));
    bytes.put(L::x_Spacing, r.x_Spacing).put(L::lineWidth, r.lineWidth);
    out.bytes(record);
    // The block's length byte is its plain byte count, with no flag added.
    putRecordBlock(r.objectName, r.parameterAddr, L::blockBytes, record, L::blockBytes,
                   ": Curve parameterAddr + datas are more than Max value");
    return L::size;
}

// The first two cells stay blank because a curve has no variable; the last one gives the block's
// size in bytes, 21.
void curve_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const CurveRecord r = curve_FromCfgLine(line);
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {blankCell, blankCell, hexCell(r.parameterAddr), toDecimalText(CurveLayout::blockBytes)});
}
