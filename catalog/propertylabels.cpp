/*
 * Turns lists of keys with an English and a Chinese text into lookup tables, and derives the older
 * edition's tables from the newer ones. Each table keeps a hash for lookup beside a list that
 * records the order of its keys. Labels depend on languageIndex at the moment of the call, and the
 * encoding names on the running edition, so a view has to ask again after the language changes.
 */
#include "catalog/propertylabels.h"

#include "foundation/edition.h"
#include "foundation/uilanguage.h"

PropertyLabelTable::PropertyLabelTable(std::initializer_list<PropertyLabelEntry> entries)
{
    labels.reserve(static_cast<int>(entries.size()));
    for (const PropertyLabelEntry &e : entries) {
        const QString key = QString::fromUtf8(e.key);
        // Position 0 is English and position 1 Chinese; label and olderEdition rely on this order.
        // A repeated key overwrites its pair here but is still appended to listOrder below.
        labels.insert(key, QStringList{QString::fromUtf8(e.english), QString::fromUtf8(e.chinese)});
        listOrder.append(key);
    }
}

PropertyLabelTable PropertyLabelTable::olderEdition(std::initializer_list<const char *> dropped,
                                                    std::initializer_list<PropertyLabelChange> changed) const
{
    QStringList droppedKeys;
    for (const char *key : dropped) droppedKeys << QString::fromUtf8(key);
    PropertyLabelTable older;
    // Walking listOrder and not the hash keeps the order of rows, since a QHash has none of its
    // own.
    for (const QString &key : listOrder) {
        if (droppedKeys.contains(key)) continue;
        older.listOrder.append(key);
        older.labels.insert(key, labels.value(key));
    }
    for (const PropertyLabelChange &c : changed) {
        const auto it = older.labels.find(QString::fromUtf8(c.key));
        // Replaces the Chinese text alone. A key that was dropped or never present is skipped, so
        // a change can't add a row.
        if (it != older.labels.end()) (*it)[1] = QString::fromUtf8(c.chinese);
    }
    return older;
}

QString PropertyLabelTable::label(const QString &key) const
{
    return label(key, languageIndex);
}

QString PropertyLabelTable::label(const QString &key, int language) const
{
    const auto it = labels.constFind(key);
    if (it == labels.constEnd()) return key;
    // A language number other than 1 gives English, which keeps the index within the pair.
    const int index = (language == 1) ? 1 : 0;
    return it->at(index);
}

const PropertyLabelTable paraTableHeaderLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
};

const PropertyLabelTable widgetListHeaderLabels{
    {"Widget", "Widget", "控件"},
    {"Name", "Name", "名称"},
};

const PropertyLabelTable pageListHeaderLabels{
    {"Page", "Page", "页码"},
    {"Name", "Name", "名称"},
};

// Has no Parameter and Data entries, unlike the tables of the widget kinds. The four "
// _returnValue" rows differ only in their keys, one for each slide direction.
const PropertyLabelTable pagePropertyLabels{
    {"name", "name", "页面名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"pageImage", "pageImage", "页面底图"},
    {"pageColor", "pageColor", "页面底色"},
    {"leftPage", "leftPage", "向左滑动跳转页"},
    {"leftPage_returnValue", "    _returnValue", "    _返回值"},
    {"rightPage", "rightPage", "向右滑动跳转页"},
    {"rightPage_returnValue", "    _returnValue", "    _返回值"},
    {"topPage", "topPage", "向上滑动跳转页"},
    {"topPage_returnValue", "    _returnValue", "    _返回值"},
    {"bottomPage", "bottomPage", "向下滑动跳转页"},
    {"bottomPage_returnValue", "    _returnValue", "    _返回值"},
    {"slideEffect", "slideEffect", "滑动区域使能"},
    {"slideArea T-Y", "    _slideArea T-Y", "    _滑动区域顶端"},
    {"slideArea B-Y", "    _slideArea B-Y", "    _滑动区域底端"},
    {"reportToHost", "reportToHost", "串口返回使能"},
};

const QStringList &encodingNames()
{
    // The position is the encoding code, so the blank names hold places: without them "Custom"
    // would no longer be code 9. New names can only go at the end.
    static const QStringList newer{"GB2312", "GBK", "BIG5", "Unicode", "Ascii", "", "unicode", "", "", "Custom"};
    static const QStringList older{"GB2312", "GBK", "BIG5", "Unicode", "Ascii", "", "unicode"};
    return isOlderEdition() ? older : newer;
}

const QStringList &encodingRowWords()
{
    // One list for each edition and language, filled at first use. A reference returned earlier
    // therefore keeps its words when the language changes.
    static QStringList words[2][2];
    QStringList &shown = words[isOlderEdition() ? 1 : 0][languageIndex == 1 ? 1 : 0];
    if (shown.isEmpty()) {
        shown = encodingNames();
        // Position 5 exists in both lists, of ten and of seven names. The assignment detaches this
        // copy, so encodingNames still has "" there.
        shown[5] = languageIndex == 1 ? QStringLiteral("无") : QStringLiteral("None");
    }
    return shown;
}

int encodingNameCount()
{
    return encodingNames().size();
}

QString encodingName(int code)
{
    const QStringList &names = encodingNames();
    // Code 9 gives "Custom" in the newer edition and "" in the older one, whose last code is 6. An
    // empty result can thus mean a blank name or a code out of range.
    return (code >= 0 && code < names.size()) ? names.at(code) : QString();
}

namespace {

// A lasting object, since controlModePropertyLabels returns a reference. Its label function hands
// each key back unchanged.
const PropertyLabelTable emptyLabelTable;

} // namespace

const PropertyLabelTable &controlModePropertyLabels(int mode)
{
    // The four lists are the same in both editions.
    switch (mode) {
    case 1: return controlMode1PropertyLabels;
    case 2: return controlMode2PropertyLabels;
    case 3: return controlMode3PropertyLabels;
    case 4: return controlMode4PropertyLabels;
    default: return emptyLabelTable;
    }
}
