#pragma once
// A proxy over the platform's default native style for long pop-up menus:
// the menu scrolls when its entries do not fit, a left or middle click on a
// scroll bar jumps to the click, and a scroll bar stops when the pointer
// leaves it. Every other hint is the base style's, asked without return data,
// so a caller's return-data object is never written. A widget does not own
// the style it is given: keep the style alive as long as the widget.

#include <QProxyStyle>

class UProxyStyle : public QProxyStyle {
    Q_OBJECT

public:
    UProxyStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
