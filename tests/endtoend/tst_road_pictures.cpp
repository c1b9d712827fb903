// The picture kinds on the road as a designer makes them: placed from the
// palette with their defaults, given only the pictures they need through
// their rows, built by the Build action and run in the engine. The engine's
// screen shows what the canvas shows: the slide menu from its first drawing
// on and after a write and a drag, the clock's centre where the module's
// square has it, the ring at its start; the needle turns when written; the
// curve looks the same placed as reopened.
#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/clocks/Clock.h"
#include "widgets/images/needle.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/slmenu.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

using namespace road;

const QColor hubColour(250, 250, 0);
constexpr int hubSide = 16;
// The strips of a default slide menu: its 11 items (0 to 10) of a band of 60.
constexpr int stripWidth = 100, stripLength = 660;

// The rectangle of the pixels of that colour in area; null when none.
QRect colouredRect(const QImage &image, const QRect &area, const QColor &colour)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgb565(image.pixel(x, y)) == rgb565(colour.rgb())) found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

class TestRoadPictures : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;
    int projects = 0;

    QString projectFolder() const { return folder.path() + QString("road%1/").arg(projects); }
    QString projectFile() const { return projectFolder() + "road.uiprj"; }
    QString icon(const QString &name) const { return projectFolder() + "Icon/" + name; }

    // A new project in a folder of its own, with the road's pictures.
    void newRoadProject()
    {
        ++projects;
        for (const char *sub : {"Picture", "Icon"}) QVERIFY(QDir(projectFolder()).mkpath(sub));
        QVERIFY(pageBackground().save(projectFolder() + "Picture/back.png"));
        // Strips whose every row differs, the foreground's turned about.
        QVERIFY(gradientPicture(stripWidth, stripLength).save(icon("0003_back.png")));
        QVERIFY(gradientPicture(stripWidth, stripLength).mirrored(true, true).save(icon("0004_front.png")));
        QVERIFY(solidPicture(hubSide, hubSide, hubColour).save(icon("0011_hub.png")));
        QVERIFY(gradientPicture(100, 100).save(icon("0009_ring.png")));
        QVERIFY(solidPicture(100, 100, QColor(90, 90, 90)).save(icon("0010_ringback.png")));
        newPicturePageProject(projectFile());
    }

    // The engine's screen against the canvas and against the page preview.
    void showsTheCanvas(const QString &tag, const QVector<QRect> &masks = {})
    {
        const QImage canvas = canvasLook();
        keepPicture(screenLayer, "engine-" + tag);
        keepPicture(canvas, "canvas-" + tag);
        const QString onCanvas = screenDifferences(screenLayer, canvas, masks);
        QVERIFY2(onCanvas.isEmpty(), qPrintable(tag + ", canvas: " + onCanvas));
        const QString inPreview = screenDifferences(screenLayer, editorPage(0, pageBackground()), masks);
        QVERIFY2(inPreview.isEmpty(), qPrintable(tag + ", page preview: " + inPreview));
    }

    // The value written as the variable table's Write button writes a short.
    void writeShort(uint16_t address, int value)
    {
        VariableRow row;
        row.address = hexAddress(address);
        row.type = VarShort;
        writeRow(row, QString::number(value));
    }

    // The widget made current and a row typed, as the designer shows a value.
    void typeInto(const QString &name, const QString &row, const QString &text)
    {
        makeCurrent(name);
        if (QTest::currentTestFailed()) return;
        typeRowsLabelled({{row, text}});
    }

    template <typename R>
    static R onPage(const QString &name, R (*read)(const QString &))
    {
        const int index = widgetLineIndex(pageLines, name);
        return read(index < 0 ? QString() : pageLines.at(index));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    // With its margins of 30 the menu's band is 60 in a box of 120, and
    // none in a box of 50: either way the engine draws the window the
    // canvas shows, at the start, after a host write and after a drag.
    void slideMenuShowsTheCanvas_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("a band of 60") << 120;
        QTest::newRow("no band") << 50;
    }
    void slideMenuShowsTheCanvas()
    {
        QFETCH(int, height);
        newRoadProject();
        if (QTest::currentTestFailed()) return;
        const QRect box(300, 100, stripWidth, height);
        place("AddSlideMemu", box);
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("foreground"), icon("0004_front.png"));
        choosePictureInRow(rowLabelled("background"), icon("0003_back.png"));
        saveAll();
        const SlmenuRecord menu = onPage("slmenu_0", slmenu_FromCfgLine);
        QCOMPARE(QRect(menu.X, menu.Y, menu.W, menu.H), box);
        QCOMPARE(int(menu.L1), 30);

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const QString tag = QString("slmenu-%1").arg(height);
        showsTheCanvas(tag + "-start");
        if (QTest::currentTestFailed()) return;

        // A host write draws the menu again where it stands.
        writeShort(menu.writeAddr, 2);
        QCOMPARE(variableMemory.word(menu.writeAddr), uint16_t(2));
        showsTheCanvas(tag + "-written");
        if (QTest::currentTestFailed()) return;
        if (height < 60) return; // no band: no drag

        // Up by a little more than one item: the next item, 1, which the
        // canvas shows with 1 as the initial value.
        const QPoint from = box.center();
        press(from);
        press(from - QPoint(0, 65));
        release();
        QCOMPARE(variableMemory.word(menu.writeAddr), uint16_t(1));
        typeInto("slmenu_0", "defaultValue", "1");
        showsTheCanvas(tag + "-dragged");
    }

    // A needle with its defaults (no pictures, 90 degrees over the page)
    // turns when its variable is written: the long end along its axis moves
    // from the left (90) down (30), on the screen as in the preview.
    void needleTurnsWhenWritten()
    {
        newRoadProject();
        if (QTest::currentTestFailed()) return;
        place("actionNeedle", QRect(100, 100, 200, 200));
        if (QTest::currentTestFailed()) return;
        saveAll();
        const NeedleRecord needle = onPage("needle_0", needle_FromCfgLine);
        QCOMPARE(int(needle.defaultValue), 90);
        QVERIFY(needle.background.isEmpty());
        const QPoint pivot(needle.X + needle.pivot_X, needle.Y + needle.pivot_Y);
        // On the axis at angle a (0 down, clockwise), r from the pivot.
        const auto onAxis = [&pivot](int a, int r) {
            const double t = a * M_PI / 180.0;
            return pivot + QPoint(int(std::lround(-r * std::sin(t))), int(std::lround(r * std::cos(t))));
        };
        const auto isPage = [](const QImage &image, const QPoint &at) {
            return rgb565(image.pixel(at)) == rgb565(pageBackground().pixel(at));
        };
        // Inside the box: the pivot lies 50 above its bottom edge.
        const QPoint left = onAxis(90, 40), down = onAxis(30, 40);

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        QImage canvas = canvasLook();
        QVERIFY(!isPage(screenLayer, left) && !isPage(canvas, left));
        QVERIFY(isPage(screenLayer, down) && isPage(canvas, down));

        writeShort(needle.writeAddr, 30);
        runPasses(2, 10);
        typeInto("needle_0", "defaultValue", "30");
        canvas = canvasLook();
        keepPicture(screenLayer, "engine-needle-30");
        keepPicture(canvas, "canvas-needle-30");
        QVERIFY(isPage(screenLayer, left) && isPage(canvas, left));
        QVERIFY(!isPage(screenLayer, down) && !isPage(canvas, down));
    }

    // A clock in a box lower than it is wide: the module's square is as wide
    // as the box, so its centre picture sits W / 2 below the top, on the
    // canvas as on the screen. The hands show the time on the screen and fixed
    // hands on the canvas: only the centre picture is compared.
    void clockCentreWhereTheModuleHasIt()
    {
        newRoadProject();
        if (QTest::currentTestFailed()) return;
        const QRect box(100, 100, 200, 120);
        place("AddClcok", box);
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("centerIcon"), icon("0011_hub.png"));
        saveAll();
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const QRect area = box.adjusted(-10, -10, 10, 100);
        const QRect expected(box.x() + (box.width() - hubSide) / 2, box.y() + (box.width() - hubSide) / 2, hubSide,
                             hubSide);
        keepPicture(screenLayer, "engine-clock");
        keepPicture(canvasLook(), "canvas-clock");
        QCOMPARE(colouredRect(screenLayer, area, hubColour), expected);
        QCOMPARE(colouredRect(canvasLook(), area, hubColour), expected);
        QCOMPARE(colouredRect(editorPage(0, pageBackground()), area, hubColour), expected);
    }

    // A ring with its defaults stands at 0: no foreground, on the screen as
    // on the canvas.
    void ringAtItsStart()
    {
        newRoadProject();
        if (QTest::currentTestFailed()) return;
        place("AddRingProgress", QRect(400, 200, 100, 100));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("foreground"), icon("0009_ring.png"));
        choosePictureInRow(rowLabelled("background"), icon("0010_ringback.png"));
        saveAll();
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        showsTheCanvas("ring-start");
    }

    // Placed, the curve shows its reference line, as it does when its page is
    // opened again; the page preview draws no curve.
    void curveLooksTheSameFromTheStart()
    {
        newRoadProject();
        if (QTest::currentTestFailed()) return;
        const QRect box(100, 100, 200, 120);
        place("AddCurve", box);
        if (QTest::currentTestFailed()) return;
        const QImage placed = canvasLook();
        keepPicture(placed, "canvas-curve-placed");
        // The dashed line across the middle.
        QVERIFY(placed.pixelColor(box.x(), box.y() + box.height() / 2) == QColor(255, 0, 0));
        saveAll();
        reopenProject(projectFile());
        if (QTest::currentTestFailed()) return;
        const QImage reopened = canvasLook();
        QCOMPARE(screenDifferences(reopened, placed, {}), QString());
        QCOMPARE(screenDifferences(editorPage(0, pageBackground()), pageBackground(), {}), QString());
    }
};

QTEST_MAIN(TestRoadPictures)
#include "tst_road_pictures.moc"
