#include "foundation/common/qrsymbol.h"

#include <QPainter>
#include <qrcodegen.hpp>
#include <stdexcept>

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

} // namespace

int qrSymbolMargin(int width)
{
    return width == 50 ? 6 : width == 100 ? 10 : 20;
}

QImage qrSymbolImage(const QByteArray &utf8, int width, int height)
{
    if (width <= 0 || height <= 0) return QImage();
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
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const int margin = qrSymbolMargin(width);
    if (width - margin <= 0 || height - margin <= 0) return picture;
    const QImage scaled = modules.scaled(width - margin, height - margin, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(&picture);
    painter.drawImage(margin / 2, margin / 2, scaled);
    return picture;
}
