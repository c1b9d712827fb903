#pragma once
// While a LookupScope lives on a thread, the project's files are taken to
// stay as they are: what a lookup finds there (a picture file's size, the
// font folder's listing, a name's match in a folder) is found once and kept
// until the outermost scope on that thread ends. The build's page steps and
// the load of a page hold one; outside a scope every lookup looks again.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

class LookupScope {
public:
    // AlsoPictures keeps the decoded pictures too (loadPictureFile): a page
    // load shows each of them, a build's page steps only ask for sizes.
    enum Keep { FilesAndSizes, AlsoPictures };
    explicit LookupScope(Keep keep = FilesAndSizes);
    ~LookupScope();
    LookupScope(const LookupScope &) = delete;
    LookupScope &operator=(const LookupScope &) = delete;

private:
    Keep keep;
};

// True while a scope lives on this thread; picturesKept while one of them
// keeps pictures.
bool lookupsKept();
bool picturesKept();
// The value kept under key in this thread's scope, or look()'s, which the
// scope then keeps; look() alone when no scope lives.
QVariant keptLookup(const QString &key, const std::function<QVariant()> &look);

// Keeps value under key when a scope lives and holds nothing there yet.
void keepLookup(const QString &key, const QVariant &value);
// Whether this thread's scope holds a value under key.
bool holdsLookup(const QString &key);

template <typename T>
T keptLookupOf(const QString &key, const std::function<T()> &look)
{
    return keptLookup(key, [&look] { return QVariant::fromValue(look()); }).template value<T>();
}

// readFileInto for a file the scope reads once (a font file every label of a
// page draws with): -1, destination untouched, when it cannot be read.
int readKeptFileInto(QByteArray &destination, const QString &path);
