// The font-bin writer's drawn fonts, read back through the editor's own
// reader and text renderer: every character set's glyphs come back as they
// were drawn, at the slots the reader looks them up at.
#include "foundation/common/fontbinwriter.h"
#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "foundation/textrender.h"

#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// addColumn and QFETCH carry values through QVariant, which needs the type declared here, outside
// any namespace.
Q_DECLARE_METATYPE(FontBinCharset)

namespace {

// The comparison looks only at alpha, so the text colour has no bearing on the result.
constexpr uint32_t white = 0xFFFFFF;

// The pixel size is worked out from the family and the cell height, so changing the family
// afterwards keeps a size made for the old one. Width and height are stored in a byte each and
// must not exceed 255.
FontBinDrawing drawingOf(FontBinCharset charset, const QString &family, int width, int height, uint16_t first = 0,
                         uint16_t last = 0)
{
    FontBinDrawing d;
    d.font = QFont(family);
    d.font.setPixelSize(fontBinPixelSize(family, height));
    d.width = uint8_t(width);
    d.height = uint8_t(height);
    d.charset = charset;
    d.firstCode = first;
    d.lastCode = last;
    return d;
}

uint8_t encodingOf(FontBinCharset charset)
{
    // There is no default case, so compilers that check enum switches can point out a charset
    // added later. Ascii leaves the switch for the return below.
    switch (charset) {
    case FontBinCharset::Gb2312: return FontGb2312;
    case FontBinCharset::Gbk: return FontGbk;
    case FontBinCharset::Big5: return FontBig5;
    case FontBinCharset::Unicode: return FontUnicode;
    case FontBinCharset::UnicodeWidths: return FontUnicodeWidths;
    case FontBinCharset::Ascii: break;
    }
    return FontAscii;
}

// Rows are padded to whole bytes and the leftmost pixel is the highest bit. For width 12, pixel
// (9, 1) is in byte 1 * 2 + 1 = 3 under mask 0x40. The caller must keep x inside the row, as
// nothing is checked here.
bool bitAt(const QByteArray &bits, int width, int x, int y)
{
    const int rowBytes = (width + 7) / 8;
    return uint8_t(bits[y * rowBytes + x / 8]) & (0x80 >> (x % 8));
}

int inkOf(const QByteArray &bits)
{
    int count = 0;
    // The cast selects the 8-bit count; a negative char widened to a larger type would bring extra
    // one bits.
    for (const char byte : bits) count += qPopulationCount(quint8(byte));
    return count;
}

} // namespace

class TestFontBinWriter : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        edition = Edition::Plantor;
        // Qt can be built without these codecs, and the GBK and Big5 slots cannot be checked
        // without them. A failure here stops the whole run at once instead of failing row by row.
        QVERIFY(QTextCodec::codecForName("GBK") && QTextCodec::codecForName("Big5"));
    }

    void glyphsReadBackAsDrawn_data()
    {
        // clang-format off
        QTest::addColumn<FontBinCharset>("charset");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("cells");
        QTest::addColumn<QString>("characters");
        const QString cjk = "WenQuanYi Micro Hei";
        QTest::newRow("ASCII, proportional") << FontBinCharset::Ascii << "DejaVu Sans" << 14 << 16 << 0 << 0 << false << "AgWi!~ 0";
        QTest::newRow("ASCII, in cells") << FontBinCharset::Ascii << "DejaVu Sans Mono" << 10 << 16 << 0 << 0 << true << "AgWi!~";
        QTest::newRow("GB2312") << FontBinCharset::Gb2312 << cjk << 16 << 16 << 0 << 0 << false << QString::fromUtf8("A中文字库αБ");
        QTest::newRow("GBK") << FontBinCharset::Gbk << cjk << 12 << 12 << 0 << 0 << false << QString::fromUtf8("a丂中齄α");
        QTest::newRow("Big5") << FontBinCharset::Big5 << cjk << 12 << 12 << 0 << 0 << false << QString::fromUtf8("a中文字庫α");
        QTest::newRow("Big5, what GBK lacks") << FontBinCharset::Big5 << cjk << 12 << 12 << 0 << 0 << false << QString::fromUtf8("‧╴¯ˍ€");
        QTest::newRow("Unicode range") << FontBinCharset::Unicode << cjk << 16 << 16 << 0x4E00 << 0x4E2F << false << QString::fromUtf8("x中丁一");
        QTest::newRow("Unicode range, own widths") << FontBinCharset::UnicodeWidths << "DejaVu Sans" << 16 << 16 << 0x0400 << 0x04FF << false << QString::fromUtf8("xБЖиѐ");
        // clang-format on
    }
    void glyphsReadBackAsDrawn()
    {
        QFETCH(FontBinCharset, charset);
        QFETCH(QString, family);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, cells);
        QFETCH(QString, characters);
        FontBinDrawing drawing = drawingOf(charset, family, width, height, uint16_t(first), uint16_t(last));
        drawing.asciiInCells = cells;
        FontBinContent content;
        QVERIFY(drawFontBin(drawing, content));
        const QString path = dir.filePath("00_Font.bin");
        QVERIFY(writeFontBinFile(path, content));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const FontBinRecord record = parseFontBinHeader(bytes);
        QCOMPARE(record.encoding, encodingOf(charset));
        QCOMPARE(int(record.glyphWidth), width);
        QCOMPARE(int(record.glyphHeight), height);
        const int tableSlots = fontBinTableSlots(drawing);
        // With own widths, only the code table's slots have the extra byte; the ASCII glyphs
        // before them take the bare data size.
        const int64_t asciiSlot = record.encoding == FontUnicodeWidths ? record.dataSize : record.slotSize;
        // The 95 ASCII glyphs are 0x20 to 0x7E. The own-widths row has 32 data bytes per glyph and
        // 256 table slots of 33 bytes, so its file is 104 + 95 * 32 + 256 * 33 = 11592 bytes.
        QCOMPARE(int64_t(bytes.size()), 104 + 95 * asciiSlot + int64_t(tableSlots) * record.slotSize);

        for (const QChar c : characters) {
            const FontBinGlyph drawn = drawFontBinGlyph(drawing, c);
            const QImage shown = renderTextImage(QString(c), path, white);
            const bool ascii = c.unicode() >= 0x20 && c.unicode() <= 0x7E;
            QVERIFY2(!shown.isNull(), qPrintable(QString(c)));
            QCOMPARE(shown.height(), height);
            // A space has no ink and would fail the check below, so only its stored width is
            // compared.
            if (c == QLatin1Char(' ')) {
                QCOMPARE(int(record.widths[0]), int(drawn.usedWidth));
                continue;
            }
            // Two blank pictures would agree pixel by pixel, so a font that draws nothing for the
            // character has to be caught first.
            QVERIFY2(inkOf(drawn.bits) > 0, qPrintable(QString(c) + " drew nothing"));
            // ASCII: its table width, then the 2-pixel gap; the code table: the glyph width.
            const int columns = ascii ? drawn.usedWidth : width;
            QCOMPARE(shown.width(), ascii ? columns + 2 : width);
            // The width table starts at the space: 'A', 0x41, is entry 33.
            if (ascii) QCOMPARE(int(record.widths[c.unicode() - 0x20]), int(drawn.usedWidth));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    // The column test must come first. An ASCII picture goes on two columns past
                    // the used width, and in a 16-pixel glyph column 16 would already read the
                    // next row's first byte.
                    const bool expected = x < columns && bitAt(drawn.bits, width, x, y);
                    // Only full alpha counts as ink, so a softened edge where a bit is set is
                    // reported as a mismatch.
                    if ((qAlpha(shown.pixel(x, y)) == 255) != expected)
                        QFAIL(qPrintable(QString("%1 at %2,%3").arg(c).arg(x).arg(y)));
                }
        }
    }

    // Every character of a code table sits at the slot the renderer looks it
    // up at, from its text through the code page: every glyph drawn can be
    // shown, and no glyph stands where no text reaches (the second code of
    // a character the page holds twice stays blank).
    void tableSlotsAreTheRenderersLookups_data()
    {
        QTest::addColumn<FontBinCharset>("charset");
        QTest::addColumn<int>("characters"); // at least
        QTest::newRow("GB2312") << FontBinCharset::Gb2312 << 7400;
        QTest::newRow("GBK") << FontBinCharset::Gbk << 21000;
        QTest::newRow("Big5") << FontBinCharset::Big5 << 13000;
        QTest::newRow("Unicode range") << FontBinCharset::Unicode << 20000;
    }
    void tableSlotsAreTheRenderersLookups()
    {
        QFETCH(FontBinCharset, charset);
        QFETCH(int, characters);
        // Only the mapping between slots and characters is tested and no glyph is drawn, so it
        // does not matter which characters the font has. The Unicode range holds 0x9FA5 - 0x4E00 +
        // 1 = 20902 slots.
        const FontBinDrawing drawing = drawingOf(charset, "DejaVu Sans", 8, 8, 0x4E00, 0x9FA5);
        // No file is parsed here; the encoding and the code range are set by hand for
        // codeTableIndex.
        FontBinRecord record;
        record.encoding = encodingOf(charset);
        record.firstCode = drawing.firstCode;
        record.lastCode = drawing.lastCode;
        int found = 0;
        for (int slot = 0; slot < fontBinTableSlots(drawing); ++slot) {
            const QChar c = fontBinTableCharacter(drawing, slot);
            if (c.isNull()) continue;
            // The way back must lead to the same slot. A character found at two slots would fail
            // at one of them, which is why the second has to be null.
            QCOMPARE(fontBinTableSlotOf(drawing, c), slot);
            const QVector<uint16_t> units = charset == FontBinCharset::Unicode
                                                ? QVector<uint16_t>{c.unicode()}
                                                : codePageUnits(QString(c), record.encoding);
            ++found;
            // A character the code page turns into more than one unit, or none, has no single
            // place in the table and fails as well.
            if (units.size() != 1 || codeTableIndex(record, units.first()) != slot)
                QFAIL(qPrintable(QString("U+%1 at slot %2").arg(c.unicode(), 4, 16, QChar('0')).arg(slot)));
        }
        // Null slots are skipped above, so a mapping that returned nothing at all would pass
        // without this lower bound.
        QVERIFY2(found >= characters, qPrintable(QString::number(found)));
    }

    // Code points no font draws keep their slots blank.
    void slotsWithoutCharacterStayBlank_data()
    {
        QTest::addColumn<FontBinCharset>("charset");
        QTest::addColumn<int>("slot");
        // Rows of 190, with second bytes above 0x7F counted from 0x41: 41 * 190 + 96 = 7886.
        QTest::newRow("GBK user-defined area (0xAAA1)") << FontBinCharset::Gbk << (0xAA - 0x81) * 190 + (0xA1 - 0x41);
        QTest::newRow("Big5 gap after 0x7E") << FontBinCharset::Big5 << 63;
        // Texts reach these characters at 0xA451 and 0xF9F9.
        QTest::newRow("Big5 second code of U+5341 (0xA2CC)") << FontBinCharset::Big5 << 160 + 0xCC - 0x60;
        // Lead byte 0xA2 is the second row, which starts at 160; 0xA4 - 0x60 = 68 more gives slot
        // 228.
        QTest::newRow("Big5 second code of U+2550 (0xA2A4)") << FontBinCharset::Big5 << 160 + 0xA4 - 0x60;
        QTest::newRow("GB2312 unassigned row 10 (0xAAA1)") << FontBinCharset::Gb2312 << (0xAA - 0xA1) * 94;
        // The slot is the distance from 0xD000, the first code given to drawingOf in the test
        // below, so the two must change together.
        QTest::newRow("a surrogate") << FontBinCharset::Unicode << 0xD800 - 0xD000;
        QTest::newRow("private use") << FontBinCharset::Unicode << 0xE000 - 0xD000;
    }
    void slotsWithoutCharacterStayBlank()
    {
        QFETCH(FontBinCharset, charset);
        QFETCH(int, slot);
        const FontBinDrawing drawing = drawingOf(charset, "DejaVu Sans", 8, 8, 0xD000, 0xE0FF);
        QVERIFY(fontBinTableCharacter(drawing, slot).isNull());
        // U+E000 is private use and gets no table glyph in any of these charsets, even though the
        // Unicode range includes it.
        const FontBinContent some = drawSomeFontBinGlyphs(drawing, QString(QChar(ushort(0xE000))));
        QVERIFY(some.table.isEmpty());
    }

    void stoppedDrawingKeepsTheContent()
    {
        const FontBinDrawing drawing = drawingOf(FontBinCharset::Gbk, "DejaVu Sans", 8, 8);
        FontBinContent content;
        // A marker: if the stopped run had written any new tag into the caller's content, this
        // value would be gone.
        content.tag = "xx";
        int asked = 0;
        // Returning false asks the drawing to stop, here once half the work is done. More than one
        // call shows that it went on while the answer was true.
        QVERIFY(!drawFontBin(drawing, content, [&](int done, int total) {
            ++asked;
            return done < total / 2;
        }));
        QVERIFY(asked > 1);
        QCOMPARE(content.tag, QByteArray("xx"));
    }

    void sizesFollowTheFont()
    {
        for (int height : {8, 16, 24, 48}) {
            const int size = fontBinPixelSize("DejaVu Sans", height);
            QFont font("DejaVu Sans");
            font.setPixelSize(size);
            font.setStyleStrategy(QFont::NoAntialias);
            QVERIFY(QFontMetrics(font).height() <= height);
            font.setPixelSize(size + 1);
            // The next size up must be too tall, unless the size already equals the cell height,
            // which is as far as it is expected to go.
            QVERIFY(QFontMetrics(font).height() > height || size + 1 > height);
        }
        // The width of 1 is only a filler: a suggestion of at least 12 shows that the answer comes
        // from the font and not from this field.
        FontBinDrawing ascii = drawingOf(FontBinCharset::Ascii, "DejaVu Sans", 1, 24);
        const int narrow = fontBinSuggestedWidth(ascii);
        ascii.charset = FontBinCharset::Gbk;
        ascii.font.setFamily("WenQuanYi Micro Hei");
        const int wide = fontBinSuggestedWidth(ascii);
        // The wide font may take up to 48, twice the cell height of 24.
        QVERIFY2(narrow >= 12 && narrow < wide && wide <= 48, qPrintable(QString("%1 %2").arg(narrow).arg(wide)));
    }

    void unwritableFileSaysWhy()
    {
        QString error;
        // The parent folder does not exist, so the file cannot be opened whatever the content, and
        // empty content is enough.
        QVERIFY(!writeFontBinFile(dir.filePath("missing/00_Font.bin"), FontBinContent(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("missing/00_Font.bin")));
    }
};

// Fonts and text drawing need a GUI application object, which the guiless main does not create.
QTEST_MAIN(TestFontBinWriter)
#include "tst_fontbinwriter.moc"
