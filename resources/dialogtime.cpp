/*
 * Lets the user fix the date-time a build is stamped with, and hands that stamp out through
 * compileTimeStamp. The form's check box decides between the editor's value and the present time,
 * which is read anew at each call. Either language's texts are followed by placeTexts, since the
 * box's width depends on its caption. Every way of closing emits the signal that takes away the
 * main window's mask.
 */
#include "resources/dialogtime.h"

#include "platform/localtime.h"
#include "project/projectstate.h"
#include "resources/dialogtimeform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <algorithm>

DialogTime::DialogTime(QWidget *parent) : QDialog(parent), ui(new Ui::DialogTime)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setCurrentDateTime();
    placeTexts();
}

DialogTime::~DialogTime()
{
    delete ui;
}

void DialogTime::setCurrentDateTime()
{
    showDateTime(currentPageIndex >= 0 ? compileDateTime : localDateTime());
}

void DialogTime::showDateTime(const QDateTime &stamp)
{
    if (stamp.isValid()) ui->dateTimeEdit->setDateTime(stamp);
}

QDateTime DialogTime::compileTimeStamp() const
{
    return ui->checkBox_Time->isChecked() ? ui->dateTimeEdit->dateTime() : localDateTime();
}

void DialogTime::setEnglishTexts()
{
    setWindowTitle(QStringLiteral("File Timestamp"));
    ui->checkBox_Time->setText(QStringLiteral("Fixed Timestamp"));
    placeTexts();
}

void DialogTime::setChineseTexts()
{
    setWindowTitle(QStringLiteral("编译时间设定"));
    ui->checkBox_Time->setText(QStringLiteral("指定时间"));
    placeTexts();
}

void DialogTime::placeTexts()
{
    // The form's places: editor at x 20, 211 wide; box at x 260, 121 wide.
    constexpr int editorLeft = 20, editorWidth = 211, boxLeft = 260, boxWidth = 121, margin = 10, gap = 10;
    QCheckBox *box = ui->checkBox_Time;
    const int needed = std::max(boxWidth, box->sizeHint().width());
    // With a window 400 wide and a box needing 180, left is min(260, 400 - 10 - 180) = 210, and
    // the editor shrinks to min(211, 210 - 10 - 20) = 180.
    const int left = std::min(boxLeft, width() - margin - needed);
    box->setGeometry(left, box->y(), needed, box->height());
    QDateTimeEdit *editor = ui->dateTimeEdit;
    editor->setGeometry(editorLeft, editor->y(), std::min(editorWidth, left - gap - editorLeft), editor->height());
}

void DialogTime::reject()
{
    emit Background_mask_Close_Signal_list();
    QDialog::reject();
}

void DialogTime::on_pushButton_OK_clicked()
{
    // The close() below leads through closeEvent to reject, and both emit the signal again, so its
    // receiver must bear repeats.
    emit Background_mask_Close_Signal_list();
    close();
}

void DialogTime::closeEvent(QCloseEvent *event)
{
    emit Background_mask_Close_Signal_list();
    // Hides through reject(), so finished() is emitted whichever way it closes.
    QDialog::closeEvent(event);
    event->accept();
}
