// A page file onto the canvas: its lines, the page record, the widget list
// and one label per widget.
#include "mainwindow/mainwindow.h"

#include "foundation/filenames.h"
#include "foundation/log.h"
#include "foundation/lookupscope.h"
#include "foundation/messagebox.h"
#include "foundation/pictures.h"
#include "mainwindow/editorstate.h"
#include "pageops/pagenames.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/pagefile.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"
#include "widgets/linememo.h"
#include "widgets/slottables.h"

#include <QFileInfo>

namespace {

// The icon files the page's widgets show: their single pictures and the
// first of a run, decoded together before the widgets are made.
QStringList shownIconFiles(const QStringList &lines)
{
    QStringList paths;
    const QString folder = projectDir + QStringLiteral("Icon/");
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        if (!kind || !kind->functions || !kind->functions->pictureUse) continue;
        const PictureUse use = kind->functions->pictureUse(line);
        QStringList names = use.singles;
        if (use.hasRange) names << use.firstIcon;
        for (const QString &name : qAsConst(names)) {
            const QString path = findFileInFolder(folder, name);
            if (!path.isEmpty()) paths << path;
        }
    }
    return paths;
}

} // namespace

void MainWindow::loadPageFile(const QString &path, const std::function<void()> &widgetsMade, bool overShownPage)
{
    // The page's widgets look up the same pictures and fonts many times.
    const LookupScope once(LookupScope::AlsoPictures);
    const QStringList shown = overShownPage ? pageLines : QStringList();
    QStringList newLines; // over a shown design: the lines it did not hold
    const int check = checkProjectContainer(supplierKey, path);
    appendLog(QStringLiteral("cfg crc_ok = ") + QString::number(check));
    const QString ownFile = pageFilePath(projectDir, currentPageRecord.pageEntryNumber);
    bool unread = false;
    FileDamage damage;
    if (check == ContainerBad) {
        damage = failedContainerDamage();
        pageLines.clear();
        unread = true;
    } else if (check == ContainerGood) {
        pageLines = readProjectContainer(path);
        newLines = shareStorageOfEqualLines(pageLines, shown);
        for (const QString &line : qAsConst(pageLines)) appendLog(line);
        damage = pageEntriesDamage(&pageLines);
    } else if (sameFile(path, ownFile) && !QFileInfo::exists(path)) {
        // The page was never saved: it is empty, and no read failed.
        pageLines.clear();
    } else {
        QByteArray bytes;
        if (!readProjectFileBytes(path, &bytes)) {
            appendLog(QStringLiteral("Can't open this file: ") + path);
            // The canvas was emptied for this page: show it empty, and keep
            // the saves from writing that emptiness over its design.
            unreadPageNumber = currentPageRecord.pageEntryNumber;
            pageLines.clear();
            if (overShownPage) deleteAllCanvasWidgets();
            skipNextSnapshot = 1;
            fillWidgetList(pageLines);
            if (widgetsMade) widgetsMade();
            return;
        }
        pageLines = gatherPageEntries(splitProjectTextLines(decodeProjectText(bytes)));
        newLines = shareStorageOfEqualLines(pageLines, shown);
        damage = pageEntriesDamage(&pageLines);
    }
    if (unread) unreadPageNumber = currentPageRecord.pageEntryNumber;
    else if (unreadPageNumber == currentPageRecord.pageEntryNumber) unreadPageNumber = -1;

    resetPageRecord();
    fillWidgetList(pageLines);
    if (checkPageWidgetNames(pageLines)) {
        appendLog(QStringLiteral("Error in ") + path);
        // The list must not offer rows of removed entries.
        skipNextSnapshot = 1;
        fillWidgetList(pageLines);
    }
    // Over a shown design mostly the new lines want labels.
    const QStringList toMake = overShownPage ? newLines : pageLines;
    decodePicturesAhead(shownIconFiles(toMake));
    RestoreOptions options;
    options.rebuildTextLines = true;
    options.refreshStaticTexts = true;
    options.keepShownLabels = overShownPage;
    options.labelsToMake = toMake.size();
    restoreAllWidgets(options);
    if (widgetsMade) widgetsMade();
    for (const QString &line : qAsConst(pageLines))
        if (line.startsWith(QLatin1String("Page:"))) {
            pageRecordFromPageLine(line);
            fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
        }
    // The page's own file is guarded: what the page holds now is what was
    // kept of it. A damaged snapshot or backup record is only named.
    if (damage.damaged()) reportDamagedFile(path, damage, pageLines, sameFile(path, ownFile));
}
