#include "support/emulator/recordinghandlers.h"

#include "emulator/engine/handlers.h"
#include "emulator/runtime/batVar.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/pngNumber.h"
#include "emulator/runtime/rtouch.h"
#include "emulator/runtime/slider.h"
#include "emulator/runtime/slmenu.h"
#include "emulator/runtime/textroll.h"
#include "emulator/runtime/uitimer.h"
#include "foundation/common/binio.h"

#include <algorithm>
#include <utility>

QVector<HandlerCall> handlerCalls;
// Installing clears this, so a test has to set its action after the install call.
std::function<void(const HandlerCall &)> handlerAction;

namespace {

void log(HandlerCall call)
{
    // The counters are copied at the moment of the call, because the engine's globals may have
    // moved on by the time a test looks at the list.
    call.numberIndex = numberIndex;
    call.pngNumberIndex = pngNumberIndex;
    call.textrollCount = textrollCount;
    call.iconPass = iconPass;
    handlerCalls.append(call);
    // The call is already in the list when the action runs, so an action that counts calls
    // includes the current one.
    if (handlerAction) handlerAction(handlerCalls.last());
}

HandlerCall recordCall(const char *prefix, uint8_t useBlock, const uint8_t *record)
{
    HandlerCall c;
    c.code = getLE16(record);
    const DisplayKind *kind = displayKind(c.code);
    c.name = QStringLiteral("%1 %2").arg(QLatin1String(prefix), QLatin1String(kind ? kind->name : "?"));
    c.useBlock = useBlock;
    // Sixteen bytes are copied whatever the record's own length, so at least that many must be
    // readable at the pointer. The copy stays valid if the image changes later.
    c.record = QByteArray(reinterpret_cast<const char *>(record), 16);
    return c;
}

void setup(uint8_t useBlock, const uint8_t *record)
{
    log(recordCall("setup", useBlock, record));
}

void vice(uint8_t useBlock, const uint8_t *record, uint16_t x, uint16_t y, uint16_t w, uint16_t h)
{
    HandlerCall c = recordCall("vice", useBlock, record);
    c.args = {x, y, w, h};
    log(c);
}

void named(const char *name, QVector<int> args = {})
{
    HandlerCall c;
    c.name = QLatin1String(name);
    c.args = args;
    log(c);
}

// The step function takes no arguments, so its index is a template parameter; each step gets its
// own instance that logs its own name.
template <int Step>
void loopStep()
{
    named(loopSteps[Step].name);
}

template <int... Steps>
void installSteps(std::integer_sequence<int, Steps...>)
{
    ((loopSteps[Steps].run = Steps == slideStepIndex ? nullptr : loopStep<Steps>), ...);
}

// The kinds' refresh steps as the engine called them, entry by entry.
template <auto &Count>
void logEntries(const char *name, uint16_t page)
{
    for (uint16_t i = 0; i < Count; ++i) named(name, {page, i});
}

// Holds the carry-over that was in place before recording, since the lambda replacing it captures
// nothing.
Step carryOverOfTheKind = nullptr;

// The drawing steps and refresh hooks the tests see, by kind.
struct KindHooks {
    SliderDrawing slider;
    SlmenuDrawing slmenu;
    RtouchDrawing rtouch;
    UitimerDrawing uitimer;
    RefreshStep button = nullptr, batVar = nullptr, gif = nullptr;
    EntryStep gifEntry = nullptr;
};

// Copies the hooks as they stand now, so it has to run after the defaults are restored and before
// the recording ones go in.
KindHooks runtimeHooks()
{
    KindHooks h;
    h.slider = sliderDrawing;
    h.slmenu = slmenuDrawing;
    h.rtouch = rtouchDrawing;
    h.uitimer = uitimerDrawing;
    h.button = touchKind(buttonTouchCode)->refresh;
    h.batVar = touchKind(batVarTouchCode)->refresh;
    h.gif = displayKind(gifCode)->refresh;
    h.gifEntry = displayKind(gifCode)->afterInputEntry;
    return h;
}

} // namespace

void installRecordingHandlers()
{
    // Restoring comes first because the timer's carry-over is saved and wrapped below. On a second
    // install the wrapper would otherwise save itself and call itself without end.
    restoreDefaultHandlers();
    handlerCalls.clear();
    handlerAction = nullptr;
    for (uint16_t code = 0; code < 64; ++code) {
        DisplayKind *kind = displayKind(code);
        // Codes without a kind return null and are skipped, so gaps in the range 0 to 63 do no
        // harm.
        if (!kind) continue;
        kind->setup = setup;
        // Only these six kinds get the recording vice handler; the others keep whatever the
        // restore left there.
        if (code == labelCode || code == numberCode || code == iconCode || code == pngNumberCode || code == RTCCode
            || code == bitIconCode)
            kind->vice = vice;
    }
    touchDrawing.drawIcon = [](uint16_t icon, uint16_t x, uint16_t y, uint8_t mode) {
        named("drawIcon", {icon, x, y, mode});
    };
    sliderDrawing.init = [](uint16_t i) { named("sliderInit", {i}); };
    sliderDrawing.draw = [](uint16_t i) { named("sliderDraw", {i}); };
    slmenuDrawing.initGeometry = [](uint16_t i) { named("slmenuInitGeometry", {i}); };
    slmenuDrawing.draw = [](uint16_t i) { named("slmenuDraw", {i}); };
    rtouchDrawing.initGeometry = [](uint16_t i) { named("rtouchInitGeometry", {i}); };
    rtouchDrawing.draw = [](uint16_t i, uint16_t angle) { named("rtouchDraw", {i, angle}); };
    uitimerDrawing.draw = [](uint16_t i) { named("uitimerDraw", {i}); };
    touchKind(buttonTouchCode)->refresh = [](const RefreshPass &p) {
        logEntries<buttonTouchCount>("buttonRefresh", p.page);
    };
    touchKind(batVarTouchCode)->refresh = [](const RefreshPass &p) {
        logEntries<batVarTouchCount>("batVarRefresh", p.page);
    };
    DisplayKind *gif = displayKind(gifCode);
    gif->refresh = [](const RefreshPass &p) { logEntries<gifEntryCount>("gifRefresh", p.page); };
    // After input, only the entries drawn over their vice records.
    gif->afterInputEntry = [](uint16_t page, uint16_t i) {
        // The index is checked against the count before the entry is read, and a pairing key of
        // 0xFFFF means the entry is not logged.
        if (i < gifEntryCount && gifEntries[i].pairingKey != 0xFFFF) named("gifRefresh", {page, i});
    };
    displayKind(wavCode)->music = [](uint16_t n) { named("requestMusic", {n}); };
    // The timers' carry-over is logged and still ends the page's entries.
    DisplayKind *timer = displayKind(uitimerCode);
    carryOverOfTheKind = timer->carryOver;
    timer->carryOver = [] {
        named("uitimerCarryOver");
        // The saved step still runs after the logging, and a null one is simply skipped.
        if (carryOverOfTheKind) carryOverOfTheKind();
    };
    displayKind(encoderCode)->firstRecord = [](uint8_t useBlock, const uint8_t *record, uint32_t offset) {
        HandlerCall c = recordCall("setup", useBlock, record);
        // The generic setup name is replaced so that tests can tell this call apart; code, block
        // flag and record bytes stay as recordCall filled them, and the offset is the only
        // argument.
        c.name = QStringLiteral("encoderSetup");
        c.args = {int(offset)};
        log(c);
    };
    // Expands to one assignment per loop step. The step at slideStepIndex gets null instead of a
    // recorder, so it never shows up in the list.
    installSteps(std::make_integer_sequence<int, loopStepCount>{});
}

QStringList handlerCallNames()
{
    QStringList names;
    for (const HandlerCall &c : handlerCalls) names << c.name;
    return names;
}

int countCalls(const QString &name)
{
    return int(
        std::count_if(handlerCalls.begin(), handlerCalls.end(), [&](const HandlerCall &c) { return c.name == name; }));
}

// Returns copies in call order, which stay usable after the list is cleared by another install.
QVector<HandlerCall> callsNamed(const QString &name)
{
    QVector<HandlerCall> out;
    for (const HandlerCall &c : handlerCalls)
        if (c.name == name) out << c;
    return out;
}

void installRecordingDisplayHandlers()
{
    restoreDefaultHandlers();
    LoopStep steps[loopStepCount];
    // The steps are saved by value before the recording install overwrites their run pointers in
    // place.
    std::copy(loopSteps, loopSteps + loopStepCount, steps);
    const KindHooks runtime = runtimeHooks();
    installRecordingHandlers();
    for (int i = 0; i < loopStepCount; ++i)
        if (steps[i].run) loopSteps[i].run = steps[i].run;
    auto keep = [](auto &recording, auto kept) {
        // A null hook leaves the recording one in place: the tests see the call where the runtime
        // has nothing to run, and the real function runs unlogged where it has.
        if (kept) recording = kept;
    };
    keep(sliderDrawing.init, runtime.slider.init);
    keep(sliderDrawing.draw, runtime.slider.draw);
    keep(slmenuDrawing.initGeometry, runtime.slmenu.initGeometry);
    keep(slmenuDrawing.draw, runtime.slmenu.draw);
    keep(rtouchDrawing.initGeometry, runtime.rtouch.initGeometry);
    keep(rtouchDrawing.draw, runtime.rtouch.draw);
    keep(uitimerDrawing.draw, runtime.uitimer.draw);
    keep(touchKind(buttonTouchCode)->refresh, runtime.button);
    keep(touchKind(batVarTouchCode)->refresh, runtime.batVar);
    keep(displayKind(gifCode)->refresh, runtime.gif);
    keep(displayKind(gifCode)->afterInputEntry, runtime.gifEntry);
}
