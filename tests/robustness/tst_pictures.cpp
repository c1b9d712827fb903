// Damaged bitmaps, PNG/JPEG pictures and GIF animations: the readers and the
// flash encoders give a defined result, never a crash, a hang, a read past
// the data, an absurd allocation or a half-written .bin.

#include "foundation/bmpreader.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/gifencoding.h"
#include "foundation/pictureencoding.h"
#include "foundation/pictures.h"
#include "project/projectstate.h"
#include "support/bmpfixture.h"
#include "support/damagedbytes.h"
#include "support/filebytes.h"
#include "support/gifwriter.h"
#include "support/picturestate.h"
#include "support/pngfixture.h"
#include "support/scriptedprompts.h"

#include <QBuffer>
#include <QtTest>

namespace {

// Bitmap header: file size, data offset, info size, width, height, planes,
// depth, compression, image size, colours used.
const QVector<DamageField> bmpFields = {{2, 4},  {10, 4}, {14, 4}, {18, 4}, {22, 4},
                                        {26, 2}, {28, 2}, {30, 4}, {34, 4}, {46, 4}};

// Every pixel depends on its place, so a shifted or mirrored row would show. qRgba keeps the low
// eight bits: at x = 8 the red is 320 - 256 = 64. With translucent set, only the first column gets
// alpha 100.
QImage patterned(int w, int h, bool translucent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgba(40 * x, 50 * y, 200, translucent && x == 0 ? 100 : 255));
    return image;
}

// Returns an empty array when Qt cannot write the format; otherPictures checks for that before it
// damages anything.
QByteArray savedAs(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A negative height makes a top-down bitmap, so the sign goes into the header as it is and only
// the amount of pixel data uses the absolute value.
BmpFixture bmpOf(int w, int h, int bits, uint8_t compression)
{
    BmpFixture f;
    f.width = w;
    f.height = h;
    f.bitsPerPixel = uint16_t(bits);
    f.compression = compression;
    // Bitmap rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes, so the stride is 16
    // and three rows take 48.
    const int stride = (w * bits / 8 + 3) / 4 * 4;
    for (int i = 0; i < stride * qAbs(h); ++i) f.pixelData.append(char(i * 37 + 11));
    return f;
}

// Screen size, flags and background of the GIF head, then for the first and
// the last frame its control block's fields and its image descriptor's fields.
QVector<DamageField> gifFields(const QByteArray &gif)
{
    const QVector<DamageField> head = {{6, 2}, {8, 2}, {10, 1}, {11, 1}};
    QVector<QVector<DamageField>> frames;
    QVector<DamageField> fields;
    const auto *p = reinterpret_cast<const uint8_t *>(gif.constData());
    const int size = gif.size();
    // A GIF starts with a 6-byte signature and a 7-byte screen descriptor. If the top bit of byte
    // 10 is set, a global colour table follows, whose low three bits give its size: 7 means 3 << 8
    // = 768 bytes.
    int at = 13;
    if (size > 10 && (p[10] & 0x80)) at += 3 << ((p[10] & 7) + 1);
    while (at < size) {
        // Of the extensions only the graphic control block, 0xF9, gives fields. They wait in
        // fields until the image they belong to comes up.
        if (p[at] == 0x21 && at + 2 < size) {
            if (p[at + 1] == 0xF9)
                fields = QVector<DamageField>() << DamageField{at + 2, 1} << DamageField{at + 3, 1}
                                                << DamageField{at + 4, 2} << DamageField{at + 6, 1};
            // Skips label and introducer, then the data sub-blocks. Each starts with its own
            // length and a length of 0 ends the chain.
            at += 2;
            while (at < size && p[at] != 0) at += p[at] + 1;
            ++at;
        } else if (p[at] == 0x2C && at + 10 < size) {
            // Left, top, width, height and flags of the image, then the two bytes after the
            // descriptor. Behind a control block's four fields, width and height are entries 6 and
            // 7 of the frame; animations counts on that order.
            fields << DamageField{at + 1, 2} << DamageField{at + 3, 2} << DamageField{at + 5, 2}
                   << DamageField{at + 7, 2} << DamageField{at + 9, 1} << DamageField{at + 10, 1}
                   << DamageField{at + 11, 1};
            frames << fields;
            // Without this the control fields of one frame would also be listed for the next.
            fields.clear();
            at += 10;
            // at now stands just behind the 10-byte descriptor, so at - 1 is its flags byte. A
            // local colour table must be stepped over before the code size can be found.
            if (p[at - 1] & 0x80) at += 3 << ((p[at - 1] & 7) + 1);
            ++at; // minimum code size
            while (at < size && p[at] != 0) at += p[at] + 1;
            ++at;
        } else {
            // The trailer ends the walk, and so does any byte that starts no known block.
            break;
        }
    }
    QVector<DamageField> chosen = head;
    if (!frames.isEmpty()) chosen << frames.first();
    // A single frame is both first and last and is listed once.
    if (frames.size() > 1) chosen << frames.last();
    return chosen;
}

// Offset of the JPEG frame header's height (its width follows); -1 without one.
int jpegSizeOffset(const QByteArray &jpeg)
{
    // Looks for the marker FF C0 or FF C2 behind the two start bytes. Marker, length and precision
    // take 2 + 2 + 1 bytes, so the height is at i + 5. The bound i + 9 keeps the width and the
    // component count, which otherPictures also damages, inside the file.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (uint8_t(jpeg[i]) == 0xFF && (uint8_t(jpeg[i + 1]) == 0xC0 || uint8_t(jpeg[i + 1]) == 0xC2)) return i + 5;
    return -1;
}

} // namespace

class TestPictureRobustness : public QObject {
    Q_OBJECT
    ScriptedPrompts prompts; // no reader may wait for a click
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // Loads and encodes one damaged picture file; the encoder settings turn
    // with the case index so that every combination is met.
    void readAndEncode(const DamageCase &c, int index, const QString &file)
    {
        // The settings below repeat every 16 cases and the seven codes every 7, so all pairings
        // come up within 16 * 7 = 112 cases. Case 21 has rotation 1, rgb888Interface 1, useRgb8565
        // 0 and code 0.
        static const int pictureCodes[] = {0, 2, 5, 6, 7, 8, 10};
        static const int iconCodes[] = {0, 7, 9, 10}; // icons at every third case
        const QImage loaded = loadPictureFile(file);
        QVERIFY2(loaded.isNull() || (loaded.width() <= 65535 && loaded.height() <= 65535), qPrintable(c.label()));

        // The reset comes before the settings, so that the encoders meet exactly the values given
        // here and nothing from the case before.
        resetPictureState();
        screenRotation = uint8_t(index % 4);
        rgb888Interface = uint8_t(index / 4 % 2);
        useRgb8565 = uint8_t(index / 8 % 2);
        PictureEntry entry;
        const int length = encodePictureFile(entry, file, pictureCodes[index % 7]);
        QVERIFY2(length == pictureBufferLength, qPrintable(c.label()));
        // A length of 0 means the picture could not be encoded, and then the entry must say so:
        // marked unreadable, with no size left from a half-read header.
        if (length == 0)
            QVERIFY2(entry.format == pictureUnreadable && entry.width == 0 && entry.height == 0, qPrintable(c.label()));
        else QVERIFY2(length > 0 && length <= pictureBuffer.size(), qPrintable(c.label()));

        // The icon goes into the same pictureBuffer and sets the same length, so it may run only
        // after the picture's own results have been checked.
        if (index % 3 != 0) return;
        PictureEntry icon;
        const int iconLength = encodeIconFile(icon, file, iconCodes[index % 4]);
        QVERIFY2(iconLength == pictureBufferLength && iconLength <= pictureBuffer.size(), qPrintable(c.label()));
        if (iconLength == 0) QVERIFY2(icon.format == pictureUnreadable, qPrintable(c.label()));
    }

private slots:
    // Qt Test runs this after each data row, also after a failed one, so the next row does not
    // inherit encoder settings.
    void cleanup() { resetPictureState(); }

    void bitmaps_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("valid");
        QTest::addColumn<uint>("seed");
        QTest::newRow("24 bits") << bmpFileBytes(bmpOf(5, 3, 24, 0)) << 0xB1710001u;
        QTest::newRow("24 bits top-down") << bmpFileBytes(bmpOf(3, -4, 24, 0)) << 0xB1710002u;
        QTest::newRow("16 bits 555") << bmpFileBytes(bmpOf(3, 2, 16, 0)) << 0xB1710003u;
        QTest::newRow("16 bits 565") << bmpFileBytes(bmpOf(4, 2, 16, 3)) << 0xB1710004u;
        QTest::newRow("32 bits") << bmpFileBytes(bmpOf(2, 3, 32, 0)) << 0xB1710005u;
        BmpFixture noInfo = bmpOf(2, 2, 24, 0);
        noInfo.infoSize = 0; // only the editor's reader takes it
        QTest::newRow("no info size") << bmpFileBytes(noInfo) << 0xB1710006u;
        // clang-format on
    }
    void bitmaps()
    {
        QFETCH(QByteArray, valid);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        DamagePlan plan;
        plan.truncateLimit = 60;
        plan.byteChanges = 32;
        plan.randomFieldValues = 2;
        plan.fields = bmpFields;
        // The offsets are the width and height in the bitmap header, whose numbers are stored low
        // byte first.
        const QVector<DamagedVariant> variants =
            damagedVariants(valid, plan, seed) + hugeSizeVariants(valid, {18, 4}, {22, 4});
        DamageCase c("bitmap readers", seed);
        const QString file = path("damaged.bmp");
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(file, variants[i].bytes));
            // bmpImage is shared state that readBmpFile fills. Emptying it first makes sure that
            // an image found afterwards comes from this file.
            bmpImage = QImage();
            const int r = readBmpFile(file);
            QVERIFY2(r == BmpReadOk || r == BmpUnsupportedDepth || r == BmpBadHeader, qPrintable(c.label()));
            // An image must be there exactly when the reader reports success; a refused file may
            // not leave a partly filled one.
            QVERIFY2((r == BmpReadOk) == !bmpImage.isNull(), qPrintable(c.label()));
            readAndEncode(c, i, file);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    void otherPictures_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("seed");
        QTest::newRow("png") << savedAs(patterned(6, 5, true), "PNG") << "damaged.png" << 0xB1710007u;
        QTest::newRow("jpeg") << savedAs(patterned(9, 7, false), "JPG") << "damaged.jpg" << 0xB1710008u;
        // A damaged bitmap that Qt refuses still goes to the editor's reader.
        QTest::newRow("png named bmp") << savedAs(patterned(4, 4, false), "PNG") << "other.bmp" << 0xB1710009u;
        // clang-format on
    }
    void otherPictures()
    {
        QFETCH(QByteArray, valid);
        QFETCH(QString, name);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        QVERIFY(!valid.isEmpty());
        DamagePlan plan;
        plan.truncateLimit = 64;
        plan.truncateSamples = 24;
        plan.byteChanges = 48;
        plan.randomFieldValues = 2;
        // The form is told from the bytes and not from the name, because one row is a PNG named
        // other.bmp.
        const bool png = valid.startsWith("\x89PNG");
        QVector<DamagedVariant> variants;
        if (png) {
            // The header chunk: size, depth, colour type.
            plan.fields = {{16, 4, true}, {20, 4, true}, {24, 1}, {25, 1}, {33, 4, true}};
            // The flag in these fields goes with numbers stored high byte first, as PNG has them.
            // Width and height are at 16 and 20; offset 33, after the 8-byte signature and the
            // 25-byte header chunk, is the length of the next chunk.
            variants = damagedVariants(valid, plan, seed) + hugeSizeVariants(valid, {16, 4, true}, {20, 4, true});
            // A changed header chunk keeps its checksum, so the decoder trusts it.
            for (DamagedVariant &v : variants) refreshPngHeaderCrc(v.bytes);
        } else {
            // size points at the height in the frame header. The segment length is three bytes
            // before it, the width two bytes after it and the component count four bytes after it.
            const int size = jpegSizeOffset(valid);
            QVERIFY(size > 0);
            // The first segment's length, the frame header's length and size.
            plan.fields = {{4, 2, true}, {size - 3, 2, true}, {size, 2, true}, {size + 2, 2, true}, {size + 4, 1}};
            // A JPEG stores the height before the width, so the offsets are passed the other way
            // round to give width first, as for the other formats.
            variants =
                damagedVariants(valid, plan, seed) + hugeSizeVariants(valid, {size + 2, 2, true}, {size, 2, true});
        }
        DamageCase c("picture readers", seed);
        const QString file = path(name);
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(file, variants[i].bytes));
            readAndEncode(c, i, file);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    void animations_data()
    {
        // clang-format off
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<uint>("seed");
        QTest::newRow("three frames") << 3 << false << 0xB171000Au;
        QTest::newRow("one translucent frame") << 1 << true << 0xB171000Bu;
        // clang-format on
    }
    void animations()
    {
        QFETCH(int, frames);
        QFETCH(bool, translucent);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        QVector<QImage> images;
        // Odd frames are mirrored left to right, so neighbouring frames differ.
        for (int i = 0; i < frames; ++i) images << patterned(5, 4, translucent).mirrored(i % 2, false);
        const QByteArray valid = makeGif89a(images, 2);
        QVERIFY(!valid.isEmpty());

        DamagePlan plan;
        plan.truncateLimit = 40;
        plan.truncateSamples = 30;
        plan.byteChanges = 32;
        plan.randomFieldValues = 2;
        plan.fields = gifFields(valid);
        // Four fields are only the head; more means that the walk found a frame, which the lookups
        // below need.
        QVERIFY(plan.fields.size() > 4);
        // The screen's size, the first frame's size, and both.
        const DamageField frameWidth = plan.fields.at(4 + 4 + 2), frameHeight = plan.fields.at(4 + 4 + 3);
        QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed) + hugeSizeVariants(valid, {6, 2}, {8, 2})
                                           + hugeSizeVariants(valid, frameWidth, frameHeight);
        // Zeroes the screen's width and height at bytes 6 to 9, which leaves the frame's size as
        // the only one stated.
        QByteArray noScreen = valid;
        noScreen.replace(6, 4, QByteArray(4, '\0'));
        for (const DamagedVariant &v : hugeSizeVariants(noScreen, frameWidth, frameHeight))
            variants.append({"screen 0 x 0, frame " + v.name, v.bytes});
        // Joins each huge screen size with each huge frame size, because damage to one alone would
        // not show how the two act together.
        for (const DamagedVariant &v : hugeSizeVariants(valid, {6, 2}, {8, 2})) {
            const QVector<DamagedVariant> both = hugeSizeVariants(v.bytes, frameWidth, frameHeight);
            for (const DamagedVariant &b : both) variants.append({v.name + ", frame " + b.name, b.bytes});
        }
        // Changes in the frame data, past the colour table.
        QRandomGenerator rng(seed ^ 0xFFFFu);
        // 13 bytes of head plus a table of 256 colours at 3 bytes each make 781. The draw below
        // needs a file longer than that and a global table of this size.
        const int framesAt = 13 + 768;
        for (int i = 0; i < 40; ++i) {
            QByteArray b = valid;
            const int at = framesAt + int(rng.bounded(quint32(valid.size() - framesAt)));
            b[at] = char(rng.bounded(256));
            variants.append({QStringLiteral("frame byte [%1]=0x%2").arg(at).arg(uint8_t(b[at]), 0, 16), b});
        }

        static const int codes[] = {0, 2, 6, 7, 8, 10, 9};
        DamageCase c("GIF encoders", seed);
        const QString gif = path("anim.gif");
        const QString bin = path("anim.bin");
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(gif, variants[i].bytes));
            // Removes the output of the case before, so the check of the .bin further down cannot
            // pass on an old file.
            QFile::remove(bin);
            // The result is not used: the loader just has to return for this file before the
            // encoders get it.
            loadPictureFile(gif);
            resetPictureState();
            screenRotation = uint8_t(i % 4);
            rgb888Interface = uint8_t(i / 4 % 2);
            chipPosition = i % 3 == 0 ? 5 : 3;
            // Odd cases start 40 bytes below the flash boundary, so the data has to cross or avoid
            // it; even cases start at 0x1000, and the two use different encoder calls.
            const bool atBoundary = i % 2 == 1;
            const uint32_t start = atBoundary ? gifFlashBoundary - 40 : 0x1000;
            const int code = codes[i % 7];
            const int n = atBoundary ? encodeGifFileAt(start, gif, code) : encodeGifFile(start, gif, code);
            QVERIFY2(n >= GifPastRoom, qPrintable(c.label()));
            // A positive result is the number of frames. Zero or less is a refusal, which must
            // leave the shared buffer empty.
            if (n <= 0) {
                QVERIFY2(pictureBufferLength == 0, qPrintable(c.label()));
                continue;
            }
            // The .bin is whole: its table's frames end where the file does.
            const QByteArray made = readFileBytes(bin);
            // The table at the start takes 16 bytes a frame, so three frames need at least 48
            // bytes.
            QVERIFY2(made.size() == pictureBufferLength && made.size() >= 16 * n, qPrintable(c.label()));
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    // Two 29-byte heads that once cost seconds and gigabytes: Qt's GIF
    // decoder is chosen by the name and allocates the screen as it will use
    // it, whatever the signature, and a zero side takes the frame's.
    void gifHeads_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        // GIF numbers are stored low byte first, so ff3f is 0x3FFF = 16383. A screen with that
        // size on both sides would take about 1 GB at four bytes a pixel.
        QTest::newRow("other signature, screen 16383 x 16383")
            << QByteArray::fromHex("584946383961ff3fff3f0000002c00000000010001000002024401003b");
        QTest::newRow("screen 0 x 16383, frame 16383 x 1")
            << QByteArray::fromHex("4749463839610000ff3f0000002c00000000ff3f01000002024401003b");
        // clang-format on
    }
    void gifHeads()
    {
        QFETCH(QByteArray, bytes);
        // fromHex skips characters that are not hex digits, so a slip in the strings would show
        // only as a wrong length.
        QCOMPARE(bytes.size(), 29);
        const QString gif = path("x.gif");
        QVERIFY(writeFileBytes(gif, bytes));
        QElapsedTimer clock;
        // One clock covers the load and both encoder calls, so the limit of 1000 ms is for the
        // three together.
        clock.start();
        QVERIFY(loadPictureFile(gif).isNull());
        resetPictureState();
        QCOMPARE(encodeGifFile(0x1000, gif, 0), 0);
        QCOMPARE(pictureBufferLength, 0);
        QCOMPARE(encodeGifFileAt(gifFlashBoundary - 40, gif, 10), 0);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    }
};

QTEST_MAIN(TestPictureRobustness)
#include "tst_pictures.moc"
