/*
 * Keeps one ordered table of widget kind rows and answers lookups on it by leading text, exact
 * prefix or kind word. Callers with a widget name or a whole line go through the leading-text
 * match, and the helpers for labels, constant text and language rows build on these lookups. A
 * kind's behaviour sits in optional function pointers, so each is tested before it is called.
 * Replacing a row changes the shared table, and later lookups see the new row.
 */
#include "widgets/kinds.h"

#include "foundation/constanttext.h"

#include "catalog/propertylabels.h"
#include "foundation/edition.h"

// Each row is defined in its kind's unit.
extern const WidgetKind labelKind;
extern const WidgetKind numberKind;
extern const WidgetKind buttonKind;
extern const WidgetKind iconKind;
extern const WidgetKind bitIconKind;
extern const WidgetKind gifKind;
extern const WidgetKind varAdjKind;
extern const WidgetKind sliderKind;
extern const WidgetKind RTCKind;
extern const WidgetKind uitimerKind;
extern const WidgetKind qrcodeKind;
extern const WidgetKind ClockKind;
extern const WidgetKind keypadKind;
extern const WidgetKind kbkeyKind;
extern const WidgetKind textrollKind;
extern const WidgetKind pngNumberKind;
extern const WidgetKind wavKind;
extern const WidgetKind slmenuKind;
extern const WidgetKind rtouchKind;
extern const WidgetKind progressKind;
extern const WidgetKind rProgressKind;
extern const WidgetKind enkeyBKind;
extern const WidgetKind cnkeyBKind;
extern const WidgetKind batVarKind;
extern const WidgetKind curveKind;
extern const WidgetKind popboxKind;
extern const WidgetKind encoderKind;
extern const WidgetKind cameraKind;
extern const WidgetKind videoKind;
extern const WidgetKind autoVarKind;
extern const WidgetKind needleKind;

namespace {

// Main test order.
const WidgetKind *kindOrder[widgetKindCount] = {
    &labelKind, &numberKind,  &buttonKind,  &iconKind,     &bitIconKind,   &gifKind,     &varAdjKind,   &sliderKind,
    &RTCKind,   &uitimerKind, &qrcodeKind,  &ClockKind,    &keypadKind,    &kbkeyKind,   &textrollKind, &pngNumberKind,
    &wavKind,   &slmenuKind,  &rtouchKind,  &progressKind, &rProgressKind, &enkeyBKind,  &cnkeyBKind,   &batVarKind,
    &curveKind, &popboxKind,  &encoderKind, &cameraKind,   &videoKind,     &autoVarKind, &needleKind,
};

bool beginsWith(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseSensitive);
}

// Shared fallback that lets label lookups return a reference even when no table exists.
const PropertyLabelTable emptyLabelTable;

} // namespace

const PropertyLabelTable &WidgetKind::propertyLabels() const
{
    // The older table is used only if the edition is older and the kind has one; otherwise the
    // ordinary labels serve both editions.
    const PropertyLabelTable *table = isOlderEdition() && olderLabels ? olderLabels : labels;
    return table ? *table : emptyLabelTable;
}

WidgetKindList widgetKinds()
{
    return WidgetKindList(kindOrder);
}

const WidgetKind *kindOfName(const QString &nameOrLine)
{
    // The first match wins, so if one prefix begins another, the longer one must come earlier in
    // kindOrder or it is never reached.
    for (const WidgetKind &kind : widgetKinds())
        if (beginsWith(nameOrLine, kind.prefix)) return &kind;
    return nullptr;
}

const WidgetKind *landedKindOfName(const QString &nameOrLine)
{
    const WidgetKind *kind = kindOfName(nameOrLine);
    // A kind without a function table counts as not found here, though kindOfName still returns
    // it.
    return kind && kind->functions ? kind : nullptr;
}

const WidgetKind *kindByPrefix(const QString &prefix)
{
    // Compares the whole string, so a prefix followed by a number matches in kindOfName but not
    // here.
    for (const WidgetKind &kind : widgetKinds())
        if (prefix == QLatin1String(kind.prefix)) return &kind;
    return nullptr;
}

const WidgetKind *kindByWord(const QString &kindWord)
{
    for (const WidgetKind &kind : widgetKinds())
        if (kindWord == QLatin1String(kind.kindWord)) return &kind;
    return nullptr;
}

bool isWidgetOrPageName(const QString &name)
{
    // Any text starting with a capital-P "Page" passes, whatever follows it.
    if (name.startsWith(QLatin1String("Page"))) return true;
    return kindOfName(name) != nullptr;
}

const PropertyLabelTable &propertyLabelsOfKind(const QString &prefix)
{
    const WidgetKind *kind = kindByPrefix(prefix);
    return kind ? kind->propertyLabels() : emptyLabelTable;
}

QVector<ConstantTextRow> constantTextRowsOf(const QStringList &lines)
{
    QVector<ConstantTextRow> rows;
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        ConstantTextRow row;
        // Lines whose kind is unknown, lacks the function or declines the line add nothing, so
        // result indexes need not line up with the input.
        if (kind && kind->functions && kind->functions->constantTextRow && kind->functions->constantTextRow(line, &row))
            rows << row;
    }
    return rows;
}

bool keepsLanguageRows(const QString &widgetName)
{
    const WidgetKind *kind = kindOfName(widgetName);
    return kind && kind->languageRows;
}

QStringList missingRoles(const WidgetKind &kind)
{
    QStringList missing;
    const KindFunctions *f = kind.functions;
    // An empty result can also mean the kind has no flashRecord and its other roles were not
    // checked.
    if (!f || !f->flashRecord) return missing;
    if (kind.hasVariableRows && !f->variableListRows) missing << QStringLiteral("variableListRows");
    if (kind.headerDefineHead && !f->headerDefine) missing << QStringLiteral("headerDefine");
    if (kind.hasSerialCommandRows && !f->serialCommandRows) missing << QStringLiteral("serialCommandRows");
    if (kind.languageRows && !f->languageTextUse) missing << QStringLiteral("languageTextUse");
    return missing;
}

const WidgetKind *replaceKindRow(const WidgetKind *row)
{
    if (!row) return nullptr;
    // The reference to the pointer makes the assignment below write into the table itself, keeping
    // the row's position in the test order.
    for (const WidgetKind *&entry : kindOrder) {
        if (qstrcmp(entry->prefix, row->prefix) == 0) {
            const WidgetKind *previous = entry;
            // Only the pointer is stored, so the new row must outlive its use in the table;
            // passing the returned row back in restores it if the prefixes are equal.
            entry = row;
            return previous;
        }
    }
    return nullptr;
}
