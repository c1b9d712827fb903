/*
 * Builds the serial command list of the project: first the fixed system variables, then the
 * widgets of each page file in page order. Both go through buildSerialCommandRow, which keeps a
 * record of each frame in either edition and a CSV row in the newer one. The newer edition writes
 * its rows as one file at the end; the older one leaves the records for the workbook export.
 */
#include "exports/csvfiles.h"
#include "exports/exportstate.h"
#include "exports/serialcommand.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "mainwindow/mainwindow.h"
#include "platform/localtime.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

namespace {

// A settings field as the 16-bit word the module takes: -32768..65535, else 0.
QString settingsWord(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The cast wraps negatives into the word: -1 gives 65535, while 70000, an empty field or "abc"
    // gives 0.
    return QString::number(ok && value >= -32768 && value <= 65535 ? uint16_t(value) : 0);
}

} // namespace

void MainWindow::buildSerialCommandRow(const QString &page, const QString &name, const QString &widgetName,
                                       const QString &value, const QString &addr, int valueKind, int typeIndex)
{
    // The three text cells lose their line breaks here; the value does not need it, as it reaches
    // the row as hex digits.
    const SerialCommandRecord record = serialCommandFrame(
        serialCellText(page), serialCellText(name), serialCellText(widgetName), value, addr, valueKind, typeIndex);
    // Counts the command, address, data and CRC. A frame with 250 data bytes has 1 + 2 + 250 + 2 =
    // 255 and passes; two more bytes bring the warning.
    const int length = serialFrameLength(record);
    // The row stays: the host's developer sees the frame, and the warning.
    if (length > 255)
        appendLog(QStringLiteral("Warning: the serial command of ") + record.widgetName + QStringLiteral(" is ")
                  + QString::number(length) + QStringLiteral(" bytes long, more than its length byte holds"));
    serialCommandRecords.append(record);
    if (!isOlderEdition()) serialCommandRows.append(serialCommandRowText(record));
}

void MainWindow::exportSerialPortCommands(QStringList *failures)
{
    // Emptied before the page check, so a project without pages leaves no records of an earlier
    // export.
    serialCommandRecords.clear();
    const bool older = isOlderEdition();
    const QString path = projectDir + QStringLiteral("SerialPortCommands.csv");
    const QString header = QString::fromLatin1(serialCommandCsvHeader);
    const QString failed = QStringLiteral("Fail to create ") + path;
    const QStringList pages = pageNameList();
    if (pages.isEmpty()) {
        // With no pages the newer edition still writes a file with the header line alone,
        // replacing an earlier list; the older edition writes nothing here.
        if (!older && !writeCsvFile(path, header, {}, failures)) appendLog(failed);
        appendLog(QStringLiteral("There aren't any variable to bin!"));
        return;
    }
    serialCommandRows.clear();

    // Without the settings dialog the rows carry the defaults of ProjectSettings.
    const ProjectSettings s = projectSettingDialog ? projectSettingDialog->settings() : ProjectSettings();
    // One clock reading serves all six date and time rows, so they cannot straddle a midnight or a
    // full minute. The year goes out as its last two digits, 2031 as 31.
    const QDateTime now = localDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    const QString system = QStringLiteral("SystemFunction");
    const QString word = QStringLiteral("0");
    // clang-format off
    const struct { const char *addr; const char *name; QString value; } systemRows[] = {
        {"7000", "Switch Page",         word},
        {"7001", "Brightness CTRL",     settingsWord(s.backlightNormal)},
        {"7002", "Year",                QString::number(date.year()).mid(2)},
        {"7003", "Month",               QString::number(date.month())},
        {"7004", "Day",                 QString::number(date.day())},
        {"7005", "Hour",                QString::number(time.hour())},
        {"7006", "Minute",              QString::number(time.minute())},
        {"7007", "Second",              QString::number(time.second())},
        {"7008", "Refresh time",        word},
        {"700A", "Play music",          word},
        {"700B", "Volume CTRL",         settingsWord(s.volume)},
        {"700D", "Open pop_window",     word},
        {"700E", "Auto-dimming",        s.autoDimming ? QStringLiteral("1") : word},
        {"700F", "Dimming level",       settingsWord(s.backlightSleep)},
        {"7010", "Time to enter sleep", settingsWord(s.holdTime)},
        {"703F", "Multi-language",      word},
    };
    // clang-format on
    for (const auto &row : systemRows)
        buildSerialCommandRow(QStringLiteral("-"), QLatin1String(row.name), system, row.value, QLatin1String(row.addr),
                              SerialNumber, SerialUShort);

    // The page's name finds the file, but the rows get its position, so reordering the pages
    // changes their page text.
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines =
            readProjectTextFile(projectDir + QStringLiteral("Plugin/") + pages.at(page) + QStringLiteral(".cfg"));
        for (const QString &line : lines) {
            const WidgetKind *kind = kindOfName(line);
            // Lines of no known kind, and kinds without a row function, add nothing to the list.
            if (!kind || !kind->functions || !kind->functions->serialCommandRows) continue;
            for (const SerialCommandCall &c : kind->functions->serialCommandRows(page, line))
                buildSerialCommandRow(c.page, c.name, c.widgetName, c.value, c.addr, c.valueKind, c.typeIndex);
        }
    }
    // The workbook export writes the older edition's list and logs it.
    if (older) return;
    // The list whole at once, so that a failed one keeps the old file.
    const bool written = writeCsvFile(path, header, serialCommandRows, failures);
    appendLog(written ? QStringLiteral("The serial port command was successfully generated!") : failed);
}
