/*
 * Turns names into numeric codes by exact comparison, and pulls numbers and path parts out of file
 * names. Two private helpers carry most name lookups: one searches a table of explicit codes, the
 * other uses the position in a list as the code, and both return the fallback their caller chose
 * on a miss. The digit readers share one digit test but differ in where they stop and in what they
 * return without a digit. The only state is name lists built on first use and then only read.
 */
#include "foundation/valuenames.h"

#include <initializer_list>

namespace {

struct NameCode {
    const char *name;
    int code;
};

// Only names are searched, so several rows may carry the same code, as "RGB565" and "RGB888" do;
// the first row with the name wins.
int lookupCode(const QString &name, std::initializer_list<NameCode> table, int fallback)
{
    for (const NameCode &row : table) {
        if (name == QLatin1String(row.name)) return row.code;
    }
    return fallback;
}

// The list order is the code: inserting or moving a name in a caller's list changes the number of
// the names after it.
int positionIn(const QStringList &names, const QString &name, int fallback)
{
    const int index = names.indexOf(name);
    return index < 0 ? fallback : index;
}

// Tests the code range because QChar::isDigit also accepts digits of other scripts, for which the
// callers' subtraction of '0' would not give 0..9.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Digits among the first `span` characters, "_" ends the scan; the value
// when exactly `wanted` digits were found, else -1.
int leadingDigitsNumber(const QString &text, int span, int wanted)
{
    if (text.isEmpty()) return -1;
    int value = 0;
    int count = 0;
    // Keeps the scan inside a text shorter than the span.
    const int end = qMin(span, text.size());
    for (int i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('_')) break;
        // A skipped character still uses up the span. With span 5 and wanted 4, "a0123.png" gives
        // 123, but "ab0123" shows only 0, 1 and 2 and gives -1.
        if (!isAsciiDigit(c)) continue;
        value = value * 10 + (c.unicode() - '0');
        ++count;
    }
    // Too many digits fail as well as too few: "12345.png" with span 5 and wanted 4 counts five
    // and gives -1.
    return count == wanted ? value : -1;
}

} // namespace

int dataTypeCode(const QString &name)
{
    static const QStringList bits = [] {
        QStringList list;
        for (int i = 0; i < 16; ++i) list << QStringLiteral("bit%1").arg(i);
        return list;
    }();
    const int bit = bits.indexOf(name);
    // "bit10" is at position 10 and gives 0x4A; "bit16" is not in the list and falls through to
    // the table's fallback.
    if (bit >= 0) return 0x40 + bit;
    return lookupCode(name,
                      {{"char", 0x80},
                       {"short", 0x81},
                       {"int", 0x82},
                       {"uchar", 0x00},
                       {"ushort", 0x01},
                       {"uint", 0x02},
                       {"longlong", 0x83},
                       {"char_H8", 0x84},
                       {"uchar_H8", 0x04}},
                      0x01);
}

int imageFormatCode(const QString &name)
{
    // The fallback 32 lies outside the table's codes 0..9, so an unknown format stays
    // distinguishable, unlike an unknown data type, which reads as "ushort".
    return lookupCode(name,
                      {{"RGB565", 0},
                       {"RGB888", 0},
                       {"softpng", 1},
                       {"aRGB4444", 2},
                       {"RGB565_zip", 3},
                       {"softpng_zip", 4},
                       {"aRGB4444_zip", 5},
                       {"aRGB8888", 6},
                       {"jpg", 7},
                       {"aRGB8565", 8},
                       {"ZoomIN", 9}},
                      32);
}

const QStringList &alignmentNames()
{
    static const QStringList names{"Left",    "Middle", "Right",    "T-Left", "T-Middle",
                                   "T-Right", "B-Left", "B-Middle", "B-Right"};
    return names;
}

const QStringList &horizontalAlignmentNames()
{
    // Cut from the nine names, so the horizontal codes 0..2 stay equal to the full alignment
    // codes.
    static const QStringList names = alignmentNames().mid(0, 3);
    return names;
}

QString alignmentName(int code)
{
    // The range is checked first because QStringList::at requires a valid index.
    return (code >= 0 && code < alignmentNames().size()) ? alignmentNames().at(code) : QString();
}

int alignmentIndex(const QString &name)
{
    return positionIn(alignmentNames(), name, 0);
}

int horizontalAlignmentIndex(const QString &name)
{
    // "T-Left" is 3 among the nine names but unknown here, so it gives 0.
    return positionIn(horizontalAlignmentNames(), name, 0);
}

int directionIndex(const QString &name)
{
    static const QStringList names{"L_to_R", "R_to_L", "U_to_D", "D_to_U"};
    return positionIn(names, name, 0);
}

int scrollAxisIndex(const QString &name)
{
    return (name == QLatin1String("Vertical-Loop") || name == QLatin1String("Vertical")) ? 0 : 1;
}

int digitModeIndex(const QString &name)
{
    static const QStringList names{"Null", "FontNum", "IconNum"};
    return positionIn(names, name, 0);
}

int rtcFormatIndex(const QString &name)
{
    // A trailing slash makes a separate format: "YY/MM/DD" is 1 and "YY/MM/DD/" is 9.
    static const QStringList names{"YY/MM/DD HH:MM:SS", "YY/MM/DD",  "YY/MM",  "MM/DD",
                                   "HH:MM:SS",          "HH:MM",     "MM:SS",  "Week",
                                   "YY/MM/DD/HH:MM:SS", "YY/MM/DD/", "YY/MM/", "MM/DD/"};
    return positionIn(names, name, 0);
}

int timerFormatIndex(const QString &name)
{
    static const QStringList names{"NULL", "HH:MM:SS", "HH:MM", "MM:SS", "SS"};
    return positionIn(names, name, 0);
}

int gifEndModeIndex(const QString &name)
{
    static const QStringList names{"Run", "Stop", "Disappear", "RunOnce"};
    return positionIn(names, name, 2);
}

int videoModeIndex(const QString &name)
{
    static const QStringList names{"Continue", "Pause", "Close", "SinglePlay", "RepeatPlay"};
    return positionIn(names, name, 0);
}

int needleTypeIndex(const QString &name)
{
    static const QStringList names{"2Ddrawing", "2Dsmooth", "PNGdrawing", "Animation", "Line", "Icon"};
    return positionIn(names, name, 0);
}

bool isEnableText(const QString &text)
{
    return text == QLatin1String("Enable");
}

bool isTrueText(const QString &text)
{
    return text == QLatin1String("true");
}

int leadingFourDigitNumber(const QString &fileName)
{
    // The span is one longer than the digit count, which leaves room for one other character
    // before or among the digits.
    return leadingDigitsNumber(fileName, 5, 4);
}

int leadingTwoDigitNumber(const QString &fileName)
{
    return leadingDigitsNumber(fileName, 3, 2);
}

int numberInText(const QString &text)
{
    int value = 0;
    int count = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c)) continue;
        value = value * 10 + (c.unicode() - '0');
        // Stopping at eight digits bounds the value at 99999999, which fits an int.
        if (++count == 8) break;
    }
    return count == 0 ? -1 : value;
}

int32_t digitCharactersToInt(const QString &text)
{
    int64_t value = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c)) continue;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // "2147483647" is kept, "2147483648" gives 0. A minus sign is skipped like other
        // characters, so the result is not negative.
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

QString dirPartOfPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    // The slash stays on the folder part: "a/b/c.png" gives "a/b/", and adding fileNameOfPath's
    // "c.png" restores the path.
    return path.left(slash + 1);
}

QString fileNameOfPath(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the part starts at 0 and is the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
