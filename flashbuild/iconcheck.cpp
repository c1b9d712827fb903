/*
 * Marks which icons the pages use and in which format, one byte per icon number, and logs picture
 * references that cannot be met. Each page line is handed to its widget kind, which returns the
 * pictures it uses and the row of messages that fits it. An IconMarker made for that line then
 * marks the single pictures and the range. The same path serves a logging scan and a quiet one, so
 * both mark alike for the same lines.
 */
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"
#include "project/pagefile.h"
#include "widgets/kinds.h"

namespace {

// A null text means that nothing is logged in that case.
struct IconMessages {
    const char *missing;
    const char *order;
    const char *over;
    const char *conflict;
};

const char *const iconConflict = ", the Icon's imageData is multiple modes";
const char *const eitherMissing = ", the Icon's firstImage or lastImage is missing";

IconMessages messagesOf(IconMessageRow row)
{
    switch (row) {
    case IconMessageRow::Icon:
        return {", the Icon's firstImage is missing", ", the Icon's eImage is missing",
                ", eImage is over the max Icon's id", iconConflict};
    case IconMessageRow::Rtc:
        return {", the Icon's firstImage is missing", eitherMissing, ", eImage is over the max Icon's id",
                iconConflict};
    case IconMessageRow::Range:
        return {eitherMissing, eitherMissing, ", lastImage is over the max Icon's id", iconConflict};
    case IconMessageRow::Needle:
        return {", the needle's firstImage or lastImage is missing",
                ", the needle's firstImage or lastImage is missing", ", lastImage is over the max Icon's id",
                ", the needle's imageData is multiple modes"};
    case IconMessageRow::BitIcon: return {eitherMissing, nullptr, nullptr, iconConflict};
    case IconMessageRow::Plain: break;
    }
    return {nullptr, nullptr, nullptr, iconConflict};
}

// Made for one line and used at once: it holds references to the marks and the user list, so it
// must not outlive them.
class IconMarker {
public:
    IconMarker(QByteArray &marks, QVector<QStringList> *users, int page, const QString &line, const PictureUse &use,
               bool quiet)
        : marks(marks),
          users(users),
          head(QStringLiteral("Page") + QString::number(page) + QStringLiteral(": ") + lineHeadWithColon(line)),
          code(use.formatCode & 0x7F),
          texts(messagesOf(use.messages)),
          quiet(quiet)
    {
    }

    // The first user fixes an icon's format. If code 5 came first the mark is 0x85; a later user
    // with code 2 gets the conflict message and the mark stays 0x85. Numbers outside the marks are
    // ignored.
    void mark(int n)
    {
        if (n < 0 || n >= marks.size()) return;
        if (users && n < users->size()) {
            const QString user = head.chopped(1);
            QStringList &of = (*users)[n];
            // Lines come one after another, so a repeat from the same line can be found by looking
            // at the last user.
            if (of.isEmpty() || of.last() != user) of << user;
        }
        const uint8_t byte = uint8_t(marks[n]);
        if (byte == 0) marks[n] = char(0x80 | code);
        else if ((byte & 0x7F) != code) say(texts.conflict);
    }
    void markRun(int first, int last)
    {
        for (int n = first; n <= last; ++n) mark(n);
    }
    void say(const char *text) const
    {
        if (text && !quiet) appendLog(head + QString::fromLatin1(text));
    }
    int count() const { return marks.size(); }
    const IconMessages &messages() const { return texts; }

private:
    QByteArray &marks;
    QVector<QStringList> *users;
    const QString head;
    const int code;
    const IconMessages texts;
    const bool quiet;
};

// A range is marked whole or not at all if its end lies past the last icon. The Icon row differs
// when the order is wrong or the last picture is missing: with first 5 and last 3 it still marks
// icon 5 before the message, while the other rows mark nothing.
void checkRange(IconMarker &marker, const PictureUse &use)
{
    const int first = leadingFourDigitNumber(use.firstIcon);
    const int last = leadingFourDigitNumber(use.lastIcon);
    const IconMessages &texts = marker.messages();
    if (use.messages == IconMessageRow::Icon) {
        if (first < 0) return marker.say(texts.missing);
        if (first > last) {
            marker.mark(first);
            return marker.say(texts.order);
        }
    } else {
        if (first < 0 || last < 0) return marker.say(texts.missing);
        if (first > last) return marker.say(texts.order);
    }
    if (last >= marker.count()) return marker.say(texts.over);
    marker.markRun(first, last);
}

void checkLine(QByteArray &marks, QVector<QStringList> *users, int p, const QString &line, bool quiet)
{
    const WidgetKind *kind = kindOfName(line);
    if (!kind || !kind->functions || !kind->functions->pictureUse) return;
    const PictureUse use = kind->functions->pictureUse(line);
    IconMarker marker(marks, users, p, line, use, quiet);
    // A missing first picture ends the line here, so its other pictures stay unmarked too.
    if (use.messages == IconMessageRow::BitIcon && !use.singles.isEmpty()
        && leadingFourDigitNumber(use.singles.first()) < 0) {
        marker.say(marker.messages().missing);
        return;
    }
    for (const QString &single : use.singles) marker.mark(leadingFourDigitNumber(single));
    if (use.hasRange) checkRange(marker, use);
}

} // namespace

void checkIconReferences(QByteArray &marks, const QStringList &pageNames, QVector<QStringList> *users)
{
    if (users) *users = QVector<QStringList>(marks.size());
    forEachPageLine(pageNames, [&marks, users](int p, const QString &line) {
        checkLine(marks, users, p, line, false);
        return true;
    });
}

// The user list is null and the marker quiet, so this scan can run ahead of the build without
// adding log lines.
QByteArray iconReferenceMarks(int count, const QVector<QStringList> &pages)
{
    QByteArray marks(count, '\0');
    for (int p = 0; p < pages.size(); ++p)
        for (const QString &line : pages[p]) checkLine(marks, nullptr, p, line, true);
    return marks;
}
