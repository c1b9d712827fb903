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
#include "mainwindow/canvaslooks.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QApplication>
#include <QPixmap>
#include <QSet>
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
    // A few labels of a page shown again are not worth painting it all anew.
    QLabel *canvas = ui->label_Show;
    const QWidget *focus = QApplication::focusWidget();
    const bool hideCanvas = canvas->isVisible() && !(focus && (focus == canvas || canvas->isAncestorOf(focus)))
                            && (!options.keepShownLabels || options.labelsToMake > 16);
    if (hideCanvas) canvas->hide();
    restoreWidgetLabels(options);
    if (hideCanvas) canvas->show();
}

void MainWindow::restoreWidgetLabels(const RestoreOptions &options)
{
    const bool refresh = options.refreshStaticTexts && !isOlderEdition();
    const QString surroundings = lookSurroundings();
    const bool keep = options.keepShownLabels;
    // Nothing is selected, as on a canvas emptied first.
    if (keep) clearSelectedFlags();
    QSet<const QLabel *> made; // the labels of this page, kept or restored
    made.reserve(pageLines.size());
    QVector<QLabel *> order;       // they in line order
    QVector<QLabel *> restoredNow; // those restored by this walk
    for (int i = 0; i < pageLines.size(); ++i) {
        QString line = pageLines.at(i);
        const WidgetKind *kind = kindOfName(line);
        if (!kind) continue;
        if (kind->canvas.restoreLog) appendLog(QString::fromUtf8(kind->canvas.restoreLog));
        CanvasLine at;
        if (!canvasLineOf(line, &at)) continue;
        // A second line of one widget would orphan the first label.
        if (at.label && (!keep || made.contains(at.label))) {
            appendLog(QStringLiteral("Skipped a second line of ") + at.head.objectName);
            continue;
        }
        const KindFunctions &f = *kind->functions;
        if (refresh && f.refreshedLine) {
            const QString refreshed = f.refreshedLine(line);
            if (!refreshed.isNull() && refreshed != line) pageLines[i] = line = refreshed;
        }
        const QString shownLine = line;
        if (at.label) {
            // A label as the restore of this very line made it stays; a kind
            // drawn from the canvas's scratch picture draws it again, as its
            // restore leaves its own picture there.
            if (kind->canvas.inSelection != PreviewRule::Scratch && showsRestoredLook(at.label, line, surroundings)) {
                made.insert(at.label);
                order << at.label;
                continue;
            }
            delete at.label;
        }
        if (options.rebuildTextLines && f.rewriteLine && keepsLanguageRows(line)) line = f.rewriteLine(line, {});
        if (!f.restore) continue;
        f.restore(line, ui->label_Show);
        QLabel *label = kind->widgets[at.slot].data();
        if (!label) continue;
        rememberRestoredLook(label, shownLine, surroundings);
        made.insert(label);
        order << label;
        restoredNow << label;
    }
    if (!keep) return;
    deleteCanvasWidgetsBut(made);
    stackInLineOrder(order, made, restoredNow);
}

void MainWindow::stackInLineOrder(const QVector<QLabel *> &order, const QSet<const QLabel *> &widgets,
                                  const QVector<QLabel *> &restoredNow)
{
    // As on a canvas emptied first: the page's other labels (the frame, the
    // paste area) lie below the widgets, and later lines above earlier ones.
    // A label restored now lies on top: put it under the next one of its page.
    const QSet<QLabel *> restored(restoredNow.begin(), restoredNow.end());
    for (int i = order.size() - 2; i >= 0; --i)
        if (restored.contains(order.at(i))) order.at(i)->stackUnder(order.at(i + 1));
    QVector<QWidget *> wanted;
    const QObjectList children = ui->label_Show->children();
    for (QObject *child : children)
        if (child->isWidgetType() && !widgets.contains(qobject_cast<QLabel *>(child)))
            wanted << static_cast<QWidget *>(child);
    for (QLabel *label : order) wanted << label;
    QVector<QWidget *> now;
    for (QObject *child : children)
        if (child->isWidgetType()) now << static_cast<QWidget *>(child);
    // Raising each from the first out of place on puts them all in order.
    int first = 0;
    while (first < wanted.size() && first < now.size() && wanted.at(first) == now.at(first)) ++first;
    for (int i = first; i < wanted.size(); ++i) wanted.at(i)->raise();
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
