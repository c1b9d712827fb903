// The batVar kind: multi-variable buttons.
#include "widgets/touch-keys/batVar.h"

#include "catalog/propertylabels.h"
#include "exports/exportstate.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/batVar.h"
#include "foundation/filenames.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Describes the multi-variable button to the shared widget machinery and turns its project line
// into build and export output. The field table fixes both the line order and the property rows,
// the kit joins it with the edit record and the hooks, and batVarFunctions ties the output
// functions to that kit. The flash record and the variable list row start from a line and read it
// through the kit, while the variable-control functions take a record already read. Pairs keep
// their positions in the line, flash record and list row; the variable-control lists get just the
// pairs in use.
BatVarRecord batVarEditRecord;

namespace {

// --- Field table: the line's 29 fields in order ------------------------------

using B = BatVarRecord;

// Array order is the order in the line, while the row numbers place a field in the property table,
// so the two can differ: name has row 0 but comes after the pairs in the line. Seven fields here,
// 8 x 2 pair fields and six in the tail make the 29. Moving an entry changes how saved lines are
// read.
const FieldSpec batVarHeadFields[] = {
    field<&B::X>(LineForm::Decimal).row(1, "X"),
    field<&B::Y>(LineForm::Decimal).row(2, "Y"),
    field<&B::W>(LineForm::Decimal).row(3, "W"),
    field<&B::H>(LineForm::Decimal).row(4, "H"),
    field<&B::unpressedIcon>(LineForm::Text)
        .row(5, "unpressedIcon")
        .opensPicture("Icon")
        .buildFact(BuildFact::HostPicture),
    field<&B::pressedIcon>(LineForm::Text).row(6, "pressedIcon").opensPicture("Icon"),
    field<&B::pageGoto>(LineForm::Text).row(7, "pageGoto").opens(CellEditor::Page),
};
const FieldSpec batVarTailFields[] = {
    field<&B::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&B::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(24, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&B::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(25, "hostControl")
        .opens(OptionMenu::EnableDisable),
    field<&B::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon).row(26, "hostControl_triggerValue"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&B::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&B::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
// The pairs, address before value, in rows 8 to 23; an empty field is 0xFFFF.
const auto batVarFields =
    joinFieldRuns(fieldRun(batVarHeadFields), writePairFields<&B::writeAddr, &B::writeAddr_value, batVarWriteCount>(8),
                  fieldRun(batVarTailFields));

// --- Specials ---------------------------------------------------------------

PictureUse batVarPictures(const BatVarRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.unpressedIcon, r.pressedIcon};
    return use;
}

// A restored button is as large as its unpressed picture (0 x 0 for a file
// that cannot be read, which then shows the placeholder and its size). A
// name that is not a bare file name reads nothing: the button keeps its size.
void restoreSize(BatVarRecord &r)
{
    if (r.unpressedIcon.isEmpty() || !isBareFileName(r.unpressedIcon)) return;
    const QSize size = iconFileSize(r.unpressedIcon);
    // The sides are int16_t, so a larger picture is capped before the cast: a width of 40000 is
    // stored as 32767 instead of wrapping to a negative number.
    r.W = static_cast<int16_t>(qMin(size.width(), 0x7FFF));
    r.H = static_cast<int16_t>(qMin(size.height(), 0x7FFF));
}

// Leaves the record unchanged although it could write to it. The size of this kind comes from
// restoreSize, so the purpose makes no difference here.
QImage batVarPreview(BatVarRecord &r, PreviewPurpose, bool *placeholder)
{
    return iconPicture(r.unpressedIcon, placeholder);
}

KindHooks<BatVarRecord> batVarHooks()
{
    KindHooks<BatVarRecord> h;
    h.restoreSize = restoreSize;
    h.preview = batVarPreview;
    h.previewCondition = [](const BatVarRecord &r) { return !r.unpressedIcon.isEmpty(); };
    return h;
}

// Every pair's variable, one word each; empty pairs and system variables do
// not count.
AddressSpans batVarAddressSpans(const BatVarRecord &r)
{
    AddressSpans spans;
    // Nothing is skipped in this loop: a button with one pair set still yields eight spans, seven
    // of them at 0xFFFF.
    for (const uint16_t address : r.writeAddr) spans << AddressSpan{address, 1u};
    return spans;
}

// The pairs in use (address not 0xFFFF), in pair order.
AddressValuePairs pairsInUse(const BatVarRecord &r)
{
    AddressValuePairs pairs;
    // The address alone decides: address 0x1000 with value 0xFFFF is in use, address 0xFFFF with
    // value 5 is not. Gaps close up, so pairs 0 and 3 come out as entries 0 and 1; code that needs
    // the positions has to read the arrays.
    for (size_t k = 0; k < r.writeAddr.size(); ++k)
        if (r.writeAddr[k] != 0xFFFF) pairs.append({r.writeAddr[k], r.writeAddr_value[k]});
    return pairs;
}

// The pairs in use, which the conversion numbers when there is one.
VarControlLists batVarVarControlLists(const BatVarRecord &r)
{
    return VarControlLists{VarControlListRule::OnePairOrMore, {pairsInUse(r)}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<BatVarRecord> batVarKit(batVarKind, batVarEditRecord, batVarFields, batVarHooks());

namespace {
const KindFunctions batVarFunctions = KindRoles<batVarKit>()
                                          .flashRecord<batVar_FlashRecord>()
                                          .pictureUse<batVarPictures>()
                                          .addressSpans<batVarAddressSpans>()
                                          .variableListRows<batVar_VariableListRows>()
                                          .varControlLine<batVar_VarControlLine>()
                                          .varControlRereads()
                                          .varControlLists<batVarVarControlLists>()
                                          .functions();
} // namespace

// No C header define and no paste rule: the button has no variable of its own.
const WidgetKind batVarKind =
    WidgetKind("batVar", "BatchVar")
        .slotTable(batVarCapacity, batVarWidgets, batVarSelected)
        .limitMessage("New batVar id is over the maximum")
        .restoreError("Error BatchVar index:")
        .touchKind()
        .labelTables(&batVarPropertyLabels, &batVarPropertyLabelsOlder)
        .roles(&batVarFunctions)
        .canvasRules(
            CanvasRules().selection(PreviewRule::IfCondition, LockedLook::StyleAlways).logsRestore("Draw batVar"))
        .compiled(KindBuild::touch(4).host(3))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        .applyRules(
            ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize().showsWithoutPreview(ApplyText::Name))
        .withoutSerialCommandRows();

int batVar_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = BatVarLayout;
    // The layout and the header both state the size and the pair count. A change to one side alone
    // stops the build here instead of shifting bytes in the flash data.
    static_assert(L::size == batVarFlashBytes, "the button's record size");
    static_assert(L::writeCount == batVarWriteCount, "the button's pairs");
    const BatVarRecord r = batVar_FromCfgLine(line);
    const int start = out.position();
    // The switches are texts and count as on for exactly "Enable"; any other text, an empty one
    // too, gives off.
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        r.hostControl == QLatin1String("Enable"), r.hostControl_triggerValue);
    out.put(L::unpressedIcon, iconNumberOf(r.unpressedIcon)).put(L::pressedIcon, iconNumberOf(r.pressedIcon));
    out.put(L::pageGoto, pageNumberOf(r.pageGoto));
    // Pairs are written by position with the empty ones included, so the record keeps its length
    // however many are in use: 8 x 4 = 32 of the 51 bytes.
    for (int k = 0; k < L::writeCount; ++k)
        out.put(L::writeAddress(k), r.writeAddr[size_t(k)]).put(L::writeValue(k), r.writeAddr_value[size_t(k)]);
    out.put(L::pairingLink, r.pairingLink);
    return out.position() - start;
}

// Put together by hand and not by the kit's writer, because the fields differ. Four sides, two
// pictures, four fixed texts, the page, 0x7014 and the list number make 13, the loop adds 10 and
// the closing part 6, so 29 in all.
QString batVar_VarControlLine(const BatVarRecord &r)
{
    // replace changes the string it is called on, hence the copy: batVar_3 becomes comboButton_3
    // in the row and the record keeps its name.
    LineWriter line(QString(r.objectName).replace(QStringLiteral("batVar"), QStringLiteral("comboButton")));
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line.add(toDecimalText(side));
    line.add(r.unpressedIcon).add(r.pressedIcon);
    for (const char *fixed : {"Enable", "Disable", "Disable", "0x0"}) line.add(QLatin1String(fixed));
    line.add(r.pageGoto).add(QStringLiteral("0x7014")).add(toHexText(uint32_t(variableControlListNumber), 4));
    // The same five texts go out twice. The empty one is a field as well; without it the later
    // fields would move up one place.
    for (int twice = 0; twice < 2; ++twice)
        for (const char *fixed : {"0x0", "10", "", "0xFFFF", "0xFFFF"}) line.add(QLatin1String(fixed));
    line.add(r.name).add(r.reportToHost).add(r.hostControl);
    line.add(toHexText(r.hostControl_triggerValue, 4)).add(toHexText(r.pairingLink, 4)).add(toDecimalText(r.lock));
    return line.widgetLine();
}

// Gives two texts for a pair: address 0x1000 with value 5 becomes "0x1000" and "0x0005". With no
// pair in use the list is empty.
QStringList batVar_ListWriteAddrs(const BatVarRecord &r)
{
    QStringList texts;
    for (const AddressValuePair &pair : pairsInUse(r)) texts << toHexText(pair.address, 4) << toHexText(pair.value, 4);
    return texts;
}

// Leaves the display rows alone, hence the unnamed parameter. The arrays go in whole and not
// through pairsInUse, so a pair stays in its own column.
void batVar_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const BatVarRecord r = batVar_FromCfgLine(line);
    TouchRowFields fields(r.objectName, r.name);
    fields.slotAddr = r.writeAddr;
    fields.slotValue = r.writeAddr_value;
    touchRows << touchListRow(TouchRowForm::BatchVar, pagePosition, fields);
}
