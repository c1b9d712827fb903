// The main window's side of the parameter dialogs: opening the widget
// adjustment and the control-mode list dialog from a row, their answers, and
// Help > WriteAddr.
#include "foundation/common/hextext.h"
#include "foundation/fileutil.h"
#include "foundation/messagebox.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/zoom.h"
#include "params/dialog.h"
#include "params/dialoglist.h"
#include "params/dialogwdgvar.h"
#include "params/paraedit.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"

#include <QStandardItemModel>

namespace {

// The current widget's registry row with its roles; null for the page and for none.
const WidgetKind *currentWidgetKind()
{
    if (!currentWidgetLabel || currentWidgetLabel->objectName() == QLatin1String("label_Show")) return nullptr;
    return landedKindOfName(currentWidgetLabel->objectName());
}

void showModal(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The widget name an answer begins with: its text up to the first ":", without it.
QString answerName(const QString &answer)
{
    return lineHeadWithColon(answer).remove(QLatin1Char(':'));
}

} // namespace

void MainWindow::openAdjustmentDialog(const CellEditorSpec &editor)
{
    const WidgetKind *kind = currentWidgetKind();
    if (!kind || !adjustDialog) return;
    const KindFunctions &f = *kind->functions;
    if (editor.adjustMode > 0) adjustmentMode = editor.adjustMode;
    switch (editor.background) {
    case AdjustBackground::Kept: break;
    case AdjustBackground::NamedPage: {
        const int page = numberInText(f.editFieldText ? f.editFieldText(editor.pageKey) : QString());
        adjustmentImage = renderPageImage(page >= 0 && page < pageList.size() ? page : currentPageIndex);
        break;
    }
    case AdjustBackground::UnderWidget: {
        const WidgetCommon &r = f.editHead();
        const QRect onCanvas = designToCanvas(QRect(r.X, r.Y, r.W, r.H));
        adjustmentImage = pageBackgroundRect(onCanvas.x(), onCanvas.y(), onCanvas.width(), onCanvas.height());
        break;
    }
    }
    const QString name = currentWidgetLabel->objectName();
    const QString request =
        editor.message ? name + QString::fromLatin1(editor.message) : (f.editRecordLine ? f.editRecordLine() : name);
    // The dialog has read both globals and the record when the signal returns.
    emit Update_to_Dialog(request);
    showBackgroundMask();
    setPanelBusy(true);
    showModal(adjustDialog);
}

void MainWindow::openControlModeList(int row)
{
    if (!currentWidgetLabel || !listDialog) return;
    dialogListPageCount = pageModel ? pageModel->rowCount() : 0;
    emit Update_to_DialogList(currentWidgetLabel->objectName() + QLatin1Char('-')
                              + toDecimalText(row - controlModeFirstRow) + QLatin1Char(':') + paraCellText(row));
    showBackgroundMask();
    setPanelBusy(true);
    showModal(listDialog);
}

void MainWindow::Update_from_Dialog(QString msgStr)
{
    setPanelBusy(false);
    const QString name = answerName(msgStr);
    if (name.isEmpty()) return;
    const WidgetKind *kind = kindOfName(msgStr);
    const AdjustmentRow *row = kind ? adjustmentRowOf(*kind, msgStr, adjustmentMode) : nullptr;
    if (!row) return;
    const QString current = currentWidgetLabel ? currentWidgetLabel->objectName() : QString();
    if (name != current) {
        if (!row->quietWhenInactive) showBlueMessage(name + tr(" is inactive,but ") + current, tr("Message"));
        // The dialog wrote into the kind's editing record: it goes back to
        // the line it stands for, so no later apply takes those values.
        const QString source = kindOfName(current) == kind ? current : name;
        const int index = widgetLineIndex(pageLines, source);
        if (kind->functions && kind->functions->loadEditRecord && index >= 0)
            kind->functions->loadEditRecord(pageLines.at(index));
        return;
    }
    for (int i = 0; i < row->handBackCount; ++i) putParaCell(row->handBack[i].row, handBackText(row->handBack[i]));
    applyParaTableEdit();
}

void MainWindow::Update_from_DialogList(QString msgStr)
{
    const QString head = lineHeadWithColon(msgStr);
    const int dash = head.indexOf(QLatin1Char('-'));
    const QString name = dash >= 0 ? head.left(dash) : QString(head).remove(QLatin1Char(':'));
    const QString current = currentWidgetLabel ? currentWidgetLabel->objectName() : QString();
    setPanelBusy(false);
    if (name.isEmpty() || !currentWidgetLabel) return;
    if (name != current) {
        showBlueMessage(name + tr(" is inactive,but ") + current, tr("Message"));
        return;
    }
    // The item's index after the "-" of the key is the only link to its row.
    const int colon = msgStr.indexOf(QLatin1Char(':'));
    const QString key = msgStr.left(colon);
    const int keyDash = key.indexOf(QLatin1Char('-'));
    const int item = keyDash >= 0 ? numberInText(key.mid(keyDash)) : -1;
    if (item < 0 || item >= controlModeItemCount) return;
    putParaCell(controlModeFirstRow + item, msgStr.mid(colon + 1));
    applyParaTableEdit();
}

void MainWindow::on_actionWriteAddr_triggered()
{
    if (!wdgVarDialog) return;
    wdgVarDialog->setLastAddress(lastUserAddress());
    emit Update_to_DialogVarAddr(int(nextWriteAddress));
    showBackgroundMask();
    showModal(wdgVarDialog);
}
