/*
 * Checks the two wrappers that rotate a rectangle, one using the rotatePanel sizes and the other
 * the panel sizes. The two sizes differ, so a wrapper reading the wrong globals gives a different
 * result.
 */
#include "flashbuild/buildstate.h"
#include "foundation/screenrotation.h"
#include "project/projectstate.h"

#include <QtTest>

namespace QTest {
template <>
inline char *toString(const ScreenRect &r)
{
    // QCOMPARE prints this on failure and frees it with delete[], so the text must come from
    // qstrdup.
    return qstrdup(qPrintable(QString("(%1,%2,%3,%4)").arg(r.x).arg(r.y).arg(r.w).arg(r.h)));
}
} // namespace QTest

namespace {
ScreenRect rect(int x, int y, int w, int h)
{
    // The casts are required, as braces do not allow narrowing from int.
    return {uint16_t(x), uint16_t(y), uint16_t(w), uint16_t(h)};
}
} // namespace

class TestScreenRotation : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        rotatePanelWidth = 0;
        rotatePanelHeight = 0;
        panelWidth = 0;
        panelHeight = 0;
    }

    // The editor's wrappers take the page's and the project's panel sizes.
    void editorWrappers()
    {
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        panelWidth = 272;
        panelHeight = 480;
        const ScreenRect r = rect(10, 20, 100, 50);
        // A quarter turn swaps width and height: x = 480 - 20 - 50 = 410, and y is the old x.
        QCOMPARE(rotateRectForScreen(r, 1), rect(410, 10, 50, 100));
        QCOMPARE(rotateRectForScreen(r, 2), rect(370, 730, 100, 50));
        QCOMPARE(rotateRectForPanel(r, 1), rect(202, 10, 50, 100));
        // Turning the other way gives x = old y and y = 480 - 10 - 100 = 370.
        QCOMPARE(rotateRectForPanel(r, 3), rect(20, 370, 50, 100));
        QCOMPARE(rotateRectForPanel(r, 0), r);
    }
};

QTEST_APPLESS_MAIN(TestScreenRotation)
#include "tst_screenrotation.moc"
