// The design canvas: restoring a page's widgets, showing a widget's
// parameters, the current widget's preview and the page background under it.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/paratable.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"

#include <QApplication>
#include <QPixmap>
#include <QTableView>

namespace {

const QString canvasName = QStringLiteral("label_Show");

// The canvas label in the slot the record's name gives; null when none.
QLabel *slotLabelOf(const WidgetKind &kind, const WidgetCommon &record)
{
    const int slot = record.objectName.isEmpty() ? record.slot : numberInText(record.objectName);
    if (slot < 0 || slot >= kind.capacity) return nullptr;
    return kind.widgets[slot].data();
}

} // namespace

void MainWindow::restoreAllWidgets(const RestoreOptions &options)
{
    // The labels come up with the canvas in one show while it is hidden: a
    // label shown on a visible canvas has Qt ask the X server for the
    // pointer. A canvas holding the focus stays shown, or the focus would move.
    QLabel *canvas = ui->label_Show;
    const QWidget *focus = QApplication::focusWidget();
    const bool hideCanvas = canvas->isVisible() && !(focus && (focus == canvas || canvas->isAncestorOf(focus)));
    if (hideCanvas) canvas->hide();
    restoreWidgetLabels(options);
    if (hideCanvas) canvas->show();
}

void MainWindow::restoreWidgetLabels(const RestoreOptions &options)
{
    const bool refresh = options.refreshStaticTexts && !isOlderEdition();
    for (int i = 0; i < pageLines.size(); ++i) {
        QString line = pageLines.at(i);
        const WidgetKind *kind = kindOfName(line);
        if (!kind) continue;
        if (kind->canvas.restoreLog) appendLog(QString::fromUtf8(kind->canvas.restoreLog));
        CanvasLine at;
        if (!canvasLineOf(line, &at)) continue;
        // A second line of one widget would orphan the first label.
        if (at.label) {
            appendLog(QStringLiteral("Skipped a second line of ") + at.head.objectName);
            continue;
        }
        const KindFunctions &f = *kind->functions;
        if (refresh && f.refreshedLine) {
            const QString refreshed = f.refreshedLine(line);
            if (!refreshed.isNull() && refreshed != line) pageLines[i] = line = refreshed;
        }
        if (options.rebuildTextLines && f.rewriteLine && keepsLanguageRows(line))
            line = f.rewriteLine(line, [](WidgetCommon &) {});
        if (f.restore) f.restore(line, ui->label_Show);
    }
}

void MainWindow::findWidgetLabels()
{
    if (pageLines.isEmpty()) return;
    const QString &last = pageLines.last();
    const WidgetKind *kind = kindOfName(last);
    if (!kind || !kind->functions || !kind->functions->lineHead) return;
    const QString name = kind->functions->lineHead(last).objectName;
    if (name.isEmpty()) return;
    if (QLabel *label = ui->label_Show->findChild<QLabel *>(name)) currentWidgetLabel = label;
}

void MainWindow::showWidgetParameters(const QString &name)
{
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    selectWidgetRow(name);
    if (fillWidgetParameters(name)) {
        const WidgetKind *kind = kindOfName(name);
        const int slot = numberInText(name);
        if (slot >= 0 && slot < kind->capacity) kind->selected[slot] = 1;
        ++selectionCount;
    }
    attachParaModel();
}

bool MainWindow::fillWidgetParameters(const QString &name)
{
    const int index = widgetLineIndex(pageLines, name);
    const WidgetKind *kind = name == canvasName ? nullptr : kindOfName(name);
    const KindFunctions *f = kind ? kind->functions : nullptr;
    if (index < 0 || !f || !f->loadEditRecord) return false;
    f->loadEditRecord(pageLines.at(index));
    if (f->editFontFromFile) f->editFontFromFile();
    if (f->fillParaTable) f->fillParaTable();
    return true;
}

void MainWindow::renderWidgetPreview(const QString &name, int on)
{
    if (name == canvasName) return;
    const WidgetKind *kind = kindOfName(name);
    const KindFunctions *f = kind ? kind->functions : nullptr;
    if (!f || !f->editHead || !f->preview) return;
    const bool older = isOlderEdition();
    const CanvasRules &rules = kind->canvas;
    WidgetCommon &record = f->editHead();
    if (record.lock == 0) record.lock = 1;
    const int frame = older ? on : (on ? record.lock : 0);
    const bool lockedOn = !older && on && record.lock == 2;
    auto styleLocked = [&] {
        if (QLabel *label = slotLabelOf(*kind, record)) label->setStyleSheet(lockedWidgetStyle);
    };

    if (!older && f->refreshEditRecord) f->refreshEditRecord();
    const Preview shown = f->preview(PreviewAsk{rules.inCurrent});
    if (!shown.drawn) {
        if (lockedOn) styleLocked();
        return;
    }
    const QImage framed = drawSelectionFrame(designImageToCanvas(shown.image), rules.currentFramed ? frame : 0);
    if (framed.width() > 0 && currentWidgetLabel) {
        if (rules.currentLogsCancel) currentWidgetLabel->clear();
        currentWidgetLabel->setPixmap(QPixmap::fromImage(framed));
        currentWidgetLabel->resize(framed.size());
        if (rules.currentLogsCancel)
            appendLog(QStringLiteral("Cancel: ") + name + QStringLiteral(", Wdg index=") + QString::number(record.slot)
                      + QLatin1Char(',') + QString::number(frame));
    }
    if (rules.currentLocked == LockedLook::StyleAlways && lockedOn) styleLocked();
}

QImage MainWindow::pageBackgroundRect(int x, int y, int w, int h)
{
    if (currentPageIndex < 0 || currentPageIndex >= pageList.size()) {
        QImage black(10, 10, QImage::Format_ARGB32_Premultiplied);
        black.fill(QColor(0, 0, 0));
        return black;
    }
    return pictureUnderRect(designImageToCanvas(pageBackgroundImage()), x, y, w, h);
}
