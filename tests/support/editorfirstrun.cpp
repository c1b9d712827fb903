/*
 * Deletes the editor's settings file and sets the edition to Plantor.
 */
#include "support/editorfirstrun.h"

#include "foundation/edition.h"
#include "mainwindow/mainwindow.h"

#include <QFile>

void startEditorAfresh()
{
    QFile::remove(MainWindow::editorConfigPath());
    edition = Edition::Plantor;
}
