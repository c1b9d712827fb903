// Closing the main window: the question whether to save, and the crash marker.
#include "mainwindow/mainwindow.h"

#include "foundation/messagebox.h"
#include "foundation/prompts.h"
#include "project/autosave.h"
#include "project/projectstate.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace {

// Callers add the buttons and the escape button themselves. The text lands inside rich-text
// markup, so a literal < or & in it would have to be escaped first.
MessageBoxRequest closeQuestion(const QString &text)
{
    MessageBoxRequest request;
    request.title = MainWindow::tr("Message");
    request.text = QStringLiteral("<font color='blue'>") + text + QStringLiteral("</font>");
    request.textFormat = Qt::RichText;
    request.icon = QMessageBox::Question;
    return request;
}

} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Held until this function returns: Auto_save gives up while a hold exists, so no snapshot is
    // taken behind an open question or during the save.
    const AutoSaveHold hold;
    const bool projectOpen = currentPageIndex >= 0;
    if (!projectOpen || !saveState().asksToSave()) {
        // Nothing a save would keep: the plain question.
        MessageBoxRequest request = closeQuestion(tr("Do you want to quit?") + QStringLiteral("    "));
        request.buttons = {{QMessageBox::Yes, tr("Yes")}, {QMessageBox::No, tr("No")}};
        // Escape counts as No, so dismissing the box keeps the editor open.
        request.escapeButton = QMessageBox::No;
        if (prompts().messageBox(request) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    } else {
        MessageBoxRequest request = closeQuestion(tr("Save the current uiprj?"));
        // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
        request.buttons = {{QMessageBox::Save, tr("Save && Quit")},
                           {QMessageBox::Discard, tr("Quit")},
                           {QMessageBox::Cancel, tr("Cancel")}};
        // Enter loses nothing.
        request.defaultButton = QMessageBox::Cancel;
        request.escapeButton = QMessageBox::Cancel;
        const QMessageBox::StandardButton answer = prompts().messageBox(request);
        if (answer == QMessageBox::Save) {
            // A page that was not written would be lost with the marker: stay.
            if (!saveAll()) {
                showBlueMessage(tr("Not every file was saved: the editor stays open"), tr("Message"));
                event->ignore();
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            // Any answer but Save or Discard lands here and keeps the window open.
            event->ignore();
            return;
        }
    }
    event->accept();
    // Reached only when the window really closes, so each refused close above leaves the marker in
    // place. With no project open the marker is left alone.
    if (projectOpen && !backupFilePath.isEmpty() && QFileInfo(backupFilePath).isFile()) QFile::remove(backupFilePath);
}
