#pragma once
// The About box: the project's About picture (the older edition: its logo
// and three lines) above a Close button. Close, Escape and a close of the
// window hide it and ask once for the main window's mask to close.

#include "foundation/answeringdialog.h"

namespace Ui {
class DialogAbout;
} // namespace Ui

class DialogAbout : public AnsweringDialog {
    Q_OBJECT

public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

    // The button's text; the title stays "About".
    void setChineseTexts();
    void setEnglishTexts();

    Ui::DialogAbout *ui;

signals:
    void Background_mask_Close_Signal_about();

private slots:
    void on_pushButton_Close_clicked();

protected:
    // The only answer is the mask's close.
    void sendAnswer(const QString &) override;
};
