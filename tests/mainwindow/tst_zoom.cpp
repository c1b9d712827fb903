/*
 * Checks the conversion between design coordinates and canvas pixels for single numbers,
 * rectangles and pictures. Qt Test feeds the rows of a _data method to the test of the same name
 * and runs init before each row. The conversions called without a factor read the shared
 * zoomFactor, so a test sets it before using them. Results are cut toward zero, and a factor of 0
 * leaves the number as it is.
 */
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"

#include <QtTest>

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void init() { zoomFactor = 1.0f; }

    void pixels_data()
    {
        // clang-format off
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("canvas"); // designToCanvas(value)
        QTest::addColumn<int>("design"); // canvasToDesign(value)
        // Two steps up from 1.0 as the zoom action takes them (0.2 as a double,
        // stored as float): 1.2000000477, 1.4000000954.
        const float step1 = float(1.0 + 0.2);
        const float step2 = float(double(step1) + 0.2);
        QTest::newRow("1.5") << 1.5f << 100 << 150 << 66;
        QTest::newRow("1.5, 45") << 1.5f << 45 << 67 << 30;
        // The stored float lies just above 1.2, so 120 / 1.2000000477 falls just short of 100 and
        // is cut to 99.
        QTest::newRow("1.2 stored above") << step1 << 120 << 144 << 99;
        QTest::newRow("1.4") << step2 << 10 << 14 << 7;
        QTest::newRow("toward zero") << 1.5f << -45 << -67 << -30;
        QTest::newRow("0.6") << 0.6f << 100 << 60 << 166;
        QTest::newRow("1.0") << 1.0f << 321 << 321 << 321;
        // Three times 2000000000 does not fit an int, so the result stops at INT_MAX instead of
        // wrapping.
        QTest::newRow("saturates") << 3.0f << 2000000000 << INT_MAX << 666666666;
        QTest::newRow("no factor") << 0.0f << 12 << 12 << 12;
        // clang-format on
    }
    void pixels()
    {
        QFETCH(float, zoom);
        QFETCH(int, value);
        QFETCH(int, canvas);
        QFETCH(int, design);
        // zoomFactor is still 1.0 from init here, so a conversion that ignored its explicit factor
        // would fail on a row such as 1.5.
        QCOMPARE(designToCanvas(value, zoom), canvas);
        QCOMPARE(canvasToDesign(value, zoom), design);
        zoomFactor = zoom;
        QCOMPARE(designToCanvas(value), canvas);
        QCOMPARE(canvasToDesign(value), design);
    }

    // Each side on its own: the width is not the difference of converted edges.
    void rectangles()
    {
        zoomFactor = 1.5f;
        QCOMPARE(designToCanvas(QRect(10, 10, 33, 21)), QRect(15, 15, 49, 31));
        QCOMPARE(canvasToDesign(QRect(30, 45, 150, 60)), QRect(20, 30, 100, 40));
        QCOMPARE(canvasToDesign(QRect(1, 1, 1, 1)), QRect(0, 0, 0, 0));
    }

    // Pictures scale each side on its own, aspect ignored.
    void pictures_data()
    {
        // clang-format off
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QSize>("canvas");
        QTest::newRow("1.5") << 1.5f << QSize(45, 10) << QSize(67, 15);
        QTest::newRow("0.8") << 0.8f << QSize(129, 20) << QSize(103, 16);
        // The width 2 * 0.4 = 0.8 is cut to 0, which leaves no picture; the empty QSize stands for
        // a null image.
        QTest::newRow("to nothing") << 0.4f << QSize(2, 20) << QSize();
        // clang-format on
    }
    void pictures()
    {
        QFETCH(float, zoom);
        QFETCH(QSize, design);
        QFETCH(QSize, canvas);
        zoomFactor = zoom;
        QImage picture(design, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QImage shown = designImageToCanvas(picture);
        QCOMPARE(shown.isNull(), canvas.isEmpty());
        if (!canvas.isEmpty()) QCOMPARE(shown.size(), canvas);
        QVERIFY(designImageToCanvas(QImage()).isNull());
    }
};

QTEST_GUILESS_MAIN(TestZoom)
#include "tst_zoom.moc"
