/*
 * Edits two shared values, nextWriteAddress and pasteAutoAddress, through one line edit and one
 * check box. The opening slot arms the answer and fills both controls; OK checks the address,
 * stores both values and closes, while Cancel leaves them untouched. The answer carries no data:
 * sendAnswer turns it into the signal that asks for the main window's mask to close, and the
 * result is read from the shared values.
 */
#include "params/dialogwdgvar.h"

#include "foundation/common/hextext.h"
#include "foundation/messagebox.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "ui_dialogwdgvar.h"

namespace {
const char *const buttonFrameStyle =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}QFrame{background: #ffffff;}";
} // namespace

DialogWdgVar::DialogWdgVar(QWidget *parent) : AnsweringDialog(parent), ui(new Ui::DialogWdgVar)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("WriteAddr Setting"));
    setStyleSheet(QStringLiteral("QDialog{background-color: #ffffff;border-radius: 4px;}"));
    ui->frame_2->setStyleSheet(QString::fromLatin1(buttonFrameStyle));
    ui->frame->setStyleSheet(QStringLiteral("QFrame{background:#F0F2F5;}QLineEdit{background: #ffffff;}"));
}

DialogWdgVar::~DialogWdgVar()
{
    delete ui;
}

void DialogWdgVar::setEnglishTexts()
{
    setWindowTitle(QStringLiteral("WriteAddr Setting"));
    ui->label_2->setText(QStringLiteral("Paste Auto Address: "));
    ui->label->setText(QStringLiteral("New WriteAddr:"));
    ui->pushButton_OK->setText(QStringLiteral("OK"));
    ui->pushButton_Cancel->setText(QStringLiteral("Cancel"));
}

void DialogWdgVar::setChineseTexts()
{
    setWindowTitle(QStringLiteral("变量地址自动分配地址"));
    ui->label_2->setText(QStringLiteral("控件拷贝自动分配地址: "));
    ui->label->setText(QStringLiteral("自动分配起始地址:"));
    ui->pushButton_OK->setText(QStringLiteral("确定"));
    ui->pushButton_Cancel->setText(QStringLiteral("取消"));
}

void DialogWdgVar::VarAddr_Update_from_MainWindow(int addr)
{
    expectAnswer();
    // Both controls are refilled at each opening, so text typed before a Cancel does not come
    // back. An address of 20480 shows as "0x5000".
    ui->lineEdit->setText(toHexText(uint32_t(addr), 4));
    ui->checkBox_AutoAddr->setChecked(pasteAutoAddress == 1);
}

void DialogWdgVar::on_pushButton_OK_clicked()
{
    const uint32_t address = uint32_t(hexTextToInt(ui->lineEdit->text()));
    // The unsigned cast turns a negative result into a huge number, so this one bound refuses it
    // too. The limit itself passes: with 0x6FFF, "0x6FFF" is stored and "0x7000" is refused.
    if (address > lastAddress) {
        showBlueMessage(tr("Write address is over the maximum") + QStringLiteral(" (") + toHexText(lastAddress, 4)
                            + QLatin1Char(')'),
                        tr("Warning"));
        return;
    }
    nextWriteAddress = address;
    pasteAutoAddress = ui->checkBox_AutoAddr->isChecked() ? 1 : 0;
    // Both values are stored before this, so a slot run by the signal already finds the new ones.
    answerOnce(QString());
    close();
}

void DialogWdgVar::on_pushButton_Cancel_clicked()
{
    reject();
}

void DialogWdgVar::sendAnswer(const QString &)
{
    emit Background_mask_Close_Signal_wdgvar();
}
