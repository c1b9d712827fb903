/*
 * Checks the conversions between numbers or text and their written forms: "0x" values, digit
 * pairs, the "*Hex:" field and decimal digits. The readers accept damaged input and return a fixed
 * value instead of an error, so many rows record what exactly comes out then. The writers are
 * checked for padding, and the field functions also by converting a text there and back.
 */
#include "foundation/common/hextext.h"

#include <QtTest>

class TestHexText : public QObject {
    Q_OBJECT
private slots:
    void hexTextToInt_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "0x1A2B" << 0x1A2B;
        QTest::newRow("slash stops") << "0x00FF/12" << 255;
        QTest::newRow("blank skipped") << "0x12 34" << 0x1234;
        // Eight digits fill 32 bits; the ninth is ignored and does not push the first one out.
        QTest::newRow("nine digits keep first eight") << "0x123456789" << 0x12345678;
        // All 32 bits set read as -1, because the result is a signed int.
        QTest::newRow("upper marker all ones") << "0XFFFFFFFF" << -1;
        // A lower-case x is taken as the marker even when an upper-case X stands before it, so
        // only the 34 behind it counts.
        QTest::newRow("lower x wins") << "0X12x34" << 0x34;
        QTest::newRow("no marker") << "1234" << 0;
        QTest::newRow("marker last") << "0x" << 0;
        // Characters that are no hex digits are skipped, and with none left the value is 0, the
        // same as for a missing marker.
        QTest::newRow("no digit") << "0xzz" << 0;
        QTest::newRow("lower digits") << "0xabcd" << 0xABCD;
        QTest::newRow("non-ascii skipped") << QString::fromUtf8("0x1中2") << 0x12;
        QTest::newRow("empty") << "" << 0;
        // clang-format on
    }
    void hexTextToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(::hexTextToInt(text), value);
    }

    void hexTextToAddr_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0xFFFF;
        // The difference from hexTextToInt(): text without a marker gives 0xFFFF here and 0 there.
        // A marker with nothing behind it gives 0 in both.
        QTest::newRow("no marker") << "1234" << 0xFFFF;
        QTest::newRow("marker last") << "12x" << 0;
        QTest::newRow("address") << "0x7000" << 0x7000;
        // clang-format on
    }
    void hexTextToAddr()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(::hexTextToAddr(text), value);
    }

    void writers()
    {
        QCOMPARE(toHexText(5, 4), QString("0x0005"));
        // The width is a minimum. Five digits stay five, since cutting one would change the value,
        // and a width of zero or below adds no padding.
        QCOMPARE(toHexText(0x12345, 4), QString("0x12345"));
        QCOMPARE(toHexText(0xAB, 0), QString("0xAB"));
        QCOMPARE(toHexText(0xAB, -3), QString("0xAB"));
        QCOMPARE(toHexText(0, 4), QString("0x0000"));
        QCOMPARE(toHexText(static_cast<uint32_t>(-1), 4), QString("0xFFFFFFFF"));
        QCOMPARE(hexValueText(0x1F, 2), QString("0x1F"));
        QCOMPARE(hexValueText(0x1234, 8), QString("0x00001234"));
        QCOMPARE(hexValueText(0x123, 2), QString("0x123"));
        QCOMPARE(toHexDigits(10, 2), QString("0A"));
        QCOMPARE(byteToHexPair(0x0F), QString("0F"));
        QCOMPARE(byteToHexPair(0xA0), QString("A0"));
        QCOMPARE(toDecimalText(-42), QString("-42"));
        QCOMPARE(toZeroPaddedDecimal(7, 4), QString("0007"));
        QCOMPARE(toZeroPaddedDecimal(12345, 4), QString("12345"));
    }

    void hexPairToByte_data()
    {
        // clang-format off
        QTest::addColumn<char>("high");
        QTest::addColumn<char>("low");
        QTest::addColumn<int>("value");
        QTest::newRow("41") << '4' << '1' << 0x41;
        QTest::newRow("lower") << 'a' << 'f' << 0xAF;
        QTest::newRow("bad high") << 'G' << '1' << 0x01;
        // The two digits are not treated alike: a bad high digit counts as 0 and keeps the low
        // one, but a bad low digit makes the whole byte 0, not 0x40.
        QTest::newRow("bad low") << '4' << 'G' << 0x00;
        // clang-format on
    }
    void hexPairToByte()
    {
        QFETCH(char, high);
        QFETCH(char, low);
        QFETCH(int, value);
        QCOMPARE(int(::hexPairToByte(high, low)), value);
    }

    void hexFieldRoundTrip_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QString("Hello world");
        QTest::newRow("cjk") << QString::fromUtf8("温度 设定");
        // Commas and semicolons separate fields and lines in the project's files, so a text
        // holding them must come back unchanged.
        QTest::newRow("separators") << QString("a,b;c:d");
        // clang-format on
    }
    void hexFieldRoundTrip()
    {
        QFETCH(QString, text);
        const QString field = textToHexField(text);
        QVERIFY(field.startsWith("*Hex:"));
        // mid(5) steps over the "*Hex:" prefix, so only the encoded part is searched.
        QVERIFY(!field.mid(5).contains(',') && !field.mid(5).contains(';'));
        QCOMPARE(hexFieldToText(field), text);
    }

    void hexFieldEdges()
    {
        QCOMPARE(textToHexField(QString()), QString("*Hex:"));
        QCOMPARE(textToHexField("A,"), QString("*Hex:412C"));
        QCOMPARE(hexFieldToText("*Hex:616263"), QString("abc"));
        QCOMPARE(hexFieldToText("*Hex:6a6B"), QString("jk"));
        // A 00 byte ends the text, so the 42 and 43 behind it are lost.
        QCOMPARE(hexFieldToText("*Hex:41004243"), QString("A"));
        // The odd last digit has no partner and is dropped, leaving 41.
        QCOMPARE(hexFieldToText("*Hex:414"), QString("A"));
        // The prefix counts only at the very start; otherwise the text is returned as it is.
        QCOMPARE(hexFieldToText("x*Hex:41"), QString("x*Hex:41"));
        QCOMPARE(hexFieldToText("plain"), QString("plain"));
    }

    void digits()
    {
        QCOMPARE(digitsToInt("a12b3"), 123);
        // Ten digits are read, but the number exceeds the int maximum of 2147483647, so the result
        // is 0. In the next line the eleventh digit is dropped and the first ten fit.
        QCOMPARE(digitsToInt("9999999999"), 0);
        QCOMPARE(digitsToInt("12345678901"), 1234567890);
        QCOMPARE(digitsToInt("none"), 0);
        QCOMPARE(digitsOfTail("12345", 4), QString("2345"));
        // The minus sign is kept and not counted: three digits from the end give 345. It stays
        // even when no digit is wanted.
        QCOMPARE(digitsOfTail("-12345", 3), QString("-345"));
        QCOMPARE(digitsOfTail("ab", 5), QString());
        QCOMPARE(digitsOfTail("123", 0), QString());
        QCOMPARE(digitsOfTail("-ab", 0), QString("-"));
    }
};

QTEST_APPLESS_MAIN(TestHexText)
#include "tst_hextext.moc"
