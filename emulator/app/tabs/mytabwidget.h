#pragma once
// A tab widget whose pages can be dragged out into windows of their own and
// docked back (closing the window, or releasing it over the tab bar). Fixed
// pages never leave by dragging and cannot be closed.

#include <QList>
#include <QPixmap>
#include <QTabWidget>

class MyTabPopup;

class MyTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit MyTabWidget(QWidget *parent = nullptr);

    void installTabBar();
    // -1 for no page; else the new, current tab under the page's window title.
    int appendPage(QWidget *page);
    void setTabFixed(int index);
    void setPageFixed(QWidget *page);
    void addFixedPage(QWidget *page);
    void closeTab(int index);
    void closePage(QWidget *page);
    void closeCurrentTab();
    void closeAllTabs();
    void removePage(QWidget *page);
    void removeAllPages();
    bool isValidIndex(int index) const;
    bool containsPage(QWidget *page) const;
    bool isPageFixed(QWidget *page) const { return fixedPages.contains(page); }
    int fixedPageCount() const { return fixedPages.size(); }
    // Into a new window of the page's size at the cursor - (10, 10).
    MyTabPopup *popOutPage(QWidget *page);
    // The drag picture: a 30-pixel white title band, the page below, an outline.
    static QPixmap dragPicture(QWidget *page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QWidget *> fixedPages;

    void onBeginDragOut(int index);
    void onDragFinished(QWidget *page);
    void onDragRelease(MyTabPopup *popup, const QPoint &globalPos);
    void onPopupDone(MyTabPopup *popup);
};
