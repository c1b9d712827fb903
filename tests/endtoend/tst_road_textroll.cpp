// The scrolling text and the automatic variable on the road: placed from the
// palette, set up through the parameter table, built by the Build action and
// run in the engine. A standing text shows on the screen as the editor
// previews it; an automatic variable whose control variable starts at its
// loop code steps its target as the designer set it.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/ticks.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/text/autoVar.h"
#include "widgets/text/textroll.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

// 25 high for the font's 16: the module and the editor both put the text
// four rows down.
const QRect textRect(100, 100, 200, 25);
const QRect autoVarRect(400, 300, 80, 30);

} // namespace

class TestRoadTextroll : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void standingTextAndAStepper()
    {
        folder = std::make_unique<ProjectFolder>();
        for (const char *sub : {"Picture", "FontBin"}) QDir(folder->path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder->path() + "Picture/back.png"));
        QVERIFY(writeFontBinFile(folder->path() + "FontBin/00_Font.bin", checkerFont()));
        newPicturePageProject(folder->path() + "textroll.uiprj");
        if (QTest::currentTestFailed()) return;

        place("AddTextRoll", textRect);
        const int textLine = pageLines.size() - 1;
        typeRowsLabelled({{"defaultText", "Hello"}, {"fontColor", "0xFFFF00"}});
        chooseInRow(rowLabelled("scrollMode"), "Disable");
        chooseInRow(rowLabelled("alignment"), "Middle");
        const TextrollRecord text = textroll_FromCfgLine(pageLines.at(textLine));
        QCOMPARE(text.defaultText, QString("Hello"));
        QCOMPARE(text.scrollMode, QString("Disable"));
        QCOMPARE(QSize(text.fontWidth, text.fontHeight), QSize(8, 16));

        // Control 0x0050 starts at the loop code 5; the target 0x0100 counts
        // up by 3 every 2 ticks, from 0 to 10 and round.
        place("actionAuto_Variable", autoVarRect);
        const int autoVarLine = pageLines.size() - 1;
        typeRows(
            {{6, "0x0050"}, {7, "5"}, {8, "5"}, {9, "6"}, {10, "7"}, {11, "3"}, {12, "2"}, {13, "0x0100"}, {16, "10"}});
        const AutoVarRecord stepper = autoVar_FromCfgLine(pageLines.at(autoVarLine));
        QCOMPARE(stepper.presetAddr_value, uint16_t(5));
        QCOMPARE(stepper.loopCode, uint16_t(5));
        QCOMPARE(stepper.maxValue, QString("10"));
        saveAll();

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(variableMemory.word(0x0050), uint16_t(5));
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-textroll");
        keepPicture(editor, "editor-textroll");
        const QVector<QRect> frame = textrollSelected[text.slot] ? selectionFrame(textRect) : QVector<QRect>();
        const QString standing = screenDifferences(screenLayer, editor, frame);
        QVERIFY2(standing.isEmpty(), qPrintable("standing text: " + standing));

        // Four steps and the fifth, round to the minimum; the text stays.
        QVector<int> values;
        for (int pass = 0; pass < 5; ++pass) {
            runPasses(1, stepper.interval);
            values << variableMemory.word(0x0100);
        }
        QCOMPARE(values, (QVector<int>{3, 6, 9, 10, 0}));
        QCOMPARE(screenDifferences(screenLayer, editor, frame), QString());
    }
};

QTEST_MAIN(TestRoadTextroll)
#include "tst_road_textroll.moc"
