#pragma once
// What the kinds that open a keyboard page share (the keypad and the
// keyboards): the cursor colour as their records write it, and the hooks of
// their field tables.

#include "widgets/kindkit.h"

#include <QString>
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
