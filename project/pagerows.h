#pragma once
// The 19 page rows of the parameter table, shown while the page itself is the
// selected object. The parameter-table apply reads them back by row number,
// so their order is fixed.

#include "project/pagerecord.h"

class QStandardItemModel;
class QTableView;

enum PageParaRow {
    pageRowName = 0,
    pageRowX,
    pageRowY,
    pageRowW,
    pageRowH,
    pageRowImage,
    pageRowColor,
    pageRowLeftPage,
    pageRowLeftReturnValue,
    pageRowRightPage,
    pageRowRightReturnValue,
    pageRowTopPage,
    pageRowTopReturnValue,
    pageRowBottomPage,
    pageRowBottomReturnValue,
    pageRowSlideEffect,
    pageRowSlideAreaTopY,
    pageRowSlideAreaBottomY,
    pageRowReportToHost,
    pageRowCount
};

// Replaces every row of paraModel by the page rows of the record, labels in
// the interface language; the view (may be null) gets double-click editing
// and the kept column widths. The record is a copy, so a caller may pass
// currentPageRecord while the table is being refilled.
void fillPageParaTable(QStandardItemModel *paraModel, QTableView *view, PageRecord record);
