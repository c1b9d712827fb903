#pragma once
// command.list lines and files for the Modbus command table and the build.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The eleven fields in file order of a complete read-holding-registers
// command: 0xA5,0x01,0x03,0x0000,0x000A,0x0100,0x03E8,0x00,0x00,0x0000,0x00.
QStringList sampleCommandFields();
// The fields joined by ",", then ";", the Select text, ";", the description.
QString commandListLine(const QStringList &fields, const QString &select = QStringLiteral("0"),
                        const QString &description = QString());
// The lines in UTF-8, each followed by lineEnd.
QByteArray commandListBytes(const QStringList &lines, const QByteArray &lineEnd = "\n");
