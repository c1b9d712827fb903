/*
 * Checks the small file helpers: heads of text lines, reading and sizing files, deleting files by
 * ending or base name, a rectangle test and rounding up to flash blocks. The file tests build
 * their fixtures with makeFile in one temporary folder that lives as long as the test object, so
 * each test uses names or subfolders of its own. The rounding reads its block size from the global
 * flashBlockKB, which init resets before each test.
 */
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "project/projectstate.h"

#include <QtTest>
#include <climits>

class TestFileUtil : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Creates the folders on the way, so a relative path may be nested, and ends the run if the
    // file can't be written.
    QString makeFile(const QString &relative, const QByteArray &data)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (writeNewFile(data, path) != 0) qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { flashBlockKB = 128; }

    void lineHeads_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("withColon");
        QTest::addColumn<QString>("head");
        QTest::newRow("widget line") << "label_3:0x0001,0x0002;" << "label_3:" << "label_3";
        QTest::newRow("no colon") << "label_3" << "" << "";
        // The head alone is empty both here and for a line without a colon; only the form with the
        // colon tells the two apart.
        QTest::newRow("colon alone") << ":" << ":" << "";
        QTest::newRow("leading colon") << ":1,2;" << ":" << "";
        QTest::newRow("first colon only") << "button_12:1,2:3;" << "button_12:" << "button_12";
        QTest::newRow("nothing trimmed") << " a :b" << " a :" << " a ";
        // clang-format on
    }
    void lineHeads()
    {
        QFETCH(QString, line);
        QFETCH(QString, withColon);
        QFETCH(QString, head);
        QCOMPARE(lineHeadWithColon(line), withColon);
        QCOMPARE(lineHead(line), head);
    }

    void missingFile()
    {
        const QString missing = dir.filePath("none.bin");
        QCOMPARE(fileSize(missing), 0);
        // Filled beforehand to show that a failed read returns -1 and leaves the caller's bytes
        // alone.
        char buffer[4] = {'k', 'e', 'e', 'p'};
        QCOMPARE(readFileHead(buffer, 4, missing), -1);
        QCOMPARE(QByteArray(buffer, 4), QByteArray("keep"));
        QByteArray whole("keep");
        QCOMPARE(readFileInto(whole, missing), -1);
        QCOMPARE(whole, QByteArray("keep"));
        QCOMPARE(fileSize(dir.path()), 0); // a folder is no file
    }

    void readHeadReturnsFullSize()
    {
        QByteArray data(500, '\0');
        // Neighbouring bytes differ and the pattern repeats only after 256, so a shifted or cut
        // read shows up.
        for (int i = 0; i < data.size(); ++i) data[i] = char(i * 7);
        const QString path = makeFile("font.bin", data);
        QCOMPARE(fileSize(path), 500);
        // Six bytes more than the 104 asked for; they must still be 'x' afterwards, which proves
        // that the read stops at its limit.
        QByteArray head(110, 'x');
        // The result is the size of the whole file, not the number of bytes copied.
        QCOMPARE(readFileHead(head.data(), 104, path), 500);
        QCOMPARE(head.left(104), data.left(104));
        QCOMPARE(head.mid(104), QByteArray(6, 'x'));
        // A destination larger than the file receives only the file's bytes.
        QByteArray big(600, 'y');
        QCOMPARE(readFileHead(big.data(), 600, path), 500);
        QCOMPARE(big.left(500), data);
        QByteArray whole;
        QCOMPARE(readFileInto(whole, path), 500);
        QCOMPARE(whole, data);
    }

    void emptyFile()
    {
        const QString path = makeFile("empty.bin", QByteArray());
        QByteArray whole("old");
        // An empty file gives 0 and clears the array, while a missing file gives -1 and keeps the
        // old content.
        QCOMPARE(readFileInto(whole, path), 0);
        QVERIFY(whole.isEmpty());
        char c = 'k';
        QCOMPARE(readFileHead(&c, 1, path), 0);
        QCOMPARE(c, 'k');
    }

    void folders()
    {
        QVERIFY(dirExists(dir.path()));
        QVERIFY(!dirExists(dir.filePath("nope")));
        QVERIFY(!dirExists(makeFile("plain.txt", "x")));
        QVERIFY(!dirExists(QString()));
    }

    void deleteBinAndTmp()
    {
        const QString root = dir.filePath("clean");
        const QStringList gone = {makeFile("clean/a.bin", "1"), makeFile("clean/b.BIN", "2"),
                                  makeFile("clean/sub/c.tmp", "3"), makeFile("clean/sub/deep/e.Tmp", "4")};
        // Only the last ending counts, so f.bin.txt stays, and a name that starts with a dot is
        // passed over.
        const QStringList kept = {makeFile("clean/d.cfg", "5"), makeFile("clean/sub/f.bin.txt", "6"),
                                  makeFile("clean/.hidden.bin", "7")};
        QCOMPARE(deleteBinAndTmpFiles(root), 0);
        for (const QString &f : gone) QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        for (const QString &f : kept) QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        // A folder that doesn't exist has nothing to delete and counts as success.
        QCOMPARE(deleteBinAndTmpFiles(dir.filePath("no-such-folder")), 0);
    }

    void deleteByBaseName()
    {
        const QString root = dir.filePath("base");
        const QStringList gone = {makeFile("base/Page0001.cfg", "1"), makeFile("base/h/page0001.bak", "2")};
        // A name without an ending is not matched, even when it equals the base name.
        const QStringList kept = {makeFile("base/Page0002.cfg", "3"), makeFile("base/Page0001", "4")};
        QCOMPARE(deleteFilesByPattern(root, "Page0001"), 0);
        for (const QString &f : gone) QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        for (const QString &f : kept) QVERIFY2(QFileInfo::exists(f), qPrintable(f));
    }

    void insideRect_data()
    {
        // clang-format off
        QTest::addColumn<QVector<int>>("r");
        QTest::addColumn<bool>("notInside");
        QTest::newRow("whole screen") << QVector<int>{0, 0, 800, 480, 0, 0, 800, 480} << false;
        QTest::newRow("one too far right") << QVector<int>{0, 0, 800, 480, 1, 0, 800, 480} << true;
        // Touching the edge is still inside: 700 + 100 = 800 and 380 + 100 = 480.
        QTest::newRow("touches bottom right") << QVector<int>{0, 0, 800, 480, 700, 380, 100, 100} << false;
        QTest::newRow("left of page") << QVector<int>{0, 0, 800, 480, -1, 0, 10, 10} << true;
        QTest::newRow("below page") << QVector<int>{0, 0, 800, 480, 0, 471, 10, 10} << true;
        QTest::newRow("size 0x0") << QVector<int>{0, 0, 800, 480, 10, 10, 0, 0} << true;
        // One side of 0 is allowed, even on the right edge as 800 + 0 = 800; only 0x0 is refused.
        QTest::newRow("zero width line") << QVector<int>{0, 0, 800, 480, 800, 10, 0, 5} << false;
        QTest::newRow("empty page") << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0} << true;
        QTest::newRow("negative size") << QVector<int>{0, 0, 800, 480, 10, 10, -5, 5} << true;
        // INT_MAX - 1 + 100 doesn't fit an int, so the edges can't be compared with a plain int
        // sum.
        QTest::newRow("near int limit") << QVector<int>{0, 0, INT_MAX, 480, INT_MAX - 1, 0, 100, 5} << true;
        // clang-format on
    }
    void insideRect()
    {
        QFETCH(QVector<int>, r);
        QFETCH(bool, notInside);
        // The outer rectangle comes first, then the inner one, each as x, y, width and height.
        QCOMPARE(notInsideRect(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]), notInside);
    }

    void roundUp_data()
    {
        // clang-format off
        QTest::addColumn<int>("blockKB");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("result");
        QTest::newRow("0") << 128 << 0 << 0;
        QTest::newRow("1") << 128 << 1 << 131072;
        QTest::newRow("one block") << 128 << 131072 << 131072;
        QTest::newRow("one more") << 128 << 131073 << 262144;
        QTest::newRow("-1") << 128 << -1 << 0;
        // Up means towards the larger number, so a negative size moves towards 0.
        QTest::newRow("-131073") << 128 << -131073 << -131072;
        QTest::newRow("256 KB") << 256 << 1 << 262144;
        QTest::newRow("unset takes 128") << 0 << 1 << 131072;
        QTest::newRow("negative takes 128") << -4 << 131073 << 262144;
        // The next multiple would be 2147483648, one more than an int holds, so the result stops
        // at INT_MAX.
        QTest::newRow("saturates") << 128 << INT_MAX << INT_MAX;
        // This is 16383 * 131072, already a multiple, so it must come back unchanged and not
        // saturate.
        QTest::newRow("largest multiple") << 128 << INT_MAX - 131071 << INT_MAX - 131071;
        QTest::newRow("huge block") << INT_MAX << 1 << INT_MAX;
        // clang-format on
    }
    void roundUp()
    {
        QFETCH(int, blockKB);
        QFETCH(int, n);
        QFETCH(int, result);
        // The function takes no block size as an argument, so the global has to be set before the
        // call.
        flashBlockKB = blockKB;
        QCOMPARE(roundUpToFlashBlock(n), result);
    }
};

QTEST_GUILESS_MAIN(TestFileUtil)
#include "tst_fileutil.moc"
