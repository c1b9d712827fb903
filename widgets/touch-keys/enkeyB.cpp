// The enkeyB kind: English keyboards.
#include "widgets/touch-keys/enkeyB.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/enkeyB.h"
#include "widgets/keyboardfields.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Describes an English keyboard as data and compiles it into its touch record. The field table
// drives the kit, which turns a config line into an EnkeyBRecord and back and moves the record to
// and from the property table, with derive refreshing the glyph size after a read-back. enkeyBKind
// bundles the slot table, role functions and adjustments under the kind's name. enkeyB_FlashRecord
// parses its record from the line it is given and does not use the shared enkeyBEditRecord.
EnkeyBRecord enkeyBEditRecord;

namespace {

// --- Field table: the line's 24 fields in order ----------------------------

using K = EnkeyBRecord;

// The order here is the order of the values in the line, while row() gives the place in the
// property table. Row numbers are used again below: the hand-backs name 12 and 15, and the tail
// starts at 19, so a renumbered row must be changed there too.
const FieldSpec enkeyBOwnFields[] = {
    field<&K::fontID>(LineForm::Text).row(7, "fontID").opens(CellEditor::Font),
    field<&K::fontWidth>(LineForm::Decimal).row(8, "fontWidth"),
    field<&K::fontHeight>(LineForm::Decimal).row(9, "fontHeight"),
    field<&K::cursorColor>(LineForm::Text).row(10, "cursorColor").opens(OptionMenu::BlackWhite),
    field<&K::fontColor>(LineForm::Colour).row(11, "fontColor").opensColour("Select Clock Color"),
    // The typed text on the keyboard page; the keyboard over the page backgroundPage names.
    field<&K::entryBox_X>(LineForm::Decimal).row(12, "entryBox_X").opensAdjustment(2),
    field<&K::entryBox_Y>(LineForm::Decimal).row(13, "entryBox_Y").opensAdjustment(2),
    field<&K::pageID>(LineForm::Text).row(14, "pageID").opens(CellEditor::Page),
    field<&K::keyboard_X>(LineForm::Decimal)
        .row(15, "keyboard_X")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::keyboard_Y>(LineForm::Decimal)
        .row(16, "keyboard_Y")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::inputMode>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(17, "inputMode").opens(OptionMenu::NewModify),
    field<&K::displayFormat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(18, "displayFormat")
        .opens(OptionMenu::NormalStar),
};
// Six head fields, the twelve above and six tail fields make the 24 of the line. cursorColorField
// counts from 0 in this joined order: cursorColor follows six head fields and three font fields,
// so it is 9. A field put in before it moves that number.
const auto enkeyBFields = joinFieldRuns(keyboardHeadFields<&K::writeAddr, &K::wordLength>("wordLength"),
                                        fieldRun(enkeyBOwnFields), keyboardTailFields<K>(19));

// The field after which the variable-control row has its "Enable".
constexpr int cursorColorField = 9;

// --- Specials ---------------------------------------------------------------

// The read-back's glyph size from fontID's font file; a font without a file
// keeps the sizes the record had.
void derive(EnkeyBRecord &r)
{
    // Overwrites the sizes typed in rows 8 and 9 whenever the font has a file.
    kit::takeFontSize<&K::fontID, &K::fontWidth, &K::fontHeight>(r);
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<EnkeyBRecord> enkeyBKit(enkeyBKind, enkeyBEditRecord, enkeyBFields,
                                      keyboardFieldHooks<EnkeyBRecord>(derive, cursorColorField));

namespace {
// inMode(1) and inMode(2) match the opensAdjustment numbers of the field table: 1 places the
// keyboard page, 2 the typed text on it. The last template argument of each hand-back is the table
// row of the X field, with Y in the row after it.
const AdjustmentRow enkeyBAdjustments[] = {
    adjustPagePosition<enkeyBKit, &K::keyboard_X, &K::keyboard_Y, &K::pageID>().inMode(1).handsBack(
        pointHandBack<enkeyBKit, &K::keyboard_X, &K::keyboard_Y, 15>),
    adjustTypedText<enkeyBKit, &K::entryBox_X, &K::entryBox_Y, &K::pageID, &K::fontID, &K::fontHeight>()
        .inMode(2)
        .handsBack(pointHandBack<enkeyBKit, &K::entryBox_X, &K::entryBox_Y, 12>),
};

// No paste rule: a pasted keyboard keeps its variable.
const KindFunctions enkeyBFunctions = KindRoles<enkeyBKit>()
                                          .flashRecord<enkeyB_FlashRecord>()
                                          .fontUse<kit::fontUseOf<&K::fontID>>()
                                          // The text fills wordLength words from writeAddr.
                                          .addressSpans<kit::addressSpanOf<&K::writeAddr, &K::wordLength>>()
                                          .variableListRows<keyboardVariableRows<enkeyBKit, &K::wordLength>>()
                                          .headerAddress<&K::writeAddr>()
                                          .functions();
} // namespace

const WidgetKind enkeyBKind = WidgetKind("enkeyB", "EN_KeyBoard")
                                  .slotTable(enkeyBCapacity, enkeyBWidgets, enkeyBSelected)
                                  .limitMessage("New EN_KB id is over the maximum")
                                  .restoreError("Error EN_KB index:")
                                  .touchKind()
                                  .labelTables(&enkeyBPropertyLabels, &enkeyBPropertyLabelsOlder)
                                  .roles(&enkeyBFunctions)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_ENKEYBOARD_PAGE")
                                  .withoutSerialCommandRows()
                                  .adjustments(enkeyBAdjustments);

// --- Flash record ---------------------------------------------------------------

int enkeyB_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = EnkeyBLayout;
    // Stops the build when the layout and the size published in the header drift apart.
    static_assert(L::size == enkeyBFlashBytes, "the keyboard's record size");
    const EnkeyBRecord r = enkeyB_FromCfgLine(line);
    // The writer may already hold other records, so the length is the distance moved: from
    // position 100 it ends at 134 and the result is 34.
    const int start = out.position();
    putKeyboardTouchHead<L>(out, r);
    putTextKeyboardFields<L>(out, r);
    // Only the exact text "Black" gives cursor byte 0, so "White" gives 1 and so does "black".
    out.put(L::cursorColor, cursorColourByte(r.cursorColor)).put(L::fontColor, flashColour(r.fontColor));
    const OpenedPage page = openedPageOf(r.pageID);
    // The entry box is a point on the keyboard page and turns with that page's size, unlike
    // keyboard_X and keyboard_Y, which turn with the panel.
    const ScreenPoint entry = page.pointOnPage(r.entryBox_X, r.entryBox_Y);
    out.put(L::entryBox_X, entry.x).put(L::entryBox_Y, entry.y).put(L::pageID, pageNumberOf(r.pageID));
    putKeyboardPlace<L>(out, page, r);
    // The comparison is exact: "Star" gives 1, while "normal", "star" and an empty text give 0.
    out.put(L::displayFormat, uint8_t(r.displayFormat == QLatin1String("Star") ? 1 : 0));
    return out.position() - start;
}
