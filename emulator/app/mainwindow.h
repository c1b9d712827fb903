#pragma once
// The emulator's window: the emulated screen under the backlight overlay,
// the information tab, the tool bar (load, information, zoom), the 10 ms
// tick and the start-up hand-over. It reaches the running engine only
// through workthread.h; engine state is touched directly only while the work
// thread is stopped.

#include "emulator/engine/workthread.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoFrame>

class CameraInput;
class CameraVideoSurface;
class DialogReg;
class Dialogsettinginformation;
class HandOverWatch;
class MediaOutput;
class QBuffer;
class QFile;
class QLabel;
class QShowEvent;
class QTimer;
class QTranslator;
class VideoSurface;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public community {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void loadImageFile(const QString &path);
    // The image the start-up step loads in place of the one the path file
    // hands over (the program's argument, as a desktop's "open with" gives it).
    void setStartImage(const QString &path) { startImagePath = path; }
    void showImageInfo();
    void clearLoadState();
    // 0 English, 1 Chinese, at run time.
    void switchLanguage(int language);

    float zoom() const { return zoomFactor; }
    Dialogsettinginformation *informationDialog() const { return infoDialog; }
    DialogReg *variableTable() const;
    // The 10 ms tick, counted off its start time by the running work loop
    // (startEngineTickTimer); stopped, only Timer1_Out_Event adds ticks.
    bool ticking() const;
    void stopTicks();
    QTimer *startTimer() const { return timer2; }
    // The path file's watch: every build's new path reaches the window.
    HandOverWatch *handOverWatch() const { return handOver; }
    WorkThread *engineThread() const { return workThread; }
    bool emulationRunning() const;
    // The screen shown last: the thread's as handed over (waiting for a
    // pass that draws to end) or the one given whole.
    QImage lastScreenImage() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void showScreen() override;
    // The music and the video player, and the players made later.
    void setVolume(int volume) override;
    // The music stops: a stop handed over by the engine (takeMediaRequest),
    // nothing without one.
    void stopMusic() override;
    // The video closes: a close handed over by the engine (a page switch),
    // nothing without one.
    void Close_Video() override;
    // The camera stops and its label goes: a close handed over by the
    // engine, nothing without one.
    void Close_Camera() override;

    // Once after the window is shown: without the marker file beside the
    // program ("LAV Filters/1.txt"), whether the media back end decodes the
    // clips (queryVideoDecoder, answered later), and without it the question
    // whether to install a decoder (Yes opens that folder, Ignore writes the
    // marker). Returns "".
    QString checkVideoDecoder();

signals:
    void Update_to_DialogInfo();

protected:
    // The first showing keeps the window inside the screen's free area.
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The touch point of a global cursor position: (cursor - label) / zoom,
    // each truncated toward zero.
    QPoint screenPointOf(const QPoint &globalPos) const;
    void touchAt(const QPoint &globalPos, bool press);

private slots:
    // A whole screen to show (tests; the thread's frames come through
    // takeThreadFrame).
    void Update_From_Thread(QImage image);
    // After every pass: what changed of the screen, from the frame hand-over.
    void takeThreadFrame();
    // The music handed over by the engine (takeMusicRequest): a new player
    // at the window's volume, the file of the Music folder or the image's
    // samples as a WAV file in memory; nothing without a request. The log
    // names what plays.
    void Play_Wav_From_Thread();
    // At the end of the music, again while the request repeats.
    void musicReplay(QMediaPlayer::MediaStatus status);
    // The video handed over by the engine (takeMediaRequest): with the
    // decoder, the published file, window and mode to Play_Video unless the
    // window leaves the screen; without it, the question whether to install
    // one, and nothing plays.
    void Play_Video_From_Thread();
    // Mode 0 plays on, 1 pauses, 2 stops and hides the label, 3 plays the
    // file once, 4 plays it again at every end; other modes only show the
    // label. H is the window's height, W its width.
    void Play_Video(int X, int Y, int H, int W, QString video_Path, int video_loop);
    // At the end of the media: a single play hides the label and writes its
    // end actions (videoEndWrites) through postVariableWrite; a repeated one
    // starts again.
    void singleVideo_close(QMediaPlayer::MediaStatus status);
    void Pause_Video();
    void Continueplay_Video();
    // Each decoded frame, composed into the video's window (composeVideoFrame),
    // kept as lastVideoFrame and shown zoomed and darkened on videoLabel.
    void onShowImage(QVideoFrame frame);
    // The camera handed over by the engine: "No camera is detected." without
    // one, else Open_Camera with the published window and direction.
    void Play_Camera_From_Thread();
    // H carries the window's width and W its height. The camera and its
    // surface are made once and kept.
    void Open_Camera(int X, int Y, int H, int W, int direction);
    // Each camera picture: darkened, scaled to cover the camera's window at
    // the zoom (the excess cut off) and shown on cameraLabel.
    void rcvImage(QImage image);
    void Timer1_Out_Event();
    void Timer2_Out_Event();
    void on_actionLoad_triggered();
    void on_actionInfo_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionOriginal_triggered();
    void on_actionEnglish_triggered();
    void on_actionChinese_triggered();
    // A path that a build wrote into the path file while the window runs:
    // after the start-up hand-over, an image other than the one loaded (or
    // changed since) is loaded, unless the running one was touched, keys
    // pressed or variables written since its load and the one box asked
    // says No; the window then comes to the front, also when the image
    // loaded is that one already (the launcher's way to raise it).
    void takeHandedOverImage(const QString &path);

private:
    Ui::MainWindow *ui = nullptr;
    QPointer<DialogReg> dialogReg;
    Dialogsettinginformation *infoDialog = nullptr;
    QString windowTitleText;
    QTimer *timer2 = nullptr;
    WorkThread *workThread = nullptr;
    float zoomFactor = 1.0f;
    QLabel *cameraLabel = nullptr;
    QLabel *videoLabel = nullptr;
    // The players (MediaOutput): music, replaced by every music played, and
    // video; the WAV file the music player reads; the volume last handed.
    MediaOutput *musicPlayer = nullptr;
    MediaOutput *videoPlayer = nullptr;
    QBuffer *audioBuffer = nullptr;
    // The video player's surface, made at the first play and kept; the
    // window, mode and picture of the video last played (mode -1: none, or
    // closed).
    VideoSurface *videoSurface = nullptr;
    struct VideoRect {
        int X = 0, Y = 0, H = 0, W = 0;
    } videoRect;
    int videoMode = -1;
    QImage lastVideoFrame;
    // 1 the back end decodes the clips, 0 not, -1 not asked yet.
    int decoderInstalled = -1;
    // The camera and its surface, made at the first opening and kept; the
    // arguments of the last Open_Camera (H the width, W the height).
    CameraInput *camera = nullptr;
    CameraVideoSurface *cameraSurface = nullptr;
    VideoRect cameraRect;
    bool musicRepeat = false;
    int volumeLevel = 0;
    QTranslator *translator = nullptr;
    // Qt's own texts (the file dialog's) in the emulator's language.
    QTranslator *qtTranslator = nullptr;
    // The zoom level in the status bar ("100%").
    QLabel *zoomLabel = nullptr;
    bool fittedToScreen = false;
    // The path the information tab names: the file of the last load, or
    // the one the start-up hand-over named; null until either ran.
    QString shownPath;
    // What the last load made of its file, for the File Size label: its
    // size, or why it did not load.
    enum class LoadResult { None, Loaded, ReadFailed, NotAnImage };
    LoadResult loadResult = LoadResult::None;
    HandOverWatch *handOver = nullptr;
    // The image loaded and its size and time then; whether the user acted
    // on its emulation since (what a new load would lose).
    QString loadedImagePath;
    QByteArray loadedImageStamp;
    bool emulationTouched = false;
    QString startImagePath;

    // The loaded image; engineState.imageData points into it.
    QByteArray imageBytes;
    // The screen size of the loaded image (block bytes 16..19), for the mouse.
    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    // A screen given whole (not the thread's), and whether the label shows
    // the thread's screen, whose frames then paint only what they changed.
    QImage givenScreen;
    bool screenFromThread = false;
    bool framePending = false;
    // The overlay the label's picture carries.
    uint8_t shownBacklight = 0;
    // The screen size as the information panel read it, for the video.
    uint16_t videoAreaWidth = 0;
    uint16_t videoAreaHeight = 0;

    void presentScreen(const QImage &image);
    // The video's picture (lastVideoFrame or a new one) on videoLabel, zoomed
    // and darkened, at its place; and the paused video's still frame.
    void showVideoPicture(const QImage &picture);
    void showPausedVideoFrame();
    // A picture of the video or the camera on its label, its corner at
    // (zoomed) screen pixel at.
    void showOverScreen(QLabel *label, const QImage &picture, const QPoint &at);
    // The question whether to install a decoder: Yes opens its folder; with
    // withIgnore, Ignore writes the marker file.
    void askForVideoDecoder(bool withIgnore);
    void closeVideoLabel();
    void presentCurrent();
    void showZoomLevel();
    void showPathLabel();
    // The File Size label for the last load's result (again in the language
    // of the moment, without an argument).
    void showFileSizeLabel(LoadResult result);
    void showFileSizeLabel();
    void appendLog(const QString &text, const QColor &colour);
    bool askToLoadBuiltImage(const QString &path);
    void bringToFront();
    void releaseImage();
    // The whole file into imageBytes; false (nothing held) when it cannot be read.
    bool readWholeImage(QFile &file);
};
