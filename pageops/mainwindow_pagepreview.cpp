// The preview image of any page of the project, drawn from its file.
#include "mainwindow/mainwindow.h"

#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/container.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "project/snapshotfiles.h"
#include "widgets/kinds.h"

#include <QPainter>

namespace {

// The page's lines from either form of page file; none, without a message,
// when it cannot be read or is a container under another key.
QStringList previewLines(const QString &path)
{
    const int check = checkProjectContainer(supplierKey, path);
    if (check == ContainerGood) return readProjectContainer(path);
    if (check == ContainerBad) return {};
    QByteArray bytes;
    if (!readProjectFileBytes(path, &bytes)) return {};
    return splitProjectTextLines(decodeProjectText(bytes));
}

} // namespace

QImage MainWindow::renderPageImage(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= pageList.size()) {
        QImage black(10, 10, QImage::Format_ARGB32_Premultiplied);
        black.fill(QColor(0, 0, 0));
        return black;
    }
    const PageRecord page = parsePageListEntry(pageList.at(pageIndex));
    const QImage background = pageBackgroundImage(page);
    QImage canvas(background.size(), QImage::Format_ARGB32);
    if (canvas.isNull()) return canvas;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(QPoint(0, 0), background);

    const int cursor = pageIndex < snapshotCursorCount ? snapshotCursor[pageIndex] : 0;
    const QString path = cursor >= 1 && cursor <= maxPageSnapshots ? pageSnapshotPath(page.pageEntryNumber, cursor)
                                                                   : pageFilePath(projectDir, page.pageEntryNumber);
    // Each widget's picture replaces what lies below it, transparency included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The canvas's selection belongs to the page on the canvas only.
    const bool onCanvas = pageIndex == currentPageIndex;
    for (const QString &line : previewLines(path)) {
        const WidgetKind *kind = kindOfName(line);
        const KindFunctions *f = kind ? kind->functions : nullptr;
        if (!f || !f->preview || !f->lineHead) continue;
        QImage picture = f->preview(PreviewAsk{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &line}).image;
        if (picture.isNull()) continue;
        const WidgetCommon head = f->lineHead(line);
        const int slot = numberInText(head.objectName);
        if (onCanvas && slot >= 0 && slot < kind->capacity && kind->selected[slot] == 1)
            picture = drawSelectionFrame(picture, 1);
        painter.drawImage(QPoint(head.X, head.Y), picture);
    }
    painter.end();
    return designImageToCanvas(canvas);
}
