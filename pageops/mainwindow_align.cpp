// The alignment commands: each takes the current widget as the reference and
// arms its area tool; the release hands the dragged area to reapplyGeometry.
#include "mainwindow/mainwindow.h"

#include "foundation/fileutil.h"
#include "foundation/messagebox.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

// Prepares an area drag on the canvas and stores the reference geometry for it. The menu slots
// pass tool numbers 1 to 7 to armAlignment, which checks the page and the current widget, arms the
// tool here and then fills the alignRef fields, from the page line if there is one and otherwise
// from the label. The tool-button slots go through the menu slots, so both behave alike. The
// equidistant layout commands arm numbers 8 and 9 through this method too, so a new alignment
// needs another number.
void MainWindow::armAreaTool(int tool)
{
    layoutMode = 1;
    layoutDragActive = 0;
    alignMode = tool;
    if (cursorMode != 4) {
        setCursor(Qt::PointingHandCursor);
        cursorMode = 4;
    }
}

void MainWindow::armAlignment(int tool)
{
    if (currentPageIndex < 0) return;
    const QLabel *reference = currentWidgetLabel;
    const QString name = reference ? reference->objectName() : QString();
    // A refusal keeps a tool armed before with its reference.
    if (!reference || name.startsWith(QLatin1String("label_Show")) || !isWidgetOrPageName(name)) {
        showBlueMessage(tr("Please choose one reference widget first!"), tr("Warning"));
        return;
    }
    armAreaTool(tool);
    // Line heads are compared with their colon, so the name needs one as well; without it no line
    // would match.
    if (readReferenceGeometry(name + QLatin1Char(':')) == 1) return;
    // Without a line the label stands for the widget.
    QLabel *canvas = ui->label_Show;
    // mapTo needs the canvas to be an ancestor of the label; for any other label its own position
    // is used.
    const QPoint at = canvas->isAncestorOf(reference) ? reference->mapTo(canvas, QPoint(0, 0)) : reference->pos();
    // The label is measured in zoomed canvas pixels, while the page lines hold design units.
    const QRect design = canvasToDesign(QRect(at, reference->size()));
    alignRefX = design.x();
    alignRefY = design.y();
    alignRefW = design.width();
    alignRefH = design.height();
}

// Returns 1 with the reference filled from the first usable line of that head, or 0 with the
// alignRef fields untouched, which lets armAlignment fall back on the label.
int MainWindow::readReferenceGeometry(const QString &head)
{
    for (const QString &line : qAsConst(pageLines)) {
        const QString lineHead = lineHeadWithColon(line);
        if (lineHead != head) continue;
        const WidgetKind *kind = kindOfName(lineHead);
        if (!kind || !kind->functions || !kind->functions->lineHead) continue;
        const WidgetCommon record = kind->functions->lineHead(line);
        alignRefX = record.X;
        alignRefY = record.Y;
        alignRefW = record.W;
        alignRefH = record.H;
        return 1;
    }
    return 0;
}

void MainWindow::on_actionLeft_Align_triggered()
{
    armAlignment(1);
}
void MainWindow::on_actionRight_Align_triggered()
{
    armAlignment(2);
}
void MainWindow::on_actionTop_Align_triggered()
{
    armAlignment(3);
}
void MainWindow::on_actionBottom_Align_triggered()
{
    armAlignment(4);
}
void MainWindow::on_actionWidth_Align_triggered()
{
    armAlignment(5);
}
void MainWindow::on_actionHeight_Align_triggered()
{
    armAlignment(6);
}
void MainWindow::on_actionShape_Align_triggered()
{
    armAlignment(7);
}

void MainWindow::on_toolButton_Left_Align_clicked()
{
    on_actionLeft_Align_triggered();
}
void MainWindow::on_toolButton_Right_Align_clicked()
{
    on_actionRight_Align_triggered();
}
void MainWindow::on_toolButton_Top_Align_clicked()
{
    on_actionTop_Align_triggered();
}
void MainWindow::on_toolButton_Bottom_Align_clicked()
{
    on_actionBottom_Align_triggered();
}
void MainWindow::on_toolButton_Width_Align_clicked()
{
    on_actionWidth_Align_triggered();
}
void MainWindow::on_toolButton_Height_Align_clicked()
{
    on_actionHeight_Align_triggered();
}
void MainWindow::on_toolButton_Shape_Consistent_clicked()
{
    on_actionShape_Align_triggered();
}
