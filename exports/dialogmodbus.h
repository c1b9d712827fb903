#pragma once
// The Modbus command table: one row per polling command of the module as a
// Modbus master. The project's command.list is the only road from this table
// to the build: every build asks for the automatic save first, which writes
// the table while it differs from the file (commandListLoaded).

#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMenu;
class QTableWidget;
class QTableWidgetItem;
class QTextStream;
class QWheelEvent;
class Ui_DialogModbus;
struct ModbusCommandLine;

class DialogModbus : public QDialog {
    Q_OBJECT

public:
    // Table columns (the file's field order differs, see commandlist.h).
    enum Column {
        ColumnItem = 0, // hidden
        ColumnSelect,
        ColumnAddress,
        ColumnFunction,
        ColumnRegister,
        ColumnWriteAddr,
        ColumnQuantity,
        ColumnOperation, // set through its menu only
        ColumnParameter,
        ColumnRepeat,
        ColumnResponse,
        ColumnReserve, // hidden
        ColumnDescription,
        columnCount
    };
    static constexpr int initialRows = 20;
    // The table's rows stop here, as many as the build compiles; a loaded
    // file's further commands are kept aside (keptCommandLines).
    static constexpr int maxInsertedRows = 512;

    explicit DialogModbus(QWidget *parent = nullptr);
    ~DialogModbus() override;

    // Hand-over when another project is opened or created: asks and saves
    // while projectDir still names the old project, hides the window and
    // empties the table; both flags clear.
    void leaveProject();
    // Takes in the project's command.list as Load does, without a question
    // or a message; no file gives the empty table. Both flags clear. A file
    // that is there but cannot be read leaves the table empty and logged,
    // and no edit then makes the automatic save write over that file.
    void loadProjectCommandList();

    void setupTable();
    void styleTable(int columns, int rows);
    void makeTableItem(QTableWidget *table, int row, int column, const QString &text, QFont::Style style, bool bold,
                       bool editable);
    void makeSelectCell(QTableWidget *table, int row, int column, bool checked);
    bool isRowSelected(QTableWidget *table, int row, int column) const;
    // False when no row was inserted (the table is full).
    bool insertEmptyRow(int row);
    void cloneRow(int row);
    void moveRowUp(int row);
    void moveRowDown(int row);
    void showMessage(const QString &text);
    void buildRowMenu();
    void buildOperationMenu();
    void buildFunctionMenu();
    void fillRow(const QStringList &fields, int row, const QString &selectText, const QString &description);
    // Every row with all nine command cells filled, in command.list form,
    // then the commands kept aside in the same form.
    void writeCommandLines(QTextStream &stream) const;
    // The save-file question and the write of text, the table's commands;
    // true when a file was written. leftOut ends the message of success.
    bool saveCommandListAs(const QString &text, const QStringList &leftOut);

    Ui_DialogModbus *ui = nullptr;
    bool modified = false;
    // The loaded file's commands after the table's last row, as the table
    // writes its rows; those the table would drop are left out.
    QStringList keptCommandLines;
    // True from leaving a project, or from a failed read of its list, until
    // a load or a save: the table is then no list's image, and no edit asks
    // the automatic save to write it over the project's file.
    bool listUnread = false;
    QTableWidgetItem *menuItem = nullptr;
    QMenu *rowMenu = nullptr;
    QAction *actionDelete = nullptr;
    QAction *actionInsert = nullptr;
    QAction *actionUp = nullptr;
    QAction *actionDown = nullptr;
    QAction *actionClone = nullptr;
    QMenu *operationMenu = nullptr;
    QList<QAction *> operationActions;
    QMenu *functionMenu = nullptr;
    QList<QAction *> functionActions;

public slots:
    void on_pushButton_LoadCommand_clicked();
    void on_pushButton_SaveCommand_clicked();
    void SlotMenuClicked(QAction *act);
    void SlotOperationMenuClicked(QAction *act);
    void SlotFunctionMenuClicked(QAction *act);
    void tableContexMenuRequested(const QPoint &pos);
    void SaveCommandList_automatic();
    void onTableItemChanged(QTableWidgetItem *item);
    void onCheckBoxItemChanged(int state);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The table's column headings in the current language.
    void setColumnHeadings();
    // The table now differs from the project's file.
    void markChanged();
    void fillEmptyRow(int row);
    // The table rebuilt with these commands, at least the 20 empty rows.
    void showCommands(const QList<ModbusCommandLine> &commands);
    void copyRow(int from, int to);
    void writeMenuChoice(QAction *act);
    void askToSaveOnClose();
    // Where the rows a save leaves out are named: the log (a build's save)
    // or a message (the close prompt's).
    enum class LeftOutReport { Log, Box };
    // Writes the table to the project's command.list; false when nothing was
    // written. A table whose every typed row is left out writes nothing.
    bool saveProjectCommandList(LeftOutReport report);
    QString commandListText() const;
    // The typed rows the writer passes over, each with the empty cells that
    // keep it out ("Row 3 not saved: Operation is empty"), up to ten; then
    // how many more.
    QStringList leftOutRows() const;
    // The message of a save that writes nothing: the reason, then leftOut.
    static QStringList nothingSavedLines(const QStringList &leftOut);
};
