#pragma once
// Every modal question of the editor goes through this interface, so that
// tests can run headless with scripted answers.

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

struct MessageBoxRequest {
    QString title;
    QString text; // shown as given; rich text when textFormat says so
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString styleSheet;
    // Buttons in order; an empty caption keeps the standard one.
    QList<QPair<QMessageBox::StandardButton, QString>> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Result when the box is closed by Escape or the close button.
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QWidget *parent = nullptr;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Runs the menu at pos; the chosen action (its data() says which item) or null.
    virtual QAction *execMenu(QMenu &menu, const QPoint &pos) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // Several existing files picked at once; empty when cancelled.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // An invalid colour when the dialog was cancelled.
    virtual QColor chooseColor(const QColor &initial, QWidget *parent, const QString &title) = 0;
    virtual QMessageBox::StandardButton messageBox(const MessageBoxRequest &request) = 0;
};

// The Qt implementation: QMenu::exec, QFileDialog, QColorDialog (non-native), QMessageBox.
class QtPrompts : public Prompts {
public:
    QAction *execMenu(QMenu &menu, const QPoint &pos) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    QColor chooseColor(const QColor &initial, QWidget *parent, const QString &title) override;
    QMessageBox::StandardButton messageBox(const MessageBoxRequest &request) override;
};

// The implementation in force (QtPrompts unless one was installed).
Prompts &prompts();
// Installs p (not owned); null restores the Qt implementation.
void setPrompts(Prompts *p);

// Builds a menu action carrying its item in data().
QAction *addMenuItem(QMenu &menu, const QString &text, const QVariant &data);
