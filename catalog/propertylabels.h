#pragma once
// English and Chinese labels of every parameter key, per widget kind, per
// encoder control mode and for the page. Built once at start-up, read-only after.

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>

struct PropertyLabelEntry {
    const char *key;
    const char *english;
    const char *chinese;
};

// A Chinese label the older edition words differently.
struct PropertyLabelChange {
    const char *key;
    const char *chinese;
};
// The older edition names a length without its unit.
inline constexpr char olderLengthLabel[] = "数据长度";

class PropertyLabelTable {
public:
    PropertyLabelTable() = default;
    // Later entries with a key already present replace the earlier labels.
    PropertyLabelTable(std::initializer_list<PropertyLabelEntry> entries);

    // The older edition's list of the same kind: this list less the dropped
    // keys, in the same order, with the Chinese label of each changed key
    // replaced.
    PropertyLabelTable olderEdition(std::initializer_list<const char *> dropped,
                                    std::initializer_list<PropertyLabelChange> changed = {}) const;

    // The label at languageIndex; a key the table lacks gives the key itself.
    QString label(const QString &key) const;
    QString label(const QString &key, int language) const;
    bool contains(const QString &key) const { return labels.contains(key); }
    int size() const { return labels.size(); }
    // Entries in the list the table was built from, duplicates included.
    int listSize() const { return listOrder.size(); }
    // Keys in the order of that list, duplicates included.
    const QStringList &listKeys() const { return listOrder; }
    QStringList pair(const QString &key) const { return labels.value(key); }

private:
    QHash<QString, QStringList> labels;
    QStringList listOrder;
};

extern const PropertyLabelTable paraTableHeaderLabels;
extern const PropertyLabelTable widgetListHeaderLabels;
extern const PropertyLabelTable pageListHeaderLabels;
extern const PropertyLabelTable pagePropertyLabels;

// One table per widget kind, named after the kind prefix.
extern const PropertyLabelTable labelPropertyLabels;
extern const PropertyLabelTable numberPropertyLabels;
extern const PropertyLabelTable pngNumberPropertyLabels;
extern const PropertyLabelTable textrollPropertyLabels;
extern const PropertyLabelTable qrcodePropertyLabels;
extern const PropertyLabelTable autoVarPropertyLabels;
extern const PropertyLabelTable buttonPropertyLabels;
extern const PropertyLabelTable keypadPropertyLabels;
extern const PropertyLabelTable kbkeyPropertyLabels;
extern const PropertyLabelTable enkeyBPropertyLabels;
extern const PropertyLabelTable cnkeyBPropertyLabels;
extern const PropertyLabelTable batVarPropertyLabels;
extern const PropertyLabelTable slmenuPropertyLabels;
extern const PropertyLabelTable iconPropertyLabels;
extern const PropertyLabelTable bitIconPropertyLabels;
extern const PropertyLabelTable gifPropertyLabels;
extern const PropertyLabelTable needlePropertyLabels;
extern const PropertyLabelTable progressPropertyLabels;
extern const PropertyLabelTable rProgressPropertyLabels;
extern const PropertyLabelTable curvePropertyLabels;
extern const PropertyLabelTable ClockPropertyLabels;
extern const PropertyLabelTable RTCPropertyLabels;
extern const PropertyLabelTable uitimerPropertyLabels;
extern const PropertyLabelTable cameraPropertyLabels;
extern const PropertyLabelTable videoPropertyLabels;
extern const PropertyLabelTable wavPropertyLabels;
extern const PropertyLabelTable sliderPropertyLabels;
extern const PropertyLabelTable rtouchPropertyLabels;
extern const PropertyLabelTable varAdjPropertyLabels;
extern const PropertyLabelTable popboxPropertyLabels;
extern const PropertyLabelTable encoderPropertyLabels;
// The older edition's lists, where they differ (derived from the newer ones).
extern const PropertyLabelTable labelPropertyLabelsOlder;
extern const PropertyLabelTable numberPropertyLabelsOlder;
extern const PropertyLabelTable pngNumberPropertyLabelsOlder;
extern const PropertyLabelTable qrcodePropertyLabelsOlder;
extern const PropertyLabelTable buttonPropertyLabelsOlder;
extern const PropertyLabelTable keypadPropertyLabelsOlder;
extern const PropertyLabelTable enkeyBPropertyLabelsOlder;
extern const PropertyLabelTable cnkeyBPropertyLabelsOlder;
extern const PropertyLabelTable batVarPropertyLabelsOlder;
extern const PropertyLabelTable iconPropertyLabelsOlder;
extern const PropertyLabelTable bitIconPropertyLabelsOlder;
extern const PropertyLabelTable gifPropertyLabelsOlder;
extern const PropertyLabelTable rProgressPropertyLabelsOlder;
extern const PropertyLabelTable RTCPropertyLabelsOlder;
extern const PropertyLabelTable uitimerPropertyLabelsOlder;
extern const PropertyLabelTable rtouchPropertyLabelsOlder;
// The rows of an encoder item, per control mode.
extern const PropertyLabelTable controlMode1PropertyLabels;
extern const PropertyLabelTable controlMode2PropertyLabels;
extern const PropertyLabelTable controlMode3PropertyLabels;
extern const PropertyLabelTable controlMode4PropertyLabels;

// (The table of a kind prefix for the running edition: propertyLabelsOfKind
// in widgets/kinds.h, which holds both tables in each kind's row.)
// The table of control mode 1..4 for the running edition; an empty table outside.
const PropertyLabelTable &controlModePropertyLabels(int mode);

// Name of a text-encoding code (10 names, 7 in the older edition); "" outside.
QString encodingName(int code);
int encodingNameCount();
const QStringList &encodingNames();
// The words of a text kind's encoding row: encodingNames, with code 5 (the
// encoding of a font id that has no font file) shown as "None" ("无" in
// Chinese), so that the row never looks like an empty cell to type into.
const QStringList &encodingRowWords();
// (The alignment names: foundation/valuenames.h.)
