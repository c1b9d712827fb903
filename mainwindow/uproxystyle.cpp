#include "mainwindow/uproxystyle.h"

#include <QApplication>

namespace {
QString applicationStyleKey()
{
    QStyle *style = QApplication::style();
    return style ? style->objectName() : QString();
}
} // namespace

UProxyStyle::UProxyStyle() : QProxyStyle(applicationStyleKey()) {}

int UProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_Menu_Scrollable:
    case SH_ScrollBar_LeftClickAbsolutePosition:
    case SH_ScrollBar_MiddleClickAbsolutePosition: return 1;
    case SH_ScrollBar_ScrollWhenPointerLeavesControl: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
