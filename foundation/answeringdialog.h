#pragma once
// A dialog that answers once each time it is asked: whichever way it closes
// (its buttons, Escape, the window frame's close) the first answer wins, and
// the others of that showing are dropped. Cancel, Escape and the frame's
// close answer "".

#include <QDialog>
#include <QString>

class AnsweringDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void reject() override;

protected:
    // The answer, unless this showing or request gave one already.
    void answerOnce(const QString &text);
    // A new request may be answered again.
    void expectAnswer() { answered = false; }
    void showEvent(QShowEvent *event) override;
    // What an answer sends: the reply and the mask's close.
    virtual void sendAnswer(const QString &text) = 0;

private:
    bool answered = false;
};
