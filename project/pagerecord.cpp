/*
 * Converts a PageRecord to its "Page:" line and back. Both readers run scanPageLine, which takes
 * the fields by position into a PageLineFields, log the picture, colour and name from it, and let
 * storeLineFields copy the rest; the writer puts the fields out in the same order.
 * currentPageRecord is shared state: resetPageRecord and pageRecordFromPageLine change it in
 * place, while parsePageLine fills a record of its own.
 */
#include "project/pagerecord.h"

#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "foundation/uilanguage.h"
#include "project/projectstate.h"
#include "project/widgetline.h"

namespace {

const QString disableText = QStringLiteral("Disable");

// U+0085, U+2028 and U+2029 are Unicode's next line, line separator and paragraph separator. The
// last two are not control characters, so the category test in isSafeRecordName alone would let
// them through.
bool isLineBreak(QChar c)
{
    const ushort u = c.unicode();
    return u == '\n' || u == '\v' || u == '\f' || u == '\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Entry i of neighbours belongs to entry i of returnValues: 0 left, 1 right, 2 top, 3 bottom.
struct PageLineFields {
    QString neighbours[4];
    uint16_t returnValues[4] = {0, 0, 0, 0};
    QString picture;
    QString colour;
    QString name;
    QString slideEffect;
    int32_t slideAreaTopY = 0;
    int32_t slideAreaBottomY = 0;
    QString reportToHost;
};

// The fields carry no names, so the order of the next() calls is the format; it must stay the
// order in which pageRecordToPageLine adds them.
PageLineFields scanPageLine(const QString &line)
{
    PageLineFields f;
    LineReader fields(line, unboundedFields);
    const FieldEnd listEnd = FieldEnd::CommaOrSemicolon;
    for (int i = 0; i < 4; ++i) {
        f.neighbours[i] = fields.next(listEnd);
        f.returnValues[i] = static_cast<uint16_t>(fields.next(LineForm::Hex4, listEnd).number);
    }
    // These three end at ";" alone, so a comma inside a picture or page name stays part of it.
    f.picture = fields.next(FieldEnd::Semicolon);
    f.colour = fields.next(FieldEnd::Semicolon);
    f.name = fields.next(FieldEnd::Semicolon);
    f.slideEffect = fields.next(LineForm::Switch, listEnd).text;
    f.slideAreaTopY = static_cast<int32_t>(fields.next(LineForm::Decimal, listEnd).number);
    f.slideAreaBottomY = static_cast<int32_t>(fields.next(LineForm::Decimal, listEnd).number);
    f.reportToHost = fields.next(LineForm::Switch, listEnd).text;
    return f;
}

// Picture, colour and name are left out on purpose. A record from parsePageLine therefore has them
// empty, and its number, position and size at their defaults.
void storeLineFields(PageRecord &record, const PageLineFields &f)
{
    record.leftPage = f.neighbours[0];
    record.leftPage_returnValue = f.returnValues[0];
    record.rightPage = f.neighbours[1];
    record.rightPage_returnValue = f.returnValues[1];
    record.topPage = f.neighbours[2];
    record.topPage_returnValue = f.returnValues[2];
    record.bottomPage = f.neighbours[3];
    record.bottomPage_returnValue = f.returnValues[3];
    record.slideEffect = f.slideEffect;
    record.slideAreaTopY = f.slideAreaTopY;
    record.slideAreaBottomY = f.slideAreaBottomY;
    record.reportToHost = f.reportToHost;
}

// With skipEmpty false all three lines are logged, even those without a value.
void logCopies(const PageLineFields &f, bool skipEmpty)
{
    if (!skipEmpty || !f.picture.isEmpty()) appendLog(QStringLiteral("Page picture Name: ") + f.picture);
    if (!skipEmpty || !f.colour.isEmpty()) appendLog(QStringLiteral("Page color: ") + f.colour);
    if (!skipEmpty || !f.name.isEmpty()) appendLog(QStringLiteral("Page User Name: ") + f.name);
}

} // namespace

// Fields are set one by one because the others must survive. A field added to PageRecord keeps its
// old value here until it gets a line of its own.
void resetPageRecord()
{
    PageRecord &r = currentPageRecord;
    r.X = 0;
    r.Y = 0;
    r.slideAreaTopY = 0;
    r.slideAreaBottomY = 0;
    r.leftPage_returnValue = 0;
    r.rightPage_returnValue = 0;
    r.topPage_returnValue = 0;
    r.bottomPage_returnValue = 0;
    r.leftPage.clear();
    r.rightPage.clear();
    r.topPage.clear();
    r.bottomPage.clear();
    r.slideEffect = disableText;
    r.reportToHost = disableText;
}

QString pageRecordToPageLine(const PageRecord &r)
{
    // A separator that slipped past the name checks would shift the fields after it.
    const auto list = [](const QString &text) { return withoutRecordSeparators(text, true); };
    // A comma is dropped only where it would end the field: "a,b;c" becomes "abc" through list,
    // but "a,bc" through named.
    const auto named = [](const QString &text) { return withoutRecordSeparators(text, false); };
    LineWriter line(QStringLiteral("Page"));
    const QString *neighbours[4] = {&r.leftPage, &r.rightPage, &r.topPage, &r.bottomPage};
    const uint16_t returnValues[4] = {r.leftPage_returnValue, r.rightPage_returnValue, r.topPage_returnValue,
                                      r.bottomPage_returnValue};
    // Each neighbour is followed directly by its return value as four hex digits, so 16 is written
    // as "0010".
    for (int i = 0; i < 4; ++i) line.add(list(*neighbours[i])).add(toHexText(returnValues[i], 4));
    line.add(named(r.pageImageName), ';').add(named(r.pageColorText), ';').add(named(r.pageName), ';');
    line.add(list(r.slideEffect), ';');
    line.add(toDecimalText(r.slideAreaTopY), ';').add(toDecimalText(r.slideAreaBottomY), ';');
    line.add(list(r.reportToHost), ';');
    return line.text();
}

QString pageRecordToPageLine()
{
    return pageRecordToPageLine(currentPageRecord);
}

void pageRecordFromPageLine(const QString &line)
{
    const PageLineFields f = scanPageLine(line);
    logCopies(f, true);
    storeLineFields(currentPageRecord, f);
}

PageRecord parsePageLine(const QString &line)
{
    const PageLineFields f = scanPageLine(line);
    logCopies(f, false);
    PageRecord record;
    storeLineFields(record, f);
    return record;
}

// Characters are removed, not replaced, so the result may be shorter or empty. A ":" stays,
// although isSafeRecordName refuses it.
QString withoutRecordSeparators(const QString &text, bool commaSplits)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || isLineBreak(c)) continue;
        if (commaSplits && c == QLatin1Char(',')) continue;
        out.append(c);
    }
    return out;
}

// Stricter than withoutRecordSeparators: ":" and control characters such as a tab are refused as
// well. An empty text passes, so a caller that needs a name must test for that itself.
bool isSafeRecordName(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char(':')) return false;
        if (isLineBreak(c) || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

// Index 1 selects the Chinese text; every other value gets the English one.
QString unsafeRecordNameMessage()
{
    if (languageIndex == 1) return QStringLiteral("名称不能包含 \";\"、\",\"、\":\" 或换行符。");
    return QStringLiteral("A name must not contain \";\", \",\", \":\" or a line break.");
}
