#include "foundation/pictures.h"

#include "foundation/bmpreader.h"
#include "foundation/common/configcheck.h"
#include "foundation/cpucount.h"
#include "foundation/edition.h"
#include "foundation/filenames.h"
#include "foundation/foundationstate.h"
#include "foundation/lookupscope.h"
#include "foundation/picturelimits.h"
#include "foundation/pngtransparency.h"
#include "foundation/resourcelists.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace {

const QColor frameOrange(255, 180, 0);
const QColor frameGreen(0, 180, 0);
constexpr int framePenWidth = 5;

// The decoder Qt's own look at the content picks for a PNG (its eight-byte
// signature) or a JPEG (its first two bytes); nullptr for any other head.
const char *formatOfSignature(const QByteArray &head)
{
    if (startsWithPngSignature(head)) return "png";
    if (head.startsWith("\xFF\xD8")) return "jpeg";
    return nullptr;
}

// The decoder an open device's head picks (formatOfSignature); false for a
// file no reader may see: a PNG one of whose chunks runs past the file's end
// (pngChunksFit).
bool inspectPicture(QIODevice &device, const char **format, int *pixelBytes)
{
    const QByteArray head = device.peek(32);
    *format = formatOfSignature(head);
    *pixelBytes = startsWithPngSignature(head) ? pngDecodedPixelBytes(head) : minPixelBytes;
    return pngChunksFit(device);
}

// The same, the file opened first.
bool openPicture(QFile &file, const char **format, int *pixelBytes)
{
    *format = nullptr;
    *pixelBytes = minPixelBytes;
    // A page without a background asks for the empty name, which Qt warns of.
    if (file.fileName().isEmpty()) return false;
    return file.open(QIODevice::ReadOnly) && inspectPicture(file, format, pixelBytes);
}

// A PNG or JPEG file up to this size is read whole, once: the chunk walk and
// the decoder then read memory instead of the file in small buffered pieces.
// A larger one is streamed, so that a long text chunk is never held.
constexpr qint64 wholeReadLimit = qint64(8) << 20;

QImage loadWithQt(const QString &path)
{
    // A PNG or a JPEG goes to its decoder through this one open of the file;
    // any other file has every decoder asked in turn. The one class of PNG
    // that Qt's reader gets wrong goes to libpng.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QImage();
    QByteArray bytes;
    QBuffer buffer;
    QIODevice *device = &file;
    if (formatOfSignature(file.peek(32)) && file.size() <= wholeReadLimit) {
        bytes = file.readAll();
        file.close();
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        device = &buffer;
    }
    const char *format = nullptr;
    int pixelBytes = minPixelBytes;
    if (!inspectPicture(*device, &format, &pixelBytes)) return QImage();
    QImage image;
    if (format && isRgb16WithTransparentColour(*device)) {
        image = readRgb16WithTransparentColour(*device);
    } else if (format) {
        QImageReader reader(device, format);
        // Qt allocates the declared size first; an unusable one is never decoded.
        if (!isUsableDeclaredSize(reader.size(), pixelBytes)) return QImage();
        image = reader.read();
    } else {
        file.close();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (!hasUsableDeclaredSize(reader, path)) return QImage();
        image = reader.read();
    }
    return isUsablePictureSize(image.size(), image.depth() / 8) ? image : QImage();
}

void drawFrame(QImage &image, const QColor &colour)
{
    QPainter p(&image);
    p.setPen(QPen(colour, framePenWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
}

// The picture loadPictureFile gives; byQt when Qt's loader read it.
QImage decodePicture(const QString &path, bool *byQt)
{
    const QImage image = loadWithQt(path);
    *byQt = !image.isNull();
    if (*byQt) return image;
    if (readBmpFile(path) == BmpReadOk) return bmpImage.copy();
    return QImage();
}

QString pictureKey(const QString &path)
{
    return QStringLiteral("picture:") + path;
}

// A decoded picture kept, with the sizes it settles: a picture the size
// pictureFileSize gives, one of Qt's loader also the size imageFileSize
// gives. A picture that could not be read settles neither (a file's head
// may still declare a size).
void keepPicture(const QString &path, const QImage &image, bool byQt)
{
    keepLookup(pictureKey(path), image);
    if (image.isNull()) return;
    keepLookup(QStringLiteral("picture size:") + path, image.size());
    if (byQt) keepLookup(QStringLiteral("image size:") + path, image.size());
}

QThreadPool &decodePool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage loadPictureFile(const QString &path)
{
    bool byQt = false;
    if (!picturesKept()) return decodePicture(path, &byQt);
    if (holdsLookup(pictureKey(path))) return keptLookup(pictureKey(path), {}).value<QImage>();
    const QImage image = decodePicture(path, &byQt);
    keepPicture(path, image, byQt);
    return image;
}

void decodePicturesAhead(const QStringList &paths)
{
    if (!picturesKept()) return;
    QStringList wanted;
    for (const QString &path : paths)
        if (!path.isEmpty() && !holdsLookup(pictureKey(path)) && !wanted.contains(path)) wanted << path;
    if (wanted.size() < 2) return;
    struct Decoded {
        QImage image;
        bool byQt = false;
    };
    std::vector<Decoded> decoded(size_t(wanted.size()));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next++) < wanted.size();)
            decoded[size_t(i)].image = decodePicture(wanted[i], &decoded[size_t(i)].byQt);
    };
    // This thread decodes too; the helpers end when no picture is left.
    std::vector<std::future<void>> helpers;
    for (int h = 1; h < std::min(usableCpuCount(), int(wanted.size())); ++h) {
        auto task = std::make_shared<std::packaged_task<void()>>(work);
        helpers.push_back(task->get_future());
        decodePool().start([task] { (*task)(); });
    }
    work();
    for (std::future<void> &helper : helpers) helper.wait();
    for (int i = 0; i < wanted.size(); ++i) keepPicture(wanted[i], decoded[size_t(i)].image, decoded[size_t(i)].byQt);
}

QImage loadImageFile(const QString &path)
{
    const QImage image = loadPictureFile(path);
    return image.isNull() ? placeholderPicture() : image;
}

QImage placeholderPicture()
{
    return transparentImage(20, 20);
}

// The size a PNG or JPEG file's head declares, where that is the decoded
// size; empty for other formats (an odd bitmap the editor's own reader
// takes), which are decoded. No other decoder is asked.
static QSize declaredPictureSize(const QString &path)
{
    QFile file(path);
    const char *format = nullptr;
    int pixelBytes = minPixelBytes;
    if (!openPicture(file, &format, &pixelBytes) || !format) return QSize();
    QImageReader reader(&file, format);
    const QSize size = reader.size();
    return isUsableDeclaredSize(size, pixelBytes) && !size.isEmpty() ? size : QSize();
}

QSize imageFileSize(const QString &path)
{
    return keptLookupOf<QSize>(QStringLiteral("image size:") + path, [&path] {
        const QSize declared = declaredPictureSize(path);
        if (declared.isValid()) return declared;
        const QImage image = loadWithQt(path);
        return image.isNull() ? QSize(0, 0) : image.size();
    });
}

QSize pictureFileSize(const QString &path)
{
    return keptLookupOf<QSize>(QStringLiteral("picture size:") + path, [&path] {
        const QSize declared = declaredPictureSize(path);
        if (declared.isValid()) return declared;
        return loadPictureFile(path).size().expandedTo(QSize(0, 0));
    });
}

QImage drawSelectionFrame(const QImage &image, int mode)
{
    QImage out = transparentImage(image.width(), image.height());
    if (out.isNull()) return out;
    {
        QPainter p(&out);
        p.drawImage(0, 0, image);
    }
    if (mode != 0) drawFrame(out, frameOrange);
    if (mode == 2 && !isOlderEdition()) drawFrame(out, frameGreen);
    return out;
}

QImage renderSlideMenuImage(uint16_t width, uint16_t height, uint16_t startMargin, uint16_t endMargin,
                            uint8_t directionFlag, const QString &stripPath, const QString &backgroundPath)
{
    // The preview is a screen's picture: a side past the largest screen is
    // refused before anything is decoded or allocated, whatever a small
    // file's head declares.
    const bool across = directionFlag != 0;
    const auto onScreen = [](const QSize &size) {
        return size.width() <= largestPanelSide && size.height() <= largestPanelSide;
    };
    if ((across ? width : height) > largestPanelSide) return QImage();
    // A menu without one of its pictures names none: no file is looked for.
    const auto sizeOf = [](const QString &path) { return path.isEmpty() ? QSize() : pictureFileSize(path); };
    const auto picture = [](const QString &path) { return path.isEmpty() ? QImage() : loadPictureFile(path); };
    if (!onScreen(sizeOf(backgroundPath)) || !onScreen(sizeOf(stripPath))) return QImage();
    const QImage background = picture(backgroundPath);
    const QImage strip = picture(stripPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = across ? width : background.width();
    const int h = across ? background.height() : height;
    QImage out = transparentImage(w, h);
    if (out.isNull()) return out;
    {
        QPainter p(&out);
        p.drawImage(0, 0, background);
    }
    const int span = across ? w : h;
    if (int(startMargin) + int(endMargin) > span) return out;
    // The strip's pixels replace the background's, alpha included; positions
    // the strip does not have keep the background.
    const int x0 = across ? startMargin : 0;
    const int x1 = std::min(across ? w - endMargin : w, strip.width());
    const int y0 = across ? 0 : startMargin;
    const int y1 = std::min(across ? h : h - endMargin, strip.height());
    for (int y = y0; y < y1; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(strip.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = x0; x < x1; ++x) to[x] = from[x];
    }
    return out;
}

QImage composeSliderPicture(uint16_t x, uint16_t y, uint16_t minimum, uint16_t maximum, uint16_t value,
                            uint8_t direction, const QString &knobPath, const QString &barPath,
                            const QString &backgroundPath)
{
    const QImage g = loadPictureFile(backgroundPath);
    const QImage r = loadPictureFile(barPath);
    const QImage k = loadPictureFile(knobPath);
    int w = std::max(g.width(), r.width());
    int h = std::max(g.height(), r.height());
    const bool vertical = w < h;
    if (vertical) w = std::max(w, k.width());
    else h = std::max(h, k.height());
    QImage out = transparentImage(w, h);
    if (out.isNull()) return out;

    // Equal limits have no scale: the knob stays where value 0 puts it.
    const int64_t range = int64_t(maximum) - int64_t(minimum);
    auto travel = [&](int64_t span) { return range == 0 ? 0 : int64_t(value) * span / range; };

    QPainter p(&out);
    if (!vertical) {
        if (g.width() > 0) p.drawImage(0, g.height() >= h ? 0 : (h - g.height()) / 2, g);
        p.drawImage(x, y, r);
        if (k.width() > 0) {
            const int64_t span = r.width() - k.width();
            const int64_t top =
                k.height() < r.height() ? y + r.height() - k.height() : y - (k.height() - r.height()) / 2;
            const int64_t left = direction == 0 ? x + travel(span) : x + span - travel(span);
            p.drawImage(QPoint(int(left), int(top)), k);
        }
    } else {
        if (g.height() > 0) p.drawImage(g.width() >= w ? 0 : (w - g.width()) / 2, 0, g);
        p.drawImage(x, y, r);
        if (k.height() > 0) {
            const int64_t span = r.height() - k.height();
            const int64_t left = k.width() < r.width() ? x + r.width() - k.width() : x - (k.width() - r.width()) / 2;
            const int64_t top = direction == 2 ? y + travel(span) : y + span - travel(span);
            p.drawImage(QPoint(int(left), int(top)), k);
        }
    }
    return out;
}

QImage loadFramedImage(const QString &path, int frameFlag)
{
    QImage image = loadPictureFile(path);
    if (image.isNull() || frameFlag == 0) return image;
    // Indexed pictures cannot be painted on.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawFrame(image, frameOrange);
    return image;
}
