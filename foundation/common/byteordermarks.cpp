/*
 * Steps over whole three-byte marks at the front; a cut mark stays.
 */
#include "foundation/common/byteordermarks.h"

QByteArray withoutByteOrderMarks(const QByteArray &bytes)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    int at = 0;
    while (bytes.mid(at, mark.size()) == mark) at += mark.size();
    return bytes.mid(at);
}
