// The parameter table's text editor under real mouse and key events: it
// opens only where a double-click left the cell to typing, and its text
// reaches only the object whose rows it was opened on.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString labelLine()
{
    LabelRecord r;
    r.slot = 1;
    r.objectName = "label_1";
    r.name = "label_1";
    r.X = 20;
    r.Y = 20;
    r.W = 80;
    r.H = 30;
    r.lock = 1;
    return label_ToCfgLine(r);
}

// The row of the table whose Parameter cell reads key; -1 for none.
int rowOf(const QString &key)
{
    for (int row = 0; row < paraModel->rowCount(); ++row)
        if (paraModel->index(row, 0).data().toString() == key) return row;
    return -1;
}

} // namespace

class TestCellEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    QTemporaryDir dir;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<LogCapture> log;
    QString pageLineBefore, labelLineBefore;

    QTableView *view() const { return window->ui->tableView_Para; }
    QLabel *label() const { return window->ui->label_Show->findChild<QLabel *>("label_1"); }

    // The table's text editor while one is shown.
    QLineEdit *lineEditor() const
    {
        for (QLineEdit *editor : view()->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }
    // A click and a double-click on the row's Data cell, as the mouse gives them.
    void doubleClickRow(int row)
    {
        const QPoint at = view()->visualRect(paraModel->index(row, 1)).center();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
    }
    QLineEdit *typeInto(int row, const QString &text)
    {
        doubleClickRow(row);
        QLineEdit *editor = lineEditor();
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }
    void showPageRows()
    {
        currentWidgetLabel = window->ui->label_Show;
        fillPageParaTable(paraModel, view(), currentPageRecord);
        window->attachParaModel();
    }
    // A click on the canvas, the cursor there (the canvas reads it).
    void clickCanvas()
    {
        const QPoint at(300, 250);
        QCursor::setPos(window->ui->label_Show->mapToGlobal(at));
        QTest::mouseClick(window->ui->label_Show, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // The label current as a click on it makes it.
    void clickLabel() { QTest::mouseClick(label(), Qt::LeftButton, {}, QPoint(5, 5)); }
    // The page and the label as they were before the case.
    void verifyNothingApplied()
    {
        QCOMPARE(pageLines.value(0), pageLineBefore);
        QCOMPARE(pageLineOf("label_1"), labelLineBefore);
        QCOMPARE(currentPageRecord.pageName, QString("Start"));
        QVERIFY(prompts->messages.isEmpty());
    }

private slots:
    void initTestCase()
    {
        window = openShownCanvasWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        startCanvasCase(*window, dir.path() + "/");
        prompts = std::make_unique<ScriptedPrompts>();
        openColourPage(*window, {labelLine()});
        pageModel->clear();
        pageModel->appendRow({new QStandardItem("0001"), new QStandardItem("Start")});
        currentPageRecord.pageName = "Start";
        pageLines[0] = pageRecordToPageLine();
        pageLineBefore = pageLines.at(0);
        labelLineBefore = pageLineOf("label_1");
        QVERIFY(label());
        showPageRows();
        log = std::make_unique<LogCapture>();
    }
    void cleanup()
    {
        log.reset();
        prompts.reset();
        QApplication::processEvents();
    }

    // A row typed into takes the text when Return ends the editing, as the
    // documented road goes.
    void typedRowApplied()
    {
        QLineEdit *editor = typeInto(pageRowLeftReturnValue, "0x12");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the commit is queued
        QCOMPARE(int(currentPageRecord.leftPage_returnValue), 0x12);
        QVERIFY(log->lines.contains("End_Edit:label_Show"));
        QVERIFY(!lineEditor());
    }

    // A menu or chooser leaves no text editor behind, whether it gave the
    // row its value or was dismissed; a neighbour is cleared by the page
    // menu's last entry.
    void chooserLeavesNoTextEditor_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("colour chosen") << int(pageRowColor) << QVariant(QColor(255, 0, 0));
        QTest::newRow("colour cancelled") << int(pageRowColor) << QVariant(QColor());
        QTest::newRow("switch chosen") << int(pageRowSlideEffect) << QVariant("Enable");
        QTest::newRow("neighbour chosen") << int(pageRowLeftPage) << QVariant("Page0001");
        QTest::newRow("neighbour dismissed") << int(pageRowLeftPage) << QVariant();
        QTest::newRow("neighbour cleared") << int(pageRowLeftPage) << QVariant(" ");
    }
    void chooserLeavesNoTextEditor()
    {
        QFETCH(int, row);
        QFETCH(QVariant, answer);
        currentPageRecord.leftPage = "Page0007";
        showPageRows();
        if (row == pageRowColor) prompts->colorAnswers << answer.value<QColor>();
        else if (answer.isValid()) prompts->menuAnswers << answer;
        doubleClickRow(row);
        QVERIFY(prompts->colorTitles.size() + prompts->menusShown.size() == 1);
        QVERIFY(!lineEditor());
        if (row == pageRowColor && answer.value<QColor>().isValid())
            QCOMPARE(currentPageRecord.pageColorText, QString("RGBColor(255,0,0)"));
        if (row == pageRowLeftPage) {
            const QString left = answer == QVariant("Page0001") ? "Page0001" : answer.isValid() ? "" : "Page0007";
            QCOMPARE(currentPageRecord.leftPage, left);
            if (answer.isValid()) QCOMPARE(prompts->menusShown.last().last(), QString("No page"));
        }
    }

    // The fault found by a new user: an editor left open on a widget's rows,
    // an add action (which makes the page current without a refill), then a
    // click on the canvas ending the editing. The page was renamed after the
    // widget and took its values; now the text reaches nobody.
    void editorTextStaysWithItsRows()
    {
        clickLabel();
        QCOMPARE(paraRowsOwner, QString("label_1"));
        QLineEdit *editor = typeInto(rowOf("X"), "77");
        QVERIFY(editor);
        window->ui->AddIcon->trigger();
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        clickCanvas();
        QVERIFY(!lineEditor());
        verifyNothingApplied();
        QVERIFY(!log->lines.contains("End_Edit:label_Show"));
    }

    // Rows another object left on the table are neither chosen into nor
    // typed into.
    void rowsOfAnotherObjectOpenNothing()
    {
        clickLabel();
        window->ui->AddIcon->trigger();
        prompts->colorAnswers << QColor(255, 0, 0);
        doubleClickRow(pageRowColor);
        QVERIFY(prompts->colorTitles.isEmpty());
        QVERIFY(!lineEditor());
        window->Para_TabelView_Edit_End();
        verifyNothingApplied();
        QCOMPARE(currentPageRecord.pageColorText, QString("RGBColor(0,0,0)"));
    }

    // A refill of the table, for another object or the same one, drops an
    // open editor without taking its text.
    void refillDropsOpenEditor_data()
    {
        QTest::addColumn<bool>("sameObject");
        QTest::newRow("another object") << false;
        QTest::newRow("the same object") << true;
    }
    void refillDropsOpenEditor()
    {
        QFETCH(bool, sameObject);
        QVERIFY(typeInto(pageRowName, "Renamed"));
        if (sameObject) {
            fillPageParaTable(paraModel, view(), currentPageRecord);
        } else {
            currentWidgetLabel = label();
            window->showWidgetParameters("label_1");
        }
        QApplication::processEvents();
        QVERIFY(!lineEditor());
        clickCanvas();
        verifyNothingApplied();
        QVERIFY(!log->lines.contains("End_Edit:label_Show"));
        QVERIFY(!log->lines.contains("End_Edit:label_1"));
        if (sameObject) QCOMPARE(paraModel->index(pageRowName, 1).data().toString(), QString("Start"));
    }
};

QTEST_MAIN(TestCellEditor)
#include "tst_celleditor.moc"
