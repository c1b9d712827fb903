// The variable adjuster on the main window's canvas: placed from the
// palette, its pictures and menus chosen by double-click, and the apply
// sizing the widget only by a picture that can be read.
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/varAdj.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QString adjusterLine = "varAdj_2:40,60,80,30,0x0010,1,0,100,uchar,+,Loop,Once,,,Fan,Disable,Disable,0x0000,%1;";

constexpr int rowW = 3, rowH = 4, rowMin = 7, rowMax = 8, rowType = 9, rowUnpressed = 13, rowPressed = 14;

VarAdjRecord lineRecord()
{
    const int index = widgetLineIndex(pageLines, "varAdj_2");
    return index < 0 ? VarAdjRecord() : varAdj_FromCfgLine(pageLines.at(index));
}

} // namespace

class TestVarAdjCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;

    // The adjuster current on a colour page, at that lock state.
    void takeUp(int lock = 1)
    {
        openColourPage(*window, {adjusterLine.arg(lock)}, 1.0f, 320, 240);
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        varAdjSelected[2] = 1;
        window->clickWidget();
        QCOMPARE(currentWidgetLabel.data(), varAdjWidgets[2].data());
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }
    void typeAndApply(int row, const QString &text)
    {
        setParaCell(row, text);
        editedParaRow = row;
        window->applyParaTableEdit();
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        folder = std::make_unique<ProjectFolder>();
        startCanvasCase(*window, folder->path());
        editorBusy = 0;
        folder->writeFile("Icon/0012_up.png", QByteArray());
        QImage up(30, 20, QImage::Format_ARGB32);
        up.fill(Qt::darkGreen);
        QVERIFY(up.save(projectDir + "Icon/0012_up.png"));
        QVERIFY(up.save(projectDir + "Icon/knob.png"));
    }
    void cleanup()
    {
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    void placedFromThePalette()
    {
        pageLines = QStringList{"Page:Page0000;;RGBColor(0,0,0);"};
        newWidgetRect = QRect(100, 50, 80, 40);
        nextWriteAddress = 0x0012;
        window->createPendingWidget("VarAdjust");
        QVERIFY(varAdjWidgets[0]);
        QCOMPARE(pageLines.last(), QString("varAdj_0:100,50,80,40,0x0012,1,0,100,uchar,+,Loop,Once,,,varAdj_0,"
                                           "Disable,Disable,0x0000,1;"));
        QCOMPARE(nextWriteAddress, 0x0013u);
        QCOMPARE(paraModel->rowCount(), 18);
    }

    // The chosen picture shows on the label and gives the widget its size.
    void pictureChosen()
    {
        takeUp();
        ScriptedPrompts prompts;
        prompts.fileAnswers << projectDir + "Icon/0012_up.png";
        doubleClick(rowUnpressed);
        QCOMPARE(prompts.fileCaptions, QStringList{"Select a picture"});
        QCOMPARE(paraCell(rowUnpressed), QString("0012_up.png"));
        const VarAdjRecord r = lineRecord();
        QCOMPARE(r.unpressedIcon, QString("0012_up.png"));
        QCOMPARE(QSize(r.W, r.H), QSize(30, 20));
        QCOMPARE(paraCell(rowW), QString("30"));
        QVERIFY(!varAdjWidgets[2]->pixmap(Qt::ReturnByValue).isNull());

        // Emptied again: the label shows the name.
        typeAndApply(rowUnpressed, "");
        QVERIFY(varAdjWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(varAdjWidgets[2]->text(), QString("Fan"));
    }

    // A typed name that is no readable picture keeps the typed size,
    // locked or not.
    void mistypedPictureKeepsTheSize_data()
    {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("picture");
        QTest::newRow("unlocked") << 1 << "0013_up.png";
        QTest::newRow("locked") << 2 << "0013_up.png";
        QTest::newRow("not bare") << 1 << "../0012_up.png";
    }
    void mistypedPictureKeepsTheSize()
    {
        QFETCH(int, lock);
        QFETCH(QString, picture);
        takeUp(lock);
        typeAndApply(rowUnpressed, picture);
        const VarAdjRecord r = lineRecord();
        QCOMPARE(r.unpressedIcon, picture);
        QCOMPARE(QSize(r.W, r.H), QSize(80, 30));
        QCOMPARE(paraCell(rowH), QString("30"));
    }

    // A picture without its four-digit number is logged, no box; the row is emptied.
    void pictureWithoutNumber()
    {
        takeUp();
        ScriptedPrompts prompts;
        prompts.fileAnswers << projectDir + "Icon/knob.png";
        doubleClick(rowPressed);
        QVERIFY(window->ui->textEdit->toPlainText().contains("knob.png index error!"));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(paraCell(rowPressed), QString());
        QCOMPARE(lineRecord().pressedIcon, QString());
    }

    // A bit type from the menu: the limits and step of a bit at once.
    void bitTypeChosen()
    {
        takeUp();
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant("bit3");
        doubleClick(rowType);
        QCOMPARE(prompts.menusShown.value(0).mid(0, 5), QStringList({"char", "short", "uchar", "ushort", "bit0"}));
        QCOMPARE(prompts.menusShown.value(0).size(), 20);
        QCOMPARE(paraCell(rowType), QString("bit3"));
        QCOMPARE(paraCell(rowMin), QString("0"));
        QCOMPARE(paraCell(rowMax), QString("1"));
        QCOMPARE(lineRecord().dataType, QString("bit3"));
    }
};

QTEST_MAIN(TestVarAdjCanvas)
#include "tst_varAdjcanvas.moc"
