/*
 * Each override records what was asked before it answers, so a test fills the queues beforehand
 * and reads the records afterwards. The open, save and directory questions share one queue through
 * nextFile(), so their answers must be queued in the order the questions come up.
 */
#include "scriptedprompts.h"

#include <QAction>
#include <QMenu>

ScriptedPrompts::ScriptedPrompts()
{
    setPrompts(this);
}
ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(nullptr);
}

QAction *ScriptedPrompts::execMenu(QMenu &menu, const QPoint &pos)
{
    QStringList texts;
    const auto actions = menu.actions();
    for (QAction *a : actions)
        if (!a->isSeparator()) texts << a->text();
    menusShown.append(texts);
    menuObjects.append(QPointer<QMenu>(&menu));
    if (inspectMenu) inspectMenu(menu);
    // A menu run for real takes nothing from menuAnswers, so the queue stays as it was.
    if (realMenus) return menu.exec(pos);
    if (menuAnswers.isEmpty()) return nullptr;
    // Taken before the search, so an answer that matches no action is used up too and the next
    // menu gets the one after it.
    const QVariant answer = menuAnswers.takeFirst();
    for (QAction *a : actions)
        if (!a->isSeparator() && a->data().isValid() && a->data() == answer) return a;
    return nullptr;
}

QString ScriptedPrompts::nextFile(const QString &caption, const QString &dir, const QString &filter)
{
    fileCaptions << caption;
    fileDirs << dir;
    fileFilters << filter;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    return nextFile(caption, dir, filter);
}

QStringList ScriptedPrompts::openFileNames(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    // One queued answer "a.png\nb.png" gives two files; a cancelled question gives an empty list,
    // because empty parts are skipped.
    return nextFile(caption, dir, filter).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    return nextFile(caption, dir, filter);
}

QString ScriptedPrompts::existingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    return nextFile(caption, dir, QString());
}

QColor ScriptedPrompts::chooseColor(const QColor &initial, QWidget *, const QString &title)
{
    colorTitles << title;
    colorInitials << initial;
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
}

QMessageBox::StandardButton ScriptedPrompts::messageBox(const MessageBoxRequest &request)
{
    messages.append(request);
    if (!messageAnswers.isEmpty()) return messageAnswers.takeFirst();
    if (answerWithDefault && request.defaultButton != QMessageBox::NoButton) return request.defaultButton;
    return request.escapeButton;
}
