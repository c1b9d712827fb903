#include "params/choicemenu.h"

#include "foundation/prompts.h"
#include "mainwindow/uproxystyle.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <memory>

QVector<ChoiceItem> choiceItems(const QStringList &texts)
{
    QVector<ChoiceItem> items;
    items.reserve(texts.size());
    for (const QString &t : texts) items.append({t, t});
    return items;
}

QString runChoiceMenu(const QStringList &items, const ChoiceMenuLook &look)
{
    return runChoiceMenu(choiceItems(items), look);
}

QString runChoiceMenu(const QVector<ChoiceItem> &items, const ChoiceMenuLook &look)
{
    // Declared before the menu, so the style outlives the menu that uses it.
    std::unique_ptr<UProxyStyle> style;
    if (look.scrollable) style = std::make_unique<UProxyStyle>();
    QMenu menu;
    if (style) menu.setStyle(style.get());
    for (const ChoiceItem &item : items) addMenuItem(menu, item.text, item.answer);
    if (look.fixedHeight > 0) {
        // Never taller than the screen it opens on: its lower items would
        // lie beyond the screen's edge.
        const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().height() : look.fixedHeight;
        menu.setFixedHeight(std::min(look.fixedHeight, room));
    }
    QAction *chosen = prompts().execMenu(menu, QCursor::pos());
    return chosen ? chosen->data().toString() : QString();
}
