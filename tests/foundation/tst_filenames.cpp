/*
 * Checks which names count as bare file names, without any path in them, and how a file is looked
 * up in a folder. The lookup runs on a temporary folder with one file and one subfolder.
 */
#include "foundation/filenames.h"

#include <QtTest>

class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    void bareNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("plain") << "bg.png" << true;
        QTest::newRow("cjk") << QString::fromUtf8("背景.png") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../x.png" << false;
        QTest::newRow("backslash") << "..\\x.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("drive") << "C:x.png" << false;
        // Two dots are refused only as the whole name, not inside a longer one.
        QTest::newRow("dots inside") << "a..b.png" << true;
        // clang-format on
    }
    void bareNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QCOMPARE(isBareFileName(name), bare);
    }

    void lookup()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("Back.PNG"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A folder with a file's name, which the lookup must not return.
        QDir(dir.path()).mkdir("sub.png");
        QCOMPARE(findFileInFolder(dir.path(), "Back.PNG"), dir.path() + "/Back.PNG");
        // Case is ignored, but the result has the spelling on disk, and a slash at the folder's
        // end is not doubled.
        QCOMPARE(findFileInFolder(dir.path() + "/", "back.png"), dir.path() + "/Back.PNG");
        QVERIFY(findFileInFolder(dir.path(), "missing.png").isEmpty());
        QVERIFY(findFileInFolder(dir.path(), "sub.png").isEmpty());
        QVERIFY(findFileInFolder(dir.path(), "../Back.PNG").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
