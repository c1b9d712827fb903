/*
 * Styles text tables, writes and reads their cells, and asks a yes-or-no question before changes
 * are left. It keeps no state: everything lives in the table passed in. setTextTableStyle comes
 * first because it sets the row and column counts, then setTextTableCell fills cells and
 * textTableCell reads them back.
 */
#include "resources/texttables.h"

#include "foundation/prompts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// The left margin of 8px is taken from the width of 18px, which leaves the 10px the handle uses.
// Zero-height line buttons remove the arrows.
const char *const scrollBarStyle =
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{background:#c0c0c0;width:10px;border-radius:5px;min-height:91px;border:none;}"
    "QScrollBar::handle:vertical:hover,QScrollBar::handle:vertical:pressed{background:#c0c0c0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:transparent;height:0px;}";
const char *const rowHeaderStyle =
    "QHeaderView::section{border:0.5px solid #E5E5E5;background:#ffffff;padding:4px;}"
    "QTableCornerButton::section{background:#ffffff;border:none;border-right:0.5px solid #E5E5E5;"
    "border-bottom:0.5px solid #E5E5E5;}";
// There is no left border because the right border of the section before already draws that line.
const char *const columnHeaderStyle =
    "QHeaderView::section{border-top:0.5px solid #E5E5E5;border-right:0.5px solid #E5E5E5;"
    "border-bottom:0.5px solid #E5E5E5;border-left:none;background:#ffffff;padding:4px;font-size:10pt;}";
const char *const tableStyle =
    "QTableWidget{background:#ffffff;border-radius:4px;border-left:0.5px solid #E5E5E5;}"
    "QTableWidget::item{border:none;height:36px;background:#ffffff;border-bottom:1px solid #f3f3f3;}"
    "QTableWidget::item:selected,QTableWidget::item:selected:enabled{color:#333333;background:#E5E5E5;}";

} // namespace

void setTextTableStyle(QTableWidget *table, int columns, int rows)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Matches the 36px item height in tableStyle; change both together.
    table->verticalHeader()->setDefaultSectionSize(36);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalScrollBar()->setStyleSheet(QString::fromLatin1(scrollBarStyle));
    table->verticalHeader()->setStyleSheet(QString::fromLatin1(rowHeaderStyle));
    table->horizontalHeader()->setStyleSheet(QString::fromLatin1(columnHeaderStyle));
    table->setStyleSheet(QString::fromLatin1(tableStyle));
    table->setColumnCount(columns);
    // On a table used before, shrinking the counts discards the items outside them, while items
    // inside stay until they are replaced.
    table->setRowCount(rows);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void setTextTableCell(QTableWidget *table, int row, int column, const QString &text, bool italic, bool bold,
                      bool editable)
{
    auto *item = new QTableWidgetItem(text);
    // Starts from a copy of the table's font, so family and size follow the table and only slant
    // and weight differ.
    QFont font = table->font();
    font.setItalic(italic);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
    // setFlags replaces the whole default set, so this drops editing along with dragging, dropping
    // and checking.
    if (!editable) item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    // The table takes ownership of the item and deletes the one it replaces, so pointers to the
    // old item must not be kept.
    table->setItem(row, column, item);
}

QString textTableCell(const QTableWidget *table, int row, int column)
{
    // item() returns null for a cell that was never filled.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

bool askToSave(QWidget *parent, const QString &title, const QString &text)
{
    MessageBoxRequest request;
    request.title = title;
    request.text = text;
    // Plain text shows characters such as "<" as they are instead of reading them as markup.
    request.textFormat = Qt::PlainText;
    request.icon = QMessageBox::Question;
    request.buttons = {{QMessageBox::Yes, QString()}, {QMessageBox::No, QString()}};
    request.defaultButton = QMessageBox::No;
    request.escapeButton = QMessageBox::No;
    request.parent = parent;
    // Escape and No both give false, so a caller cannot tell them apart.
    return prompts().messageBox(request) == QMessageBox::Yes;
}
