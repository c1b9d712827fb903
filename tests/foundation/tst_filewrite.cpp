/*
 * Checks writeNewFile, appendToFile and appendFileToFile on real files in a temporary directory
 * and reads the results back through plain QFile. The full-disk cases first write a file normally,
 * then run the tested call inside runOnFullDisk and judge the answer and file bytes it hands back.
 * The directory lives as long as the test object, so files stay behind between tests and data
 * rows; a test that needs a known start writes it first.
 */
#include "foundation/filewrite.h"
#include "support/fulldisk.h"

#include <QtTest>

class TestFileWrite : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void writeNewReplaces()
    {
        const QString f = dir.filePath("a.bin");
        QCOMPARE(writeNewFile(QByteArray("old content"), f), 0);
        QCOMPARE(writeNewFile(QByteArray(), f), 0);
        // readAll also gives an empty array when the file cannot be opened, so the size check
        // below proves nothing unless the file is known to exist.
        QVERIFY(QFileInfo::exists(f));
        QCOMPARE(readAll(f).size(), 0);
        QCOMPARE(writeNewFile(QByteArray("new"), f), 0);
        QCOMPARE(readAll(f), QByteArray("new"));
    }

    // On a full disk the new bytes cannot go down: the write says so and
    // the old file stays whole. 956 bytes wait in the writer's buffer until
    // the commit, 100000 go down at once.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("disk");
        QTest::addColumn<int>("size");
        for (const FullDiskRow &row : fullDiskRows)
            for (const int size : {956, 100000}) QTest::addRow("%s, %d bytes", row.name, size) << int(row.disk) << size;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, disk);
        QFETCH(int, size);
        const QString path = dir.filePath("Page0000.cfg");
        const QByteArray old(900, 'o');
        QCOMPARE(writeNewFile(old, path), 0);
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), dir.path(), {path}, [&] {
            QString reason;
            const int result = writeNewFile(QByteArray(size, 'n'), path, &reason);
            // The run hands back one byte string, so the code and the reason travel together and
            // are split again at the first space.
            return QByteArray::number(result) + ' ' + reason.toUtf8();
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files.value(path).size(), old.size());
        QCOMPARE(run.files.value(path), old);
        QCOMPARE(run.answer.left(run.answer.indexOf(' ')), QByteArray::number(FileWriteFailed));
        QVERIFY2(run.answer.size() > 3, run.answer.constData()); // the system's words
    }

    // An append cannot keep the old end whole, but it does not pass for done.
    void fullDiskFailsTheAppend_data() { addFullDiskRows(); }
    void fullDiskFailsTheAppend()
    {
        QFETCH(int, disk);
        const QString path = dir.filePath("Make_info.txt");
        // Room left in the last page could take the 956 bytes without asking the disk for more,
        // and the append would then succeed.
        QCOMPARE(writeNewFile(QByteArray(4096, 'o'), path), 0); // its last page full
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), dir.path(), {}, [&] {
            return QByteArray::number(appendToFile(QByteArray(956, 'n'), path));
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.answer, QByteArray::number(FileWriteFailed));
    }

    void writeFailureLeavesNoFile()
    {
        QCOMPARE(writeNewFile(QByteArray("x"), dir.filePath("missing/dir/a.bin")), int(FileWriteOpenFailed));
    }

    void appendCreates()
    {
        const QString f = dir.filePath("b.bin");
        QCOMPARE(appendToFile(QByteArray("ab"), f), 0);
        QCOMPARE(appendToFile(QByteArray("cd"), f), 0);
        QCOMPARE(readAll(f), QByteArray("abcd"));
    }

    void appendFileChunks_data()
    {
        // clang-format off
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("small") << qint64(1000);
        // An exact chunk leaves nothing for a second round, and one byte more leaves a second
        // round of a single byte.
        QTest::newRow("one chunk") << appendChunkSize;
        QTest::newRow("chunk and rest") << appendChunkSize + 1;
        // clang-format on
    }
    void appendFileChunks()
    {
        QFETCH(qint64, size);
        const QString src = dir.filePath("src.bin");
        const QString dst = dir.filePath("dst.bin");
        QByteArray data(static_cast<int>(size), '\0');
        // Marks 0, 1, 2 and so on stand at offsets 0, 4093, 8186. The odd step keeps them out of
        // line with power-of-two blocks, so a chunk that is repeated, dropped or shifted shows up
        // in the comparison.
        for (int i = 0; i < data.size(); i += 4093) data[i] = static_cast<char>(i / 4093);
        // The empty row has no last byte; without the check the index would be -1.
        if (!data.isEmpty()) data[data.size() - 1] = 'Z';
        QCOMPARE(writeNewFile(data, src), 0);
        QCOMPARE(writeNewFile(QByteArray("head"), dst), 0);
        QCOMPARE(appendFileToFile(src, dst), 0);
        QCOMPARE(readAll(dst), QByteArray("head") + data);
    }

    void appendEmptySourceCreatesNothing()
    {
        const QString src = dir.filePath("empty-src.bin");
        const QString dst = dir.filePath("never.bin");
        QCOMPARE(writeNewFile(QByteArray(), src), 0);
        // Nothing to copy counts as success, yet the destination must not come into being.
        QCOMPARE(appendFileToFile(src, dst), 0);
        QVERIFY(!QFileInfo::exists(dst));
    }

    void appendMissingSourceChangesNothing()
    {
        const QString dst = dir.filePath("d2.bin");
        QCOMPARE(writeNewFile(QByteArray("keep"), dst), 0);
        QVERIFY(appendFileToFile(dir.filePath("nope.bin"), dst) != 0);
        QCOMPARE(readAll(dst), QByteArray("keep"));
    }
};

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
