/*
 * Carries Modbus commands from the lines of a text file to 16-byte binary entries. Reading cleans
 * the file's text and splits each line into comma-separated fields, a select text and a
 * description. A parsed command is then turned into a record of numbers, and the record is laid
 * out byte by byte with its words high byte first. The accepted function codes are a separate
 * test, which neither conversion applies.
 */
#include "exports/commandlist.h"

#include "foundation/common/binio.h"
#include "foundation/common/byteordermarks.h"
#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "project/projectstate.h"
#include "project/projecttext.h"

// "1,2;1;Pump" gives the fields 1 and 2, select text "1" and description "Pump"; pieces after the
// third are dropped. A line without ";" returns false, though its text and fields are already
// filled in.
bool parseCommandLine(const QString &line, ModbusCommandLine *command)
{
    command->text = line;
    const QStringList pieces = line.split(QLatin1Char(';'));
    command->fields = pieces.first().split(QLatin1Char(','));
    command->selectText.clear();
    command->description.clear();
    if (pieces.size() < 2) return false;
    // A single ";" marks an active command without a description.
    command->selectText = pieces.size() == 2 ? QStringLiteral("0") : pieces.at(1);
    if (pieces.size() > 2) command->description = pieces.at(2);
    return true;
}

bool readCommandListFile(const QString &path, QList<ModbusCommandLine> *commands)
{
    QByteArray bytes;
    if (!readProjectFileBytes(path, &bytes)) return false;
    // Cleared only once the file has been read, so a failed read leaves the caller's list as it
    // was.
    commands->clear();
    // A second byte-order mark, or a second CR before a line's end, would be
    // text that the next save writes and the read after it takes away: the
    // file would change at each save. They go at the first read instead.
    const QString text = decodeProjectText(withoutByteOrderMarks(bytes));
    QStringList lines = splitProjectTextLines(text);
    for (QString &line : lines) {
        while (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        ModbusCommandLine command;
        // Lines without a ";", blank ones included, are skipped and do not make the read fail.
        if (parseCommandLine(line, &command)) commands->append(command);
    }
    return true;
}

bool writeCommandListFile(const QString &path, const QString &text, bool withBom)
{
    return writeProjectTextFile(path, text, withBom) == FileWriteOk;
}

QString projectCommandListPath()
{
    // Also covers an empty projectDir; callers get an empty path instead of one with the file name
    // run into the folder's.
    if (!projectDir.endsWith(QLatin1Char('/'))) return QString();
    return projectDir + QStringLiteral("command.list");
}

ModbusCommandRecord modbusCommandRecord(const ModbusCommandLine &command)
{
    // The casts below cut each number to its member's width: 0x1FF in an 8-bit member keeps 0xFF.
    auto value = [&command](int field) { return static_cast<uint32_t>(hexTextToInt(command.field(field))); };
    ModbusCommandRecord r;
    r.item = static_cast<uint8_t>(value(ModbusItem));
    r.address = static_cast<uint8_t>(value(ModbusAddress));
    r.function = static_cast<uint8_t>(value(ModbusFunction));
    r.registerAddress = static_cast<uint16_t>(value(ModbusRegister));
    r.quantity = static_cast<uint16_t>(value(ModbusQuantity));
    r.writeAddress = static_cast<uint16_t>(value(ModbusWriteAddr));
    r.responseMs = static_cast<uint16_t>(value(ModbusResponse));
    r.repeat = static_cast<uint8_t>(value(ModbusRepeat));
    r.operation = static_cast<uint8_t>(value(ModbusOperation));
    r.parameter = static_cast<uint16_t>(value(ModbusParameter));
    r.reserve = static_cast<uint16_t>(value(ModbusReserve));
    return r;
}

bool isAcceptedModbusFunction(uint8_t code)
{
    // Decimal codes: 1 to 4 read, 5 and 6 write a single coil or register, 15 and 16 write
    // several.
    return (code >= 1 && code <= 6) || code == 15 || code == 16;
}

// The caller provides at least 16 bytes, all of which are set here. The record's item has no place
// in the entry.
void putModbusCommandEntry(uint8_t *entry, const ModbusCommandRecord &record)
{
    entry[0] = modbusEntryMark;
    entry[1] = record.address;
    entry[2] = record.function;
    putBE16(entry + 3, record.registerAddress);
    putBE16(entry + 5, record.quantity);
    putBE16(entry + 7, record.writeAddress);
    putBE16(entry + 9, record.responseMs);
    entry[11] = record.repeat;
    entry[12] = record.operation;
    putBE16(entry + 13, record.parameter);
    // Only one byte is left, so the low half is kept: 0x1234 is stored as 0x34.
    entry[15] = static_cast<uint8_t>(record.reserve);
}
