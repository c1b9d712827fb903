/*
 * Checks the bytes buildPageSwipeRecord writes for a page's four neighbours, given either as
 * PageSwipeFields or as a page line. The function returns the length: 19 for the plain form, 23
 * for the slide form, 0 if there is no neighbour. After three head bytes come four pairs of page
 * and return value, low byte first; the slide form adds the two band edges. In the plain form the
 * global screenRotation decides which neighbour goes into which pair, so it is set back around
 * each test.
 */
#include "project/pagerecord.h"
#include "project/pageswiperecord.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QtTest>

namespace {
// Copies the first n bytes for comparing; n must not exceed the size of the buffer.
QByteArray bytesOf(const PageSwipeBuffer &b, int n)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), n);
}
PageSwipeFields leftOnly()
{
    PageSwipeFields f;
    f.leftPage = 2;
    f.leftPage_returnValue = 0x0010;
    return f;
}
// Page and both bytes of the return value share one digit per side: 1 top, 2 bottom, 3 left, 4
// right. A single byte thus tells which neighbour it came from.
PageSwipeFields allFour()
{
    PageSwipeFields f;
    f.topPage = 1;
    f.topPage_returnValue = 0x0101;
    f.bottomPage = 2;
    f.bottomPage_returnValue = 0x0202;
    f.leftPage = 3;
    f.leftPage_returnValue = 0x0303;
    f.rightPage = 4;
    f.rightPage_returnValue = 0x0404;
    return f;
}
} // namespace

class TestPageSwipeRecord : public QObject {
    Q_OBJECT

private slots:
    void init() { screenRotation = 0; }
    void cleanup() { screenRotation = 0; }

    void example()
    {
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, leftOnly()), 19);
        // At rotation 0 the pairs are top, bottom, left, right. A missing page is FFFF, page 2 is
        // 0200 and return value 0x0010 is 1000. The third byte, 0x10, counts the 16 bytes behind
        // the head.
        QCOMPARE(bytesOf(out, 19), QByteArray::fromHex("00 80 10 FFFF 0000 FFFF 0000 0200 1000 FFFF 0000"));
    }

    // Goes the whole way from record to line to bytes: the page number comes from the digits of
    // the name, so Page0002 gives 2.
    void fromPageLine()
    {
        LogCapture log;
        PageRecord r;
        r.leftPage = "Page0002";
        r.leftPage_returnValue = 0x0010;
        r.rightPage = "none";
        r.rightPage_returnValue = 0x0007;
        r.slideEffect = "Disable";
        r.reportToHost = "Enable";
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, pageRecordToPageLine(r)), 19);
        // A neighbour without digits is no page, but keeps its return value.
        QCOMPARE(bytesOf(out, 19), QByteArray::fromHex("00 C0 10 FFFF 0000 FFFF 0000 0200 1000 FFFF 0700"));
        QVERIFY(!log.lines.isEmpty());
        PageRecord none;
        none.slideEffect = "Enable";
        // The slide switch alone does not make a record; without a neighbour the length stays 0.
        QCOMPARE(buildPageSwipeRecord(out, pageRecordToPageLine(none)), 0);
        r.slideEffect = "Enable";
        r.slideAreaTopY = 10;
        r.slideAreaBottomY = 200;
        QCOMPARE(buildPageSwipeRecord(out, pageRecordToPageLine(r)), 23);
        QCOMPARE(bytesOf(out, 23).right(4), QByteArray::fromHex("0A00 C800"));
    }

    // Each string lists the neighbours by their digit in allFour. At 90 degrees, 3 4 2 1 means
    // left, right, bottom, top.
    void rotations_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QByteArray>("pages"); // page of pairs 1..4
        QTest::newRow("0") << 0 << QByteArray("\1\2\3\4");
        QTest::newRow("90") << 1 << QByteArray("\3\4\2\1");
        QTest::newRow("180") << 2 << QByteArray("\2\1\4\3");
        QTest::newRow("270") << 3 << QByteArray("\4\3\1\2");
        QTest::newRow("other counts as 270") << 7 << QByteArray("\4\3\1\2");
        // clang-format on
    }
    void rotations()
    {
        QFETCH(int, rotation);
        QFETCH(QByteArray, pages);
        screenRotation = static_cast<uint8_t>(rotation);
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, allFour()), 19);
        for (int pair = 0; pair < 4; ++pair) {
            const int page = pages.at(pair);
            // Three head bytes, then four bytes per pair, so the third pair starts at 3 + 4 * 2 =
            // 11.
            const int at = 3 + 4 * pair;
            QCOMPARE(int(out[at]), page);
            QCOMPARE(int(out[at + 1]), 0);
            // each pair carries its own neighbour's return value
            QCOMPARE(int(out[at + 2]), page);
            QCOMPARE(int(out[at + 3]), page);
        }
    }

    // At 180 degrees left moves to the last pair, which starts at byte 15; the other three must be
    // written as empty pairs, not left out.
    void leftAtRotation180()
    {
        screenRotation = 2;
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, leftOnly()), 19);
        QCOMPARE(bytesOf(out, 19).mid(15), QByteArray::fromHex("0200 1000"));
        QCOMPARE(bytesOf(out, 19).mid(3, 12), QByteArray::fromHex("FFFF0000 FFFF0000 FFFF0000"));
    }

    void slideForm_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        for (int r = 0; r < 4; ++r) QTest::newRow(qPrintable(QString::number(r))) << r;
        // clang-format on
    }
    // The slide form ignores the rotation: all four rows expect the same bytes in the order top,
    // bottom, left, right. 40 is written as 2800, and 0x12345 is cut to 0x2345 and written as
    // 4523.
    void slideForm()
    {
        QFETCH(int, rotation);
        screenRotation = static_cast<uint8_t>(rotation);
        PageSwipeFields f = allFour();
        f.slideEffect = true;
        f.slideAreaTopY = 40;
        f.slideAreaBottomY = 0x12345; // low 16 bits
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, f), 23);
        QCOMPARE(bytesOf(out, 23), QByteArray::fromHex("0C 80 14 0100 0101 0200 0202 0300 0303 0400 0404 2800 4523"));
    }

    void report_data()
    {
        // clang-format off
        QTest::addColumn<bool>("slide");
        QTest::newRow("plain") << false;
        QTest::newRow("slide") << true;
        // clang-format on
    }
    // Reporting changes the second byte from 0x80 to 0xC0 in both forms and leaves the others
    // alone. The third byte is the length less the head: 16 or 20.
    void report()
    {
        QFETCH(bool, slide);
        PageSwipeFields f = leftOnly();
        f.slideEffect = slide;
        f.reportToHost = true;
        PageSwipeBuffer out;
        QVERIFY(buildPageSwipeRecord(out, f) > 0);
        QCOMPARE(int(out[0]), slide ? 0x0C : 0x00);
        QCOMPARE(int(out[1]), 0xC0);
        QCOMPARE(int(out[2]), slide ? 20 : 16);
    }

    // A return value or a switch does not stand in for a neighbour, so both forms give length 0.
    void noNeighbour()
    {
        PageSwipeFields f;
        f.slideEffect = true;
        f.reportToHost = true;
        f.leftPage_returnValue = 5;
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, f), 0);
        f.slideEffect = false;
        QCOMPARE(buildPageSwipeRecord(out, f), 0);
    }

    // 0x10002 is cut to page 2. The bottom pair has no page, yet its return value 0x77 is written
    // behind FFFF.
    void lowBitsAndMissingPage()
    {
        PageSwipeFields f;
        f.topPage = 0x10002;             // low 16 bits
        f.bottomPage_returnValue = 0x77; // no page, value still written
        PageSwipeBuffer out;
        QCOMPARE(buildPageSwipeRecord(out, f), 19);
        QCOMPARE(bytesOf(out, 19).mid(3, 8), QByteArray::fromHex("0200 0000 FFFF 7700"));
    }
};

QTEST_APPLESS_MAIN(TestPageSwipeRecord)
#include "tst_pageswiperecord.moc"
