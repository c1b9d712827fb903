#pragma once
// The static text editor: the project's Constant_text.csv as a table of
// numbered constants with a text, a colour and a font per language. Rows 0
// and 1 are its headings; data rows begin at row 2, and one always stays.
// Column 0 holds the number, language k the columns 1 + 3k (text), 2 + 3k
// (colour) and 3 + 3k (font); 97 columns make room for 32 languages, of
// which the first columnCount are shown.
//
// Application-modal; made once by the main window, shown many times, and
// every opening reloads the file.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QTableWidget;
class QTableWidgetItem;
namespace Ui {
class Constanttextedit;
} // namespace Ui

class Constanttextedit : public QDialog {
    Q_OBJECT

public:
    // The table's columns, all languages included.
    static constexpr int tableColumns = 97;

    explicit Constanttextedit(QWidget *parent = nullptr);
    ~Constanttextedit() override;

    // The first columns (1 + 3 x languages, kept within 4..97) shown, the
    // others hidden with their cells; up to two languages stretch, more are
    // 200 px each.
    void showLanguageColumns(int columns);
    // The table from the file (the remaining data row overwritten by the
    // first line). A file that cannot be read gives the table of one default
    // row and "Read fail,please check the path!"; an empty file the default
    // row. With no project open the default table, nothing read.
    void loadConstantTextCsv(const QString &path);
    // The data rows into the file: a byte-order mark, then per row the number
    // and per shown language the text as a "*Hex:" field, the colour as shown
    // and the font's id ("0" for none), CR LF after each. False, with "Save
    // the file failed" and the file as it was, when it cannot be written.
    bool saveConstantTextCsv(const QString &path);
    // The button texts of the interface language.
    void setChineseTexts();
    void setEnglishTexts();
    // The table from scratch: headings and dataRows default rows (number 1,
    // "Statictext_1", "0X000000", the first font), all their cells editable.
    void initTable(int dataRows, int columns);

    Ui::Constanttextedit *ui;
    int columnCount = tableColumns;
    // A cell changed since the table was last saved, loaded or left.
    bool tableChanged = false;

signals:
    void ConstanttextEditor_close();
    // A text cell of a data row clicked: its text, the language's colour
    // (0xRRGGBB) and font id (0 for none), the row's number.
    void Preview_to_MainWindow(QString show_str, int fColor, int fontID, int ID);
    void Update_to_MainWindow(QString msgStr);

public slots:
    void constant_Preview(int row, int col);
    // Double click: the colour dialog on a colour cell, the font menu on a
    // font cell (data rows only).
    void show_prodcut_sets(int row, int col);
    void onTableItemChanged(QTableWidgetItem *item);
    // A row after the last one, numbered one higher (a project open).
    void on_pushButton_add_clicked();
    // The current row when it is a data row after the first.
    void on_pushButton_del_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_Canncel_clicked();
    // Escape closes as the title bar does, so the main window hears of it.
    void reject() override;

protected:
    // With a project open: the close signal, the question when the table
    // changed, the update signal. Never refused.
    void closeEvent(QCloseEvent *event) override;

private:
    void setTableStyle(QTableWidget *table, int columns, int rows);
    void setCellItem(QTableWidget *table, int row, int column, const QString &text, bool italic, bool bold,
                     bool editable);
    // The font menu at the pointer: the chosen font file, "" when dismissed
    // or when the folder holds none.
    QString showFontMenu();
    void addRowFromFields(const QStringList &fields, int row, const QStringList &fonts);
    QString cellText(int row, int column) const;
};
