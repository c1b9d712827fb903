// The variable adjuster and the pop-up box on the road: an adjuster with
// its two pictures and a pop-up box naming page 1 placed on page 0 from the
// palette, their rows typed and chosen in the parameter table, the project
// built and run in the emulator's engine. The screen starts as the editor
// shows page 0; a tap on the adjuster shows its pressed picture while down
// and steps and reports its variable at the release; a tap on the box
// reports its value and draws page 1 at the box's place, over page 0.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/popbox.h"
#include "widgets/touch-sliders/varAdj.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

const QRect adjusterRect(100, 100, 60, 40);
const QRect boxRect(300, 100, 80, 40);
// Where page 1 pops up, and its picture.
const QPoint popupAt(420, 260);
const QSize popupSize(200, 120);
const QColor popupColour(200, 200, 160);
const QColor unpressedColour(0, 160, 0), pressedColour(200, 0, 0), boxColour(0, 0, 200);
constexpr uint16_t variable = 0x0010;

} // namespace

class TestRoadVarAdj : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    QVector<QRect> selectionFrames() const
    {
        QVector<QRect> masks;
        for (const QRect &r : {adjusterRect, boxRect}) masks << selectionFrame(r);
        return masks;
    }

    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "Icon"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(solidPicture(popupSize.width(), popupSize.height(), popupColour).save(dir + "Picture/popup.png"));
        const QSize adjuster = adjusterRect.size(), box = boxRect.size();
        QVERIFY(solidPicture(adjuster.width(), adjuster.height(), unpressedColour).save(dir + "Icon/0000_up.png"));
        QVERIFY(solidPicture(adjuster.width(), adjuster.height(), pressedColour).save(dir + "Icon/0001_down.png"));
        QVERIFY(solidPicture(box.width(), box.height(), boxColour).save(dir + "Icon/0002_box.png"));
        newProject(dir + "varadj.uiprj", roadSettings("1"), 2);
        if (QTest::currentTestFailed()) return;

        // Page 1: the pop-up.
        typePageRow(pageRowImage, "popup.png");
        window->ui->actionSave_current_pgae->trigger();

        showPage(0);
        typePageRow(pageRowImage, "back.png");
        place("AddVarAdj", adjusterRect);
        typeRowsLabelled({{"writeAddr", hexAddress(variable)}, {"adjStep", "5"}, {"maxValue", "1000"}});
        chooseInRow(rowLabelled("dataType"), "ushort");
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        choosePictureInRow(rowLabelled("unpressedIcon"), dir + "Icon/0000_up.png");
        choosePictureInRow(rowLabelled("pressedIcon"), dir + "Icon/0001_down.png");
        const VarAdjRecord adjusterLine = varAdj_FromCfgLine(placedLine());
        QCOMPARE(QRect(adjusterLine.X, adjusterLine.Y, adjusterLine.W, adjusterLine.H), adjusterRect);
        QCOMPARE(adjusterLine.dataType, QString("ushort"));

        place("AddPopupBox", boxRect);
        typeRowsLabelled({{"returnValue", "0x0042"},
                          {"pageGoto", "Page0001"},
                          {"box_X", QString::number(popupAt.x())},
                          {"box_Y", QString::number(popupAt.y())}});
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        choosePictureInRow(rowLabelled("unpressedIcon"), dir + "Icon/0002_box.png");
        const PopboxRecord boxLine = popbox_FromCfgLine(placedLine());
        QCOMPARE(QRect(boxLine.X, boxLine.Y, boxLine.W, boxLine.H), boxRect);
        QCOMPARE(QPoint(boxLine.box_X, boxLine.box_Y), popupAt);
        QCOMPARE(boxLine.pageGoto, QString("Page0001"));
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
    }

    QRgb screenAt(const QPoint &at) const { return screenLayer.pixel(at); }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void adjusterAndPopupBoxOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        keepPicture(screenLayer, "engine-varadj");
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(editor, "editor-varadj");
        const QString start = screenDifferences(screenLayer, editor, selectionFrames());
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        // The adjuster: its pressed picture while down, the step and its
        // report at the release.
        press(adjusterRect.center());
        QCOMPARE(rgb565(screenAt(adjusterRect.topLeft())), rgb565(pressedColour.rgb()));
        QCOMPARE(rgb565(screenAt(adjusterRect.bottomRight())), rgb565(pressedColour.rgb()));
        QCOMPARE(variableMemory.word(variable), uint16_t(0));
        release();
        QCOMPARE(variableMemory.word(variable), uint16_t(5));
        QCOMPARE(reportCount(), 1u);
        QCOMPARE(lastReport(), QString("41 00 10 00 05"));
        QCOMPARE(rgb565(screenAt(adjusterRect.topLeft())), rgb565(unpressedColour.rgb()));
        tap(adjusterRect.center());
        QCOMPARE(variableMemory.word(variable), uint16_t(10));
        QCOMPARE(lastReport(), QString("41 00 10 00 0A"));

        // The box: its value reported, page 1 over page 0 at its place.
        tap(boxRect.center());
        QCOMPARE(reportCount(), 3u);
        QCOMPARE(lastReport(), QString("41 FF FF 00 42"));
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(int(engineState.overlayOpen), 1);
        keepPicture(screenLayer, "engine-varadj-popup");
        QImage expected = editor;
        QPainter(&expected).fillRect(QRect(popupAt, popupSize), popupColour);
        const QString popped = screenDifferences(screenLayer, expected, selectionFrames());
        QVERIFY2(popped.isEmpty(), qPrintable("popped up: " + popped));
    }
};

QTEST_MAIN(TestRoadVarAdj)
#include "tst_road_varadj.moc"
