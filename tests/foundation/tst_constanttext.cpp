/*
 * Checks the reading and writing of constant text tables: CSV files whose lines hold a number and
 * then text, colour and font for each language. Most tests write bytes to a fresh file and compare
 * what the readers make of them; the writer's tests also compare the file's bytes afterwards. The
 * readers give a flat list of four fields for each constant, with the whole table repeated for
 * each language. They take the number of languages from the global languageCount, which init sets
 * back to 1 before each test.
 */
#include "foundation/constanttext.h"
#include "foundation/filewrite.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"

#include <QTextCodec>
#include <QtTest>

class TestConstantText : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int fileNo = 0;

    // Each call takes a new file number, so several tables of one test can stand side by side in
    // the shared folder. Without its fixture a test would prove nothing, so a failed write ends
    // the whole run.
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
        // Some tests leave another count behind, such as 3 or 1000000, and the expected list sizes
        // depend on it.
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
        // Constant 2 has no line, so its four fields are "0" and constant 3 still starts at index
        // 8. A constant's place is thus always 4 * (number - 1).
        const QStringList one = {"1", "T1", "0X000000", "1", "0", "0", "0", "0", "3", "T3", "0X00FF00", "2"};
        QStringList expected;
        // The file holds one language only, so the second language repeats the fields of the
        // first.
        for (int k = 0; k < languages; ++k) expected << one;
        QCOMPARE(readConstantTextRows(path), expected);
    }

    void secondLanguageFields()
    {
        languageCount = 3;
        // Constant 1 has two languages, constant 2 only a second text.
        const QString path = table("1,A,c1,f1,B,c2,f2\n2,X,cx,fx,Y\n");
        const QStringList rows = readConstantTextRows(path);
        // Four fields, two constants and three languages make 24 entries; language k starts at 8 *
        // k.
        QCOMPARE(rows.size(), 4 * 2 * 3);
        const QStringList lang1 = rows.mid(8, 8);
        // Constant 2 has only a text for this language, so its colour and font come from the first
        // language.
        QCOMPARE(lang1, (QStringList{"1", "B", "c2", "f2", "2", "Y", "cx", "fx"}));
        const QStringList lang2 = rows.mid(16, 8);
        // No line has fields for the third language, so it falls back to the first language, not
        // to the second.
        QCOMPARE(lang2, (QStringList{"1", "A", "c1", "f1", "2", "X", "cx", "fx"}));
    }

    void byteOrderMarkAndLineEnds()
    {
        // The literal is split after the mark because a hex escape takes every hex digit that
        // follows: "\xBF1" would be read as one escape.
        const QString lf = table("\xEF\xBB\xBF"
                                 "1,T1,0X000000,1\n2,T2,0X0000FF,3\n");
        const QString crlf = table("\xEF\xBB\xBF"
                                   "1,T1,0X000000,1\r\n2,T2,0X0000FF,3\r\n");
        QCOMPARE(readConstantTextNumbers(lf), (QList<int>{1, 2}));
        QCOMPARE(readCsvFirstColumn(lf), (QStringList{"1", "2"}));
        QCOMPARE(readConstantTextRows(crlf), readConstantTextRows(lf));
        // Index 7 is the font of constant 2, the last field of its line, where a line end left in
        // place would show.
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
        // An empty line keeps its place as an empty text, and the last line counts although it has
        // no line end.
        QCOMPARE(readCsvFirstColumn(path), (QStringList{"12", "", "7", ""}));
        QCOMPARE(readConstantTextNumbers(path), (QList<int>{12, 0, 7, 0}));
        QCOMPARE(constantTextLastNumber(table(" 5 ,x\n")), 5);
        // A line that is no number is no constant; the table keeps its size.
        QCOMPARE(constantTextLastNumber(table("1,x\nabc,y\n")), 1);
    }

    // The table's size is its highest number, wherever that line stands; a
    // blank line (a file saved by a text editor) is no constant and passes
    // without a word.
    void sizeIsTheHighestNumber_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QStringList>("texts"); // field 1 of constants 1..highest
        QTest::newRow("a blank last line") << QByteArray("1,A,c,f\n2,B,c,f\n\n") << 2 << QStringList{"A", "B"};
        QTest::newRow("a blank CR LF last line") << QByteArray("\xEF\xBB\xBF" "1,A,c,f\r\n2,B,c,f\r\n\r\n")
                                                 << 2 << QStringList{"A", "B"};
        // Constant 2 has no line here, and the blank lines don't stand in for it, so its text is
        // the "0" of a gap.
        QTest::newRow("blank lines between") << QByteArray("1,A,c,f\n\n \n3,C,c,f\n") << 3 << QStringList{"A", "0", "C"};
        QTest::newRow("the last line not the highest") << QByteArray("1,A,c,f\n3,C,c,f\n2,B,c,f\n")
                                                       << 3 << QStringList{"A", "B", "C"};
        // clang-format on
    }
    void sizeIsTheHighestNumber()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, highest);
        QFETCH(QStringList, texts);
        LogCapture log;
        const QString path = table(bytes);
        QCOMPARE(constantTextLastNumber(path), highest);
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 4 * highest);
        // c counts from 0 and the text is the second field, so the text of constant 3 is at 4 * 2
        // + 1 = 9.
        for (int c = 0; c < highest; ++c) QCOMPARE(rows.at(4 * c + 1), texts.at(c));
        // Blank lines must not be logged, unlike the unusable lines in badLinesAreSkipped.
        QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('\n')));
    }

    void repeatedNumbers()
    {
        const QString path = table("1,a,c,f\n2,first,c,f\n2,second,c,f\n5,e,c,f\n");
        QCOMPARE(readConstantTextNumbers(path), (QList<int>{1, 2, 2, 5}));
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 20);
        // Of two lines with one number the later one wins. Index 5 is the text of constant 2.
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

    // The plain line reads the same in both encodings, so it must not end the GBK reading: the
    // line after it is GBK again.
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
        // A table without a number above 0 has no constants, so the list is empty just as for a
        // missing or empty file.
        QVERIFY(readConstantTextRows(table("0,a,b,c\n")).isEmpty());
        QVERIFY(readConstantTextRows(table("-4,a,b,c\n\n")).isEmpty());
    }

    void badLinesAreSkipped()
    {
        LogCapture log;
        const QString path = table("0,zero,c,f\n-2,neg,c,f\n2,short\n,nonumber,c,f\n3,T3,c3,f3\n");
        const QStringList rows = readConstantTextRows(path);
        // Constants 1 and 2 are gaps: the line "2,short" has too few fields and leaves its
        // constant at zeros. Only constant 3 is filled.
        QCOMPARE(rows, (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "3", "T3", "c3", "f3"}));
        // One entry for each of the four unusable lines, in the order of the file, which is why
        // the entries can be checked by index below.
        QCOMPARE(log.lines.size(), 4);
        QVERIFY(log.lines.at(1).contains("-2"));
        QVERIFY(log.lines.at(2).contains("fields"));
    }

    void absurdLastNumberIsCapped()
    {
        LogCapture log;
        // The middle line sits exactly on the limit: its text is looked for in the last row the
        // cap allows, so this test holds only while maxConstantTexts is 65535.
        const QString path = table("1,first,c,f\n65535,top,c,f\n2000000000,absurd,c,f\n");
        const QStringList rows = readConstantTextRows(path);
        QCOMPARE(rows.size(), 4 * maxConstantTexts);
        QCOMPARE(rows.at(1), QStringLiteral("first"));
        QCOMPARE(rows.at(4 * (maxConstantTexts - 1) + 1), QStringLiteral("top"));
        QVERIFY(!rows.contains("absurd"));
        QCOMPARE(log.lines.size(), 2); // the cap and the skipped line
        // The cap applies to the rows only; the highest number is still reported as it stands in
        // the file.
        QCOMPARE(constantTextLastNumber(path), 2000000000);
    }

    // The rows a writer adds leave every line already there as it read: a
    // last line without its line end (a file cut mid-character in GBK or
    // UTF-8, or one saved without a final break) reads the same before and
    // after a row follows it.
    void rowsAboveReadTheSameAfterAWrite_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray gbkLine = "1," + gbk(QStringLiteral("汉字")) + ",0X000000,0\n";
        QTest::newRow("a lone GBK lead byte") << gbkLine + "2," + gbk(QStringLiteral("汉")) + "\x81";
        QTest::newRow("a lone lead byte, GBK from that line") << QByteArray("1,a\n2,") + gbk(QStringLiteral("汉")) + "\xB0";
        // These are the first two bytes of a three-byte UTF-8 character, so the file ends in the
        // middle of it.
        QTest::newRow("a cut UTF-8 character") << QByteArray("1,a\n2,\xE6\xB1");
        QTest::newRow("no final line break") << QByteArray("1,a\r\n2,b");
        QTest::newRow("a final line break") << QByteArray("1,a\r\n2,b\r\n");
        // clang-format on
    }
    void rowsAboveReadTheSameAfterAWrite()
    {
        QFETCH(QByteArray, bytes);
        const QString path = table(bytes);
        const QStringList before = readConstantTextLines(path);
        QList<int> written;
        // The number 5 is above every number in these tables, so the new row belongs at the end,
        // right after the line that may be cut.
        QVERIFY(writeMissingConstantTexts(path, {{5, QStringLiteral("new"), 0, 0}}, 1, &written));
        QCOMPARE(written, QList<int>{5});
        const QByteArray after = readFileBytes(path);
        // The old bytes must stay as they were, so a missing line break may only be added behind
        // them.
        QVERIFY(after.startsWith(bytes));
        // The text is written as the hex of its bytes: n, e and w are 6E, 65 and 77. The new row
        // also has to read as a line of its own.
        QCOMPARE(readConstantTextLines(path), before + QStringList{"5,*Hex:6E6577,0X000000,0"});
    }

    // A constant's row as the static text editor writes one: "0X" colour,
    // the same text, colour and font in each language; before the first line
    // of a higher number, the other lines byte for byte. A number with a line
    // is not written again; the first of two constants of one number is.
    void missingRowsAreWritten_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("before"); // "": no file
        QTest::addColumn<int>("languages");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QList<int>>("written");
        const QByteArray bom("\xEF\xBB\xBF");
        const QByteArray row4 = "4,*Hex:4869,0XAB00CD,2";
        const QByteArray row4Twice = row4 + ",*Hex:4869,0XAB00CD,2";
        const QByteArray row6 = "6,*Hex:6C617374,0X000000,0";
        // A new file starts with the byte order mark, and its rows stand in the order of their
        // numbers, not in the order they were passed.
        QTest::newRow("no file yet") << QByteArray() << 1 << bom + row4 + "\r\n" + row6 + "\r\n" << QList<int>{4, 6};
        QTest::newRow("two languages") << QByteArray() << 2
                                       << bom + row4Twice + "\r\n6,*Hex:6C617374,0X000000,0,*Hex:6C617374,0X000000,0\r\n"
                                       << QList<int>{4, 6};
        QTest::newRow("into a gap, then at the end") << bom + "1,a,0xFF0000,1\n5,e,0X000000,0"
                                                     << 1 << bom + "1,a,0xFF0000,1\n" + row4 + "\r\n5,e,0X000000,0\r\n" + row6 + "\r\n"
                                                     << QList<int>{4, 6};
        QTest::newRow("rows there stay as they are") << bom + "4,mine,0x000000,0\r\n6,also,0x000000,0\r\n" << 1
                                                     << bom + "4,mine,0x000000,0\r\n6,also,0x000000,0\r\n"
                                                     << QList<int>{};
        // clang-format on
    }
    void missingRowsAreWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, languages);
        QFETCH(QByteArray, after);
        QFETCH(QList<int>, written);
        // The path is made here and not by table(), because the rows with no bytes need the file
        // to be absent.
        const QString path = dir.filePath(QStringLiteral("Constant_text_%1.csv").arg(++fileNo));
        if (!before.isEmpty()) QVERIFY(writeNewFile(before, path) == FileWriteOk);
        // Out of order on purpose, with number 4 twice and a 0. The rows written are 4 and 6: "Hi"
        // comes before "second" and wins, and 0 is no constant. The reader does the opposite with
        // repeated lines and takes the last.
        const QVector<ConstantTextRow> rows{{6, QStringLiteral("last"), 0, 0},
                                            {4, QStringLiteral("Hi"), 0xAB00CD, 2},
                                            {4, QStringLiteral("second"), 0, 0},
                                            {0, QStringLiteral("none"), 0, 0}};
        QList<int> numbers;
        QVERIFY(writeMissingConstantTexts(path, rows, languages, &numbers));
        QCOMPARE(numbers, written);
        QCOMPARE(readFileBytes(path), after);
    }

    // Nothing missing writes nothing; a table that cannot be written is as it
    // was and says so.
    void nothingMissingOrNoWay()
    {
        const QString none = dir.filePath("none.csv");
        QVERIFY(writeMissingConstantTexts(none, {}, 1));
        // Number 0 is not a missing constant, so the call succeeds and creates no file.
        QVERIFY(writeMissingConstantTexts(none, {{0, "zero", 0, 0}}, 1));
        QVERIFY(!QFile::exists(none));
        const QString unwritable = dir.filePath("no/such/folder/Constant_text.csv");
        QVERIFY(!writeMissingConstantTexts(unwritable, {{1, "a", 0, 0}}, 1));
        QVERIFY(!QFile::exists(unwritable));
    }

    void languageCountOutOfRange()
    {
        const QString path = table("1,a,b,c\n");
        languageCount = 0;
        // A count of 0 is taken as one language, which leaves the four fields of the single
        // constant.
        QCOMPARE(readConstantTextRows(path).size(), 4);
        languageCount = 1000000;
        // The count is cut to 32 languages, so a wild value can't blow up the list: 4 * 32 = 128
        // entries.
        QCOMPARE(readConstantTextRows(path).size(), 4 * 32);
    }
};

QTEST_GUILESS_MAIN(TestConstantText)
#include "tst_constanttext.moc"
