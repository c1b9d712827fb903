#pragma once
// Tolerant readers of the value part of a settings-file line ("Key: value").
// They never fail: every input yields a defined result. Each looks at the
// value up to its first "/".

#include <QString>
#include <cstdint>

// Printable ASCII without the blank (0x21..0x7F), in order.
QString parseIniText(const QString &value);
// The decimal value of the digits; 0 without digits or above INT32_MAX.
int32_t parseIniDecimal(const QString &value);
// hexTextToInt of the hex digits and x/X (in both editions); 0 without an x.
int32_t parseIniHex(const QString &value);
