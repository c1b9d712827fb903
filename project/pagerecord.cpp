#include "project/pagerecord.h"

#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"

namespace {

const QString enableText = QStringLiteral("Enable");
const QString disableText = QStringLiteral("Disable");

bool isLineBreak(QChar c)
{
    const ushort u = c.unicode();
    return u == '\n' || u == '\v' || u == '\f' || u == '\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QString listField(const QString &text) { return withoutRecordSeparators(text, true) + QLatin1Char(','); }
QString nameField(const QString &text) { return withoutRecordSeparators(text, false) + QLatin1Char(';'); }
QString switchField(const QString &text) { return withoutRecordSeparators(text, true) + QLatin1Char(';'); }

// Walks the fields of a "Page:" line; past the end every field is empty.
class LineFields {
public:
    explicit LineFields(const QString &line)
        : text(line)
    {
        const int colon = line.indexOf(QLatin1Char(':'));
        pos = colon < 0 ? line.size() + 1 : colon + 1;
    }

    // Ends at "," or ";" when commaEnds, else only at ";".
    QString next(bool commaEnds)
    {
        if (pos > text.size()) return QString();
        int end = pos;
        while (end < text.size()) {
            const QChar c = text.at(end);
            if (c == QLatin1Char(';') || (commaEnds && c == QLatin1Char(','))) break;
            ++end;
        }
        const QString field = text.mid(pos, end - pos);
        pos = end + 1;
        return field;
    }

private:
    QString text;
    int pos;
};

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

QString normalisedSwitch(const QString &text)
{
    return isEnableText(text) ? enableText : disableText;
}

PageLineFields scanPageLine(const QString &line)
{
    PageLineFields f;
    LineFields fields(line);
    for (int i = 0; i < 4; ++i) {
        f.neighbours[i] = fields.next(true);
        f.returnValues[i] = static_cast<uint16_t>(static_cast<uint32_t>(hexTextToInt(fields.next(true))) & 0xFFFFu);
    }
    f.picture = fields.next(false);
    f.colour = fields.next(false);
    f.name = fields.next(false);
    f.slideEffect = normalisedSwitch(fields.next(true));
    f.slideAreaTopY = digitCharactersToInt(fields.next(true));
    f.slideAreaBottomY = digitCharactersToInt(fields.next(true));
    f.reportToHost = normalisedSwitch(fields.next(true));
    return f;
}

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

void logCopies(const PageLineFields &f, bool skipEmpty)
{
    if (!skipEmpty || !f.picture.isEmpty()) appendLog(QStringLiteral("Page picture Name: ") + f.picture);
    if (!skipEmpty || !f.colour.isEmpty()) appendLog(QStringLiteral("Page color: ") + f.colour);
    if (!skipEmpty || !f.name.isEmpty()) appendLog(QStringLiteral("Page User Name: ") + f.name);
}

} // namespace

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
    QString line = QStringLiteral("Page:");
    line += listField(r.leftPage) + listField(toHexText(r.leftPage_returnValue, 4));
    line += listField(r.rightPage) + listField(toHexText(r.rightPage_returnValue, 4));
    line += listField(r.topPage) + listField(toHexText(r.topPage_returnValue, 4));
    line += listField(r.bottomPage) + listField(toHexText(r.bottomPage_returnValue, 4));
    line += nameField(r.pageImageName) + nameField(r.pageColorText) + nameField(r.pageName);
    line += switchField(r.slideEffect);
    line += toDecimalText(r.slideAreaTopY) + QLatin1Char(';');
    line += toDecimalText(r.slideAreaBottomY) + QLatin1Char(';');
    line += switchField(r.reportToHost);
    return line;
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

bool isSafeRecordName(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char(':')) return false;
        if (isLineBreak(c) || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

QString unsafeRecordNameMessage()
{
    if (languageIndex == 1) return QStringLiteral("名称不能包含 \";\"、\",\"、\":\" 或换行符。");
    return QStringLiteral("A name must not contain \";\", \",\", \":\" or a line break.");
}
