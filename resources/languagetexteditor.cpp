/*
 * Edits, language by language, the texts of the current page's widgets in a grid, between
 * pageLines, the page's table file and the header file of language names. Opening builds one row
 * per multi-language widget from pageLines and lays the texts saved in the table over it. Edits
 * stay in the grid until finish writes the header, puts column 3 back into pageLines and, when
 * asked, saves the table. Code that fills the grid blocks its signals, so that tableChanged stands
 * for edits by the user. The window is reused, so each opening resets its state.
 */
#include "resources/languagetexteditor.h"

#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "foundation/messagebox.h"
#include "foundation/pictures.h"
#include "foundation/prompts.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "resources/languagetable.h"
#include "resources/languagetexteditorform.h"
#include "resources/texttables.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <cstring>

namespace {

constexpr int firstTextColumn = 3;
constexpr int minimumColumns = 4;
constexpr int backupsPerPage = 6;

// The widget's row text split into name, write address, word length and
// default text (which may hold ",").
QStringList widgetRowFields(const QString &rowText)
{
    // The text comes last so that its own commas can be put back: "label1,0x1000,8,a,b" splits
    // into five fields, the fourth becomes "a,b" and the fifth is dropped.
    QStringList fields = rowText.split(QLatin1Char(','));
    if (fields.size() > 4) {
        fields[3] = fields.mid(3).join(QLatin1Char(','));
        fields.erase(fields.begin() + 4, fields.end());
    }
    return fields;
}

// The first line that begins with the name and ",".
QString lineOfName(const QStringList &lines, const QString &name)
{
    // The comma belongs to the key, so "label1" does not find the line of "label10". When no line
    // matches, splitting the null result gives fewer than four fields, which callers test for.
    const QString key = name + QLatin1Char(',');
    for (const QString &line : lines)
        if (line.startsWith(key)) return line;
    return QString();
}

// Null unless the kind can both read and replace its text, so a caller that gets a role may use
// either function, and may follow the kind's functions pointer without testing it again.
const KindFunctions::DefaultTextRole *defaultTextRole(const QString &line)
{
    const WidgetKind *kind = kindOfName(line);
    if (!kind || !kind->functions || !kind->functions->defaultText.read || !kind->functions->defaultText.replace)
        return nullptr;
    return &kind->functions->defaultText;
}

} // namespace

void alignLanguageTableWithLines(const QStringList &lines, const QString &tablePath)
{
    if (!QFileInfo::exists(tablePath)) return;
    const QStringList rows = readTableLines(tablePath);
    QStringList changed;
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        const KindFunctions::DefaultTextRole *text = defaultTextRole(line);
        if (!text || !kind->functions->languageTextUse || !kind->functions->lineHead) continue;
        if (!kind->functions->languageTextUse(line).multiLanguage) continue;
        QStringList fields = lineOfName(rows, kind->functions->lineHead(line).objectName).split(QLatin1Char(','));
        // Skips a widget without a row as well as a row that ends before its default text: this
        // function corrects texts the table already has and adds none.
        if (fields.size() <= firstTextColumn) continue;
        const QString shown = text->read(line);
        // Compared after decoding, so a field that spells the same text in another form is left
        // alone, and a table with nothing to correct is not rewritten.
        if (hexFieldToText(fields.at(firstTextColumn)) == shown) continue;
        fields[firstTextColumn] = textToHexField(shown);
        changed << fields.join(QLatin1Char(','));
    }
    if (!changed.isEmpty()) replaceTableRows(changed, tablePath);
}

namespace {

// A header file written whole: its folder made, no mark, no line end.
bool writeHeaderFile(const QString &path, const QString &text)
{
    // Writing a file does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (writeNewFile(text.toUtf8(), path) == FileWriteOk) return true;
    qDebug().noquote() << QStringLiteral("打开文件失败") << path;
    return false;
}

} // namespace

LanguageTextEditor::LanguageTextEditor(QWidget *parent) : QMainWindow(parent), ui(new Ui::LanguageTextEditor)
{
    ui->setupUi(this);
    // Left open, it must not keep the editor running after the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->frame->setStyleSheet(QStringLiteral("background: #ffffff;border-radius: 4px;border:0.5px solid #E5E5E5;"));
    initTable(0, tableColumns);
    // The table shows inside the scroll area, between the two frames.
    ui->scrollArea->setWidget(ui->tableWidget);
    tableChanged = false;
    ui->frame->hide();
    // The class gives these counters no initial value, and the first opening of a page already
    // reads one to name its backup.
    std::memset(backupCounters, 0, sizeof backupCounters);
}

LanguageTextEditor::~LanguageTextEditor()
{
    // Frees only the structure of pointers; the widgets are Qt children of the window and go with
    // it.
    delete ui;
}

void LanguageTextEditor::setEnglishTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("OK"));
    ui->pushButton_Canncel->setText(QStringLiteral("Cancel"));
}

void LanguageTextEditor::setChineseTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("确定"));
    ui->pushButton_Canncel->setText(QStringLiteral("取消"));
}

void LanguageTextEditor::setTableStyle(QTableWidget *table, int columns, int rows)
{
    setTextTableStyle(table, columns, rows);
}

void LanguageTextEditor::setCellItem(QTableWidget *table, int row, int column, const QString &text, bool italic,
                                     bool bold, bool editable)
{
    setTextTableCell(table, row, column, text, italic, bold, editable);
}

QString LanguageTextEditor::cellText(int row, int column) const
{
    return textTableCell(ui->tableWidget, row, column);
}

// Six columns, for example, end in defaultLanguage, Language1 and Language2. initTable hides the
// horizontal header, so the language names a user sees and edits are those of row 0, not these
// labels.
QStringList LanguageTextEditor::headerLabels(int columns) const
{
    QStringList labels{tr("Name"), tr("WriteAddr"), tr("WordLength"), tr("defaultLanguage")};
    for (int n = 1; n <= columns - minimumColumns; ++n) labels << tr("Language") + QString::number(n);
    return labels;
}

QString LanguageTextEditor::tablePath() const
{
    return languageTablePath(projectDir, currentPageIndex);
}

QString LanguageTextEditor::headerPath() const
{
    return projectDir + QStringLiteral("MultiLanguage/TableHeader.txt");
}

void LanguageTextEditor::initTable(int rows, int columns)
{
    QTableWidget *table = ui->tableWidget;
    // Setting items emits cellChanged, which would mark the table as edited before the user has
    // touched it.
    const QSignalBlocker blocker(table);
    columnCount = columns;
    table->horizontalHeader()->hide();
    setTableStyle(table, columns, rows);
    table->setHorizontalHeaderLabels(headerLabels(columns));
    const int widths[] = {80, 95, 105, 100};
    for (int c = 0; c < columns; ++c) {
        table->setColumnWidth(c, c < minimumColumns ? widths[c] : 100);
        table->horizontalHeader()->setSectionResizeMode(c, c < firstTextColumn ? QHeaderView::Fixed
                                                                               : QHeaderView::Stretch);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) setCellItem(table, r, c, QString(), false, false, true);
}

void LanguageTextEditor::setLanguageColumns(int columns)
{
    QTableWidget *table = ui->tableWidget;
    // Hiding goes by the old columnCount and so must come before the new one is set. Going from 8
    // columns to 5 hides 3 to 7, then shows 3 and 4 again.
    for (int c = firstTextColumn; c < columnCount; ++c) table->hideColumn(c);
    columnCount = std::max(minimumColumns, std::min(columns, tableColumns));
    for (int c = firstTextColumn; c < columnCount; ++c) {
        table->horizontalHeader()->setSectionResizeMode(c, columnCount > 9 ? QHeaderView::Fixed : QHeaderView::Stretch);
        table->setColumnWidth(c, 200);
        table->showColumn(c);
    }
    table->setHorizontalHeaderLabels(headerLabels(columnCount));
}

void LanguageTextEditor::fillRow(const QStringList &fields, int row, bool decodeTexts)
{
    QTableWidget *table = ui->tableWidget;
    const QSignalBlocker blocker(table);
    // Only the row just past the end is added, so callers must fill rows in ascending order
    // without gaps.
    if (row == table->rowCount()) table->insertRow(row);
    for (int c = 0; c < columnCount; ++c) {
        // Past the end of the list value gives an empty string, so a line with fewer texts than
        // there are languages gets empty cells.
        QString text = fields.value(c);
        if (decodeTexts && c >= firstTextColumn) text = hexFieldToText(text);
        // Name, address and word length are read-only: the name is the key by which applyToWidgets
        // finds the widget's line again.
        setCellItem(table, row, c, text, false, false, c >= firstTextColumn);
    }
}

void LanguageTextEditor::insertRowFromFields(const QStringList &fields, int row)
{
    fillRow(fields, row, false);
}

void LanguageTextEditor::fillRowFromLine(const QStringList &fields, int row)
{
    fillRow(fields, row, true);
}

QStringList LanguageTextEditor::addWidgetRows() const
{
    QStringList rows;
    for (auto it = pageLines.crbegin(); it != pageLines.crend(); ++it) {
        const QString &line = *it;
        const WidgetKind *kind = kindOfName(line);
        const KindFunctions::DefaultTextRole *text = defaultTextRole(line);
        if (!text || !kind->functions->languageTextUse || !kind->functions->lineHead) continue;
        const LanguageTextUse use = kind->functions->languageTextUse(line);
        if (!use.multiLanguage) continue;
        // The text must stay the last field, unencoded as it is, because widgetRowFields joins
        // everything after the third comma back into one text.
        rows << kind->functions->lineHead(line).objectName + QLatin1Char(',') + toHexText(use.writeAddr, 4)
                    + QLatin1Char(',') + QString::number(use.wordLength) + QLatin1Char(',') + text->read(line);
    }
    return rows;
}

void LanguageTextEditor::applyToWidgets()
{
    tableChanged = false;
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        // The colon ends the name in a page line as the comma does in a table line, so "label1"
        // leaves "label10:" alone. The search goes on after a match, so each line of that name
        // gets the text.
        const QString key = cellText(r, 0) + QLatin1Char(':');
        const QString text = cellText(r, firstTextColumn);
        for (QString &line : pageLines) {
            if (!line.startsWith(key)) continue;
            const KindFunctions::DefaultTextRole *role = defaultTextRole(line);
            if (!role) continue;
            const QString written = role->replace(line, text);
            // An unchanged line must not set pageModified, or merely opening and closing the
            // window would mark the page as modified.
            if (written == line) continue;
            line = written;
            // Else a page switch would drop the texts unsaved.
            pageModified = 1;
        }
    }
}

bool LanguageTextEditor::saveTable(const QString &path)
{
    QStringList rows;
    // Row 0 holds the language names, which saveTableHeader writes to their own file. Only the
    // columns in use go into a row.
    for (int r = 1; r < ui->tableWidget->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < columnCount; ++c)
            fields << (c < firstTextColumn ? cellText(r, c) : textToHexField(cellText(r, c)));
        rows << fields.join(QLatin1Char(','));
    }
    if (!saveTableFile(path, rows)) {
        showBlueInfo(tr("Save the file failed"));
        return false;
    }
    tableChanged = false;
    return true;
}

void LanguageTextEditor::saveTableHeader(const QString &path)
{
    QStringList names;
    for (int c = firstTextColumn; c < columnCount; ++c) names << textToHexField(cellText(0, c));
    writeHeaderFile(path, names.join(QLatin1Char(',')));
}

void LanguageTextEditor::loadTableHeader(const QString &path)
{
    // The three fixed names come first so that positions in headerRow equal grid columns. If the
    // file cannot be read the list stays at these three, and fillRow leaves the language cells of
    // row 0 empty.
    headerRow = QStringList{tr("Name"), tr("WriteAddr"), tr("WordLength")};
    QStringList lines;
    if (!readConstantTextLines(path, &lines)) {
        qDebug().noquote() << QStringLiteral("打开文件失败") << path;
        return;
    }
    for (const QString &line : lines)
        for (const QString &name : line.split(QLatin1Char(','))) headerRow << hexFieldToText(name);
    // With 4 languages and 2 names in the file, headerRow has 5 entries; positions 5 and 6 are
    // then filled with Language2 and Language3. This relies on columnCount having been set for
    // languageCount beforehand.
    if (headerRow.size() < languageCount + firstTextColumn)
        for (int position = headerRow.size(); position < columnCount; ++position)
            headerRow << tr("Language") + QString::number(position - firstTextColumn);
}

// Three languages give defaultLanguage, Language1 and Language2. The names join headerRow only
// once the file is written; otherwise it keeps the three fixed names.
void LanguageTextEditor::setDefaultHeader(const QString &path)
{
    headerRow = QStringList{tr("Name"), tr("WriteAddr"), tr("WordLength")};
    QStringList names{tr("defaultLanguage")};
    for (int n = 1; n < languageCount; ++n) names << tr("Language") + QString::number(n);
    if (writeHeaderFile(path, names.join(QLatin1Char(',')))) headerRow << names;
}

// The order matters: the column count is set before any row is filled, because fillRow goes by it;
// the backup is taken before anything can be saved over the table; and the header goes in as row 0
// before the widgets' rows, which start at 1.
void LanguageTextEditor::Update_from_MainWindow(QString msgStr)
{
    leaving = false;
    languageCount = std::max(1, std::min(languageCount, 32));
    setLanguageColumns(languageCount + firstTextColumn);
    {
        const QSignalBlocker blocker(ui->tableWidget);
        ui->tableWidget->setRowCount(0);
    }
    const int page = currentPageIndex;
    const QString number = toZeroPaddedDecimal(page, 4);
    setWindowTitle(tr("LanguageTextEditor Page") + number);

    const QString table = tablePath();
    // The page number indexes backupCounters, so a page outside the array gets no backup. The
    // counter moves on even when there is no table to copy.
    if (page >= 0 && page < backupPages) {
        uint8_t &k = backupCounters[page];
        if (k >= backupsPerPage) k = 0;
        copyPageTable(table, projectDir + QStringLiteral("MultiLanguage/Page") + number + QStringLiteral(".csb")
                                 + QString::number(k));
        ++k;
    }

    const QStringList widgetRows = addWidgetRows();
    const QStringList fileLines = QFileInfo::exists(table) ? readTableLines(table) : QStringList();
    if (QFileInfo::exists(headerPath())) loadTableHeader(headerPath());
    else setDefaultHeader(headerPath());
    insertRowFromFields(headerRow, 0);

    int opened = -1;
    for (int i = 0; i < widgetRows.size(); ++i) {
        const int r = i + 1;
        QStringList fields = widgetRowFields(widgetRows.at(i));
        const QString name = fields.value(0);
        // Only the texts come from the saved line; address and word length stay those of the
        // widget itself, so a change made on the canvas shows here. A widget without a saved line
        // keeps its own default text and has the other languages empty.
        const QStringList saved = lineOfName(fileLines, name).split(QLatin1Char(','));
        if (saved.size() > firstTextColumn) {
            fields[firstTextColumn] = saved.at(firstTextColumn);
            fields << saved.mid(firstTextColumn + 1);
        }
        fillRowFromLine(fields, r);
        if (opened < 0 && msgStr.startsWith(name + QLatin1Char(':'))) opened = r;
    }
    if (opened > 0) ui->tableWidget->setCurrentCell(opened, 2);
    tableChanged = false;
}

void LanguageTextEditor::on_pushButton_SaveCommand_clicked()
{
    const QString path = prompts().saveFileName(this, tr("Select files"), projectDir, tr("file(*.csv)"));
    if (!path.isEmpty()) saveTable(path);
}

void LanguageTextEditor::on_pushButton_LoadCommand_clicked()
{
    const QString path = prompts().openFileName(this, tr("Select files"), projectDir, tr("file(*.csv)"));
    if (!path.isEmpty()) importCsv(path);
}

// Goes through the page's widgets, not the file's lines, so a line whose name no widget has is
// ignored, and a widget without a line falls back to its own default text.
void LanguageTextEditor::importCsv(const QString &path)
{
    QStringList lines;
    // Read first, so a file that cannot be opened leaves the rows in place.
    if (!readConstantTextLines(path, &lines)) {
        showBlueMessage(tr("Read fail,please check the path!"), tr("Warning"));
        return;
    }
    {
        const QSignalBlocker blocker(ui->tableWidget);
        // Row 0 stays, and with it the language names. Removing from the bottom up keeps the
        // remaining row numbers valid.
        for (int r = ui->tableWidget->rowCount() - 1; r >= 1; --r) ui->tableWidget->removeRow(r);
    }
    const QStringList widgetRows = addWidgetRows();
    for (int i = 0; i < widgetRows.size(); ++i) {
        QStringList fields = widgetRowFields(widgetRows.at(i));
        const QString imported = lineOfName(lines, fields.value(0));
        // Unlike on opening, address and word length are taken from the file too.
        if (!imported.isEmpty()) fields = imported.split(QLatin1Char(','));
        fillRowFromLine(fields, i + 1);
    }
}

void LanguageTextEditor::on_tableWidget_cellChanged(int, int)
{
    tableChanged = true;
}

void LanguageTextEditor::on_tableWidget_cellClicked(int row, int column)
{
    if (column < firstTextColumn) return;
    const QString name = cellText(row, 0);
    const QString key = name + QLatin1Char(':');
    const QString text = cellText(row, column);
    for (const QString &line : pageLines) {
        if (!line.startsWith(key)) continue;
        const KindFunctions::DefaultTextRole *role = defaultTextRole(line);
        if (!role) continue;
        // A line of its own: pageLines and the editing records stay as they are.
        const QString shown = role->replace(line, text);
        CanvasLine at;
        if (!canvasLineOf(shown, &at) || !at.label || !at.kind->functions->preview) continue;
        const Preview picture =
            at.kind->functions->preview(PreviewAsk{PreviewRule::Always, PreviewPurpose::Canvas, &shown});
        if (!picture.drawn) continue;
        const QImage scaled = designImageToCanvas(picture.image);
        if (scaled.width() <= 0) continue;
        // The new pixmap replaces the whole picture of the label, so the selection frame has to be
        // drawn again for the selected widget.
        const QImage framed = drawSelectionFrame(scaled, selectedWidgetName == name ? 1 : 0);
        at.label->setPixmap(QPixmap::fromImage(framed));
        at.label->adjustSize();
    }
}

// The signal comes last, so that the main window finds pageLines already holding the new texts
// when it redraws.
void LanguageTextEditor::finish(bool withTable)
{
    saveTableHeader(headerPath());
    applyToWidgets();
    if (withTable) saveTable(tablePath());
    emit Update_to_MainWindow(QString());
}

void LanguageTextEditor::on_pushButton_ok_clicked()
{
    finish(true);
    // Set before close, which runs closeEvent at once; otherwise that would write everything a
    // second time or ask about saving.
    leaving = true;
    close();
}

void LanguageTextEditor::on_pushButton_Canncel_clicked()
{
    // Nothing is written; the main window redraws the lines as they are.
    tableChanged = false;
    emit Update_to_MainWindow(QString());
    leaving = true;
    close();
}

void LanguageTextEditor::closeEvent(QCloseEvent *event)
{
    emit LanguageTextEditor_close();
    if (!leaving) {
        // Even without an edit the lines may change here, since opening put the table's saved
        // default text in place of the widget's own. The page table already holds that text and is
        // not rewritten.
        if (!tableChanged) finish(false);
        else if (askToSave(this, tr("Quit"), tr("Do you need to save to the project?"))) finish(true);
        else emit Update_to_MainWindow(QString());
    }
    // Cleared for the next opening, as the same window object is shown again.
    leaving = false;
    tableChanged = false;
    event->accept();
}
