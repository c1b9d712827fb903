// The media hand-over: every raised music, video and camera request reaches
// the window once, in the order it was raised.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QtTest>

namespace {

const QStringList mediaCalls{"stopMusic", "playMusic", "Close_Video", "playVideo", "Close_Camera", "openCamera"};
const QStringList musicCalls{"stopMusic", "playMusic"};

} // namespace

class TestMediaHandOver : public QObject {
    Q_OBJECT

    RecordingWindow window;
    std::unique_ptr<WorkThread> thread;
    std::unique_ptr<QObject> receiver;

    // The thread for the window, whose signals the window logs as calls.
    void startThread(const FlashImageWriter &w)
    {
        startEngine(w.image());
        thread = std::make_unique<WorkThread>();
        receiver = std::make_unique<QObject>();
        thread->setCommunity(&window);
        connect(thread.get(), &WorkThread::Play_Wav_Signals, receiver.get(), [this] { window.calls << "playMusic"; });
        connect(thread.get(), &WorkThread::Play_Video_Signals, receiver.get(), [this] { window.calls << "playVideo"; });
        connect(thread.get(), &WorkThread::Play_Camera_Signals, receiver.get(),
                [this] { window.calls << "openCamera"; });
        QVERIFY(thread->startUp());
    }
    // The window's calls of the kinds asked for during that many passes.
    QStringList passes(int count, const QStringList &kinds = mediaCalls)
    {
        window.calls.clear();
        for (int i = 0; i < count; ++i) thread->runPass();
        QStringList made;
        for (const QString &call : window.calls)
            if (kinds.contains(call)) made << call;
        return made;
    }

private slots:
    void init()
    {
        resetWholeEngine();
        window = RecordingWindow();
    }
    void cleanup()
    {
        thread.reset();
        receiver.reset();
    }

    // A page with a sound switched to another page with a sound: the stop of
    // the page left, then the new page's music, once each however many
    // passes run; a page without a sound leaves 0x700A at 0 and the music
    // stopped.
    void pageSwitchStopsThenPlays()
    {
        FlashImageWriter w = screenWriter(40, 30);
        w.addSounds({QByteArray(4, '\x10'), QByteArray(6, '\x20')});
        addPages(w, {PageLists{soundRecord(0x8001), {}, {}}, PageLists{soundRecord(2), {}, {}}, PageLists{}});
        startThread(w);
        QCOMPARE(passes(10, musicCalls), QStringList({"stopMusic", "playMusic"}));
        MusicRequest music;
        QVERIFY(takeMusicRequest(&music));
        QCOMPARE(music.samples.size(), 4);
        QVERIFY(music.repeat);

        postVariableWrite(0x7000, 1);
        QCOMPARE(passes(10, musicCalls), QStringList({"stopMusic", "playMusic"}));
        QVERIFY(takeMusicRequest(&music));
        QCOMPARE(music.samples.size(), 6);
        QVERIFY(!music.repeat);
        QVERIFY(!takeMusicRequest(&music));

        postVariableWrite(0x7000, 2);
        QCOMPARE(passes(10, musicCalls), QStringList{"stopMusic"});
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0));
    }

    // Raised in a pass, handed over in the order raised; a request raised
    // again before the pass is one request, at its last place.
    void raiseOrder_data()
    {
        // clang-format off
        QTest::addColumn<QVector<int>>("raised");
        QTest::addColumn<QStringList>("calls");
        using R = MediaRequest;
        QTest::newRow("close, play") << QVector<int>{int(R::VideoClose), int(R::VideoPlay)}
                                     << QStringList{"Close_Video", "playVideo"};
        QTest::newRow("play, close") << QVector<int>{int(R::VideoPlay), int(R::VideoClose)}
                                     << QStringList{"playVideo", "Close_Video"};
        QTest::newRow("three kinds") << QVector<int>{int(R::CameraClose), int(R::MusicStop), int(R::VideoClose)}
                                     << QStringList{"Close_Camera", "stopMusic", "Close_Video"};
        QTest::newRow("raised twice") << QVector<int>{int(R::MusicStop), int(R::VideoClose), int(R::MusicStop)}
                                      << QStringList{"Close_Video", "stopMusic"};
        QTest::newRow("camera off its chip") << QVector<int>{int(R::CameraOpen), int(R::CameraClose)}
                                             << QStringList{"Close_Camera"};
        // clang-format on
    }
    void raiseOrder()
    {
        QFETCH(QVector<int>, raised);
        QFETCH(QStringList, calls);
        FlashImageWriter w = screenWriter(40, 30, 5);
        addPages(w, {PageLists{}});
        startThread(w);
        passes(1);
        for (int r : raised) raiseMediaRequest(MediaRequest(r));
        QCOMPARE(passes(3), calls);
    }

    // Each call takes what was handed with it, once.
    void handedOnce()
    {
        FlashImageWriter w = screenWriter(40, 30, 4);
        addPages(w, {PageLists{}});
        startThread(w);
        passes(1);
        for (MediaRequest r : {MediaRequest::MusicStop, MediaRequest::VideoClose, MediaRequest::CameraClose})
            while (takeMediaRequest(r)) {}
        raiseMediaRequest(MediaRequest::MusicStop);
        raiseMediaRequest(MediaRequest::CameraOpen);
        raiseMediaRequest(MediaRequest::VideoPlay); // not on chip 4
        QCOMPARE(passes(2), QStringList({"stopMusic", "openCamera"}));
        QVERIFY(takeMediaRequest(MediaRequest::MusicStop));
        QVERIFY(!takeMediaRequest(MediaRequest::MusicStop));
        QVERIFY(takeMediaRequest(MediaRequest::CameraOpen));
        QVERIFY(!takeMediaRequest(MediaRequest::CameraOpen));
        QVERIFY(!takeMediaRequest(MediaRequest::VideoPlay));
    }

    // Without a window the requests are taken and dropped.
    void withoutAWindow()
    {
        FlashImageWriter w = screenWriter(40, 30);
        w.addSounds({QByteArray(4, '\x10')});
        addPages(w, {PageLists{soundRecord(1), {}, {}}});
        startEngine(w.image());
        WorkThread alone;
        QVERIFY(alone.startUp());
        alone.runPass();
        QCOMPARE(int(runtimeState.musicPending), 0);
        QCOMPARE(int(runtimeState.musicStopRequest), 0);
        QVERIFY(!takeMusicRequest(nullptr));
        QVERIFY(!takeMediaRequest(MediaRequest::MusicStop));
    }
};

QTEST_GUILESS_MAIN(TestMediaHandOver)
#include "tst_mediahandover.moc"
