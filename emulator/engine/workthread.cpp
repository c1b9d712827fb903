/*
 * Runs the engine's loop on its own thread and passes data between it and the window. Input, ticks
 * and variable writes collect in one shared HandOver; beginPass takes them over, runPass works
 * through the engine's steps, and showScreen publishes the variables and hands over the screen.
 * Media requests go the other way: they are raised as flags, handed over once a pass in the order
 * raised, and taken by the window. Calls on the window are queued and run by deliverWindowCalls.
 * The page slide is animated here too, as a small state machine driven by the touch state.
 */
#include "emulator/engine/workthread.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "emulator/engine/ticks.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/records/touchhead.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// Input from the window's thread, taken over at the start of every pass.
// Plain std atomics and std::mutex, so the race detector sees every hand-over.
struct HandOver {
    // The current state of the finger, cleared at release; the position fields keep their last
    // values.
    std::atomic<uint8_t> touchDown{0};
    std::atomic<uint16_t> touchX{0};
    std::atomic<uint16_t> touchY{0};
    std::atomic<uint8_t> touchHeld{0};
    std::atomic<uint16_t> touchStartX{0};
    std::atomic<uint16_t> touchStartY{0};
    // A press not yet seen by a pass: a click shorter than a pass still
    // reaches the engine as one pass down, then up.
    std::atomic<uint8_t> pressUnseen{0};
    // 0xFF means no key. One slot is kept, so of two keys pressed between passes the later one is
    // delivered.
    std::atomic<uint8_t> keyCode{0xFF};
    std::atomic<uint8_t> wakeRequest{0};
    std::atomic<uint32_t> pendingTicks{0};
    // When the tick timer started (monotonic, ns), -1 while it stands.
    std::atomic<int64_t> tickTimerStart{-1};
    std::mutex writesLock;
    std::vector<std::pair<uint16_t, uint16_t>> writes;
    std::mutex publicationLock;
    PublishedState publication;
    // The screen for the window between two passes (sharing screenLayer's
    // pixels), and the rectangle the window has not taken yet.
    std::mutex frameLock;
    std::condition_variable frameBack;
    // While this is set, readHandedScreen waits on frameBack and takeScreenFrame returns an empty
    // frame.
    bool drawing = false; // taken back by a pass
    QImage frame;
    QSize frameSize;
    QRect frameChange;
    // The backlight darkness of the last hand-over, and whether it changed
    // since the window last took: the window paints it over the screen.
    uint8_t frameShade = 0;
    bool shadeChanged = false;
    // The window was told of what changed and has not taken since: it is
    // told once, and again only after a take.
    bool windowTold = false;
    // Media requests: the raise order (0 for none), work thread only; and
    // what is handed to the window and not taken yet, under mediaLock.
    std::array<uint32_t, mediaRequestKinds> raisedAt{};
    uint32_t raiseCount = 0;
    std::mutex mediaLock;
    std::array<int, mediaRequestKinds> handed{};
    std::deque<MusicRequest> handedMusic;
};

HandOver &handOver()
{
    static HandOver h;
    return h;
}

// Ends when the loop has ended; the release/acquire pair orders everything
// the thread wrote before the waiter reads it.
std::atomic<bool> loopEnded{true};

void takeInput()
{
    HandOver &h = handOver();
    EngineState &e = engineState;
    // The exchange consumes the flag, so a press already released shows as down for this pass and
    // as up in the next one.
    const bool unseen = h.pressUnseen.exchange(0) != 0;
    e.touchDown = unseen ? 1 : h.touchDown.load();
    e.touchX = h.touchX.load();
    e.touchY = h.touchY.load();
    e.touchHeld = unseen ? 1 : h.touchHeld.load();
    e.touchStartX = h.touchStartX.load();
    e.touchStartY = h.touchStartY.load();
    const uint8_t key = h.keyCode.exchange(0xFF);
    bool woke = false;
    if (h.wakeRequest.exchange(0)) {
        e.dimTicks = 0;
        // Waking applies when auto-dimming is on and the screen is dimmed. Only the low byte of
        // the system word is compared.
        if (uint8_t(readSystemVariable(0x700E)) == 1 && e.brightPhase == 0) {
            e.brightPhase = 1;
            setBacklight(brightnessShade(uint8_t(readSystemVariable(0x7001))));
            woke = true;
        }
    }
    // The key that wakes a dimmed screen is spent on waking it.
    if (key != 0xFF && !woke) e.keyCode = key;
}

void applyPostedWrites()
{
    HandOver &h = handOver();
    std::vector<std::pair<uint16_t, uint16_t>> writes;
    {
        std::lock_guard<std::mutex> lock(h.writesLock);
        // Swapping the list out keeps the lock short: the window can post again while these writes
        // are applied. They are applied in posting order, so the last write to a word wins.
        writes.swap(h.writes);
    }
    for (const auto &w : writes) {
        uint16_t address = w.first;
        // Must be worked out before the remap, which moves the address out of this range. A write
        // of 3 to 0x7000 lands in word 0x0200 and sets pageVariableWritten, so the end of the pass
        // switches to page 3. Addresses outside the range just set their word.
        const bool system = address >= 0x7000 && address <= 0x70FF;
        remapSystemVariable(&address);
        variableMemory.setWord(address, w.second);
        if (!system) continue;
        if (address == 0x0200) engineState.pageVariableWritten = 1;
        else pushSystemVariable(address);
    }
}

// The page slide runs on a chip above 2 while the page has its slide record.
bool slidePage()
{
    const EngineState &e = engineState;
    return e.icType > 2 && e.slideEnabled != 0;
}

bool stepRuns(int index, const LoopStep &step)
{
    // The slide's entry is decided by slidePage, not by its own condition. For the other steps a
    // missing condition means they run in every pass.
    if (index == slideStepIndex) return slidePage();
    return !step.condition || step.condition();
}

// What the page slide cancels: the kinds' presses under the finger and their
// open keyboards, the overlay; at the release the touch lock of the
// cancelled press as well.
void cancelPressesForSlide(bool freeLock)
{
    cancelKindsForSlide();
    engineState.overlayOpen = 0;
    // At the start of a slide the lock stays, as the finger is still down; releaseSlide passes
    // true to free it.
    if (freeLock) runtimeState.touchLock = 0;
}

// f(flag) on the engine's flag of a media request.
template <class F>
auto onMediaRequestFlag(MediaRequest request, F f)
{
    // The flags are reached through a generic callable, so one switch serves both raising and
    // collecting. The callable must return the same type for each flag, or the return type cannot
    // be deduced.
    EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    switch (request) {
    case MediaRequest::MusicStop: return f(r.musicStopRequest);
    case MediaRequest::MusicPlay: return f(r.musicPending);
    case MediaRequest::VideoClose: return f(e.videoCloseRequest);
    case MediaRequest::VideoPlay: return f(e.videoRequest);
    case MediaRequest::CameraClose: return f(e.cameraCloseRequest);
    case MediaRequest::CameraOpen: return f(e.cameraOpenRequest);
    }
    return f(r.musicPending);
}

int indexOf(MediaRequest request)
{
    return int(request);
}

void reportSlide(uint16_t returnValue)
{
    if (engineState.slideRecordCode == TouchHead::codeOf(slideRecordCode, true)) reportReturnValue(returnValue);
}

} // namespace

void setEngineTouch(bool down, uint16_t x, uint16_t y)
{
    HandOver &h = handOver();
    // A release leaves the position alone, so the pass that sees the finger go up still has its
    // last place.
    if (!down) {
        h.touchDown = 0;
        h.touchHeld = 0;
        return;
    }
    h.touchX = x;
    h.touchY = y;
    // The start position is taken once a press; later calls with the finger still down are moves
    // and leave it.
    if (!h.touchHeld.load()) {
        h.touchStartX = x;
        h.touchStartY = y;
        h.touchHeld = 1;
    }
    h.touchDown = 1;
    // Set after the position, so a pass that finds this flag reads coordinates at least as new as
    // the press that set it.
    h.pressUnseen = 1;
}

void engineKeyPressed(uint8_t code)
{
    HandOver &h = handOver();
    // Code 0xFF stores no key and just asks for a wake-up.
    if (code != 0xFF) h.keyCode = code;
    h.wakeRequest = 1;
}

void addEngineTicks(uint32_t count)
{
    handOver().pendingTicks.fetch_add(count);
}

namespace {

// One engine tick is 10 ms, in nanoseconds.
constexpr int64_t tickNs = 10'000'000;

// Monotonic: a change of the computer's time moves no tick.
int64_t steadyNs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

} // namespace

void startEngineTickTimer()
{
    handOver().tickTimerStart.store(steadyNs());
}

void stopEngineTickTimer()
{
    handOver().tickTimerStart.store(-1);
}

bool engineTickTimerRunning()
{
    return handOver().tickTimerStart.load() >= 0;
}

void WorkThread::countTimerTicks()
{
    const int64_t start = handOver().tickTimerStart.load();
    if (start < 0) return;
    // A new start time means the timer was restarted, so the count begins again from 0.
    if (start != timerStartSeen) {
        timerStartSeen = start;
        timerTicksCounted = 0;
    }
    // The total is worked out from the start time and not added up pass by pass, so rounding does
    // not pile up. At 35 ms due is 3; with 1 already counted, 2 are added and the odd 5 ms count
    // later.
    const int64_t due = (steadyNs() - start) / tickNs;
    if (due <= timerTicksCounted) return;
    addEngineTicks(uint32_t(due - timerTicksCounted));
    timerTicksCounted = due;
}

void postVariableWrite(uint16_t address, uint16_t value)
{
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.writesLock);
    h.writes.emplace_back(address, value);
}

void raiseMediaRequest(MediaRequest request)
{
    HandOver &h = handOver();
    onMediaRequestFlag(request, [](auto &flag) { flag = 1; });
    // The stamp gives the order of raising. Raising a request again before it is handed over moves
    // it behind the others.
    h.raisedAt[indexOf(request)] = ++h.raiseCount;
}

bool takeMediaRequest(MediaRequest request)
{
    // Play requests carry data and wait in their own queue, so taking one here drops its data.
    if (request == MediaRequest::MusicPlay) return takeMusicRequest(nullptr);
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.mediaLock);
    int &handed = h.handed[indexOf(request)];
    if (handed == 0) return false;
    --handed;
    return true;
}

bool takeMusicRequest(MusicRequest *request)
{
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.mediaLock);
    if (h.handedMusic.empty()) return false;
    if (request) *request = std::move(h.handedMusic.front());
    h.handedMusic.pop_front();
    return true;
}

PublishedState publishedEngineState()
{
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.publicationLock);
    return h.publication;
}

// Puts the hand-over back to its first state, except that a running tick timer keeps its start
// time. The raise order has no lock, so the loop must not be running during this call.
void resetEngineHandOver()
{
    HandOver &h = handOver();
    h.touchDown = 0;
    h.touchX = h.touchY = 0;
    h.touchHeld = 0;
    h.touchStartX = h.touchStartY = 0;
    h.pressUnseen = 0;
    h.keyCode = 0xFF;
    h.wakeRequest = 0;
    h.pendingTicks = 0;
    {
        std::lock_guard<std::mutex> lock(h.writesLock);
        h.writes.clear();
    }
    {
        std::lock_guard<std::mutex> lock(h.publicationLock);
        h.publication = PublishedState{};
    }
    h.raisedAt.fill(0);
    h.raiseCount = 0;
    {
        std::lock_guard<std::mutex> lock(h.mediaLock);
        h.handed.fill(0);
        h.handedMusic.clear();
    }
    {
        std::lock_guard<std::mutex> lock(h.frameLock);
        h.drawing = false;
        h.frame = QImage();
        h.frameSize = QSize();
        h.frameChange = QRect();
        h.frameShade = 0;
        h.shadeChanged = false;
        h.windowTold = false;
    }
    // Readers waiting for a pass to finish are let go, and they get a null image.
    h.frameBack.notify_all();
}

ScreenFrame takeScreenFrame()
{
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.frameLock);
    // Also while a pass draws: its hand-over then tells the window again of
    // what is left.
    h.windowTold = false;
    ScreenFrame f;
    // Leaves frameChange as it is, so a change not yet taken is still there at the next take.
    if (h.frame.isNull()) return f;
    f.screen = h.frame;
    f.change = h.frameChange;
    h.frameChange = QRect();
    h.shadeChanged = false;
    return f;
}

// Letting go of the pixels under frameLock puts the window's reads before a pass that takes the
// lock later. The mutex is not recursive, so a frame holding a screen must not be destroyed while
// frameLock is held.
ScreenFrame::~ScreenFrame()
{
    if (screen.isNull()) return;
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.frameLock);
    screen = QImage();
}

QImage handedScreen()
{
    QImage screen;
    readHandedScreen([&screen](const QImage &s) { screen = s; });
    return screen;
}

// The lock is held while read runs, so read must not call anything that takes frameLock, and a
// slow one holds up the loop. Calling this on the work thread in the middle of a pass would wait
// for ever, since the pass itself clears drawing.
void readHandedScreen(const std::function<void(const QImage &)> &read)
{
    HandOver &h = handOver();
    std::unique_lock<std::mutex> lock(h.frameLock);
    h.frameBack.wait(lock, [&h] { return !h.drawing; });
    read(h.frame);
}

WorkThread::WorkThread() = default;

WorkThread::~WorkThread()
{
    stop();
}

void WorkThread::setCommunity(community *w)
{
    window = w;
}

void WorkThread::stop()
{
    requestInterruption();
    wait();
    // The value is not needed; the acquire pairs with the release at the end of run.
    loopEnded.load(std::memory_order_acquire);
}

template <class Call>
void WorkThread::toWindow(Call call)
{
    if (!window) return;
    {
        // Released before the invoke below, because on the object's own thread deliverWindowCalls
        // runs at once and takes the same lock. From the work thread it is queued to the thread
        // the object lives in.
        std::lock_guard<std::mutex> hold(windowCallLock);
        windowCalls.emplace_back(call);
    }
    QMetaObject::invokeMethod(this, "deliverWindowCalls", Qt::AutoConnection);
}

template <class Call>
bool WorkThread::handToWindow(MediaRequest request, Call call)
{
    if (!window) return false;
    {
        HandOver &h = handOver();
        std::lock_guard<std::mutex> lock(h.mediaLock);
        // Counted before the call is queued, so the window finds the request when it comes to take
        // it.
        ++h.handed[indexOf(request)];
    }
    toWindow(call);
    return true;
}

void WorkThread::handMediaRequests()
{
    HandOver &h = handOver();
    std::array<std::pair<uint32_t, MediaRequest>, mediaRequestKinds> taken;
    int count = 0;
    for (int k = 0; k < mediaRequestKinds; ++k) {
        const MediaRequest request = MediaRequest(k);
        // The exchange clears the flag while reading it, so a request is collected once. Sorting
        // by stamp then keeps a stop raised as 4 ahead of a play raised as 5.
        if (onMediaRequestFlag(request, [](auto &flag) { return flag.exchange(0) != 0; }))
            taken[count++] = {h.raisedAt[k], request};
    }
    std::sort(taken.begin(), taken.begin() + count);
    for (int i = 0; i < count; ++i) handMediaRequest(taken[i].second);
}

void WorkThread::handMediaRequest(MediaRequest request)
{
    const EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    switch (request) {
    case MediaRequest::MusicStop: handToWindow(request, [](community *w) { w->stopMusic(); }); return;
    case MediaRequest::MusicPlay: {
        // Without a window, or unless the play request stands at 1, the request ends here; both
        // flags are cleared already.
        if (r.musicPlayRequest.exchange(0) != 1 || !window) return;
        MusicRequest m;
        m.samples = r.musicBuffer;
        m.sourceAddress = r.musicSourceAddress;
        m.fromFile = e.icType == mediaFileChipPosition;
        m.filePath = r.musicFilePath;
        m.repeat = r.musicRepeat == 1;
        {
            HandOver &h = handOver();
            std::lock_guard<std::mutex> lock(h.mediaLock);
            // Queued before the signal goes out, so the receiver finds its music waiting.
            h.handedMusic.push_back(std::move(m));
        }
        toWindow([this](community *) { emit Play_Wav_Signals(); });
        return;
    }
    case MediaRequest::VideoClose: handToWindow(request, [](community *w) { w->Close_Video(); }); return;
    case MediaRequest::VideoPlay:
        if (e.icType != mediaFileChipPosition) return;
        // Published early, in the middle of a pass, so that the window reads the path and
        // rectangle of this video and not those of the last pass.
        publish();
        handToWindow(request, [this](community *) { emit Play_Video_Signals(); });
        return;
    case MediaRequest::CameraClose: handToWindow(request, [](community *w) { w->Close_Camera(); }); return;
    case MediaRequest::CameraOpen:
        if (e.icType != cameraChipPosition) return;
        publish();
        handToWindow(request, [this](community *) { emit Play_Camera_Signals(); });
        return;
    }
}

void WorkThread::deliverWindowCalls()
{
    std::vector<std::function<void(community *)>> calls;
    {
        std::lock_guard<std::mutex> hold(windowCallLock);
        // The calls run without the lock, so one of them may queue another, which then waits for
        // the next delivery.
        calls.swap(windowCalls);
    }
    for (auto &call : calls)
        if (window) call(window);
}

void WorkThread::playWav()
{
    emit Play_Wav_Signals();
}

void WorkThread::playVideo()
{
    emit Play_Video_Signals();
    engineState.videoRequest = 0;
}

void WorkThread::playCamera()
{
    emit Play_Camera_Signals();
    engineState.cameraOpenRequest = 0;
}

void WorkThread::publish()
{
    const EngineState &e = engineState;
    HandOver &h = handOver();
    // Held for the whole copy, so a reader gets the variables and the page of one moment together.
    std::lock_guard<std::mutex> lock(h.publicationLock);
    PublishedState &p = h.publication;
    p.variables = variableMemory;
    p.currentPage = e.currentPage;
    p.pageCount = e.pageCount;
    p.imageInvalid = e.imageInvalid;
    p.videoPath = e.videoPath;
    p.videoX = e.videoX;
    p.videoY = e.videoY;
    p.videoWidth = e.videoWidth;
    p.videoHeight = e.videoHeight;
    p.videoLoop = e.videoLoop;
    p.cameraX = e.cameraX;
    p.cameraY = e.cameraY;
    p.cameraWidth = e.cameraWidth;
    p.cameraHeight = e.cameraHeight;
    p.cameraDirection = e.cameraDirection;
}

void WorkThread::showScreen()
{
    // Comes first, so a window told of the new screen finds the variables that belong to it.
    publish();
    handScreenOver(screenLayer, takeScreenChange());
}

void WorkThread::handScreenOver(const QImage &screen, const QRect &change)
{
    HandOver &h = handOver();
    const uint8_t shade = uint8_t(engineState.backlightLevel);
    bool tell = false;
    {
        std::lock_guard<std::mutex> lock(h.frameLock);
        // A screen of another size (another image) is new as a whole.
        h.frameChange = h.frameSize == screen.size() ? h.frameChange | change : screen.rect();
        h.frameSize = screen.size();
        h.frame = screen;
        h.drawing = false;
        // Compared with the old shade before that is overwritten. The flag stays set until the
        // window takes, so a shade that changes and changes back is still reported.
        h.shadeChanged = h.shadeChanged || shade != h.frameShade;
        h.frameShade = shade;
        tell = (!h.frameChange.isEmpty() || h.shadeChanged) && !h.windowTold;
        h.windowTold = h.windowTold || tell;
    }
    h.frameBack.notify_all();
    // Sent after the lock is released, because a receiver called directly may take the frame at
    // once and needs that lock.
    if (tell) emit Update_to_MainWindow(screen);
}

// Before a pass draws: the hand-over lets go of screenLayer, so that its
// drawing needs no copy unless the window is still painting it.
void WorkThread::takeScreenBack()
{
    HandOver &h = handOver();
    std::lock_guard<std::mutex> lock(h.frameLock);
    // Only a handed-over screen is taken back (none before the first pass).
    if (h.frame.isNull()) return;
    h.frame = QImage();
    // Tells readers to wait until handScreenOver brings a screen back.
    h.drawing = true;
}

bool WorkThread::startUp()
{
    EngineState &e = engineState;
    initEngineFromImage();
    // Ends before any layer is created, so the blue picture is handed over directly. A false
    // result keeps the loop from starting.
    if (e.colourMode > 1) {
        QImage blue(e.lcdWidth, e.lcdHeight, QImage::Format_ARGB32_Premultiplied);
        blue.fill(QColor(0, 0, 255));
        publish();
        handScreenOver(blue, blue.rect());
        QThread::msleep(20);
        return false;
    }
    createLayers();
    // A start page past the end falls back to page 0. The layers must exist by now.
    switchPageChecked(e.startupPage >= e.pageCount ? 0 : e.startupPage);
    e.backlightLevel = brightnessShade(uint8_t(readSystemVariable(0x7001)));
    initRtcFromHost();
    if (e.imageInvalid == 1) {
        fillLayerRect(screenLayer, 0, 0, e.lcdWidth, e.lcdHeight, QColor(0, 162, 255));
        drawBuiltinText(0, 10, 24, 1, 0xF800, 0, "Illegal UI file");
        e.backlightLevel = 31;
        showScreen();
        QThread::msleep(20);
        return false;
    }
    const int volume = e.volume * 6;
    toWindow([volume](community *w) { w->setVolume(volume); });
    return true;
}

void WorkThread::beginPass()
{
    // Must come before anything draws, as the hand-over still shares the screen's pixels. Input
    // goes before the ticks, so a wake-up clears dimTicks first and the new ticks count from
    // there.
    takeScreenBack();
    takeInput();
    applyTicks(handOver().pendingTicks.exchange(0));
    applyPostedWrites();
}

void WorkThread::runPass()
{
    EngineState &e = engineState;
    beginPass();

    // One queued system variable is carried out a pass, from the end of the queue: with a count of
    // 3, slot 2 runs and two stay.
    if (e.sysVarQueueCount != 0) {
        --e.sysVarQueueCount;
        executeSystemVariable(e.sysVarQueue[e.sysVarQueueCount]);
    }
    if (e.refreshTicks > 20) {
        e.refreshTicks = 0;
        refreshPageWidgets(e.currentPage);
    }
    if (uint8_t(readSystemVariable(0x700E)) == 1) autoDimmingService();
    runMediaSteps();
    // The one place in a pass where requests are handed over, so those raised by the steps below
    // wait for the next pass.
    handMediaRequests();

    for (int i = 0; i < loopStepsInUse(); ++i) {
        const LoopStep &step = loopSteps[i];
        if (!stepRuns(i, step)) continue;
        if (i == slideStepIndex) animatePageSlide();
        else if (step.run) step.run();
    }

    if (e.volume != e.lastVolume) {
        e.lastVolume = e.volume;
        const int volume = e.lastVolume * 6;
        toWindow([volume](community *w) { w->setVolume(volume); });
    }
    cursorBlink();
    const uint16_t page = readSystemVariable(0x7000);
    // Needs both a different page number and the mark that the variable was written. It comes
    // last, so the steps above work on one page throughout.
    if (page != e.currentPage && e.pageVariableWritten == 1) {
        e.pageVariableWritten = 0;
        switchPageChecked(page);
    }
    showScreen();
}

void WorkThread::startAndAwaitSetUp()
{
    if (isRunning()) return;
    {
        std::lock_guard<std::mutex> lock(setUpLock);
        // Cleared before the start, or a true left by an earlier run would end the wait at once.
        setUp = false;
    }
    start();
    std::unique_lock<std::mutex> lock(setUpLock);
    setUpDone.wait(lock, [this] { return setUp; });
}

void WorkThread::run()
{
    loopEnded.store(false, std::memory_order_relaxed);
    const bool runs = startUp();
    publish();
    {
        std::lock_guard<std::mutex> lock(setUpLock);
        // Set even when start-up failed, so the caller is not left waiting for a loop that will
        // not run.
        setUp = true;
    }
    setUpDone.notify_all();
    if (runs) {
        while (!isInterruptionRequested()) {
            countTimerTicks();
            runPass();
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
    }
    loopEnded.store(true, std::memory_order_release);
}

void WorkThread::cursorBlink()
{
    EngineState &e = engineState;
    if (e.cursorTicks <= 60) return;
    e.cursorTicks = 0;
    // The phase keeps turning with no field open, so a field opened later joins at whatever phase
    // it finds.
    e.cursorPhase ^= 1;
    const InputFieldRule *open = openInputField();
    if (!open) return;
    const InputFieldState &f = *open->field;
    // With inputX 100, textWidth 40 and cursorWidth 8, the cursor stands at 140 behind the text,
    // or at 92 in front of it for an aligned field whose rule asks for that.
    const uint16_t x = (open->cursorBeforeWhenAligned && f.alignment != 0) ? uint16_t(f.inputX - f.cursorWidth)
                                                                           : uint16_t(f.inputX + f.textWidth);
    drawInputCursor(f, open->encoding, x, e.cursorPhase == 0);
}

void WorkThread::drawSlideBand(int offset, int width)
{
    const EngineState &e = engineState;
    // A bottom above the top gives no rows instead of a negative count that would wrap in the
    // cast.
    const int rows = std::max(0, int(e.slideAreaBottom) - int(e.slideAreaTop));
    copyRectToScreen(uint16_t(offset), e.slideAreaTop, slideStripLayer, 0, e.slideAreaTop, uint16_t(width),
                     uint16_t(rows));
}

bool WorkThread::animateSlideStep(int offset)
{
    // Lets stop() end a slide halfway; the callers then return without switching the page.
    if (isInterruptionRequested()) return false;
    drawSlideBand(offset, engineState.lcdWidth);
    QThread::usleep(400);
    showScreen();
    return true;
}

void WorkThread::releaseSlide()
{
    EngineState &e = engineState;
    const int w = e.lcdWidth;
    // The slide's state is cleared before the animation, so an interrupted one leaves no slide
    // open.
    e.sliding = 0;
    cancelPressesForSlide(true);
    e.gestureBusy = 0;
    const int drawn = e.slideDrawnOffset;
    // The page turns once the strip is moved by more than three tenths of the width. For a width
    // of 480 that is above 624 or below 336; anything between slides back to 480. The animation
    // goes on from the offset last drawn.
    if (e.slideOffset > w + (3 * w) / 10) {
        for (int o = drawn; o < 2 * w; o += 4)
            if (!animateSlideStep(o)) return;
        e.slideOffset = uint16_t(w);
        // Reported before the switch, while the return value and target are those of the page
        // being left.
        reportSlide(e.slideLeftReturn);
        switchPageChecked(e.slideLeftPage);
        e.slideLastX = 0;
    } else if (e.slideOffset < (7 * w) / 10) {
        for (int o = drawn; o > 0; o -= 4)
            if (!animateSlideStep(o)) return;
        e.slideOffset = uint16_t(w);
        reportSlide(e.slideRightReturn);
        switchPageChecked(e.slideRightPage);
        e.slideLastX = 0;
    } else if (drawn != w) {
        if (drawn < w) {
            for (int o = drawn; o < w; o += 4)
                if (!animateSlideStep(o)) return;
        } else {
            for (int o = drawn; o > w; o -= 4)
                if (!animateSlideStep(o)) return;
        }
        // The loops stop short of the middle, so this last step lands on it exactly, also for a
        // width that is no multiple of 4.
        if (!animateSlideStep(w)) return;
        e.slideLastX = 0;
        e.slideOffset = uint16_t(w);
    }
}

// A press first notes its position, then becomes a slide once it has moved far enough, drags the
// strip, and settles at release. slideLastX 0 means no press is noted; offset w is the current
// page in the middle of the strip.
void WorkThread::animatePageSlide()
{
    EngineState &e = engineState;
    const int w = e.lcdWidth;
    if (e.touchDown == 1 && e.sliding == 0) {
        e.slideOffset = e.slideDrawnOffset = uint16_t(w);
        if (e.slideLastX == 0) {
            e.slideLastX = e.touchX;
            return;
        }
        const int moved = int(e.touchX) - int(e.slideLastX);
        // From a press at 200, 225 is still a tap and 226 starts the slide.
        if (moved >= -25 && moved <= 25) return;
        e.sliding = 1;
        e.gestureBusy = 1;
        cancelPressesForSlide(false);
        // The drag counts from here, so the strip does not jump by the distance used up in
        // starting.
        e.slideLastX = e.touchX;
        copyRectToSlideStrip(0, 0, screenLayer, uint16_t(w), 0, uint16_t(w), e.lcdHeight);
        return;
    }
    if (e.touchDown == 1) {
        // Positive when the finger moves left, which raises the offset towards slideLeftPage.
        const int d = int(e.slideLastX) - int(e.touchX);
        if (d == 0) return;
        // Clamped to the strip: a drag right past its start must not wrap
        // round to the left page.
        int offset = std::clamp(int(e.slideOffset) + d, 0, 2 * w);
        e.slideLastX = e.touchX;
        // 0xFFFF means no page on that side; the strip is held at the middle, so the release
        // cannot turn to it.
        if ((e.slideLeftPage == 0xFFFF && offset > w) || (e.slideRightPage == 0xFFFF && offset < w)) offset = w;
        e.slideOffset = uint16_t(offset);
        // Drawing goes in steps of 4, so 487 is drawn at 484. slideOffset keeps the exact value,
        // so slow movement still adds up.
        const int target = offset & ~3;
        for (int o = e.slideDrawnOffset; o != target;) {
            o = o < target ? std::min(o + 4, target) : std::max(o - 4, target);
            drawSlideBand(o, w - 1);
        }
        e.slideDrawnOffset = uint16_t(target);
        return;
    }
    if (e.sliding == 1) {
        releaseSlide();
        return;
    }
    // The finger is up and no slide began, so the noted position is dropped and the next press
    // starts afresh.
    e.slideLastX = 0;
}
