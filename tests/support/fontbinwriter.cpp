#include "fontbinwriter.h"

#include "foundation/common/binio.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

int fixtureGlyphSize(const FontBinFixture &f)
{
    const int w = f.width;
    int row;
    switch (f.bppCode) {
    case 1: row = (w + 3) / 4; break;
    case 2: row = (w + 1) / 2; break;
    case 3: row = w; break;
    case 4: row = 2 * w; break;
    default: row = (w + 7) / 8; break;
    }
    return row * f.height;
}

QByteArray fixtureGlyph(const FontBinFixture &f, uint8_t fill)
{
    return QByteArray(fixtureGlyphSize(f), char(fill));
}

FontBinFixture letterFontFixture(uint8_t width, uint8_t height)
{
    FontBinFixture f;
    f.width = width;
    f.height = height;
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii.insert(c, fixtureGlyph(f, uint8_t(c * 37)));
    return f;
}

FontBinFixture drawnAsciiFont(const QString &family, uint8_t width, uint8_t height, int pixelSize)
{
    FontBinFixture bin;
    bin.tag = "AS";
    bin.width = width;
    bin.height = height;
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const int baseline = (height - metrics.height()) / 2 + metrics.ascent();
    const int rowBytes = (width + 7) / 8;
    for (uint16_t code = 0x20; code <= 0x7E; ++code) {
        QImage cell(width, height, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString text = QString(QChar(code));
        painter.drawText((width - metrics.horizontalAdvance(text)) / 2, baseline, text);
        painter.end();
        QByteArray glyph(rowBytes * height, '\0');
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (qGray(cell.pixel(x, y)) >= 128)
                    glyph[y * rowBytes + x / 8] = char(glyph[y * rowBytes + x / 8] | (0x80 >> (x % 8)));
        bin.ascii.insert(code, glyph);
    }
    return bin;
}

namespace {

QByteArray slot(const QByteArray &glyph, int size)
{
    QByteArray s = glyph.left(size);
    s.append(QByteArray(size - s.size(), '\0'));
    return s;
}

} // namespace

QByteArray fontBinFileBytes(const FontBinFixture &f)
{
    QByteArray out(104, '\0');
    auto *p = reinterpret_cast<uint8_t *>(out.data());
    p[0] = uint8_t(f.tag.size() > 0 ? f.tag[0] : 0);
    p[1] = uint8_t(f.tag.size() > 1 ? f.tag[1] : 0);
    p[2] = f.width;
    p[3] = f.height;
    const bool listed = f.tag == "SS";
    putLE16(p + 4, listed ? uint16_t(f.listed.size()) : f.firstCode);
    putLE16(p + 6, f.lastCode);
    p[8] = f.bppCode;

    if (f.tag == "GT" || f.tag == "TF") {
        p[26] = f.styleFlags;
        p[27] = f.pixelSize;
        out.resize(107);
        const QByteArray name = f.family.left(75);
        out.replace(32, name.size(), name);
        return out;
    }

    const int d = fixtureGlyphSize(f);
    if (listed) {
        out.truncate(9);
        for (const auto &l : f.listed) {
            char code[2];
            putLE16(reinterpret_cast<uint8_t *>(code), l.code);
            out.append(code, 2);
        }
        for (const auto &l : f.listed) out += char(l.width) + slot(l.glyph, d);
        return out;
    }

    for (int i = 0; i < 95; ++i)
        p[9 + i] = f.widths.isEmpty() ? f.width : uint8_t(i < f.widths.size() ? f.widths[i] : 0);
    const bool widthBytes = f.tag == "un";
    // ASCII slots never carry a width byte.
    for (uint16_t c = 0x20; c <= 0x7E; ++c) out += slot(f.ascii.value(c), d);
    if (f.tag == "AS") return out;

    int slotCount = f.tableSlots;
    if (slotCount < 0)
        slotCount = (f.tag == "UN" || f.tag == "un") && f.lastCode >= f.firstCode ? f.lastCode - f.firstCode + 1 : 0;
    for (int i = 0; i < slotCount; ++i) {
        if (widthBytes) out += char(f.tableWidths.value(i, f.width));
        out += slot(f.table.value(i), d);
    }
    return out;
}

bool writeFontBinFixture(const QString &path, const FontBinFixture &font)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = fontBinFileBytes(font);
    return file.write(bytes) == bytes.size();
}
