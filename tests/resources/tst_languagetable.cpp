/*
 * Exercises the functions that read, edit, copy and save a page's CSV table of texts, against real
 * files in a ProjectFolder that a case creates for itself. A case writes raw bytes, calls a
 * function on the path from table() and compares the lines returned or the bytes left on disk. Row
 * edits and copies write CRLF line ends without a leading byte order mark, while saveTableFile
 * puts the mark in front. No state passes between cases, so their order does not matter.
 */
#include "resources/languagetable.h"
#include "support/projectfolder.h"

#include <QDir>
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
        // Of five lines two are left: the byte order mark and the line ends are stripped, the
        // blank line and button_0 are not text rows, and the second label_1 loses to the first.
        QCOMPARE(readTableLines(table(folder)), QStringList({"label_1,20,10,a,b", "textroll_2,0,0,t"}));
        QCOMPARE(findWidgetRow("textroll_2", table(folder)), QString("textroll_2,0,0,t"));
        QCOMPARE(findWidgetRow("label_2", table(folder)), QString());
        QCOMPARE(findWidgetRow("label_1", folder.path() + "missing.csv"), QString());
    }

    void readsGbk()
    {
        ProjectFolder folder;
        const QString text = QString::fromUtf8("label_0,0,0,中文");
        // These GBK bytes are not valid UTF-8, so the reader has to notice that and decode them as
        // GBK for the text to come back whole.
        folder.writeFile("MultiLanguage/Page0000.csv", QTextCodec::codecForName("GBK")->fromUnicode(text) + "\n");
        QCOMPARE(readTableLines(table(folder)), QStringList({text}));
    }

    void removesExactNameOnly_data()
    {
        // clang-format off
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // The removed name is a prefix of label_10, which has to stay, so the comparison must run
        // up to the comma.
        QTest::newRow("name") << "label_1" << QByteArray("label_10,0,0,b\r\ntextroll_1,0,0,c\r\n");
        // A whole row serves as key too: the part before its first comma, label_1, decides, and
        // the differing 5,5,zz is ignored.
        QTest::newRow("whole row") << "label_1,5,5,zz" << QByteArray("label_10,0,0,b\r\ntextroll_1,0,0,c\r\n");
        // Without a match the table is still written anew: the mark goes and the last row gains
        // the CRLF it lacked.
        QTest::newRow("no such row") << "label_3" << QByteArray("label_1,0,0,a\r\nlabel_10,0,0,b\r\ntextroll_1,0,0,c\r\n");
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
        // Removing a row makes a missing table but not a missing folder, unlike saveTableFile.
        removeTableRow("label_0", folder.path() + "NoFolder/Page0000.csv");
        QVERIFY(!QFile::exists(folder.path() + "NoFolder/Page0000.csv"));
    }

    void replacesOrAppends()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/keep", "");
        replaceTableRow("label_2,1,1,new", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_2,1,1,new\r\n"));
        // Both rows end in a bare LF here. The rewrite turns them to CRLF and puts the new label_2
        // in the place of the old one, while an unknown name such as textroll_0 goes to the end.
        folder.writeFile("MultiLanguage/Page0000.csv", "label_1,0,0,a\nlabel_2,0,0,b\n");
        replaceTableRow("label_2,1,1,new", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_1,0,0,a\r\nlabel_2,1,1,new\r\n"));
        replaceTableRow("textroll_0,0,0,t", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"),
                 QByteArray("label_1,0,0,a\r\nlabel_2,1,1,new\r\ntextroll_0,0,0,t\r\n"));
        // A row that brings its line end keeps one.
        replaceTableRow("label_1,,,b\r\n", table(folder));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0000.csv"),
                 QByteArray("label_1,,,b\r\nlabel_2,1,1,new\r\ntextroll_0,0,0,t\r\n"));
    }

    void copiesTable()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/Page0000.csv", "\xEF\xBB\xBFlabel_1,0,0,a\r\nicon_1,0\r\n");
        const QString destination = folder.path() + "MultiLanguage/Page0001.csv";
        copyPageTable(folder.path() + "MultiLanguage/Page0009.csv", destination);
        QVERIFY(!QFile::exists(destination));
        copyPageTable(table(folder), destination);
        // The copy filters as it goes: the mark and the icon_1 row are left behind.
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0001.csv"), QByteArray("label_1,0,0,a\r\n"));
        QCOMPARE(languageTablePath("/p/", 12), QString("/p/MultiLanguage/Page0012.csv"));
    }

    // The language editor's save: the rows after a mark, then the former
    // lines of other names; written once, in a folder it makes.
    void savesRowsThenFormerLines()
    {
        ProjectFolder folder;
        const QString path = folder.path() + "MultiLanguage/Page0003.csv";
        QVERIFY(saveTableFile(path, {"label_1,0x0010,20,*Hex:4869,*Hex:48616C6C6F"}));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0003.csv"),
                 QByteArray("\xEF\xBB\xBFlabel_1,0x0010,20,*Hex:4869,*Hex:48616C6C6F\r\n"));
        folder.writeFile("MultiLanguage/Page0003.csv",
                         "label_1,0x0010,20,old\nlabel_7,0x0030,4,*Hex:41\nlabel_8,1,1,b\r\nlabel_7,9,9,dup\n");
        // label_1 and label_8 come from the new rows in their order. label_7 is not among them, so
        // its first former line follows and its duplicate is dropped.
        QVERIFY(saveTableFile(path, {"label_1,0x0010,20,*Hex:4869", "label_8,2,2,*Hex:"}));
        QCOMPARE(folder.fileBytes("MultiLanguage/Page0003.csv"),
                 QByteArray("\xEF\xBB\xBFlabel_1,0x0010,20,*Hex:4869\r\nlabel_8,2,2,*Hex:\r\n"
                            "label_7,0x0030,4,*Hex:41\r\n"));
    }

    void saveRefusesWhatWouldLoseLines()
    {
        ProjectFolder folder;
        // A table that exists but cannot be read keeps its lines.
        QDir(folder.path()).mkpath("MultiLanguage/Page0000.csv");
        // A folder stands at the table's path, so opening it as a file fails; saving has to stop
        // there rather than count the table as empty.
        QVERIFY(!saveTableFile(table(folder), {"label_1,0,0,*Hex:41"}));
        QVERIFY(QFileInfo(table(folder)).isDir());
        // A folder that cannot be made.
        folder.writeFile("Blocked", "file");
        QVERIFY(!saveTableFile(folder.path() + "Blocked/Page0000.csv", {"label_1,0,0,*Hex:41"}));
        QCOMPARE(folder.fileBytes("Blocked"), QByteArray("file"));
    }

    void readsRecords()
    {
        ProjectFolder folder;
        folder.writeFile("MultiLanguage/Page0000.csv", "first\nlost,1\nmore\nlabel_1,a\n,b\ntextroll_2,c\n");
        // A line that starts with a text widget name opens a record, and lines after it are joined
        // on with nothing between: label_1,a and ,b give label_1,a,b. Before the first such name
        // the first line is dropped and the rest form one record.
        QCOMPARE(readTableRecords(table(folder)), QStringList({"lost,1more", "label_1,a,b", "textroll_2,c"}));
        folder.writeFile("MultiLanguage/Page0000.csv", "label_1,a\r\ntail\r\n");
        QCOMPARE(readTableRecords(table(folder)), QStringList({"label_1,atail"}));
        QCOMPARE(readTableRecords(folder.path() + "missing.csv"), QStringList());
    }

    void textWidgetNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("label") << "label_1,x" << true;
        QTest::newRow("textroll") << "textroll_0" << true;
        QTest::newRow("case") << "Label_1" << false;
        // The check is on the start of the text, so label in a later field does not count.
        QTest::newRow("other") << "icon_1,label" << false;
        QTest::newRow("empty") << "" << false;
        // clang-format on
    }
    void textWidgetNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QCOMPARE(isTextWidgetName(text), taken);
    }
};

QTEST_GUILESS_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
