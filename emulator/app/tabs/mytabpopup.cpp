/*
 * Shows one page in a window of its own and reports left-button releases and the closing, so that
 * the owner can take the page back.
 */
#include "emulator/app/tabs/mytabpopup.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

MyTabPopup::MyTabPopup(QWidget *parent) : QDialog(parent) {}

void MyTabPopup::setContentWidget(QWidget *page)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Window, Qt::white);
    setPalette(p);
    if (!page) return;
    content = page;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

bool MyTabPopup::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) emit dragRelease(mouse->globalPos());
    }
    return QDialog::event(event);
}

void MyTabPopup::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the close, so a receiver still finds the page here and
    // can move it out first.
    emit closeEmulation();
    QDialog::closeEvent(event);
}
