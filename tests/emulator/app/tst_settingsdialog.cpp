/*
 * Checks that the information dialog shows an image's configuration block field by field. A test
 * builds an image from a few byte offsets and values, showImage publishes it through the engine
 * state and the window's invalid flag, and DialogInfo_Show_Setting then fills the widgets. The
 * dialog's work also shows in two globals, commandHeaderHex and noCrcFlag, which some tests read
 * beside the widgets. This state outlives a test, so init resets it before each one. Several tests
 * show a second image in the same dialog to see what is replaced, cleared or kept.
 */
#include "emulator/app/appstate.h"
#include "emulator/app/dialogsettinginformation.h"
#include "emulator/app/imageinfo.h"
#include "emulator/engine/enginestate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

using Bytes = QMap<int, int>;

// An image of 2,048 bytes whose configuration block holds the given bytes.
QByteArray imageWith(const Bytes &block)
{
    // Bytes a test does not name stay zero, so a row with an empty block shows what the dialog
    // makes of zeros.
    QByteArray image(2048, '\0');
    for (auto it = block.begin(); it != block.end(); ++it) image[configBlockOffset + it.key()] = char(it.value());
    return image;
}

// Keeps the current image's bytes alive: engineState.imageData is a bare pointer into this array,
// and the callers pass temporaries.
QByteArray shown;

// Finds a widget by type and name. A miss ends the program through qFatal, because QVERIFY returns
// without a value and cannot stand in a function that returns a pointer.
template <class T>
T *child(QObject &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QLatin1String(name));
    if (!w) qFatal("no %s", name);
    return w;
}

// The globals must be set before the dialog is told to show them. Each call also rewrites the
// invalid flag, so a valid image after a failing one needs no reset.
void showImage(Dialogsettinginformation &dialog, const QByteArray &image, uint8_t invalid = 0)
{
    shown = image;
    engineState.imageData = reinterpret_cast<const uint8_t *>(shown.constData());
    engineState.imageSize = uint32_t(shown.size());
    windowImageInvalid = invalid;
    dialog.DialogInfo_Show_Setting();
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so a header or CRC flag left by one row cannot
    // satisfy the next.
    void init()
    {
        resetEngineState();
        commandHeaderHex.clear();
        noCrcFlag = 0;
        windowImageInvalid = 0;
    }

    void window()
    {
        Dialogsettinginformation dialog;
        QCOMPARE(dialog.windowTitle(), QString("Information"));
        QCOMPARE(dialog.size(), QSize(780, 610));
        QVERIFY(!dialog.testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        const auto boxes = dialog.findChildren<QComboBox *>();
        const auto checks = dialog.findChildren<QCheckBox *>();
        const auto edits = dialog.findChildren<QLineEdit *>();
        QCOMPARE(boxes.size(), 9);
        QCOMPARE(checks.size(), 16);
        QCOMPARE(edits.size(), 19);
        for (QComboBox *b : boxes) QVERIFY(!b->isEnabled());
        for (QCheckBox *c : checks) QVERIFY(!c->isEnabled());
        for (QLineEdit *e : edits) QVERIFY(e->isReadOnly());
        QVERIFY(child<QCheckBox>(dialog, "checkBox_UserByte")->isChecked());
    }

    // Each row gives block bytes as offset and value, the widget to look at and the text it must
    // show.
    void fields_data()
    {
        // clang-format off
        QTest::addColumn<Bytes>("block");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        // Byte 14 carries two things: 0x85 shows 64MB and, through its top bit, NandFlash; 0x05
        // without that bit shows NorFlash.
        QTest::newRow("chip 3") << Bytes{{6, 3}, {14, 0x85}} << "comboBox_ICType" << "VX-930";
        QTest::newRow("flash 64MB") << Bytes{{6, 3}, {14, 0x85}} << "comboBox_FlhSize" << "64MB";
        QTest::newRow("NAND") << Bytes{{6, 3}, {14, 0x85}} << "comboBox_FalshType" << "NandFlash";
        QTest::newRow("NOR") << Bytes{{6, 3}, {14, 0x05}} << "comboBox_FalshType" << "NorFlash";
        // On chip 10 the flash type stays empty although the top bit of 0x83 is set.
        QTest::newRow("chip 10 no flash type") << Bytes{{6, 10}, {14, 0x83}} << "comboBox_FalshType" << "";
        QTest::newRow("chip 10") << Bytes{{6, 10}, {14, 0x83}} << "comboBox_ICType" << "VX-530";
        QTest::newRow("chip 200 as 3") << Bytes{{6, 200}, {14, 0x80}} << "comboBox_FalshType" << "NandFlash";
        // Parity is the two-bit value at bits 3 and 4 of byte 10: 0x10 >> 3 is 2, and both 2 and 3
        // show Odd.
        QTest::newRow("parity none") << Bytes{{10, 0x00}} << "comboBox_EOCheck" << "None";
        QTest::newRow("parity even") << Bytes{{10, 0x08}} << "comboBox_EOCheck" << "Even";
        QTest::newRow("parity 2") << Bytes{{10, 0x10}} << "comboBox_EOCheck" << "Odd";
        QTest::newRow("parity 3") << Bytes{{10, 0x18}} << "comboBox_EOCheck" << "Odd";
        QTest::newRow("baud 10") << Bytes{{11, 10}} << "comboBox_BAUD" << "115200";
        QTest::newRow("flash 9") << Bytes{{14, 9}} << "comboBox_FlhSize" << "16MB";
        QTest::newRow("rotation 4") << Bytes{{8, 4}} << "comboBox_Rotate" << "  0 Degree";
        QTest::newRow("RGB 2") << Bytes{{7, 2}} << "comboBox_RGBIF" << "RGB888";
        QTest::newRow("header") << Bytes{{12, 0x5A}, {13, 0xA5}} << "lineEdit_StartBytes" << "0x5A,0xA5";
        QTest::newRow("header swapped") << Bytes{{12, 0xA5}, {13, 0x5A}} << "lineEdit_StartBytes" << "0xA5,0x5A";
        QTest::newRow("volume 16") << Bytes{{63, 16}} << "lineEdit_Volume" << "16";
        // 16 is still shown as it is; 17 is replaced by 10.
        QTest::newRow("volume 17") << Bytes{{63, 17}} << "lineEdit_Volume" << "10";
        QTest::newRow("device 1") << Bytes{{64, 1}} << "lineEdit_DevAddr" << "0x01";
        QTest::newRow("device num") << Bytes{} << "lineEdit_DevNum" << "1";
        QTest::newRow("user id 0") << Bytes{} << "lineEdit_USER_KEY" << "0x00000000";
        // Multi-byte values are stored low byte first: 0x34, 0x12 gives 0x1234, padded to eight
        // digits.
        QTest::newRow("user id") << Bytes{{44, 0x34}, {45, 0x12}} << "lineEdit_USER_KEY" << "0x00001234";
        QTest::newRow("version") << Bytes{{48, 'V'}, {49, '1'}, {50, '.'}, {51, '0'}, {52, '0'}} << "lineEdit_UserVER"
                                 << "V1.00";
        // 0x2C + 0x01 * 256 = 300.
        QTest::newRow("hold time") << Bytes{{61, 0x2C}, {62, 0x01}} << "lineEdit_KPTM" << "300";
        QTest::newRow("width") << Bytes{{6, 7}, {16, 0x20}, {17, 0x03}} << "lineEdit_XSIZE" << "800";
        // The same byte 20 is left out for chip 7 and shown for chip 200.
        QTest::newRow("porch chip 7") << Bytes{{6, 7}, {20, 9}} << "lineEdit_VBPD" << "";
        QTest::newRow("porch chip 200") << Bytes{{6, 200}, {20, 9}} << "lineEdit_VBPD" << "9";
        QTest::newRow("porch chip 10") << Bytes{{6, 10}, {30, 4}} << "lineEdit_HSPW" << "4";
        QTest::newRow("needle type") << Bytes{} << "comboBox_NdlDType" << "aRGB4444";
        QTest::newRow("languages") << Bytes{{65, 3}} << "lineEdit_LangueNum" << "3";
        // clang-format on
    }
    void fields()
    {
        QFETCH(Bytes, block);
        QFETCH(QString, object);
        QFETCH(QString, text);
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith(block));
        QWidget *w = dialog.findChild<QWidget *>(object);
        QVERIFY(w);
        // Rows may name only combo boxes and line edits: whatever is not a combo box is taken for
        // a line edit.
        if (auto *box = qobject_cast<QComboBox *>(w)) QCOMPARE(box->currentText(), text);
        else QCOMPARE(qobject_cast<QLineEdit *>(w)->text(), text);
    }

    // The list runs from page 0 to the start page, which is selected: 12 gives 13 entries. The
    // second image must leave one entry, which shows that the list is rebuilt and not appended to.
    void startPageList()
    {
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith({{56, 12}}));
        QComboBox *box = child<QComboBox>(dialog, "comboBox_SPage");
        QCOMPARE(box->count(), 13);
        QCOMPARE(box->itemText(0), QString("Page0000"));
        QCOMPARE(box->currentText(), QString("Page0012"));
        showImage(dialog, imageWith({}));
        QCOMPARE(box->count(), 1);
    }

    // The 3 + 3 + 5 set bits match the eleven boxes named. They are set together, so this does not
    // tell which bit belongs to which box. UserByte stays checked even for a block of zeros.
    void checkBoxesFollowTheBits()
    {
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith({{9, 0x07}, {10, 0x07}, {15, 0x1F}}));
        for (const char *name :
             {"checkBox_AutoBL", "checkBox_KeyBeep", "checkBox_InitVar", "checkBox_ModbusM", "checkBox_NoFB",
              "checkBox_NoCRC", "checkBox_PCLK", "checkBox_HSYNC", "checkBox_VSYNC", "checkBox_DE", "checkBox_BGR"})
            QVERIFY2(child<QCheckBox>(dialog, name)->isChecked(), name);
        QCOMPARE(noCrcFlag, 1);
        showImage(dialog, imageWith({}));
        QVERIFY(!child<QCheckBox>(dialog, "checkBox_NoCRC")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "checkBox_PCLK")->isChecked());
        QCOMPARE(noCrcFlag, 0);
        QVERIFY(!child<QCheckBox>(dialog, "checkBox_GBKCode")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "checkBox_UserByte")->isChecked());
    }

    // The global holds the two header bytes as bare hex digits, without the 0x and comma of the
    // line edit.
    void commandHeader()
    {
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith({{12, 0x5A}, {13, 0xA5}}));
        QCOMPARE(commandHeaderHex, QString("5AA5"));
    }

    // A good image fills the dialog first, so that the empty widgets after the failing one prove
    // clearing and not just a fresh dialog.
    void failingImageEmptiesIt()
    {
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith({{6, 3}, {10, 0x04}, {12, 0x5A}, {13, 0xA5}, {16, 0x20}, {17, 3}}));
        QVERIFY(!child<QLineEdit>(dialog, "lineEdit_XSIZE")->text().isEmpty());
        showImage(dialog, imageWith({{6, 3}}), 1);
        for (QComboBox *b : dialog.findChildren<QComboBox *>()) QCOMPARE(b->count(), 0);
        for (QLineEdit *e : dialog.findChildren<QLineEdit *>()) QVERIFY(e->text().isEmpty());
        QVERIFY(!child<QCheckBox>(dialog, "checkBox_NoCRC")->isChecked());
        QVERIFY(commandHeaderHex.isEmpty());
        QCOMPARE(noCrcFlag, 0);
    }

    // An image of 1,024 bytes leaves the widgets as the image before filled them, here VX-930, but
    // the command header is emptied all the same.
    void smallImageChangesNothing()
    {
        Dialogsettinginformation dialog;
        showImage(dialog, imageWith({{6, 3}, {12, 0x5A}, {13, 0xA5}}));
        QByteArray small = imageWith({{6, 10}}).left(1024);
        showImage(dialog, small);
        QCOMPARE(child<QComboBox>(dialog, "comboBox_ICType")->currentText(), QString("VX-930"));
        QVERIFY(commandHeaderHex.isEmpty());
    }

    // The combo boxes have no entries until an image is shown, not even those with fixed choices
    // such as parity.
    void beforeAnyImageItIsEmpty()
    {
        Dialogsettinginformation dialog;
        for (QComboBox *b : dialog.findChildren<QComboBox *>()) QCOMPARE(b->count(), 0);
        for (QLineEdit *e : dialog.findChildren<QLineEdit *>()) QVERIFY(e->text().isEmpty());
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
