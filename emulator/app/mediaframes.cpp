/*
 * Turns decoded frames into the pictures laid over the emulated screen, along two paths.
 * VideoSurface passes a frame on untouched, leaving its conversion to whoever receives showImage,
 * with videoFrameToImage, composeVideoFrame and applyBacklight as the steps. CameraVideoSurface
 * does its work inside present: it maps, copies and orients the frame, so what it emits no longer
 * depends on the frame's buffer. The free functions keep no state; the one value shared between
 * calls is the atomic direction.
 */
#include "emulator/app/mediaframes.h"

#include <QPainter>
#include <QVideoSurfaceFormat>

VideoSurface::~VideoSurface()
{
    stop();
}

QList<QVideoFrame::PixelFormat> VideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType) const
{
    QList<QVideoFrame::PixelFormat> formats;
    if (handleType != QAbstractVideoBuffer::NoHandle) return formats;
    // Counts through the enumerators as integers, starting after Format_Invalid; formats numbered
    // above Format_AdobeDng are not offered.
    for (int f = QVideoFrame::Format_ARGB32; f <= QVideoFrame::Format_AdobeDng; ++f)
        formats << QVideoFrame::PixelFormat(f);
    return formats;
}

bool VideoSurface::present(const QVideoFrame &frame)
{
    if (!frame.isValid()) return false;
    emit showImage(frame);
    return true;
}

QList<QVideoFrame::PixelFormat> CameraVideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType) const
{
    return {QVideoFrame::Format_RGB32};
}

bool CameraVideoSurface::present(const QVideoFrame &frame)
{
    // map() is not const, so a second handle is mapped; it shares the buffer with frame, and no
    // pixels are copied here.
    QVideoFrame mapped(frame);
    if (!mapped.map(QAbstractVideoBuffer::ReadOnly)) return false;
    // Wraps the mapped bytes without owning them, so it is valid only until unmap(). A pixel
    // format without a QImage counterpart gives a null image, which is still unmapped before the
    // frame is refused.
    const QImage over(mapped.bits(), mapped.width(), mapped.height(), mapped.bytesPerLine(),
                      QVideoFrame::imageFormatFromPixelFormat(mapped.pixelFormat()));
    const bool bottomToTop = surfaceFormat().scanLineDirection() == QVideoSurfaceFormat::BottomToTop;
    // The picture is a copy: nothing refers to the frame once it is unmapped.
    const QImage picture = over.isNull() ? QImage() : cameraFrameImage(over, bottomToTop, direction);
    mapped.unmap();
    if (picture.isNull()) return false;
    emit sndImage(picture);
    return true;
}

QImage videoFrameToImage(const QVideoFrame &frame)
{
    if (!frame.isValid() || frame.handleType() != QAbstractVideoBuffer::NoHandle) return QImage();
    const QImage image = frame.image();
    if (image.isNull() || image.format() == QImage::Format_ARGB32) return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage composeVideoFrame(const QImage &frame, int width, int height, int x, int y, const QSize &screen)
{
    // Only the right and bottom edges are cut: x 300 and width 100 on a 320 wide screen keep 20
    // columns, and x 320 keeps none, which returns null.
    const int keptWidth = x + width > screen.width() ? screen.width() - x : width;
    const int keptHeight = y + height > screen.height() ? screen.height() - y : height;
    if (width <= 0 || height <= 0 || keptWidth <= 0 || keptHeight <= 0) return QImage();
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (!frame.isNull()) {
        // Centred in the whole window before any cut, so a window partly off the screen doesn't
        // shift its picture. A 320 x 240 frame in a 200 x 200 window becomes 200 x 150 with top
        // 25.
        const QImage scaled = frame.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
        const int left = scaled.width() < width ? (width - scaled.width()) / 2 : 0;
        const int top = scaled.height() < height ? (height - scaled.height()) / 2 : 0;
        QPainter painter(&canvas);
        painter.drawImage(left, top, scaled);
    }
    if (keptWidth == width && keptHeight == height) return canvas;
    return canvas.copy(0, 0, keptWidth, keptHeight);
}

QImage cameraFrameImage(const QImage &frame, bool rowsBottomToTop, int direction)
{
    // The turns are made for rows from bottom to top: 0 flips them upright,
    // 2 (turned) flips left to right, 4 (mirrored) both ways.
    const int mirrorMode = direction == 2 ? 1 : direction == 4 ? 2 : 0;
    // Rows already running top to bottom invert the vertical flip: direction 0 then needs no flip,
    // 2 needs both and 4 only left to right.
    const bool upDown = (mirrorMode != 1) != !rowsBottomToTop;
    const bool leftRight = mirrorMode != 0;
    // A deep copy, because frame may wrap mapped memory that the caller is about to release.
    if (!upDown && !leftRight) return frame.copy();
    return frame.mirrored(leftRight, upDown);
}

QRect zoomedWindow(int x, int y, int width, int height, float zoom)
{
    // Size and corner are truncated separately, so neighbours may part by a pixel: at zoom 1.5, x
    // 1 with width 1 ends at 2, while x 2 starts at 3.
    return QRect(int(float(x) * zoom), int(float(y) * zoom), int(float(width) * zoom), int(float(height) * zoom));
}

void applyBacklight(QImage &picture, uint8_t level)
{
    if (picture.isNull() || level == 0) return;
    QPainter painter(&picture);
    // Level 51 leaves 80 % of an opaque colour, so 200 becomes 160.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, level));
}
