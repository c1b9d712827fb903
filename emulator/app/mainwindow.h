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

class DialogReg;
class Dialogsettinginformation;
class MediaOutput;
class QBuffer;
class QFile;
class QLabel;
class QShowEvent;
class QTimer;
class QTranslator;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public community {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void loadImageFile(const QString &path);
    void showImageInfo();
    void clearLoadState();
    // 0 English, 1 Chinese, at run time.
    void switchLanguage(int language);

    float zoom() const { return zoomFactor; }
    Dialogsettinginformation *informationDialog() const { return infoDialog; }
    DialogReg *variableTable() const;
    QTimer *tickTimer() const { return timer1; }
    QTimer *startTimer() const { return timer2; }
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
    void Close_Video() override;
    void Close_Camera() override;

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
    void Play_Video_From_Thread();
    void Play_Camera_From_Thread();
    void Timer1_Out_Event();
    void Timer2_Out_Event();
    void on_actionLoad_triggered();
    void on_actionInfo_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionOriginal_triggered();
    void on_actionEnglish_triggered();
    void on_actionChinese_triggered();

private:
    Ui::MainWindow *ui = nullptr;
    QPointer<DialogReg> dialogReg;
    Dialogsettinginformation *infoDialog = nullptr;
    QString windowTitleText;
    QTimer *timer1 = nullptr;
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
    bool musicRepeat = false;
    int volumeLevel = 0;
    QTranslator *translator = nullptr;
    // Qt's own texts (the file dialog's) in the emulator's language.
    QTranslator *qtTranslator = nullptr;
    // The zoom level in the status bar ("100%").
    QLabel *zoomLabel = nullptr;
    bool fittedToScreen = false;
    // The path the start-up hand-over shows; null until it ran.
    QString shownPath;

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
    void presentCurrent();
    void showZoomLevel();
    void showPathLabel();
    void appendLog(const QString &text, const QColor &colour);
    void releaseImage();
    // The whole file into imageBytes; false (nothing held) when it cannot be read.
    bool readWholeImage(QFile &file);
};
