// A running window and the path file that every build of the editor writes.
#include "emulator/app/handoverwatch.h"
#include "emulator/app/mainwindow.h"
#include "emulator/app/pathfiles.h"
#include "emulator/engine/enginestate.h"
#include "foundation/common/savefile.h"
#include "support/emulator/demoimage.h"
#include "support/scriptedprompts.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextEdit>
#include <QtTest>

namespace {

// Through a rename, as the editor's build writes the path file.
void writeHandOverBytes(const QByteArray &bytes)
{
    QVERIFY(saveFileBytes(currentBinPathFile(), bytes));
}

// As the editor's build writes it: byte-order mark, the path, no line end.
void writeHandOver(const QString &imagePath)
{
    writeHandOverBytes(QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
}

// A rebuilt image: the same bytes with a newer time.
void rebuild(const QString &imagePath, int secondsLater)
{
    QFile f(imagePath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(demoImage()) > 0);
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime));
}

QString pathLabel(MainWindow &w)
{
    return w.findChild<QLabel *>("label_PathStr")->text();
}

void pressOnScreen(MainWindow &w)
{
    QLabel *label = w.findChild<QLabel *>("label_Show");
    const QPoint global = label->mapToGlobal(QPoint(20, 20));
    QMouseEvent press(QEvent::MouseButtonPress, w.mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, w.mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
}

// The watch settles within a fraction of a second; this is long past it.
constexpr int settled = 700;

} // namespace

class TestHandOver : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString image(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name) + "/Serivox_Flash.bin");
        QDir().mkpath(QFileInfo(path).path());
        if (!QFileInfo::exists(path)) rebuild(path, 0);
        return path;
    }

    // A window past its start-up hand-over.
    void started(MainWindow &w) { QVERIFY(QMetaObject::invokeMethod(&w, "Timer2_Out_Event", Qt::DirectConnection)); }

private slots:
    void init()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
    }
    void cleanup()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
    }

    void aBuildReachesTheRunningWindow()
    {
        MainWindow w;
        started(w);
        QVERIFY(!w.emulationRunning());
        const QString path = image("first");
        writeHandOver(path);
        QTRY_VERIFY_WITH_TIMEOUT(w.emulationRunning(), 5000);
        QCOMPARE(pathLabel(w), "Path: " + path);
        QCOMPARE(w.findChild<QTextEdit *>("textEdit")->toPlainText(), QString("File size:%1").arg(demoImage().size()));

        // The next build of another project replaces it.
        const QString other = image("second");
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        writeHandOver(other);
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 5000);
        QCOMPARE(pathLabel(w), "Path: " + other);
    }

    // What the launcher does to a running window: the same path written
    // again brings it forward and loads nothing; a rebuilt image loads.
    void samePathLoadsOnlyWhatChanged()
    {
        const QString path = image("same");
        writeHandOver(path);
        MainWindow w;
        started(w);
        QVERIFY(w.emulationRunning());
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        writeHandOver(path);
        QTest::qWait(settled);
        QCOMPARE(loads.count(), 0);
        rebuild(path, 5);
        writeHandOver(path);
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 5000);
    }

    void aTouchedEmulationAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("loadsAfter");
        QTest::newRow("load it") << int(QMessageBox::Yes) << 1;
        QTest::newRow("keep the running one") << int(QMessageBox::No) << 0;
    }
    void aTouchedEmulationAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, loadsAfter);
        const QString path = image("touched");
        writeHandOver(path);
        MainWindow w;
        started(w);
        QVERIFY(w.emulationRunning());
        ScriptedPrompts prompts;
        prompts.messageAnswers << QMessageBox::StandardButton(answer);
        pressOnScreen(w);
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        rebuild(path, 10);
        writeHandOver(path);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 5000);
        QCOMPARE(prompts.messages.first().title, QString("New image"));
        QVERIFY(prompts.messages.first().text.contains(path));
        QCOMPARE(prompts.messages.first().defaultButton, QMessageBox::Yes);
        QTest::qWait(settled);
        QCOMPARE(loads.count(), loadsAfter);
        QCOMPARE(prompts.messages.size(), 1);
    }

    void anUntouchedEmulationLoadsWithoutAWord()
    {
        const QString path = image("untouched");
        writeHandOver(path);
        MainWindow w;
        started(w);
        ScriptedPrompts prompts;
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        rebuild(path, 15);
        writeHandOver(path);
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 5000);
        QVERIFY(prompts.messages.isEmpty());
    }

    // The editor removes the file when it closes; a path to no file is no image.
    void removalAndMissingImagesLoadNothing()
    {
        MainWindow w;
        started(w);
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        writeHandOver(dir.filePath("nowhere/Serivox_Flash.bin"));
        QTest::qWait(settled);
        QFile::remove(currentBinPathFile());
        QTest::qWait(settled);
        QCOMPARE(loads.count(), 0);
        QVERIFY(!w.emulationRunning());
    }

    // The start-up reader and the watch read one path from any file: a
    // line valid as UTF-8 whose file is not, past the first 64 KB.
    void bothReadersReadOnePath_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        const QByteArray utf8 = QString::fromUtf8("/工程/Serivox_Flash.bin").toUtf8();
        const QString asGbk = QTextCodec::codecForName("GBK")->toUnicode(utf8);
        QTest::newRow("bad byte past 64 KB") << utf8 + '\n' + QByteArray(70000, 'a') + "\xFF" << asGbk;
        QTest::newRow("bad byte just past 64 KB")
            << utf8 + '\n' + QByteArray(64 * 1024 - utf8.size() - 1, 'a') + "\xFF" << asGbk;
        QTest::newRow("long and valid") << utf8 + '\n' + QByteArray(70000, 'a') << QString::fromUtf8(utf8);
    }
    void bothReadersReadOnePath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        HandOverWatch watch(currentBinPathFile());
        QSignalSpy written(&watch, &HandOverWatch::written);
        writeHandOverBytes(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 5000);
        QCOMPARE(readCurrentBinPath(), path);
        QCOMPARE(written.first().first().toString(), path);
    }

    // A file that tools saved again, each with its own mark, still hands
    // over its image, at start and while the window runs.
    void threeMarksStillHandOver()
    {
        const QByteArray marks("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF");
        const QString first = image("marked");
        writeHandOverBytes(marks + first.toUtf8());
        MainWindow w;
        started(w);
        QVERIFY(w.emulationRunning());
        QCOMPARE(pathLabel(w), "Path: " + first);
        const QString second = image("marked again");
        QSignalSpy loads(&w, &MainWindow::Update_to_DialogInfo);
        writeHandOverBytes(marks + second.toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 5000);
        QCOMPARE(pathLabel(w), "Path: " + second);
    }

    void theWatchHandsOnEachNewWriteOnce()
    {
        HandOverWatch watch(currentBinPathFile());
        QSignalSpy written(&watch, &HandOverWatch::written);
        writeHandOver("/a/first.bin");
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 5000);
        QCOMPARE(written.first().first().toString(), QString("/a/first.bin"));
        QTest::qWait(settled);
        QCOMPARE(written.count(), 1);
        writeHandOver("/a/second.bin");
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 2, 5000);
        QCOMPARE(written.last().first().toString(), QString("/a/second.bin"));
    }
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
