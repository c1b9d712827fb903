// Selection on the design canvas: the rubber band, the selected flags and
// their highlight, the current widget from the widget list or a band around
// one widget, and leaving the creation mode.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/paratable.h"
#include "foundation/pictures.h"
#include "foundation/tableview.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/canvaslooks.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

namespace {

// Keeps the canvas selection as one flag per widget slot in the kind's table, next to the shared
// selectionCount and the bounding box selectionAreaX to selectionAreaH. The flags are the source:
// refreshSelectionHighlight turns them into pictures and styles, so they must be set or cleared
// before it runs. The current widget is separate state, held in currentWidgetLabel, and its
// highlight has to be removed before that pointer changes. A click in the widget list first leaves
// the creation mode, then picks the new current widget.
const QString canvasName = QStringLiteral("label_Show");

void showPicture(QLabel *label, const QImage &picture)
{
    // An empty picture leaves the label as it was; otherwise the label takes the picture's size,
    // so the scaled preview decides how much canvas it covers.
    if (picture.width() <= 0) return;
    label->setPixmap(QPixmap::fromImage(picture));
    label->resize(picture.size());
}

// The frame of a selected widget's preview: its lock state; the older
// edition has one frame for all.
int frameModeOf(const WidgetCommon &record)
{
    return isOlderEdition() ? 1 : record.lock;
}

} // namespace

void MainWindow::selectWidgetsInRect()
{
    // The band is in canvas pixels and the lines hold design units, so its corners are converted
    // before comparing. The caller must have made layoutAreaX and layoutAreaY the top left corner,
    // with sizes that are not negative.
    const int left = canvasToDesign(layoutAreaX);
    const int top = canvasToDesign(layoutAreaY);
    const int right = canvasToDesign(layoutAreaX + layoutAreaW);
    const int bottom = canvasToDesign(layoutAreaY + layoutAreaH);
    selectionCount = 0;
    if (pageLines.isEmpty()) return;
    // The bounds start as the band, so a band that hits nothing reports its own area; the first
    // hit replaces them and later hits widen them. Widgets spanning 20 to 60 and 50 to 120 give X
    // 20 and W 100.
    int boundLeft = left, boundTop = top, boundRight = right, boundBottom = bottom;
    for (const QString &line : qAsConst(pageLines)) {
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.label) continue;
        const int x = at.head.X, y = at.head.Y;
        const int r = x + at.head.W, b = y + at.head.H;
        // A cornerSelects kind needs only its top left corner strictly inside; the others must fit
        // whole, edges included. Across a band from 10 to 100, a widget at x 90 with width 50
        // passes by its corner but not whole (140 > 100), and one at x 10 passes whole but not by
        // its corner.
        const bool inside = at.kind->canvas.cornerSelects ? left < x && x < right && top < y && y < bottom
                                                          : left <= x && r <= right && top <= y && b <= bottom;
        if (!inside) continue;
        if (selectionCount == 0) {
            boundLeft = x;
            boundTop = y;
            boundRight = r;
            boundBottom = b;
        } else {
            boundLeft = std::min(boundLeft, x);
            boundTop = std::min(boundTop, y);
            boundRight = std::max(boundRight, r);
            boundBottom = std::max(boundBottom, b);
        }
        at.kind->selected[at.slot] = 1;
        ++selectionCount;
    }
    selectionAreaX = boundLeft;
    selectionAreaY = boundTop;
    selectionAreaW = boundRight - boundLeft;
    selectionAreaH = boundBottom - boundTop;
}

// Clears flags and may rewrite lines, but neither redraws labels nor resets selectionCount;
// callers do that. Lines whose label is gone are cleared too.
void MainWindow::clearSelection()
{
    const bool older = isOlderEdition();
    // Goes by index because a line may be replaced inside the loop.
    for (int i = 0; i < pageLines.size(); ++i) {
        CanvasLine at;
        if (!canvasLineOf(pageLines.at(i), &at)) continue;
        const KindFunctions &f = *at.kind->functions;
        if (!older && f.refreshedLine) {
            // Only a refresh that changed the record rewrites the line.
            const QString refreshed = f.refreshedLine(pageLines.at(i));
            if (!refreshed.isNull() && refreshed != pageLines.at(i)) pageLines[i] = refreshed;
        }
        at.kind->selected[at.slot] = 0;
    }
}

void MainWindow::dropOtherSelection()
{
    // Tests the flags themselves rather than selectionCount, and spares the page a refresh and
    // redraw when none is set.
    if (!anyLineSelected(pageLines)) return;
    clearSelection();
    refreshSelectionHighlight();
}

void MainWindow::refreshSelectionHighlight()
{
    const bool older = isOlderEdition();
    const QString surroundings = lookSurroundings();
    for (const QString &line : qAsConst(pageLines)) {
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.label) continue;
        const CanvasRules &rules = at.kind->canvas;
        const bool selected = at.kind->selected[at.slot] == 1;
        const bool lockedLook = !older && selected && at.head.lock == 2;
        const KindFunctions &f = *at.kind->functions;
        const SelectionLook look{selected, selected ? frameModeOf(at.head) : 0, rules.inSelection};
        // Stays false for a kind without a preview. It is handed over by address so that a label
        // left as it is can still report whether its look had a picture, which the lock style
        // below depends on.
        bool drawn = false;
        // A label that shows this look already is left as it is: only those
        // whose selection or line changed are drawn again.
        if (f.preview && !showsSelectionLook(at.label, line, surroundings, look, &drawn)) {
            const Preview preview = f.preview(PreviewAsk{rules.inSelection, PreviewPurpose::Canvas, &line});
            drawn = preview.drawn;
            if (drawn) {
                QImage shown = designImageToCanvas(preview.image);
                // After scaling, so the frame is 5 canvas pixels at every zoom.
                if (selected) shown = drawSelectionFrame(shown, look.frame);
                showPicture(at.label, shown);
            }
            // Remembered even when nothing was drawn, so the same failed preview is not asked for
            // again until the line or look changes.
            rememberSelectionLook(at.label, line, surroundings, look, drawn);
        }
        // The lock style applies only to selected widgets with lock 2 outside the older edition.
        // StyleAlways kinds get it regardless of a picture, StyleWithoutPreview kinds only when
        // none was drawn.
        const bool styleLocked = lockedLook
                                 && (rules.selectionLocked == LockedLook::StyleAlways
                                     || (!drawn && rules.selectionLocked == LockedLook::StyleWithoutPreview));
        setWidgetStyle(at.label, selected, styleLocked);
    }
}

void MainWindow::highlightCurrentWidget(int on)
{
    QLabel *label = currentWidgetLabel;
    if (!label) return;
    if (on) {
        label->setStyleSheet(selectedWidgetStyle);
        // Lifts the label over its siblings, so overlapping widgets do not cover the highlight.
        label->raise();
        renderWidgetPreview(label->objectName(), 1);
    } else {
        label->setStyleSheet(normalWidgetStyle);
        renderWidgetPreview(label->objectName(), 0);
    }
}

void MainWindow::leaveCreationMode()
{
    setMouseTracking(false);
    if (pasteArea) pasteArea->hide();
    if (selectFrame) {
        selectFrame->setObjectName(QStringLiteral("null"));
        selectFrame->hide();
    }
    rubberBandActive = 0;
    selectionAreaSet = 0;
    // The flags are cleared before the refresh because the refresh reads them; with nothing
    // counted as selected the whole page pass is skipped.
    if (selectionCount > 0) {
        selectionCount = 0;
        clearSelection();
        refreshSelectionHighlight();
    }
    layoutMode = 0;
    layoutDragActive = 0;
    alignMode = 0;
    creationPending = 0;
    creationStep = 0;
    pendingKindCaption.clear();
    if (cursorMode != 0) {
        setCursor(Qt::ArrowCursor);
        cursorMode = 0;
    }
    statusLabel.setText(tr("  Ready..."));
}

// Makes the first flagged line that has a label the current widget and stops there. If no line
// qualifies, currentWidgetLabel stays null.
void MainWindow::clickWidget()
{
    if (currentWidgetLabel) {
        if (currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
        currentWidgetLabel = nullptr;
    }
    // The copy keeps the loop and the line pointer given to the preview valid if a call below
    // changes pageLines.
    const QStringList lines = pageLines;
    for (const QString &line : lines) {
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.label || at.kind->selected[at.slot] != 1) continue;
        const KindFunctions &f = *at.kind->functions;
        QLabel *label = at.label;
        label->setStyleSheet(selectedWidgetStyle);
        const Preview preview =
            f.preview ? f.preview(PreviewAsk{at.kind->canvas.inClick, PreviewPurpose::Canvas, &line}) : Preview();
        // Without a picture there is no frame to show the lock, so the style sheet shows it
        // instead.
        if (preview.drawn)
            showPicture(label, drawSelectionFrame(designImageToCanvas(preview.image), frameModeOf(at.head)));
        else if (!isOlderEdition() && at.head.lock == 2) label->setStyleSheet(lockedWidgetStyle);
        if (f.loadEditRecord) f.loadEditRecord(line);
        currentWidgetLabel = label;
        showWidgetParameters(at.head.objectName);
        return;
    }
}

void MainWindow::on_tableView_Wdg_clicked(const QModelIndex &)
{
    leaveCreationMode();
    if (currentPageIndex < 0) return;
    const int row = ui->tableView_Wdg->currentIndex().row();
    const QString name = widgetModel ? widgetModel->index(row, 0).data(Qt::DisplayRole).toString() : QString();
    appendLog(QStringLiteral("wdg_Name: ") + name);
    // The Page row stands for the canvas itself, so label_Show becomes current and the page's own
    // parameters are shown.
    if (name == QLatin1String("Page")) {
        fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
        if (currentWidgetLabel && currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
        currentWidgetLabel = ui->label_Show;
        return;
    }
    if (currentWidgetLabel) {
        if (currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
        currentWidgetLabel = nullptr;
    }
    dropOtherSelection();
    selectionCount = 0;
    showWidgetParameters(name);
    const WidgetKind *kind = name == canvasName ? nullptr : kindOfName(name);
    // The slot comes from the number in the name and is checked before it indexes the table: with
    // a capacity of 10, slot 10 is refused, as is a slot whose widget no longer exists.
    const int slot = numberInText(name);
    if (!kind || slot < 0 || slot >= kind->capacity || !kind->widgets[slot]) return;
    QLabel *label = kind->widgets[slot].data();
    currentWidgetLabel = label;
    highlightCurrentWidget(1);
    // The count was set to 0 above, so this holds only if a call in between raised it.
    if (selectionCount > 0) selectOneWidget(label);
}

void MainWindow::on_tableView_Page_doubleClicked(const QModelIndex &)
{
    leaveCreationMode();
}
