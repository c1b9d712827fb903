/*
 * Exercises the timestamp dialog, alone and inside the main window, against a clock the tests
 * control. init() puts the shared globals (edition, currentPageIndex, compileDateTime and the
 * local clock) into a known state. A test then moves the clock or sets those globals and checks
 * what the dialog's editor shows or compileTimeStamp() returns. One test follows the stamp on into
 * the configuration block and the settings text. The tests with a main window check that the mask
 * comes and goes with the dialog, that its texts follow the language, and that one edition has no
 * such dialog.
 */
#include "foundation/edition.h"
#include "mainwindow/mainwindow.h"
#include "platform/localtime.h"
#include "project/configblock.h"
#include "project/dialogprojectsetting.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "resources/dialogtime.h"
#include "resources/dialogtimeform.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The time the injected clock reports. The lambda in init() reads it at each call, so assigning a
// new value moves the clock without installing another one.
QDateTime clockNow;

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

class TestDialogTime : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        edition = Edition::Plantor;
        // With -1 the dialog reads the clock; tests that need a project's own stamp set 0.
        currentPageIndex = -1;
        compileDateTime = QDateTime();
        // Month, day, hour, minute and second are all single digits, so form() can see that the
        // editor drops leading zeros in the first three and keeps them in the last two.
        clockNow = at(2024, 3, 5, 9, 5, 7);
        setLocalClock([] { return clockNow; });
    }
    void cleanup()
    {
        // The lambda must not outlive the test as the program's clock, so a default-constructed
        // one replaces it.
        setLocalClock(LocalClock());
        currentPageIndex = -1;
        compileDateTime = QDateTime();
    }

    void form()
    {
        DialogTime d;
        QCOMPARE(d.objectName(), QString("DialogTime"));
        QCOMPARE(d.minimumSize(), QSize(400, 120));
        QCOMPARE(d.maximumSize(), QSize(400, 120));
        // Qt leaves windows without this attribute out when it decides whether the last window has
        // closed, so closing the dialog can't end the application.
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(d.ui->dateTimeEdit->isReadOnly());
        QCOMPARE(d.ui->dateTimeEdit->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // The form's places, as far as the check box's text lets them be.
        const QRect editor = d.ui->dateTimeEdit->geometry();
        const QRect box = d.ui->checkBox_Time->geometry();
        QCOMPARE(editor.topLeft(), QPoint(20, 20));
        QCOMPARE(editor.height(), 25);
        // At full width the editor covers x 20 to 230 and the box starts at 260. A longer text
        // makes the box start further left and the editor narrower, so these are bounds and not
        // exact values.
        QVERIFY(editor.width() <= 211);
        QCOMPARE(box.y(), 20);
        QCOMPARE(box.height(), 25);
        QVERIFY(box.x() <= 260 && box.width() >= 121);
        // The exact place is only certain where the style and font let the text fit into 121
        // pixels.
        if (d.ui->checkBox_Time->sizeHint().width() <= 121) QCOMPARE(box, QRect(260, 20, 121, 25));
        QCOMPARE(d.ui->pushButton_OK->geometry(), QRect(280, 70, 75, 28));
        QVERIFY(!d.ui->checkBox_Time->isChecked());
        // Built with no project open: the start-up time, without leading zeros.
        QCOMPARE(d.ui->dateTimeEdit->text(), QString("2024/3/5 9:05:07"));
    }

    void languages()
    {
        DialogTime d;
        d.setChineseTexts();
        QCOMPARE(d.windowTitle(), QString("编译时间设定"));
        QCOMPARE(d.ui->checkBox_Time->text(), QString("指定时间"));
        QCOMPARE(d.ui->pushButton_OK->text(), QString("OK"));
        // Going back on the same object shows that each setter overwrites what the other one
        // wrote.
        d.setEnglishTexts();
        QCOMPARE(d.windowTitle(), QString("File Timestamp"));
        QCOMPARE(d.ui->checkBox_Time->text(), QString("Fixed Timestamp"));
    }

    // Each language's texts stand whole: the box as wide as its text, inside
    // the window, and the editor beside it still wide enough for any stamp.
    void textsAreWhole()
    {
        DialogTime d;
        // English comes a second time after Chinese, so a width left over from the other language
        // would show.
        for (const bool chinese : {false, true, false}) {
            if (chinese) d.setChineseTexts();
            else d.setEnglishTexts();
            const QCheckBox *box = d.ui->checkBox_Time;
            const QDateTimeEdit *editor = d.ui->dateTimeEdit;
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
            // right() is the last pixel inside the rectangle. In the 400-pixel window it may be
            // 394 at most, which leaves five pixels free.
            QVERIFY(box->geometry().right() < d.width() - 5);
            QVERIFY(editor->geometry().right() < box->x());
            QVERIFY2(editor->width() >= editor->sizeHint().width(), qPrintable(QString::number(editor->width())));
        }
    }

    void editorFollowsProjectOrClock()
    {
        DialogTime d;
        // Stamp and clock differ in every field, so the comparisons below tell which of the two
        // was taken.
        compileDateTime = at(2023, 12, 31, 23, 59, 59);
        clockNow = at(2025, 1, 2, 3, 4, 5);
        d.setCurrentDateTime(); // no project: the clock
        QCOMPARE(d.ui->dateTimeEdit->dateTime(), clockNow);
        currentPageIndex = 0;
        d.setCurrentDateTime(); // a project: its stamp
        QCOMPARE(d.ui->dateTimeEdit->dateTime(), compileDateTime);
        compileDateTime = QDateTime();
        d.setCurrentDateTime(); // an invalid stamp leaves the editor
        // Compared with the literal time, because compileDateTime no longer holds it.
        QCOMPARE(d.ui->dateTimeEdit->dateTime(), at(2023, 12, 31, 23, 59, 59));
    }

    // Unticked: the build takes the clock, and the stamp reaches the
    // configuration block and the settings file.
    void untickedStampIsNow()
    {
        ScriptedPrompts scripted;
        LogCapture log;
        DialogTime d;
        DialogProjectSetting settings;
        // Moved after the dialog was built at 9:05:07, so a stamp taken from the editor would not
        // equal the clock.
        clockNow = at(2024, 3, 5, 10, 20, 30);
        // The caller stores the result. Neither buildConfigBlock() nor projectIniText() is passed
        // a time, so the global has to be set before they run.
        compileDateTime = d.compileTimeStamp();
        QCOMPARE(compileDateTime, clockNow);
        buildConfigBlock(settings);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(configBlock.data()), 6),
                 QByteArray::fromHex("0103056E9100"));
        const QString ini = projectIniText(settings, d.ui->checkBox_Time, false);
        // The line breaks on both sides pin the whole line; a longer value or a prefixed key would
        // not match.
        QVERIFY(ini.contains("\nCompilation_Time_Index: 0\n"));
        QVERIFY(ini.contains("\ncompileDateTime:2024-03-05 10:20:30\n"));
    }

    void tickedStampIsTheEditorsAtAnyClock()
    {
        DialogTime d;
        currentPageIndex = 0;
        compileDateTime = at(2024, 6, 1, 8, 0, 0);
        d.setCurrentDateTime();
        // The editor was filled from the stamp first, because once the box is ticked
        // compileTimeStamp() returns what the editor holds.
        d.ui->checkBox_Time->setChecked(true);
        clockNow = at(2030, 1, 1, 0, 0, 0);
        QCOMPARE(d.compileTimeStamp(), at(2024, 6, 1, 8, 0, 0));
        clockNow = at(2031, 7, 7, 7, 7, 7);
        QCOMPARE(d.compileTimeStamp(), at(2024, 6, 1, 8, 0, 0));
        DialogProjectSetting settings;
        QVERIFY(projectIniText(settings, d.ui->checkBox_Time, false).contains("\nCompilation_Time_Index: 1\n"));
    }

    // Every way of closing tells the main window to take its mask away.
    void everyCloseEmitsMaskClose()
    {
        DialogTime d;
        QSignalSpy spy(&d, &DialogTime::Background_mask_Close_Signal_list);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        // At least one signal is asked for, not exactly one, so a way of closing that passes
        // through another may emit twice.
        QVERIFY(spy.count() >= 1);
        // Without this a signal from the round before would satisfy the next check.
        spy.clear();
        d.show();
        d.close();
        QVERIFY(spy.count() >= 1);
        spy.clear();
        d.show();
        d.ui->pushButton_OK->click();
        QVERIFY(!d.isVisible());
        QVERIFY(spy.count() >= 1);
    }

    // The mask goes with OK, the close button and Escape; the window takes
    // clicks again afterwards.
    void maskRemoved_data()
    {
        // clang-format off
        QTest::addColumn<int>("how");
        // The number picks the way of closing in maskRemoved().
        QTest::newRow("OK") << 0;
        QTest::newRow("close") << 1;
        QTest::newRow("Escape") << 2;
        // clang-format on
    }
    void maskRemoved()
    {
        QFETCH(int, how);
        // Declared first, so it exists before the window is built and is destroyed after it.
        ScriptedPrompts scripted;
        MainWindow w;
        w.show();
        QVERIFY(w.dialogTime);
        // trigger() has to return while the dialog is still open, or the checks below would never
        // see it visible.
        w.ui->actionFile_Timestamp->trigger();
        DialogTime *d = w.dialogTime;
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        // A QPointer turns null when its widget is destroyed, so the test can tell deletion from
        // mere hiding.
        QPointer<QWidget> mask = w.backgroundMask;
        QVERIFY(mask && mask->isVisible());
        if (how == 0) d->ui->pushButton_OK->click();
        if (how == 1) d->close();
        if (how == 2) QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QVERIFY(!w.backgroundMask);
        // The main window drops its own pointer at once, but the widget may be deleted later from
        // the event loop. QTRY_VERIFY keeps running events until that has happened or its timeout
        // passes.
        QTRY_VERIFY(!mask);
        // Shown again: one new mask, removed again.
        w.ui->actionFile_Timestamp->trigger();
        QVERIFY(w.backgroundMask && d->isVisible());
        d->ui->pushButton_OK->click();
        QVERIFY(!w.backgroundMask);
    }

    void oneMaskAtATime()
    {
        ScriptedPrompts scripted;
        MainWindow w;
        w.showBackgroundMask();
        QPointer<QWidget> first = w.backgroundMask;
        w.showBackgroundMask();
        // The same pointer shows that the second call neither replaced nor dropped the first mask;
        // the count shows that it is a direct child of the window.
        QCOMPARE(w.backgroundMask.data(), first.data());
        QCOMPARE(w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).count(first.data()), 1);
        // Called directly, since no dialog was opened here whose closing would do it.
        w.Background_mask_Close();
        QTRY_VERIFY(!first);
    }

    void dialogFollowsLanguageSwitch()
    {
        ScriptedPrompts scripted;
        MainWindow w;
        w.on_actionChinese_triggered();
        QCOMPARE(w.dialogTime->windowTitle(), QString("编译时间设定"));
        w.on_actionEnglish_triggered();
        QCOMPARE(w.dialogTime->windowTitle(), QString("File Timestamp"));
    }

    void olderEditionHasNoDialog()
    {
        // Set before the window is built, since dialogTime is checked right after construction.
        edition = Edition::Tervain;
        ScriptedPrompts scripted;
        MainWindow w;
        QVERIFY(!w.dialogTime);
        // cleanup() leaves edition alone, so it is put back here. If a check above fails and
        // returns early, init() still sets it for the next test.
        edition = Edition::Plantor;
    }
};

QTEST_MAIN(TestDialogTime)
#include "tst_dialogtime.moc"
