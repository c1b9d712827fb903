/*
 * Tests how a project's settings file is written from, and read back into, a DialogProjectSetting
 * form under the Plantor and Tervain editions. Most tests use a single demo.ini in a temporary
 * folder: a form is saved there, or hand-made lines are put there, and the reader then fills a
 * form whose widgets are compared by object name. The globals edition, compileDateTime and
 * flashBlockKB steer these calls or are set by them, so init() has to reset them and delete the
 * file before each run. Other tests cover path derivation, logging, failed writes and the two
 * readers that need no form.
 */
#include "foundation/edition.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextCodec>
#include <QtTest>

namespace {

// Every setting the dialog holds, by object name.
QMap<QString, QString> formState(const DialogProjectSetting &dialog)
{
    QMap<QString, QString> state;
    // The search is recursive, so it also finds line edits that Qt builds inside its own widgets.
    // Those carry names starting with qt_ and hold no setting of their own, so they are left out
    // along with unnamed ones.
    for (const QLineEdit *e : dialog.findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_")) state[e->objectName()] = e->text();
    // Combo boxes are compared by index, not by text, because the index is what the tests expect
    // back. Two forms therefore match only if their lists were filled alike.
    for (const QComboBox *c : dialog.findChildren<QComboBox *>())
        state[c->objectName()] = QString::number(c->currentIndex());
    for (const QCheckBox *b : dialog.findChildren<QCheckBox *>()) state[b->objectName()] = b->isChecked() ? "1" : "0";
    return state;
}

// Names whose values differ, for a readable failure.
QStringList differences(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QStringList out;
    // The first pass reports changed values and names missing from b; the second adds the names
    // only b has. A volume of 3 against 9 gives "lineEdit_Volume: 3 / 9".
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key(), "<none>") != it.value())
            out << it.key() + ": " + it.value() + " / " + b.value(it.key(), "<none>");
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) out << it.key() + ": <none> / " + it.value();
    return out;
}

// Fills the start page list with Page0000, Page0001 and so on, the number padded to four digits. A
// form needs this before a start page is selected or read, since an index past the end of the list
// is refused.
void fillStartPages(DialogProjectSetting &dialog, int count)
{
    dialog.ui->comboBox_SPage->clear();
    for (int i = 0; i < count; ++i) dialog.ui->comboBox_SPage->addItem(QString("Page%1").arg(i, 4, 10, QChar('0')));
}

// The keys in the order the Plantor edition writes them, one per line. The blank after the colon
// is part of the format and differs from key to key ("Volume:" but "XSIZE: "), so it must be kept
// exactly. The older edition's file is checked against the front part of the same list, which
// makes the position of "ByteSwap: " matter as well.
const QStringList plantorKeys = {"UserID: ",
                                 "UserVer: ",
                                 "SupplierID: ",
                                 "SupplierVer: ",
                                 "Baudrate: ",
                                 "EOCheck: ",
                                 "Modbus: ",
                                 "NoFeedBack: ",
                                 "NoCRC: ",
                                 "StartByte: ",
                                 "DevAddr: ",
                                 "DevNum: ",
                                 "930Type: ",
                                 "XSIZE: ",
                                 "YSIZE: ",
                                 "VBPD: ",
                                 "VFPD: ",
                                 "VSPW: ",
                                 "HBPD: ",
                                 "HFPD: ",
                                 "HSPW: ",
                                 "PCLKRISING: ",
                                 "HSYNCPolarity: ",
                                 "VSYNCPolarity: ",
                                 "DEPolarity: ",
                                 "RGBSequence: ",
                                 "ColorDepth: ",
                                 "Rotate: ",
                                 "FlashType: ",
                                 "FlashSize: ",
                                 "AutoBL: ",
                                 "BLON:",
                                 "BLSP:",
                                 "KPTM:",
                                 "KeyBeep: ",
                                 "InitVar: ",
                                 "StartPage:",
                                 "Volume:",
                                 "GBKCode: ",
                                 "PIMGZip: ",
                                 "NDLDType:",
                                 "LanguageNum:",
                                 "ByteSwap: ",
                                 "GeData:",
                                 "aRGB_Png: ",
                                 "Compilation_Time_Index: ",
                                 "compileDateTime:",
                                 "RGB8565: "};

} // namespace

// The temporary folder lives as long as the test object, so a file left by one test is still there
// for the next unless init() removes it. The tests never create demo.uiprj; only its path is used,
// to derive that of demo.ini.
class TestProjectIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString projectFile() const { return dir.filePath("demo.uiprj"); }
    QString iniFile() const { return dir.filePath("demo.ini"); }

    // Reads a settings file made of the given lines (between the [INFO] lines).
    void readLines(DialogProjectSetting &dialog, const QStringList &lines, QCheckBox *timeCheck = nullptr)
    {
        // Uses a byte order mark and CRLF line ends, whereas the writer ends lines with a bare LF,
        // so the reader is exercised with both. A failing QVERIFY here leaves only this helper;
        // the calling test goes on.
        QVERIFY(writeFileBytes(iniFile(), "\xEF\xBB\xBF[INFO]\r\n" + lines.join("\r\n").toUtf8() + "\r\n[INFO]"));
        readProjectIni(projectFile(), dialog, timeCheck);
    }

private slots:
    // QtTest calls this before every test function and before every data row. The invalid time and
    // the block size 0 serve as "not set" marks that later checks rely on. What a read keeps of a
    // file can shape a later write, as olderEditionKeepsTheNewerFile shows, so that is dropped
    // too.
    void init()
    {
        edition = Edition::Plantor;
        compileDateTime = QDateTime();
        flashBlockKB = 0;
        QFile::remove(iniFile());
        forgetOpenedProjectSettings();
    }
    // Runs even when a check fails and the test returns early, so a test that switches to Tervain
    // can't leave that edition behind.
    void cleanup() { edition = Edition::Plantor; }

    // An empty expected path means that the project path is refused. Only a suffix at the very end
    // counts, in either case, and it needs a name before it: "/p/Demo.UIPRJ" gives "/p/Demo.ini",
    // but "/p/.uiprj" gives nothing. A folder whose name holds the suffix has to stay as it is.
    void settingsPath_data()
    {
        // clang-format off
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("settings");
        QTest::newRow("plain") << "D:/work/demo.uiprj" << "D:/work/demo.ini";
        QTest::newRow("folder holds the suffix") << "/p/x.uiprj/demo.uiprj" << "/p/x.uiprj/demo.ini";
        QTest::newRow("upper case") << "/p/Demo.UIPRJ" << "/p/Demo.ini";
        QTest::newRow("suffix inside the name") << "/p/a.uiprj.bak" << "";
        QTest::newRow("other suffix") << "/p/demo.txt" << "";
        QTest::newRow("bare suffix") << "/p/.uiprj" << "";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void settingsPath()
    {
        QFETCH(QString, project);
        QFETCH(QString, settings);
        QCOMPARE(projectSettingsPath(project), settings);
    }

    // Saves an untouched form and checks the frame, the key order and some default values of the
    // file.
    void writtenLayout()
    {
        DialogProjectSetting dialog;
        QCheckBox timeCheck;
        QVERIFY(writeProjectIni(projectFile(), dialog, &timeCheck, false));
        const QByteArray bytes = readFileBytes(iniFile());
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF[INFO]\n"));
        QVERIFY(bytes.endsWith("\n[INFO]"));
        // Skips the three bytes of the byte order mark. What remains is one line per key plus the
        // opening and closing [INFO], hence the 2 added to the size: 48 keys make 50 lines. Key i
        // stands on line i + 1.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split('\n');
        QCOMPARE(lines.size(), plantorKeys.size() + 2);
        for (int i = 0; i < plantorKeys.size(); ++i)
            QVERIFY2(lines.at(i + 1).startsWith(plantorKeys.at(i)), qPrintable(lines.at(i + 1)));
        QVERIFY(lines.contains("Modbus: 0"));
        QVERIFY(lines.contains("ByteSwap: 1"));
        QVERIFY(lines.contains("XSIZE: 320"));
        // The stored number runs opposite to the combo box index: 0 in the file is entry 1 in the
        // list, and 1 is entry 0.
        QVERIFY(lines.contains("FlashType: 0")); // NorFlash
        // init() left the time invalid, so the write itself must have set it, and the line in the
        // file has to carry that same time.
        QVERIFY(compileDateTime.isValid());
        QVERIFY(lines.contains("compileDateTime:" + compileDateTime.toString("yyyy-MM-dd hh:mm:ss")));
    }

    // The older edition's file stops after ByteSwap, so it has 43 keys and 45 lines. It is also
    // written without a check box for the compilation time, which the writer has to accept as a
    // null pointer.
    void writtenLayoutOlderEdition()
    {
        edition = Edition::Tervain;
        DialogProjectSetting dialog;
        QVERIFY(writeProjectIni(projectFile(), dialog, nullptr, true));
        const QStringList lines = QString::fromUtf8(readFileBytes(iniFile()).mid(3)).split('\n');
        const QStringList keys = plantorKeys.mid(0, plantorKeys.indexOf("ByteSwap: ") + 1);
        QCOMPARE(lines.size(), keys.size() + 2);
        for (int i = 0; i < keys.size(); ++i) QVERIFY(lines.at(i + 1).startsWith(keys.at(i)));
        QCOMPARE(lines.last(), QString("[INFO]"));
        // The older edition always stores its own supplier version.
        QCOMPARE(lines.at(4), "SupplierVer: " + dialog.ui->lineEdit_VX_VER->text());
    }

    // The third argument of projectIniText chooses between the fixed V1.00 and the version held by
    // the form. The line breaks around the searched text make sure a whole line matches, not part
    // of a longer version.
    void fixedSupplierVersion()
    {
        DialogProjectSetting dialog;
        dialog.ui->lineEdit_VX_VER->setText("V9.99");
        QVERIFY(projectIniText(dialog, nullptr, true).contains("\nSupplierVer: V1.00\n"));
        QVERIFY(projectIniText(dialog, nullptr, false).contains("\nSupplierVer: V9.99\n"));
    }

    // A number field is stored as the number the reader takes from it, so
    // that the file of a reopened project, saved unchanged, is the same.
    void numberFieldsStoredAsRead_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("timing a VX-530 leaves blank") << "lineEdit_VBPD" << "" << "VBPD: 0";
        QTest::newRow("leading zero") << "lineEdit_XSIZE" << "0320" << "XSIZE: 320";
        QTest::newRow("empty volume") << "lineEdit_Volume" << "" << "Volume:0";
        QTest::newRow("plain number") << "lineEdit_HSPW" << "20" << "HSPW: 20";
        // clang-format on
    }
    // Saves the field, reopens the file in a second form and saves again. The first write already
    // has to normalise the text, for example "0320" to 320; otherwise the second file would differ
    // from the first.
    void numberFieldsStoredAsRead()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, line);
        DialogProjectSetting dialog;
        // The name in the data row must match the object name exactly, since findChild returns
        // null for an unknown one and the result is used at once.
        dialog.findChild<QLineEdit *>(field)->setText(text);
        QVERIFY(writeProjectIni(projectFile(), dialog, nullptr, false));
        const QByteArray written = readFileBytes(iniFile());
        QVERIFY2(QString::fromUtf8(written).split('\n').contains(line), written.constData());
        DialogProjectSetting reopened;
        readProjectIni(projectFile(), reopened, nullptr);
        QVERIFY(writeProjectIni(projectFile(), reopened, nullptr, false));
        // Compares the whole file, the compileDateTime line included, and not just the field under
        // test.
        QCOMPARE(readFileBytes(iniFile()), written);
    }

    // The chip is given as its index in the combo box, which is also the number stored after
    // "930Type: ".
    void roundTrip_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::newRow("VX-530") << 10;
        QTest::newRow("VX-610") << 12;
        QTest::newRow("VX-930") << 3;
        // clang-format on
    }
    // Saves a form with many changed settings, reads it into a fresh one and compares every named
    // widget. A setting added to the dialog is thereby compared too, but it is only really tested
    // if it is given a value other than its default here.
    void roundTrip()
    {
        QFETCH(int, chip);
        DialogProjectSetting written;
        QCheckBox writtenTime;
        fillStartPages(written, 3);
        Ui_DialogProjectSetting &w = *written.ui;
        // The chip comes first because it decides which other widgets are enabled, and the
        // isEnabled() checks further down depend on that.
        w.comboBox_ICType->setCurrentIndex(chip);
        w.lineEdit_USER_KEY->setText("0x00C0FFEE");
        w.lineEdit_UserVER->setText("V2.01");
        w.comboBox_BAUD->setCurrentIndex(7);
        w.comboBox_EOCheck->setCurrentIndex(2);
        w.checkBox_ModbusM->setChecked(true);
        w.checkBox_NoFB->setChecked(true);
        w.checkBox_NoCRC->setChecked(true);
        w.lineEdit_StartBytes->setText("0xAA,0x55");
        w.lineEdit_DevAddr->setText("0x3F");
        w.lineEdit_XSIZE->setText("800");
        w.lineEdit_YSIZE->setText("480");
        // Panel timings, the colour interface and the flash type are set only for the VX-930. On a
        // VX-530 the reader leaves ColorDepth and FlashType without effect, so values set there
        // would not come back.
        if (chip == 3) {
            w.lineEdit_VBPD->setText("21");
            w.lineEdit_VFPD->setText("13");
            w.lineEdit_VSPW->setText("4");
            w.lineEdit_HBPD->setText("141");
            w.lineEdit_HFPD->setText("161");
            w.lineEdit_HSPW->setText("21");
            w.checkBox_PCLK->setChecked(false);
            w.checkBox_BGR->setChecked(true);
            w.comboBox_RGBIF->setCurrentIndex(1);
            w.comboBox_FalshType->setCurrentIndex(0);
        }
        w.comboBox_Rotate->setCurrentIndex(3);
        w.comboBox_FlhSize->setCurrentIndex(6);
        w.checkBox_AutoBL->setChecked(true);
        w.lineEdit_BLON->setText("50");
        w.lineEdit_BLSP->setText("7");
        w.lineEdit_KPTM->setText("30");
        w.checkBox_KeyBeep->setChecked(true);
        w.checkBoxInitVar->setChecked(false);
        w.comboBox_SPage->setCurrentIndex(2);
        w.lineEdit_Volume->setText("16");
        w.checkBox_GBKCode->setChecked(false);
        if (w.checkBox_PageImageZip->isEnabled()) w.checkBox_PageImageZip->setChecked(true);
        w.comboBox_NdlDType->setCurrentIndex(1);
        w.lineEdit_LangueNum->setText("3");
        if (w.checkBox_ByteSwap->isEnabled()) w.checkBox_ByteSwap->setChecked(false);
        w.lineEdit_GeData->setText("70");
        w.checkBox_aRGB_Png->setChecked(false);
        writtenTime.setChecked(true);
        w.checkBox_rgb8565->setChecked(true);
        // A time in whole seconds, because the stored stamp has no smaller unit and the comparison
        // after reading is exact.
        compileDateTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        QVERIFY(writeProjectIni(projectFile(), written, &writtenTime, false));

        // Cleared so that the time checked at the end can only come from the file.
        compileDateTime = QDateTime();
        DialogProjectSetting read;
        QCheckBox readTime;
        fillStartPages(read, 3);
        // A key that differs from the one in the saved form shows whether the reader touches this
        // field. It must survive the read.
        read.ui->lineEdit_VX_KEY->setText("0x0BADF00D");
        LogCapture log;
        readProjectIni(projectFile(), read, &readTime);
        // A successful read logs exactly two lines, the settings path and then the encoding it
        // found.
        QCOMPARE(log.lines, QStringList({iniFile(), "codeType=UTF-8"}));

        QMap<QString, QString> expected = formState(written);
        QMap<QString, QString> actual = formState(read);
        expected.remove("lineEdit_VX_KEY");
        expected.remove("lineEdit_VX_VER");
        // Blank (unused) timing fields are stored empty and read back as the number 0.
        for (const char *timing :
             {"lineEdit_HBPD", "lineEdit_HFPD", "lineEdit_HSPW", "lineEdit_VBPD", "lineEdit_VFPD", "lineEdit_VSPW"})
            if (expected.value(timing).isEmpty()) expected[timing] = "0";
        // take() also removes the entry, so the key, which differs between the forms on purpose,
        // stays out of the comparison below.
        QCOMPARE(actual.take("lineEdit_VX_KEY"), QString("0x0BADF00D")); // never taken from the file
        actual.remove("lineEdit_VX_VER");
        QCOMPARE(differences(actual, expected).join(" | "), QString());
        QCOMPARE(readTime.isChecked(), true);
        QCOMPARE(compileDateTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // The GBK box was saved unchecked, which the reader turns into a block size of 128.
        QCOMPARE(flashBlockKB, 128);
    }

    // Compares whole forms even though this edition stores fewer keys. That works because the
    // settings it doesn't store, such as GeData, are left at their defaults in both forms.
    void roundTripOlderEdition()
    {
        edition = Edition::Tervain;
        DialogProjectSetting written;
        fillStartPages(written, 2);
        // Entry 4 is a chip for which the page image box is enabled in this edition; with entry 5
        // it would be disabled.
        written.ui->comboBox_ICType->setCurrentIndex(4);
        // A user ID with hex letters survives the round trip in both editions.
        written.ui->lineEdit_USER_KEY->setText("0x56583A5F");
        written.ui->lineEdit_XSIZE->setText("1024");
        written.ui->checkBox_PageImageZip->setChecked(true);
        written.ui->comboBox_SPage->setCurrentIndex(1);
        QVERIFY(writeProjectIni(projectFile(), written, nullptr, false));
        DialogProjectSetting read;
        fillStartPages(read, 2);
        flashBlockKB = 0;
        readProjectIni(projectFile(), read, nullptr);
        QMap<QString, QString> expected = formState(written);
        QMap<QString, QString> actual = formState(read);
        for (const char *hidden : {"lineEdit_VX_KEY", "lineEdit_VX_VER"}) {
            expected.remove(hidden);
            actual.remove(hidden);
        }
        QCOMPARE(differences(actual, expected).join(" | "), QString());
        QCOMPARE(flashBlockKB, 0); // the older edition leaves it to the compile
    }

    // Each row gives the lines of a file, the widget to look at and the value it must have after
    // reading. An empty expected value stands for "unchanged by the read".
    void fallbacks_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // A number past the list selects a default entry, which differs from key to key: 4 for the
        // baud rate, 3 for the chip and 0 for the others tested here. Baud rate 9 is still within
        // the list.
        QTest::newRow("Baudrate 12") << QStringList{"Baudrate: 12"} << "comboBox_BAUD" << "4";
        QTest::newRow("Baudrate 9") << QStringList{"Baudrate: 9"} << "comboBox_BAUD" << "9";
        QTest::newRow("EOCheck 3") << QStringList{"EOCheck: 3"} << "comboBox_EOCheck" << "0";
        QTest::newRow("Rotate 7") << QStringList{"Rotate: 7"} << "comboBox_Rotate" << "0";
        QTest::newRow("FlashSize 9") << QStringList{"FlashSize: 9"} << "comboBox_FlhSize" << "0";
        QTest::newRow("930Type 20") << QStringList{"930Type: 20"} << "comboBox_ICType" << "3";
        // Reading stops at the slash, so a number in the remark can't get into the value.
        QTest::newRow("XSIZE remark") << QStringList{"XSIZE: 800/remark 1024"} << "lineEdit_XSIZE" << "800";
        // DevNum takes no hex notation, so the text gives 1. UserID is the reverse: it needs the
        // 0x prefix, becomes zero without it, and is padded to eight digits.
        QTest::newRow("DevNum hex") << QStringList{"DevNum: 0x1F"} << "lineEdit_DevNum" << "1";
        QTest::newRow("UserID digits only") << QStringList{"UserID: 12345678"} << "lineEdit_USER_KEY" << "0x00000000";
        QTest::newRow("UserID hex") << QStringList{"UserID: 0x1A2B"} << "lineEdit_USER_KEY" << "0x00001A2B";
        QTest::newRow("DevAddr") << QStringList{"DevAddr: 0x5"} << "lineEdit_DevAddr" << "0x05";
        QTest::newRow("UserVer blanks") << QStringList{"UserVer:  V 3.1 "} << "lineEdit_UserVER" << "V3.1";
        // Of two lines with the same key the first counts. The key is looked for anywhere in the
        // line, so a leading # does not disable it.
        QTest::newRow("first line wins") << QStringList{"Volume: 3", "Volume: 9"} << "lineEdit_Volume" << "3";
        QTest::newRow("key anywhere") << QStringList{"#Volume: 4"} << "lineEdit_Volume" << "4";
        // 32 is the highest number of languages accepted; 33 falls back to 1.
        QTest::newRow("LanguageNum 33") << QStringList{"LanguageNum:33"} << "lineEdit_LangueNum" << "1";
        QTest::newRow("LanguageNum 32") << QStringList{"LanguageNum:32"} << "lineEdit_LangueNum" << "32";
        QTest::newRow("GeData 0") << QStringList{"GeData:0"} << "lineEdit_GeData" << "50";
        QTest::newRow("NDLDType 2") << QStringList{"NDLDType:2"} << "comboBox_NdlDType" << "0";
        QTest::newRow("flag 2 unchecks") << QStringList{"InitVar: 2"} << "checkBoxInitVar" << "0";
        // A missing key is not handled the same way for every flag: GBKCode and ByteSwap are
        // unchecked, while InitVar keeps its state.
        QTest::newRow("no GBKCode unchecks") << QStringList{} << "checkBox_GBKCode" << "0";
        QTest::newRow("no ByteSwap unchecks") << QStringList{} << "checkBox_ByteSwap" << "0";
        QTest::newRow("no InitVar keeps") << QStringList{} << "checkBoxInitVar" << "1";
        // ColorDepth and FlashType take effect according to the chip in the same file, so these
        // rows set 930Type as well.
        QTest::newRow("ColorDepth 1 on VX-530") << QStringList{"930Type: 10", "ColorDepth: 1"} << "comboBox_RGBIF" << "0";
        QTest::newRow("ColorDepth 1 on VX-930") << QStringList{"930Type: 3", "ColorDepth: 1"} << "comboBox_RGBIF" << "1";
        QTest::newRow("FlashType on VX-530") << QStringList{"930Type: 10", "FlashType: 1"} << "comboBox_FalshType" << "";
        QTest::newRow("FlashType 1 on VX-930") << QStringList{"930Type: 3", "FlashType: 1"} << "comboBox_FalshType" << "0";
        QTest::newRow("FlashType 0 on VX-930") << QStringList{"930Type: 3", "FlashType: 0"} << "comboBox_FalshType" << "1";
        QTest::newRow("SupplierID not read") << QStringList{"SupplierID: 0x11111111"} << "lineEdit_VX_KEY" << "";
        // clang-format on
    }
    void fallbacks()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        DialogProjectSetting dialog;
        // The value has to be taken before the read to stand for "unchanged". As a result, no row
        // can ask for an empty text as such.
        if (expected.isEmpty()) expected = formState(dialog).value(field);
        readLines(dialog, lines);
        QCOMPARE(formState(dialog).value(field), expected);
    }

    // Runs several files through one form under the older edition. Keys known only to the newer
    // edition must have no effect, and values outside this edition's own lists must fall back.
    void olderEditionReader()
    {
        edition = Edition::Tervain;
        DialogProjectSetting dialog;
        // The chip list is shorter here: 9 falls back to entry 3, while 4 and 5 are taken.
        readLines(dialog, {"930Type: 9"});
        QCOMPARE(dialog.ui->comboBox_ICType->currentIndex(), 3);
        readLines(dialog, {"930Type: 4", "FlashType: 1", "PIMGZip: 1", "GeData:77", "RGB8565: 1",
                           "compileDateTime:", "GBKCode: 1", "UserID: 0x1A"});
        QCOMPARE(dialog.ui->comboBox_FalshType->currentIndex(), 0); // applied whatever the chip
        QVERIFY(dialog.ui->checkBox_PageImageZip->isEnabled());
        QVERIFY(dialog.ui->checkBox_PageImageZip->isChecked());
        QCOMPARE(dialog.ui->lineEdit_GeData->text(), QString("50"));
        QVERIFY(!dialog.ui->checkBox_rgb8565->isChecked());
        // In the Plantor edition the empty stamp would mean the current time and "GBKCode: 1"
        // would set the block size to 256. Here both globals must stay as init() left them.
        QVERIFY(!compileDateTime.isValid());
        QCOMPARE(flashBlockKB, 0);
        QCOMPARE(dialog.ui->lineEdit_USER_KEY->text(), QString("0x0000001A")); // hex letters are kept
        readLines(dialog, {"930Type: 5", "PIMGZip: 1"});
        QVERIFY(!dialog.ui->checkBox_PageImageZip->isEnabled());
        QVERIFY(dialog.ui->checkBox_PageImageZip->isChecked()); // the key is read after the chip
    }

    // The older edition saves a newer edition's settings file as it was: the
    // keys it does not know, the chip beyond its list and the supplier fields
    // it never reads. What the designer changes is written, and nothing else.
    void olderEditionKeepsTheNewerFile()
    {
        // Written straight from a settings object while the edition is still Plantor, so the file
        // holds keys and a chip that the older edition can't show in its form.
        ProjectSettings newer;
        newer.chipPosition = 11;
        newer.userId = "0x1A2B3C4D";
        newer.supplierVersion = "V1.07";
        newer.pageImageZip = true;
        newer.gestureData = "77";
        newer.argbPng = false;
        newer.rgb8565 = true;
        newer.compilationTimeIndex = true;
        newer.compileDateTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        QVERIFY(writeProjectSettings(projectFile(), newer, false));
        const QByteArray written = readFileBytes(iniFile());

        edition = Edition::Tervain;
        DialogProjectSetting dialog;
        QCheckBox timeCheck;
        readProjectIni(projectFile(), dialog, &timeCheck);
        // The form shows entry 3 although the file says 11. Saving the form's own value would lose
        // the chip, so an entry the user has not changed must be written as it was in the file.
        QCOMPARE(dialog.ui->comboBox_ICType->currentIndex(), 3);
        // The question whether a save would change the file has to agree with what the save then
        // does, both before and after the edit below.
        QVERIFY(!projectIniWouldChange(projectFile(), dialog, &timeCheck, false));
        QVERIFY(writeProjectIni(projectFile(), dialog, &timeCheck, false));
        QCOMPARE(QString::fromUtf8(readFileBytes(iniFile())), QString::fromUtf8(written));

        dialog.ui->comboBox_BAUD->setCurrentIndex(7);
        QVERIFY(projectIniWouldChange(projectFile(), dialog, &timeCheck, false));
        QVERIFY(writeProjectIni(projectFile(), dialog, &timeCheck, false));
        const QStringList before = QString::fromUtf8(written).split('\n');
        const QStringList after = QString::fromUtf8(readFileBytes(iniFile())).split('\n');
        QCOMPARE(after.size(), before.size());
        // Only the baud rate line may differ. Even the compile stamp keeps its old value.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), before.at(i).startsWith("Baudrate: ") ? QString("Baudrate: 7") : before.at(i));

        // Another project's file is written from the dialog alone.
        QTemporaryDir other;
        // What was kept from the first file must not leak into another path. Here the chip is the
        // 3 shown in the form, and the newer edition's keys are absent.
        const QString otherProject = other.filePath("other.uiprj");
        QVERIFY(writeProjectIni(otherProject, dialog, &timeCheck, false));
        const QString otherText = QString::fromUtf8(readFileBytes(other.filePath("other.ini")));
        QVERIFY(otherText.contains("\n930Type: 3\n"));
        QVERIFY(!otherText.contains("GeData"));
    }

    // The list has three pages, so 2 is the last valid index and 3 is one too many.
    void startPage_data()
    {
        // clang-format off
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("last entry") << 2 << 2 << false;
        QTest::newRow("past the list") << 3 << 1 << true;
        // clang-format on
    }
    void startPage()
    {
        QFETCH(int, value);
        QFETCH(int, selected);
        QFETCH(bool, warned);
        DialogProjectSetting dialog;
        fillStartPages(dialog, 3);
        // Starting from entry 1 tells a kept selection apart from one reset to 0.
        dialog.ui->comboBox_SPage->setCurrentIndex(1);
        ScriptedPrompts prompts;
        readLines(dialog, {"StartPage:" + QString::number(value)});
        QCOMPARE(dialog.ui->comboBox_SPage->currentIndex(), selected);
        QCOMPARE(prompts.messages.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(prompts.messages.first().title, QString("Warning"));
            QVERIFY(
                prompts.messages.first().text.contains("Start page from uiprj ini file is over than the max page id"));
        }
    }

    // Without the GBKCode key the block size stays at 64, although the box itself is unchecked.
    // With the key, 1 gives 256 and 0 gives 128.
    void gbkCodeSetsBlockSize()
    {
        DialogProjectSetting dialog;
        flashBlockKB = 64;
        readLines(dialog, {});
        QCOMPARE(flashBlockKB, 64);
        readLines(dialog, {"GBKCode: 1"});
        QCOMPARE(flashBlockKB, 256);
        QVERIFY(dialog.ui->checkBox_GBKCode->isChecked());
        readLines(dialog, {"GBKCode: 0"});
        QCOMPARE(flashBlockKB, 128);
    }

    // Modbus belongs to the flags that keep their state when the key is missing, unlike GBKCode
    // and ByteSwap.
    void modbusKeptWhenMissing()
    {
        DialogProjectSetting dialog;
        dialog.ui->checkBox_ModbusM->setChecked(true);
        readLines(dialog, {"Baudrate: 1"});
        QVERIFY(dialog.ui->checkBox_ModbusM->isChecked());
    }

    void emptyCompileTimeIsNow()
    {
        DialogProjectSetting dialog;
        // One second of slack, so that a time cut down to whole seconds still passes the
        // comparison.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        readLines(dialog, {"compileDateTime:"});
        QVERIFY(compileDateTime.isValid());
        QVERIFY(compileDateTime >= before);
        const QString stamp = compileDateTime.toString("yyyy-MM-dd hh:mm:ss");
        // Writing must use the time set by the read and not take a new one.
        QVERIFY(projectIniText(dialog, nullptr, false).contains("\ncompileDateTime:" + stamp + "\n"));
        // A stamp that can't be parsed replaces the valid time from the previous read with an
        // invalid one.
        readLines(dialog, {"compileDateTime:yesterday"});
        QVERIFY(!compileDateTime.isValid());
        // Only a rest with nothing at all in it means now; blanks are part of the stamp.
        readLines(dialog, {"compileDateTime: "});
        QVERIFY(!compileDateTime.isValid());
        readLines(dialog, {"compileDateTime:2024-05-06 07:08:09"});
        QCOMPARE(compileDateTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // A single blank before a correct stamp already makes it unreadable.
        readLines(dialog, {"compileDateTime: 2024-05-06 07:08:09"});
        QVERIFY(!compileDateTime.isValid());
    }

    void gbkReadsLikeUtf8()
    {
        // The remark after the slash holds Chinese characters, whose bytes differ between UTF-8
        // and GBK, so the reader has to tell the encodings apart. The GBK file also has no byte
        // order mark.
        const QStringList lines = {"UserVer: V1.02", QString::fromUtf8("XSIZE: 480 /\xE5\xAE\xBD\xE5\xBA\xA6"),
                                   "Baudrate: 2"};
        DialogProjectSetting fromUtf8;
        readLines(fromUtf8, lines);
        DialogProjectSetting fromGbk;
        QVERIFY(writeFileBytes(
            iniFile(), QTextCodec::codecForName("GBK")->fromUnicode("[INFO]\r\n" + lines.join("\r\n") + "\r\n[INFO]")));
        LogCapture log;
        readProjectIni(projectFile(), fromGbk, nullptr);
        QVERIFY(log.lines.contains("codeType=GBK"));
        QCOMPARE(formState(fromGbk), formState(fromUtf8));
        QCOMPARE(fromGbk.ui->lineEdit_XSIZE->text(), QString("480"));
    }

    // The path is logged before the file is opened, so a missing file gives two lines. An empty
    // project path ends the read before anything is logged.
    void missingFileKeepsForm()
    {
        DialogProjectSetting dialog;
        const QMap<QString, QString> before = formState(dialog);
        LogCapture log;
        readProjectIni(projectFile(), dialog, nullptr);
        QCOMPARE(log.lines, QStringList({iniFile(), "Can't open this file: " + iniFile()}));
        QCOMPARE(formState(dialog), before);
        log.lines.clear();
        readProjectIni(QString(), dialog, nullptr);
        QVERIFY(log.lines.isEmpty());
    }

    void supplierKeyNeverLogged()
    {
        DialogProjectSetting dialog;
        dialog.ui->lineEdit_VX_KEY->setText("0x7E57AB1E");
        LogCapture log;
        ScriptedPrompts prompts;
        QVERIFY(writeProjectIni(projectFile(), dialog, nullptr, false));
        // Shows that the key really is in the file, without which its absence from the log and the
        // messages would prove nothing.
        QVERIFY(readFileBytes(iniFile()).contains("\nSupplierID: 0x7E57AB1E\n")); // the stored format keeps it
        readProjectIni(projectFile(), dialog, nullptr);
        readProjectIniKey(projectFile());
        for (const QString &line : log.lines) QVERIFY(!line.contains("7E57AB1E", Qt::CaseInsensitive));
        for (const MessageBoxRequest &m : prompts.messages) QVERIFY(!m.text.contains("7E57AB1E"));
    }

    // Covers three refusals: a folder that doesn't exist, a path without the project suffix, and
    // an empty path. The first two each show one message, so the count reaches 2; the last one
    // fails silently.
    void failedWrites()
    {
        DialogProjectSetting dialog;
        ScriptedPrompts prompts;
        const QString blocked = dir.filePath("no/folder/demo.uiprj");
        QVERIFY(!writeProjectIni(blocked, dialog, nullptr, false));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("Fail to create " + dir.filePath("no/folder/demo.ini")));

        // A project path without the suffix would make the settings overwrite it.
        const QString odd = dir.filePath("demo.prj");
        QVERIFY(writeFileBytes(odd, "Page0000:a;b;c;\n"));
        QVERIFY(!writeProjectIni(odd, dialog, nullptr, false));
        QCOMPARE(readFileBytes(odd), QByteArray("Page0000:a;b;c;\n"));
        QCOMPARE(prompts.messages.size(), 2);

        prompts.messages.clear();
        QVERIFY(!writeProjectIni(QString(), dialog, nullptr, false));
        QVERIFY(prompts.messages.isEmpty());
    }

    // Chips 10, 11 and 12 are accepted. Any doubt counts as a refusal: a file without the key
    // fails, and with two lines the first decides.
    void chipCheck_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("VX-530") << QByteArray("[INFO]\n930Type: 10\n[INFO]") << true;
        QTest::newRow("VX-540") << QByteArray("930Type: 11\n") << true;
        QTest::newRow("VX-610") << QByteArray("\xEF\xBB\xBF[INFO]\r\n930Type: 12\r\n") << true;
        QTest::newRow("VX-930") << QByteArray("930Type: 3\n") << false;
        QTest::newRow("first line counts") << QByteArray("930Type: 3\n930Type: 10\n") << false;
        QTest::newRow("no key") << QByteArray("[INFO]\nXSIZE: 800\n[INFO]") << false;
        // clang-format on
    }
    void chipCheck()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QVERIFY(writeFileBytes(iniFile(), content));
        const QString path = projectFile();
        QCOMPARE(readProjectIniKey(path), accepted);
        QCOMPARE(path, projectFile());
    }

    // This check logs only the failure, whereas readProjectIni logs the path first.
    void chipCheckWithoutFile()
    {
        LogCapture log;
        QVERIFY(!readProjectIniKey(projectFile()));
        QCOMPARE(log.lines, QStringList{"Can't open this file: " + iniFile()});
        QVERIFY(!readProjectIniKey(QString()));
    }

    // The result is 0 for a missing file as well as for an empty path, so a caller can't tell
    // these from a stored 0. The key is matched as spelled here, hex is accepted (0x1F is 31), and
    // the first line wins.
    void formatKey()
    {
        QCOMPARE(readIniFormatKey(projectFile()), 0);
        QVERIFY(writeFileBytes(iniFile(), "[INFO]\nFarmat: 0x1F\nFarmat: 0x2\n"));
        QCOMPARE(readIniFormatKey(projectFile()), 0x1F);
        QCOMPARE(readIniFormatKey(QString()), 0);
    }
};

// The generated moc file has to be included because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestProjectIni)
#include "tst_projectini.moc"
