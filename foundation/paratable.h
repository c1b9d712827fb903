#pragma once
// The parameter table beside the canvas, as the page rows, the widget kinds
// and the main window share it: its model and the column widths kept for
// every refill.

#include <QString>

class QStandardItemModel;

// Created by the main window, which outlives every user of it; null before.
extern QStandardItemModel *paraModel;
extern int paraKeyColumnWidth, paraDataColumnWidth;

// Whose rows paraModel holds: the object name of the page's canvas label
// ("label_Show") or of a widget, "" for rows of no object (an area). Every
// fill of paraModel names its object, and counts in paraRowsFill, so that
// an edit begun on one fill is known when it ends.
extern QString paraRowsOwner;
extern int paraRowsFill;
void setParaRowsOwner(const QString &objectName);
