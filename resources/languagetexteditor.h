#pragma once
// The multi-language text editor: for the page on the canvas, a header row
// naming the languages, then one row per widget whose texts are kept per
// language (name, write address, word length, a text per language). Only
// the default-language column (3) reaches the widgets' lines; every
// language lives in the page's table file MultiLanguage/PageNNNN.csv, the
// names in MultiLanguage/TableHeader.txt.
//
// The window names no kind: its rows come from the kinds with a
// languageTextUse role, their default text through the defaultText role,
// the preview through the kind's line preview.
//
// Made once by the main window and kept for the run; not modal, while the
// main window keeps its page list disabled.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>

class QCloseEvent;
class QTableWidget;
namespace Ui {
class LanguageTextEditor;
} // namespace Ui

// The table's default-language texts (its first text column) of the
// multi-language widgets of lines set to their texts in the lines; other
// columns and rows stay. Nothing when the table does not exist.
void alignLanguageTableWithLines(const QStringList &lines, const QString &tablePath);

class LanguageTextEditor : public QMainWindow {
    Q_OBJECT

public:
    // The table's columns: name, write address, word length and 32 languages.
    static constexpr int tableColumns = 35;
    // Pages "Page0000" .. "Page10239" have a backup number.
    static constexpr int backupPages = 10240;

    explicit LanguageTextEditor(QWidget *parent = nullptr);
    ~LanguageTextEditor() override;

    void setEnglishTexts();
    void setChineseTexts();

    // The table set up: rows x columns empty editable cells, the header
    // labels, widths and resize modes.
    void initTable(int rows, int columns);
    // The first columns in use and shown; up to six languages stretch, from
    // seven on each language column is 200 px.
    void setLanguageColumns(int columns);
    // One row from fields taken as they are (the header row).
    void insertRowFromFields(const QStringList &fields, int row);
    // One row from a table line's fields, the texts (column 3 on) decoded
    // from "*Hex:". Neither sets tableChanged; a row at the row count is added.
    void fillRowFromLine(const QStringList &fields, int row);
    // One row text per widget of pageLines whose texts are kept per language,
    // the widget drawn last first: name, "0x" write address, word length and
    // its default text (which may hold ","), joined by ",".
    QStringList addWidgetRows() const;
    // Column 3 of every row into the defaultText of the lines of pageLines
    // named by its column 0; nothing else of any line changes.
    void applyToWidgets();

    // The widget rows into the file (after a byte-order mark, CR LF ends),
    // the file's lines of other names kept after them. False, with "Save the
    // file failed" and tableChanged kept, when it could not be written.
    bool saveTable(const QString &path);
    // The language names of row 0 as "*Hex:" fields joined by ","; no mark,
    // no line end.
    void saveTableHeader(const QString &path);
    // headerRow from the file: "Name", "WriteAddr", "WordLength", the names,
    // then "Language" n for each language the file misses.
    void loadTableHeader(const QString &path);
    // headerRow and a new file of the default names (defaultLanguage,
    // Language1, ...), plain, without mark or line end.
    void setDefaultHeader(const QString &path);
    // The widget rows again from a CSV file of the table's form: a widget
    // with a line there takes the whole line. A file that cannot be opened
    // leaves the table as it was, with "Read fail,please check the path!".
    void importCsv(const QString &path);

    uint8_t backupCounters[backupPages];
    // The canvas widget selected when the window was opened.
    QString selectedWidgetName;
    QStringList headerRow;
    Ui::LanguageTextEditor *ui;
    int columnCount = tableColumns;
    bool tableChanged = false;

signals:
    void Update_to_MainWindow(QString msgStr);
    void LanguageTextEditor_close();

public slots:
    // Filled for the page currentPageIndex; msgStr is the line of the widget
    // opened for, whose row becomes current.
    void Update_from_MainWindow(QString msgStr);
    void on_pushButton_LoadCommand_clicked();
    void on_pushButton_SaveCommand_clicked();
    void on_tableWidget_cellChanged(int row, int column);
    // Header, default texts into the lines, the page table; then closed.
    void on_pushButton_ok_clicked();
    // Nothing written; the canvas shows the lines as they are; closed.
    void on_pushButton_Canncel_clicked();
    // A language cell: the widget drawn with that text on the canvas only.
    void on_tableWidget_cellClicked(int row, int column);

protected:
    // Every close emits LanguageTextEditor_close. Left by the title bar
    // after an edit: Yes writes as OK, No as Cancel; without an edit the
    // header and the default texts are written.
    void closeEvent(QCloseEvent *event) override;

private:
    void setTableStyle(QTableWidget *table, int columns, int rows);
    void setCellItem(QTableWidget *table, int row, int column, const QString &text, bool italic, bool bold,
                     bool editable);
    void fillRow(const QStringList &fields, int row, bool decodeTexts);
    QString cellText(int row, int column) const;
    // The header row's language names as they stand now (header labels of
    // the columns in use).
    QStringList headerLabels(int columns) const;
    // Header, default texts and (withTable) the page table written, the
    // main window told.
    void finish(bool withTable);
    QString tablePath() const;
    QString headerPath() const;

    // OK or Cancel has done what leaving asks; the close only tells.
    bool leaving = false;
};
