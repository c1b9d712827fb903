// Adding, deleting and cleaning pages from the page list's menu.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/uilanguage.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/damagedfiles.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "resources/languagetable.h"
#include "widgets/slottables.h"

#include <QFile>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Page numbers are four digits in every file name and history slot.
constexpr int pageNumberLimit = 10000;

// The text comes both bare, as RGBColor(0,0,0), and with a page number before it, as newPage
// builds it; the parser has to find the colour in either form.
QImage colourPage(const QString &colourText)
{
    QImage image(designWidth, designHeight, QImage::Format_ARGB32);
    image.fill(parseRgbColorText(colourText));
    return image;
}

// The files a page of that number may have left behind.
void removePageFiles(int page)
{
    const QString cfg = pageFilePath(projectDir, page);
    // A page made under this number again is no damaged file.
    forgetDamagedFile(cfg);
    QFile::remove(cfg);
    QFile::remove(cfg + QStringLiteral(".bak"));
    QFile::remove(cfg + QStringLiteral(".bak1"));
    // Snapshots are numbered from 1; a cursor of 0 stands for a page without one.
    for (int n = 1; n <= maxPageSnapshots; ++n) QFile::remove(pageSnapshotPath(page, n));
}

} // namespace

// The record takes the size in design units, before scaling; only the picture and the label follow
// the zoom.
void MainWindow::showBlankPage(const QImage &background)
{
    currentPageRecord.W = background.width();
    currentPageRecord.H = background.height();
    const QImage scaled = designImageToCanvas(background);
    ui->label_Show->setPixmap(QPixmap::fromImage(scaled));
    ui->label_Show->resize(scaled.size());
}

// Appends an empty black page and opens it. The page being left is saved first, while
// currentPageIndex and pageLines still describe it; only then are files, lines and labels cleared
// for the new number.
void MainWindow::newPage()
{
    const int n = pageModel->rowCount();
    if (n >= pageNumberLimit) {
        showBlueMessage(tr("Page id is over the maximum"), tr("Warning"));
        return;
    }
    // Pages count from 0, so the row count is the next free number: with 12 rows the new page is
    // "0012" and its text "0012_RGBColor(0,0,0)".
    const QString number = toZeroPaddedDecimal(n, 4);
    const QString text = number + QStringLiteral("_RGBColor(0,0,0)");
    pageModel->setItem(n, 0, new QStandardItem(number));
    pageModel->setItem(n, 1, new QStandardItem(text));
    // The page left behind keeps its design as a snapshot; the cursor names
    // it only once it is written (Save All copies what the cursor names),
    // and an unread page's empty lines are no design.
    if (currentPageIndex >= 0 && currentPageIndex < snapshotCursorCount
        && pageLinesMaySaveLogged(currentPageIndex, pageLines)) {
        // The cursor runs in a ring: 0 goes to 1, and maxPageSnapshots goes back to 1, overwriting
        // the oldest snapshot.
        uint8_t cursor = static_cast<uint8_t>(snapshotCursor[currentPageIndex] + 1);
        if (cursor > maxPageSnapshots) cursor = 1;
        const QString cell = pageModel->index(currentPageIndex, 0).data().toString();
        if (writePageFile(projectDir + QStringLiteral("Plugin/Page") + cell + QStringLiteral(".cfb")
                              + QString::number(cursor),
                          pageLines))
            snapshotCursor[currentPageIndex] = cursor;
    }
    // A deleted page of this number left its design: the new page starts empty.
    removePageFiles(n);
    // Goes with the removal above: the cursor must not name a snapshot that was just deleted.
    snapshotCursor[n] = 0;
    pageLines.clear();
    // Cleared before the labels are deleted, so nothing reached meanwhile can use a pointer to a
    // dead label; afterwards the canvas is current. The other page changes here keep the same
    // order.
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    currentWidgetLabel = ui->label_Show;
    currentPageIndex = n;
    currentPageRecord.pageEntryNumber = n;
    fillWidgetList(pageLines);
    currentPageRecord.pageColorText = text;
    currentPageRecord.pageImageName.clear();
    currentPageRecord.pageName = text;
    // Page 12 becomes "Page0012:" followed by the same colour text three times, each closed by a
    // semicolon.
    pageList << QStringLiteral("Page") + number + QLatin1Char(':') + text + QLatin1Char(';') + text + QLatin1Char(';')
                    + text + QLatin1Char(';');
    showBlankPage(colourPage(text));
    const QString path = pageFilePath(projectDir, n);
    if (!QFile::exists(path)) writePageFile(path, {});
    skipNextSnapshot = 1;
    loadPageFile(path);
    // The dialog may not have been made yet. Its entries are added in page order, which lets
    // deletePage remove one by its row.
    if (projectSettingDialog) projectSettingDialog->ui->comboBox_SPage->addItem(QStringLiteral("Page") + number);
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    ui->tableView_Page->setCurrentIndex(pageModel->index(n, 1));
    ui->tableView_Page->scrollTo(pageModel->index(n, 1));
}

// Resets the open page in memory and on the canvas, for cleaning as well as deleting. It writes no
// file and leaves the page list alone; the callers update the list afterwards.
void MainWindow::emptyCurrentPage()
{
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    pageModified = 1;
    currentWidgetLabel = ui->label_Show;
    pageLines.clear();
    fillWidgetList(pageLines);
    const QString black = QStringLiteral("RGBColor(0,0,0)");
    currentPageRecord.pageColorText = black;
    // A colour page has no picture: a colour text as picture name would be
    // looked for in Picture/ at every redraw.
    currentPageRecord.pageImageName.clear();
    currentPageRecord.pageName = black;
    // The slide area, the four neighbour pages and their return values are reset together, so an
    // emptied page keeps no link to another page.
    currentPageRecord.slideAreaTopY = currentPageRecord.slideAreaBottomY = 0;
    currentPageRecord.leftPage_returnValue = currentPageRecord.rightPage_returnValue = 0;
    currentPageRecord.topPage_returnValue = currentPageRecord.bottomPage_returnValue = 0;
    currentPageRecord.leftPage.clear();
    currentPageRecord.rightPage.clear();
    currentPageRecord.topPage.clear();
    currentPageRecord.bottomPage.clear();
    currentPageRecord.slideEffect = QStringLiteral("Disable");
    // This also sets the record's width and height back to the design size.
    showBlankPage(colourPage(currentPageRecord.pageColorText));
}

// Has to follow emptyCurrentPage, since the table, the list cell and the list entry are all
// written from the current page record.
void MainWindow::recordCleanedPage(int row)
{
    currentPageIndex = row;
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    pageModel->setItem(row, 1, new QStandardItem(currentPageRecord.pageName));
    updatePageListEntry(row);
}

void MainWindow::cleanPage()
{
    const QString question =
        isOlderEdition() ? tr("Do you want to clear the page?") : tr("Do you want to clean the page?");
    if (askBlueYesNo(question, tr("Message")) == QMessageBox::No) return;
    // Without a selected row the view reports -1, which is taken as page 0.
    const int row = qMax(0, ui->tableView_Page->currentIndex().row());
    emptyCurrentPage();
    recordCleanedPage(row);
}

// Removes the last page and opens the one before it. The page's files stay on disk; newPage and
// clonePage remove them when the number is used again.
void MainWindow::deletePage()
{
    if (askBlueYesNo(tr("Do you want to delete the page?"), tr("Message")) == QMessageBox::No) return;
    const int row = ui->tableView_Page->currentIndex().row();
    // Only the last page, never page 0: refused, the page stays as it is.
    if (pageList.isEmpty() || row <= 0 || splitPageListEntry(pageList.last()).pageNumber != row) return;
    emptyCurrentPage();
    pageList.removeLast();
    if (projectSettingDialog) projectSettingDialog->ui->comboBox_SPage->removeItem(row);
    // Clearing the model drops its columns and headers as well as the rows, so all of them are set
    // up again from pageList.
    pageModel->clear();
    pageModel->setColumnCount(2);
    pageModel->setHeaderData(0, Qt::Horizontal, pageListHeaderLabels.label(QStringLiteral("Page"), languageIndex));
    pageModel->setHeaderData(1, Qt::Horizontal, pageListHeaderLabels.label(QStringLiteral("Name"), languageIndex));
    for (int i = 0; i < pageList.size(); ++i) {
        appendLog(pageList.at(i));
        const PageListEntryRecord entry = splitPageListEntry(pageList.at(i));
        pageModel->setItem(i, 0, new QStandardItem(toZeroPaddedDecimal(entry.pageNumber, 4)));
        pageModel->setItem(i, 1, new QStandardItem(entry.pageName));
    }
    ui->tableView_Page->setModel(pageModel);
    ui->tableView_Page->viewport()->update();
    ui->tableView_Page->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView_Page->setColumnWidth(0, pageColumnWidth);
    ui->tableView_Page->setColumnWidth(1, pageNameColumnWidth);
    // Uses the old index, so it has to come before the index moves to the previous page.
    if (currentPageIndex >= 0 && currentPageIndex < snapshotCursorCount) snapshotCursor[currentPageIndex] = 0;
    // The row was checked to be above 0, so this can't go below page 0.
    currentPageIndex = row - 1;
    appendLog(QStringLiteral("Clone Page_View_ID: ") + QString::number(currentPageIndex));
    pageLines.clear();
    // Fills the current record first, because the background and the choice of page file below are
    // taken from it.
    applyPageListEntry(pageList.at(currentPageIndex));
    const QImage background = pageBackgroundImage();
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    currentWidgetLabel = ui->label_Show;
    showPageFile(chosenPageFile(currentPageRecord.pageEntryNumber, false), background);
    selectWidgetRow(QStringLiteral("Page"));
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
}

// Appends a copy of the current page and opens it. The source's lines stay in pageLines until the
// new file is written; only the canvas labels are deleted before that.
void MainWindow::clonePage()
{
    const int source = currentPageIndex;
    if (source < 0 || source >= pageList.size() || source >= snapshotCursorCount) return;
    const int n = pageModel->rowCount();
    if (n >= pageNumberLimit) {
        showBlueMessage(tr("Page id is over the maximum"), tr("Warning"));
        return;
    }
    // The source page gets a snapshot of its present lines, numbered in the same ring as in
    // newPage.
    uint8_t cursor = static_cast<uint8_t>(snapshotCursor[source] + 1);
    if (cursor > maxPageSnapshots) cursor = 1;
    snapshotCursor[source] = cursor;
    writePageFile(pageSnapshotPath(source, cursor), pageLines);

    // Reloads the record from the source's list entry, so the new entry is built from the listed
    // properties.
    applyPageListEntry(pageList.at(source));
    // Only a check: the new page names the same picture.
    if (!currentPageRecord.pageImageName.isEmpty()) pageBackgroundImage();
    const QString number = toZeroPaddedDecimal(n, 4);
    pageModel->setItem(n, 0, new QStandardItem(number));
    pageModel->setItem(n, 1, new QStandardItem(currentPageRecord.pageName));
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    currentWidgetLabel = ui->label_Show;
    pageList << buildPageListEntry(n, currentPageRecord);

    // Must come before the write below, which it would otherwise delete.
    removePageFiles(n);
    const QString path = pageFilePath(projectDir, n);
    writePageFile(path, pageLines);
    const QString sourceTable = languageTablePath(projectDir, source);
    const QString table = languageTablePath(projectDir, n);
    // A table left under the new number belongs to an earlier page.
    if (QFile::exists(sourceTable)) copyPageTable(sourceTable, table);
    else QFile::remove(table);

    currentPageIndex = n;
    currentPageRecord.pageEntryNumber = n;
    // Rebuilds the labels from the copied file, after the index and the record already name the
    // new page.
    loadPageFile(path);
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    appendLog(QStringLiteral("Clone Page_View_ID: ") + QString::number(n));
    skipNextSnapshot = 0;
    snapshotCursor[n] = 0;
    if (projectSettingDialog) projectSettingDialog->ui->comboBox_SPage->addItem(QStringLiteral("Page") + number);
    ui->tableView_Page->setCurrentIndex(pageModel->index(n, 1));
    ui->tableView_Page->scrollTo(pageModel->index(n, 1));
}
