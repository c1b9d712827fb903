#pragma once
// The window's video and camera frames: the surfaces the media back end
// presents them on, and the pure steps from a frame to the picture shown
// over the screen.

#include <QAbstractVideoSurface>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QVideoFrame>
#include <atomic>

// The video player's surface: every frame in memory, whatever its pixel
// format, handed on as it came (the back end may present it on its own
// thread; connect showImage queued).
class VideoSurface : public QAbstractVideoSurface {
    Q_OBJECT

public:
    using QAbstractVideoSurface::QAbstractVideoSurface;
    ~VideoSurface() override;

    // Frames in a texture are not offered: nothing here reads them back.
    QList<QVideoFrame::PixelFormat> supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType) const override;
    bool present(const QVideoFrame &frame) override;

signals:
    void showImage(QVideoFrame frame);
};

// The camera's surface: 32-bit RGB frames, each turned into the picture
// shown (cameraFrameImage) as it arrives, on the back end's thread.
class CameraVideoSurface : public QAbstractVideoSurface {
    Q_OBJECT

public:
    using QAbstractVideoSurface::QAbstractVideoSurface;

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType) const override;
    bool present(const QVideoFrame &frame) override;

    // The camera widget's direction byte.
    std::atomic<int> direction{0};

signals:
    void sndImage(QImage image);
};

// A frame held in memory as a 32-bit ARGB picture (an encoded frame, such
// as JPEG, decoded); null for a frame in a texture or one that yields none.
QImage videoFrameToImage(const QVideoFrame &frame);

// The video's picture for a window of width x height at (x, y) on a screen
// of screen's size, before the zoom: frame scaled into it keeping its aspect
// ratio (fast), centred, with transparent bands beside it, and cut where the
// window leaves the screen. Null when nothing of the window lies on it.
QImage composeVideoFrame(const QImage &frame, int width, int height, int x, int y, const QSize &screen);

// The camera's picture for its direction byte (0 upright, 2 turned by 180
// degrees, 4 mirrored, others as 0), from a frame whose rows run bottom to
// top or top to bottom; always a picture of its own.
QImage cameraFrameImage(const QImage &frame, bool rowsBottomToTop, int direction);

// A window of the screen in the zoomed screen label: each side and corner
// multiplied by zoom, truncated toward zero.
QRect zoomedWindow(int x, int y, int width, int height, float zoom);

// Darkens the whole picture like the module's backlight: black at alpha
// level (0 leaves it as it is) over it.
void applyBacklight(QImage &picture, uint8_t level);
