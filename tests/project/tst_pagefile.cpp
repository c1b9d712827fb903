/*
 * Checks how page files and the project's page list are written, read back and compared, on real
 * files in a temporary folder. The global supplierKey picks the form: with the default key the
 * writers produce plain UTF-8 text behind a byte order mark, with another key a container that
 * reads back under that same key. Most tests write through the writer or put raw bytes in place,
 * then compare the lines read, the log and the message boxes. LogCapture and ScriptedPrompts have
 * to exist before the call whose output they are to catch.
 */
#include "foundation/common/supplierkey.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/pagefile.h"
#include "project/projectfile.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"

#include <QTextCodec>
#include <QtTest>

namespace {
const QByteArray utf8Mark("\xEF\xBB\xBF");
} // namespace

// The folder lives as long as the test object, so files of earlier tests and data rows are still
// there. A new test needs a file name of its own or must write the file before it reads it.
class TestPageFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    // A key left over from another test would turn plain files into containers, so it is reset on
    // both sides of each test and data row.
    void init() { supplierKey = defaultSupplierKey; }
    void cleanup() { supplierKey = defaultSupplierKey; }

    void emptyListIsOnlyTheMark()
    {
        ScriptedPrompts prompts;
        const QString f = path("Page0000.cfg");
        QVERIFY(writePageFile(f, {}));
        QCOMPARE(readFileBytes(f), utf8Mark);
        // The mark alone reads as no lines, not as one empty line. pageFileEqualsLines sees the
        // same file differently, see the "mark only" rows of equality_data.
        QCOMPARE(readProjectTextFile(f), QStringList());
        QVERIFY(prompts.messages.isEmpty());
    }

    void plainRoundTrip()
    {
        const QString f = path("Page0001.cfg");
        // The second line holds raw Chinese text next to a *Hex: field; both must come back
        // unchanged.
        const QStringList lines = {"Page:Main,0,0,800,480,1;",
                                   QString::fromUtf8("label_3:*Hex:E4B8AD,0x0000,\xE4\xB8\xAD\xE6\x96\x87;"),
                                   "number_12:0x0010,1;"};
        QVERIFY(writePageFile(f, lines));
        QVERIFY(readFileBytes(f).startsWith(utf8Mark + "Page:Main"));
        QCOMPARE(readProjectTextFile(f), lines);
        QVERIFY(pageFileEqualsLines(f, lines));
    }

    void gbkReadsAsUtf8Twin()
    {
        const QStringList lines = {"Page:x;", QString::fromUtf8("label_1:\xE4\xB8\xAD\xE6\x96\x87\xE9\xA1\xB5;")};
        const QString utf = path("utf.cfg");
        const QString gbk = path("gbk.cfg");
        QVERIFY(writePageFile(utf, lines));
        // These bytes carry no mark, so the reader has to tell the encoding from the content.
        // join() puts line ends between the lines only, so the last one is added by hand.
        QVERIFY(writeFileBytes(gbk, QTextCodec::codecForName("GBK")->fromUnicode(lines.join("\r\n") + "\r\n")));
        QCOMPARE(readProjectTextFile(gbk), readProjectTextFile(utf));
        QCOMPARE(readProjectTextFile(gbk), lines);
    }

    void joining_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        // A line that does not start with a name continues the one before it and is appended
        // without a separator: "1" and "2,3;" become "12,3;".
        QTest::newRow("broken line") << QByteArray("Page:a;\nlabel_3:0x0000,1\n2,3;\n")
                                     << QStringList{"Page:a;", "label_3:0x0000,12,3;"};
        // Blank lines vanish here, while pageFileEqualsLines counts them.
        QTest::newRow("crlf and blanks") << QByteArray("Page:a;\r\n\r\nlabel_1:1;\r\n\r\n")
                                         << QStringList{"Page:a;", "label_1:1;"};
        // An unnamed first line has nothing to join. Its text is lost but its place stays as an
        // empty string, so the page line moves to index 1.
        QTest::newRow("first line dropped") << QByteArray("junk\nPage:a;\nlabel_1:1;\n")
                                            << QStringList{"", "Page:a;", "label_1:1;"};
        // With nothing after the unnamed line, not even the empty string remains.
        QTest::newRow("single unnamed line") << QByteArray("junk\n") << QStringList();
        QTest::newRow("no line end at end") << QByteArray("Page:a;\nicon_0:1;")
                                            << QStringList{"Page:a;", "icon_0:1;"};
        QTest::newRow("zero bytes") << QByteArray() << QStringList();
        // clang-format on
    }
    void joining()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        const QString f = path("join.cfg");
        QVERIFY(writeFileBytes(f, content));
        QCOMPARE(readProjectTextFile(f), expected);
    }

    // A page never saved is an empty page, said nowhere; a file that is
    // there and cannot be read is named once.
    void missingIsQuietUnreadableLogsOnce()
    {
        LogCapture log;
        QCOMPARE(readProjectTextFile(path("Plugin/Page0099.cfg")), QStringList());
        QCOMPARE(log.lines, QStringList());
        const QString f = path("Plugin/Page0098.cfg");
        // A folder under the file's name exists but cannot be opened as a file, which gives the
        // unreadable case on any platform.
        QVERIFY(QDir().mkpath(f));
        QCOMPARE(readProjectTextFile(f), QStringList());
        QCOMPARE(log.lines, QStringList{"Can't open this file: " + f});
    }

    void containerUnderOwnKey()
    {
        LogCapture log;
        // A key other than the default makes writePageFile produce a container, which starts with
        // "UI" instead of the mark.
        supplierKey = 0x11223344u;
        const QString f = path("Page0002.cfg");
        const QStringList lines = {"Page:c;", QString::fromUtf8("label_0:*Hex:41,\xE5\xAD\x97;")};
        QVERIFY(writePageFile(f, lines));
        QVERIFY(readFileBytes(f).startsWith("UI"));
        // A page written as a container logs its path first and the checksum second. A page list
        // logs the checksum alone, see pageListTurnsIntoContainer.
        QCOMPARE(log.lines.first(), f);
        QVERIFY(log.lines.at(1).startsWith("Save crc: 0x"));
        QCOMPARE(readProjectTextFile(f), lines);
        QVERIFY(!pageFileEqualsLines(f, lines)); // compared as plain text only
    }

    void containerUnderAnotherKey()
    {
        supplierKey = 0x11223344u;
        const QString f = path("Page0003.cfg");
        QVERIFY(writePageFile(f, {"Page:d;"}));
        supplierKey = 0x55667788u;
        // Created after the write, so the one message counted below belongs to the read. A wrong
        // key gives no lines and a warning, not garbled text.
        ScriptedPrompts prompts;
        QCOMPARE(readProjectTextFile(f), QStringList());
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("This is illegal uiprj"));
    }

    // In a scope a file is read once: a later read gives its first lines (a
    // container's trace logged again), the quiet read the same, a write
    // through the writer what it wrote; a file that did not read is read
    // and said again.
    void scopeReadsEachFileOnce_data()
    {
        QTest::addColumn<bool>("container");
        QTest::newRow("plain") << false;
        QTest::newRow("container") << true;
    }
    void scopeReadsEachFileOnce()
    {
        QFETCH(bool, container);
        // Both files are written before the capture starts, so the trace of these container writes
        // does not mix with that of the reads.
        if (container) supplierKey = 0x11223344u;
        const QString f = path("Page0010.cfg");
        const QString other = path("Page0011.cfg");
        QVERIFY(writePageFile(f, {"Page:a;", "label_0:1;"}));
        QVERIFY(writePageFile(other, {"Page:o;"}));
        const QString unreadable = path("Page0012.cfg");
        QVERIFY(QDir().mkpath(unreadable));
        LogCapture log;
        {
            const PageFileScope scope;
            // The counter runs on through the whole program, so the test compares a difference.
            const int reads = pageFileReads();
            QCOMPARE(readProjectTextFile(f), QStringList({"Page:a;", "label_0:1;"}));
            // Copied now because the write to the other file may add lines of its own. A container
            // read leaves a trace, a plain read none.
            const QStringList firstLog = log.lines;
            QCOMPARE(firstLog.isEmpty(), !container);
            QVERIFY(writePageFile(other, {"Page:b;"}));
            // Changed behind the scope's back: not seen.
            QVERIFY(writeFileBytes(f, "Page:z;\n"));
            QVERIFY(writeFileBytes(other, "Page:z;\n"));
            log.lines.clear();
            QCOMPARE(readProjectTextFile(f), QStringList({"Page:a;", "label_0:1;"}));
            // The lines come from the scope, yet the log looks as if the file had been read again.
            QCOMPARE(log.lines, firstLog);
            // A file written holds what was written.
            QCOMPARE(readProjectTextFile(other), QStringList{"Page:b;"});
            QCOMPARE(readProjectTextFile(other), QStringList{"Page:b;"});
            QStringList quiet;
            FileDamage damage;
            // The disk already holds "Page:z;" here, so getting the first lines shows that the
            // quiet read shares the scope's copy.
            QVERIFY(readPageFileQuietly(f, &quiet, &damage));
            QCOMPARE(quiet, QStringList({"Page:a;", "label_0:1;"}));
            log.lines.clear();
            QCOMPARE(readProjectTextFile(unreadable), QStringList());
            // A failed read is not kept: the second try goes to the disk and logs again.
            QCOMPARE(readProjectTextFile(unreadable), QStringList());
            QCOMPARE(log.lines,
                     QStringList({"Can't open this file: " + unreadable, "Can't open this file: " + unreadable}));
            // One read for the first file and two for the unreadable one. The other file adds
            // none, since its lines were kept from the write.
            QCOMPARE(pageFileReads() - reads, 3);
        }
        // Without a scope every read looks again.
        QCOMPARE(readProjectTextFile(f), QStringList{"Page:z;"});
    }

    void failedWriteKeepsNothingHalfWritten_data()
    {
        // clang-format off
        QTest::addColumn<bool>("container");
        QTest::newRow("plain") << false;
        QTest::newRow("container") << true;
        // clang-format on
    }
    // A write that fails must return false, show one message box and leave neither a changed
    // target nor a stray file.
    void failedWriteKeepsNothingHalfWritten()
    {
        QFETCH(bool, container);
        if (container) supplierKey = 0x11223344u;
        ScriptedPrompts prompts;
        // The target is a folder: the write cannot be committed.
        const QString f = path("blocked.cfg");
        // The second data row finds the folder already there; mkpath still returns true for it.
        QVERIFY(QDir(dir.path()).mkpath("blocked.cfg"));
        QVERIFY(!writePageFile(f, {"Page:e;"}));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Fail to open this file"));
        QVERIFY(QFileInfo(f).isDir());
        // The pattern would match a temporary file beside the target. QDir::Files leaves out the
        // blocking folder itself.
        QCOMPARE(QDir(dir.path()).entryList({"blocked.cfg*"}, QDir::Files), QStringList());
        // The writer does not create missing folders; the caller has to.
        QVERIFY(!writePageFile(path("no/such/folder/Page0000.cfg"), {"Page:e;"}));
    }

    // The comparison splits the file into lines without joining or dropping any. It simplifies
    // white space on the file's side and takes the given lines as they are.
    void equality_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("equal");
        // Neither the mark nor the kind of line end makes a difference.
        QTest::newRow("same") << QByteArray("\xEF\xBB\xBFPage:a;\r\nlabel_1:1;\r\n")
                              << QStringList{"Page:a;", "label_1:1;"} << true;
        // The second line end at the close makes a third, empty line, so the counts differ.
        QTest::newRow("extra blank line") << QByteArray("Page:a;\nlabel_1:1;\n\n")
                                          << QStringList{"Page:a;", "label_1:1;"} << false;
        QTest::newRow("inner blanks simplified") << QByteArray("  Page:a  b;\t\n")
                                                 << QStringList{"Page:a b;"} << true;
        // The file's "Page:a b;" cannot match a given line with two spaces, because the given side
        // is not simplified.
        QTest::newRow("given lines not simplified") << QByteArray("Page:a b;\n")
                                                    << QStringList{"Page:a  b;"} << false;
        QTest::newRow("zero bytes, empty list") << QByteArray() << QStringList() << true;
        // A file with just the mark counts as one empty line, a file of zero bytes as none. So
        // what writePageFile makes of an empty list equals a list with one empty string, not the
        // empty list.
        QTest::newRow("mark only, empty list") << utf8Mark << QStringList() << false;
        QTest::newRow("mark only, one empty line") << utf8Mark << QStringList{""} << true;
        // The length 13 is given because the constructor would otherwise stop at the zero byte.
        // Text between that byte and the line end is ignored.
        QTest::newRow("zero byte cuts the line") << QByteArray("Page:a;\0tail\n", 13)
                                                 << QStringList{"Page:a;"} << true;
        QTest::newRow("different line") << QByteArray("Page:a;\n") << QStringList{"Page:b;"} << false;
        // clang-format on
    }
    void equality()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(bool, equal);
        const QString f = path("eq.cfg");
        QVERIFY(writeFileBytes(f, content));
        QCOMPARE(pageFileEqualsLines(f, lines), equal);
    }

    void equalityOfMissingFile()
    {
        ScriptedPrompts prompts;
        // A missing file differs even from an empty list and shows a message box, whereas
        // readProjectTextFile takes it quietly as an empty page.
        QVERIFY(!pageFileEqualsLines(path("missing.cfg"), {}));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
    }

    void pageFileName()
    {
        // The folder is expected to end in a slash. Numbers are padded to four digits, longer ones
        // stay whole.
        QCOMPARE(pageFilePath("/p/demo/", 3), QString("/p/demo/Plugin/Page0003.cfg"));
        QCOMPARE(pageFilePath("/p/demo/", 12345), QString("/p/demo/Plugin/Page12345.cfg"));
    }

    // Page list

    void pageListOfThreePages()
    {
        const QString f = path("demo.uiprj");
        const QStringList entries = {"Page0000:RGBColor(0,0,0);Start;RGBColor(0,0,0);",
                                     "Page0001:bg.png;Main;RGBColor(0,0,255);",
                                     "Page0002:RGBColor(9,9,9);Last;RGBColor(9,9,9);"};
        QVERIFY(writePageList(f, entries, 0));
        // Each entry ends in a bare line feed, the last one included.
        QCOMPARE(readFileBytes(f), utf8Mark + entries.join("\n").toUtf8() + "\n");
    }

    void pageListNothingToWrite()
    {
        LogCapture log;
        // An empty path fails with a log line. A last argument of -1, below, fails silently and
        // creates no file.
        QVERIFY(!writePageList(QString(), {"Page0000:a;b;c;"}, 0));
        QCOMPARE(log.lines, QStringList{"Open fail:"});
        log.lines.clear();
        const QString f = path("closed.uiprj");
        QVERIFY(!writePageList(f, {"Page0000:a;b;c;"}, -1));
        QVERIFY(log.lines.isEmpty());
        QVERIFY(!QFile::exists(f));
    }

    void pageListEmpty()
    {
        const QString f = path("empty.uiprj");
        // An empty list is a successful write. Reading such a file back gives PageListEmpty, see
        // pageListNothingUsable.
        QVERIFY(writePageList(f, {}, 0));
        QCOMPARE(readFileBytes(f), utf8Mark);
    }

    void pageListTurnsIntoContainer()
    {
        LogCapture log;
        const QString f = path("keyed.uiprj");
        const QStringList entries = {QString::fromUtf8("Page0000:RGBColor(0,0,0);\xE4\xB8\xBB;RGBColor(0,0,0);")};
        // Written plain first, so the second write has to replace a plain file by a container at
        // the same path.
        QVERIFY(writePageList(f, entries, 0));
        supplierKey = 0x0BADF00Du;
        QVERIFY(writePageList(f, entries, 0));
        QVERIFY(readFileBytes(f).startsWith("UI"));
        QCOMPARE(log.lines.size(), 1); // only "Save crc: ", no file name
        QCOMPARE(checkProjectContainer(supplierKey, f), int(ContainerGood));
        QCOMPARE(readProjectContainer(f), entries);
        QCOMPARE(checkProjectContainer(defaultSupplierKey, f), int(ContainerBad));
        QStringList read;
        QCOMPARE(readPageList(f, &read), PageListRead);
        QCOMPARE(read, entries);
        supplierKey = defaultSupplierKey;
        ScriptedPrompts prompts;
        // The list still holds the entries of the good read; a refused file must empty it rather
        // than leave old pages behind.
        QCOMPARE(readPageList(f, &read), PageListIllegal);
        QCOMPARE(read, QStringList());
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains("This is illegal uiprj"));
    }

    void pageListReadBack_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        const QString chinese = QString::fromUtf8("Page0001:RGBColor(1,2,3);\xE4\xB8\xBB\xE9\xA1\xB5;RGBColor(1,2,3);");
        QTest::newRow("plain with mark") << QByteArray("\xEF\xBB\xBFPage0000:a.png;A;RGBColor(0,0,0);\r\n")
                                         << QStringList{"Page0000:a.png;A;RGBColor(0,0,0);"} << QStringList();
        QTest::newRow("gbk") << QTextCodec::codecForName("GBK")->fromUnicode(chinese + "\r\n")
                             << QStringList{chinese} << QStringList();
        // A line without a page number is dropped and reported with number -1. It is not joined to
        // the line before, as it would be in a page file.
        QTest::newRow("line without number")
            << QByteArray("Page0000:a;b;c;\nPageX:d;e;f;\nPage0001:g;h;i;\n")
            << QStringList{"Page0000:a;b;c;", "Page0001:g;h;i;"}
            << QStringList{"Error page ID -1from :PageX:d;e;f;"};
        // Three bad lines, but just the first is named, so a damaged list does not open a box for
        // each line.
        QTest::newRow("many lines without number: one box")
            << QByteArray("Page0000:a;b;c;\nx\ny\nz\n")
            << QStringList{"Page0000:a;b;c;"}
            << QStringList{"Error page ID -1from :x"};
        // clang-format on
    }
    void pageListReadBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        ScriptedPrompts prompts;
        const QString f = path("read.uiprj");
        QVERIFY(writeFileBytes(f, content));
        QStringList read;
        QCOMPARE(readPageList(f, &read), PageListRead);
        QCOMPARE(read, expected);
        // Must come before the loop: a failed QCOMPARE leaves the function, so at(i) stays in
        // range.
        QCOMPARE(prompts.messages.size(), warnings.size());
        for (int i = 0; i < warnings.size(); ++i) {
            QCOMPARE(prompts.messages.at(i).title, QString("Warning"));
            // The box text is compared in its HTML-escaped form, which matters once a row holds an
            // angle bracket or an ampersand.
            QVERIFY(prompts.messages.at(i).text.contains(warnings.at(i).toHtmlEscaped()));
        }
    }

    // Three ways to get no pages: a missing file is PageListUnreadable, while a file with just the
    // mark and a container without a whole line are both PageListEmpty and differ in the log.
    void pageListNothingUsable()
    {
        LogCapture log;
        QStringList read;
        const QString missing = path("missing.uiprj");
        QCOMPARE(readPageList(missing, &read), PageListUnreadable);
        QCOMPARE(log.lines.last(), "Can't open this file: " + missing);
        const QString empty = path("null.uiprj");
        QVERIFY(writeFileBytes(empty, utf8Mark));
        QCOMPARE(readPageList(empty, &read), PageListEmpty);
        QCOMPARE(log.lines.last(), QString("This is a null uiprj"));
        // Set before building, so the container matches the key it is read with and fails for its
        // content, not its key.
        supplierKey = 0x0BADF00Du;
        const QString keyed = path("nullkeyed.uiprj");
        QVERIFY(writeFileBytes(keyed, buildProjectContainer("x", supplierKey))); // no whole line in the body
        QCOMPARE(readPageList(keyed, &read), PageListEmpty);
        QCOMPARE(log.lines.last(), QString("Page_Info_list = 0"));
    }
};

QTEST_MAIN(TestPageFile)
#include "tst_pagefile.moc"
