/*
 * Checks the building blocks of flash records byte by byte. Record writers fill a local array
 * through a RecordWriter with a fixed limit, and the test compares its hex dump. The variable
 * writers change the global variableImage instead, so their tests read it back at twice the word
 * address. Refused writes are checked by their false result and by the image staying zero.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "project/projectstate.h"
#include "support/recordbuild.h"

#include <QtTest>

class TestFlashRecord : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. It matters because tests change globals: some
    // shrink variableImageSize to 49152, while others write up to byte 0xFFFF.
    void init()
    {
        resetRecordBuild();
        colorDepth = 0;
    }

    void displayHead()
    {
        QByteArray record;
        RecordWriter out(record, 64);
        // Words go out low byte first: 0x0001 becomes 01 00. The last value takes one byte, 29 =
        // 0x1d.
        putDisplayHead(out, 0x0001, 0xFFFF, 29);
        QCOMPARE(record.toHex(' '), QByteArray("01 00 ff ff 1d"));
    }

    void touchHead_data()
    {
        // clang-format off
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("hostControl");
        QTest::addColumn<QByteArray>("bytes");
        // The area is stored as two corners with the far one inclusive: 10 + 100 - 1 = 109 = 0x6d
        // and 20 + 40 - 1 = 59 = 0x3b. Reporting turns the flag byte from 80 into c0. Host control
        // replaces only the first corner, with ff ff and the address.
        QTest::newRow("reports to the host") << true << false << QByteArray("01 c0 12 0a 00 14 00 6d 00 3b 00");
        QTest::newRow("silent") << false << false << QByteArray("01 80 12 0a 00 14 00 6d 00 3b 00");
        QTest::newRow("host control") << true << true << QByteArray("01 c0 12 ff ff 34 12 6d 00 3b 00");
        // clang-format on
    }
    void touchHead()
    {
        QFETCH(bool, report);
        QFETCH(bool, hostControl);
        QFETCH(QByteArray, bytes);
        QByteArray record;
        RecordWriter out(record, 64);
        putTouchHead(out, 0x01, report, 0x12, QRect(10, 20, 100, 40), hostControl, 0x1234);
        QCOMPARE(record.toHex(' '), bytes);
    }

    void rotatedArea()
    {
        screenRotation = 1; // x' = PW - y - h, y' = x, sizes exchanged
        QByteArray record;
        RecordWriter out(record, 64);
        // With a panel width of 800, x' = 800 - 20 - 40 = 740 = 0x2e4 and y' = 10. The exchanged
        // sizes put the far corner at 740 + 40 - 1 = 779 = 0x30b and 10 + 100 - 1 = 109 = 0x6d.
        putTouchArea(out, QRect(10, 20, 100, 40));
        QCOMPARE(record.toHex(' '), QByteArray("e4 02 0a 00 0b 03 6d 00"));
    }

    void areaPastItsEnd()
    {
        QByteArray record;
        RecordWriter out(record, 64);
        // PastEnd leaves out the minus one: 110 = 0x6e and 60 = 0x3c.
        putTouchArea(out, QRect(10, 20, 100, 40), false, 0, TouchEdge::PastEnd);
        QCOMPARE(record.toHex(' '), QByteArray("0a 00 14 00 6e 00 3c 00"));
    }

    void colours_data()
    {
        // clang-format off
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("bytes");
        // A colour takes three bytes at either depth. Red is 0xF800 in RGB565, low byte first and
        // padded with a zero; in RGB888 the red byte comes last.
        QTest::newRow("RGB565") << 0 << QByteArray("00 f8 00");
        QTest::newRow("RGB888") << 1 << QByteArray("00 00 ff");
        // clang-format on
    }
    void colours()
    {
        QFETCH(int, depth);
        QFETCH(QByteArray, bytes);
        colorDepth = depth;
        QByteArray record;
        RecordWriter out(record, 8);
        putFlashColour(out, 0xFF0000);
        QCOMPARE(record.toHex(' '), bytes);
    }

    void numbersOfNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("page");
        // An icon number needs four leading digits, a page number is also found with two. 0xFFFF
        // stands for no number.
        QTest::newRow("icon file") << "0012_ok.png" << 12 << 12;
        QTest::newRow("two digits") << "12_ok.png" << 0xFFFF << 12;
        QTest::newRow("no digits") << "ok.png" << 0xFFFF << 0xFFFF;
        QTest::newRow("page") << "Page0005" << 0xFFFF << 5;
        QTest::newRow("empty") << "" << 0xFFFF << 0xFFFF;
        // clang-format on
    }
    void numbersOfNames()
    {
        QFETCH(QString, name);
        QFETCH(int, icon);
        QFETCH(int, page);
        QCOMPARE(int(iconNumberOf(name)), icon);
        QCOMPARE(int(pageNumberOf(name)), page);
    }

    void variableWords()
    {
        // Word address 0x0100 is byte 0x200. Here the high byte comes first, unlike the words
        // inside records.
        QVERIFY(putVariableWord(0x0100, 0x1234));
        QCOMPARE(variableImage.mid(0x200, 2).toHex(), QByteArray("1234"));
        QVERIFY(putVariableWord(0x7FFF, 0xABCD));
        QCOMPARE(variableImage.right(2).toHex(), QByteArray("abcd"));
        // 49152 is 0xC000, so word 0x6000 starts just past the end and is refused, while 0x5FFF
        // fills bytes 0xBFFE and 0xBFFF.
        variableImageSize = 49152;
        QVERIFY(!putVariableWord(0x6000, 0x1111));
        QCOMPARE(variableImage.mid(0xC000, 2).toHex(), QByteArray("0000"));
        QVERIFY(putVariableWord(0x5FFF, 0x2222));
    }

    // A block whose last byte would reach the size is skipped whole.
    void parameterBlocks()
    {
        const QByteArray payload(26, char(7));
        // Word 0x7FF2 is byte 0xFFE4, which holds the count; the 26 bytes after it end at 0xFFFE.
        // One word higher, the last byte would land on 0x10000.
        QVERIFY(putParameterBlock(0x7FF2, 26, payload));
        QCOMPARE(variableImage.at(0xFFE4), char(26));
        QCOMPARE(variableImage.at(0xFFFE), char(7)); // the last byte of the block
        variableImage.fill('\0');
        QVERIFY(!putParameterBlock(0x7FF3, 26, payload));
        QCOMPARE(variableImage.count('\0'), variableImage.size());
        QVERIFY(!putVariableBytes(-1, "x"));
        // These addresses count bytes, not words, and the very last byte may be used.
        QVERIFY(putVariableBytes(0xFFFF, "x"));
        QVERIFY(!putVariableBytes(0xFFFF, "xy"));
    }

    // Ids the table does not know, even when its count claims more than it holds.
    void buildFonts_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("known");
        QTest::newRow("below the count") << 10 << 9 << true;
        QTest::newRow("at the count") << 10 << 10 << false;
        QTest::newRow("the last id") << 64 << 63 << true;
        QTest::newRow("past the table") << 200 << 100 << false;
        // clang-format on
    }
    void buildFonts()
    {
        QFETCH(int, count);
        QFETCH(int, id);
        QFETCH(bool, known);
        fontCount = uint8_t(count);
        // Only the low byte of a size comes back: 0x120 is returned as 0x20.
        fontWidths.fill(0x120);
        fontHeights.fill(24);
        fontEncodings.fill(3);
        const BuildFont font = buildFontOf(unsigned(id));
        QCOMPARE(font.known, known);
        QCOMPARE(QVector<int>({font.width, font.height, font.encoding}),
                 known ? QVector<int>({0x20, 24, 3}) : QVector<int>({0, 0, 5}));
    }

    void variableTexts()
    {
        QVERIFY(putVariableText(0x10, "AB"));
        QCOMPARE(variableImage.mid(0x20, 3), QByteArray("AB\0", 3));
        variableImage.fill('\0');
        // 2 x writeAddr + count must stay below the size: a text that would
        // end on the image's last byte is refused too
        QVERIFY(!putVariableText(0x7FFF, "AB"));
        QCOMPARE(variableImage.count('\0'), variableImage.size());
        QVERIFY(putVariableText(0x7FFF, "A"));
        QVERIFY(putVariableText(0x7FFF, QByteArray()));
        variableImage.fill('\0');
        variableImageSize = 49152;
        QVERIFY(!putVariableText(0x5FFF, "AB"));
        // 0xBFFE + 1 stays below 0xC000, whereas the two letters before would reach it.
        QVERIFY(putVariableText(0x5FFF, "A"));
        QCOMPARE(variableImage.at(0xBFFE), 'A');
        QCOMPARE(variableImage.count('\0'), variableImage.size() - 1);
    }

    void problems()
    {
        reportCompileProblem("label_3", ": fontlib id is more than max value");
        reportCompileProblem("icon_0", ": write address is more than Max value");
        QCOMPARE(compileErrorLog,
                 QString("label_3: fontlib id is more than max value\nicon_0: write address is more than Max value\n"));
    }

    // --- Beside a display record: initial value, block, vice form ---

    void recordBlockAndViceForm()
    {
        const QByteArray record = QByteArray::fromHex("0300000190aabbccddeeff1122");
        // The block is the given head byte followed by record bytes from offset 5 on, here aa to
        // dd.
        putRecordBlock("icon_1", 0x0100, 0x90, record, 4, ": too far");
        QCOMPARE(variableImage.mid(0x200, 6).toHex(' '), QByteArray("90 aa bb cc dd 00"));
        // A block past the record's end is filled with zero bytes.
        putRecordBlock("icon_1", 0x0200, 0x10, record, 10, ": too far");
        QCOMPARE(variableImage.mid(0x400, 11).toHex(' '), QByteArray("10 aa bb cc dd ee ff 11 22 00 00"));
        // Address 0xFFFF means there is no block, so icon_1 leaves no message. 0x7FFE is byte
        // 0xFFFC, where head and four bytes no longer fit.
        putRecordBlock("icon_1", 0xFFFF, 0x10, record, 4, ": too far");
        putRecordBlock("icon_2", 0x7FFE, 0x10, record, 4, ": too far");
        putInitialValue("icon_3", 0x8000, 7);
        QCOMPARE(compileErrorLog, QString("icon_2: too far\nicon_3: write address is more than Max value\n"));

        QByteArray vice;
        RecordWriter out(vice, 16);
        // The last two bytes move to the front and the first four follow. The answer is the length
        // written, or 0 when the six bytes exceed the writer's limit.
        QCOMPARE(putViceRecord(out, QByteArray::fromHex("030001020304")), 6);
        QCOMPARE(vice.toHex(' '), QByteArray("03 04 03 00 01 02"));
        RecordWriter tight(vice, 4);
        tight.seek(0);
        QCOMPARE(putViceRecord(tight, QByteArray::fromHex("030001020304")), 0);
    }
};

QTEST_GUILESS_MAIN(TestFlashRecord)
#include "tst_flashrecord.moc"
