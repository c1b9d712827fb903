/*
 * Checks that colours keep their value between 24-bit numbers, 16-bit words with 5, 6 and 5 bits,
 * and QColor, and that colour texts are read leniently. The table-driven slots get their rows from
 * the _data slot of the same name, one row for each run. Each number goes to a word both directly
 * and by way of QColor, and the two routes have to agree.
 */
#include "foundation/colors.h"

#include <QtTest>

class TestColors : public QObject {
    Q_OBJECT
private slots:
    void rgb888To565_data()
    {
        // clang-format off
        QTest::addColumn<uint>("rgb");
        QTest::addColumn<uint>("word");
        QTest::newRow("white") << 0xFFFFFFu << 0xFFFFu;
        // The largest channel values that vanish: red and blue lose 3 bits and green loses 2, so
        // 7, 3 and 7 all become 0.
        QTest::newRow("below kept bits") << 0x070307u << 0x0000u;
        // Green 8 loses 2 bits and becomes 2, which stands 5 bits up in the word: 2 * 32 = 0x40.
        QTest::newRow("green 8") << 0x000800u << 0x0040u;
        QTest::newRow("red") << 0xF80000u << 0xF800u;
        QTest::newRow("blue") << 0x0000F8u << 0x001Fu;
        QTest::newRow("high byte ignored") << 0xFF000000u << 0x0000u;
        // clang-format on
    }
    void rgb888To565()
    {
        QFETCH(uint, rgb);
        QFETCH(uint, word);
        // The :: is needed because this slot has the same name as the free function and would hide
        // it.
        QCOMPARE(uint(::rgb888To565(rgb)), word);
        QCOMPARE(uint(colorToRgb565(rgb888ToColor(rgb))), word);
    }

    void widening()
    {
        const QColor red = rgb565ToColor(0xF800);
        QCOMPARE(red, QColor(248, 0, 0));
        // Widening fills the lost low bits with zeros, so full white comes back as 31 * 8 = 248
        // and 63 * 4 = 252, not 255.
        QCOMPARE(rgb565ToColor(0xFFFF), QColor(248, 252, 248));
        QCOMPARE(rgb565ToColor(0xFFFF).alpha(), 255);
        for (uint w : {0x0000u, 0x0001u, 0x07E0u, 0x1234u, 0xABCDu, 0xFFFFu})
            QCOMPARE(uint(colorToRgb565(rgb565ToColor(uint16_t(w)))), w);
        QCOMPARE(colorToRgb888(QColor(1, 2, 3)), 0x010203u);
        QCOMPARE(rgb888ToColor(0x123456), QColor(0x12, 0x34, 0x56));
    }

    void parseColorText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortMarker");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::newRow("black") << "RGBColor(0,0,0)" << false << true << 0 << 0 << 0;
        QTest::newRow("blanks") << "RGBColor(12, 34, 56)" << false << true << 12 << 34 << 56;
        QTest::newRow("two components") << "RGBColor(1,2)" << false << true << 1 << 2 << 0;
        QTest::newRow("one component") << "RGBColor(7" << false << true << 7 << 0 << 0;
        QTest::newRow("minus skipped") << "RGBColor(-5,0,0)" << false << true << 5 << 0 << 0;
        QTest::newRow("digits only") << "RGBColor(1a2,0,0)" << false << true << 12 << 0 << 0;
        QTest::newRow("picture name") << "bg.png" << false << true << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << true << 0 << 0 << 0;
        // The numbers follow the first bracket, even one that stands before the marker; the marker
        // only has to occur somewhere.
        QTest::newRow("marker later") << "x(9,9,9) RGBColor(1,2,3)" << false << true << 9 << 9 << 9;
        QTest::newRow("no bracket") << "RGBColor1,2,3" << false << true << 1 << 2 << 3;
        QTest::newRow("after bracket ignored") << "RGBColor(1,2,3)45" << false << true << 1 << 2 << 3;
        QTest::newRow("out of range") << "RGBColor(300,0,0)" << false << false << 0 << 0 << 0;
        // A number too large for int counts as 0 and the colour stays valid, while 300 above fits
        // an int and makes the colour invalid.
        QTest::newRow("int overflow is 0") << "RGBColor(99999999999,5,6)" << false << true << 0 << 5 << 6;
        QTest::newRow("case of marker") << "rgbcolor(1,2,3)" << false << true << 0 << 0 << 0;
        QTest::newRow("short marker only") << "RGB(1,2,3)" << false << true << 0 << 0 << 0;
        QTest::newRow("parseRgbText short") << "RGB(1,2,3)" << true << true << 1 << 2 << 3;
        QTest::newRow("parseRgbText full") << "RGBColor(4,5,6)" << true << true << 4 << 5 << 6;
        QTest::newRow("parseRgbText none") << "rgb(4,5,6)" << true << true << 0 << 0 << 0;
        // clang-format on
    }
    void parseColorText()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortMarker);
        QFETCH(bool, valid);
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        const QColor c = shortMarker ? parseRgbText(text) : parseRgbColorText(text);
        QCOMPARE(c.isValid(), valid);
        QCOMPARE(c.red(), r);
        QCOMPARE(c.green(), g);
        QCOMPARE(c.blue(), b);
        if (valid) QCOMPARE(c.alpha(), 255);
    }
};

QTEST_APPLESS_MAIN(TestColors)
#include "tst_colors.moc"
