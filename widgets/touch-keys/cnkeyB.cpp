// The cnkeyB kind: Chinese keyboards.
#include "widgets/touch-keys/cnkeyB.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/cnkeyB.h"
#include "widgets/keyboardfields.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Defines the Chinese keyboard: a touch area that opens a keyboard page and stores the typed text
// in a variable. Its field table puts the keyboard's own fields between a head and a tail built by
// shared keyboard helpers, and the kit adds hooks that refresh the glyph sizes from the font
// files. Four adjustment rows let positions be set on a page and handed back to the property
// table. The flash function reads a line through the same kit and converts the positions for the
// page that pageID names.
CnkeyBRecord cnkeyBEditRecord;

namespace {

// --- Field table: the line's 32 fields in order ----------------------------

using K = CnkeyBRecord;

// Rows 7 to 21 and 23 to 26 are keyed by their fixed Chinese labels, which
// the kind's label table does not hold: they show in both languages.
const FieldSpec cnkeyBOwnFields[] = {
    field<&K::fontID>(LineForm::Text).row(7, "显示文本字库").opensGbkFont(),
    field<&K::fontWidth>(LineForm::Decimal).row(8, "文字宽度"),
    field<&K::fontHeight>(LineForm::Decimal).row(9, "文字高度"),
    field<&K::pinyinFontID>(LineForm::Text).row(10, "拼音文本字库").opensGbkFont(),
    field<&K::pinyinFontWidth>(LineForm::Decimal).row(11, "拼音字母宽度"),
    field<&K::pinyinFontHeight>(LineForm::Decimal).row(12, "拼音字母高度"),
    field<&K::cursorColor>(LineForm::Text).row(13, "光标颜色").opens(OptionMenu::BlackWhite),
    field<&K::fontColor>(LineForm::Colour).row(14, "输入文字颜色").opensColour("Select Clock Color"),
    // The typed text, the letters and the candidates on the keyboard page.
    field<&K::entryBox_X>(LineForm::Decimal).row(15, "输入文字坐标X").opensAdjustment(2),
    field<&K::entryBox_Y>(LineForm::Decimal).row(16, "输入文字坐标Y").opensAdjustment(2),
    field<&K::hintColor>(LineForm::Colour).row(17, "提示文字颜色").opensColour("Select Clock Color"),
    field<&K::pinyinHint_X>(LineForm::Decimal).row(18, "拼音提示坐标X").opensAdjustment(3),
    field<&K::pinyinHint_Y>(LineForm::Decimal).row(19, "拼音提示坐标Y").opensAdjustment(3),
    field<&K::hanziHint_X>(LineForm::Decimal).row(20, "汉字提示坐标X").opensAdjustment(4),
    field<&K::hanziHint_Y>(LineForm::Decimal).row(21, "汉字提示坐标Y").opensAdjustment(4),
    field<&K::pageID>(LineForm::Text).row(22, "pageID").opens(CellEditor::Page),
    // The keyboard over the page backgroundPage names.
    field<&K::keyboard_X>(LineForm::Decimal)
        .row(23, "键盘坐标X")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::keyboard_Y>(LineForm::Decimal)
        .row(24, "键盘坐标Y")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::inputMode>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(25, "显示模式").opens(OptionMenu::NewModify),
    field<&K::textSpacing>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(26, "文字间距pixel"),
};
// The own fields fill rows 7 to 26, 20 of the 32, which leaves 12 for the head and tail.
// cursorColor is the seventh of them, so cursorColorField = 12, counted from 0, rests on six head
// fields in front. A field added before cursorColor has to move that constant as well.
const auto cnkeyBFields = joinFieldRuns(keyboardHeadFields<&K::writeAddr, &K::wordLength>("wordLength"),
                                        fieldRun(cnkeyBOwnFields), keyboardTailFields<K>(27));

// The field after which the variable-control row has its "Enable".
constexpr int cursorColorField = 12;

// --- Specials ---------------------------------------------------------------

// The read-back's glyph sizes from the two fonts' files; a font without a
// file keeps the sizes the record had.
void derive(CnkeyBRecord &r)
{
    // The two fonts are handled independently, so one without a file does not stop the other from
    // updating. Where a file exists, its sizes replace the width and height typed into the table.
    kit::takeFontSize<&K::fontID, &K::fontWidth, &K::fontHeight>(r);
    kit::takeFontSize<&K::pinyinFontID, &K::pinyinFontWidth, &K::pinyinFontHeight>(r);
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<CnkeyBRecord> cnkeyBKit(cnkeyBKind, cnkeyBEditRecord, cnkeyBFields,
                                      keyboardFieldHooks<CnkeyBRecord>(derive, cursorColorField));

namespace {
// The mode ties a row to the field table: opensAdjustment(2) on the entryBox fields goes with
// inMode(2) here. The number given to pointHandBack is the table row of the X field, with Y in the
// row after it, so 15 stands for rows 15 and 16. Renumbering rows or modes means changing both
// places. Modes 3 and 4 both use the pinyin font and its height.
const AdjustmentRow cnkeyBAdjustments[] = {
    adjustPagePosition<cnkeyBKit, &K::keyboard_X, &K::keyboard_Y, &K::pageID>().inMode(1).handsBack(
        pointHandBack<cnkeyBKit, &K::keyboard_X, &K::keyboard_Y, 23>),
    adjustTypedText<cnkeyBKit, &K::entryBox_X, &K::entryBox_Y, &K::pageID, &K::fontID, &K::fontHeight>()
        .inMode(2)
        .handsBack(pointHandBack<cnkeyBKit, &K::entryBox_X, &K::entryBox_Y, 15>),
    adjustTypedText<cnkeyBKit, &K::pinyinHint_X, &K::pinyinHint_Y, &K::pageID, &K::pinyinFontID, &K::pinyinFontHeight>()
        .inMode(3)
        .handsBack(pointHandBack<cnkeyBKit, &K::pinyinHint_X, &K::pinyinHint_Y, 18>),
    adjustTypedText<cnkeyBKit, &K::hanziHint_X, &K::hanziHint_Y, &K::pageID, &K::pinyinFontID, &K::pinyinFontHeight>()
        .inMode(4)
        .handsBack(pointHandBack<cnkeyBKit, &K::hanziHint_X, &K::hanziHint_Y, 20>),
};

// No paste rule: a pasted keyboard keeps its variable.
const KindFunctions cnkeyBFunctions = KindRoles<cnkeyBKit>()
                                          .flashRecord<cnkeyB_FlashRecord>()
                                          .fontUse<kit::fontUseOf<&K::fontID, &K::pinyinFontID>>()
                                          // The text fills wordLength words from writeAddr.
                                          .addressSpans<kit::addressSpanOf<&K::writeAddr, &K::wordLength>>()
                                          .variableListRows<keyboardVariableRows<cnkeyBKit, &K::wordLength>>()
                                          .headerAddress<&K::writeAddr>()
                                          .functions();
} // namespace

// Unlike the two button kinds this one has a header define, because the keyboard owns a variable
// at writeAddr. It also sets no picture or preview rules, and its resize rule is the plain one.
// The adjustments call hands over the four rows that the position cells refer to by mode.
const WidgetKind cnkeyBKind = WidgetKind("cnkeyB", "CN_KeyBoard")
                                  .slotTable(cnkeyBCapacity, cnkeyBWidgets, cnkeyBSelected)
                                  .limitMessage("New CN_KB id is over the maximum")
                                  .restoreError("Error CN_KB index:")
                                  .touchKind()
                                  .labelTables(&cnkeyBPropertyLabels, &cnkeyBPropertyLabelsOlder)
                                  .roles(&cnkeyBFunctions)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_CNKEYBOARD_PAGE")
                                  .withoutSerialCommandRows()
                                  .adjustments(cnkeyBAdjustments);

// --- Flash record ---------------------------------------------------------------

int cnkeyB_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = CnkeyBLayout;
    // Ties the layout's size to the constant in the header, so that changing one alone fails to
    // compile.
    static_assert(L::size == cnkeyBFlashBytes, "the keyboard's record size");
    const CnkeyBRecord r = cnkeyB_FromCfgLine(line);
    const int start = out.position();
    // The shared keyboard helpers write the common parts; passing the layout as a template
    // argument gives them this kind's field places.
    putKeyboardTouchHead<L>(out, r);
    putTextKeyboardFields<L>(out, r);
    // Just a number taken from the font's text is stored. Two digits reach 99 at most, so the cast
    // to one byte loses nothing.
    out.put(L::pinyinFontID, uint8_t(leadingTwoDigitNumber(r.pinyinFontID)));
    out.put(L::pinyinFontWidth, r.pinyinFontWidth).put(L::pinyinFontHeight, r.pinyinFontHeight);
    // The cursor colour is a choice from a black and white menu and has its own one-byte
    // conversion; the text colours are free and go through flashColour.
    out.put(L::cursorColor, cursorColourByte(r.cursorColor)).put(L::fontColor, flashColour(r.fontColor));
    // Looked up once, so that the typed text, the letters, the candidates and the keyboard itself
    // are placed against the same page.
    const OpenedPage page = openedPageOf(r.pageID);
    // X and Y are converted together as one point and not written as they stand in the line. The
    // two hint positions below follow the same path.
    const ScreenPoint entry = page.pointOnPage(r.entryBox_X, r.entryBox_Y);
    out.put(L::entryBox_X, entry.x).put(L::entryBox_Y, entry.y).put(L::hintColor, flashColour(r.hintColor));
    const ScreenPoint pinyin = page.pointOnPage(r.pinyinHint_X, r.pinyinHint_Y);
    out.put(L::pinyinHint_X, pinyin.x).put(L::pinyinHint_Y, pinyin.y);
    const ScreenPoint hanzi = page.pointOnPage(r.hanziHint_X, r.hanziHint_Y);
    out.put(L::hanziHint_X, hanzi.x).put(L::hanziHint_Y, hanzi.y);
    // The spacing has one byte in the record, so values from 0 to 255 come through unchanged.
    out.put(L::textSpacing, uint8_t(r.textSpacing)).put(L::pageID, pageNumberOf(r.pageID));
    // Needs the page found above as well as the record, so it cannot move ahead of that lookup.
    putKeyboardPlace<L>(out, page, r);
    return out.position() - start;
}
