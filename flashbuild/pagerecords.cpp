#include "flashbuild/pagerecords.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "project/pageswiperecord.h"
#include "widgets/kinds.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr uint16_t noLink = 0xFFFF;

// One line with what the registry says about it.
struct Line {
    QString text;
    const WidgetKind *kind = nullptr;
    const KindFunctions *roles = nullptr;
    bool hasFacts = false;
    BuildFacts facts;

    const KindBuild &build() const
    {
        static const KindBuild none;
        return kind ? kind->build : none;
    }
    bool sameWidget(const Line &other) const { return kind == other.kind && facts.name == other.facts.name; }
    // Through the kind's reader and writer with that link.
    QString relinked(uint16_t link) const
    {
        return roles && roles->withPairingLink ? roles->withPairingLink(text, link) : text;
    }
    // Re-serialised: the same, with its own link.
    QString reserialised() const { return relinked(facts.pairingLink); }
};

QVector<Line> classify(const QStringList &texts)
{
    QVector<Line> lines;
    lines.reserve(texts.size());
    for (const QString &text : texts) {
        Line line;
        line.text = text;
        line.kind = kindOfName(text);
        line.roles = line.kind ? line.kind->functions : nullptr;
        if (line.roles && line.roles->buildFacts) {
            line.hasFacts = true;
            line.facts = line.roles->buildFacts(text);
        }
        lines << line;
    }
    return lines;
}

bool inside(const BuildFacts &host, const BuildFacts &w)
{
    return !notInsideRect(host.X, host.Y, host.W, host.H, w.X, w.Y, w.W, w.H);
}

// Names of icon-like widgets (claimable hosts) by kind.
using NameSet = QSet<QPair<const WidgetKind *, QString>>;
QPair<const WidgetKind *, QString> key(const Line &line)
{
    return qMakePair(line.kind, line.facts.name);
}

void notCompiledYet(int pageIndex, const Line &line)
{
    reportBuildError(QStringLiteral("Page") + QString::number(pageIndex) + QStringLiteral(": ") + lineHead(line.text)
                     + QStringLiteral(": not compiled yet"));
}

// Appends the record of the line's flash (or vice) role to part.
void appendRecord(QByteArray &part, int pageIndex, const Line &line, const QString &text, bool vice)
{
    int (*role)(RecordWriter &, const QString &) = nullptr;
    if (line.roles) role = vice ? line.roles->vicePageRecord : line.roles->flashRecord;
    if (!role) {
        notCompiledYet(pageIndex, line);
        return;
    }
    QByteArray record;
    RecordWriter out(record, recordBufferBytes);
    const int length = role(out, text);
    if (length > 0) part += record.left(qMin(length, recordBufferBytes));
}

// Label rule: flag 0, or flag 1 while the static-text table exists.
bool staticTextAdmitted(const BuildFacts &facts)
{
    constantTextPath = projectDir + QStringLiteral("Constant_text.csv");
    if (facts.staticText == 0) return true;
    return facts.staticText == 1 && QFileInfo::exists(constantTextPath);
}

// The lines with facts that pass the test, by their link, in file order:
// a widget's same-link siblings found without a walk over the page.
template <class Test>
QHash<uint16_t, QVector<int>> linesByLink(const QVector<Line> &lines, Test test)
{
    QHash<uint16_t, QVector<int>> byLink;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).hasFacts && test(lines.at(i))) byLink[lines.at(i).facts.pairingLink] << i;
    return byLink;
}

// The last of the siblings that is another widget than line; null if none.
const Line *lastOtherWidget(const QVector<Line> &lines, const QVector<int> &siblings, const Line &line)
{
    for (int k = siblings.size() - 1; k >= 0; --k)
        if (!lines.at(siblings.at(k)).sameWidget(line)) return &lines.at(siblings.at(k));
    return nullptr;
}

// --- The pairing of one page ----------------------------------------------
//
// The seven host steps walk the hosts in order (step, then file order); each
// host gives every display widget inside it its link, so a widget ends with
// the link of the last host that holds it, and a host with none inside gets
// no link. Rather than every host walking every widget, the rectangles are
// grouped (stacked widgets share one) and the widgets' groups indexed by
// their top-left corner in a grid; a host's group looks only at the groups
// whose corner lies within it. A widget's last host then comes from a
// summary per group, so the work grows with the page's lines and the pairs
// of distinct rectangles that hold one another.

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
uint qHash(const Rect &r, uint seed = 0)
{
    return ::qHash(qMakePair(qMakePair(r.x, r.y), qMakePair(r.w, r.h)), seed);
}

Rect rectOf(const BuildFacts &f)
{
    return Rect{f.X, f.Y, f.W, f.H};
}

bool contains(const Rect &host, const Rect &w)
{
    return !notInsideRect(host.x, host.y, host.w, host.h, w.x, w.y, w.w, w.h);
}

// A rectangle that can hold or lie in another (notInsideRect's rule).
bool takesPart(const Rect &r)
{
    return r.w >= 0 && r.h >= 0 && !(r.w == 0 && r.h == 0);
}

// The hosts of a group of one rectangle, as a widget inside it sees them:
// the last host, and the last whose widget is another than that one's (for
// a widget of the same name, which an icon-like host leaves out).
struct LastHosts {
    int first = -1, second = -1; // host numbers (processing order), -1 none
};

// Rectangle groups with their members, in first-seen order.
struct Groups {
    QVector<Rect> rects;
    QVector<QVector<int>> members;
    QVector<int> groupOf;
    explicit Groups(int count) : groupOf(count, -1) {}
    void add(int index, const Rect &r)
    {
        auto found = at.constFind(r);
        int g = found == at.constEnd() ? -1 : found.value();
        if (g < 0) {
            g = rects.size();
            at.insert(r, g);
            rects << r;
            members << QVector<int>();
        }
        members[g] << index;
        groupOf[index] = g;
    }

private:
    QHash<Rect, int> at;
};

// For every host group the display groups inside it, through a grid of the
// display groups' top-left corners.
QVector<QVector<int>> groupsInside(const Groups &hosts, const Groups &displays)
{
    QVector<QVector<int>> inside(hosts.rects.size());
    if (displays.rects.isEmpty()) return inside;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Rect &r : displays.rects) {
        minX = std::min(minX, r.x), maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y), maxY = std::max(maxY, r.y);
    }
    const int side = std::max(1, std::min(256, int(std::ceil(std::sqrt(double(displays.rects.size()))))));
    const qint64 cellW = (qint64(maxX) - minX) / side + 1, cellH = (qint64(maxY) - minY) / side + 1;
    auto column = [&](qint64 x) { return int((x - minX) / cellW); };
    auto row = [&](qint64 y) { return int((y - minY) / cellH); };
    QVector<QVector<int>> cells(side * side);
    for (int d = 0; d < displays.rects.size(); ++d)
        cells[row(displays.rects[d].y) * side + column(displays.rects[d].x)] << d;
    for (int g = 0; g < hosts.rects.size(); ++g) {
        const Rect &h = hosts.rects[g];
        // A rectangle inside has its corner within the host's.
        const qint64 left = std::max<qint64>(h.x, minX), right = std::min<qint64>(qint64(h.x) + h.w, maxX);
        const qint64 top = std::max<qint64>(h.y, minY), bottom = std::min<qint64>(qint64(h.y) + h.h, maxY);
        if (left > right || top > bottom) continue;
        for (int cy = row(top); cy <= row(bottom); ++cy)
            for (int cx = column(left); cx <= column(right); ++cx)
                for (const int d : qAsConst(cells[cy * side + cx]))
                    if (contains(h, displays.rects[d])) inside[g] << d;
    }
    return inside;
}

// The links the seven host steps give the lines (noLink where none).
QVector<uint16_t> pairingLinks(const QVector<Line> &lines)
{
    const int n = lines.size();
    // The hosts in processing order; claimable hosts (steps 6 and 7) come
    // after every other, so the names claimed are all known before them.
    QVector<int> hosts;
    for (int step = 1; step <= 7; ++step)
        for (int i = 0; i < n; ++i) {
            const Line &line = lines.at(i);
            if (line.build().hostStep == step && line.hasFacts && line.facts.hostCondition) hosts << i;
        }
    Groups displayGroups(n), hostGroups(hosts.size());
    QHash<QPair<const WidgetKind *, QString>, QVector<int>> displaysNamed;
    for (int j = 0; j < n; ++j) {
        const Line &w = lines.at(j);
        if (!w.build().pairable || !w.hasFacts) continue;
        displaysNamed[key(w)] << j;
        if (takesPart(rectOf(w.facts))) displayGroups.add(j, rectOf(w.facts));
    }
    for (int k = 0; k < hosts.size(); ++k) {
        const Rect r = rectOf(lines.at(hosts[k]).facts);
        if (takesPart(r)) hostGroups.add(k, r);
    }
    const QVector<QVector<int>> inside = groupsInside(hostGroups, displayGroups);

    // Icon-like widgets inside an earlier kind's host are claimed: as hosts
    // they take no part.
    NameSet claimed;
    for (int g = 0; g < hostGroups.rects.size(); ++g) {
        bool plainHost = false;
        for (const int k : hostGroups.members[g]) plainHost = plainHost || !lines.at(hosts[k]).build().claimableHost();
        if (!plainHost) continue;
        for (const int d : inside[g])
            for (const int j : displayGroups.members[d])
                if (lines.at(j).build().claimableHost()) claimed.insert(key(lines.at(j)));
    }
    QVector<bool> acting(hosts.size(), false);
    for (int k = 0; k < hosts.size(); ++k) {
        const Line &host = lines.at(hosts[k]);
        acting[k] = !host.build().claimableHost() || !claimed.contains(key(host));
    }

    // Whether a host holds a widget it may take: any but those of its own
    // name, for an icon-like host.
    QVector<int> widgetsInside(hostGroups.rects.size(), 0);
    for (int g = 0; g < hostGroups.rects.size(); ++g)
        for (const int d : inside[g]) widgetsInside[g] += displayGroups.members[d].size();
    QVector<uint16_t> hostLink(hosts.size(), noLink);
    uint16_t link = 1;
    for (int k = 0; k < hosts.size(); ++k) {
        const int g = hostGroups.groupOf[k];
        if (!acting[k] || g < 0) continue;
        const Line &host = lines.at(hosts[k]);
        int takes = widgetsInside[g];
        if (host.build().claimableHost())
            for (const int j : displaysNamed.value(key(host)))
                if (displayGroups.groupOf[j] >= 0
                    && contains(hostGroups.rects[g], displayGroups.rects[displayGroups.groupOf[j]]))
                    --takes;
        if (takes > 0) hostLink[k] = link++;
    }

    // Each display group's last two hosts of distinct widgets, over the host
    // groups that hold it.
    auto sameWidget = [&](int k1, int k2) { return lines.at(hosts[k1]).sameWidget(lines.at(hosts[k2])); };
    auto merge = [&](LastHosts &into, int k) {
        if (k < 0 || k == into.first) return;
        if (into.first < 0) {
            into.first = k;
        } else if (k > into.first) {
            if (!sameWidget(into.first, k)) into.second = into.first;
            into.first = k;
        } else if (k > into.second && !sameWidget(k, into.first)) {
            into.second = k;
        }
    };
    QVector<LastHosts> groupHosts(hostGroups.rects.size());
    for (int g = 0; g < hostGroups.rects.size(); ++g)
        for (const int k : hostGroups.members[g])
            if (acting[k]) merge(groupHosts[g], k);
    QVector<LastHosts> displayHosts(displayGroups.rects.size());
    for (int g = 0; g < hostGroups.rects.size(); ++g)
        for (const int d : inside[g]) {
            merge(displayHosts[d], groupHosts[g].first);
            merge(displayHosts[d], groupHosts[g].second);
        }

    // A line ends with the last link given to it: by the last host that
    // holds it, or its own as a host when that came later.
    QVector<uint16_t> links(n, noLink);
    QVector<int> given(n, -1); // the host number whose link the line has
    for (int k = 0; k < hosts.size(); ++k)
        if (hostLink[k] != noLink) given[hosts[k]] = k;
    for (int j = 0; j < n; ++j) {
        const int d = displayGroups.groupOf[j];
        if (d < 0) continue;
        const LastHosts &last = displayHosts[d];
        int k = last.first;
        // An icon-like host leaves out a widget of its own name.
        if (k >= 0 && lines.at(hosts[k]).build().claimableHost() && lines.at(j).sameWidget(lines.at(hosts[k])))
            k = last.second;
        if (k >= 0 && k > given[j]) given[j] = k;
    }
    for (int i = 0; i < n; ++i)
        if (given[i] >= 0) links[i] = hostLink[given[i]];
    return links;
}

} // namespace

QStringList pairPageLines(const QStringList &texts, bool pairingOff)
{
    QStringList output;
    output.reserve(texts.size());
    for (const QString &text : texts) {
        const WidgetKind *kind = kindOfName(text);
        const KindFunctions *roles = kind ? kind->functions : nullptr;
        output << (roles && roles->withPairingLink ? roles->withPairingLink(text, noLink) : text);
    }
    if (pairingOff || texts.isEmpty()) return output;

    const QVector<Line> lines = classify(output);
    const QVector<uint16_t> links = pairingLinks(lines);
    for (int i = 0; i < lines.size(); ++i)
        if (links.at(i) != noLink) output[i] = lines.at(i).relinked(links.at(i));
    return output;
}

PageParts buildPageParts(int pageIndex, const QStringList &texts)
{
    PageParts parts;
    const QVector<Line> lines = classify(texts);
    auto partOf = [&parts](const Line &line) -> QByteArray & {
        return line.build().part == BuildPart::Touch ? parts.touch : parts.display;
    };

    // Pass 1: the page's swipe record opens the touch part.
    for (const Line &line : lines) {
        if (!line.text.startsWith(QLatin1String("Page:"))) continue;
        PageSwipeBuffer swipe{};
        const int length = buildPageSwipeRecord(swipe, line.text);
        if (length > 0) parts.touch.append(reinterpret_cast<const char *>(swipe.data()), length);
    }

    NameSet paired;
    QSet<uint16_t> linksClaimed;
    const QHash<uint16_t, QVector<int>> iconLikeByLink =
        linesByLink(lines, [](const Line &w) { return w.build().claimableHost(); });
    for (int pass = 2; pass <= 9; ++pass) {
        for (const Line &line : lines) {
            const KindBuild &build = line.build();
            if (build.pagePass != pass || build.part == BuildPart::None) continue;
            const bool needsFacts = build.hostStep > 0 || build.pairable;
            if (needsFacts && !line.hasFacts) {
                notCompiledYet(pageIndex, line);
                continue;
            }
            const uint16_t v = line.facts.pairingLink;
            if (build.hostStep > 0 && !build.claimableHost()) {
                appendRecord(partOf(line), pageIndex, line, line.reserialised(), false);
                if (v == noLink || !line.facts.hostCondition) continue;
                // A second host of the link would claim the same names again.
                if (linksClaimed.contains(v)) continue;
                linksClaimed.insert(v);
                for (const int w : iconLikeByLink.value(v)) paired.insert(key(lines.at(w)));
            } else if (build.claimableHost()) {
                // Left out when a host claimed it, or when the last same-link
                // icon-like widget compared with it lies outside it.
                const Line *last = v == noLink ? nullptr : lastOtherWidget(lines, iconLikeByLink.value(v), line);
                const bool outside = last && !inside(line.facts, last->facts);
                if (!paired.contains(key(line)) && !outside)
                    appendRecord(partOf(line), pageIndex, line, line.reserialised(), false);
            } else if (build.pairable) {
                if (v != noLink) continue;
                if (build.vice == ViceRule::StaticTextTest && !staticTextAdmitted(line.facts)) continue;
                appendRecord(partOf(line), pageIndex, line, line.reserialised(), false);
            } else {
                appendRecord(partOf(line), pageIndex, line, line.text, false);
            }
        }
    }
    return parts;
}

QByteArray buildViceList(int pageIndex, const QStringList &texts)
{
    QByteArray list;
    const QVector<Line> lines = classify(texts);
    const QHash<uint16_t, QVector<int>> displaysByLink =
        linesByLink(lines, [](const Line &w) { return w.build().pairable; });
    for (const Line &line : lines) {
        const ViceRule rule = line.build().vice;
        if (rule == ViceRule::None) continue;
        if (!line.hasFacts) {
            notCompiledYet(pageIndex, line);
            continue;
        }
        const bool admitted = rule != ViceRule::StaticTextTest || staticTextAdmitted(line.facts);
        const uint16_t v = line.facts.pairingLink;
        if (v == noLink || !admitted) continue;
        if (rule == ViceRule::SiblingRule) {
            // The last same-link display widget in file order decides.
            const Line *last = lastOtherWidget(lines, displaysByLink.value(v), line);
            if (last && inside(line.facts, last->facts)) continue;
        }
        appendRecord(list, pageIndex, line, rule == ViceRule::Reserialised ? line.reserialised() : line.text, true);
    }
    return list;
}
