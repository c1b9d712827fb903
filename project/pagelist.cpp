#include "project/pagelist.h"

#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"

namespace {

const QString colourMarker = QStringLiteral("RGBColor");
const QString blackColourText = QStringLiteral("RGBColor(0,0,0)");

QString fromFirstRgb(const QString &text)
{
    const int at = text.indexOf(QLatin1String("RGB"));
    return at < 0 ? text : text.mid(at);
}

// A field ends at ";" or the end of the entry; past the end fields are empty.
QString nextField(const QString &entry, int &pos)
{
    if (pos > entry.size()) return QString();
    int end = entry.indexOf(QLatin1Char(';'), pos);
    if (end < 0) end = entry.size();
    const QString field = entry.mid(pos, end - pos);
    pos = end + 1;
    return field;
}

// A field that slipped past the name check must not split the entry or the
// project file's line.
QString entryField(const QString &text)
{
    return withoutRecordSeparators(text, false) + QLatin1Char(';');
}

void readEntryInto(PageRecord &record, const QString &entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    record.pageEntryNumber = colon < 0 ? -1 : numberInText(entry.left(colon));
    int pos = colon + 1;

    QString background = nextField(entry, pos);
    if (background.contains(colourMarker)) {
        background = fromFirstRgb(background);
        record.pageImageName.clear();
        record.pageColorText = background;
    } else {
        record.pageImageName = background;
        record.pageColorText = blackColourText;
    }

    const QString name = nextField(entry, pos);
    record.pageName = name.isEmpty() ? background : name;

    const QString colour = nextField(entry, pos);
    if (colour.isEmpty()) record.pageColorText = blackColourText;
    else if (colour.contains(colourMarker)) record.pageColorText = fromFirstRgb(colour);
    else record.pageColorText = colour;
}

} // namespace

void applyPageListEntry(const QString &entry)
{
    readEntryInto(currentPageRecord, entry);
}

PageRecord parsePageListEntry(const QString &entry)
{
    PageRecord record;
    readEntryInto(record, entry);
    return record;
}

PageListEntryRecord splitPageListEntry(const QString &entry)
{
    const PageRecord record = parsePageListEntry(entry);
    return {record.pageEntryNumber, record.pageImageName, record.pageColorText, record.pageName};
}

QString buildPageListEntry(int pageNumber, const PageRecord &record)
{
    QString entry = QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4) + QLatin1Char(':');
    entry += entryField(record.pageImageName.isEmpty() ? record.pageColorText : record.pageImageName);
    entry += entryField(record.pageName);
    entry += entryField(record.pageColorText);
    return entry;
}

void updatePageListEntry(int pageNumber)
{
    // No page is open below 0; a key such as "Page00-1:" would name no page file.
    if (pageNumber < 0) return;
    const QString key = QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4) + QLatin1Char(':');
    const QString entry = buildPageListEntry(pageNumber, currentPageRecord);
    appendLog(QStringLiteral("pageNo_Str:") + key + QLatin1Char(',') + entry);
    if (pageList.isEmpty()) {
        pageList.append(entry);
        return;
    }
    for (QString &existing : pageList) {
        if (existing.startsWith(key)) {
            existing = entry;
            break;
        }
    }
    for (const QString &line : pageList) appendLog(line);
}
