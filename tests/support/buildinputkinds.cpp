#include "buildinputkinds.h"

#include "foundation/valuenames.h"
#include "testkind.h"
#include "widgets/kinds.h"

#include <QByteArray>

// The kind row points into the prefix bytes and its own address is handed out, so a Row must stay
// where it was allocated; the vector therefore holds pointers.
struct BuildInputKinds::Row {
    QByteArray prefix;
    WidgetKind row;
    const WidgetKind *previous = nullptr;
};

namespace {

// For "a:font=03,const=7;" this gives (font, 03) and (const, 7). Only the first colon and the
// first equals sign of a pair split, so values may contain either.
QList<QPair<QString, QString>> fieldsOf(const QString &line)
{
    QString body = line.section(QLatin1Char(':'), 1);
    if (body.endsWith(QLatin1Char(';'))) body.chop(1);
    QList<QPair<QString, QString>> fields;
    for (const QString &pair : body.split(QLatin1Char(','), Qt::SkipEmptyParts))
        fields.append({pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1)});
    return fields;
}

FontUse fontUseOf(const QString &line)
{
    FontUse use;
    for (const auto &f : fieldsOf(line)) {
        if (f.first == QLatin1String("font")) use.ids << leadingTwoDigitNumber(f.second);
        if (f.first == QLatin1String("const")) use.constantNumber = f.second.toInt();
    }
    return use;
}

PictureUse pictureUseOf(const QString &line)
{
    PictureUse use;
    for (const auto &f : fieldsOf(line)) {
        if (f.first == QLatin1String("single")) use.singles << f.second;
        // Either end alone marks a range and leaves the other icon at its default.
        if (f.first == QLatin1String("first")) use.hasRange = true, use.firstIcon = f.second;
        if (f.first == QLatin1String("last")) use.hasRange = true, use.lastIcon = f.second;
        if (f.first == QLatin1String("code")) use.formatCode = f.second.toInt();
        if (f.first == QLatin1String("row")) {
            const QString r = f.second;
            use.messages = r == QLatin1String("icon")     ? IconMessageRow::Icon
                           : r == QLatin1String("rtc")    ? IconMessageRow::Rtc
                           : r == QLatin1String("range")  ? IconMessageRow::Range
                           : r == QLatin1String("needle") ? IconMessageRow::Needle
                           : r == QLatin1String("bit")    ? IconMessageRow::BitIcon
                                                          : IconMessageRow::Plain;
        }
    }
    return use;
}

KindFunctions buildInputFunctions()
{
    KindFunctions f = testKindFunctions;
    f.fontUse = fontUseOf;
    f.pictureUse = pictureUseOf;
    return f;
}

const KindFunctions functions = buildInputFunctions();

} // namespace

BuildInputKinds::BuildInputKinds(const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        auto r = std::make_unique<Row>();
        r->prefix = prefix.toLatin1();
        r->row = TestKind::row();
        r->row.prefix = r->prefix.constData();
        r->row.functions = &functions;
        r->previous = replaceKindRow(&r->row);
        rows.push_back(std::move(r));
    }
}

BuildInputKinds::~BuildInputKinds()
{
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)->previous) replaceKindRow((*it)->previous);
}
