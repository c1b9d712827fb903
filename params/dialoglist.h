#pragma once
// The control-mode list dialog: one control-mode item of an encoder as a
// table of named values, one layout per mode ("Mode1" to "Mode4"). The main
// window sends the item key (widget name, "-", item index) with ":" and the
// item (encoder.h); OK answers the key, ":" and the edited item (or ":NULL"
// for a cleared table), every other way out answers "". Each way out
// answers once and then asks for the mask to close.
//
// The edit rules and menus follow the mode chooser; OK follows the
// controlMode cell, which is read-only, and first applies the rule of every
// cell of the table's own mode, so that the answer, read back, fills the
// table it came from and builds as it shows. Every cell has the rule of its
// field: addresses and values as normalizeHexCell gives them; minValue
// -32768..32766, maxValue minValue + 1..32767 and adjStep -32768..32767 in
// decimal (no number: 0); the double-click gap and the long-press duration
// 0..255. The word cells are read up to a "," or ";", as the item's reader
// would: a report switch "Enable" (that word in any case) or "Disable"; the
// loop the same or empty; the gradation "+" or anything else "-"; a page
// "Page" and its number as the build reads it (four digits at least), or
// empty for none. No cell keeps a "," or ";" that would shift the fields.

#include "foundation/answeringdialog.h"

#include <QModelIndex>
#include <QString>

class QStandardItemModel;
namespace Ui {
class DialogList;
} // namespace Ui

class DialogList : public AnsweringDialog {
    Q_OBJECT

public:
    explicit DialogList(QWidget *parent = nullptr);
    ~DialogList() override;

    void setChineseTexts();
    void setEnglishTexts();

    // The menus at the mouse pointer; "" when dismissed. The page menu lists
    // "Page0000" to the last page of dialogListPageCount; with no page it
    // shows nothing.
    static QString chooseEnableDisable();
    static QString chooseGradation();
    static QString choosePageName();

    // An address or value cell: "" -> "0xFFFF"; "0x"/"0X" and a hex number
    // (that fits 32 signed bits, else 0) -> "0x" and four digits, a value
    // past 0xFFFF held at 0xFFFF; anything else "0x0000".
    static QString normalizeHexCell(const QString &text);

    // The item's table, headed by its mode's labels.
    void fillMode1Table(const QString &item);
    void fillMode2Table(const QString &item);
    void fillMode3Table(const QString &item);
    void fillMode4Table(const QString &item);

    Ui::DialogList *ui;
    QStandardItemModel *listModel = nullptr;
    QString itemKey;
    static constexpr int nameColumnWidth = 205;
    static constexpr int dataColumnWidth = 105;

signals:
    void List_Update_to_MainWindow(QString msgStr);
    void Background_mask_Close_Signal_list();

public slots:
    // A request "encoder..." key ":" item; others are ignored.
    void List_Update_from_MainWindow(QString msgStr);
    // The rule of the edited cell's row, by the mode chooser.
    void Para_TabelView_Edit_End();

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cel_clicked();
    void on_pushButton_New_clicked();
    void on_pushButton_Clear_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);

protected:
    void sendAnswer(const QString &text) override;

private:
    void showNoModeMessage();
    void putRows(int mode, const QList<QPair<QString, QString>> &rows);
    void attachModel();
    QString cell(int row) const;
    void setCell(int row, const QString &text);
    // The rule of the row's field in that mode's layout (1 to 4).
    void applyCellRule(int mode, int row);
};
