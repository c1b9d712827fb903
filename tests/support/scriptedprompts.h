#pragma once
// A Prompts implementation for headless tests: records every question and
// answers from queues the test fills in advance. Installs itself on
// construction and restores the Qt prompts on destruction.

#include "foundation/prompts.h"
#include "logcapture.h"

#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Answers, consumed in order. A menu answer matches an action's data()
    // (never its visible text, which themes change); no match or an empty
    // queue dismisses the menu.
    QList<QVariant> menuAnswers;
    // open/save/directory answers ("" = cancelled); a several-files question
    // takes one answer, its lines the files.
    QStringList fileAnswers;
    QList<QColor> colorAnswers;                        // invalid colour = cancelled
    QList<QMessageBox::StandardButton> messageAnswers; // empty queue = escape button
    // With an empty queue, a box is answered with its default button (Enter)
    // instead; a box without one with its escape button.
    bool answerWithDefault = false;

    // What was asked.
    QVector<QStringList> menusShown;    // visible texts of each menu
    QList<QPointer<QMenu>> menuObjects; // each menu shown; null once it is gone
    // Called with each menu before it is answered (to look at its height or style).
    std::function<void(QMenu &)> inspectMenu;
    // Menus run for real (QMenu::exec) instead of from menuAnswers, for a
    // test that presses keys on them.
    bool realMenus = false;
    QStringList fileCaptions;
    QStringList fileDirs;    // the start folder of each file question
    QStringList fileFilters; // and its filter ("" for a folder question)
    QStringList colorTitles;
    QList<QColor> colorInitials; // the colour each colour question opened on
    QVector<MessageBoxRequest> messages;

    QAction *execMenu(QMenu &menu, const QPoint &pos) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    QColor chooseColor(const QColor &initial, QWidget *parent, const QString &title) override;
    QMessageBox::StandardButton messageBox(const MessageBoxRequest &request) override;

private:
    QString nextFile(const QString &caption, const QString &dir, const QString &filter);
};
