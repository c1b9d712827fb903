// Double-click editing of the parameter table, the end of in-place editing,
// the page apply and the apply dispatcher. What a row opens is the data of
// its field table (the page's: params/roweditors.cpp); how a kind takes the
// table back is its registry row.
#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/filenames.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/paratable.h"
#include "foundation/pictures.h"
#include "foundation/prompts.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/zoom.h"
#include "params/choicemenu.h"
#include "params/optionmenus.h"
#include "params/paracelldelegate.h"
#include "params/paraedit.h"
#include "params/paramstate.h"
#include "params/roweditors.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "resources/languagetexteditor.h"
#include "widgets/kinds.h"

#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <optional>

namespace {

const QString canvasName = QStringLiteral("label_Show");

bool pageIsCurrent()
{
    return currentWidgetLabel && currentWidgetLabel->objectName() == canvasName;
}

// The registry row of the current widget; null for the page and for no kind.
const WidgetKind *currentKind()
{
    if (!currentWidgetLabel || pageIsCurrent()) return nullptr;
    const WidgetKind *kind = kindOfName(currentWidgetLabel->objectName());
    return kind && kind->functions ? kind : nullptr;
}

QString currentFieldText(const char *key)
{
    const WidgetKind *kind = currentKind();
    if (!kind || !kind->functions->editFieldText || !key) return QString();
    return kind->functions->editFieldText(key);
}

int16_t sideOf(int pixels)
{
    return static_cast<int16_t>(std::min(pixels, 0x7FFF));
}

QString outsideFolderMessage(const QString &folder)
{
    if (languageIndex == 1)
        return QStringLiteral("请从工程的 ") + folder + QStringLiteral(" 文件夹中选择文件，未作更改。");
    return QStringLiteral("Pick the file from the project's ") + folder
           + QStringLiteral(" folder; nothing was changed.");
}

// A non-empty value into the row, then the table applied; false for none.
bool writeAndApply(MainWindow &window, int row, const QString &value)
{
    if (value.isEmpty()) return false;
    putParaCell(row, value);
    window.applyEditedRow();
    return true;
}

// The page's picture row: the chosen picture drawn at once; its page line
// follows at the edit end.
bool editPagePicture(MainWindow &window, int row)
{
    const std::optional<QString> name = window.chooseNumberedImageFile(
        QStringLiteral("Picture"), MainWindow::tr(pictureTitle), MainWindow::tr(pictureFilter));
    if (!name) return false;
    // After an index error the name is empty: a colour background.
    putParaCell(row, *name);
    currentPageRecord.pageImageName = *name;
    updatePageListEntry(currentPageIndex);
    window.drawPageBackground();
    return true;
}

// What the page chooser's last entry answers: no page (a page's name is
// never blank).
const QString noPageAnswer = QStringLiteral(" ");

// A page row: one of the pages, or the last entry, which clears the row. A
// dismissed menu leaves the row as it was, and no typing follows it, so the
// clearing has an entry of its own.
bool editPageRow(MainWindow &window, int row)
{
    const QStringList pages = window.pageNameList();
    if (pages.isEmpty()) return false;
    QVector<ChoiceItem> items = choiceItems(pages);
    items << ChoiceItem{MainWindow::tr("No page"), noPageAnswer};
    const QString chosen = runChoiceMenu(items);
    if (chosen.isEmpty()) return false;
    putParaCell(row, chosen == noPageAnswer ? QString() : fileNameOfPath(chosen));
    window.applyEditedRow();
    return true;
}

// False when its menu or chooser gave no value.
bool runCellEditor(MainWindow &window, const CellEditorSpec &e, int row)
{
    switch (e.editor) {
    case CellEditor::None: return false;
    case CellEditor::Option: {
        if (!e.emptyingChoice) return window.editWithOptionMenu(e.menu, row);
        const QString chosen = runChoiceMenu(optionMenuItems(e.menu));
        if (chosen == QLatin1String(e.emptyingChoice)) putParaCell(e.emptiedRow, QString());
        return writeAndApply(window, row, chosen);
    }
    case CellEditor::Alignment: return window.editWithOptionMenu(OptionMenu::Alignment, row, e.count);
    case CellEditor::Font: {
        const QString font = window.chooseFont();
        if (font.isEmpty()) return false;
        // A refused font leaves the cell and the line as they were.
        if (e.gbkFontOnly && readFontBinInfo(leadingTwoDigitNumber(font)).encoding != FontGbk) {
            showBlueMessage(MainWindow::tr("这不是GBK字库"), MainWindow::tr("Warning"));
            break;
        }
        return writeAndApply(window, row, font);
    }
    case CellEditor::ConstantText: return writeAndApply(window, row, window.chooseConstantText());
    case CellEditor::ImageFormat: return writeAndApply(window, row, window.chooseImageFormat());
    case CellEditor::Page: return editPageRow(window, row);
    case CellEditor::ColorHex:
        return writeAndApply(window, row, window.chooseColorHex(QString::fromUtf8(e.title), row));
    case CellEditor::NumberedImage: {
        const char *filter = e.filterSwitched && e.filterSwitched() ? e.switchedFilter : e.filter;
        const std::optional<QString> name = window.chooseNumberedImageFile(
            QString::fromUtf8(e.folder), MainWindow::tr(e.title), MainWindow::tr(filter));
        if (!name) return false;
        // A refused order re-applies the unchanged table; an index error's
        // empty name empties the row.
        if (e.end == IconEnd::None || checkIconIdOrder(*name, currentFieldText(e.otherEndKey), e.end))
            putParaCell(row, *name);
        window.applyEditedRow();
        break;
    }
    case CellEditor::LanguageText:
        if (const WidgetKind *kind = currentKind())
            if (kind->functions->editRecordLine) window.openLanguageTextEditor(kind->functions->editRecordLine());
        break;
    case CellEditor::PagePicture: return editPagePicture(window, row);
    case CellEditor::Adjustment: window.openAdjustmentDialog(e); break;
    case CellEditor::ControlModeList: window.openControlModeList(row); break;
    case CellEditor::Shut: break;
    case CellEditor::PageColour: {
        const QString colour = window.chooseColorText();
        if (colour.isEmpty()) return false;
        putParaCell(row, colour);
        window.Para_TabelView_Edit_End();
        break;
    }
    }
    return true;
}

// The frame mode of the apply's redraw.
int applyFrameMode(ApplyFrame frame, const WidgetCommon &record)
{
    switch (frame) {
    case ApplyFrame::Selected: return 1;
    case ApplyFrame::LockState: return record.lock;
    case ApplyFrame::None: return 0;
    }
    return 1;
}

// The redraw step of the apply.
void redrawAfterApply(const WidgetKind &kind, QLabel *label)
{
    const KindFunctions &f = *kind.functions;
    const ApplyRules &rules = kind.apply;
    if (rules.preview == PreviewRule::None || !f.preview) return;
    WidgetCommon &record = f.editHead();
    const int16_t typedW = record.W, typedH = record.H;
    const Preview shown = f.preview(PreviewAsk{rules.preview, PreviewPurpose::Apply});
    // Only a kind that takes the preview's size, or keeps what its painter
    // set, changes the typed one.
    if (!rules.paintedSizeStays) {
        record.W = typedW;
        record.H = typedH;
    }
    if (!shown.drawn) {
        if (rules.textWithoutPreview != ApplyText::None && label) {
            label->clear();
            label->setText(rules.textWithoutPreview == ApplyText::Name ? record.name : record.objectName);
        }
        return;
    }
    if (shown.image.width() <= 0) return;
    if (rules.setsSize && !shown.placeholder) {
        record.W = sideOf(shown.image.width());
        record.H = sideOf(shown.image.height());
    }
    const QImage scaled = designImageToCanvas(shown.image);
    if (scaled.isNull() || !label) return;
    const QImage framed = drawSelectionFrame(scaled, applyFrameMode(rules.frame, record));
    label->setPixmap(QPixmap::fromImage(framed));
    label->resize(framed.size());
}

} // namespace

// --- Common cell editors ----------------------------------------------------

bool MainWindow::editWithOptionMenu(OptionMenu menu, int row, int count)
{
    QString chosen;
    if (menu == OptionMenu::Alignment) {
        chosen = chooseAlignment(count);
    } else if (menu == OptionMenu::Channel) {
        const int channel = chooseChannel();
        if (channel >= 0) chosen = toDecimalText(channel);
    } else {
        chosen = runChoiceMenu(optionMenuItems(menu));
    }
    if (chosen.isEmpty()) return false;
    writeAndApply(*this, row, chosen);
    return true;
}

std::optional<QString> MainWindow::chooseNumberedImageFile(const QString &folder, const QString &title,
                                                           const QString &filter)
{
    const QString dir = projectDir + folder;
    const QString path = prompts().openFileName(this, title, dir, filter);
    if (path.isEmpty()) return std::nullopt;
    const QString name = fileNameOfPath(path);
    if (leadingFourDigitNumber(name) < 0) {
        appendLog(name + QStringLiteral(" index error!"));
        return QString();
    }
    // The name is all that is kept: a file elsewhere would be missed later.
    if (!isSafeRecordName(name)) {
        showBlueMessage(unsafeRecordNameMessage(), tr("Message"));
        return std::nullopt;
    }
    if (findFileInFolder(dir, name).isEmpty()) {
        showBlueMessage(outsideFolderMessage(folder), tr("Message"));
        return std::nullopt;
    }
    return name;
}

QString MainWindow::chooseColorText()
{
    const QColor colour = prompts().chooseColor(parseRgbColorText(currentPageRecord.pageColorText), this,
                                                QStringLiteral("Select Page Color"));
    if (!colour.isValid()) return QString();
    return QStringLiteral("RGBColor(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString MainWindow::chooseColorHex(const QString &title, int row)
{
    const QColor initial = rgb888ToColor(static_cast<uint32_t>(hexTextToInt(paraCellText(row))));
    const QColor colour = prompts().chooseColor(initial, this, title);
    if (!colour.isValid()) return QString();
    return toHexText(colorToRgb888(colour), 6);
}

bool checkIconIdOrder(const QString &chosen, const QString &otherEnd, IconEnd end)
{
    if (end == IconEnd::None || otherEnd.isEmpty()) return true;
    const int n = leadingFourDigitNumber(chosen);
    const int m = leadingFourDigitNumber(otherEnd);
    const bool accepted = end == IconEnd::First ? n < m : n > m;
    if (!accepted)
        showBlueMessage(MainWindow::tr("The lastIcon ID must be larger than the firstIcon ID."),
                        MainWindow::tr("Message"));
    return accepted;
}

void MainWindow::openLanguageTextEditor(const QString &line)
{
    languageCount = settingsFieldNumber(projectSettingDialog->ui->lineEdit_LangueNum->text());
    // The editor has its table filled when the signal returns.
    emit Update_to_DialogLanguage(line);
    ui->tableView_Page->setEnabled(false);
    if (!languageTextEditor) return;
    languageTextEditor->selectedWidgetName = currentWidgetLabel ? currentWidgetLabel->objectName() : QString();
    languageTextEditor->show();
    languageTextEditor->raise();
    languageTextEditor->activateWindow();
}

void MainWindow::applyEditedRow()
{
    if (pageIsCurrent()) applyTableValue(QStringLiteral("Page"), pageLines);
    else applyParaTableEdit();
}

// --- Entry ------------------------------------------------------------------

void MainWindow::on_tableView_Para_doubleClicked(const QModelIndex &)
{
    if (editorBusy == 1) return;
    if (currentPageIndex < 0) return;
    leaveCreationMode();
    const int row = ui->tableView_Para->currentIndex().row();
    appendLog(QStringLiteral("double row=") + QString::number(row));
    paraScrollPosition = ui->tableView_Para->verticalScrollBar()->value();
    if (currentWidgetLabel) {
        pageModified = 1;
        editedParaRow = row;
        const QString name = currentWidgetLabel->objectName();
        appendLog(QStringLiteral("child_Name: ") + name);
        if (name == canvasName) appendLog(QStringLiteral("label_Show row=") + QString::number(row));
        // Rows another object left on the table (an add action makes the page
        // current without a refill) are neither chosen into nor typed into.
        if (paraRowsAreCurrent()) {
            const CellEditorSpec *editor = cellEditorOfRow(name, row);
            // The view opens its text editor once this slot returns, on a
            // row without a menu or chooser only: one dismissed (Escape)
            // leaves the cell as it was, with no editor over it.
            const bool typed = !editor || editor->editor == CellEditor::None;
            if (!typed) runCellEditor(*this, *editor, row);
            else if (auto *cells = qobject_cast<ParaCellDelegate *>(ui->tableView_Para->itemDelegate()))
                cells->allowTyping(row);
        }
    }
    savePageSnapshot(currentPageIndex);
}

// --- Edit end and page apply ------------------------------------------------

void MainWindow::Para_TabelView_Edit_End()
{
    appendLog(QStringLiteral("End_Edit:") + (currentWidgetLabel ? currentWidgetLabel->objectName() : QString()));
    if (currentPageIndex < 0 || !currentWidgetLabel) return;
    // The table is applied only to the object whose rows it holds.
    if (!paraRowsAreCurrent()) return;
    pageModified = 1;
    if (!pageIsCurrent()) {
        applyParaTableEdit();
        return;
    }
    applyPageTable();
}

void MainWindow::drawPageBackground()
{
    showBlankPage(pageBackgroundImage());
}

void MainWindow::applyPageTable()
{
    PageRecord &page = currentPageRecord;
    QStringList warnings;

    const auto takeName = [&](const QString &name) {
        page.pageName = name;
        updatePageListEntry(currentPageIndex);
        if (pageModel && currentPageIndex < pageModel->rowCount())
            pageModel->setItem(currentPageIndex, 1, new QStandardItem(name));
    };
    const QString name = paraCellText(pageRowName);
    if (name != page.pageName) {
        if (isSafeRecordName(name)) {
            takeName(name);
        } else {
            putParaCell(pageRowName, page.pageName);
            warnings << unsafeRecordNameMessage();
        }
    }

    // A typed picture is a bare name in the Picture folder, drawn at once, so
    // that the page's size bounds the widgets.
    const QString picture = paraCellText(pageRowImage);
    if (picture != page.pageImageName) {
        if (picture.isEmpty() || (isSafeRecordName(picture) && isBareFileName(picture))) {
            page.pageImageName = picture;
            updatePageListEntry(currentPageIndex);
            drawPageBackground();
        } else {
            putParaCell(pageRowImage, page.pageImageName);
            warnings << unsafeRecordNameMessage();
        }
    }

    if (page.pageImageName.isEmpty()) {
        const QString colour = paraCellText(pageRowColor);
        if (colour != page.pageColorText) {
            // A page still named after its colour keeps being so, as its
            // list entry's background does.
            const QString followed = pageNameFollowingColour(page.pageName, page.pageColorText, colour);
            page.pageColorText = colour;
            updatePageListEntry(currentPageIndex);
            if (!followed.isNull()) {
                takeName(followed);
                putParaCell(pageRowName, followed);
            }
            drawPageBackground();
        }
    }

    warnings << readPageRowsIntoRecord();
    appendLog(QStringLiteral("kvr tStr:") + pageRecordToPageLine());
    applyTableValue(QStringLiteral("Page"), pageLines);

    warnings.removeDuplicates();
    if (!warnings.isEmpty()) showBlueMessage(warnings.join(QLatin1Char('\n')), tr("Warning"));
}

// --- Apply dispatcher -------------------------------------------------------

void MainWindow::applyParaTableEdit()
{
    if (!currentWidgetLabel) {
        savePageSnapshot(currentPageIndex);
        return;
    }
    QLabel *label = currentWidgetLabel;
    const QString name = label->objectName();
    const WidgetKind *kind = currentKind();
    if (!kind || !kind->functions->fromParaTable || !kind->functions->editHead || !paraModel) return;
    const KindFunctions &f = *kind->functions;
    f.fromParaTable(*paraModel);
    redrawAfterApply(*kind, label);
    if (f.commitLine) f.commitLine(f.editHead().objectName, pageLines);
    if (f.fillParaTable) f.fillParaTable();

    attachParaModel();
    QTableView *view = ui->tableView_Para;
    const QModelIndex edited = paraModel->index(editedParaRow, 1);
    view->setCurrentIndex(edited);
    view->scrollTo(edited, QAbstractItemView::EnsureVisible);
    view->verticalScrollBar()->setSliderPosition(paraScrollPosition);

    if (editedParaRow == 0) {
        fillWidgetList(pageLines);
        selectWidgetRow(name);
    }
    savePageSnapshot(currentPageIndex);
}
