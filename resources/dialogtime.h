#pragma once
// The compile time-stamp dialog. While its box is ticked every build takes
// the date-time it shows instead of the present one. The settings file reader
// and writer and the build use its box and its editor through the form.

#include <QDateTime>
#include <QDialog>

class QCloseEvent;
namespace Ui {
class DialogTime;
} // namespace Ui

class DialogTime : public QDialog {
    Q_OBJECT

public:
    explicit DialogTime(QWidget *parent = nullptr);
    ~DialogTime() override;

    // The editor shows compileDateTime while a project is open, else the
    // present time; an invalid time stamp leaves the editor as it was.
    void setCurrentDateTime();
    // The editor shows stamp; an invalid stamp changes nothing.
    void showDateTime(const QDateTime &stamp);
    // The time stamp of a build: the editor's date-time while the box is
    // ticked, else the present local time.
    QDateTime compileTimeStamp() const;

    void setEnglishTexts();
    void setChineseTexts();

    // Escape removes the main window's mask as the OK button does.
    void reject() override;

    Ui::DialogTime *ui;

signals:
    void Background_mask_Close_Signal_list();

private slots:
    void on_pushButton_OK_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The check box as wide as its text, its right edge inside the window;
    // the date-time editor gives way where the box needs the room.
    void placeTexts();
};
