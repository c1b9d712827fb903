/*
 * Tests the small record files that remember the last project path, the last page number and the
 * newest backup of each page. Each is a plain text file that is written, read back and also filled
 * by hand with content other programs might leave, such as GBK text or stray blanks. The tests
 * share one temporary folder; init() provides its Plugin subfolder and deletes the backup record,
 * which would otherwise grow from test to test.
 */
#include "project/lastrecords.h"
#include "project/pagebackup.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"

#include <QTextCodec>
#include <QtTest>

class TestProjectRecords : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // The trailing slash is needed because file and folder names are appended to this path
    // directly.
    QString projectDir() const { return dir.path() + "/"; }

private slots:
    void init()
    {
        QDir(dir.path()).mkpath("Plugin");
        QFile::remove(path("backup.txt"));
    }

    void uiprjPathRoundTrip()
    {
        const QString record = path("uiprj_path.ini");
        QVERIFY(writeUiprjPath("D:/work/demo/", record));
        // The text is split into two literals because D is a hex digit and would otherwise be read
        // as part of the \xBF escape.
        QCOMPARE(readFileBytes(record), QByteArray("\xEF\xBB\xBF"
                                                   "D:/work/demo/"));
        QCOMPARE(readUiprjPath(record), QString("D:/work/demo/"));
        QVERIFY(writeUiprjPath(QString::fromUtf8("/home/u/\xE9\xA1\xB9\xE7\x9B\xAE/"), record));
        QCOMPARE(readUiprjPath(record), QString::fromUtf8("/home/u/\xE9\xA1\xB9\xE7\x9B\xAE/"));
    }

    // Accepts GBK without a byte order mark, takes only the first line and drops its line end.
    void uiprjPathByOtherTools_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gbk") << QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("D:/\xE5\xB7\xA5\xE7\xA8\x8B/\r\n"))
                             << QString::fromUtf8("D:/\xE5\xB7\xA5\xE7\xA8\x8B/");
        QTest::newRow("several lines") << QByteArray("D:/a/\r\nD:/b/\r\n") << QString("D:/a/");
        QTest::newRow("empty") << QByteArray() << QString();
        // clang-format on
    }
    void uiprjPathByOtherTools()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString record = path("other.ini");
        QVERIFY(writeFileBytes(record, content));
        QCOMPARE(readUiprjPath(record), expected);
    }

    // A missing record reads as an empty path without a message, while a failed write returns
    // false and shows one.
    void uiprjPathMissingOrUnwritable()
    {
        QCOMPARE(readUiprjPath(path("none.ini")), QString());
        ScriptedPrompts prompts;
        QVERIFY(!writeUiprjPath("D:/x/", path("no/folder/uiprj_path.ini")));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
    }

    void lastPage_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QByteArray("12") << 12;
        QTest::newRow("letters") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("line end") << QByteArray("7\r\n") << 7;
        // The explicit length of 3 keeps the bytes after the zero, where a plain literal would
        // end. Reading stops at the zero byte, giving 5 and not 59.
        QTest::newRow("zero byte") << QByteArray("5\0" "9", 3) << 5;
        // clang-format on
    }
    void lastPage()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QVERIFY(writeFileBytes(lastPageFilePath(projectDir()), content));
        QCOMPARE(readLastPageNumber(projectDir()), expected);
    }

    // The number is stored without a line end, and a missing file reads as page 0, the same as
    // unreadable content.
    void lastPageRoundTrip()
    {
        writeLastPageFile(projectDir(), 12);
        QCOMPARE(readFileBytes(lastPageFilePath(projectDir())), QByteArray("12"));
        QCOMPARE(readLastPageNumber(projectDir()), 12);
        QFile::remove(lastPageFilePath(projectDir()));
        QCOMPARE(readLastPageNumber(projectDir()), 0);
        writeLastPageFile(projectDir() + "nowhere/", 3); // no Plugin folder: silent
    }

    // A new backup replaces the line of its page in place, so page 3 stays ahead of page 5.
    // Recording the same file twice adds nothing. A page without a line gives an empty string.
    void backupKeepsOneLinePerPage()
    {
        const QString record = backupRecordPath(projectDir());
        const QString p = projectDir() + "Plugin/";
        QVERIFY(recordPageBackup(p + "Page0003.cfb7", record));
        QCOMPARE(readFileBytes(record), (p + "Page0003.cfb7\n").toUtf8());
        QVERIFY(recordPageBackup(p + "Page0003.cfb8", record));
        QVERIFY(recordPageBackup(p + "Page0005.cfg", record));
        QVERIFY(recordPageBackup(p + "Page0005.cfg", record));
        QCOMPARE(readFileBytes(record), (p + "Page0003.cfb8\n" + p + "Page0005.cfg\n").toUtf8());
        QCOMPARE(pageListEntryFromFile(3, record), p + "Page0003.cfb8");
        QCOMPARE(pageListEntryFromFile(5, record), p + "Page0005.cfg");
        QCOMPARE(pageListEntryFromFile(4, record), QString());
    }

    // The page number must be matched in the file name alone. A search through the whole path
    // would find 0003 in every line and let one page overwrite another.
    void backupFolderDigitsDoNotMatch()
    {
        // The project folder's own name holds the digits of page 3.
        const QString folder = projectDir() + "0003/";
        QVERIFY(QDir(dir.path()).mkpath("0003/Plugin"));
        const QString record = backupRecordPath(folder);
        QVERIFY(recordPageBackup(folder + "Plugin/Page0003.cfb2", record));
        QVERIFY(recordPageBackup(folder + "Plugin/Page0001.cfb4", record));
        QVERIFY(recordPageBackup(folder + "Plugin/Page0000.cfg", record));
        QCOMPARE(pageListEntryFromFile(3, record), folder + "Plugin/Page0003.cfb2");
        QCOMPARE(pageListEntryFromFile(1, record), folder + "Plugin/Page0001.cfb4");
        QCOMPARE(pageListEntryFromFile(0, record), folder + "Plugin/Page0000.cfg");
        QCOMPARE(pageListEntryFromFile(2, record), QString());
        // Three line ends mean three records, so no page has replaced another.
        QCOMPARE(readFileBytes(record).count('\n'), 3);
    }

    void backupToleratesOtherWriters()
    {
        const QString record = backupRecordPath(projectDir());
        // Surrounding blanks and empty lines are ignored, and of two lines for the same page the
        // last one counts. The next recording folds both into a single clean line.
        QVERIFY(writeFileBytes(record, "  D:/p/Plugin/Page0002.cfb1  \r\n\r\nD:/p/Plugin/Page0002.cfb3\r\n"));
        QCOMPARE(pageListEntryFromFile(2, record), QString("D:/p/Plugin/Page0002.cfb3"));
        QVERIFY(recordPageBackup("D:/p/Plugin/Page0002.cfb4", record));
        QCOMPARE(readFileBytes(record), QByteArray("D:/p/Plugin/Page0002.cfb4\n"));
    }

    // Looking up a page without a record file gives an empty string. Recording into a folder that
    // doesn't exist fails with exactly one message.
    void backupMissingOrBlocked()
    {
        const QString record = backupRecordPath(projectDir());
        QCOMPARE(pageListEntryFromFile(0, record), QString());
        ScriptedPrompts prompts;
        QVERIFY(!recordPageBackup("/x/Plugin/Page0000.cfg", path("no/folder/backup.txt")));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Fail to open this file"));
    }
};

QTEST_MAIN(TestProjectRecords)
#include "tst_projectrecords.moc"
