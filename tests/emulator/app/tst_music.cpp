// The window's music: the in-memory WAV file, what the players are told for
// each request the engine hands over (seen through a recording output), and
// a real playback through the media player into GStreamer's fake sink.
#include "emulator/app/mainwindow.h"
#include "emulator/app/mediaoutput.h"
#include "emulator/app/musicwav.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/binio.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/mediafixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cmath>

namespace {

// What the window told its players, in order: "<name> volume 96",
// "<name> file <path>", "<name> stream <bytes>", "<name> play",
// "<name> stop", "<name> gone" (deleted, "stream kept" when the stream it
// read still lived).
QStringList outputLog;

class RecordingOutput : public MediaOutput {
public:
    explicit RecordingOutput(QObject *parent) : MediaOutput(parent) {}
    ~RecordingOutput() override { outputLog << objectName() + (stream ? " gone, stream kept" : " gone"); }
    void setVolume(int volume) override { outputLog << objectName() + " volume " + QString::number(volume); }
    void setFile(const QString &path) override { outputLog << objectName() + " file " + path; }
    void setStream(QIODevice *device) override
    {
        stream = device;
        streamBytes = device->peek(device->size());
        outputLog << objectName() + " stream " + QString::number(streamBytes.size());
    }
    void setVideoSurface(QAbstractVideoSurface *) override { outputLog << objectName() + " surface"; }
    void play() override { outputLog << objectName() + " play"; }
    void pause() override { outputLog << objectName() + " pause"; }
    void stop() override { outputLog << objectName() + " stop"; }

    QPointer<QIODevice> stream;
    QByteArray streamBytes;
};

MediaOutput *recordingOutput(QObject *parent)
{
    return new RecordingOutput(parent);
}

// 16-bit samples of a tone as the image stores them (offset by 0x7FFF).
QByteArray storedTone(int samples)
{
    QByteArray bytes(2 * samples, '\0');
    for (int i = 0; i < samples; ++i) {
        const int v = int(std::lround(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / 22050.0)));
        putLE16(reinterpret_cast<uint8_t *>(bytes.data()) + 2 * i, uint16_t(v + 0x7FFF));
    }
    return bytes;
}

} // namespace

class TestMusic : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // The window's engine set up from an image of the sounds and pages and
    // driven on this thread; the window gets what each pass hands over.
    void start(MainWindow &w, const QVector<QByteArray> &sounds, const QVector<PageLists> &pages, uint8_t chip = 0)
    {
        FlashImageWriter image = screenWriter(40, 30, chip);
        image.addSounds(sounds);
        addPages(image, pages);
        startEngine(image.image());
        engineState.imageFolder = folder.path() + "/";
        QVERIFY(w.engineThread()->startUp());
        outputLog.clear();
    }
    static RecordingOutput *musicPlayerOf(MainWindow &w) { return w.findChild<RecordingOutput *>("musicPlayer"); }
    static QString logOf(MainWindow &w) { return w.findChild<QTextEdit *>("textEdit")->toPlainText(); }

private slots:
    void initTestCase() { setMediaOutputMaker(recordingOutput); }
    void cleanupTestCase() { setMediaOutputMaker(nullptr); }
    void init()
    {
        resetWholeEngine();
        outputLog.clear();
    }

    void wavFile_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("one second") << 44100;
        QTest::newRow("one sample") << 2;
        QTest::newRow("empty") << 0;
    }
    void wavFile()
    {
        QFETCH(int, length);
        QByteArray samples(length, '\0');
        for (int i = 0; i < length; ++i) samples[i] = char(i * 7);
        const QByteArray file = musicWavFile(samples);
        const uint8_t *h = reinterpret_cast<const uint8_t *>(file.constData());
        QCOMPARE(file.size(), length + 44);
        QCOMPARE(file.left(4), QByteArray("RIFF"));
        QCOMPARE(getLE32(h + 4), uint32_t(length + 36));
        QCOMPARE(file.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(getLE32(h + 16), 16u);
        QCOMPARE(getLE16(h + 20), uint16_t(1));
        QCOMPARE(getLE16(h + 22), uint16_t(1));
        QCOMPARE(getLE32(h + 24), 22050u);
        QCOMPARE(getLE32(h + 28), 44100u);
        QCOMPARE(getLE16(h + 32), uint16_t(2));
        QCOMPARE(getLE16(h + 34), uint16_t(16));
        QCOMPARE(file.mid(36, 4), QByteArray("data"));
        QCOMPARE(getLE32(h + 40), uint32_t(length));
        QCOMPARE(file.mid(44), samples);
    }

    // The page's sound: a new player at the window's volume reads the
    // image's samples (less 0x7FFF) as a WAV file and plays; the log says so.
    void pageSoundPlays()
    {
        MainWindow w;
        start(w, {QByteArray::fromHex("0000FF7FFFFF0080")}, {PageLists{soundRecord(1), {}, {}}});
        w.engineThread()->runPass();
        QCOMPARE(outputLog, QStringList({"musicPlayer stop", "musicPlayer gone", "musicPlayer volume 48",
                                         "musicPlayer stream 52", "musicPlayer play"}));
        QCOMPARE(musicPlayerOf(w)->streamBytes, musicWavFile(QByteArray::fromHex("0180000000800100")));
        QVERIFY(logOf(w).contains("Music: 8 bytes"));
    }

    // Volume 16 reaches both players as 96.
    void volumeOnBothPlayers()
    {
        MainWindow w;
        start(w, {}, {PageLists{}});
        w.engineThread()->runPass();
        outputLog.clear();
        postVariableWrite(0x700B, 16);
        w.engineThread()->runPass();
        QCOMPARE(outputLog, QStringList({"musicPlayer volume 96", "videoPlayer volume 96"}));
    }

    // With repeat the end of the media plays again; without, it stays ended.
    void repeatAtTheEnd_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("plays");
        QTest::newRow("repeat") << 0x8001 << 2;
        QTest::newRow("once") << 0x0001 << 1;
    }
    void repeatAtTheEnd()
    {
        QFETCH(int, number);
        QFETCH(int, plays);
        MainWindow w;
        start(w, {QByteArray(4, '\0')}, {PageLists{soundRecord(uint16_t(number)), {}, {}}});
        w.engineThread()->runPass();
        RecordingOutput *player = musicPlayerOf(w);
        emit player->mediaStatusChanged(QMediaPlayer::BufferedMedia);
        emit player->mediaStatusChanged(QMediaPlayer::EndOfMedia);
        QCOMPARE(outputLog.count("musicPlayer play"), plays);
    }

    // A new request replaces the player; the request taken already does
    // nothing; a stop is carried out once, and a stray one does nothing.
    void requestsReplaceAndStop()
    {
        MainWindow w;
        start(w, {QByteArray(4, '\0'), QByteArray(6, '\0')}, {PageLists{soundRecord(1), {}, {}}});
        w.engineThread()->runPass();
        QPointer<RecordingOutput> first = musicPlayerOf(w);
        postVariableWrite(0x700A, 2);
        outputLog.clear();
        w.engineThread()->runPass();
        QVERIFY(first.isNull());
        QCOMPARE(outputLog, QStringList({"musicPlayer gone, stream kept", "musicPlayer volume 48",
                                         "musicPlayer stream 50", "musicPlayer play"}));
        outputLog.clear();
        QVERIFY(QMetaObject::invokeMethod(&w, "Play_Wav_From_Thread", Qt::DirectConnection));
        QVERIFY(outputLog.isEmpty());

        postVariableWrite(0x700A, 0);
        w.engineThread()->runPass();
        w.engineThread()->runPass();
        QCOMPARE(outputLog, QStringList{"musicPlayer stop"});
        static_cast<community &>(w).stopMusic();
        QCOMPARE(outputLog, QStringList{"musicPlayer stop"});
    }

    // On chip position 5 the Music folder's file plays, not the table's.
    void musicFileOnChipFive()
    {
        QVERIFY(QDir().mkpath(folder.path() + "/Music"));
        QFile mp3(folder.path() + "/Music/song0000.mp3");
        QVERIFY(mp3.open(QIODevice::WriteOnly));
        mp3.close();
        MainWindow w;
        start(w, {QByteArray(4, '\0')}, {PageLists{soundRecord(1), {}, {}}}, 5);
        w.engineThread()->runPass();
        const QString path = folder.path() + "/Music/song0000.mp3";
        QCOMPARE(outputLog, QStringList({"musicPlayer stop", "musicPlayer gone", "musicPlayer volume 48",
                                         "musicPlayer file " + path, "musicPlayer play"}));
        QVERIFY(logOf(w).contains("Music: " + path));
    }

    // The players go before the buffer they read.
    void playersGoFirst()
    {
        {
            MainWindow w;
            start(w, {QByteArray(4, '\0')}, {PageLists{soundRecord(1), {}, {}}});
            w.engineThread()->runPass();
            outputLog.clear();
        }
        QVERIFY(outputLog.contains("musicPlayer gone, stream kept"));
    }

    // A generated tone through the media player into the fake sink: it
    // reaches its end, and with repeat it starts a second time.
    void realPlayback()
    {
        if (VX_RACE_DETECTOR_BUILD) QSKIP("GStreamer's pipeline threads are not built for the race detector");
        if (!gstreamerHas("wavparse")) QSKIP("GStreamer element wavparse is missing (gstreamer1.0-plugins-good)");
        if (!gstreamerHas("coreelements")) QSKIP("GStreamer element fakesink is missing (gstreamer1.0-plugins-base)");
        setMediaOutputMaker(nullptr);
        MainWindow w;
        start(w, {storedTone(4410)}, {PageLists{soundRecord(0x8001), {}, {}}});
        w.engineThread()->runPass();
        setMediaOutputMaker(recordingOutput);
        MediaOutput *player = w.findChild<MediaOutput *>("musicPlayer");
        QVERIFY(player);
        QSignalSpy status(player, &MediaOutput::mediaStatusChanged);
        auto ends = [&status] {
            int n = 0;
            for (const QList<QVariant> &s : status)
                if (s.at(0).value<QMediaPlayer::MediaStatus>() == QMediaPlayer::EndOfMedia) ++n;
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ends() >= 2, 10000);
        QCOMPARE(w.findChild<QMediaPlayer *>()->error(), QMediaPlayer::NoError);
    }
};

QTEST_MAIN(TestMusic)
#include "tst_music.moc"
