#include "foundation/filewrite.h"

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
        QVERIFY(QFileInfo::exists(f));
        QCOMPARE(readAll(f).size(), 0);
        QCOMPARE(writeNewFile(QByteArray("new"), f), 0);
        QCOMPARE(readAll(f), QByteArray("new"));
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
        for (int i = 0; i < data.size(); i += 4093) data[i] = static_cast<char>(i / 4093);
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
