/*
 * A line edit that shows a unit inside its right edge. A flat button in a layout holds the unit,
 * and setUnit widens the right text margin so typed text stops before it.
 */
#include "foundation/unitqlineedit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

UnitQLineEdit::UnitQLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // A flat button looks like a label drawn into the field.
    unitButton = new QPushButton;
    unitButton->setStyleSheet(QStringLiteral("border-style:solid;color: rgba(0, 0, 0, 1);"));
    unitButton->setFlat(true);
    auto *layout = new QHBoxLayout;
    layout->setDirection(QBoxLayout::LeftToRight);
    layout->addStretch(0);
    layout->addWidget(unitButton, 0);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 2, 0);
    setLayout(layout);
}

UnitQLineEdit::~UnitQLineEdit() = default;

QString UnitQLineEdit::unit() const
{
    return unitButton->text();
}

void UnitQLineEdit::setUnit(const QString &unit)
{
    // An empty unit is ignored, so a unit can be replaced but not removed.
    if (unit.isEmpty() || unit == unitButton->text()) return;
    unitButton->setFont(font());
    unitButton->setText(unit);
    const int width = QFontMetrics(font()).horizontalAdvance(unit);
    unitButton->setFixedWidth(width);
    // Starting from the layout's margins keeps repeated calls from adding up: a unit 20 wide gives
    // 22, a later one 30 wide gives 32.
    QMargins margins = layout()->contentsMargins();
    margins.setRight(margins.right() + width);
    setTextMargins(margins);
}
