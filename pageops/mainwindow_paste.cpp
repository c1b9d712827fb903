// Pasting the clipboard as new widgets of the page on the canvas.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/messagebox.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "pageops/widgetcopies.h"
#include "params/paramstate.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "resources/languagetable.h"
#include "widgets/kinds.h"

#include <QTableView>
#include <algorithm>

namespace {

// Object name of the page's own label, which is not un-highlighted as a widget would be.
const QString canvasName = QStringLiteral("label_Show");

// What one paste command remembers across its lines: the widget the last
// line made, and whether the address warning was shown.
QString pastedName;
// Reset by the paste command, not by pasteWidgets, so many lines over the limit give one message.
bool addressWarningShown = false;

} // namespace

// Turns one copied line into one new widget: a free slot of its kind, the line loaded into the
// kind's edit record, a new name and perhaps new addresses there, then the label and the page line
// made from that record. pastedName is set last, so a refused line leaves it as it was.
void MainWindow::pasteWidgets(const QString &line)
{
    if (line.isEmpty()) return;
    const WidgetKind *kind = kindOfName(line);
    const KindFunctions *f = kind ? kind->functions : nullptr;
    // These functions are called below without a further test, so a kind lacking one of them is
    // refused here.
    if (!f || !f->freeSlot || !f->loadEditRecord || !f->editHead || !f->editRecordLine || !f->restore) {
        showBlueMessage(tr("Can't paste ") + line, tr("Warning"));
        return;
    }
    // A slot outside 0 to capacity - 1 means that the kind has no room left; it would also index
    // beyond kind->selected.
    const int slot = f->freeSlot();
    if (slot < 0 || slot >= kind->capacity) {
        showKindLimit(*kind);
        return;
    }
    f->loadEditRecord(line);
    WidgetCommon &record = f->editHead();
    const QString newName = kind->prefixText() + QLatin1Char('_') + QString::number(slot);
    // Must run before the record is renamed, since record.objectName is still the copied widget's
    // name and finds its language row.
    if (f->languageTextUse) {
        const QString source = copySourcePage >= 0 ? languageTablePath(projectDir, copySourcePage) : QString();
        copyLanguageRow(f->languageTextUse(line).multiLanguage, record.objectName, source, newName,
                        languageTablePath(projectDir, currentPageIndex), CopyKind::Paste);
    }
    record.slot = static_cast<uint16_t>(slot);
    record.objectName = newName;
    // With 100 as the next address and 4 words, the widget gets 100 to 103 and the next paste
    // starts at 104. A widget of 0 words is tested as if it had one, but does not move the next
    // address.
    if (pasteAutoAddress == 1 && f->pasteAddressWords && f->assignPasteAddresses) {
        const uint32_t first = nextWriteAddress;
        const uint32_t words = static_cast<uint32_t>(std::max(0, f->pasteAddressWords()));
        // The whole range stays among the user variables, or the copied
        // addresses stay and the next free address does not move.
        if (first + std::max<uint32_t>(words, 1) - 1 <= lastUserAddress()) {
            f->assignPasteAddresses(static_cast<uint16_t>(first));
            nextWriteAddress = first + words;
        } else if (!addressWarningShown) {
            addressWarningShown = true;
            showBlueMessage(tr("Write address is over the maximum"), tr("Warning"));
        }
    }
    // The line is written from the edit record only now, so that it carries the new slot, name and
    // addresses.
    f->restore(f->editRecordLine(), ui->label_Show);
    commitWidgetLine(newName, pageLines);
    kind->selected[slot] = 1;
    ++selectionCount;
    pastedName = newName;
}

void MainWindow::on_actionWidget_Paste_triggered()
{
    // The old selection is dropped before the clipboard is looked at, so an empty clipboard still
    // clears it.
    if (currentPageIndex < 0) return;
    clearSelection();
    refreshSelectionHighlight();
    if (copyList.isEmpty()) return;
    if (currentWidgetLabel && currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
    currentWidgetLabel = nullptr;
    // The copied area is tested as a whole before any widget is made: 700 + 200 against a limit of
    // 800 refuses the entire paste.
    if (copyAreaX + copyAreaW > currentPageRecord.W || copyAreaY + copyAreaH > currentPageRecord.H) {
        showBlueInfo(QStringLiteral("Widget is outside of the editing area"));
        return;
    }
    // pasteWidgets counts up from here and fills pastedName; an empty pastedName afterwards tells
    // that a single line was refused.
    selectionCount = 0;
    pastedName.clear();
    addressWarningShown = false;
    const QStringList lines = copyList;
    for (const QString &line : lines) pasteWidgets(line);
    refreshSelectionHighlight();
    fillWidgetList(pageLines);
    // A single pasted widget becomes the current one with its parameters shown; several widgets,
    // or the older edition, go on to the area table below.
    if (lines.size() == 1 && !isOlderEdition()) {
        const WidgetKind *kind = kindOfName(pastedName);
        const int slot = numberInText(pastedName);
        if (!kind || slot < 0 || slot >= kind->capacity || !kind->widgets[slot]) {
            // Nothing was pasted: the page stays current.
            currentWidgetLabel = ui->label_Show;
            fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
            return;
        }
        currentWidgetLabel = kind->widgets[slot].data();
        showWidgetParameters(pastedName);
        return;
    }
    if (lines.size() > 1) {
        // The pasted widgets are the selection, as a rubber band would make
        // it: Copy, Delete and the tools act on them next.
        selectionAreaSet = 1;
        selectionAreaX = copyAreaX;
        selectionAreaY = copyAreaY;
        selectionAreaW = copyAreaW;
        selectionAreaH = copyAreaH;
    }
    if (lines.size() > 1 && selectFrame) {
        // pasteWidgets leaves the positions unchanged, so the copied area also frames the pasted
        // widgets.
        selectFrame->setGeometry(designToCanvas(QRect(copyAreaX, copyAreaY, copyAreaW, copyAreaH)));
        selectFrame->setObjectName(QStringLiteral("select_frame"));
        selectFrame->raise();
        selectFrame->show();
        currentWidgetLabel = selectFrame.data();
    }
    fillSelectAreaParaTable();
}

void MainWindow::on_toolButton_Widget_Paste_clicked()
{
    on_actionWidget_Paste_triggered();
}
