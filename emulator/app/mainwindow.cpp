/*
 * Runs the main window of the emulator: it loads a flash image, starts the worker thread and the
 * tick timer on it, and shows what they produce. Images come from the Load dialog, a start-up
 * timer or the watched hand-over file, and all end in loadImageFile, which tears the old run down
 * before it builds the new one. The worker's signals say only that something waits; the slots then
 * fetch screens, music, video and camera requests from the engine. Mouse and key events go the
 * other way, into the engine. The engine reads the image through a pointer into imageBytes, so the
 * thread must be stopped before those bytes change.
 */
#include "emulator/app/mainwindow.h"

#include "emulator/app/appstate.h"
#include "emulator/app/camerainput.h"
#include "emulator/app/dialogreg.h"
#include "emulator/app/dialogsettinginformation.h"
#include "emulator/app/handoverwatch.h"
#include "emulator/app/imageinfo.h"
#include "emulator/app/mediaframes.h"
#include "emulator/app/mediaoutput.h"
#include "emulator/app/musicwav.h"
#include "emulator/app/pathfiles.h"
#include "emulator/app/screenlabel.h"
#include "emulator/engine/enginestate.h"
#include "emulator/runtime/video.h"
#include "foundation/common/programfiles.h"
#include "foundation/common/savefile.h"
#include "foundation/prompts.h"
#include "foundation/screenfit.h"
#include "platform/videodecoders.h"
#include "ui_mainwindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVideoFrame>
#include <algorithm>
#include <cmath>

namespace {

// Image files are held whole with a 32-bit signed size.
constexpr qint64 largestImage = 0x7FFFFFFF;
// The directory and the configuration block.
constexpr int smallestImage = 384;

// The folder beside the program where a decoder's installer is expected,
// and the marker that silences the question at start.
QString decoderFolder()
{
    return programFile(QStringLiteral("LAV Filters"));
}

bool writeDecoderMarker()
{
    const QString folder = decoderFolder() + QLatin1Char('/');
    if (!QDir().mkpath(folder)) return false;
    if (QFileInfo::exists(folder + QStringLiteral("1.txt"))) return true;
    // Only the file's presence counts: checkVideoDecoder asks whether it exists and reads none of
    // the text, so a local codec without these characters does no harm.
    return saveFileBytes(folder + QStringLiteral("1.txt"),
                         QTextCodec::codecForLocale()->fromUnicode(QString::fromUtf8(
                             "这是用来将Emulator初始弹窗忽略的，没有任何影响，当然你也可以删掉它。")));
}

// What tells a rebuilt image from the one loaded before.
QByteArray imageStampOf(const QString &path)
{
    const QFileInfo info(path);
    // Size and modification time in milliseconds, joined by a slash: 1024 bytes changed at 5000 ms
    // gives "1024/5000". takeHandedOverImage compares this together with the path.
    return QByteArray::number(info.size()) + '/' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

uint8_t keyCodeOf(int key)
{
    // 0xFF stands for a key without a code. eventFilter still passes it to the engine, but does
    // not count it as use of the emulation.
    switch (key) {
    case Qt::Key_Right: return 0;
    case Qt::Key_Left: return 1;
    case Qt::Key_1: return 2;
    case Qt::Key_2: return 3;
    case Qt::Key_3: return 4;
    default: return 0xFF;
    }
}

} // namespace

// Builds the window with no image loaded; the first load waits for timer2. Objects made without a
// parent here are deleted by hand in the destructor.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // Registers the compiled-in resources by hand, as a linker may drop their own initialiser when
    // they sit in a static library. It has to come before setupUi, which may already use them.
    Q_INIT_RESOURCE(mimaro);
    ui->setupUi(this);
    windowTitleText = QStringLiteral("Mimaro_V3.10");
    setWindowTitle(windowTitleText);
    ui->tabWidget->setTabFixed(0);
    ui->scrollArea->setWidget(ui->label_Show);

    // A black picture stands in until the first screen of an image arrives.
    QImage start(800, 480, QImage::Format_ARGB32_Premultiplied);
    start.fill(Qt::black);
    ui->label_Show->setPixmap(QPixmap::fromImage(start));
    ui->label_Show->resize(start.size());
    ui->label_Show->setGeometry(0, 0, 800, 480);
    // The filter sees key presses only while the label has the focus, so the label must accept it;
    // loadImageFile gives it the focus after a load.
    ui->label_Show->setFocusPolicy(Qt::StrongFocus);
    ui->label_Show->installEventFilter(this);

    // Fires once, as its slot stops it. While it is still active, takeHandedOverImage does
    // nothing, so the start-up image is not loaded twice.
    timer2 = new QTimer(this);
    connect(timer2, &QTimer::timeout, this, &MainWindow::Timer2_Out_Event);
    timer2->start(1000);

    workThread = new WorkThread;
    workThread->setCommunity(this);
    // When the worker emits these from its own thread, the default connection queues them, and the
    // slots run in the window's thread, where widgets and players may be touched.
    connect(workThread, &WorkThread::Update_to_MainWindow, this, &MainWindow::takeThreadFrame);
    connect(workThread, &WorkThread::Play_Wav_Signals, this, &MainWindow::Play_Wav_From_Thread);
    connect(workThread, &WorkThread::Play_Video_Signals, this, &MainWindow::Play_Video_From_Thread);
    connect(workThread, &WorkThread::Play_Camera_Signals, this, &MainWindow::Play_Camera_From_Thread);

    // Both overlays are children of the screen label: their positions count from its corner, they
    // scroll with it and are deleted with it. The video label is made later and so lies above the
    // camera label.
    cameraLabel = new QLabel(ui->label_Show);
    cameraLabel->setObjectName(QStringLiteral("cameraLabel"));
    cameraLabel->hide();
    videoLabel = new QLabel(ui->label_Show);
    videoLabel->setObjectName(QStringLiteral("videoLabel"));
    videoLabel->hide();
    musicPlayer = newMediaOutput(this);
    musicPlayer->setObjectName(QStringLiteral("musicPlayer"));
    videoPlayer = newMediaOutput(this);
    videoPlayer->setObjectName(QStringLiteral("videoPlayer"));
    // Has no parent because its lifetime is tied to the music player: the player that reads it
    // must be gone first.
    audioBuffer = new QBuffer;

    dialogReg = new DialogReg(nullptr);
    connect(this, &MainWindow::Update_to_DialogInfo, dialogReg, &DialogReg::AddrInit);
    connect(dialogReg, &DialogReg::camera_statu_Signals, this, &MainWindow::Play_Camera_From_Thread);
    // A variable written by hand in the table counts as work in the emulation, so a newly built
    // image is not loaded over it without a question.
    connect(dialogReg, &DialogReg::variablesWritten, this, [this] { emulationTouched = true; });
    // Connected once, as this player lives as long as the window. The music player is replaced for
    // each piece and is connected anew in Play_Wav_From_Thread.
    connect(videoPlayer, &MediaOutput::mediaStatusChanged, this, &MainWindow::singleVideo_close);
    infoDialog = new Dialogsettinginformation(nullptr);
    infoDialog->hide();
    connect(this, &MainWindow::Update_to_DialogInfo, infoDialog, &Dialogsettinginformation::DialogInfo_Show_Setting);

    zoomFactor = 1.0f;
    ui->tabWidget->appendPage(dialogReg);
    ui->tabWidget->setCurrentIndex(0);
    zoomLabel = new QLabel(this);
    zoomLabel->setObjectName(QStringLiteral("label_Zoom"));
    ui->statusbar->addPermanentWidget(zoomLabel);
    showZoomLevel();
    ui->actionEnglish->setChecked(true);

    const QString handedOver = readCurrentBinPath();
    // Only announces the load; Timer2_Out_Event does it a second later.
    if (!handedOver.isEmpty() && QFile::exists(handedOver)) appendLog(tr("Loading..."), Qt::red);
    handOver = new HandOverWatch(currentBinPathFile(), this);
    connect(handOver, &HandOverWatch::written, this, &MainWindow::takeHandedOverImage);
}

// The tick timer and the thread stop before anything they use goes. Members are set to null after
// deletion because some methods, such as setVolume and Close_Camera, test them.
MainWindow::~MainWindow()
{
    QThread::msleep(10);
    stopEngineTickTimer();
    workThread->stop();
    delete workThread;
    workThread = nullptr;
    releaseImage();
    // The players before the buffer and the surfaces they read.
    delete musicPlayer;
    musicPlayer = nullptr;
    delete videoPlayer;
    videoPlayer = nullptr;
    delete camera;
    camera = nullptr;
    delete audioBuffer;
    delete videoSurface;
    videoSurface = nullptr;
    delete cameraSurface;
    cameraSurface = nullptr;
    delete timer2;
    delete dialogReg;
    delete infoDialog;
    // A translator is taken out of the application before it is deleted. Either may be null when
    // English was never left.
    for (QTranslator *t : {translator, qtTranslator}) {
        if (t) QCoreApplication::removeTranslator(t);
        delete t;
    }
    delete ui;
}

DialogReg *MainWindow::variableTable() const
{
    return dialogReg;
}

bool MainWindow::emulationRunning() const
{
    // Both must run: a thread whose ticks were stopped through stopTicks does not count as
    // running.
    return workThread->isRunning() && engineTickTimerRunning();
}

void MainWindow::releaseImage()
{
    // The engine's pointer goes before the bytes it points into. Call this only with the worker
    // stopped, since the worker may be reading them.
    engineState.imageData = nullptr;
    engineState.imageSize = 0;
    imageBytes.clear();
}

bool MainWindow::readWholeImage(QFile &file)
{
    // One buffer of the file's size: the image is held once, never grown.
    const qint64 size = file.size();
    // The old bytes are dropped before the new buffer is allocated, so two images are not held at
    // once. A short read counts as a failure and leaves no image, not a partial one.
    imageBytes = QByteArray();
    imageBytes.resize(int(size));
    if (imageBytes.size() != size || file.read(imageBytes.data(), size) != size) {
        releaseImage();
        return false;
    }
    return true;
}

void MainWindow::appendLog(const QString &text, const QColor &colour)
{
    // The colour goes back to black afterwards, because other places, such as the file size line
    // in loadImageFile, append without choosing one.
    ui->textEdit->setTextColor(colour);
    ui->textEdit->append(text);
    ui->textEdit->setTextColor(Qt::black);
}

// --- Loading ----------------------------------------------------------------

void MainWindow::loadImageFile(const QString &path)
{
    // Nothing of the image left plays over the next one.
    if (camera) {
        // Hiding the label also makes rcvImage drop pictures that are still on their way. The
        // camera is stopped directly here, without waiting for a close request from the engine.
        cameraLabel->clear();
        cameraLabel->hide();
        camera->stop();
    }
    if (videoMode != -1) {
        // Sets videoMode to -1, so that onShowImage ignores frames still queued and
        // singleVideo_close does not act on the old video.
        closeVideoLabel();
        videoPlayer->stop();
    }
    zoomFactor = 1.0f;
    showZoomLevel();
    // The order is fixed: the worker reads the image and the engine's state, so it must have ended
    // before the bytes are released and the state is reset below.
    workThread->stop();
    stopEngineTickTimer();
    releaseImage();
    loadedImagePath.clear();
    loadedImageStamp.clear();
    emulationTouched = false;
    // The thread has ended: the next image starts with the variables and the
    // clock the last one left.
    resetEngineForNextImage();
    resetEngineHandOver();
    if (path.isEmpty()) return;
    // Every load names its file on the information tab, and a failed one
    // says so there, so the tab never speaks of the image before.
    shownPath = path;
    showPathLabel();

    QFile file(path);
    // The size is tested before the read because readWholeImage narrows it to int.
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestImage || !readWholeImage(file)) {
        showFileSizeLabel(LoadResult::ReadFailed);
        showBlueMessage(tr("Read fail,please check the path!"));
        return;
    }
    // Too short for the directory and the block: nothing of it can be read.
    if (imageBytes.size() < smallestImage) {
        // Below 384 bytes the block at 128..383 is incomplete. The image is released, and since
        // the worker is not started, nothing runs until the next load.
        releaseImage();
        showFileSizeLabel(LoadResult::NotAnImage);
        appendLog(tr("Not a valid flash image: ") + path, Qt::red);
        return;
    }
    // constData does not detach, so the pointer stays valid as long as imageBytes is not changed;
    // releaseImage is the counterpart.
    engineState.imageData = reinterpret_cast<const uint8_t *>(imageBytes.constData());
    engineState.imageSize = uint32_t(imageBytes.size());
    loadedImagePath = path;
    loadedImageStamp = imageStampOf(path);
    checkConfigBlock();
    // A copy for the window, taken right after the check. The engine's own flag is reset by each
    // load, this one by clearLoadState.
    windowImageInvalid = engineState.imageInvalid;
    const ImageInfo info = imageInfoOf(imageBytes);
    // With an invalid image the screen is 0 by 0, so touchAt finds no point inside it and no touch
    // reaches the engine.
    screenWidth = windowImageInvalid == 1 ? 0 : std::min(info.width, largestPanelSide);
    screenHeight = windowImageInvalid == 1 ? 0 : std::min(info.height, largestPanelSide);

    showFileSizeLabel(windowImageInvalid == 1 ? LoadResult::NotAnImage : LoadResult::Loaded);
    // An invalid block is reported, yet the load goes on: the ticks and the thread still start
    // below.
    if (windowImageInvalid == 1) {
        appendLog(tr("Not a valid flash image: ") + path, Qt::red);
    } else {
        // Compared in 64 bits, so that a large extent cannot wrap round. An image that is cut
        // short is only logged and still runs.
        const uint64_t extent = imageExtent();
        if (extent > uint64_t(imageBytes.size()))
            appendLog(tr("Image is cut short: %1 of %2 bytes").arg(imageBytes.size()).arg(extent), Qt::red);
    }
    if (windowImageInvalid != 1) {
        ui->textEdit->append(tr("File size:") + QString::number(imageBytes.size()));
        showImageInfo();
    }
    ui->label_Show->setFocus();
    file.close();
    const QString folder = folderOfPath(path);
    writeLastBinPath(folder);
    engineState.imageFolder = folder;
    startEngineTickTimer();
    workThread->startAndAwaitSetUp();
    // The paths are set before the signal below, because slots connected to it in this thread run
    // inside the emit.
    if (dialogReg) {
        dialogReg->displayCsvPath = folder + QStringLiteral("DisplayWidget.csv");
        dialogReg->touchCsvPath = folder + QStringLiteral("TouchWidget.csv");
    }
    emit Update_to_DialogInfo();
}

void MainWindow::Timer2_Out_Event()
{
    // Stopping makes this a single start-up load and from now on lets takeHandedOverImage act. A
    // start path, when one was set, goes before the path in the hand-over file.
    timer2->stop();
    handOver->markSeen();
    const QString path = startImagePath.isEmpty() ? readCurrentBinPath() : startImagePath;
    ui->label_PathStr->setWordWrap(true);
    if (windowImageInvalid != 1) {
        // The label tells null from empty: null shows the bare word, an empty string the form with
        // a path. A missing path therefore becomes an empty string here.
        shownPath = path.isNull() ? QStringLiteral("") : path;
        showPathLabel();
    }
    if (!path.isEmpty() && QFile::exists(path)) {
        ui->textEdit->clear();
        loadImageFile(path);
    }
}

void MainWindow::takeHandedOverImage(const QString &path)
{
    // Until the start-up hand-over ran, it takes the file as it is then.
    if (timer2->isActive() || path.isEmpty() || !QFileInfo(path).isFile()) return;
    // In front before any question, so that the box is seen over its window.
    bringToFront();
    // The same path with the same size and time is the image already loaded. A rebuild under the
    // old name changes the stamp and goes on.
    if (path == loadedImagePath && imageStampOf(path) == loadedImageStamp) return;
    // The question is asked only if an image is loaded and was used by touch, key or variable
    // table. Otherwise nothing would be lost, and the new image loads at once.
    if (emulationTouched && engineState.imageSize > 0 && !askToLoadBuiltImage(path)) return;
    ui->textEdit->clear();
    infoDialog->DialogInfo_Clear_Setting();
    clearLoadState();
    loadImageFile(path);
}

bool MainWindow::askToLoadBuiltImage(const QString &path)
{
    MessageBoxRequest question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.title = tr("New image");
    question.text = tr("A new image was built:\n%1\n\nLoad it? What was done in the running emulation is lost.")
                        .arg(QDir::toNativeSeparators(path));
    // Plain text, so that characters in the path are not taken for markup.
    question.textFormat = Qt::PlainText;
    question.buttons = {{QMessageBox::Yes, QString()}, {QMessageBox::No, QString()}};
    question.defaultButton = QMessageBox::Yes;
    // Closing the box with Escape means No, so the running emulation is kept.
    question.escapeButton = QMessageBox::No;
    return prompts().messageBox(question) == QMessageBox::Yes;
}

void MainWindow::bringToFront()
{
    // Only the minimised bit is cleared; a maximised window comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::clearLoadState()
{
    for (QLabel *l : {ui->label_RGBFormat, ui->label_ICType, ui->label_BdRate, ui->label_Flashsize, ui->label_EditorVer,
                      ui->label_UserID, ui->label_UserVer, ui->label_DevAddr, ui->label_LCDresulution})
        l->clear();
    // The engine's own flags (media page flags, imageInvalid) start over
    // when the load resets it with the thread stopped.
    windowImageInvalid = 0;
}

void MainWindow::on_actionLoad_triggered()
{
    QString folder = readLastBinPath();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    ui->textEdit->clear();
    appendLog(tr("Loading..."), Qt::red);
    const QString file = prompts().openFileName(this, tr("Select Flash Code"), folder, QStringLiteral("file(*.bin)"));
    ui->textEdit->clear();
    // A cancelled dialog leaves the loaded image running: the labels are cleared and the image
    // replaced only once a file was chosen.
    if (file.isEmpty()) return;
    ui->textEdit->setTextColor(Qt::black);
    infoDialog->DialogInfo_Clear_Setting();
    clearLoadState();
    loadImageFile(file);
}

void MainWindow::showImageInfo()
{
    // An image of 1024 bytes or less leaves these labels blank, even if its block passed the
    // check.
    if (imageBytes.size() <= 1024) return;
    const ImageInfo info = imageInfoOf(imageBytes);
    ui->label_ICType->setText(info.chip);
    ui->label_RGBFormat->setText(info.rgbFormat);
    ui->label_BdRate->setText(info.baudRate);
    ui->label_Flashsize->setText(info.flashSize);
    ui->label_EditorVer->setText(info.editorVersion);
    ui->label_UserID->setText(info.userId);
    ui->label_UserVer->setText(info.userVersion);
    ui->label_DevAddr->setText(info.deviceAddress);
    ui->label_LCDresulution->setText(info.resolution);
    // The block's width and height are taken as they are, not limited like screenWidth and
    // screenHeight. Play_Video_From_Thread tests a video's rectangle against them.
    videoAreaWidth = info.width;
    videoAreaHeight = info.height;
}

void MainWindow::on_actionInfo_triggered()
{
    infoDialog->activateWindow();
    infoDialog->setWindowState((infoDialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    infoDialog->show();
}

// --- The engine's tick and calls --------------------------------------------

void MainWindow::Timer1_Out_Event()
{
    addEngineTicks(1);
}

bool MainWindow::ticking() const
{
    return engineTickTimerRunning();
}

void MainWindow::stopTicks()
{
    stopEngineTickTimer();
}

void MainWindow::setVolume(int volume)
{
    // Kept as well as applied, because Play_Wav_From_Thread makes a new player for each piece and
    // gives it this level.
    volumeLevel = volume;
    for (MediaOutput *player : {musicPlayer, videoPlayer})
        if (player) player->setVolume(volume);
}

void MainWindow::stopMusic()
{
    // Acts only if a stop is waiting in the hand-over, so a call without a request leaves the
    // music playing.
    if (!takeMediaRequest(MediaRequest::MusicStop)) return;
    if (musicPlayer) musicPlayer->stop();
}

void MainWindow::Close_Video()
{
    // Every page switch asks; a player given nothing, or stopped, stays so.
    if (!takeMediaRequest(MediaRequest::VideoClose) || videoMode == -1) return;
    // The mode is cleared before the player stops, so a status change caused by the stop finds no
    // video to end or repeat.
    closeVideoLabel();
    videoPlayer->stop();
}

void MainWindow::Close_Camera()
{
    if (!takeMediaRequest(MediaRequest::CameraClose)) return;
    if (!camera) return;
    cameraLabel->clear();
    cameraLabel->hide();
    camera->stop();
}

void MainWindow::Play_Wav_From_Thread()
{
    MusicRequest music;
    if (!takeMusicRequest(&music)) return;
    // The player goes before the buffer it reads changes.
    delete musicPlayer;
    musicPlayer = nullptr;
    // QBuffer ignores setData while it is open, so it must be closed before the samples are
    // replaced.
    audioBuffer->close();
    audioBuffer->setData(QByteArray());
    musicPlayer = newMediaOutput(this);
    musicPlayer->setObjectName(QStringLiteral("musicPlayer"));
    musicPlayer->setVolume(volumeLevel);
    connect(musicPlayer, &MediaOutput::mediaStatusChanged, this, &MainWindow::musicReplay);
    musicRepeat = music.repeat;
    if (music.fromFile) {
        appendLog(tr("Music: %1").arg(music.filePath), Qt::black);
        musicPlayer->setFile(music.filePath);
    } else {
        appendLog(tr("Music: %1 bytes").arg(music.samples.size()), Qt::black);
        // The samples are wrapped as a WAV file in memory, which the player reads as a stream.
        // Data first, then open, then setStream: the player needs a buffer that can already be
        // read.
        audioBuffer->setData(musicWavFile(music.samples));
        audioBuffer->open(QIODevice::ReadOnly);
        musicPlayer->setStream(audioBuffer);
    }
    musicPlayer->play();
}

void MainWindow::musicReplay(QMediaPlayer::MediaStatus status)
{
    // Repeats by starting again at the end of the media. The flag belongs to the latest request,
    // so a piece without repeat ends here.
    if (status == QMediaPlayer::EndOfMedia && musicRepeat && musicPlayer) musicPlayer->play();
}

// --- Video ------------------------------------------------------------------

QString MainWindow::checkVideoDecoder()
{
    // With the marker nothing is asked at start: the back end answers at the
    // first video, and until then this process loads none of it.
    if (QFileInfo(decoderFolder() + QStringLiteral("/1.txt")).isFile()) return QString();
    // The answer comes through the callback. As long as decoderInstalled is negative, the first
    // video asks for itself in Play_Video_From_Thread.
    queryVideoDecoder(this, [this](bool installed) {
        decoderInstalled = installed ? 1 : 0;
        if (!installed) askForVideoDecoder(true);
    });
    return QString();
}

void MainWindow::askForVideoDecoder(bool withIgnore)
{
    MessageBoxRequest question;
    question.parent = this;
    question.icon = QMessageBox::Warning;
    question.title = tr("Warning");
    question.text = tr("The video decoder, LAV Filter, is not detected.<br>Install LAV Filter?");
    question.textFormat = Qt::RichText;
    question.buttons = {{QMessageBox::Yes, QString()}, {QMessageBox::No, QString()}};
    // Ignore is offered only at start, as the marker it writes silences only that question. At a
    // video the box has just Yes and No.
    if (withIgnore) question.buttons.append({QMessageBox::Ignore, QString()});
    question.defaultButton = QMessageBox::Yes;
    question.escapeButton = QMessageBox::No;
    const QMessageBox::StandardButton answer = prompts().messageBox(question);
    if (answer == QMessageBox::Yes) openFolderOnDesktop(decoderFolder());
    // A marker that cannot be written: the question comes again next start.
    else if (answer == QMessageBox::Ignore && withIgnore) writeDecoderMarker();
}

void MainWindow::Play_Video_From_Thread()
{
    if (!takeMediaRequest(MediaRequest::VideoPlay)) return;
    // Negative means not asked yet, 0 missing, 1 present. The answer is kept, so later videos do
    // not ask the back end again.
    if (decoderInstalled < 0) decoderInstalled = videoDecoderInstalled() ? 1 : 0;
    if (decoderInstalled != 1) {
        askForVideoDecoder(false);
        return;
    }
    const PublishedState s = publishedEngineState();
    // A video reaching beyond the image's area is dropped without a message. In an area 800 wide,
    // x 700 with width 200 ends at 900 and is not played.
    if (s.videoX + s.videoWidth > videoAreaWidth || s.videoY + s.videoHeight > videoAreaHeight) return;
    Play_Video(s.videoX, s.videoY, s.videoHeight, s.videoWidth, s.videoPath, s.videoLoop);
}

// The mode decides: 3 plays the file once, 4 repeats it, 2 sets the file but leaves it stopped and
// hidden, 1 pauses and 0 resumes what is already set. The height comes before the width in the
// arguments.
void MainWindow::Play_Video(int X, int Y, int H, int W, QString video_Path, int video_loop)
{
    videoRect = VideoRect{X, Y, H, W};
    videoMode = video_loop;
    videoLabel->show();
    switch (video_loop) {
    case 2:
    case 3:
    case 4:
        // Made at the first file and then kept. The queued connection delivers frames through the
        // event loop, so they are drawn in the window's thread even if the player emits them from
        // another.
        if (!videoSurface) {
            videoSurface = new VideoSurface;
            connect(videoSurface, &VideoSurface::showImage, this, &MainWindow::onShowImage, Qt::QueuedConnection);
            videoPlayer->setVideoSurface(videoSurface);
        }
        videoPlayer->setFile(video_Path);
        if (video_loop == 2) {
            videoPlayer->stop();
            closeVideoLabel();
            return;
        }
        videoPlayer->play();
        return;
    case 1: videoPlayer->pause(); return;
    case 0: videoPlayer->play(); return;
    default: return;
    }
}

void MainWindow::Pause_Video()
{
    videoPlayer->pause();
}

void MainWindow::Continueplay_Video()
{
    videoPlayer->play();
}

void MainWindow::closeVideoLabel()
{
    videoLabel->clear();
    videoLabel->hide();
    // -1 means that no video is open: Close_Video and loadImageFile then leave the player alone,
    // and late frames are dropped.
    videoMode = -1;
    lastVideoFrame = QImage();
}

void MainWindow::singleVideo_close(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia) return;
    // Mode 3 has played its one pass: the picture goes, and the writes worked out from the
    // published variables are posted to the engine. Mode 4 starts over instead.
    if (videoMode == 3) {
        closeVideoLabel();
        videoPlayer->stop();
        for (const VideoWrite &w : videoEndWrites(publishedEngineState().variables))
            postVariableWrite(w.address, w.value);
    } else if (videoMode == 4) {
        videoPlayer->play();
    }
}

void MainWindow::onShowImage(QVideoFrame frame)
{
    // Frames still on their way after a close or a pause are not shown.
    if (videoMode != 0 && videoMode != 3 && videoMode != 4) return;
    // Kept without zoom and backlight, so that a paused video can be drawn again from it when
    // either changes.
    lastVideoFrame = composeVideoFrame(videoFrameToImage(frame), videoRect.W, videoRect.H, videoRect.X, videoRect.Y,
                                       QSize(videoAreaWidth, videoAreaHeight));
    showVideoPicture(lastVideoFrame);
}

void MainWindow::showVideoPicture(const QImage &picture)
{
    if (picture.isNull()) return;
    const QRect place = zoomedWindow(videoRect.X, videoRect.Y, picture.width(), picture.height(), zoomFactor);
    QImage shown = picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Dimmed after scaling and on a copy, so that lastVideoFrame keeps its full brightness for the
    // next drawing.
    applyBacklight(shown, uint8_t(engineState.backlightLevel));
    showOverScreen(videoLabel, shown, place.topLeft());
}

void MainWindow::showPausedVideoFrame()
{
    // Needed only in mode 1: a playing video brings its own next frame, a paused one would keep
    // the old zoom and backlight.
    if (videoMode == 1) showVideoPicture(lastVideoFrame);
}

// --- Camera -----------------------------------------------------------------

void MainWindow::Play_Camera_From_Thread()
{
    if (!takeMediaRequest(MediaRequest::CameraOpen)) return;
    if (availableCameraCount() == 0) {
        MessageBoxRequest warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Warning");
        warning.text = tr("No camera is detected.");
        warning.buttons = {{QMessageBox::Ok, QString()}};
        warning.defaultButton = QMessageBox::Ok;
        warning.escapeButton = QMessageBox::Ok;
        prompts().messageBox(warning);
        return;
    }
    // The engine hands a page switch's close over after this open, so the
    // page still holds its camera here.
    const PublishedState s = publishedEngineState();
    // The width goes into the parameter H and the height into W. rcvImage hands them to
    // zoomedWindow in the same order, so change both places together.
    Open_Camera(int(s.cameraX), int(s.cameraY), int(s.cameraWidth), int(s.cameraHeight), int(s.cameraDirection));
}

void MainWindow::Open_Camera(int X, int Y, int H, int W, int direction)
{
    if (availableCameraCount() == 0) return;
    // The camera and its surface are made at the first opening and then reused; closing only stops
    // them. The place and the direction are set anew each time.
    if (!camera) {
        camera = newCameraInput(this);
        if (!camera) return;
        cameraSurface = new CameraVideoSurface(this);
        camera->setSurface(cameraSurface);
        connect(cameraSurface, &CameraVideoSurface::sndImage, this, &MainWindow::rcvImage);
    }
    cameraRect = VideoRect{X, Y, H, W};
    cameraSurface->direction = direction;
    cameraLabel->show();
    camera->start();
}

void MainWindow::rcvImage(QImage image)
{
    // A hidden label means that the camera was closed, so pictures arriving after that are
    // dropped.
    if (image.isNull() || cameraLabel->isHidden()) return;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    applyBacklight(picture, uint8_t(engineState.backlightLevel));
    const QRect place = zoomedWindow(cameraRect.X, cameraRect.Y, cameraRect.H, cameraRect.W, zoomFactor);
    if (place.isEmpty()) return;
    // It covers the whole window; what lies beyond it is cut off evenly.
    const QImage covering = picture.scaled(place.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The cut is centred: a 640x480 picture for a 400x480 window keeps its size and loses (640 -
    // 400) / 2 = 120 columns on each side.
    const QImage shown = covering.copy((covering.width() - place.width()) / 2, (covering.height() - place.height()) / 2,
                                       place.width(), place.height());
    showOverScreen(cameraLabel, shown, place.topLeft());
}

// Places in the screen's own pixels, as the screen is shown: on a scaled
// desktop (a device pixel ratio above 1) one picture pixel is still one
// screen pixel.
void MainWindow::showOverScreen(QLabel *label, const QImage &picture, const QPoint &at)
{
    const qreal ratio = ui->label_Show->devicePixelRatioF();
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setDevicePixelRatio(ratio);
    label->setPixmap(shown);
    // Label geometry is in logical pixels, so it is divided by the ratio. Sizes round up so that
    // no edge is lost: at ratio 1.5 a picture 100 wide needs a label of 67, and x 30 becomes 20.
    label->setGeometry(qRound(at.x() / ratio), qRound(at.y() / ratio), int(std::ceil(picture.width() / ratio)),
                       int(std::ceil(picture.height() / ratio)));
}

// --- Screen, zoom and input -------------------------------------------------

void MainWindow::presentScreen(const QImage &image)
{
    const uint8_t backlight = uint8_t(engineState.backlightLevel);
    // Remembered so that takeThreadFrame notices a change of backlight and then draws the whole
    // screen, even if the frame itself changed nothing.
    shownBacklight = backlight;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A clear overlay and 100 % change no pixel; both are skipped.
    applyBacklight(picture, backlight);
    // Sizes in the screen's own pixels: on a scaled desktop (a device pixel
    // ratio above 1) 100 % is still one screen pixel per module pixel.
    const int w = int(float(picture.width()) * zoomFactor);
    const int h = int(float(picture.height()) * zoomFactor);
    QImage scaled = picture.isNull() || (w == picture.width() && h == picture.height())
                        ? picture
                        : picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QSize size = scaled.size();
    // The picture never shares the thread's screen, which would then copy
    // itself at its next drawing.
    if (!scaled.isNull() && scaled.constBits() == image.constBits()) scaled = scaled.copy();
    // Without scaling, picture and scaled may share their pixels. Letting go of one leaves the
    // other as sole owner, which the pixmap can take over without a copy.
    picture = QImage();
    QPixmap shown = QPixmap::fromImage(std::move(scaled));
    const qreal ratio = ui->label_Show->devicePixelRatioF();
    shown.setDevicePixelRatio(ratio);
    ui->label_Show->setPixmap(shown);
    // The scroll area stretches the label; a larger picture scrolls.
    ui->label_Show->setMinimumSize(int(std::ceil(size.width() / ratio)), int(std::ceil(size.height() / ratio)));
}

void MainWindow::showZoomLevel()
{
    zoomLabel->setText(QString::number(qRound(double(zoomFactor) * 100.0)) + QLatin1Char('%'));
}

void MainWindow::showPathLabel()
{
    // A null path means that none was set yet; an empty one still gets the longer form.
    ui->label_PathStr->setText(shownPath.isNull() ? tr("Path:") : tr("Path: ") + shownPath);
}

void MainWindow::showFileSizeLabel(LoadResult result)
{
    // The result is stored so that switchLanguage can write the label again in the new language
    // without a new load.
    loadResult = result;
    showFileSizeLabel();
}

void MainWindow::showFileSizeLabel()
{
    QString text;
    switch (loadResult) {
    case LoadResult::None: break;
    case LoadResult::Loaded:
        // 1048576 bytes to the MB with two decimals: 1572864 bytes show as 1.50 MB.
        text = QString::number(double(imageBytes.size()) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
        break;
    case LoadResult::ReadFailed: text = tr("Read fail"); break;
    case LoadResult::NotAnImage: text = tr("Not a valid flash image"); break;
    }
    // Red through the palette: a style sheet, once cleared, would also drop
    // the font the label takes from the tab.
    QPalette palette;
    if (loadResult == LoadResult::ReadFailed || loadResult == LoadResult::NotAnImage)
        palette.setColor(QPalette::WindowText, Qt::red);
    ui->label_Filesize->setPalette(palette);
    ui->label_Filesize->setText(text);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first showing fits the window to the screen; later ones keep the size and place the
    // user gave it.
    if (fittedToScreen) return;
    fittedToScreen = true;
    keepOnScreen(this, size());
}

QImage MainWindow::lastScreenImage() const
{
    // The thread's screen is fetched from the hand-over and not kept here; givenScreen holds only
    // what Update_From_Thread brought.
    return screenFromThread ? handedScreen() : givenScreen;
}

void MainWindow::Update_From_Thread(QImage image)
{
    givenScreen = image;
    screenFromThread = false;
    // Screens that arrive while one waits to be shown replace it.
    if (framePending) return;
    // One queued call serves several screens: it reads givenScreen when it runs, so of three that
    // arrive before it only the last is drawn.
    framePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            framePending = false;
            presentScreen(givenScreen);
            showPausedVideoFrame();
        },
        Qt::QueuedConnection);
}

// At 100 % the label paints the thread's screen straight from the hand-over,
// only what a frame changed, and nothing after a frame that changed nothing.
void MainWindow::takeThreadFrame()
{
    const ScreenFrame f = takeScreenFrame();
    if (f.screen.isNull()) return;
    // A paused video shows its last frame under the backlight of the moment.
    showPausedVideoFrame();
    const uint8_t backlight = uint8_t(engineState.backlightLevel);
    // Must be worked out before screenFromThread is set below: after a screen from
    // Update_From_Thread the label shows something else, and painting only the changed part would
    // leave the rest old.
    const bool same = screenFromThread && backlight == shownBacklight;
    screenFromThread = true;
    givenScreen = QImage();
    if (zoomFactor == 1.0f) {
        ScreenLabel *label = ui->label_Show;
        // A partial paint needs the label to show the handed-over screen already, at the same size
        // and backlight. Otherwise the whole screen is set up again.
        if (same && label->showsHandedScreen() && label->handedScreenSize() == f.screen.size()) {
            if (!f.change.isEmpty()) label->paintHandedPart(f.change);
            return;
        }
        shownBacklight = backlight;
        label->showHandedScreen(f.screen.size(), backlight);
        return;
    }
    // At other zooms there is no partial paint: the whole screen is scaled again, unless neither
    // frame nor backlight changed.
    if (same && f.change.isEmpty()) return;
    presentScreen(f.screen);
}

// The screen shown last, shown again whole (a new zoom); the thread's as
// its pass hands it over when one draws.
void MainWindow::presentCurrent()
{
    showPausedVideoFrame();
    const QImage screen = lastScreenImage();
    // The thread's screen at 100 % goes back to direct painting, so that takeThreadFrame can
    // continue with partial paints. Other cases get a scaled pixmap.
    if (screenFromThread && zoomFactor == 1.0f && !screen.isNull()) {
        shownBacklight = uint8_t(engineState.backlightLevel);
        ui->label_Show->showHandedScreen(screen.size(), shownBacklight);
        return;
    }
    presentScreen(screen);
}

void MainWindow::showScreen()
{
    presentCurrent();
}

// Steps in double, stored as float: two steps down from 1.0 lie just above
// 0.6, so a third is taken.
void MainWindow::on_actionZoomIn_triggered()
{
    if (double(zoomFactor) < 3.0) zoomFactor = float(double(zoomFactor) + 0.2);
    showZoomLevel();
    presentCurrent();
}

void MainWindow::on_actionZoomOut_triggered()
{
    // From 100 % the steps show 80, 60 and 40 %; at 40 % the test fails and the zoom stays.
    if (double(zoomFactor) > 0.6) zoomFactor = float(double(zoomFactor) - 0.2);
    showZoomLevel();
    presentCurrent();
}

void MainWindow::on_actionOriginal_triggered()
{
    zoomFactor = 1.0f;
    showZoomLevel();
    presentCurrent();
}

QPoint MainWindow::screenPointOf(const QPoint &globalPos) const
{
    // The cursor's offset in the screen's own pixels, as the picture is shown.
    const float ratio = float(ui->label_Show->devicePixelRatioF());
    const QPoint corner = ui->label_Show->mapToGlobal(QPoint(0, 0));
    // From logical pixels to screen pixels, then back through the zoom: at ratio 1.5 and 100 %, an
    // offset of 100 is module pixel 150.
    return QPoint(int(float(globalPos.x() - corner.x()) * ratio / zoomFactor),
                  int(float(globalPos.y() - corner.y()) * ratio / zoomFactor));
}

void MainWindow::touchAt(const QPoint &globalPos, bool press)
{
    const QPoint p = screenPointOf(globalPos);
    if (p.x() < 0 || p.y() < 0) {
        // Left of or above the screen, a drag ends the touch, while a new press changes nothing.
        if (!press) setEngineTouch(false, 0, 0);
        return;
    }
    // The far edges are outside: with a width of 800, x 799 is the last that touches. Dragging
    // beyond releases the touch, and dragging back sets it again.
    if (p.x() < screenWidth && p.y() < screenHeight) {
        setEngineTouch(true, uint16_t(p.x()), uint16_t(p.y()));
        emulationTouched = true;
    } else {
        setEngineTouch(false, 0, 0);
    }
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    touchAt(event->globalPos(), true);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a button held are ignored, so hovering does not touch the panel.
    if (event->buttons() != Qt::NoButton) touchAt(event->globalPos(), false);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases wherever the cursor is, so that a touch cannot stay down after the button came up
    // outside the screen.
    setEngineTouch(false, 0, 0);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const uint8_t code = keyCodeOf(static_cast<QKeyEvent *>(event)->key());
        engineKeyPressed(code);
        if (code != 0xFF) emulationTouched = true;
    }
    // The event is passed on and not swallowed, so the label still handles its keys as usual.
    return QMainWindow::eventFilter(watched, event);
}

// --- Language ---------------------------------------------------------------

void MainWindow::switchLanguage(int language)
{
    // Old translators are removed before new ones load, so switching to Chinese twice does not
    // stack them.
    for (QTranslator **t : {&translator, &qtTranslator}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(*t);
        delete *t;
        *t = nullptr;
    }
    // A value other than 1 means English, which needs no translator, as the texts in the source
    // are English.
    emulatorLanguage = language == 1 ? 1 : 0;
    if (emulatorLanguage == 1) {
        const QString here = QCoreApplication::applicationDirPath();
        translator = new QTranslator;
        if (translator->load(findProgramData(QStringLiteral("translations"), QStringLiteral("Mimaro_CN.qm"))))
            QCoreApplication::installTranslator(translator);
        else appendLog(QStringLiteral("Mimaro_CN.qm is lost!"), Qt::red);
        // Qt's own dialogs (Load's file dialog): the copy beside the program,
        // else Qt's own folder; without either they stay English.
        qtTranslator = new QTranslator;
        // Tried in this order; the second folder is searched only if the first load fails.
        if (qtTranslator->load(QStringLiteral("qtbase_zh_CN"), here)
            || qtTranslator->load(QStringLiteral("qtbase_zh_CN"),
                                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator);
    }
    // Without a translator, LanguageChange does not arrive: retranslate here.
    ui->retranslateUi(this);
    // The form's retranslation covers only its own fixed texts, so the dialogs, the tab title, the
    // path, the file size and the window title are set again after it.
    infoDialog->retranslate();
    if (dialogReg) {
        dialogReg->retranslate();
        const int tab = ui->tabWidget->indexOf(dialogReg);
        if (tab >= 0) ui->tabWidget->setTabText(tab, dialogReg->windowTitle());
    }
    showPathLabel();
    showFileSizeLabel();
    setWindowTitle(windowTitleText);
    ui->actionEnglish->setChecked(emulatorLanguage == 0);
    ui->actionChinese->setChecked(emulatorLanguage == 1);
}

void MainWindow::on_actionEnglish_triggered()
{
    switchLanguage(0);
}

void MainWindow::on_actionChinese_triggered()
{
    switchLanguage(1);
}
