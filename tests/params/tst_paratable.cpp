/*
 * Checks how edits in the parameter table reach the page record and its text line, using a
 * QuietMainWindow created for every case. Most cases put text into cells of paraModel, call
 * applyTableValue("Page", lines), then compare the record, the caller's line list, the log and the
 * prompts. The rest cover the rows shown for a selected area, the column widths after attaching
 * the model, and a single click. The page record and zoom live outside the test object, so
 * fillPage(), init() and cleanup() put them back to known values.
 */
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "mainwindow/mainwindow.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/paracells.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class TestParaTable : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // A refused value shows up as one entry in messages; an accepted one leaves the list empty.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<LogCapture> log;

    // The page rows of a fresh page record, with cells changed.
    void fillPage(const QMap<int, QString> &cells = {})
    {
        currentPageRecord = PageRecord();
        resetPageRecord();
        currentPageRecord.pageName = "Page0000";
        // The table is filled from the record before the cells are set; the other way round, the
        // fill would overwrite the edits.
        fillPageParaTable(paraModel, window->ui->tableView_Para, currentPageRecord);
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) setParaCell(it.key(), it.value());
    }

private slots:
    // Qt Test runs this before each test function and before each data row, so prompts and log
    // entries never carry over between rows.
    void init()
    {
        window.reset(new QuietMainWindow);
        prompts.reset(new ScriptedPrompts);
        log.reset(new LogCapture);
        zoomFactor = 1.0f;
    }
    void cleanup()
    {
        log.reset();
        prompts.reset();
        window.reset();
        // cleanup() runs even after a failed check, so a zoom set by selectArea() cannot leak into
        // later cases.
        zoomFactor = 1.0f;
    }

    void missingPageLineGoesFirst()
    {
        fillPage({{pageRowLeftPage, "Page0003"}, {pageRowLeftReturnValue, "0x1F"}});
        QStringList lines{"button_0:1,2,3,4;", "label_0:x;"};
        window->applyTableValue("Page", lines);
        // A failed QCOMPARE returns from the test function, so this size check also guards the
        // at() calls below.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), pageRecordToPageLine());
        // The return value typed as 0x1F is written back padded to four hex digits.
        QVERIFY(lines.at(0).startsWith("Page:Page0003,0x001F,"));
        QCOMPARE(lines.at(1), QString("button_0:1,2,3,4;"));
        QCOMPARE(log->lines, QStringList{"append:" + lines.at(0)});
        QVERIFY(prompts->messages.isEmpty());
    }

    void pageLineReplacedInPlace()
    {
        fillPage({{pageRowSlideEffect, "Enable"}, {pageRowReportToHost, "Enable"}});
        // Two Page lines are present on purpose: the first, at index 3, is replaced and the one at
        // index 5 must stay as it was.
        QStringList lines{"a:1;", "b:2;", "c:3;", "Page:old;", "d:4;", "Page:later;"};
        window->applyTableValue("Page", lines);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(3), pageRecordToPageLine());
        QCOMPARE(lines.at(0), QString("a:1;"));
        QCOMPARE(lines.at(4), QString("d:4;"));
        QCOMPARE(lines.at(5), QString("Page:later;"));
        QCOMPARE(log->lines, QStringList{"replace:" + lines.at(3)});
        QCOMPARE(currentPageRecord.slideEffect, QString("Enable"));
        QCOMPARE(currentPageRecord.reportToHost, QString("Enable"));
    }

    void returnValues_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0x1F") << "0x1F" << 31 << false;
        QTest::newRow("0XFFFF") << "0XFFFF" << 0xFFFF << false;
        QTest::newRow("0x7") << "0x7" << 7 << false;
        // Empty text and a bare 0x both count as zero and raise no prompt.
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("0x alone") << "0x" << 0 << false;
        // Refused rows expect 0x0042, the value returnValues() puts in the record beforehand. The
        // 0x prefix is required, and at most four hex digits are taken.
        QTest::newRow("no x") << "12" << 0x0042 << true;
        QTest::newRow("five digits") << "0x12345" << 0x0042 << true;
        QTest::newRow("not hex") << "0xZZ" << 0x0042 << true;
        // clang-format on
    }
    void returnValues()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(bool, refused);
        fillPage();
        // Set after fillPage(), so the record holds a value that differs from the typed text and a
        // refusal can be told from a store.
        currentPageRecord.topPage_returnValue = 0x0042;
        setParaCell(pageRowTopReturnValue, text);
        QStringList lines;
        window->applyTableValue("Page", lines);
        QCOMPARE(int(currentPageRecord.topPage_returnValue), stored);
        QCOMPARE(prompts->messages.size(), refused ? 1 : 0);
        if (refused) {
            // On refusal the cell is rewritten from the record, so table and record agree again.
            QCOMPARE(paraCell(pageRowTopReturnValue), QString("0x0042"));
            QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
        }
    }

    void slideLimits_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("480") << "480" << 480 << false;
        // A leading equals sign is dropped before the number is read.
        QTest::newRow("=480") << "=480" << 480 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("9999") << "9999" << 9999 << false;
        // Four digits pass and five are refused, which leaves the 77 set in slideLimits().
        QTest::newRow("12345") << "12345" << 77 << true;
        QTest::newRow("abc") << "abc" << 77 << true;
        // clang-format on
    }
    void slideLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(bool, refused);
        fillPage();
        currentPageRecord.slideAreaBottomY = 77;
        setParaCell(pageRowSlideAreaBottomY, text);
        QStringList lines;
        window->applyTableValue("Page", lines);
        QCOMPARE(int(currentPageRecord.slideAreaBottomY), stored);
        QCOMPARE(prompts->messages.size(), refused ? 1 : 0);
        if (refused) QCOMPARE(paraCell(pageRowSlideAreaBottomY), QString("77"));
    }

    void unsafeNeighbourRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        // Commas separate the fields of a page line and a semicolon ends it, so either one inside
        // a name would break the line apart.
        QTest::newRow("comma") << "Page0001,x";
        QTest::newRow("semicolon") << "Page0001;";
        // clang-format on
    }
    void unsafeNeighbourRefused()
    {
        QFETCH(QString, text);
        fillPage();
        currentPageRecord.rightPage = "Page0002";
        setParaCell(pageRowRightPage, text);
        QStringList lines;
        window->applyTableValue("Page", lines);
        QCOMPARE(currentPageRecord.rightPage, QString("Page0002"));
        QCOMPARE(paraCell(pageRowRightPage), QString("Page0002"));
        QCOMPARE(prompts->messages.size(), 1);
        // The prompt may carry the message as plain text or HTML-escaped, so both forms are
        // accepted.
        QVERIFY(prompts->messages.at(0).text.contains(unsafeRecordNameMessage().toHtmlEscaped())
                || prompts->messages.at(0).text.contains(unsafeRecordNameMessage()));
        // The page line keeps its field count.
        QCOMPARE(lines.at(0).count(','), pageRecordToPageLine(PageRecord()).count(','));
    }

    void missingRowsReadEmpty()
    {
        // Both fields start out non-empty, so the checks prove that the missing rows cleared them.
        currentPageRecord.leftPage = "Page0001";
        currentPageRecord.slideAreaTopY = 10;
        paraModel->removeRows(0, paraModel->rowCount());
        QStringList lines;
        window->applyTableValue("Page", lines);
        QCOMPARE(currentPageRecord.leftPage, QString());
        QCOMPARE(currentPageRecord.slideAreaTopY, 0);
        QVERIFY(prompts->messages.isEmpty());
    }

    void selectArea_data()
    {
        // clang-format off
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QStringList>("values");
        // Frame values are divided by the zoom and the fraction is dropped: 31 / 2 = 15.5 gives
        // 15, and in the next row 100 / 1.5 = 66.7 gives 66.
        QTest::newRow("zoom 2") << QRect(31, 7, 101, 41) << 2.0f << QStringList{"15", "3", "50", "20"};
        QTest::newRow("zoom 1.5") << QRect(30, 45, 100, 60) << 1.5f << QStringList{"20", "30", "66", "40"};
        // clang-format on
    }
    void selectArea()
    {
        QFETCH(QRect, frame);
        QFETCH(float, zoom);
        QFETCH(QStringList, values);
        fillPage();
        zoomFactor = zoom;
        window->selectFrame->setGeometry(frame);
        window->fillSelectAreaParaTable();
        QCOMPARE(paraModel->rowCount(), 5);
        const QStringList keys{"name", "X", "Y", "W", "H"};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(paraModel->index(row, 0).data().toString(), keys.at(row));
            // Row 0 holds the fixed name, so the expected numbers are shifted by one row.
            QCOMPARE(paraCell(row), row == 0 ? QString("Select area") : values.at(row - 1));
        }
        QCOMPARE(window->ui->tableView_Para->columnWidth(0), paraKeyColumnWidth);
        QCOMPARE(window->ui->tableView_Para->model(), paraModel);
    }

    void attachRestoresWidths()
    {
        QTableView *view = window->ui->tableView_Para;
        view->setModel(nullptr);
        // Both columns must exist before attaching, or there would be no second column whose width
        // could be checked.
        paraModel->setColumnCount(2);
        window->attachParaModel();
        QCOMPARE(view->model(), paraModel);
        QCOMPARE(view->columnWidth(0), paraKeyColumnWidth);
        QCOMPARE(view->columnWidth(1), paraDataColumnWidth);
    }

    void singleClickChangesNothing()
    {
        fillPage();
        const QStringList before = pageLines;
        // Column 1 holds the values, so this clicks a value cell; rows, page lines and log must
        // all stay as they were.
        window->on_tableView_Para_clicked(paraModel->index(7, 1));
        QCOMPARE(paraModel->rowCount(), int(pageRowCount));
        QCOMPARE(pageLines, before);
        QVERIFY(log->lines.isEmpty());
    }
};

QTEST_MAIN(TestParaTable)
#include "tst_paratable.moc"
