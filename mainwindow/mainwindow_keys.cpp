// The canvas's keys, context menus and hover cursor: the main window watches
// the canvas label_Show, the page list tableView_Page and the scroll area
// around the canvas.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/prompts.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/pagelist.h"
#include "project/projectstate.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTableView>
#include <memory>

namespace {

const QString canvasName = QStringLiteral("label_Show");
const QString frameName = QStringLiteral("select_frame");
const QString pasteAreaName = QStringLiteral("Paste_area");
constexpr int gripSize = 9;

// One arrow step on one axis: -1 toward the origin, +1 away from it, held
// inside the page (the start when the widget is larger than the page).
// False when a step toward the origin is already there.
bool stepAxis(int &position, int size, int pageSize, int step)
{
    if (step < 0) {
        if (position <= 0) return false;
        --position;
        return true;
    }
    ++position;
    if (position + size > pageSize) position = std::max(0, pageSize - size);
    return true;
}

} // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    notePointer(watched, event);
    if (currentPageIndex < 0) return QMainWindow::eventFilter(watched, event);
    const bool keyPress = event->type() == QEvent::KeyPress;
    if (QLabel *current = currentWidgetLabel) {
        const QString name = current->objectName();
        // The view would scroll away from a widget being moved by the keys.
        if (watched == ui->scrollArea && name != canvasName && keyPress) return true;
        if (name != canvasName && name != pasteAreaName) {
            if (isWidgetLocked(name)) return false;
            // Keys on the page list browse the pages; they move nothing.
            if (keyPress && watched == ui->label_Show) moveByArrowKey(name, static_cast<QKeyEvent *>(event)->key());
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        if (watched == ui->tableView_Page) {
            runPageMenu();
            return QMainWindow::eventFilter(watched, event);
        }
        if (watched == ui->label_Show) {
            leaveCreationMode();
            clearSelection();
            refreshSelectionHighlight();
            return false;
        }
    }
    updateHoverCursor();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}

void MainWindow::moveByArrowKey(const QString &name, int key)
{
    QLabel *label = currentWidgetLabel;
    if (!label) return;
    const QRect before = label->geometry();
    int x = before.x(), y = before.y();
    const int w = before.width(), h = before.height();
    const int pageW = ui->label_Show->width(), pageH = ui->label_Show->height();
    bool moved = false;
    switch (key) {
    case Qt::Key_Left: moved = stepAxis(x, w, pageW, -1); break;
    case Qt::Key_Up: moved = stepAxis(y, h, pageH, -1); break;
    case Qt::Key_Right: moved = stepAxis(x, w, pageW, 1); break;
    case Qt::Key_Down: moved = stepAxis(y, h, pageH, 1); break;
    default: break;
    }
    if (!moved) return;
    dragWidgetX = x;
    dragWidgetY = y;
    if (name == frameName) {
        if (selectFrame) selectFrame->setGeometry(x, y, w, h);
        moveSelection(x - before.x(), y - before.y());
    } else {
        label->setGeometry(x, y, w, h);
        storeWidgetPosition(name);
        commitWidgetLine(name, pageLines);
    }
    // Also after a press held at the right or bottom edge.
    savePageSnapshot(currentPageIndex);
}

void MainWindow::runPageMenu()
{
    leaveCreationMode();
    const bool older = isOlderEdition();
    static const char *const newerKeys[] = {QT_TR_NOOP("NewPage"), QT_TR_NOOP("ClonePage"), QT_TR_NOOP("CleanPage"),
                                            QT_TR_NOOP("DeletePage")};
    static const char *const olderKeys[] = {"NewPage", "ClonePage", "ClearPage", "DeletePage"};
    QStringList keys;
    auto menu = std::make_unique<QMenu>();
    QList<QAction *> actions;
    for (int i = 0; i < 4; ++i) {
        const char *key = older ? olderKeys[i] : newerKeys[i];
        keys << QString::fromLatin1(key);
        // The older edition shows its keys untranslated.
        auto *action = new QAction(older ? keys.last() : tr(key), menu.get());
        action->setData(keys.last());
        action->setWhatsThis(keys.last());
        actions << action;
    }
    for (int i = 0; i < 3; ++i) menu->addAction(actions.at(i));
    const int row = ui->tableView_Page->currentIndex().row();
    const int shown = row < 0 ? 0 : row;
    showPage(shown);
    // Only the last page can be deleted, never page 0.
    if (!pageList.isEmpty() && splitPageListEntry(pageList.last()).pageNumber == shown && row > 0)
        menu->addAction(actions.at(3));
    QAction *chosen = prompts().execMenu(*menu, QCursor::pos());
    if (!chosen || currentPageIndex < 0) return;
    const QString key = chosen->data().toString();
    if (key == keys.at(0)) newPage();
    else if (key == keys.at(1)) clonePage();
    else if (key == keys.at(2)) cleanPage();
    else if (key == keys.at(3)) deletePage();
}

void MainWindow::notePointer(QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        pointerGlobal = static_cast<const QMouseEvent *>(event)->globalPos();
        pointerKnown = true;
        break;
    case QEvent::Enter:
        pointerGlobal = static_cast<const QEnterEvent *>(event)->globalPos();
        pointerKnown = true;
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            pointerGlobal = widget->mapToGlobal(static_cast<const QHoverEvent *>(event)->pos());
            pointerKnown = true;
        }
        break;
    case QEvent::ContextMenu:
        pointerGlobal = static_cast<const QContextMenuEvent *>(event)->globalPos();
        pointerKnown = true;
        break;
    // Gone from the canvas or its scroll area: over no widget of the page.
    case QEvent::Leave:
    case QEvent::HoverLeave:
        if (watched != ui->tableView_Page) pointerKnown = false;
        break;
    default: break;
    }
}

void MainWindow::updateHoverCursor()
{
    QLabel *current = currentWidgetLabel;
    if (!current || creationPending != 0 || layoutMode != 0) return;
    const QPoint c = pointerGlobal - ui->label_Show->mapToGlobal(QPoint(0, 0));
    const QRect r = current->geometry();
    // Where no event placed the pointer it is over none of the page's widgets.
    const bool inside =
        pointerKnown && r.x() < c.x() && c.x() < r.x() + r.width() && r.y() < c.y() && c.y() < r.y() + r.height();
    const bool grip =
        inside && c.x() > r.x() + r.width() - (gripSize + 1) && c.y() > r.y() + r.height() - (gripSize + 1);
    const int mode = grip ? 1 : inside ? 2 : 0;
    if (cursorMode == mode) return;
    setCursor(grip ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    cursorMode = mode;
}
