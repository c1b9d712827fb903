/*
 * Checks how a page's record becomes a text line and is read back, together with the reset and the
 * check on names. parsePageLine returns a new record, while pageRecordFromPageLine fills the
 * global currentPageRecord, which resetPageRecord and the writer called without an argument also
 * work on. That global outlives a test, so init renews it each time. Both readers send image,
 * colour and name to the log and do not store them, so tests look for these three in LogCapture's
 * lines, and the LogCapture must exist before the read.
 */
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QtTest>

namespace {

// The record of the example: colour background, name Start, left neighbour
// Page0002 reporting 0x0010, nothing else set.
PageRecord exampleRecord()
{
    // The right, top and bottom neighbours stay empty on purpose: in the line they show up as an
    // empty name followed by 0x0000.
    PageRecord r;
    r.pageColorText = "RGBColor(0,0,0)";
    r.pageName = "Start";
    r.leftPage = "Page0002";
    r.leftPage_returnValue = 0x0010;
    r.slideEffect = "Disable";
    r.reportToHost = "Disable";
    return r;
}

// Eight comma-ended fields come first: name and return value of the left, right, top and bottom
// neighbour. Then follow image (empty here), colour, page name, slide switch, band top, band
// bottom and report switch, each ended by a semicolon. The colour holds commas itself, so a comma
// cannot end that field.
const char exampleLine[] = "Page:Page0002,0x0010,,0x0000,,0x0000,,0x0000,;RGBColor(0,0,0);Start;Disable;0;0;Disable;";

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot named before the suffix.
class TestPageRecord : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test and before every data row, so what one row leaves in the
    // global record cannot reach the next.
    void init() { currentPageRecord = PageRecord(); }

    // Covers both ways to call the writer: with a record passed in, and without one, where it
    // takes currentPageRecord.
    void writesExampleLine()
    {
        QCOMPARE(pageRecordToPageLine(exampleRecord()), QString(exampleLine));
        currentPageRecord = exampleRecord();
        QCOMPARE(pageRecordToPageLine(), QString(exampleLine));
    }

    // Gives each field its own value, so two swapped fields would show in the line. Return values
    // come out as 0x and four capital hex digits, padded with zeros: 1 becomes 0x0001 and 0x0A
    // becomes 0x000A.
    void writesAllFields()
    {
        PageRecord r;
        r.leftPage = "Page0001";
        r.rightPage = "Page0002";
        r.topPage = "Page0003";
        r.bottomPage = "Page0004";
        r.leftPage_returnValue = 1;
        r.rightPage_returnValue = 0xABCD;
        r.topPage_returnValue = 0xFFFF;
        r.bottomPage_returnValue = 0x0A;
        r.pageImageName = "bg.png";
        r.pageColorText = "RGBColor(1,2,3)";
        r.pageName = QString::fromUtf8("主页");
        r.slideEffect = "Enable";
        r.slideAreaTopY = 20;
        // The writer keeps the sign of a band edge, though the readers take digits only and would
        // read -5 as 5.
        r.slideAreaBottomY = -5;
        r.reportToHost = "Enable";
        QCOMPARE(pageRecordToPageLine(r),
                 QString::fromUtf8("Page:Page0001,0x0001,Page0002,0xABCD,Page0003,0xFFFF,Page0004,0x000A,"
                                   "bg.png;RGBColor(1,2,3);主页;Enable;20;-5;Enable;"));
    }

    // Each row holds a line and what both readers must get from it. Values are streamed in the
    // order of the addColumn calls, and their types must match the column types; a plain char
    // literal is stored as a QString, which is why it fits the line column.
    void readsLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        // Neighbours and return values are listed as left, right, top, bottom, the order they have
        // in the line.
        QTest::addColumn<QStringList>("neighbours");
        QTest::addColumn<QList<int>>("returnValues");
        QTest::addColumn<QString>("slide");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QString>("report");
        const QStringList none{"", "", "", ""};
        const QList<int> zero{0, 0, 0, 0};
        QTest::newRow("alone") << "Page:" << none << zero << "Disable" << 0 << 0 << "Disable";
        QTest::newRow("example") << exampleLine << QStringList{"Page0002", "", "", ""} << QList<int>{0x10, 0, 0, 0}
                                 << "Disable" << 0 << 0 << "Disable";
        QTest::newRow("all set")
            << "Page:Page0001,0x0001,Page0002,0xABCD,Page0003,0xFFFF,Page0004,0x000A,bg.png;RGBColor(1,2,3);N;Enable;20;30;Enable;"
            << QStringList{"Page0001", "Page0002", "Page0003", "Page0004"} << QList<int>{1, 0xABCD, 0xFFFF, 0xA}
            << "Enable" << 20 << 30 << "Enable";
        // Either separator ends one of the first eight fields, so this line reads the same as the
        // row before it.
        QTest::newRow("semicolons in first eight")
            << "Page:Page0001;0x0001;Page0002;0xABCD;Page0003;0xFFFF;Page0004;0x000A;bg.png;RGBColor(1,2,3);N;Enable;20;30;Enable;"
            << QStringList{"Page0001", "Page0002", "Page0003", "Page0004"} << QList<int>{1, 0xABCD, 0xFFFF, 0xA}
            << "Enable" << 20 << 30 << "Enable";
        // The switches are matched by exact case: neither enable nor ENABLE counts as Enable, and
        // both give Disable.
        QTest::newRow("small-letter enable")
            << "Page:,0x0000,,0x0000,,0x0000,,0x0000,;RGBColor(0,0,0);;enable;0;0;ENABLE;" << none << zero
            << "Disable" << 0 << 0 << "Disable";
        // Without an x the text is not taken as hex, so 1234 gives 0 and not 0x1234.
        QTest::newRow("return value without x") << "Page:P,1234,,0x0000,,0x0000,,0x0000,;;;Disable;0;0;Disable;"
                                               << QStringList{"P", "", "", ""} << zero << "Disable" << 0 << 0 << "Disable";
        // Only the low 16 bits stay: 0x12345 becomes 0x2345. A capital X works too, and x or 0x
        // with no digits behind it gives 0.
        QTest::newRow("return value cut to 16 bits")
            << "Page:P,0x12345,,0X1,,x,,0x,;;;Disable;0;0;Disable;" << QStringList{"P", "", "", ""}
            << QList<int>{0x2345, 1, 0, 0} << "Disable" << 0 << 0 << "Disable";
        // Characters other than digits are skipped, not treated as the end of the number: -20
        // gives 20 and 1a2 gives 12.
        QTest::newRow("band digits only") << "Page:,,,,,,,,;;;Enable;-20;1a2;Enable;" << none << zero << "Enable" << 20
                                          << 12 << "Enable";
        // 99999999999 does not fit an int and gives 0, neither a cut nor a capped value. The 7
        // behind it is still read.
        QTest::newRow("band overflow is 0") << "Page:,,,,,,,,;;;Enable;99999999999;7;Disable;" << none << zero
                                            << "Enable" << 0 << 7 << "Disable";
        // A line may stop early. Fields already read are kept, and the ones that never came have
        // their defaults, Disable and 0.
        QTest::newRow("ends after name") << "Page:A,0x0001,B,0x0002,C,0x0003,D,0x0004,p.png;RGBColor(0,0,0);Name;"
                                         << QStringList{"A", "B", "C", "D"} << QList<int>{1, 2, 3, 4} << "Disable" << 0
                                         << 0 << "Disable";
        // The end of the line closes a field as a separator does, so B is still taken as the right
        // neighbour.
        QTest::newRow("ends mid neighbour") << "Page:A,0x0001,B" << QStringList{"A", "B", "", ""}
                                            << QList<int>{1, 0, 0, 0} << "Disable" << 0 << 0 << "Disable";
        // From the slide switch on, a comma ends a field as well, unlike in the image, colour and
        // name fields before it. The last Enable has no separator behind it and still counts.
        QTest::newRow("switch fields end at comma") << "Page:,,,,,,,,;;;Enable,5,6,Enable" << none << zero << "Enable"
                                                    << 5 << 6 << "Enable";
        QTest::newRow("no colon") << "Page" << none << zero << "Disable" << 0 << 0 << "Disable";
        QTest::newRow("empty") << "" << none << zero << "Disable" << 0 << 0 << "Disable";
        // Empty fields give the same result as absent ones, so an empty switch reads as Disable.
        QTest::newRow("separators only") << ";;;;;;;;;;;;;;;;;;;;:,,,,;;;;" << none << zero << "Disable" << 0 << 0
                                         << "Disable";
        // Reading stops after the report switch; what follows it changes nothing.
        QTest::newRow("trailing junk") << QString(exampleLine) + "extra;0x9;" << QStringList{"Page0002", "", "", ""}
                                       << QList<int>{0x10, 0, 0, 0} << "Disable" << 0 << 0 << "Disable";
        // clang-format on
    }
    // Runs both readers on the same line and holds them to the same expected values, so they
    // cannot drift apart.
    void readsLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, neighbours);
        QFETCH(QList<int>, returnValues);
        QFETCH(QString, slide);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QString, report);

        LogCapture log;
        const PageRecord fresh = parsePageLine(line);
        // The loader's reader fills the same fields into the current record.
        currentPageRecord.leftPage = "stale";
        // Stale values go in first, so a reader that skips empty fields instead of overwriting
        // them would fail here.
        currentPageRecord.bottomPage_returnValue = 77;
        pageRecordFromPageLine(line);
        // The braces copy both records, so the loop has to come after both reads.
        for (const PageRecord &r : {fresh, currentPageRecord}) {
            QCOMPARE(QStringList({r.leftPage, r.rightPage, r.topPage, r.bottomPage}), neighbours);
            QCOMPARE(QList<int>({r.leftPage_returnValue, r.rightPage_returnValue, r.topPage_returnValue,
                                 r.bottomPage_returnValue}),
                     returnValues);
            QCOMPARE(r.slideEffect, slide);
            QCOMPARE(r.slideAreaTopY, top);
            QCOMPARE(r.slideAreaBottomY, bottom);
            QCOMPARE(r.reportToHost, report);
        }
        // A new record keeps its defaults in the fields the line does not fill, even in rows where
        // the line has an image, colour and name.
        QCOMPARE(fresh.pageEntryNumber, 0);
        QVERIFY(fresh.pageImageName.isEmpty());
        QVERIFY(fresh.pageColorText.isEmpty());
        QVERIFY(fresh.pageName.isEmpty());
    }

    // The page's entry number, size, image, colour and name must survive the loader's reader. The
    // line carries other values for the last three, and these may only turn up in the log.
    void loaderKeepsEntryFields()
    {
        currentPageRecord.pageEntryNumber = 4;
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        currentPageRecord.pageImageName = "keep.png";
        currentPageRecord.pageColorText = "RGBColor(1,1,1)";
        currentPageRecord.pageName = "Keep";
        LogCapture log;
        pageRecordFromPageLine(
            "Page:,0x0000,,0x0000,,0x0000,,0x0000,other.png;RGBColor(9,9,9);Other;Disable;0;0;Disable;");
        QCOMPARE(currentPageRecord.pageEntryNumber, 4);
        QCOMPARE(currentPageRecord.W, 800);
        QCOMPARE(currentPageRecord.H, 480);
        QCOMPARE(currentPageRecord.pageImageName, QString("keep.png"));
        QCOMPARE(currentPageRecord.pageColorText, QString("RGBColor(1,1,1)"));
        QCOMPARE(currentPageRecord.pageName, QString("Keep"));
        QCOMPARE(log.lines,
                 QStringList({"Page picture Name: other.png", "Page color: RGBColor(9,9,9)", "Page User Name: Other"}));
    }

    // The readers log differently. For the same line with empty image and name,
    // pageRecordFromPageLine logs the colour alone, while parsePageLine logs three lines, two of
    // them with nothing after the colon.
    void logLines()
    {
        LogCapture log;
        pageRecordFromPageLine("Page:,,,,,,,,;RGBColor(0,0,0);;Disable;0;0;Disable;");
        QCOMPARE(log.lines, QStringList({"Page color: RGBColor(0,0,0)"}));
        // Clearing the list lets the same LogCapture check the second reader by itself.
        log.lines.clear();
        parsePageLine("Page:,,,,,,,,;RGBColor(0,0,0);;Disable;0;0;Disable;");
        QCOMPARE(log.lines, QStringList({"Page picture Name: ", "Page color: RGBColor(0,0,0)", "Page User Name: "}));
    }

    // Splits the fields in two groups: position, neighbours, return values, slide settings and
    // report switch go back to defaults, while entry number, size, image, colour and name stay.
    void reset()
    {
        currentPageRecord = exampleRecord();
        currentPageRecord.pageEntryNumber = 3;
        currentPageRecord.X = 5;
        currentPageRecord.Y = 6;
        currentPageRecord.W = 320;
        currentPageRecord.H = 240;
        currentPageRecord.pageImageName = "a.png";
        currentPageRecord.rightPage = "Page0001";
        currentPageRecord.bottomPage_returnValue = 9;
        // exampleRecord already has Disable in both switches, so they are set to Enable first;
        // otherwise a reset that skipped them would pass.
        currentPageRecord.slideEffect = "Enable";
        currentPageRecord.slideAreaTopY = 10;
        currentPageRecord.slideAreaBottomY = 20;
        currentPageRecord.reportToHost = "Enable";
        resetPageRecord();
        const PageRecord &r = currentPageRecord;
        QCOMPARE(r.X, 0);
        QCOMPARE(r.Y, 0);
        QCOMPARE(r.slideAreaTopY, 0);
        QCOMPARE(r.slideAreaBottomY, 0);
        // One sum stands for four checks. Before the reset it is 0x10 + 9 = 25.
        QCOMPARE(r.leftPage_returnValue + r.rightPage_returnValue + r.topPage_returnValue + r.bottomPage_returnValue,
                 0);
        QVERIFY(r.leftPage.isEmpty() && r.rightPage.isEmpty() && r.topPage.isEmpty() && r.bottomPage.isEmpty());
        QCOMPARE(r.slideEffect, QString("Disable"));
        QCOMPARE(r.reportToHost, QString("Disable"));
        QCOMPARE(r.pageEntryNumber, 3);
        QCOMPARE(r.W, 320);
        QCOMPARE(r.H, 240);
        QCOMPARE(r.pageImageName, QString("a.png"));
        QCOMPARE(r.pageColorText, QString("RGBColor(0,0,0)"));
        QCOMPARE(r.pageName, QString("Start"));
    }

    // What the writer puts out must come back unchanged through parsePageLine, including a name
    // outside ASCII. Band edges are not negative here, since a minus sign would be lost in
    // reading.
    void roundTrip()
    {
        PageRecord r;
        r.leftPage = "Page0001";
        r.topPage = QString::fromUtf8("页0002");
        // With the top bit set, this shows that a return value is not read back as a negative
        // number.
        r.rightPage_returnValue = 0x8001;
        r.bottomPage_returnValue = 0xFFFF;
        r.slideEffect = "Enable";
        r.slideAreaTopY = 100;
        // The largest int is still read in full; the overflow rule starts above it.
        r.slideAreaBottomY = 2147483647;
        r.reportToHost = "Disable";
        r.pageColorText = "RGBColor(10,20,30)";
        LogCapture log;
        const PageRecord back = parsePageLine(pageRecordToPageLine(r));
        QCOMPARE(back.leftPage, r.leftPage);
        QCOMPARE(back.topPage, r.topPage);
        QVERIFY(back.rightPage.isEmpty() && back.bottomPage.isEmpty());
        QCOMPARE(back.rightPage_returnValue, r.rightPage_returnValue);
        QCOMPARE(back.bottomPage_returnValue, r.bottomPage_returnValue);
        QCOMPARE(back.slideEffect, r.slideEffect);
        QCOMPARE(back.slideAreaTopY, r.slideAreaTopY);
        QCOMPARE(back.slideAreaBottomY, r.slideAreaBottomY);
        QCOMPARE(back.reportToHost, r.reportToHost);
        // The colour is not stored in the returned record, so it is looked up in the log, where it
        // comes second, after the image line.
        QCOMPARE(log.lines.at(1), QString("Page color: RGBColor(10,20,30)"));
    }

    // Separators inside a stored name must not shift the fields behind it.
    void writerDropsSeparators()
    {
        PageRecord r = exampleRecord();
        r.leftPage = "Page,00;02";
        r.rightPage = "Page0003\n";
        r.pageImageName = "a;b.png";
        // The name loses its semicolon and line breaks but keeps comma and colon, because in this
        // field only a semicolon ends the text. A neighbour's name loses commas too: Page,00;02
        // becomes Page0002.
        r.pageName = "x;y\r\nz,w:v";
        r.slideEffect = "Enable";
        r.slideAreaTopY = 7;
        r.reportToHost = "Enable";
        const QString line = pageRecordToPageLine(r);
        QCOMPARE(line, QString("Page:Page0002,0x0010,Page0003,0x0000,,0x0000,,0x0000,ab.png;RGBColor(0,0,0);xyz,w:v;"
                               "Enable;7;0;Enable;"));
        QVERIFY(!line.contains('\n'));
        LogCapture log;
        // Reading the line again proves that the fields behind the cleaned names are still in
        // their places, for example 7 as band top.
        const PageRecord back = parsePageLine(line);
        QCOMPARE(back.leftPage, QString("Page0002"));
        QCOMPARE(back.rightPage, QString("Page0003"));
        QCOMPARE(back.slideEffect, QString("Enable"));
        QCOMPARE(back.slideAreaTopY, 7);
        QCOMPARE(back.reportToHost, QString("Enable"));
        QCOMPARE(log.lines.last(), QString("Page User Name: xyz,w:v"));
    }

    // isSafeRecordName is stricter than the writer: it refuses comma and colon, which the writer
    // leaves in a page name. Blanks, dots, Chinese text and the empty name are accepted.
    void nameCheck_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Start" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank and dot") << "my page.png" << true;
        QTest::newRow("chinese") << QString::fromUtf8("主页面") << true;
        QTest::newRow("semicolon") << "a;b" << false;
        QTest::newRow("comma") << "a,b" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("newline") << "a\nb" << false;
        QTest::newRow("carriage return") << "a\r" << false;
        // U+2028 also breaks a line in Unicode text, though it is neither \n nor \r.
        QTest::newRow("line separator") << QString("a") + QChar(0x2028) << false;
        QTest::newRow("control") << QString("a") + QChar(0x01) << false;
        // clang-format on
    }
    void nameCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, safe);
        QCOMPARE(isSafeRecordName(text), safe);
        // A name that passes the check must go through the cleaning unchanged, so what was
        // accepted is what gets written.
        if (safe) QCOMPARE(withoutRecordSeparators(text, true), text);
    }
};

// This main creates no application object, so the functions called here must work without one. The
// moc include below is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestPageRecord)
#include "tst_pagerecord.moc"
