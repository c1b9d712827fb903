// The sound's music request: a number from a sound record, a write of 0x700A
// or a pop-up page's entry, turned into the sound the window is handed.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/wav.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray bytesOf(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Three sounds: the second is empty.
const QVector<QByteArray> threeSounds{bytesOf("00 00 FF 7F"), {}, bytesOf("00 00 FF 7F FF FF 00 80")};

// An image of the chip with the sounds and the pages.
void start(const QVector<QByteArray> &sounds, const QVector<PageLists> &pages, uint8_t chip = 0)
{
    FlashImageWriter w = screenWriter(40, 30, chip);
    w.addSounds(sounds);
    addPages(w, pages);
    startEngine(w.image());
}

} // namespace

class TestWav : public QObject {
    Q_OBJECT

    RecordingWindow window;
    QTemporaryDir folder;

    // The Music folder beside the image holding files of these names.
    void musicFiles(const QStringList &names)
    {
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder.path() + "/Music"));
        for (const QString &name : names) {
            QFile f(folder.path() + "/Music/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        engineState.imageFolder = folder.path() + "/";
    }

    // A work thread's pass after the host wrote number to 0x700A; what
    // the window was handed.
    bool hostWritesSound(uint16_t number, MusicRequest *music)
    {
        WorkThread thread;
        thread.setCommunity(&window);
        if (!thread.startUp()) return false;
        thread.runPass();
        postVariableWrite(0x700A, number);
        thread.runPass();
        return takeMusicRequest(music);
    }

private slots:
    void init()
    {
        resetWholeEngine();
        window = RecordingWindow();
    }

    // What a number prepares from the table of three sounds.
    void tableSounds_data()
    {
        // clang-format off
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("samples");
        QTest::newRow("first, once") << 0x0001 << 1 << 1 << 0 << "01 80 00 00";
        QTest::newRow("third, repeated") << 0x8003 << 1 << 1 << 1 << "01 80 00 00 00 80 01 00";
        QTest::newRow("an empty entry") << 0x0002 << 1 << 0 << 0 << "";
        QTest::newRow("beyond the table") << 0x0004 << 0 << 0 << 0 << "";
        QTest::newRow("repeat alone") << 0x8000 << 0 << 0 << 0 << "";
        // clang-format on
    }
    void tableSounds()
    {
        QFETCH(int, number);
        QFETCH(int, pending);
        QFETCH(int, play);
        QFETCH(int, repeat);
        QFETCH(QString, samples);
        start(threeSounds, {PageLists{}});
        wavRequestMusic(uint16_t(number));
        const RuntimeState &r = runtimeState;
        QCOMPARE(int(r.musicPending), pending);
        QCOMPARE(int(r.musicPlayRequest), play);
        QCOMPARE(int(r.musicRepeat), repeat);
        QCOMPARE(hexOf(r.musicBuffer), samples);
        QCOMPARE(int(r.musicStopRequest), 0);
    }

    // An entry of length 0 replaces what the request before prepared.
    void emptyEntryPreparesNothing()
    {
        start(threeSounds, {PageLists{}});
        wavRequestMusic(0x8003);
        wavRequestMusic(0x0002);
        QCOMPARE(int(runtimeState.musicPlayRequest), 0);
        QVERIFY(runtimeState.musicBuffer.isEmpty());
    }

    // An entry that says it holds more than the image: what the image holds.
    void entryBeyondTheImage()
    {
        FlashImageWriter w = screenWriter(40, 30);
        const uint32_t table = w.addSounds({bytesOf("00 00 00 80")});
        addPages(w, {PageLists{}});
        QByteArray image = w.image();
        putField16(image, int(table) + 4, 0xFFFF);
        putField16(image, int(table) + 6, 0xFFFF);
        startEngine(image);
        wavRequestMusic(1);
        QCOMPARE(runtimeState.musicBuffer.size(), image.size() - int(table + 8));
        QCOMPARE(hexOf(runtimeState.musicBuffer.left(4)), QString("01 80 01 00"));
    }

    // 0 stops: 0x700A cleared, nothing pending or to be played.
    void zeroStops()
    {
        start(threeSounds, {PageLists{}});
        writeSystemVariable(0x700A, 0x8003);
        wavRequestMusic(0x8003);
        requestMusic(0);
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0));
        QCOMPARE(int(runtimeState.musicStopRequest), 1);
        QCOMPARE(int(runtimeState.musicPending), 0);
        QCOMPARE(int(runtimeState.musicPlayRequest), 0);
    }

    // The host's write of 0x700A reaches the window as that music.
    void hostWriteHandsTheSoundOver()
    {
        start(threeSounds, {PageLists{}});
        MusicRequest music;
        QVERIFY(hostWritesSound(0x8003, &music));
        QCOMPARE(hexOf(music.samples), QString("01 80 00 00 00 80 01 00"));
        QVERIFY(music.repeat);
        QVERIFY(!music.fromFile);
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0x8003));
        QVERIFY(!takeMusicRequest(&music));
    }

    // A page's sound record: 0x700A holds its number, its music is prepared;
    // a pop-up page asks for 0x700A's music again.
    void pageEntryAndPopUp()
    {
        start(threeSounds, {PageLists{soundRecord(0x8001), {}, {}}, PageLists{}});
        switchPage(0);
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0x8001));
        QCOMPARE(int(runtimeState.musicPlayRequest), 1);
        QCOMPARE(hexOf(runtimeState.musicBuffer), QString("01 80 00 00"));
        runtimeState.musicPlayRequest = 0;
        enterPage(1, 0, 0);
        QCOMPARE(int(runtimeState.musicPlayRequest), 1);
        QCOMPARE(int(runtimeState.musicRepeat), 1);
    }

    // On chip position 5 the Music folder's file of number n - 1 (four
    // digits in its base name), the last by name with case ignored.
    void musicFolder_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("key");
        QTest::newRow("song0002") << QStringList{"0001.mp3", "song0002.mp3"} << 3 << "song0002.mp3" << "0002";
        QTest::newRow("0001") << QStringList{"0001.mp3", "song0002.mp3"} << 0x8002 << "0001.mp3" << "0001";
        QTest::newRow("sound 1") << QStringList{"0000x.mp3"} << 1 << "0000x.mp3" << "0000";
        QTest::newRow("case ignored") << QStringList{"B0002.mp3", "a0002.mp3"} << 3 << "B0002.mp3" << "0002";
        QTest::newRow("in the extension only") << QStringList{"song.0002"} << 3 << "" << "0002";
        QTest::newRow("no match") << QStringList{"0001.mp3"} << 9 << "" << "0008";
        QTest::newRow("beyond the table") << QStringList{"0011.mp3"} << 12 << "0011.mp3" << "0011";
        // clang-format on
    }
    void musicFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(int, number);
        QFETCH(QString, chosen);
        QFETCH(QString, key);
        start(threeSounds, {PageLists{}}, 5);
        musicFiles(files);
        wavRequestMusic(uint16_t(number));
        const RuntimeState &r = runtimeState;
        QCOMPARE(r.musicFileNumber, key);
        QCOMPARE(r.musicFilePath, chosen.isEmpty() ? QString() : folder.path() + "/Music/" + chosen);
        QCOMPARE(int(r.musicPlayRequest), chosen.isEmpty() ? 0 : 1);
        QCOMPARE(int(r.musicRepeat), (number & 0x8000) ? 1 : 0);
    }

    // The window is handed the file, to play in place of the table's sound.
    void musicFileHandedOver()
    {
        start(threeSounds, {PageLists{}}, 5);
        musicFiles({"song0002.mp3"});
        MusicRequest music;
        QVERIFY(hostWritesSound(0x8003, &music));
        QVERIFY(music.fromFile);
        QCOMPARE(music.filePath, folder.path() + "/Music/song0002.mp3");
        QVERIFY(music.repeat);
    }
};

QTEST_GUILESS_MAIN(TestWav)
#include "tst_wav.moc"
