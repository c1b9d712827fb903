// The cnkeyB kind: Chinese keyboards.
#include "widgets/touch-keys/cnkeyB.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/cnkeyB.h"
#include "widgets/keyboardfields.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

CnkeyBRecord cnkeyBEditRecord;

namespace {

// --- Field table: the line's 32 fields in order ----------------------------

using K = CnkeyBRecord;

// Rows 7 to 21 and 23 to 26 are keyed by their fixed Chinese labels, which
// the kind's label table does not hold: they show in both languages.
const FieldSpec cnkeyBFields[] = {
    field<&K::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
    field<&K::wordLength>(LineForm::Decimal).row(2, "wordLength"),
    field<&K::X>(LineForm::Decimal).row(3, "X"),
    field<&K::Y>(LineForm::Decimal).row(4, "Y"),
    field<&K::W>(LineForm::Decimal).row(5, "W"),
    field<&K::H>(LineForm::Decimal).row(6, "H"),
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
    field<&K::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&K::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(27, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&K::backgroundPage>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(28, "backgroundPage")
        .opens(CellEditor::Page),
    field<&K::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(29, "hostControl")
        .opens(OptionMenu::EnableDisable),
    field<&K::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon).row(30, "hostControl_triggerValue"),
    field<&K::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The field after which the variable-control row has its "Enable".
constexpr int cursorColorField = 12;

// --- Specials ---------------------------------------------------------------

// The read-back's glyph sizes from the two fonts' files; a font without a
// file keeps the sizes the record had.
void derive(CnkeyBRecord &r)
{
    kit::takeFontSize<&K::fontID, &K::fontWidth, &K::fontHeight>(r);
    kit::takeFontSize<&K::pinyinFontID, &K::pinyinFontWidth, &K::pinyinFontHeight>(r);
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<CnkeyBRecord> cnkeyBKit(cnkeyBKind, cnkeyBEditRecord, cnkeyBFields,
                                      keyboardFieldHooks<CnkeyBRecord>(derive, cursorColorField));

namespace {
const AdjustHandBack cnkeyBPlaceRows[] = {unsignedRow<cnkeyBKit, &K::keyboard_X>(23),
                                          unsignedRow<cnkeyBKit, &K::keyboard_Y>(24)};
const AdjustHandBack cnkeyBEntryRows[] = {unsignedRow<cnkeyBKit, &K::entryBox_X>(15),
                                          unsignedRow<cnkeyBKit, &K::entryBox_Y>(16)};
const AdjustHandBack cnkeyBPinyinRows[] = {unsignedRow<cnkeyBKit, &K::pinyinHint_X>(18),
                                           unsignedRow<cnkeyBKit, &K::pinyinHint_Y>(19)};
const AdjustHandBack cnkeyBHanziRows[] = {unsignedRow<cnkeyBKit, &K::hanziHint_X>(20),
                                          unsignedRow<cnkeyBKit, &K::hanziHint_Y>(21)};
const AdjustmentRow cnkeyBAdjustments[] = {
    adjustPagePosition<cnkeyBKit, &K::keyboard_X, &K::keyboard_Y, &K::pageID>().inMode(1).handsBack(cnkeyBPlaceRows),
    adjustTypedText<cnkeyBKit, &K::entryBox_X, &K::entryBox_Y, &K::pageID, &K::fontID, &K::fontHeight>()
        .inMode(2)
        .handsBack(cnkeyBEntryRows),
    adjustTypedText<cnkeyBKit, &K::pinyinHint_X, &K::pinyinHint_Y, &K::pageID, &K::pinyinFontID, &K::pinyinFontHeight>()
        .inMode(3)
        .handsBack(cnkeyBPinyinRows),
    adjustTypedText<cnkeyBKit, &K::hanziHint_X, &K::hanziHint_Y, &K::pageID, &K::pinyinFontID, &K::pinyinFontHeight>()
        .inMode(4)
        .handsBack(cnkeyBHanziRows),
};

// No paste rule: a pasted keyboard keeps its variable.
const KindFunctions cnkeyBFunctions = KindRoles<cnkeyBKit>()
                                          .flashRecord<cnkeyB_FlashRecord>()
                                          .fontUse<kit::fontUseOf<&K::fontID, &K::pinyinFontID>>()
                                          // The text fills wordLength words from writeAddr.
                                          .addressSpans<kit::addressSpanOf<&K::writeAddr, &K::wordLength>>()
                                          .variableListRows<cnkeyB_VariableListRows>()
                                          .headerAddress<&K::writeAddr>()
                                          .functions();
} // namespace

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

void cnkeyB_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const CnkeyBRecord r = cnkeyB_FromCfgLine(line);
    touchRows << addressLengthRow(pagePosition, r.objectName, r.name, r.writeAddr, r.wordLength);
}

// --- Flash record ---------------------------------------------------------------

int cnkeyB_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = CnkeyBLayout;
    static_assert(L::size == cnkeyBFlashBytes, "the keyboard's record size");
    const CnkeyBRecord r = cnkeyB_FromCfgLine(line);
    const int start = out.position();
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        r.hostControl == QLatin1String("Enable"), r.hostControl_triggerValue);
    out.put(L::writeAddr, r.writeAddr).put(L::wordLength, r.wordLength);
    out.put(L::inputMode, uint8_t(r.inputMode == QLatin1String("New") ? 0 : 1));
    out.put(L::fontID, uint8_t(leadingTwoDigitNumber(r.fontID)));
    out.put(L::fontWidth, r.fontWidth).put(L::fontHeight, r.fontHeight);
    out.put(L::pinyinFontID, uint8_t(leadingTwoDigitNumber(r.pinyinFontID)));
    out.put(L::pinyinFontWidth, r.pinyinFontWidth).put(L::pinyinFontHeight, r.pinyinFontHeight);
    out.put(L::cursorColor, cursorColourByte(r.cursorColor)).put(L::fontColor, flashColour(r.fontColor));
    const OpenedPage page = openedPageOf(r.pageID);
    const ScreenPoint entry = page.pointOnPage(r.entryBox_X, r.entryBox_Y);
    out.put(L::entryBox_X, entry.x).put(L::entryBox_Y, entry.y).put(L::hintColor, flashColour(r.hintColor));
    const ScreenPoint pinyin = page.pointOnPage(r.pinyinHint_X, r.pinyinHint_Y);
    out.put(L::pinyinHint_X, pinyin.x).put(L::pinyinHint_Y, pinyin.y);
    const ScreenPoint hanzi = page.pointOnPage(r.hanziHint_X, r.hanziHint_Y);
    out.put(L::hanziHint_X, hanzi.x).put(L::hanziHint_Y, hanzi.y);
    out.put(L::textSpacing, uint8_t(r.textSpacing)).put(L::pageID, pageNumberOf(r.pageID));
    const ScreenPoint place = page.placeOnPanel(r.keyboard_X, r.keyboard_Y);
    out.put(L::keyboard_X, place.x).put(L::keyboard_Y, place.y);
    return out.position() - start;
}
