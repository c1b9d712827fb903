/*
 * Keeps the variable rows in a model and draws and edits them through a delegate, without a widget
 * per cell. Rows enter through setRows, setRow and setDataTexts, and edits through setData; type
 * and encoding pass through choiceOf on the way in, so a stored choice is an index into its item
 * list or -1. The delegate paints Read and Write as buttons, follows a press to its release and
 * emits buttonClicked. For the two choice columns it opens a combo box whose index is the stored
 * value.
 */
#include "emulator/app/variabletable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

// In the order of VariableTableModel::Column, which headerData uses as the index here; a new
// column needs its title at the same place.
const char *const headers[] = {"Page",     "WidgetName", "Description", "Var_Addr", "Data",
                               "DataType", "Encode",     "Read",        "Write"};

// The text cells' font: the application's default, upright, normal weight.
const QFont &cellFont()
{
    // Built on the first call and then shared, because views ask for the font again for each cell
    // they draw.
    static const QFont font = [] {
        QFont f;
        f.setStyle(QFont::StyleNormal);
        f.setWeight(50);
        return f;
    }();
    return font;
}

bool isButton(int column)
{
    return column == VariableTableModel::ReadColumn || column == VariableTableModel::WriteColumn;
}

bool isChoice(int column)
{
    return column == VariableTableModel::TypeColumn || column == VariableTableModel::EncodeColumn;
}

} // namespace

VariableTableModel::VariableTableModel(const QStringList &types, const QStringList &encodings, QObject *parent)
    : QAbstractTableModel(parent), typeItems(types), encodeItems(encodings)
{
}

int VariableTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows.size();
}

int VariableTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const QStringList &VariableTableModel::choiceItems(int column) const
{
    static const QStringList none;
    return column == TypeColumn ? typeItems : column == EncodeColumn ? encodeItems : none;
}

int VariableTableModel::choiceOf(int column, int index) const
{
    // With three items, 2 stays 2, while 3 and -2 both become -1.
    return index >= 0 && index < choiceItems(column).size() ? index : -1;
}

QVariant VariableTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size()) return {};
    const Row &r = rows.at(index.row());
    const int column = index.column();
    if (role == Qt::TextAlignmentRole && !isButton(column)) return int(Qt::AlignCenter);
    // Relies on the column order: the text columns run from PageColumn up to DataColumn.
    if (role == Qt::FontRole && column <= DataColumn) return cellFont();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (column) {
    case PageColumn: return r.page;
    case WidgetColumn: return r.widgetName;
    case DescriptionColumn: return r.description;
    case AddressColumn: return r.address;
    case DataColumn: return r.data;
    case TypeColumn:
    case EncodeColumn: {
        const int choice = column == TypeColumn ? r.type : r.encoding;
        // Editors get the index and the display gets the item's text; for -1, value() returns an
        // empty string, so the cell stays blank.
        if (role == Qt::EditRole) return choice;
        return choiceItems(column).value(choice);
    }
    default: return {};
    }
}

bool VariableTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows.size() || role != Qt::EditRole) return false;
    Row &r = rows[index.row()];
    switch (index.column()) {
    case DataColumn: r.data = value.toString(); break;
    case TypeColumn: r.type = choiceOf(TypeColumn, value.toInt()); break;
    case EncodeColumn: r.encoding = choiceOf(EncodeColumn, value.toInt()); break;
    default: return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags VariableTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const int column = index.column();
    // Another test that depends on the column order: the columns before Data can be neither
    // selected nor edited.
    if (column < DataColumn) return Qt::ItemIsEnabled;
    if (column == DataColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
               | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable;
    if (isChoice(column)) return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // The button cells are not editable, so a click on them does not open an editor.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant VariableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(headers[section]) : QVariant();
}

void VariableTableModel::setRows(QVector<Row> values)
{
    beginResetModel();
    rows = std::move(values);
    // Done inside the reset, so that no view reads an index that is outside the item lists. The
    // reset also invalidates persistent indexes, among them the delegate's pressed cell.
    for (Row &r : rows) {
        r.type = choiceOf(TypeColumn, r.type);
        r.encoding = choiceOf(EncodeColumn, r.encoding);
    }
    endResetModel();
}

void VariableTableModel::setRow(int row, const Row &values)
{
    // With three rows, 0 to 2 are overwritten, 3 appends a row, and 4 or -1 changes nothing.
    if (row < 0 || row > rows.size()) return;
    Row r = values;
    r.type = choiceOf(TypeColumn, r.type);
    r.encoding = choiceOf(EncodeColumn, r.encoding);
    if (row == rows.size()) {
        // Views have to be told of a new row before and after it is added; a rewritten row needs
        // only dataChanged.
        beginInsertRows(QModelIndex(), row, row);
        rows.append(r);
        endInsertRows();
        return;
    }
    rows[row] = r;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void VariableTableModel::setDataTexts(const QStringList &texts)
{
    // The shorter list decides: three texts for five rows change rows 0 to 2 and leave the others
    // as they were, and surplus texts are ignored.
    const int n = std::min(rows.size(), texts.size());
    for (int i = 0; i < n; ++i) rows[i].data = texts.at(i);
    if (n > 0) emit dataChanged(index(0, DataColumn), index(n - 1, DataColumn));
}

// --- The delegate -------------------------------------------------------------

VariableTableDelegate::VariableTableDelegate(QWidget *table)
    : QStyledItemDelegate(table),
      look(new QPushButton(table)),
      readIcon(QStringLiteral(":/Icon/read.png")),
      writeIcon(QStringLiteral(":/Icon/write.png"))
{
    // Being a child of the table is what makes the table's style sheet apply to this button; it
    // need not be visible for that.
    look->hide();
    look->setAutoDefault(false);
}

void VariableTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base class paints the cell's background and selection first, and the button goes on top.
    QStyledItemDelegate::paint(painter, option, index);
    if (!isButton(index.column())) return;
    // The cell's button as the table's sheet draws a push button.
    look->ensurePolished();
    QStyleOptionButton button;
    button.initFrom(look);
    // initFrom took the rectangle and state of the hidden button, so both are replaced with those
    // of the cell.
    button.rect = option.rect;
    button.state = QStyle::State_Enabled | (option.state & QStyle::State_MouseOver);
    // pressed can outlive the press, for example when the button is released over a text cell,
    // where editorEvent returns before clearing it. Asking for the mouse button as well keeps the
    // cell from being drawn sunken after that.
    const bool down = pressed == index && (QApplication::mouseButtons() & Qt::LeftButton);
    button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    button.icon = index.column() == VariableTableModel::ReadColumn ? readIcon : writeIcon;
    button.iconSize = look->iconSize();
    // The button is passed along so that a style sheet style can find the rules that apply to it.
    look->style()->drawControl(QStyle::CE_PushButton, &button, painter, look);
}

bool VariableTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (!isButton(index.column())) return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    // A double click presses the button again, as it does a button widget.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Kept as a persistent index: if setRows replaces the rows before the release, it turns
        // invalid and the release is no click. Other mouse buttons are consumed without effect.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) pressed = index;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A click needs press and release in the same cell: pressing Read in row 4 and releasing
        // on Write in row 4 gives none.
        const bool click = mouse->button() == Qt::LeftButton && pressed == index && option.rect.contains(mouse->pos());
        // Cleared before the signal, so a receiver that repaints or reloads the table finds no
        // cell still pressed.
        pressed = QPersistentModelIndex();
        if (click) emit buttonClicked(index.row(), index.column());
        return true;
    }
    default: return false;
    }
}

QWidget *VariableTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    // The cast needs the view to work on this model directly; through a proxy model the default
    // editor is used.
    const auto *model = qobject_cast<const VariableTableModel *>(index.model());
    if (!model || !isChoice(index.column())) return QStyledItemDelegate::createEditor(parent, option, index);
    // The choice shown centred in a read-only line.
    auto *combo = new QComboBox(parent);
    combo->setFrame(false);
    const QStringList &items = model->choiceItems(index.column());
    combo->addItems(items);
    for (int i = 0; i < items.size(); ++i) combo->setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    // Only an editable combo box accepts a line edit, so this precedes setLineEdit, which also
    // takes ownership of the line; read-only then prevents typing.
    combo->setEditable(true);
    auto *shown = new QLineEdit;
    shown->setReadOnly(true);
    shown->setAlignment(Qt::AlignCenter);
    combo->setLineEdit(shown);
    return combo;
}

void VariableTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && isChoice(index.column()))
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    else QStyledItemDelegate::setEditorData(editor, index);
}

void VariableTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && isChoice(index.column()))
        model->setData(index, combo->currentIndex());
    else QStyledItemDelegate::setModelData(editor, model, index);
}
