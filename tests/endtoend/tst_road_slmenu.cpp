// The slide menu on the road: placed from the palette over a picture page,
// its two strips, band, limits, direction and report chosen in its rows,
// built by the Build action and run in the engine. The screen shows what the
// editor previews (the band at the window's top, so that both show the
// strip's start there); a drag of a little more than one item settles on
// the second item, writes and reports its value and shows it in the band.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/slmenu.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

// Five items of 40 rows; the window 80 high: the band, then one item more.
constexpr int item = 40;
constexpr int items = 5;
const QRect menuRect(300, 100, 60, 2 * item);
constexpr uint16_t variable = 0x0020;

// A strip whose every row differs from every other, the foreground's
// turned upside down so that it differs from the background's too.
QImage strip(bool front)
{
    const QImage g = gradientPicture(menuRect.width(), items * item);
    return front ? g.mirrored(true, true) : g;
}

} // namespace

class TestRoadSlmenu : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    void designProject()
    {
        for (const char *sub : {"Picture", "Icon"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(strip(true).save(folder.path() + "Icon/0004_front.png"));
        QVERIFY(strip(false).save(folder.path() + "Icon/0003_back.png"));
        newPicturePageProject(folder.path() + "slmenu.uiprj");
        if (QTest::currentTestFailed()) return;
        place("AddSlideMemu", menuRect);
        if (QTest::currentTestFailed()) return;
        typeRowsLabelled({{"writeAddr", hexAddress(variable)},
                          {"L1", "0"},
                          {"L2", QString::number(item)},
                          {"minValue", "1"},
                          {"maxValue", QString::number(items)},
                          {"defaultValue", "1"},
                          {"adjStep", "1"}});
        chooseInRow(rowLabelled("direction"), "Vertical-Loop");
        choosePictureInRow(rowLabelled("foreground"), folder.path() + "Icon/0004_front.png");
        choosePictureInRow(rowLabelled("background"), folder.path() + "Icon/0003_back.png");
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        saveAll();
    }

    static SlmenuRecord menuOnPage()
    {
        const int index = widgetLineIndex(pageLines, "slmenu_0");
        return slmenu_FromCfgLine(index < 0 ? QString() : pageLines.at(index));
    }

    // Window row r showing row of the picture.
    void showsRow(int r, const QImage &picture, int row)
    {
        const QPoint at(menuRect.x() + 7, menuRect.y() + r);
        QCOMPARE(rgb565(screenLayer.pixel(at)), rgb565(picture.pixel(7, row)));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void menuOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(prompts->messages.size(), 0);
        const SlmenuRecord m = menuOnPage();
        QCOMPARE(QRect(m.X, m.Y, m.W, m.H), menuRect);
        QCOMPARE(int(slmenuKind.selected[m.slot]), 0); // no selection frame to mask

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(variableMemory.word(variable), uint16_t(1));
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-slmenu");
        keepPicture(editor, "editor-slmenu");
        const QString start = screenDifferences(screenLayer, editor, {});
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        showsRow(0, strip(true), 0);
        showsRow(item, strip(false), item);

        // Up by 45 rows: the first item's rest past the band's top.
        const QPoint from(menuRect.x() + 20, menuRect.y() + 60);
        press(from);
        press(from - QPoint(0, 45));
        showsRow(0, strip(true), 45);
        showsRow(item, strip(false), 45 + item);
        release();
        keepPicture(screenLayer, "engine-slmenu-dragged");
        QCOMPARE(variableMemory.word(variable), uint16_t(2));
        QCOMPARE(lastReport(), QString("41 00 20 00 02"));
        showsRow(0, strip(true), item);
        showsRow(item - 1, strip(true), 2 * item - 1);
        showsRow(item, strip(false), 2 * item);
        // Outside the window the page is untouched.
        const QString outside = screenDifferences(screenLayer, editor, {menuRect});
        QVERIFY2(outside.isEmpty(), qPrintable("outside: " + outside));
    }
};

QTEST_MAIN(TestRoadSlmenu)
#include "tst_road_slmenu.moc"
