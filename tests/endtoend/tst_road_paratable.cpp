// The parameter table as a designer meets it in the shown window: a real
// double-click, a real menu and a real key press on it, and the rows a label
// without a font file shows.
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/projectstate.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/text/label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using namespace road;

constexpr int labelRowFont = 10;
constexpr int labelRowEncoding = 11;

} // namespace

class TestRoadParaTable : public QObject, public RoadFixture {
    Q_OBJECT

    QTableView *view() const { return window->ui->tableView_Para; }
    // A cell editor shown over the table's cells.
    bool openEditor() const
    {
        for (const QWidget *editor : view()->viewport()->findChildren<QWidget *>())
            if (editor->isVisible()) return true;
        return false;
    }

    // A real double-click on the row's data cell; the menu it opens is
    // dismissed with a real Escape. The row the click landed on.
    int doubleClickAndEscape(int row)
    {
        const QPoint at = view()->visualRect(paraModel->index(row, 1)).center();
        bool menuShown = false;
        QTimer::singleShot(50, [&menuShown] {
            QWidget *menu = QApplication::activePopupWidget();
            menuShown = qobject_cast<QMenu *>(menu) != nullptr;
            if (menu) QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        if (!menuShown) return -1;
        return view()->currentIndex().row();
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    // Escape on the font menu closes the menu only: no text editor stays
    // over the cell, the table keeps its place, and the next double-click
    // lands on the row aimed at.
    void escapeOnTheFontMenu()
    {
        ProjectFolder folder;
        newProject(folder.path() + "table.uiprj", roadSettings("1"));
        place("AddLabel", QRect(40, 40, 96, 16));
        prompts->realMenus = true;
        // A short table, scrolled so that the font row is its top row.
        view()->setFixedHeight(8 * view()->verticalHeader()->defaultSectionSize());
        QCoreApplication::processEvents();
        view()->scrollTo(paraModel->index(labelRowFont, 1), QAbstractItemView::PositionAtTop);
        const int scrolled = view()->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        const QString before = paraCell(labelRowFont);

        QCOMPARE(doubleClickAndEscape(labelRowFont), labelRowFont);
        QVERIFY(!openEditor());
        QCOMPARE(view()->verticalScrollBar()->value(), scrolled);
        QCOMPARE(paraCell(labelRowFont), before);

        QCOMPARE(doubleClickAndEscape(labelRowFont), labelRowFont);
        QCOMPARE(view()->verticalScrollBar()->value(), scrolled);
        prompts->realMenus = false;
        view()->setMinimumHeight(0);
        view()->setMaximumHeight(QWIDGETSIZE_MAX);
    }

    // An add action's widget, drawn, shows its own rows at once, over the
    // rows of the widget current before it.
    void addedWidgetShowsItsRows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("label after a label") << "AddLabel"
                                             << "label_";
        QTest::newRow("number after a label") << "AddNumber"
                                              << "number_";
        QTest::newRow("static text after a number") << "AddLabel_2"
                                                    << "label_";
    }
    void addedWidgetShowsItsRows()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        ProjectFolder folder;
        newProject(folder.path() + "add.uiprj", roadSettings("1"));
        place("AddLabel", QRect(40, 40, 96, 16));
        place(qPrintable(action), QRect(40, 100, 96, 30));
        const QString name = currentWidgetLabel->objectName();
        QVERIFY2(name.startsWith(prefix), qPrintable(name));
        QVERIFY(placedLine().startsWith(name + ":"));
        // The view shows the table, and its rows are the new widget's: row 0
        // its display name (a static text's "sText_n"), row 4 or 5 its Y.
        QCOMPARE(view()->model(), static_cast<QAbstractItemModel *>(paraModel));
        const QString shownName = view()->model()->index(0, 1).data().toString();
        QVERIFY2(placedLine().contains("," + shownName + ","), qPrintable(shownName + " / " + placedLine()));
        QVERIFY(columnTexts(*paraModel, 1).contains("100"));
    }

    // A label whose font id has no file shows its encoding as "None".
    void encodingOfALabelWithoutFont()
    {
        ProjectFolder folder;
        newProject(folder.path() + "nofont.uiprj", roadSettings("1"));
        place("AddLabel", QRect(40, 40, 96, 16));
        QCOMPARE(paraCell(labelRowEncoding), QString("None"));
        QCOMPARE(int(labelEditRecord.encoding), 5);
    }
};

QTEST_MAIN(TestRoadParaTable)
#include "tst_road_paratable.moc"
