/*
 * Checks text rendered into images from font files that the tests build themselves. A test alters
 * a small base font, writes it to a temporary directory and renders a text with that path and a
 * colour. The image width shows what was measured and the list of inked columns shows what was
 * drawn; both are checked because they can differ. Damaged and truncated files must give a null or
 * an empty picture, or just lack the missing glyphs. The last tests cover trimming a glyph and a
 * font file that names an installed family.
 */
#include "foundation/textrender.h"

#include "support/fontbinwriter.h"

#include <QFontDatabase>
#include <QtTest>

namespace {

constexpr uint32_t colour = 0x10C020;
// The colour as an opaque pixel. Its three parts differ, so swapped channels would show.
const QRgb ink = qRgb(0x10, 0xC0, 0x20);

// An 8 x 4 font at 1 bit per pixel: every ASCII glyph is solid, 3 pixels used
// ("?" 5), the space 4 wide.
FontBinFixture codePageFont(const QByteArray &tag)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = 8;
    f.height = 4;
    // One width for each code from 0x20 to 0x7E, indexed by code - 0x20: the space is entry 0 and
    // '?' is entry 31.
    f.widths = QByteArray(95, '\x03');
    f.widths[0] = 4;
    f.widths['?' - 0x20] = 5;
    // Starts after the space, which gets no glyph. Solid glyphs are 8 columns wide but only 3
    // count, so one that is not cut to its width shows at once.
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, 0xFF);
    return f;
}

// Columns holding any pixel that is not transparent.
QVector<int> inkedColumns(const QImage &img)
{
    QVector<int> cols;
    for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) {
            if (qAlpha(img.pixel(x, y)) != 0) {
                cols << x;
                // One pixel is enough: each column is listed once, in rising order.
                break;
            }
        }
    }
    return cols;
}

// The end is left out: range(0, 3) is 0, 1, 2.
QVector<int> range(int from, int to)
{
    QVector<int> r;
    for (int i = from; i < to; ++i) r << i;
    return r;
}

} // namespace

class TestTextRender : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int counter = 0;

    QString write(const FontBinFixture &f) { return writeBytes(fontBinFileBytes(f)); }
    QString writeBytes(const QByteArray &bytes)
    {
        // Each file gets its own number, 01_Font.bin, 02_Font.bin and so on, so no fixture
        // overwrites another within a run.
        const QString path = dir.filePath(QString("%1_Font.bin").arg(++counter, 2, 10, QChar('0')));
        QFile file(path);
        // QVERIFY returns without a value and can't be used in a function that returns a QString,
        // so a failed write ends the program.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write fixture");
        return path;
    }

private slots:
    void spacesMeasureWithGapButDrawNothing_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("GB2312") << QByteArray("GB");
        QTest::newRow("ASCII") << QByteArray("AS");
        QTest::newRow("UN") << QByteArray("UN");
        // clang-format on
    }
    void spacesMeasureWithGapButDrawNothing()
    {
        QFETCH(QByteArray, tag);
        const QImage img = renderTextImage("   ", write(codePageFont(tag)), colour);
        // Each space is measured with its width 4 plus a gap of 2, so three make 18 columns.
        QCOMPARE(img.size(), QSize(3 * (4 + 2), 4));
        QCOMPARE(img.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(inkedColumns(img).isEmpty());
    }

    void asciiGlyphsAreCutToTheirWidth()
    {
        const QImage img = renderTextImage("a b", write(codePageFont("GB")), colour);
        // a: 3 + 2, space measured 4 + 2 but drawn 4, b: 3 + 2.
        QCOMPARE(img.width(), 5 + 6 + 5);
        // The pen goes from 0 to 5 after a, then to 9 after the space, so b covers 9 to 11. The
        // last 4 of the 16 columns stay empty.
        QCOMPARE(inkedColumns(img), range(0, 3) + range(9, 12));
        QCOMPARE(img.pixel(0, 0), ink);
    }

    void unusableFonts_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size"); // invalid: a null picture
        FontBinFixture xx = codePageFont("XX");
        // One byte short of the smallest accepted file.
        QTest::newRow("under 105 bytes") << fontBinFileBytes(codePageFont("GB")).left(104) << "a" << QSize();
        QTest::newRow("unknown tag") << fontBinFileBytes(xx) << "a" << QSize(16, 16);
        // An empty text and a lone line break differ here: the first gives a blank 16 x 16
        // picture, the second a null one. In a Unicode font the empty text is null as well.
        QTest::newRow("code page, no characters") << fontBinFileBytes(codePageFont("GB")) << "" << QSize(16, 16);
        QTest::newRow("code page, only a line break") << fontBinFileBytes(codePageFont("GB")) << "\n" << QSize();
        QTest::newRow("Unicode, empty") << fontBinFileBytes(codePageFont("UN")) << "" << QSize();
        FontBinFixture flat = codePageFont("GB");
        flat.height = 0;
        QTest::newRow("glyph height 0") << fontBinFileBytes(flat) << "a" << QSize();
        // clang-format on
    }
    void unusableFonts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        const QImage img = renderTextImage(text, writeBytes(bytes), colour);
        // A default QSize is -1 x -1 and so invalid, which marks the rows that expect a null
        // picture.
        if (!size.isValid()) {
            QVERIFY(img.isNull());
            return;
        }
        QCOMPARE(img.size(), size);
        QVERIFY(inkedColumns(img).isEmpty());
    }

    void missingFileIsNull() { QVERIFY(renderTextImage("a", dir.filePath("none.bin"), colour).isNull()); }

    void gb2312GlyphFromTheTable()
    {
        FontBinFixture f = codePageFont("GB");
        f.tableSlots = 2;
        f.table[1] = fixtureGlyph(f, 0xF0); // left 4 columns
        // "、" is A1A2 in GB2312: glyph 1.
        const QImage img = renderTextImage(QStringLiteral("、a"), write(f), colour);
        // A wide character takes the full 8 columns with no gap, so a starts at 8.
        QCOMPARE(img.width(), 8 + 5);
        QCOMPARE(inkedColumns(img), range(0, 4) + range(8, 11));
    }

    void codesOutsideTheTableDrawNothing()
    {
        // GBK text in a GB2312 font: B040 counts as a wide code but has no
        // GB2312 glyph; every slot of the table is solid, so a wrong index
        // would show.
        FontBinFixture f = codePageFont("GB");
        // Just enough slots to reach glyph 1410. Unchecked arithmetic would give B040 the index 15
        // * 94 + (0x40 - 0xA1) = 1410 - 97 = 1313, a solid glyph inside this table.
        f.tableSlots = 1411;
        for (int i = 0; i < f.tableSlots; ++i) f.table[i] = fixtureGlyph(f, 0xFF);
        const QString gbkOnly = QTextCodec::codecForName("GBK")->toUnicode("\xB0\x40");
        const QImage img = renderTextImage("a" + gbkOnly + "a", write(f), colour);
        QCOMPARE(img.width(), 5 + 8 + 5);
        // The code without a glyph still moves the pen by 8, from 5 to 13, where the second a
        // begins.
        QCOMPARE(inkedColumns(img), range(0, 3) + range(13, 16));
    }

    void truncatedTableStaysInsideTheFile()
    {
        FontBinFixture f = codePageFont("GB");
        f.tableSlots = 2;
        f.table[0] = fixtureGlyph(f, 0xFF);
        f.table[1] = fixtureGlyph(f, 0xFF);
        const QByteArray bytes = fontBinFileBytes(f);
        // "啊" is B0A1, glyph 1410, far past this file's end; the last glyph
        // is cut in half.
        const QImage img = renderTextImage(QStringLiteral("啊　"), writeBytes(bytes.left(bytes.size() - 2)), colour);
        QCOMPARE(img.width(), 16);
        QCOMPARE(inkedColumns(img), range(8, 16));
        const QImage half = renderTextImage(QStringLiteral("　"), writeBytes(bytes.left(bytes.size() - 6)), colour);
        QCOMPARE(qAlpha(half.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(half.pixel(0, 3)), 0);
    }

    void big5WithoutFormDrawsQuestionMark()
    {
        // This simplified character has no Big5 code. The '?' in its place is an ASCII glyph, 5
        // wide plus the gap of 2.
        const QImage img = renderTextImage(QStringLiteral("简"), write(codePageFont("BG")), colour);
        QCOMPARE(img.width(), 5 + 2);
        QCOMPARE(inkedColumns(img), range(0, 5));
    }

    void big5Glyph()
    {
        FontBinFixture f = codePageFont("BG");
        // 中 is A4A4 in Big5: (0xA4 - 0xA1) * 160 + (0xA4 - 0x60) = 548.
        f.tableSlots = 549;
        // 0xC0 sets the two leftmost columns. Slot 548 is the last of the 549.
        f.table[548] = fixtureGlyph(f, 0xC0);
        const QImage img = renderTextImage(QStringLiteral("中"), write(f), colour);
        QCOMPARE(img.width(), 8);
        QCOMPARE(inkedColumns(img), range(0, 2));
    }

    void unicodeRange()
    {
        FontBinFixture f = codePageFont("UN");
        f.firstCode = 0x4E00;
        f.lastCode = 0x4E01;
        // Slots are counted from firstCode, so 4E01 is slot 1, and lastCode still belongs to the
        // range.
        f.table[1] = fixtureGlyph(f, 0xFF);
        // 丁 is 4E01 (drawn), 七 4E03 outside: wide but empty, the pen stays.
        const QImage img = renderTextImage(QStringLiteral("丁七\na"), write(f), colour);
        // Three characters, the line break among them, are measured as 8 each and a as 5, 29 in
        // all. Only the first one moves the pen, so a is drawn at 8 and columns 11 to 28 stay
        // empty.
        QCOMPARE(img.width(), 8 + 8 + 8 + 5);
        QCOMPARE(inkedColumns(img), range(0, 8) + range(8, 11));
    }

    void unicodeWithWidths()
    {
        FontBinFixture f = codePageFont("un");
        f.firstCode = 0x4E00;
        f.lastCode = 0x4E01;
        f.table[0] = fixtureGlyph(f, 0xFF);
        // Unlike an ASCII width, this one does not cut the glyph. It only moves the pen, so
        // neighbours overlap.
        f.tableWidths[0] = 3;
        const QImage img = renderTextImage(QStringLiteral("一一a"), write(f), colour);
        // Measured W per range unit, drawn 8 wide and moved by 3 + 2.
        QCOMPARE(img.width(), 8 + 8 + 5);
        // 一 at 0 and 5, a at 10: the text ends 8 columns before the edge.
        QCOMPARE(inkedColumns(img), range(0, 13));
        QCOMPARE(img.pixel(12, 0), ink);
    }

    void listedCharacters()
    {
        FontBinFixture f;
        f.tag = "SS";
        f.width = 8;
        f.height = 4;
        f.listed = {
            {'x', 3, fixtureGlyph(f, 0x80)}, {0x4E00, 4, fixtureGlyph(f, 0xFF)}, {'y', 1, fixtureGlyph(f, 0x40)}};
        // A font file is at least 105 bytes long.
        const QString path = writeBytes(fontBinFileBytes(f) + QByteArray(100, '\0'));
        QImage img = renderTextImage(QStringLiteral("x一y"), path, colour);
        QCOMPARE(img.width(), 5 + 6 + 3);
        // x at 0, 一 at 5 drawn 8 wide (clipped by y, drawn over it at 11).
        QCOMPARE(inkedColumns(img), QVector<int>{0} + range(5, 11) + QVector<int>{12});
        // z is not in the list, so it takes no width and draws nothing.
        img = renderTextImage(QStringLiteral("zx"), path, colour);
        QCOMPARE(img.width(), 5);
    }

    void lyingListStaysInsideTheFile()
    {
        FontBinFixture f;
        f.tag = "SS";
        f.width = 8;
        f.height = 4;
        f.listed = {{'a', 3, fixtureGlyph(f, 0xFF)}};
        QByteArray bytes = fontBinFileBytes(f) + QByteArray(100, '\0');
        bytes[4] = char(0xFF);
        bytes[5] = char(0xFF); // claims 65535 listed characters
        // b is not in the list, so looking for it goes past the one real entry. Only a picture of
        // the right height is required here, not a certain width.
        const QImage img = renderTextImage(QStringLiteral("ab"), writeBytes(bytes), colour);
        QVERIFY(!img.isNull());
        QCOMPARE(img.height(), 4);
    }

    void trimmedWidth_data()
    {
        // clang-format off
        QTest::addColumn<int>("width");
        QTest::addColumn<QVector<int>>("columns");
        QTest::addColumn<int>("trimmed");
        QTest::newRow("empty picture") << 0 << QVector<int>() << 1;
        QTest::newRow("nothing drawn") << 6 << QVector<int>() << 1;
        QTest::newRow("one column") << 6 << QVector<int>{3} << 1;
        // Counts from the first to the last coloured column, both included: 5 - 2 + 1 = 4. The
        // result is never below 1 in these rows, even with nothing drawn.
        QTest::newRow("columns 2 to 5") << 8 << QVector<int>{2, 5} << 4;
        // clang-format on
    }
    void trimmedWidth()
    {
        QFETCH(int, width);
        QFETCH(QVector<int>, columns);
        QFETCH(int, trimmed);
        QImage img(width, 3, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // The width check also keeps setPixel() away from the null image that a width of 0 gives.
        if (width > 1) img.setPixel(0, 0, qRgba(0, 0, 0, 255)); // opaque black does not count
        for (int x : columns) img.setPixel(x, 1, qRgb(200, 0, 0));
        QCOMPARE(trimmedGlyphWidth(img), trimmed);
    }

    void systemFontDescriptor()
    {
        const QStringList families = QFontDatabase().families();
        // A machine without installed fonts can't run this test, so it is skipped and does not
        // fail.
        if (families.isEmpty()) QSKIP("no system font");
        FontBinFixture f;
        f.tag = "GT";
        f.width = 24;
        f.height = 24;
        f.family = families.first().toUtf8();
        f.pixelSize = 16;
        // The value 4 has to give a bold font that is not italic.
        f.styleFlags = 4;
        const QString path = write(f);
        const QFont font = systemFontOfDescriptor(fontBinFileBytes(f));
        QCOMPARE(font.family(), families.first());
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(font.bold());
        QVERIFY(!font.italic());

        const QImage img = renderTextImage("HH", path, colour);
        // Both letters are measured at the full cell width, 2 * 24, although they are drawn closer
        // together.
        QCOMPARE(img.size(), QSize(48, 24));
        FontBinRecord r = parseFontBinHeader(fontBinFileBytes(f));
        // The colour is not taken from the file; the caller puts it into the record before
        // drawing.
        r.colour = colour;
        const QImage one = renderSystemFontText(r, font, "H");
        QCOMPARE(one.height(), 24);
        // A single letter is trimmed to its ink plus 2, so it is at most 24 + 2 = 26 wide.
        QVERIFY(one.width() > 2 && one.width() <= 26);
        // Packed at the left: both letters end before 2 x (U + 2).
        const QVector<int> cols = inkedColumns(img);
        QVERIFY(!cols.isEmpty());
        QVERIFY(cols.last() < 2 * one.width());
        bool inked = false;
        for (int x = 0; x < one.width(); ++x) {
            for (int y = 0; y < 24; ++y) inked = inked || qAlpha(one.pixel(x, y)) == 255;
        }
        QVERIFY(inked);
    }
};

QTEST_MAIN(TestTextRender)
#include "tst_textrender.moc"
