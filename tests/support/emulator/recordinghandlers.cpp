#include "support/emulator/recordinghandlers.h"

#include "emulator/engine/handlers.h"
#include "emulator/engine/runtimestate.h"
#include "foundation/common/binio.h"

#include <algorithm>
#include <utility>

QVector<HandlerCall> handlerCalls;
std::function<void(const HandlerCall &)> handlerAction;

namespace {

void log(HandlerCall call)
{
    const RuntimeState &r = runtimeState;
    call.numberIndex = r.numberIndex;
    call.pngNumberIndex = r.pngNumberIndex;
    call.textrollCount = r.textrollCount;
    call.iconPass = r.iconPass;
    handlerCalls.append(call);
    if (handlerAction) handlerAction(handlerCalls.last());
}

HandlerCall recordCall(const char *prefix, uint8_t useBlock, const uint8_t *record)
{
    HandlerCall c;
    c.code = getLE16(record);
    const DisplayKind *kind = displayKind(c.code);
    c.name = QStringLiteral("%1 %2").arg(QLatin1String(prefix), QLatin1String(kind ? kind->name : "?"));
    c.useBlock = useBlock;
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

} // namespace

void installRecordingHandlers()
{
    restoreDefaultHandlers();
    handlerCalls.clear();
    handlerAction = nullptr;
    for (uint16_t code = 0; code < 64; ++code) {
        DisplayKind *kind = displayKind(code);
        if (!kind) continue;
        kind->setup = setup;
        if (code == labelCode || code == numberCode || code == iconCode || code == pngNumberCode || code == RTCCode
            || code == bitIconCode)
            kind->vice = vice;
    }
    touchDrawing.drawIcon = [](uint16_t icon, uint16_t x, uint16_t y, uint8_t mode) {
        named("drawIcon", {icon, x, y, mode});
    };
    touchDrawing.sliderInit = [](uint16_t i) { named("sliderInit", {i}); };
    touchDrawing.sliderDraw = [](uint16_t i) { named("sliderDraw", {i}); };
    touchDrawing.slmenuInitGeometry = [](uint16_t i) { named("slmenuInitGeometry", {i}); };
    touchDrawing.slmenuDraw = [](uint16_t i) { named("slmenuDraw", {i}); };
    touchDrawing.rtouchInitGeometry = [](uint16_t i) { named("rtouchInitGeometry", {i}); };
    touchDrawing.rtouchDraw = [](uint16_t i, uint16_t angle) { named("rtouchDraw", {i, angle}); };
    refreshHooks.buttonRefresh = [](uint16_t page, uint16_t i) { named("buttonRefresh", {page, i}); };
    refreshHooks.batVarRefresh = [](uint16_t page, uint16_t i) { named("batVarRefresh", {page, i}); };
    refreshHooks.gifRefresh = [](uint16_t page, uint16_t i) { named("gifRefresh", {page, i}); };
    refreshHooks.uitimerDraw = [](uint16_t i) { named("uitimerDraw", {i}); };
    pageHooks.requestMusic = [](uint16_t n) { named("requestMusic", {n}); };
    pageHooks.uitimerCarryOver = [] { named("uitimerCarryOver"); };
    pageHooks.encoderSetup = [](uint8_t useBlock, const uint8_t *record, uint32_t offset) {
        HandlerCall c = recordCall("setup", useBlock, record);
        c.name = QStringLiteral("encoderSetup");
        c.args = {int(offset)};
        log(c);
    };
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
    std::copy(loopSteps, loopSteps + loopStepCount, steps);
    const TouchDrawing drawing = touchDrawing;
    const RefreshHooks hooks = refreshHooks;
    installRecordingHandlers();
    for (int i = 0; i < loopStepCount; ++i)
        if (steps[i].run) loopSteps[i].run = steps[i].run;
    auto keep = [](auto &recording, auto runtime) {
        if (runtime) recording = runtime;
    };
    keep(touchDrawing.sliderInit, drawing.sliderInit);
    keep(touchDrawing.sliderDraw, drawing.sliderDraw);
    keep(touchDrawing.slmenuInitGeometry, drawing.slmenuInitGeometry);
    keep(touchDrawing.slmenuDraw, drawing.slmenuDraw);
    keep(touchDrawing.rtouchInitGeometry, drawing.rtouchInitGeometry);
    keep(touchDrawing.rtouchDraw, drawing.rtouchDraw);
    keep(refreshHooks.buttonRefresh, hooks.buttonRefresh);
    keep(refreshHooks.batVarRefresh, hooks.batVarRefresh);
    keep(refreshHooks.gifRefresh, hooks.gifRefresh);
    keep(refreshHooks.uitimerDraw, hooks.uitimerDraw);
}
