#pragma once
// What a canvas label was last given by a pass over the whole page (the
// restore of the page's lines, the selection highlight), kept on the label:
// a later pass that would give it the same again leaves it alone, and a page
// shown again keeps the labels whose lines it still holds. A look holds
// while the label shows the pixmap it was given, at the size it was given.

#include "widgets/kinds.h"

#include <QLabel>
#include <QString>

// What a look is drawn from besides its line: the zoom, the interface
// language, the edition and the project folder.
QString lookSurroundings();

// The label as the restore of line made it (surroundings as above).
void rememberRestoredLook(QLabel *label, const QString &line, const QString &surroundings);
// True when the label is as the restore of line made it, untouched since:
// the same pixmap, size, place, text and style sheet, shown.
bool showsRestoredLook(const QLabel *label, const QString &line, const QString &surroundings);

// The selection highlight's look of line: selected or not, framed by frame
// (0 none), the preview by rule; drawn says whether the rule drew.
struct SelectionLook {
    bool selected = false;
    int frame = 0;
    PreviewRule rule = PreviewRule::None;
};
void rememberSelectionLook(QLabel *label, const QString &line, const QString &surroundings, const SelectionLook &look,
                           bool drawn);
// True when the label shows that look of line, with *drawn what the rule
// drew then. A restored label shows the unselected look of its line, unless
// the rule takes the canvas's scratch picture (which the restore does not).
bool showsSelectionLook(const QLabel *label, const QString &line, const QString &surroundings,
                        const SelectionLook &look, bool *drawn);

// The label's style sheet, set only when it differs: setting one polishes
// the label again.
void setStyleSheetIfChanged(QLabel *label, const QString &style);
// The widget style of a label: locked, else selected, else normal.
void setWidgetStyle(QLabel *label, bool selected, bool locked);
