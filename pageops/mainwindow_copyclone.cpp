// Copying the selected widgets into the clipboard, and cloning the current
// widget beside itself.
#include "mainwindow/mainwindow.h"

#include "foundation/messagebox.h"
#include "foundation/paratable.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "pageops/widgetcopies.h"
#include "project/projectstate.h"
#include "resources/languagetable.h"
#include "widgets/kinds.h"

#include <algorithm>

namespace {

// Copies page lines of selected widgets into copyList, and duplicates the current widget on its
// own page. Copying also notes the source page and the selected area, then ends the selection.
// Cloning works through the kind's edit record: it gets a free slot, a new name and a shifted
// position, and a label, page line and language row are made from it. The clone ends up as the
// selected, highlighted current widget.
const QString canvasName = QStringLiteral("label_Show");

// The clone's place on one axis: 10 px on, or flush with the page's far edge
// when the reference crosses it; never before the page's start, where a
// negative value would be read back without its sign.
int16_t clonedPosition(int position, int size, int pageSize)
{
    // On a page 480 wide, a widget of width 50 at 100 is cloned to 110; one at 450 would end at
    // 500, so its clone goes to 430.
    const int moved = position + size > pageSize ? pageSize - size : position + 10;
    // A widget wider than the page gives a negative place, such as 480 - 600 = -120, which becomes
    // 0. The upper limit keeps the cast to 16 bits from changing the value.
    return static_cast<int16_t>(std::max(0, std::min(moved, 0x7FFF)));
}

} // namespace

// The lines are taken in page order. A page without lines leaves the earlier clipboard as it was,
// while a page with nothing selected empties it.
void MainWindow::copySelectedWidgets()
{
    if (pageLines.isEmpty()) return;
    copyList.clear();
    for (const QString &line : qAsConst(pageLines)) {
        CanvasLine at;
        // canvasLineOf fills the slot and kind that the second test reads, so the order of the two
        // matters.
        if (canvasLineOf(line, &at) && at.kind->selected[at.slot] == 1) copyList << line;
    }
}

void MainWindow::on_actionWidget_Copy_triggered()
{
    if (currentPageIndex < 0) return;
    if (selectionAreaSet != 1) {
        showBlueMessage(tr("Please select the widgets"), tr("Message"));
        return;
    }
    copySourcePage = currentPageIndex;
    copyAreaX = selectionAreaX;
    copyAreaY = selectionAreaY;
    copyAreaW = selectionAreaW;
    copyAreaH = selectionAreaH;
    // Must run before clearSelection, since the selected flags decide which lines are copied.
    copySelectedWidgets();
    clearSelection();
    refreshSelectionHighlight();
    if (selectFrame) selectFrame->hide();
    selectionAreaSet = 0;
}

void MainWindow::on_toolButton_Widget_Copy_clicked()
{
    on_actionWidget_Copy_triggered();
}

// The name only picks the kind and the language row to copy. All other values come from the kind's
// edit record, so that record must hold the named widget when this is called.
void MainWindow::cloneWidgets(const QString &name)
{
    if (name.isEmpty()) return;
    const int pageWidth = canvasToDesign(ui->label_Show->width());
    const int pageHeight = canvasToDesign(ui->label_Show->height());
    const WidgetKind *kind = kindOfName(name);
    const KindFunctions *f = kind ? kind->functions : nullptr;
    if (!f || !f->freeSlot || !f->editHead || !f->editRecordLine || !f->restore) {
        showBlueMessage(tr("Can't clone ") + name, tr("Warning"));
        return;
    }
    const int slot = f->freeSlot();
    if (slot < 0 || slot >= kind->capacity) {
        showKindLimit(*kind);
        return;
    }
    // This is a reference: the changes below turn the edit record itself into the clone's, and the
    // parameter table is filled from it afterwards.
    WidgetCommon &record = f->editHead();
    const QString newName = kind->prefixText() + QLatin1Char('_') + QString::number(slot);
    record.slot = static_cast<uint16_t>(slot);
    record.objectName = newName;
    record.X = clonedPosition(record.X, record.W, pageWidth);
    record.Y = clonedPosition(record.Y, record.H, pageHeight);
    f->restore(f->editRecordLine(), ui->label_Show);
    if (f->fillParaTable) f->fillParaTable();
    attachParaModel();
    commitWidgetLine(newName, pageLines);
    // Only kinds with translatable text have this function; the row is copied within the page's
    // table, from the old name to the new one.
    if (f->languageTextUse) {
        const QString table = languageTablePath(projectDir, currentPageIndex);
        copyLanguageRow(f->languageTextUse(f->editRecordLine()).multiLanguage, name, table, newName, table,
                        CopyKind::Clone);
    }
    if (currentWidgetLabel && currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
    currentWidgetLabel = kind->widgets[slot].data();
    kind->selected[slot] = 1;
    highlightCurrentWidget(1);
}

void MainWindow::on_actionWidget_Clone_triggered()
{
    if (currentPageIndex < 0) return;
    const QString name = currentWidgetLabel ? currentWidgetLabel->objectName() : QString();
    if (!currentWidgetLabel || name.startsWith(canvasName)) {
        showBlueMessage(tr("Please select one reference widget"), tr("Warning"));
        return;
    }
    if (!isWidgetOrPageName(name)) {
        showBlueMessage(tr("Only one reference widget is allowed.Please select one reference widget first"),
                        tr("Warning"));
        return;
    }
    // Comes before the cloning, which sets the clone's selected flag; afterwards it would undo
    // that.
    clearSelection();
    cloneWidgets(name);
    fillWidgetList(pageLines);
}

void MainWindow::on_toolButton_Widget_Clone_clicked()
{
    on_actionWidget_Clone_triggered();
}
