#pragma once
// What the kinds that open a keyboard page share (the keypad and the
// keyboards): the cursor colour as their records write it, the runs of
// their field tables that are the same, the hooks of those tables, and the
// head of their flash records.

#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/valuenames.h"
#include "widgets/kindkit.h"

#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// 0 for exactly "Black", 1 for any other text: the cursor-colour byte of the
// keypad and keyboard records.
uint8_t cursorColourByte(const QString &cursorColor);
// The cursorColor field of the variable-control rows of the keypad and the
// keyboards: the text read as a decimal number, "0x" and six hex digits (a
// colour name gives 0x000000).
QString varControlCursorColour(const QString &cursorColor);

// The hooks the keypad and the keyboards share: the widget label shows the
// name, derive after the table is read, and the variable-control row with
// its "Enable" after the field cursorColorField and the cursor colour as
// varControlCursorColour gives it.
template <class R>
KindHooks<R> keyboardFieldHooks(void (*derive)(R &record), int cursorColorField)
{
    KindHooks<R> h;
    h.restoreText = [](const R &r) { return r.name; };
    h.derive = derive;
    h.varControlAfter = cursorColorField;
    h.varControlFields = "Enable";
    h.beforeVarControl = [](R &copy) { copy.cursorColor = varControlCursorColour(copy.cursorColor); };
    return h;
}

// The line's first six fields: the text variable writeAddr and its length
// (the member Length, keyed lengthKey), then X, Y, W, H, in rows 1 to 6.
template <auto WriteAddr, auto Length>
constexpr std::array<FieldSpec, 6> keyboardHeadFields(const char *lengthKey)
{
    return {{field<WriteAddr>(LineForm::Hex4).row(1, "writeAddr"), field<Length>(LineForm::Decimal).row(2, lengthKey),
             field<&WidgetCommon::X>(LineForm::Decimal).row(3, "X"),
             field<&WidgetCommon::Y>(LineForm::Decimal).row(4, "Y"),
             field<&WidgetCommon::W>(LineForm::Decimal).row(5, "W"),
             field<&WidgetCommon::H>(LineForm::Decimal).row(6, "H")}};
}

// The line's last six fields, each ending at "," or ";": name (row 0), then
// reportToHost, backgroundPage, hostControl and its trigger value in rows
// firstRow to firstRow + 3, and the lock.
template <class K>
constexpr std::array<FieldSpec, 6> keyboardTailFields(int firstRow)
{
    constexpr FieldEnd end = FieldEnd::CommaOrSemicolon;
    return {
        {field<&K::name>(LineForm::Name, end).row(0, "name"),
         field<&K::reportToHost>(LineForm::Switch, end).row(firstRow, "reportToHost").opens(OptionMenu::EnableDisable),
         field<&K::backgroundPage>(LineForm::Text, end).row(firstRow + 1, "backgroundPage").opens(CellEditor::Page),
         field<&K::hostControl>(LineForm::Switch, end)
             .row(firstRow + 2, "hostControl")
             .opens(OptionMenu::EnableDisable),
         field<&K::hostControl_triggerValue>(LineForm::Hex4, end).row(firstRow + 3, "hostControl_triggerValue"),
         field<&K::lock>(LineForm::Lock, end)}};
}

// The hand-back rows of a point the adjustment dialog places: X into table
// row Row, Y into the row after it.
template <const auto &Kit, auto X, auto Y, int Row>
inline constexpr AdjustHandBack pointHandBack[] = {unsignedRow<Kit, X>(Row), unsignedRow<Kit, Y>(Row + 1)};

// The touch head of the record's layout L with the field's area, the report
// flag and the host's trigger, as the keypad and the keyboards write it.
template <class L, class R>
void putKeyboardTouchHead(RecordWriter &out, const R &r)
{
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        r.hostControl == QLatin1String("Enable"), r.hostControl_triggerValue);
}

// The keyboards' fields after the head, in their records' order: the text
// variable and its length, the input mode and the typed text's font.
template <class L, class R>
void putTextKeyboardFields(RecordWriter &out, const R &r)
{
    out.put(L::writeAddr, r.writeAddr).put(L::wordLength, r.wordLength);
    out.put(L::inputMode, uint8_t(r.inputMode == QLatin1String("New") ? 0 : 1));
    out.put(L::fontID, uint8_t(leadingTwoDigitNumber(r.fontID)));
    out.put(L::fontWidth, r.fontWidth).put(L::fontHeight, r.fontHeight);
}

// Where the keyboard page opens on the panel, turned with it.
template <class L, class R>
void putKeyboardPlace(RecordWriter &out, const OpenedPage &page, const R &r)
{
    const ScreenPoint place = page.placeOnPanel(r.keyboard_X, r.keyboard_Y);
    out.put(L::keyboard_X, place.x).put(L::keyboard_Y, place.y);
}

// The keyboard's row of TouchWidget.csv: the text variable and its length.
template <const auto &Kit, auto Length>
void keyboardVariableRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const auto r = Kit.fromCfgLine(line);
    touchRows << addressLengthRow(pagePosition, r.objectName, r.name, r.writeAddr, r.*Length);
}
