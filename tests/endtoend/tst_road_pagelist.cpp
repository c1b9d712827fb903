// The page list in a window of 1366 x 768: the page numbers show whole, the
// names take the list's width, and a name wider still shows whole in its
// tool tip.
#include "foundation/celltips.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

namespace {

using namespace road;

const QString longName = QStringLiteral("settings_of_the_second_conveyor_belt_page");

} // namespace

class TestRoadPageList : public QObject, public RoadFixture {
    Q_OBJECT

    QTableView *list() const { return window->ui->tableView_Page; }

    // The tool tip a pause of the mouse over the cell shows ("" for none).
    QString tipOver(const QModelIndex &index)
    {
        QToolTip::hideText();
        const QPoint at = list()->visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, at, list()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list()->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void initTestCase()
    {
        openRoad();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 768);
        QTRY_COMPARE(window->width(), 1366);
        // A screen's larger font, where 45 pixels no longer hold "0000".
        QFont font = list()->font();
        font.setPixelSize(20);
        list()->setFont(font);
    }
    void cleanupTestCase() { closeRoad(); }

    void numbersAndNamesShowWhole()
    {
        ProjectFolder folder;
        newProject(folder.path() + "pages.uiprj", roadSettings("1"), 3);
        showPage(1);
        typePageRow(pageRowName, longName);
        showPage(2);
        typePageRow(pageRowName, "Main");
        QCoreApplication::processEvents();
        QCOMPARE(pageModel->rowCount(), 3);
        QCOMPARE(pageModel->item(1, 1)->text(), longName);

        for (int row = 0; row < 3; ++row) {
            QVERIFY2(cellTextFits(list(), pageModel->index(row, 0)), qPrintable(pageModel->item(row, 0)->text()));
            QCOMPARE(tipOver(pageModel->index(row, 0)), QString());
        }
        QVERIFY(cellTextFits(list(), pageModel->index(2, 1)));
        QCOMPARE(tipOver(pageModel->index(2, 1)), QString());

        // The names' column reaches the list's right edge.
        const QHeaderView *header = list()->horizontalHeader();
        QCOMPARE(header->sectionPosition(1) + header->sectionSize(1), list()->viewport()->width());

        QVERIFY(!cellTextFits(list(), pageModel->index(1, 1)));
        QCOMPARE(tipOver(pageModel->index(1, 1)), longName);
    }

    void anOpenedProjectKeepsTheWidths()
    {
        ProjectFolder folder;
        newProject(folder.path() + "again.uiprj", roadSettings("1"), 2);
        saveAll();
        prompts->fileAnswers << folder.path() + "again.uiprj";
        window->ui->actionInput_uiprj->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(pageModel->rowCount(), 2);
        const QHeaderView *header = list()->horizontalHeader();
        QCOMPARE(header->sectionPosition(1) + header->sectionSize(1), list()->viewport()->width());
        QVERIFY(cellTextFits(list(), pageModel->index(1, 0)));
    }
};

QTEST_MAIN(TestRoadPageList)
#include "tst_road_pagelist.moc"
