#pragma once
// The window of a page dragged out of a MyTabWidget.

#include <QDialog>

class MyTabPopup : public QDialog {
    Q_OBJECT

public:
    explicit MyTabPopup(QWidget *parent = nullptr);

    void setContentWidget(QWidget *page);
    QWidget *contentWidget() const { return content; }

signals:
    // A left-button release in the window or on its title bar.
    void dragRelease(QPoint globalPos);
    void closeEmulation();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *content = nullptr;
};
