// Equidistant layout: the widgets whose top-left corner lies strictly inside
// the dragged area, ordered along one axis, get evenly spaced coordinates
// between the first and the last of them.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include <QVector>
#include <algorithm>

namespace {

// Spaces widgets evenly along one axis of a dragged area. The menu and button slots only arm area
// tool 8 or 9; the spacing itself runs in layoutEquidistant on the area held in layoutAreaX to
// layoutAreaH. It collects the page lines inside the area as TakingPart entries, sorts them and
// rewrites those between the first and the last. Label, page line and, where it holds the same
// widget, the edit record are updated together, so none of them shows an old place.
struct TakingPart {
    QString line;
    int coordinate;
};

// The slot's canvas label; null for a slot outside the table or a free one.
QLabel *labelOf(const WidgetKind &kind, const QString &objectName)
{
    const int slot = numberInText(objectName);
    return slot >= 0 && slot < kind.capacity ? kind.widgets[slot].data() : nullptr;
}

} // namespace

void MainWindow::on_actionLevel_layout_triggered()
{
    if (currentPageIndex >= 0) armAreaTool(8);
}

void MainWindow::on_actionVertical_layout_triggered()
{
    if (currentPageIndex >= 0) armAreaTool(9);
}

void MainWindow::on_toolButton_Horizontal_Equidistance_clicked()
{
    on_actionLevel_layout_triggered();
}

void MainWindow::on_toolButton_Vertical_Equidistance_clicked()
{
    on_actionVertical_layout_triggered();
}

void MainWindow::layoutEquidistantHorizontal()
{
    layoutEquidistant(Qt::Horizontal);
}

void MainWindow::layoutEquidistantVertical()
{
    layoutEquidistant(Qt::Vertical);
}

void MainWindow::layoutEquidistant(Qt::Orientation axis)
{
    const bool horizontal = axis == Qt::Horizontal;
    const int left = canvasToDesign(layoutAreaX);
    const int top = canvasToDesign(layoutAreaY);
    const int right = canvasToDesign(layoutAreaX + layoutAreaW);
    const int bottom = canvasToDesign(layoutAreaY + layoutAreaH);

    QVector<TakingPart> taking;
    for (const QString &line : qAsConst(pageLines)) {
        const WidgetKind *kind = kindOfName(line);
        // Both functions are demanded here because the moving loop calls them unchecked.
        if (!kind || !kind->functions || !kind->functions->lineHead || !kind->functions->rewriteLine) continue;
        const WidgetCommon head = kind->functions->lineHead(line);
        // The bounds are strict: with left at 100, a widget at 100 stays out and one at 101 takes
        // part.
        if (!(left < head.X && head.X < right && top < head.Y && head.Y < bottom)) continue;
        taking.append({line, horizontal ? head.X : head.Y});
    }
    const int n = taking.size();
    // With fewer than three there is nothing between the ends; this also keeps the division below
    // from dividing by zero.
    if (n < 3) return;
    // Equal coordinates keep their page order.
    std::stable_sort(taking.begin(), taking.end(),
                     [](const TakingPart &a, const TakingPart &b) { return a.coordinate < b.coordinate; });
    const int first = taking.first().coordinate;
    // Whole units only: four widgets from 10 to 111 give 101 / 3 = 33, so the inner ones go to 43
    // and 76 and the last gap takes the remainder with 35.
    const int step = (taking.last().coordinate - first) / (n - 1);
    const bool locking = !isOlderEdition();

    for (int i = 1; i < n - 1; ++i) {
        const QString &line = taking.at(i).line;
        const WidgetKind &kind = *kindOfName(line);
        // The index still advances past a locked widget, so the next one goes to first + (i + 1) *
        // step as if this one had moved.
        const KindFunctions &f = *kind.functions;
        // A locked widget keeps its place in the sequence.
        if (locking && f.lineHead(line).lock == 2) continue;
        const auto coordinate = static_cast<int16_t>(static_cast<uint16_t>(first + i * step));
        const QString rewritten = f.rewriteLine(line, [&](WidgetCommon &r) { (horizontal ? r.X : r.Y) = coordinate; });
        // Read back from the rewritten line, so the label shows what the line now holds.
        const WidgetCommon moved = f.lineHead(rewritten);
        QLabel *label = labelOf(kind, moved.objectName);
        if (label) label->setGeometry(designToCanvas(QRect(moved.X, moved.Y, moved.W, moved.H)));
        replaceWidgetLine(moved.objectName, rewritten);
        followRewrittenLine(rewritten, label);
    }
}

// Keeps the kind's edit record in step after a page line was changed behind it. A null label is
// allowed and merely leaves the parameter table alone.
void MainWindow::followRewrittenLine(const QString &line, const QLabel *label)
{
    const WidgetKind *kind = kindOfName(line);
    if (!kind || !kind->functions) return;
    const KindFunctions &f = *kind->functions;
    if (!f.editHead || !f.loadEditRecord || !f.lineHead) return;
    // The record belongs to one widget of the kind at a time; loading another widget's line would
    // replace the one being edited.
    if (f.editHead().objectName != f.lineHead(line).objectName) return;
    f.loadEditRecord(line);
    if (label && currentWidgetLabel == label && f.fillParaTable) {
        f.fillParaTable();
        attachParaModel();
    }
}
