// The timer on the road: placed from the palette, its digit pictures chosen,
// "HH:MM:SS" and a count down from 5 set in the parameter table with an end
// write of the page variable, the project saved, opened again, built and run
// in the emulator's engine. The screen equals the editor's look at every
// count, the timer's preview over the page (no mask: both draw the count),
// and the second after the count reaches 0 the end write shows page 1.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/runtime/uitimer.h"
#include "mainwindow/editorstate.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/clocks/uitimer.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

const QRect timerDrawn(300, 200, 150, 40);

// The digits 0010..0019 and the colon 0020, each of its own colour shaded
// across, so that one drawn for another, shifted or cut shows.
constexpr int firstPicture = 10;
constexpr int glyphHeight = 24;
QImage glyphPicture(int code)
{
    QImage image(code == 10 ? 8 : 16, glyphHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 + code * 18, x * 12, y * 8));
    return image;
}
QString glyphName(int code)
{
    return QString("%1_t%2.png").arg(firstPicture + code, 4, 10, QChar('0')).arg(code);
}

// Rows of the table.
constexpr int rowCount = 9;
constexpr int rowControl = 11;
constexpr int rowFirstWrite = 18;
constexpr int rowFirstWriteValue = 19;

} // namespace

class TestRoadUitimer : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    UitimerRecord timer;

    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "Icon"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        for (int code = 0; code <= 10; ++code) QVERIFY(glyphPicture(code).save(dir + "Icon/" + glyphName(code)));
        newPicturePageProject(dir + "timer.uiprj", "back.png", 2);
        if (QTest::currentTestFailed()) return;

        place("AddUITimer", timerDrawn);
        choosePictureInRow(rowLabelled("firstIcon"), dir + "Icon/" + glyphName(0));
        choosePictureInRow(rowLabelled("lastIcon"), dir + "Icon/" + glyphName(10));
        chooseInRow(rowLabelled("displayFormat"), "HH:MM:SS");
        chooseInRow(rowLabelled("countMode"), "-");
        typeRows({{rowCount, "5"}, {rowFirstWrite, "0x7000"}, {rowFirstWriteValue, "0x0001"}});
        QCOMPARE(paraCell(rowControl), QString("1:Start the timer"));
        timer = uitimer_FromCfgLine(placedLine());
        // The apply sizes it by its preview: six digits and two colons.
        QCOMPARE(QRect(timer.X, timer.Y, timer.W, timer.H), QRect(timerDrawn.topLeft(), QSize(6 * 16 + 2 * 8, 24)));
        QCOMPARE(timer.countValue, uint16_t(5));
        QCOMPARE(timer.countMode, QString("-"));
        QCOMPARE(timer.writeAddr[0], uint16_t(0x7000));
        QCOMPARE(timer.writeValue[0], uint16_t(1));
        // Placed and edited but never selected: no selection frame.
        QCOMPARE(int(uitimerSelected[timer.slot]), 0);
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
    }

    // The editor's page with the timer at count, as the canvas shows it
    // (the page preview draws no timer).
    QImage editorPageAt(uint16_t count)
    {
        QImage page = editorPage(0, pageBackground());
        UitimerRecord at = timer;
        at.countValue = count;
        QPainter painter(&page);
        painter.drawImage(timer.X, timer.Y, uitimer_Paint(at));
        return page;
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void timerOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        // Saved and opened again, the page holds what was placed.
        reopenProject(folder->path() + "timer.uiprj");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(pageLines.filter("uitimer_0:").value(0), uitimer_ToCfgLine(timer));

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(int(engineState.currentPage), 0);
        keepPicture(screenLayer, "engine-uitimer");
        keepPicture(editorPageAt(timer.countValue), "editor-uitimer");
        const QString start = screenDifferences(screenLayer, editorPageAt(timer.countValue), {});
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));
        // And the digits are there: "00:00:05" over the background.
        QVERIFY(!screenDifferences(screenLayer, pageBackground(), {}).isEmpty());

        // Each second one less, drawn as the editor previews that count.
        for (uint16_t count = 4;; --count) {
            runPasses(1, 100);
            QCOMPARE(variableMemory.word(timer.countAddr), count);
            const QString shown = screenDifferences(screenLayer, editorPageAt(count), {});
            QVERIFY2(shown.isEmpty(), qPrintable(QString("count %1: ").arg(count) + shown));
            if (count == 0) break;
        }
        QCOMPARE(int(engineState.currentPage), 0);
        // The second after 0 ends it: the control stops it and the end write
        // shows page 1.
        runPasses(2, 100);
        QCOMPARE(variableMemory.word(timer.controlAddr), uint16_t(0));
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(int(uitimerCount), 0);
        // Page 1 holds no timer: its screen is the bare page.
        const QString next =
            screenDifferences(screenLayer, editorPage(1, solidPicture(screenWidth, screenHeight, Qt::black)), {});
        QVERIFY2(next.isEmpty(), qPrintable("page 1: " + next));
    }
};

QTEST_MAIN(TestRoadUitimer)
#include "tst_road_uitimer.moc"
