/*
 * Keeps the registered display, touch and state rows and runs their callbacks in fixed orders.
 * Registering copies a row into a fixed array, places its loop step and rebuilds the ordered
 * lists, and for display and touch rows the code look-ups too. The runner functions then walk a
 * list and call the callbacks that are set. The lists hold pointers into the arrays, so a row
 * replaced in place is seen through them at once. restoreDefaultHandlers empties all this and lets
 * the current kind list register again; it runs at program start and whenever useKindList changes
 * the list.
 */
#include "emulator/engine/handlers.h"

#include <cstring>
#include <initializer_list>

namespace {

// The orders the module runs its kinds in, by row name. Rows a list does
// not name follow its named ones in registration order.

const LoopStep loopStepOrder[loopStepCount] = {
    {"gifService"},         {"ClockService"},       {"RTCService"},         {"uitimerService"},
    {"textrollService"},    {"curveService"},       {"autoVarService"},     {"needleService"},
    {"buttonTouchHandler"}, {"varAdjTouchHandler"}, {"batVarTouchHandler"}, {"popboxTouchHandler"},
    {"pageGestureHandler"}, {"animatePageSlide"},   {"sliderTouchHandler"}, {"slmenuTouchHandler"},
    {"rtouchTouchHandler"}, {"keypadTouchHandler"}, {"enkeyBTouchHandler"}, {"cnkeyBTouchHandler"},
    {"encoderService"},
};

// The reset table of a page opening, row by row.
const char *const resetOrder[] = {
    "number", "pngNumber", "autoVar", "gif",     "RTC",    "Clock",       "textroll", "button",
    "varAdj", "slider",    "keypad",  "kbkey",   "enkeyB", "cnkeyB",      "slmenu",   "batVar",
    "popbox", "rtouch",    "curve",   "encoder", "needle", "pageGesture", "video",    "camera",
};
const char *const carryOverOrder[] = {"uitimer"};
// The period counters of a tick, before the cursor blink's, the dimming's and
// the refresh's.
const char *const tickOrder[] = {"autoVar", "needle", "gif", "varAdj", "textroll", "curve"};
// After the clock's own second.
const char *const secondOrder[] = {"RTC", "Clock", "uitimer"};
// The order matters to openInputField, which returns the first open field it meets: keypad wins
// over enkeyB if both are open.
const char *const inputFieldOrder[] = {"keypad", "enkeyB", "cnkeyB"};
// The null entry matches no row, so order() finds nothing to place first and the result is plain
// registration order.
const char *const noOrder[] = {nullptr};

// The refreshes: periodic with a display part, periodic of a page with touch
// widgets only, after input with a display part, after input without.
enum PassBit : uint8_t { periodic = 1, periodicTouch = 2, afterInput = 4, afterInputTouch = 8, everyPass = 15 };
// Redraw calls the row's refresh and Snapshot its snapshot; Vice calls the function handed to
// runRefreshSteps and has no row.
enum class RefreshPart : uint8_t { Redraw, Snapshot, Vice };
struct RefreshPlace {
    const char *name; // null for the vice records' snapshot
    RefreshPart part;
    uint8_t passes;
};
using P = RefreshPart;
// A kind is listed twice for one part when its place differs between passes: slmenu redraws before
// the vice snapshot after input with a display part, but behind it without one. The pass bits of
// such a pair must not overlap, or the step would run twice in one pass.
const RefreshPlace refreshOrder[] = {
    {"uitimer", P::Redraw, periodic},
    {"slider", P::Redraw, everyPass},
    {"rtouch", P::Redraw, everyPass},
    {"slmenu", P::Redraw, afterInput},
    {"slider", P::Snapshot, afterInput},
    {"rtouch", P::Snapshot, afterInput},
    {"slmenu", P::Snapshot, afterInput},
    {"button", P::Redraw, everyPass},
    {"batVar", P::Redraw, everyPass},
    {"gif", P::Redraw, periodic},
    {nullptr, P::Vice, everyPass},
    {"slmenu", P::Redraw, afterInputTouch},
    {"slider", P::Snapshot, periodic | periodicTouch | afterInputTouch},
    {"rtouch", P::Snapshot, periodic | periodicTouch | afterInputTouch},
    {"slmenu", P::Snapshot, afterInputTouch},
};

// Room for every code of kindcodes.h and the kinds to come.
constexpr int displayKindCapacity = 48;
constexpr int touchKindCapacity = 24;
constexpr int stateRowCapacity = 8;
// The sum of the three arrays, 48 + 24 + 8 = 80, so allRows has room for a pointer to every row
// they can hold.
constexpr int rowCapacity = displayKindCapacity + touchKindCapacity + stateRowCapacity;
// Fixed storage, because allRows, the code look-ups and the ordered lists keep the addresses of
// these rows; a container that moves its elements would break them.
DisplayKind displayKinds[displayKindCapacity];
int displayKindCount = 0;
TouchKind touchKinds[touchKindCapacity];
int touchKindCount = 0;
StateRow stateRows[stateRowCapacity];
int stateRowCount = 0;
// Every row in registration order.
KindSteps *allRows[rowCapacity];
int allRowCount = 0;
// The named places are in use from the start; placeLoopStep adds further steps behind them.
int loopStepsUsed = loopStepCount;

// Direct look-ups: display codes below 256, touch codes 0x8000..0x80FF.
constexpr int indexedCodes = 256;
// Null means no kind has the code. The touch table is indexed by the low byte, so 0x8005 is at 5.
DisplayKind *displayByCode[indexedCodes];
TouchKind *touchByCode[indexedCodes];

// A list of rows in one of the orders.
struct OrderedRows {
    KindSteps *rows[rowCapacity];
    int count = 0;
};
OrderedRows resetRows, carryRows, tickRows, secondRows, inputFieldRows, registeredRows;
struct RefreshEntry {
    KindSteps *row;
    RefreshPart part;
    uint8_t passes;
};
// Sized for the worst case: one entry per place in refreshOrder, and two, a Redraw and a Snapshot,
// for a row it does not name. That is 15 + 2 * 80 = 175.
RefreshEntry refreshEntries[sizeof refreshOrder / sizeof refreshOrder[0] + 2 * rowCapacity];
int refreshEntryCount = 0;

// A null name on either side matches nothing. Rows without a name therefore go behind the named
// ones, and two unnamed state rows never replace each other.
bool named(const KindSteps *row, const char *name)
{
    return row->name && name && std::strcmp(row->name, name) == 0;
}

// Returns the first match in registration order. Names used in the order lists must be unique
// across display, touch and state rows: order() leaves out a second row of a listed name, since
// listNames counts it as placed.
KindSteps *rowNamed(const char *name)
{
    for (int i = 0; i < allRowCount; ++i)
        if (named(allRows[i], name)) return allRows[i];
    return nullptr;
}

template <int N>
bool listNames(const char *const (&order)[N], const KindSteps *row)
{
    for (const char *name : order)
        if (named(row, name)) return true;
    return false;
}

// Places the listed rows first, then the rest. With gif, an unlisted row and autoVar registered in
// that order, tickOrder gives autoVar, gif, then the unlisted row. Names without a registered row
// take no place.
template <int N>
void order(OrderedRows &out, const char *const (&names)[N])
{
    out.count = 0;
    for (const char *name : names)
        if (KindSteps *row = rowNamed(name)) out.rows[out.count++] = row;
    for (int i = 0; i < allRowCount; ++i)
        if (!listNames(names, allRows[i])) out.rows[out.count++] = allRows[i];
}

// The vice place has a null name and so matches no row here.
bool refreshNames(const KindSteps *row)
{
    for (const RefreshPlace &p : refreshOrder)
        if (named(row, p.name)) return true;
    return false;
}

void orderRefresh()
{
    refreshEntryCount = 0;
    for (const RefreshPlace &p : refreshOrder) {
        KindSteps *row = p.name ? rowNamed(p.name) : nullptr;
        // A kind that is not registered gets no entry. The vice place passes this test and is
        // stored with a null row, which is why runRefreshSteps must not touch the row for it.
        if (p.name && !row) continue;
        refreshEntries[refreshEntryCount++] = {row, p.part, p.passes};
    }
    // Rows that refreshOrder does not name go last and run in all four passes, all their redraws
    // before the first of their snapshots.
    for (RefreshPart part : {RefreshPart::Redraw, RefreshPart::Snapshot})
        for (int i = 0; i < allRowCount; ++i)
            if (!refreshNames(allRows[i])) refreshEntries[refreshEntryCount++] = {allRows[i], part, everyPass};
}

// Must run after rows are added or their names change, since the lists are sorted by name. A
// changed callback needs no rebuild, because it is read through the row pointer.
void orderEverything()
{
    order(resetRows, resetOrder);
    order(carryRows, carryOverOrder);
    order(tickRows, tickOrder);
    order(secondRows, secondOrder);
    order(inputFieldRows, inputFieldOrder);
    order(registeredRows, noOrder);
    orderRefresh();
}

// The row's loop step at its named place, or after the ordered ones.
void placeLoopStep(const LoopStep &step)
{
    // A row without a loop step of its own has no name here and changes nothing.
    if (!step.name) return;
    for (int i = 0; i < loopStepsUsed; ++i)
        if (std::strcmp(loopSteps[i].name, step.name) == 0) {
            // A step without a condition keeps the one already at that place, while run is always
            // replaced. A step named "gifService" lands in place 0, whenever its kind is
            // registered.
            if (step.condition) loopSteps[i].condition = step.condition;
            loopSteps[i].run = step.run;
            return;
        }
    // With the table full, a step under a new name is dropped.
    if (loopStepsUsed < loopStepCapacity) loopSteps[loopStepsUsed++] = step;
}

// A second row of one code (or name) replaces the first: a kind registers once.
template <class Row, int Capacity, class Same>
Row *addRow(Row (&rows)[Capacity], int &count, const Row &row, Same same)
{
    for (int i = 0; i < count; ++i)
        if (same(rows[i])) {
            // Overwriting in place keeps the row's address and its position in registration order,
            // so allRows needs no change.
            rows[i] = row;
            return &rows[i];
        }
    // A null result means nothing was stored; the registering methods then return before they
    // index the row or place its loop step.
    if (count >= Capacity || allRowCount >= rowCapacity) return nullptr;
    rows[count] = row;
    allRows[allRowCount++] = &rows[count];
    return &rows[count++];
}

void indexRows()
{
    for (int c = 0; c < indexedCodes; ++c) displayByCode[c] = nullptr, touchByCode[c] = nullptr;
    for (int i = 0; i < displayKindCount; ++i) {
        // The slot is the row's index in displayKinds. It is set again after each display or touch
        // registration, because a replaced row brings the slot value of the copied one.
        displayKinds[i].slot = uint8_t(i);
        // Larger codes stay out of the table; displayKind finds them by searching the rows.
        if (displayKinds[i].code < indexedCodes) displayByCode[displayKinds[i].code] = &displayKinds[i];
    }
    for (int i = 0; i < touchKindCount; ++i) {
        const uint16_t c = touchKinds[i].code;
        if ((c & 0xFF00) == 0x8000) touchByCode[c & 0xFF] = &touchKinds[i];
    }
}

// Turns the pass into one of the four PassBit values and tests it. After input without a display
// part the bit is 8, so a mask of 4 is skipped and everyPass (15) runs.
bool passRuns(uint8_t passes, const RefreshPass &pass)
{
    const uint8_t bit = pass.afterInput ? (pass.displayPart ? afterInput : afterInputTouch)
                                        : (pass.displayPart ? periodic : periodicTouch);
    return (passes & bit) != 0;
}

// Hands over the registered row itself, not a copy. A callback that registers a kind would rebuild
// the list while this loop walks it.
template <class Call>
void each(const OrderedRows &rows, Call call)
{
    for (int i = 0; i < rows.count; ++i) call(*rows.rows[i]);
}

} // namespace

TouchDrawing touchDrawing;
LoopStep loopSteps[loopStepCapacity];

namespace {

// Still null when the installer below runs, so program start sets up the named loop places but
// registers no kinds.
KindList kindList = nullptr;

// Must stay below the tables it fills: objects in one source file are initialised in the order of
// their definitions, and a table initialised later could lose what the constructor wrote.
struct Installer {
    Installer() { restoreDefaultHandlers(); }
} installer;

} // namespace

// Stores the rule and address that text, value and bit also go through. A row has one variable
// rule, so the last of these calls decides. Like the other setters it returns the row, so calls
// can be chained.
DisplayKind &DisplayKind::takes(VariableRule rule, U16Field address)
{
    variable = rule;
    variableAddr = address;
    return *this;
}

DisplayKind &DisplayKind::text(VariableRule rule, U16Field address, U16Field words)
{
    textLength = words;
    return takes(rule, address);
}

DisplayKind &DisplayKind::value(U16Field address, U8Field type)
{
    dataType = type;
    return takes(VariableRule::Value, address);
}

DisplayKind &DisplayKind::bit(U16Field address, U8Field index)
{
    bitIndex = index;
    return takes(VariableRule::Bit, address);
}

DisplayKind &DisplayKind::remapped()
{
    remap = 1;
    return *this;
}

DisplayKind &DisplayKind::timer(U16Field control)
{
    timerControl = control;
    return *this;
}

DisplayKind &DisplayKind::pairedBy(U16Field key, bool afterInputToo)
{
    pairingLink = key;
    pairedAfterInput = afterInputToo ? 1 : 0;
    return *this;
}

DisplayKind &DisplayKind::redrawnOnChange(bool afterInputToo)
{
    redrawnByRefresh = 1;
    redrawnAfterInput = afterInputToo ? 1 : 0;
    return *this;
}

DisplayKind &DisplayKind::shownInSlideStrip()
{
    rendered = 1;
    return *this;
}

DisplayKind &DisplayKind::inViceLists(ViceChange rule)
{
    viceChange = rule;
    return *this;
}

// Sets the rule and its test together. A later inViceLists call changes the rule but leaves the
// test stored.
DisplayKind &DisplayKind::inViceListsChangedWhen(Condition test)
{
    viceChange = ViceChange::Test;
    viceTest = test;
    return *this;
}

// Keeps the counter's address, not its value, so the counter must live as long as the row is
// registered. rewindWalkCounters writes 0 through it.
DisplayKind &DisplayKind::countedPerWalk(uint16_t &index)
{
    walkIndex = &index;
    return *this;
}

// Also kept by address; clearPageCounters sets it to 0.
DisplayKind &DisplayKind::countedPerPage(uint8_t &count)
{
    pageCount = &count;
    return *this;
}

DisplayKind &DisplayKind::inSecondPass(uint8_t &marker)
{
    secondPassMarker = &marker;
    return *this;
}

// The test is called by the free function of the same name as the member, which asks the rows in
// turn until one says yes.
DisplayKind &DisplayKind::wantsSecondPass(Condition wanted)
{
    secondPassWanted = wanted;
    return *this;
}

DisplayKind &DisplayKind::onSetup(DisplayHandler f)
{
    setup = f;
    return *this;
}

DisplayKind &DisplayKind::onVice(ViceHandler f)
{
    vice = f;
    return *this;
}

DisplayKind &DisplayKind::onReload(EntryReload f)
{
    reload = f;
    return *this;
}

DisplayKind &DisplayKind::onAfterInputEntry(EntryStep f)
{
    afterInputEntry = f;
    return *this;
}

DisplayKind &DisplayKind::onPageEntry(DisplayHandler f)
{
    pageEntry = f;
    return *this;
}

DisplayKind &DisplayKind::onFirstRecord(FirstRecordHandler f)
{
    firstRecord = f;
    return *this;
}

DisplayKind &DisplayKind::sizedBy(uint32_t (*f)(const uint8_t *record))
{
    recordSize = f;
    return *this;
}

TouchKind &TouchKind::onLoad(TouchLoader f)
{
    load = f;
    return *this;
}

TouchKind &TouchKind::loadedForSlideStrip()
{
    inSlideStrip = 1;
    return *this;
}

// The row is copied, so a temporary built with chained setters can be passed. Changing the
// caller's row afterwards has no effect on the registered one.
void KindRegistry::display(const DisplayKind &row)
{
    if (!addRow(displayKinds, displayKindCount, row, [&row](const DisplayKind &k) { return k.code == row.code; }))
        return;
    indexRows();
    placeLoopStep(row.loop);
    orderEverything();
}

void KindRegistry::touch(const TouchKind &row)
{
    if (!addRow(touchKinds, touchKindCount, row, [&row](const TouchKind &k) { return k.code == row.code; })) return;
    indexRows();
    placeLoopStep(row.loop);
    orderEverything();
}

// State rows have no code: the name identifies them, and the code look-ups need no rebuild.
void KindRegistry::state(const StateRow &row)
{
    if (!addRow(stateRows, stateRowCount, row, [&row](const StateRow &k) { return named(&k, row.name); })) return;
    placeLoopStep(row.loop);
    orderEverything();
}

// Codes below 256 are answered from the table alone, larger ones by a search. The pointer leads to
// the live row, and is null for a code nobody registered.
DisplayKind *displayKind(uint16_t code)
{
    if (code < indexedCodes) return displayByCode[code];
    for (int i = 0; i < displayKindCount; ++i)
        if (displayKinds[i].code == code) return &displayKinds[i];
    return nullptr;
}

TouchKind *touchKind(uint16_t code)
{
    // 0x8012 is read from place 0x12. Codes outside 0x8000 to 0x80FF fall through to the search.
    if ((code & 0xFF00) == 0x8000) return touchByCode[code & 0xFF];
    for (int i = 0; i < touchKindCount; ++i)
        if (touchKinds[i].code == code) return &touchKinds[i];
    return nullptr;
}

int loopStepsInUse()
{
    return loopStepsUsed;
}

void restoreDefaultHandlers()
{
    // The counts go to zero first, so the index and order rebuilds below produce empty tables. Row
    // pointers handed out earlier must not be kept across this call, as new registrations
    // overwrite the same storage.
    displayKindCount = touchKindCount = stateRowCount = allRowCount = 0;
    touchDrawing = TouchDrawing{};
    for (LoopStep &step : loopSteps) step = LoopStep{};
    // Only the names are filled in here; a place gets its run function when placeLoopStep meets a
    // step of the same name.
    for (int i = 0; i < loopStepCount; ++i) loopSteps[i] = loopStepOrder[i];
    loopStepsUsed = loopStepCount;
    indexRows();
    orderEverything();
    if (!kindList) return;
    KindRegistry registry;
    kindList(registry);
}

// Replaces the whole set rather than adding to it. Passing null leaves no kinds registered.
void useKindList(KindList list)
{
    kindList = list;
    restoreDefaultHandlers();
}

// Runs in the order of resetOrder, with unlisted rows last. The opening is passed on unchanged for
// the callback to judge.
void resetKindsForOpening(PageOpening opening)
{
    each(resetRows, [opening](KindSteps &k) {
        if (k.pageOpen) k.pageOpen(opening);
    });
}

void carryKindsOver()
{
    each(carryRows, [](KindSteps &k) {
        if (k.carryOver) k.carryOver();
    });
}

void resetKindsToProgramStart()
{
    each(registeredRows, [](KindSteps &k) {
        if (k.programStart) k.programStart();
    });
}

void clearTouchTables()
{
    for (int i = 0; i < touchKindCount; ++i)
        if (touchKinds[i].clearTable) touchKinds[i].clearTable();
}

// viceSnapshot must not be null: its entry is marked everyPass, so it is called once in each
// refresh whatever the pass.
void runRefreshSteps(const RefreshPass &pass, void (*viceSnapshot)(uint16_t page))
{
    for (int i = 0; i < refreshEntryCount; ++i) {
        const RefreshEntry &e = refreshEntries[i];
        if (!passRuns(e.passes, pass)) continue;
        switch (e.part) {
        case RefreshPart::Vice: viceSnapshot(pass.page); break;
        case RefreshPart::Redraw:
            if (e.row->refresh) e.row->refresh(pass);
            break;
        case RefreshPart::Snapshot:
            if (e.row->snapshot) e.row->snapshot(pass);
            break;
        }
    }
}

void tickKinds()
{
    each(tickRows, [](KindSteps &k) {
        if (k.tick) k.tick();
    });
}

void secondKinds()
{
    each(secondRows, [](KindSteps &k) {
        if (k.second) k.second();
    });
}

void cancelKindsForSlide()
{
    each(registeredRows, [](KindSteps &k) {
        if (k.slideCancel) k.slideCancel();
    });
}

void cancelKindsForSwipe()
{
    each(registeredRows, [](KindSteps &k) {
        if (k.swipeCancel) k.swipeCancel();
    });
}

void endKindsSwipe(bool switched)
{
    each(registeredRows, [switched](KindSteps &k) {
        if (k.swipeEnd) k.swipeEnd(switched);
    });
}

void runMediaSteps()
{
    each(registeredRows, [](KindSteps &k) {
        if (k.mediaStep) k.mediaStep();
    });
}

// Does not stop at the first taker: any row with a music callback gets the file number.
void requestMusic(uint16_t file)
{
    each(registeredRows, [file](KindSteps &k) {
        if (k.music) k.music(file);
    });
}

void rewindWalkCounters()
{
    for (int i = 0; i < displayKindCount; ++i)
        if (displayKinds[i].walkIndex) *displayKinds[i].walkIndex = 0;
}

void clearPageCounters()
{
    for (int i = 0; i < displayKindCount; ++i)
        if (displayKinds[i].pageCount) *displayKinds[i].pageCount = 0;
}

// Stops at the first kind that says yes, so later tests may not be called and must not be relied
// on for side effects.
bool secondPassWanted()
{
    for (int i = 0; i < displayKindCount; ++i)
        if (displayKinds[i].secondPassWanted && displayKinds[i].secondPassWanted()) return true;
    return false;
}

// Only a flag equal to 1 counts as open. Kinds without an input field have a null pointer here and
// are passed over.
int openInputFieldCount()
{
    int open = 0;
    each(inputFieldRows, [&open](KindSteps &k) {
        if (k.inputField.open && *k.inputField.open == 1) ++open;
    });
    return open;
}

// Also requires field to be set, which openInputFieldCount does not, so this can return null while
// the count is above zero. The result points into the registered row.
const InputFieldRule *openInputField()
{
    for (int i = 0; i < inputFieldRows.count; ++i) {
        const InputFieldRule &f = inputFieldRows.rows[i]->inputField;
        if (f.open && *f.open == 1 && f.field) return &f;
    }
    return nullptr;
}
