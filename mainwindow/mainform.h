#pragma once
// The main form of either edition behind one set of pointers. Each edition
// has its own .ui file (mainwindow.ui, mainwindow_older.ui); this adapter
// builds the edition's form on the window and exposes its objects by the
// form's object names. An object the running edition lacks stays null.

#include <memory>

class QMainWindow;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableView;
class TableView;
class ToolRowFitter;
class ToolBarRows;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
namespace Ui {
class MainWindow;
} // namespace Ui
namespace olderform {
namespace Ui {
class MainWindow;
} // namespace Ui
} // namespace olderform

class MainForm {
public:
    MainForm();
    ~MainForm();
    MainForm(const MainForm &) = delete;
    MainForm &operator=(const MainForm &) = delete;

    // Builds the running edition's form on the window, sets its texts and
    // connects the window's on_<object>_<signal> slots by name.
    void setupUi(QMainWindow *window);
    // Sets every text, tool tip and shortcut again through the installed translator.
    void retranslateUi(QMainWindow *window);

    // Object names only one edition has (the newer: first list).
    static const char *const newerOnlyObjects[];
    static const char *const olderOnlyObjects[];

    QAction *AddButton = nullptr;
    QAction *AddSlideMemu = nullptr;
    QAction *AddPopupBox = nullptr;
    QAction *AddVarAdj = nullptr;
    QAction *AddBatchVar = nullptr;
    QAction *AddRingTouch = nullptr;
    QAction *AddSlider = nullptr;
    QAction *AddKeypad = nullptr;
    QAction *AddEN_KeyBooard = nullptr;
    QAction *AddCN_KeyBoard = nullptr;
    QAction *AddKBkey = nullptr;
    QAction *AddLabel = nullptr;
    QAction *AddLabel_2 = nullptr; // newer edition only
    QAction *AddTextRoll = nullptr;
    QAction *AddNumber = nullptr;
    QAction *AddpngNumber = nullptr;
    QAction *AddClcok = nullptr;
    QAction *AddRTC = nullptr;
    QAction *AddUITimer = nullptr;
    QAction *AddGif = nullptr;
    QAction *AddQRCode = nullptr;
    QAction *AddWav = nullptr;
    QAction *AddProgress = nullptr;
    QAction *AddRingProgress = nullptr;
    QAction *AddbitIcon = nullptr;
    QAction *actionAuto_Variable = nullptr;
    QAction *AddIcon = nullptr;
    QAction *AddCurve = nullptr;
    QAction *AddEncoder = nullptr;
    QAction *actionNeedle = nullptr;
    QAction *actionAddVideo = nullptr;
    QAction *actionAddCamera = nullptr;
    QAction *actionLeft_Align = nullptr;
    QAction *actionRight_Align = nullptr;
    QAction *actionTop_Align = nullptr;
    QAction *actionBottom_Align = nullptr;
    QAction *actionWidth_Align = nullptr;
    QAction *actionHeight_Align = nullptr;
    QAction *actionShape_Align = nullptr;
    QAction *actionLevel_layout = nullptr;
    QAction *actionVertical_layout = nullptr;
    QAction *actionZoomin = nullptr;
    QAction *actionZoomout = nullptr;
    QAction *actionOriginal = nullptr;
    QAction *actionWidget_Clone = nullptr;
    QAction *actionWidget_Copy = nullptr;
    QAction *actionWidget_Paste = nullptr;
    QAction *actionDelete = nullptr;
    QAction *actionLastPageDesign = nullptr;
    QAction *actionLoad_next_cfb = nullptr;
    QAction *actionLock = nullptr;   // newer edition only
    QAction *actionUnlock = nullptr; // newer edition only
    QAction *actionInput_uiprj = nullptr;
    QAction *actionNew_project = nullptr;
    QAction *actionProject_Setting = nullptr;
    QAction *actionAddr_Setting = nullptr; // newer edition only
    QAction *actionMake_bin = nullptr;
    QAction *actionClearPrj = nullptr;
    QAction *actionLoad_default_cfg = nullptr;
    QAction *actionSave_current_pgae = nullptr;
    QAction *actionSave_All = nullptr;
    QAction *actionExit = nullptr;
    QAction *actionExport_variable = nullptr;
    QAction *actionModbus = nullptr;
    QAction *actionConstant_Label = nullptr; // newer edition only
    QAction *actionUartDebug = nullptr;
    QAction *actionFont_tool = nullptr;
    QAction *actionImageNumber = nullptr;
    QAction *actionSonqor = nullptr;
    QAction *actionEmulator = nullptr;
    QAction *actionWriteAddr = nullptr;
    QAction *actionFile_Timestamp = nullptr; // newer edition only
    QAction *actionChinese = nullptr;
    QAction *actionEnglish = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionClose = nullptr;
    QAction *actionAutoSaveOpen = nullptr;
    QAction *actionAutoSaveClose = nullptr;
    QAction *actionDirections_for_use = nullptr;
    QAction *actionCheckProject = nullptr; // newer edition only
    QAction *actionAbout = nullptr;
    QWidget *centralwidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QWidget *widget_para = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QSplitter *splitter = nullptr;
    TableView *tableView_Wdg = nullptr;
    QTableView *tableView_Para = nullptr;
    QFrame *frame = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QFrame *frame_4 = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QFrame *frame_46 = nullptr;
    QGridLayout *gridLayout_9 = nullptr;
    QToolButton *toolButton_Left_Align = nullptr;
    QToolButton *toolButton_Right_Align = nullptr;
    QToolButton *toolButton_Top_Align = nullptr;
    QToolButton *toolButton_Bottom_Align = nullptr;
    QToolButton *toolButton_Width_Align = nullptr;
    QToolButton *toolButton_Height_Align = nullptr;
    QToolButton *toolButton_Shape_Consistent = nullptr;
    QToolButton *toolButton_Horizontal_Equidistance = nullptr;
    QToolButton *toolButton_Vertical_Equidistance = nullptr;
    QFrame *frame_3 = nullptr;
    QToolButton *toolButton_Zoom_in = nullptr;
    QToolButton *toolButton_Zoom_out = nullptr;
    QToolButton *toolButton_100 = nullptr;
    QFrame *frame_2 = nullptr;
    QToolButton *toolButton_Widget_Clone = nullptr;
    QToolButton *toolButton_Widget_Copy = nullptr;
    QToolButton *toolButton_Widget_Paste = nullptr;
    QToolButton *toolButton_Delete = nullptr;
    QToolButton *toolButton_Last = nullptr;
    QToolButton *toolButton_Next = nullptr;
    QToolButton *toolButton_Lock = nullptr;   // newer edition only
    QToolButton *toolButton_Unlock = nullptr; // newer edition only
    QFrame *frame_5 = nullptr;
    QSplitter *splitter_2 = nullptr;
    QWidget *widget = nullptr;
    QLabel *label_Show = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QPlainTextEdit *textEdit = nullptr;
    QWidget *widget_page = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QTableView *tableView_Page = nullptr;
    QMenuBar *menubar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuTool = nullptr;
    QMenu *menuHelp = nullptr;
    QMenu *menuLanguage = nullptr;
    QMenu *menuToolBar_Text = nullptr;
    QMenu *menuAuto_Save = nullptr;
    QStatusBar *statusbar = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *action1 = nullptr; // older edition only

    // Keeps the editing tool row's texts whole; owned by frame_4.
    ToolRowFitter *toolRowFitter = nullptr;
    // Lays the tool bar out in rows in a narrow window; owned by toolBar.
    ToolBarRows *toolBarRows = nullptr;

private:
    std::unique_ptr<Ui::MainWindow> newer;
    std::unique_ptr<olderform::Ui::MainWindow> older;
};
