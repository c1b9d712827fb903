#include "emulator/app/mainwindow.h"

#include "emulator/app/appstate.h"
#include "emulator/app/dialogreg.h"
#include "emulator/app/dialogsettinginformation.h"
#include "emulator/app/imageinfo.h"
#include "emulator/app/mediaoutput.h"
#include "emulator/app/musicwav.h"
#include "emulator/app/pathfiles.h"
#include "emulator/app/screenlabel.h"
#include "emulator/engine/enginestate.h"
#include "foundation/prompts.h"
#include "foundation/screenfit.h"
#include "ui_mainwindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cmath>

namespace {

// Image files are held whole with a 32-bit signed size.
constexpr qint64 largestImage = 0x7FFFFFFF;
// The directory and the configuration block.
constexpr int smallestImage = 384;

void applyBacklight(QImage &picture, int width, int height, uint8_t level)
{
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(0, 0, width, height, QColor(0, 0, 0, level));
}

uint8_t keyCodeOf(int key)
{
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

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    Q_INIT_RESOURCE(mimaro);
    ui->setupUi(this);
    windowTitleText = QStringLiteral("Mimaro_V3.10");
    setWindowTitle(windowTitleText);
    ui->tabWidget->setTabFixed(0);
    ui->scrollArea->setWidget(ui->label_Show);

    QImage start(800, 480, QImage::Format_ARGB32_Premultiplied);
    start.fill(Qt::black);
    ui->label_Show->setPixmap(QPixmap::fromImage(start));
    ui->label_Show->resize(start.size());
    ui->label_Show->setGeometry(0, 0, 800, 480);
    ui->label_Show->setFocusPolicy(Qt::StrongFocus);
    ui->label_Show->installEventFilter(this);

    timer1 = new QTimer(this);
    connect(timer1, &QTimer::timeout, this, &MainWindow::Timer1_Out_Event);
    timer2 = new QTimer(this);
    connect(timer2, &QTimer::timeout, this, &MainWindow::Timer2_Out_Event);
    timer2->start(1000);

    workThread = new WorkThread;
    workThread->setCommunity(this);
    connect(workThread, &WorkThread::Update_to_MainWindow, this, &MainWindow::takeThreadFrame);
    connect(workThread, &WorkThread::Play_Wav_Signals, this, &MainWindow::Play_Wav_From_Thread);
    connect(workThread, &WorkThread::Play_Video_Signals, this, &MainWindow::Play_Video_From_Thread);
    connect(workThread, &WorkThread::Play_Camera_Signals, this, &MainWindow::Play_Camera_From_Thread);

    cameraLabel = new QLabel(ui->label_Show);
    cameraLabel->hide();
    videoLabel = new QLabel(ui->label_Show);
    videoLabel->hide();
    musicPlayer = newMediaOutput(this);
    musicPlayer->setObjectName(QStringLiteral("musicPlayer"));
    videoPlayer = newMediaOutput(this);
    videoPlayer->setObjectName(QStringLiteral("videoPlayer"));
    audioBuffer = new QBuffer;

    dialogReg = new DialogReg(nullptr);
    connect(this, &MainWindow::Update_to_DialogInfo, dialogReg, &DialogReg::AddrInit);
    connect(dialogReg, &DialogReg::camera_statu_Signals, this, &MainWindow::Play_Camera_From_Thread);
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
    if (!handedOver.isEmpty() && QFile::exists(handedOver)) appendLog(tr("Loading..."), Qt::red);
}

MainWindow::~MainWindow()
{
    QThread::msleep(10);
    timer1->stop();
    workThread->stop();
    delete workThread;
    workThread = nullptr;
    releaseImage();
    // The players before the buffer they read.
    delete musicPlayer;
    musicPlayer = nullptr;
    delete videoPlayer;
    videoPlayer = nullptr;
    delete audioBuffer;
    delete timer1;
    delete timer2;
    delete dialogReg;
    delete infoDialog;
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
    return workThread->isRunning() && timer1->isActive();
}

void MainWindow::releaseImage()
{
    engineState.imageData = nullptr;
    engineState.imageSize = 0;
    imageBytes.clear();
}

bool MainWindow::readWholeImage(QFile &file)
{
    // One buffer of the file's size: the image is held once, never grown.
    const qint64 size = file.size();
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
    ui->textEdit->setTextColor(colour);
    ui->textEdit->append(text);
    ui->textEdit->setTextColor(Qt::black);
}

// --- Loading ----------------------------------------------------------------

void MainWindow::loadImageFile(const QString &path)
{
    if (engineState.cameraOpenRequest == 1) {
        cameraLabel->clear();
        cameraLabel->hide();
    }
    zoomFactor = 1.0f;
    showZoomLevel();
    workThread->stop();
    timer1->stop();
    releaseImage();
    // The thread has ended: the next image starts with the variables and the
    // clock the last one left.
    resetEngineForNextImage();
    resetEngineHandOver();
    if (path.isEmpty()) return;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestImage || !readWholeImage(file)) {
        showBlueMessage(tr("Read fail,please check the path!"));
        return;
    }
    // Too short for the directory and the block: nothing of it can be read.
    if (imageBytes.size() < smallestImage) {
        releaseImage();
        appendLog(tr("Not a valid flash image: ") + path, Qt::red);
        return;
    }
    engineState.imageData = reinterpret_cast<const uint8_t *>(imageBytes.constData());
    engineState.imageSize = uint32_t(imageBytes.size());
    checkConfigBlock();
    windowImageInvalid = engineState.imageInvalid;
    const ImageInfo info = imageInfoOf(imageBytes);
    screenWidth = windowImageInvalid == 1 ? 0 : std::min(info.width, largestPanelSide);
    screenHeight = windowImageInvalid == 1 ? 0 : std::min(info.height, largestPanelSide);

    if (windowImageInvalid == 1) {
        appendLog(tr("Not a valid flash image: ") + path, Qt::red);
    } else {
        const uint64_t extent = imageExtent();
        if (extent > uint64_t(imageBytes.size()))
            appendLog(tr("Image is cut short: %1 of %2 bytes").arg(imageBytes.size()).arg(extent), Qt::red);
    }
    if (windowImageInvalid != 1) {
        ui->label_Filesize->setText(QString::number(double(imageBytes.size()) / 1048576.0, 'f', 2)
                                    + QStringLiteral(" MB"));
        ui->textEdit->append(tr("File size:") + QString::number(imageBytes.size()));
        showImageInfo();
    }
    ui->label_Show->setFocus();
    file.close();
    const QString folder = folderOfPath(path);
    writeLastBinPath(folder);
    engineState.imageFolder = folder;
    timer1->start(10);
    workThread->startAndAwaitSetUp();
    if (dialogReg) {
        dialogReg->displayCsvPath = folder + QStringLiteral("DisplayWidget.csv");
        dialogReg->touchCsvPath = folder + QStringLiteral("TouchWidget.csv");
    }
    emit Update_to_DialogInfo();
}

void MainWindow::Timer2_Out_Event()
{
    timer2->stop();
    const QString path = readCurrentBinPath();
    ui->label_PathStr->setWordWrap(true);
    if (windowImageInvalid != 1) {
        shownPath = path.isNull() ? QStringLiteral("") : path;
        showPathLabel();
    }
    if (!path.isEmpty() && QFile::exists(path)) {
        ui->textEdit->clear();
        loadImageFile(path);
    }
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
    if (file.isEmpty()) return;
    ui->textEdit->setTextColor(Qt::black);
    infoDialog->DialogInfo_Clear_Setting();
    clearLoadState();
    loadImageFile(file);
}

void MainWindow::showImageInfo()
{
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

void MainWindow::setVolume(int volume)
{
    volumeLevel = volume;
    for (MediaOutput *player : {musicPlayer, videoPlayer})
        if (player) player->setVolume(volume);
}

void MainWindow::stopMusic()
{
    if (!takeMediaRequest(MediaRequest::MusicStop)) return;
    if (musicPlayer) musicPlayer->stop();
}

void MainWindow::Close_Video()
{
    takeMediaRequest(MediaRequest::VideoClose);
}

void MainWindow::Close_Camera()
{
    takeMediaRequest(MediaRequest::CameraClose);
}

void MainWindow::Play_Wav_From_Thread()
{
    MusicRequest music;
    if (!takeMusicRequest(&music)) return;
    // The player goes before the buffer it reads changes.
    delete musicPlayer;
    musicPlayer = nullptr;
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
        audioBuffer->setData(musicWavFile(music.samples));
        audioBuffer->open(QIODevice::ReadOnly);
        musicPlayer->setStream(audioBuffer);
    }
    musicPlayer->play();
}

void MainWindow::musicReplay(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia && musicRepeat && musicPlayer) musicPlayer->play();
}

void MainWindow::Play_Video_From_Thread()
{
    takeMediaRequest(MediaRequest::VideoPlay);
}

void MainWindow::Play_Camera_From_Thread()
{
    takeMediaRequest(MediaRequest::CameraOpen);
}

// --- Screen, zoom and input -------------------------------------------------

void MainWindow::presentScreen(const QImage &image)
{
    const uint8_t backlight = uint8_t(engineState.backlightLevel);
    shownBacklight = backlight;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A clear overlay and 100 % change no pixel; both are skipped.
    if (!picture.isNull() && backlight != 0) applyBacklight(picture, picture.width(), picture.height(), backlight);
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
    ui->label_PathStr->setText(shownPath.isNull() ? tr("Path:") : tr("Path: ") + shownPath);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (fittedToScreen) return;
    fittedToScreen = true;
    keepOnScreen(this, size());
}

QImage MainWindow::lastScreenImage() const
{
    return screenFromThread ? handedScreen() : givenScreen;
}

void MainWindow::Update_From_Thread(QImage image)
{
    givenScreen = image;
    screenFromThread = false;
    // Screens that arrive while one waits to be shown replace it.
    if (framePending) return;
    framePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            framePending = false;
            presentScreen(givenScreen);
        },
        Qt::QueuedConnection);
}

// At 100 % the label paints the thread's screen straight from the hand-over,
// only what a frame changed, and nothing after a frame that changed nothing.
void MainWindow::takeThreadFrame()
{
    const ScreenFrame f = takeScreenFrame();
    if (f.screen.isNull()) return;
    const uint8_t backlight = uint8_t(engineState.backlightLevel);
    const bool same = screenFromThread && backlight == shownBacklight;
    screenFromThread = true;
    givenScreen = QImage();
    if (zoomFactor == 1.0f) {
        ScreenLabel *label = ui->label_Show;
        if (same && label->showsHandedScreen() && label->handedScreenSize() == f.screen.size()) {
            if (!f.change.isEmpty()) label->paintHandedPart(f.change);
            return;
        }
        shownBacklight = backlight;
        label->showHandedScreen(f.screen.size(), backlight);
        return;
    }
    if (same && f.change.isEmpty()) return;
    presentScreen(f.screen);
}

// The screen shown last, shown again whole (a new zoom); the thread's as
// its pass hands it over when one draws.
void MainWindow::presentCurrent()
{
    const QImage screen = lastScreenImage();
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
    return QPoint(int(float(globalPos.x() - corner.x()) * ratio / zoomFactor),
                  int(float(globalPos.y() - corner.y()) * ratio / zoomFactor));
}

void MainWindow::touchAt(const QPoint &globalPos, bool press)
{
    const QPoint p = screenPointOf(globalPos);
    if (p.x() < 0 || p.y() < 0) {
        if (!press) setEngineTouch(false, 0, 0);
        return;
    }
    if (p.x() < screenWidth && p.y() < screenHeight) setEngineTouch(true, uint16_t(p.x()), uint16_t(p.y()));
    else setEngineTouch(false, 0, 0);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    touchAt(event->globalPos(), true);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton) touchAt(event->globalPos(), false);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    setEngineTouch(false, 0, 0);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) engineKeyPressed(keyCodeOf(static_cast<QKeyEvent *>(event)->key()));
    return QMainWindow::eventFilter(watched, event);
}

// --- Language ---------------------------------------------------------------

void MainWindow::switchLanguage(int language)
{
    for (QTranslator **t : {&translator, &qtTranslator}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(*t);
        delete *t;
        *t = nullptr;
    }
    emulatorLanguage = language == 1 ? 1 : 0;
    if (emulatorLanguage == 1) {
        const QString here = QCoreApplication::applicationDirPath();
        translator = new QTranslator;
        if (translator->load(here + QStringLiteral("/Mimaro_CN.qm"))) QCoreApplication::installTranslator(translator);
        else appendLog(QStringLiteral("Mimaro_CN.qm is lost!"), Qt::red);
        // Qt's own dialogs (Load's file dialog): the copy beside the program,
        // else Qt's own folder; without either they stay English.
        qtTranslator = new QTranslator;
        if (qtTranslator->load(QStringLiteral("qtbase_zh_CN"), here)
            || qtTranslator->load(QStringLiteral("qtbase_zh_CN"),
                                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator);
    }
    // Without a translator, LanguageChange does not arrive: retranslate here.
    ui->retranslateUi(this);
    infoDialog->retranslate();
    if (dialogReg) {
        dialogReg->retranslate();
        const int tab = ui->tabWidget->indexOf(dialogReg);
        if (tab >= 0) ui->tabWidget->setTabText(tab, dialogReg->windowTitle());
    }
    showPathLabel();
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
