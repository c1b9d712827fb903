#include "foundation/edition.h"
#include "support/fontbinwriter.h"
#include "support/pictureink.h"
#include "widgets/text/fonttext.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// 8 x 8 glyphs at 1 bit per pixel; every ASCII width w.
FontBinFixture asciiFont(uint8_t w, const QByteArray &tag = "AS")
{
    FontBinFixture f;
    f.tag = tag;
    f.widths = QByteArray(95, char(w));
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, 0xFF);
    return f;
}

} // namespace

Q_DECLARE_METATYPE(FontBinFixture)

class TestFontText : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    int files = 0;

    QString fontPath(const FontBinFixture &font)
    {
        const QString path = dir.path() + QStringLiteral("/%1_Font.bin").arg(++files, 2, 10, QLatin1Char('0'));
        writeFontBinFile(path, font);
        return path;
    }
    QString bytesPath(const QByteArray &bytes)
    {
        const QString path = dir.path() + QStringLiteral("/raw%1.bin").arg(++files);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private slots:
    void initTestCase() { edition = Edition::Plantor; }

    void fileSizes()
    {
        QByteArray bytes = fontBinFileBytes(asciiFont(5));
        QVERIFY(renderFontText(100, 20, 0, "A", bytesPath(bytes.left(104)), 0).isNull());
        QCOMPARE(renderFontText(100, 20, 0, "A", bytesPath(bytes.left(105)), 0).size(), QSize(7, 8));
        QVERIFY(renderFontText(100, 20, 0, "A", dir.path() + "/missing.bin", 0).isNull());
    }

    void unknownTagIsBlank()
    {
        const QImage image = renderFontText(100, 20, 0, "A", fontPath(asciiFont(5, "ZZ")), 0);
        QCOMPARE(image.size(), QSize(16, 16));
        QVERIFY(isWhollyTransparent(image));
    }

    void emptyTexts()
    {
        QCOMPARE(renderFontText(100, 20, 0, "", fontPath(asciiFont(5, "GB")), 0).size(), QSize(16, 16));
        FontBinFixture un = asciiFont(5, "UN");
        QVERIFY(renderFontText(100, 20, 0, "", fontPath(un), 0).isNull());
        // codes that count nothing: an image of width 0
        QVERIFY(renderFontText(100, 20, 0, QString(QChar(0x01)), fontPath(asciiFont(5, "GB")), 0).isNull());
    }

    // Cells, advances, wrapping and the placing of the last line.
    void layout_data()
    {
        // clang-format off
        QTest::addColumn<int>("tableWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("lines"); // ink of row 0 of each line
        QTest::newRow("AB in 100") << 5 << 100 << 0 << "AB" << QSize(14, 8) << QStringList{"#####..#####.."};
        QTest::newRow("AAA in 20 wraps") << 8 << 20 << 0 << "AAA" << QSize(20, 16)
                                         << QStringList{"########..########..", "########............"};
        QTest::newRow("AAA in 20, centred last line")
            << 8 << 20 << 1 << "AAA" << QSize(20, 16) << QStringList{"########..########..", ".....########......."};
        // a space is measured 2 wider than it moves the pen: right alignment leaves 2
        QTest::newRow("A A right") << 5 << 100 << 2 << "A A" << QSize(21, 8) << QStringList{"..#####.......#####.."};
        // x + w + 1 must stay below the width: 8 + 1 < 9 does not hold, even at x 0
        QTest::newRow("fit is strict") << 8 << 9 << 0 << "AA" << QSize(9, 24)
                                       << QStringList{".........", "########.", "########."};
        // a glyph wider than the label still takes a line; lines past the estimate are lost
        QTest::newRow("too wide for the label")
            << 8 << 4 << 0 << "AA" << QSize(4, 40) << QStringList{"....", "####", "####", "....", "...."};
        // clang-format on
    }
    void layout()
    {
        QFETCH(int, tableWidth);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(QStringList, lines);
        const QImage image =
            renderFontText(width, 99, alignment, text, fontPath(asciiFont(uint8_t(tableWidth))), 0x00FF00);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QStringList got;
        for (int n = 0; n < image.height() / 8; ++n) got << inkRow(image, 8 * n);
        QCOMPARE(got, lines);
    }

    // The layout handed back: the glyph height and the pen's travel along
    // each line the picture holds.
    void lineWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<int>>("widths");
        QTest::newRow("one line") << 100 << "AB" << QVector<int>{20};
        QTest::newRow("wrapped") << 20 << "AAA" << QVector<int>{20, 10};
        // a space moves the pen by its table width only
        QTest::newRow("with a space") << 100 << "A A" << QVector<int>{28};
        QTest::newRow("first line empty") << 9 << "AA" << QVector<int>{0, 10, 10};
        // lines past the estimate are not in the picture
        QTest::newRow("lines lost") << 19 << "AAAA" << QVector<int>{10, 10, 10};
    }
    void lineWidths()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QVector<int>, widths);
        FontTextLines lines;
        lines.widths = {99};
        const QImage image = renderFontText(width, 99, 1, text, fontPath(asciiFont(8)), 0);
        QCOMPARE(renderFontText(width, 99, 1, text, fontPath(asciiFont(8)), 0, &lines), image);
        QCOMPARE(lines.lineHeight, 8);
        QCOMPARE(lines.widths, widths);
        FontTextLines none;
        none.lineHeight = 5;
        renderFontText(100, 20, 0, "A", dir.path() + "/missing.bin", 0, &none);
        QCOMPARE(none.lineHeight, 0);
        QVERIFY(none.widths.isEmpty());
    }

    void colourOfGlyphs()
    {
        const QImage image = renderFontText(100, 20, 0, "A", fontPath(asciiFont(5)), 0x336699);
        QCOMPARE(image.pixel(0, 0), qRgba(0x33, 0x66, 0x99, 255));
    }

    // One font per encoding: the glyph of the character is drawn where the
    // encoding puts it.
    void encodings_data()
    {
        // clang-format off
        QTest::addColumn<FontBinFixture>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("row0");

        const QByteArray column0(8, char(0x80)); // a glyph of its left column only
        FontBinFixture gb = asciiFont(5, "GB");
        gb.tableSlots = 1;
        gb.table[0] = column0; // 0xA1A1, the ideographic space
        QTest::newRow("GB2312") << gb << QString("A") + QChar(0x3000) << "#####..#.......";

        FontBinFixture gk = asciiFont(5, "GK");
        gk.tableSlots = 1;
        gk.table[0] = column0; // 0x8140
        QTest::newRow("GBK") << gk << QString(QChar(0x4E02)) << "#.......";

        FontBinFixture bg = asciiFont(5, "BG");
        bg.tableSlots = 1;
        bg.table[0] = column0; // Big5 0xA140, the ideographic space
        QTest::newRow("Big5") << bg << QString(QChar(0x3000)) << "#.......";
        // a simplified-only character becomes "?" and is drawn as ASCII
        QTest::newRow("Big5 lacks it") << bg << QString(QChar(0x4EEC)) << "#####..";

        FontBinFixture un = asciiFont(5, "UN");
        un.firstCode = 0x4E00;
        un.lastCode = 0x4E01;
        un.table[1] = column0;
        // a unit outside the range still counts its cell in the width
        QTest::newRow("Unicode") << un << QString(QChar(0x4E01)) + QChar(0x5000) << "#...............";

        FontBinFixture uw = asciiFont(5, "un");
        uw.firstCode = 0x4E00;
        uw.lastCode = 0x4E00;
        uw.table[0] = column0;
        uw.tableWidths[0] = 3; // advance 3, counted 4
        QTest::newRow("unicode with widths") << uw << QString(2, QChar(0x4E00)) << "#..#....";

        FontBinFixture ss;
        ss.tag = "SS";
        ss.listed = {{0x4E2D, 4, column0}, {0x0041, 1, QByteArray(8, char(0xFF))}};
        for (uint16_t c = 0x3001; c <= 0x3008; ++c) ss.listed.append({c, 8, column0}); // past 104 bytes
        // advance width byte + 2; ASCII is looked up in the table too
        QTest::newRow("listed") << ss << QString(2, QChar(0x4E2D)) + "A"
                                << "#.....#.....###";
        // clang-format on
    }
    void encodings()
    {
        QFETCH(FontBinFixture, font);
        QFETCH(QString, text);
        QFETCH(QString, row0);
        const QImage image = renderFontText(200, 20, 0, text, fontPath(font), 0);
        QCOMPARE(inkRow(image), row0);
        QCOMPARE(image.height(), 8);
    }

    // A system font: each character advances by its own rendered width.
    void systemFont()
    {
        FontBinFixture gt;
        gt.tag = "GT";
        gt.width = 24;
        gt.height = 24;
        gt.family = "DejaVu Sans";
        gt.pixelSize = 20;
        const QString path = fontPath(gt);
        const QImage image = renderFontText(200, 20, 0, "iW", path, 0);
        QCOMPARE(image.size(), QSize(48, 24)); // estimated a glyph width each
        const QString row = inkRow(image, 12);
        QVERIFY(row.contains('#'));
        // two glyphs of different widths: the W starts right after the narrow i
        const QImage narrow = renderFontText(200, 20, 0, "i", path, 0);
        QVERIFY(narrow.width() == 24);
        QVERIFY(row.indexOf('#', row.indexOf('.', row.indexOf('#'))) < 24);
    }

    void noLocaleCodecChange()
    {
        QTextCodec *before = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        renderFontText(100, 20, 0, QString("A") + QChar(0x3000), fontPath(asciiFont(5, "GB")), 0);
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("ISO-8859-1"));
        QTextCodec::setCodecForLocale(before);
    }

    void narrowWidths()
    {
        const QString font = fontPath(asciiFont(5));
        QVERIFY(renderFontText(0, 20, 0, "A", font, 0).isNull());
        QVERIFY(renderFontText(-3, 20, 0, "A", font, 0).isNull());
        // a long text in a 1-pixel label: every glyph a line, cut at the limit
        const QImage image = renderFontText(1, 20, 0, QString(8000, QLatin1Char('A')), font, 0);
        QCOMPARE(image.width(), 1);
        QVERIFY(image.height() <= previewSideLimit);
        QVERIFY(image.height() > 0);
    }
};

QTEST_MAIN(TestFontText)
#include "tst_fonttext.moc"
