/*
 * Makes page backgrounds, cut-outs of a canvas picture and the video placeholder. A background
 * decode is set up in the constructor, at once or on the global thread pool, and its result is
 * collected by take(), which supplies black when no picture could be read. The synchronous
 * functions go through the same class and add the logging.
 */
#include "mainwindow/canvasimages.h"

#include "foundation/colors.h"
#include "foundation/filenames.h"
#include "foundation/log.h"
#include "foundation/pictures.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"

#include <QFont>
#include <QPainter>
#include <QThreadPool>

#include <memory>

PageBackgroundDecode::PageBackgroundDecode(const PageRecord &page, Where where)
{
    if (page.pageImageName.isEmpty()) {
        ready = QImage(designWidth, designHeight, QImage::Format_ARGB32);
        ready.fill(parseRgbColorText(page.pageColorText));
        return;
    }
    const QString folder = projectDir + QStringLiteral("Picture/");
    path = folder + page.pageImageName;
    const QString found = findFileInFolder(folder, page.pageImageName);
    // With path set but neither an image nor a future, take() treats the page as failed.
    if (found.isEmpty()) return;
    if (where == Here) {
        ready = loadPictureFile(found);
        return;
    }
    // A packaged_task can only be moved, while the pool's callable must be copyable, hence the
    // shared pointer. The task captures the file path by value and so does not depend on this
    // object's lifetime.
    auto task = std::make_shared<std::packaged_task<QImage()>>([found] { return loadPictureFile(found); });
    decoding = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

QImage PageBackgroundDecode::take(QString *failedPath)
{
    failedPath->clear();
    // An empty path marks a colour page. The first call stores its result in ready, so a second
    // call does not reach the future, whose get() works only once.
    if (!ready.isNull() || path.isEmpty()) return ready;
    if (decoding.valid()) ready = decoding.get();
    if (!ready.isNull()) return ready;
    *failedPath = path;
    ready = QImage(designWidth, designHeight, QImage::Format_ARGB32);
    ready.fill(QColor(0, 0, 0));
    return ready;
}

QImage pageBackgroundImage()
{
    return pageBackgroundImage(currentPageRecord);
}

QImage pageBackgroundImage(const PageRecord &page)
{
    QString failed;
    const QImage background = PageBackgroundDecode(page, PageBackgroundDecode::Here).take(&failed);
    if (!failed.isEmpty()) appendLog(QStringLiteral("Open fail:") + failed);
    return background;
}

QImage pictureUnderRect(const QImage &canvasPicture, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return QImage();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Source mode writes the picture's pixels with their alpha instead of blending them; areas
    // outside the picture keep the transparent fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), canvasPicture, QRect(x, y, w, h));
    return out;
}

QImage videoPlaceholderImage(int width, int height, const QString &text)
{
    // A new image has a new cache key, which canvaslooks compares to notice that the scratch
    // picture changed.
    canvasScratchImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    canvasScratchImage.fill(Qt::transparent);
    if (!canvasScratchImage.isNull()) {
        QPainter p(&canvasScratchImage);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(22);
        p.setFont(font);
        p.setPen(QColor(255, 0, 255));
        p.drawText(QPoint(10, height / 2 - 22), QStringLiteral("VX-970 video play:") + text);
    }
    return canvasScratchImage.copy();
}
