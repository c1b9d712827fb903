// The pop-up box's cells from the main window: its place over the page its
// backgroundPage names, handed back signed, and its switch rows.
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "ui_dialog.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/popbox.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The fields not set here keep the record's defaults, dimming "Disable" among them, which
// dismissedMenu relies on. The same call also serves as the expected text when a case checks the
// line the window sends.
QString boxLine(const QString &backgroundPage)
{
    PopboxRecord r;
    r.objectName = r.name = "popbox_0";
    r.X = 10;
    r.Y = 20;
    r.W = 100;
    r.H = 40;
    r.pageGoto = "Page0003";
    r.box_X = 50;
    r.box_Y = 30;
    r.backgroundPage = backgroundPage;
    return popbox_ToCfgLine(r);
}

// Indexed by page number. The colours all differ, so one pixel is enough to tell which page was
// drawn.
const QColor pageColours[] = {QColor(0, 0, 0), QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200),
                              QColor(200, 200, 0)};

} // namespace

class TestPopboxCells : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;

    // Valid only between initTestCase and cleanupTestCase, while the shared window exists.
    Dialog &adjust() { return *window->adjustDialog; }

    // The box current on page 0 of five colour pages.
    void showBox(const QString &line)
    {
        openWidgetPage(*window, line, 800, 480);
        // The list is replaced after the widget page is opened, so the five pages below are what
        // the double click finds.
        pageList.clear();
        for (int i = 0; i < 5; ++i) {
            const QColor c = pageColours[i];
            const QString rgb = QString("RGBColor(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
            // The number is padded to four digits and the colour fills both %2 places: page 2
            // gives "Page0002:RGBColor(0,200,0);;RGBColor(0,200,0);".
            pageList << QString("Page%1:%2;;%2;").arg(i, 4, 10, QChar('0')).arg(rgb);
        }
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

private slots:
    // One window serves all cases, so init and cleanup have to put back whatever a case changes in
    // it.
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        languageIndex = 0;
        resetCanvas(*window);
        editorBusy = 0;
        folder = std::make_unique<ProjectFolder>();
        // Needs the folder made just above, whose path it takes.
        startCanvasCase(*window, folder->path());
    }
    void cleanup()
    {
        // The dialog belongs to the shared window and would stay open into the next case if a
        // comparison failed before the button was clicked.
        adjust().hide();
        window->setPanelBusy(false);
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // box_X and box_Y show the page backgroundPage names behind the box
    // (the canvas's page when it names none of the five) and the pop-up page
    // pageGoto names at its place.
    void placeOverItsPage_data()
    {
        QTest::addColumn<QString>("backgroundPage");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("background");
        QTest::newRow("Page0002") << "Page0002" << 9 << pageColours[2];
        QTest::newRow("Page0002, box_Y") << "Page0002" << 10 << pageColours[2];
        // The pages run from Page0000 to Page0004, so Page0005 is the first name without a page,
        // and page 0's black is expected.
        QTest::newRow("Page0005") << "Page0005" << 9 << pageColours[0];
        QTest::newRow("empty") << "" << 9 << pageColours[0];
    }
    void placeOverItsPage()
    {
        QFETCH(QString, backgroundPage);
        QFETCH(int, row);
        QFETCH(QColor, background);
        ScriptedPrompts prompts;
        showBox(boxLine(backgroundPage));
        // Cleared first, so that the 1 checked below can only come from this double click.
        adjustmentMode = 0;
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(row);
        // QList::value gives an empty value when no signal came, so a missing request fails the
        // comparison instead of reading past the end.
        QCOMPARE(requests.value(0).value(0).toString(), boxLine(backgroundPage));
        QCOMPARE(adjustmentMode, 1);
        QCOMPARE(QColor(adjustmentImage.pixel(700, 400)), background);
        QCOMPARE(adjust().ui->lineEdit_X->text(), QString("50"));
        // The width is that of the pop-up page, 800, and not the box's own 100.
        QCOMPARE(adjust().ui->lineEdit_W->text(), QString("800"));
        adjust().ui->lineEdit_X->setText("40");
        // QLineEdit::setText does not emit editingFinished, so the test emits it as a user leaving
        // the field would.
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->lineEdit_Y->setText("70");
        emit adjust().ui->lineEdit_Y->editingFinished();
        adjust().ui->pushButton->click();
        // Both cells are written back whichever of the two rows was opened.
        QCOMPARE(paraCell(9), QString("40"));
        QCOMPARE(paraCell(10), QString("70"));
        // Read from the page's stored line too, since a changed cell alone would not show that the
        // edit reached the project.
        const PopboxRecord r = popbox_FromCfgLine(pageLineOf("popbox_0"));
        QCOMPARE(int(r.box_X), 40);
        QCOMPARE(int(r.box_Y), 70);
        QVERIFY(prompts.messages.isEmpty());
    }

    // The placed value 0xFFF0 comes back as -16.
    void handedBackSigned()
    {
        showBox(boxLine(""));
        // As a signed 16-bit number 0xFFF0 is 65520 - 65536 = -16; an unsigned reading would put
        // 65520 in the cell.
        popboxEditRecord.box_X = int16_t(0xFFF0);
        popboxEditRecord.box_Y = 5;
        // The line passed in still says 50 and 30, so the -16 and 5 expected below have to come
        // from the edit record.
        window->Update_from_Dialog(boxLine(""));
        QCOMPARE(paraCell(9), QString("-16"));
        QCOMPARE(paraCell(10), QString("5"));
    }

    // A dismissed menu leaves the switch as it was.
    void dismissedMenu()
    {
        ScriptedPrompts prompts;
        showBox(boxLine(""));
        // No answer is queued yet, which the scripted prompts treat as a dismissed menu.
        doubleClick(11);
        QCOMPARE(prompts.menusShown.value(0), QStringList({"Enable", "Disable"}));
        QCOMPARE(paraCell(11), QString("Disable"));
        // The answer must be queued before the double click that opens the menu.
        prompts.menuAnswers << QVariant("Enable");
        doubleClick(11);
        QCOMPARE(popbox_FromCfgLine(pageLineOf("popbox_0")).dimming, QString("Enable"));
    }
};

QTEST_MAIN(TestPopboxCells)
#include "tst_popboxcells.moc"
