/*
 * Builds the About box in one of two layouts, chosen once in the constructor by isOlderEdition().
 * The Close button goes through reject(), and the answer the dialog gives through sendAnswer is a
 * signal without any content.
 */
#include "resources/dialogabout.h"

#include "foundation/edition.h"
#include "ui_dialogabout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Set on ui->frame, whose style sheet also reaches the widgets inside it, so the selectors style
// the button there.
const char *const buttonFrameStyle =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}QFrame{background: #ffffff;}";

// The older edition's top: the logo beside the program's name and two lines.
QFrame *olderEditionTop(QWidget *parent)
{
    // Owned by parent through Qt's object tree, as are the labels and layouts below.
    auto *top = new QFrame(parent);
    top->setObjectName(QStringLiteral("frame_top"));
    // With no selector the background applies to the labels inside as well.
    top->setStyleSheet(QStringLiteral("background: #F0F2F5;"));
    auto *row = new QHBoxLayout(top);
    auto *logo = new QLabel(top);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setPixmap(QPixmap(QStringLiteral(":/img/Icon48_48/logo.png")));
    row->addWidget(logo);
    auto *lines = new QVBoxLayout;
    const QStringList texts{QStringLiteral("Tervain V2.30"), QStringLiteral("www.serivox.local"),
                            QStringLiteral("Copyright (C) Serivox. All rights reserved.")};
    for (const QString &text : texts) {
        auto *line = new QLabel(text, top);
        QFont font = line->font();
        // The first text serves as the title, 14 pt bold; the others are 10 pt. It is recognised
        // by its value, so a repeated first text would be styled alike.
        font.setPointSize(text == texts.first() ? 14 : 10);
        font.setBold(text == texts.first());
        line->setFont(font);
        lines->addWidget(line);
    }
    // Stretch 1 gives the spare width to the texts and leaves the logo at its own size.
    row->addLayout(lines, 1);
    return top;
}

} // namespace

DialogAbout::DialogAbout(QWidget *parent) : AnsweringDialog(parent), ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (isOlderEdition()) {
        setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
        // The form's picture label gives way to the frame built in code.
        ui->label->hide();
        ui->gridLayout_2->addWidget(olderEditionTop(this), 0, 0);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        ui->label->setPixmap(QPixmap(QStringLiteral(":/img/Icon48_48/About.png")));
    }
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(568, 300);
    setStyleSheet(QStringLiteral("QDialog{background-color: #ffffff;border-radius: 4px;}"));
    ui->frame->setStyleSheet(QString::fromLatin1(buttonFrameStyle));
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::setEnglishTexts()
{
    ui->pushButton_Close->setText(QStringLiteral("Close"));
}

void DialogAbout::setChineseTexts()
{
    ui->pushButton_Close->setText(QStringLiteral("关闭"));
}

void DialogAbout::on_pushButton_Close_clicked()
{
    // Not close() or hide(): the button takes the same way out as Escape.
    reject();
}

// The answer text is ignored, since there is nothing to choose in this box.
void DialogAbout::sendAnswer(const QString &)
{
    emit Background_mask_Close_Signal_about();
}
