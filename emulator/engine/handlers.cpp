#include "emulator/engine/handlers.h"

#include "emulator/runtime/kinds.h"

#include <cstring>

namespace {

// Room for every code of kindcodes.h.
constexpr int displayKindCapacity = 32;
constexpr int touchKindCapacity = 16;
DisplayKind displayKinds[displayKindCapacity];
int displayKindCount = 0;
TouchKind touchKinds[touchKindCapacity];
int touchKindCount = 0;

using S = StepCondition;
const LoopStep stepOrder[loopStepCount] = {
    {"gifService", S::Always, nullptr},
    {"ClockService", S::Always, nullptr},
    {"RTCService", S::Always, nullptr},
    {"uitimerService", S::Always, nullptr},
    {"textrollService", S::Always, nullptr},
    {"curveService", S::Always, nullptr},
    {"autoVarService", S::Always, nullptr},
    {"needleService", S::Always, nullptr},
    {"buttonTouchHandler", S::Always, nullptr},
    {"varAdjTouchHandler", S::Always, nullptr},
    {"batVarTouchHandler", S::Always, nullptr},
    {"popboxTouchHandler", S::Always, nullptr},
    {"pageGestureHandler", S::GesturePage, nullptr},
    {"animatePageSlide", S::SlidePage, nullptr},
    {"sliderTouchHandler", S::Always, nullptr},
    {"slmenuTouchHandler", S::Always, nullptr},
    {"rtouchTouchHandler", S::Always, nullptr},
    {"keypadTouchHandler", S::Always, nullptr},
    {"enkeyBTouchHandler", S::Always, nullptr},
    {"cnkeyBTouchHandler", S::Always, nullptr},
    {"encoderService", S::EncoderPage, nullptr},
};

// A second row of one code replaces the first: a kind registers once.
template <class Row, int Capacity>
void addRow(Row (&rows)[Capacity], int &count, const Row &row)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].code == row.code) {
            rows[i] = row;
            return;
        }
    if (count < Capacity) rows[count++] = row;
}

} // namespace

TouchDrawing touchDrawing;
RefreshHooks refreshHooks;
PageHooks pageHooks;
LoopStep loopSteps[loopStepCount];

namespace {

struct Installer {
    Installer() { restoreDefaultHandlers(); }
} installer;

} // namespace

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

DisplayKind &DisplayKind::bit(U16Field address, U8Field number)
{
    bitNumber = number;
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

DisplayKind &DisplayKind::redrawnOnEncoderPages()
{
    encoderPass = 1;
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

DisplayKind &DisplayKind::counted(KindCounter c)
{
    counter = c;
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

void KindRegistry::display(const DisplayKind &row)
{
    addRow(displayKinds, displayKindCount, row);
}

void KindRegistry::touch(const TouchKind &row)
{
    addRow(touchKinds, touchKindCount, row);
}

void KindRegistry::loopStep(const char *name, void (*run)())
{
    for (LoopStep &step : loopSteps)
        if (std::strcmp(step.name, name) == 0) step.run = run;
}

DisplayKind *displayKind(uint16_t code)
{
    for (int i = 0; i < displayKindCount; ++i)
        if (displayKinds[i].code == code) return &displayKinds[i];
    return nullptr;
}

TouchKind *touchKind(uint16_t code)
{
    for (int i = 0; i < touchKindCount; ++i)
        if (touchKinds[i].code == code) return &touchKinds[i];
    return nullptr;
}

void restoreDefaultHandlers()
{
    displayKindCount = 0;
    touchKindCount = 0;
    touchDrawing = TouchDrawing{};
    refreshHooks = RefreshHooks{};
    pageHooks = PageHooks{};
    for (int i = 0; i < loopStepCount; ++i) loopSteps[i] = stepOrder[i];
    KindRegistry registry;
    registerRuntimeKinds(registry);
}
