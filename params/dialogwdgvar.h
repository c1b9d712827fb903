#pragma once
// The write-address dialog ("WriteAddr Setting"): where the automatic write
// addresses of new widgets continue (nextWriteAddress) and whether pasted
// widgets take new ones (pasteAutoAddress). Every opening shows the stored
// values; OK stores the typed ones, Cancel, Escape and a close keep them.
// Every way out asks once for the main window's mask to close.

#include "foundation/answeringdialog.h"

#include <cstdint>

namespace Ui {
class DialogWdgVar;
} // namespace Ui

class DialogWdgVar : public AnsweringDialog {
    Q_OBJECT

public:
    explicit DialogWdgVar(QWidget *parent = nullptr);
    ~DialogWdgVar() override;

    void setChineseTexts();
    void setEnglishTexts();
    // The last user variable word OK accepts (the project's, by its Modbus setting).
    void setLastAddress(uint32_t address) { lastAddress = address; }

    Ui::DialogWdgVar *ui;

signals:
    void Background_mask_Close_Signal_wdgvar();

public slots:
    // The address as "0x" and at least four hex digits, the box as pasteAutoAddress.
    void VarAddr_Update_from_MainWindow(int addr);

private slots:
    // The text read as hex after its "x" (up to a "/", other characters
    // skipped); an address past the last user word shows a "Warning" and
    // keeps both values and the dialog open.
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    // The only answer is the mask's close.
    void sendAnswer(const QString &) override;

private:
    uint32_t lastAddress = 0x6FFF;
};
