#include "emulator/engine/handlers.h"

#include "emulator/engine/entryreload.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/gesture.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/label.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/slider.h"

#include <iterator>

namespace {

using R = VariableRule;
using C = KindCounter;

// The display kinds. A kind of the runtime joins by naming its set-up (and
// vice) handler here.
const DisplayKind defaultKinds[] = {
    // code, name, variable, remap, length, type, bit, pairing key, rendered, counter, reload, set-up, vice
    {labelCode, "label", R::LabelText, 0, 7, 0, 0, 0, 1, C::None, nullptr, labelHandler, labelViceHandler},
    {numberCode, "number", R::Value, 1, 0, 19, 0, 0, 1, C::Number, nullptr, numberHandler, numberViceHandler},
    {iconCode, "icon", R::Word, 1, 0, 0, 0, 19, 1, C::None, nullptr, iconHandler, iconViceHandler},
    {pngNumberCode, "pngNumber", R::Value, 1, 0, 7, 0, 0, 1, C::PngNumber, nullptr, nullptr, nullptr},
    {gifCode, "gif", R::Word, 0, 0, 0, 0, 0, 0, C::None, reloadGifEntry, nullptr, nullptr},
    {RTCCode, "RTC", R::None, 0, 0, 0, 0, 0, 0, C::None, reloadRtcEntry, nullptr, nullptr},
    {qrcodeCode, "qrcode", R::QrcodeText, 0, 7, 0, 0, 0, 1, C::None, nullptr, nullptr, nullptr},
    {ClockCode, "Clock", R::None, 0, 0, 0, 0, 0, 0, C::None, reloadClockEntry, nullptr, nullptr},
    {textrollCode, "textroll", R::TextrollText, 0, 15, 0, 0, 0, 0, C::Textroll, nullptr, nullptr, nullptr},
    {wavCode, "wav", R::None, 0, 0, 0, 0, 0, 0, C::None, nullptr, nullptr, nullptr},
    {progressCode, "progress", R::Word, 1, 0, 0, 0, 0, 1, C::None, nullptr, nullptr, nullptr},
    {rProgressCode, "rProgress", R::Word, 1, 0, 0, 0, 39, 1, C::None, nullptr, nullptr, nullptr},
    {curveCode, "curve", R::None, 0, 0, 0, 0, 0, 0, C::None, nullptr, nullptr, nullptr},
    {encoderCode, "encoder", R::None, 0, 0, 0, 0, 0, 0, C::None, nullptr, nullptr, nullptr},
    {bitIconCode, "bitIcon", R::Bit, 1, 0, 0, 11, 17, 1, C::None, nullptr, bitIconHandler, bitIconViceHandler},
    {uitimerCode, "uitimer", R::Word, 0, 0, 0, 0, 0, 0, C::None, reloadUitimerEntry, nullptr, nullptr},
    {autoVarCode, "autoVar", R::Word, 1, 0, 0, 0, 0, 0, C::None, reloadAutoVarEntry, nullptr, nullptr},
    {needleCode, "needle", R::Word, 1, 0, 0, 0, 0, 0, C::None, reloadNeedleEntry, nullptr, nullptr},
    {cameraCode, "camera", R::None, 0, 0, 0, 0, 0, 0, C::None, nullptr, nullptr, nullptr},
    {videoCode, "video", R::None, 0, 0, 0, 0, 0, 0, C::None, nullptr, nullptr, nullptr},
};
constexpr int kindCount = int(std::size(defaultKinds));
DisplayKind kinds[kindCount];

// The drawing steps the runtime registers for the touch loaders.
TouchDrawing runtimeTouchDrawing()
{
    TouchDrawing t;
    t.drawIcon = drawIcon;
    t.sliderInit = sliderInit;
    t.sliderDraw = sliderDraw;
    return t;
}
const TouchDrawing defaultTouchDrawing = runtimeTouchDrawing();
const RefreshHooks defaultRefreshHooks{buttonRefresh};
const PageHooks defaultPageHooks{};

using S = StepCondition;
const LoopStep defaultLoopSteps[loopStepCount] = {
    {"gifService", S::Always, nullptr},
    {"ClockService", S::Always, nullptr},
    {"RTCService", S::Always, nullptr},
    {"uitimerService", S::Always, nullptr},
    {"textrollService", S::Always, nullptr},
    {"curveService", S::Always, nullptr},
    {"autoVarService", S::Always, nullptr},
    {"needleService", S::Always, nullptr},
    {"buttonTouchHandler", S::Always, buttonTouchHandler},
    {"varAdjTouchHandler", S::Always, nullptr},
    {"batVarTouchHandler", S::Always, nullptr},
    {"popboxTouchHandler", S::Always, nullptr},
    {"pageGestureHandler", S::GesturePage, pageGestureHandler},
    {"animatePageSlide", S::SlidePage, nullptr},
    {"sliderTouchHandler", S::Always, sliderTouchHandler},
    {"slmenuTouchHandler", S::Always, nullptr},
    {"rtouchTouchHandler", S::Always, nullptr},
    {"keypadTouchHandler", S::Always, nullptr},
    {"enkeyBTouchHandler", S::Always, nullptr},
    {"cnkeyBTouchHandler", S::Always, nullptr},
    {"encoderService", S::EncoderPage, nullptr},
};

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

DisplayKind *displayKind(uint16_t code)
{
    for (DisplayKind &kind : kinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

void restoreDefaultHandlers()
{
    for (int i = 0; i < kindCount; ++i) kinds[i] = defaultKinds[i];
    touchDrawing = defaultTouchDrawing;
    refreshHooks = defaultRefreshHooks;
    pageHooks = defaultPageHooks;
    for (int i = 0; i < loopStepCount; ++i) loopSteps[i] = defaultLoopSteps[i];
}
