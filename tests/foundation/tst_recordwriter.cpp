/*
 * Checks the little-endian and big-endian field writers and the bound that RecordWriter enforces.
 * A writer either grows an empty buffer up to a given limit or overwrites a sized buffer in place;
 * in both cases a write that does not fit changes nothing and is counted as refused.
 */
#include "foundation/common/binio.h"

#include <QtTest>

class TestRecordWriter : public QObject {
    Q_OBJECT
private slots:
    void fields()
    {
        QByteArray buffer;
        RecordWriter out(buffer, 16);
        out.u8(0x01).le16(0x1234).le24(0x123456).le32(0xA1B2C3D4).be16(0x1234);
        QCOMPARE(buffer.toHex(' '), QByteArray("01 34 12 56 34 12 d4 c3 b2 a1 12 34"));
        QCOMPARE(out.position(), 12);
        QVERIFY(!out.refused());
        // written(3) returns what lies between offset 3 and the position, here 12 - 3 = 9 bytes,
        // starting with the 24-bit field.
        QCOMPARE(out.written(3), QByteArray::fromHex("563412d4c3b2a11234"));
    }

    void putLE24OfAPointer()
    {
        // The 0xEE guards the byte after the three written; the top 0xFF of the value is dropped.
        uint8_t bytes[4] = {0, 0, 0, 0xEE};
        putLE24(bytes, 0xFF123456u);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 4), QByteArray::fromHex("563412ee"));
        QCOMPARE(getLE24(bytes), 0x123456u);
    }

    // A write past the bound is refused whole; later writes that fit go on.
    void boundRefusesWholeWrites()
    {
        QByteArray buffer;
        RecordWriter out(buffer, 5);
        out.le32(0x01020304);
        // 4 + 2 exceeds 5, so neither byte is stored and the position stays at 4, leaving room for
        // the single byte below.
        out.le16(0xBEEF);
        QVERIFY(out.refused());
        QCOMPARE(out.position(), 4);
        QCOMPARE(buffer, QByteArray::fromHex("04030201"));
        out.u8(0x05);
        QCOMPARE(buffer, QByteArray::fromHex("0403020105"));
        out.bytes(QByteArray(1, 'x'));
        QCOMPARE(out.refusedWrites(), 2);
        QCOMPARE(buffer.size(), 5);
    }

    // Over a sized buffer: the bound is its size, writes overwrite in place.
    void overAnExistingBuffer()
    {
        QByteArray image(8, char(0xAA));
        RecordWriter out(image);
        QCOMPARE(out.bound(), 8);
        out.seek(6);
        QVERIFY(out.fits(2));
        QVERIFY(!out.fits(3));
        out.be16(0x0102);
        QCOMPARE(image.toHex(), QByteArray("aaaaaaaaaaaa0102"));
        // Seeking past the end stops at the bound, 8, where even one byte no longer fits.
        out.seek(100);
        QCOMPARE(out.position(), 8);
        out.u8(1);
        QVERIFY(out.refused());
    }
};

QTEST_GUILESS_MAIN(TestRecordWriter)
#include "tst_recordwriter.moc"
