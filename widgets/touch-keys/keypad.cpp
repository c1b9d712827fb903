// The keypad kind: numeric keypads.
#include "widgets/touch-keys/keypad.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/keypad.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"
#include "widgets/text/numbervalue.h"

#include <algorithm>
#include <limits>

// Describes a numeric keypad as data, keeps its dependent fields consistent and compiles it into
// its touch record. The kit reads and writes lines and the property table by the field table. Two
// hooks correct the record: afterRead repairs the type name and the limits of a parsed line, and
// derive recomputes the glyph width and byteLength after a table read-back. keypad_FlashRecord
// starts from the parsed line, so it works on the repaired values, and does no range checks of its
// own.
KeypadRecord keypadEditRecord;

namespace {

// --- Field table: the line's 29 fields in order ----------------------------

using K = KeypadRecord;

// Values are read and written in this order, so moving an entry changes the meaning of stored
// lines. spareText has a place in the line but no row, which is why pageID is row 21 and fontColor
// row 22. The hand-backs below repeat rows 7 and 9.
const FieldSpec keypadOwnFields[] = {
    // The keyboard over the page backgroundPage names, the typed text on the keyboard page.
    field<&K::kpad_X>(LineForm::Decimal)
        .row(7, "kpad_X")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::kpad_Y>(LineForm::Decimal)
        .row(8, "kpad_Y")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::input_X>(LineForm::Decimal).row(9, "input_X").opensAdjustment(2),
    field<&K::input_Y>(LineForm::Decimal).row(10, "input_Y").opensAdjustment(2),
    field<&K::input_Max>(LineForm::SignedDecimal).row(11, "input_Max"),
    field<&K::input_Min>(LineForm::SignedDecimal).row(12, "input_Min"),
    field<&K::integerDigit>(LineForm::Decimal).row(13, "integerDigit"),
    field<&K::decimalDigit>(LineForm::Decimal).row(14, "decimalDigit"),
    field<&K::fontWidth>(LineForm::Decimal).row(15, "fontWidth"),
    field<&K::inputLimit>(LineForm::Text).row(16, "inputLimit").opens(OptionMenu::TrueFalse),
    field<&K::alignment>(LineForm::Text).row(17, "alignment").opens(OptionMenu::LeftRight),
    field<&K::cursorColor>(LineForm::Text).row(18, "cursorColor").opens(OptionMenu::BlackWhite),
    field<&K::fontID>(LineForm::Text).row(19, "fontID").opens(CellEditor::Font),
    field<&K::dataType>(LineForm::Text).row(20, "dataType").opens(OptionMenu::DataType),
    field<&K::pageID>(LineForm::Text).row(21, "pageID").opens(CellEditor::Page),
    field<&K::spareText>(LineForm::Text, FieldEnd::CommaOrSemicolon).keptWithoutRow(),
    field<&K::fontColor>(LineForm::Colour, FieldEnd::CommaOrSemicolon)
        .row(22, "fontColor")
        .opensColour("Select Clock Color"),
};
// Six head fields, seventeen own and six tail fields make 29. cursorColorField counts from 0 in
// this joined order: six head fields and eleven own ones stand before cursorColor, giving 17. The
// tail starts at row 23, right after fontColor.
const auto keypadFields = joinFieldRuns(keyboardHeadFields<&K::writeAddr, &K::byteLength>("byteLength"),
                                        fieldRun(keypadOwnFields), keyboardTailFields<K>(23));

// The field after which the variable-control row has its "Enable".
constexpr int cursorColorField = 17;

// --- Specials ---------------------------------------------------------------

void afterRead(KeypadRecord &r)
{
    // After this the record holds a single name for the type, and lines written from it say
    // "longlong". The limits are repaired next: input_Min 50 with input_Max 10 gives input_Max 51,
    // and input_Min 2147483647 with input_Max 0 gives 2147483647, so both limits are then equal.
    // Equal limits, such as the default 0 and 0, are left as they are.
    if (r.dataType == QLatin1String("long")) r.dataType = QStringLiteral("longlong");
    // In 64 bits: input_Min + 1 would overflow at the top of the range.
    if (r.input_Max < r.input_Min)
        r.input_Max = int32_t(std::min<int64_t>(int64_t(r.input_Min) + 1, std::numeric_limits<int32_t>::max()));
}

// The read-back's derived fields: the glyph width of fontID's font file (no
// file: as typed) and the variable's bytes.
void derive(KeypadRecord &r)
{
    // Only the width is taken, because the keypad's record has no height field.
    kit::takeFontSize<&K::fontID, &K::fontWidth>(r);
    // byteLength follows dataType, so a length typed into the table does not last. The paste and
    // the address span both count with this value.
    r.byteLength = byteLengthOfType(r.dataType);
}

// Starts from the hooks shared by the keyboards and adds the repair of parsed lines, which the
// English keyboard does without.
KindHooks<KeypadRecord> keypadHooks()
{
    KindHooks<KeypadRecord> h = keyboardFieldHooks<KeypadRecord>(derive, cursorColorField);
    h.afterRead = afterRead;
    return h;
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<KeypadRecord> keypadKit(keypadKind, keypadEditRecord, keypadFields, keypadHooks());

namespace {
// Mode 1 moves the keyboard page over backgroundPage, mode 2 the typed text on the keyboard page,
// as the opensAdjustment numbers of the field table ask. The 7 and 9 are the rows of kpad_X and
// input_X; each Y is in the next row.
const AdjustmentRow keypadAdjustments[] = {
    adjustPagePosition<keypadKit, &K::kpad_X, &K::kpad_Y, &K::pageID>().inMode(1).handsBack(
        pointHandBack<keypadKit, &K::kpad_X, &K::kpad_Y, 7>),
    adjustTypedText<keypadKit, &K::input_X, &K::input_Y, &K::pageID, &K::fontID>().inMode(2).handsBack(
        pointHandBack<keypadKit, &K::input_X, &K::input_Y, 9>),
};

// The flash record, the font use, the paste, the address span and the list row are all bound to
// keypadKit here. Paste and span must name the same length field, or a pasted keypad would reserve
// a different range from the one it reports.
const KindFunctions keypadFunctions = KindRoles<keypadKit>()
                                          .flashRecord<keypad_FlashRecord>()
                                          .fontUse<kit::fontUseOf<&K::fontID>>()
                                          // The paste moves the variable to the first address and counts byteLength on.
                                          .pasteVariable<&K::writeAddr, &K::byteLength>()
                                          .addressSpans<kit::addressSpanOf<&K::writeAddr, &K::byteLength>>()
                                          .variableListRows<keyboardVariableRows<keypadKit, &K::byteLength>>()
                                          .headerAddress<&K::writeAddr>()
                                          .functions();
} // namespace

// The role functions and adjustments are handed over from this file, so they have to be defined
// above this row.
const WidgetKind keypadKind = WidgetKind("keypad", "Keypad")
                                  .slotTable(keypadCapacity, keypadWidgets, keypadSelected)
                                  .limitMessage("New Keypad id is over the maximum")
                                  .restoreError("Error keypad index:")
                                  .touchKind()
                                  .labelTables(&keypadPropertyLabels, &keypadPropertyLabelsOlder)
                                  .roles(&keypadFunctions)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_KEYPAD_PAGE")
                                  .withoutSerialCommandRows()
                                  .adjustments(keypadAdjustments);

// --- Flash record ---------------------------------------------------------------

int keypad_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = KeypadLayout;
    // A changed layout fails to build until keypadFlashBytes is changed with it.
    static_assert(L::size == keypadFlashBytes, "the keypad's record size");
    const KeypadRecord r = keypad_FromCfgLine(line);
    // Kept so that the result is this record's length, 42, wherever the writer stood before.
    const int start = out.position();
    putKeyboardTouchHead<L>(out, r);
    out.put(L::writeAddr, r.writeAddr).put(L::dataType, uint8_t(dataTypeCode(r.dataType)));
    out.put(L::integerDigit, r.integerDigit).put(L::decimalDigit, r.decimalDigit);

    // Where the keyboard page opens, turned with the panel; the typed text's
    // point on it, turned with the page's own size.
    const OpenedPage page = openedPageOf(r.pageID);
    // placeOnPanel and pointOnPage are not interchangeable: the first turns a place on the screen,
    // the second a point inside the page.
    const ScreenPoint place = page.placeOnPanel(r.kpad_X, r.kpad_Y);
    out.put(L::kpad_X, place.x).put(L::kpad_Y, place.y);
    const ScreenPoint input = page.pointOnPage(r.input_X, r.input_Y);
    out.put(L::input_X, input.x).put(L::input_Y, input.y);

    // The font number is read from the first two digits of the file name, so a name beginning with
    // "05" stores 5.
    out.put(L::fontID, uint8_t(leadingTwoDigitNumber(r.fontID))).put(L::fontWidth, r.fontWidth);
    out.put(L::cursorColor, cursorColourByte(r.cursorColor)).put(L::pageID, pageNumberOf(r.pageID));
    // The limits below are written whether or not this flag is set.
    out.put(L::inputLimit, uint8_t(isTrueText(r.inputLimit) ? 1 : 0));
    // The cast keeps the bits of a negative limit: -1 is stored as 0xFFFFFFFF.
    out.put(L::input_Max, uint32_t(r.input_Max)).put(L::input_Min, uint32_t(r.input_Min));
    out.put(L::alignment, uint8_t(horizontalAlignmentIndex(r.alignment)));
    out.put(L::fontColor, flashColour(r.fontColor));
    return out.position() - start;
}
