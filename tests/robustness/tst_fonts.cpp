// Damaged font-bin files: the header reader, the glyph reader and the text
// pictures give a defined result for any bytes and any text, never a crash,
// a hang or a read past the file.

#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/textrender.h"
#include "project/projectstate.h"
#include "support/damagedbytes.h"
#include "support/filebytes.h"
#include "support/fontbinwriter.h"
#include "support/scriptedprompts.h"
#include "widgets/text/fonttext.h"
#include "widgets/text/label.h"

#include <QDir>
#include <QtTest>

namespace {

// Glyph size, range, depth and a few widths of the head.
const QVector<DamageField> headFields = {{2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 1}, {9, 1}, {42, 1}, {103, 1}};
// Two bytes each, because fontFiles writes them over the first two bytes of an intact file. The
// lower-case and 0xFF entries try spellings that no fixture below uses.
const QList<QByteArray> tags = {"GB", "GK", "BG", "UN", "un", "SS", "AS", "GT", "TF", "gb", "\xFF\xFF"};

// Gives every fixture the printable ASCII glyphs 0x21 to 0x7E, 94 in all; the space gets none.
// Size and depth are set before the loop because fixtureGlyph is handed the fixture itself.
FontBinFixture font(const QByteArray &tag, uint8_t w, uint8_t h, uint8_t bpp)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = w;
    f.height = h;
    f.bppCode = bpp;
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, uint8_t(c));
    return f;
}

// The position in this list matters: fontFiles_data passes on only the index and adds it to the
// seed, and fontFiles builds the list again to find its font. Moving an entry changes the damage
// it gets.
QVector<QPair<QString, FontBinFixture>> fixtures()
{
    QVector<QPair<QString, FontBinFixture>> out;
    FontBinFixture gb = font("GB", 8, 8, 0);
    gb.tableSlots = 120;
    // Fills slots 0, 7, 14 up to 119, which is 18 of the 120, so a lookup can land on a filled
    // slot or on an empty one.
    for (int i = 0; i < 120; i += 7) gb.table[i] = fixtureGlyph(gb, uint8_t(i));
    out << qMakePair(QString("GB2312 1 bit"), gb);
    FontBinFixture gk = font("GK", 12, 12, 1);
    gk.tableSlots = 40;
    gk.table[3] = fixtureGlyph(gk, 0x5A);
    out << qMakePair(QString("GBK 2 bits"), gk);
    FontBinFixture bg = font("BG", 16, 16, 2);
    bg.tableSlots = 20;
    bg.table[0] = fixtureGlyph(bg, 0xF0);
    out << qMakePair(QString("Big5 4 bits"), bg);
    FontBinFixture un = font("UN", 10, 10, 0);
    // The range 0x4E00 to 0x4E1F spans 32 codes. The sample texts hold U+4E00, U+4E01 and U+4E05
    // from inside it and other characters from outside.
    un.firstCode = 0x4E00;
    un.lastCode = 0x4E1F;
    un.table[1] = fixtureGlyph(un, 0xAA);
    out << qMakePair(QString("UN range"), un);
    FontBinFixture uw = font("un", 9, 11, 1);
    uw.firstCode = 0x4E00;
    uw.lastCode = 0x4E0F;
    uw.tableWidths[2] = 5;
    uw.table[2] = fixtureGlyph(uw, 0x33);
    out << qMakePair(QString("un range with widths"), uw);
    FontBinFixture ss = font("SS", 8, 10, 0);
    // The codes are not in ascending order, 'A' also has a glyph in the ASCII part, and the last
    // entry has a width of 8 but no glyph bytes.
    ss.listed = {{0x4E2D, 7, fixtureGlyph(ss, 0x81)}, {'A', 5, fixtureGlyph(ss, 0x18)}, {0x6587, 8, QByteArray()}};
    out << qMakePair(QString("SS listed"), ss);
    out << qMakePair(QString("AS 8 bits"), font("AS", 6, 7, 3));
    FontBinFixture gt = font("GT", 14, 16, 0);
    gt.family = "DejaVu Sans";
    gt.pixelSize = 12;
    gt.styleFlags = 5;
    out << qMakePair(QString("GT system font"), gt);
    return out;
}

// The texts cover plain ASCII, characters inside and outside the fixtures' ranges, a lone
// surrogate followed by a NUL, and sixty wide letters that force long lines.
QStringList texts()
{
    return {QString("Hello, 123 ?"), QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87 A \xE4\xB8\x80\xE4\xB8\x81"),
            QString::fromUtf8("\xE9\xAB\x94\xE5\xAD\x97"), QString(QChar(0x4E05)) + QChar(0xD800) + QChar(0) + "x",
            QString(60, QChar('W'))};
}

} // namespace

class TestFontRobustness : public QObject {
    Q_OBJECT
    ScriptedPrompts prompts; // no reader may wait for a click
    QTemporaryDir dir;

    // The number in the name must stay 7, since readFontBinInfo and the label's fontID ask for the
    // font by that number and not by path.
    QString fontPath() const { return dir.path() + "/FontBin/07_Font.bin"; }

    // Every reader on one file's bytes.
    void readAll(const DamageCase &c, const QByteArray &bytes, const QString &text, quint32 salt)
    {
        // A failed check in here leaves readAll alone, so the callers look at currentTestFailed
        // after each call.
        FontBinRecord r = parseFontBinHeader(bytes);
        QVERIFY2(r.bppCode <= 4 && r.encoding <= FontListed, qPrintable(c.label()));
        // A slot may be as long as its glyph data or one byte longer, nothing else, whatever the
        // damaged header says.
        QVERIFY2(r.dataSize == r.glyphHeight * fontBinRowBytes(r) && r.slotSize >= r.dataSize
                     && r.slotSize <= r.dataSize + 1,
                 qPrintable(c.label()));
        r.colour = 0x123456;
        QRandomGenerator rng(salt);
        // The offsets mix computed slots with one raw value from -2147483648 to 2147483647, so
        // negative positions and positions far past the end are both tried. The salt makes the
        // draw repeatable.
        const int64_t offsets[] = {asciiSlotOffset(r, 'A'),
                                   asciiSlotOffset(r, 0x7E),
                                   codeTableSlotOffset(r, 0),
                                   codeTableSlotOffset(r, int(rng.bounded(30000))),
                                   listedSlotOffset(r, 0),
                                   listedSlotOffset(r, r.firstCode),
                                   int64_t(rng.generate()) - 0x80000000LL};
        for (const int64_t offset : offsets) {
            // The result has to be dataSize bytes long even where the offset lies outside the
            // file; the renderer is then given a full glyph.
            const QByteArray glyph = fontBinBytes(bytes, offset, r.dataSize);
            QVERIFY2(glyph.size() == int(r.dataSize), qPrintable(c.label()));
            const QImage picture = renderFontBinGlyph(glyph, r);
            QVERIFY2(picture.isNull() || picture.height() == r.glyphHeight, qPrintable(c.label()));
        }
        for (int k = 0; k < 8; ++k) {
            const int index = codeTableIndex(r, uint16_t(rng.generate()));
            QVERIFY2(index >= -1 && index < 65536, qPrintable(c.label()));
        }

        // The readers from here on open the file themselves, so the bytes must be on disk first.
        QVERIFY2(writeFileBytes(fontPath(), bytes), qPrintable(c.label()));
        const FontBinInfo info = readFontBinInfo(7);
        QVERIFY2(info.encoding <= FontListed, qPrintable(c.label()));
        QVERIFY2(bytes.size() < 9 || info.fileSize == uint32_t(bytes.size()), qPrintable(c.label()));
        const QImage picture = renderTextImage(text, fontPath(), 0xFF8000);
        QVERIFY2(picture.isNull() || (picture.width() <= 32767 && picture.height() <= 255), qPrintable(c.label()));

        // Gives -10 to 289, so zero and negative widths are part of the test.
        const int width = int(rng.bounded(300)) - 10;
        const QImage wrapped = renderFontText(width, 20, int(rng.bounded(3)), text, fontPath(), 0xFF8000);
        // The width may reach 16 even when less was asked for: a width of -10 still permits a
        // picture 16 wide.
        QVERIFY2(wrapped.isNull() || (wrapped.width() <= qMax(width, 16) && wrapped.height() <= previewSideLimit),
                 qPrintable(c.label()));
        LabelRecord label;
        label.fontID = 7;
        label.W = int16_t(width);
        label.H = int16_t(rng.bounded(40));
        label.alignment = uint8_t(rng.bounded(12));
        label.defaultText = text;
        label.backgroundColor = 1;
        const QImage preview = label_Paint(label);
        // With W at -10 or H at 0 no real picture can have that size, so only a null one passes.
        QVERIFY2(preview.isNull() || preview.size() == QSize(label.W, label.H), qPrintable(c.label()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(dir.path()).mkpath("FontBin"));
        projectDir = dir.path() + "/";
    }
    // Restores the global edition also when fontFiles has returned early and not reached its own
    // reset.
    void cleanupTestCase() { edition = Edition::Plantor; }

    void fontFiles_data()
    {
        // clang-format off
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("seed");
        const auto all = fixtures();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(qPrintable(all[i].first)) << i << 0xF0470001u + uint(i);
        // clang-format on
    }
    void fontFiles()
    {
        QFETCH(int, index);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        const FontBinFixture fixture = fixtures().at(index).second;
        const QByteArray valid = fontBinFileBytes(fixture);
        // The GT row gets a smaller plan than the others: a cut limit of 24 instead of 112, no
        // sampled cuts and no random field values.
        const bool system = fixture.tag == "GT";
        DamagePlan plan;
        plan.truncateLimit = system ? 24 : 112;
        plan.truncateSamples = system ? 0 : 16;
        plan.byteChanges = system ? 12 : 48;
        plan.randomFieldValues = system ? 0 : 3;
        plan.fields = headFields;
        QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed);
        // The layout of one kind read as another.
        for (const QByteArray &tag : tags) {
            // The tag has the same length as the bytes it replaces, so all later offsets hold. The
            // fixture's own tag is among them where it matches, which gives one undamaged case.
            QByteArray b = valid;
            b.replace(0, 2, tag);
            variants.append({"tag " + QString::fromLatin1(tag.toHex()), b});
        }
        const QStringList someTexts = texts();
        QRandomGenerator rng(seed);
        DamageCase c("font-bin readers", seed);
        for (int i = 0; i < variants.size(); ++i) {
            // Every sixth case takes a random text and the others walk through the fixed ones:
            // case 5 is random, case 6 takes text 6 % 5 = 1.
            const QString text =
                i % 6 == 5 ? randomDamagedText(rng.generate(), 40, "AZaz09 ?") : someTexts.at(i % someTexts.size());
            // The text is shown as hex so that NULs, surrogates and line breaks stay readable in a
            // failure message.
            c.begin(i, variants[i].name + ", text " + QString::fromLatin1(text.toUtf8().toHex()));
            edition = i % 5 == 4 ? Edition::Tervain : Edition::Plantor;
            readAll(c, variants[i].bytes, text, rng.generate());
            if (QTest::currentTestFailed()) return;
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
        edition = Edition::Plantor;
    }

    // Any text on an intact font of every kind.
    void randomTexts()
    {
        const quint32 seed = damageSeed(0xF047000Fu);
        QRandomGenerator rng(seed);
        const auto all = fixtures();
        DamageCase c("text pictures", seed);
        // With eight fixtures, 160 cases give each font 20 texts.
        for (int i = 0; i < 160; ++i) {
            const auto &fixture = all.at(i % all.size());
            const bool system = fixture.second.tag == "GT";
            const QString text =
                randomDamagedText(rng.generate(), system ? 8 : 120,
                                  QString::fromUtf8("A z?\xE4\xB8\xAD\xE4\xB8\x80\xE4\xB8\x81\xE6\x96\x87"));
            c.begin(i, fixture.first + ", text " + QString::fromLatin1(text.toUtf8().toHex()));
            readAll(c, fontBinFileBytes(fixture.second), text, rng.generate());
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_MAIN(TestFontRobustness)
#include "tst_fonts.moc"
