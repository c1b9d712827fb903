/*
 * Exports serial command records to an xlsx workbook through the main window, then reads the file
 * back and compares texts, widths, fills and borders. The records, the project folder and the
 * edition are globals, so init() sets them for each test and cleanup() puts records and edition
 * back. An export takes what serialCommandRecords holds and empties it, so a test fills the list
 * just before the call.
 */
#include "exports/exportstate.h"
#include "exports/serialcommand.h"
#include "foundation/edition.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "support/xlsxreader.h"

#include <QDir>
#include <QtTest>

namespace {

const QStringList headers{"Page", "WidgetName", "Name", "Header", "Length", "Cmd", "Addr", "Data", "CRC"};
const QString columnLetters = "ABCDEFGHI";

// Reads the nine columns of a row, A to I, in header order. A cell the sheet lacks gives a default
// one, so its text compares as empty and the later columns do not shift.
QStringList rowTexts(const XlsxSheet &sheet, int row)
{
    QStringList texts;
    for (const QChar c : columnLetters) texts << sheet.cells.value(QString(c) + QString::number(row)).text;
    return texts;
}

QList<int> wholeWidths(const XlsxSheet &sheet)
{
    QList<int> widths;
    // Columns are keyed from 1 here, and int() drops the fraction a stored width may have.
    for (int column = 1; column <= 9; ++column) widths << int(sheet.widths.value(column));
    return widths;
}

} // namespace

class TestSerialWorkbook : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QuietMainWindow> window;

    QString bookPath() const { return folder->path() + "SerialPortCommands.xlsx"; }
    XlsxSheet exported()
    {
        const QList<XlsxSheet> sheets = readXlsx(bookPath());
        // value(0) gives an empty sheet when the book has none, so the comparison fails instead of
        // the index running out of range.
        return sheets.value(0);
    }

private slots:
    void init()
    {
        edition = Edition::Tervain;
        prompts.reset(new ScriptedPrompts);
        folder.reset(new ProjectFolder);
        window.reset(new QuietMainWindow);
        projectDir = folder->path();
        serialCommandRecords.clear();
    }
    void cleanup()
    {
        // The window goes first, while the prompts and the folder made before it still exist.
        window.reset();
        prompts.reset();
        folder.reset();
        serialCommandRecords.clear();
        edition = Edition::Plantor;
    }

    void headerRowAlone()
    {
        // Bytes that are no workbook stand under the target name: the export has to replace them,
        // not open them.
        folder->writeFile("SerialPortCommands.xlsx", "an old workbook");
        LogCapture log;
        window->exportSerialCommandsWorkbook();
        const XlsxSheet sheet = exported();
        QCOMPARE(sheet.name, QString("Sheet1"));
        QCOMPARE(rowTexts(sheet, 1), headers);
        QCOMPARE(sheet.cells.size(), 9);
        QCOMPARE(wholeWidths(sheet), QList<int>({25, 40, 40, 30, 30, 30, 30, 30, 30}));
        for (const QChar c : columnLetters) QCOMPARE(sheet.cells.value(QString(c) + "1").fill, QColor(Qt::white));
        QCOMPARE(log.lines, QStringList{"The serial port command was successfully generated!"});
    }

    void recordRows()
    {
        serialCommandRecords << serialCommandFrame("-", "Switch Page", "SystemFunction", "0", "7000", 1, 1)
                             << serialCommandFrame("Page0", "Speed", "slider_0", "16", "0010", 1, 1);
        window->exportSerialCommandsWorkbook();
        const XlsxSheet sheet = exported();
        // The second and third arguments of serialCommandFrame change places in the row: the
        // widget's name comes before the command's. Length 07 equals the bytes after it: Cmd 1,
        // Addr 2, Data 2 and CRC 2.
        QCOMPARE(rowTexts(sheet, 2),
                 QStringList({"-", "SystemFunction", "Switch Page", "5AA5", "07", "10", "7000", "0000", "FF03"}));
        QCOMPARE(rowTexts(sheet, 3).mid(0, 7), QStringList({"Page0", "slider_0", "Speed", "5AA5", "07", "10", "0010"}));
        // The header and two records: 3 rows of 9 cells.
        QCOMPARE(sheet.cells.size(), 27);
        // With records in the sheet eight columns are narrower than in headerRowAlone(); the Data
        // column keeps its 30.
        QCOMPARE(wholeWidths(sheet), QList<int>({7, 15, 16, 10, 10, 10, 10, 30, 10}));
        // Texts that look like numbers stay texts with their zeros.
        for (const char *ref : {"G3", "D2", "H2"}) {
            QVERIFY2(sheet.cells.value(ref).sharedString, ref);
            QCOMPARE(sheet.cells.value(ref).numberFormat, 49);
        }
        const QList<QColor> fills{QColor(231, 230, 230), QColor(231, 230, 230), QColor(231, 230, 230),
                                  QColor(255, 192, 0),   QColor(221, 235, 247), QColor(221, 235, 247),
                                  QColor(198, 224, 180), QColor(198, 224, 180), QColor(198, 224, 180)};
        for (int column = 0; column < 9; ++column) {
            const XlsxCell c = sheet.cells.value(QString(columnLetters.at(column)) + "3");
            QCOMPARE(c.fill, fills.at(column));
            const QColor grey(153, 153, 153);
            QCOMPARE(c.borderColours, QList<QColor>({grey, grey, grey, grey}));
        }
        QVERIFY(serialCommandRecords.isEmpty());
        QVERIFY(!window->workbookApp);

        // Another export without a new collection writes the header alone.
        window->exportSerialCommandsWorkbook();
        QCOMPARE(exported().cells.size(), 9);
    }

    void unwritableBookLogsItsPath()
    {
        serialCommandRecords << serialCommandFrame("-", "Switch Page", "SystemFunction", "0", "7000", 1, 1);
        // The test makes no such folder, so saving fails; the records are dropped all the same.
        projectDir = folder->path() + "gone/";
        LogCapture log;
        window->exportSerialCommandsWorkbook();
        QCOMPARE(log.lines, QStringList{"Fail to create " + projectDir + "SerialPortCommands.xlsx"});
        QVERIFY(serialCommandRecords.isEmpty());
    }

    void sheetAfterTheFirst()
    {
        window->openWorkbook();
        window->selectSheet("Extra", 1);
        window->writeSheetCell(1, 1, 12, Qt::white, "on Extra");
        QVERIFY(window->saveWorkbookAs(bookPath()));
        window->quitWorkbookApp();
        const QList<XlsxSheet> sheets = readXlsx(bookPath());
        // Sheet1 is there, and first, though the test never selects or writes it.
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets.at(0).name, QString("Sheet1"));
        QCOMPARE(sheets.at(1).name, QString("Extra"));
        QCOMPARE(sheets.at(1).cells.value("A1").text, QString("on Extra"));
    }
};

QTEST_MAIN(TestSerialWorkbook)
#include "tst_serialworkbook.moc"
