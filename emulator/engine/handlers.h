#pragma once
// Where the widget kinds join the engine: one row per kind (display, touch,
// or a unit without records), each carrying every step the kind adds to the
// engine's walks, refreshes, resets, ticks and loop pass; the engine's
// ordered lists that give those steps their places; and the services the
// engine offers the kinds (the icon drawer).
//
// Contract:
// - Every kind's unit fills its row in its register function through a
//   KindRegistry; the program that starts the engine (the emulator's entry,
//   the tests' programs) hands the list of those functions over with
//   useKindList(), so the engine includes nothing of the kinds' units. The
//   engine names no kind: it calls what the rows hold, in the orders of
//   handlers.cpp, by the row's name. restoreDefaultHandlers() builds every
//   table afresh from the list; tests replace a row's entries
//   (displayKind(code)->setup = ...) or register rows of their own, and call
//   it in init().
// - A kind's state (its entries or slots, their count, its press, hold or
//   open flags) lives in its unit; the row's steps reset and serve it.
// - A step the kind has not got is null; the engine then does everything
//   around it (walks, snapshots, counters) without it. A record whose code
//   has no row is stepped over.
// - Orders: each list in handlers.cpp names the places of the kinds' steps
//   by row name, in the order the module runs them. A row whose name
//   a list does not hold takes its step after the listed ones, in
//   registration order; so a new kind needs no edit of the engine.
// - All functions run on the work thread. Handler results are not used.
// - Display handlers take (useBlock, record): record points at the record's
//   first byte inside displayListBuffer (page entry, refreshes) or, for vice
//   handlers, at the kind code inside a vice record, so vice records read
//   like display records (payload from byte 5). useBlock is 1 exactly when
//   the record's parameterAddr is not 0xFFFF: the fields are then read from
//   the parameter block (RecordFields reads either).

#include "foundation/common/records/field.h"
#include "foundation/common/records/kindcodes.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Which variable bytes a kind's snapshots copy and its refreshes compare.
enum class VariableRule : uint8_t {
    None,       // no variable
    Word,       // the word
    Value,      // the data type's size code: 0 the low byte, 1..3 2^n bytes, larger codes nothing
    WordText,   // text of a length in words, compared word by word up to a zero word
    ByteText,   // text of a length in words, compared byte by byte up to a zero pair
    ScrollText, // as ByteText, but taken whole at page entry and its end marked in the shadow
    Bit,        // the word; the periodic refresh compares one bit of it
};

// When a vice record of the kind (drawn over a touch widget) counts as
// changed for its touch widget's redraw.
enum class ViceChange : uint8_t {
    None,           // the kind has no vice records
    Variable,       // its parameter block or its variable (word texts in the vice form of the comparison)
    RecordVariable, // its variable (by its bit for Bit), and never while it reads a parameter block
    Test,           // whenever the row's vice test says so
};

// How a page is opened (pages.h): as the current page, over the screen, or
// rendered into the slide strip. A kind's reset keeps or zeroes its state by
// the opening, as the reset table of page entry gives it.
enum class PageOpening : uint8_t { Switch, Enter, Render };

// The refresh that is running (refresh.h).
struct RefreshPass {
    uint16_t page = 0;
    bool afterInput = false; // the refresh after a touch, key or automatic write; else the periodic one
    bool displayPart = true; // the page has a display list; else only its touch widgets are refreshed
};

// The input field the cursor of an open keypad or keyboard blinks in.
struct InputFieldState;

using DisplayHandler = void (*)(uint8_t useBlock, const uint8_t *record);
// (useBlock, record, x, y, w, h): draws into widgetLayer relative to the touch
// widget whose picture lies at (x, y) with size w x h; the pngNumber and RTC
// drawers do not use h.
using ViceHandler = void (*)(uint8_t useBlock, const uint8_t *record, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Loads runtime entry index of the kind again from a changed parameter block
// (the periodic refresh); draws nothing.
using EntryReload = void (*)(uint16_t index, const uint8_t *record);
// (page, index): a step over entry index of the kind, index counting the
// kind's records in the display list.
using EntryStep = void (*)(uint16_t page, uint16_t index);
// (useBlock, record, offset of the record in the display list).
using FirstRecordHandler = void (*)(uint8_t useBlock, const uint8_t *record, uint32_t offset);
using RefreshStep = void (*)(const RefreshPass &pass);
using PageReset = void (*)(PageOpening opening);
using Condition = bool (*)();
using Step = void (*)();

// One step of a loop pass. condition null: every pass; run null: nothing yet.
struct LoopStep {
    const char *name = nullptr;
    Condition condition = nullptr;
    Step run = nullptr;
};

// An input field a kind opens: the cursor blink draws in the first field of
// the input-field order whose open flag is 1, with the field's text encoding;
// cursorBeforeWhenAligned puts the cursor before inputX when the field's
// alignment is not 0. Every open field counts the blink's ticks.
struct InputFieldRule {
    const uint8_t *open = nullptr;
    const InputFieldState *field = nullptr;
    uint8_t encoding = 0;
    uint8_t cursorBeforeWhenAligned = 0;
};

// The steps every row may carry; each runs at the row's place in its list.
struct KindSteps {
    const char *name = nullptr;
    PageReset pageOpen = nullptr;              // resets at a page opening (resetOrder)
    Step carryOver = nullptr;                  // at a switch or an entry, after the resets
    Step programStart = nullptr;               // back to program start (resetEngineState)
    Step clearTable = nullptr;                 // empties the kind's table: count to 0
    RefreshStep refresh = nullptr;             // redraws what changed (refreshOrder)
    RefreshStep snapshot = nullptr;            // the words the refresh's snapshots take (refreshOrder)
    Step tick = nullptr;                       // every 10 ms tick (tickOrder)
    Step second = nullptr;                     // every second of the clock (secondOrder)
    Step slideCancel = nullptr;                // what the page slide cancels: presses, holds, open keyboards
    Step swipeCancel = nullptr;                // what an armed page swipe cancels: a press
    void (*swipeEnd)(bool switched) = nullptr; // the swipe released, a page switched or not
    Step mediaStep = nullptr;                  // every pass, after the dimming, before the camera requests go out
    void (*music)(uint16_t file) = nullptr;    // a music request (requestMusic)
    LoopStep loop;                             // the kind's step of the loop pass
    InputFieldRule inputField;                 // an input field the kind opens (inputFieldOrder)
};

// Steps made of a unit's own state: each variable back to its initial value
// (a value-initialised one: zero, or the defaults of its entries' fields).
template <auto &...State>
void resetState()
{
    ((State = std::remove_reference_t<decltype(State)>{}), ...);
}
template <auto &...State>
void resetStateAtOpening(PageOpening)
{
    resetState<State...>();
}

// The tick of a kind with entries: each entry in use counts it in its
// tickCounter, and the flag of the kind's service is raised.
template <auto &Entries, auto &Count, auto &Flag>
void countEntryTicks()
{
    if (Count == 0) return;
    for (size_t i = 0; i < Count && i < Entries.size(); ++i) ++Entries[i].tickCounter;
    Flag = 1;
}

// The setters of those steps, returning the row itself.
template <class Row>
struct KindRow : KindSteps {
    // What a page opening resets of the kind's state.
    Row &onPageOpen(PageReset f) { return set(pageOpen, f); }
    // What the kind keeps across pages at a switch or an entry (its counting
    // timers), after every reset; f also ends the page's own entries.
    Row &onCarryOver(Step f) { return set(carryOver, f); }
    // The whole state back to program start: every entry or slot, count and flag.
    Row &onProgramStart(Step f) { return set(programStart, f); }
    // Empties the kind's table; every page load does it before the loaders run.
    Row &onClearTable(Step f) { return set(clearTable, f); }
    // The kind's redraw in the refreshes, and the snapshot of the words it
    // compares, at the kind's places in the refresh order.
    Row &onRefresh(RefreshStep f) { return set(refresh, f); }
    Row &snapshots(RefreshStep f) { return set(snapshot, f); }
    // Its counters of the 10 ms tick and of the clock's second.
    Row &onTick(Step f) { return set(tick, f); }
    Row &onSecond(Step f) { return set(second, f); }
    // What the page slide cancels of it (a press, a hold, an open keyboard).
    Row &onSlideCancel(Step f) { return set(slideCancel, f); }
    // What an armed page swipe cancels of it (a press), and what it does
    // when the swipe is released (switched: the swipe opened a page).
    Row &onSwipeCancel(Step f) { return set(swipeCancel, f); }
    Row &onSwipeEnd(void (*f)(bool switched)) { return set(swipeEnd, f); }
    // Its media step of every pass (a camera's control word).
    Row &onMediaStep(Step f) { return set(mediaStep, f); }
    // What a music request does (the number of system variable 0x700A).
    Row &onMusicRequest(void (*f)(uint16_t file)) { return set(music, f); }
    // The run of loop step name (its place in loopStepOrder), run while
    // condition holds (null: every pass).
    Row &loopStep(const char *stepName, Condition condition, Step run)
    {
        loop = LoopStep{stepName, condition, run};
        return self();
    }
    // An input field the kind opens, with its open flag.
    Row &opensInputField(const uint8_t &open, const InputFieldState &field, uint8_t encoding,
                         bool cursorBeforeWhenAligned = false)
    {
        inputField = InputFieldRule{&open, &field, encoding, uint8_t(cursorBeforeWhenAligned ? 1 : 0)};
        return self();
    }

private:
    Row &self() { return static_cast<Row &>(*this); }
    template <class F>
    Row &set(F &member, F f)
    {
        member = f;
        return self();
    }
};

struct DisplayKind : KindRow<DisplayKind> {
    uint16_t code = 0;
    uint8_t slot = 0; // the row's place in the table, set by the registry
    VariableRule variable = VariableRule::None;
    U16Field variableAddr;         // of the variable, in the record or its block
    uint8_t remap = 0;             // the address goes through remapSystemVariable
    U16Field textLength;           // words, for the text rules
    U8Field dataType;              // for Value
    U8Field bitIndex;              // for Bit
    U16Field timerControl;         // a timer's control word, snapshot with its variable
    U16Field pairingLink;          // the vice key of the records drawn over the kind
    uint8_t pairedAfterInput = 0;  // the refresh after input tests that key too
    uint8_t redrawnByRefresh = 0;  // the periodic refresh redraws it when it changed
    uint8_t redrawnAfterInput = 0; // so does the refresh after a touch or key
    uint8_t rendered = 0;          // drawn when a page is rendered for the slide strip
    ViceChange viceChange = ViceChange::None;
    Condition viceTest = nullptr;             // for ViceChange::Test
    uint16_t *walkIndex = nullptr;            // raised per record, back to 0 after every walk
    uint8_t *pageCount = nullptr;             // raised per record (to 255), 0 when the periodic refresh begins
    uint8_t *secondPassMarker = nullptr;      // drawn again in the second pass, with the marker set
    Condition secondPassWanted = nullptr;     // the page runs the second pass while it holds
    EntryReload reload = nullptr;             // set: the refresh reloads the entry instead of redrawing
    EntryStep afterInputEntry = nullptr;      // set: the refresh after input hands it its records by index
    DisplayHandler setup = nullptr;           // page entry, and the redraw of the refreshes
    ViceHandler vice = nullptr;               // vice records of the kind
    DisplayHandler pageEntry = nullptr;       // set: page entry hands it the record alone, nothing around
    FirstRecordHandler firstRecord = nullptr; // set: the page's first record goes to it before the walk
    uint32_t (*recordSize)(const uint8_t *record) = nullptr; // set: the record's size in the list

    DisplayKind() = default;
    DisplayKind(uint16_t kindCode, const char *kindName) : code(kindCode) { name = kindName; }

    // The kind's variable, by the rules above.
    DisplayKind &word(U16Field address) { return takes(VariableRule::Word, address); }
    DisplayKind &value(U16Field address, U8Field type);
    DisplayKind &bit(U16Field address, U8Field index);
    DisplayKind &wordText(U16Field address, U16Field words) { return text(VariableRule::WordText, address, words); }
    DisplayKind &byteText(U16Field address, U16Field words) { return text(VariableRule::ByteText, address, words); }
    DisplayKind &scrollText(U16Field address, U16Field words) { return text(VariableRule::ScrollText, address, words); }
    DisplayKind &remapped();
    DisplayKind &timer(U16Field control);
    DisplayKind &pairedBy(U16Field key, bool afterInputToo = false);
    // Which passes draw it.
    DisplayKind &redrawnOnChange(bool afterInputToo);
    DisplayKind &shownInSlideStrip();
    // It has vice records, compared by rule, or changed whenever test says so.
    DisplayKind &inViceLists(ViceChange rule = ViceChange::Variable);
    DisplayKind &inViceListsChangedWhen(Condition test);
    // Its counter of the records met: an index the handler reads, back to 0
    // after every walk; or the page's count of them, 0 again when the
    // periodic refresh begins.
    DisplayKind &countedPerWalk(uint16_t &index);
    DisplayKind &countedPerPage(uint8_t &count);
    // The second pass: on a page where some row's wanted() holds, page entry
    // walks the list again after its walk (marker 1) and the refresh after
    // input after its first walk (marker 2, the variable word changed), and
    // hands the kinds marked so to their set-up again; the handler reads the
    // marker and clears it.
    DisplayKind &inSecondPass(uint8_t &marker);
    DisplayKind &wantsSecondPass(Condition wanted);
    // Its handlers.
    DisplayKind &onSetup(DisplayHandler f);
    DisplayKind &onVice(ViceHandler f);
    DisplayKind &onReload(EntryReload f);
    DisplayKind &onAfterInputEntry(EntryStep f);
    // Records that start something rather than draw (a sound, a camera, a
    // video): page entry hands them to f alone, without snapshot or counter.
    DisplayKind &onPageEntry(DisplayHandler f);
    // A table the page holds once: its first record goes to f before the
    // walk, with its offset in the list, and the background is kept in
    // savedAreaLayer; the walk steps over the kind's records.
    DisplayKind &onFirstRecord(FirstRecordHandler f);
    // Records whose size is not given by their length byte.
    DisplayKind &sizedBy(uint32_t (*f)(const uint8_t *record));

private:
    DisplayKind &takes(VariableRule rule, U16Field address);
    DisplayKind &text(VariableRule rule, U16Field address, U16Field words);
};

// The row of code; null for a code no kind registered (such records are
// stepped over).
DisplayKind *displayKind(uint16_t code);

// How a touch record is loaded: with its page (vice keys taken, the resting
// pictures of host-controlled widgets left out), or for a page rendered into
// the slide strip (no vice keys, every resting icon drawn).
enum class TouchLoad : uint8_t { Page, SlideStrip };
// Decodes a record of the kind into the next slot of its table and draws its
// resting image; a full table takes nothing.
using TouchLoader = void (*)(const uint8_t *record, TouchLoad load);

struct TouchKind : KindRow<TouchKind> {
    uint16_t code = 0; // without the report bit
    TouchLoader load = nullptr;
    uint8_t inSlideStrip = 0; // the strip render's loader loads it too

    TouchKind() = default;
    TouchKind(uint16_t kindCode, const char *kindName) : code(kindCode) { name = kindName; }
    TouchKind &onLoad(TouchLoader f);
    TouchKind &loadedForSlideStrip();
};

TouchKind *touchKind(uint16_t code);

// A unit with state and steps but no records of its own yet.
struct StateRow : KindRow<StateRow> {
    StateRow() = default;
    explicit StateRow(const char *unitName) { name = unitName; }
};

// The services the engine offers the kinds' units.
struct TouchDrawing {
    // Picture number picture of the current language's icon set at (x, y) of the screen;
    // the loaders pass mode 0.
    void (*drawIcon)(uint16_t picture, uint16_t x, uint16_t y, uint8_t mode) = nullptr;
};
extern TouchDrawing touchDrawing;

// The loop pass, in the order of loopStepOrder (handlers.cpp): the display
// services, the touch handlers, the page gesture, the page slide, the other
// touch handlers, the encoder's service; after them the steps of kinds the
// order does not name. loopStepCount counts the ordered steps.
constexpr int loopStepCount = 21;
constexpr int loopStepCapacity = loopStepCount + 16;
extern LoopStep loopSteps[loopStepCapacity];
// The steps in use (loopStepCount and the kinds' further steps).
int loopStepsInUse();
// The index of the page slide in loopSteps (run by the work thread itself).
constexpr int slideStepIndex = 13;

// What a kind's register function fills.
class KindRegistry {
public:
    void display(const DisplayKind &row);
    void touch(const TouchKind &row);
    void state(const StateRow &row);
    TouchDrawing &drawing() { return touchDrawing; }
};

// The function that registers every kind's row; the engine keeps it and
// builds its tables from it now and at every restoreDefaultHandlers().
// Until a list is handed over the engine has no kinds: every record is
// stepped over.
using KindList = void (*)(KindRegistry &registry);
void useKindList(KindList list);

// Every table above back to what the kinds registered.
void restoreDefaultHandlers();

// --- The engine's calls of the rows' steps, in their orders ------------------

// Every row's page-opening reset, in the reset order.
void resetKindsForOpening(PageOpening opening);
// Every row's carry-over (a switch or an entry).
void carryKindsOver();
// Every row back to program start.
void resetKindsToProgramStart();
// Every touch table emptied.
void clearTouchTables();
// The refresh steps of the pass, in the refresh order, the vice records'
// snapshot (viceSnapshot) at its place among them.
void runRefreshSteps(const RefreshPass &pass, void (*viceSnapshot)(uint16_t page));
// The rows' tick counters; the rows' second steps.
void tickKinds();
void secondKinds();
// What the page slide cancels.
void cancelKindsForSlide();
// What an armed page swipe cancels; the swipe's release (switched: it opened
// a page).
void cancelKindsForSwipe();
void endKindsSwipe(bool switched);
// The rows' media steps.
void runMediaSteps();
// Music file number file (0x700A and sound records): the rows' music requests.
void requestMusic(uint16_t file);
// The walk counters to 0; the page counters to 0.
void rewindWalkCounters();
void clearPageCounters();
// True when a row wants the second pass on this page.
bool secondPassWanted();
// The open input fields (for the blink's ticks), and the first open one in
// the input-field order (null when none is open).
int openInputFieldCount();
const InputFieldRule *openInputField();
