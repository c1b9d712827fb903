// The needle gauge on the road: two needles placed from the palette, their
// pictures chosen and their rows typed in the table, the project saved and
// opened again, built by the Build action and run in the engine: a drawn
// needle over its background picture with a pivot picture and a number in
// digit pictures, and an animation needle over the page, whose frames the
// build turned. The engine's screen shows what the editor previews (the
// page picture, and for the needle without a background, which the page
// picture leaves out, its own preview), but for the dashed cross the
// preview draws through each pivot and a band along each needle's edges,
// which the two programs cut by their own rules. A variable written turns
// the needle.
#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/images/needle.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

using namespace road;

const QRect dialRect(40, 40, 240, 240); // as the background makes it
const QRect sweepRect(400, 60, 300, 300);
const QColor pivotColour(250, 250, 0);
// The build keeps the frames in 4 bits a channel (needle data type 0): a
// colour that 4 and 5/6 bits hold alike.
const QColor handColour(238, 17, 170);
constexpr int pivotSize = 10;
constexpr int digitWidth = 8, digitHeight = 12;
constexpr int handWidth = 10, handLength = 110; // the animation's picture

// A digit set: twelve pictures, each its own colour.
QImage digitPicture(int code)
{
    return solidPicture(digitWidth, digitHeight, QColor(20 + 18 * code, 200 - 12 * code, 40 + 15 * code));
}

struct PointF {
    double x, y;
};

// A point at distance r from the pivot in the direction of angle a (0
// straight down, clockwise on the screen), and off its axis by side (right
// of the tip's direction when positive).
PointF along(const PointF &pivot, int a, double r, double side = 0)
{
    const double t = a * M_PI / 180.0;
    const PointF tip{-std::sin(t), std::cos(t)};
    const PointF right{-tip.y, tip.x};
    return {pivot.x + r * tip.x + side * right.x, pivot.y + r * tip.y + side * right.y};
}

double distanceToSegment(const PointF &p, const PointF &a, const PointF &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The pixels of area within reach of a segment, each as a rectangle.
QVector<QRect> bandAlong(const QVector<QPair<PointF, PointF>> &segments, const QRect &area, double reach)
{
    QVector<QRect> band;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const PointF centre{x + 0.5, y + 0.5};
            for (const auto &s : segments)
                if (distanceToSegment(centre, s.first, s.second) <= reach) {
                    band << QRect(x, y, 1, 1);
                    break;
                }
        }
    return band;
}

// The dashed cross the preview draws through a pivot, across its widget.
QVector<QRect> crossOf(const QRect &widget, const QPoint &pivot)
{
    return {QRect(widget.left(), pivot.y(), widget.width(), 1), QRect(pivot.x(), widget.top(), 1, widget.height())};
}

} // namespace

class TestRoadNeedle : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    QString projectFile() const { return folder.path() + "needle.uiprj"; }
    QString icon(const QString &name) const { return folder.path() + "Icon/" + name; }

    void makeProject()
    {
        for (const char *sub : {"Picture", "Icon"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(gradientPicture(dialRect.width(), dialRect.height()).save(icon("0010_dial.png")));
        QVERIFY(solidPicture(pivotSize, pivotSize, pivotColour).save(icon("0011_pivot.png")));
        QVERIFY(solidPicture(handWidth, handLength, handColour).save(icon("0012_hand.png")));
        for (int code = 0; code < 12; ++code)
            QVERIFY(digitPicture(code).save(icon(QString("%1_d.png").arg(20 + code, 4, 10, QLatin1Char('0')))));
        newPicturePageProject(projectFile());
    }

    static NeedleRecord needleOnPage(const QString &name)
    {
        const int index = widgetLineIndex(pageLines, name);
        return index < 0 ? NeedleRecord() : needle_FromCfgLine(pageLines.at(index));
    }

    // A 2D needle over the dial, its pivot picture and a number.
    void placeDial()
    {
        place("actionNeedle", QRect(dialRect.topLeft(), QSize(200, 200)));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("background"), icon("0010_dial.png"));
        // The widget takes the background's size.
        const NeedleRecord sized = needleOnPage("needle_0");
        QCOMPARE(QRect(sized.X, sized.Y, sized.W, sized.H), dialRect);
        chooseInRow(rowLabelled("needleType"), "2Ddrawing");
        choosePictureInRow(rowLabelled("pivotIcon"), icon("0011_pivot.png"));
        typeRowsLabelled({{"pivot_X", "120"},
                          {"pivot_Y", "130"},
                          {"finalAngle", "270"},
                          {"defaultValue", "135"},
                          {"needle_W", "16"},
                          {"needle_L1", "90"},
                          {"needle_C1", "0xF00000"},
                          {"needle_L2", "20"},
                          {"needle_C2", "0x00C0F0"}});
        chooseInRow(rowLabelled("showNumber"), "Enable");
        typeRowsLabelled({{"    _numberAddr", "0x0500"},
                          {"    _defaultNumber", "12.5"},
                          {"    _promptNum_X", "30"},
                          {"    _promptNum_Y", "200"},
                          {"    _integerDigit", "3"},
                          {"    _decimalDigit", "1"}});
        choosePictureInRow(rowLabelled("    _firstIcon"), icon("0020_d.png"));
        choosePictureInRow(rowLabelled("    _lastIcon"), icon("0031_d.png"));
    }

    // An animation needle over the page, 0..180 in steps of 30.
    void placeSweep()
    {
        place("actionNeedle", sweepRect);
        if (QTest::currentTestFailed()) return;
        chooseInRow(rowLabelled("needleType"), "Animation");
        choosePictureInRow(rowLabelled("needleIcon"), icon("0012_hand.png"));
        typeRowsLabelled({{"pivot_X", "150"},
                          {"pivot_Y", "150"},
                          {"startAngle", "0"},
                          {"finalAngle", "180"},
                          {"step", "30"},
                          {"defaultValue", "120"},
                          {"needle_L1", "100"}});
    }

    QPoint pivotOf(const QString &name) const
    {
        const NeedleRecord r = needleOnPage(name);
        return QPoint(r.X + r.pivot_X, r.Y + r.pivot_Y);
    }

    // The 2D needle's outline and its axis at angle a, 2.5 pixels wide each
    // side: the preview's second half begins a pixel beside the axis and is
    // turned with subpixel offsets, the module's halves meet on the axis.
    QVector<QRect> dialMasks(int a) const
    {
        const NeedleRecord r = needleOnPage("needle_0");
        const QPoint p = pivotOf("needle_0");
        const PointF pivot{p.x() + 0.5, p.y() + 0.5};
        const double half = r.needle_W / 2.0;
        const PointF tip = along(pivot, a, r.needle_L1), tail = along(pivot, a, -double(r.needle_L2));
        const PointF left = along(pivot, a, 0, -half), right = along(pivot, a, 0, half);
        QVector<QRect> masks =
            bandAlong({{tip, left}, {tip, right}, {left, tail}, {right, tail}, {tip, tail}}, dialRect, 2.5);
        return masks << crossOf(dialRect, p);
    }

    // The turned picture's edges at angle a (the pivot needle_L1 below its
    // top), 2 pixels each side: the two programs turn it about points half a
    // pixel apart and smooth its edges each their own way.
    QVector<QRect> sweepMasks(int a) const
    {
        const NeedleRecord r = needleOnPage("needle_1");
        const QPoint p = pivotOf("needle_1");
        const PointF pivot{p.x() + 0.5, p.y() + 0.5};
        const double half = handWidth / 2.0, top = r.needle_L1, bottom = double(r.needle_L1) - handLength;
        const PointF a1 = along(pivot, a, top, -half), a2 = along(pivot, a, top, half);
        const PointF b1 = along(pivot, a, bottom, -half), b2 = along(pivot, a, bottom, half);
        QVector<QRect> masks = bandAlong({{a1, a2}, {a2, b2}, {b2, b1}, {b1, a1}}, sweepRect, 2.0);
        return masks << crossOf(sweepRect, p);
    }

    void compareWithTheEditor(const QString &tag, int dialAngle, int sweepAngle)
    {
        QImage editor = editorPage(0, pageBackground());
        {
            // The page picture shows a needle over its background only; the
            // animation needle's own preview stands in for it.
            const NeedleRecord sweep = needleOnPage("needle_1");
            QPainter painter(&editor);
            painter.drawImage(sweep.X, sweep.Y, needle_Paint(sweep, projectDir));
        }
        keepPicture(screenLayer, "engine-" + tag);
        keepPicture(editor, "editor-" + tag);
        const QVector<QRect> masks = dialMasks(dialAngle) + sweepMasks(sweepAngle);
        const QString differences = screenDifferences(screenLayer, editor, masks);
        QVERIFY2(differences.isEmpty(), qPrintable(tag + ": " + differences));
    }

    // The needles unselected, as a click on the empty page leaves them.
    void clickTheEmptyPage()
    {
        sendCanvasMouse(*window, QEvent::MouseButtonPress, QPoint(740, 30));
        sendCanvasMouse(*window, QEvent::MouseButtonRelease, QPoint(740, 30));
        QCOMPARE(int(needleSelected[needleOnPage("needle_0").slot]), 0);
        QCOMPARE(int(needleSelected[needleOnPage("needle_1").slot]), 0);
    }

    // The angle written as the variable table's Write button writes a short.
    void writeAngle(uint16_t address, int angle)
    {
        VariableRow row;
        row.address = hexAddress(address);
        row.type = VarShort;
        writeRow(row, QString::number(angle));
    }

    int colouredPixels(const QRect &area, const QColor &colour) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += rgb565(screenLayer.pixel(x, y)) == rgb565(colour.rgb()) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void needlesOnTheRoad()
    {
        makeProject();
        if (QTest::currentTestFailed()) return;
        placeDial();
        if (QTest::currentTestFailed()) return;
        placeSweep();
        if (QTest::currentTestFailed()) return;
        saveAll();
        reopenProject(projectFile());
        if (QTest::currentTestFailed()) return;
        QCOMPARE(prompts->messages.size(), 0);
        clickTheEmptyPage();

        const NeedleRecord dial = needleOnPage("needle_0");
        QCOMPARE(dial.background, QString("0010_dial.png"));
        QCOMPARE(dial.pivotIcon, QString("0011_pivot.png"));
        QCOMPARE(dial.showNumber_lastIcon, QString("0031_d.png"));
        const NeedleRecord sweep = needleOnPage("needle_1");
        QCOMPARE(sweep.needleType, QString("Animation"));
        QCOMPARE(int(sweep.step), 30);

        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        // Seven frames of the animation, numbered after the icons.
        const QStringList frames = QDir(folder.path() + "Needle").entryList({"*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(frames.size(), 7);
        QVERIFY2(frames.first().startsWith("0032_"), qPrintable(frames.first()));
        QVERIFY(startEngine(image));
        compareWithTheEditor("start", 135, 120);
        if (QTest::currentTestFailed()) return;
        // The pivot picture and the number show.
        const QPoint p = pivotOf("needle_0");
        QCOMPARE(
            colouredPixels(QRect(p - QPoint(pivotSize / 2, pivotSize / 2), QSize(pivotSize, pivotSize)), pivotColour),
            pivotSize * pivotSize);
        QCOMPARE(colouredPixels(QRect(dialRect.topLeft() + QPoint(30, 200), QSize(digitWidth, digitHeight)),
                                digitPicture(1).pixelColor(0, 0)),
                 digitWidth * digitHeight);
        QVERIFY(colouredPixels(sweepRect, handColour) > handWidth * 60);

        // The variables written turn the needles to what the editor previews
        // for those values.
        writeAngle(dial.writeAddr, 200);
        writeAngle(sweep.writeAddr, 60);
        runPasses(2, 10);
        makeCurrent("needle_0");
        typeRowsLabelled({{"defaultValue", "200"}});
        clickTheEmptyPage();
        makeCurrent("needle_1");
        typeRowsLabelled({{"defaultValue", "60"}});
        clickTheEmptyPage();
        compareWithTheEditor("turned", 200, 60);
    }

    // Choosing the icon type empties the background row.
    void iconTypeEmptiesTheBackground()
    {
        makeCurrent("needle_0");
        QCOMPARE(paraCell(rowLabelled("background")), QString("0010_dial.png"));
        chooseInRow(rowLabelled("needleType"), "Icon");
        QCOMPARE(paraCell(rowLabelled("background")), QString());
        QCOMPARE(needleOnPage("needle_0").background, QString());
    }
};

QTEST_MAIN(TestRoadNeedle)
#include "tst_road_needle.moc"
