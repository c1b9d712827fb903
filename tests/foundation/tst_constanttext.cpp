#include "foundation/constanttext.h"
#include "foundation/filewrite.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QTextCodec>
#include <QtTest>

class TestConstantText : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int fileNo = 0;

    QString table(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("Constant_text_%1.csv").arg(++fileNo));
        if (writeNewFile(bytes, path) != 0) qFatal("cannot write fixture");
        return path;
    }
    static QByteArray utf8(const char *text) { return QByteArray(text); }
    static QByteArray gbk(const QString &text) { return QTextCodec::codecForName("GBK")->fromUnicode(text); }

private slots:
    void init()
    {
        languageCount = 1;
        projectDir = dir.path() + "/";
    }

    void rowsFillGaps_data()
    {
        // clang-format off
        QTest::addColumn<int>("languages");
        QTest::newRow("one language") << 1;
        QTest::newRow("two languages") << 2;
        // clang-format on
    }
    void rowsFillGaps()
    {
        QFETCH(int, languages);
        languageCount = languages;
        const QString path = table("1,T1,0X000000,1\n3,T3,0X00FF00,2\n");
        QCOMPARE(constantTextLastNumber(path), 3);
        const QStringList one = {"1", "T1", "0X000000", "1", "0", "0", "0", "0", "3", "T3", "0X00FF00", "2"};
        QStringList expected;
        for (int k = 0; k < languages; ++k) expected << one;
        QCOMPARE(readConstantTextRows(path), expected);
    }

    void secondLanguageFields()
    {
        languageCount = 3;
        // Constant 1 has two languages, constant 2 only a second text.
        const QString path = table("1,A,c1,f1,B,c2,f2\n2,X,cx,fx,Y\n");
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 4 * 2 * 3);
        const QStringList lang1 = rows.mid(8, 8);
        QCOMPARE(lang1, (QStringList{"1", "B", "c2", "f2", "2", "Y", "cx", "fx"}));
        const QStringList lang2 = rows.mid(16, 8);
        QCOMPARE(lang2, (QStringList{"1", "A", "c1", "f1", "2", "X", "cx", "fx"}));
    }

    void byteOrderMarkAndLineEnds()
    {
        const QString lf = table("\xEF\xBB\xBF"
                                 "1,T1,0X000000,1\n2,T2,0X0000FF,3\n");
        const QString crlf = table("\xEF\xBB\xBF"
                                   "1,T1,0X000000,1\r\n2,T2,0X0000FF,3\r\n");
        QCOMPARE(readConstantTextNumbers(lf), (QList<int>{1, 2}));
        QCOMPARE(readCsvFirstColumn(lf), (QStringList{"1", "2"}));
        QCOMPARE(readConstantTextRows(crlf), readConstantTextRows(lf));
        QCOMPARE(readConstantTextRows(lf).at(7), QStringLiteral("3"));
        QCOMPARE(readConstantTextLines(crlf), readConstantTextLines(lf));
        // A mark anywhere but at the start stays a character of its line.
        const QString inner = table("1,a\n\xEF\xBB\xBF"
                                    "2,b\n");
        QCOMPARE(readConstantTextLines(inner).at(1), QString(QChar(0xFEFF)) + "2,b");
    }

    void firstColumn()
    {
        const QString path = table("12\n\n7,x\n,y");
        QCOMPARE(readCsvFirstColumn(path), (QStringList{"12", "", "7", ""}));
        QCOMPARE(readConstantTextNumbers(path), (QList<int>{12, 0, 7, 0}));
        QCOMPARE(constantTextLastNumber(table(" 5 ,x\n")), 5);
        QCOMPARE(constantTextLastNumber(table("1,x\nabc,y\n")), 0);
    }

    void repeatedNumbers()
    {
        const QString path = table("1,a,c,f\n2,first,c,f\n2,second,c,f\n5,e,c,f\n");
        QCOMPARE(readConstantTextNumbers(path), (QList<int>{1, 2, 2, 5}));
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 20);
        QCOMPARE(rows.at(5), QStringLiteral("second"));
        QCOMPARE(rows.mid(8, 4), (QStringList{"0", "0", "0", "0"}));
    }

    void gbkLineBetweenUtf8Lines()
    {
        // Line 3 is UTF-8 again: its last byte before the LF is no GBK pair,
        // so the reader switches back.
        const QByteArray bytes =
            utf8("1,文本,0X000000,1\n") + "2," + gbk(QStringLiteral("汉字")) + ",0X000000,1\n" + utf8("3,中\n");
        const QString path = table(bytes);
        const QStringList lines = readConstantTextLines(path);
        QCOMPARE(lines, (QStringList{QStringLiteral("1,文本,0X000000,1"), QStringLiteral("2,汉字,0X000000,1"),
                                     QStringLiteral("3,中")}));
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.at(1), QStringLiteral("文本"));
        QCOMPARE(rows.at(5), QStringLiteral("汉字"));
    }

    void gbkStaysForFollowingLines()
    {
        const QByteArray bytes = "1," + gbk(QStringLiteral("汉")) + "\n2,plain\n3," + gbk(QStringLiteral("字")) + "\n";
        QCOMPARE(readConstantTextLines(table(bytes)),
                 (QStringList{QStringLiteral("1,汉"), "2,plain", QStringLiteral("3,字")}));
    }

    void missingFile()
    {
        const QString missing = dir.filePath("none.csv");
        QVERIFY(readCsvFirstColumn(missing).isEmpty());
        QVERIFY(readConstantTextNumbers(missing).isEmpty());
        QVERIFY(readConstantTextRows(missing).isEmpty());
        QCOMPARE(constantTextLastNumber(missing), 0);
        QVERIFY(readConstantTextRows(table("")).isEmpty());
        QVERIFY(readConstantTextRows(table("0,a,b,c\n")).isEmpty());
        QVERIFY(readConstantTextRows(table("1,a,b,c\n-4,a,b,c\n")).isEmpty());
    }

    void badLinesAreSkipped()
    {
        LogCapture log;
        const QString path = table("0,zero,c,f\n-2,neg,c,f\n9,beyond,c,f\n2,short\n,nonumber,c,f\n3,T3,c3,f3\n");
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows, (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "3", "T3", "c3", "f3"}));
        QCOMPARE(log.lines.size(), 5);
        QVERIFY(log.lines.at(2).contains("9"));
        QVERIFY(log.lines.at(3).contains("fields"));
    }

    void absurdLastNumberIsCapped()
    {
        LogCapture log;
        const QString path = table("1,first,c,f\n65535,top,c,f\n2000000000,absurd,c,f\n");
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 4 * maxConstantTexts);
        QCOMPARE(rows.at(1), QStringLiteral("first"));
        QCOMPARE(rows.at(4 * (maxConstantTexts - 1) + 1), QStringLiteral("top"));
        QVERIFY(!rows.contains("absurd"));
        QCOMPARE(log.lines.size(), 2); // the cap and the skipped line
        QCOMPARE(constantTextLastNumber(path), 2000000000);
    }

    void languageCountOutOfRange()
    {
        const QString path = table("1,a,b,c\n");
        languageCount = 0;
        QCOMPARE(readConstantTextRows(path).size(), 4);
        languageCount = 1000000;
        QCOMPARE(readConstantTextRows(path).size(), 4 * 32);
    }
};

QTEST_GUILESS_MAIN(TestConstantText)
#include "tst_constanttext.moc"
