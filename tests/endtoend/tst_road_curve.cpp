// Trend curves on the road: an R-L and an L-R curve placed from the palette
// on a picture page, their colour, channel, direction and reference line set
// through the parameter table's own editors, built and run in the engine.
// Outside the two charts the screen is the editor's page preview, which
// draws no curve; inside, the engine's flat start line lies on the row the
// record gives, where the canvas shows the dashed reference line.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/runtime/curve.h"
#include "foundation/colors.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/images/curve.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

using namespace road;

const QRect risingRect(100, 80, 200, 100); // R-L, the new curve's colour and channel
const QRect fallingRect(420, 250, 160, 120);
const QColor chosenColour(255, 0, 255);

constexpr int rowReferenceLine = 6;
constexpr int rowReferenceValue = 7;
constexpr int rowColour = 8;
constexpr int rowChannel = 9;
constexpr int rowDirection = 12;

// The row of the chart the engine's line takes with every sample 0.
int lineRow(const CurveRecord &r)
{
    const std::optional<uint16_t> scale = curve_Scale(r.H, r.maxData, r.minData);
    return r.Y + r.y_ReferenceLine + int(scale.value_or(r.scale)) * r.y_ReferenceLine_referenceValue / 256;
}

} // namespace

class TestRoadCurve : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    // The chart on the screen: the line on its row from x1 to x2 - 1 (the
    // first drawing leaves the last column and row), the rest the page.
    void chartShowsTheStartLine(const CurveRecord &r, uint16_t colourWord)
    {
        const int row = lineRow(r);
        const QImage back = pageBackground();
        QVERIFY(row > r.Y && row < r.Y + r.H - 1);
        for (int y = r.Y; y < r.Y + r.H; ++y) {
            for (int x = r.X; x < r.X + r.W; ++x) {
                const bool onLine = y == row && x < r.X + r.W - 1;
                const uint16_t expected = onLine ? colourWord : rgb565(back.pixel(x, y));
                const uint16_t shown = rgb565(screenLayer.pixel(x, y));
                if (shown != expected)
                    QFAIL(qPrintable(QString("%1 at (%2, %3): 0x%4, not 0x%5")
                                         .arg(r.objectName)
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown, 4, 16, QChar('0'))
                                         .arg(expected, 4, 16, QChar('0'))));
            }
        }
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void twoCurvesOnTheRoad()
    {
        folder = std::make_unique<ProjectFolder>();
        QDir(folder->path()).mkpath("Picture");
        QVERIFY(pageBackground().save(folder->path() + "Picture/back.png"));
        newPicturePageProject(folder->path() + "curves.uiprj");
        if (QTest::currentTestFailed()) return;

        // The first: the defaults but no reference value, so the line lies
        // on the dashed line the editor shows.
        place("AddCurve", risingRect);
        typeRows({{rowReferenceValue, "0"}});
        const CurveRecord rising = curve_FromCfgLine(placedLine());
        QCOMPARE(rising.direction, QString("R-L"));

        // The second: a colour from the dialog, Channel3 from its menu, L-R,
        // the reference line at 30 with the value 20 on it.
        place("AddCurve", fallingRect);
        prompts->colorAnswers << chosenColour;
        doubleClickRow(rowColour);
        QCOMPARE(paraCell(rowColour), QString("0xFF00FF"));
        prompts->menuAnswers << "Channel3";
        doubleClickRow(rowChannel);
        QCOMPARE(paraCell(rowChannel), QString("3"));
        chooseInRow(rowDirection, "L-R");
        typeRows({{rowReferenceLine, "30"}, {rowReferenceValue, "20"}});
        const CurveRecord falling = curve_FromCfgLine(placedLine());
        QCOMPARE(falling.lineColor, 0xFF00FFu);
        QCOMPARE(int(falling.channel), 3);
        QCOMPARE(falling.direction, QString("L-R"));
        QCOMPARE(QRect(falling.X, falling.Y, falling.W, falling.H), fallingRect);
        // The apply shows the dashed line on the label, without a frame.
        const QImage shown = currentWidgetLabel->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), fallingRect.size());
        QCOMPARE(qAlpha(shown.pixel(1, 1)), 0);
        QCOMPARE(shown.pixel(0, 30), qRgb(255, 0, 0));
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(int(curvePresent), 2);
        QCOMPARE(int(curveChartCount), 2);
        QCOMPARE(int(curveEntries[1].channel), 3);
        QCOMPARE(int(curveEntries[1].direction), 1);
        QCOMPARE(int(curveEntries[0].direction), 0);

        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-curves");
        keepPicture(editor, "editor-curves");
        // Masked: the editor previews the dashed reference line, the module
        // draws the samples.
        const QString outside = screenDifferences(screenLayer, editor, {risingRect, fallingRect});
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        // The canvas's dashed line on the reference row of each rectangle;
        // the page preview draws no curve.
        auto canvasPixel = [](int slot, int x, int y) {
            return curveWidgets[slot]->pixmap(Qt::ReturnByValue).toImage().pixel(x, y);
        };
        QCOMPARE(canvasPixel(rising.slot, 0, rising.y_ReferenceLine), qRgb(255, 0, 0));
        QCOMPARE(canvasPixel(falling.slot, 0, 30), qRgb(255, 0, 0));
        QCOMPARE(screenDifferences(editor, pageBackground(), {}), QString());

        chartShowsTheStartLine(rising, rgb888To565(rising.lineColor));
        chartShowsTheStartLine(falling, rgb888To565(0xFF00FF));
        QCOMPARE(lineRow(falling), fallingRect.top() + 30 + 9); // scale 120: 20 units are 9 rows
    }
};

QTEST_MAIN(TestRoadCurve)
#include "tst_road_curve.moc"
