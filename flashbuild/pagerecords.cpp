#include "flashbuild/pagerecords.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "project/pageswiperecord.h"
#include "widgets/kinds.h"

#include <QFileInfo>
#include <QSet>
#include <QVector>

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
    QVector<int> displays; // the lines a host may take, in file order
    for (int j = 0; j < lines.size(); ++j)
        if (lines.at(j).build().pairable && lines.at(j).hasFacts) displays << j;
    // Every step writes a line from its reset form, so a line ends with the
    // last link given to it: found first, each line is rewritten once.
    QVector<uint16_t> links(lines.size(), noLink);
    NameSet claimed;
    uint16_t link = 1;
    for (int step = 1; step <= 7; ++step) {
        for (int i = 0; i < lines.size(); ++i) {
            const Line &host = lines.at(i);
            if (host.build().hostStep != step || !host.hasFacts || !host.facts.hostCondition) continue;
            const bool claimable = host.build().claimableHost();
            if (claimable && claimed.contains(key(host))) continue;
            int matched = 0;
            for (const int j : qAsConst(displays)) {
                const Line &w = lines.at(j);
                if (!inside(host.facts, w.facts)) continue;
                if (claimable && w.sameWidget(host)) continue;
                links[j] = link;
                ++matched;
                if (!claimable && w.build().claimableHost()) claimed.insert(key(w));
            }
            if (matched > 0) {
                links[i] = link;
                ++link;
            }
        }
    }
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
                for (const Line &w : lines)
                    if (w.build().claimableHost() && w.hasFacts && w.facts.pairingLink == v) paired.insert(key(w));
            } else if (build.claimableHost()) {
                // Left out when a host claimed it, or when the last same-link
                // icon-like widget compared with it lies outside it.
                bool outside = false;
                if (v != noLink) {
                    for (const Line &w : lines) {
                        if (!w.build().claimableHost() || !w.hasFacts || w.facts.pairingLink != v) continue;
                        if (w.sameWidget(line)) continue;
                        outside = !inside(line.facts, w.facts);
                    }
                }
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
            bool give = true;
            for (const Line &w : lines) {
                if (!w.build().pairable || !w.hasFacts || w.facts.pairingLink != v || w.sameWidget(line)) continue;
                give = !inside(line.facts, w.facts);
            }
            if (!give) continue;
        }
        appendRecord(list, pageIndex, line, rule == ViceRule::Reserialised ? line.reserialised() : line.text, true);
    }
    return list;
}
