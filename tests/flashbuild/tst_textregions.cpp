/*
 * Checks the code that turns a project's text tables into bytes of the flash image: row splitting,
 * encoding, and the static text and multi-language regions. Most tests write a small table into a
 * temporary project folder, call one function and compare the result byte for byte. The region
 * builders take part of their input from globals (project folder, font encodings, colour depth)
 * and leave results in a buffer, the section directory, files and logs. init() therefore puts back
 * the shared state before a test sets its own values.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/languagetexts.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "widgets/text/label.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// Not zero on purpose: the tables hold absolute addresses, so an entry that held a bare offset
// would differ from the expected value by 0x1000.
constexpr uint32_t start = 0x1000;

// Reads a 32-bit little-endian word at a byte offset, not a word index. The offset is not checked
// against the array, so offset + 4 must not pass its size.
uint32_t word(const QByteArray &bytes, int offset)
{
    return getLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

QString hexField(const QString &text)
{
    return textToHexField(text);
}

// A label line with the fields the regions read.
QString labelLine(int slot, uint16_t writeAddr, uint16_t words, uint8_t font, bool multiLanguage)
{
    // The object name has to match the first field of the CSV row: slot 3 becomes "label_3", the
    // text the tests put at the start of their rows. Fields not set here keep the defaults of
    // LabelRecord.
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.writeAddr = writeAddr;
    r.wordLength = words;
    r.fontID = font;
    r.multiLanguage = multiLanguage ? 1 : 0;
    return label_ToCfgLine(r);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending runs once for each row, fetching the columns by name.
class TestTextRegions : public QObject {
    Q_OBJECT
    std::unique_ptr<ProjectFolder> folder;
    RegionBuffer out; // what a region builder put in

    // Font i gets the i-th encoding and the count becomes the length of the list. Entries behind
    // the new count keep their old values, so the count alone marks where the table ends.
    void setFonts(std::initializer_list<uint8_t> encodings)
    {
        fontCount = uint8_t(encodings.size());
        int i = 0;
        for (uint8_t e : encodings) fontEncodings[i++] = e;
    }
    QByteArray file(const QString &name) const { return folder->fileBytes(name); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row that
    // changes the colour depth does not affect the next one.
    void init()
    {
        folder.reset(new ProjectFolder);
        // The tests append file names directly, as in projectDir + "t.csv", so this path has to
        // end with a separator.
        projectDir = folder->path();
        sectionDirectory = SectionDirectory{};
        out.bytes.clear();
        compileErrorLog.clear();
        colorDepth = 0;
        setFonts({0, 3}); // font 0 GBK, font 1 Unicode
    }

    // --- Splitting and encoding ---

    void split_data()
    {
        // clang-format off
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("texts");
        // The first three fields (name, address, word count) are not texts; language 0 starts at
        // the fourth field.
        QTest::newRow("two texts") << "label_1,0x0010,20,*Hex:41,*Hex:42" << QStringList{"A", "B"};
        // A field with nothing in it is left out of the list, so the texts behind it move down one
        // language: "B" becomes language 0. The bare "*Hex:" of the next row is what keeps a place
        // for an empty text.
        QTest::newRow("empty field") << "label_1,0x0010,20,,*Hex:42" << QStringList{"B"};
        QTest::newRow("empty text") << "label_1,0x0010,20,*Hex:,*Hex:42" << QStringList{"", "B"};
        QTest::newRow("three fields") << "label_1,0x0010,20" << QStringList();
        QTest::newRow("plain field") << "label_1,0x0010,20,Hello" << QStringList{"Hello"};
        // The zero character cuts the row before it is split, so the 42 field behind it is lost
        // and only "A" remains.
        QTest::newRow("zero ends the row")
            << QString("label_1,1,2,*Hex:41") + QChar(0) + ",*Hex:42" << QStringList{"A"};
        // The hex digits are the UTF-8 bytes of the text, here three bytes for one character.
        QTest::newRow("Chinese") << "label_1,1,2,*Hex:E4B8AD" << QStringList{QString::fromUtf8("中")};
        // clang-format on
    }
    void split()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, texts);
        QCOMPARE(splitLanguageTexts(row), texts);
    }

    void encode_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("AB GB2312") << "AB" << 0 << QByteArray::fromHex("4142");
        // These three codes share one result: two bytes per character, high byte first, so "A" is
        // 00 41. That is the opposite order to the little-endian numbers in the region tables.
        for (int code : {3, 6, 9})
            QTest::newRow(qPrintable(QString("AB code %1").arg(code)))
                << "AB" << code << QByteArray::fromHex("00410042");
        QTest::newRow("zhong 0") << QString::fromUtf8("中") << 0 << QByteArray::fromHex("d6d0");
        QTest::newRow("zhong 1") << QString::fromUtf8("中") << 1 << QByteArray::fromHex("d6d0");
        // The same character has other bytes in Big5 than under codes 0 and 1, so this row fails
        // if the code is ignored.
        QTest::newRow("zhong big5") << QString::fromUtf8("中") << 2 << QByteArray::fromHex("a4a4");
        QTest::newRow("zhong unicode") << QString::fromUtf8("中") << 3 << QByteArray::fromHex("4e2d");
        QTest::newRow("empty") << "" << 3 << QByteArray();
        // clang-format on
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeLanguageText(text, uint8_t(code)).toHex(), bytes.toHex());
    }

    void variableText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("words");
        QTest::addColumn<QByteArray>("bytes");
        // The result is the encoded text plus two zero bytes, limited to two bytes per word. Here
        // 2 + 2 = 4 bytes fit in the 20 that ten words allow, and the unused rest is not filled
        // up.
        QTest::newRow("fits") << "AB" << 1 << 10 << QByteArray::fromHex("41420000");
        QTest::newRow("unicode") << "AB" << 3 << 10 << QByteArray::fromHex("004100420000");
        // Two words are four bytes and the last two stay zero, so of six letters only "AB" is
        // kept.
        QTest::newRow("cut") << "ABCDEF" << 1 << 2 << QByteArray::fromHex("41420000");
        // The GBK pair that would be split goes whole; zeros fill to n.
        QTest::newRow("gbk pair") << QString::fromUtf8("A中") << 1 << 2 << QByteArray::fromHex("41000000");
        // "A" fills the two bytes left beside the closing zeros, so the two halves of the second
        // character are dropped together.
        QTest::newRow("surrogate pair") << QString::fromUtf8("A😀") << 3 << 2 << QByteArray::fromHex("00410000");
        // With no room at all even the closing zeros are left out.
        QTest::newRow("no words") << "AB" << 1 << 0 << QByteArray();
        // clang-format on
    }
    void variableText()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, words);
        QFETCH(QByteArray, bytes);
        QCOMPARE(languageVariableText(text, uint8_t(code), words).toHex(), bytes.toHex());
    }

    void csvLines_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        // The comma shows that the reader returns whole lines and leaves splitting into fields to
        // others.
        const QByteArray chinese = QString::fromUtf8("中,文").toUtf8();
        QTest::newRow("utf-8") << chinese + "\nx";
        // The byte order mark must not end up in the first line, the carriage returns must go, and
        // the last line break must not add an empty third line.
        QTest::newRow("utf-8 bom, crlf") << "\xEF\xBB\xBF" + chinese + "\r\nx\r\n";
        // The file carries no sign of its encoding. The first character is D6 D0 in GBK, which
        // cannot be UTF-8 because D0 is no continuation byte, and the reader must still give the
        // same text.
        QTest::newRow("gbk") << QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("中,文")) + "\r\nx";
        // clang-format on
    }
    void csvLines()
    {
        QFETCH(QByteArray, bytes);
        folder->writeFile("t.csv", bytes);
        QCOMPARE(readCsvLines(projectDir + "t.csv"), (QStringList{QString::fromUtf8("中,文"), "x"}));
        // A missing file gives an empty list, the same as a file without lines.
        QCOMPARE(readCsvLines(projectDir + "missing.csv"), QStringList());
    }

    // --- The static text region ---

    void staticTable()
    {
        // Rows 1, 2 and 4 in two languages; number 3 has no row.
        const QString a = hexField("AB");
        // A row is the text's number followed by text, colour and font for each language.
        // QString::arg replaces every %1, so all six fields get the same text.
        folder->writeFile("Constant_text.csv", QString("1,%1,0X00FF00,0,%1,0X00FF00,0\n2,%1,0X00FF00,0,%1,0X00FF00,0\n"
                                                       "4,%1,0X00FF00,0,%1,0X00FF00,0\n")
                                                   .arg(a)
                                                   .toUtf8());
        // The table needs 2 languages x 4 numbers x 4 bytes = 32 bytes, so the first record lies
        // at start + 32. The size follows the highest number, 4, and not the three rows present.
        const int size = buildTextRegion(start, 2, out);
        const QByteArray all = out.bytes;
        QCOMPARE(size, all.size());
        QCOMPARE(sectionDirectory[12].address, start);
        // The count is the number of entries per language, including the gap at number 3.
        QCOMPARE(sectionDirectory[12].count, 4u);
        QCOMPARE(word(all, 0), start + 32);
        QCOMPARE(word(all, 4), start + 32 + 8);
        // The table is ordered by language, then by number: entries 0 to 3 belong to the first
        // language and 4 to 7 to the second. Number 3 is thus at byte 8 and again at byte 16 + 8 =
        // 24, and all ones mark it as having no text.
        QCOMPARE(word(all, 8), 0xFFFFFFFFu);
        QCOMPARE(word(all, 24), 0xFFFFFFFFu);
        // Number 4 is the third record of its language. The gap takes an entry in the table but no
        // record bytes, so the address is two records of 8 bytes behind the first.
        QCOMPARE(word(all, 12), start + 32 + 16);
        // A record is three colour bytes, one font byte, a little-endian 16-bit length and the
        // text. Green 00FF00 becomes 07E0 in 565 form, stored as e0 07 00; then font 00, length
        // 0200 and "AB".
        QCOMPARE(all.mid(32, 8).toHex(), QByteArray("e0070000"
                                                    "02004142"));
        QCOMPARE(languageCount, 2);
    }

    void staticRecord_data()
    {
        // clang-format off
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("gbk 565") << 0 << 0 << "AB" << QByteArray::fromHex("e007000002004142");
        QTest::newRow("gbk 888") << 1 << 0 << "AB" << QByteArray::fromHex("00ff000002004142");
        // Font 1 has encoding 3 in init(), so the two letters take four bytes and the length field
        // says 4: it counts bytes, not characters.
        QTest::newRow("unicode font") << 0 << 1 << "AB"
                                      << QByteArray::fromHex("e00700010400"
                                                             "00410042");
        // Only two fonts are set, so font 7 has no encoding and GBK is used, yet the record still
        // stores the number 7.
        QTest::newRow("font past the table: gbk")
            << 0 << 7 << QString::fromUtf8("中文") << QByteArray::fromHex("e00700070400d6d0cec4");
        // An empty text still gets a record of six bytes with length 0, unlike a number without a
        // row.
        QTest::newRow("empty text") << 0 << 0 << "" << QByteArray::fromHex("e00700000000");
        // clang-format on
    }
    void staticRecord()
    {
        QFETCH(int, depth);
        QFETCH(int, font);
        QFETCH(QString, text);
        QFETCH(QByteArray, record);
        colorDepth = depth;
        folder->writeFile("Constant_text.csv", QString("1,%1,0X00FF00,%2\n").arg(hexField(text)).arg(font).toUtf8());
        buildTextRegion(start, 1, out);
        QCOMPARE(out.bytes.mid(4).toHex(), record.toHex()); // behind the table's one address
    }

    void staticRowWithOneLanguage()
    {
        folder->writeFile("Constant_text.csv", QString("1,%1,0X00FF00,0\n").arg(hexField("AB")).toUtf8());
        buildTextRegion(start, 2, out);
        const QByteArray all = out.bytes;
        // The second language gets its own copy of the only text. The table takes 8 bytes, the
        // first record starts at byte 8 and the copy at byte 16, with an address of its own.
        QCOMPARE(all.mid(8, 8), all.mid(16, 8));
        QCOMPARE(word(all, 4), start + 16);
    }

    void staticFirstRowMissing()
    {
        folder->writeFile("Constant_text.csv", QString("2,%1,0X00FF00,0\n").arg(hexField("AB")).toUtf8());
        buildTextRegion(start, 1, out);
        const QByteArray all = out.bytes;
        // The highest number is 2, so the table has two entries and the first record lies behind
        // both, at start + 8.
        QCOMPARE(word(all, 0), 0xFFFFFFFFu);
        QCOMPARE(word(all, 4), start + 8);
    }

    void staticWithoutTable()
    {
        // Without a CSV file nothing is written, but the directory entry still gets the address,
        // with a count of 0.
        QCOMPARE(buildTextRegion(start, 2, out), 0);
        QCOMPARE(sectionDirectory[12].address, start);
        QCOMPARE(sectionDirectory[12].count, 0u);
        QVERIFY(out.bytes.isEmpty());
    }

    void staticRecordOverItsBound()
    {
        // The 17000 letters exceed what one record may hold. Text 1 is then marked as missing and
        // logged, while the build goes on with text 2.
        folder->writeFile(
            "Constant_text.csv",
            QString("1,%1,0X00FF00,0\n2,%2,0X00FF00,0\n").arg(hexField(QString(17000, 'a')), hexField("AB")).toUtf8());
        buildTextRegion(start, 1, out);
        const QByteArray all = out.bytes;
        QCOMPARE(word(all, 0), 0xFFFFFFFFu);
        // The dropped record leaves no hole: text 2 takes the first place behind the 8-byte table.
        QCOMPARE(word(all, 4), start + 8);
        QVERIFY(compileErrorLog.contains("Constant text 1"));
    }

    // --- The MultiLanguage region ---

    void languagesBelowTwo_data()
    {
        // clang-format off
        QTest::addColumn<int>("languages");
        QTest::newRow("one") << 1;
        QTest::newRow("none or not a number") << 0;
        // clang-format on
    }
    void languagesBelowTwo()
    {
        QFETCH(int, languages);
        // A file left from an earlier build has to disappear, or it would outlive a project that
        // no longer has several languages.
        folder->writeFile("MultiLanguage/MultiLanguage.bin", "old");
        // Below two languages there is no region: the result is -1 rather than a size, though the
        // directory entry is still set.
        QCOMPARE(buildMultiLanguageRegion(start, {}, languages, out), -1);
        QCOMPARE(sectionDirectory[10].address, start);
        QCOMPARE(sectionDirectory[10].count, 0u);
        QVERIFY(!QFileInfo::exists(projectDir + "MultiLanguage/MultiLanguage.bin"));
    }

    void twoLanguagesNoWidget()
    {
        folder->writePage("Page0000", {"Page:x;", labelLine(0, 0x10, 10, 0, false)});
        // Each language has an address and a length, 8 bytes together, so two languages give a
        // head of 16 bytes. The label is not multi-language and adds nothing.
        QCOMPARE(buildMultiLanguageRegion(start, {"Page0000"}, 2, out), 16);
        const QByteArray bin = file("MultiLanguage/MultiLanguage.bin");
        QCOMPARE(bin.size(), 16);
        QCOMPARE(word(bin, 0), start + 16);
        // Both blocks are empty, so their addresses are equal and point just behind the head.
        QCOMPARE(word(bin, 4), 0u);
        QCOMPARE(word(bin, 8), start + 16);
        // Here the directory counts bytes, whereas the static text region counts entries.
        QCOMPARE(sectionDirectory[10].count, 16u);
        QCOMPARE(out.bytes, bin); // the image takes the file's bytes
        QVERIFY(!QFileInfo::exists(projectDir + "MultiLanguage/MultiLanguage.tmp"));
    }

    void records_data()
    {
        // clang-format off
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("record");
        // A record is the label's write address, the length of the text with its closing zeros,
        // and then the text. The address 0x1000 is stored as 00 10 and the length 4 as 04 00.
        QTest::newRow("gbk font") << 0 << 10 << "AB" << QByteArray::fromHex("0010040041420000");
        QTest::newRow("unicode font") << 1 << 10 << "AB" << QByteArray::fromHex("00100600004100420000");
        QTest::newRow("cut") << 0 << 2 << "ABCDEF" << QByteArray::fromHex("0010040041420000");
        // clang-format on
    }
    void records()
    {
        QFETCH(int, font);
        QFETCH(int, words);
        QFETCH(QString, text);
        QFETCH(QByteArray, record);
        folder->writePage("Page0000", {"Page:x;", labelLine(3, 0x1000, uint16_t(words), uint8_t(font), true)});
        // The first language always has the short "x", so the text under test is the second one
        // and its record closes the file.
        folder->writeFile("MultiLanguage/Page0000.csv",
                          QString("label_3,0x1000,%1,%2,%3\n").arg(words).arg(hexField("x"), hexField(text)).toUtf8());
        buildMultiLanguageRegion(start, {"Page0000"}, 2, out);
        const QByteArray bin = file("MultiLanguage/MultiLanguage.bin");
        // Block 1 follows block 0's record of "x".
        QCOMPARE(word(bin, 12), uint32_t(record.size()));
        QCOMPARE(bin.right(record.size()).toHex(), record.toHex());
        // Blocks lie back to back behind the 16-byte head: the second address is the first one
        // plus the first length.
        QCOMPARE(word(bin, 8), start + 16 + word(bin, 4));
    }

    void rowShortOfALanguage()
    {
        folder->writePage("Page0000", {"Page:x;", labelLine(3, 0x20, 10, 0, true)});
        folder->writeFile("MultiLanguage/Page0000.csv",
                          QString("label_3,0x0020,10,%1,%2\n").arg(hexField("a"), hexField("b")).toUtf8());
        LogCapture log;
        buildMultiLanguageRegion(start, {"Page0000"}, 3, out);
        const QByteArray bin = file("MultiLanguage/MultiLanguage.bin");
        // One letter and two zeros behind 4 bytes of address and length make 7. The third language
        // has no text in the row, so its block stays empty and the build only logs it.
        QCOMPARE(word(bin, 4), 7u);
        QCOMPARE(word(bin, 12), 7u);
        QCOMPARE(word(bin, 20), 0u);
        QVERIFY(log.lines.contains("Multi-Lang: label_3, lang_index 2over than the max number!"));
        QVERIFY(log.lines.contains("ml_Addr[i]=0x00001018,ml_len[i]=7"));
    }

    // The region's log, line for line: per language, per page, per widget
    // row (a row short of a language, two rows of one widget, a cut text);
    // each row's text is logged once, at the first language.
    void regionLog()
    {
        // "abc" needs 3 + 2 bytes but two words allow 4, which is why the log shows rdLen first as
        // 5 and then as 4.
        folder->writePage("Page0001", {"Page:x;", labelLine(3, 0x0030, 2, 0, true), labelLine(4, 0x40, 4, 0, false)});
        folder->writePage("Page0000", {"Page:x;", labelLine(5, 0x0020, 4, 1, true)});
        folder->writeFile("MultiLanguage/Page0001.csv", QString("label_3,0x0030,2,%1,%2,%3\nlabel_4,0x40,4,%1,%1,%1\n")
                                                            .arg(hexField("abc"), hexField("d"), hexField("e"))
                                                            .toUtf8());
        // The empty field is skipped, so the first row holds two texts and "B" is language 1. The
        // second row has the same label and gets a record of its own.
        folder->writeFile("MultiLanguage/Page0000.csv", QString("label_5,0x0020,4,%1,,%2\nlabel_5,0x0020,4,%3\n")
                                                            .arg(hexField("A"), hexField("B"), hexField("C"))
                                                            .toUtf8());
        // Has to exist before the build, since it collects the lines logged while it is alive.
        LogCapture log;
        buildMultiLanguageRegion(start, {"Page0001", "Page0000"}, 3, out);
        // clang-format off
        const QStringList expected{
            "",
            "Make Label MultiLanguage bin...",
            "MultiLang_Msg_Addr:0x00001000",
            "lang_num = 3",
            "MultiLanguage scan 0",
            "",
            "label_3,",
            "label_3,0x0030,2,*Hex:616263,*Hex:64,*Hex:65",
            "lang_index=0, mlStr.count()=3",
            "mlStr.at(lang_index): abc",
            "rdLen=5",
            "rdLen=4",
            " 61 62 00 00",
            "",
            "label_5,",
            "label_5,0x0020,4,*Hex:41,,*Hex:42",
            "lang_index=0, mlStr.count()=2",
            "mlStr.at(lang_index): A",
            "rdLen=4",
            "rdLen=4",
            " 00 41 00 00",
            "label_5,",
            "label_5,0x0020,4,*Hex:43",
            "lang_index=0, mlStr.count()=1",
            "mlStr.at(lang_index): C",
            "rdLen=4",
            "rdLen=4",
            " 00 43 00 00",
            "MultiLanguage scan 1",
            "",
            "label_3,",
            "lang_index=1, mlStr.count()=3",
            "mlStr.at(lang_index): d",
            "rdLen=3",
            "rdLen=3",
            " 64 00 00",
            "",
            "label_5,",
            "lang_index=1, mlStr.count()=2",
            "mlStr.at(lang_index): B",
            "rdLen=4",
            "rdLen=4",
            " 00 42 00 00",
            "label_5,",
            "lang_index=1, mlStr.count()=1",
            "Multi-Lang: label_5, lang_index 1over than the max number!",
            "MultiLanguage scan 2",
            "",
            "label_3,",
            "lang_index=2, mlStr.count()=3",
            "mlStr.at(lang_index): e",
            "rdLen=3",
            "rdLen=3",
            " 65 00 00",
            "",
            "label_5,",
            "lang_index=2, mlStr.count()=2",
            "Multi-Lang: label_5, lang_index 2over than the max number!",
            "label_5,",
            "lang_index=2, mlStr.count()=1",
            "Multi-Lang: label_5, lang_index 2over than the max number!",
            "ml_Addr[i]=0x00001018,ml_len[i]=24",
            "ml_Addr[i]=0x00001030,ml_len[i]=15",
            "ml_Addr[i]=0x0000103F,ml_len[i]=7",
            "Make MultiLanguage.bin"
            };
        // clang-format on
        QCOMPARE(log.lines, expected);
        // The head is 3 x 8 = 24 bytes, so block 0 starts at 0x1018. Its three records of 4 + 4
        // bytes make 24, block 1 has 7 + 8 = 15 and starts at 0x1030, and block 2 has 7 and starts
        // at 0x103F.
        QCOMPARE(file("MultiLanguage/MultiLanguage.bin").toHex(),
                 QByteArray("1810000018000000301000000f0000003f10000007000000"
                            "300004006162000020000400004100002000040000430000"
                            "30000300640000200004000042000030000300650000"));
    }

    void widgetsInPageOrder()
    {
        // Not multi-language: no record even with a row; label_30 is not label_3's row.
        folder->writePage("Page0001", {"Page:x;", labelLine(3, 0x0030, 4, 0, true), labelLine(4, 0x40, 4, 0, false)});
        folder->writePage("Page0000", {"Page:x;", labelLine(3, 0x0020, 4, 0, true)});
        // The addresses in these rows are 0x0000 while the labels have 0x0030 and 0x0020. The
        // expected records show that the address comes from the label line and not from the CSV
        // file.
        const QString rows = QString("label_30,0x0000,4,%1,%1\nlabel_3,0x0000,4,%2,%2\nlabel_4,0x40,4,%2,%2\n")
                                 .arg(hexField("z"), hexField("A"));
        folder->writeFile("MultiLanguage/Page0000.csv", rows.toUtf8());
        folder->writeFile("MultiLanguage/Page0001.csv", QTextCodec::codecForName("GBK")->fromUnicode(rows));
        buildMultiLanguageRegion(start, {"Page0001", "Page0000"}, 2, out);
        const QByteArray bin = file("MultiLanguage/MultiLanguage.bin");
        QCOMPARE(word(bin, 4), 14u);
        // Page0001 comes first because the list passed to the builder names it first; neither the
        // page names nor the addresses are sorted. Each record has 2 + 2 + 3 = 7 bytes, 14 in all.
        QCOMPARE(bin.mid(16, 14).toHex(), QByteArray("30000300410000"
                                                     "20000300410000"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that the slots could not be found and run.
QTEST_MAIN(TestTextRegions)
#include "tst_textregions.moc"
