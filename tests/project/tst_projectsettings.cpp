/*
 * Checks that a ProjectSettings value stays the same on its way through the settings file, the
 * dialog and the config block. The tests walk the table projectSettingKeys, so most comparisons
 * cover a new key without being edited. A value that differs from the defaults in every key goes
 * in, and differences() names whatever comes out changed. Defaults depend on the global edition,
 * which must therefore be set before a ProjectSettings or a dialog is created. The build writes
 * its result into globals such as configBlock.
 */
#include "foundation/edition.h"
#include "project/configblock.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectini.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Lets Edition be used as a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(Edition)

namespace {

// Turns whichever member the row points to into text, so members of different types can be
// compared alike. One of the four pointers must be set: the last line uses stamp without testing
// it, and keyTable checks that rule.
QString memberText(const ProjectSettings &s, const ProjectSettingKey &k)
{
    const SettingMember &m = k.member;
    if (m.text) return s.*m.text;
    if (m.index) return QString::number(s.*m.index);
    if (m.flag) return s.*m.flag ? "1" : "0";
    return (s.*m.stamp).toString(Qt::ISODate);
}

// "key: a / b" for every row whose members differ, for a readable failure.
QString differences(const ProjectSettings &a, const ProjectSettings &b,
                    const SettingKeySet &rows = SettingKeySet().set())
{
    // An empty result means the values agree on the chosen rows, so callers compare it with an
    // empty QString.
    QStringList out;
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const ProjectSettingKey &k = projectSettingKeys[row];
        if (rows.test(size_t(row)) && memberText(a, k) != memberText(b, k))
            out << QString("%1 %2 / %3").arg(k.text, memberText(a, k), memberText(b, k));
    }
    return out.join(" | ");
}

// A value in which every key differs from the defaults of both editions, and
// which the reader takes back as it stands (VX-930 keeps its flash type in
// the newer edition, the older one keeps RGB888 under VX-970).
ProjectSettings everyKeyChanged()
{
    const ProjectSettings d;
    ProjectSettings s;
    s.userId = "0x00C0FFEE";
    s.userVersion = "V2.01";
    s.supplierId = "0x0BADF00D";
    s.supplierVersion = "V3.10";
    s.baudRate = 7;
    s.parity = 2;
    s.startBytes = "0xAA,0x55";
    s.deviceAddr = "0x3F";
    s.deviceNum = "2";
    // Must be a position that leaves the other values below valid, flash type and colour depth
    // above all, or the reader would change them.
    s.chipPosition = isOlderEdition() ? 5 : 3;
    s.xSize = "1024";
    s.ySize = "600";
    s.vbpd = "21";
    s.vfpd = "13";
    s.vspw = "4";
    s.hbpd = "141";
    s.hfpd = "161";
    s.hspw = "22";
    s.colorDepth = 1;
    s.rotation = 3;
    s.flashType = 0;
    s.flashSize = 6;
    s.backlightNormal = "50";
    s.backlightSleep = "7";
    s.holdTime = "30";
    // The third page, counted from 0. Callers have to offer at least three pages, hence the 3
    // passed to the reader and to fillStartPages().
    s.startPage = 2;
    s.volume = "16";
    s.needleDataType = 1;
    s.languageNum = "3";
    s.gestureData = "70";
    s.compileDateTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Flags are inverted by way of the table, so a new one is covered without a change here. A new
    // text, index or time has to be set by hand above, and everyKeyDiffers fails if that is
    // forgotten.
    for (const ProjectSettingKey &k : projectSettingKeys)
        if (k.member.flag) s.*k.member.flag = !(d.*k.member.flag);
    return s;
}

// Rows the older edition's file carries, or every row.
SettingKeySet rowsOfEdition()
{
    // A row is left out only when both conditions hold: the older edition is active and the key is
    // marked newerOnly.
    SettingKeySet rows;
    for (int row = 0; row < projectSettingKeyCount; ++row)
        rows.set(size_t(row), !(isOlderEdition() && projectSettingKeys[row].newerOnly));
    return rows;
}

// A fresh dialog lists fewer than three pages, so start page 2 could not be selected. The number
// is padded to four digits, giving for example "Page0002".
void fillStartPages(DialogProjectSetting &dialog, int count)
{
    dialog.ui->comboBox_SPage->clear();
    for (int i = 0; i < count; ++i) dialog.ui->comboBox_SPage->addItem(QString("Page%1").arg(i, 4, 10, QChar('0')));
}

} // namespace

class TestProjectSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The tests pass this path, while the settings themselves are in demo.ini beside it.
    QString projectFile() const { return dir.filePath("demo.uiprj"); }

private slots:
    // Removing the ini file keeps one test from reading what another has written.
    void init()
    {
        edition = Edition::Plantor;
        compileDateTime = QDateTime();
        flashBlockKB = 0;
        QFile::remove(dir.filePath("demo.ini"));
    }
    void cleanup() { init(); }

    // Row source shared by several tests. No test is called "editions", so Qt Test does not run it
    // by itself.
    void editions_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("ed");
        QTest::newRow("newer") << Edition::Plantor;
        QTest::newRow("older") << Edition::Tervain;
        // clang-format on
    }

    void defaultsAreAFreshDialog_data() { editions_data(); }
    void defaultsAreAFreshDialog()
    {
        QFETCH(Edition, ed);
        edition = ed;
        DialogProjectSetting dialog;
        // Compares by table row first, since that names the differing keys. The next check then
        // uses the type's own operator==.
        QCOMPARE(differences(dialog.settings(), ProjectSettings()), QString());
        QVERIFY(dialog.settings() == ProjectSettings());
    }

    void everyKeyDiffers_data() { editions_data(); }
    void everyKeyDiffers()
    {
        QFETCH(Edition, ed);
        edition = ed;
        const ProjectSettings changed = everyKeyChanged();
        const ProjectSettings defaults;
        for (const ProjectSettingKey &k : projectSettingKeys)
            QVERIFY2(memberText(changed, k) != memberText(defaults, k), k.text);
    }

    void fileRoundTrip_data() { editions_data(); }
    void fileRoundTrip()
    {
        QFETCH(Edition, ed);
        edition = ed;
        const ProjectSettings written = everyKeyChanged();
        ScriptedPrompts prompts;
        QVERIFY(writeProjectSettings(projectFile(), written, false));

        // Starts from the defaults, so a key the reader skips can be recognised by its default
        // value.
        ProjectSettings read;
        SettingKeySet found;
        LogCapture log;
        QVERIFY(readProjectSettings(projectFile(), &read, 3, &found));
        QVERIFY(prompts.messages.isEmpty());

        // Everything but the supplier fields comes back; what the edition's
        // file lacks keeps the value it had.
        SettingKeySet taken = rowsOfEdition();
        // The writer puts both supplier fields into the file but the reader does not take them
        // back, so they leave the expected set.
        for (const SettingMember m :
             {SettingMember(&ProjectSettings::supplierId), SettingMember(&ProjectSettings::supplierVersion)})
            taken.reset(size_t(settingKeyRow(m)));
        QCOMPARE(found, taken);
        QCOMPARE(differences(read, written, taken), QString());
        // The complement of the set: rows that were not read must still hold their defaults.
        QCOMPARE(differences(read, ProjectSettings(), ~taken), QString());
        // And the file it gives again is the same file.
        ProjectSettings again = written;
        QVERIFY(readProjectSettings(projectFile(), &again, 3));
        // The second read starts from the written value, so the supplier fields agree and the
        // whole text can be compared.
        QCOMPARE(projectSettingsText(again, false), projectSettingsText(written, false));
    }

    void dialogRoundTrip_data() { editions_data(); }
    void dialogRoundTrip()
    {
        QFETCH(Edition, ed);
        edition = ed;
        const ProjectSettings value = everyKeyChanged();
        DialogProjectSetting dialog;
        fillStartPages(dialog, 3);
        // The check box for the compilation time is not part of the dialog, so it is passed in
        // separately for setting and for reading.
        QCheckBox timeCheck;
        dialog.setSettings(value, &timeCheck);
        // setSettings() stores the time in the global variable, as the dialog has no field for it.
        QCOMPARE(compileDateTime, value.compileDateTime);
        QCOMPARE(timeCheck.isChecked(), value.compilationTimeIndex);
        QCOMPARE(dialog.ui->comboBox_ICType->currentIndex(), value.chipPosition);
        QCOMPARE(dialog.ui->lineEdit_HBPD->text(), QString("141"));
        QCOMPARE(differences(dialog.settings(&timeCheck), value), QString());

        // Back to the defaults: the chip's rules run first, then every field
        // takes the value's text, even the ones the chip leaves blank.
        dialog.setSettings(ProjectSettings(), &timeCheck);
        QCOMPARE(differences(dialog.settings(&timeCheck), ProjectSettings()), QString());
    }

    void setSettingsChangesOnlyTheGivenRows()
    {
        DialogProjectSetting dialog;
        ProjectSettings value = dialog.settings();
        value.volume = "3";
        // Changed in the value but not in the row set, so the list must stay at entry 4, its
        // default.
        value.baudRate = 0;
        SettingKeySet rows;
        rows.set(size_t(settingKeyRow(&ProjectSettings::volume)));
        dialog.setSettings(value, nullptr, rows);
        QCOMPARE(dialog.ui->lineEdit_Volume->text(), QString("3"));
        QCOMPARE(dialog.ui->comboBox_BAUD->currentIndex(), 4);
    }

    // The image builder's way: a value made in code, no dialog anywhere.
    void configBlockFromAValue()
    {
        ProjectSettings s;
        s.chipPosition = 3;
        s.flashType = 0;
        s.xSize = "800";
        s.ySize = "480";
        s.rotation = 1;
        s.baudRate = 9;
        s.startBytes = "0xAA,0x55";
        s.volume = "20";
        s.compileDateTime = QDateTime(QDate(2024, 5, 6), QTime(14, 30, 15));
        LogCapture log;
        // Fills the global block and the design size from the value alone.
        buildConfigBlock(s);
        QCOMPARE(log.lines, QStringList{"Get UI message"});
        QCOMPARE(int(configBlock[0]), 1);
        QCOMPARE(int(configBlock[6]), 3);
        QCOMPARE(int(configBlock[8]), 1);
        QCOMPARE(int(configBlock[11]), 9);
        QCOMPARE(int(configBlock[12]), 0xAA);
        QCOMPARE(int(configBlock[14]), 0x83);
        QCOMPARE(int(configBlock[63]), 16);
        // Rotation 1 is the 90 degree entry, so 800 x 480 becomes a design 480 wide and 800 high.
        QCOMPARE(designWidth, 480);
        QCOMPARE(designHeight, 800);
        QCOMPARE(int(padRowsToFour), 1);
    }

    void configBlockSameThroughTheDialog_data() { editions_data(); }
    void configBlockSameThroughTheDialog()
    {
        QFETCH(Edition, ed);
        edition = ed;
        const ProjectSettings value = everyKeyChanged();
        buildConfigBlock(value);
        const ConfigBlock direct = configBlock;
        DialogProjectSetting dialog;
        fillStartPages(dialog, 3);
        dialog.setSettings(value);
        // Cleared so that bytes left from the first build cannot make the comparison succeed.
        configBlock.fill(0);
        buildConfigBlock(dialog);
        // The older edition stamps the time of the build, which the check covers.
        const bool older = ed == Edition::Tervain;
        // The newer edition compares the whole block, the older one from byte 6 up to the
        // complement of the check.
        const int from = older ? 6 : 0, to = older ? configCheckComplementOffset : int(direct.size());
        QVERIFY(std::equal(direct.begin() + from, direct.begin() + to, configBlock.begin() + from));
    }

    void readerKeepsWhatTheFileLacks()
    {
        // Three keys, of which one is usable: start page 5 does not exist among three pages, and a
        // language number of 40 is refused without a message.
        QVERIFY(writeFileBytes(dir.filePath("demo.ini"), "[INFO]\nVolume:7\nStartPage:5\nLanguageNum:40\n[INFO]"));
        ProjectSettings s = everyKeyChanged();
        const ProjectSettings before = s;
        SettingKeySet found;
        ScriptedPrompts prompts;
        QVERIFY(readProjectSettings(projectFile(), &s, 3, &found));
        QCOMPARE(s.volume, QString("7"));
        QCOMPARE(s.startPage, before.startPage); // beyond the three pages: warned, kept
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(s.languageNum, before.languageNum);
        // Cleared before the search.
        QCOMPARE(s.gbkCode, false);
        QCOMPARE(s.byteSwap, false);
        QCOMPARE(s.needleDataType, 0);
        // Refused keys do not count as found, so Volume is the only row in the set.
        QCOMPARE(found.count(), size_t(1));
        QVERIFY(found.test(size_t(settingKeyRow(&ProjectSettings::volume))));

        LogCapture log;
        // With no file to open the reader returns false and leaves the value as it was, without
        // the clearing seen above.
        QVERIFY(!readProjectSettings(dir.filePath("none.uiprj"), &s, 3));
        QCOMPARE(log.lines.last(), "Can't open this file: " + dir.filePath("none.ini"));
        QCOMPARE(s.volume, QString("7"));
    }

    // With the second argument true, the newer edition writes V1.00 whatever the value holds. The
    // older edition ignores the argument for this key.
    void variableControlConversionFixesTheSupplierVersion()
    {
        ProjectSettings s;
        s.supplierVersion = "V9.99";
        QVERIFY(projectSettingsText(s, true).contains("\nSupplierVer: V1.00\n"));
        QVERIFY(projectSettingsText(s, false).contains("\nSupplierVer: V9.99\n"));
        edition = Edition::Tervain;
        QVERIFY(projectSettingsText(s, true).contains("\nSupplierVer: V9.99\n"));
    }

    // The table the writer, the reader and the dialog go by.
    void keyTable_data() { editions_data(); }
    void keyTable()
    {
        QFETCH(Edition, ed);
        edition = ed;
        DialogProjectSetting dialog;
        QSet<QString> texts;
        for (const ProjectSettingKey &k : projectSettingKeys) {
            const QString text = QString::fromLatin1(k.text);
            QVERIFY2(!texts.contains(text), k.text);
            // The part up to and including the colon is what must be unique: "SupplierVer: V9.99"
            // is looked up as "SupplierVer:". A text without a colon gives an empty string and
            // fails the check after it.
            texts.insert(text);
            // A key found inside another key's line would be read from the wrong line.
            const QString searched = text.left(text.indexOf(':') + 1);
            QVERIFY2(searched.endsWith(':'), k.text);
            // A key named "Ver:", for example, would also match inside "SupplierVer:", so no key
            // may be contained in another row's text.
            for (const ProjectSettingKey &other : projectSettingKeys)
                if (&other != &k) QVERIFY2(!QString(other.text).contains(searched), k.text);

            const SettingMember &m = k.member;
            QCOMPARE(int(bool(m.text)) + int(bool(m.index)) + int(bool(m.flag)) + int(bool(m.stamp)), 1);
            // Rows without a dialog field skip this part. Where a field is named, its widget class
            // must suit the member type, and a time has no field at all.
            if (k.field) {
                QWidget *w = dialog.findChild<QWidget *>(k.field);
                QVERIFY2(w, k.field);
                if (m.text) QVERIFY2(qobject_cast<QLineEdit *>(w), k.field);
                if (m.index) QVERIFY2(qobject_cast<QComboBox *>(w), k.field);
                if (m.flag) QVERIFY2(qobject_cast<QCheckBox *>(w), k.field);
                QVERIFY(!m.stamp);
            }
            // Ties each rule to the mode and member type it works with. The rules not listed here
            // fall to the default and must be indexes.
            switch (k.rule) {
            case SettingRule::Text:
            case SettingRule::WriteOnly:
            case SettingRule::SupplierVersion: QVERIFY2(k.mode == SettingMode::T && m.text, k.text); break;
            case SettingRule::Hex8:
            case SettingRule::Hex2: QVERIFY2(k.mode == SettingMode::H && m.text, k.text); break;
            case SettingRule::Decimal: QVERIFY2(k.mode == SettingMode::N && m.text, k.text); break;
            case SettingRule::Flag: QVERIFY2(k.mode == SettingMode::N && m.flag, k.text); break;
            case SettingRule::Stamp: QVERIFY2(k.mode == SettingMode::Rest && m.stamp, k.text); break;
            default: QVERIFY2(k.mode == SettingMode::N && m.index, k.text); break;
            }
        }
        // Pins the first and the last row, so a key added at either end makes this test fail.
        QCOMPARE(settingKeyRow(&ProjectSettings::userId), 0);
        QCOMPARE(settingKeyRow(&ProjectSettings::rgb8565), projectSettingKeyCount - 1);
    }
};

QTEST_MAIN(TestProjectSettings)
#include "tst_projectsettings.moc"
