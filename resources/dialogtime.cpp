#include "resources/dialogtime.h"

#include "platform/localtime.h"
#include "project/projectstate.h"
#include "resources/dialogtimeform.h"

#include <QCloseEvent>

DialogTime::DialogTime(QWidget *parent) : QDialog(parent), ui(new Ui::DialogTime)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setCurrentDateTime();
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
}

void DialogTime::setChineseTexts()
{
    setWindowTitle(QStringLiteral("编译时间设定"));
    ui->checkBox_Time->setText(QStringLiteral("指定时间"));
}

void DialogTime::reject()
{
    emit Background_mask_Close_Signal_list();
    QDialog::reject();
}

void DialogTime::on_pushButton_OK_clicked()
{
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
