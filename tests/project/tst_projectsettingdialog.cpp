/*
 * Drives the project settings dialog through its child widgets, found by object name, and compares
 * what it shows with fixed expectations for both editions. The dialog takes its behaviour from the
 * global edition, so a test sets that first and builds the dialog afterwards. Choosing a chip
 * position enables, fills or blanks other fields, and several tests walk through positions in a
 * set order because the dialog remembers timing and flash type between them. The closing tests
 * change the resolution and let ScriptedPrompts supply the answer to the message box. The shared
 * globals are put back before and after each test, so a test may change them freely.
 */
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "project/dialogprojectsetting.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Looks a child up by both type and object name, so a widget that has the right name but another
// class counts as missing too. qFatal ends the whole run at that point, which lets callers use the
// result without a null check.
template <typename T>
T *field(QWidget &dialog, const QString &name)
{
    T *w = dialog.findChild<T *>(name);
    if (!w) qFatal("no field %s", qPrintable(name));
    return w;
}
QLineEdit *edit(QWidget &d, const QString &n)
{
    return field<QLineEdit>(d, n);
}
QComboBox *list(QWidget &d, const QString &n)
{
    return field<QComboBox>(d, n);
}
QCheckBox *box(QWidget &d, const QString &n)
{
    return field<QCheckBox>(d, n);
}

// The order is relied on below: timingTexts() returns the six numbers first and the five flags
// after them, and the expected lists are written in that order.
const QStringList timingFields = {"lineEdit_HBPD", "lineEdit_HFPD", "lineEdit_HSPW",
                                  "lineEdit_VBPD", "lineEdit_VFPD", "lineEdit_VSPW"};
const QStringList polarityFlags = {"checkBox_PCLK", "checkBox_HSYNC", "checkBox_VSYNC", "checkBox_DE", "checkBox_BGR"};

// Returns eleven strings, six texts and then "1" or "0" for the check boxes, so one QCOMPARE
// covers the whole group. For example, the first string is HBPD and the seventh is PCLK.
QStringList timingTexts(QWidget &d)
{
    QStringList texts;
    for (const QString &n : timingFields) texts << edit(d, n)->text();
    for (const QString &n : polarityFlags) texts << (box(d, n)->isChecked() ? "1" : "0");
    return texts;
}
// True when the eleven timing fields are all enabled. A mixture gives false, just as a fully
// disabled group does, and the warning in the test output is what tells the two apart.
bool timingEnabled(QWidget &d)
{
    bool all = true, none = true;
    for (const QString &n : timingFields + polarityFlags) {
        QWidget *w = d.findChild<QWidget *>(n);
        all = all && w->isEnabled();
        none = none && !w->isEnabled();
    }
    if (!all && !none) qWarning("timing fields partly enabled");
    return all;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with _data added supplies
// the rows for it. The members above the slots are helpers that the framework does not call.
class TestProjectSettingDialog : public QObject {
    Q_OBJECT

    // The dialog as it opens in each edition, for the table cases that only
    // read it: their rows share one.
    std::unique_ptr<DialogProjectSetting> opened[2];
    // Builds the dialog on first use and keeps it, slot 0 for the newer edition and slot 1 for the
    // older one. The edition is set on every call, not just when building, because init() has put
    // it back to Plantor since the previous row. Callers must not change the dialog, or later rows
    // would see the change.
    DialogProjectSetting &openedDialog(bool older)
    {
        edition = older ? Edition::Tervain : Edition::Plantor;
        std::unique_ptr<DialogProjectSetting> &d = opened[older ? 1 : 0];
        if (!d) d = std::make_unique<DialogProjectSetting>();
        return *d;
    }

private slots:
    // Frees the shared dialogs while the application object still exists, since widgets must not
    // outlive it.
    void cleanupTestCase()
    {
        for (auto &d : opened) d.reset();
    }
    // Runs before each test and also before each data row. icTypeIndex is among the values reset
    // because opening a dialog in the newer edition writes it.
    void init()
    {
        edition = Edition::Plantor;
        newProjectInSettings = 0;
        skipResolutionQuestion = 0;
        icTypeIndex = 0;
    }
    // Runs after a test even when a failed check has returned from it early, so a changed edition
    // does not leak into what follows.
    void cleanup() { init(); }

    void freshDialog()
    {
        DialogProjectSetting d;
        QComboBox *chip = list(d, "comboBox_ICType");
        QCOMPARE(chip->count(), 13);
        QCOMPARE(chip->currentIndex(), 10);
        QCOMPARE(chip->currentText(), QString("VX-530"));
        auto *view = qobject_cast<QListView *>(chip->view());
        QVERIFY(view);
        // The first ten chips stay in the list and are only hidden in the popup, so positions keep
        // their numbers. Rows 10 to 12 are on offer to the user, while setCurrentIndex() can still
        // reach a hidden one, which the tests below depend on.
        for (int row = 0; row < 13; ++row) QCOMPARE(view->isRowHidden(row), row < 10);
        // Merely opening the dialog has already stored the position, with no selection made by the
        // test.
        QCOMPARE(icTypeIndex, 10);
        // At position 10 the timing group is both blank and disabled, not filled with numbers the
        // user cannot edit.
        QCOMPARE(timingTexts(d), QStringList({"", "", "", "", "", "", "0", "0", "0", "0", "0"}));
        QVERIFY(!timingEnabled(d));
        QCOMPARE(list(d, "comboBox_FalshType")->currentText(), QString("NorFlash"));
        // The flash type is shown but cannot be changed for this chip. A blank list, with index
        // -1, is a different state that other positions produce.
        QVERIFY(!list(d, "comboBox_FalshType")->isEnabled());
        QVERIFY(box(d, "checkBox_ByteSwap")->isChecked());
        QVERIFY(box(d, "checkBox_ByteSwap")->isEnabled());
        QVERIFY(!box(d, "checkBox_PageImageZip")->isChecked());
        QVERIFY(box(d, "checkBox_PageImageZip")->isEnabled());
        QVERIFY(list(d, "comboBox_Rotate")->isEnabled());
        QVERIFY(!edit(d, "lineEdit_DevNum")->isEnabled());
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isHidden() reports whether the widget itself was hidden explicitly, which is what these
        // checks need.
        QVERIFY(field<QGroupBox>(d, "groupBox_2")->isHidden());
        QVERIFY(edit(d, "lineEdit_VX_KEY")->isHidden());
        QVERIFY(!field<QWidget>(d, "widget")->isHidden());
        // Both key fields start from the same default key, including the one that is hidden.
        QCOMPARE(edit(d, "lineEdit_VX_KEY")->text(), toHexText(defaultSupplierKey, 8));
        QCOMPARE(edit(d, "lineEdit_USER_KEY")->text(), toHexText(defaultSupplierKey, 8));
        QCOMPARE(d.windowTitle(), QString("Project Settings"));
        QCOMPARE(d.size(), QSize(1041, 779));
        QVERIFY(d.isModal());
        // Without the attribute, closing this dialog cannot end the application, even if it
        // happens to be the last window open.
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
        // The size is captured during construction already, before captureResolution() is called.
        // That gives the question on closing something to compare with from the start.
        QCOMPARE(d.capturedWidth(), 320);
        QCOMPARE(d.capturedHeight(), 240);
    }

    void fieldDefaults_data()
    {
        // clang-format off
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // These defaults are the same in both editions, so the loop below turns each pair into two
        // rows, one with older false and one with older true.
        const QList<QPair<QString, QString>> common = {
            {"lineEdit_GeData", "50"}, {"lineEdit_Volume", "10"}, {"lineEdit_BLON", "63"},
            {"lineEdit_BLSP", "20"}, {"lineEdit_KPTM", "5"}, {"lineEdit_LangueNum", "1"}, {"lineEdit_DevNum", "1"},
            {"lineEdit_StartBytes", "0x5A,0xA5"}};
        for (const auto &c : common) {
            QTest::newRow(qPrintable("new " + c.first)) << false << c.first << c.second;
            QTest::newRow(qPrintable("older " + c.first)) << true << c.first << c.second;
        }
        // One field stands for the timing group here, blank in the newer edition and 140 in the
        // older one. The other timing fields are compared in freshDialog and
        // chipThreeBringsAndKeepsTiming.
        QTest::newRow("new timing blank") << false << "lineEdit_HBPD" << "";
        QTest::newRow("new XSIZE") << false << "lineEdit_XSIZE" << "320";
        QTest::newRow("new YSIZE") << false << "lineEdit_YSIZE" << "240";
        QTest::newRow("new DevAddr") << false << "lineEdit_DevAddr" << "0x01";
        QTest::newRow("new UserVER") << false << "lineEdit_UserVER" << "V1.00";
        QTest::newRow("new VX_VER") << false << "lineEdit_VX_VER" << "V1.00";
        QTest::newRow("older XSIZE") << true << "lineEdit_XSIZE" << "800";
        QTest::newRow("older YSIZE") << true << "lineEdit_YSIZE" << "480";
        QTest::newRow("older DevAddr") << true << "lineEdit_DevAddr" << "0x00";
        QTest::newRow("older UserVER") << true << "lineEdit_UserVER" << "V2.30";
        QTest::newRow("older VX_VER") << true << "lineEdit_VX_VER" << "V2.30";
        QTest::newRow("older timing") << true << "lineEdit_HBPD" << "140";
        // clang-format on
    }
    // Only reads the text, which is why it may use the shared dialog instead of building one per
    // row.
    void fieldDefaults()
    {
        QFETCH(bool, older);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(edit(openedDialog(older), name)->text(), text);
    }

    void lists_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        QTest::newRow("RGBIF") << "comboBox_RGBIF" << QStringList{"RGB565", "RGB888"} << 0;
        // The leading blanks belong to the item texts, so the comparison fails if they are
        // trimmed.
        QTest::newRow("Rotate") << "comboBox_Rotate"
                                << QStringList{"  0 Degree", " 90 Degree", "180 Degree", "270 Degree"} << 0;
        QTest::newRow("FlhSize") << "comboBox_FlhSize"
                                 << QStringList{"  2MB", "  4MB", "  8MB", " 16MB", " 32MB", " 64MB", "128MB",
                                                "256MB", "512MB"}
                                 << 3;
        QTest::newRow("FalshType") << "comboBox_FalshType" << QStringList{"NandFlash", "NorFlash"} << 1;
        QTest::newRow("BAUD") << "comboBox_BAUD"
                              << QStringList{"9600", "19200", "38400", "57600", "115200", "230400", "256000",
                                             "460800", "921600", "1382400"}
                              << 4;
        QTest::newRow("EOCheck") << "comboBox_EOCheck" << QStringList{"None", "Even", "Odd"} << 0;
        QTest::newRow("SPage") << "comboBox_SPage" << QStringList{"Page0000"} << 0;
        QTest::newRow("NdlDType") << "comboBox_NdlDType" << QStringList{"aRGB4444", "aRGB4444 Zip"} << 0;
        // clang-format on
    }
    // Compares the complete item list in order, because settings refer to entries by position: an
    // entry inserted in the middle would change the meaning of the numbers after it.
    void lists()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        QComboBox *c = list(openedDialog(false), name);
        QStringList shown;
        for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(c->currentIndex(), current);
    }

    void panelsStandInTheirCells()
    {
        DialogProjectSetting d;
        // Gives the place of a widget as "row,column,row span". The words "missing" and
        // "elsewhere" take the place of numbers when the lookup fails, so the failure message says
        // what went wrong.
        auto cell = [&](const char *layout, const char *widget) {
            auto *grid = d.findChild<QGridLayout *>(layout);
            QWidget *w = d.findChild<QWidget *>(widget);
            if (!grid || !w) return QString("missing");
            int r = -1, c = -1, rs = 0, cs = 0;
            // indexOf() knows only the items placed directly in this grid. A widget that sits in a
            // nested or different layout gives -1, even if it appears inside the same panel.
            const int i = grid->indexOf(w);
            if (i < 0) return QString("elsewhere");
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            return QString("%1,%2,%3").arg(r).arg(c).arg(rs);
        };
        QCOMPARE(cell("gridLayout_12", "frame_12"), QString("0,1,1"));
        QCOMPARE(cell("gridLayout_12", "frame_11"), QString("1,1,1"));
        QCOMPARE(cell("gridLayout_12", "groupBox_2"), QString("0,2,1"));
        // The three columns of this grid all fill rows 0 to 6. Column 0 holds spans of 3 and 4,
        // column 1 a single span of 7, and column 2 spans of 3, 2 and 2, so changing one span
        // means adjusting its neighbours.
        QCOMPARE(cell("gridLayout_9", "frame_13"), QString("0,0,3"));
        QCOMPARE(cell("gridLayout_9", "frame_2"), QString("0,1,7"));
        QCOMPARE(cell("gridLayout_9", "frame_3"), QString("0,2,3"));
        QCOMPARE(cell("gridLayout_9", "frame_16"), QString("3,0,4"));
        QCOMPARE(cell("gridLayout_9", "frame_24"), QString("3,2,2"));
        QCOMPARE(cell("gridLayout_9", "frame"), QString("5,2,2"));
        QCOMPARE(cell("gridLayout_11", "frame_19"), QString("2,0,1"));
        QCOMPARE(cell("gridLayout_11", "frame_27"), QString("2,1,1"));
        QCOMPARE(cell("gridLayout_11", "frame_30"), QString("2,2,1"));
        QCOMPARE(cell("gridLayout_10", "lineEdit_LangueNum"), QString("4,1,1"));
        QCOMPARE(cell("gridLayout", "checkBox_rgb8565"), QString("12,0,1"));
        QCOMPARE(cell("gridLayout_2", "lineEdit_StartBytes"), QString("5,0,1"));
        QCOMPARE(cell("gridLayout_8", "lineEdit_XSIZE"), QString("0,1,1"));
        QCOMPARE(cell("gridLayout_7", "lineEdit_YSIZE"), QString("0,1,1"));
        QCOMPARE(cell("gridLayout_6", "checkBox_BGR"), QString("0,1,1"));
        QCOMPARE(cell("gridLayout_13", "lineEdit_VX_VER"), QString("1,0,1"));
        QCOMPARE(list(d, "comboBox_ICType")->maxVisibleItems(), 13);
        QCOMPARE(edit(d, "lineEdit_StartBytes")->alignment(), Qt::AlignCenter);
        QCOMPARE(list(d, "comboBox_NdlDType")->font().pointSize(), 9);
        QCOMPARE(edit(d, "lineEdit_XSIZE")->font().pointSize(), 10);
        QCOMPARE(edit(d, "lineEdit_XSIZE")->styleSheet(), QString("background-color: rgb(255, 255, 255);"));
        // The flash type list carries no style of its own, unlike the white line edits.
        QVERIFY(list(d, "comboBox_FalshType")->styleSheet().isEmpty());
    }

    void chipThreeBringsAndKeepsTiming()
    {
        DialogProjectSetting d;
        QComboBox *chip = list(d, "comboBox_ICType");
        // First visit to a chip with timing: the fields were blank until now, so the dialog fills
        // in its own numbers and enables the group.
        chip->setCurrentIndex(3);
        QCOMPARE(icTypeIndex, 3);
        QCOMPARE(timingTexts(d), QStringList({"140", "160", "20", "20", "12", "3", "1", "1", "1", "1", "0"}));
        QVERIFY(timingEnabled(d));
        QVERIFY(!box(d, "checkBox_ByteSwap")->isEnabled());
        QVERIFY(list(d, "comboBox_FalshType")->isEnabled());
        // Six numbers and then five flags. The numbers all differ from those the chip brought and
        // three of the flags do as well, so getting this list back cannot be confused with a fresh
        // fill.
        const QStringList typed = {"41", "42", "43", "44", "45", "46", "0", "1", "0", "1", "1"};
        for (int i = 0; i < 6; ++i) edit(d, timingFields.at(i))->setText(typed.at(i));
        for (int i = 0; i < 5; ++i) box(d, polarityFlags.at(i))->setChecked(typed.at(6 + i) == "1");
        // Leaving for a chip without timing blanks the fields. What was typed has to be remembered
        // at this moment, because the widgets no longer hold it.
        chip->setCurrentIndex(10);
        QVERIFY(!timingEnabled(d));
        QCOMPARE(edit(d, "lineEdit_HBPD")->text(), QString());
        chip->setCurrentIndex(11); // a second clearing change keeps the memory
        // The typed values return here, not the 140, 160 and so on of the first visit. If the
        // change from 10 to 11 had stored the blank fields, this comparison would fail.
        chip->setCurrentIndex(3);
        QCOMPARE(timingTexts(d), typed);
        chip->setCurrentIndex(8); // restored again, values carried over
        QCOMPARE(timingTexts(d), typed);
    }

    void flashTypeMemory()
    {
        DialogProjectSetting d;
        QComboBox *chip = list(d, "comboBox_ICType");
        QComboBox *flash = list(d, "comboBox_FalshType");
        chip->setCurrentIndex(3);
        QCOMPARE(flash->currentText(), QString("NorFlash"));
        // Picks the entry that is not the default, so that a remembered choice can be told from a
        // reset one.
        flash->setCurrentIndex(0);
        // Position 4 shows NorFlash and locks the list. That display must not overwrite the
        // remembered NandFlash, which the return to position 3 then proves.
        chip->setCurrentIndex(4);
        QCOMPARE(flash->currentText(), QString("NorFlash"));
        QVERIFY(!flash->isEnabled());
        chip->setCurrentIndex(3);
        QCOMPARE(flash->currentText(), QString("NandFlash"));
        // Position 10 empties the list, and index -1 must not be taken for the user's choice
        // either.
        chip->setCurrentIndex(10);
        QCOMPARE(flash->currentIndex(), -1);
        chip->setCurrentIndex(3);
        QCOMPARE(flash->currentText(), QString("NandFlash"));
        chip->setCurrentIndex(5); // keeps what the list shows, enabled
        QCOMPARE(flash->currentText(), QString("NandFlash"));
        QVERIFY(flash->isEnabled());
    }

    void chipRules_data()
    {
        // clang-format off
        QTest::addColumn<bool>("older");
        // The columns after this one describe the dialog once the position has been chosen. In
        // rgb565, true means the colour list was put back to its first entry, and false means it
        // stayed on RGB888.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("byteSwap");
        QTest::addColumn<bool>("zip");      // page image zip enabled
        QTest::addColumn<bool>("flash");    // flash list enabled
        QTest::addColumn<bool>("flashShown");
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<bool>("timing");
        QTest::addColumn<bool>("rgb565");
        // From position 5 (everything enabled, rotation and zip on) so that
        // "unchanged" columns show what the rule leaves alone.
        QTest::newRow("VX-410") << false << 0 << true << false << false << false << false << false << true;
        // The test switches rotation on before choosing the position, so false in that column
        // means the chip rule turned it off.
        QTest::newRow("VX-420D") << false << 2 << true << false << false << false << false << false << true;
        QTest::newRow("VX-930") << false << 3 << false << false << true << true << true << true << false;
        // Flash disabled but shown: the list displays a type that the user cannot change. In the
        // older edition the same position leaves the list empty, as its row further down states.
        QTest::newRow("VX-950") << false << 4 << false << true << false << true << true << true << false;
        // Position 5 is already current in this row, so choosing it again sends no change signal.
        // The row shows the state reached from position 4, with the zip, rotation and colour
        // settings the test made by hand.
        QTest::newRow("VX-970") << false << 5 << false << true << true << true << true << true << false;
        QTest::newRow("VX-510A") << false << 6 << true << true << false << false << true << false << false;
        QTest::newRow("VX-510B(RGB)") << false << 8 << false << true << false << false << true << true << false;
        QTest::newRow("VX-510B(QSPI)") << false << 9 << true << true << false << false << true << true << false;
        QTest::newRow("VX-610") << false << 12 << true << true << false << false << true << false << false;
        // Rotation stays enabled here, while the newer edition turns it off for the same position.
        QTest::newRow("older VX-410") << true << 0 << true << false << false << false << true << false << true;
        QTest::newRow("older VX-930") << true << 3 << false << false << true << true << true << true << false;
        QTest::newRow("older VX-950") << true << 4 << false << true << false << false << true << true << false;
        // The older edition starts from position 6, so choosing 5 is a real change and the rule
        // runs. It disables the page image zip that the test had enabled.
        QTest::newRow("older VX-970") << true << 5 << false << false << false << false << true << true << false;
        QTest::newRow("older VX-510B(MCU)") << true << 7 << true << true << false << false << true << false << false;
        QTest::newRow("older VX-510B(RGB)") << true << 8 << false << false << false << false << true << true << false;
        // clang-format on
    }
    // Brings the dialog into a known state, chooses the position of the row and then reads which
    // fields the chip rule changed.
    void chipRules()
    {
        QFETCH(bool, older);
        QFETCH(int, position);
        QFETCH(bool, byteSwap);
        QFETCH(bool, zip);
        QFETCH(bool, flash);
        QFETCH(bool, flashShown);
        QFETCH(bool, rotation);
        QFETCH(bool, timing);
        QFETCH(bool, rgb565);
        edition = older ? Edition::Tervain : Edition::Plantor;
        DialogProjectSetting d;
        QComboBox *chip = list(d, "comboBox_ICType");
        // In the newer edition position 5 keeps whatever the flash list shows. Passing through 4
        // first puts NorFlash there, so the flashShown column starts from a filled list.
        chip->setCurrentIndex(4);
        chip->setCurrentIndex(older ? 6 : 5);
        // The following three settings are made by hand after the starting position is reached,
        // since choosing a chip could change them again.
        box(d, "checkBox_PageImageZip")->setEnabled(true);
        list(d, "comboBox_Rotate")->setEnabled(true);
        list(d, "comboBox_RGBIF")->setCurrentIndex(1);
        chip->setCurrentIndex(position);
        QCOMPARE(box(d, "checkBox_ByteSwap")->isEnabled(), byteSwap);
        // Holds for every row of the table, although a newly opened dialog at position 10 has the
        // box checked.
        QVERIFY(!box(d, "checkBox_ByteSwap")->isChecked());
        QCOMPARE(box(d, "checkBox_PageImageZip")->isEnabled(), zip);
        QCOMPARE(list(d, "comboBox_FalshType")->isEnabled(), flash);
        // An empty list has index -1. This is tested apart from the enabled state because the two
        // do not go together.
        QCOMPARE(list(d, "comboBox_FalshType")->currentIndex() >= 0, flashShown);
        QCOMPARE(list(d, "comboBox_Rotate")->isEnabled(), rotation);
        QCOMPARE(timingEnabled(d), timing);
        QCOMPARE(list(d, "comboBox_RGBIF")->currentIndex() == 0, rgb565);
    }

    void olderEdition()
    {
        edition = Edition::Tervain;
        // A number no chip position has, so finding it again below proves that the constructor did
        // not write the variable.
        icTypeIndex = 77;
        DialogProjectSetting d;
        QComboBox *chip = list(d, "comboBox_ICType");
        QCOMPARE(chip->count(), 9);
        QCOMPARE(chip->itemText(8), QString("VX-510B(RGB)"));
        QCOMPARE(chip->currentText(), QString("VX-930"));
        auto *view = qobject_cast<QListView *>(chip->view());
        for (int row = 0; row < 9; ++row) QVERIFY(!view->isRowHidden(row));
        QCOMPARE(icTypeIndex, 77); // the older edition keeps no shared chip index
        QVERIFY(!box(d, "checkBox_ByteSwap")->isChecked());
        QCOMPARE(list(d, "comboBox_FalshType")->currentText(), QString("NorFlash"));
        // The list is disabled on opening even though VX-930 is current. Arriving at VX-930 from
        // another position enables it, as chipRules shows.
        QVERIFY(!list(d, "comboBox_FalshType")->isEnabled());
        QCOMPARE(list(d, "comboBox_SPage")->count(), 2);
        QCOMPARE(list(d, "comboBox_SPage")->itemText(1), QString("Page0001"));
        QVERIFY(box(d, "checkBox_rgb8565")->isHidden());
        QVERIFY(field<QWidget>(d, "widget")->isHidden());
        QVERIFY(timingEnabled(d));
        QCOMPARE(d.capturedWidth(), 800);

        // One flash-type memory for every position.
        list(d, "comboBox_FalshType")->setCurrentIndex(0);
        // The older edition blanks the list at position 4, where the newer one shows NorFlash. The
        // choice made before must survive that as well.
        chip->setCurrentIndex(4);
        QCOMPARE(list(d, "comboBox_FalshType")->currentIndex(), -1);
        chip->setCurrentIndex(3);
        QCOMPARE(list(d, "comboBox_FalshType")->currentText(), QString("NandFlash"));
    }

    // The OK button closes through the same checks as the close button.
    void resolutionQuestion_data()
    {
        QTest::addColumn<bool>("byOk");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("widthAfter");
        QTest::addColumn<int>("remembered");
        // Each case is run twice, once through the window's close and once through the OK button.
        // Widths are compared as numbers: "0320" equals 320, so nothing is asked and the text
        // stays as typed, while "0480" with Yes is accepted and rewritten as "480".
        for (const bool ok : {false, true}) {
            // Starts a row with its first column filled in, leaving six values for the caller to
            // add. It returns an address because a lambda with no stated return type returns by
            // value, and QTestData cannot be copied.
            const auto row = [ok](const char *name) {
                return &(QTest::newRow(qPrintable(QString(name) + (ok ? " (OK)" : ""))) << ok);
            };
            // clang-format off
            *row("unchanged") << "320" << int(QMessageBox::NoButton) << false << true << "320" << 320;
            *row("same number") << "0320" << int(QMessageBox::NoButton) << false << true << "0320" << 320;
            *row("yes keeps") << "0480" << int(QMessageBox::Yes) << true << true << "480" << 480;
            *row("no restores") << "480" << int(QMessageBox::No) << true << true << "320" << 320;
            *row("cancel stays") << "480" << int(QMessageBox::Cancel) << true << false << "480" << 320;
            *row("box closed stays") << "480" << int(QMessageBox::NoButton) << true << false << "480" << 320;
            // clang-format on
        }
    }
    void resolutionQuestion()
    {
        QFETCH(bool, byOk);
        QFETCH(QString, width);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(QString, widthAfter);
        QFETCH(int, remembered);
        // Declared before the dialog and therefore destroyed after it, so it is in place for as
        // long as the dialog could ask something.
        ScriptedPrompts prompts;
        // NoButton queues no answer. That serves the rows where no question may come up as well as
        // the one where the box is closed without a choice.
        if (answer != QMessageBox::NoButton) prompts.messageAnswers << QMessageBox::StandardButton(answer);
        DialogProjectSetting d;
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        QSignalSpy created(&d, &DialogProjectSetting::new_prj_setting_close);
        d.show();
        // Takes the present 320 x 240 as the size to compare with, so it has to come before the
        // width is changed.
        d.captureResolution();
        edit(d, "lineEdit_XSIZE")->setText(width);
        if (byOk) QTest::mouseClick(field<QPushButton>(d, "pushButton_OK"), Qt::LeftButton);
        else d.close();
        QCOMPARE(prompts.messages.size(), asked ? 1 : 0);
        // first() needs a non-empty list, so the wording is looked at only in rows that expect a
        // question.
        if (asked) {
            const MessageBoxRequest &r = prompts.messages.first();
            QCOMPARE(r.title, QString("Message"));
            QCOMPARE(r.text, QString("<font color='blue'>Modifying the resolution may cause the page to be distorted, "
                                     "are you sure to modify it?</font>"));
            QCOMPARE(r.icon, QMessageBox::Question);
            QCOMPARE(r.buttons.size(), 3);
            QCOMPARE(r.buttons.at(0).second, QString("Yes"));
            QCOMPARE(r.buttons.at(1).second, QString("No"));
            QCOMPARE(r.buttons.at(2).second, QString("Cancel"));
        }
        QCOMPARE(d.isVisible(), !closed);
        QCOMPARE(edit(d, "lineEdit_XSIZE")->text(), widthAfter);
        // The remembered width moves to 480 only after Yes. After Cancel the field still says 480
        // but the memory says 320, so the next attempt to close can ask again.
        QCOMPARE(d.capturedWidth(), remembered);
        // The signal is expected once in every row, including those where the dialog stays open.
        // The other signal belongs to new projects, which newProjectMode covers.
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(created.count(), 0);
    }

    // On a screen lower than the panels (the offscreen screen is 800 x 600)
    // the dialog stays inside the screen and its panels scroll down to the
    // last row; the OK button stays in sight below them.
    void fitsTheScreenAndScrolls()
    {
        for (const Edition chosen : {Edition::Plantor, Edition::Tervain}) {
            edition = chosen;
            DialogProjectSetting d;
            d.show();
            // Sizes and positions are final only once the window system has exposed the window, so
            // the geometry is not read before that.
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            const QRect screen = d.screen()->availableGeometry();
            QVERIFY2(screen.contains(d.frameGeometry()), qPrintable(QString("%1 x %2").arg(d.width()).arg(d.height())));
            auto *area = field<QScrollArea>(d, "scrollArea_Settings");
            QScrollBar *down = area->verticalScrollBar();
            // A range above zero means the panels really are taller than the visible part.
            // Otherwise the scrolling checks below would prove nothing.
            QVERIFY(down->maximum() > 0);
            down->setValue(down->maximum());
            const QRect viewport = area->viewport()->rect();
            // The last row, at the bottom once scrolled down (and across
            // where the screen is narrower than the panels too).
            for (const char *last : {"lineEdit_HSPW", "lineEdit_VSPW", "checkBox_DE"}) {
                QWidget *w = field<QWidget>(d, last);
                // Zero margins ask for no more movement than the widget needs. The vertical bar
                // must remain at its maximum, which shows that the call moved the panels sideways
                // at most.
                area->ensureWidgetVisible(w, 0, 0);
                QCOMPARE(down->value(), down->maximum());
                // Translates the widget's rectangle into viewport coordinates. A widget scrolled
                // out of sight would lie partly or wholly outside the viewport rectangle.
                const QRect shown(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                QVERIFY2(viewport.contains(shown), last);
            }
            QPushButton *ok = field<QPushButton>(d, "pushButton_OK");
            QVERIFY(d.rect().contains(QRect(ok->mapTo(&d, QPoint(0, 0)), ok->size())));
            // The button has to be outside the scroll area, or it would move away with the panels.
            QVERIFY(!area->isAncestorOf(ok));
        }
    }

    // Escape reaches a QDialog through reject(), not through close(), so this path needs its own
    // check that the question is asked. It also covers the height, where resolutionQuestion
    // changes the width.
    void escapeAsksToo()
    {
        ScriptedPrompts prompts;
        prompts.messageAnswers << QMessageBox::No;
        DialogProjectSetting d;
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        d.show();
        edit(d, "lineEdit_YSIZE")->setText("272");
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(!d.isVisible());
        // The answer No restores the size captured when the dialog was built, because
        // captureResolution() is not called in this test.
        QCOMPARE(edit(d, "lineEdit_YSIZE")->text(), QString("240"));
        QCOMPARE(refresh.count(), 1);
    }

    // With both flags set, closing asks nothing, keeps the new width and sends
    // new_prj_setting_close in place of Resolution_refres.
    void newProjectMode()
    {
        ScriptedPrompts prompts;
        DialogProjectSetting d;
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        QSignalSpy created(&d, &DialogProjectSetting::new_prj_setting_close);
        skipResolutionQuestion = 1;
        d.show();
        d.captureResolution();
        newProjectInSettings = 1;
        edit(d, "lineEdit_XSIZE")->setText("480");
        d.close();
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(created.count(), 1);
        // Closing clears the flag by itself, so the exemption lasts for a single closing.
        QCOMPARE(skipResolutionQuestion, 0);
        QCOMPARE(edit(d, "lineEdit_XSIZE")->text(), QString("480"));
    }

    void validators_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // Invalid is stricter than Intermediate: a line edit refuses the input outright, whereas
        // Intermediate text may still be typed and completed.
        const int ok = QValidator::Acceptable, bad = QValidator::Invalid;
        QTest::newRow("one language") << "lineEdit_LangueNum" << "1" << ok;
        QTest::newRow("32 languages") << "lineEdit_LangueNum" << "32" << ok;
        QTest::newRow("no languages") << "lineEdit_LangueNum" << "0" << bad;
        QTest::newRow("ten digits") << "lineEdit_LangueNum" << "1234567890" << bad;
        QTest::newRow("hold time 5") << "lineEdit_KPTM" << "5" << ok;
        QTest::newRow("volume 0") << "lineEdit_Volume" << "0" << ok;
        QTest::newRow("width") << "lineEdit_XSIZE" << "1024" << ok;
        QTest::newRow("minus") << "lineEdit_Volume" << "-1" << bad;
        QTest::newRow("letters") << "lineEdit_XSIZE" << "12a" << bad;
        QTest::newRow("address") << "lineEdit_DevAddr" << "0x1F" << ok;
        // The address takes a single hex number. The comma is accepted in the start bytes field,
        // which holds a list, but a blank after the comma is not.
        QTest::newRow("address comma") << "lineEdit_DevAddr" << "0x1,2" << bad;
        QTest::newRow("header") << "lineEdit_StartBytes" << "0xAA,0x55" << ok;
        QTest::newRow("header blank") << "lineEdit_StartBytes" << "0xAA, 0x55" << bad;
        // clang-format on
    }
    // Calls the validator directly instead of typing, because a line edit would drop refused
    // characters and the state could not be read afterwards.
    void validators()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, state);
        DialogProjectSetting d;
        const QValidator *v = edit(d, name)->validator();
        QVERIFY(v);
        int pos = 0;
        // validate() takes its text by non-const reference and may alter it, so it gets a copy.
        QString t = text;
        QCOMPARE(int(v->validate(t, pos)), state);
    }

    void captions_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // An empty name stands for the window title, which has no child widget to look up.
        QTest::newRow("title") << "" << "Projrct Setting" << QString::fromUtf8("工程设置");
        QTest::newRow("rotate") << "label_Rotate" << "Rotate" << QString::fromUtf8("旋转角度");
        QTest::newRow("gesture") << "label_Gesture_data" << "Gesture_data" << QString::fromUtf8("滑动判断距离");
        QTest::newRow("hold") << "label_Hold_time" << "Hold time (s)" << QString::fromUtf8("进入待机时间 (秒)");
        QTest::newRow("byte swap") << "checkBox_ByteSwap" << "Byte Swap" << QString::fromUtf8("大端模式(高位在前)");
        QTest::newRow("argb") << "checkBox_aRGB_Png" << "aRGB Png" << "aRGB Png";
        QTest::newRow("header") << "label_UserByte" << "User defined CMD header"
                                << QString::fromUtf8("用户自定义窗口通讯帧头");
        QTest::newRow("master") << "checkBox_ModbusM" << "Master mode" << QString::fromUtf8("主机模式");
        QTest::newRow("init") << "checkBoxInitVar" << "Initialize variable" << QString::fromUtf8("变量初始化");
        // The same text in both languages, because a caption the language functions do not list
        // has to stay as it is.
        QTest::newRow("not listed") << "label_43" << "Pixel" << "Pixel";
        QTest::newRow("rgb8565") << "checkBox_rgb8565" << "RGB8565" << "RGB8565";
        QTest::newRow("OK") << "pushButton_OK" << "OK" << QString::fromUtf8("确定");
        // clang-format on
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        for (bool older : {false, true}) {
            edition = older ? Edition::Tervain : Edition::Plantor;
            DialogProjectSetting d;
            // Reads the title, a label or a button, in that order. QAbstractButton covers check
            // boxes and push buttons alike, and a name that fits none of them ends the run in
            // field().
            auto text = [&]() {
                if (name.isEmpty()) return d.windowTitle();
                if (auto *l = d.findChild<QLabel *>(name)) return l->text();
                return field<QAbstractButton>(d, name)->text();
            };
            // Chinese is set first, so the English check that follows proves a real switch back
            // and not just the captions the dialog opened with.
            d.setChineseTexts();
            QCOMPARE(text(), chinese);
            d.setEnglishTexts();
            QCOMPARE(text(), english);
        }
    }
};

// Provides main() with a QApplication, which widgets need. The moc file has to be included after
// it because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestProjectSettingDialog)
#include "tst_projectsettingdialog.moc"
