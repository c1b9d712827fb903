#pragma once
// command.list, the Modbus master's polling commands: one line per command,
// eleven comma fields, ";", the Select text ("0" active, "1" not), ";" and a
// description. The table's loader and the build's command step read it
// through the same reader, so a line compiles exactly when the table shows
// it ticked.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// Field positions in file order (the table's column order differs).
enum ModbusField {
    ModbusItem = 0,
    ModbusAddress,
    ModbusFunction,
    ModbusRegister,
    ModbusQuantity,
    ModbusWriteAddr,
    ModbusResponse,
    ModbusRepeat,
    ModbusOperation,
    ModbusParameter,
    ModbusReserve,
    modbusFieldCount
};

struct ModbusCommandLine {
    QString text;        // the line as read, line end removed
    QStringList fields;  // the comma fields before the first ";", empty ones kept
    QString selectText;  // "0" when the line holds a single ";"
    QString description; // up to a third ";"

    // The field at a file position; "" beyond the fields present.
    QString field(int index) const { return index >= 0 && index < fields.size() ? fields.at(index) : QString(); }
    bool selected() const { return selectText == QLatin1String("0"); }
};

// Splits one line. A line without ";" holds no command: false, though its
// fields are still filled from the whole line.
bool parseCommandLine(const QString &line, ModbusCommandLine *command);

// The commands of a list file in file order, lines without ";" passed over.
// The file is UTF-8, or GBK as a whole when it is not valid UTF-8; a leading
// byte-order mark is skipped; lines end in LF or CR LF. False when the file
// cannot be read.
bool readCommandListFile(const QString &path, QList<ModbusCommandLine> *commands);

// Writes the text as UTF-8, behind a byte-order mark when withBom, through a
// save file: false when the file could not be written, the old one kept.
bool writeCommandListFile(const QString &path, const QString &text, bool withBom);

// projectDir + "command.list"; "" while no project is open (projectDir is
// then the working directory without a final "/").
QString projectCommandListPath();

// One command as the module runs it; every value keeps the low bits its
// field has room for.
struct ModbusCommandRecord {
    uint8_t item = 0;
    uint8_t address = 0;
    uint8_t function = 0;
    uint16_t registerAddress = 0;
    uint16_t quantity = 0;
    uint16_t writeAddress = 0;
    uint16_t responseMs = 0;
    uint8_t repeat = 0;
    uint8_t operation = 0;
    uint16_t parameter = 0;
    uint16_t reserve = 0;
};

// The command fields read as hex texts ("0x" and digits; anything else is 0).
ModbusCommandRecord modbusCommandRecord(const ModbusCommandLine &command);

// The command area behind the variable words: 512 entries of 16 bytes.
constexpr int modbusEntrySize = 16;
constexpr int modbusEntryCapacity = 512;
constexpr uint8_t modbusEntryMark = 0xA5;

// Function codes 1 to 6, 15 and 16.
bool isAcceptedModbusFunction(uint8_t code);

// The entry: 0xA5, address, function, register, quantity, write address,
// response, repeat, operation, parameter (16-bit fields high byte first) and
// the reserve's low byte.
void putModbusCommandEntry(uint8_t *entry, const ModbusCommandRecord &record);
