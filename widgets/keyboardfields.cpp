/*
 * Renders one colour text in two ways: compared exactly for the record's byte, read as a number
 * for the export row.
 */
#include "widgets/keyboardfields.h"

#include "foundation/common/hextext.h"
#include "foundation/valuenames.h"

uint8_t cursorColourByte(const QString &cursorColor)
{
    return cursorColor == QLatin1String("Black") ? 0 : 1;
}

QString varControlCursorColour(const QString &cursorColor)
{
    return toHexText(uint32_t(digitCharactersToInt(cursorColor)), 6);
}
