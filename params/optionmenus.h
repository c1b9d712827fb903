#pragma once
// The fixed item lists of the parameter table's option menus, English in both
// interface languages and independent of the cell's current value.

#include "widgets/celleditors.h"

#include <QStringList>

const QStringList &optionMenuItems(OptionMenu menu);
