// The progress bar and the ring progress on the editor's canvas: the rows
// whose dialogs open only while their condition holds, the picture rows, and
// the ring's arc after a typed value.
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "ui_dialog.h"
#include "widgets/images/progress.h"
#include "widgets/images/rProgress.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the editor window as a user would: a page is opened with one widget line, a table row is
// double-clicked or edited, and the result is read back from the table, the label and the saved
// line. takeUp makes the widget current, which the later steps rely on. Dialog answers travel from
// the adjust dialog or ScriptedPrompts through the parameter table into pageLines. One window
// serves the whole run, so init and cleanup put the globals and the dialog back between cases.
const QString barLine = "progress_0:0xFFFF,0x0000,10,20,100,20,0,0,L_to_R,,0,100,0,,progress_0,1;";
const QString ringLine =
    "rProgress_0:0xFFFF,0x0005,10,20,100,100,,,0,100,0,0,360,50,50,3,0,Left,0,0x000000,,,NULL,rProgress_0,0xFFFF,1;";

constexpr int rowBarX = 7, rowBarY = 8, rowBarIcon = 10, rowBackground = 14;
constexpr int rowRingDefault = 11, rowPromptX = 14, rowPromptY = 15;

const QRgb ringColour = 0xFFCC2211;
const QRgb ringBackColour = 0xFF1122CC;

// Parses the line in pageLines again, so a check sees what the page holds and not only the table's
// text. A widget that is not found gives a default record, because at() must not get -1.
ProgressRecord barRecord()
{
    const int index = widgetLineIndex(pageLines, "progress_0");
    return index < 0 ? ProgressRecord() : progress_FromCfgLine(pageLines.at(index));
}

RProgressRecord ringRecord()
{
    const int index = widgetLineIndex(pageLines, "rProgress_0");
    return index < 0 ? RProgressRecord() : rProgress_FromCfgLine(pageLines.at(index));
}

} // namespace

class TestProgressCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;

    void savePicture(const QString &name, int w, int h, QRgb colour)
    {
        // The Icon folder must exist already, since QImage::save creates no folders. The picture
        // is one opaque colour, so a single pixel is enough to recognise it.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // A 320 x 240 page with the widget's line, the widget made current.
    void takeUp(const QString &line)
    {
        openWidgetPage(*window, line);
        // The pointer is tested before its name is read; the name expected is the part of the line
        // before the first colon.
        QVERIFY(currentWidgetLabel);
        QCOMPARE(currentWidgetLabel->objectName(), line.section(':', 0, 0));
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }
    Dialog &adjust() { return *window->adjustDialog; }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        dir.reset(new QTemporaryDir);
        // This comes before mkpath because projectDir has to name the new folder by then; the
        // pictures are saved into the Icon folder under it.
        startCanvasCase(*window, dir->path() + "/");
        QDir().mkpath(projectDir + "Icon");
        // The window outlives each case and so do these globals; cursors, page record and busy
        // flag would otherwise start with the values the case before left.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        editorBusy = 0;
        savePicture("0002_back.png", 200, 40, 0xFF224466);
        savePicture("0003_bar.png", 180, 20, 0xFF66AA22);
        // The same picture as 0003_bar.png but without a number in its name, for
        // barPictureWithoutNumber.
        savePicture("bar.png", 180, 20, 0xFF66AA22);
        savePicture("0010_ring.png", 100, 100, ringColour);
        savePicture("0011_ringback.png", 100, 100, ringBackColour);
    }
    void cleanup()
    {
        // A case that opened the dialog may end with it still shown, and the next row's isVisible
        // check would then see the old one. The panel's busy state is cleared for the same reason.
        adjust().hide();
        window->setPanelBusy(false);
    }

    // The bar's place opens its dialog over the background only; without one
    // a double-click changes nothing.
    void barPlacementNeedsBackground_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("bar_X, no background") << "" << rowBarX << false;
        QTest::newRow("bar_Y, no background") << "" << rowBarY << false;
        QTest::newRow("bar_X over the background") << "0002_back.png" << rowBarX << true;
        QTest::newRow("bar_Y over the background") << "0002_back.png" << rowBarY << true;
    }
    void barPlacementNeedsBackground()
    {
        QFETCH(QString, background);
        QFETCH(int, row);
        QFETCH(bool, opens);
        QString line = barLine;
        // The bar's picture is set in each row, so the background is the only condition that
        // changes. In barLine both fields are empty, which is why the patterns look for two commas
        // in a row.
        line.replace(",L_to_R,,", ",L_to_R,0003_bar.png,")
            .replace(",0,,progress_0", ",0," + background + ",progress_0");
        takeUp(line);
        QCOMPARE(paraCell(rowBackground), background);
        ScriptedPrompts prompts;
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(row);
        QCOMPARE(requests.size(), opens ? 1 : 0);
        QCOMPARE(adjust().isVisible(), opens);
        if (opens) QCOMPARE(requests.value(0).value(0).toString(), QString("progress_0:sIcon"));
        QVERIFY(prompts.fileDirs.isEmpty());
        // Opening the dialog alone writes nothing: bar_X keeps its 0 until an answer is confirmed,
        // as barPlaced does.
        QCOMPARE(barRecord().bar_X, int16_t(0));
    }

    // The dialog's answer comes back into the bar's rows and its line.
    void barPlaced()
    {
        QString line = barLine;
        line.replace(",L_to_R,,", ",L_to_R,0003_bar.png,").replace(",0,,progress_0", ",0,0002_back.png,progress_0");
        takeUp(line);
        doubleClick(rowBarX);
        QVERIFY(adjust().isVisible());
        adjust().ui->lineEdit_X->setText("12");
        // setText does not emit editingFinished, which normally comes from Return or a loss of
        // focus, so the test emits it before the button hands the value back.
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(rowBarX), QString("12"));
        QCOMPARE(barRecord().bar_X, int16_t(12));
    }

    // A bar picture without a four-digit number is logged, no box, and
    // empties the row.
    void barPictureWithoutNumber()
    {
        takeUp(barLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/bar.png";
        doubleClick(rowBarIcon);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(window->ui->textEdit->toPlainText().contains("bar.png index error!"));
        QCOMPARE(paraCell(rowBarIcon), QString());
        QCOMPARE(barRecord().barIcon, QString());
    }

    // A chosen bar picture without a background gives the widget its size.
    void barPictureChosen()
    {
        takeUp(barLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/0003_bar.png";
        doubleClick(rowBarIcon);
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Icon"});
        QVERIFY(prompts.messages.isEmpty());
        const ProgressRecord r = barRecord();
        QCOMPARE(r.barIcon, QString("0003_bar.png"));
        // The size changes from the line's 100 x 20 to the picture's 180 x 20, in the saved line
        // as well as on the label.
        QCOMPARE(QSize(r.W, r.H), QSize(180, 20));
        QCOMPARE(progressWidgets[0]->size(), QSize(180, 20));
    }

    // The number's place opens over the page under the widget unless the
    // mode is exactly "Null": the new ring's "NULL" draws no number but opens.
    void numberPlacementNeedsANumber_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("NULL") << "NULL" << rowPromptX << true;
        QTest::newRow("Null") << "Null" << rowPromptY << false;
        QTest::newRow("FontNum") << "FontNum" << rowPromptX << true;
        QTest::newRow("IconNum") << "IconNum" << rowPromptY << true;
    }
    void numberPlacementNeedsANumber()
    {
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(bool, opens);
        QString line = ringLine;
        line.replace(",,,0,100,", ",0010_ring.png,0011_ringback.png,0,100,").replace(",NULL,", "," + mode + ",");
        takeUp(line);
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(row);
        QCOMPARE(requests.size(), opens ? 1 : 0);
        QCOMPARE(adjust().isVisible(), opens);
        // The number's place keeps ringLine's 50 whether the dialog opened or not, since no answer
        // was given.
        QCOMPARE(ringRecord().promptNum_X, uint16_t(50));
    }

    // A typed value redraws the arc: 50 of 0..100 over 0..360 is the left half.
    void typedValueShowsTheArc()
    {
        QString line = ringLine;
        line.replace(",,,0,100,", ",0010_ring.png,0011_ringback.png,0,100,");
        takeUp(line);
        setParaCell(rowRingDefault, "50");
        // applyParaTableEdit takes no argument; editedParaRow tells it which cell was typed into,
        // so it is set before the call.
        editedParaRow = rowRingDefault;
        window->applyParaTableEdit();
        QCOMPARE(ringRecord().defaultValue, int16_t(50));
        const QImage shown = rProgressWidgets[0]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(100, 100));
        // 50 is half of 0 to 100, so the arc covers 180 of 360 degrees. The points at x = 25 and x
        // = 75 lie on either side of the centre at 50, one above and one below the middle, well
        // away from the arc's ends.
        QCOMPARE(shown.pixel(25, 30), ringColour);
        QCOMPARE(shown.pixel(25, 70), ringColour);
        QCOMPARE(shown.pixel(75, 30), ringBackColour);
        QCOMPARE(shown.pixel(75, 70), ringBackColour);
    }

    // Without a background the apply keeps the typed size.
    void applyWithoutBackgroundKeepsTheSize()
    {
        savePicture("0012_small.png", 60, 60, ringColour);
        QString line = ringLine;
        line.replace(",,,0,100,", ",0012_small.png,,0,100,");
        takeUp(line);
        // Row 6 is the height. The picture is 60 x 60, so a size taken from it would show at once;
        // the expected 100 x 80 is the line's width with the typed height.
        setParaCell(6, "80");
        editedParaRow = 6;
        window->applyParaTableEdit();
        const RProgressRecord r = ringRecord();
        QCOMPARE(QSize(r.W, r.H), QSize(100, 80));
    }
};

QTEST_MAIN(TestProgressCanvas)
#include "tst_progresscanvas.moc"
