// The Chinese keyboard (touch code 0x800A): its field, its keyboard page, the
// text typed on that page's keys and the pinyin input.
#include "emulator/runtime/cnkeyB.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/kbkey.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/cnkeyB.h"

#include <algorithm>
#include <cstring>

// Runs a text field's on-screen keyboard and its syllable input. While the keyboard is closed,
// cnkeyBTouchHandler watches the fields, and openKeyboard copies the touched slot into openCnkeyB;
// from then on serveKeys turns each pass's touch into a key code or a picked candidate. Letters
// collect in pinyinLetters, pinyinDrawCandidates looks them up in flash and leaves one page of
// characters in pinyinRecord, and pinyinPickCandidate types from that buffer. The steps share
// these globals, so after a key changes the letters or the page, pinyinDrawCandidates has to run
// before the next pick.
std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
uint8_t cnkeyBTouchCount = 0;
uint8_t cnkeyBPressed = 0;
uint16_t cnkeyBPressedIndex = 0;
uint8_t cnkeyBOpen = 0;
uint8_t cnkeyBOpenRequest = 0;
CnkeyBTouchSlot openCnkeyB;
uint8_t latinMode = 0;
std::array<uint8_t, pinyinLetterCapacity> pinyinLetters{};
uint8_t pinyinLength = 0;
uint16_t candidatePage = 0, candidateCount = 0;
uint32_t candidateOffset = 0;
uint8_t candidateBytes = 0;
std::array<uint8_t, 16> pinyinRecord{};

namespace {

// The keyboard's texts are GBK (glyphs.h).
constexpr uint8_t cnkeyBEncoding = 1;

// Compared with the whole 16-bit code, high byte 0. A character key carries two characters
// instead: 0x4161 types 'A' from its high byte under caps and 'a' from its low byte otherwise.
constexpr uint16_t cancelKey = 0xF0, enterKey = 0xF1, backspaceKey = 0xF2, capsKey = 0xF3, latinKey = 0xF4,
                   clearKey = 0xF5, previousPageKey = 0xF7, nextPageKey = 0xF8;
constexpr int candidatesPerPage = 8;

void clearPinyin()
{
    resetState<latinMode, pinyinLetters, pinyinLength, candidatePage, candidateCount, candidateOffset, candidateBytes,
               pinyinRecord>();
}

// --- The hints: the letters and the candidate row ------------------------------

struct HintBox {
    uint16_t x = 0, y = 0, width = 0;
};

// The slot's hint positions count from the keyboard page's corner, so the page's own position is
// added. The width is that of a full syllable, 48 pixels for glyphs 8 wide, so that restoring the
// box removes any number of letters.
HintBox lettersBox()
{
    const CnkeyBTouchSlot &s = openCnkeyB;
    return {uint16_t(s.keyboardX + s.pinyinX), uint16_t(s.keyboardY + s.pinyinY),
            uint16_t(pinyinLetterCapacity * s.pinyinFontWidth)};
}

// The pitch of the row, used both for its width and for finding the touched candidate; the two
// must agree with the spacing passed to drawHint.
int candidateCell()
{
    return openCnkeyB.pinyinFontWidth + openCnkeyB.spacing;
}

HintBox candidateRow()
{
    const CnkeyBTouchSlot &s = openCnkeyB;
    return {uint16_t(s.keyboardX + s.characterX), uint16_t(s.keyboardY + s.characterY),
            uint16_t(candidatesPerPage * candidateCell())};
}

// A hint text in the pinyin font and the hint colour over the keyboard
// picture; an empty one, the picture. Nothing without the pinyin font.
void drawHint(const HintBox &box, const uint8_t *text, uint16_t length, uint8_t spacing)
{
    const CnkeyBTouchSlot &s = openCnkeyB;
    const InputFieldState &f = inputFieldState[cnkeyBField];
    if (s.pinyinFontAddress == 0 || s.pinyinFontHeight == 0 || box.width == 0) return;
    if (length == 0) return restoreFieldPicture(f, box.x, box.y, box.width, s.pinyinFontHeight);
    TextRequest t = fieldTextRequest(f, cnkeyBEncoding);
    t.fontAddress = s.pinyinFontAddress;
    t.glyphWidth = s.pinyinFontWidth;
    t.glyphHeight = s.pinyinFontHeight;
    t.spacing = spacing;
    t.text = text;
    t.maxLength = length;
    t.textColour = s.hintColour;
    t.x1 = box.x;
    t.y1 = box.y;
    // The corners are inclusive: a box 48 wide at 100 ends at 147. Widths and heights of 0 were
    // turned away above, so the subtraction cannot put the end before the start.
    t.x2 = uint16_t(box.x + box.width - 1);
    t.y2 = uint16_t(box.y + s.pinyinFontHeight - 1);
    drawText(t);
}

// The letters' record in the table, its candidates in candidateCount and
// candidateOffset; none for no letters, no match, and a record or a run
// that does not lie inside the table and the image.
void lookUp()
{
    // Cleared first, so that every early return below means "no candidates".
    candidateCount = 0;
    candidateOffset = 0;
    const EngineState &e = engineState;
    const uint64_t table = e.pinyinAddress;
    if (pinyinLength == 0 || table == 0) return;
    const uint64_t tableEnd = std::min<uint64_t>(table + e.pinyinTableLength, e.imageSize);
    for (int i = 0; i < pinyinRecordCount; ++i) {
        const uint64_t at = table + uint64_t(pinyinRecordBytes) * i;
        if (at + pinyinRecordBytes > tableEnd) return;
        flashRead(pinyinRecord.data(), uint32_t(at), pinyinRecordBytes);
        // The records are sorted by first letter, so nothing after this one can match.
        if (pinyinRecord[0] > pinyinLetters[0]) return;
        // Only the typed letters are compared, so a beginning is enough: "zh" is met by the first
        // record that starts with it. Where several records share the beginning, their order in
        // the table decides.
        if (std::memcmp(pinyinRecord.data(), pinyinLetters.data(), pinyinLength) != 0) continue;
        // The index counts two-byte characters from the table's start, not from the end of the
        // records: index 3360 gives offset 6720, the first byte after 420 records of 16.
        const uint32_t offset = 2 * uint32_t(getBE16(pinyinRecord.data() + 7));
        const uint16_t count = getBE16(pinyinRecord.data() + 9);
        if (table + offset + 2 * uint64_t(count) > tableEnd) return;
        candidateOffset = offset;
        candidateCount = count;
        return;
    }
}

// --- Keys ----------------------------------------------------------------------

void closeKeyboard()
{
    cnkeyBOpen = 0;
    closeKeyboardPage();
}

// Caps and the latin key keep their pressed look while they turn their mode on.
bool keepsPressedLook(uint16_t code)
{
    // Asked by kbkeyTakeRelease before actOnKey switches the mode, so a mode still at 0 here is
    // one about to be turned on.
    return (code == capsKey && capsLock == 0) || (code == latinKey && latinMode == 0);
}

// The keys every keyboard of the three acts on alike; false for the others.
bool sharedKey(uint16_t code)
{
    switch (code) {
    case cancelKey: closeKeyboard(); return true;
    case enterKey:
        cnkeyBOpen = 0;
        enterKeyboardText();
        return true;
    case clearKey: clearKeyboardText(); return true;
    default: return false;
    }
}

// With no letters typed and caps on.
void capsKeyboard(uint16_t code)
{
    switch (code) {
    case backspaceKey: return eraseKeyboardCharacter(true);
    case capsKey: capsLock = 0; return;
    // Caps stays on and goes on deciding the keyboard; the latin mode shows its effect only once
    // caps is off.
    case latinKey: latinMode ^= 1; return;
    case previousPageKey:
    case nextPageKey: return;
    default: typeKeyboardCharacter(uint8_t(code >> 8)); return;
    }
}

// With no letters typed, caps off and the latin mode on.
void latinKeyboard(uint16_t code)
{
    switch (code) {
    case backspaceKey: return eraseKeyboardCharacter(true);
    // Turns caps on, since this keyboard is reached only with caps off. latinMode is kept and
    // applies again when caps goes off.
    case capsKey: capsLock ^= 1; return;
    case latinKey: latinMode = 0; return;
    case previousPageKey:
    case nextPageKey: return;
    default: typeKeyboardCharacter(uint8_t(code)); return;
    }
}

void typePinyinLetter(uint8_t letter)
{
    candidatePage = 0;
    // Caps can be on here when its key was pressed in the middle of a syllable. Further letters
    // are then ignored until caps is off again or the syllable is gone.
    if (capsLock || letter == 0) return;
    if (pinyinLength == 0) {
        pinyinLetters[0] = letter;
        pinyinLength = 1;
        return pinyinDrawCandidates();
    }
    // A syllable that spells nothing takes no more letters.
    if (pinyinLength < pinyinLetterCapacity && candidateCount > 0) {
        // candidateCount still belongs to the letters before this one, from the last
        // pinyinDrawCandidates.
        pinyinLetters[pinyinLength++] = letter;
        pinyinDrawCandidates();
    }
}

// Also reached with caps or the latin mode on as long as letters are pending, so that they can
// still be erased, paged through or finished.
void pinyinKeyboard(uint16_t code)
{
    const uint8_t low = uint8_t(code);
    switch (code) {
    case backspaceKey:
        if (pinyinLength == 0) return eraseKeyboardCharacter(true);
        // The shorter syllable has its own run of candidates, so the page starts again at 0.
        // Erasing the last letter leaves length 0, for which the redraw puts the picture back in
        // both hints.
        pinyinLetters[--pinyinLength] = 0;
        candidatePage = 0;
        return pinyinDrawCandidates();
    case capsKey: capsLock ^= 1; return;
    case latinKey: latinMode ^= 1; return;
    case previousPageKey:
        if (pinyinLength > 0 && candidatePage > 0) --candidatePage;
        return pinyinDrawCandidates();
    case nextPageKey:
        // May step past the last page, as pinyinDrawCandidates brings it back; the test only stops
        // the counter from wrapping to page 0.
        if (candidatePage < 0xFFFF) ++candidatePage;
        return pinyinDrawCandidates();
    default:
        // Once a syllable has begun, every other key goes to it, whatever its character; with none
        // begun, only a to z start one and the rest are typed directly.
        if (pinyinLength > 0 || (low >= 'a' && low <= 'z')) return typePinyinLetter(low);
        typeKeyboardCharacter(low);
        return;
    }
}

// The order of the tests sets the priority: cancel, enter and clear work in every mode, pending
// letters hold the pinyin keyboard, and caps wins over the latin mode.
void actOnKey(uint16_t code)
{
    if (sharedKey(code)) return;
    if (pinyinLength == 0 && capsLock) return capsKeyboard(code);
    if (pinyinLength == 0 && latinMode) return latinKeyboard(code);
    pinyinKeyboard(code);
}

// After a candidate was taken: the hints back to the picture, the text drawn.
void releasePick()
{
    const CnkeyBTouchSlot &s = openCnkeyB;
    const InputFieldState &f = inputFieldState[cnkeyBField];
    for (const HintBox &box : {lettersBox(), candidateRow()})
        if (box.width > 0 && s.pinyinFontHeight > 0)
            restoreFieldPicture(f, box.x, box.y, box.width, s.pinyinFontHeight);
    drawKeyboardText();
    // Ends the pick; while the value is 2, serveKeys comes back here on each pass with the finger
    // up.
    kbkeyPressed = 0;
}

void serveKeys()
{
    const CnkeyBTouchSlot &s = openCnkeyB;
    // Keys get the touch first. Only when none has taken it, with kbkeyPressed still 0, is a
    // candidate looked for.
    kbkeyTakePress(s.keyboardX, s.keyboardY);
    if (engineState.touchDown == 1 && pinyinLength > 0 && kbkeyPressed == 0 && candidateCount > 0)
        pinyinPickCandidate();
    if (engineState.touchDown == 0 && kbkeyPressed == 2) return releasePick();
    const int code = kbkeyTakeRelease(s.keyboardX, s.keyboardY, textKeyboardPicture, keepsPressedLook);
    if (code >= 0) actOnKey(uint16_t(code));
}

// --- The field -------------------------------------------------------------------

void openKeyboard(uint16_t index)
{
    cnkeyBPressed = 0;
    if (index >= cnkeyBTouchCount) return;
    // Copied: the keyboard page's touch list replaces the table.
    CnkeyBTouchSlot s = cnkeyBTouchSlots[index];
    if (!openTextKeyboard(textKeyboardOf(s, cnkeyBEncoding, cnkeyBField), index, cnkeyBOpenRequest)) return;
    // Font ids at or past fontCount have no table entry to read; address 0 makes drawHint draw
    // nothing.
    s.pinyinFontAddress = s.pinyinFont < engineState.fontCount ? fontAddressOf(s.pinyinFont) : 0;
    openCnkeyB = s;
    clearPinyin();
    cnkeyBOpen = 1;
    kbkeyPressed = 0;
}

void cnkeyBLoad(const uint8_t *record, TouchLoad load)
{
    appendTouchSlot(cnkeyBTouchSlots, cnkeyBTouchCount, cnkeyBSlotOf(record, load));
}

} // namespace

// Positions stay as the record gives them, relative to the keyboard page. pinyinFontAddress stays
// 0 until openKeyboard fills it in its copy.
CnkeyBTouchSlot cnkeyBSlotOf(const uint8_t *record, TouchLoad)
{
    using K = CnkeyBLayout;
    const RecordFields f(record);
    CnkeyBTouchSlot s;
    fillTextKeyboardSlot<K>(s, f);
    s.hintColour = f.get(K::hintColor);
    s.pinyinFont = f.get(K::pinyinFontID);
    s.pinyinFontWidth = f.get(K::pinyinFontWidth);
    s.pinyinFontHeight = f.get(K::pinyinFontHeight);
    s.pinyinX = f.get(K::pinyinHint_X);
    s.pinyinY = f.get(K::pinyinHint_Y);
    s.characterX = f.get(K::hanziHint_X);
    s.characterY = f.get(K::hanziHint_Y);
    s.spacing = f.get(K::textSpacing);
    return s;
}

void cnkeyBTouchHandler()
{
    if (cnkeyBOpen) return serveKeys();
    serveClosedKeyboardField(cnkeyBTouchSlots.data(), cnkeyBTouchCount, cnkeyBPressed, cnkeyBPressedIndex,
                             openKeyboard);
}

void pinyinDrawCandidates()
{
    drawHint(lettersBox(), pinyinLetters.data(), pinyinLength, 0);
    // Uses pinyinRecord as its read buffer and so destroys the candidates shown before; they are
    // loaded again below, or candidateBytes stays 0 and nothing can be picked.
    lookUp();
    candidateBytes = 0;
    if (candidateCount == 0) {
        static const uint8_t none[4] = {'N', 'u', 'l', 'l'};
        return drawHint(candidateRow(), none, pinyinLength == 0 ? 0 : 4, openCnkeyB.spacing);
    }
    // Rounded up: 19 candidates make (19 + 7) / 8 = 3 pages, and the last one, page 2, shows 19 %
    // 8 = 3 of them in 6 bytes.
    const int pages = (candidateCount + candidatesPerPage - 1) / candidatesPerPage;
    int shown = candidatesPerPage;
    if (candidatePage + 1 >= pages) {
        candidatePage = uint16_t(pages - 1);
        const int rest = candidateCount % candidatesPerPage;
        shown = rest == 0 ? candidatesPerPage : rest;
    }
    candidateBytes = uint8_t(2 * shown);
    // A full page is 8 characters of 2 bytes, hence 16 bytes per page, which is also all that
    // pinyinRecord holds.
    flashRead(pinyinRecord.data(), engineState.pinyinAddress + candidateOffset + 16u * candidatePage, candidateBytes);
    drawHint(candidateRow(), pinyinRecord.data(), candidateBytes, openCnkeyB.spacing);
}

void pinyinPickCandidate()
{
    const EngineState &e = engineState;
    const HintBox row = candidateRow();
    const int cell = candidateCell();
    const int x = e.touchX, y = e.touchY;
    // The top line of the row is not part of it, nor is the left column of a cell: with the row at
    // x 100 and cells of 20, 101 to 119 pick the first candidate and 120 none.
    if (y <= row.y || y >= row.y + openCnkeyB.pinyinFontHeight) return;
    for (int k = 0; k < candidateBytes / 2; ++k) {
        const int left = row.x + k * cell;
        if (x <= left || x >= left + cell) continue;
        // Two bytes of room, or the candidate is not taken.
        if (inputLength + 2 > textKeyboardLimit()) return;
        typeByte(pinyinRecord[size_t(2 * k)], textKeyboardLimit());
        typeByte(pinyinRecord[size_t(2 * k + 1)], textKeyboardLimit());
        // Keeps a resting finger from typing the character again, since serveKeys picks only at 0.
        // The hints stay on the screen until releasePick.
        kbkeyPressed = 2;
        pinyinLength = 0;
        pinyinLetters.fill(0);
        return;
    }
}

void registerCnkeyBKind(KindRegistry &r)
{
    r.touch(TouchKind(cnkeyBTouchCode, "cnkeyB")
                .onLoad(cnkeyBLoad)
                .onClearTable(resetState<cnkeyBTouchCount>)
                .onPageOpen(resetStateAtOpening<cnkeyBPressed, cnkeyBOpen>)
                .onSlideCancel(resetState<cnkeyBOpen>)
                .onProgramStart([] {
                    resetState<cnkeyBTouchSlots, cnkeyBTouchCount, cnkeyBPressed, cnkeyBPressedIndex, cnkeyBOpen,
                               cnkeyBOpenRequest, openCnkeyB>();
                    clearPinyin();
                })
                .loopStep("cnkeyBTouchHandler", nullptr, cnkeyBTouchHandler)
                .opensInputField(cnkeyBOpen, inputFieldState[cnkeyBField], cnkeyBEncoding));
}
