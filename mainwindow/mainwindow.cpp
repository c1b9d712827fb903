#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "exports/dialogmodbus.h"
#include "flashbuild/buildlogs.h"
#include "foundation/celltips.h"
#include "foundation/common/programfiles.h"
#include "foundation/common/savefile.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/helpdocument.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "params/dialog.h"
#include "params/dialoglist.h"
#include "params/dialogwdgvar.h"
#include "params/paracelldelegate.h"
#include "params/paramstate.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/dialogabout.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/dialogtime.h"
#include "resources/languagetexteditor.h"
#include "widgets/slottables.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <memory>

namespace {

const char *const statusLabelStyle = " QLabel{ color: blue }";

// A model of two columns whose row 0 is an empty, red, centred item and an
// empty second item: what the three tables show before a project is open.
QStandardItemModel *newTableModel(QTableView *view, const QString &headerStyle, int width0, int width1)
{
    auto *model = new QStandardItemModel(0, 2);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStyleSheet(headerStyle);
    view->setColumnWidth(0, width0);
    view->setColumnWidth(1, width1);
    auto *first = new QStandardItem(QString());
    first->setForeground(QBrush(QColor(255, 0, 0)));
    first->setTextAlignment(Qt::AlignCenter);
    model->setItem(0, 0, first);
    model->setItem(0, 1, new QStandardItem(QString()));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return model;
}

void setHeaders(QStandardItemModel *model, const PropertyLabelTable &labels, const char *key0, const char *key1)
{
    model->setHeaderData(0, Qt::Horizontal, labels.label(QString::fromLatin1(key0), languageIndex), Qt::EditRole);
    model->setHeaderData(1, Qt::Horizontal, labels.label(QString::fromLatin1(key1), languageIndex), Qt::EditRole);
}

QLabel *newCanvasHelperLabel(QLabel *canvas, const QString &text, const QString &name, const QString &style)
{
    auto *label = new QLabel(text, canvas);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::NoFrame);
    label->setFrameShadow(QFrame::Plain);
    label->setStyleSheet(style);
    label->hide();
    label->setAttribute(Qt::WA_DeleteOnClose);
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new MainForm)
{
    languageIndex = 1;
    headerFileIndex = 0;
    supplierKey = effectiveDefaultSupplierKey();

    ui->setupUi(this);
    attachLogPanel();
    setWindowState(Qt::WindowMaximized);
    editorTitle = isOlderEdition() ? QStringLiteral("Tervain V2.30") : QStringLiteral("Plantor_V1.10");
    setWindowTitle(editorTitle);

    pasteAutoAddress = 0;
    zoomFactor = 1.0f;
    nextWriteAddress = 0;
    pageColumnWidth = 45;
    pageNameColumnWidth = ui->widget_page->width() - 65;
    widgetColumnWidth = 120;
    widgetNameColumnWidth = ui->widget_para->width() - 140;
    paraKeyColumnWidth = 130;
    paraDataColumnWidth = ui->widget_para->width() - 150;
    ui->splitter->setStretchFactor(0, 3);
    ui->splitter->setStretchFactor(1, 7);

    pageModel = newTableModel(ui->tableView_Page, "QHeaderView::section{background:LightSkyBlue;}", pageColumnWidth,
                              pageNameColumnWidth);
    setHeaders(pageModel, pageListHeaderLabels, "Page", "Name");
    ui->tableView_Page->setStyleSheet("QTableView::item{selection-background-color:rgb(23,165,230)}");

    widgetModel = newTableModel(ui->tableView_Wdg, "QHeaderView::section{background:LightSkyBlue;}", widgetColumnWidth,
                                widgetNameColumnWidth);
    setHeaders(widgetModel, widgetListHeaderLabels, "Widget", "Name");
    ui->tableView_Wdg->setStyleSheet("QTableView::item{selection-background-color:rgb(80,165,230)}");
    // The first column is as wide as its texts, the names take the rest of
    // the list; a name wider still shows whole in its tool tip.
    for (QTableView *list :
         {static_cast<QTableView *>(ui->tableView_Page), static_cast<QTableView *>(ui->tableView_Wdg)}) {
        keepColumnFitted(list, 0);
        new ElidedCellTips(list);
    }
    ui->tableView_Wdg->setItemDelegate(new TableItemDelegate(this));
    connect(ui->tableView_Wdg, &TableView::updateTableView, this, &MainWindow::UpdatePageWdgList_from_TableView);

    paraModel = newTableModel(ui->tableView_Para, "QHeaderView::section{background:DarkSeaGreen;}", paraKeyColumnWidth,
                              paraDataColumnWidth);
    setHeaders(paraModel, paraTableHeaderLabels, "Parameter", "Data");

    ui->label_Show->setFocusPolicy(Qt::StrongFocus);
    // Moves over the canvas and its labels without a button reach the filter
    // as hover events, so the grip cursor follows the pointer.
    ui->label_Show->setAttribute(Qt::WA_Hover);
    ui->label_Show->installEventFilter(this);
    ui->tableView_Page->installEventFilter(this);
    ui->scrollArea->installEventFilter(this);
    // Every close of a cell editor applies the table, also a cancelled one,
    // while the table still holds the rows the editor was opened on.
    connect(new ParaCellDelegate(ui->tableView_Para), &ParaCellDelegate::editEnded, this,
            &MainWindow::Para_TabelView_Edit_End);

    projectDir = QDir::currentPath();
    normalWidgetStyle = QStringLiteral("background-color: rgba(255, 255, 160, 96);");
    selectedWidgetStyle = QStringLiteral("background-color: rgba(255, 180, 0, 128);");
    // The older edition has no widget locking.
    lockedWidgetStyle = isOlderEdition()
                            ? QString()
                            : QStringLiteral("border-width: 2px;border-style: solid;border-color: rgba(0, 180, 0,255);"
                                             "background-color: rgba(255, 180, 0, 128);");

    copySourcePage = -1;
    currentWidgetLabel = nullptr;
    currentPageIndex = -1;
    languageCount = 1;
    resetWidgetSlots();
    pageModified = 0;
    resizeMode = 0;
    dragModified = 0;
    cursorMode = 0;

    canvasScratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);

    timer2 = new QTimer(this);
    connect(timer2, &QTimer::timeout, this, &MainWindow::Timer2_Out_Event);
    autoSaveTimer = new QTimer(this);
    connect(autoSaveTimer, &QTimer::timeout, this, &MainWindow::Auto_save);
    autoSaveTimer->start(5000);

    creationPending = 0;
    creationStep = 0;

    selectFrame = newCanvasHelperLabel(ui->label_Show, "select", "select_frame", normalWidgetStyle);
    pasteArea = newCanvasHelperLabel(ui->label_Show, "Paste_area", "Paste_area",
                                     "background-color: rgba(255, 255, 160, 0);border: 2px dashed gray");

    for (QLabel *label : {&statusLabel, &resolutionLabel, &zoomLabel}) label->setStyleSheet(statusLabelStyle);
    statusLabel.setText("  Ready :");
    resolutionLabel.setText("Resolution:800*480      ");
    zoomLabel.setText("UI Page 100%  ");
    // Stretched, so a longer status text never waits for a relayout to show whole.
    statusBar()->addWidget(&statusLabel, 1);
    statusBar()->addPermanentWidget(&resolutionLabel);
    statusBar()->addPermanentWidget(&zoomLabel);
    statusBar()->setSizeGripEnabled(false);

    // Dialogs, each created once.
    adjustDialog = new Dialog(this);
    connect(adjustDialog, &Dialog::Update_to_MainWindow, this, &MainWindow::Update_from_Dialog);
    connect(this, &MainWindow::Update_to_Dialog, adjustDialog, &Dialog::Update_from_MainWindow);
    listDialog = new DialogList;
    connect(listDialog, &DialogList::List_Update_to_MainWindow, this, &MainWindow::Update_from_DialogList);
    connect(this, &MainWindow::Update_to_DialogList, listDialog, &DialogList::List_Update_from_MainWindow);
    aboutDialog = new DialogAbout;
    wdgVarDialog = new DialogWdgVar(this);
    connect(this, &MainWindow::Update_to_DialogVarAddr, wdgVarDialog, &DialogWdgVar::VarAddr_Update_from_MainWindow);
    modbusDialog = new DialogModbus;
    // Every build asks the table to write itself before reading command.list.
    connect(this, &MainWindow::SaveCommandList, modbusDialog, &DialogModbus::SaveCommandList_automatic,
            Qt::DirectConnection);
    projectSettingDialog = new DialogProjectSetting;
    newProjectInSettings = 0;
    skipResolutionQuestion = 0;
    connect(projectSettingDialog, &DialogProjectSetting::Resolution_refres, this,
            &MainWindow::statusBar_Switch_Language);
    connect(projectSettingDialog, &DialogProjectSetting::new_prj_setting_close, this, &MainWindow::New_Projectsetting);
    if (!isOlderEdition()) {
        dialogTime = new DialogTime;
        connect(dialogTime, &DialogTime::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);
        materialAddrDialog = new Dialogmaterialaddr;
    }
    connect(aboutDialog, &DialogAbout::Background_mask_Close_Signal_about, this, &MainWindow::Background_mask_Close);
    connect(wdgVarDialog, &DialogWdgVar::Background_mask_Close_Signal_wdgvar, this, &MainWindow::Background_mask_Close);
    connect(adjustDialog, &Dialog::Background_mask_Close_Signal, this, &MainWindow::Background_mask_Close);
    connect(listDialog, &DialogList::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);
    languageTextEditor = new LanguageTextEditor;
    connect(languageTextEditor, &LanguageTextEditor::Update_to_MainWindow, this,
            &MainWindow::Update_from_DialogLanguage);
    connect(this, &MainWindow::Update_to_DialogLanguage, languageTextEditor,
            &LanguageTextEditor::Update_from_MainWindow);
    connect(languageTextEditor, &LanguageTextEditor::LanguageTextEditor_close, this,
            &MainWindow::LanguageTextEdito_Close);
    if (!isOlderEdition()) {
        constantTextEditor = new Constanttextedit;
        connect(constantTextEditor, &Constanttextedit::ConstanttextEditor_close, this,
                &MainWindow::LanguageTextEdito_Close);
        connect(constantTextEditor, &Constanttextedit::Preview_to_MainWindow, this,
                &MainWindow::Preview_from_constanttextedit);
        connect(constantTextEditor, &Constanttextedit::Update_to_MainWindow, this,
                &MainWindow::Update_from_constanttextedit);
    }

    readEditorConfig();

    ui->scrollArea->setWidget(ui->label_Show);

    ui->frame_46->setStyleSheet("QFrame{background: #f0f0f0;}QToolButton:hover{background-color:#e5f3ff;border:1px "
                                "solid #cfe9ff;}QToolButton{background-color:transparent}");
    const QString separatorStyle = "QFrame{border-style:solid;border-left-width:1px; border-left-color:#D3D3D3;"
                                   "border-right-width:1px; border-right-color:#D3D3D3;}";
    ui->frame_3->setStyleSheet(separatorStyle);
    ui->frame_2->setStyleSheet(separatorStyle);

    if (languageIndex == 0) ui->actionEnglish->setChecked(true);
    if (languageIndex == 1) ui->actionChinese->setChecked(true);
    if (toolBarTextIndex == 0) ui->actionOpen->setChecked(true);
    if (toolBarTextIndex == 1) ui->actionClose->setChecked(true);
}

MainWindow::~MainWindow()
{
    // The views go after this body; an open cell editor closing then must
    // not reach this window.
    disconnect(ui->tableView_Para->itemDelegate(), nullptr, this, nullptr);
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    writeEditorConfig();
    QFile::remove(editorCurrentBinPathFile());

    quitWorkbookApp();
    delete timer2;
    // Their last signals (a close on the way out) must not reach this window.
    for (QDialog *dialog : {static_cast<QDialog *>(adjustDialog), static_cast<QDialog *>(listDialog),
                            static_cast<QDialog *>(aboutDialog), static_cast<QDialog *>(wdgVarDialog)})
        if (dialog) dialog->disconnect(this);
    delete adjustDialog;
    delete listDialog;
    delete aboutDialog;
    delete wdgVarDialog;
    adjustDialog = nullptr;
    listDialog = nullptr;
    aboutDialog = nullptr;
    wdgVarDialog = nullptr;
    delete selectFrame.data();
    delete pasteArea.data();
    // Nothing relies on the page and widget models outliving the window.
    delete pageModel;
    delete widgetModel;
    delete paraModel;
    pageModel = widgetModel = paraModel = nullptr;
    delete translator;
    delete projectSettingDialog;
    delete modbusDialog;
    delete dialogTime;
    delete materialAddrDialog;
    // Their last signals (a close on the way out) must not reach this window.
    if (languageTextEditor) languageTextEditor->disconnect(this);
    if (constantTextEditor) constantTextEditor->disconnect(this);
    delete languageTextEditor;
    delete constantTextEditor;
    delete editorSettings;
    setLogSink(nullptr);
    setLogClearSink(nullptr);
    delete ui;
}

namespace {

// A log line's format in the panel by its tone.
const QTextCharFormat &logLineFormat(LogTone tone)
{
    static const QTextCharFormat plain;
    static const QTextCharFormat note = [] {
        QTextCharFormat f;
        f.setForeground(QColor(Qt::blue));
        return f;
    }();
    static const QTextCharFormat problem = [] {
        QTextCharFormat f;
        f.setForeground(QColor(Qt::red));
        return f;
    }();
    return tone == LogTone::Note ? note : tone == LogTone::Problem ? problem : plain;
}

} // namespace

void MainWindow::attachLogPanel()
{
    // The lines that come between two turns of the event loop go in as one
    // edit: the panel lays itself out and scrolls to the end once, not once a
    // line. Its text holds every line at once. One cursor stays at the end
    // for the whole edit: a new cursor moved to the end for every line costs
    // a search through the document's blocks.
    //
    // The lines of one turn share a paragraph, up to linesPerBlock of them,
    // each after a line break: the cost of a line grows with the document's
    // count of paragraphs, so a long build log of one paragraph a line grew
    // faster than its lines. A later turn never adds to a paragraph that was
    // laid out already.
    struct Edit {
        QTextCursor cursor;
        int linesInBlock = 0;
    };
    constexpr int linesPerBlock = 64;
    constexpr int panelHoldsLines = 1;
    auto edit = std::make_shared<Edit>();
    // A log is not edited back: an undo history of every line only costs.
    ui->textEdit->setUndoRedoEnabled(false);
    setLogSink([this, edit](const QString &line, LogTone tone) {
        QTextDocument *document = ui->textEdit->document();
        QTextCursor &cursor = edit->cursor;
        if (cursor.isNull()) {
            cursor = QTextCursor(document);
            cursor.beginEditBlock();
            edit->linesInBlock = 0;
            QTimer::singleShot(0, ui->textEdit, [this, edit] {
                edit->cursor.endEditBlock();
                edit->cursor = QTextCursor();
                QTextCursor end(ui->textEdit->document());
                end.movePosition(QTextCursor::End);
                ui->textEdit->setTextCursor(end);
                // Text typed in after a coloured line stays black.
                ui->textEdit->setCurrentCharFormat(QTextCharFormat());
                ui->textEdit->ensureCursorVisible();
            });
        }
        // Plain text: a line holding "<b>" is a file name, not markup. Every
        // line in its own format: a coloured line before it must not lend it
        // its colour. The break goes in with the line, in one insert.
        const QTextCharFormat &format = logLineFormat(tone);
        // Typing or a clear of the panel since the last line may have moved it.
        if (!cursor.atEnd()) cursor.movePosition(QTextCursor::End);
        // An empty panel may hold a logged empty line: its first paragraph is
        // marked when a line goes in, and a clear makes a new one.
        if (document->isEmpty() && document->firstBlock().userState() != panelHoldsLines) {
            cursor.insertText(line, format);
            document->firstBlock().setUserState(panelHoldsLines);
            edit->linesInBlock = 1;
        } else if (edit->linesInBlock > 0 && edit->linesInBlock < linesPerBlock) {
            cursor.insertText(QChar(QChar::LineSeparator) + line, format);
            ++edit->linesInBlock;
        } else {
            cursor.insertText(QChar(QChar::ParagraphSeparator) + line, format);
            edit->linesInBlock = 1;
        }
    });
    setLogClearSink([this] { ui->textEdit->clear(); });
}

QString MainWindow::editorConfigPath()
{
    return programFile(QStringLiteral("editorConfig.ini"));
}

QString MainWindow::widgetLineByName(const QString &name) const
{
    return ::widgetLineByName(name);
}

void MainWindow::selectWidgetRow(const QString &name)
{
    if (!widgetModel) return;
    for (int row = 0; row < widgetModel->rowCount(); ++row) {
        const QModelIndex index = widgetModel->index(row, 0);
        if (index.data(Qt::DisplayRole).toString() == name) {
            ui->tableView_Wdg->setCurrentIndex(index);
            ui->tableView_Wdg->scrollTo(index);
            return;
        }
    }
}

void MainWindow::showBackgroundMask()
{
    QWidget *mask = backgroundMask;
    if (!mask) {
        mask = new QWidget(this);
        mask->setAttribute(Qt::WA_DeleteOnClose);
        mask->setStyleSheet("background-color:rgba(0, 0, 0,60%);");
        backgroundMask = mask;
    }
    mask->resize(geometry().width(), geometry().height());
    mask->move(0, 0);
    mask->raise();
    mask->show();
}

void MainWindow::showOverBackgroundMask(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    showBackgroundMask();
    connect(dialog, &QDialog::finished, this, &MainWindow::Background_mask_Close, Qt::UniqueConnection);
    dialog->show();
}

void MainWindow::Background_mask_Close()
{
    if (backgroundMask) backgroundMask->close();
    backgroundMask = nullptr;
}

void MainWindow::LanguageTextEdito_Open()
{
    ui->tableView_Page->setEnabled(false);
}

void MainWindow::LanguageTextEdito_Close()
{
    ui->tableView_Page->setEnabled(true);
}

void MainWindow::Timer2_Out_Event()
{
    ++timer2Ticks;
}

void MainWindow::UpdatePageWdgList_from_TableView()
{
    if (const QAbstractItemModel *rows = ui->tableView_Wdg->model()) reorderPageLines(*rows);
}

// --- Editor settings --------------------------------------------------------

namespace {

// QSettings commits its file as Qt 5.15's save file does, short on a nearly
// full disk. The values go into a copy elsewhere first, which is read back
// under another name (QSettings answers a name it wrote from memory), and
// take the file's place only when they read back whole.
void saveIniFile(const QString &path, const QMap<QString, QVariant> &values)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid()) return;
    const QString written = scratch.filePath(QStringLiteral("written.ini"));
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    {
        QSettings out(written, QSettings::IniFormat);
        out.setIniCodec("UTF-8");
        for (auto v = values.cbegin(); v != values.cend(); ++v) out.setValue(v.key(), v.value());
        out.sync();
        if (out.status() != QSettings::NoError) return;
    }
    if (!QFile::rename(written, copy)) return;
    {
        QSettings back(copy, QSettings::IniFormat);
        back.setIniCodec("UTF-8");
        for (auto v = values.cbegin(); v != values.cend(); ++v)
            if (back.value(v.key()) != v.value()) return;
    }
    QFile file(copy);
    if (file.open(QIODevice::ReadOnly)) saveFileBytes(path, file.readAll());
}

} // namespace

void MainWindow::readEditorConfig()
{
    editorSettings = new QSettings(editorConfigPath(), QSettings::IniFormat);
    editorSettings->setIniCodec("UTF-8");
    lastLoadPath = editorSettings->value("/set/LastLoadPath", "").toString();
    languageIndex = editorSettings->value("/set/LanguageIndex", "").toInt();
    toolBarTextIndex = editorSettings->value("/set/ToolBarTextIndex", "").toInt();
    autoSaveIndex = editorSettings->value("/set/Auto_Save_index", "").toInt();
    if (!isOlderEdition()) headerFileIndex = editorSettings->value("/set/Header_file_index", "").toInt();

    if (languageIndex != 0) {
        languageIndex = 1;
        on_actionChinese_triggered();
    } else {
        on_actionEnglish_triggered();
    }
    if (toolBarTextIndex != 0) {
        toolBarTextIndex = 1;
        on_actionClose_triggered();
    } else {
        on_actionOpen_triggered();
    }
    // Any other value keeps the form's check marks and counts as off.
    if (autoSaveIndex == 1) on_actionAutoSaveOpen_triggered();
    if (autoSaveIndex == 0) on_actionAutoSaveClose_triggered();
}

void MainWindow::writeEditorConfig()
{
    if (!editorSettings) return;
    QMap<QString, QVariant> values;
    for (const QString &key : editorSettings->allKeys()) values.insert(key, editorSettings->value(key));
    values.insert(QStringLiteral("set/LastLoadPath"), lastLoadPath);
    values.insert(QStringLiteral("set/LanguageIndex"), languageIndex);
    values.insert(QStringLiteral("set/ToolBarTextIndex"), toolBarTextIndex);
    values.insert(QStringLiteral("set/Auto_Save_index"), autoSaveIndex);
    if (!isOlderEdition()) values.insert(QStringLiteral("set/Header_file_index"), headerFileIndex);
    saveIniFile(editorConfigPath(), values);
}
// --- Language ---------------------------------------------------------------

void MainWindow::on_actionChinese_triggered()
{
    switchLanguage(1);
}

void MainWindow::on_actionEnglish_triggered()
{
    switchLanguage(0);
}

void MainWindow::switchLanguage(int language)
{
    const QString file = language == 1 ? QStringLiteral("Translate_CN.qm") : QStringLiteral("Translate_EN.qm");
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    translator = new QTranslator;
    if (translator->load(findProgramData(QStringLiteral("translations"), file))) {
        appendLog(language == 1 ? QStringLiteral("中文") : QStringLiteral("English"));
        QCoreApplication::installTranslator(translator);
        ui->retranslateUi(this);
    } else {
        appendLog(file + QStringLiteral(" is lost！"));
    }
    languageIndex = language;
    setHeaders(widgetModel, widgetListHeaderLabels, "Widget", "Name");
    setHeaders(pageModel, pageListHeaderLabels, "Page", "Name");
    setHeaders(paraModel, paraTableHeaderLabels, "Parameter", "Data");
    statusBar_Switch_Language();
    for (const DialogLanguage &dialog : dialogLanguages()) {
        if (language == 1) dialog.setChineseTexts();
        else dialog.setEnglishTexts();
    }
    // The table shown is filled again with the new language's labels: the
    // current widget stays current, with its own table.
    if (paraModel->rowCount() != 1) {
        const bool widget = currentWidgetLabel && currentWidgetLabel != ui->label_Show;
        if (widget && fillWidgetParameters(currentWidgetLabel->objectName())) {
            selectWidgetRow(currentWidgetLabel->objectName());
            attachParaModel();
        } else {
            if (widget) highlightCurrentWidget(0);
            selectWidgetRow(QStringLiteral("Page"));
            fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
        }
    }
    ui->actionChinese->setChecked(language == 1);
    ui->actionEnglish->setChecked(language == 0);
}

namespace {

template <class D>
void addDialogLanguage(QList<MainWindow::DialogLanguage> &list, const char *name, D *dialog)
{
    if (!dialog) return;
    list.append(
        {QString::fromLatin1(name), [dialog] { dialog->setChineseTexts(); }, [dialog] { dialog->setEnglishTexts(); }});
}

} // namespace

QList<MainWindow::DialogLanguage> MainWindow::dialogLanguages() const
{
    QList<DialogLanguage> list;
    addDialogLanguage(list, "dialogTime", dialogTime);
    addDialogLanguage(list, "adjustDialog", adjustDialog);
    addDialogLanguage(list, "listDialog", listDialog);
    addDialogLanguage(list, "aboutDialog", aboutDialog);
    addDialogLanguage(list, "wdgVarDialog", wdgVarDialog);
    addDialogLanguage(list, "projectSettingDialog", projectSettingDialog);
    addDialogLanguage(list, "languageTextEditor", languageTextEditor);
    addDialogLanguage(list, "constantTextEditor", constantTextEditor);
    return list;
}

void MainWindow::statusBar_Switch_Language()
{
    const QString x = projectSettingDialog->ui->lineEdit_XSIZE->text();
    const QString y = projectSettingDialog->ui->lineEdit_YSIZE->text();
    if (languageIndex == 1) {
        statusLabel.setText(QStringLiteral("  就绪 :"));
        resolutionLabel.setText(QStringLiteral("分辨率: ") + x + "*" + y + QString(10, QLatin1Char(' ')));
        zoomLabel.setText(zoomStatusText());
    } else if (languageIndex == 0) {
        statusLabel.setText(QStringLiteral("  Ready :"));
        resolutionLabel.setText(QStringLiteral("Resolution: ") + x + "*" + y + QString(5, QLatin1Char(' ')));
        zoomLabel.setText(zoomStatusText());
    }
}

// --- Tool bar mode, auto-save and other menu actions ------------------------

QList<QAction *> MainWindow::toolBarEditingActions() const
{
    QList<QAction *> actions{
        ui->actionLeft_Align,      ui->actionRight_Align,   ui->actionTop_Align,    ui->actionBottom_Align,
        ui->actionWidth_Align,     ui->actionHeight_Align,  ui->actionShape_Align,  ui->actionLevel_layout,
        ui->actionVertical_layout, ui->actionZoomin,        ui->actionZoomout,      ui->actionOriginal,
        ui->actionWidget_Clone,    ui->actionWidget_Copy,   ui->actionWidget_Paste, ui->actionDelete,
        ui->actionLastPageDesign,  ui->actionLoad_next_cfb, ui->actionLock,         ui->actionUnlock};
    actions.removeAll(nullptr);
    return actions;
}

void MainWindow::on_actionOpen_triggered()
{
    ui->toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction *action : toolBarEditingActions()) action->setVisible(false);
    ui->frame_4->show();
    toolBarTextIndex = 0;
    ui->actionOpen->setChecked(true);
    ui->actionClose->setChecked(false);
}

void MainWindow::on_actionClose_triggered()
{
    ui->toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QAction *action : toolBarEditingActions()) action->setVisible(true);
    ui->frame_4->hide();
    toolBarTextIndex = 1;
    ui->actionOpen->setChecked(false);
    ui->actionClose->setChecked(true);
}

void MainWindow::on_actionAutoSaveOpen_triggered()
{
    autoSaveIndex = 1;
    ui->actionAutoSaveOpen->setChecked(true);
    ui->actionAutoSaveClose->setChecked(false);
}

void MainWindow::on_actionAutoSaveClose_triggered()
{
    autoSaveIndex = 0;
    ui->actionAutoSaveOpen->setChecked(false);
    ui->actionAutoSaveClose->setChecked(true);
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

void MainWindow::on_actionProject_Setting_triggered()
{
    projectSettingDialog->activateWindow();
    projectSettingDialog->setWindowState((projectSettingDialog->windowState() & ~Qt::WindowMinimized)
                                         | Qt::WindowActive);
    projectSettingDialog->captureResolution();
    projectSettingDialog->show();
}

void MainWindow::on_actionDirections_for_use_triggered()
{
    // Without the language's own document, the Chinese one is still the manual.
    const QStringList names = helpDocumentNames(isOlderEdition(), languageIndex);
    const QString found = findHelpDocument(names);
    if (found.isEmpty()) {
        const QString text = names.size() == 1
                                 ? tr("%1 not found; looked for it at: %2")
                                       .arg(names.first(), helpDocumentPlaces(names.first()).join(QStringLiteral(", ")))
                                 : tr("Neither %1 nor %2 found; looked for them in: %3")
                                       .arg(names.at(0), names.at(1), helpDocumentFolders().join(QStringLiteral(", ")));
        appendLog(text);
        showBlueMessage(text, tr("Message"));
        return;
    }
    appendLog(QDir::toNativeSeparators(found));
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(found))) return;
    const QString text =
        tr("No program on this desktop opens %1; open it with a PDF viewer.").arg(QDir::toNativeSeparators(found));
    appendLog(text);
    showBlueMessage(text, tr("Message"));
}

void MainWindow::on_action1_triggered() {}
