// A paste with automatic addresses on the road: a label paired with the
// button it lies on, pasted onto another page's button, keeps its whole
// text in the image, so that the panel shows it as it shows the copied one.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "params/paramstate.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QDir>
#include <QtTest>

namespace {

using namespace road;

constexpr int labelRowParameterAddr = 1;
constexpr int labelRowFontColor = 15;
constexpr int labelRowText = 16;
constexpr int buttonRowUnpressed = 6;
constexpr int buttonRowPressed = 7;
constexpr int buttonRowPage = 8;

const QRect buttonRect(200, 200, 200, 60);
const QRect labelRect(220, 220, 160, 20);
const QString text = QStringLiteral("ABCDEFGHIJ");
const QColor pageColours[] = {QColor(64, 64, 64), QColor(0, 128, 255)};

} // namespace

class TestRoadPaste : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    void addButton(const QString &target)
    {
        place("AddButton", buttonRect);
        typeRows({{buttonRowUnpressed, "0001_up.png"}, {buttonRowPressed, "0002_down.png"}, {buttonRowPage, target}});
    }

    // The label as Copy takes it, pasted onto the page shown.
    void pasteCopyOf(const QString &line, int sourcePage)
    {
        copyList = QStringList{line};
        copySourcePage = sourcePage;
        copyAreaX = labelRect.x();
        copyAreaY = labelRect.y();
        copyAreaW = labelRect.width();
        copyAreaH = labelRect.height();
        const int before = pageLines.size();
        window->ui->actionWidget_Paste->trigger();
        QCOMPARE(pageLines.size(), before + 1);
        copyList.clear();
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        pasteAutoAddress = 0;
        closeRoad();
    }

    void pairedLabelKeepsItsWholeText()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(projectDir).mkpath(sub);
        QVERIFY(writeFontBinFile(projectDir + "FontBin/00_Font.bin", checkerFont(6)));
        QVERIFY(solidPicture(buttonRect.width(), buttonRect.height(), QColor(0, 0, 128))
                    .save(projectDir + "Icon/0001_up.png"));
        QVERIFY(solidPicture(buttonRect.width(), buttonRect.height(), QColor(0, 128, 0))
                    .save(projectDir + "Icon/0002_down.png"));
        newProject(projectDir + "paste.uiprj", roadSettings("1"), 2);

        // Page 1: a button for the pasted label to lie on.
        typePageRow(pageRowColor, rgbColourText(pageColours[1]));
        addButton("Page0000");
        window->ui->actionSave_current_pgae->trigger();

        // Page 0: the button and the label on it, with a parameter block.
        showPage(0);
        typePageRow(pageRowColor, rgbColourText(pageColours[0]));
        addButton("Page0001");
        place("AddLabel", labelRect);
        typeRows({{labelRowParameterAddr, "0x0040"}, {labelRowFontColor, "0xFFFF00"}, {labelRowText, text}});
        const QString copied = placedLine();
        QCOMPARE(label_FromCfgLine(copied).parameterAddr, uint16_t(0x0040));
        window->ui->actionSave_current_pgae->trigger();

        // Paste Auto Address on, as the paste dialog's box sets it.
        pasteAutoAddress = 1;
        showPage(1);
        const uint32_t first = nextWriteAddress;
        pasteCopyOf(copied, 0);
        const LabelRecord pasted = label_FromCfgLine(placedLine());
        QCOMPARE(uint32_t(pasted.parameterAddr), first);
        // The text lies behind the longest block the label's records write.
        QCOMPARE(int(pasted.writeAddr), pasted.parameterAddr + labelParameterBlockWords);
        QCOMPARE(nextWriteAddress, uint32_t(pasted.writeAddr) + pasted.wordLength);
        QCOMPARE(pasted.defaultText, text);
        saveAll();

        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        QVERIFY(startEngine(image));
        // Page 0: the copied label on its button, its text lit.
        const QImage copiedShown = screenLayer.copy(buttonRect);
        keepPicture(screenLayer, "paste-engine-page0");
        QVERIFY(
            screenDifferences(copiedShown, solidPicture(buttonRect.width(), buttonRect.height(), QColor(0, 0, 128)), {})
                .contains(" pixels"));
        tap(buttonRect.center());
        QCOMPARE(int(engineState.currentPage), 1);
        keepPicture(screenLayer, "paste-engine-page1");
        // Page 1: the pasted label shows the same text on its button.
        const QString pastedShown = screenDifferences(screenLayer.copy(buttonRect), copiedShown, {});
        QVERIFY2(pastedShown.isEmpty(), qPrintable("pasted label: " + pastedShown));
    }
};

QTEST_MAIN(TestRoadPaste)
#include "tst_road_paste.moc"
