/*
 * Guards sendAnswer with a flag that each showing clears.
 */
#include "foundation/answeringdialog.h"

void AnsweringDialog::reject()
{
    answerOnce(QString());
    QDialog::reject();
}

void AnsweringDialog::answerOnce(const QString &text)
{
    if (answered) return;
    // Set before sending, so a close that sendAnswer triggers cannot answer again.
    answered = true;
    sendAnswer(text);
}

void AnsweringDialog::showEvent(QShowEvent *event)
{
    answered = false;
    QDialog::showEvent(event);
}
