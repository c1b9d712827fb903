// The window's video: the frame composed into its window, the end writes,
// what the player is told for each request the engine hands over (seen
// through a recording output), the decoder check, and a generated clip
// played through the media player into GStreamer's fake sinks.
#include "emulator/app/mainwindow.h"
#include "emulator/app/mediaframes.h"
#include "emulator/app/mediaoutput.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/video.h"
#include "platform/videodecoders.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/stoppedwindow.h"
#include "support/mediafixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QtTest>

namespace {

// What the window told its video player, in order: "file <name>", "play",
// "pause", "stop", "surface".
QStringList videoLog;

class RecordingOutput : public MediaOutput {
public:
    explicit RecordingOutput(QObject *parent) : MediaOutput(parent) {}
    void setVolume(int) override {}
    void setFile(const QString &path) override { log("file " + QFileInfo(path).fileName()); }
    void setStream(QIODevice *) override { log("stream"); }
    void setVideoSurface(QAbstractVideoSurface *) override { log("surface"); }
    void play() override { log("play"); }
    void pause() override { log("pause"); }
    void stop() override { log("stop"); }

private:
    void log(const QString &what)
    {
        if (objectName() == "videoPlayer") videoLog << what;
    }
};

MediaOutput *recordingOutput(QObject *parent)
{
    return new RecordingOutput(parent);
}

bool decoderFound = true;
QStringList foldersOpened;

VideoDecoderLayer fakeDecoders()
{
    VideoDecoderLayer layer;
    layer.installed = [] { return decoderFound; };
    layer.openFolder = [](const QString &path) { foldersOpened << path; };
    return layer;
}

QString markerPath()
{
    return QCoreApplication::applicationDirPath() + "/LAV Filters/1.txt";
}

QImage filled(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The end write words 0x7018..0x7027 holding these pairs, the rest none.
VariableMemory withEndWrites(const QVector<QPair<uint16_t, uint16_t>> &pairs)
{
    VariableMemory v;
    for (int k = 0; k < 8; ++k) {
        const QPair<uint16_t, uint16_t> p = k < pairs.size() ? pairs[k] : qMakePair<uint16_t, uint16_t>(0xFFFF, 0xFFFF);
        v.setWord(uint32_t(0x7018 + 2 * k), p.first);
        v.setWord(uint32_t(0x7019 + 2 * k), p.second);
    }
    return v;
}

} // namespace

class TestVideo : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // An image of a 400 x 300 screen on chip position 5, four pages, the
    // video on the first; the clip 0001 in the Video folder beside it. The
    // window loads it and the test drives the passes itself.
    void load(MainWindow &w, const QByteArray &video, const QByteArray &clip = QByteArray("clip"))
    {
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder.path() + "/Video"));
        QFile file(folder.path() + "/Video/0001_clip.avi");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(clip);
        file.close();
        FlashImageWriter image = screenWriter(400, 300, 5);
        addPages(image, {PageLists{video, {}, {}}, PageLists{}, PageLists{}, PageLists{}});
        QVERIFY(loadStoppedImage(w, folder.path(), image.image()));
    }
    // A posted write is applied by the next pass, and a system variable's
    // request is handed over by the one after it.
    static void passes(MainWindow &w)
    {
        w.engineThread()->runPass();
        w.engineThread()->runPass();
    }
    // The host's video word, as a widget's write carries it out (the
    // threads stand still: the test is the work thread).
    static void hostWrites(uint16_t address, uint16_t value)
    {
        variableMemory.setWord(address, value);
        executeSystemVariable(address);
    }
    static QLabel *videoLabelOf(MainWindow &w) { return w.findChild<QLabel *>("videoLabel"); }
    static void frame(MainWindow &w, const QImage &picture)
    {
        QVERIFY(QMetaObject::invokeMethod(&w, "onShowImage", Qt::DirectConnection,
                                          Q_ARG(QVideoFrame, QVideoFrame(picture))));
    }
    static void mediaEnds(MainWindow &w)
    {
        emit w.findChild<MediaOutput *>("videoPlayer")->mediaStatusChanged(QMediaPlayer::EndOfMedia);
    }
    static QColor shownAt(QLabel *label, int x, int y)
    {
        return label->pixmap(Qt::ReturnByValue).toImage().pixelColor(x, y);
    }

private slots:
    void initTestCase()
    {
        setMediaOutputMaker(recordingOutput);
        setVideoDecoderLayer(fakeDecoders());
    }
    void cleanupTestCase()
    {
        setMediaOutputMaker(nullptr);
        setVideoDecoderLayer({});
        QDir(QCoreApplication::applicationDirPath() + "/LAV Filters").removeRecursively();
    }
    void init()
    {
        resetWholeEngine();
        videoLog.clear();
        foldersOpened.clear();
        decoderFound = true;
        QDir(QCoreApplication::applicationDirPath() + "/LAV Filters").removeRecursively();
    }

    // --- The frame in its window ------------------------------------------

    // A 4:3 frame in a 16:9 window is centred between transparent bands; a
    // window over the screen's edge is cut there, before the zoom.
    void composedFrame_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("4:3 in 16:9") << QSize(160, 90) << QPoint(0, 0) << QSize(160, 90) << QRect(20, 0, 120, 90);
        QTest::newRow("16:9 frame space above and below")
            << QSize(64, 96) << QPoint(10, 10) << QSize(64, 96) << QRect(0, 24, 64, 48);
        QTest::newRow("cut at the right") << QSize(160, 90) << QPoint(300, 0) << QSize(100, 90) << QRect(20, 0, 80, 90);
        QTest::newRow("cut at the bottom") << QSize(64, 48) << QPoint(0, 280) << QSize(64, 20) << QRect(0, 0, 64, 20);
    }
    void composedFrame()
    {
        QFETCH(QSize, window);
        QFETCH(QPoint, at);
        QFETCH(QSize, size);
        QFETCH(QRect, picture);
        const QImage shown = composeVideoFrame(filled(64, 48, Qt::red), window.width(), window.height(), at.x(), at.y(),
                                               QSize(400, 300));
        QCOMPARE(shown.size(), size);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y).alpha(), picture.contains(x, y) ? 255 : 0);
        QCOMPARE(shown.pixelColor(picture.center()).rgb(), QColor(Qt::red).rgb());
    }

    void nothingOnTheScreen()
    {
        QVERIFY(composeVideoFrame(filled(8, 8, Qt::red), 10, 10, 400, 0, QSize(400, 300)).isNull());
        QCOMPARE(composeVideoFrame(QImage(), 10, 10, 0, 0, QSize(400, 300)).pixelColor(5, 5).alpha(), 0);
    }

    // --- The end writes ----------------------------------------------------

    // In order; user words among them (0x0300..0x6FFF too), nothing above
    // the system variables.
    void endWrites()
    {
        const QVector<VideoWrite> writes =
            videoEndWrites(withEndWrites({{0x7000, 3}, {0x0100, 7}, {0x7100, 1}, {0x0300, 9}, {0x70FF, 2}}));
        QCOMPARE(writes.size(), 4);
        const QVector<QPair<int, int>> expected{{0x7000, 3}, {0x0100, 7}, {0x0300, 9}, {0x70FF, 2}};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(int(writes[k].address), expected[k].first);
            QCOMPARE(int(writes[k].value), expected[k].second);
        }
    }

    // --- Requests ------------------------------------------------------------

    // With zoom 2 a 320 x 240 window at (10, 20) shows 640 x 480 at (20, 40).
    void zoomedWindow()
    {
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {10, 20, 320, 240}, 4));
        QCOMPARE(videoLog, QStringList({"surface", "file 0001_clip.avi", "play"}));
        for (int step = 0; step < 5; ++step)
            QVERIFY(QMetaObject::invokeMethod(&w, "on_actionZoomIn_triggered", Qt::DirectConnection));
        frame(w, filled(64, 48, Qt::blue));
        QLabel *label = videoLabelOf(w);
        QVERIFY(!label->isHidden());
        QCOMPARE(label->geometry(), QRect(20, 40, 640, 480));
        QCOMPARE(shownAt(label, 320, 240).rgb(), QColor(Qt::blue).rgb());
    }

    // A window that ends on the screen's edge plays; one pixel more is
    // dropped.
    void windowOnTheScreen_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("plays");
        QTest::newRow("right edge") << 80 << 0 << true;
        QTest::newRow("one more") << 81 << 0 << false;
        QTest::newRow("bottom edge") << 0 << 60 << true;
        QTest::newRow("one below") << 0 << 61 << false;
    }
    void windowOnTheScreen()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, plays);
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {uint16_t(x), uint16_t(y), 320, 240}, 3));
        QCOMPARE(videoLog.contains("play"), plays);
        QCOMPARE(videoLabelOf(w)->isHidden(), !plays);
    }

    // A single play's end hides the label and writes its actions: 0x7000
    // switches to page 3 on a next pass, 0x0100 is only written.
    void singlePlayEnds()
    {
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {0, 0, 64, 48}, 3, {{0x0100, 7}, {0x7000, 3}, {0x7100, 1}}));
        QVERIFY(!videoLabelOf(w)->isHidden());
        videoLog.clear();
        mediaEnds(w);
        QVERIFY(videoLabelOf(w)->isHidden());
        QCOMPARE(videoLog, QStringList{"stop"});
        passes(w);
        const PublishedState s = publishedEngineState();
        QCOMPARE(int(s.variables.word(0x0100)), 7);
        QCOMPARE(int(s.currentPage), 3);
        QCOMPARE(int(s.variables.word(0x7100)), 0);
    }

    // A repeated play starts again at its end; a page switch closes it.
    void repeatUntilThePageChanges()
    {
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {0, 0, 64, 48}, 4));
        frame(w, filled(64, 48, Qt::green));
        videoLog.clear();
        mediaEnds(w);
        QCOMPARE(videoLog, QStringList{"play"});
        QVERIFY(!videoLabelOf(w)->isHidden());
        postVariableWrite(0x7000, 1);
        passes(w);
        QCOMPARE(videoLog, QStringList({"play", "stop"}));
        QVERIFY(videoLabelOf(w)->isHidden());
        // Its end no longer plays it.
        mediaEnds(w);
        QCOMPARE(videoLog.count("play"), 1);
    }

    // Pause, then Continue: the same clip goes on; meanwhile every screen
    // shows the paused frame, darkened by the backlight of the moment.
    void pauseThenContinue()
    {
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {0, 0, 64, 48}, 4));
        frame(w, filled(64, 48, Qt::white));
        videoLog.clear();
        hostWrites(0x7017, 1 << 8);
        passes(w);
        QCOMPARE(videoLog, QStringList{"pause"});
        // Frames still on their way are not shown over the paused one.
        frame(w, filled(64, 48, Qt::red));
        postVariableWrite(0x7001, 50);
        passes(w);
        QLabel *label = videoLabelOf(w);
        QVERIFY(!label->isHidden());
        const QColor still = shownAt(label, 32, 24);
        QVERIFY2(still.red() == still.blue() && still.red() < 255, qPrintable(still.name()));
        hostWrites(0x7017, 0);
        passes(w);
        QCOMPARE(videoLog, QStringList({"pause", "play"}));
        frame(w, filled(64, 48, Qt::red));
        QCOMPARE(shownAt(label, 32, 24).green(), 0);
    }

    // Mode Close gives the player the file and stops it; the label goes.
    void closeMode()
    {
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {0, 0, 64, 48}, 2));
        QCOMPARE(videoLog, QStringList({"surface", "file 0001_clip.avi", "stop"}));
        QVERIFY(videoLabelOf(w)->isHidden());
    }

    // --- The decoder check ---------------------------------------------------

    // Without a decoder and without the marker the start asks; Ignore writes
    // the marker, after which no start asks; Yes opens the decoder's folder.
    void decoderQuestionAtStart()
    {
        decoderFound = false;
        ScriptedPrompts prompts;
        prompts.messageAnswers = {QMessageBox::Ignore, QMessageBox::Yes};
        MainWindow w;
        QCOMPARE(w.checkVideoDecoder(), QString());
        QCOMPARE(prompts.messages.size(), 1);
        const MessageBoxRequest &asked = prompts.messages.first();
        QCOMPARE(asked.title, QString("Warning"));
        QCOMPARE(asked.text, QString("The video decoder, LAV Filter, is not detected.<br>Install LAV Filter?"));
        QCOMPARE(asked.buttons.size(), 3);
        QCOMPARE(asked.buttons[2].first, QMessageBox::Ignore);
        QCOMPARE(asked.defaultButton, QMessageBox::Yes);
        QVERIFY(QFileInfo(markerPath()).isFile());
        w.checkVideoDecoder();
        QCOMPARE(prompts.messages.size(), 1);

        QVERIFY(QFile::remove(markerPath()));
        w.checkVideoDecoder();
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(foldersOpened, QStringList{QCoreApplication::applicationDirPath() + "/LAV Filters"});
        QVERIFY(!QFileInfo::exists(markerPath()));
    }

    void decoderFoundAsksNothing()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        w.checkVideoDecoder();
        QVERIFY(prompts.messages.isEmpty());
    }

    // A request without the decoder asks Yes or No every time and plays
    // nothing.
    void requestWithoutDecoder()
    {
        decoderFound = false;
        ScriptedPrompts prompts;
        prompts.messageAnswers = {QMessageBox::Ignore, QMessageBox::No, QMessageBox::Yes};
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {0, 0, 64, 48}, 4));
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(prompts.messages[1].buttons.size(), 2);
        hostWrites(0x7017, 3 << 8);
        passes(w);
        QCOMPARE(prompts.messages.size(), 3);
        QCOMPARE(foldersOpened.size(), 1);
        QVERIFY(videoLog.isEmpty());
        QVERIFY(videoLabelOf(w)->isHidden());
    }

    // --- Real playback -------------------------------------------------------

    // The generated clip through the media player: its frames reach the
    // label, and its end writes the single play's actions.
    void generatedClipPlays()
    {
        if (VX_RACE_DETECTOR_BUILD) QSKIP("GStreamer's pipeline threads are not built for the race detector");
        const QVector<QPair<QString, QString>> elements{{"playback", "playbin (gstreamer1.0-plugins-base)"},
                                                        {"avi", "avidemux (gstreamer1.0-plugins-good)"},
                                                        {"jpeg", "jpegdec (gstreamer1.0-plugins-good)"},
                                                        {"coreelements", "fakesink (gstreamer1.0-plugins-base)"}};
        for (const auto &element : elements)
            if (!gstreamerHas(element.first))
                QSKIP(qPrintable(QString("GStreamer element %1 is missing").arg(element.second)));
        const QVector<QColor> colours{Qt::red,     Qt::green, Qt::blue, Qt::yellow,  Qt::cyan,
                                      Qt::magenta, Qt::white, Qt::gray, Qt::darkRed, Qt::darkGreen};
        setMediaOutputMaker(nullptr);
        MainWindow w;
        w.checkVideoDecoder();
        load(w, videoRecord(1, {10, 10, 128, 96}, 3, {{0x0100, 5}}), mjpegAviBytes(64, 48, colours, 25));
        setMediaOutputMaker(recordingOutput);
        QLabel *label = videoLabelOf(w);
        QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
        QCOMPARE(label->geometry(), QRect(10, 10, 128, 96));
        QTRY_VERIFY_WITH_TIMEOUT(label->isHidden(), 10000);
        QCOMPARE(w.findChild<QMediaPlayer *>()->error(), QMediaPlayer::NoError);
        passes(w);
        QCOMPARE(int(publishedEngineState().variables.word(0x0100)), 5);
    }
};

QTEST_MAIN(TestVideo)
#include "tst_video.moc"
