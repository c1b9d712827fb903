/*
 * Checks how the CSV lists of display and touch widgets become one list of variable rows, and that
 * the fixed system rows keep their content. Most tests pass short CSV texts through rowsOf, which
 * adds the header lines, calls widgetVariableRows and turns the result into plain strings to
 * compare. The data rows cover what a single display line yields, and the later tests cover the
 * merge of touch rows between the display pages, its running time, and absent or empty lists.
 */
#include "emulator/engine/variablelists.h"
#include "support/cputime.h"

#include <QtTest>

namespace {

// Both lists start with a header line that yields no row. Lines may carry more fields than the
// header names, such as the encoding or data type code after the second length.
const QByteArray displayHeader = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";
const QByteArray touchHeader = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";

// The rows as "description address type encoding" texts.
QStringList shown(const QVector<VariableRow> &rows)
{
    // Page and widget name are left out of the text, so tests that care about them look at the
    // VariableRow itself.
    QStringList out;
    for (const VariableRow &r : rows)
        out << QString("%1 %2 %3 %4").arg(r.description, r.address).arg(r.type).arg(r.encoding);
    return out;
}

// With no touch lines the touch list is still present, as a bare header. This matters because a
// list that is absent altogether gives no rows at all, as missingLists shows.
QStringList rowsOf(const QByteArray &displayLines, const QByteArray &touchLines = QByteArray())
{
    return shown(widgetVariableRows(displayHeader + displayLines, touchHeader + touchLines));
}

} // namespace

class TestVariableLists : public QObject {
    Q_OBJECT

private slots:
    void systemRows()
    {
        // The system rows are fixed and need no lists. They show "-" where a widget row has its
        // page number, and their type is 1 throughout.
        const QVector<VariableRow> &rows = systemVariableRows();
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.first().description, QString("Switch page"));
        QCOMPARE(rows.first().address, QString("0x7000"));
        QCOMPARE(rows.last().description, QString("Multi-language"));
        QCOMPARE(rows.last().address, QString("0x703F"));
        for (const VariableRow &r : rows) {
            QCOMPARE(r.page, QString("-"));
            QCOMPARE(r.widgetName, QString("SystemFuction"));
            QCOMPARE(r.type, 1);
        }
    }

    // Each row pairs CSV text with the rows expected from it. In the expected texts the last two
    // numbers are the row's type and encoding. An address of 0xFFFF or a blank one counts as not
    // set.
    void displayLines_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("rows");
        // The last field selects the encoding of a text row: 6 gives 3 here, and the rows below
        // map 1 to 0, 5 to 1 and 2 to 2.
        QTest::newRow("label Unicode") << QByteArray("0,label_0,Title,0x0100,20,0xFFFF,24,6\n")
                                       << QStringList{"Title 0x0100 7 3"};
        QTest::newRow("label GB2312") << QByteArray("0,label_0,Title,0x0100,20,0xFFFF,24,1\n")
                                      << QStringList{"Title 0x0100 7 0"};
        QTest::newRow("label without a font") << QByteArray("0,label_0,Title,0x0100,20,0xFFFF,24,5\n")
                                              << QStringList{"Title 0x0100 7 1"};
        QTest::newRow("label BIG5") << QByteArray("0,label_0,Title,0x0100,20,0xFFFF,24,2\n")
                                    << QStringList{"Title 0x0100 7 2"};
        // The carriage return clings to the last field, so the code must still be read as 6 and
        // not fall to another encoding.
        QTest::newRow("label line ends in CR") << QByteArray("0,label_0,Title,0x0100,20,0xFFFF,24,6\r\n")
                                               << QStringList{"Title 0x0100 7 3"};
        // Seven fields leave out the encoding code, and a label without it yields nothing,
        // although its address is valid. An icon, further down, is complete with seven.
        QTest::newRow("label too short") << QByteArray("0,label_0,Title,0x0100,20,0x0300,24\n") << QStringList{};
        // A textroll uses its own codes: here 8 gives encoding 3, where a label has 6.
        QTest::newRow("textroll Unicode") << QByteArray("0,textroll_0,Run,0x0100,20,0xFFFF,28,8\n")
                                          << QStringList{"Run 0x0100 7 3"};
        // For numbers the last field is a data type code that sets the row's type: 0x82 gives 2,
        // 0x00 gives 3 and the bit code 0x41 gives 8. An unlisted code such as 0x84 falls back to
        // 1.
        QTest::newRow("number int") << QByteArray("0,number_0,N,0x0114,2,0xFFFF,16,0x82\n")
                                    << QStringList{"N 0x0114 2 0"};
        QTest::newRow("number code not listed") << QByteArray("0,number_0,N,0x0114,2,0xFFFF,16,0x84\n")
                                                << QStringList{"N 0x0114 1 0"};
        QTest::newRow("number uchar") << QByteArray("0,number_0,N,0x0114,2,0xFFFF,16,0x00\n")
                                      << QStringList{"N 0x0114 3 0"};
        QTest::newRow("pngNumber bit code") << QByteArray("0,pngNumber_0,N,0x0114,2,0xFFFF,14,0x41\n")
                                            << QStringList{"N 0x0114 8 0"};
        // A parameter address other than 0xFFFF adds a second row for the block, named with the
        // suffix _VectorAddr. Its type stays 1.
        QTest::newRow("number with a block") << QByteArray("0,number_0,N,0x0114,2,0x0300,18,0x81\n")
                                             << QStringList{"N 0x0114 1 0", "N_VectorAddr 0x0300 1 0"};
        // A timer has three variables, so one line gives three rows, with the preset and control
        // addresses taken from the fields after the block's length. No row is made for the block
        // at 0x0400 in this case.
        QTest::newRow("uitimer") << QByteArray("0,uitimer_0,T,0x0120,2,0x0400,48,0x0122,2,0x0124,2\n")
                                 << QStringList{"T_CalcAddr 0x0120 1 0", "T_PresetAddr 0x0122 1 0",
                                                "T_CtrlAddr 0x0124 1 0"};
        // Without the write address the preset and control rows go too, and only the block's row
        // is left.
        QTest::newRow("uitimer without write address") << QByteArray("0,uitimer_0,T, , ,0x0400,48,0x0122,2,0x0124,2\n")
                                                       << QStringList{"T_VectorAddr 0x0400 1 0"};
        QTest::newRow("qrcode") << QByteArray("0,qrcode_0,Q,0x0200,100,0xFFFF,9\n") << QStringList{"Q 0x0200 7 4"};
        QTest::newRow("icon") << QByteArray("0,icon_0,I,0x0130,2,0xFFFF,15\n") << QStringList{"I 0x0130 1 0"};
        QTest::newRow("neither address") << QByteArray("0,RTC_0,C, , ,0xFFFF,20\n") << QStringList{};
        // The first line has just four fields. Reading stops there, so the complete line for
        // icon_1 after it is lost as well.
        QTest::newRow("short line ends the list") << QByteArray("0,icon_0,I,0x0130\n1,icon_1,J,0x0131,2,0xFFFF,15\n")
                                                  << QStringList{};
        // clang-format on
    }
    void displayLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, rows);
        QCOMPARE(rowsOf(line), rows);
    }

    // Touch rows go before the display rows of the first page at or past
    // their own; those of later pages at the end.
    void touchRowsBetweenThePages()
    {
        const QByteArray display = "1,icon_0,A,0x0010,2,0xFFFF,15\n"
                                   "1,icon_1,B,0x0011,2,0xFFFF,15\n"
                                   "2,icon_2,C,0x0012,2,0xFFFF,15\n";
        // Two of these lines have no write address, button_0 and slider_2, and must leave no row.
        // S0 belongs before page 1, S2 and R2 before page 2, and S5 has no display page at or past
        // it.
        const QByteArray touch = "0,slider_0,S0,0x0020,2,2, , \n"
                                 "0,button_0,Go, , ,0x0000,Page0001\n"
                                 "2,slider_1,S2,0x0021,2,2, , \n"
                                 "2,rtouch_0,R2,0x0022,2, , \n"
                                 "2,slider_2,NoAddr, ,2,2, , \n"
                                 "5,slider_3,S5,0x0023,2,2, , \n";
        // A and B share a page, so no touch row may come between them.
        QCOMPARE(rowsOf(display, touch), (QStringList{"S0 0x0020 1 0", "A 0x0010 1 0", "B 0x0011 1 0", "S2 0x0021 1 0",
                                                      "R2 0x0022 1 0", "C 0x0012 1 0", "S5 0x0023 1 0"}));
        const QVector<VariableRow> rows = widgetVariableRows(displayHeader + display, touchHeader + touch);
        QCOMPARE(rows.first().page, QString("0"));
        QCOMPARE(rows.first().widgetName, QString("slider_0"));
    }

    // Touch rows out of page order are neither lost nor doubled.
    void touchRowsOutOfOrder()
    {
        const QByteArray display = "1,icon_0,A,0x0010,2,0xFFFF,15\n2,icon_1,B,0x0011,2,0xFFFF,15\n";
        // The row for page 2 stands first. It must wait while S1 goes out before A, and then still
        // be found when page 2 begins.
        const QByteArray touch = "2,slider_0,S2,0x0020,2,2, , \n1,slider_1,S1,0x0021,2,2, , \n";
        QCOMPARE(rowsOf(display, touch),
                 (QStringList{"S1 0x0021 1 0", "A 0x0010 1 0", "S2 0x0020 1 0", "B 0x0011 1 0"}));
    }

    // Lists in no page order: a change of page takes the waiting touch rows
    // of that page and the pages before it, in their list order.
    void shuffledLists()
    {
        const QByteArray display = "1,icon_0,D1,0x0010,2,0xFFFF,15\n"
                                   "0,icon_1,D0,0x0011,2,0xFFFF,15\n"
                                   "3,icon_2,D3,0x0012,2,0xFFFF,15\n"
                                   "2,icon_3,D2,0x0013,2,0xFFFF,15\n"
                                   "0,icon_4,E0,0x0014,2,0xFFFF,15\n";
        const QByteArray touch = "3,slider_0,T3,0x0020,2,2, , \n"
                                 "1,slider_1,T1,0x0021,2,2, , \n"
                                 "0,rtouch_0,T0,0x0022,2, , \n"
                                 "2,slider_2,U2,0x0023,2,2, , \n"
                                 "9,slider_3,T9,0x0024,2,2, , \n"
                                 "1,rtouch_1,U1,0x0025,2, , \n";
        QStringList names;
        for (const VariableRow &r : widgetVariableRows(displayHeader + display, touchHeader + touch))
            names << r.description;
        // Page 1 takes T1, T0 and U1, the waiting rows with a page up to 1, in list order. Page 0
        // then finds nothing left, page 3 takes T3 and U2, and pages 2 and 0 find nothing again.
        // T9 is left for the end.
        QCOMPARE(names, (QStringList{"T1", "T0", "U1", "D1", "D0", "T3", "U2", "D3", "D2", "E0", "T9"}));
    }

    // Display lines alternating two pages beside many touch rows of a third:
    // each change of page costs the reader no walk over the touch rows.
    void alternatingPagesReadInLinearTime()
    {
        QByteArray display = displayHeader;
        // The page changes with every line, which makes 20000 page starts. The touch rows are for
        // page 2, so none of them is due before the end; a walk over 40000 waiting rows at each
        // start would mean 800 million steps.
        for (int i = 0; i < 20000; ++i)
            display += QByteArray::number(i % 2) + ",icon_" + QByteArray::number(i) + ",I,0x0010,2,0xFFFF,15\n";
        QByteArray touch = touchHeader;
        for (int i = 0; i < 40000; ++i) touch += "2,slider_" + QByteArray::number(i) + ",S,0x0020,2,2, , \n";
        // Processor time is measured instead of elapsed time, so other programs running on the
        // machine count little.
        const qint64 before = processCpuMs();
        const QVector<VariableRow> rows = widgetVariableRows(display, touch);
        const qint64 spent = processCpuMs() - before;
        // The count and the two positions show that speed did not cost rows: 20000 display rows
        // come first, then the touch rows from slider_0 to slider_39999.
        QCOMPARE(rows.size(), 60000);
        QCOMPARE(rows.last().widgetName, QString("slider_39999"));
        QCOMPARE(rows.at(20000).widgetName, QString("slider_0"));
        // A Release build reads them in well under 0.5 s; sanitized builds take several times that.
        QVERIFY2(spent < 3000, qPrintable(QString::number(spent) + " ms"));
        qInfo("read in %lld ms of processor time", spent);
    }

    void missingLists()
    {
        const QByteArray display = displayHeader + "0,icon_0,I,0x0130,2,0xFFFF,15\n";
        const QByteArray touch = touchHeader + "0,slider_0,S,0x0020,2,2, , \n";
        // std::nullopt stands for a list that is absent. If either is absent the result is empty,
        // even though the other one has a usable row.
        QVERIFY(widgetVariableRows(std::nullopt, touch).isEmpty());
        QVERIFY(widgetVariableRows(display, std::nullopt).isEmpty());
        // A list that is present but holds only its header does not stop the other, and two empty
        // texts give no rows without failing.
        QCOMPARE(widgetVariableRows(display, touchHeader).size(), 1);
        QCOMPARE(widgetVariableRows(QByteArray(), QByteArray()).size(), 0);
        // A byte-order mark before the header is skipped.
        QCOMPARE(widgetVariableRows("\xEF\xBB\xBF" + display, touch).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestVariableLists)
#include "tst_variablelists.moc"
