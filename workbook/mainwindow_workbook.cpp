/*
 * Writes the collected serial command records to SerialPortCommands.xlsx in the project folder,
 * one row per record under a header row. A column table supplies headings, widths and fills. The
 * helpers share workbookApp: it must be opened before cells are written or the book is saved, and
 * quitting deletes it.
 */
#include "exports/exportstate.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "mainwindow/mainwindow.h"
#include "platform/workbook.h"
#include "project/projectstate.h"

#include <QColor>
#include <iterator>

namespace {

const QColor borderColour(153, 153, 153);
const QColor headerFill(255, 255, 255);

// The order of the entries must match the order of the texts from fields(), since both are read
// with the same index.
struct WorkbookColumn {
    const char *header;
    int headerWidth;
    int recordWidth;
    QColor fill;
};
// clang-format off
const WorkbookColumn workbookColumns[] = {
    {"Page",       25,  7, QColor(231, 230, 230)},
    {"WidgetName", 40, 15, QColor(231, 230, 230)},
    {"Name",       40, 16, QColor(231, 230, 230)},
    {"Header",     30, 10, QColor(255, 192, 0)},
    {"Length",     30, 10, QColor(221, 235, 247)},
    {"Cmd",        30, 10, QColor(221, 235, 247)},
    {"Addr",       30, 10, QColor(198, 224, 180)},
    {"Data",       30, 30, QColor(198, 224, 180)},
    {"CRC",        30, 10, QColor(198, 224, 180)},
};
// clang-format on

} // namespace

void MainWindow::exportSerialCommandsWorkbook(QStringList *failures)
{
    const QString path = projectDir + QStringLiteral("SerialPortCommands.xlsx");
    openWorkbook();
    const int columns = int(std::size(workbookColumns));
    for (int column = 1; column <= columns; ++column) {
        const WorkbookColumn &c = workbookColumns[column - 1];
        writeSheetCell(1, column, c.headerWidth, headerFill, QLatin1String(c.header));
    }
    for (int k = 0; k < serialCommandRecords.size(); ++k) {
        const QStringList texts = serialCommandRecords.at(k).fields();
        for (int column = 1; column <= columns; ++column) {
            const WorkbookColumn &c = workbookColumns[column - 1];
            // Row 1 holds the headings, so record 0 lands in row 2. Width belongs to the whole
            // column: "Page" starts at 25 and ends at 7 once a record is written.
            writeSheetCell(k + 2, column, c.recordWidth, c.fill, texts.at(column - 1));
        }
    }
    QString reason;
    const bool saved = saveWorkbookAs(path, &reason);
    quitWorkbookApp();
    // Emptied after a failed save too, so the next export does not repeat these records.
    serialCommandRecords.clear();
    appendLog(saved ? QStringLiteral("The serial port command was successfully generated!")
                    : QStringLiteral("Fail to create ") + path);
    // failures may be null; the log line above is written either way.
    if (!saved && failures) *failures << writeFailureLine(path, reason);
}

// The old workbook at the path stays until the new one is saved over it: a
// save that fails keeps it.
void MainWindow::openWorkbook()
{
    // Deletes a workbook still open, which overwriting the pointer would leak.
    quitWorkbookApp();
    workbookApp = new Workbook;
}

void MainWindow::writeSheetCell(int row, int column, int width, const QColor &fill, const QString &text)
{
    if (!workbookApp) return;
    workbookApp->setColumnWidth(column, width);
    workbookApp->setTextCell(row, column, text, fill, borderColour);
}

bool MainWindow::saveWorkbookAs(const QString &path, QString *reason)
{
    return workbookApp && workbookApp->saveAs(path, reason);
}

void MainWindow::quitWorkbookApp()
{
    delete workbookApp;
    // The null pointer is what the other helpers test, and it makes a second quit harmless.
    workbookApp = nullptr;
}

void MainWindow::selectSheet(const QString &name, int index)
{
    if (workbookApp) workbookApp->insertSheetAfter(index, name);
}
