#include "emulator/app/mainwindow.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/button.h"
#include "support/emulator/demoimage.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The demo image in the window, driven as a user would: mouse on the screen
// label, the engine's passes run here after the thread has started the image.
class TestDemoImage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    void initTestCase()
    {
        path = dir.filePath("Serivox_Flash.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(demoImage());
    }

    void buttonGoesToPageOneAndBack()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.loadImageFile(path);
        w.engineThread()->stop();
        w.stopTicks();
        WorkThread &pass = *w.engineThread();
        QCOMPARE(int(engineState.imageInvalid), 0);
        QCOMPARE(int(engineState.pageCount), 2);
        QCOMPARE(int(engineState.currentPage), 0);
        auto *label = w.findChild<QLabel *>("label_Show");
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(400, 300));
        pass.runPass();
        QCOMPARE(int(buttonPressed), 1);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(400, 300));
        pass.runPass();
        QCOMPARE(int(engineState.currentPage), 1);

        // The slider follows a drag from its left end to the right.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(110, 220));
        pass.runPass();
        QMouseEvent move(QEvent::MouseMove, QPoint(600, 220), label->mapToGlobal(QPoint(600, 220)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &move);
        pass.runPass();
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(600, 220));
        pass.runPass();
        QVERIFY(variableMemory.word(0x0300) > 60);

        // A click shorter than a pass: pressed in one pass, released in the next.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(400, 380));
        pass.runPass();
        QCOMPARE(int(engineState.currentPage), 1);
        pass.runPass();
        QCOMPARE(int(engineState.currentPage), 0);
    }
};

QTEST_MAIN(TestDemoImage)
#include "tst_demoimage.moc"
