/*
 * Checks the text preview of a serial command and the data that goes into it, using plain strings
 * and no engine or flash image. One table covers the assembled line: header, length byte, function
 * code, address, data and an optional CRC. Two others cover the data part, as a word count for
 * reads and as converted bytes for writes. The slots share no state, so each row stands alone and
 * the order of the tests doesn't matter.
 */
#include "emulator/engine/commandpreview.h"
#include "foundation/common/checksum.h"

#include <QtTest>

class TestCommandPreview : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this table with lines() through the _data suffix, and QFETCH finds a column by
    // its name and type, so a renamed column must change in both functions.
    void lines_data()
    {
        // clang-format off
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("crcOn");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("line");
        // The length byte counts what follows it: function code 1, address 2, data 2 and CRC 2
        // make 07. With the CRC off the same read gives 05.
        QTest::newRow("read short") << "5AA5" << true << false << "0x1000" << "0001" << "5AA5 07 03 1000 0001 A500";
        QTest::newRow("write 18") << "5AA5" << true << true << "0x1000" << "00 12" << "5AA5 07 10 1000 0012 610E";
        QTest::newRow("CRC off") << "5AA5" << false << false << "0x1000" << "0001" << "5AA5 05 03 1000 0001";
        // An empty header still leaves its separating blank at the start of the line.
        QTest::newRow("before any image") << "" << false << false << "0x1000" << "0001" << " 05 03 1000 0001";
        QTest::newRow("short address") << "5AA5" << false << false << "0x10" << "0001" << "5AA5 04 03 10 0001";
        // The first two characters of the address are cut without a look at them, so "1000" leaves
        // "00", one byte, and the length drops to 04.
        QTest::newRow("address without 0x") << "5AA5" << false << false << "1000" << "0001" << "5AA5 04 03 00 0001";
        // 46 digits are 23 bytes; with function code and address that makes 26, printed as 1a,
        // while the CRC digits are upper case.
        QTest::newRow("26 bytes, lower case") << "5AA5" << false << true << "0x1000" << QString(46, 'A')
                                                << "5AA5 1a 10 1000 " + QString(46, 'A');
        // clang-format on
    }
    void lines()
    {
        QFETCH(QString, header);
        QFETCH(bool, crcOn);
        QFETCH(bool, write);
        QFETCH(QString, address);
        QFETCH(QString, data);
        QFETCH(QString, line);
        QCOMPARE(commandPreviewText(header, crcOn, write, address, data), line);
    }

    void crcOfNineDigits()
    {
        // The input is the hex form of the ASCII text "123456789", whose CRC-16/MODBUS check value
        // is 4B37.
        QCOMPARE(crc16ModbusHex("313233343536373839"), uint16_t(0x4B37));
        QCOMPARE(crc16ModbusHex(""), uint16_t(0xFFFF));
        // Half a byte isn't counted: a lone digit leaves the initial value FFFF, just as empty
        // input does.
        QCOMPARE(crc16ModbusHex("1"), uint16_t(0xFFFF));
    }

    void readData_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("words");
        QTest::newRow("char") << "7" << 0 << 0 << "0001";
        QTest::newRow("ushort") << "7" << 4 << 0 << "0001";
        QTest::newRow("uint") << "7" << 5 << 0 << "0002";
        QTest::newRow("longlong") << "-1" << 6 << 0 << "0004";
        // Text takes its byte count halved, rounded down, plus one word: 3 bytes give 2, 4 give 3,
        // none gives 1.
        QTest::newRow("3 GB2312 bytes") << "ABC" << 7 << 0 << "0002";
        QTest::newRow("4 GB2312 bytes") << "ABCD" << 7 << 0 << "0003";
        QTest::newRow("empty text") << "" << 7 << 0 << "0001";
        // Two units are four bytes here, hence 3 words.
        QTest::newRow("2 Unicode units") << "AB" << 7 << 3 << "0003";
        // clang-format on
    }
    void readData()
    {
        QFETCH(QString, value);
        QFETCH(int, type);
        QFETCH(int, encoding);
        QFETCH(QString, words);
        QCOMPARE(readPreviewData(value, type, encoding), words);
    }

    // What a write stores and previews, from the form (asTyped false) or a
    // row (true).
    void writeData_data()
    {
        // clang-format off
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("asTyped");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        QTest::newRow("form hex short") << "0x1A" << 1 << 0 << false << true << "26" << "00 1A";
        QTest::newRow("row hex short") << "0x1A" << 1 << 0 << true << true << "26" << "1A";
        QTest::newRow("blank in hex") << "0x1 2" << 1 << 0 << false << true << "18" << "00 12";
        QTest::newRow("upper marker") << "0X10" << 4 << 0 << false << true << "16" << "00 10";
        QTest::newRow("nine digits as longlong") << "0x123456789" << 6 << 0 << false << true << "4886718345"
                                                 << "00 00 00 01 23 45 67 89";
        // The digits are padded on the left to whole 16-bit words, 0001 2345 6789, and each
        // becomes one decimal list entry.
        QTest::newRow("nine digits as short") << "0x123456789" << 1 << 0 << false << true << "1,9029,26505"
                                              << "00 01 23 45 67 89";
        QTest::newRow("decimal") << "18" << 1 << 0 << false << true << "18" << "00 12";
        QTest::newRow("decimal list") << "1,2,3" << 1 << 0 << false << true << "1,2,3" << "00 01 00 02 00 03";
        QTest::newRow("200 as char") << "200" << 0 << 0 << false << true << "200" << "00 00";
        QTest::newRow("hex text") << "0x41 42 43" << 7 << 0 << false << true << "ABC" << "41 42 430000";
        // The stored text loses the zero byte, but the preview keeps it ahead of the two closing
        // zero bytes.
        QTest::newRow("hex text, NUL dropped") << "0x41 00 42" << 7 << 0 << false << true << "AB" << "41 00 420000";
        QTest::newRow("text") << "AB" << 7 << 0 << false << true << "AB" << "41 42 0000";
        QTest::newRow("Unicode text") << "A" << 7 << 3 << false << true << "A" << "00 41 0000";
        QTest::newRow("empty") << "" << 1 << 0 << false << false << "" << "";
        QTest::newRow("only the marker") << "0x" << 1 << 0 << false << false << "" << "";
        QTest::newRow("doubled marker") << "0x0x4142" << 1 << 0 << false << false << "" << "";
        QTest::newRow("doubled marker, text") << "0X0x41" << 7 << 0 << true << false << "" << "";
        // clang-format on
    }
    void writeData()
    {
        QFETCH(QString, data);
        QFETCH(int, type);
        QFETCH(int, encoding);
        QFETCH(bool, asTyped);
        QFETCH(bool, writes);
        QFETCH(QString, text);
        QFETCH(QString, preview);
        const WriteData w = writeDataOf(data, type, encoding, asTyped);
        QCOMPARE(w.writes, writes);
        // Rows that write nothing leave the text and preview columns as fillers, so only the flag
        // is compared for them.
        if (!writes) return;
        QCOMPARE(w.text, text);
        QCOMPARE(w.previewData, preview);
    }
};

QTEST_GUILESS_MAIN(TestCommandPreview)
#include "tst_commandpreview.moc"
