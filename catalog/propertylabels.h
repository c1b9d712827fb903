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

class PropertyLabelTable {
public:
    PropertyLabelTable() = default;
    // Later entries with a key already present replace the earlier labels.
    PropertyLabelTable(std::initializer_list<PropertyLabelEntry> entries);

    // The label at languageIndex; a key the table lacks gives the key itself.
    QString label(const QString &key) const;
    QString label(const QString &key, int language) const;
    bool contains(const QString &key) const { return labels.contains(key); }
    int size() const { return labels.size(); }
    // Entries in the list the table was built from, duplicates included.
    int listSize() const { return entryCount; }
    QStringList pair(const QString &key) const { return labels.value(key); }

private:
    QHash<QString, QStringList> labels;
    int entryCount = 0;
};

extern const PropertyLabelTable paraTableHeaderLabels;
extern const PropertyLabelTable widgetListHeaderLabels;
extern const PropertyLabelTable pageListHeaderLabels;
extern const PropertyLabelTable pagePropertyLabels;

// Name of a text-encoding code (10 names, 7 in the older edition); "" outside.
QString encodingName(int code);
int encodingNameCount();
const QStringList &encodingNames();
// Name of an alignment code 0..8; "" outside.
QString alignmentName(int code);
const QStringList &alignmentNames();
