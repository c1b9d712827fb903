/*
 * Pins down the results of two checksums, a 32-bit CRC for buffers and files and the 16-bit Modbus
 * CRC for bytes and hex text. Fixed numbers anchor the basic functions. The other ways to the same
 * value (running update, joining two pieces, reading a file in chunks, parsing hex) are mostly
 * compared with a single pass over the same bytes.
 */
#include "foundation/common/checksum.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestChecksum : public QObject {
    Q_OBJECT
private slots:
    void crc32()
    {
        const QByteArray digits("123456789");
        // This variant starts at 0 and has no final inversion. The widespread CRC-32 gives
        // 0xCBF43926 for these digits, so a library function cannot simply replace it.
        QCOMPARE(crc32Buffer(reinterpret_cast<const uint8_t *>(digits.constData()), 9), 0x2DFD2D88u);
        const QByteArray abc("abc");
        QCOMPARE(crc32Buffer(reinterpret_cast<const uint8_t *>(abc.constData()), 3), 0xCA6598D0u);
        QCOMPARE(crc32Buffer(nullptr, 0), 0u);
        // Running update equals one pass.
        uint32_t c = crc32Update(0, reinterpret_cast<const uint8_t *>(digits.constData()), 4);
        // The value after four bytes is passed on unchanged for the other five, which works
        // because there is no closing step.
        c = crc32Update(c, reinterpret_cast<const uint8_t *>(digits.constData()) + 4, 5);
        QCOMPARE(c, 0x2DFD2D88u);
    }

    // Two pieces' CRCs give the CRC of both back to back, whatever the split.
    void crc32Combined_data()
    {
        // clang-format off
        QTest::addColumn<int>("split");
        QTest::newRow("empty first") << 0;
        QTest::newRow("one byte first") << 1;
        QTest::newRow("middle") << 5000;
        // Must equal the buffer size in crc32Combined(); a larger split would make the second
        // length negative.
        QTest::newRow("empty second") << 10007;
        // clang-format on
    }
    void crc32Combined()
    {
        QFETCH(int, split);
        QByteArray bytes(10007, '\0');
        // i * 31 alone repeats every 256 bytes. The added i >> 7 changes the pattern from block to
        // block, so pieces joined at the wrong distance give a different value.
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + (i >> 7));
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
        const uint32_t first = crc32Buffer(p, size_t(split));
        const uint32_t second = crc32Buffer(p + split, size_t(bytes.size() - split));
        // The third argument is the length of the second piece, since a CRC does not reveal how
        // many bytes it covers. A split at 5000 passes 5007.
        QCOMPARE(crc32Combine(first, second, uint64_t(bytes.size() - split)), crc32Buffer(p, size_t(bytes.size())));
    }

    void crc32File_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("abc") << QByteArray("abc");
        // One full chunk and one byte more: read in two pieces.
        QByteArray big(int(crc32FileChunk) + 1, '\0');
        // With a start value of 0, a buffer of zeros has CRC 0 at any length, so some other bytes
        // are needed for the comparison to mean anything.
        for (int i = 0; i < big.size(); i += 4099) big[i] = char(i * 7);
        QTest::newRow("one chunk and a byte") << big;
        // clang-format on
    }
    void crc32File()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.path() + "/image.tmp";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        // Closing writes out buffered data, so the function under test, which opens the file by
        // path, sees all of it.
        file.close();
        bool ok = false;
        const uint32_t whole = crc32Buffer(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        // The leading :: is needed because this slot hides the free function of the same name.
        QCOMPARE(::crc32File(path, &ok), whole);
        QVERIFY(ok);
        if (bytes == "abc") QCOMPARE(whole, 0xCA6598D0u);
    }

    void crc32FileUnreadable()
    {
        // Preset to the opposite, so the call has to clear it. The flag matters because 0 is also
        // the CRC of an empty file.
        bool ok = true;
        QCOMPARE(::crc32File(QString(), &ok), 0u);
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(::crc32File("/nonexistent/folder/image.tmp", &ok), 0u);
        QVERIFY(!ok);
    }

    void crc16()
    {
        const uint8_t frame[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
        QCOMPARE(crc16Modbus(frame, 6), uint16_t(0x0A84));
        // No bytes leave the start value 0xFFFF, which is also what hex text without a full pair
        // gives.
        QCOMPARE(crc16Modbus(nullptr, 0), uint16_t(0xFFFF));
        const QByteArray digits("123456789");
        QCOMPARE(crc16Modbus(reinterpret_cast<const uint8_t *>(digits.constData()), 9), uint16_t(0x4B37));
    }

    void crc16Hex_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("crc");
        QTest::newRow("frame") << "010300000001" << 0x0A84;
        QTest::newRow("lower case") << "0a0b0c" << int(crc16ModbusHex("0A0B0C"));
        // Thirteen digits make six pairs, the same bytes as the row "frame", and the single digit
        // left over is dropped.
        QTest::newRow("odd last ignored") << "0103000000012" << 0x0A84;
        QTest::newRow("empty") << "" << 0xFFFF;
        QTest::newRow("one char") << "1" << 0xFFFF;
        // clang-format on
    }
    void crc16Hex()
    {
        QFETCH(QString, text);
        QFETCH(int, crc);
        QCOMPARE(int(crc16ModbusHex(text)), crc);
    }

    void crc16HexBlankPair()
    {
        // "1070 00": pairs 10, 70 and " 0" (byte 00), final 0 ignored.
        const uint8_t bytes[] = {0x10, 0x70, 0x00};
        QCOMPARE(crc16ModbusHex("1070 00"), crc16Modbus(bytes, 3));
    }
};

QTEST_APPLESS_MAIN(TestChecksum)
#include "tst_checksum.moc"
