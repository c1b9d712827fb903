/*
 * Answers four hints on menus and scroll bars with fixed values, whatever the option or widget,
 * and leaves each other hint to the base style.
 */
#include "mainwindow/uproxystyle.h"

// No base style: the proxy makes the platform's default one.
UProxyStyle::UProxyStyle() : QProxyStyle() {}

int UProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *) const
{
    switch (hint) {
    case SH_Menu_Scrollable:
    case SH_ScrollBar_LeftClickAbsolutePosition:
    case SH_ScrollBar_MiddleClickAbsolutePosition: return 1;
    case SH_ScrollBar_ScrollWhenPointerLeavesControl: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, nullptr);
    }
}
