// The varAdj kind: variable adjusters.
#include "widgets/touch-sliders/varAdj.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/varAdj.h"
#include "foundation/valuenames.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <algorithm>

// varAdjKit is built on this one record, and varAdj_FromParaTable reads the edited table into it.
// It is defined before the kit because objects in one file are initialised in the order they are
// written.
VarAdjRecord varAdjEditRecord;

namespace {

using V = VarAdjRecord;

// --- Field table: the line's 19 fields in order ----------------------------

const FieldSpec varAdjFields[] = {
    field<&V::X>(LineForm::Decimal).row(1, "X"),
    field<&V::Y>(LineForm::Decimal).row(2, "Y"),
    field<&V::W>(LineForm::Decimal).row(3, "W"),
    field<&V::H>(LineForm::Decimal).row(4, "H"),
    field<&V::writeAddr>(LineForm::Hex4).row(5, "writeAddr"),
    field<&V::adjStep>(LineForm::Decimal).row(6, "adjStep"),
    field<&V::minValue>(LineForm::SignedDecimal).row(7, "minValue"),
    field<&V::maxValue>(LineForm::SignedDecimal).row(8, "maxValue"),
    field<&V::dataType>(LineForm::Text).row(9, "dataType").opens(OptionMenu::AdjustDataType),
    field<&V::gradation>(LineForm::Text).row(10, "gradation").opens(OptionMenu::PlusMinus),
    field<&V::cyclicalCounting>(LineForm::Text).row(11, "cyclicalCounting").opens(OptionMenu::LoopStop),
    field<&V::longPress>(LineForm::Text).row(12, "longPress").opens(OptionMenu::OnceRepeat),
    field<&V::unpressedIcon>(LineForm::Text).row(13, "unpressedIcon").opensPicture("Icon"),
    field<&V::pressedIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(14, "pressedIcon").opensPicture("Icon"),
    field<&V::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&V::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(15, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&V::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(16, "hostControl")
        .opens(OptionMenu::EnableDisable),
    field<&V::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon).row(17, "hostControl_triggerValue"),
    field<&V::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// --- Specials ---------------------------------------------------------------

void newDefaults(VarAdjRecord &r, const QVariant &)
{
    // The address is the one value set here; step, limits and texts keep the member initialisers
    // of VarAdjRecord. The word count is read from the kind's row, so it follows takesAddressWords
    // there.
    r.writeAddr = takeWriteAddress(varAdjKind.addressWords);
}

// The range of the type: only a limit beyond its end moves, so a minimum
// above the maximum stays as typed. char and short stop one short of their
// most negative value.
void limitToType(VarAdjRecord &r)
{
    // A type code with 0x40 set marks a bit type. Limits and step are then overwritten outright,
    // whatever was typed, because a single bit has no other range.
    const int code = dataTypeCode(r.dataType);
    if (code & 0x40) {
        r.minValue = 0;
        r.maxValue = 1;
        r.adjStep = 1;
        return;
    }
    struct Range {
        int32_t low, high;
    };
    // Any code not listed here gets the unsigned 16-bit range. int32_t is needed because -32767
    // and 65535 do not fit one 16-bit type.
    const Range range = code == 0x00   ? Range{0, 255}
                        : code == 0x80 ? Range{-127, 127}
                        : code == 0x81 ? Range{-32767, 32767}
                                       : Range{0, 65535};
    // The minimum is checked against the low end alone and the maximum against the high end alone.
    // With "uchar", limits -5 and 300 become 0 and 255, while 300 and 100 both stay as typed.
    r.minValue = std::max(r.minValue, range.low);
    r.maxValue = std::min(r.maxValue, range.high);
}

// Runs once, while varAdjKit is constructed, and hands the kit what the field table cannot
// express.
KindHooks<VarAdjRecord> varAdjHooks()
{
    KindHooks<VarAdjRecord> h;
    h.newDefaults = newDefaults;
    h.restoreText = [](const VarAdjRecord &r) { return r.name; };
    // The unpressed picture while one is named; a name that is no readable
    // file of the Icon folder shows the 20 x 20 placeholder, which the apply
    // does not size the widget by.
    h.preview = kit::namedPicturePreview<&V::unpressedIcon>;
    // Pairs with PreviewRule::IfCondition in the kind's row: with no unpressedIcon the label falls
    // back to the name.
    h.previewCondition = kit::textsSet<&V::unpressedIcon>;
    // Applied after the edited table is in the record, so the limits are held to the type just
    // chosen, not the previous one.
    h.derive = limitToType;
    return h;
}

PictureUse varAdjPictures(const VarAdjRecord &r)
{
    PictureUse use;
    // Both names go in as they stand, so an entry is empty when that picture is not set.
    use.singles = QStringList{r.unpressedIcon, r.pressedIcon};
    return use;
}

// The next free write address counts the one word, whatever the type.
AddressSpans varAdjAddressSpans(const VarAdjRecord &r)
{
    // Keep this length equal to takesAddressWords(1) in the kind's row; otherwise the words a new
    // adjuster takes and the words it is counted for would differ.
    return {AddressSpan{r.writeAddr, 1}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<VarAdjRecord> varAdjKit(varAdjKind, varAdjEditRecord, varAdjFields, varAdjHooks());

namespace {
const KindFunctions varAdjFunctions = KindRoles<varAdjKit>()
                                          .flashRecord<varAdj_FlashRecord>()
                                          .pictureUse<varAdjPictures>()
                                          .addressSpans<varAdjAddressSpans>()
                                          .pasteWriteAddress<&V::writeAddr>()
                                          .variableListRows<varAdj_VariableListRows>()
                                          .headerAddress<&V::writeAddr>()
                                          .functions();
} // namespace

// The row ties the kind to its slot table, labels and the function table above, whose address it
// keeps. Taking the size from the picture depends on unpressedIcon, the same field that decides
// whether a preview is drawn.
const WidgetKind varAdjKind =
    WidgetKind("varAdj", "VarAdjust")
        .slotTable(varAdjCapacity, varAdjWidgets, varAdjSelected)
        .takesAddressWords(1)
        .limitMessage("New varAdj id is over the maximum")
        .restoreError("Error varAdj index:")
        .touchKind()
        .labelTables(&varAdjPropertyLabels)
        .roles(&varAdjFunctions)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::touch(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        .applyRules(
            ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize().showsWithoutPreview(ApplyText::Name))
        .headerDefine("_VARADJ_PAGE")
        .withoutSerialCommandRows();

// The display rows parameter stays unnamed because an adjuster adds its single row to touchRows.
// For "short", code 0x81, the last cell reads 81.
void varAdj_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const VarAdjRecord r = varAdj_FromCfgLine(line);
    // The type code ends the row: no blank after it.
    touchRows << variableListRow(pagePosition, r.objectName, r.name,
                                 {hexCell(r.writeAddr), QStringLiteral("2"), blankCell, blankCell,
                                  toHexText(uint32_t(dataTypeCode(r.dataType)), 2)});
}

// --- Flash record ---------------------------------------------------------------

int varAdj_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = VarAdjLayout;
    // Stops the build when the layout and the size published in the header drift apart, for
    // instance after a field is added to one of them.
    static_assert(L::size == varAdjFlashBytes, "the variable adjuster's record size");
    const VarAdjRecord r = varAdj_FromCfgLine(line);
    // The writer may already hold other records, so the result is the distance moved from here,
    // not the absolute position.
    const int start = out.position();
    // Both switches compare with the exact text "Enable"; any other text, an empty one included,
    // counts as off.
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        r.hostControl == QLatin1String("Enable"), r.hostControl_triggerValue);
    out.put(L::writeAddr, r.writeAddr).put(L::dataType, uint8_t(dataTypeCode(r.dataType)));
    // The fallbacks differ by field: an unknown gradation counts as "+", an unknown
    // cyclicalCounting stops at the limit, and an unknown longPress, further down, repeats.
    out.put(L::gradation, uint8_t(r.gradation == QLatin1String("-") ? 0 : 1));
    out.put(L::cyclicalCounting, uint8_t(r.cyclicalCounting == QLatin1String("Loop") ? 1 : 0));
    // The step is unsigned, its direction being the gradation byte. A limit of -127 is stored as
    // 0xFF81, and 0xFFFF can be -1 or 65535, so the limits can be read correctly only together
    // with the type code.
    out.put(L::adjStep, r.adjStep);
    // The upper limit first; each as its low 16 bits.
    out.put(L::maxValue, uint16_t(uint32_t(r.maxValue))).put(L::minValue, uint16_t(uint32_t(r.minValue)));
    out.put(L::unpressedIcon, iconNumberOf(r.unpressedIcon)).put(L::pressedIcon, iconNumberOf(r.pressedIcon));
    out.put(L::longPress, uint8_t(r.longPress == QLatin1String("Once") ? 0 : 1));
    return out.position() - start;
}
