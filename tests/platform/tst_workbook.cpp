/*
 * Builds small workbooks, saves them into a temporary folder and reads them back with a separate
 * reader, so the checks look at what landed in the xlsx file and not at the state held in memory.
 * Row, column and sheet positions count from 1, and text goes to the sheet that is current at the
 * time. The tests share the folder, so each uses its own file names.
 */
#include "platform/workbook.h"
#include "support/xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestWorkbook : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    static QList<XlsxSheet> readBack(const QString &file)
    {
        QString error;
        const QList<XlsxSheet> sheets = readXlsx(file, &error);
        // An empty list is how a failed read shows here; the reader's error is printed so that the
        // check failing next has its cause beside it.
        if (sheets.isEmpty()) qWarning() << error;
        return sheets;
    }

private slots:
    void textCellsKeepTheirDigits()
    {
        Workbook book;
        const QColor fill(255, 192, 0), border(153, 153, 153);
        book.setTextCell(1, 1, "0010", fill, border);
        // Row comes first, then column: (1, 2) is B1 and (2, 1) is A2.
        book.setTextCell(1, 2, "5AA5", fill, border);
        book.setTextCell(2, 1, QString::fromUtf8("温度 <&>"), QColor(221, 235, 247), border);
        book.setTextCell(3, 3, "", fill, border);
        QVERIFY(book.saveAs(path("cells.xlsx")));
        const QList<XlsxSheet> sheets = readBack(path("cells.xlsx"));
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().name, QString("Sheet1"));
        const QMap<QString, XlsxCell> &cells = sheets.first().cells;
        QCOMPARE(cells.value("A1").text, QString("0010"));
        QCOMPARE(cells.value("B1").text, QString("5AA5"));
        QCOMPARE(cells.value("A2").text, QString::fromUtf8("温度 <&>"));
        for (const char *ref : {"A1", "B1", "A2"}) {
            const XlsxCell c = cells.value(ref);
            QVERIFY2(c.sharedString, ref);
            // 49 is the built-in text format of xlsx; under it 0010 stays as typed, where a number
            // would show as 10.
            QCOMPARE(c.numberFormat, 49);
            QCOMPARE(c.borderStyles, QStringList({"thin", "thin", "thin", "thin"}));
            QCOMPARE(c.borderColours, QList<QColor>({border, border, border, border}));
        }
        QCOMPARE(cells.value("A1").fill, fill);
        QCOMPARE(cells.value("A2").fill, QColor(221, 235, 247));
        QVERIFY(cells.contains("C3")); // the empty text still has its cell and look
        QCOMPARE(cells.value("C3").fill, fill);
    }

    // A width belongs to the column; the one set last counts.
    void columnKeepsItsLastWidth()
    {
        Workbook book;
        book.setColumnWidth(1, 25);
        book.setColumnWidth(2, 40);
        book.setColumnWidth(1, 7);
        book.setColumnWidth(0, 99); // no column 0
        QVERIFY(book.saveAs(path("widths.xlsx")));
        const QMap<int, double> widths = readBack(path("widths.xlsx")).value(0).widths;
        QCOMPARE(widths.keys(), QList<int>({1, 2}));
        // The cast drops a fraction, so a stored width such as 7.7 would still count as 7.
        QCOMPARE(int(widths.value(1)), 7);
        QCOMPARE(int(widths.value(2)), 40);
    }

    void namedSheets()
    {
        Workbook book;
        QCOMPARE(book.sheetCount(), 1);
        QVERIFY(book.insertSheetAfter(1, "Data"));
        QCOMPARE(book.currentSheet(), 2);
        book.setTextCell(1, 1, "in Data", Qt::white, Qt::gray);
        // This sheet goes in at position 2 and pushes Data to 3, which gives the order read back
        // below.
        QVERIFY(book.insertSheetAfter(1, "Between"));
        // Three sheets exist by now, so position 9 is refused and the count stays at 3.
        QVERIFY(!book.insertSheetAfter(9, "Nowhere"));
        QCOMPARE(book.sheetCount(), 3);
        QVERIFY(book.saveAs(path("sheets.xlsx")));
        const QList<XlsxSheet> sheets = readBack(path("sheets.xlsx"));
        QStringList names;
        for (const XlsxSheet &s : sheets) names << s.name;
        QCOMPARE(names, QStringList({"Sheet1", "Between", "Data"}));
        QCOMPARE(sheets.at(2).cells.value("A1").text, QString("in Data"));
        // Inserting Data made it current, so the text written next must not show up in Sheet1.
        QVERIFY(sheets.at(0).cells.isEmpty());
    }

    void failedSaveKeepsTheOldFile()
    {
        QFile old(path("kept.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        Workbook book;
        book.setTextCell(1, 1, "x", Qt::white, Qt::gray);
        QVERIFY(!book.saveAs(path("missing/book.xlsx")));
        QVERIFY(!QFile::exists(path("missing/book.xlsx")));
        // Two sheets of one name cannot be written.
        QVERIFY(book.insertSheetAfter(1, "Twice"));
        // A repeated name is accepted here; the clash comes out only when the book is saved.
        QVERIFY(book.insertSheetAfter(2, "Twice"));
        QVERIFY(!book.saveAs(path("kept.xlsx")));
        QFile again(path("kept.xlsx"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("old"));
    }
};

QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
