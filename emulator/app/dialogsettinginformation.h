#pragma once
// The read-only "Information" window: the settings compiled into the loaded
// image's configuration block, laid out like the editor's project settings.
// Every box is disabled and every edit read-only; closing only hides it.

#include <QDialog>

namespace Ui {
class Dialogsettinginformation;
}

class Dialogsettinginformation : public QDialog {
    Q_OBJECT

public:
    explicit Dialogsettinginformation(QWidget *parent = nullptr);
    ~Dialogsettinginformation() override;

    void DialogInfo_Clear_Setting();
    void retranslate();

public slots:
    void DialogInfo_Show_Setting();

private:
    Ui::Dialogsettinginformation *ui;
};
