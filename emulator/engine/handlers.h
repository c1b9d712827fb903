#pragma once
// Where the widget kinds join the engine: one row per display kind and per
// touch kind, the touch drawing steps, the refresh hooks, the calls page entry
// makes, and the services and touch handlers of a loop pass in their order.
//
// Contract:
// - Every kind's unit of the runtime (emulator/runtime/<kind>.cpp) fills its
//   rows and hooks in its register function through a KindRegistry; the list
//   of those functions (emulator/runtime/kinds.h) is the one runtime header
//   the engine includes. restoreDefaultHandlers() builds every table afresh
//   from it; tests replace entries with recording functions and call it in
//   init().
// - A display row carries the rules the engine applies around the kind's
//   calls, with the record fields they read named by the kind's layout
//   (foundation/common/records/): which variable bytes a snapshot takes,
//   whether the address is remapped, which refreshes redraw the kind, the
//   counter its records raise. A handler the kind has not got is null; the
//   engine then does everything around the call (walks, snapshots, counters)
//   without it. A code without a row is stepped over.
// - All functions run on the work thread. Handler results are not used.
// - Display handlers take (useBlock, record): record points at the record's
//   first byte inside displayListBuffer (page entry, refreshes) or, for vice
//   handlers, at the kind code inside a vice record, so vice records read
//   like display records (payload from byte 5). useBlock is 1 exactly when
//   the record's parameterAddr is not 0xFFFF: the fields are then read from
//   the parameter block (RecordFields reads either).

#include "foundation/common/records/field.h"
#include "foundation/common/records/kindcodes.h"

#include <cstdint>

// Which variable bytes a kind's snapshots copy and its refreshes compare.
enum class VariableRule : uint8_t {
    None,         // no variable
    Word,         // the word
    Value,        // the data type's size code: 0 the low byte, 1..3 2^n bytes, larger codes nothing
    LabelText,    // text of a length in words, up to two zero bytes
    QrcodeText,   // text of a length in words, up to a zero pair
    TextrollText, // text of a length in words (u16)
    Bit,          // the word; the periodic refresh compares one bit of it
};

// When a vice record of the kind (drawn over a touch widget) counts as
// changed for its touch widget's redraw.
enum class ViceChange : uint8_t {
    None,           // the kind has no vice records
    Variable,       // its parameter block or its variable (label text in the vice form of the comparison)
    RecordVariable, // its variable (by its bit for Bit), and never while it reads a parameter block
    Second,         // at every clock second
};

// Per-page counter raised after every record of the kind.
enum class KindCounter : uint8_t { None, Number, PngNumber, Textroll };

using DisplayHandler = void (*)(uint8_t useBlock, const uint8_t *record);
// (useBlock, record, x, y, w, h): draws into widgetLayer relative to the touch
// widget whose picture lies at (x, y) with size w x h; the pngNumber and RTC
// drawers do not use h.
using ViceHandler = void (*)(uint8_t useBlock, const uint8_t *record, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Loads runtime entry index of the kind again from a changed parameter block
// (the periodic refresh); draws nothing.
using EntryReload = void (*)(uint16_t index, const uint8_t *record);

struct DisplayKind {
    uint16_t code = 0;
    const char *name = nullptr;
    VariableRule variable = VariableRule::None;
    U16Field variableAddr;         // of the variable, in the record or its block
    uint8_t remap = 0;             // the address goes through remapSystemVariable
    U16Field textLength;           // words, for the text rules
    U8Field dataType;              // for Value
    U8Field bitNumber;             // for Bit
    U16Field timerControl;         // a timer's control word, snapshot with its variable
    U16Field pairingLink;          // the vice key of the records drawn over the kind
    uint8_t pairedAfterInput = 0;  // the refresh after input tests that key too
    uint8_t redrawnByRefresh = 0;  // the periodic refresh redraws it when it changed
    uint8_t redrawnAfterInput = 0; // so does the refresh after a touch or key
    uint8_t encoderPass = 0;       // drawn again on a page with an encoder
    uint8_t rendered = 0;          // drawn when a page is rendered for the slide strip
    ViceChange viceChange = ViceChange::None;
    KindCounter counter = KindCounter::None;
    EntryReload reload = nullptr;   // set: the refresh reloads the entry instead of redrawing
    DisplayHandler setup = nullptr; // page entry, and the redraw of the refreshes
    ViceHandler vice = nullptr;     // vice records of the kind

    DisplayKind() = default;
    DisplayKind(uint16_t kindCode, const char *kindName) : code(kindCode), name(kindName) {}

    // The kind's variable, by the rules above.
    DisplayKind &word(U16Field address) { return takes(VariableRule::Word, address); }
    DisplayKind &value(U16Field address, U8Field type);
    DisplayKind &bit(U16Field address, U8Field number);
    DisplayKind &labelText(U16Field address, U16Field words) { return text(VariableRule::LabelText, address, words); }
    DisplayKind &qrcodeText(U16Field address, U16Field words) { return text(VariableRule::QrcodeText, address, words); }
    DisplayKind &textrollText(U16Field address, U16Field words)
    {
        return text(VariableRule::TextrollText, address, words);
    }
    DisplayKind &remapped();
    DisplayKind &timer(U16Field control);
    DisplayKind &pairedBy(U16Field key, bool afterInputToo = false);
    // Which passes draw it.
    DisplayKind &redrawnOnChange(bool afterInputToo);
    DisplayKind &redrawnOnEncoderPages();
    DisplayKind &shownInSlideStrip();
    // It has vice records, compared by rule.
    DisplayKind &inViceLists(ViceChange rule = ViceChange::Variable);
    DisplayKind &counted(KindCounter c);
    // Its handlers.
    DisplayKind &onSetup(DisplayHandler f);
    DisplayKind &onVice(ViceHandler f);
    DisplayKind &onReload(EntryReload f);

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
// Decodes a record of the kind into the next slot of its table (touchlist.h)
// and draws its resting image; a full table takes nothing.
using TouchLoader = void (*)(const uint8_t *record, TouchLoad load);

struct TouchKind {
    uint16_t code = 0; // without the report bit
    const char *name = nullptr;
    TouchLoader load = nullptr;
    uint8_t inSlideStrip = 0; // the strip render's loader loads it too

    TouchKind() = default;
    TouchKind(uint16_t kindCode, const char *kindName) : code(kindCode), name(kindName) {}
    TouchKind &onLoad(TouchLoader f);
    TouchKind &loadedForSlideStrip();
};

TouchKind *touchKind(uint16_t code);

// What the touch loaders and the refreshes have the runtime draw.
struct TouchDrawing {
    // Icon number icon of the current language's set at (x, y) of the screen;
    // the loaders pass mode 0.
    void (*drawIcon)(uint16_t icon, uint16_t x, uint16_t y, uint8_t mode) = nullptr;
    void (*sliderInit)(uint16_t index) = nullptr; // loaders, before sliderDraw
    void (*sliderDraw)(uint16_t index) = nullptr;
    void (*slmenuInitGeometry)(uint16_t index) = nullptr;
    void (*slmenuDraw)(uint16_t index) = nullptr;
    void (*rtouchInitGeometry)(uint16_t index) = nullptr;
    void (*rtouchDraw)(uint16_t index, uint16_t angle) = nullptr; // degrees, 360 and more accepted
};
extern TouchDrawing touchDrawing;

// The refresh's hooks into touch and runtime entries.
struct RefreshHooks {
    void (*buttonRefresh)(uint16_t page, uint16_t index) = nullptr;
    void (*batVarRefresh)(uint16_t page, uint16_t index) = nullptr;
    void (*gifRefresh)(uint16_t page, uint16_t index) = nullptr;
    void (*uitimerDraw)(uint16_t index) = nullptr;
};
extern RefreshHooks refreshHooks;

// The runtime calls of page entry and the executor.
struct PageHooks {
    // Music number n (0x700A and wav records); the runtime sets the request.
    void (*requestMusic)(uint16_t number) = nullptr;
    // At a page opening: keep the timers that count across pages (into
    // timerCarryList); the engine then zeroes uitimerCount.
    void (*uitimerCarryOver)() = nullptr;
    // The page's first encoder control table: (0, record, offset in the list).
    void (*encoderSetup)(uint8_t useBlock, const uint8_t *record, uint32_t offset) = nullptr;
};
extern PageHooks pageHooks;

// One step of a loop pass, after the engine's own steps (queue, refresh,
// media, dimming, camera).
enum class StepCondition : uint8_t {
    Always,
    GesturePage, // only while gestureRecordPresent
    SlidePage,   // only while icType > 2 and slideEnabled (the engine's page slide)
    EncoderPage, // only while encoderPresent
};
struct LoopStep {
    const char *name;
    StepCondition condition;
    void (*run)(); // null: nothing yet
};
// In pass order: gifService, ClockService, RTCService, uitimerService,
// textrollService, curveService, autoVarService, needleService;
// buttonTouchHandler, varAdjTouchHandler, batVarTouchHandler,
// popboxTouchHandler; pageGestureHandler; the page slide; sliderTouchHandler,
// slmenuTouchHandler, rtouchTouchHandler, keypadTouchHandler,
// enkeyBTouchHandler, cnkeyBTouchHandler; encoderService.
constexpr int loopStepCount = 21;
extern LoopStep loopSteps[loopStepCount];
// The index of the page slide in loopSteps (run by the work thread itself).
constexpr int slideStepIndex = 13;

// What a kind's register function fills.
class KindRegistry {
public:
    void display(const DisplayKind &row);
    void touch(const TouchKind &row);
    // The run of the loop step of that name (one of the list above).
    void loopStep(const char *name, void (*run)());
    TouchDrawing &drawing() { return touchDrawing; }
    RefreshHooks &refresh() { return refreshHooks; }
    PageHooks &page() { return pageHooks; }
};

// Every table above back to what the kinds registered.
void restoreDefaultHandlers();
