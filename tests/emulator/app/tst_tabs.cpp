/*
 * Exercises a tab widget whose pages can be fixed in place, closed, or popped out into a window of
 * their own and docked again. The tests call the widget directly and emit the drag signals
 * themselves, so no mouse events are needed. Where a page or popup should be gone, the test first
 * delivers the pending deferred deletes and then checks a QPointer.
 */
#include "emulator/app/tabs/mytabbar.h"
#include "emulator/app/tabs/mytabpopup.h"
#include "emulator/app/tabs/mytabwidget.h"

#include <QtTest>

namespace {

// The widget has no parent, so whoever receives it must take ownership. The title is what the
// tests later expect as tab text and popup title.
QWidget *page(const QString &title, QSize size = QSize(300, 200))
{
    auto *w = new QWidget;
    w->setWindowTitle(title);
    w->resize(size);
    return w;
}

} // namespace

class TestTabs : public QObject {
    Q_OBJECT

private slots:
    void fixedTabIsListedOnce()
    {
        MyTabWidget tabs;
        tabs.appendPage(page("Information"));
        tabs.setTabFixed(0);
        tabs.setTabFixed(0);
        QCOMPARE(tabs.fixedPageCount(), 1);
        // Only index 0 exists, so fixing index 5 must leave the count at 1.
        tabs.setTabFixed(5);
        QCOMPARE(tabs.fixedPageCount(), 1);
        QVERIFY(tabs.isPageFixed(tabs.widget(0)));
    }

    void appendAndClose()
    {
        MyTabWidget tabs;
        QCOMPARE(tabs.appendPage(nullptr), -1);
        QWidget *fixed = page("Information");
        tabs.addFixedPage(fixed);
        QPointer<QWidget> other = page("Emulation");
        QCOMPARE(tabs.appendPage(other), 1);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(tabs.tabText(1), QString("Emulation"));
        tabs.closeAllTabs();
        // A test function does not return to the event loop, so objects released with deleteLater
        // would still be alive at the checks below without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tabs.count(), 1);
        QVERIFY(other.isNull());
        QVERIFY(!tabs.isValidIndex(1));
        QVERIFY(tabs.containsPage(fixed));
        // Unlike closeAllTabs, this takes the fixed page too, and the fixed count must fall with
        // it.
        tabs.removeAllPages();
        QCOMPARE(tabs.count(), 0);
        QCOMPARE(tabs.fixedPageCount(), 0);
    }

    void fixedTabDoesNotDrag()
    {
        MyTabWidget tabs;
        tabs.appendPage(page("Information"));
        tabs.setTabFixed(0);
        auto *bar = qobject_cast<MyTabBar *>(tabs.tabBar());
        QVERIFY(bar);
        emit bar->beginDragOut(0);
        QCOMPARE(tabs.count(), 1);
        QVERIFY(tabs.findChildren<MyTabPopup *>().isEmpty());
    }

    void popOutAtTheCursorAndDockOnRelease()
    {
        MyTabWidget tabs;
        tabs.resize(644, 602);
        tabs.appendPage(page("Information"));
        tabs.setTabFixed(0);
        QWidget *emulation = page("Emulation", QSize(320, 240));
        tabs.appendPage(emulation);
        tabs.show();
        QCursor::setPos(500, 400);
        // Read back rather than assumed, as the platform may not put the pointer exactly at 500,
        // 400.
        const QPoint cursor = QCursor::pos();
        const QSize size = emulation->size();
        MyTabPopup *popup = tabs.popOutPage(emulation);
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(popup->contentWidget(), emulation);
        QCOMPARE(popup->pos(), cursor - QPoint(10, 10));
        QCOMPARE(popup->size(), size);
        QCOMPARE(popup->windowTitle(), QString("Emulation"));

        QPointer<MyTabPopup> guard(popup);
        // 50 pixels left of and above the bar's corner is outside it, so the popup stays open; the
        // bar's centre then docks it.
        emit popup->dragRelease(tabs.tabBar()->mapToGlobal(QPoint(-50, -50)));
        QVERIFY(popup->isVisible());
        emit popup->dragRelease(tabs.tabBar()->mapToGlobal(tabs.tabBar()->rect().center()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QCOMPARE(tabs.count(), 2);
        QCOMPARE(tabs.widget(1), emulation);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(tabs.tabText(1), QString("Emulation"));
    }

    void closingThePopupDocksThePage()
    {
        MyTabWidget tabs;
        tabs.appendPage(page("Information"));
        QPointer<QWidget> emulation = page("Emulation");
        tabs.appendPage(emulation);
        tabs.appendPage(page("Third"));
        tabs.show();
        MyTabPopup *popup = tabs.popOutPage(emulation);
        QPointer<MyTabPopup> guard(popup);
        popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(!emulation.isNull());
        QCOMPARE(tabs.count(), 3);
        // Docking appends: the page left index 1, "Third" moved down into it, and the page returns
        // at index 2.
        QCOMPARE(tabs.widget(2), emulation.data());
        QCOMPARE(tabs.currentIndex(), 2);
    }

    void dragPicture()
    {
        std::unique_ptr<QWidget> p(page("Emulation", QSize(620, 400)));
        QPalette palette = p->palette();
        palette.setColor(QPalette::Window, Qt::green);
        p->setPalette(palette);
        p->setAutoFillBackground(true);
        const QImage picture = MyTabWidget::dragPicture(p.get()).toImage();
        // The picture is larger than the page: 620 + 2 wide and 400 + 31 high. The pixels checked
        // below show a black edge, white above the page and the page's own green inside.
        QCOMPARE(picture.size(), QSize(622, 431));
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(300, 2)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(300, 200)), QColor(Qt::green));
        QCOMPARE(QColor(picture.pixel(621, 430)), QColor(Qt::black));
    }
};

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
