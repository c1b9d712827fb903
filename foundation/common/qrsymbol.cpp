#include "foundation/common/qrsymbol.h"

#include <qrcodegen.hpp>
#include <stdexcept>
#include <vector>

namespace {

constexpr int symbolMask = 2;

QImage moduleImage(const qrcodegen::QrCode &code)
{
    const int n = code.getSize();
    QImage modules(n, n, QImage::Format_RGB888);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) modules.setPixel(x, y, code.getModule(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    return modules;
}

// The module of every pixel along one side of the symbol scaled to length:
// Qt's own nearest sampling, read off a strip one pixel thick, so a part of a
// square costs what the part costs, and the part equals that piece of the
// whole picture.
std::vector<int> sampledModules(int n, int length, bool across)
{
    QImage strip(across ? n : 1, across ? 1 : n, QImage::Format_RGB888);
    for (int i = 0; i < n; ++i) strip.setPixel(across ? i : 0, across ? 0 : i, qRgb(i & 0xFF, i >> 8, 0));
    const QImage scaled =
        strip.scaled(across ? length : 1, across ? 1 : length, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::vector<int> modules(size_t(length), 0);
    for (int i = 0; i < length; ++i) {
        const QRgb c = scaled.pixel(across ? i : 0, across ? 0 : i);
        modules[size_t(i)] = qRed(c) | (qGreen(c) << 8);
    }
    return modules;
}

} // namespace

int qrSymbolMargin(int width)
{
    return width == 50 ? 6 : width == 100 ? 10 : 20;
}

QImage qrSymbolImage(const QByteArray &utf8, int width, int height)
{
    return qrSymbolPart(utf8, width, height, QRect(0, 0, width, height));
}

QImage qrSymbolPart(const QByteArray &utf8, int width, int height, const QRect &part)
{
    if (width <= 0 || height <= 0) return QImage();
    const QRect shown = part.intersected(QRect(0, 0, width, height));
    if (shown.isEmpty()) return QImage();
    QImage modules;
    try {
        // constData ends in a zero byte: the text stops at its first one.
        const std::vector<qrcodegen::QrSegment> segments = qrcodegen::QrSegment::makeSegments(utf8.constData());
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::HIGH, 1, 40, symbolMask, false);
        modules = moduleImage(code);
    } catch (const std::exception &) {
        return QImage(); // longer than any symbol holds
    }
    QImage picture(shown.size(), QImage::Format_RGB888);
    picture.fill(Qt::white);
    const int margin = qrSymbolMargin(width);
    if (width - margin <= 0 || height - margin <= 0) return picture;
    // The symbol keeps its aspect inside the margin, its corner at (m / 2, m / 2).
    const QSize square = modules.size().scaled(width - margin, height - margin, Qt::KeepAspectRatio);
    const QRect symbol = QRect(QPoint(margin / 2, margin / 2), square).intersected(shown);
    if (symbol.isEmpty()) return picture;
    const int n = modules.width();
    const std::vector<int> columns = sampledModules(n, square.width(), true);
    const std::vector<int> rows = sampledModules(n, square.height(), false);
    for (int y = symbol.top(); y <= symbol.bottom(); ++y) {
        const uchar *from = modules.constScanLine(rows[size_t(y - margin / 2)]);
        uchar *to = picture.scanLine(y - shown.y());
        for (int x = symbol.left(); x <= symbol.right(); ++x) {
            const uchar *module = from + 3 * columns[size_t(x - margin / 2)];
            uchar *pixel = to + 3 * (x - shown.x());
            pixel[0] = module[0];
            pixel[1] = module[1];
            pixel[2] = module[2];
        }
    }
    return picture;
}
