/*
 * Checks how a label's project line becomes build output: the flash record, the vice-page record
 * of a paired label, and the text and parameter block that the same calls leave in the variable
 * image. Cases change numbered fields of one default line, run it through recordOf(), then compare
 * the returned bytes, variableImage and compileErrorLog. Edition, colour depth, font table and
 * build state are globals, so init() prepares them before a case, and a case that needs other
 * values sets them before it builds. The last cases reach the same functions through the page
 * builders and the kind registry.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "flashbuild/pagerecords.h"
#include "foundation/common/binio.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "support/linefields.h"
#include "support/logcapture.h"
#include "support/recordbuild.h"
#include "widgets/kinds.h"
#include "widgets/text/label.h"

#include <QTranslator>
#include <QtTest>

namespace {

// A line is the name, a colon, comma-separated fields and a closing semicolon. The text is held as
// hex of its UTF-8 bytes, here label_0, so a comma in a text cannot split the line. With 0xFFFF in
// field 16 no parameter block is written, and with 0xFFFF in field 22 the label is unpaired.
const QString newLabelLine = "label_0:0x0000,20,10,20,100,40,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F30,"
                             "0xFFFF,label_0,Disable,0,0,0,0xFFFF,1;";

// Line fields by number (1-based): the ones the cases change.
enum Field {
    WriteAddrField = 1,
    WordLengthField = 2,
    FontIdField = 9,
    BackgroundField = 12,
    BackgroundColourField = 13,
    FontColourField = 14,
    TextField = 15,
    ParameterAddrField = 16,
    PasswordField = 18,
    StaticField = 20,
    ConstantNumField = 21,
    LinkField = 22,
};

using Fields = QMap<int, QString>;

QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLabelLine, fields);
}

// Gives the form in which the line holds a text: "AB" becomes *Hex:4142, and an empty string
// leaves the bare prefix.
QString hexField(const QString &text)
{
    return "*Hex:" + QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

// Returns the flash record, or the vice-page record when vice is set. Building also writes to
// variableImage and may add to compileErrorLog, so several cases call this for those effects and
// drop the result.
QByteArray recordOf(const QString &line, bool vice = false)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int count = vice ? label_VicePageRecord(out, line) : label_FlashRecord(out, line);
    // The builder's returned count must match the bytes that reached the buffer. On a mismatch the
    // 13-character marker comes back instead, which cannot equal a 34-byte record, so the caller's
    // own comparison fails.
    return count == record.size() ? record : QByteArray("count differs");
}

// Font ids of the build's table: GB2312, GBK, Big5, Unicode, unicode, none.
enum FontId { Gb2312Font = 3, GbkFont = 4, Big5Font = 5, UnicodeFont = 6, UnicodeWidthsFont = 7, NoFont = 8 };

} // namespace

// Addresses in a line count 16-bit words while image() takes bytes, so address 0x0100 is looked up
// at offset 0x200.
class TestLabelFlash : public QObject {
    Q_OBJECT

    QByteArray image(int offset, int count) const { return variableImage.mid(offset, count); }

private slots:
    // Runs before each test function and each data row. Ids 3 to 8 get their own entries; the
    // other ids below 10 keep size 0 and encoding 5, and an id of 10 or more lies past the table's
    // count.
    void init()
    {
        edition = Edition::Plantor;
        // With 0 colours come out as RGB565, with 1 as RGB888; recordBytes() covers both.
        colorDepth = 0;
        resetRecordBuild();
        buildErrorCount = 0;
        fontCount = 10;
        fontWidths.fill(0);
        fontHeights.fill(0);
        fontEncodings.fill(5);
        const uint8_t codes[] = {0, 1, 2, 3, 6, 5};
        for (int id = Gb2312Font; id <= NoFont; ++id) {
            // A different width per id shows which entry was used: id 3 has 24, which is the 0x18
            // expected in the font row of recordBytes_data().
            fontWidths[id] = uint16_t(8 * id);
            fontHeights[id] = uint16_t(0x100 + 16); // only the low 8 bits reach the record
            fontEncodings[id] = codes[id - Gb2312Font];
        }
        // The loop has just given id 8 a size. Zeroing it makes an id that is inside the table but
        // has no font, unlike id 12, which is outside it.
        fontWidths[NoFont] = 0;
        fontHeights[NoFont] = 0;
    }

    // --- The record ---------------------------------------------------------

    void wholeRecord()
    {
        // Values of two bytes are stored low byte first. The rectangle is two inclusive corners: X
        // 10 and width 100 give a right edge of 109 (6D 00), Y 20 and height 40 a bottom of 59 (3B
        // 00). Grey 0xD3D3D3 reduces to 26, 52, 26 in RGB565, which is 0xD69A, so the record holds
        // 9A D6 and a zero third byte.
        QCOMPARE(recordOf(newLabelLine).toHex(' '),
                 QByteArray::fromHex("0100 FFFF 1D 0000 1400 0A00 1400 6D00 3B00 00 00 00 05 00 9A D6 00 000000 00"
                                     " FFFF 00 0000")
                     .toHex(' '));
        QCOMPARE(compileErrorLog, QString());
    }

    // A row checks one slice of the record, not the whole. The rectangle starts at offset 9, the
    // font at 17, the background colour at 22, the font colour at 25, the switches at 28 and the
    // link at 29.
    void recordBytes_data()
    {
        // clang-format off
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("log");
        QTest::newRow("head") << Fields{} << 0 << 0 << QByteArray::fromHex("0100FFFF1D") << "";
        QTest::newRow("parameter address")
            << Fields{{ParameterAddrField, "0x0100"}} << 0 << 2 << QByteArray::fromHex("0001") << "";
        QTest::newRow("write address, length") << Fields{{WriteAddrField, "0x1234"}, {WordLengthField, "7"}} << 0 << 5
                                               << QByteArray::fromHex("34120700") << "";
        QTest::newRow("rectangle") << Fields{} << 0 << 9 << QByteArray::fromHex("0A0014006D003B00") << "";
        // The four bytes are width, height, id and encoding. Height 0x110 in the table leaves 0x10
        // here.
        QTest::newRow("font of the table")
            << Fields{{FontIdField, "3"}} << 0 << 17 << QByteArray::fromHex("18100300") << "";
        // Id 12 is past fontCount 10. The id itself (0C) still goes into the record, but the size
        // becomes 0 and the encoding 5, and the log gets a line.
        QTest::newRow("font id past the count")
            << Fields{{FontIdField, "12"}} << 0 << 17 << QByteArray::fromHex("00000C05")
            << "label_0: fontlib id is more than max value\n";
        // Both switches share byte 28: background is bit 0 and password bit 1, so the two together
        // give 03.
        QTest::newRow("background and password")
            << Fields{{BackgroundField, "1"}, {PasswordField, "Enable"}} << 0 << 28 << QByteArray::fromHex("03") << "";
        QTest::newRow("background only") << Fields{{BackgroundField, "1"}, {PasswordField, "Disable"}} << 0 << 28
                                         << QByteArray::fromHex("01") << "";
        QTest::newRow("red, RGB565") << Fields{{FontColourField, "0xFF0000"}} << 0 << 25
                                     << QByteArray::fromHex("00F800") << "";
        // At depth 1 the bytes run blue, green, red, so red puts FF last. At depth 0 red is 0xF800
        // in the first two bytes, low byte first, and the third is zero.
        QTest::newRow("red, RGB888") << Fields{{FontColourField, "0xFF0000"}} << 1 << 25
                                     << QByteArray::fromHex("0000FF") << "";
        QTest::newRow("background colour, RGB888")
            << Fields{{BackgroundColourField, "0x123456"}} << 1 << 22 << QByteArray::fromHex("563412") << "";
        QTest::newRow("link, static text, number")
            << Fields{{LinkField, "0x0002"}, {StaticField, "1"}, {ConstantNumField, "4"}} << 0 << 29
            << QByteArray::fromHex("0200010400") << "";
        // clang-format on
    }
    void recordBytes()
    {
        QFETCH(Fields, fields);
        QFETCH(int, depth);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, log);
        colorDepth = depth;
        const QByteArray record = recordOf(lineWith(fields));
        // The size must not depend on the fields. This also stops the marker that recordOf()
        // returns on a count mismatch before a slice of it is compared.
        QCOMPARE(record.size(), labelFlashBytes);
        QCOMPARE(record.mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
        QCOMPARE(compileErrorLog, log);
    }

    void rotatedRectangle()
    {
        // The edges mirror around 799 and 479: X from 10 to 109 becomes 690 to 789 (B2 02 and 15
        // 03), and Y from 20 to 59 becomes 420 to 459 (A4 01 and CB 01). The smaller values still
        // stand first.
        screenRotation = 2;
        // half a turn on an 800 x 480 panel: the far corner comes first
        QCOMPARE(recordOf(newLabelLine).mid(9, 8).toHex(' '), QByteArray::fromHex("B202A4011503CB01").toHex(' '));
    }

    // --- Text in the variable image ---------------------------------------------

    void text_data()
    {
        // clang-format off
        QTest::addColumn<int>("fontId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::addColumn<QByteArray>("bytes");
        const QString chinese25(25, QChar(0x4E2D)); // 中: D6D0 in GBK
        // The word length counts 16-bit units, so 20 words hold 40 bytes in any encoding. The two
        // Unicode fonts write each unit high byte first; the other fonts write the byte sequence
        // of their code page.
        QTest::newRow("GB2312") << int(Gb2312Font) << "AB" << 20 << QByteArray::fromHex("4142");
        QTest::newRow("Unicode") << int(UnicodeFont) << "AB" << 20 << QByteArray::fromHex("00410042");
        QTest::newRow("unicode with widths")
            << int(UnicodeWidthsFont) << QString::fromUtf8("中") << 20 << QByteArray::fromHex("4E2D");
        QTest::newRow("GBK") << int(GbkFont) << QString::fromUtf8("中A") << 20 << QByteArray::fromHex("D6D041");
        QTest::newRow("Big5") << int(Big5Font) << QString::fromUtf8("中") << 20 << QByteArray::fromHex("A4A4");
        QTest::newRow("no font file: GBK")
            << int(NoFont) << QString::fromUtf8("中") << 20 << QByteArray::fromHex("D6D0");
        QTest::newRow("font id past the count: GBK")
            << 12 << QString::fromUtf8("中") << 20 << QByteArray::fromHex("D6D0");
        QTest::newRow("25 units at 20 words")
            << int(UnicodeFont) << QString(25, 'a') << 20 << QByteArray::fromHex(QByteArray("0061").repeated(20));
        QTest::newRow("50 GBK bytes at 20 words")
            << int(GbkFont) << chinese25 << 20 << QByteArray::fromHex(QByteArray("D6D0").repeated(20));
        // The letter and 25 pairs make 51 bytes. A plain cut at 40 would keep the first byte of
        // the 20th pair, so the text stops at 39 bytes: one for the letter and 19 pairs.
        QTest::newRow("a GBK pair is not split")
            << int(GbkFont) << "A" + chinese25 << 20 << QByteArray::fromHex("41" + QByteArray("D6D0").repeated(19));
        // The emoji takes units 20 and 21. Just its first half would fit, so both halves are left
        // out and 19 units remain.
        QTest::newRow("a surrogate pair is not split")
            << int(UnicodeFont) << QString(19, 'a') + QString::fromUcs4(U"\U0001F600") << 20
            << QByteArray::fromHex(QByteArray("0061").repeated(19));
        QTest::newRow("a whole surrogate pair")
            << int(UnicodeFont) << "a" + QString::fromUcs4(U"\U0001F600") << 20 << QByteArray::fromHex("0061D83DDE00");
        QTest::newRow("empty") << int(GbkFont) << "" << 20 << QByteArray();
        QTest::newRow("no words") << int(GbkFont) << "AB" << 0 << QByteArray();
        // clang-format on
    }
    void text()
    {
        QFETCH(int, fontId);
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(QByteArray, bytes);
        // what the builder put there stays after the text: no terminator
        variableImage.replace(0x200, 100, QByteArray(100, char(0xEE)));
        recordOf(lineWith({{WriteAddrField, "0x0100"},
                           {WordLengthField, QString::number(words)},
                           {FontIdField, QString::number(fontId)},
                           {TextField, hexField(text)}}));
        QCOMPARE(image(0x200, bytes.size()).toHex(' '), bytes.toHex(' '));
        // The filler must survive directly behind the text, and the bytes below 0x200 must stay
        // zero. For a text shorter than its word length this also shows that the unused words are
        // not cleared.
        QCOMPARE(image(0x200 + bytes.size(), 100 - bytes.size()), QByteArray(100 - bytes.size(), char(0xEE)));
        QCOMPARE(image(0, 0x200), QByteArray(0x200, '\0'));
    }

    // The text goes in only when 2 x writeAddr + its length is below the
    // image's size, in either image size.
    void textBound_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("written");
        // With one byte spare, address 32765 is byte 65530 and five letters end at 65535, below
        // the size. With none spare, address 32766 is byte 65532 and four letters end at exactly
        // 65536, which is refused.
        QTest::newRow("65,536, one byte spare") << 65536 << 1 << true;
        QTest::newRow("65,536, ends at the size") << 65536 << 0 << false;
        QTest::newRow("49,152, one byte spare") << 49152 << 1 << true;
        QTest::newRow("49,152, ends at the size") << 49152 << 0 << false;
        // clang-format on
    }
    void textBound()
    {
        QFETCH(int, size);
        QFETCH(int, spare);
        QFETCH(bool, written);
        variableImageSize = size;
        // four GB2312 bytes ending spare bytes before the size
        const int writeAddr = (size - 4 - spare) / 2;
        const int offset = 2 * writeAddr;
        // A word address is an even byte, so an odd spare rounds the start down by one. The fifth
        // letter fills that byte and keeps the end one byte short of the size.
        recordOf(lineWith({{WriteAddrField, "0x" + QString::number(writeAddr, 16)},
                           {FontIdField, "3"},
                           {TextField, hexField(spare ? "ABCDE" : "ABCD")}}));
        if (written) {
            QCOMPARE(image(offset, 4), QByteArray("ABCD"));
            QCOMPARE(compileErrorLog, QString());
        } else {
            // The buffer keeps its length of variableImageBytes even when variableImageSize is
            // 49,152. A refused text is not shortened to fit: the whole buffer must still be zero.
            QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
            QCOMPARE(compileErrorLog, QString("label_0: write address is more than Max value\n"));
        }
    }

    // --- Parameter block ------------------------------------------------------

    void block_data()
    {
        // clang-format off
        QTest::addColumn<bool>("vice");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // The flash block repeats record bytes 5 to 28, from the write address to the switches.
        // The vice record has its link in front, so its block starts at 7; its 26 bytes run to 32
        // and take in the static flag and the low byte of the constant number.
        QTest::newRow("flash record") << false << 5 << 24;
        QTest::newRow("vice-page record") << true << 7 << 26;
        // clang-format on
    }
    void block()
    {
        QFETCH(bool, vice);
        QFETCH(int, start);
        QFETCH(int, length);
        const QByteArray record = recordOf(
            lineWith({{ParameterAddrField, "0x0100"}, {LinkField, "0x0002"}, {ConstantNumField, "0x0000"}}), vice);
        // The address itself holds a count byte and the data follows from 0x201. The byte after
        // the data must still be zero.
        QCOMPARE(int(uint8_t(variableImage.at(0x200))), length);
        QCOMPARE(image(0x201, length).toHex(' '), record.mid(start, length).toHex(' '));
        QCOMPARE(int(variableImage.at(0x201 + length)), 0);
        QCOMPARE(compileErrorLog, QString());
    }

    void blockBound_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("vice");
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("written");
        QTest::newRow("flash, at the size") << 65536 << false << 0 << false;
        QTest::newRow("flash, one byte spare") << 65536 << false << 1 << true;
        QTest::newRow("vice, at the size") << 49152 << true << 0 << false;
        QTest::newRow("vice, one byte spare") << 49152 << true << 1 << true;
        // clang-format on
    }
    void blockBound()
    {
        QFETCH(int, size);
        QFETCH(bool, vice);
        QFETCH(int, spare);
        QFETCH(bool, written);
        variableImageSize = size;
        const int length = vice ? 26 : 24;
        // parameterAddr x 2 + length = size - spare (the spare byte is odd: round down)
        const int parameterAddr = (size - length - spare) / 2;
        // Flash record at 65,536: with none spare the offset is 65512, and 65512 + 24 equals the
        // size, so the block is refused; with its count byte it would end one byte past the size.
        // With one spare, 65511 halves to 32755, the offset is 65510 and the block fits.
        const int offset = 2 * parameterAddr;
        QCOMPARE(offset + length <= size - spare, true);
        // The text is emptied because the default line would write label_0 at address 0 and spoil
        // the check for an untouched image.
        recordOf(lineWith({{ParameterAddrField, "0x" + QString::number(parameterAddr, 16)}, {TextField, ""}}), vice);
        if (written) {
            QCOMPARE(int(uint8_t(variableImage.at(offset))), length);
            QCOMPARE(compileErrorLog, QString());
        } else {
            QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
            QCOMPARE(compileErrorLog, QString("label_0: label parameterAddr + datas are more than Max value\n"));
        }
    }

    // A static text writes no text; with a parameterAddr it writes its block,
    // since its record points the module there.
    void staticText_data()
    {
        // clang-format off
        QTest::addColumn<bool>("vice");
        QTest::newRow("flash record") << false;
        QTest::newRow("vice-page record") << true;
        // clang-format on
    }
    void staticText()
    {
        QFETCH(bool, vice);
        const int shift = vice ? 2 : 0;
        const Fields fields{
            {StaticField, "1"}, {ConstantNumField, "4"}, {WriteAddrField, "0x0010"}, {FontIdField, "3"}};
        QByteArray record = recordOf(lineWith(fields), vice);
        // The static flag and constant number stand at 31 in both records: the vice record gains
        // the link in front but loses it behind the switches, so the two shifts cancel out.
        QCOMPARE(record.mid(31, 3).toHex(' '), QByteArray::fromHex("010400").toHex(' '));
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));

        Fields withBlock = fields;
        withBlock[ParameterAddrField] = "0x0100";
        record = recordOf(lineWith(withBlock), vice);
        const int length = vice ? 26 : 24;
        QCOMPARE(int(uint8_t(variableImage.at(0x200))), length);
        QCOMPARE(image(0x201, length), record.mid(5 + shift, length));
        // Blanking the block and its count byte leaves whatever else was written. There must be
        // nothing, and in particular no text at byte 0x20, where write address 0x0010 points.
        QByteArray rest = variableImage;
        rest.replace(0x200, length + 1, QByteArray(length + 1, '\0'));
        QCOMPARE(rest, QByteArray(variableImageBytes, '\0'));
        QCOMPARE(compileErrorLog, QString());
    }

    // --- Vice-page record -------------------------------------------------------

    void viceRecord()
    {
        // The link moves from bytes 29 and 30 to the front. The first 29 flash bytes follow it,
        // and from byte 31 on both records agree, so their sizes are equal.
        const QString line = lineWith({{LinkField, "0x0002"}, {FontIdField, "6"}, {BackgroundField, "1"}});
        const QByteArray flash = recordOf(line);
        const QByteArray vice = recordOf(line, true);
        QCOMPARE(vice.size(), labelFlashBytes);
        QCOMPARE(vice.left(4).toHex(' '), QByteArray::fromHex("02000100").toHex(' '));
        QCOMPARE(vice.mid(2, 29), flash.left(29));
        QCOMPARE(vice.mid(31), flash.mid(31));
    }

    // A paired label writes its text and block twice; the vice block stays.
    void pairedLabelWritesTwice()
    {
        // Address 0x7FFF is byte 65534, too close to the end for either block. Both builds
        // therefore log the missing font first and the refused block second.
        const QString line = lineWith(
            {{LinkField, "0x0001"}, {ParameterAddrField, "0x7FFF"}, {FontIdField, "12"}, {TextField, hexField("AB")}});
        recordOf(line);
        recordOf(line, true);
        QCOMPARE(image(0, 2), QByteArray("AB"));
        QCOMPARE(compileErrorLog, QString("label_0: fontlib id is more than max value\n"
                                          "label_0: label parameterAddr + datas are more than Max value\n")
                                      .repeated(2));
        // Both blocks go to byte 0x200. The flash block is written first with count 24 and the
        // vice block over it with 26; building in the reverse order would leave 24.
        const QString inside = lineWith({{LinkField, "0x0001"}, {ParameterAddrField, "0x0100"}});
        recordOf(inside);
        recordOf(inside, true);
        QCOMPARE(int(variableImage.at(0x200)), 26);
    }

    // The page builders reach the label through its registry row: an unpaired
    // label in the display part, a paired one in the vice list only.
    void pageBuilders()
    {
        projectDir.clear();
        const QString unpaired = lineWith({{TextField, hexField("AB")}, {FontIdField, "3"}});
        // Address 0x0010 puts this label's text at byte 0x20, clear of the AB at byte 0 that is
        // checked below.
        const QString paired = lineWith({{LinkField, "0x0001"}, {WriteAddrField, "0x0010"}});
        const PageParts parts = buildPageParts(0, {unpaired, paired});
        // Both builders get both lines, so equality with a single record shows that each one
        // leaves the other label out.
        QCOMPARE(parts.display, recordOf(unpaired));
        QCOMPARE(buildViceList(0, {unpaired, paired}), recordOf(paired, true));
        QCOMPARE(image(0, 2), QByteArray("AB"));
        QCOMPARE(buildErrorCount, 0);
    }

    // A label whose font has no file says where fonts come from: once per
    // font id and build, in both languages.
    void missingFontSaysWhereFontsComeFrom()
    {
        LogCapture log;
        recordOf(lineWith({{FontIdField, "12"}}));
        recordOf(lineWith({{FontIdField, "12"}}));
        recordOf(lineWith({{FontIdField, "13"}}));
        recordOf(lineWith({{FontIdField, "3"}}));
        const QString hint =
            "no font file with id %1 in FontBin/: font files are made by the font tool (Tool > Font tool)";
        // Id 12 is built twice but hints once, 13 hints once, and 3 has a font. The error log, in
        // contrast, takes a line per record, which makes three.
        QCOMPARE(log.lines.filter("FontBin/"), QStringList({hint.arg("12"), hint.arg("13")}));
        QCOMPARE(compileErrorLog.count("fontlib id is more than max value"), 3);
        // Starting a new log counts as a new build, so id 12 may hint again. The capture still
        // holds the first two hints and grows to three.
        startCompileErrorLog();
        recordOf(lineWith({{FontIdField, "12"}}));
        QCOMPARE(log.lines.filter("FontBin/").size(), 3);

        QTranslator chinese;
        // Needs Translate_CN.qm in the bin folder two levels above the test program; if it cannot
        // be loaded, the case fails here.
        QVERIFY(chinese.load(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm"));
        QCoreApplication::installTranslator(&chinese);
        const QString text = missingFontFileText(7);
        // Taken out before the comparison, because a failing QCOMPARE returns at once and would
        // skip this line. The expected text also shows that id 7 is written with two digits, as
        // 07.
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(text,
                 QString::fromUtf8("FontBin/ 中没有 id 为 07 的字库文件：字库文件由字库工具生成（工具 > 字库工具）"));
    }

    // The page builders call a label through these pointers, so both must give the same size and
    // bytes as the direct calls in recordOf().
    void registryRoles()
    {
        const KindFunctions *f = labelKind.functions;
        QByteArray a, b;
        RecordWriter outA(a, 64), outB(b, 64);
        QCOMPARE(f->flashRecord(outA, newLabelLine), labelFlashBytes);
        QCOMPARE(f->vicePageRecord(outB, newLabelLine), labelFlashBytes);
        QCOMPARE(a, recordOf(newLabelLine));
        QCOMPARE(b, recordOf(newLabelLine, true));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc code has to be included
// after it.
QTEST_MAIN(TestLabelFlash)
#include "tst_labelflash.moc"
