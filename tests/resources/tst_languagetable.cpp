#include "resources/languagetable.h"
#include "support/projectfolder.h"

#include <QTextCodec>
#include <QtTest>

class TestLanguageTable : public QObject {
    Q_OBJECT
private:
    QString table(const ProjectFolder &folder) const { return folder.path() + "MultiLanguage/Page0000.csv"; }

private slots:
    void readsOnlyFirstNamedRows()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/Page0000.csv",
                         "\xEF\xBB\xBFlabel_1,20,10,a,b\r\n\nbutton_0,1,1,x\nlabel_1,9,9,dup\ntextroll_2,0,0,t\n");
        QCOMPARE(readTableLines(table(folder)), QStringList({"label_1,20,10,a,b", "textroll_2,0,0,t"}));
        QCOMPARE(findWidgetRow("textroll_2", table(folder)), QString("textroll_2,0,0,t"));
        QCOMPARE(findWidgetRow("label_2", table(folder)), QString());
        QCOMPARE(findWidgetRow("label_1", folder.path() + "missing.csv"), QString());
    }

    void readsGbk()
    {
        ProjectFolder folder;
        const QString text = QString::fromUtf8("label_0,0,0,中文");
        folder.writeFile("MultiLanguage/Page0000.csv", QTextCodec::codecForName("GBK")->fromUnicode(text) + "\n");
        QCOMPARE(readTableLines(table(folder)), QStringList({text}));
    }

    void removesExactNameOnly_data()
    {
        // clang-format off
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("name") << "label_1" << QByteArray("label_10,0,0,b\ntextroll_1,0,0,c\n");
        QTest::newRow("whole row") << "label_1,5,5,zz" << QByteArray("label_10,0,0,b\ntextroll_1,0,0,c\n");
        QTest::newRow("no such row") << "label_3" << QByteArray("label_1,0,0,a\nlabel_10,0,0,b\ntextroll_1,0,0,c\n");
        // clang-format on
    }
    void removesExactNameOnly()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/Page0000.csv",
                         "\xEF\xBB\xBFlabel_1,0,0,a\r\nlabel_10,0,0,b\r\ntextroll_1,0,0,c");
        removeTableRow(key, table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), after);
    }

    void removeCreatesEmptyTableInExistingFolder()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/keep", "");
        removeTableRow("label_0", table(folder));
        QVERIFY(QFile::exists(table(folder)));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), QByteArray());
        removeTableRow("label_0", folder.path() + "NoFolder/Page0000.csv");
        QVERIFY(!QFile::exists(folder.path() + "NoFolder/Page0000.csv"));
    }

    void replacesOrAppends()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/keep", "");
        replaceTableRow("label_2,1,1,new", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_2,1,1,new\n"));
        folder.writeFile("MultiLanguage/Page0000.csv", "label_1,0,0,a\nlabel_2,0,0,b\n");
        replaceTableRow("label_2,1,1,new", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_1,0,0,a\nlabel_2,1,1,new\n"));
        replaceTableRow("textroll_0,0,0,t", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"),
                 QByteArray("label_1,0,0,a\nlabel_2,1,1,new\ntextroll_0,0,0,t\n"));
        // A row that brings its line end keeps one.
        replaceTableRow("label_1,,,b\n", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"),
                 QByteArray("label_1,,,b\nlabel_2,1,1,new\ntextroll_0,0,0,t\n"));
    }

    void copiesTable()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/Page0000.csv", "\xEF\xBB\xBFlabel_1,0,0,a\r\nicon_1,0\r\n");
        const QString destination = folder.path() + "MultiLanguage/Page0001.csv";
        copyPageTable(folder.path() + "MultiLanguage/Page0009.csv", destination);
        QVERIFY(!QFile::exists(destination));
        copyPageTable(table(folder), destination);
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0001.csv"), QByteArray("label_1,0,0,a\n"));
        QCOMPARE(languageTablePath("/p/", 12), QString("/p/MultiLanguage/Page0012.csv"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
