/*
 * Checks the text form of a page list entry, "Page" and number, a colon, then picture, name and
 * colour, each closed by a semicolon. Entries are parsed into a new record, applied to the current
 * one, split, built from a record and stored in the page list. The update tests fill the global
 * currentPageRecord, call updatePageListEntry and look at the global pageList and the log. Both
 * globals are shared by the tests, so init has to reset them first.
 */
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/scriptedprompts.h"

#include <QtTest>

class TestPageList : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so a row of readsEntry does not see the fields applied by the
    // row before.
    void init()
    {
        currentPageRecord = PageRecord();
        pageList.clear();
    }

    void readsEntry_data()
    {
        // clang-format off
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        const QString black = "RGBColor(0,0,0)";
        // A first field that holds a colour is no picture, so the picture stays empty. Without a
        // third field the colour is black.
        QTest::newRow("all colour") << "Page0000:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);" << 0 << ""
                                    << black << black;
        // An empty name is taken from the first field, here the picture's file name.
        QTest::newRow("picture, name from it") << "Page0007:bg.png;;RGBColor(1,2,3);" << 7 << "bg.png" << "bg.png"
                                               << "RGBColor(1,2,3)";
        // The 9,9,9 of the first field is not used for the missing third one; the colour goes back
        // to black.
        QTest::newRow("missing colour resets") << "Page0002:x RGBColor(9,9,9);Start;" << 2 << "" << "Start" << black;
        // Text in front of "RGBColor" is cut off, both in the name taken from the first field and
        // in the colour.
        QTest::newRow("colour name shortened") << "Page0001:x RGBColor(9,9,9);;y RGBColor(4,5,6);" << 1 << ""
                                               << "RGBColor(9,9,9)" << "RGBColor(4,5,6)";
        // There is no check that the third field is a colour: without the marker it is kept as it
        // stands.
        QTest::newRow("field 3 without marker kept") << "Page0003:Title.png;Start;blue;" << 3 << "Title.png"
                                                     << "Start" << "blue";
        // The marker is the bare word "RGBColor", so a picture file with that word in its name is
        // taken for a colour.
        QTest::newRow("picture named like colour") << "Page0004:RGBColor.png;N;RGBColor(0,0,255);" << 4 << ""
                                                   << "N" << "RGBColor(0,0,255)";
        QTest::newRow("five digits") << "Page12345:a.png;b;RGBColor(0,0,0);" << 12345 << "a.png" << "b" << black;
        // Without a number the page is -1, but the fields are still read.
        QTest::newRow("no digit in prefix") << "Page:a.png;b;" << -1 << "a.png" << "b" << black;
        QTest::newRow("no colon") << "a.png;b;RGBColor(1,1,1);" << -1 << "a.png" << "b" << "RGBColor(1,1,1)";
        // At most eight digits are read; the ninth is dropped, not reported.
        QTest::newRow("nine digits read eight") << "Page123456789:;;;" << 12345678 << "" << "" << black;
        QTest::newRow("trailing fields ignored") << "Page0005:p.png;n;RGBColor(1,1,1);extra;more" << 5 << "p.png"
                                                 << "n" << "RGBColor(1,1,1)";
        QTest::newRow("empty") << "" << -1 << "" << "" << black;
        QTest::newRow("colon only") << ":" << -1 << "" << "" << black;
        QTest::newRow("semicolons only") << ";;;;;;" << -1 << "" << "" << black;
        // The first colon ends the page prefix; later ones belong to the picture name.
        QTest::newRow("colon in picture") << "Page0006:a:b.png;n;" << 6 << "a:b.png" << "n" << black;
        QTest::newRow("non-ascii") << QString::fromUtf8("Page0008:图片.png;首页;RGBColor(1,2,3);") << 8
                                   << QString::fromUtf8("图片.png") << QString::fromUtf8("首页") << "RGBColor(1,2,3)";
        // clang-format on
    }
    void readsEntry()
    {
        QFETCH(QString, entry);
        QFETCH(int, number);
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(QString, colour);

        const PageRecord fresh = parsePageListEntry(entry);
        // An entry does not carry these three fields. They are set beforehand to show that
        // applying an entry leaves them alone, while parsePageListEntry returns a record with its
        // defaults.
        currentPageRecord.leftPage = "Page0009";
        currentPageRecord.W = 640;
        currentPageRecord.slideEffect = "Enable";
        applyPageListEntry(entry);
        // Parsing, applying and, below, splitting must agree on the four values of an entry.
        for (const PageRecord &r : {fresh, currentPageRecord}) {
            QCOMPARE(r.pageEntryNumber, number);
            QCOMPARE(r.pageImageName, picture);
            QCOMPARE(r.pageName, name);
            QCOMPARE(r.pageColorText, colour);
        }
        const PageListEntryRecord split = splitPageListEntry(entry);
        QCOMPARE(split.pageNumber, number);
        QCOMPARE(split.pictureName, picture);
        QCOMPARE(split.pageName, name);
        QCOMPARE(split.colorText, colour);
        QVERIFY(fresh.leftPage.isEmpty());
        QCOMPARE(fresh.W, 0);
        QCOMPARE(currentPageRecord.leftPage, QString("Page0009"));
        QCOMPARE(currentPageRecord.W, 640);
        QCOMPARE(currentPageRecord.slideEffect, QString("Enable"));
    }

    void buildsEntry()
    {
        PageRecord r;
        r.pageImageName = "Title.png";
        r.pageName = "Start";
        r.pageColorText = "RGBColor(0,0,0)";
        QCOMPARE(buildPageListEntry(3, r), QString("Page0003:Title.png;Start;RGBColor(0,0,0);"));
        r.pageImageName.clear();
        r.pageColorText = "RGBColor(0,0,255)";
        // Without a picture the colour is written into the first field as well. The reader sees
        // the marker there and gives an empty picture back.
        QCOMPARE(buildPageListEntry(3, r), QString("Page0003:RGBColor(0,0,255);Start;RGBColor(0,0,255);"));
        QCOMPARE(buildPageListEntry(12345, r).left(10), QString("Page12345:"));
    }

    void nameFollowsColour_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldColour");
        QTest::addColumn<QString>("expected");
        // A null string means that the name is the user's own and stays. An empty string would be
        // a new, empty name.
        const QString none;
        // The old colour carries the page prefix "0001_" here and lacks it in the next row. In
        // both cases the prefix stays and the colour part is replaced.
        QTest::newRow("new page") << "0001_RGBColor(0,0,0)"
                                  << "0001_RGBColor(0,0,0)"
                                  << "0001_RGBColor(255,0,0)";
        QTest::newRow("read back") << "0001_RGBColor(0,0,0)"
                                   << "RGBColor(0,0,0)"
                                   << "0001_RGBColor(255,0,0)";
        QTest::newRow("first page") << "RGBColor(0,0,0)"
                                    << "RGBColor(0,0,0)"
                                    << "RGBColor(255,0,0)";
        QTest::newRow("own name") << "Start"
                                  << "RGBColor(0,0,0)" << none;
        // Ending in the old colour is not enough: "Dark " is no page prefix, so the name is kept.
        QTest::newRow("own name ending in the colour") << "Dark RGBColor(0,0,0)"
                                                       << "RGBColor(0,0,0)" << none;
        QTest::newRow("other colour") << "RGBColor(0,0,9)"
                                      << "RGBColor(0,0,0)" << none;
        QTest::newRow("empty name") << ""
                                    << "RGBColor(0,0,0)" << none;
    }
    void nameFollowsColour()
    {
        QFETCH(QString, name);
        QFETCH(QString, oldColour);
        QFETCH(QString, expected);
        const QString followed = pageNameFollowingColour(name, oldColour, "RGBColor(255,0,0)");
        QCOMPARE(followed, expected);
        // QCOMPARE treats a null and an empty string as equal, so the difference needs its own
        // check.
        QCOMPARE(followed.isNull(), expected.isNull());
    }

    void updateReplacesEntry()
    {
        pageList = QStringList{"Page0000:a.png;A;RGBColor(0,0,0);", "Page0001:b.png;B;RGBColor(0,0,0);",
                               "Page0002:c.png;C;RGBColor(0,0,0);"};
        currentPageRecord.pageImageName = "new.png";
        currentPageRecord.pageName = "New";
        currentPageRecord.pageColorText = "RGBColor(1,2,3)";
        LogCapture log;
        updatePageListEntry(1);
        QCOMPARE(pageList.at(1), QString("Page0001:new.png;New;RGBColor(1,2,3);"));
        QCOMPARE(pageList.at(0), QString("Page0000:a.png;A;RGBColor(0,0,0);"));
        QCOMPARE(pageList.at(2), QString("Page0002:c.png;C;RGBColor(0,0,0);"));
        // One line for the new entry, then the whole list after the change: 1 + 3.
        QCOMPARE(log.lines.size(), 4);
        QCOMPARE(log.lines.first(), QString("pageNo_Str:Page0001:,Page0001:new.png;New;RGBColor(1,2,3);"));
        QCOMPARE(log.lines.mid(1), pageList);
    }

    void updateUnknownPageLeavesList()
    {
        pageList = QStringList{"Page0000:", "Page0001:", "Page0002:"};
        const QStringList before = pageList;
        LogCapture log;
        // Pages 0 to 2 are listed, so no entry matches page 3. Nothing is appended to a list that
        // has entries, though the four log lines still come.
        updatePageListEntry(3);
        QCOMPARE(pageList, before);
        QCOMPARE(log.lines.size(), 4);
    }

    void updateEmptyListAppends()
    {
        currentPageRecord.pageColorText = "RGBColor(0,0,0)";
        LogCapture log;
        // An empty list takes the entry whatever its number, so page 5 lands at index 0. The list
        // itself is not logged in this case.
        updatePageListEntry(5);
        QCOMPARE(pageList, QStringList{"Page0005:RGBColor(0,0,0);;RGBColor(0,0,0);"});
        QCOMPARE(log.lines.size(), 1);
    }

    void updateWithoutOpenPage()
    {
        LogCapture log;
        // -1 stands for no open page: nothing is stored and nothing logged, even though the list
        // is empty.
        updatePageListEntry(-1);
        QVERIFY(pageList.isEmpty());
        QVERIFY(log.lines.isEmpty());
    }

    void roundTrip()
    {
        // Spaces, commas and non-ASCII text pass through unchanged; a semicolon or a line break
        // does not, see the next test.
        currentPageRecord.pageImageName = QString::fromUtf8("背景 1.png");
        currentPageRecord.pageName = "Main, menu";
        currentPageRecord.pageColorText = "RGBColor(10,20,30)";
        updatePageListEntry(2);
        const PageRecord back = parsePageListEntry(pageList.first());
        QCOMPARE(back.pageEntryNumber, 2);
        QCOMPARE(back.pageImageName, currentPageRecord.pageImageName);
        QCOMPARE(back.pageName, currentPageRecord.pageName);
        QCOMPARE(back.pageColorText, currentPageRecord.pageColorText);
    }

    // A name holding ";" or a line break would split the entry or the project
    // file's line; the stored entry keeps its three fields.
    void separatorsDoNotSplitEntry()
    {
        currentPageRecord.pageImageName = "a;b.png";
        currentPageRecord.pageName = "one\ntwo;three";
        currentPageRecord.pageColorText = "RGBColor(1,2,3)";
        updatePageListEntry(0);
        const QString entry = pageList.first();
        // Separators are removed, not replaced or escaped, so the stored text cannot be turned
        // back into the original: "a;b.png" reads back as "ab.png".
        QCOMPARE(entry, QString("Page0000:ab.png;onetwothree;RGBColor(1,2,3);"));
        const PageRecord back = parsePageListEntry(entry);
        QCOMPARE(back.pageImageName, QString("ab.png"));
        QCOMPARE(back.pageName, QString("onetwothree"));
        QCOMPARE(back.pageColorText, QString("RGBColor(1,2,3)"));
    }
};

// Runs without an application object, which is enough for functions on strings and globals. A test
// that needs widgets or an event loop would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TestPageList)
#include "tst_pagelist.moc"
