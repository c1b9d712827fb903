// The main tool bar in rows: every entry in sight in a narrow window, the
// order kept over the rows, and one bar in a window wide enough.

#include "foundation/edition.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrows.h"
#include "support/editorfirstrun.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Lets Edition be a test data column. It must stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Edition)

namespace {

// The rows object is found as a child of the first bar; the result is null if there is none, and
// the callers use it unchecked.
ToolBarRows *rowsOf(MainWindow &w)
{
    return w.ui->toolBar->findChild<ToolBarRows *>();
}

// The queued arrangement and the bars' layouts done.
void settle()
{
    // One round can post the next: an arrangement asks for layouts, and these may queue events
    // again. Layout requests are sent explicitly so that they are done before anything is
    // measured.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void showAt(MainWindow &w, int width)
{
    // A maximized window would not keep the size asked for, so the state is cleared before the
    // resize.
    w.setWindowState(Qt::WindowNoState);
    w.resize(width, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window system may apply the size later, so the width is waited for before the rows are
    // settled.
    QTRY_COMPARE(w.width(), width);
    settle();
}

// Every shown entry's button is shown inside its bar, inside the window, and
// no bar needs its extension menu.
void verifyAllInSight(MainWindow &w)
{
    settle();
    ToolBarRows *rows = rowsOf(w);
    for (QToolBar *bar : rows->bars()) {
        // The name Qt itself gives to the button that opens a bar's overflow menu.
        const auto extensions = bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        for (const QToolButton *extension : extensions)
            QVERIFY2(!extension->isVisible(), qPrintable(bar->objectName()));
        QVERIFY(bar->isVisible());
        // right() is the last pixel inside the bar, so in a window 1366 wide it may be 1365 at
        // most.
        QVERIFY2(bar->geometry().right() < w.width(), qPrintable(bar->objectName()));
    }
    for (QAction *action : rows->entries()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        QToolBar *holder = nullptr;
        for (QToolBar *bar : rows->bars())
            if (bar->actions().contains(action)) holder = bar;
        QVERIFY2(holder, qPrintable(action->objectName()));
        QWidget *button = holder->widgetForAction(action);
        QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
        // The button's geometry is in the bar's coordinates, as is rect(), so a button cut off at
        // the bar's end is caught.
        QVERIFY2(holder->rect().contains(button->geometry()), qPrintable(action->objectName()));
    }
}

QList<QAction *> entriesOverRows(ToolBarRows *rows)
{
    QList<QAction *> all;
    for (QToolBar *bar : rows->bars()) all += bar->actions();
    return all;
}

} // namespace

class TestToolBarRows : public QObject {
    Q_OBJECT

private slots:
    // edition is a global that the data rows change, so cleanup() puts it back after each.
    void init() { startEditorAfresh(); }
    void cleanup() { edition = Edition::Plantor; }

    void groupsStayWhole()
    {
        // Two groups of three entries of 10, spacing 1: 32 each.
        const QVector<int> widths{10, 10, 10, 4, 10, 10, 10};
        // The last three arguments are the first row's room, that of the further rows and the
        // spacing. The first group and the separator take 32 + 1 + 4 = 37, and the second would
        // bring that to 70: it fits in 100 but moves down whole at 50.
        const QVector<bool> separators{false, false, false, true, false, false, false};
        QCOMPARE(toolBarRowOf(widths, separators, 100, 100, 1), QVector<int>(7, 0));
        QCOMPARE(toolBarRowOf(widths, separators, 50, 50, 1), (QVector<int>{0, 0, 0, 0, 1, 1, 1}));
        // A group wider than a row fills the row it starts on.
        QCOMPARE(toolBarRowOf(widths, separators, 50, 25, 1), (QVector<int>{0, 0, 0, 0, 0, 1, 1}));
        // 37 holds the first group and the separator exactly. The next row takes 10 + 1 + 10 = 21,
        // so the last entry needs a third.
        QCOMPARE(toolBarRowOf(widths, separators, 37, 21, 1), (QVector<int>{0, 0, 0, 0, 1, 1, 2}));
    }

    void hiddenEntriesTakeNoRoom()
    {
        // A width of -1 means hidden and costs no spacing either: 10 + 1 + 10 + 1 + 4 + 1 + 10 =
        // 37. One pixel less sends the last group down, its hidden entry included.
        const QVector<int> widths{10, -1, -1, 10, 4, -1, 10};
        const QVector<bool> separators{false, false, false, false, true, false, false};
        QCOMPARE(toolBarRowOf(widths, separators, 37, 37, 1), QVector<int>(7, 0));
        QCOMPARE(toolBarRowOf(widths, separators, 36, 36, 1), (QVector<int>{0, 0, 0, 0, 0, 1, 1}));
    }

    void everyEntryInSight_data()
    {
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<int>("width");
        for (int width : {1366, 1600}) {
            const QByteArray at = QByteArray::number(width);
            QTest::newRow("Plantor texts " + at) << Edition::Plantor << true << width;
            QTest::newRow("Plantor icons " + at) << Edition::Plantor << false << width;
            QTest::newRow("Tervain texts " + at) << Edition::Tervain << true << width;
            QTest::newRow("Tervain icons " + at) << Edition::Tervain << false << width;
        }
    }
    void everyEntryInSight()
    {
        QFETCH(Edition, chosen);
        QFETCH(bool, texts);
        QFETCH(int, width);
        // Set before the window is built, since the constructor runs under the chosen edition.
        edition = chosen;
        MainWindow w;
        if (texts) w.on_actionOpen_triggered();
        else w.on_actionClose_triggered();
        // Taken before the window is shown at its width, to compare with the order over the rows
        // later.
        const QList<QAction *> order = rowsOf(w)->entries();
        showAt(w, width);
        verifyAllInSight(w);
        QCOMPARE(entriesOverRows(rowsOf(w)), order);
        for (QToolBar *bar : rowsOf(w)->bars()) QCOMPARE(bar->toolButtonStyle(), w.ui->toolBar->toolButtonStyle());
    }

    void aWideWindowKeepsOneBar()
    {
        MainWindow w;
        w.on_actionOpen_triggered();
        const QList<QAction *> order = w.ui->toolBar->actions();
        showAt(w, 1366);
        // Without several rows at first, the wide window would have nothing to join.
        QVERIFY(rowsOf(w)->bars().size() > 1);
        showAt(w, 3000);
        QCOMPARE(rowsOf(w)->bars().size(), 1);
        QCOMPARE(w.ui->toolBar->actions(), order);
        // In the single bar the separators must be in sight too, also those where a row had ended.
        for (QAction *action : order) QVERIFY(!action->isSeparator() || action->isVisible());
        verifyAllInSight(w);
    }

    void switchingTheModeRearranges()
    {
        MainWindow w;
        w.on_actionOpen_triggered();
        showAt(w, 1366);
        // The width stays the same, so only the change of mode can cause the new arrangement.
        w.on_actionClose_triggered();
        verifyAllInSight(w);
        w.on_actionOpen_triggered();
        verifyAllInSight(w);
    }

    void rowsFollowTheFirstBar()
    {
        MainWindow w;
        w.on_actionOpen_triggered();
        showAt(w, 1366);
        const QList<QToolBar *> bars = rowsOf(w)->bars();
        QVERIFY(bars.size() > 1);
        // Only the first bar is touched; the others must follow at once, as no events are
        // processed in between.
        w.ui->toolBar->setEnabled(false);
        for (QToolBar *bar : bars) QVERIFY(!bar->isEnabled());
        w.ui->toolBar->setEnabled(true);
        w.ui->toolBar->hide();
        for (QToolBar *bar : bars) QVERIFY(!bar->isVisible());
        w.ui->toolBar->show();
        for (QToolBar *bar : bars) QVERIFY(bar->isVisible());
        // The first bar is left out, as the name, area and position checked here belong to the
        // added rows.
        for (QToolBar *bar : bars.mid(1)) {
            QVERIFY(!bar->isMovable());
            QVERIFY(bar->objectName().startsWith("toolBar" + ToolBarRows::rowNameInfix()));
            QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
            QVERIFY(bar->y() > w.ui->toolBar->y());
        }
    }
};

QTEST_MAIN(TestToolBarRows)
#include "tst_toolbarrows.moc"
