#pragma once
// Where the widget runtime joins the engine: one table of display kinds by
// code, the touch drawing steps, the refresh hooks, the calls page entry
// makes, and the services and touch handlers of a loop pass in their order.
//
// Contract:
// - The engine owns the rules of each display kind (which variable bytes a
//   snapshot takes, whether the address is remapped, which record fields
//   hold the text length, data type, bit number and pairing key); the
//   runtime owns the drawing. A kind joins by naming its functions in its
//   row of handlers.cpp; until then the pointer is null and the engine does
//   everything around the call (walks, snapshots, counters) without it.
// - All functions run on the work thread. Handler results are not used.
// - Display handlers take (useBlock, record): record points at the record's
//   first byte inside displayListBuffer (page entry, refreshes) or, for vice
//   handlers, at the kind code inside a vice record, so vice records read
//   like display records (payload from byte 5). useBlock is 1 exactly when
//   the record's parameterAddr is not 0xFFFF: the fields are then read from
//   the parameter block (recordfields.h reads either).
// - Tests replace entries with recording functions and call
//   restoreDefaultHandlers() in init().

#include <cstdint>

// Kind codes of the display list.
enum DisplayCode : uint16_t {
    labelCode = 1,
    numberCode = 2,
    iconCode = 3,
    pngNumberCode = 4,
    gifCode = 5,
    RTCCode = 6,
    qrcodeCode = 7,
    ClockCode = 8,
    textrollCode = 9,
    wavCode = 10,
    progressCode = 11,
    rProgressCode = 12,
    curveCode = 13,
    encoderCode = 14,
    bitIconCode = 15,
    uitimerCode = 16,
    autoVarCode = 17,
    needleCode = 18,
    cameraCode = 32,
    videoCode = 34,
};

// Which variable bytes a kind's snapshots copy and its refreshes compare;
// the variable address is record bytes 5-6 (block 1-2).
enum class VariableRule : uint8_t {
    None,         // no variable
    Word,         // the word
    Value,        // the data type at the kind's typeField: size code 0 the low
                  // byte, 1..3 2^n bytes, larger codes nothing
    LabelText,    // text, length in words at lengthField, up to two zero bytes
    QrcodeText,   // text, length in words at lengthField, up to a zero pair
    TextrollText, // text, length in words at lengthField (u16)
    Bit,          // the word; the refresh compares the bit at bitField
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
    uint8_t remap = 0;           // variable address through remapSystemVariable
    uint8_t lengthField = 0;     // record offset of the text length (words)
    uint8_t typeField = 0;       // record offset of the data type
    uint8_t bitField = 0;        // record offset of the bit number
    uint8_t pairingKeyField = 0; // record offset of the vice key the periodic refresh tests; 0 none
    uint8_t rendered = 0;        // drawn when a page is rendered for the slide strip
    KindCounter counter = KindCounter::None;
    EntryReload reload = nullptr;   // set: the refresh reloads the entry instead of redrawing
    DisplayHandler setup = nullptr; // page entry, and the redraw of the refreshes
    ViceHandler vice = nullptr;     // vice records of the kind; null: the kind has none
};

// The row of code; null for a code the engine does not know (such records
// are stepped over).
DisplayKind *displayKind(uint16_t code);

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

// Every table above back to what the runtime registered.
void restoreDefaultHandlers();
