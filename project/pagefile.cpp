#include "project/pagefile.h"

#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

int failedWriteBoxHolds = 0;

void reportFailedWrite()
{
    if (failedWriteBoxHolds > 0) return;
    showBlueMessage(tr("Fail to open this file"), tr("Message"));
    qDebug() << "Fail to open this file";
}

} // namespace

FailedWriteBoxHold::FailedWriteBoxHold()
{
    ++failedWriteBoxHolds;
}

FailedWriteBoxHold::~FailedWriteBoxHold()
{
    --failedWriteBoxHolds;
}

QString pageFilePath(const QString &projectDir, int pageNumber)
{
    return projectDir + QStringLiteral("Plugin/Page") + toZeroPaddedDecimal(pageNumber, 4) + QStringLiteral(".cfg");
}

bool projectUsesContainer()
{
    return supplierKey != effectiveDefaultSupplierKey();
}

bool writeKeyedProjectLines(const QString &fileName, const QStringList &lines, SameBytes same)
{
    QString text;
    for (const QString &line : lines) text += line + QLatin1Char('\n');
    const bool container = projectUsesContainer();
    uint32_t crc = 0;
    const QByteArray bytes = container ? buildProjectContainer(text, supplierKey, &crc) : projectTextBytes(text, true);
    QByteArray old;
    const bool kept = same == SameBytes::Keep && readProjectFileBytes(fileName, &old) && old == bytes;
    if (!kept && (fileName.isEmpty() || writeNewFile(bytes, fileName) != FileWriteOk)) {
        reportFailedWrite();
        return false;
    }
    // The file holds the container of that checksum, written now or before.
    if (container) appendLog(QStringLiteral("Save crc: ") + toHexText(crc, 8));
    return true;
}

bool keyedLinesWouldChange(const QString &fileName, const QStringList &lines)
{
    switch (checkProjectContainer(supplierKey, fileName)) {
    case ContainerBad: return true;
    case ContainerGood: return !projectUsesContainer() || readProjectContainer(fileName, false) != lines;
    default: break;
    }
    if (projectUsesContainer()) return true;
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) return true;
    return splitProjectTextLines(decodeProjectText(bytes)) != lines;
}

bool writePageFile(const QString &fileName, const QStringList &lines, SameBytes same)
{
    if (projectUsesContainer()) appendLog(fileName);
    return writeKeyedProjectLines(fileName, lines, same);
}

QStringList readProjectTextFile(const QString &fileName)
{
    switch (checkProjectContainer(supplierKey, fileName)) {
    // Every reader of the project meets it: one box, then log lines.
    case ContainerBad: reportDamagedFile(fileName, failedContainerDamage(), {}, false); return {};
    case ContainerGood: return readProjectContainer(fileName);
    default: break;
    }
    // A page whose file was never written is an empty page, not a failure.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName)) return {};
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) {
        appendLog(QStringLiteral("Can't open this file: ") + fileName);
        return {};
    }
    // Every reader takes the page as the canvas shows it.
    QStringList entries = gatherPageEntries(splitProjectTextLines(decodeProjectText(bytes)));
    dropCutWidgetLine(&entries);
    return entries;
}

QStringList gatherPageEntries(const QStringList &physical)
{
    QStringList result;
    QString pending;
    for (int i = 0; i < physical.size(); ++i) {
        const QString &line = physical.at(i);
        // A nameless line after a complete entry is no rest of it: gluing it
        // on would change that entry's last field (its lock state).
        const bool startsEntry =
            isWidgetOrPageName(line) || (i > 0 && !line.isEmpty() && pending.endsWith(QLatin1Char(';')));
        if (startsEntry) {
            if (i > 0) result << pending;
            pending = line;
        } else if (i > 0) {
            pending += line;
        }
    }
    const bool nothingNamed = physical.isEmpty() || (physical.size() == 1 && !isWidgetOrPageName(physical.first()));
    if (!nothingNamed) result << pending;
    return result;
}

bool pageLinesMaySave(int pageNumber, const QStringList &lines)
{
    return !(pageNumber == unreadPageNumber && lines.isEmpty());
}

bool pageLinesMaySaveLogged(int pageNumber, const QStringList &lines)
{
    if (pageLinesMaySave(pageNumber, lines)) return true;
    appendLog(QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4)
              + QStringLiteral(".cfg could not be read: its design is not saved"));
    return false;
}

bool pageFileEqualsLines(const QString &fileName, const QStringList &lines)
{
    QStringList fileLines;
    if (!readSimplifiedLines(fileName, &fileLines)) {
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
        return false;
    }
    return fileLines == lines;
}
