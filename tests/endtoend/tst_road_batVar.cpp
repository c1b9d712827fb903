// The multi-variable button on the road: placed from the palette over a
// picture page, its two pictures, three pairs, report and page chosen in its
// rows, built by the Build action and run in the engine. The screen shows
// what the editor previews; a press shows the pressed picture, the release
// writes the three variables, reports all eight pairs and opens page 1.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/batVar.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

const QRect buttonRect(100, 120, 80, 30);
const QColor upColour(40, 160, 220);
const QColor downColour(220, 80, 40);

} // namespace

class TestRoadBatVar : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    void designProject()
    {
        for (const char *sub : {"Picture", "Icon"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(
            solidPicture(buttonRect.width(), buttonRect.height(), upColour).save(folder.path() + "Icon/0001_up.png"));
        QVERIFY(solidPicture(buttonRect.width(), buttonRect.height(), downColour)
                    .save(folder.path() + "Icon/0002_down.png"));
        newPicturePageProject(folder.path() + "batvar.uiprj", "back.png", 2);
        if (QTest::currentTestFailed()) return;
        showPage(0);
        place("AddBatchVar", QRect(buttonRect.topLeft(), QSize(60, 20)));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("unpressedIcon"), folder.path() + "Icon/0001_up.png");
        choosePictureInRow(rowLabelled("pressedIcon"), folder.path() + "Icon/0002_down.png");
        // Pair i: its address in row 8 + 2i, its value below it.
        typeRows({{8, "0x0010"}, {9, "0x0005"}, {10, "0x0011"}, {11, "0x0007"}, {12, "0x0012"}, {13, "0x0009"}});
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        chooseInRow(rowLabelled("pageGoto"), "Page0001");
        saveAll();
    }

    static BatVarRecord buttonOnPage()
    {
        const int index = widgetLineIndex(pageLines, "batVar_0");
        return batVar_FromCfgLine(index < 0 ? QString() : pageLines.at(index));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void buttonOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(prompts->messages.size(), 0);
        const BatVarRecord b = buttonOnPage();
        QCOMPARE(QRect(b.X, b.Y, b.W, b.H), buttonRect); // the picture's size
        QCOMPARE(b.pageGoto, QString("Page0001"));
        QCOMPARE(int(batVarKind.selected[b.slot]), 0); // no selection frame to mask

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-batVar");
        keepPicture(editor, "editor-batVar");
        const QString start = screenDifferences(screenLayer, editor, {});
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        QCOMPARE(rgb565(screenLayer.pixel(buttonRect.center())), rgb565(upColour.rgb()));
        press(buttonRect.center());
        QCOMPARE(rgb565(screenLayer.pixel(buttonRect.center())), rgb565(downColour.rgb()));
        QCOMPARE(reportCount(), 0u);
        release();
        QCOMPARE(variableMemory.word(0x0010), uint16_t(5));
        QCOMPARE(variableMemory.word(0x0011), uint16_t(7));
        QCOMPARE(variableMemory.word(0x0012), uint16_t(9));
        QCOMPARE(reportCount(), 1u);
        QCOMPARE(lastReport(), QString("41 00 10 00 05 00 11 00 07 00 12 00 09") + QString(" FF FF FF FF").repeated(5));
        QCOMPARE(int(engineState.currentPage), 1);
    }
};

QTEST_MAIN(TestRoadBatVar)
#include "tst_road_batVar.moc"
