/*
 * Remembers lookup results per thread for as long as at least one LookupScope lives there. Scopes
 * nest by counting: each constructor raises the depth, and the destructor that brings it back to 0
 * drops the values. With no scope, keptLookup runs the lookup each time and stores nothing.
 */
#include "foundation/lookupscope.h"

#include "foundation/fileutil.h"

#include <QHash>

namespace {

struct Kept {
    int depth = 0;
    int pictureDepth = 0;
    QHash<QString, QVariant> values;
};

thread_local Kept kept;

} // namespace

LookupScope::LookupScope(Keep keep) : keep(keep)
{
    ++kept.depth;
    if (keep == AlsoPictures) ++kept.pictureDepth;
}

LookupScope::~LookupScope()
{
    if (keep == AlsoPictures) --kept.pictureDepth;
    if (--kept.depth == 0) kept.values.clear();
}

bool lookupsKept()
{
    return kept.depth > 0;
}

bool picturesKept()
{
    return kept.pictureDepth > 0;
}

void keepLookup(const QString &key, const QVariant &value)
{
    // The first value stored under a key stays until the outermost scope ends.
    if (kept.depth > 0 && !kept.values.contains(key)) kept.values.insert(key, value);
}

bool holdsLookup(const QString &key)
{
    return kept.depth > 0 && kept.values.contains(key);
}

QVariant keptLookup(const QString &key, const std::function<QVariant()> &look)
{
    if (kept.depth == 0) return look();
    const auto found = kept.values.constFind(key);
    if (found != kept.values.constEnd()) return *found;
    const QVariant value = look();
    kept.values.insert(key, value);
    return value;
}

int readKeptFileInto(QByteArray &destination, const QString &path)
{
    // A failed read is kept too, as an invalid QVariant, so the scope doesn't retry it; an empty
    // file gives a valid one and returns 0.
    const QVariant bytes = keptLookup(QStringLiteral("bytes:") + path, [&path] {
        QByteArray read;
        return readFileInto(read, path) < 0 ? QVariant() : QVariant(read);
    });
    if (!bytes.isValid()) return -1;
    destination = bytes.toByteArray();
    return destination.size();
}
