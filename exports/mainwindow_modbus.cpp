/*
 * Opens the Modbus command table, saves its text, and packs the ticked commands into the variable
 * image. The compile step reads the list from disk, not from the table, so changes must be saved
 * before they can be built. It places the entries behind the first variableImageSize bytes and
 * describes them in section entry 9, whose address builds on entry 0, so entry 0 must be set
 * first.
 */
#include "mainwindow/mainwindow.h"

#include "exports/commandlist.h"
#include "exports/dialogmodbus.h"
#include "flashbuild/buildstate.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/prompts.h"
#include "project/projectstate.h"

#include <QtGlobal>

void MainWindow::on_actionModbus_triggered()
{
    modbusDialog->activateWindow();
    // Clears the minimized bit alone, so a maximized table comes back maximized.
    modbusDialog->setWindowState((modbusDialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    modbusDialog->show();
}

ModbusCommandRecord MainWindow::encodeModbusCommand(const QString &line)
{
    ModbusCommandLine command;
    parseCommandLine(line, &command);
    return modbusCommandRecord(command);
}

void MainWindow::compileCommandList()
{
    const int areaStart = qBound(0, variableImageSize, variableImage.size());
    // The smaller of the table's limit and the whole entries that still fit, so the writes below
    // stay inside the buffer.
    const int capacity = qMin(modbusEntryCapacity, (variableImage.size() - areaStart) / modbusEntrySize);
    // Entry 9 describes the area even when it stays empty, so no earlier
    // build's area outlives its list.
    SectionEntry &area = sectionDirectory[9];
    area.address = sectionDirectory[0].address + static_cast<uint32_t>(areaStart);
    // Set before the early returns, so an unreadable list leaves an empty area.
    area.count = 0;

    const QString path = projectCommandListPath();
    QList<ModbusCommandLine> commands;
    if (path.isEmpty() || !readCommandListFile(path, &commands)) {
        appendLog(QStringLiteral("Open fail: ") + projectDir + QStringLiteral("command.list"));
        return;
    }

    int entries = 0;
    int leftOut = 0;
    bool anyTicked = false;
    for (const ModbusCommandLine &command : qAsConst(commands)) {
        // Exactly the lines the table shows ticked.
        if (!command.selected()) continue;
        anyTicked = true;
        const ModbusCommandRecord record = modbusCommandRecord(command);
        if (!isAcceptedModbusFunction(record.function)) {
            addCompileProblem(QStringLiteral("Wrong command index: ") + command.text);
            continue;
        }
        // Counting goes on past the limit, so that one message can give the total.
        if (entries == capacity) {
            ++leftOut;
            continue;
        }
        putModbusCommandEntry(reinterpret_cast<uint8_t *>(variableImage.data()) + areaStart + entries * modbusEntrySize,
                              record);
        ++entries;
    }
    // Ticked commands that were all refused do not count as an empty list.
    if (!anyTicked) {
        appendLog(QStringLiteral("Command.list have nothing!"));
        return;
    }
    if (leftOut > 0)
        addCompileProblem(QStringLiteral("Command.list: ") + QString::number(leftOut)
                          + QStringLiteral(" commands over 512 left out"));
    // The count is in bytes, not in entries.
    area.count = static_cast<uint32_t>(entries * modbusEntrySize);
}

void MainWindow::saveCommandList(const QString &text)
{
    const QString path = projectCommandListPath();
    if (path.isEmpty() || !writeCommandListFile(path, text, true))
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
}

void MainWindow::saveCommandListAs(const QString &text)
{
    const QString path =
        prompts().saveFileName(this, tr("Save command txt files"), projectDir, QStringLiteral("file(*.list)"));
    // A cancelled dialog gives an empty path: nothing is written and no message appears.
    if (path.isEmpty()) return;
    if (!writeCommandListFile(path, text, true)) showBlueMessage(tr("Fail to open this file"), tr("Message"));
}
