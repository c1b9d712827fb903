// Widget locking: the lock state (1 unlocked, 2 locked) of the current widget
// or of every selected widget into its record, its page line and its canvas
// look (green frame or locked style).
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/canvaslooks.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"

#include <QPixmap>

namespace {

const QString canvasName = QStringLiteral("label_Show");
const QString frameName = QStringLiteral("select_frame");

// The design-scale picture at the zoom, framed by mode unless it is 0; a
// label takes it (cleared first when asked) only when it is wider than 0.
// True when the label took it.
bool showLockPicture(QLabel *label, const QImage &picture, int mode, bool clearFirst = false)
{
    QImage shown = designImageToCanvas(picture);
    if (mode != 0) shown = drawSelectionFrame(shown, mode);
    if (!label || shown.width() <= 0) return false;
    if (clearFirst) label->clear();
    label->setPixmap(QPixmap::fromImage(shown));
    label->resize(shown.size());
    return true;
}

// The last line of the name (name ":"); -1 when there is none.
int lastLineOf(const QStringList &lines, const QString &name)
{
    const QString key = name + QLatin1Char(':');
    int found = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(key)) found = i;
    return found;
}

} // namespace

void MainWindow::on_toolButton_Lock_clicked()
{
    if (isOlderEdition() || currentPageIndex < 0 || !currentWidgetLabel) return;
    setLockState(currentWidgetLabel->objectName(), 2);
}

void MainWindow::on_actionLock_triggered()
{
    on_toolButton_Lock_clicked();
}

void MainWindow::on_toolButton_Unlock_clicked()
{
    if (isOlderEdition() || currentPageIndex < 0 || !currentWidgetLabel) return;
    setLockState(currentWidgetLabel->objectName(), 1);
}

void MainWindow::on_actionUnlock_triggered()
{
    on_toolButton_Unlock_clicked();
}

void MainWindow::setLockState(const QString &name, int mode)
{
    if (name.isEmpty() || name == canvasName) return;
    if (name == frameName) {
        if (pageLines.isEmpty()) return;
        lockSelectedWidgets(mode);
    } else {
        lockOneWidget(name, mode);
    }
    savePageSnapshot(currentPageIndex);
}

void MainWindow::lockSelectedWidgets(int mode)
{
    const uint16_t lock = static_cast<uint16_t>(mode);
    const QString surroundings = lookSurroundings();
    for (int i = 0; i < pageLines.size(); ++i) {
        // A line of no kind, or whose slot is missing or beyond its kind's
        // table, stays as it is.
        CanvasLine at;
        if (!canvasLineOf(pageLines.at(i), &at) || !at.kind->functions->preview) continue;
        const KindFunctions &f = *at.kind->functions;
        const CanvasRules &rules = at.kind->canvas;
        const bool selected = at.kind->selected[at.slot] == 1;
        QLabel *label = at.label;
        const PreviewRule rule = rules.lockSelectionAlways ? PreviewRule::Always : rules.inSelection;
        QString line;
        const Preview shown = f.preview(PreviewAsk{rule, PreviewPurpose::Canvas, &pageLines.at(i), &line});
        if (selected && lock != 0) line = f.rewriteLine(line, [lock](WidgetCommon &head) { head.lock = lock; });
        if (shown.drawn) showLockPicture(label, shown.image, selected ? mode : 0);
        const bool styleLocked = selected && !shown.drawn && mode == 2;
        setWidgetStyle(label, selected, styleLocked);
        // What the highlight would draw of the line, where it takes the same
        // rule and the line stays as it was drawn from.
        if (label && rule == rules.inSelection && line == pageLines.at(i))
            rememberSelectionLook(label, line, surroundings, SelectionLook{selected, selected ? mode : 0, rule},
                                  shown.drawn);
        pageLines[i] = line;
    }
}

void MainWindow::lockOneWidget(const QString &name, int mode)
{
    const int index = lastLineOf(pageLines, name);
    const WidgetKind *kind = kindOfName(name);
    const KindFunctions *f = kind ? kind->functions : nullptr;
    if (!f || !f->preview) return;
    WidgetCommon &record = f->editHead();
    // The editing record may hold another widget of the kind: its fields
    // must not land in this widget's line.
    if (record.objectName != name) {
        if (index < 0) return;
        f->loadEditRecord(pageLines.at(index));
    }
    if (f->refreshEditRecord) f->refreshEditRecord();
    const Preview shown = f->preview(PreviewAsk{kind->canvas.inCurrent});
    if (shown.drawn) {
        const bool logs = kind->canvas.currentLogsCancel;
        if (showLockPicture(currentWidgetLabel, shown.image, mode, logs) && logs)
            appendLog(QStringLiteral("Cancel: ") + name + QStringLiteral(", Wdg index=") + QString::number(record.slot)
                      + QLatin1Char(',') + QString::number(mode));
    } else if (record.slot < kind->capacity) {
        if (QLabel *label = kind->widgets[record.slot].data())
            label->setStyleSheet(mode == 2 ? lockedWidgetStyle : selectedWidgetStyle);
    }
    record.lock = static_cast<uint16_t>(mode);
    // Without a line of its own no other line is overwritten.
    if (index >= 0) pageLines[index] = f->editRecordLine();
}
