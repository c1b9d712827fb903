#pragma once
// The work thread that runs a loaded image, the window's callback interface,
// and the only ways the window's thread reaches the running engine.
//
// Thread model:
// - Only the work thread touches the engine state, the tables and the layers.
// - The window's thread hands over input and ticks through atomics
//   (setEngineTouch, engineKeyPressed, addEngineTicks, the tick timer's
//   start), variable writes
//   through a guarded queue (postVariableWrite), and reads the engine through
//   the copy published after every pass (publishedEngineState), the media
//   requests handed over with their calls (below), and the SharedFields of
//   the state records (backlightLevel, volume).
// - The screen passes through the frame hand-over: at the end of a pass the
//   work thread leaves screenLayer there, with the rectangle it drew added
//   to what the window has not taken yet, and takes it back (under the same
//   lock) before the next pass draws. The window takes the rectangle
//   (takeScreenFrame) and paints it from the hand-over under that lock
//   (readHandedScreen), keeping no screen of its own; an image it keeps
//   shares the screen's pixels, which a write of the work thread then
//   copies first, so the window only ever reads pixels no one writes. The
//   window is told (Update_to_MainWindow) when a pass leaves a rectangle it
//   has not taken, or another backlight, once until it takes again; a take while a pass draws
//   gets no screen, and that pass's hand-over tells it again. So nothing is
//   told while the screen stands still, and nothing drawn is left untold.
// - Each pass first takes the input over, applies the pending ticks (the
//   one-second step included) and the posted writes; so the clock, the timer
//   lists and the system-variable queue need no lock.
// - The callbacks of community are carried out on the thread the WorkThread
//   object lives in (the window's), queued in call order; the work thread
//   does not wait for them.
// - Stopping is cooperative: stop() asks for the end, which the loop takes
//   between two passes and between two steps of a slide animation, and waits.

#include "emulator/engine/enginestate.h"

#include <QImage>
#include <QThread>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// The window's side of the work thread; every operation does nothing by
// default. Never deleted through this interface.
class community {
public:
    virtual void showScreen() {}
    virtual void setVolume(int volume) {}
    virtual void stopMusic() {}
    virtual void Close_Video() {}
    virtual void Close_Camera() {}

protected:
    ~community() = default;
};

// Mouse: a press or move inside the screen (down), or a release or a point
// outside it (not down). The first point of a press is kept as its start.
// A press released before a pass took it is still seen down by one pass.
void setEngineTouch(bool down, uint16_t x, uint16_t y);
// A key press: restarts the dimming count and wakes a dimmed screen; code
// 0..4 (Right, Left, "1", "2", "3") is handed to the encoder, 0xFF none,
// except by the press that woke the screen.
void engineKeyPressed(uint8_t code);
// Ticks of the window's 10 ms timer.
void addEngineTicks(uint32_t count = 1);
// The window's 10 ms timer, kept as its start time: while it runs, the
// running work loop counts a tick for every 10 ms since that start, before
// each pass, so the window's thread need not wake for each. A new start
// counts from 0 again.
void startEngineTickTimer();
void stopEngineTickTimer();
bool engineTickTimerRunning();
// A variable write from the window (the variable table, a finished video).
// System variables 0x7000..0x70FF are stored remapped; 0x7000 then raises
// pageVariableWritten, the others wait on sysVarQueue for the loop (a ninth
// waiting one is refused). Applied at the start of the next pass.
void postVariableWrite(uint16_t address, uint16_t value);

// --- The media hand-over --------------------------------------------------
//
// Music, video and camera requests reach the window through one ordered
// hand-over:
// - A request is raised on the work thread (raiseMediaRequest): its flag in
//   the engine's state is set (musicStopRequest, musicPending,
//   videoCloseRequest, videoRequest, cameraCloseRequest, cameraOpenRequest)
//   and it takes its place in the raise order. Raised again before it was
//   taken, it is one request, at its last place.
// - Once a pass, after the media steps, the loop takes every raised request
//   once (an exchange of its flag) and queues one window call for each, in
//   the order they were raised, in the queue of the community calls. So a
//   stop or a close raised before a play is carried out before it, and
//   nothing is asked twice. A play the chip cannot carry out (a video off
//   chip position 5, a camera off 4) and a music play with nothing prepared
//   (musicPlayRequest 0) are taken and dropped.
// - The calls: MusicStop community::stopMusic, MusicPlay Play_Wav_Signals,
//   VideoClose community::Close_Video, VideoPlay Play_Video_Signals,
//   CameraClose community::Close_Camera, CameraOpen Play_Camera_Signals
//   (the signals are emitted on the window's thread, in the queue's order).
//   The state a play reads is published before its call is queued.
// - The window's call takes its request (takeMediaRequest, takeMusicRequest,
//   on the window's thread): true once for each request handed over, false
//   when none is left, so a call that finds nothing (one made again, or
//   made by something else) does nothing.
// - Without a window (setCommunity not called) requests are taken and
//   dropped.
// A new kind of request is a value below, its flag (mediaRequestFlag in
// workthread.cpp), its call (WorkThread::handMediaRequest), and, when its
// call needs more than the published state, its data handed over the way
// MusicRequest is.
enum class MediaRequest : uint8_t { MusicStop, MusicPlay, VideoClose, VideoPlay, CameraClose, CameraOpen };
constexpr int mediaRequestKinds = 6;

// Raises request (work thread): its flag set, its place in the raise order
// taken.
void raiseMediaRequest(MediaRequest request);
// One request of that kind handed to the window, taken; false when there is
// none.
bool takeMediaRequest(MediaRequest request);

// A music request as the window plays it.
struct MusicRequest {
    // The sound of the image's table: 16-bit signed mono samples at 22,050 Hz,
    // little-endian (the image's samples less 0x7FFF), and where they lie.
    QByteArray samples;
    uint32_t sourceAddress = 0;
    // On chip position 5: the file of the Music folder, played instead.
    bool fromFile = false;
    QString filePath;
    bool repeat = false;
};
// The sound handed over with a MusicPlay call, taken into request (when not
// null); false when there is none.
bool takeMusicRequest(MusicRequest *request);

// What the window reads of the running engine, as of the end of the last
// pass (or of the last media request).
struct PublishedState {
    VariableMemory variables;
    uint16_t currentPage = 0;
    uint32_t pageCount = 0;
    uint8_t imageInvalid = 0;
    QString videoPath;
    uint16_t videoX = 0, videoY = 0, videoWidth = 0, videoHeight = 0;
    uint8_t videoLoop = 0;
    uint32_t cameraX = 0, cameraY = 0, cameraWidth = 0, cameraHeight = 0, cameraDirection = 0;
};
PublishedState publishedEngineState();

// The screen as the last pass left it, and the rectangle drawn since the
// last take (then cleared). A null screen, the rectangle kept, while a pass
// draws and before the first (it never waits). The frame lets go of the
// screen under the hand-over's lock when it ends, so that everything read
// of it comes before the next pass draws in place: keep it only while
// painting.
class ScreenFrame {
public:
    ScreenFrame() = default;
    ScreenFrame(ScreenFrame &&) = default;
    ScreenFrame &operator=(ScreenFrame &&) = default;
    ScreenFrame(const ScreenFrame &) = delete;
    ScreenFrame &operator=(const ScreenFrame &) = delete;
    ~ScreenFrame();

    QImage screen;
    QRect change;
};
ScreenFrame takeScreenFrame();
// The same screen, the rectangle left for the next take; while a pass
// draws, the one it hands over when it ends (null before the first).
QImage handedScreen();
// Calls read with the same screen (null before the first pass), waiting
// while a pass draws; the next pass waits until read returns. The window
// paints from it without holding a copy.
void readHandedScreen(const std::function<void(const QImage &)> &read);

// Back to program start: pending input, ticks, writes, the publication, the
// media requests raised and handed over, and the frame (the window calls it
// between two images, with the thread stopped).
void resetEngineHandOver();

class WorkThread : public QThread {
    Q_OBJECT

public:
    WorkThread();
    ~WorkThread() override;

    void setCommunity(community *window);
    // Asks the loop to end and waits for it; returns at once when the thread
    // does not run.
    void stop();
    // Starts the thread and returns once it has set the engine up from the
    // image, entered the start page and published that state (or ended), so
    // that what the window reads next belongs to the new image. Does nothing
    // while the thread runs.
    void startAndAwaitSetUp();

    // The body of run, step by step, for driving it on one thread: startUp
    // returns false when the thread ends after it (unsupported colour mode,
    // failed configuration check).
    bool startUp();
    void runPass();
    // One step of the page slide (the loop runs it on slide pages).
    void animatePageSlide();

signals:
    void Update_to_MainWindow(QImage img);
    void Play_Wav_Signals();
    void Play_Video_Signals();
    void Play_Camera_Signals();

private slots:
    void deliverWindowCalls();
    void playWav();
    void playVideo();
    void playCamera();

protected:
    void run() override;

private:
    community *window = nullptr;
    // Calls for the window, in call order. They pass under our own lock,
    // not inside Qt's event queue, so the race detector sees the hand-over.
    std::mutex windowCallLock;
    std::vector<std::function<void(community *)>> windowCalls;
    std::mutex setUpLock;
    std::condition_variable setUpDone;
    bool setUp = false;

    template <class Call>
    void toWindow(Call call);
    // Queues call as the window's call of a request of that kind; false
    // without a window.
    template <class Call>
    bool handToWindow(MediaRequest request, Call call);
    // Every raised media request, taken and handed over in raise order.
    void handMediaRequests();
    void handMediaRequest(MediaRequest request);
    // The tick timer's ticks since the loop last counted (run() alone; a
    // pass driven step by step takes only the ticks it is given).
    void countTimerTicks();
    int64_t timerStartSeen = -1;
    int64_t timerTicksCounted = 0;
    void beginPass();
    void showScreen();
    void handScreenOver(const QImage &screen, const QRect &change);
    void takeScreenBack();
    void publish();
    void cursorBlink();
    void drawSlideBand(int offset, int width);
    bool animateSlideStep(int offset);
    void releaseSlide();
};
