#pragma once
// The "Emulation" tab: reads and writes the running image's variables as a
// host would. A panel for one address (address, data, type and format, Read
// and Write) and a table of the 16 system variables and every widget
// variable the editor listed beside the image, each row with its own Read
// and Write; below them the serial command a host would send for the last
// access.
//
// Contract:
// - Reads come from the engine's published copy, writes go through
//   postVariableWrite; nothing here writes engine memory itself.
// - AddrInit rebuilds the table after each load (Data cells are filled then
//   and by the actions only); a row's buttons act on their own row.
// - The table is a model and a view (variabletable.h): its rows cost bytes,
//   not widgets, so a load of thousands of rows stays within a frame.
// - While the loaded image failed its check the Read and Write actions do
//   nothing and the table keeps its system rows; "goto page" still works.

#include "emulator/app/variabletable.h"
#include "emulator/engine/variablelists.h"

#include <QDialog>
#include <QStringList>

class QAbstractItemView;
class QAction;
class QComboBox;
class QMenu;
class QTableView;
namespace Ui {
class DialogReg;
}

// Current index of the choice in the cell (-1 without one).
int cellComboIndex(QAbstractItemView *table, int row, int column);
void setCellComboIndex(QAbstractItemView *table, int row, int column, int index);

class DialogReg : public QDialog {
    Q_OBJECT

public:
    enum Column {
        PageColumn = VariableTableModel::PageColumn,
        WidgetColumn = VariableTableModel::WidgetColumn,
        DescriptionColumn = VariableTableModel::DescriptionColumn,
        AddressColumn = VariableTableModel::AddressColumn,
        DataColumn = VariableTableModel::DataColumn,
        TypeColumn = VariableTableModel::TypeColumn,
        EncodeColumn = VariableTableModel::EncodeColumn,
        ReadColumn = VariableTableModel::ReadColumn,
        WriteColumn = VariableTableModel::WriteColumn
    };

    explicit DialogReg(QWidget *parent = nullptr);
    ~DialogReg() override;

    QMenu *popMenu = nullptr;
    QAction *gotoPageAction = nullptr;
    QVector<QStringList> systemRows;
    int initialRowCount = 8;
    int columnCount = 9;
    QStringList encodeItems;
    QStringList typeItems;
    QString displayCsvPath;
    QString touchCsvPath;

    void fillTable();
    // One row's texts (Page, WidgetName, Description, Var_Addr) with an
    // empty Data cell; appended when row is the row count.
    void addRow(const QStringList &texts, int row, int type, int encoding);
    void setupTableView(QTableView *table);
    void setupContextMenu();
    void readWidgetCsv(const QString &displayPath);
    void readPageVariable();
    void onItemDoubleClicked(const QModelIndex &index);

    // The row actions, also reached by the rows' own buttons.
    void readRow(int row);
    void writeRow(int row);
    void retranslate();

signals:
    void camera_statu_Signals();
    // After every write the user asked for (the panel, a row, a page cell).
    void variablesWritten();

public slots:
    void AddrInit();
    void tableWidget_initialize();
    void OnSelectChanged();
    void sltShowPopMenu(const QPoint &pos);

private slots:
    void on_pushButton_VarRead_clicked();
    void on_pushButton_VarWrite_clicked();
    void tableWidget_readVar();
    void tableWidget_writeVar();
    void RightClick();

protected:
    // A panel, not a question: Escape closes nothing.
    void reject() override {}

private:
    Ui::DialogReg *ui;
    VariableTableModel *rows = nullptr;
    // Set by RightClick: a menu that triggers its action itself is not acted on twice.
    bool gotoPageTaken = false;

    QTableView *table() const;
    QVector<VariableTableModel::Row> systemTableRows() const;
    // The form's widths of the panel's type and format boxes; a font that
    // needs more for their entries widens them (fitPanelBoxes).
    static constexpr int typeBoxWidth = 82;
    static constexpr int formatBoxWidth = 72;
    void fitPanelBoxes();
    void showPreview(bool write, const QString &addressText, const QString &data);
};
