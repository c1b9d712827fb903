/*
 * Moves pages between tabs and windows of their own. A drag leaving the bar comes in through
 * onBeginDragOut, and once the drag object is gone onDragFinished hands a page dropped elsewhere
 * to popOutPage. The popup's signals lead back through onDragRelease or onPopupDone, which both
 * dock the page with appendPage. closeTab and onBeginDragOut consult fixedPages and leave its
 * pages alone, while removePage and removeAllPages do not.
 */
#include "emulator/app/tabs/mytabwidget.h"

#include "emulator/app/tabs/mytabbar.h"
#include "emulator/app/tabs/mytabpopup.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

MyTabWidget::MyTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    installTabBar();
}

void MyTabWidget::installTabBar()
{
    // Qt requires the bar to be in place before the first tab is added, so this runs in the
    // constructor.
    auto *bar = new MyTabBar(this);
    setTabBar(bar);
    connect(bar, &QTabBar::tabCloseRequested, this, &MyTabWidget::closeTab);
    connect(bar, &MyTabBar::beginDragOut, this, &MyTabWidget::onBeginDragOut);
}

int MyTabWidget::appendPage(QWidget *page)
{
    if (!page) return -1;
    page->setAttribute(Qt::WA_DeleteOnClose);
    const int index = addTab(page, page->windowTitle());
    setCurrentIndex(index);
    return index;
}

void MyTabWidget::setTabFixed(int index)
{
    QWidget *page = isValidIndex(index) ? widget(index) : nullptr;
    if (!page || fixedPages.contains(page)) return;
    fixedPages.append(page);
    tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
}

void MyTabWidget::setPageFixed(QWidget *page)
{
    if (page) setTabFixed(indexOf(page));
}

void MyTabWidget::addFixedPage(QWidget *page)
{
    if (page) setTabFixed(appendPage(page));
}

void MyTabWidget::closeTab(int index)
{
    QWidget *page = isValidIndex(index) ? widget(index) : nullptr;
    if (!page || fixedPages.contains(page)) return;
    // removeTab only takes the page out of the tabs; it is close() that deletes it, through
    // WA_DeleteOnClose.
    removeTab(index);
    page->close();
}

void MyTabWidget::closePage(QWidget *page)
{
    if (page) closeTab(indexOf(page));
}

void MyTabWidget::closeCurrentTab()
{
    closeTab(currentIndex());
}

void MyTabWidget::closeAllTabs()
{
    // Runs downwards so that a removal does not shift the tabs still to be visited. With tabs 0 to
    // 2 and tab 0 fixed, it closes 2, then 1, and leaves 0.
    for (int i = count() - 1; i >= 0; --i) closeTab(i);
}

void MyTabWidget::removePage(QWidget *page)
{
    if (page && indexOf(page) >= 0) removeTab(indexOf(page));
}

void MyTabWidget::removeAllPages()
{
    while (count() > 0) {
        QWidget *page = widget(0);
        removeTab(0);
        if (page) page->close();
    }
    fixedPages.clear();
}

bool MyTabWidget::isValidIndex(int index) const
{
    return index >= 0 && index < count();
}

bool MyTabWidget::containsPage(QWidget *page) const
{
    return page && indexOf(page) >= 0;
}

QPixmap MyTabWidget::dragPicture(QWidget *page)
{
    // Room for the title band and a one-pixel outline: a 200 x 100 page gives 202 x 131, with the
    // page at x 1..200 and y 30..129.
    QPixmap picture(page->width() + 2, page->height() + 31);
    picture.fill(Qt::transparent);
    {
        // The block ends this painter before render() paints, since a pixmap takes one painter at
        // a time.
        QPainter painter;
        if (painter.begin(&picture)) {
            painter.fillRect(0, 0, picture.width(), 30, Qt::white);
            painter.drawText(QRect(0, 0, picture.width(), 30), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("  ") + page->windowTitle());
            painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
        }
    }
    page->render(&picture, QPoint(1, 30), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

void MyTabWidget::onBeginDragOut(int index)
{
    QWidget *page = isValidIndex(index) ? widget(index) : nullptr;
    if (!page || fixedPages.contains(page)) return;
    auto *drag = new QDrag(tabBar());
    drag->setMimeData(new QMimeData);
    drag->setPixmap(dragPicture(page));
    drag->setHotSpot(QPoint(10, 0));
    // The page may be deleted while the drag runs; the guard is then null and nothing is popped
    // out.
    QPointer<QWidget> guarded(page);
    connect(drag, &QObject::destroyed, this, [this, guarded] {
        if (guarded) onDragFinished(guarded);
    });
    drag->exec(Qt::MoveAction);
}

void MyTabWidget::onDragFinished(QWidget *page)
{
    const QPoint at = tabBar()->mapFromGlobal(QCursor::pos());
    if (!tabBar()->contentsRect().contains(at)) popOutPage(page);
}

MyTabPopup *MyTabWidget::popOutPage(QWidget *page)
{
    if (page) removePage(page);
    auto *popup = new MyTabPopup(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setContentWidget(page);
    if (page) {
        popup->setWindowTitle(page->windowTitle());
        popup->resize(page->size());
    }
    popup->move(QCursor::pos() - QPoint(10, 10));
    connect(popup, &MyTabPopup::dragRelease, this,
            [this, popup](QPoint globalPos) { onDragRelease(popup, globalPos); });
    connect(popup, &MyTabPopup::closeEmulation, this, [this, popup] { onPopupDone(popup); });
    popup->show();
    // A page hidden while it was in the tabs would not appear just because its window does.
    if (page) page->show();
    popup->activateWindow();
    popup->setFocus();
    return popup;
}

void MyTabWidget::onDragRelease(MyTabPopup *popup, const QPoint &globalPos)
{
    if (!tabBar()->contentsRect().contains(tabBar()->mapFromGlobal(globalPos))) return;
    // The order matters: docking takes the page out of the popup, which deletes itself on closing,
    // and disconnecting keeps that close from docking the page a second time through onPopupDone.
    appendPage(popup->contentWidget());
    popup->disconnect();
    disconnect(popup, nullptr, this, nullptr);
    popup->close();
}

void MyTabWidget::onPopupDone(MyTabPopup *popup)
{
    // Runs inside the popup's close event, so the page must leave before the window is deleted,
    // and no further close is needed.
    appendPage(popup->contentWidget());
    popup->disconnect();
    disconnect(popup, nullptr, this, nullptr);
}

void MyTabWidget::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    // Covers pages added with addTab directly, which did not pass through appendPage.
    for (int i = 0; i < count(); ++i)
        if (widget(i)) widget(i)->setAttribute(Qt::WA_DeleteOnClose);
}
