// Deleting the selected widgets of the page on the canvas.
#include "mainwindow/mainwindow.h"

#include "foundation/fileutil.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include <QTableView>

namespace {

// The kind whose label shows the canvas's scratch picture (the video).
bool showsScratchPicture(const WidgetKind &kind)
{
    return kind.canvas.inSelection == PreviewRule::Scratch || kind.resize.source == ResizeSource::Scratch;
}

} // namespace

void MainWindow::Action_Delete()
{
    // The walk goes over a copy, so removing lines never disturbs it.
    const QStringList lines = pageLines;
    if (lines.isEmpty()) return;
    currentWidgetLabel = ui->label_Show;
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    for (const QString &line : lines) {
        const QString head = lineHeadWithColon(line);
        const WidgetKind *kind = kindOfName(head);
        if (!kind) continue;
        // A head without digits or beyond the kind's tables has no slot.
        const int slot = numberInText(head);
        if (slot < 0 || slot >= kind->capacity || kind->selected[slot] != 1) continue;
        kind->selected[slot] = 0;
        removeWidgetLine(head);
        if (showsScratchPicture(*kind)) {
            canvasScratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
            canvasScratchImage.fill(Qt::transparent);
        }
        if (QLabel *label = kind->widgets[slot].data()) label->close();
        kind->widgets[slot] = nullptr;
    }
    if (selectionCount > 0) {
        selectionCount = 0;
        if (selectFrame) selectFrame->hide();
    }
    selectionAreaSet = 0;
    fillWidgetList(pageLines);
}

void MainWindow::on_actionDelete_triggered()
{
    Action_Delete();
}

void MainWindow::on_toolButton_Delete_clicked()
{
    Action_Delete();
}
