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
// - While the loaded image failed its check the Read and Write actions do
//   nothing and the table keeps its system rows; "goto page" still works.

#include "emulator/engine/variablelists.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

class QAction;
class QComboBox;
class QMenu;
class QTableWidget;
class QTableWidgetItem;
namespace Ui {
class DialogReg;
}

// Current index of the combo box in the cell (-1 without one).
int cellComboIndex(QTableWidget *table, int row, int column);
void setCellComboIndex(QTableWidget *table, int row, int column, int index);

class DialogReg : public QDialog {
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
        WriteColumn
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
    void addRow(const QStringList &texts, int row, int type, int encoding);
    void setTextCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style, bool bold,
                     bool editable);
    void addComboCell(QTableWidget *table, int row, int column, const QStringList &items, int index);
    void makeListCombo(QComboBox *combo, const QStringList &items);
    void addRowButtons(QTableWidget *table, int row, int column);
    void setupTableView(QTableWidget *table, int columns, int rows);
    void setupContextMenu();
    void readWidgetCsv(const QString &displayPath);
    void readPageVariable();
    void onItemDoubleClicked(QTableWidgetItem *item);

    // The row actions, also reached by the rows' own buttons.
    void readRow(int row);
    void writeRow(int row);
    void retranslate();

signals:
    void camera_statu_Signals();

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
    // Set by RightClick: a menu that triggers its action itself is not acted on twice.
    bool gotoPageTaken = false;

    QTableWidget *table() const;
    // The row whose button sent the signal, else the current row.
    int senderRow(int column) const;
    void addVariableRow(const VariableRow &row, int index);
    void showPreview(bool write, const QString &addressText, const QString &data);
};
