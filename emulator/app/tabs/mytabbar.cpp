/*
 * A left press arms the bar, the first move beyond its contents announces the current tab, and a
 * release the bar posts to itself disarms it for the next press.
 */
#include "emulator/app/tabs/mytabbar.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

MyTabBar::MyTabBar(QWidget *parent) : QTabBar(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void MyTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && currentIndex() >= 0) pressed = true;
}

void MyTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    if (!pressed || event->buttons() == Qt::NoButton || draggingOut) return;
    if (contentsRect().contains(event->pos())) return;
    // Set before the signal, because a receiver that runs an event loop can let further moves in
    // here while it works.
    draggingOut = true;
    emit beginDragOut(currentIndex());
    // Ends the bar's own handling of the press.
    const QPoint at = mapFromGlobal(QCursor::pos());
    QApplication::postEvent(
        this, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

void MyTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    pressed = false;
    draggingOut = false;
}
