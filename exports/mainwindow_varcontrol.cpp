/*
 * Converts each page of the project for variable control, replacing the page file with its
 * converted lines and writing the page's table of address and value lists beside it. The
 * conversion itself works on lines in memory; this code reads, saves and reports. An unreadable
 * page is logged and skipped, and the run goes on with the next one.
 */
#include "exports/exportstate.h"
#include "exports/varcontrol.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/autosave.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "resources/dialogtime.h"
#include "resources/dialogtimeform.h"

#include <QDir>

void MainWindow::exportVariableControl()
{
    // An auto-save in one of the run's boxes would write the shown page's
    // old lines over its converted file.
    const AutoSaveHold hold;
    // Stays true until the last line of the method, so a return added in between would leave later
    // settings saves with the conversion's version.
    variableControlConversionActive = true;
    const QStringList pages = pageNameList();
    if (pages.isEmpty()) {
        showBlueMessage(tr("There aren't any page to bin!"), tr("Warning"));
    } else {
        for (const QString &page : pages) {
            const QString pageFile = projectDir + QStringLiteral("Plugin/") + page + QStringLiteral(".cfg");
            // A page file always holds its page line: no lines is no file to convert.
            const QStringList lines = readProjectTextFile(pageFile);
            if (lines.isEmpty()) {
                appendLog(page + QStringLiteral(".cfg could not be read: it is not converted"));
                continue;
            }
            const VariableControlPage converted = convertVariableControlPage(lines);
            for (const QString &note : converted.notes) appendLog(note);
            // The settings are saved while the flag is still true, once per converted page, and
            // the time checkbox is passed as null when its dialog does not exist.
            if (projectSettingDialog)
                writeProjectIni(projectFilePath, *projectSettingDialog,
                                dialogTime ? dialogTime->ui->checkBox_Time : nullptr, variableControlConversionActive);
            for (const char *folder : {"Plugin", "Variablecontrol"})
                if (!dirExists(projectDir + QLatin1String(folder))) QDir(projectDir).mkdir(QLatin1String(folder));
            // This overwrites the page file that was read above, so a second run starts from
            // converted lines.
            writeVariableControlFile(pageFile, converted.lines);
            writeVariableControlFile(projectDir + QStringLiteral("Variablecontrol/") + page + QStringLiteral(".txt"),
                                     converted.table);
        }
        showBlueMessage(tr("The conversion is complete!"), tr("Note"));
    }
    variableControlConversionActive = false;
}
