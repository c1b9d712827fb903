// The icon kind: icons.
#include "widgets/images/icon.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/icon.h"
#include "foundation/valuenames.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <algorithm>

IconRecord iconEditRecord;

namespace {

const IconRecord &iconOf(const WidgetCommon &record)
{
    return static_cast<const IconRecord &>(record);
}

// Row 11 shows the number defaultDisplayID stands for.
QString shownDefault(const WidgetCommon &record)
{
    const std::optional<uint16_t> value = icon_InitialValue(iconOf(record));
    return value ? QString::number(*value) : QString();
}

// While the cell still shows the number of the stored text, the text stays
// (a file name keeps following the range); anything else typed replaces it.
QString defaultFromCell(const WidgetCommon &before, const QString &cell)
{
    return cell == shownDefault(before) ? iconOf(before).defaultDisplayID : cell;
}

// maxDisplayID follows a newly chosen picture range: the read-back of its
// row notes the range before the edit and whether the row was typed in; the
// derive step, which sees the range after it, then sets maxDisplayID to
// minDisplayID + (last number - first number) when the range changed and
// the row was not typed in.
struct RangeBeforeEdit {
    QString objectName; // empty: nothing noted
    QString firstIcon;
    QString lastIcon;
    bool maxTyped = false;
};
RangeBeforeEdit rangeBeforeEdit;

QString shownMax(const WidgetCommon &record)
{
    return QString::number(iconOf(record).maxDisplayID);
}

QString maxFromCell(const WidgetCommon &before, const QString &cell)
{
    const IconRecord &icon = iconOf(before);
    rangeBeforeEdit = {icon.objectName, icon.firstIcon, icon.lastIcon, cell != shownMax(before)};
    return cell;
}

void maxFollowsRange(IconRecord &r)
{
    const RangeBeforeEdit noted = rangeBeforeEdit;
    rangeBeforeEdit = RangeBeforeEdit();
    if (noted.objectName.isEmpty() || noted.objectName != r.objectName || noted.maxTyped) return;
    if (noted.firstIcon == r.firstIcon && noted.lastIcon == r.lastIcon) return;
    const int first = leadingFourDigitNumber(r.firstIcon);
    const int last = leadingFourDigitNumber(r.lastIcon);
    if (first < 0 || last < first) return;
    r.maxDisplayID = static_cast<uint16_t>(std::min(int(r.minDisplayID) + (last - first), 0xFFFF));
}

const FieldSpec iconFields[] = {
    field<&IconRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&IconRecord::parameterLength>(LineForm::Decimal).keptWithoutRow(),
    field<&IconRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&IconRecord::byteLength>(LineForm::Decimal).row(3, "byteLength"),
    field<&IconRecord::X>(LineForm::Decimal).row(4, "X"),
    field<&IconRecord::Y>(LineForm::Decimal).row(5, "Y"),
    field<&IconRecord::W>(LineForm::Decimal).row(6, "W"),
    field<&IconRecord::H>(LineForm::Decimal).row(7, "H"),
    field<&IconRecord::firstIcon>(LineForm::Text).row(8, "firstIcon").opensPicture("Icon", IconEnd::First, "lastIcon"),
    field<&IconRecord::lastIcon>(LineForm::Text).row(9, "lastIcon").opensPicture("Icon", IconEnd::Last, "firstIcon"),
    field<&IconRecord::dataFormat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(10, "dataFormat")
        .opens(CellEditor::ImageFormat),
    field<&IconRecord::defaultDisplayID>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .recordRow(11, "defaultDisplayID", shownDefault, defaultFromCell),
    field<&IconRecord::minDisplayID>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(12, "minDisplayID"),
    field<&IconRecord::maxDisplayID>(LineForm::Decimal, FieldEnd::CommaOrSemicolon)
        .recordRow(13, "maxDisplayID", shownMax, maxFromCell),
    field<&IconRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&IconRecord::overlap>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(14, "overlap")
        .opens(OptionMenu::EnableDisable),
    // No row: every read-back writes it as none; only the build pairs.
    field<&IconRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon).fixedWithoutRow("0xFFFF"),
    field<&IconRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

int16_t sideOf(int pixels)
{
    return static_cast<int16_t>(std::min(pixels, 0x7FFF));
}

void afterRead(IconRecord &r)
{
    // 65535 would leave no room for the value above the range.
    if (r.minDisplayID == 0xFFFF) r.minDisplayID = 0xFFFE;
    if (r.maxDisplayID < r.minDisplayID) r.maxDisplayID = static_cast<uint16_t>(r.minDisplayID + 1);
}

// The first picture's file gives the size (0 x 0 when it cannot be read).
void sizeFromFirstPicture(IconRecord &r)
{
    if (r.firstIcon.isEmpty()) return;
    const QSize size = iconFileSize(r.firstIcon);
    r.W = sideOf(size.width());
    r.H = sideOf(size.height());
}

PictureUse iconPictures(const IconRecord &r)
{
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Icon, {}, imageFormatCode(r.dataFormat));
}

// The next free write address: the 15 block bytes touch 8 words (7 would
// leave the last to a new widget); the variable counts byteLength words.
AddressSpans iconAddressSpans(const IconRecord &r)
{
    return AddressSpans{AddressSpan{r.parameterAddr, parameterBlockWords(IconFlashLayout::blockBytes)},
                        AddressSpan{r.writeAddr, r.byteLength}};
}

KindHooks<IconRecord> iconHooks()
{
    KindHooks<IconRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = [](IconRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(1); };
    h.restoreSize = sizeFromFirstPicture;
    // The canvas shows the first picture; the label takes its size, the
    // record only through the apply, where a file that cannot be read keeps
    // the typed size.
    h.preview = kit::namedPicturePreview<&IconRecord::firstIcon>;
    h.previewCondition = kit::textsSet<&IconRecord::firstIcon>;
    h.derive = maxFollowsRange;
    return h;
}

// The flash record's 21 bytes; W and H serve the rotation only.
QByteArray recordBytes(IconRecord r)
{
    using L = IconFlashLayout;
    static_assert(L::size == iconFlashBytes, "the icon's record size");
    sizeFromFirstPicture(r);
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    const bool overlap = r.overlap == QLatin1String("Enable");
    QByteArray bytes;
    RecordWriter out(bytes, L::size);
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size) | (overlap ? L::overlapBit : 0));
    out.put(L::writeAddr, r.writeAddr).put(L::x, at.x).put(L::y, at.y);
    out.put(L::firstIcon, iconNumberOf(r.firstIcon)).put(L::lastIcon, iconNumberOf(r.lastIcon));
    out.put(L::minDisplayID, r.minDisplayID).put(L::maxDisplayID, r.maxDisplayID);
    out.put(L::pairingLink, r.pairingLink);
    return bytes;
}

// The initial value and the parameter block, the same for both records.
void putIconVariables(const IconRecord &r, const QByteArray &record)
{
    if (const std::optional<uint16_t> value = icon_InitialValue(r)) putInitialValue(r.objectName, r.writeAddr, *value);
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(record.at(DisplayHead::length.offset)), record,
                   IconFlashLayout::blockBytes, ": Icon parameterAddr + datas are more than Max value");
}

// The serial command list: the value the image starts the variable with,
// also for a default given as a picture's file name (its text is no number),
// as ushort: a short would send 0000 for a display ID above 32767.
SerialCommandCalls iconSerialCommandRows(int page, const IconRecord &r)
{
    const std::optional<uint16_t> value = icon_InitialValue(r);
    return {serialCommandCall(page, r, value ? QString::number(*value) : QString(), r.writeAddr, SerialNumber,
                              SerialUShort)};
}

} // namespace

const KindKit<IconRecord> iconKit(iconKind, iconEditRecord, iconFields, iconHooks());

namespace {
const KindFunctions iconFunctions = KindRoles<iconKit>()
                                        .flashRecord<icon_FlashRecord>()
                                        .vicePageRecord<icon_VicePageRecord>()
                                        .varControlLine<icon_VarControlLine>()
                                        .pictureUse<iconPictures>()
                                        .addressSpans<iconAddressSpans>()
                                        .pasteWriteAddress<&IconRecord::writeAddr>()
                                        .variableListRows<icon_VariableListRows>()
                                        .headerAddress<&IconRecord::writeAddr>()
                                        .serialCommandRows<iconSerialCommandRows>()
                                        .functions();
} // namespace

const WidgetKind iconKind =
    WidgetKind("icon", "Icon")
        .slotTable(iconCapacity, iconWidgets, iconSelected)
        .takesAddressWords(1)
        .limitMessage("New Icon id is over the maximum")
        .restoreError("Error edit index:")
        .labelTables(&iconPropertyLabels, &iconPropertyLabelsOlder)
        .roles(&iconFunctions)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::display(8).host(6).pairs(ViceRule::SiblingRule))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("firstIcon"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .headerDefine("_ICON_PAGE");

void icon_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const IconRecord r = icon_FromCfgLine(line);
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), toDecimalText(r.byteLength), hexCell(r.parameterAddr), QStringLiteral("14")});
}

QString icon_VarControlLine(const IconRecord &record)
{
    static const QStringList kept{QStringLiteral("jpg"), QStringLiteral("aRGB4444"), QStringLiteral("aRGB4444_zip"),
                                  QStringLiteral("aRGB8888")};
    IconRecord copy = record;
    if (!kept.contains(copy.dataFormat)) copy.dataFormat.clear();
    return iconKit.toCfgLine(copy);
}

std::optional<uint16_t> icon_InitialValue(const IconRecord &r)
{
    const QString &text = r.defaultDisplayID;
    if (text.isEmpty()) return std::nullopt;
    if (text.indexOf(QLatin1Char('.')) > 0) {
        const int f = leadingFourDigitNumber(r.firstIcon);
        const int l = leadingFourDigitNumber(r.lastIcon);
        const int d = leadingFourDigitNumber(text);
        const int value = (f > d || l < d) ? r.maxDisplayID + 1 : r.minDisplayID + (d - f);
        return static_cast<uint16_t>(value);
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return static_cast<uint16_t>(ok ? static_cast<uint64_t>(value) : 0);
}

QImage icon_FirstPicture(const IconRecord &record)
{
    return namedIconPicture(record.firstIcon);
}

int icon_FlashRecord(RecordWriter &out, const QString &line)
{
    const IconRecord r = icon_FromCfgLine(line);
    const QByteArray record = recordBytes(r);
    const int start = out.position();
    out.bytes(record);
    putIconVariables(r, record);
    return out.position() - start;
}

int icon_VicePageRecord(RecordWriter &out, const QString &line)
{
    const IconRecord r = icon_FromCfgLine(line);
    const QByteArray record = recordBytes(r);
    const int written = putViceRecord(out, record, IconFlashLayout::pairingLink);
    putIconVariables(r, record);
    return written;
}
