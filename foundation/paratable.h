#pragma once
// The parameter table beside the canvas, as the page rows, the widget kinds
// and the main window share it: its model and the column widths kept for
// every refill.

class QStandardItemModel;

// Created by the main window, which outlives every user of it; null before.
extern QStandardItemModel *paraModel;
extern int paraKeyColumnWidth, paraDataColumnWidth;
