// The Clock kind: analog clocks.
#include "widgets/clocks/Clock.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/Clock.h"
#include "foundation/valuenames.h"
#include "widgets/slottables.h"

#include <QPainter>

// Defined ahead of ClockKit, whose constructor takes it: objects of one file are initialised in
// the order they are written.
ClockRecord ClockEditRecord;

namespace {

constexpr const char *clockColourTitle = "Select Clock Color";

// --- Field table: the line's 24 fields in order ----------------------------

const FieldSpec ClockFields[] = {
    field<&ClockRecord::writeAddr>(LineForm::Hex4).keptWithoutRow(),
    field<&ClockRecord::writeLength>(LineForm::Decimal).keptWithoutRow(),
    field<&ClockRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&ClockRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&ClockRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&ClockRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&ClockRecord::hourHand_L>(LineForm::Decimal).row(6, "hourHand_L"),
    field<&ClockRecord::hourHand_S>(LineForm::Decimal).row(7, "hourHand_S"),
    field<&ClockRecord::hourHand_W>(LineForm::Decimal).row(8, "hourHand_W"),
    field<&ClockRecord::hourHandColor>(LineForm::Colour).row(9, "hourHandColor").opensColour(clockColourTitle),
    field<&ClockRecord::minuteHand_L>(LineForm::Decimal).row(10, "minuteHand_L"),
    field<&ClockRecord::minuteHand_S>(LineForm::Decimal).row(11, "minuteHand_S"),
    field<&ClockRecord::minuteHand_W>(LineForm::Decimal).row(12, "minuteHand_W"),
    field<&ClockRecord::minuteHandColor>(LineForm::Colour).row(13, "minuteHandColor").opensColour(clockColourTitle),
    field<&ClockRecord::secondHand_L>(LineForm::Decimal).row(14, "secondHand_L"),
    field<&ClockRecord::secondHand_S>(LineForm::Decimal).row(15, "secondHand_S"),
    field<&ClockRecord::secondHand_W>(LineForm::Decimal).row(16, "secondHand_W"),
    field<&ClockRecord::secondHandColor>(LineForm::Colour).row(17, "secondHandColor").opensColour(clockColourTitle),
    // No row, but an edit keeps the face picture the page file names.
    field<&ClockRecord::background>(LineForm::Text).keptWithoutRow(),
    field<&ClockRecord::spareText>(LineForm::Text, FieldEnd::CommaOrSemicolon).keptWithoutRow(),
    field<&ClockRecord::centerIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(18, "centerIcon")
        .opensPicture("Icon"),
    field<&ClockRecord::parameterAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(1, "parameterAddr"),
    field<&ClockRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&ClockRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The preview ignores its purpose and the flag, so a record gives the same picture for each
// purpose.
KindHooks<ClockRecord> ClockHooks()
{
    KindHooks<ClockRecord> h;
    h.preview = [](ClockRecord &r, PreviewPurpose, bool *) { return Clock_Paint(r, kit::projectFolder()); };
    return h;
}

// background counts as used although it has no table row, because Clock_Paint reads it from the
// same folder as centerIcon.
PictureUse ClockPictures(const ClockRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.background, r.centerIcon};
    return use;
}

// The next free write address: the 27-byte block touches 14 words; writeAddr
// counts its writeLength.
AddressSpans ClockAddressSpans(const ClockRecord &r)
{
    // blockBytes is 26, one less than clockBlockBytes, so parameterBlockWords has to count the
    // lead byte itself to reach the 14 words.
    return {AddressSpan{r.parameterAddr, parameterBlockWords(ClockLayout::blockBytes)},
            AddressSpan{r.writeAddr, r.writeLength}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<ClockRecord> ClockKit(ClockKind, ClockEditRecord, ClockFields, ClockHooks());

namespace {
const KindFunctions ClockFunctions = KindRoles<ClockKit>()
                                         .flashRecord<Clock_FlashRecord>()
                                         .pictureUse<ClockPictures>()
                                         .addressSpans<ClockAddressSpans>()
                                         .variableListRows<Clock_VariableListRows>()
                                         .functions();
} // namespace

const WidgetKind ClockKind = WidgetKind("Clock", "Clock")
                                 .slotTable(ClockCapacity, ClockWidgets, ClockSelected)
                                 .limitMessage("New Clock id is over the maximum")
                                 .restoreError("Error edit index:")
                                 .labelTables(&ClockPropertyLabels)
                                 .roles(&ClockFunctions)
                                 .canvasRules(CanvasRules()
                                                  .selection(PreviewRule::IfCondition, LockedLook::FrameOnly)
                                                  .current(PreviewRule::Always, LockedLook::StyleWithoutPreview)
                                                  .locksSelectionAlways())
                                 .compiled(KindBuild::display(9))
                                 .resizeRules(ResizeRules(ResizeRule::Sized).olderWhileSet("background"))
                                 .applyRules(ApplyRules().redraws(PreviewRule::Always))
                                 .withoutSerialCommandRows();

// The last parameter stays unnamed because a clock adds a display row and no touch row.
void Clock_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const ClockRecord r = Clock_FromCfgLine(line);
    // The literal "26" repeats ClockLayout::blockBytes as text and must change with it; the
    // static_assert in Clock_FlashRecord does not cover it.
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), toDecimalText(r.writeLength), hexCell(r.parameterAddr), QStringLiteral("26")});
}

// --- Preview ------------------------------------------------------------------

namespace {

// One hand's fields under common names, so that the preview and the flash record can loop over the
// hands.
struct HandSizes {
    int L, S, W;
    uint32_t colour;
};

// The order hour, minute, second is a contract: Clock_PreviewHands chooses the direction by index,
// and Clock_FlashRecord uses the same index for the layout's offsets.
QVector<HandSizes> handsOf(const ClockRecord &r)
{
    return {{r.hourHand_L, r.hourHand_S, r.hourHand_W, r.hourHandColor},
            {r.minuteHand_L, r.minuteHand_S, r.minuteHand_W, r.minuteHandColor},
            {r.secondHand_L, r.secondHand_S, r.secondHand_W, r.secondHandColor}};
}

} // namespace

QVector<ClockPreviewHand> Clock_PreviewHands(const ClockRecord &record, const QSize &face)
{
    const int cx = face.width() / 2, cy = face.height() / 2;
    const QVector<HandSizes> sizes = handsOf(record);
    QVector<ClockPreviewHand> hands;
    for (int i = 0; i < sizes.size(); ++i) {
        const HandSizes &s = sizes.at(i);
        // For the default hour hand (L 40, S 15, W 10) on a 200 x 200 face, h is 5 and side 9. The
        // end squares start at (95, 55) and (95, 110), and the bar runs from (100, 65) to (100,
        // 110).
        const int h = s.W / 2, side = s.W - 1;
        ClockPreviewHand hand;
        hand.width = s.W;
        hand.colour = s.colour;
        if (i == 0) { // hour, up
            hand.firstEnd = QRect(cx - h, cy - s.L - h, side, side);
            hand.secondEnd = QRect(cx - h, cy + s.S - h, side, side);
            // The bar stops h short of the points at L and S because the pen's square cap adds
            // half its width at both ends. In the example above it so reaches y 60 and 115, where
            // the round ends sit.
            hand.bar = QLine(cx, cy - s.L + h, cx, cy + s.S - h);
        } else if (i == 1) { // minute, left
            // The same sums along x: the long end lies at cx - L and the tail at cx + S.
            hand.firstEnd = QRect(cx - s.L - h, cy - h, side, side);
            hand.secondEnd = QRect(cx + s.S - h, cy - h, side, side);
            hand.bar = QLine(cx - s.L + h, cy, cx + s.S - h, cy);
        } else { // second, down
            // The signs swap against the hour hand, as the long end lies below the centre; the bar
            // therefore starts at the tail.
            hand.firstEnd = QRect(cx - h, cy + s.L - h, side, side);
            hand.secondEnd = QRect(cx - h, cy - s.S - h, side, side);
            hand.bar = QLine(cx, cy - s.S + h, cx, cy + s.L - h);
        }
        hands << hand;
    }
    return hands;
}

QImage Clock_Paint(const ClockRecord &r, const QString &projectFolder)
{
    const QImage background = iconFilePicture(projectFolder, r.background);
    const QImage icon = iconFilePicture(projectFolder, r.centerIcon);
    // The face sets the size of the returned image. The dial below, which can differ from it, sets
    // the centre of the hands and the clip.
    const QSize face = background.width() > 0 ? background.size() : QSize(r.W, r.H);
    QImage preview = blankPreview(face.width(), face.height());
    // Must come before the painter, which cannot draw on a null image.
    if (preview.isNull()) return preview;
    // Without a background the clock is the module's: a square as wide as
    // the widget at its top-left corner, whatever H is.
    const QSize dial = background.width() > 0 ? face : QSize(r.W, r.W);
    QPainter p(&preview);
    // The clip matters when H is greater than W. At 100 x 200 the dial is 100 x 100 with its
    // centre at (50, 50), so a second hand of L 65 would reach y 115 and is cut at the square's
    // edge.
    p.setClipRect(QRect(QPoint(0, 0), dial));
    p.drawImage(0, 0, background);
    for (const ClockPreviewHand &hand : Clock_PreviewHands(r, dial)) {
        const QColor colour = rgb888ToColor(hand.colour);
        // The outline of one pixel makes up for the end squares' side of W - 1, so a round end
        // comes out about as wide as the bar.
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        p.drawEllipse(hand.firstEnd);
        p.drawEllipse(hand.secondEnd);
        // Only the bar gets the wide pen; the next hand sets the thin one again before its ends
        // are drawn. A width of 0 still gives a line of one pixel, as Qt treats such a pen as
        // cosmetic.
        QPen bar = p.pen();
        bar.setWidth(hand.width);
        p.setPen(bar);
        p.drawLine(hand.bar);
    }
    // Drawn last so that it covers the point where the hands cross. An icon of 40 x 40 on a dial
    // of 200 starts at (80, 80); one larger than the dial gets a negative corner and is clipped.
    p.drawImage((dial.width() - icon.width()) / 2, (dial.height() - icon.height()) / 2, icon);
    return preview;
}

// --- Flash record ---------------------------------------------------------------

int Clock_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = ClockLayout;
    // Ties the sizes stated in Clock.h to the layout, so that changing one alone stops the build.
    static_assert(L::recordSize == clockRecordBytes && L::blockBytes + 1 == clockBlockBytes, "the record's sizes");
    const ClockRecord r = Clock_FromCfgLine(line);
    QByteArray bytes;
    // The record is built in its own buffer because the same bytes are used twice: for out and for
    // the parameter block.
    RecordWriter record(bytes, L::recordSize);
    putDisplayHead(record, L::code, r.parameterAddr, DisplayHead::lengthOf(L::recordSize));
    // The module draws a square: the rotated width is its side.
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    record.put(L::x, at.x).put(L::y, at.y).put(L::size, at.w);
    const QVector<HandSizes> hands = handsOf(r);
    for (int h = 0; h < L::handCount; ++h) {
        const HandSizes &s = hands.at(h);
        // The casts lose nothing, since handsOf widened these values from uint8_t fields.
        record.put(L::handLength(h), uint8_t(s.L)).put(L::handTail(h), uint8_t(s.S)).put(L::handWidth(h), uint8_t(s.W));
        record.put(L::handColour(h), flashColour(s.colour));
    }
    record.put(L::centreIcon, iconNumberOf(r.centerIcon));
    out.bytes(bytes);
    // Called for a parameterAddr of 0xFFFF too, so that case is left to putRecordBlock. By then
    // the record is already in out, and the size returned does not depend on the block.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), bytes, L::blockBytes,
                   ": Clock parameterAddr + datas are more than Max value");
    return L::recordSize;
}
