// The window's media back ends are made when a page first needs them: an
// image without media makes no player and no camera and loads none of the
// back end into this process (the start's decoder question is asked of a
// query); the first video asks the back end, the first sound makes the
// player.
#include "emulator/app/mainwindow.h"
#include "emulator/app/mediaoutput.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/workthread.h"
#include "platform/videodecoders.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/stoppedwindow.h"
#include "support/mediafixtures.h"

#include <QCamera>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int backEndAsks = 0;
int queries = 0;

VideoDecoderLayer countingDecoders()
{
    VideoDecoderLayer layer;
    layer.installed = [] {
        ++backEndAsks;
        return true;
    };
    layer.query = [](QObject *, std::function<void(bool)> done) {
        ++queries;
        done(true);
    };
    return layer;
}

class SilentOutput : public MediaOutput {
public:
    using MediaOutput::MediaOutput;
    void setVolume(int) override {}
    void setFile(const QString &) override {}
    void setStream(QIODevice *) override {}
    void setVideoSurface(QAbstractVideoSurface *) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
};

MediaOutput *silentOutput(QObject *parent)
{
    return new SilentOutput(parent);
}

QString decoderFolder()
{
    return QCoreApplication::applicationDirPath() + "/LAV Filters";
}

bool backEndMapped()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgst");
}

} // namespace

class TestMediaOnFirstUse : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // An image of a 64 x 48 screen with these pages (the clip 0001 in the
    // Video folder beside it), loaded stopped; on chip position 0 its sounds
    // are its own.
    void load(MainWindow &w, const QVector<PageLists> &pages, const QVector<QByteArray> &sounds = {}, uint8_t chip = 5)
    {
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder.path() + "/Video"));
        QFile clip(folder.path() + "/Video/0001_clip.avi");
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write("clip");
        clip.close();
        FlashImageWriter image = screenWriter(64, 48, chip);
        if (!sounds.isEmpty()) image.addSounds(sounds);
        addPages(image, pages);
        QVERIFY(loadStoppedImage(w, folder.path(), image.image()));
    }
    // The host's page switch: the next pass enters the page, the one after
    // it hands over what the page asked.
    static void switchTo(MainWindow &w, uint16_t page)
    {
        postVariableWrite(0x7000, page);
        w.engineThread()->runPass();
        w.engineThread()->runPass();
    }

private slots:
    void initTestCase() { setVideoDecoderLayer(countingDecoders()); }
    void cleanupTestCase()
    {
        setVideoDecoderLayer({});
        setMediaOutputMaker(nullptr);
        QDir(decoderFolder()).removeRecursively();
    }
    void init()
    {
        resetWholeEngine();
        backEndAsks = 0;
        queries = 0;
        QDir(decoderFolder()).removeRecursively();
    }

    // First in this program, so that nothing before it loaded the back end:
    // the window's own players, without a page of media.
    void noMediaNoBackEnd()
    {
        setMediaOutputMaker(nullptr);
        MainWindow w;
        w.checkVideoDecoder();
        load(w, {PageLists{}, PageLists{}, PageLists{}});
        for (uint16_t page : {1, 2, 0, 2}) switchTo(w, page);
        QCOMPARE(queries, 1);
        QCOMPARE(backEndAsks, 0);
        QVERIFY(w.findChildren<QMediaPlayer *>().isEmpty());
        QVERIFY(w.findChildren<QCamera *>().isEmpty());
        QVERIFY(!backEndMapped());
    }

    // With the marker the start asks nothing; the first video asks the back
    // end once, and a later one is not asked again. Without it the query's
    // answer serves the videos.
    void firstVideoAsks_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("startQueries");
        QTest::addColumn<int>("asksAtVideo");
        QTest::newRow("marker") << true << 0 << 1;
        QTest::newRow("no marker") << false << 1 << 0;
    }
    void firstVideoAsks()
    {
        QFETCH(bool, marker);
        QFETCH(int, startQueries);
        QFETCH(int, asksAtVideo);
        setMediaOutputMaker(silentOutput);
        if (marker) {
            QVERIFY(QDir().mkpath(decoderFolder()));
            QFile file(decoderFolder() + "/1.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MainWindow w;
        w.checkVideoDecoder();
        QCOMPARE(queries, startQueries);
        load(w, {PageLists{}, PageLists{videoRecord(1, {0, 0, 32, 24}, 4), {}, {}}});
        QCOMPARE(backEndAsks, 0);
        switchTo(w, 1);
        QCOMPARE(backEndAsks, asksAtVideo);
        QVERIFY(!w.findChild<QLabel *>("videoLabel")->isHidden());
        switchTo(w, 0);
        switchTo(w, 1);
        QCOMPARE(backEndAsks, asksAtVideo);
        QCOMPARE(queries, startQueries);
    }

    // The media player behind the music exists once a page plays a sound.
    void firstSoundMakesThePlayer()
    {
        if (VX_RACE_DETECTOR_BUILD) QSKIP("GStreamer's pipeline threads are not built for the race detector");
        setMediaOutputMaker(nullptr);
        MainWindow w;
        load(w, {PageLists{}, PageLists{soundRecord(1), {}, {}}}, {QByteArray(64, '\x7f')}, 0);
        QVERIFY(w.findChildren<QMediaPlayer *>().isEmpty());
        switchTo(w, 1);
        QCOMPARE(w.findChildren<QMediaPlayer *>().size(), 1);
        QVERIFY(w.findChildren<QCamera *>().isEmpty());
    }
};

QTEST_MAIN(TestMediaOnFirstUse)
#include "tst_mediaonfirstuse.moc"
