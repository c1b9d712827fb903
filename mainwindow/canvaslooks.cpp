/*
 * Remembers per label what was last drawn on it, so a later pass can skip a label that would come
 * out the same. A pass first asks one of the shows functions and, after drawing, calls the
 * matching remember function. Both questions go through shownLook, which rejects a record once the
 * label is gone or its pixmap or size has changed. The records sit in one table without a lock,
 * shared by the restore and selection passes.
 */
#include "mainwindow/canvaslooks.h"

#include "foundation/edition.h"
#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <cstring>

namespace {

// One of two kinds, told apart by restored: a restored look fills place, text and style, a
// selection look fills selection, drawn and, for the Scratch rule, scratch.
struct LabelLook {
    QString line;
    QString surroundings;
    bool restored = false;
    SelectionLook selection;
    bool drawn = false;
    qint64 scratch = 0; // the scratch picture a Scratch rule drew from
    // What the label showed when the look was given.
    qint64 pixmap = 0;
    QSize size;
    QPoint place;
    QString text;
    QString style;
};

// The looks by label. An entry whose label is gone (its pointer null) is
// stale, even when a new label took the address.
struct KeptLook {
    QPointer<const QLabel> label;
    LabelLook look;
};
QHash<const QLabel *, KeptLook> &keptLooks()
{
    static QHash<const QLabel *, KeptLook> looks;
    return looks;
}

// The key identifies pixmap data without comparing pixels. Setting a newly drawn pixmap counts as
// a change even when it looks the same.
qint64 pixmapKey(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).cacheKey();
}

// The look the label was given, while it still shows it; null otherwise.
const LabelLook *shownLook(const QLabel *label)
{
    if (!label) return nullptr;
    const auto &looks = keptLooks();
    const auto found = looks.constFind(label);
    if (found == looks.constEnd() || found->label.data() != label) return nullptr;
    const LabelLook &look = found->look;
    // The pointer leads into the table, so it must not be kept across a keepLook call, which may
    // move or erase entries.
    return look.pixmap == pixmapKey(label) && look.size == label->size() ? &look : nullptr;
}

void keepLook(QLabel *label, const LabelLook &look)
{
    auto &looks = keptLooks();
    // Entries of deleted labels are dropped only once the table holds 8192; those of living labels
    // stay, so it can grow past that number.
    if (looks.size() >= 8192) {
        for (auto it = looks.begin(); it != looks.end();) it = it->label.isNull() ? looks.erase(it) : ++it;
    }
    // Replaces the label's earlier look, so remembering a selection look ends the restored one.
    looks.insert(label, KeptLook{label, look});
}

// Takes the pixmap key and size as they are now, so it must run after the label has received its
// picture and size.
LabelLook lookOf(const QLabel *label, const QString &line, const QString &surroundings)
{
    LabelLook look;
    look.line = line;
    look.surroundings = surroundings;
    look.pixmap = pixmapKey(label);
    look.size = label->size();
    return look;
}

} // namespace

QString lookSurroundings()
{
    uint32_t zoomBits = 0;
    // The float's bits are compared exactly, with no rounding through decimal text: 1.0 is written
    // as 1065353216.
    std::memcpy(&zoomBits, &zoomFactor, sizeof zoomBits);
    // The folder comes last because it is free text; a "|" inside it cannot be mistaken for a
    // separator before one of the numbers.
    return QString::number(zoomBits) + QLatin1Char('|') + QString::number(languageIndex) + QLatin1Char('|')
           + QString::number(int(edition)) + QLatin1Char('|') + projectDir;
}

void rememberRestoredLook(QLabel *label, const QString &line, const QString &surroundings)
{
    if (!label) return;
    LabelLook look = lookOf(label, line, surroundings);
    look.restored = true;
    look.place = label->pos();
    look.text = label->text();
    look.style = label->styleSheet();
    keepLook(label, look);
}

bool showsRestoredLook(const QLabel *label, const QString &line, const QString &surroundings)
{
    const LabelLook *look = shownLook(label);
    if (!look || !look->restored) return false;
    // Place, text and style are compared here because a move or a new text leaves the pixmap key
    // and size unchanged.
    return look->line == line && look->surroundings == surroundings && look->place == label->pos()
           && look->text == label->text() && look->style == label->styleSheet() && !label->isHidden();
}

void rememberSelectionLook(QLabel *label, const QString &line, const QString &surroundings, const SelectionLook &look,
                           bool drawn)
{
    if (!label) return;
    LabelLook given = lookOf(label, line, surroundings);
    given.selection = look;
    given.drawn = drawn;
    // Only this rule depends on the scratch picture, so other looks survive a change to it.
    if (look.rule == PreviewRule::Scratch) given.scratch = canvasScratchImage.cacheKey();
    keepLook(label, given);
}

bool showsSelectionLook(const QLabel *label, const QString &line, const QString &surroundings,
                        const SelectionLook &look, bool *drawn)
{
    const LabelLook *kept = shownLook(label);
    if (!kept || kept->line != line || kept->surroundings != surroundings) return false;
    const LabelLook &shown = *kept;
    // A restored label has no selection record, so the answer comes from the requested look alone.
    if (shown.restored) {
        // The restore draws the unselected preview, or nothing where the
        // rule would not draw either; never the scratch picture.
        if (look.selected || look.rule == PreviewRule::Scratch) return false;
        *drawn = false;
        return true;
    }
    const SelectionLook &was = shown.selection;
    if (was.selected != look.selected || was.frame != look.frame || was.rule != look.rule) return false;
    // The line and rule may be unchanged while the scratch picture they drew from has been
    // replaced.
    if (look.rule == PreviewRule::Scratch && shown.scratch != canvasScratchImage.cacheKey()) return false;
    *drawn = shown.drawn;
    return true;
}

void setStyleSheetIfChanged(QLabel *label, const QString &style)
{
    if (label && label->styleSheet() != style) label->setStyleSheet(style);
}

void setWidgetStyle(QLabel *label, bool selected, bool locked)
{
    // Locked is tested first, so a label both locked and selected gets the locked style. A null
    // label is ignored by the function called.
    setStyleSheetIfChanged(label, locked ? lockedWidgetStyle : selected ? selectedWidgetStyle : normalWidgetStyle);
}
