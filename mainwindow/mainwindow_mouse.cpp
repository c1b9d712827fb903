// Mouse press and move over the design canvas: the press starts a gesture
// (placing, layout area, rubber band, move or resize) and every move carries
// it one step, at once into the labels, records and page lines.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/toolbarrows.h"
#include "mainwindow/zoom.h"
#include "project/pagerows.h"
#include "project/projectstate.h"

#include <QMouseEvent>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace {

// A press picks one gesture by setting shared state (creationStep, layoutDragActive,
// rubberBandActive or resizeMode), and a move tests that state in the same order and carries on
// the first gesture that applies. The press also records where the cursor stands relative to the
// label, so a later move works out the new place from the press values instead of adding up small
// steps. Dragged labels stay in canvas pixels; the records and page lines are brought up to date
// by the storing and committing calls at the end of a move.
const QString canvasName = QStringLiteral("label_Show");
const QString frameName = QStringLiteral("select_frame");
const QString areaStyle = QStringLiteral("background-color: rgba(255, 255, 160, 0);border: 2px solid gray");
// Until the first move sets a real extent, an area counts as 25 by 25, so a press without a drag
// still leaves a usable size.
constexpr int startSize = 25;
constexpr int gripSize = 9;
constexpr int minimumSide = 20;

bool isPanelName(const QString &name)
{
    static const QSet<QString> panels{"centralwidget",
                                      "tabWidget",
                                      "tab",
                                      "textEdit",
                                      "widget",
                                      "scrollArea",
                                      "qt_scrollarea_viewport",
                                      "scrollAreaWidgetContents",
                                      "widget_page",
                                      "tableView_Page",
                                      "widget_para",
                                      "tableView_Para",
                                      "tableView_Wdg",
                                      "toolBar",
                                      "statusbar"};
    // In the older edition a press on this name falls through to the general branch of the press,
    // which drops the current widget instead of showing the page.
    if (name == QLatin1String("frame")) return !isOlderEdition();
    // The tool bar's rows below its first are the tool bar too.
    if (name.startsWith(QLatin1String("toolBar") + ToolBarRows::rowNameInfix())) return true;
    return panels.contains(name);
}

// A rectangle from a press point by a signed extent: shown only while both
// sides are positive.
void showAreaFrame(QLabel *frame, const QRect &area)
{
    if (!frame) return;
    // Only the display is suppressed here: a press at x 200 with the cursor at 150 gives a width
    // of -50, which hides the frame while the caller's variables keep the negative extent.
    if (area.width() > 0 && area.height() > 0) {
        frame->setGeometry(area);
        frame->show();
    } else {
        frame->hide();
    }
}

} // namespace

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // A negative page index means that no project is open, so there is no page record to work on.
    if (currentPageIndex < 0 || editorBusy) return;
    QLabel *canvas = ui->label_Show;
    auto showPage = [&] {
        currentPageRecord.W = canvasToDesign(canvas->width());
        currentPageRecord.H = canvasToDesign(canvas->height());
        fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
        currentWidgetLabel = canvas;
    };
    // The press point stays the fixed corner of the area; later moves change only the extent.
    auto startArea = [&](const QPoint &cursor) {
        layoutAreaX = cursor.x();
        layoutAreaY = cursor.y();
        layoutDragActive = 1;
        layoutAreaW = startSize;
        layoutAreaH = startSize;
        if (selectFrame) {
            selectFrame->setText(QString());
            selectFrame->setStyleSheet(areaStyle);
        }
    };

    // Handled before the gesture tests, so a right press starts no gesture even while a placing or
    // a layout area is waiting for one.
    if (event->button() == Qt::RightButton) {
        if (!currentWidgetLabel) return;
        if (currentWidgetLabel != canvas) highlightCurrentWidget(0);
        currentWidgetLabel = nullptr;
        showPage();
        return;
    }

    const QPoint at = event->pos();
    QWidget *child = childAt(at);
    const QString name = child ? child->objectName() : QString();
    if (name.isEmpty()) return;
    appendLog(QStringLiteral("objNameStr: ") + name);
    // Two coordinate systems are in use from here: "at" is relative to the window, as childAt
    // needs it, while "cursor" is relative to the canvas, like the positions of the labels on it.
    const QPoint cursor = cursorOnCanvas(canvas);

    if (creationPending == 1) {
        newWidgetRect = QRect(cursor.x(), cursor.y(), startSize, startSize);
        // Moves are ignored during placing until this is 1, so the rectangle cannot grow before
        // its corner is set.
        creationStep = 1;
        if (selectFrame) selectFrame->setStyleSheet(normalWidgetStyle);
        return;
    }
    if (layoutMode == 1) {
        startArea(cursor);
        return;
    }
    if (name == canvasName) {
        fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
        // The highlight comes off while currentWidgetLabel still points at the old widget: the
        // call is passed no label, so the pointer may change only afterwards.
        if (currentWidgetLabel && currentWidgetLabel != canvas) highlightCurrentWidget(0);
        currentWidgetLabel = qobject_cast<QLabel *>(child);
        selectWidgetRow(QStringLiteral("Page"));
        leaveCreationMode();
        rubberBandActive = 1;
        startArea(cursor);
        return;
    }
    if (isPanelName(name)) {
        if (!currentWidgetLabel) return;
        if (currentWidgetLabel != canvas) highlightCurrentWidget(0);
        showPage();
        return;
    }

    if (currentWidgetLabel) {
        // The page has no highlight to take off.
        if (currentWidgetLabel != canvas) highlightCurrentWidget(0);
        currentWidgetLabel = nullptr;
    }
    // The selection frame is the exception because a press on it begins dragging the existing
    // selection.
    if (name != frameName) leaveCreationMode();
    QLabel *label = qobject_cast<QLabel *>(child);
    if (!label) return;
    currentWidgetLabel = label;
    const QPoint page = at - ui->frame->pos() - canvas->pos();
    dragWidgetX = label->x();
    dragWidgetY = label->y();
    dragWidgetW = label->width();
    dragWidgetH = label->height();
    // Distance from the cursor to the label's right edge, kept so that the edge does not jump to
    // the cursor. With a label at x 100, 50 wide, and a press at 145 this is 5; moving to 165
    // gives a width of 165 - 100 + 5 = 70, the same 20 pixels the cursor went.
    pressToRight = dragWidgetX + dragWidgetW - page.x();
    pressToBottom = dragWidgetY + dragWidgetH - page.y();
    // This mixes window and canvas coordinates on purpose: the canvas's place in the window is
    // part of the offset and cancels out in the move. A press at 420 on a label at x 100 stores
    // 320, and a move to 430 puts the label at 110.
    pressOffsetX = at.x() - label->x();
    pressOffsetY = at.y() - label->y();
    // The frame can only be moved, and it skips selectPressedWidget, which would drop the
    // selection it stands for.
    if (name == frameName) {
        resizeMode = 0;
        return;
    }
    // Both distances must fit, so only the bottom right corner resizes. A label whose right edge
    // is at 150 is gripped from x 141 on, provided the cursor is also within 9 pixels of the
    // bottom edge.
    resizeMode =
        dragWidgetX + dragWidgetW - cursor.x() <= gripSize && dragWidgetY + dragWidgetH - cursor.y() <= gripSize;
    selectPressedWidget(label);
}

void MainWindow::selectPressedWidget(QLabel *label)
{
    currentWidgetLabel = label;
    dropOtherSelection();
    // Zeroed before the parameters are shown, so the test below sees only what that call counted.
    selectionCount = 0;
    showWidgetParameters(label->objectName());
    if (selectionCount > 0) selectOneWidget(label);
    highlightCurrentWidget(1);
}

void MainWindow::selectOneWidget(QLabel *label)
{
    // The selection area is held in design units, while the frame below takes the label's canvas
    // geometry unchanged.
    const QRect design = canvasToDesign(label->geometry());
    selectionAreaX = design.x();
    selectionAreaY = design.y();
    selectionAreaW = design.width();
    selectionAreaH = design.height();
    selectionAreaSet = 1;
    if (selectFrame) {
        selectFrame->setGeometry(label->geometry());
        // The press handler recognises the frame by this object name, so without it a press there
        // would be treated as one on an ordinary widget.
        selectFrame->setObjectName(frameName);
    }
    pendingKindCaption.clear();
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (currentPageIndex < 0 || editorBusy) return;
    QLabel *canvas = ui->label_Show;
    const QPoint cursor = cursorOnCanvas(canvas);

    if (creationPending == 1) {
        if (creationStep != 1) return;
        newWidgetRect.setWidth(cursor.x() - newWidgetRect.x());
        newWidgetRect.setHeight(cursor.y() - newWidgetRect.y());
        showAreaFrame(selectFrame, newWidgetRect);
        return;
    }
    if (layoutMode == 1) {
        if (layoutDragActive != 1) return;
        layoutAreaW = cursor.x() - layoutAreaX;
        layoutAreaH = cursor.y() - layoutAreaY;
        showAreaFrame(selectFrame, QRect(layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH));
        return;
    }
    if (rubberBandActive == 1) {
        // Unlike the layout area, the band may be drawn in any direction: a press at 200 and a
        // cursor at 150 show a frame from 150, 50 wide. layoutAreaX and layoutAreaY keep the press
        // point, not the frame's left and top.
        layoutAreaW = std::abs(cursor.x() - layoutAreaX);
        layoutAreaH = std::abs(cursor.y() - layoutAreaY);
        showAreaFrame(selectFrame, QRect(std::min(layoutAreaX, cursor.x()), std::min(layoutAreaY, cursor.y()),
                                         layoutAreaW, layoutAreaH));
        return;
    }

    QLabel *label = currentWidgetLabel;
    if (!label || label == canvas) return;
    const QString name = label->objectName();
    if (name == canvasName || isWidgetLocked(name)) return;

    if (resizeMode == 0) {
        // Taken before the move, because the widgets of a selection are shifted by the distance
        // the frame really went after clamping, not by the cursor's distance.
        const QPoint before = label->pos();
        QPoint to = event->pos() - QPoint(pressOffsetX, pressOffsetY);
        to.setX(std::max(0, to.x()));
        to.setY(std::max(0, to.y()));
        // On a canvas 800 wide, a label 100 wide asked to go to 750 stops at 700. The inner
        // maximum keeps a label wider than the canvas at 0 instead of a negative position.
        if (to.x() + label->width() > canvas->width()) to.setX(std::max(0, canvas->width() - label->width()));
        if (to.y() + label->height() > canvas->height()) to.setY(std::max(0, canvas->height() - label->height()));
        label->move(to);
        label->show();
        dragWidgetX = to.x();
        dragWidgetY = to.y();
        if (name == frameName) {
            moveSelection(to.x() - before.x(), to.y() - before.y());
            if (selectionCount > 0) dragModified = 1;
            return;
        }
        // The editing record takes the new position first, so that the commit after it carries
        // this position into the page lines.
        storeWidgetPosition(name);
        commitWidgetLine(name, pageLines);
        dragModified = 1;
        return;
    }

    const QPoint page = event->pos() - ui->frame->pos() - canvas->pos();
    const int width = std::max(minimumSide, page.x() - dragWidgetX + pressToRight);
    const int height = std::max(minimumSide, page.y() - dragWidgetY + pressToBottom);
    // The canvas edge has the last word, even over the minimum side: the top left corner stays
    // fixed and only the size gives way.
    const int right = std::min(dragWidgetX + width, canvas->width());
    const int bottom = std::min(dragWidgetY + height, canvas->height());
    label->setGeometry(dragWidgetX, dragWidgetY, right - dragWidgetX, bottom - dragWidgetY);
    label->show();
    applyWidgetResize(name);
    commitWidgetLine(name, pageLines);
    dragModified = 1;
}
