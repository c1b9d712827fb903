#include "foundation/screenfit.h"

#include <QtTest>

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    // A 1366 x 768 screen with a 32-pixel task bar at the top; frames add
    // 2 pixels each side and a 28-pixel title bar.
    void fitted_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("fits where it is") << QSize(400, 120) << QPoint(300, 200) << QRect(300, 200, 404, 150);
        QTest::newRow("too tall") << QSize(1041, 820) << QPoint(100, 40) << QRect(100, 32, 1045, 736);
        QTest::newRow("too wide and tall") << QSize(1498, 774) << QPoint(0, 0) << QRect(0, 32, 1366, 736);
        QTest::newRow("crosses the right edge") << QSize(600, 300) << QPoint(1000, 100) << QRect(762, 100, 604, 330);
        QTest::newRow("above and left of the area") << QSize(600, 300) << QPoint(-50, 0) << QRect(0, 32, 604, 330);
        QTest::newRow("crosses the bottom") << QSize(600, 300) << QPoint(10, 600) << QRect(10, 438, 604, 330);
        // clang-format on
    }
    void fitted()
    {
        QFETCH(QSize, wanted);
        QFETCH(QPoint, at);
        QFETCH(QRect, frame);
        QCOMPARE(fittedFrameGeometry(QRect(0, 32, 1366, 736), QSize(4, 30), wanted, at), frame);
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
