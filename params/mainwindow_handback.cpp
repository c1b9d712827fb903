// The hand-back slots of the language text editor and the static text
// editor, and the end of the panels' busy state.
#include "foundation/pictures.h"
#include "foundation/tableview.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QMenuBar>
#include <QTableView>
#include <QToolBar>

namespace {

// The last line of pageLines whose text before its first ":" is the name; -1 for none.
int lastLineOf(const QString &name)
{
    for (int i = pageLines.size() - 1; i >= 0; --i) {
        const QString &line = pageLines.at(i);
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0 && line.leftRef(colon) == name) return i;
    }
    return -1;
}

// W, then X, within currentPageRecord.W; H, then Y, within currentPageRecord.H.
void fitIntoPage(WidgetCommon &r)
{
    const int pageW = currentPageRecord.W;
    const int pageH = currentPageRecord.H;
    if (r.W > pageW) r.W = int16_t(pageW);
    if (r.X + r.W > pageW) r.X = int16_t(pageW - r.W);
    if (r.H > pageH) r.H = int16_t(pageH);
    if (r.Y + r.H > pageH) r.Y = int16_t(pageH - r.H);
}

// The canvas label at the record's geometry with its design-scale picture,
// framed as selected while it is the current widget.
void showOnCanvas(QLabel *label, const WidgetCommon &r, const QImage &picture)
{
    if (!label) return;
    label->setGeometry(designToCanvas(QRect(r.X, r.Y, r.W, r.H)));
    if (picture.width() <= 0) return;
    const QImage scaled = designImageToCanvas(picture);
    if (scaled.isNull()) return;
    label->setPixmap(QPixmap::fromImage(drawSelectionFrame(scaled, label == currentWidgetLabel ? 1 : 0)));
    label->adjustSize();
}

QLabel *labelSlot(const LabelRecord &r)
{
    return r.slot < labelCapacity ? labelWidgets[r.slot].data() : nullptr;
}

// The static-text slots' first steps: the current widget's parameters
// shown; when it is a label with a line, its record from the line (index:
// where), fitted into the page and its font metrics refreshed. False
// without a current widget or such a line.
bool currentLabelRecord(MainWindow &window, LabelRecord *r, int *index)
{
    if (!currentWidgetLabel) return false;
    const QString current = currentWidgetLabel->objectName();
    window.showWidgetParameters(current);
    *index = lastLineOf(current);
    if (*index < 0 || kindOfName(current) != &labelKind) return false;
    *r = label_FromCfgLine(pageLines.at(*index));
    fitIntoPage(*r);
    label_TakeFontInfo(*r);
    return true;
}

// The record's rows in the table and its picture on the canvas.
void showLabelRecord(MainWindow &window, LabelRecord &r)
{
    label_FillParaTable(r);
    window.attachParaModel();
    showOnCanvas(labelSlot(r), r, label_Paint(r));
}

} // namespace

void MainWindow::Preview_from_constanttextedit(QString show_str, int fColor, int fontID, int ID)
{
    LabelRecord r;
    int index = -1;
    if (!currentLabelRecord(*this, &r, &index) || r.Constant_Num != ID) return;
    if (r.staticText == 1 && r.Constant_Num != 0) {
        r.fontColor = uint32_t(fColor) & 0xFFFFFF;
        r.defaultText = show_str;
        r.fontID = uint8_t(fontID & 0xFF);
        r.Constant_Num = label_ReadConstantTexts(QString::number(ID)).number;
        label_TakeFontInfo(r);
    }
    showLabelRecord(*this, r);
}

void MainWindow::Update_from_constanttextedit(QString)
{
    LabelRecord r;
    int index = -1;
    if (!currentLabelRecord(*this, &r, &index)) return;
    if (r.staticText == 1 && r.Constant_Num != 0) {
        const ConstantTextInfo constant = label_ReadConstantTexts(QString::number(r.Constant_Num));
        // Without a readable table the label keeps its values, and so does
        // a label whose own row Save All is yet to write (the first row's
        // would take its number from it).
        if (constant.found) {
            label_ApplyConstantText(r, constant);
            const QString line = label_ToCfgLine(r);
            const bool changed = line != pageLines.at(index);
            if (changed) pageModified = 1;
            pageLines[index] = line;
            labelEditRecord = r;
            // The table's OK that changes a label is a design step of its own.
            if (changed) takeDesignStep();
        }
    }
    showLabelRecord(*this, r);
}

void MainWindow::setPanelBusy(bool busy)
{
    editorBusy = busy ? 1 : 0;
    for (QWidget *panel : {static_cast<QWidget *>(ui->tableView_Page), static_cast<QWidget *>(ui->tableView_Wdg),
                           static_cast<QWidget *>(ui->toolBar), static_cast<QWidget *>(ui->menubar)})
        if (panel) panel->setEnabled(!busy);
    // The parameter table's double-click waits on editorBusy; only the end enables it.
    if (!busy && ui->tableView_Para) ui->tableView_Para->setEnabled(true);
}

void MainWindow::Update_from_DialogLanguage(QString)
{
    // The editor's OK is a design step of its own: an undo after it goes
    // back to the texts before it, not to the step before that.
    takeDesignStep();
    if (currentWidgetLabel) showWidgetParameters(currentWidgetLabel->objectName());
    for (QLabel *label : ui->label_Show->findChildren<QLabel *>()) {
        const int index = lastLineOf(label->objectName());
        if (index < 0) continue;
        const QString &line = pageLines.at(index);
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.kind->functions->languageTextUse) continue;
        const KindFunctions &f = *at.kind->functions;
        // The fitted record is shown, not stored.
        const QString fitted = f.rewriteLine ? f.rewriteLine(line, fitIntoPage) : line;
        const WidgetCommon head = f.lineHead(fitted);
        const QImage picture =
            f.preview ? f.preview(PreviewAsk{PreviewRule::Always, PreviewPurpose::Canvas, &fitted}).image : QImage();
        showOnCanvas(label, head, picture);
    }
}
