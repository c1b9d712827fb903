#pragma once
// The variable table of the "Emulation" tab as a model and a delegate: a
// row is its texts and two choice indexes, not a row of widgets, so a load
// of thousands of rows costs bytes per row and no widget work.
//
// - VariableTableModel: the nine columns (Page, WidgetName, Description,
//   Var_Addr, Data, DataType, Encode, Read, Write); the first four read-only,
//   Data editable, DataType and Encode an index into their item lists
//   (Qt::EditRole; -1 for none), Read and Write no data.
// - VariableTableDelegate: draws the Read and Write cells as the rows'
//   buttons and reports their clicks; DataType and Encode are edited in a
//   combo box made for the cell being edited only.

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

class VariableTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        PageColumn,
        WidgetColumn,
        DescriptionColumn,
        AddressColumn,
        DataColumn,
        TypeColumn,
        EncodeColumn,
        ReadColumn,
        WriteColumn,
        ColumnCount
    };

    struct Row {
        QString page, widgetName, description, address, data;
        int type = -1;     // VarType, -1 for none
        int encoding = -1; // TextEncoding, -1 for none
    };

    VariableTableModel(const QStringList &typeItems, const QStringList &encodeItems, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows at once, in one reset of the views.
    void setRows(QVector<Row> rows);
    // One row written (appended when row is the row count).
    void setRow(int row, const Row &values);
    const Row &row(int row) const { return rows.at(row); }
    // Every row's Data text at once, in one change of the column.
    void setDataTexts(const QStringList &texts);
    // The items of a choice column (DataType or Encode); empty for another.
    const QStringList &choiceItems(int column) const;

private:
    QVector<Row> rows;
    QStringList typeItems, encodeItems;
    // Indexes outside the items show no choice, as a combo box does.
    int choiceOf(int column, int index) const;
};

class VariableTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The table's own style sheet gives the drawn buttons the look it gave
    // the rows' button widgets.
    explicit VariableTableDelegate(QWidget *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // A row's Read (ReadColumn) or Write (WriteColumn) button was clicked.
    void buttonClicked(int row, int column);

private:
    QPushButton *look; // never shown: what the drawn buttons look like
    QIcon readIcon, writeIcon;
    QPersistentModelIndex pressed;
};
