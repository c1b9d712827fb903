// Host-written page switches on a running emulator: each write of 0x7000,
// made just after the window painted the page before, reaches the screen.
// What counts is what the window painted, not what the engine handed over.
#include "emulator/app/mainwindow.h"
#include "emulator/engine/layers.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/pageswitches.h"

#include <QTemporaryDir>
#include <QtTest>

class TestPageSwitches : public QObject {
    Q_OBJECT

private slots:
    // A thousand switches, none lost. Each is painted within a bound far
    // above the 100 ms of a quiet machine (tools/bench measures that figure
    // in a Release build), so that a loaded machine under the sanitizers
    // passes while a lost hand-over, which never paints, still fails.
    void everyHostSwitchIsPainted()
    {
        FlashImageWriter writer = screenWriter(96, 64);
        addPages(writer, {PageLists{}, PageLists{}});
        QTemporaryDir dir;
        const QString path = dir.filePath("image.bin");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(writer.image());
        }
        const QRgb colours[2] = {rgb565Pixel(pageColour(0)) & 0xFFFFFF, rgb565Pixel(pageColour(1)) & 0xFFFFFF};
        const QPoint probe(40, 30);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.loadImageFile(path);
        QVERIFY(w.emulationRunning());
        QTRY_COMPARE_WITH_TIMEOUT(paintedAt(w, probe), colours[0], 5000);

        const PageSwitchRun run = hostPageSwitches(w, probe, colours, 1000, 5000);
        qInfo("worst from the hand-over to the paint %lld ms, from the write %lld ms, median %.0f ms",
              run.worstHandOverToPaint, run.worstWriteToPaint, run.medianWriteToPaint);
        QVERIFY2(run.lost < 0, qPrintable(QStringLiteral("switch %1 never painted").arg(run.lost)));
        QCOMPARE(run.painted, 1000);
        QVERIFY2(run.worstHandOverToPaint <= 1000, qPrintable(QString::number(run.worstHandOverToPaint)));
        w.engineThread()->stop();
    }
};

QTEST_MAIN(TestPageSwitches)
#include "tst_pageswitches.moc"
