#pragma once
// What a double-click on a row of the parameter table opens: the page's rows
// here; a kind names its rows' editors on its field table (FieldSpec::opens).

#include "widgets/celleditors.h"

#include <QString>

// The editor of the row in the table of the canvas label of that name: the
// page's for "label_Show", else the role of the name's kind on its editing
// record; null when the row opens nothing.
const CellEditorSpec *cellEditorOfRow(const QString &name, int row);
