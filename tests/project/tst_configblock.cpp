/*
 * Fills a project settings dialog, runs buildConfigBlock() on it and checks the resulting 256-byte
 * block byte by byte, together with the global display settings the same call derives. Input comes
 * from the dialog and from three globals: the edition, the supplier key and the compile time. They
 * have to be set before the build, and init() puts them back to known values for each test.
 * Numbers wider than a byte are stored low byte first, and a keyed CRC-32 near the end covers
 * everything before it.
 */
#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "project/configblock.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QtTest>

namespace {

// Copies a stretch of the global block as it stands now, so a later build does not change the
// copy. The range from..from + n must lie inside the block.
QByteArray bytes(int from, int n)
{
    return QByteArray(reinterpret_cast<const char *>(configBlock.data() + from), n);
}

// Low byte of entry i of the usual reflected CRC-32 table, worked out bit by bit so that the test
// does not lean on the code it checks. For i = 128, seven shifts leave 1, the eighth step turns
// that into 0xEDB88320, and the result is 0x20.
uint8_t crcTableLowByte(int i)
{
    uint32_t c = static_cast<uint32_t>(i);
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    return static_cast<uint8_t>(c);
}

// The emulator's side of the check: CRC-32 over bytes 0..243 with the key in
// 236..239 and the check constant in 240..243.
bool checkHolds(const ConfigBlock &block, uint32_t key)
{
    // The check overwrites two fields, so it works on a copy; both stored values must be read
    // before the key and the constant replace them.
    ConfigBlock b = block;
    const uint32_t stored = getLE32(b.data() + 240);
    const uint32_t complement = getLE32(b.data() + 236);
    putLE32(b.data() + 236, key);
    putLE32(b.data() + 240, configCheckConstant);
    // Two things must agree: the recomputed CRC with the one at 240, and the value at 236 with the
    // bitwise inverse of that CRC.
    return crc32Buffer(b.data(), 244) == stored && complement == ~stored;
}

} // namespace

class TestConfigBlock : public QObject {
    Q_OBJECT

private slots:
    // The block and the settings are globals that outlive a test, so each test starts from the
    // same edition, key and time and from a zeroed block.
    void init()
    {
        edition = Edition::Plantor;
        supplierKey = defaultSupplierKey;
        compileDateTime = QDateTime(QDate(2024, 5, 6), QTime(14, 30, 15));
        configBlock.fill(0);
    }
    void cleanup()
    {
        init();
        // An invalid time is the unset state, so no test's stamp is left behind.
        compileDateTime = QDateTime();
    }

    void defaultProjectAtQuarterTurn()
    {
        LogCapture log;
        DialogProjectSetting d;
        d.ui->comboBox_Rotate->setCurrentIndex(1);
        d.ui->lineEdit_XSIZE->setText("800");
        d.ui->lineEdit_YSIZE->setText("480");
        buildConfigBlock(d);
        QCOMPARE(log.lines, QStringList{"Get UI message"});

        // 2024 is stored as 1, counted from 2023, then month 5 and day 6. The last three bytes are
        // the seconds since midnight: 14:30:15 is 52215, or 0x00CBF7, written F7 CB 00.
        QCOMPARE(bytes(0, 6), QByteArray::fromHex("010506F7CB00"));
        QCOMPARE(int(configBlock[6]), 10);   // VX-530
        QCOMPARE(int(configBlock[7]), 0);    // RGB565
        QCOMPARE(int(configBlock[8]), 1);    // 90 degrees
        QCOMPARE(int(configBlock[9]), 0x04); // initialise variables
        QCOMPARE(int(configBlock[10]), 0);
        QCOMPARE(int(configBlock[11]), 4); // 115200
        QCOMPARE(bytes(12, 2), QByteArray::fromHex("5AA5"));
        QCOMPARE(int(configBlock[14]), 3); // 16 MB, no NAND bit
        QCOMPARE(int(configBlock[15]), 0); // timing cleared for this chip
        // 800 is 0x0320 and 480 is 0x01E0, low byte first. The panel size goes in as typed even at
        // a quarter turn; only the design size further down is swapped.
        QCOMPARE(bytes(16, 4), QByteArray::fromHex("2003E001"));
        QCOMPARE(bytes(20, 12), QByteArray(12, '\0'));
        QCOMPARE(getLE32(configBlock.data() + 32), defaultSupplierKey);
        QCOMPARE(bytes(36, 8), QByteArray("V1.00000"));
        QCOMPARE(getLE32(configBlock.data() + 44), defaultSupplierKey);
        QCOMPARE(bytes(48, 8), QByteArray("V1.00000"));
        QCOMPARE(bytes(56, 2), QByteArray::fromHex("0000"));
        QCOMPARE(bytes(58, 8), QByteArray::fromHex("323F1405000A0101")); // 50 63 20 5 10 0x01 1
        QCOMPARE(int(configBlock[66]), 1);                               // byte swap
        // Bytes no setting uses carry CRC table bytes, each picked by its own position in the
        // block and not counted from the start of the filler.
        for (int i = 67; i < 236; ++i) QCOMPARE(int(configBlock[i]), int(crcTableLowByte(i)));
        QVERIFY(checkHolds(configBlock, defaultSupplierKey));
        // These bytes lie behind the CRC at 240..243 and are not covered by it.
        QCOMPARE(bytes(244, 12), QByteArray(12, '\xFF'));

        // The same call also sets these globals from the form, so block and globals must describe
        // the same project.
        QCOMPARE(int(chipPosition), 10);
        QCOMPARE(int(screenRotation), 1);
        QCOMPARE(panelWidth, 800);
        QCOMPARE(panelHeight, 480);
        QCOMPARE(designWidth, 480);
        QCOMPARE(designHeight, 800);
        QCOMPARE(int(rgb888Interface), 0);
        QCOMPARE(colorDepth, 0);
        QCOMPARE(int(padRowsToFour), 0);
        QCOMPARE(int(useRgb8565), 0);
    }

    void repeatableAndKeyed()
    {
        DialogProjectSetting d;
        buildConfigBlock(d);
        const ConfigBlock first = configBlock;
        buildConfigBlock(d);
        QVERIFY(first == configBlock);
        // Run over the finished block, the checksum must give the value already stored at 240,
        // although bytes 236..243 no longer hold the key and the constant.
        QCOMPARE(configBlockChecksum(configBlock, supplierKey), getLE32(configBlock.data() + 240));

        ConfigBlock changed = configBlock;
        // Byte 100 is mere filler, yet one flipped bit there must break the check.
        changed[100] ^= 1;
        QVERIFY(!checkHolds(changed, defaultSupplierKey));

        supplierKey = 0x01020304u;
        buildConfigBlock(d);
        QVERIFY(checkHolds(configBlock, 0x01020304u));
        QVERIFY(!checkHolds(configBlock, defaultSupplierKey));
        QCOMPARE(getLE32(configBlock.data() + 32), defaultSupplierKey); // the field, not the key in force
    }

    void timeStamp_data()
    {
        // clang-format off
        QTest::addColumn<QDateTime>("stamp");
        QTest::addColumn<QByteArray>("expected");
        // Years before 2023 do not go negative: 2022 is stored as 0, the same as 2023, while month
        // 12, day 31 and second 1 are kept.
        QTest::newRow("before 2023") << QDateTime(QDate(2022, 12, 31), QTime(0, 0, 1)) << QByteArray::fromHex("000C1F010000");
        // 23:59:59 is second 86399, or 0x01517F, which is why the time needs a third byte.
        QTest::newRow("2023") << QDateTime(QDate(2023, 1, 1), QTime(23, 59, 59)) << QByteArray::fromHex("0001017F5101");
        QTest::newRow("2024") << QDateTime(QDate(2024, 2, 29), QTime(14, 30, 15)) << QByteArray::fromHex("01021DF7CB00");
        // With no compile time all six bytes are zero, month and day included.
        QTest::newRow("unset") << QDateTime() << QByteArray(6, '\0');
        // clang-format on
    }
    void timeStamp()
    {
        QFETCH(QDateTime, stamp);
        QFETCH(QByteArray, expected);
        compileDateTime = stamp;
        DialogProjectSetting d;
        buildConfigBlock(d);
        QCOMPARE(bytes(0, 6), expected);
    }

    void sizeByRotation_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("designW");
        QTest::addColumn<int>("designH");
        // Odd rotation indices are quarter turns and swap width and height for the design; 0 and
        // 180 degrees leave them.
        QTest::newRow("0") << 0 << 800 << 480;
        QTest::newRow("90") << 1 << 480 << 800;
        QTest::newRow("180") << 2 << 800 << 480;
        QTest::newRow("270") << 3 << 480 << 800;
        // clang-format on
    }
    void sizeByRotation()
    {
        QFETCH(int, rotation);
        QFETCH(int, designW);
        QFETCH(int, designH);
        DialogProjectSetting d;
        d.ui->comboBox_Rotate->setCurrentIndex(rotation);
        d.ui->lineEdit_XSIZE->setText("800");
        d.ui->lineEdit_YSIZE->setText("480");
        buildConfigBlock(d);
        QCOMPARE(bytes(16, 4), QByteArray::fromHex("2003E001"));
        QCOMPARE(int(configBlock[8]), rotation);
        QCOMPARE(int(screenRotation), rotation);
        QCOMPARE(designWidth, designW);
        QCOMPARE(designHeight, designH);
    }

    void startBytes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("default") << "0x5A,0xA5" << QByteArray::fromHex("5AA5");
        QTest::newRow("AA 55") << "0xAA,0x55" << QByteArray::fromHex("AA55");
        // Small hex digits and a semicolon between the bytes are accepted too.
        QTest::newRow("lower case") << "0xab;0xcd" << QByteArray::fromHex("ABCD");
        QTest::newRow("four digits") << "5AA5" << QByteArray::fromHex("5AA5");
        // An empty field falls back to 5A A5 and does not give zero bytes.
        QTest::newRow("empty") << "" << QByteArray::fromHex("5AA5");
        QTest::newRow("first eight only") << "0x12,0x34,0x56" << QByteArray::fromHex("1234");
        // clang-format on
    }
    void startBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        DialogProjectSetting d;
        d.ui->lineEdit_StartBytes->setText(text);
        buildConfigBlock(d);
        QCOMPARE(bytes(12, 2), expected);
    }

    void versions_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        // Longer text is cut to the eight bytes of the field, with no ending zero byte.
        QTest::newRow("ten characters") << "V1.2345678" << QByteArray("V1.23456");
        // Short text is filled up with the digit 0, not with zero bytes: V1 gets six of them.
        QTest::newRow("short") << "V1" << QByteArray("V1000000");
        QTest::newRow("empty") << "" << QByteArray("00000000");
        // clang-format on
    }
    void versions()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        DialogProjectSetting d;
        d.ui->lineEdit_UserVER->setText(text);
        d.ui->lineEdit_VX_VER->setText(text);
        buildConfigBlock(d);
        QCOMPARE(bytes(48, 8), expected);
        QCOMPARE(bytes(36, 8), expected);
    }

    void volume_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // The volume is held within 0..16, so 20 becomes 16 and -5 becomes 0; text that is no
        // number also gives 0.
        QTest::newRow("20") << "20" << 16;
        QTest::newRow("16") << "16" << 16;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("no number") << "" << 0;
        // clang-format on
    }
    void volume()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        DialogProjectSetting d;
        d.ui->lineEdit_Volume->setValidator(nullptr); // as a settings file may leave it
        d.ui->lineEdit_Volume->setText(text);
        buildConfigBlock(d);
        QCOMPARE(int(configBlock[63]), expected);
    }

    void flagsAndIndices()
    {
        DialogProjectSetting d;
        Ui_DialogProjectSetting &f = *d.ui;
        // Picked before the other fields because the chip decides which of them count: at index 10
        // the timing bytes are zero and the flash type is left out.
        f.comboBox_ICType->setCurrentIndex(3); // timing back, flash list open
        f.comboBox_FalshType->setCurrentIndex(0);
        f.comboBox_FlhSize->setCurrentIndex(8);
        f.comboBox_RGBIF->setCurrentIndex(1);
        f.comboBox_EOCheck->setCurrentIndex(2);
        f.comboBox_BAUD->setCurrentIndex(9);
        f.checkBox_AutoBL->setChecked(true);
        f.checkBox_KeyBeep->setChecked(true);
        f.checkBoxInitVar->setChecked(false);
        f.checkBox_ModbusM->setChecked(true);
        f.checkBox_NoCRC->setChecked(true);
        f.checkBox_BGR->setChecked(true);
        f.checkBox_HSYNC->setChecked(false);
        f.checkBox_rgb8565->setChecked(true);
        // 70000 - 65536 = 4464, or 0x1170, which shows up below as 70 11.
        f.lineEdit_HBPD->setText("70000"); // low 16 bits
        // The 0x prefix is understood, and the address has one byte, so 0x1FF is stored as 0xFF.
        f.lineEdit_DevAddr->setText("0x1FF");
        f.lineEdit_LangueNum->setText("3");
        f.comboBox_SPage->addItems({"Page0001", "Page0002"});
        // Index 2 exists only because the list holds an entry of its own before the two added
        // ones; the index itself is stored, in two bytes.
        f.comboBox_SPage->setCurrentIndex(2);
        buildConfigBlock(d);
        QCOMPARE(int(configBlock[6]), 3);
        QCOMPARE(int(configBlock[7]), 1);
        // The 0x04 seen in the default block is gone, as the box for initialising variables was
        // cleared.
        QCOMPARE(int(configBlock[9]), 0x03);
        QCOMPARE(int(configBlock[10]), 0x01 | 0x04 | 0x18);
        QCOMPARE(int(configBlock[11]), 9);
        // 0x80 is the NAND bit and 8 the index of the flash size.
        QCOMPARE(int(configBlock[14]), 0x88);
        QCOMPARE(int(configBlock[15]), 0x01 | 0x04 | 0x08 | 0x10);
        QCOMPARE(bytes(20, 12), QByteArray::fromHex("14000C0003007011A0001400")); // V 20 12 3, H 4464 160 20
        QCOMPARE(bytes(56, 2), QByteArray::fromHex("0200"));
        QCOMPARE(int(configBlock[64]), 0xFF);
        QCOMPARE(int(configBlock[65]), 3);
        QCOMPARE(int(configBlock[66]), 0); // byte swap is off for this chip
        QCOMPARE(int(chipPosition), 3);
        QCOMPARE(int(rgb888Interface), 1);
        QCOMPARE(colorDepth, 1);
        QCOMPARE(int(padRowsToFour), 1);
        QCOMPARE(int(useRgb8565), 1);

        f.comboBox_ICType->setCurrentIndex(10); // no flash type shown
        buildConfigBlock(d);
        // The size index stays 8, but without a flash type the 0x80 bit goes.
        QCOMPARE(int(configBlock[14]), 8);
        QCOMPARE(int(padRowsToFour), 0);
    }

    void olderEdition()
    {
        edition = Edition::Tervain;
        compileDateTime = QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0)); // not used by this edition
        DialogProjectSetting d;
        // This edition stamps the day of the build from the system clock. The date is taken on
        // both sides of the call so that a run across midnight still passes.
        const QDate before = QDate::currentDate();
        buildConfigBlock(d);
        const QDate after = QDate::currentDate();
        // Adding 25 and keeping the low byte also counts from 2023: 2024 + 25 = 2049, and 2049 -
        // 2048 = 1.
        QVERIFY(configBlock[0] == uint8_t(before.year() + 25) || configBlock[0] == uint8_t(after.year() + 25));
        QVERIFY(configBlock[1] == before.month() || configBlock[1] == after.month());
        QCOMPARE(int(configBlock[6]), 3);
        // Here the version field is filled up with zero bytes, unlike the digit 0 of the newer
        // edition.
        QCOMPARE(bytes(36, 8), QByteArray("V2.30\0\0\0", 8));
        QCOMPARE(bytes(48, 8), QByteArray("V2.30\0\0\0", 8));
        QCOMPARE(bytes(16, 4), QByteArray::fromHex("2003E001"));
        QCOMPARE(int(configBlock[64]), 0);
        // The filler starts one byte earlier than in the newer edition, at 66, because the low
        // byte order is in force.
        for (int i = 66; i < 236; ++i) QCOMPARE(int(configBlock[i]), int(crcTableLowByte(i)));
        QVERIFY(checkHolds(configBlock, defaultSupplierKey));
        QCOMPARE(int(useRgb8565), 0);
    }

    // Byte 66 tells the reader of the image how 16-bit pixels are ordered.
    // The older edition keeps its filler there while they are stored low
    // byte first, so that its usual blocks stay as they were.
    void byteOrder_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<int>("byte66");
        QTest::newRow("newer, swapped") << false << 10 << true << 1;
        QTest::newRow("newer, low byte first") << false << 10 << false << 0;
        QTest::newRow("older, swapped") << true << 0 << true << 1;
        // The table byte for position 66 is 0xBC, so a reader can tell this case from a stored 1.
        QTest::newRow("older, low byte first") << true << 0 << false << int(crcTableLowByte(66));
        // A project file may bring the box checked to a chip that disables it.
        QTest::newRow("older VX-930, swapped from a file") << true << 3 << true << 1;
    }
    void byteOrder()
    {
        QFETCH(bool, older);
        QFETCH(int, chip);
        QFETCH(bool, swapped);
        QFETCH(int, byte66);
        edition = older ? Edition::Tervain : Edition::Plantor;
        DialogProjectSetting d;
        d.ui->comboBox_ICType->setCurrentIndex(chip);
        // Set after the chip, since picking a chip can switch byte swap off and the row's value
        // would be lost.
        d.ui->checkBox_ByteSwap->setChecked(swapped);
        buildConfigBlock(d);
        QCOMPARE(int(configBlock[66]), byte66);
        for (int i = 67; i < 236; ++i) QCOMPARE(int(configBlock[i]), int(crcTableLowByte(i)));
        QVERIFY(checkHolds(configBlock, defaultSupplierKey));
    }
};

// The dialogs are widgets and need the application object this macro creates; the guiless main
// would not do.
QTEST_MAIN(TestConfigBlock)
#include "tst_configblock.moc"
