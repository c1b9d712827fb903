#pragma once
// The one procedure of every option and chooser menu of the parameter table:
// a menu without parent, one action per item in order (the item's answer in
// its data(), since themes change the visible text), shown through prompts()
// at the mouse pointer; the chosen item's answer, or "" when the menu was
// dismissed. The menu is destroyed before the procedure returns.

#include <QString>
#include <QStringList>
#include <QVector>

struct ChoiceItem {
    QString text;   // shown
    QString answer; // returned when chosen; "" for a placeholder
};

struct ChoiceMenuLook {
    int fixedHeight = 0;     // pixels, at most the screen's; 0 leaves the menu its own height
    bool scrollable = false; // a UProxyStyle of its own, so long lists scroll
};

QString runChoiceMenu(const QVector<ChoiceItem> &items, const ChoiceMenuLook &look = ChoiceMenuLook());
// Items that answer with their own text.
QString runChoiceMenu(const QStringList &items, const ChoiceMenuLook &look = ChoiceMenuLook());
QVector<ChoiceItem> choiceItems(const QStringList &texts);
