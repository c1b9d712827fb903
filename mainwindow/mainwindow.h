#pragma once
// The editor's one main window: the form of the running edition, the three
// table models, the timers, the canvas helper labels and the status bar.
// Process-wide editor state (page lines, canvas gesture, selection, models)
// is in editorstate.h; the window holds what it owns.
//
// Members whose subsystem has not landed yet are added here by that
// subsystem, defined in its own folder (mainwindow_<topic>.cpp); the places
// where they connect are marked "lands with" in mainwindow.cpp.

#include "mainwindow/mainform.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

enum class OptionMenu;
struct CellEditorSpec;
class Constanttextedit;
struct ConstantTextRow;
class Dialog;
class PageBackgroundDecode;
class DialogAbout;
class DialogList;
class DialogWdgVar;
class DialogModbus;
class DialogProjectSetting;
class DialogTime;
class Dialogmaterialaddr;
class LanguageTextEditor;
class QDialog;
class QKeyEvent;
class QCloseEvent;
class QColor;
class QMouseEvent;
struct ModbusCommandRecord;
class QSettings;
class QTimer;
class QTranslator;
class Workbook;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Path of the editor's settings file beside the program.
    static QString editorConfigPath();

    // The page line of the editing record of the name's kind.
    QString widgetLineByName(const QString &name) const;
    // Makes the row whose column 0 reads name the current row of the widget
    // list; no such row leaves the current row as it is.
    void selectWidgetRow(const QString &name);
    // Dims the whole window while a modal dialog is open; one mask at a time.
    void showBackgroundMask();
    // Shows the dialog application-modal over the mask, which goes when the
    // dialog finishes (OK, close button or Escape).
    void showOverBackgroundMask(QDialog *dialog);

    void readEditorConfig();
    void writeEditorConfig();

    MainForm *ui = nullptr;
    // Created once without a parent; its form fields are the project settings.
    DialogProjectSetting *projectSettingDialog = nullptr;
    // The Modbus command table, created once without a parent.
    DialogModbus *modbusDialog = nullptr;

    // The build's Modbus step: encodes the ticked commands of the project's
    // command.list into the area behind the variable words and points
    // section-directory entry 9 at it. Runs with the Modbus master on, after
    // SaveCommandList has been emitted.
    void compileCommandList();
    // One command.list line as the module runs it.
    static ModbusCommandRecord encodeModbusCommand(const QString &line);
    // Write a ready command.list text behind a byte-order mark: to the
    // project's command.list, or to a file the user picks.
    void saveCommandList(const QString &text);
    void saveCommandListAs(const QString &text);

    // Newer edition only (null in the older one), created once without a parent.
    DialogTime *dialogTime = nullptr;
    Dialogmaterialaddr *materialAddrDialog = nullptr;
    // The texts of the page's widgets in every language, created once
    // without a parent; the static text table (newer edition only).
    LanguageTextEditor *languageTextEditor = nullptr;
    Constanttextedit *constantTextEditor = nullptr;
    // The parameter dialogs, created once: the widget adjustment and the
    // write-address dialog over this window, the control-mode list and the
    // About box without a parent.
    Dialog *adjustDialog = nullptr;
    DialogList *listDialog = nullptr;
    DialogAbout *aboutDialog = nullptr;
    DialogWdgVar *wdgVarDialog = nullptr;

    // A dialog's own language functions, as the language switch calls them.
    struct DialogLanguage {
        QString name; // the main window's member
        std::function<void()> setChineseTexts;
        std::function<void()> setEnglishTexts;
    };
    // The dialogs that exist, in the switch's order: dialogTime, adjustDialog,
    // listDialog, aboutDialog, wdgVarDialog, projectSettingDialog,
    // languageTextEditor, constantTextEditor.
    QList<DialogLanguage> dialogLanguages() const;

    // The opener's settings step (projectDir already the project's folder):
    // the settings file into the settings form and the time-stamp box, then
    // the time-stamp editor shows the project's stamp and the material map
    // is the project's.
    void readOpenedProjectSettings(const QString &projectFilePath);

    // "Page" + column 0 of every row of the page list, in row order; rows
    // without a number (the placeholder before a project) are left out.
    QStringList pageNameList() const;
    // The build's font tables (fontCount, fontWidths, fontHeights,
    // fontEncodings) from the project's FontBin folder; refreshes fontFileList.
    void listFontFiles();
    // rotatePanelWidth, rotatePanelHeight for the page of that index: its
    // background's size, sides exchanged for rotations 1 and 3.
    void setRotatePageSize(int pageIndex);
    // The pre-pass: every page file rewritten with the links of this build.
    void pairWidgetsForBuild();
    // Plugin/Page_para_all.bin (section entry 1) and Plugin/VicePage_para_all.bin
    // (entry 11), from currentImageAddress on, which each moves past its file.
    void buildPageParaAllBin();
    void buildVicePageParaAllBin();
    // currentbin_path.ini beside the program (programFile): byte-order mark
    // and the path; false when it could not be written.
    static bool writeCurrentBinPath(const QString &imagePath);
    // The text behind a byte-order mark (nothing for an empty path); a
    // failure shows "Message" / "Fail to open this file", gives false and
    // its failure line to failures (may be null).
    static bool writeMakeLogs(const QString &path, const QString &text, QStringList *failures = nullptr);
    // The variable lists TouchWidget.csv and DisplayWidget.csv from the saved
    // pages; the build calls it after writing the image. True when both
    // lists were written; the failure lines go to failures (may be null).
    bool exportVariableCsv(QStringList *failures = nullptr);
    // The C header UI_<project>.h from the saved pages (newer edition; the
    // long form while headerFileIndex is not 0); the build calls it before
    // assembling the image. Its failure line goes to failures (may be null).
    void exportCHeader(QStringList *failures = nullptr);

    // --- Serial command list (exports/mainwindow_serialcommands.cpp) ---
    // The frame of one write command into serialCommandRecords and, in the
    // newer edition, its row into serialCommandRows (exports/serialcommand.h).
    // CR and LF in the texts become blanks; a frame longer than its length
    // byte holds is kept and logged.
    void buildSerialCommandRow(const QString &page, const QString &name, const QString &widgetName,
                               const QString &value, const QString &addr, int valueKind, int typeIndex);
    // Finished CSV rows of the serial command list.
    QStringList serialCommandRows;
    // SerialPortCommands.csv from the saved pages: the sixteen system rows
    // (the settings dialog's fields, the date and time read once), then the
    // rows of every page's widgets in line order. The older edition collects
    // the records only, for its workbook. A list that cannot be written keeps
    // its old file; its failure line goes to failures (may be null).
    void exportSerialPortCommands(QStringList *failures = nullptr);

    // --- Workbook of the older edition (workbook/mainwindow_workbook.cpp) ---
    // SerialPortCommands.xlsx from serialCommandRecords, which it empties. A
    // workbook that cannot be written keeps its old file; its failure line
    // goes to failures (may be null).
    void exportSerialCommandsWorkbook(QStringList *failures = nullptr);
    // A new workbook whose first sheet is current.
    void openWorkbook();
    // One cell of the current sheet, rows and columns from 1: text format,
    // the column's width, the fill and a grey border.
    void writeSheetCell(int row, int column, int width, const QColor &fill, const QString &text);
    // False when the file could not be written (the old one stays); reason
    // (may be null) says why when it can.
    bool saveWorkbookAs(const QString &path, QString *reason = nullptr);
    void quitWorkbookApp();
    // A sheet of that name after the one at position index (from 1), made current.
    void selectSheet(const QString &name, int index);
    Workbook *workbookApp = nullptr;

    // --- Variable-control conversion (exports/mainwindow_varcontrol.cpp) ---
    // Every page file rewritten in the variable-control layout, with its
    // table Variablecontrol/<page>.txt; no menu runs it.
    void exportVariableControl();

    // --- Design canvas (mainwindow_canvas.cpp, mainwindow_selection.cpp) ---
    // Every per-widget step finds the kind in the registry; a line's slot
    // counts only below its kind's capacity and while it holds a canvas label.

    // One canvas label per widget line of pageLines, in line order (later
    // lines on top), through the kinds' Restore. A line whose slot already
    // holds a label is skipped and logged; nothing is cleared first.
    // What a page load adds to the walk: label and textroll lines go to
    // Restore through their kind's reader and writer, and static texts are
    // refreshed from their table first (their refreshed line replaces the
    // one in pageLines).
    // With keepShownLabels the canvas still shows a page: a label that is
    // as the restore of its line would make it stays (in the stacking of
    // the lines), the others go and every selected flag is cleared, as on
    // a canvas emptied first.
    struct RestoreOptions {
        bool rebuildTextLines = false;
        bool refreshStaticTexts = false;
        bool keepShownLabels = false;
        int labelsToMake = 0; // with keepShownLabels: about how many labels are to be made
    };
    void restoreAllWidgets() { restoreAllWidgets(RestoreOptions()); }
    void restoreAllWidgets(const RestoreOptions &options);
    void restoreWidgetLabels(const RestoreOptions &options);
    // The canvas's children stacked as a restore in line order leaves them:
    // order the page's labels in line order (widgets the same as a set),
    // restoredNow those just made.
    void stackInLineOrder(const QVector<QLabel *> &order, const QSet<const QLabel *> &widgets,
                          const QVector<QLabel *> &restoredNow);
    // The canvas label named by the last line's widget becomes
    // currentWidgetLabel; a last line of no kind, or no such label, changes nothing.
    void findWidgetLabels();
    // The widget's row in the widget list, its line into its kind's editing
    // record (font from the font file where the kind shows it), its
    // parameters in the table, its selected flag set and selectionCount
    // raised; a name without a line on the page keeps table and count.
    void showWidgetParameters(const QString &name);
    // The widget's line into its editing record and its parameters into the
    // table, in the current language; false (nothing changed) for a name
    // without a line on the page.
    bool fillWidgetParameters(const QString &name);
    // The rubber band layoutAreaX.. (canvas px): the widgets inside it are
    // selected and counted, selectionAreaX.. their bounds (the band itself
    // when none is inside).
    void selectWidgetsInRect();
    // Clears the selected flag of every widget line, refreshing static texts
    // from their table first; selectionCount and the canvas stay.
    void clearSelection();
    // Before a click selects one widget: every selected flag still set (an
    // earlier command may have left some uncounted) is cleared and the
    // labels take the unselected look, so the click's widget stands alone.
    void dropOtherSelection();
    // Style, preview and frame of every widget label from its selected flag
    // and lock state.
    void refreshSelectionHighlight();
    // Switches the highlight of currentWidgetLabel on or off (on: raised).
    void highlightCurrentWidget(int on);
    // The selection rectangle is the label's (design px), and the selection
    // frame, still hidden, takes its place as "select_frame".
    void selectOneWidget(QLabel *label);
    // Ends every pending canvas mode and clears the selection: "  Ready...".
    void leaveCreationMode();
    // The first selected widget of pageLines becomes the current widget.
    void clickWidget();
    // The preview of the current widget from its kind's editing record into
    // currentWidgetLabel, framed by its lock state while on.
    void renderWidgetPreview(const QString &name, int on);
    // The zoomed page background under the canvas rectangle, w x h (pixels
    // beyond the background transparent); 10 x 10 black without a page.
    QImage pageBackgroundRect(int x, int y, int w, int h);

    // --- Parameter table (params/) ---
    // The model back on tableView_Para with the kept column widths.
    void attachParaModel();
    // Five rows "name" "Select area", X, Y, W, H: selectFrame in design pixels.
    void fillSelectAreaParaTable();
    // The page's neighbour, slide and report rows (7 to 18) into
    // currentPageRecord, then its page line in place of the line beginning
    // name ":" in lines, or in front of all lines. A value that would be
    // stored wrongly is refused: the record keeps its value, the cell shows it
    // again and a warning says why.
    void applyTableValue(const QString &name, QStringList &lines);

    // Option menus at the pointer: the chosen item, "" when dismissed.
    QString chooseAlignment(int count); // the first count of the nine alignments
    QString chooseAdjustDataType();
    QString chooseDataType();
    QString chooseIntegerType();
    QString chooseOnOff();
    QString choosePlusMinus();
    QString chooseLoopStop();
    QString chooseOnceRepeat();
    QString chooseBarDirection();
    QString chooseSlideDirection();
    QString chooseDigitDisplayMode();
    QString chooseBitIndex();
    int chooseChannel(); // the index 0..11, -1 when dismissed
    QString chooseEnableDisable();
    QString chooseNeedleType();
    QString chooseTimeFormat();
    QString chooseTimerCommand();
    QString chooseDateTimeFormat();
    QString chooseBlackWhite();
    QString chooseNewModify();
    QString chooseNormalStar();
    QString chooseTrueFalse();
    QString chooseCurveDirection();
    QString chooseLeftRight();
    QString chooseVideoMode();
    QString chooseGifStatus();
    // Chooser menus, built from the project on every call; "" when dismissed
    // or when a placeholder was chosen.
    QString chooseFont();         // the FontBin files
    QString chooseConstantText(); // the first fields of Constant_text.csv
    QString chooseImageFormat();  // by the settings form's colour interface and chip
    QString choosePage();         // the pages; no page: "" without a menu
    // languageCount from the settings form's language number, held to 1..32
    // (resources/mainwindow_resources.cpp).
    void takeProjectLanguageCount();
    // The rows of Constant_text.csv that the static texts of the saved pages
    // hold (constantTextRowsOf) and the file lacks, written in the
    // project's languages, each logged; false (logged) when the file could
    // not be written (resources/mainwindow_resources.cpp).
    bool writeStaticTextRows(const QVector<ConstantTextRow> &rows);

    // --- Double-click editing and the apply (params/mainwindow_paraedit.cpp) ---
    // The table carried back into the current widget: its kind's read-back,
    // redraw, line and refill as its registry row says, the double-clicked
    // row current again, a snapshot. Nothing for no kind (the page, the
    // selection frame); only the snapshot without a current widget.
    void applyParaTableEdit();
    // The page apply of the edit end: name, picture, colour and rows 7 to 18
    // into currentPageRecord, then its page line into pageLines.
    void applyPageTable();
    // The page background at design scale on the canvas, currentPageRecord.W
    // and H its size: the colour of pageColorText without a picture, else the
    // picture (black of the design size when it cannot be read).
    void drawPageBackground();
    // Common cell editors. Each gives "" when nothing is to be written.
    // The option menu into the row and applied; false when dismissed.
    bool editWithOptionMenu(OptionMenu menu, int row, int count = 0);
    // A picture file of projectDir + folder whose name begins with four
    // digits: its bare name. A name without them gives the log line name +
    // " index error!" and the empty name (the row is emptied). Nothing for a
    // dismissed chooser, and for a file not in that folder (refused with a
    // box).
    std::optional<QString> chooseNumberedImageFile(const QString &folder, const QString &title, const QString &filter);
    // The page colour from pageColorText: "RGBColor(r,g,b)".
    QString chooseColorText();
    // A widget colour from the row's "0x" RRGGBB text: "0x" and six hex digits.
    QString chooseColorHex(const QString &title, int row);
    // The multi-language text editor gets the widget's line and is shown
    // for the current widget; the page list is disabled until it closes.
    void openLanguageTextEditor(const QString &line);
    // The current table applied: the page line update for the page, else
    // applyParaTableEdit.
    void applyEditedRow();
    // The adjustment dialog for the current widget's part (params/mainwindow_dialogs.cpp):
    // adjustmentMode and adjustmentImage as the row says, the request, the
    // mask, the panels busy, the dialog shown application-modal.
    void openAdjustmentDialog(const CellEditorSpec &editor);
    // The control-mode list dialog for the item in that row of the table.
    void openControlModeList(int row);

    // The build (flashbuild/): the 21 steps of a compile of the open project
    // into Serivox_Flash.bin. Synchronous; does nothing while one runs.
    // pagesSaved false: the Save All before it failed, a counted problem.
    void makeFlashImage(bool pagesSaved = true);
    // Region steps: each places its region at currentImageAddress and moves
    // it on by the region file's size (flashbuild/regions.h).
    void buildFontAllBin();
    void buildMultiLanguageBin();
    void buildWavAllBin();
    void buildGifAllBin();
    void buildPictureAllBin();
    void buildIconAllBin();
    void buildConstantParaAllBin();
    // Chip position 3's GIF, picture and icon regions: nothing in them runs
    // across chip3FlashBoundary (RegionForm::Chip3).
    void buildGifAllBinLegacy();
    void buildPictureAllBinLegacy();
    void buildIconAllBinLegacy();

    // --- The project check (flashbuild/mainwindow_projectcheck.cpp) ---
    // The report of the last check, written to Project-error-information.txt,
    // and the count of its findings.
    QString projectErrorText;
    int projectProblemCount = 0;
    // The six resource folders of projectFolder (ending with "/"; "" checks
    // nothing): both report sections with every heading, and a red log line
    // per finding.
    void checkResourceFileNames(const QString &projectFolder);
    // One folder's pass: its misnamed files, or the later files of a
    // repeated id (the folder's index in the check's table, its id length).
    void checkFileNaming(const QString &folderPath, int index, int idLength);
    void checkRepeatedFileIds(const QString &folderPath, int index, int idLength);
    // "Out of page range!" and every widget of the saved pages outside the
    // page size of the settings form; no page: a "Warning" box, nothing added.
    void checkWidgetsInPage();

    // --- Pages on the canvas (pageops/) ---
    // The widget list from the lines (row 0 the page); then a design snapshot
    // of the current page unless skipNextSnapshot is 1, which it clears.
    void fillWidgetList(const QStringList &lines);
    // The next design snapshot of the page from pageLines (ring .cfb1..50,
    // mainwindow_history.cpp); an unchanged design only moves the cursor
    // back. The cursor moves on and backup.txt records the file only once it
    // is written; an unread page's empty lines take none. False when the
    // snapshot was due but could not be written.
    bool savePageSnapshot(int page);
    // A design step of its own for an edit that reaches the lines outside
    // the widget list (the text editors' hand-backs): a snapshot of the
    // current page when its lines differ from the design the cursor names.
    // True when one was taken and written.
    bool takeDesignStep();
    // The page file onto the canvas: pageLines, page record, widget list and
    // one label per widget (the caller emptied the slot tables);
    // widgetsMade, when given, runs once the widgets are made, before the
    // page record's table is filled. overShownPage: the canvas still shows
    // a design of the page, whose labels stay where the file's lines are
    // theirs (RestoreOptions::keepShownLabels); the end is the same.
    void loadPageFile(const QString &path, const std::function<void()> &widgetsMade = {}, bool overShownPage = false);
    // The canvas switched to page N of pageList.
    void showPage(int pageIndex);
    // Common first step of the add slots: the page becomes current.
    void prepareWidgetCreation();
    // The widget of the palette word at newWidgetRect, its line last in
    // pageLines; nothing for an unknown word or a full kind.
    void createPendingWidget(const QString &kindWord);
    // A page appended after the last one, shown on the canvas.
    void newPage();
    // The last page removed from the project (its files stay), after a question.
    void deletePage();
    // Every widget of the current page removed, its settings reset.
    void cleanPage();

    // --- Delete, copy, clone and paste widgets; clone a page; page preview (pageops/) ---
    // The current page appended as a new last page (its lines in memory, its
    // language table) and shown.
    void clonePage();
    // copyList: the lines of the selected widgets, in page order.
    void copySelectedWidgets();
    // One copy of the reference widget (its kind's editing record) in the
    // kind's next free slot, 10 design px right and below, current and selected.
    void cloneWidgets(const QString &name);
    // One clipboard line as a new widget in its kind's next free slot, selected.
    void pasteWidgets(const QString &line);
    // The page of that row of pageList drawn from its file at zoomFactor;
    // 10 x 10 black for a row outside the list.
    QImage renderPageImage(int pageIndex);
    // The last user variable word new addresses may reach under the
    // project's Modbus setting (userAddressEnd or modbusUserAddressEnd).
    uint32_t lastUserAddress() const;

    // --- Moving, resizing and zoom (mainwindow_moving.cpp, mainwindow_mouse.cpp,
    // mainwindow_zoom.cpp); callers commit the line and take the snapshot ---

    // The editing record of the name's kind takes currentWidgetLabel's
    // position; the parameter table shows it.
    void storeWidgetPosition(const QString &name);
    // Every selected, unlocked widget label moves by (dx, dy) canvas px; its
    // line follows.
    void moveSelection(int dx, int dy);
    // The editing record of the name's kind takes currentWidgetLabel's new
    // size by its kind's resize rules; the preview follows.
    void applyWidgetResize(const QString &name);
    // The pending alignment applied to the unlocked widgets whose top-left
    // corner lies strictly inside the dragged area.
    void reapplyGeometry();
    // The current page's background, parameters and widget labels at zoomFactor.
    void redrawPageAtZoom();

    // --- Design history, saving and closing (mainwindow_history.cpp,
    // mainwindow_saving.cpp, mainwindow_closing.cpp, mainwindow_nextaddress.cpp) ---
    // The design the page's cursor names (its .cfg for 0, else .cfb<n>) onto
    // the canvas, recorded in backup.txt; a missing file logs "Open fail: "
    // and leaves the canvas as it is.
    void loadPageDesign(int page);
    // Writes pageLines into the current page's .cfg and, for every other page
    // whose cursor names a snapshot, that snapshot's lines into its .cfg; then
    // the page list (projectFilePath) and the settings file. A page whose file
    // could not be read (unreadPageNumber) and a missing or damaged snapshot
    // keep their .cfg, logged. Then the static texts' rows of the saved
    // pages (writeStaticTextRows). Holds the auto-save guard. True when every
    // write that was due succeeded (a missing snapshot is no failure); true
    // without writing anything while no project is open.
    bool saveAll();
    // nextWriteAddress = the first word after the ranges the saved page
    // files claim (the kinds' addressSpans), logged as "New Widget write
    // address: 0x...."; pages only in memory or in snapshots do not count.
    // staticTextNumberTaken = the highest constant number of their static
    // texts.
    void nextFreeWriteAddress();
    // Appends a log line shown in blue.
    void appendBlueLog(const QString &line);
    // The log panel textEdit becomes the log's sink (the constructor does this).
    void attachLogPanel();

    QTranslator *translator = nullptr;
    QPointer<QWidget> backgroundMask;
    QTimer *autoSaveTimer = nullptr;
    QTimer *timer2 = nullptr;
    int timer2Ticks = 0;
    int paraScrollPosition = 0;
    // Canvas helpers, deleted when closed: "Paste_area", the dashed outline of
    // the paste target, and "select_frame", the outline of a widget being created.
    QPointer<QLabel> pasteArea;
    QPointer<QLabel> selectFrame;
    QLabel statusLabel;
    QLabel zoomLabel;
    QLabel resolutionLabel;
    QSettings *editorSettings = nullptr;
    QString lastLoadPath;
    int toolBarTextIndex = 0;
    int autoSaveIndex = 1;
    QString backupFilePath;

    // --- Locking, canvas keys and menus, zoom out and 100 % (mainwindow_locking.cpp,
    // mainwindow_keys.cpp, mainwindow_zoom.cpp) ---
public:
    // Lock state mode (2 locked, 1 unlocked) of the named widget, or of every
    // selected widget for "select_frame", into records, lines and canvas
    // looks; then a design snapshot. The page's name or "" changes nothing.
    void setLockState(const QString &name, int mode);
    // The page commands of the page list's context menu at the cursor.
    void runPageMenu();
    // The current widget (or the selection frame with the unlocked selected
    // widgets) one canvas pixel on by an arrow key, clamped to the page.
    void moveByArrowKey(const QString &name, int key);
    // The cursor over the current widget: resize grip, inside or outside,
    // at the pointer as the last mouse event of the watched objects placed it.
    void updateHoverCursor();
public slots:
    void on_toolButton_Lock_clicked();
    void on_actionLock_triggered();
    void on_toolButton_Unlock_clicked();
    void on_actionUnlock_triggered();
    void on_toolButton_Zoom_out_clicked();
    void on_actionZoomout_triggered();
    void on_toolButton_100_clicked();
    void on_actionOriginal_triggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The pointer's screen position taken from a mouse, hover, enter or
    // leave event of a watched object: asking the window system instead
    // costs a round trip to the X server on every event.
    void notePointer(QObject *watched, const QEvent *event);
    QPoint pointerGlobal;
    bool pointerKnown = false;
    void lockSelectedWidgets(int mode);
    void lockOneWidget(const QString &name, int mode);
    // zoomFactor moved by one step (0.2 up or down, summed in double) within
    // its bounds, or set to 1.0; the label and the canvas follow.
    void applyZoom(int direction, bool translateFixedText);
    // --- end of locking, keys and zoom ---

signals:
    void Update_to_Dialog(QString msgStr);
    void Update_to_DialogList(QString msgStr);
    void Update_to_DialogVarAddr(int addr);
    void Update_to_DialogLanguage(QString msgStr);
    void SaveCommandList();

public slots:
    void on_actionZoomin_triggered();
    void on_toolButton_Zoom_in_clicked();
    void on_actionChinese_triggered();
    void on_actionEnglish_triggered();
    void on_actionOpen_triggered();
    void on_actionClose_triggered();
    void on_actionAutoSaveOpen_triggered();
    void on_actionAutoSaveClose_triggered();
    void on_actionExit_triggered();
    void on_actionProject_Setting_triggered();
    void on_actionDirections_for_use_triggered();
    void on_action1_triggered();
    void on_actionModbus_triggered();
    void on_actionClearPrj_triggered();
    void on_actionMake_bin_triggered();
    // Check Project: both checks into Project-error-information.txt (UTF-8,
    // no byte-order mark, replaced); without a project a log line alone.
    void on_actionCheckProject_triggered();

    void on_actionFile_Timestamp_triggered();
    void on_actionAddr_Setting_triggered();
    // Tool > Static Text: the table of the project's language count (1..32)
    // shown, then loaded from the project's Constant_text.csv.
    void on_actionConstant_Label_triggered();
    void on_actionExport_variable_triggered();
    // Tool menu launchers (resources/).
    void on_actionUartDebug_triggered();
    void on_actionFont_tool_triggered();
    void on_actionImageNumber_triggered();
    void on_actionSonqor_triggered();
    void on_actionEmulator_triggered();

    void on_tableView_Wdg_clicked(const QModelIndex &index);
    void on_tableView_Page_clicked(const QModelIndex &index);
    // The 32 add-widget actions (pageops/mainwindow_addwidgets.cpp).
    void on_AddButton_triggered();
    void on_AddNumber_triggered();
    void on_AddClcok_triggered();
    void on_AddGif_triggered();
    void on_AddSlider_triggered();
    void on_AddpngNumber_triggered();
    void on_AddRTC_triggered();
    void on_AddQRCode_triggered();
    void on_AddProgress_triggered();
    void on_AddWav_triggered();
    void on_AddVarAdj_triggered();
    void on_AddKeypad_triggered();
    void on_AddKBkey_triggered();
    void on_AddIcon_triggered();
    void on_AddbitIcon_triggered();
    void on_AddRingTouch_triggered();
    void on_AddRingProgress_triggered();
    void on_AddLabel_triggered();
    void on_AddTextRoll_triggered();
    void on_AddSlideMemu_triggered();
    void on_AddEN_KeyBooard_triggered();
    void on_AddCN_KeyBoard_triggered();
    void on_AddBatchVar_triggered();
    void on_AddCurve_triggered();
    void on_AddPopupBox_triggered();
    void on_AddEncoder_triggered();
    void on_AddUITimer_triggered();
    void on_actionAddCamera_triggered();
    void on_actionAddVideo_triggered();
    void on_actionAuto_Variable_triggered();
    void on_actionNeedle_triggered();
    void on_AddLabel_2_triggered();
    void on_tableView_Page_doubleClicked(const QModelIndex &index);
    // Delete, copy, clone and paste of widgets (pageops/).
    void Action_Delete();
    void on_actionDelete_triggered();
    void on_toolButton_Delete_clicked();
    void on_actionWidget_Copy_triggered();
    void on_toolButton_Widget_Copy_clicked();
    void on_actionWidget_Clone_triggered();
    void on_toolButton_Widget_Clone_clicked();
    void on_actionWidget_Paste_triggered();
    void on_toolButton_Widget_Paste_clicked();

    void UpdatePageWdgList_from_TableView();
    void statusBar_Switch_Language();
    void Background_mask_Close();
    void LanguageTextEdito_Open();
    void LanguageTextEdito_Close();

    // --- Hand-back slots of the text editors (params/mainwindow_handback.cpp) ---
    // Every language-text widget of the page redrawn from its line, fitted
    // into the page area (on the canvas only; the lines stay as they are).
    // Without a current widget only the redraw.
    void Update_from_DialogLanguage(QString msgStr);
    // The current static text (its Constant_Num equal to ID, not 0) shown with
    // the text, colour and font in the canvas and the table; its line stays.
    void Preview_from_constanttextedit(QString show_str, int fColor, int fontID, int ID);
    // The current static text takes its constant's values from the static
    // text table into its record, its line, the table and the canvas.
    void Update_from_constanttextedit(QString msgStr);
    // The busy state while a parameter dialog is open: editorBusy 1 and the
    // page and widget lists, the tool bar and the menu bar disabled; false
    // ends it: editorBusy 0, those and the parameter table enabled.
    void setPanelBusy(bool busy);
    // The adjustment dialog's answer: for the current widget, the rows of
    // the part it placed from the kind's editing record, then the apply; for
    // another widget a "Message" box (not for every kind) and the kind's
    // editing record back to the lines. "" (Cancel) only ends the busy state.
    void Update_from_Dialog(QString msgStr);
    // The list dialog's answer "name-k:item": item k (0..15) into its row of
    // the current widget's table, then the apply.
    void Update_from_DialogList(QString msgStr);
    // Help > About and Help > WriteAddr over the mask.
    void on_actionAbout_triggered();
    void on_actionWriteAddr_triggered();
    void Timer2_Out_Event();
    // Single click in the parameter table: nothing happens.
    void on_tableView_Para_clicked(const QModelIndex &index);
    // Double-click in the parameter table: the row's editor (params/).
    void on_tableView_Para_doubleClicked(const QModelIndex &index);
    // The in-place cell editor closed: the table applied (params/).
    void Para_TabelView_Edit_End();

    // --- Design history, saving and closing (slots) ---
    // "Load next step" (Ctrl+Y) and its tool button: the cursor + 1, from
    // the highest snapshot on disk to 0 (the .cfg).
    void on_actionLoad_next_cfb_triggered();
    void on_toolButton_Next_clicked();
    // "Load previous step" (Ctrl+Z) and its tool button: the cursor - 1,
    // from 0 to the highest snapshot on disk.
    void on_actionLastPageDesign_triggered();
    void on_toolButton_Last_clicked();
    // "Load latest page cfg": the current page's .cfg, no cursor moved.
    void on_actionLoad_default_cfg_triggered();
    // The auto-save timer's slot: while a project is open, autoSaveIndex is
    // 1 and no AutoSaveHold is held (project/autosave.h), a snapshot of the
    // current page when pageLines differ from the file its cursor names.
    void Auto_save();
    // "Save current page cfg": pageLines into the current page's .cfg.
    void on_actionSave_current_pgae_triggered();
    // "Save All" (Ctrl+S): saveAll while a project is open; restoreFromBackup 0.
    void on_actionSave_All_triggered();

    // --- Opening and creating a project (mainwindow/mainwindow_openproject.cpp,
    // mainwindow/mainwindow_newproject.cpp) ---
    // "Open project": asks whether to save the open project, takes the
    // settings form's supplier key, opens, refreshes the status bar.
    void on_actionInput_uiprj_triggered();
    // "New project": asks whether to save, asks for the .uiprj path and shows
    // the settings dialog; its close creates the project.
    void on_actionNew_project_triggered();
    // The settings dialog's close in new-project mode: folders, first page,
    // next address, page list, settings file, an empty backup.txt.
    void New_Projectsetting();

public:
    // Replaces the open project by the one the user picks; a project that
    // is refused (chip, container, no page) leaves the open one as it was.
    void openProject();
    // The same for a file named already (the program's argument, as a
    // desktop's "open with" passes it). A project inside the installed data
    // folder, which cannot be written, is opened from the user's own copy
    // (made on first open: installedProjectCopy).
    void openProjectFile(const QString &file);
    // Opening at start-up: the settings form's supplier key, the project, the
    // status bar, as "Open project" does after its question.
    void openProjectGiven(const QString &file);
    // The first page of a new project (plain, or one per numbered picture of
    // its Picture folder) on the canvas at zoom 1.0; always 1.
    int createFirstPage();
    // What Save All would do to the open project: change a file (a page, the
    // page list, the settings file), and whether one of them is a file that
    // was read damaged (a write Save All would ask for). The save questions are asked
    // only while one of them holds.
    struct SaveState {
        bool changed = false;
        bool pagesReadDamaged = false;
        bool asksToSave() const { return changed || pagesReadDamaged; }
    };
    SaveState saveState() const;
    // While a project is open that Save All would change, "Save the current
    // uiprj?": Yes saves, No goes on; Cancel (the default), a closed box or a
    // failed save answer false. Nothing is asked of a project as saved.
    bool settleOpenProject();
    // The page table emptied with its two headers in the interface language;
    // then shown again, read-only, with the kept column widths.
    void clearPageTable();
    void showPageTable();

protected:
    // Asks whether to save ("Save && Quit", "Quit", "Cancel", Cancel the
    // default) while Save All would change the open project; without a
    // project, or with one as saved, "Do you want to quit?". A close with a
    // project open removes backup.txt. A failed saveAll keeps the window and
    // backup.txt.
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The page walk the page and vice sections share (see mainwindow_pagesections.cpp).
    struct SectionWalk;
    void walkSectionPages(const SectionWalk &walk);
    // Arms creation of the add-widget table's row (pageops/).
    void armWidgetCreation(int row);
    // The file that stands for the page (its cursor; in restore mode the
    // backup record, when fromBackup), logged.
    QString chosenPageFile(int page, bool fromBackup = true);
    // Page size from the background, the canvas shows it, the file loads.
    void showPageFile(const QString &path, const QImage &background);
    // The same of the page of that number (its file chosen and logged) with a
    // background still decoding, which the canvas shows once it is made.
    void showPageFile(int page, PageBackgroundDecode &background);
    // Page size from the background, which the canvas shows.
    void showBlankPage(const QImage &background);
    // Steps of cleaning shared with deletion: no widgets, an empty black page.
    void emptyCurrentPage();
    // The cleaned page's row, entry and parameter table.
    void recordCleanedPage(int row);
    void switchLanguage(int language);
    // One step of the design history: +1 next, -1 previous.
    void stepPageDesign(int direction);
    // An empty canvas, then the page design file on it with its parameters.
    void showDesignFile(const QString &file);
    // The twenty editing actions of the tool bar (eighteen in the older edition).
    QList<QAction *> toolBarEditingActions() const;

    // --- Mouse release, alignment and equidistant layout (mainwindow_release.cpp,
    // pageops/mainwindow_align.cpp, pageops/mainwindow_layout.cpp) ---
public:
    // The reference rectangle alignRefX.. from the first widget line whose
    // head ("name:") is head; 1 when found, 0 (nothing changed) when not.
    int readReferenceGeometry(const QString &head);
    // The widgets whose top-left corner lies strictly inside layoutAreaX..
    // spaced evenly along X or Y between the first and the last.
    void layoutEquidistantHorizontal();
    void layoutEquidistantVertical();
    // After an area tool rewrote a widget's line: its kind's editing record,
    // when it holds that widget, reloaded from the line, and the parameter
    // table refilled while label (may be null) is the current widget.
    void followRewrittenLine(const QString &line, const QLabel *label);

public slots:
    void on_actionLeft_Align_triggered();
    void on_actionRight_Align_triggered();
    void on_actionTop_Align_triggered();
    void on_actionBottom_Align_triggered();
    void on_actionWidth_Align_triggered();
    void on_actionHeight_Align_triggered();
    void on_actionShape_Align_triggered();
    void on_toolButton_Left_Align_clicked();
    void on_toolButton_Right_Align_clicked();
    void on_toolButton_Top_Align_clicked();
    void on_toolButton_Bottom_Align_clicked();
    void on_toolButton_Width_Align_clicked();
    void on_toolButton_Height_Align_clicked();
    void on_toolButton_Shape_Consistent_clicked();
    void on_actionLevel_layout_triggered();
    void on_actionVertical_layout_triggered();
    void on_toolButton_Horizontal_Equidistance_clicked();
    void on_toolButton_Vertical_Equidistance_clicked();

protected:
    // Ends the drag the press began, whichever button is released; the
    // release point is the cursor's, on the canvas.
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Arms area tool 1..9 (state and pointing-hand cursor).
    void armAreaTool(int tool);
    // Arms alignment tool 1..7 with the current widget as reference.
    void armAlignment(int tool);
    void layoutEquidistant(Qt::Orientation axis);
    // A press without a drag while a kind is armed: on a widget it leaves
    // the creation mode and picks that widget, as a press outside the mode
    // does (the press point in canvas pixels).
    void endCreationClick(const QPoint &press);
    // The pressed widget becomes current and alone selected, its parameters
    // in the table and its highlight on.
    void selectPressedWidget(QLabel *label);
    void endCreationDrag(const QPoint &release);
    void endAreaDrag(const QPoint &release);
    void endRubberBand(const QPoint &release);
    void endCanvasDrag();
};
