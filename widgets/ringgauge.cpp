/*
 * Paints the ring and the number of a gauge preview as separate pictures. For the ring, the
 * foreground is copied to a layer of its own, the part beyond the angle is cleared there, and the
 * layer then goes over the background, which the clearing thus never touches. For the number, the
 * value becomes text, the text becomes a picture in the way its mode asks for, and that picture is
 * drawn onto the gauge at an anchor. A number that cannot be made is null, and drawing it leaves
 * the gauge as it is.
 */
#include "widgets/ringgauge.h"

#include "foundation/common/hextext.h"
#include "foundation/common/trigonometry.h"
#include "foundation/fontbin.h"
#include "foundation/resourcelists.h"
#include "foundation/textrender.h"
#include "foundation/valuenames.h"
#include "widgets/digitpictures.h"
#include "widgets/kindkit.h"
#include "widgets/text/fonttext.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

// Erases, on the foreground layer, everything outside the sector from
// straight down clockwise up to angle degrees. The painter draws in source
// mode with a transparent pen and brush, so what it draws becomes
// transparent.
void eraseOutsideSweep(QPainter &p, int angle, int w, int h)
{
    const int hw = w / 2, hh = h / 2;
    // A tangent times a half, in single precision, truncated.
    auto t = [](int degrees, int half) { return int(tanOfDegree(degrees) * float(half)); };
    auto polygon = [&p](std::initializer_list<QPoint> points) { p.drawPolygon(QPolygon(QVector<QPoint>(points))); };
    // The branches split the turn into steps of 45 degrees, so that for angles from 0 on the
    // tangent is taken of 0 to 45 degrees only and stays between 0 and 1; near 90 it would grow
    // without bound.
    if (angle <= 45) {
        p.drawRect(QRect(0, 0, w, hh));
        // Starting at the centre with the full w and h, the rectangle runs past the layer and is
        // clipped, so an odd size leaves no strip at the edge.
        p.drawRect(QRect(hw, hh, w, h));
        // The ray meets the bottom edge here: at 30 degrees on a 200 x 200 layer t gives 57, so
        // the cut runs from the centre to (43, 200).
        polygon({{0, hh}, {0, h}, {hw - t(angle, hh), h}, {hw, hh}});
    } else if (angle <= 90) {
        p.drawRect(QRect(0, 0, w, hh));
        p.drawRect(QRect(hw, hh, w, h));
        // Past 45 degrees the ray meets the left edge, measured from the horizontal: at 60 degrees
        // on 200 x 200 the cut ends at (0, 157).
        polygon({{0, hh}, {0, hh + t(90 - angle, hw)}, {hw, hh}});
    } else if (angle <= 135) {
        p.drawRect(QRect(hw, 0, w, h));
        polygon({{0, 0}, {hw, 0}, {hw, hh}, {0, hh - t(angle - 90, hw)}});
    } else if (angle <= 180) {
        p.drawRect(QRect(hw, 0, w, h));
        polygon({{hw, 0}, {hw, hh}, {hw - t(180 - angle, hh), 0}});
    } else if (angle <= 225) {
        p.drawRect(QRect(hw, hh, w, h));
        polygon({{hw + t(angle - 180, hh), 0}, {w, 0}, {w, hh}, {hw, hh}});
    } else if (angle <= 270) {
        p.drawRect(QRect(hw, hh, w, h));
        polygon({{w, hh - t(270 - angle, hw)}, {w, hh}, {hw, hh}});
    } else if (angle <= 315) {
        polygon({{w, hh + t(angle - 270, hw)}, {w, h}, {hw, h}, {hw, hh}});
    } else if (angle < 360) {
        polygon({{hw, hh}, {hw + t(360 - angle, hh), h}, {hw, h}});
    }
}

// The text in the first font file of the id; null without one.
QImage fontNumberPicture(const GaugeNumber &n, const QString &projectFolder, const QString &text)
{
    // The subfolder is appended as it stands, so projectFolder has to end with a slash.
    const QString folder = projectFolder + QStringLiteral("FontBin/");
    // With several files of the same id the listing's order decides, and a null picture from the
    // first is returned without trying the next.
    for (const QString &file : listFontBinFiles(folder))
        if (leadingTwoDigitNumber(file) == n.fontID) return renderTextImage(text, folder + file, n.fontColor);
    return QImage();
}

// The Icon folder's pictures from firstIcon on, by their place in its
// listing: the digit d is firstIcon's entry + d, any other character + 10.
// A character whose entry lies past the listing is skipped; the row keeps
// the width of firstIcon for every character.
QImage pictureNumberPicture(const GaugeNumber &n, const QString &projectFolder, const QString &text)
{
    if (n.firstIcon.isEmpty() || n.lastIcon.isEmpty()) return QImage();
    IconRunByPlace run(n.firstIcon, projectFolder);
    if (!run.found()) return QImage();
    QVector<uint8_t> codes;
    // Only digits and a point arrive, since gaugeNumberText writes a minus for "FontNum" alone:
    // "12.5" gives 1, 2, digitPointCode, 5.
    for (const char c : text.toUtf8()) codes << uint8_t(c >= '0' && c <= '9' ? c - '0' : digitPointCode);
    // The width is multiplied in 64 bits, so that a wide icon times many characters cannot
    // overflow an int.
    return digitRunStrip(run, codes, int64_t(run.width(0)) * codes.size(), run.picture(0).height());
}

} // namespace

QString gaugeNumberText(const GaugeNumber &n)
{
    const bool minus = n.value < 0 && n.mode == QLatin1String("FontNum");
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    const uint64_t magnitude = n.value < 0 ? uint64_t(0) - uint64_t(n.value) : uint64_t(n.value);
    const int decimals = std::max(0, std::min(n.decimals, gaugeDecimalLimit));
    QString text = minus ? QStringLiteral("-") : QString();
    if (decimals == 0) return text + QString::number(magnitude);
    const uint64_t scale = decimalPower(decimals);
    // The remainder is padded to the full count of decimals: 5 with 2 decimals is 0 and "05", so
    // "0.05"; unpadded it would read "0.5".
    text += QString::number(magnitude / scale) + QLatin1Char('.')
            + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    return text;
}

QImage gaugeNumberPicture(const GaugeNumber &n, const QString &projectFolder)
{
    if (n.mode == QLatin1String("FontNum")) return fontNumberPicture(n, projectFolder, gaugeNumberText(n));
    if (n.mode == QLatin1String("IconNum")) return pictureNumberPicture(n, projectFolder, gaugeNumberText(n));
    return QImage();
}

void drawGaugeNumber(QImage &picture, const QImage &number, int anchorX, int anchorY, const QString &alignment)
{
    if (number.isNull() || picture.isNull()) return;
    QPainter p(&picture);
    p.drawImage(alignedLeft(anchorX, number.width(), alignment), anchorY, number);
}

QImage ringDialogPicture(const QImage &background, const QImage &foreground)
{
    const QSize size = background.width() > 0 ? background.size() : foreground.size();
    QImage picture = blankPreview(size.width(), size.height());
    if (picture.isNull()) return picture;
    QPainter p(&picture);
    p.drawImage(0, 0, background);
    const int w = foreground.width() / 2, h = foreground.height() / 2;
    // Source and target start at the same point, so the quarter stays where it lies in the whole
    // foreground.
    if (w > 0 && h > 0) p.drawImage(QPoint(0, h), foreground, QRect(0, h, w, h));
    return picture;
}

QImage ringGaugePicture(const QImage &background, const QImage &foreground, int angle, const QSize &fallback)
{
    QSize size = fallback;
    if (background.width() != 0) size = background.size();
    else if (foreground.width() != 0) size = foreground.size();
    QImage picture = blankPreview(size.width(), size.height());
    if (picture.isNull()) return picture;
    // The layer has the foreground's own size, so the sweep turns about the foreground's centre
    // even over a larger background.
    QImage layer = foreground.isNull() ? QImage() : blankPreview(foreground.width(), foreground.height());
    if (!layer.isNull()) {
        QPainter eraser(&layer);
        // Source mode replaces pixels; under the default blending a transparent brush would change
        // nothing.
        eraser.setCompositionMode(QPainter::CompositionMode_Source);
        eraser.drawImage(0, 0, foreground);
        eraser.setPen(QPen(QColor(0, 0, 0, 0), 1));
        eraser.setBrush(QColor(0, 0, 0, 0));
        eraseOutsideSweep(eraser, angle, layer.width(), layer.height());
    }
    QPainter p(&picture);
    if (!background.isNull()) p.drawImage(0, 0, background);
    if (!layer.isNull()) p.drawImage(0, 0, layer);
    p.end();
    return picture;
}
