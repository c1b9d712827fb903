#pragma once
// What a function of a widget line alone gave, kept by the line: the editor
// reads the same lines of a page over and over (every walk over the canvas,
// each preview, rewrite and check of a load). A kept value holds for the
// reader it came from (a kind's row and roles, a field bound) and the
// edition it was read under. Each thread keeps its own.

#include "foundation/edition.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// While a LineMemoScope lives on this thread (a build, which reads every
// line of the project in many steps), a memo keeps every line it is given,
// however many; when the outermost scope ends, a memo grown past its bound
// meanwhile lets go of what it holds.
class LineMemoScope {
public:
    LineMemoScope();
    ~LineMemoScope();
    LineMemoScope(const LineMemoScope &) = delete;
    LineMemoScope &operator=(const LineMemoScope &) = delete;
};
// True while one lives on this thread.
bool lineMemosKeepAll();
// forget() runs on this thread when its outermost scope ends.
void forgetWhenLineMemoScopeEnds(std::function<void()> forget);

// Who read the line: any pointers and a number that tell readers apart.
struct LineMemoReader {
    const void *first = nullptr;
    const void *second = nullptr;
    int number = 0;
    bool operator==(const LineMemoReader &o) const
    {
        return first == o.first && second == o.second && number == o.number;
    }
    bool operator!=(const LineMemoReader &o) const { return !(*this == o); }
};

// A line is found by its text's storage first, which the memo holds on to
// (the same storage is the same text), then by its text.
// A memo outlives any scope it grows in (each is thread_local).
template <class T>
class LineMemo {
public:
    // The value kept for the line and reader, or what compute() gives (then
    // kept); the reference holds until the next call.
    template <class Compute>
    const T &value(const QString &line, const LineMemoReader &reader, Compute compute)
    {
        const auto stored = byStorage.constFind(line.constData());
        if (stored != byStorage.constEnd() && holds(**stored, line, reader)) return (*stored)->value;
        auto found = byText.find(line);
        if (found == byText.end() || found->reader != reader || found->edition != edition) {
            Entry entry{line, reader, edition, compute()};
            // A page holds far fewer lines.
            if (byText.size() >= maxLines && !keepAll()) {
                byText.clear();
                byStorage.clear();
            }
            found = byText.insert(line, std::move(entry));
        }
        found->line = line;
        if (byStorage.size() >= 4 * maxLines && !keepAll()) byStorage.clear();
        byStorage.insert(line.constData(), &*found);
        return found->value;
    }

private:
    static constexpr int maxLines = 4096;
    // Within a scope; a memo past its bound then is emptied at its end.
    bool keepAll()
    {
        if (!lineMemosKeepAll()) return false;
        if (!forgetAtScopeEnd && (byText.size() >= maxLines || byStorage.size() >= 4 * maxLines)) {
            forgetAtScopeEnd = true;
            forgetWhenLineMemoScopeEnds([this] {
                byText.clear();
                byStorage.clear();
                forgetAtScopeEnd = false;
            });
        }
        return true;
    }
    struct Entry {
        QString line; // the storage last found by
        LineMemoReader reader;
        Edition edition = Edition::Plantor;
        T value;
    };
    bool holds(const Entry &entry, const QString &line, const LineMemoReader &reader) const
    {
        return entry.line.constData() == line.constData() && entry.line.size() == line.size() && entry.reader == reader
               && entry.edition == edition;
    }
    QHash<QString, Entry> byText;
    QHash<const QChar *, Entry *> byStorage;
    bool forgetAtScopeEnd = false;
};

// Each of lines that reads as one of from takes that one's storage, so that
// what was kept of it is found at once (a design shown again over the one
// shown: most of its lines are those lines). The lines that read as none.
inline QStringList shareStorageOfEqualLines(QStringList &lines, const QStringList &from)
{
    QStringList others;
    QHash<QString, int> index;
    for (int i = 0; i < lines.size(); ++i) {
        if (i < from.size() && lines.at(i) == from.at(i)) {
            lines[i] = from.at(i);
            continue;
        }
        if (index.isEmpty()) {
            index.reserve(from.size());
            for (int j = from.size() - 1; j >= 0; --j) index.insert(from.at(j), j);
        }
        const auto found = index.constFind(lines.at(i));
        if (found != index.constEnd()) lines[i] = from.at(*found);
        else others << lines.at(i);
    }
    return others;
}
