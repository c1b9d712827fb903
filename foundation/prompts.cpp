/*
 * Passes modal questions through one replaceable object. Callers fetch it from prompts() at the
 * time of asking, and the Qt versions block in a nested event loop until the user answers. A
 * cancelled question comes back as an empty or invalid value, or a null action, so callers test
 * the result itself.
 */
#include "foundation/prompts.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

namespace {
// Borrowed pointer: whoever installs an object keeps it alive until another one, or null, replaces
// it.
Prompts *installed = nullptr;
}

Prompts &prompts()
{
    // Built on the first call and kept afterwards, so setPrompts(nullptr) always has something to
    // fall back on.
    static QtPrompts qtPrompts;
    return installed ? *installed : qtPrompts;
}

void setPrompts(Prompts *p)
{
    installed = p;
}

QAction *addMenuItem(QMenu &menu, const QString &text, const QVariant &data)
{
    QAction *action = menu.addAction(text);
    action->setData(data);
    return action;
}

QAction *QtPrompts::execMenu(QMenu &menu, const QPoint &pos)
{
    return menu.exec(pos);
}

QString QtPrompts::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList QtPrompts::openFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtPrompts::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor QtPrompts::chooseColor(const QColor &initial, QWidget *parent, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title, QColorDialog::DontUseNativeDialog);
}

QMessageBox::StandardButton QtPrompts::messageBox(const MessageBoxRequest &request)
{
    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent);
    box.setTextFormat(request.textFormat);
    if (!request.styleSheet.isEmpty()) box.setStyleSheet(request.styleSheet);
    for (const auto &button : request.buttons) {
        QPushButton *b = box.addButton(button.first);
        if (!button.second.isEmpty()) b->setText(button.second);
    }
    // Must follow the loop above: QMessageBox looks the default and escape buttons up among those
    // already added.
    if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
    if (request.escapeButton != QMessageBox::NoButton) box.setEscapeButton(request.escapeButton);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // No button was recorded, so the request's escape answer stands in, NoButton if it named none.
    if (!clicked) return request.escapeButton;
    // Maps back to the standard code, so a changed caption does not alter the result.
    return box.standardButton(clicked);
}
