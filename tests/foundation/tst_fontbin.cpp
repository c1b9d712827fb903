/*
 * Checks how font files are listed and matched to ids, how their headers are decoded, how glyph
 * positions are computed and how glyph bits become pictures. Cases build file bytes from a
 * FontBinFixture and either parse them directly or put them in the FontBin folder of a temporary
 * project, where the listing and id lookups find them. Those lookups work through globals, so init
 * must set projectDir, fontFileList and edition again before each case.
 */
#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"

#include "support/fontbinwriter.h"

#include <QtTest>

class TestFontBin : public QObject {
    Q_OBJECT
    QScopedPointer<QTemporaryDir> dir;

    // Must stay equal to projectDir plus "FontBin/": readFontBinInfo is given only an id and finds
    // the file through the project folder. The trailing slash is needed because names are appended
    // directly.
    QString fontDir() const { return dir->path() + "/FontBin/"; }
    void put(const QString &name, const QByteArray &bytes = fontBinFileBytes(FontBinFixture()))
    {
        const QString path = fontDir() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A QVERIFY here would only leave this helper and let the test run on without its file;
        // qFatal ends the run.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write fixture");
    }
    // Goes through the real parser, so the fields it derives are filled in as they would be for a
    // font file.
    static FontBinRecord recordOf(const QByteArray &tag, uint16_t first = 0, uint16_t last = 0)
    {
        FontBinFixture f;
        f.tag = tag;
        f.firstCode = first;
        f.lastCode = last;
        return parseFontBinHeader(fontBinFileBytes(f));
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous directory with its fonts, so ids from one
        // case or data row cannot turn up in the next.
        dir.reset(new QTemporaryDir);
        projectDir = dir->path() + "/";
        fontFileList.clear();
        // infoOfTags can leave the older edition set, which changes how the SS tag is read.
        edition = Edition::Plantor;
    }

    void listingKeepsOnlyIdsWithFont()
    {
        put("07_Font.bin");
        put("7_Font.bin");
        put("08_song.bin");
        // The path relative to the font folder is what counts. This one begins with "sub" and not
        // with two digits, so the id in the file's own name does not help it.
        put("sub/09_Font.bin");
        QCOMPARE(listFontBinFiles(fontDir()), QStringList{"07_Font.bin"});
        QCOMPARE(fontIdOfFile("07_Font.bin"), QString("7"));
        // "0" is the fallback for a file that is not listed, which is the same text as a real id
        // 0.
        QCOMPARE(fontIdOfFile("7_Font.bin"), QString("0"));
        QCOMPARE(fontFileOfId("7"), QString("07_Font.bin"));
        // Ids are matched as text without a leading zero, so "07" finds nothing although "7" does.
        QCOMPARE(fontFileOfId("07"), QString());
    }

    void listingIsSortedDepthFirst()
    {
        put("12_Font.bin");
        put("02_cFont.bin");
        put("02_BFont.bin");
        put("02_aFont.bin");
        put("10_Fonts/11_x.bin"); // id from the folder's name
        put("10_Fonts/01_y.bin");
        put("11_Font.txt");
        put("03_Font.BIN"); // the pattern ignores case
        // The link leads to a proper font and has a fitting name, yet 13_Font.bin is missing from
        // the expected list: links are left out.
        QVERIFY(QFile::link(fontDir() + "12_Font.bin", fontDir() + "13_Font.bin"));
        // Letter case does not affect the order: plain byte order would put BFont before aFont. A
        // folder's files stand where the folder's name sorts, so those of 10_Fonts come before
        // 12_Font.bin.
        QCOMPARE(listFontBinFiles(fontDir()),
                 (QStringList{"02_aFont.bin", "02_BFont.bin", "02_cFont.bin", "03_Font.BIN", "10_Fonts/01_y.bin",
                              "10_Fonts/11_x.bin", "12_Font.bin"}));
    }

    void deepNamesAreWhole()
    {
        QString sub = "10_Font";
        // Each level adds a slash and 240 letters, which stays under the usual 255-byte limit for
        // one name. The whole path has 7 + 5 * 241 + 6 = 1218 characters, enough to show up a
        // 1024-character buffer.
        for (int i = 0; i < 5; ++i) sub += "/" + QString(240, QChar('a' + i));
        put(sub + "/x.bin");
        const QStringList list = listFontBinFiles(fontDir());
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first().size() > 1024);
        QCOMPARE(list.first(), sub + "/x.bin");
    }

    void noFolder()
    {
        QCOMPARE(listFontBinFiles(fontDir()), QStringList());
        QCOMPARE(readFontBinInfo(7).encoding, uint8_t(FontNone));
        // The digits alone would give 7. With nothing listed the answer is "0", so the id depends
        // on the file being found.
        QCOMPARE(fontIdOfFile("07_Font.bin"), QString("0"));
    }

    // A made font takes the lowest id no listed font has, below the build's count.
    void nextFreeId_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("idCount");
        QTest::addColumn<int>("expected");
        QTest::newRow("no fonts") << QStringList() << 64 << 0;
        QTest::newRow("after the taken ones") << QStringList{"00_Font.bin", "01_Font.bin"} << 64 << 2;
        QTest::newRow("a gap first") << QStringList{"00_Font.bin", "02_Font.bin"} << 64 << 1;
        QTest::newRow("files that are no fonts") << QStringList{"00_song.bin", "1_Font.bin", "00_Font.txt"} << 64 << 0;
        // The relative path begins with 01, so id 1 is taken and the 05 in the file's own name is
        // ignored; the next free id is 2.
        QTest::newRow("a subfolder's id") << QStringList{"00_Font.bin", "01_more/05_Font.bin"} << 64 << 2;
        // With a count of 2 only ids 0 and 1 can be given out. Id 70 lies outside and has no say,
        // so 1 is free.
        QTest::newRow("ids past the count") << QStringList{"00_Font.bin", "70_Font.bin"} << 2 << 1;
        QTest::newRow("every id taken") << QStringList{"00_Font.bin", "01_Font.bin"} << 2 << -1;
    }
    void nextFreeId()
    {
        QFETCH(QStringList, files);
        QFETCH(int, idCount);
        QFETCH(int, expected);
        QDir().mkpath(fontDir());
        for (const QString &name : files) put(name);
        QCOMPARE(nextFreeFontId(fontDir(), idCount), expected);
    }

    void infoOfTags_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("info");
        // The two readers differ on GT and TF: the header parser tells them apart as 7 and 8,
        // while readFontBinInfo answers 5, as it does for the unknown tag "gb".
        QTest::addColumn<int>("header");
        QTest::newRow("GB") << QByteArray("GB") << false << 0 << 0;
        QTest::newRow("GK") << QByteArray("GK") << false << 1 << 1;
        QTest::newRow("BG") << QByteArray("BG") << false << 2 << 2;
        QTest::newRow("UN") << QByteArray("UN") << false << 3 << 3;
        QTest::newRow("AS") << QByteArray("AS") << false << 4 << 4;
        QTest::newRow("un") << QByteArray("un") << false << 6 << 6;
        QTest::newRow("GT") << QByteArray("GT") << false << 5 << 7;
        QTest::newRow("TF") << QByteArray("TF") << false << 5 << 8;
        QTest::newRow("SS") << QByteArray("SS") << false << 9 << 9;
        QTest::newRow("SS older") << QByteArray("SS") << true << 5 << 5;
        QTest::newRow("gb is not GB") << QByteArray("gb") << false << 5 << 5;
        // clang-format on
    }
    void infoOfTags()
    {
        QFETCH(QByteArray, tag);
        QFETCH(bool, older);
        QFETCH(int, info);
        QFETCH(int, header);
        edition = older ? Edition::Tervain : Edition::Plantor;
        FontBinFixture f;
        f.tag = tag;
        f.width = 12;
        f.height = 16;
        f.firstCode = 0x4E00;
        f.lastCode = 0x4E01;
        // Above the highest depth code, 4. readFontBinInfo passes it on as stored, whereas
        // parseFontBinHeader keeps its own bppCode within 4, as glyphSizes checks.
        f.bppCode = 7;
        const QByteArray bytes = fontBinFileBytes(f);
        put("05_Font.bin", bytes);
        const FontBinInfo i = readFontBinInfo(5);
        QCOMPARE(int(i.encoding), info);
        // The lookup by id has filled the shared list itself; init had left it empty.
        QCOMPARE(fontFileList, QStringList{"05_Font.bin"});
        QCOMPARE(i.glyphWidth, uint16_t(12));
        QCOMPARE(i.glyphHeight, uint16_t(16));
        QCOMPARE(i.lastCode, uint16_t(0x4E01));
        QCOMPARE(i.bppCode, uint8_t(7));
        QCOMPARE(i.fileSize, uint32_t(bytes.size()));
        QCOMPARE(int(parseFontBinHeader(bytes).encoding), header);
    }

    void infoOfShortFile()
    {
        // The tag is valid but the header breaks off after three bytes, which must give the same
        // FontNone as an id without a file.
        put("05_Font.bin", QByteArray("GB\x08"));
        QCOMPARE(readFontBinInfo(5).encoding, uint8_t(FontNone));
        QCOMPARE(readFontBinInfo(6).encoding, uint8_t(FontNone));
    }

    void glyphSizes_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<uint32_t>("d");
        QTest::addColumn<uint32_t>("g");
        // Rows are padded to whole bytes. At 12 by 16 pixels, 1 bit needs 2 bytes a row and so 32
        // in all; 2 bits need 3 bytes and 48; 4 bits need 6 bytes and 96.
        QTest::newRow("1 bit") << QByteArray("GB") << 0 << 32u << 32u;
        QTest::newRow("2 bits") << QByteArray("GB") << 1 << 48u << 48u;
        QTest::newRow("4 bits") << QByteArray("GB") << 2 << 96u << 96u;
        QTest::newRow("8 bits") << QByteArray("UN") << 3 << 192u << 192u;
        QTest::newRow("16 bits") << QByteArray("UN") << 4 << 384u << 384u;
        QTest::newRow("code above 4 is 1 bit") << QByteArray("GB") << 9 << 32u << 32u;
        // The glyph data is as large as for other tags, but each slot in the table holds one byte
        // more, so stepping by dataSize would drift by a byte per glyph.
        QTest::newRow("un") << QByteArray("un") << 0 << 32u << 33u;
        QTest::newRow("SS") << QByteArray("SS") << 2 << 96u << 97u;
        // clang-format on
    }
    void glyphSizes()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, bpp);
        QFETCH(uint32_t, d);
        QFETCH(uint32_t, g);
        FontBinFixture f;
        f.tag = tag;
        f.width = 12;
        f.height = 16;
        f.bppCode = uint8_t(bpp);
        const FontBinRecord r = parseFontBinHeader(fontBinFileBytes(f));
        QCOMPARE(r.dataSize, d);
        QCOMPARE(r.slotSize, g);
        QVERIFY(r.bppCode <= 4);
    }

    void listedSlotsFollowTheList()
    {
        FontBinFixture f;
        f.tag = "SS";
        // The second values differ, so the byte found at an offset tells which slot was reached: 3
        // for the first, 5 for the third.
        f.listed = {{'a', 3, {}}, {'b', 4, {}}, {'c', 5, {}}};
        const QByteArray bytes = fontBinFileBytes(f);
        const FontBinRecord r = parseFontBinHeader(bytes);
        QCOMPARE(listedSlotOffset(r, 0), int64_t(15));
        QCOMPARE(uint8_t(bytes[15]), uint8_t(3));
        QCOMPARE(uint8_t(bytes[int(listedSlotOffset(r, 2))]), uint8_t(5));
    }

    void codeTableIndexes_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        // Each GBK lead byte has 190 slots, for second bytes 0x40 to 0xFE without 0x7F. Up to 0x7E
        // the column is the byte minus 0x40, above it minus 0x41, so 0x7E gives 62 and 0x80 gives
        // 63. 0x8240 opens the next row at 190.
        QTest::newRow("GBK 8140") << QByteArray("GK") << 0x8140 << 0;
        QTest::newRow("GBK 817E") << QByteArray("GK") << 0x817E << 62;
        QTest::newRow("GBK 8180") << QByteArray("GK") << 0x8180 << 63;
        QTest::newRow("GBK 81FE") << QByteArray("GK") << 0x81FE << 189;
        QTest::newRow("GBK 8240") << QByteArray("GK") << 0x8240 << 190;
        QTest::newRow("GBK 817F outside") << QByteArray("GK") << 0x817F << -1;
        QTest::newRow("GBK 813F outside") << QByteArray("GK") << 0x813F << -1;
        QTest::newRow("GBK 81FF outside") << QByteArray("GK") << 0x81FF << -1;
        QTest::newRow("Big5 A140") << QByteArray("BG") << 0xA140 << 0;
        QTest::newRow("Big5 A17E") << QByteArray("BG") << 0xA17E << 62;
        // Big5 rows have 160 slots. Second bytes from 0xA1 on count from 0x60, so 0xA1 lands at
        // 65, and slots 63 and 64 belong to no code.
        QTest::newRow("Big5 A1A1") << QByteArray("BG") << 0xA1A1 << 65;
        QTest::newRow("Big5 A240") << QByteArray("BG") << 0xA240 << 160;
        QTest::newRow("Big5 A17F outside") << QByteArray("BG") << 0xA17F << -1;
        QTest::newRow("Big5 A1A0 outside") << QByteArray("BG") << 0xA1A0 << -1;
        QTest::newRow("Big5 A0FE outside") << QByteArray("BG") << 0xA0FE << -1;
        QTest::newRow("GB2312 A1A1") << QByteArray("GB") << 0xA1A1 << 0;
        // GB2312 rows have 94 slots: (0xB0 - 0xA1) * 94 = 15 * 94 = 1410.
        QTest::newRow("GB2312 B0A1") << QByteArray("GB") << 0xB0A1 << 1410;
        QTest::newRow("GB2312 GBK code B040") << QByteArray("GB") << 0xB040 << -1;
        QTest::newRow("GB2312 A1FF outside") << QByteArray("GB") << 0xA1FF << -1;
        QTest::newRow("UN first") << QByteArray("UN") << 0x4E00 << 0;
        // The last code belongs to the range, so 0x4E10 - 0x4E00 = 16 is still a valid index.
        QTest::newRow("UN last") << QByteArray("UN") << 0x4E10 << 16;
        QTest::newRow("UN after last") << QByteArray("UN") << 0x4E11 << -1;
        QTest::newRow("un before first") << QByteArray("un") << 0x4DFF << -1;
        QTest::newRow("ASCII font has no table") << QByteArray("AS") << 0xB0A1 << -1;
        // clang-format on
    }
    void codeTableIndexes()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, code);
        QFETCH(int, index);
        QCOMPARE(codeTableIndex(recordOf(tag, 0x4E00, 0x4E10), uint16_t(code)), index);
    }

    void glyphPixels_data()
    {
        // clang-format off
        QTest::addColumn<int>("bpp");
        QTest::addColumn<QByteArray>("glyph");
        // The picture covers whole row bytes, not just the 5 glyph pixels: 1 byte at 1 bit gives 8
        // pixels, 2 bytes at 2 bits give 8, and 3 bytes at 4 bits give 6.
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<QVector<int>>("alphas"); // first row, from the left
        // Pixels are read from the high bits down and scaled to 0..255. 0xA0 is 1010 0000. At 2
        // bits 0x9C holds 2, 1, 3, 0, and times 85 that is 170, 85, 255, 0; at 4 bits the factor
        // is 17, so 8 becomes 136.
        QTest::newRow("1 bit") << 0 << QByteArray("\xA0", 1) << 8 << QVector<int>{255, 0, 255, 0, 0, 0, 0, 0};
        QTest::newRow("2 bits") << 1 << QByteArray("\x9C\x40", 2) << 8
                                << QVector<int>{170, 85, 255, 0, 85, 0, 0, 0};
        QTest::newRow("4 bits") << 2 << QByteArray("\xF1\x80\x00", 3) << 6 << QVector<int>{255, 17, 136, 0, 0, 0};
        // clang-format on
    }
    void glyphPixels()
    {
        QFETCH(int, bpp);
        QFETCH(QByteArray, glyph);
        QFETCH(int, pictureWidth);
        QFETCH(QVector<int>, alphas);
        FontBinFixture f;
        f.width = 5;
        f.height = 1;
        f.bppCode = uint8_t(bpp);
        FontBinRecord r = parseFontBinHeader(fontBinFileBytes(f));
        r.colour = 0x3366CC;
        const QImage img = renderFontBinGlyph(glyph, r);
        QCOMPARE(img.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(img.size(), QSize(pictureWidth, 1));
        for (int x = 0; x < pictureWidth; ++x) {
            const QRgb px = img.pixel(x, 0);
            QCOMPARE(qAlpha(px), alphas[x]);
            // Premultiplied storage rounds the colour of half-transparent pixels, so the exact
            // colour can be asked for only at full alpha.
            if (alphas[x] == 255) QCOMPARE(px, qRgb(0x33, 0x66, 0xCC));
        }
    }

    void glyphWithoutPicture()
    {
        FontBinFixture f;
        // Depth code 3 has a data size in glyphSizes, but the renderer gives a null image for it.
        f.bppCode = 3;
        QVERIFY(renderFontBinGlyph(QByteArray(64, '\xFF'), parseFontBinHeader(fontBinFileBytes(f))).isNull());
        f.bppCode = 0;
        f.height = 0;
        QCOMPARE(renderFontBinGlyph(QByteArray(), parseFontBinHeader(fontBinFileBytes(f))).height(), 0);
        // A short glyph reads as zeros past its end.
        f.height = 2;
        const QImage img = renderFontBinGlyph(QByteArray("\xFF", 1), parseFontBinHeader(fontBinFileBytes(f)));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(img.pixel(0, 1)), 0);
    }

    void boundedBytes()
    {
        const QByteArray file("abc");
        // The result has the requested length whatever the file holds, and positions outside the
        // file read as zero, before its start as well as past its end. Expected values with zeros
        // inside need an explicit length.
        QCOMPARE(fontBinBytes(file, 1, 4), QByteArray("bc\0\0", 4));
        QCOMPARE(fontBinBytes(file, -1, 2), QByteArray("\0a", 2));
        QCOMPARE(fontBinBytes(file, 10, 2), QByteArray(2, '\0'));
        // An offset far beyond the int range must neither wrap round into the file nor fail.
        QCOMPARE(fontBinBytes(file, INT64_MAX - 1, 1), QByteArray(1, '\0'));
    }
};

QTEST_GUILESS_MAIN(TestFontBin)
#include "tst_fontbin.moc"
