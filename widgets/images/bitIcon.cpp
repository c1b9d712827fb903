// The bitIcon kind: bit icons.
#include "widgets/images/bitIcon.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/bitIcon.h"
#include "foundation/valuenames.h"
#include "widgets/slottables.h"

// bitIconKit is built on this one object, so a read of the property table overwrites what the
// previous read left here.
BitIconRecord bitIconEditRecord;

namespace {

// Limits typed cells only; a bit read from a line is not checked against it.
constexpr int highestBit = 15;

// The row hooks receive the common base. The cast is unchecked, so they may be given records of
// this kind only.
const BitIconRecord &bitIconOf(const WidgetCommon &record)
{
    return static_cast<const BitIconRecord &>(record);
}

// Row 3 shows "bit" and the number; a text that names no bit 0..15 keeps
// the bit as it was.
QString shownBit(const WidgetCommon &record)
{
    return QStringLiteral("bit") + QString::number(bitIconOf(record).bitIndex);
}
// Returns the bare number as text, the form a Decimal field reads: "bit7" gives "7", while "bit16"
// gives back the bit of the record before the edit.
QString bitFromCell(const WidgetCommon &before, const QString &cell)
{
    const int bit = numberInText(cell);
    return QString::number(bit >= 0 && bit <= highestBit ? bit : bitIconOf(before).bitIndex);
}

// The entries stand in the order of the line's fields, so moving one changes how saved lines are
// read. The row numbers are independent of that order: name is row 0 of the table but the eleventh
// field of the line.
const FieldSpec bitIconFields[] = {
    field<&BitIconRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&BitIconRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&BitIconRecord::bitIndex>(LineForm::Decimal)
        .recordRow(3, "bitIndex", shownBit, bitFromCell)
        .opens(OptionMenu::BitIndex),
    field<&BitIconRecord::X>(LineForm::Decimal).row(4, "X"),
    field<&BitIconRecord::Y>(LineForm::Decimal).row(5, "Y"),
    field<&BitIconRecord::W>(LineForm::Decimal).row(6, "W"),
    field<&BitIconRecord::H>(LineForm::Decimal).row(7, "H"),
    field<&BitIconRecord::offStateIcon>(LineForm::Text).row(8, "offStateIcon").opensPicture("Icon"),
    field<&BitIconRecord::onStateIcon>(LineForm::Text).row(9, "onStateIcon").opensPicture("Icon"),
    field<&BitIconRecord::overlap>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(10, "overlap")
        .opens(OptionMenu::EnableDisable),
    field<&BitIconRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    // No row: every read-back writes it as none; only the build pairs.
    field<&BitIconRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon).fixedWithoutRow("0xFFFF"),
    field<&BitIconRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// Only a new icon draws a write address, one word of it. That count has to agree with
// takesAddressWords(1) in the kind and with the one-word span in bitIconAddressSpans.
KindHooks<BitIconRecord> bitIconHooks()
{
    KindHooks<BitIconRecord> h;
    h.newDefaults = [](BitIconRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(1); };
    // The canvas shows the off-state picture; the label takes its size, the
    // record only through the apply, where a file that cannot be read keeps
    // the typed size.
    h.preview = kit::namedPicturePreview<&BitIconRecord::offStateIcon>;
    // Tied to the same field as the preview, and used with PreviewRule::IfCondition in the kind:
    // with no off-state picture there is nothing to redraw from.
    h.previewCondition = kit::textsSet<&BitIconRecord::offStateIcon>;
    return h;
}

// Both states are listed although the canvas shows only the off one, because the flash record
// holds the numbers of both.
PictureUse bitIconPictures(const BitIconRecord &r)
{
    PictureUse use;
    use.singles << r.offStateIcon << r.onStateIcon;
    use.messages = IconMessageRow::BitIcon;
    return use;
}

// The next free write address: the 13 block bytes touch 7 words; the
// variable is one word.
AddressSpans bitIconAddressSpans(const BitIconRecord &r)
{
    // With parameterAddr 0x1000 the block takes 0x1000 to 0x1006; the odd thirteenth byte still
    // claims a whole word.
    return AddressSpans{AddressSpan{r.parameterAddr, parameterBlockWords(BitIconLayoutBase::blockBytes)},
                        AddressSpan{r.writeAddr, 1}};
}

// The flash record's 19 bytes; W and H serve the rotation only.
QByteArray recordBytes(const BitIconRecord &r)
{
    using L = BitIconFlashLayout;
    // Ties the size promised in the header to the layout, so changing one alone stops the build.
    static_assert(L::size == bitIconFlashBytes, "the bit icon's record size");
    // The whole rectangle goes in because a rotated position depends on the size; only x and y of
    // the result are stored.
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    const bool overlap = r.overlap == QLatin1String("Enable");
    QByteArray bytes;
    RecordWriter out(bytes, L::size);
    // The overlap flag shares the length's field, so whoever reads the length back from the record
    // gets the flag with it.
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size) | (overlap ? L::overlapBit : 0));
    out.put(L::writeAddr, r.writeAddr).put(L::x, at.x).put(L::y, at.y).put(L::bitIndex, r.bitIndex);
    // A name without four leading digits, an empty one included, is stored as 0xFFFF.
    out.put(L::offStateIcon, iconNumberOf(r.offStateIcon)).put(L::onStateIcon, iconNumberOf(r.onStateIcon));
    out.put(L::spare, uint8_t(0)).put(L::pairingLink, r.pairingLink);
    return bytes;
}

// The block ends before the pairingLink; both records write the same one.
void putBitIconBlock(const BitIconRecord &r, const QByteArray &record)
{
    // The length byte is copied from the finished record, so the block carries the overlap bit
    // too. at() returns a char, which may be signed; the cast keeps a set top bit from turning the
    // value negative.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(record.at(DisplayHead::length.offset)), record,
                   BitIconLayoutBase::blockBytes, ": bitIcon parameterAddr + datas are more than Max value");
}

} // namespace

// The definitions build on each other: the kit needs the fields and hooks above, the roles take
// the kit, and the kind below takes the roles. The kit can name bitIconKind before its definition
// because the header declares it.
const KindKit<BitIconRecord> bitIconKit(bitIconKind, bitIconEditRecord, bitIconFields, bitIconHooks());

namespace {
const KindFunctions bitIconFunctions = KindRoles<bitIconKit>()
                                           .flashRecord<bitIcon_FlashRecord>()
                                           .vicePageRecord<bitIcon_VicePageRecord>()
                                           .pictureUse<bitIconPictures>()
                                           .addressSpans<bitIconAddressSpans>()
                                           .pasteWriteAddress<&BitIconRecord::writeAddr>()
                                           .variableListRows<bitIcon_VariableListRows>()
                                           .headerAddress<&BitIconRecord::writeAddr>()
                                           .functions();
} // namespace

// whileSet names its field by text, so the compiler will not notice if offStateIcon is renamed in
// the field list but not here.
const WidgetKind bitIconKind =
    WidgetKind("bitIcon", "BitIcon")
        .slotTable(bitIconCapacity, bitIconWidgets, bitIconSelected)
        .takesAddressWords(1)
        .limitMessage("New Icon id is over the maximum")
        .restoreError("Error edit index:")
        .labelTables(&bitIconPropertyLabels, &bitIconPropertyLabelsOlder)
        .roles(&bitIconFunctions)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::display(7).host(7).pairs(ViceRule::SiblingRule))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("offStateIcon"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .headerDefine("_BITICON_PAGE")
        .withoutSerialCommandRows();

// Adds one row to displayRows and leaves the touch rows untouched.
void bitIcon_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const BitIconRecord r = bitIcon_FromCfgLine(line);
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), QStringLiteral("12"), hexCell(r.parameterAddr), QStringLiteral("12")});
}

// The record is completed before anything is written, because the block is cut from the same
// bytes. The result is how far out moved, which covers the record and not the block.
int bitIcon_FlashRecord(RecordWriter &out, const QString &line)
{
    const BitIconRecord r = bitIcon_FromCfgLine(line);
    const QByteArray record = recordBytes(r);
    const int start = out.position();
    out.bytes(record);
    putBitIconBlock(r, record);
    return out.position() - start;
}

int bitIcon_VicePageRecord(RecordWriter &out, const QString &line)
{
    const BitIconRecord r = bitIcon_FromCfgLine(line);
    const QByteArray record = recordBytes(r);
    // Only this copy gets its pairingLink moved to the front, found by its layout offset; record
    // itself keeps the flash order, which putBitIconBlock relies on.
    const int written = putViceRecord(out, record, BitIconFlashLayout::pairingLink);
    putBitIconBlock(r, record);
    return written;
}
