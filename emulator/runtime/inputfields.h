#pragma once
// The input fields of the keypad, the English and the Chinese keyboard: the
// place, font and picture of the text being typed, which the kinds' handlers
// fill and the work thread's cursor blink draws at (each kind's row names
// its field and open flag, engine/handlers.h), and the typed text itself,
// which they share (one input is open at a time). The two keyboards share
// more: the text keyboard below, which types a line of text into a text
// variable. Work thread only.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/records.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

enum InputField { keypadField = 0, enkeyBField = 1, cnkeyBField = 2 };
extern std::array<InputFieldState, 3> inputFieldState; // by InputField

// The typed text: inputLength bytes, zeros after them; the last byte always
// stays 0, so at most inputTextCapacity - 1 characters are typed.
constexpr int inputTextCapacity = 300;
extern std::array<uint8_t, inputTextCapacity> inputText;
extern uint16_t inputLength;
// The keypad's count of integer and decimal digits typed, its point and its
// minus sign.
extern uint8_t inputIntegers, inputDecimals, inputPointTyped, inputNegative;

// The typed text and its counts back to an empty input.
void clearTypedInput();
// One byte appended to the typed text while it holds fewer than limit bytes
// (and its last byte stays free); false when it is full.
bool typeByte(uint8_t byte, uint16_t limit = inputTextCapacity);
// The field on a keyboard page whose picture opened at (x, y) on the
// screen: its text at (boxX, boxY) on the page, the picture under it.
void placeFieldOnKeyboard(InputFieldState &field, const FlashPictureEntry &picture, uint16_t x, uint16_t y,
                          uint16_t boxX, uint16_t boxY);
// The field's picture under a rectangle of the screen.
void restoreFieldPicture(const InputFieldState &field, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// The typed text drawn in the field's line from x1 to x2 (screen columns,
// inclusive) over its picture: in colour, aligned (0 left, 2 right), as
// typed or one star a character (mode 1); the field's textWidth becomes the
// drawn width. An empty text restores the picture; a field without a font
// (glyph height 0) draws nothing.
void drawTypedText(InputFieldState &field, uint8_t encoding, uint32_t colour, uint8_t alignment, uint8_t mode, int x1,
                   int x2);

// --- The text keyboard -------------------------------------------------------
//
// The English and the Chinese keyboard type a line of text on their keyboard
// page into a text variable of words words: at most 2 x words bytes (and
// inputTextCapacity - 1), one byte a character, two for a GBK character.
// Enter stores it from the high byte of the variable's first word on with
// up to two zero bytes after it, never past the variable's words, and
// reports it when the keyboard reports.

// The fields both keyboards' slots have, in both layouts under one name
// (foundation/common/records/enkeyB.h, cnkeyB.h).
struct TextKeyboardSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0; // remapped
    uint16_t textWords = 0;
    uint8_t inputMode = 0; // 1: the input starts with the stored text
    uint8_t font = 0, fontWidth = 0, fontHeight = 0;
    uint8_t cursorColour = 0; // 0 black, else white
    uint32_t textColour = 0;
    uint16_t boxX = 0, boxY = 0; // where the typed text stands on the keyboard page
    uint16_t keyboardPage = 0;
    uint16_t keyboardX = 0, keyboardY = 0; // where the keyboard page opens on the screen
};
// The shared fields of a keyboard record of layout K: the field moved by an
// open overlay page unless host-controlled.
template <class K>
void fillTextKeyboardSlot(TextKeyboardSlot &slot, const RecordFields &record);

struct TextKeyboard : TextKeyboardSlot {
    uint8_t displayFormat = 0; // 1: stars
    uint8_t encoding = 4;      // 4 ASCII (a byte of 0x80 or above ends a stored text), 1 GBK
    InputField field = enkeyBField;
};
// The keyboard of a slot: its texts in that encoding (glyphs.h), its input field.
TextKeyboard textKeyboardOf(const TextKeyboardSlot &slot, uint8_t encoding, InputField field,
                            uint8_t displayFormat = 0);
// The keyboard that is open, and its page's picture.
extern TextKeyboard textKeyboard;
extern FlashPictureEntry textKeyboardPicture;
// Caps: a character key types its high byte. Off at every opening.
extern uint8_t capsLock;

// Opens the keyboard of slot index: its page over the screen with
// openRequest set while the page's touch list loads, the input field at the
// entry box, the typed text cleared (or, with inputMode 1, the stored
// text), caps off, the touch lock freed, the text and the cursor drawn. A
// page not below pageCount opens nothing: false.
bool openTextKeyboard(const TextKeyboard &keyboard, uint16_t index, uint8_t &openRequest);
// The open keyboard's field.
InputFieldState &textKeyboardField();
// Bytes the typed text may hold: 2 x words, at most inputTextCapacity - 1.
uint16_t textKeyboardLimit();
// A character typed: appended while there is room (a zero byte never is),
// the text drawn again; false when it was not.
bool typeKeyboardCharacter(uint8_t byte);
// The typed text drawn again from the entry box to the picture's right edge.
void drawKeyboardText();
// The entry box back to the picture, the typed text emptied.
void clearKeyboardText();
// The last character removed (with doubleByte, a GBK character is two bytes:
// a byte of 0x80 or above begins one), the text drawn again.
void eraseKeyboardCharacter(bool doubleByte);
// Enter: the text stored (not when its bytes would pass the end of the
// variable memory) and, when the keyboard reports, reported; its address
// handed to executeSystemVariable. Then closeKeyboardPage.
void enterKeyboardText();

template <class K>
void fillTextKeyboardSlot(TextKeyboardSlot &s, const RecordFields &f)
{
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.textWords = f.get(K::wordLength);
    s.inputMode = f.get(K::inputMode);
    s.font = f.get(K::fontID);
    s.fontWidth = f.get(K::fontWidth);
    s.fontHeight = f.get(K::fontHeight);
    s.cursorColour = f.get(K::cursorColor);
    s.textColour = f.get(K::fontColor);
    s.boxX = f.get(K::entryBox_X);
    s.boxY = f.get(K::entryBox_Y);
    s.keyboardPage = f.get(K::pageID);
    s.keyboardX = f.get(K::keyboard_X);
    s.keyboardY = f.get(K::keyboard_Y);
}
