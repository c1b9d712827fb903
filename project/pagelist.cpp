/*
 * Translates between a page's one-line entry in the shared pageList and a PageRecord, and answers
 * questions about page backgrounds from those entries. An entry carries a page number, then
 * background, name and colour fields; reading and building use the same order, so a change to one
 * needs the other. Edits flow from currentPageRecord through buildPageListEntry into pageList, and
 * the background queries parse the list afresh at each call.
 */
#include "project/pagelist.h"

#include <QRegularExpression>

#include "foundation/common/hextext.h"
#include "foundation/filenames.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "project/widgetline.h"

namespace {

const QString colourMarker = QStringLiteral("RGBColor");
const QString blackColourText = QStringLiteral("RGBColor(0,0,0)");

QString fromFirstRgb(const QString &text)
{
    // Cuts a head off the colour: "0003_RGBColor(1,2,3)" becomes "RGBColor(1,2,3)".
    const int at = text.indexOf(QLatin1String("RGB"));
    return at < 0 ? text : text.mid(at);
}

void readEntryInto(PageRecord &record, const QString &entry)
{
    LineReader fields(entry, unboundedFields, LineReader::NoColon::FieldsFromStart);
    record.pageEntryNumber = numberInText(fields.head());

    // The first field holds either a picture name or a colour, told apart by the marker. A colour
    // must clear the picture name, since an empty one is what marks a page as coloured later on.
    QString background = fields.next(FieldEnd::Semicolon);
    if (background.contains(colourMarker)) {
        background = fromFirstRgb(background);
        record.pageImageName.clear();
        record.pageColorText = background;
    } else {
        record.pageImageName = background;
        record.pageColorText = blackColourText;
    }

    const QString name = fields.next(FieldEnd::Semicolon);
    // A nameless page takes its background as name, a colour already without its head.
    record.pageName = name.isEmpty() ? background : name;

    const QString colour = fields.next(FieldEnd::Semicolon);
    // The third field decides the colour whatever the first one said: if it is empty the page is
    // black.
    if (colour.isEmpty()) record.pageColorText = blackColourText;
    else if (colour.contains(colourMarker)) record.pageColorText = fromFirstRgb(colour);
    else record.pageColorText = colour;
}

} // namespace

// Fills the shared record in place, whereas parsePageListEntry starts from a fresh one and leaves
// the open page alone.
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
    // A field that slipped past the name check must not split the entry or the
    // project file's line.
    const auto field = [](const QString &text) { return withoutRecordSeparators(text, false); };
    LineWriter entry(QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4));
    // A page without a picture writes its colour twice, here and in the last field, because
    // readEntryInto looks for it in both places.
    entry.add(field(record.pageImageName.isEmpty() ? record.pageColorText : record.pageImageName), ';');
    entry.add(field(record.pageName), ';');
    entry.add(field(record.pageColorText), ';');
    return entry.text();
}

// Renames a page still named after its colour: "0003_RGBColor(0,0,0)" changed to red gives
// "0003_RGBColor(255,0,0)". An empty result means the name was chosen otherwise and should stay.
QString pageNameFollowingColour(const QString &name, const QString &oldColour, const QString &newColour)
{
    // A new page's colour text may carry its "NNNN_" head; the colour itself
    // runs from "RGBColor" on.
    const auto colourOf = [](const QString &text) {
        const int at = text.indexOf(colourMarker);
        return at > 0 ? text.mid(at) : text;
    };
    const QString was = colourOf(oldColour);
    // Every name ends with an empty text, so without the first test a name such as "0003_" would
    // pass as a colour name.
    if (was.isEmpty() || !name.endsWith(was)) return QString();
    const QString head = name.left(name.size() - was.size());
    static const QRegularExpression numbered(QStringLiteral("^([0-9]{4}_)?$"));
    if (!numbered.match(head).hasMatch()) return QString();
    return head + colourOf(newColour);
}

void updatePageListEntry(int pageNumber)
{
    // No page is open below 0; a key such as "Page00-1:" would name no page file.
    if (pageNumber < 0) return;
    // The colon closes the number, so the key cannot match a longer number that begins with the
    // same digits.
    const QString key = QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4) + QLatin1Char(':');
    const QString entry = buildPageListEntry(pageNumber, currentPageRecord);
    appendLog(QStringLiteral("pageNo_Str:") + key + QLatin1Char(',') + entry);
    if (pageList.isEmpty()) {
        pageList.append(entry);
        return;
    }
    // Replaces the first match only; a page absent from a list that has entries is not added.
    for (QString &existing : pageList) {
        if (existing.startsWith(key)) {
            existing = entry;
            break;
        }
    }
    for (const QString &line : pageList) appendLog(line);
}

namespace {

QString backgroundOfEntry(const QString &entry)
{
    const PageRecord page = parsePageListEntry(entry);
    return page.pageImageName.isEmpty() ? page.pageColorText : page.pageImageName;
}

} // namespace

QStringList listPageBackgrounds()
{
    QStringList out;
    for (const QString &entry : qAsConst(pageList)) out << backgroundOfEntry(entry);
    return out;
}

// pageIndex is a position in pageList, not the number written in the entry. Coloured pages and
// positions outside the list get the design size.
Size16 pageBackgroundSize(int pageIndex)
{
    // Only the page's own entry: the build asks once a page.
    const bool listed = pageIndex >= 0 && pageIndex < pageList.size();
    const QString background = listed ? backgroundOfEntry(pageList.at(pageIndex)) : QString();
    if (!listed || background.contains(QLatin1String("RGBColor")))
        return {uint16_t(designWidth), uint16_t(designHeight)};
    const QSize size = pictureFileSize(findFileInFolder(projectDir + QStringLiteral("Picture/"), background));
    return {uint16_t(size.width()), uint16_t(size.height())};
}
