// The encoder's control-mode items: the mode of an item text and the four
// readers, with the fields a short item lacks.
#include "widgets/touch-sliders/encoder.h"

#include <QtTest>

namespace {

QString pairs(int count, const QString &last = ",")
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString("0x%1,0x%2").arg(0x100 + i, 0, 16).arg(i) + (i == count - 1 ? last : QString(","));
    return text;
}

} // namespace

class TestEncoderItems : public QObject {
    Q_OBJECT

private slots:
    void itemMode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::newRow("NULL") << "NULL" << 0;
        QTest::newRow("four bytes") << "2,0x" << 0;
        QTest::newRow("five bytes") << "2,0x1" << 2;
        // Two UTF-8 bytes each: the byte count decides, not the characters.
        QTest::newRow("three characters, six bytes") << QString::fromUtf8("1éé") << 1;
        QTest::newRow("no mode digit") << "5,0x10,1" << 0;
        QTest::newRow("letter") << "x,0x10,1" << 0;
        QTest::newRow("mode 4") << "4,Page0001,Enable" << 4;
    }
    void itemMode()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QCOMPARE(encoder_ItemMode(item), mode);
    }

    void modeOneReadsPageWritesAndSwitch()
    {
        const EncoderMode1Record r = encoder_ParseMode1Item("1,Page0003," + pairs(8) + "Enable");
        QCOMPARE(r.controlMode, 1);
        QCOMPARE(r.pageGoto, QString("Page0003"));
        QCOMPARE(r.writes[0].address, uint16_t(0x100));
        QCOMPARE(r.writes[7].address, uint16_t(0x107));
        QCOMPARE(r.writes[7].value, uint16_t(7));
        QCOMPARE(r.reportToHost, QString("Enable"));
        // Only the exact word enables.
        QCOMPARE(encoder_ParseMode1Item("1,," + pairs(8) + "enable").reportToHost, QString("Disable"));
    }

    void modeTwoReadsNumbersAsDecimal()
    {
        const EncoderMode2Record r = encoder_ParseMode2Item("2,0x0010,-40,1a00,5,+,Disable,Enable;");
        QCOMPARE(r.writeAddr, uint16_t(0x10));
        QCOMPARE(r.minValue, int16_t(-40));
        // Only digits and "-" count.
        QCOMPARE(r.maxValue, int16_t(100));
        QCOMPARE(r.adjStep, int16_t(5));
        QCOMPARE(r.gradation, QString("+"));
        QCOMPARE(r.loop, QString("Disable"));
        QCOMPARE(r.reportToHost, QString("Enable"));
        // Sixteen bits kept.
        QCOMPARE(encoder_ParseMode2Item("2,0x1,70000,0,0,+,,Disable").minValue, int16_t(70000 - 65536));
    }

    void modeThreeAndAnEmptyLoop()
    {
        const EncoderMode3Record r = encoder_ParseMode3Item("3,0xFFFF,0,100,1,Disable;");
        QCOMPARE(r.writeAddr, uint16_t(0xFFFF));
        QCOMPARE(r.maxValue, int16_t(100));
        QCOMPARE(r.adjStep, int16_t(1));
        QCOMPARE(r.reportToHost, QString("Disable"));
        QCOMPARE(encoder_ParseMode2Item("2,0x10,0,100,1,-,,Enable").loop, QString());
    }

    void modeFourReadsThreeBlocks()
    {
        const QString item =
            "4,Page0001,Enable," + pairs(8) + "Page0002,6,Disable," + pairs(8) + "Page0003,300,ok," + pairs(8, ";");
        const EncoderMode4Record r = encoder_ParseMode4Item(item);
        QCOMPARE(r.singleClick.pageGoto, QString("Page0001"));
        QCOMPARE(r.singleClick.report, QString("Enable"));
        QCOMPARE(r.singleClick.writes[3].address, uint16_t(0x103));
        QCOMPARE(r.doubleClick.pageGoto, QString("Page0002"));
        QCOMPARE(int(r.doubleClick.time), 6);
        QCOMPARE(r.doubleClick.writes[7].value, uint16_t(7));
        QCOMPARE(r.longPress.pageGoto, QString("Page0003"));
        // Eight bits of the duration; the report as written.
        QCOMPARE(int(r.longPress.time), 300 - 256);
        QCOMPARE(r.longPress.report, QString("ok"));
        QCOMPARE(r.longPress.writes[0].address, uint16_t(0x100));
    }

    // A short item reads what it lacks as no address, the value 0,
    // "Disable" and "": a press never writes 0 into word 0 for a pair the
    // item does not have.
    void shortItemsReadTheMissingFields()
    {
        const EncoderMode1Record one = encoder_ParseMode1Item("1,Page0001,0x20,0x5");
        QCOMPARE(one.writes[0].address, uint16_t(0x20));
        QCOMPARE(one.writes[0].value, uint16_t(5));
        for (int k = 1; k < encoderWriteCount; ++k) {
            QCOMPARE(one.writes[k].address, uint16_t(0xFFFF));
            QCOMPARE(one.writes[k].value, uint16_t(0));
        }
        QCOMPARE(one.reportToHost, QString("Disable"));

        const EncoderMode2Record two = encoder_ParseMode2Item("2,0x10,5");
        QCOMPARE(two.minValue, int16_t(5));
        QCOMPARE(two.maxValue, int16_t(0));
        QCOMPARE(two.gradation, QString());
        QCOMPARE(two.reportToHost, QString("Disable"));

        const EncoderMode4Record four = encoder_ParseMode4Item("4,Page0001");
        QCOMPARE(four.singleClick.report, QString("Disable"));
        QCOMPARE(four.doubleClick.pageGoto, QString());
        QCOMPARE(int(four.longPress.time), 0);
        QCOMPARE(four.longPress.writes[7].address, uint16_t(0xFFFF));
        QCOMPARE(four.longPress.writes[7].value, uint16_t(0));
        QCOMPARE(encoder_ParseMode3Item("3").writeAddr, uint16_t(0xFFFF));
    }

    // One rule for an address field, present or not; a value reads its hex.
    void addressAndValueFields_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("readAddress");
        QTest::addColumn<int>("readValue");
        QTest::newRow("empty address") << ""
                                       << "0x5" << 0xFFFF << 5;
        QTest::newRow("explicit word 0") << "0x0000"
                                         << "0x0000" << 0 << 0;
        QTest::newRow("no x reads 0") << "12"
                                      << "12" << 0 << 0;
        QTest::newRow("upper-case X") << "0X1A"
                                      << "0XFF" << 0x1A << 0xFF;
        QTest::newRow("empty value") << "0x10"
                                     << "" << 0x10 << 0;
    }
    void addressAndValueFields()
    {
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(int, readAddress);
        QFETCH(int, readValue);
        const EncoderMode1Record r = encoder_ParseMode1Item("1,," + address + "," + value + ",0x1,0x2");
        QCOMPARE(int(r.writes[0].address), readAddress);
        QCOMPARE(int(r.writes[0].value), readValue);
        QCOMPARE(int(r.writes[1].address), 1);
        QCOMPARE(encoder_ParseMode2Item("2," + address).writeAddr, uint16_t(readAddress));
    }

    // The text's first character decides: a digit 0 to 4 reads the fields
    // (mode 0 for "0"), anything else gives the defaults.
    void firstCharacter()
    {
        const EncoderMode2Record zero = encoder_ParseMode2Item("0,0x10,1,9,1,+,Enable,Enable");
        QCOMPARE(zero.controlMode, 0);
        QCOMPARE(zero.writeAddr, uint16_t(0x10));
        QCOMPARE(zero.maxValue, int16_t(9));
        const EncoderMode2Record letter = encoder_ParseMode2Item("x,0x10,1,9,1,+,Enable,Enable");
        QCOMPARE(letter.controlMode, 0);
        QCOMPARE(letter.writeAddr, uint16_t(0xFFFF));
        QCOMPARE(letter.maxValue, int16_t(0));
        QCOMPARE(letter.gradation, QString());
    }

    // Times keep their digits alone (a sign is lost) in 8 bits; numbers with
    // a "-" between digits read 0.
    void timesAndNumbers()
    {
        const QString blocks = "4,,Disable," + pairs(8) + ",-300,Disable," + pairs(8) + ",300,enable," + pairs(8, ";");
        const EncoderMode4Record r = encoder_ParseMode4Item(blocks);
        QCOMPARE(int(r.doubleClick.time), 44);
        QCOMPARE(int(r.longPress.time), 44);
        // A report of another letter case stays as written.
        QCOMPARE(r.longPress.report, QString("enable"));
        QCOMPARE(encoder_ParseMode3Item("3,0x1,1-2,5,1,Disable").minValue, int16_t(0));
        QCOMPARE(encoder_ParseMode3Item("3,0x1,-5,70000,1,Disable").maxValue, int16_t(4464));
    }

    // A field holds at most 1,023 bytes, cut before a character it would split.
    void fieldsAreBounded()
    {
        const QString longPage = QString(1022, 'a') + QString::fromUtf8("é") + "tail";
        const EncoderMode1Record r = encoder_ParseMode1Item("1," + longPage + ",0x10,0x1,Enable");
        QCOMPARE(r.pageGoto, QString(1022, 'a'));
        QCOMPARE(r.writes[0].address, uint16_t(0x10));
        QCOMPARE(encoder_ParseMode1Item("1," + QString(1023, 'b')).pageGoto.size(), 1023);
    }
};

QTEST_GUILESS_MAIN(TestEncoderItems)
#include "tst_encoderitems.moc"
