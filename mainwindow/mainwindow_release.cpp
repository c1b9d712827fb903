// Mouse release over the design canvas: it ends the gesture the press began
// (placing a widget, an area tool's rectangle, a rubber band, a move or
// resize) and records the change as a design snapshot.
#include "mainwindow/mainwindow.h"

#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

namespace {

// Hands a mouse release to the handler that the mode flags pick. A pending creation wins over
// layout mode, and both return early, while a rubber band is ended and the canvas drag is then
// ended as well. The handlers combine the release point with press values kept in shared state,
// such as newWidgetRect and layoutAreaX, and reset their step or drag flag, so a later release
// without a press does nothing. Positions here are in canvas pixels, and selection results come
// back in design units.
const QString canvasName = QStringLiteral("label_Show");
const QString frameName = QStringLiteral("select_frame");
constexpr int minimumSide = 20;

} // namespace

void MainWindow::mouseReleaseEvent(QMouseEvent *)
{
    if (currentPageIndex < 0 || editorBusy) return;
    const QPoint release = cursorOnCanvas(ui->label_Show);
    if (creationPending == 1) {
        endCreationDrag(release);
        return;
    }
    if (layoutMode == 1) {
        endAreaDrag(release);
        return;
    }
    if (rubberBandActive == 1) endRubberBand(release);
    endCanvasDrag();
}

void MainWindow::endCreationDrag(const QPoint &release)
{
    if (creationStep != 1) return;
    if (selectFrame) selectFrame->hide();
    newWidgetRect.setWidth(release.x() - newWidgetRect.x());
    newWidgetRect.setHeight(release.y() - newWidgetRect.y());
    const QLabel *canvas = ui->label_Show;
    // A press left of or above the page would give the line a negative
    // corner, which the kinds' readers take back without its sign.
    const bool outside = release.y() > canvas->height() - 1 || release.x() > canvas->width() - 1
                         || newWidgetRect.x() < 0 || newWidgetRect.y() < 0;
    // Only creationStep goes back to 0 here; creationPending is left alone, so the kind stays
    // pending after the warning.
    if (outside) {
        showBlueMessage(tr("The focus is out of the effective range"), tr("Warning"));
        creationStep = 0;
        return;
    }
    // A drag up or left creates nothing: a press at x 100 and a release at x 90 give width -10.
    // Only a release exactly on the press point, 0 by 0, counts as a click; 0 by 5 is dropped.
    if (newWidgetRect.width() <= 0 || newWidgetRect.height() <= 0) {
        creationStep = 0;
        if (newWidgetRect.width() == 0 && newWidgetRect.height() == 0) endCreationClick(newWidgetRect.topLeft());
        return;
    }
    // Runs after the sign check, so only real drags are enlarged: 12 by 45 becomes 20 by 45.
    if (newWidgetRect.width() < minimumSide) newWidgetRect.setWidth(minimumSide);
    if (newWidgetRect.height() < minimumSide) newWidgetRect.setHeight(minimumSide);
    createPendingWidget(QString(pendingKindCaption));
    for (const QString &line : qAsConst(pageLines)) appendLog(QStringLiteral("list:") + line);
    skipNextSnapshot = 0;
    fillWidgetList(pageLines);
    showWidgetParameters(currentWidgetLabel ? currentWidgetLabel->objectName() : QString());
    creationStep = 0;
}

void MainWindow::endCreationClick(const QPoint &press)
{
    // childAt gives null over bare canvas and the cast passes null on, so such a click keeps the
    // creation mode.
    auto *label = qobject_cast<QLabel *>(ui->label_Show->childAt(press));
    if (!label || !kindOfName(label->objectName())) return;
    // The old highlight must go while currentWidgetLabel still points to the old widget.
    if (currentWidgetLabel && currentWidgetLabel != ui->label_Show) highlightCurrentWidget(0);
    leaveCreationMode();
    selectPressedWidget(label);
}

void MainWindow::endAreaDrag(const QPoint &release)
{
    if (layoutDragActive != 1) return;
    if (selectFrame) selectFrame->hide();
    // The press point stays the corner: a drag up or left acts on nothing.
    layoutAreaW = release.x() - layoutAreaX;
    layoutAreaH = release.y() - layoutAreaY;
    if (layoutAreaW >= 1 && layoutAreaH >= 1) {
        if (alignMode == 8) layoutEquidistantHorizontal();
        else if (alignMode == 9) layoutEquidistantVertical();
        else reapplyGeometry();
    }
    layoutDragActive = 0;
    savePageSnapshot(currentPageIndex);
}

void MainWindow::endRubberBand(const QPoint &release)
{
    if (selectFrame) selectFrame->raise();
    // Sizes are taken before the corner moves. A press at (200,150) and a release at (120,90) give
    // 80 by 60, then the corner becomes (120,90).
    layoutAreaW = std::abs(release.x() - layoutAreaX);
    layoutAreaH = std::abs(release.y() - layoutAreaY);
    // A band that is flat in either direction leaves the copy list and the selected flags
    // untouched.
    if (layoutAreaW == 0 || layoutAreaH == 0) {
        rubberBandActive = 0;
        return;
    }
    layoutAreaX = std::min(layoutAreaX, release.x());
    layoutAreaY = std::min(layoutAreaY, release.y());
    copyList.clear();
    selectWidgetsInRect();
    refreshSelectionHighlight();
    const auto frame = [] {
        return designToCanvas(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH));
    };
    if (selectionCount == 0) {
        if (selectFrame) selectFrame->hide();
    } else if (selectionCount == 1) {
        if (selectFrame) {
            selectFrame->hide();
            selectFrame->setObjectName(QStringLiteral("null"));
        }
        pendingKindCaption.clear();
        clickWidget();
        selectionAreaSet = 1;
        if (selectFrame) {
            selectFrame->setGeometry(frame());
            selectFrame->setObjectName(frameName);
        }
        pendingKindCaption.clear();
    } else {
        selectionAreaSet = 1;
        if (selectFrame) {
            selectFrame->setGeometry(frame());
            selectFrame->setObjectName(frameName);
            // The frame stands in as the current widget for the group, so endCanvasDrag does not
            // return early and can record a change to it.
            currentWidgetLabel = selectFrame.data();
        }
        fillSelectAreaParaTable();
        pendingKindCaption.clear();
    }
    rubberBandActive = 0;
}

void MainWindow::endCanvasDrag()
{
    if (cursorMode != 0) {
        setCursor(Qt::ArrowCursor);
        cursorMode = 0;
    }
    if (!currentWidgetLabel || currentWidgetLabel->objectName() == canvasName) return;
    // The flag is cleared as it is used, so one changed drag gives one snapshot.
    if (dragModified == 1) {
        dragModified = 0;
        savePageSnapshot(currentPageIndex);
    }
}
