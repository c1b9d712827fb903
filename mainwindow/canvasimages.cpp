#include "mainwindow/canvasimages.h"

#include "foundation/colors.h"
#include "foundation/filenames.h"
#include "foundation/log.h"
#include "foundation/pictures.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"

#include <QFont>
#include <QPainter>

QImage pageBackgroundImage()
{
    return pageBackgroundImage(currentPageRecord);
}

QImage pageBackgroundImage(const PageRecord &page)
{
    if (page.pageImageName.isEmpty()) {
        QImage colour(designWidth, designHeight, QImage::Format_ARGB32);
        colour.fill(parseRgbColorText(page.pageColorText));
        return colour;
    }
    const QString folder = projectDir + QStringLiteral("Picture/");
    const QString path = folder + page.pageImageName;
    const QString found = findFileInFolder(folder, page.pageImageName);
    QImage picture = found.isEmpty() ? QImage() : loadPictureFile(found);
    if (!picture.isNull()) return picture;
    appendLog(QStringLiteral("Open fail:") + path);
    QImage black(designWidth, designHeight, QImage::Format_ARGB32);
    black.fill(QColor(0, 0, 0));
    return black;
}

QImage pictureUnderRect(const QImage &canvasPicture, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return QImage();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), canvasPicture, QRect(x, y, w, h));
    return out;
}

QImage videoPlaceholderImage(int width, int height, const QString &text)
{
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
