#pragma once
// Stand-in kinds for the build's font and icon checks. While alive, each
// given prefix is a kind whose fontUse and pictureUse roles read the line's
// fields as key=value pairs: "name:key=value,key=value;". Keys: font (one
// per font id, in order; a text without two leading digits reads -1),
// const (static text number), single (one per picture field), first, last
// (a range), code (format code, default 16), row (icon, rtc, range, needle,
// bit, plain).

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct WidgetKind;

class BuildInputKinds {
public:
    explicit BuildInputKinds(const QStringList &prefixes);
    ~BuildInputKinds();
    BuildInputKinds(const BuildInputKinds &) = delete;
    BuildInputKinds &operator=(const BuildInputKinds &) = delete;

private:
    struct Row;
    std::vector<std::unique_ptr<Row>> rows;
};
