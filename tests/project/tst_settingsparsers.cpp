/*
 * Checks how ini values are turned into text and numbers, how page snapshot files are numbered and
 * deleted, and how the save dialog's answer becomes a project path. The parsers are pure table
 * tests, while the snapshot tests work on real files under a temporary folder. The globals edition
 * and projectDir steer the tested code, so init sets them before a test and cleanup puts them back
 * after it.
 */
#include "foundation/edition.h"
#include "project/projectsavepath.h"
#include "project/projectstate.h"
#include "project/settingsparsers.h"
#include "project/snapshotfiles.h"
#include "support/scriptedprompts.h"

#include <QtTest>

namespace {
// Makes the missing parent folders first, since opening a file for writing does not create them. A
// failed QVERIFY leaves only this helper, and the calling test goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Page:;\n");
}
} // namespace

// One temporary folder serves the whole run, so files left by one test would be seen by the next.
class TestSettingsParsers : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init()
    {
        edition = Edition::Plantor;
        // The slash belongs to the value, because paths are built by plain joining, as in
        // projectDir + "Plugin/".
        projectDir = dir.path() + QStringLiteral("/");
    }
    void cleanup()
    {
        edition = Edition::Plantor;
        projectDir.clear();
        // Without this, snapshots made by one test would count in the next one's numbering.
        QDir(dir.path() + "/Plugin").removeRecursively();
    }

    void text_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks around") << "  V1.00 \r" << "V1.00";
        // The blank after the comma goes too, so blanks are dropped inside a value and not just
        // around it.
        QTest::newRow("header bytes") << "0x5A, 0xA5" << "0x5A,0xA5";
        QTest::newRow("slash ends") << "ab/cd" << "ab";
        QTest::newRow("non-ascii dropped") << QString::fromUtf8("V中1") << "V1";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void text()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(parseIniText(value), expected);
    }

    void decimal_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("fraction ends at slash") << "1/2" << 1;
        QTest::newRow("letters") << "abc" << 0;
        // Only the x is skipped: the digits 0, 1, 0 remain and read as decimal 10, not 16.
        QTest::newRow("hex text") << "0x10" << 10;
        QTest::newRow("minus dropped") << " -5" << 5;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // One above the largest int gives 0, not a clipped or wrapped number.
        QTest::newRow("too large") << "2147483648" << 0;
        QTest::newRow("leading zeros") << QString(2000, QLatin1Char('0')) + "7" << 0; // past the window
        QTest::newRow("zeros in window") << QString(1000, QLatin1Char('0')) + "7" << 7;
        QTest::newRow("empty") << "" << 0;
        // clang-format on
    }
    void decimal()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        QCOMPARE(parseIniDecimal(value), expected);
    }

    void window()
    {
        // 1024 bytes are read whole; a longer text only over its first 1023.
        QCOMPARE(parseIniDecimal(QString(1023, 'a') + "7"), 7);
        // 1025 characters are past the limit, so only the 1023 letters are read and both digits
        // are lost.
        QCOMPARE(parseIniDecimal(QString(1023, 'a') + "78"), 0);
        QCOMPARE(parseIniText(QString(1022, ' ') + "ab"), QString("ab"));
        QCOMPARE(parseIniText(QString(1022, ' ') + "abc"), QString("a"));
    }

    void hex_data()
    {
        // clang-format off
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("upper marker") << false << "0X0001" << 1;
        // Without the 0x marker the digits are not taken as hex, and the result is 0.
        QTest::newRow("no marker") << false << "10" << 0;
        QTest::newRow("blanks") << false << " 0x1A " << 26;
        QTest::newRow("key") << false << "0x56583A51" << 0x56583A51;
        QTest::newRow("older keeps letters") << true << "0x1A" << 26;
        QTest::newRow("older digits") << true << "0x0012" << 0x12;
        // clang-format on
    }
    void hex()
    {
        QFETCH(bool, older);
        QFETCH(QString, value);
        QFETCH(int, expected);
        // Set for the row at hand; init puts Plantor back before the next one.
        edition = older ? Edition::Tervain : Edition::Plantor;
        QCOMPARE(parseIniHex(value), expected);
    }

    void lastSnapshot()
    {
        QCOMPARE(lastPageSnapshotNumber(3), 0);
        touch(pageSnapshotPath(3, 1));
        touch(pageSnapshotPath(3, 2));
        // Numbers 3 to 6 are left out on purpose: the answer is the highest number, not the count
        // of files.
        touch(pageSnapshotPath(3, 7));
        touch(pageSnapshotPath(4, 9));
        QCOMPARE(lastPageSnapshotNumber(3), 7);
        // The page is padded to four digits, the snapshot number is not.
        QCOMPARE(pageSnapshotPath(12, 50), projectDir + "Plugin/Page0012.cfb50");
        touch(pageSnapshotPath(12, 50));
        QCOMPARE(lastPageSnapshotNumber(12), 50);
        QCOMPARE(lastPageSnapshotNumber(-1), 0);
    }

    void deleteOnlySnapshots()
    {
        const QString plugin = projectDir + "Plugin/";
        const QStringList snapshots = {"Page0000.cfb1", "Page0003.cfb50", "Page0012.cfb17", "Page10001.cfb2"};
        // Near misses that must stay: numbers outside 1 to 50, a suffix that is no number, text
        // before or after the pattern, and a match in a subfolder.
        const QStringList others = {"Page0000.cfg",  "Page0000.cfg.bak", "notes.cfb.txt",     "Page0000.cfb51",
                                    "Page0000.cfb0", "Page0000.cfbx",    "old/Page0000.cfb1", "xPage0001.cfb1"};
        for (const QString &n : snapshots + others) touch(plugin + n);
        const QString outside = projectDir + "Page0000.cfb1";
        touch(outside);
        deletePageSnapshots();
        for (const QString &n : snapshots) QVERIFY2(!QFile::exists(plugin + n), qPrintable(n));
        for (const QString &n : others) QVERIFY2(QFile::exists(plugin + n), qPrintable(n));
        QVERIFY(QFile::exists(outside));
        // It lies outside Plugin, which is all that cleanup removes.
        QFile::remove(outside);
    }

    void savePath_data()
    {
        // clang-format off
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cancelled") << "" << "";
        QTest::newRow("with extension") << "/p/Demo.uiprj" << "/p/Demo.uiprj";
        QTest::newRow("extension added") << "/p/Demo" << "/p/Demo.uiprj";
        // The dot already typed is used, so the result has one dot and not two.
        QTest::newRow("trailing dot") << "/p/Demo." << "/p/Demo.uiprj";
        QTest::newRow("upper case") << "/p/Demo.UIPRJ" << "/p/Demo.UIPRJ";
        QTest::newRow("other extension") << "/p/Demo.txt" << "";
        QTest::newRow("uiprj inside") << "/p/uiprj.txt" << "";
        QTest::newRow("bare extension") << "/p/.uiprj" << "";
        // clang-format on
    }
    void savePath()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        ScriptedPrompts prompts;
        prompts.fileAnswers << answer;
        QCOMPARE(askProjectSavePath(), expected);
        // One dialog is shown for each answer; a refused name does not ask again.
        QCOMPARE(prompts.fileCaptions, QStringList{"Save uiprj files"});
    }
};

QTEST_GUILESS_MAIN(TestSettingsParsers)
#include "tst_settingsparsers.moc"
