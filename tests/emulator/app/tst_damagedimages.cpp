// Damaged and foreign files through the window's two ways in (Load and the
// hand-over of currentbin_path.ini): the window answers at once, stays small
// under the robustness suite's allocation cap, and says in one log line what
// it made of the file.

#include "emulator/app/appstate.h"
#include "emulator/app/mainwindow.h"
#include "emulator/app/pathfiles.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "support/cputime.h"
#include "support/damagedbytes.h"
#include "support/emulator/demoimage.h"
#include "support/scriptedprompts.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <ctime>

namespace {

QString logText(MainWindow &w)
{
    return w.findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText();
}

// Returned by value, so a picture taken before a load stays unchanged for comparison after it.
QImage shownPicture(MainWindow &w)
{
    return w.findChild<QLabel *>(QStringLiteral("label_Show"))->pixmap(Qt::ReturnByValue).toImage();
}

// WriteOnly truncates, so a short file written over a longer one keeps none of its tail. A partial
// write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Resident memory of this process in bytes (Linux), 0 when unknown.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Without this file both readings of a row are 0, so the growth comes out as 0 and stays under
    // the limit.
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The line gives kilobytes: from "VmRSS:  1234 kB", mid(6) drops the label and the first field
    // is 1234, which makes 1263616 bytes.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The fixed seed gives the same bytes in every run, so a failing row can be repeated.
QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator rng(seed);
    for (char &c : bytes) c = char(rng.bounded(256));
    return bytes;
}

QByteArray pngFile()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    // Noise hardly compresses, which keeps the PNG far above the 384 bytes below which a row
    // expects "refused".
    QRandomGenerator rng(0x0049u);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, rng.generate());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Limits the growth across one damaged load, not the total size of the process.
constexpr qint64 residentLimit = 300 * 1024 * 1024;

// A load answers within a second of the process's own work (tests running
// beside it do not count) and does not wait long for anything.
struct LoadClock {
    QElapsedTimer wall;
    qint64 cpuStart = processCpuMs();
    LoadClock() { wall.start(); }
    qint64 cpu() const { return processCpuMs() - cpuStart; }
    // 400 ms of work within 3000 ms passes; 1200 ms of work fails however short the wait was.
    bool answeredInTime() const { return cpu() < 1000 && wall.elapsed() < 5000; }
    QString text() const { return QString("%1 ms of work, %2 ms").arg(cpu()).arg(wall.elapsed()); }
};

} // namespace

class TestDamagedImages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString goodPath;
    // One window through every row: each damaged file comes after a good
    // image and before the next one.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> window;

    // Both ways call the window's slot by name with a direct connection, so the load has been
    // started and the slot has returned before the caller reads its clock. A misspelt slot name
    // makes invokeMethod return false.
    void loadThrough(MainWindow &w, ScriptedPrompts &prompts, bool handOver, const QString &path)
    {
        if (handOver) {
            // The path follows a UTF-8 byte order mark, the three bytes EF BB BF.
            QVERIFY(writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + path.toUtf8()));
            QVERIFY(QMetaObject::invokeMethod(&w, "Timer2_Out_Event", Qt::DirectConnection));
        } else {
            // The answer has to be queued first, because the slot asks for its file while it runs.
            prompts.fileAnswers << path;
            QVERIFY(QMetaObject::invokeMethod(&w, "on_actionLoad_triggered", Qt::DirectConnection));
        }
    }

private slots:
    void initTestCase()
    {
        goodPath = dir.filePath("good.bin");
        QVERIFY(writeFile(goodPath, demoImage()));
        prompts = std::make_unique<ScriptedPrompts>();
        window = std::make_unique<MainWindow>();
    }

    void cleanupTestCase()
    {
        // The window goes first, so the prompts outlast it, just as they were made before it.
        window.reset();
        prompts.reset();
    }

    void init()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
        // The flag outlives a row; without this the 1 left by an "invalid" row would still stand
        // when the next one starts.
        windowImageInvalid = 0;
    }

    void cleanup()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("handOver");
        // "refused": nothing runs; "invalid": the invalid-image screen;
        // "cut": the image runs, its missing bytes read as erased flash.
        QTest::addColumn<QString>("outcome");
        const QByteArray demo = demoImage();
        QByteArray zeros(146, '\0');
        zeros[144] = char(0xFF);
        const QVector<QPair<const char *, QByteArray>> files = {
            {"1 MB of random bytes", randomBytes(1 << 20, 0x5EED0001u)},
            {"empty", QByteArray()},
            {"200 bytes", randomBytes(200, 0x5EED0002u)},
            {"146 bytes", zeros},
            {"a PNG renamed .bin", pngFile()},
            {"an image cut in half", demo.left(demo.size() / 2)},
        };
        for (const auto &file : files) {
            // Sizes 0, 146 and 200 fall under 384 and are "refused". Of the larger files only the
            // halved demo image is "cut"; the random megabyte and the PNG are "invalid".
            const QString outcome = file.second.size() < 384                    ? "refused"
                                    : file.second == demo.left(demo.size() / 2) ? "cut"
                                                                                : "invalid";
            for (const bool handOver : {false, true})
                QTest::addRow("%s through %s", file.first, handOver ? "currentbin_path.ini" : "Load")
                    << file.second << handOver << outcome;
        }
    }
    // Each row loads the good image for a known picture and memory reading, then the damaged file,
    // then the good image again.
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, handOver);
        QFETCH(QString, outcome);
        DamageCase damageCase(QStringLiteral("Mimaro's loader"), 0);
        damageCase.begin(0, QString::fromLatin1(QTest::currentDataTag()));
        const QString path = dir.filePath("damaged.bin");
        QVERIFY(writeFile(path, bytes));

        MainWindow &w = *window;
        prompts->messages.clear();
        w.findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
        w.loadImageFile(goodPath);
        // The picture arrives some time after the load returns, so this polls with the event loop
        // running. The readings below must come after it, or they would not describe the good
        // image.
        QTRY_COMPARE(w.lastScreenImage().size(), QSize(800, 480));
        const QImage before = shownPicture(w);
        const qint64 resident = residentBytes();

        LoadClock clock;
        loadThrough(w, *prompts, handOver, path);
        QVERIFY2(clock.answeredInTime(), qPrintable(clock.text()));
        QVERIFY(prompts->messages.isEmpty());

        const QString log = logText(w);
        if (outcome == "cut") {
            QCOMPARE(log.count("Image is cut short: "), 1);
            QVERIFY2(
                log.contains(QString("Image is cut short: %1 of %2 bytes").arg(bytes.size()).arg(demoImage().size())),
                qPrintable(log));
            QVERIFY(w.emulationRunning());
            QCOMPARE(int(windowImageInvalid), 0);
        } else {
            QCOMPARE(log.count("Not a valid flash image: " + path), 1);
            // The good image loaded above logs a "File size:" line too, so this also needs the
            // damaged load to start the log afresh.
            QVERIFY(!log.contains("File size:"));
            if (outcome == "refused") {
                QVERIFY(!w.emulationRunning());
                QCOMPARE(engineState.imageSize, 0u);
                QCOMPARE(shownPicture(w), before); // the screen keeps its last picture
            } else {
                QCOMPARE(int(windowImageInvalid), 1);
                // The thread shows the invalid-image screen and ends (it may
                // have ended before the load returns).
                QTRY_VERIFY(!w.engineThread()->isRunning());
                // Polled as well, since the picture may reach the window later than the thread's
                // end. The pixel is the bottom right corner of the invalid-image screen.
                QTRY_COMPARE(w.lastScreenImage().pixelColor(invalidImageWidth - 1, invalidImageHeight - 1),
                             QColor(0, 162, 255));
                QCOMPARE(w.lastScreenImage().size(), QSize(invalidImageWidth, invalidImageHeight));
            }
        }
        // Runs the event loop for 100 ms so that work still queued after the load counts in the
        // memory reading.
        QTest::qWait(100);
        // Negative when the process has given memory back, which passes.
        const qint64 grown = residentBytes() - resident;
        QVERIFY2(grown < residentLimit, qPrintable(QString::number(grown / 1048576) + " MB more"));

        // The window still answers: the next image loads and runs.
        LoadClock again;
        w.loadImageFile(goodPath);
        QVERIFY2(again.answeredInTime(), qPrintable(again.text()));
        QVERIFY(w.emulationRunning());
        QTRY_COMPARE(w.lastScreenImage().size(), QSize(800, 480));
    }

    void wholeImageSaysNothingMore()
    {
        MainWindow &w = *window;
        w.findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
        w.loadImageFile(goodPath);
        // An exact match, so any further line fails, and the log is read without waiting, so the
        // line must be there when the load returns.
        QCOMPARE(logText(w), QString("File size:%1").arg(demoImage().size()));
    }
};

QTEST_MAIN(TestDamagedImages)
#include "tst_damagedimages.moc"
