/*
 * Checks how rectangles and points are turned on a 480 x 800 panel by rotation codes 1, 2 and 3,
 * and that codes 0, 4 and -1 leave them as they are. QtTest feeds the rows of each _data slot one
 * by one to the slot of the same name, which compares the result exactly. A further slot turns
 * random rectangles there and back. The metatype declarations and the printers have to come before
 * the test class, whose tables and comparisons use them.
 */
#include "foundation/common/rotation.h"

#include <QtTest>

Q_DECLARE_METATYPE(ScreenRect)
Q_DECLARE_METATYPE(ScreenPoint)

namespace QTest {
// QCOMPARE calls this for its failure message and frees the text with delete[], so it has to be a
// qstrdup copy.
template <>
inline char *toString(const ScreenRect &r)
{
    return qstrdup(qPrintable(QString("(%1,%2,%3,%4)").arg(r.x).arg(r.y).arg(r.w).arg(r.h)));
}
template <>
inline char *toString(const ScreenPoint &p)
{
    return qstrdup(qPrintable(QString("(%1,%2)").arg(p.x).arg(p.y)));
}
} // namespace QTest

namespace {
ScreenRect rect(int x, int y, int w, int h)
{
    // Braces refuse a narrowing int, hence the casts; they also reduce modulo 65536.
    return {uint16_t(x), uint16_t(y), uint16_t(w), uint16_t(h)};
}
} // namespace

class TestRotation : public QObject {
    Q_OBJECT
private slots:
    void rectangle_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<ScreenRect>("in");
        QTest::addColumn<ScreenRect>("out");
        const ScreenRect r = rect(10, 20, 100, 50);
        // The far edge becomes the near one: x = 480 - 20 - 50 = 410, y is the old x, and width
        // and height change places.
        QTest::newRow("quarter") << 1 << r << rect(410, 10, 50, 100);
        QTest::newRow("half") << 2 << r << rect(370, 730, 100, 50);
        QTest::newRow("three quarters") << 3 << r << rect(20, 690, 50, 100);
        QTest::newRow("none") << 0 << r << r;
        QTest::newRow("code 4") << 4 << r << r;
        QTest::newRow("code -1") << -1 << r << r;
        // Partly beyond the panel: the coordinate wraps to 16 bits.
        QTest::newRow("half beyond W") << 2 << rect(400, 0, 100, 10) << rect(65516, 790, 100, 10);
        // 480 - 470 - 20 = -10, which is 65526 in 16 bits.
        QTest::newRow("quarter beyond W") << 1 << rect(0, 470, 5, 20) << rect(65526, 0, 20, 5);
        // clang-format on
    }
    void rectangle()
    {
        QFETCH(int, rotation);
        QFETCH(ScreenRect, in);
        QFETCH(ScreenRect, out);
        QCOMPARE(rotateRect(in, 480, 800, rotation), out);
    }

    void turnsUndo()
    {
        // The fixed seed repeats the same rectangles in each run. They may reach past the panel,
        // so the way back must also undo the 16-bit wrap.
        QRandomGenerator rng(7);
        for (int i = 0; i < 200; ++i) {
            const ScreenRect r = rect(rng.bounded(480), rng.bounded(800), rng.bounded(1, 480), rng.bounded(1, 800));
            QCOMPARE(rotateRect(rotateRect(r, 480, 800, 2), 480, 800, 2), r);
            // A quarter turn on the panel (W, H) is undone by three quarters
            // with the sizes exchanged.
            QCOMPARE(rotateRect(rotateRect(r, 480, 800, 1), 800, 480, 3), r);
        }
    }

    void point_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<ScreenPoint>("in");
        QTest::addColumn<ScreenPoint>("out");
        // A point has no extent to subtract, and no 1 is taken off either: x = 480 - 0 lands one
        // past the last column.
        QTest::newRow("quarter origin") << 1 << ScreenPoint{0, 0} << ScreenPoint{480, 0};
        QTest::newRow("half origin") << 2 << ScreenPoint{0, 0} << ScreenPoint{480, 800};
        QTest::newRow("three quarters") << 3 << ScreenPoint{10, 20} << ScreenPoint{20, 790};
        QTest::newRow("quarter") << 1 << ScreenPoint{10, 20} << ScreenPoint{460, 10};
        QTest::newRow("none") << 0 << ScreenPoint{10, 20} << ScreenPoint{10, 20};
        QTest::newRow("code 4") << 4 << ScreenPoint{10, 20} << ScreenPoint{10, 20};
        QTest::newRow("code -1") << -1 << ScreenPoint{10, 20} << ScreenPoint{10, 20};
        QTest::newRow("half beyond") << 2 << ScreenPoint{500, 0} << ScreenPoint{65516, 800};
        // clang-format on
    }
    void point()
    {
        QFETCH(int, rotation);
        QFETCH(ScreenPoint, in);
        QFETCH(ScreenPoint, out);
        QCOMPARE(rotatePointForScreen(in, 480, 800, rotation), out);
    }
};

QTEST_APPLESS_MAIN(TestRotation)
#include "tst_rotation.moc"
