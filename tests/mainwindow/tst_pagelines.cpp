/*
 * Checks the functions that keep a page's text lines in step with its widgets: committing,
 * replacing, removing and finding a line, reading a widget's lock, and reordering lines after the
 * widget list. They work on shared globals, so init puts pageLines, pageModified, edition and the
 * test kind's editRecord back before each case. A case fills pageLines, changes editRecord or
 * builds a row list, calls the function and compares the resulting lines. Names such as label_1
 * and label_10 stand side by side so that a match on a mere prefix would fail.
 */
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/kinds.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

const QString pageLine = "Page:Page0001;;RGBColor(0,0,0);";

// Builds the line through the kind's own writer, so expected text follows the record's format. X
// is cast to 16 bits; pass only values that fit.
QString line(const QString &name, int x, int lock = 1)
{
    TestKindRecord r;
    r.objectName = name;
    r.X = static_cast<int16_t>(x);
    r.lock = static_cast<uint16_t>(lock);
    return TestKind::lineOf(r);
}

// Column 0 holds the names that reordering goes by, column 1 stays empty. The caller owns the
// returned model.
QStandardItemModel *listOf(const QStringList &names)
{
    auto *model = new QStandardItemModel(0, 2);
    for (const QString &n : names) model->appendRow({new QStandardItem(n), new QStandardItem});
    return model;
}

} // namespace

class TestPageLines : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        edition = Edition::Plantor;
        pageLines.clear();
        pageModified = 0;
        TestKind::editRecord = TestKindRecord();
    }

    void commitReplacesOnlyItsOwnLine()
    {
        TestKind label("label");
        // label_10 stands before label_1, so a search for the bare text label_1 would hit the
        // wrong line first. Only the third line may change, its X from 2 to 99.
        pageLines = QStringList{pageLine, line("label_10", 1), line("label_1", 2), line("label_11", 3)};
        TestKind::editRecord.objectName = "label_1";
        TestKind::editRecord.X = 99;
        commitWidgetLine("label_1", pageLines);
        QCOMPARE(pageLines, (QStringList{pageLine, line("label_10", 1), line("label_1", 99), line("label_11", 3)}));
    }

    void commitAppendsAMissingLine()
    {
        TestKind label("label");
        pageLines = QStringList{pageLine, line("label_10", 1)};
        TestKind::editRecord.objectName = "label_1";
        commitWidgetLine("label_1", pageLines);
        QCOMPARE(pageLines.size(), 3);
        QCOMPARE(pageLines.last(), line("label_1", 0));
        // Committing leaves the modified flag alone even when the list grows; reordering, by
        // contrast, sets it to 1.
        QCOMPARE(pageModified, 0);
    }

    void commitOfNoKindChangesNothing()
    {
        TestKind label("label");
        pageLines = QStringList{pageLine};
        commitWidgetLine("select_frame", pageLines);
        commitWidgetLine("", pageLines);
        // A kind that has not landed yet has no commit function.
        WidgetKind unlanded = *kindByPrefix("needle");
        unlanded.functions = nullptr;
        const WidgetKind *landed = replaceKindRow(&unlanded);
        commitWidgetLine("needle_0", pageLines);
        // The old row goes back before the comparison, because a failing QCOMPARE returns from the
        // function at once and the changed row would stay in place for later cases.
        replaceKindRow(landed);
        QCOMPARE(pageLines, QStringList{pageLine});
    }

    void replaceNeverAppends()
    {
        pageLines = QStringList{pageLine, line("label_10", 1), line("label_1", 2)};
        replaceWidgetLine("label_1", line("label_1", 7));
        QCOMPARE(pageLines.at(1), line("label_10", 1));
        QCOMPARE(pageLines.at(2), line("label_1", 7));
        replaceWidgetLine("label_2", line("label_2", 7));
        QCOMPARE(pageLines.size(), 3);
    }

    void removeTakesTheFirstMatchingLine()
    {
        pageLines = QStringList{pageLine, line("label_1", 2), line("label_1", 2)};
        removeWidgetLine(line("label_1", 2));
        QCOMPARE(pageLines, (QStringList{pageLine, line("label_1", 2)}));
        removeWidgetLine("icon_0:1;");
        QCOMPARE(pageLines.size(), 2);
    }

    void lineByName()
    {
        TestKind label("label");
        TestKind::editRecord.objectName = "label_4";
        // A null and an empty string compare equal, so this accepts either; the Paste_area check
        // below insists on null.
        QCOMPARE(widgetLineByName(""), QString());
        // The editing record answers, whatever slot the name carries.
        QCOMPARE(widgetLineByName("label_9"), line("label_4", 0));
        QVERIFY(widgetLineByName("Paste_area").isNull());
    }

    void lockTest_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lockState");
        QTest::addColumn<bool>("locked");
        // Lock state 2 means locked, 1 unlocked. The last four rows keep state 2 in the record, so
        // their false comes from the name alone.
        QTest::newRow("locked") << "label_3" << 2 << true;
        QTest::newRow("unlocked") << "label_3" << 1 << false;
        QTest::newRow("canvas") << "label_Show" << 2 << false;
        QTest::newRow("empty") << "" << 2 << false;
        QTest::newRow("page line") << "Page:Page0001;" << 2 << false;
        QTest::newRow("no kind") << "select_frame" << 2 << false;
        // clang-format on
    }
    void lockTest()
    {
        QFETCH(QString, name);
        QFETCH(int, lockState);
        QFETCH(bool, locked);
        TestKind label("label");
        TestKind::editRecord.lock = lockState;
        QCOMPARE(isWidgetLocked(name), locked);
    }

    void olderEditionHasNoLocking()
    {
        TestKind label("label");
        TestKind::editRecord.lock = 2;
        edition = Edition::Tervain;
        QVERIFY(!isWidgetLocked("label_3"));
    }

    void reorderFollowsTheRows()
    {
        pageLines = QStringList{pageLine, line("label_1", 1), line("label_10", 2), line("icon_0", 3)};
        std::unique_ptr<QStandardItemModel> rows(listOf({"icon_0", "label_10", "Page", "label_1"}));
        reorderPageLines(*rows);
        // The page's own line has no fixed first place: it moves to third, where the row Page
        // stands.
        QCOMPARE(pageLines, (QStringList{line("icon_0", 3), line("label_10", 2), pageLine, line("label_1", 1)}));
        QCOMPARE(pageModified, 1);
    }

    void reorderSkipsRowsWithoutLine()
    {
        pageLines = QStringList{pageLine, line("label_1", 1)};
        std::unique_ptr<QStandardItemModel> rows(listOf({"Page", "gif_3", "label_1"}));
        reorderPageLines(*rows);
        QCOMPARE(pageLines, (QStringList{pageLine, line("label_1", 1)}));
    }

    // A widget list out of step with the page must not lose widgets.
    void reorderKeepsLinesWithoutRow()
    {
        LogCapture log;
        pageLines = QStringList{pageLine, line("label_1", 1), line("icon_2", 2), line("gif_0", 3)};
        std::unique_ptr<QStandardItemModel> rows(listOf({"Page", "gif_0"}));
        reorderPageLines(*rows);
        // Lines with a row come first, then the leftover ones in their old order, with one log
        // line for each leftover.
        QCOMPARE(pageLines, (QStringList{pageLine, line("gif_0", 3), line("label_1", 1), line("icon_2", 2)}));
        QCOMPARE(log.lines.size(), 2);
        QVERIFY(log.lines.at(0).endsWith("label_1"));
        QVERIFY(log.lines.at(1).endsWith("icon_2"));
    }

    void reorderTakesEachLineOnce()
    {
        pageLines = QStringList{pageLine, line("label_1", 1)};
        // The second label_1 row finds its line already taken and adds nothing, so the page keeps
        // two lines.
        std::unique_ptr<QStandardItemModel> rows(listOf({"Page", "label_1", "label_1"}));
        reorderPageLines(*rows);
        QCOMPARE(pageLines, (QStringList{pageLine, line("label_1", 1)}));
    }
};

// Runs on a QCoreApplication, so no case here may create a widget.
QTEST_GUILESS_MAIN(TestPageLines)
#include "tst_pagelines.moc"
