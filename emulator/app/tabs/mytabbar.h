#pragma once
// A tab bar that reports when a press on a tab is dragged out of the bar.

#include <QTabBar>

class MyTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit MyTabBar(QWidget *parent = nullptr);

signals:
    // Once per press, at the first move outside the bar's contents.
    void beginDragOut(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool pressed = false;
    bool draggingOut = false;
};
