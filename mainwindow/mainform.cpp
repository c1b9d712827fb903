/*
 * Builds the form of the running edition on a window and copies its object pointers into MainForm,
 * so that window code uses one set of names for both editions. setupUi chooses the edition, keeps
 * the generated form object for later retranslateUi calls, copies the pointers, connects the
 * window's on_ slots and last creates the two layout helpers, which work on the copied pointers.
 * The connecting step takes the name list of the edition that is not running, to tell a slot
 * without an object here from a misnamed one.
 */
#include "mainwindow/mainform.h"

#include "foundation/edition.h"
#include "mainwindow/toolbarrows.h"
#include "mainwindow/toolrow.h"

#include "ui_mainwindow.h"
// Both forms are class MainWindow, so that both translate under the one
// context "MainWindow". The older form's classes go into a namespace of their
// own; every header its file includes came with the newer form's above.
namespace olderform {
#include "ui_mainwindow_older.h"
} // namespace olderform

#include <QMetaMethod>
#include <cstring>

// The form's pictures live in the editor library; pull them in explicitly.
static void initFormResources()
{
    // The macro declares a function of the global namespace, so it must stay in a function outside
    // any namespace, not in the unnamed one below.
    Q_INIT_RESOURCE(mainwindow);
}

// Ends with nullptr, which is where connectSlotsByName stops reading. The names are the same nine
// that takeNewerObjects copies; an object added to the newer form alone belongs in both places.
const char *const MainForm::newerOnlyObjects[] = {
    "AddLabel_2",           "actionLock",         "actionUnlock",    "actionAddr_Setting", "actionConstant_Label",
    "actionFile_Timestamp", "actionCheckProject", "toolButton_Lock", "toolButton_Unlock",  nullptr};
// MainWindow has on_action1_triggered, which finds no object in the newer form; this entry keeps
// that from being reported there.
const char *const MainForm::olderOnlyObjects[] = {"action1", nullptr};

namespace {

// The two generated form classes are unrelated types that merely share member names, hence a
// template. It compiles only while both forms have every object named here with a fitting type, so
// an object dropped from one form must move to that edition's own function below.
template <class Form>
void takeCommonObjects(MainForm &m, const Form &f)
{
    m.AddButton = f.AddButton;
    m.AddSlideMemu = f.AddSlideMemu;
    m.AddPopupBox = f.AddPopupBox;
    m.AddVarAdj = f.AddVarAdj;
    m.AddBatchVar = f.AddBatchVar;
    m.AddRingTouch = f.AddRingTouch;
    m.AddSlider = f.AddSlider;
    m.AddKeypad = f.AddKeypad;
    m.AddEN_KeyBooard = f.AddEN_KeyBooard;
    m.AddCN_KeyBoard = f.AddCN_KeyBoard;
    m.AddKBkey = f.AddKBkey;
    m.AddLabel = f.AddLabel;
    m.AddTextRoll = f.AddTextRoll;
    m.AddNumber = f.AddNumber;
    m.AddpngNumber = f.AddpngNumber;
    m.AddClcok = f.AddClcok;
    m.AddRTC = f.AddRTC;
    m.AddUITimer = f.AddUITimer;
    m.AddGif = f.AddGif;
    m.AddQRCode = f.AddQRCode;
    m.AddWav = f.AddWav;
    m.AddProgress = f.AddProgress;
    m.AddRingProgress = f.AddRingProgress;
    m.AddbitIcon = f.AddbitIcon;
    m.actionAuto_Variable = f.actionAuto_Variable;
    m.AddIcon = f.AddIcon;
    m.AddCurve = f.AddCurve;
    m.AddEncoder = f.AddEncoder;
    m.actionNeedle = f.actionNeedle;
    m.actionAddVideo = f.actionAddVideo;
    m.actionAddCamera = f.actionAddCamera;
    m.actionLeft_Align = f.actionLeft_Align;
    m.actionRight_Align = f.actionRight_Align;
    m.actionTop_Align = f.actionTop_Align;
    m.actionBottom_Align = f.actionBottom_Align;
    m.actionWidth_Align = f.actionWidth_Align;
    m.actionHeight_Align = f.actionHeight_Align;
    m.actionShape_Align = f.actionShape_Align;
    m.actionLevel_layout = f.actionLevel_layout;
    m.actionVertical_layout = f.actionVertical_layout;
    m.actionZoomin = f.actionZoomin;
    m.actionZoomout = f.actionZoomout;
    m.actionOriginal = f.actionOriginal;
    m.actionWidget_Clone = f.actionWidget_Clone;
    m.actionWidget_Copy = f.actionWidget_Copy;
    m.actionWidget_Paste = f.actionWidget_Paste;
    m.actionDelete = f.actionDelete;
    m.actionLastPageDesign = f.actionLastPageDesign;
    m.actionLoad_next_cfb = f.actionLoad_next_cfb;
    m.actionInput_uiprj = f.actionInput_uiprj;
    m.actionNew_project = f.actionNew_project;
    m.actionProject_Setting = f.actionProject_Setting;
    m.actionMake_bin = f.actionMake_bin;
    m.actionClearPrj = f.actionClearPrj;
    m.actionLoad_default_cfg = f.actionLoad_default_cfg;
    m.actionSave_current_pgae = f.actionSave_current_pgae;
    m.actionSave_All = f.actionSave_All;
    m.actionExit = f.actionExit;
    m.actionExport_variable = f.actionExport_variable;
    m.actionModbus = f.actionModbus;
    m.actionUartDebug = f.actionUartDebug;
    m.actionFont_tool = f.actionFont_tool;
    m.actionImageNumber = f.actionImageNumber;
    m.actionSonqor = f.actionSonqor;
    m.actionEmulator = f.actionEmulator;
    m.actionWriteAddr = f.actionWriteAddr;
    m.actionChinese = f.actionChinese;
    m.actionEnglish = f.actionEnglish;
    m.actionOpen = f.actionOpen;
    m.actionClose = f.actionClose;
    m.actionAutoSaveOpen = f.actionAutoSaveOpen;
    m.actionAutoSaveClose = f.actionAutoSaveClose;
    m.actionDirections_for_use = f.actionDirections_for_use;
    m.actionAbout = f.actionAbout;
    m.centralwidget = f.centralwidget;
    m.gridLayout = f.gridLayout;
    m.widget_para = f.widget_para;
    m.verticalLayout = f.verticalLayout;
    m.splitter = f.splitter;
    m.tableView_Wdg = f.tableView_Wdg;
    m.tableView_Para = f.tableView_Para;
    m.frame = f.frame;
    m.gridLayout_4 = f.gridLayout_4;
    m.frame_4 = f.frame_4;
    m.gridLayout_5 = f.gridLayout_5;
    m.frame_46 = f.frame_46;
    m.gridLayout_9 = f.gridLayout_9;
    m.toolButton_Left_Align = f.toolButton_Left_Align;
    m.toolButton_Right_Align = f.toolButton_Right_Align;
    m.toolButton_Top_Align = f.toolButton_Top_Align;
    m.toolButton_Bottom_Align = f.toolButton_Bottom_Align;
    m.toolButton_Width_Align = f.toolButton_Width_Align;
    m.toolButton_Height_Align = f.toolButton_Height_Align;
    m.toolButton_Shape_Consistent = f.toolButton_Shape_Consistent;
    m.toolButton_Horizontal_Equidistance = f.toolButton_Horizontal_Equidistance;
    m.toolButton_Vertical_Equidistance = f.toolButton_Vertical_Equidistance;
    m.frame_3 = f.frame_3;
    m.toolButton_Zoom_in = f.toolButton_Zoom_in;
    m.toolButton_Zoom_out = f.toolButton_Zoom_out;
    m.toolButton_100 = f.toolButton_100;
    m.frame_2 = f.frame_2;
    m.toolButton_Widget_Clone = f.toolButton_Widget_Clone;
    m.toolButton_Widget_Copy = f.toolButton_Widget_Copy;
    m.toolButton_Widget_Paste = f.toolButton_Widget_Paste;
    m.toolButton_Delete = f.toolButton_Delete;
    m.toolButton_Last = f.toolButton_Last;
    m.toolButton_Next = f.toolButton_Next;
    m.frame_5 = f.frame_5;
    m.splitter_2 = f.splitter_2;
    m.widget = f.widget;
    m.label_Show = f.label_Show;
    m.gridLayout_3 = f.gridLayout_3;
    m.scrollArea = f.scrollArea;
    m.scrollAreaWidgetContents = f.scrollAreaWidgetContents;
    m.textEdit = f.textEdit;
    m.widget_page = f.widget_page;
    m.gridLayout_2 = f.gridLayout_2;
    m.tableView_Page = f.tableView_Page;
    m.menubar = f.menubar;
    m.menuFile = f.menuFile;
    m.menuTool = f.menuTool;
    m.menuHelp = f.menuHelp;
    m.menuLanguage = f.menuLanguage;
    m.menuToolBar_Text = f.menuToolBar_Text;
    m.menuAuto_Save = f.menuAuto_Save;
    m.statusbar = f.statusbar;
    m.toolBar = f.toolBar;
}

void takeNewerObjects(MainForm &m, const Ui::MainWindow &f)
{
    takeCommonObjects(m, f);
    m.AddLabel_2 = f.AddLabel_2;
    m.actionLock = f.actionLock;
    m.actionUnlock = f.actionUnlock;
    m.actionAddr_Setting = f.actionAddr_Setting;
    m.actionConstant_Label = f.actionConstant_Label;
    m.actionFile_Timestamp = f.actionFile_Timestamp;
    m.actionCheckProject = f.actionCheckProject;
    m.toolButton_Lock = f.toolButton_Lock;
    m.toolButton_Unlock = f.toolButton_Unlock;
}

// The pointers that takeNewerObjects alone sets keep their null defaults here. Code shared by the
// editions has to allow for that, as toolBarEditingActions does by removing nulls from its list.
void takeOlderObjects(MainForm &m, const olderform::Ui::MainWindow &f)
{
    takeCommonObjects(m, f);
    m.action1 = f.action1;
}

// slot is "on_" + objectName + "_" + a signal's name and arguments.
bool slotOfObject(const QByteArray &slot, const char *objectName, int nameLength)
{
    // The length test comes first, so that neither memcmp nor at() reads past the signature. For
    // "on_actionOpen_triggered()" and "actionOpen" (10 characters), the name is compared from
    // index 3 and index 13 must be '_'. That underscore keeps a name from matching a longer one
    // that merely begins with it.
    return slot.size() > 3 + nameLength && slot.startsWith("on_")
           && std::memcmp(slot.constData() + 3, objectName, size_t(nameLength)) == 0 && slot.at(3 + nameLength) == '_';
}

// Qt's connect-slots-by-name, except that a slot bound to an object of the
// other edition stays unconnected without a warning: both editions share one
// window class, and each form lacks a few of the other's objects.
void connectSlotsByName(QObject *window, const char *const *otherEditionObjects)
{
    const QMetaObject *mo = window->metaObject();
    QObjectList objects = window->findChildren<QObject *>(QString());
    // findChildren returns descendants only, so the window is added for slots named after the
    // window itself.
    objects << window;
    // Every object's name once, not once for each slot.
    QVector<QByteArray> names;
    names.reserve(objects.size());
    // Entry k of names belongs to entry k of objects; the search below relies on the two lists
    // staying in step.
    for (QObject *object : qAsConst(objects)) names << object->objectName().toLatin1();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod slot = mo->method(i);
        const QByteArray signature = slot.methodSignature();
        if (!signature.startsWith("on_")) continue;
        bool found = false;
        for (int k = 0; k < objects.size(); ++k) {
            QObject *object = objects.at(k);
            const QByteArray &name = names.at(k);
            // Objects without a name are passed over: an empty name would otherwise match a slot
            // that starts with "on__".
            if (name.isEmpty() || !slotOfObject(signature, name.constData(), name.size())) continue;
            // What follows the object's name and its underscore. A name can match too early: for
            // on_AddLabel_2_triggered the object AddLabel also fits and leaves "2_triggered",
            // which is no signal of it, so the search goes on until AddLabel_2 leaves "triggered".
            const QByteArray signalName = slot.name().mid(3 + name.size() + 1);
            const QMetaObject *so = object->metaObject();
            for (int s = 0; s < so->methodCount() && !found; ++s) {
                const QMetaMethod signal = so->method(s);
                if (signal.methodType() != QMetaMethod::Signal || signal.name() != signalName) continue;
                // The names agree, but the arguments must too. A slot may take fewer than the
                // signal sends, so one without arguments can be bound to triggered(bool).
                if (!QMetaObject::checkConnectArgs(signal, slot)) continue;
                // The first connection made ends the loop through found, so a signal with several
                // overloads does not call the slot more than once.
                found = bool(QObject::connect(object, signal, window, slot));
            }
            // A slot is bound to one object only; a later object of the same name is not
            // connected. If this object had no fitting signal, the next one is tried.
            if (found) break;
        }
        if (found) continue;
        bool otherEdition = false;
        // In the older edition a slot such as on_actionLock_triggered() matches the entry
        // "actionLock" and is passed over quietly; a slot that matches neither an object nor an
        // entry is reported.
        for (const char *const *o = otherEditionObjects; *o; ++o)
            otherEdition = otherEdition || slotOfObject(signature, *o, int(std::strlen(*o)));
        if (!otherEdition)
            qWarning("QMetaObject::connectSlotsByName: No matching signal for %s", signature.constData());
    }
}

} // namespace

// Constructor and destructor are defined here because the header only declares the two form
// classes, and unique_ptr needs the complete type to delete one. Deleting a form object frees just
// its set of pointers; the widgets belong to the window.
MainForm::MainForm() = default;
MainForm::~MainForm() = default;

// Has to run before any of the object pointers is used, since they are null until then.
void MainForm::setupUi(QMainWindow *window)
{
    initFormResources();
    // Both forms keep the window's name, so object lookups and translations agree.
    if (window->objectName().isEmpty()) window->setObjectName(QStringLiteral("MainWindow"));
    if (isOlderEdition()) {
        older = std::make_unique<olderform::Ui::MainWindow>();
        older->setupUi(window);
        // The generated setupUi creates the objects, so the pointers can be copied only after it.
        // Connecting by name likewise needs the objects to exist and to carry their names.
        takeOlderObjects(*this, *older);
        connectSlotsByName(window, newerOnlyObjects);
    } else {
        newer = std::make_unique<Ui::MainWindow>();
        newer->setupUi(window);
        takeNewerObjects(*this, *newer);
        connectSlotsByName(window, olderOnlyObjects);
    }
    // frame_46, frame_4 and toolBar are in both forms, so the helpers are created once for either
    // edition, after the branch has filled these pointers.
    toolRowFitter = new ToolRowFitter(frame_46, frame_4);
    toolRowFitter->fit();
    toolBarRows = new ToolBarRows(window, toolBar);
}

void MainForm::retranslateUi(QMainWindow *window)
{
    // setupUi creates just one of the two forms, so one of these calls runs; before setupUi
    // neither does. The translator must be installed by then, as switchLanguage does, because the
    // texts are looked up during the call.
    if (older) older->retranslateUi(window);
    if (newer) newer->retranslateUi(window);
    // Other texts need other widths.
    if (toolRowFitter) toolRowFitter->fit();
}
