#pragma once
// Lookups in the exports' tables by kind prefix. Each table holds entries
// with a `prefix` member; a line finds its entry through the kind registry.

#include "widgets/kinds.h"

#include <QString>
#include <cstddef>

template <typename Entry, size_t N>
Entry *entryOfPrefix(Entry (&entries)[N], const QString &prefix)
{
    for (Entry &entry : entries)
        if (prefix == QLatin1String(entry.prefix)) return &entry;
    return nullptr;
}

// The entry of the kind the line begins with; null for no kind or a kind
// the table does not hold.
template <typename Entry, size_t N>
Entry *entryOfLine(Entry (&entries)[N], const QString &line)
{
    const WidgetKind *kind = kindOfName(line);
    return kind ? entryOfPrefix(entries, kind->prefixText()) : nullptr;
}

// Puts value into member of the prefix's entry and returns the one before;
// an unknown prefix changes nothing and gives a null value.
template <typename Entry, typename Value, size_t N>
Value replaceEntryValue(Entry (&entries)[N], const QString &prefix, Value Entry::*member, Value value)
{
    Entry *entry = entryOfPrefix(entries, prefix);
    if (!entry) return Value();
    const Value previous = entry->*member;
    entry->*member = value;
    return previous;
}
