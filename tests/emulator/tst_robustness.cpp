// Damaged flash images, fonts and picture containers fed to the engine: every
// variant must be read without a crash, a sanitizer report or a long stall.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/rtouch.h"
#include "foundation/common/binio.h"
#include "support/damagedbytes.h"
#include "support/emulator/damagedpages.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A small screen with one page picture of every kind and one font.
struct Sample {
    QByteArray image;
    QVector<uint32_t> pictures; // table entry addresses
    // Address of the font's table entry, not of the font; the entry's first four bytes hold the
    // font address.
    uint32_t fontTable = 0;
};

// Builds twelve pictures: three plain ones, six palette containers (formats 3 to 5 in two kinds
// each), two with alpha, and one that has no bytes, only a value. The order matters, because
// damagedImages picks a picture by its index.
Sample sampleImage()
{
    FlashImageWriter w;
    w.config.width = 96;
    w.config.height = 64;
    w.config.chip = 3;
    w.config.flash = 0x82;
    QVector<uint16_t> words;
    // One word for each of the 30 x 20 pixels. The largest, 599 * 37 = 22163, fits 16 bits, so no
    // two pixels are equal.
    for (int i = 0; i < 30 * 20; ++i) words.append(uint16_t(i * 37));
    QVector<StoredPicture> pages;
    for (uint8_t format : {0, 1, 2}) pages.append({pixels16(words, 30, true), 30, 20, format, 0});
    for (uint8_t format : {3, 4, 5})
        for (int kind : {0, 1})
            pages.append(
                {paletteRleContainer(paddedStream(words, 30, true), 30, 20, format, kind, 200), 30, 20, format, 0});
    pages.append({pixels8888(QVector<QRgb>(600, qRgba(1, 2, 3, 100)), 30, true), 30, 20, 6, 0});
    pages.append({pixels8565(words, QVector<uint8_t>(600, 77), 30, true), 30, 20, 8, 0});
    pages.append({QByteArray(), 96, 64, 16, 0xF800});
    Sample s;
    const uint32_t table = w.addPagePictures(pages);
    // Table entries are 12 bytes long, so picture 3 has its entry at table + 36.
    for (int i = 0; i < pages.size(); ++i) s.pictures.append(table + 12 * uint32_t(i));

    FontBinFixture f;
    f.tag = "GB";
    f.width = 12;
    f.height = 12;
    f.bppCode = 2;
    f.tableSlots = 20;
    // Only the 95 characters from 0x20 to 0x7E get a glyph. The text in drawEverything also holds
    // bytes outside that range.
    for (uint16_t c = 0x20; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, uint8_t(c));
    s.fontTable = w.addFonts({fontBinFileBytes(f)});
    s.image = w.image();
    return s;
}

// The entry addresses come from the undamaged sample, but the bytes behind them come from whatever
// image is loaded. Address, size and format can therefore be anything, and no pixel is checked
// here.
void drawEverything(const Sample &s)
{
    // Huge panel sizes are the layer tests' matter; here they would only be slow.
    if (engineState.lcdWidth > 1024 || engineState.lcdHeight > 1024) return;
    createLayers();
    // The undamaged image has to get past this point, which theSampleDraws confirms by checking
    // the layer afterwards.
    if (screenLayer.isNull()) return;
    for (const uint32_t entry : s.pictures) {
        uint8_t e[12];
        flashRead(e, entry, 12);
        const uint32_t address = getLE32(e);
        const uint16_t width = getLE16(e + 4), height = getLE16(e + 6);
        // Three bytes, lowest first: 00 F8 00 gives 0xF800. The fourth byte of that word is the
        // format.
        const uint32_t value = e[8] | (uint32_t(e[9]) << 8) | (uint32_t(e[10]) << 16);
        const uint8_t format = e[11];
        // restoreBackgroundRect below is given no address or format, so the picture at hand is
        // made the page background first.
        engineState.pageBackgroundAddress = address;
        engineState.pageBackgroundFormat = format;
        drawPictureKeyed(width, address, value, format, 0, 0, 0, width, height, backgroundLayer);
        drawPicture(3, 3, screenLayer, 1, 1, width, address, width, height, format);
        drawPictureToScreen(2, 2, 2, 2, width, height, width, address, value, format);
        restoreBackgroundRect(0, 0, 5, 5, 20, 20);
    }
    uint8_t f[4];
    flashRead(f, s.fontTable, 4);
    // Mixes letters, a line break, a two-byte character and control codes. The space after \xA1
    // also ends the escape; without it, C and D would be read as further hex digits. The array
    // must outlive the requests, which only point into it.
    const QByteArray text("AB\n\xB0\xA1 CD\x01\x7F", 10);
    TextRequest r;
    r.fontAddress = getLE32(f);
    r.glyphWidth = 12;
    r.glyphHeight = 12;
    // Last column and row of the sample's 96 x 64 screen. If damage makes the screen smaller, the
    // area reaches over its edge.
    r.x2 = 95;
    r.y2 = 63;
    r.text = reinterpret_cast<const uint8_t *>(text.constData());
    r.maxLength = uint16_t(text.size());
    for (uint16_t encoding : {0, 1, 2, 3, 4, 6, 9}) {
        r.encoding = encoding;
        drawText(r);
        TextBoxRequest b;
        // Copies only the TextRun part that the requests share; the box size here and the scroll
        // area below are set separately.
        static_cast<TextRun &>(b) = r;
        b.boxWidth = 96;
        b.boxHeight = 64;
        drawTextBox(b);
        ScrollTextRequest t;
        static_cast<TextRun &>(t) = r;
        t.x2 = 95;
        t.y2 = 20;
        ScrollStrip slot;
        renderTextToImage(t, slot);
        // Gives the next encoding a fresh layer in the size the loaded image asked for.
        widgetLayer = newLayerImage(engineState.lcdWidth, engineState.lcdHeight);
    }
}

// Handlers that read every field a runtime handler could, from the record or
// its block, and so walk the bounds the engine promises.
void readEveryField(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    // Volatile, so the compiler cannot drop reads whose result nobody uses; the reads themselves
    // are what is being tested.
    volatile uint32_t sum = 0;
    for (uint32_t offset = 0; offset < 70; ++offset) sum = sum + f.u8(offset);
}

void installReadingHandlers()
{
    restoreDefaultHandlers();
    // Not every code has a display kind; displayKind returns null for the others, and they are
    // skipped.
    for (uint16_t code = 0; code < 64; ++code)
        if (DisplayKind *kind = displayKind(code)) {
            kind->setup = readEveryField;
            kind->vice = [](uint8_t useBlock, const uint8_t *record, uint16_t, uint16_t, uint16_t, uint16_t) {
                readEveryField(useBlock, record);
            };
        }
    // The encoder's first-record handler is cut down to raising the flag, without reading the
    // record.
    displayKind(encoderCode)->firstRecord = [](uint8_t, const uint8_t *, uint32_t) { encoderPresent = 1; };
}

} // namespace

class TestRobustness : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        resetEngineHandOver();
        restoreDefaultHandlers();
    }

    // Shows that the base image is accepted and drawn. Without this, damagedImages could pass on
    // variants of an image that never worked.
    void theSampleDraws()
    {
        const Sample s = sampleImage();
        startEngine(s.image);
        QCOMPARE(engineState.imageInvalid, uint8_t(0));
        drawEverything(s);
        QVERIFY(!screenLayer.isNull());
    }

    void damagedImages()
    {
        const Sample s = sampleImage();
        DamagePlan plan;
        plan.truncateLimit = 400;
        plan.truncateSamples = 24;
        plan.byteChanges = 48;
        // The directory words, the block's size and chip fields, a picture
        // entry and the first container header.
        plan.fields = {{8, 4}, {16, 4}, {32, 4}, {128 + 6, 1}, {128 + 7, 1}, {128 + 16, 2}, {128 + 18, 2}};
        // Picture 3 follows the three plain ones, so it is the first palette container and has a
        // header to damage.
        const uint32_t entry = s.pictures.value(3);
        plan.fields.append({int(entry), 4});
        plan.fields.append({int(entry) + 4, 2});
        plan.fields.append({int(entry) + 6, 2});
        uint8_t e[4];
        // The undamaged image is loaded only so that flashRead can find the container. Flash
        // addresses are offsets into the image, so they serve directly as places to damage.
        loadEngineImage(s.image);
        flashRead(e, entry, 4);
        const int container = int(getLE32(e));
        plan.fields.append({container + 2, 2});
        plan.fields.append({container + 6, 1});
        plan.fields.append({container + 12, 4});
        // The same seed goes to the variants and to the case reader, which tells a failing variant
        // by index and name.
        const quint32 seed = damageSeed(0xE1A6E5u);
        DamageCase reader("engine image", seed);
        const QVector<DamagedVariant> variants = damagedVariants(s.image, plan, seed);
        for (int i = 0; i < variants.size(); ++i) {
            reader.begin(i, variants[i].name);
            resetEngineState();
            loadEngineImage(variants[i].bytes);
            // Drawing goes ahead whatever the check of the config block finds, so a rejected block
            // must not lead to a crash either.
            checkConfigBlock();
            initEngineFromImage();
            drawEverything(s);
            QVERIFY2(reader.elapsedMs() < 20000, qPrintable(reader.label()));
        }
    }

    void damagedPageLists()
    {
        const QByteArray valid = pageListsSample().image;
        // The directory word at byte 8 holds the address of the page table.
        const uint32_t lists = getLE32(reinterpret_cast<const uint8_t *>(valid.constData()) + 8);
        const quint32 seed = damageSeed(0x9A6E11u);
        QRandomGenerator random(seed);
        // The undamaged image must stay first, because the checks at the end of the loop expect it
        // at index 0.
        QVector<DamagedVariant> variants{{QStringLiteral("undamaged"), valid}};
        // Random bytes of the page table, the lists and the vice table.
        for (int i = 0; i < 160; ++i) {
            DamagedVariant v{QStringLiteral("list bytes, variant %1").arg(i), valid};
            // One to six changed bytes, each somewhere from the page table to the last byte of the
            // image. The directory and anything else before the table stay intact, so the engine
            // still finds its way to the lists.
            const int changes = 1 + int(random.bounded(6));
            for (int k = 0; k < changes; ++k) {
                const int at = int(lists + random.bounded(quint32(valid.size()) - lists));
                v.bytes[at] = char(random.bounded(256));
            }
            variants << v;
        }
        // Page table fields: lengths up to 0xFFFE, addresses beyond the image.
        for (int field = 0; field < 4; ++field)
            for (uint32_t value : {0u, 0xFFFEu, 0x7FFFFFFFu, 0xFFFFFFFFu, uint32_t(valid.size()) - 3}) {
                // Four fields with five values each give 20 variants, all on the first table
                // entry. The last value, size - 3, leaves only three bytes to read before the
                // image ends.
                DamagedVariant v{QStringLiteral("page table field %1 = %2").arg(field).arg(value), valid};
                // Display address, display length, touch address, touch length.
                static const int offsets[4] = {0, 4, 6, 10};
                uint8_t *p = reinterpret_cast<uint8_t *>(v.bytes.data()) + lists + offsets[field];
                // Even field numbers are 32-bit addresses, odd ones 16-bit lengths. A length keeps
                // only the low half of the value, so 0x7FFFFFFF and 0xFFFFFFFF both become 0xFFFF.
                if (field % 2 == 0) putLE32(p, value);
                else putLE16(p, uint16_t(value));
                variants << v;
            }
        DamageCase reader("page lists", seed);
        for (int i = 0; i < variants.size(); ++i) {
            reader.begin(i, variants[i].name);
            resetEngineState();
            resetEngineHandOver();
            // Comes after the reset and before the pages run, so that each record met is read
            // through readEveryField.
            installReadingHandlers();
            loadEngineImage(variants[i].bytes);
            checkConfigBlock();
            WorkThread thread;
            runPages(thread);
            QVERIFY2(reader.elapsedMs() < 20000, qPrintable(reader.label()));
            if (i == 0) { // the sample itself went all the way
                QCOMPARE(int(engineState.currentPage), 0);
                // A sample turned away early would let the damaged variants pass without their
                // lists being walked. A long display list, two buttons and one ring show that the
                // lists were really read.
                QVERIFY(engineState.displayListLength > 1000);
                QVERIFY(buttonTouchCount == 2 && rtouchTouchCount == 1);
            }
        }
    }
};

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
