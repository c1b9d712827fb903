/*
 * Pins down the conversions between hex text and two kinds of content: comma-separated decimal
 * lists of a given integer type, and strings in a given encoding. The table slots select the
 * conversion by a member name or a mode number and compare the text exactly, blanks included.
 * Malformed input is expected to give a defined result, a zero in place of the bad item, instead
 * of an error. The last slot runs text through both directions and expects it back unchanged.
 */
#include "foundation/common/serialcodec.h"

#include <QtTest>

class TestSerialCodec : public QObject {
    Q_OBJECT
private slots:
    void decimalToHex_data()
    {
        // clang-format off
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hex");
        QTest::newRow("u16 pair") << "U16" << "1,2" << "00 01 00 02";
        QTest::newRow("i16 minus one") << "I16" << "-1" << "FF FF";
        // An 8-bit item still fills a 16-bit unit, with a zero high byte: the sign of -1 is not
        // extended into it, so this is 00 FF and not FF FF.
        QTest::newRow("i8 minus one") << "I8" << "-1" << "00 FF";
        // A value the type cannot hold becomes 0; it is neither clamped to 255 nor cut to its low
        // byte (300 would give 2C).
        QTest::newRow("u8 out of range") << "U8" << "300" << "00 00";
        QTest::newRow("u8 max") << "U8" << "255" << "00 FF";
        QTest::newRow("i8 out of range") << "I8" << "128" << "00 00";
        QTest::newRow("i64 minus one") << "I64" << "-1" << "FF FF FF FF FF FF FF FF";
        QTest::newRow("u32") << "U32" << "4294967295" << "FF FF FF FF";
        QTest::newRow("i32") << "I32" << "-2" << "FF FF FF FE";
        // An empty list counts as one empty item, which converts to 0. The trailing comma below
        // adds such an item in the same way.
        QTest::newRow("empty list") << "U16" << "" << "00 00";
        QTest::newRow("trailing comma") << "U16" << "5," << "00 05 00 00";
        // The bad item becomes a zero unit, so the 3 after it stays in the third position.
        QTest::newRow("not a number keeps place") << "U16" << "1,x,3" << "00 01 00 00 00 03";
        QTest::newRow("u16 minus refused") << "U16" << "-1" << "00 00";
        QTest::newRow("blanks around") << "U16" << " 7 " << "00 07";
        // clang-format on
    }
    void decimalToHex()
    {
        QFETCH(QString, member);
        QFETCH(QString, input);
        QFETCH(QString, hex);
        QString out;
        // The last branch takes whatever name is left, so a mistyped member in a row would be run
        // as I64.
        if (member == "U8") out = decimalListToHexU8(input);
        else if (member == "I8") out = decimalListToHexI8(input);
        else if (member == "U16") out = decimalListToHexU16(input);
        else if (member == "I16") out = decimalListToHexI16(input);
        else if (member == "U32") out = decimalListToHexU32(input);
        else if (member == "I32") out = decimalListToHexI32(input);
        else out = decimalListToHexI64(input);
        QCOMPARE(out, hex);
    }

    void hexToDecimal_data()
    {
        // clang-format off
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("list");
        // Four digits make one item here too, and the high byte is dropped: 01 02 reads as 2, the
        // reverse of the zero byte added when encoding.
        QTest::newRow("u8 two") << "U8" << "00 FF 01 02" << "255,2";
        QTest::newRow("i8") << "I8" << "00 FF" << "-1";
        QTest::newRow("u16") << "U16" << "FF FF" << "65535";
        QTest::newRow("i16") << "I16" << "FF FF" << "-1";
        QTest::newRow("short group") << "U16" << "FF" << "255";
        // Blanks are removed first, then groups of four digits are cut from the right: 12345
        // becomes 1 and 2345, and 0x2345 is 9029. Cutting from the left would give 1234 and 5.
        QTest::newRow("groups from end") << "U16" << "1 23 45" << "1,9029";
        QTest::newRow("u8 ignores high byte") << "U8" << "01 02" << "2";
        QTest::newRow("i32") << "I32" << "FF FF FF FE" << "-2";
        QTest::newRow("i64") << "I64" << "FF FF FF FF FF FF FF FF" << "-1";
        // Empty input yields one item of 0, not an empty list.
        QTest::newRow("empty") << "U16" << "" << "0";
        QTest::newRow("bad group") << "U16" << "ZZZZ" << "0";
        // clang-format on
    }
    void hexToDecimal()
    {
        QFETCH(QString, member);
        QFETCH(QString, hex);
        QFETCH(QString, list);
        QString out;
        if (member == "U8") out = hexToDecimalListU8(hex);
        else if (member == "I8") out = hexToDecimalListI8(hex);
        else if (member == "U16") out = hexToDecimalListU16(hex);
        else if (member == "I16") out = hexToDecimalListI16(hex);
        else if (member == "I32") out = hexToDecimalListI32(hex);
        else out = hexToDecimalListI64(hex);
        QCOMPARE(out, list);
    }

    void textToHex_data()
    {
        // clang-format off
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        // Unlike the decimal lists above, text output ends with a blank after its last byte, and
        // UTF-16 is written high byte first.
        QTest::newRow("utf16 ascii") << int(EncodingUtf16) << "A" << "00 41 ";
        QTest::newRow("utf16 cjk") << int(EncodingUtf16) << QString::fromUtf8("中") << "4E 2D ";
        QTest::newRow("utf8") << int(EncodingUtf8) << QString::fromUtf8("中A") << "E4 B8 AD 41 ";
        QTest::newRow("gbk") << int(EncodingGBK) << QString::fromUtf8("中A") << "D6 D0 41 ";
        QTest::newRow("gb2312") << int(EncodingGB2312) << QString::fromUtf8("中") << "D6 D0 ";
        // A GBK-only character (outside the GB2312 rows) is unmappable in GB2312.
        QTest::newRow("gb2312 refuses gbk-only") << int(EncodingGB2312) << QString::fromUtf8("丂") << "3F ";
        QTest::newRow("gbk keeps gbk-only") << int(EncodingGBK) << QString::fromUtf8("丂") << "81 40 ";
        // GB2312 has no single bytes above ASCII; GBK gives the euro sign one.
        QTest::newRow("gb2312 refuses single byte") << int(EncodingGB2312) << QString::fromUtf8("€") << "3F ";
        QTest::newRow("gbk single byte") << int(EncodingGBK) << QString::fromUtf8("€") << "80 ";
        // A mode number outside the named encodings falls back to GBK instead of failing.
        QTest::newRow("other mode is gbk") << 9 << QString::fromUtf8("中") << "D6 D0 ";
        QTest::newRow("empty") << int(EncodingUtf8) << "" << "";
        // clang-format on
    }
    void textToHex()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(textToHexBytes(text, mode), hex);
    }

    void hexToText()
    {
        QCOMPARE(hexBytesToText("E4 B8 AD 41", EncodingUtf8), QString::fromUtf8("中A"));
        QCOMPARE(hexBytesToText("D6D0 41", EncodingGBK), QString::fromUtf8("中A"));
        QCOMPARE(hexBytesToText("D6 D0", EncodingGB2312), QString::fromUtf8("中"));
        // Characters that are not hex digits are skipped wherever they stand, leaving 4142.
        QCOMPARE(hexBytesToText("4x1 4-2", EncodingUtf8), QString("AB"));
        // An odd digit count leaves the first digit as a byte of its own.
        QCOMPARE(hexBytesToText("94142", EncodingUtf8), QString("\tAB"));
        QCOMPARE(hexBytesToText("00 41 00 42", EncodingUtf16), QString("AB"));
        // The unit form keeps four characters per unit, so a bad group becomes a null character in
        // its place and does not vanish. The expected string is joined from pieces because a
        // literal would end at that null.
        QCOMPARE(hexUnitsToText("0041ZZZZ0042"), QString("A") + QChar(0) + QString("B"));
        // Here groups are cut from the left, and the short rest 41 is a unit of its own; cutting
        // from the right would give 4E and 2D41.
        QCOMPARE(hexUnitsToText("4E2D41"), QString::fromUtf8("中") + QChar(0x41));
    }

    void roundTrips()
    {
        // Mixes characters of one byte and of several, so a slip in byte grouping shows. The
        // decoder also has to accept the trailing blank the encoder leaves.
        const QString text = QString::fromUtf8("温度25℃");
        for (int mode : {int(EncodingGBK), int(EncodingUtf16), int(EncodingUtf8)})
            QCOMPARE(hexBytesToText(textToHexBytes(text, mode), mode), text);
    }
};

QTEST_APPLESS_MAIN(TestSerialCodec)
#include "tst_serialcodec.moc"
