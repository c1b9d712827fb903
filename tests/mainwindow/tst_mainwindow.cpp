/*
 * Drives a whole MainWindow and checks its start, form, shortcuts, settings, language switch and
 * help document in both editions. The form depends on the global edition at construction, so a
 * test sets that and any settings file before it makes its window. The destructor writes the
 * settings back, which is why tests that read them afterwards keep the window in an inner scope.
 * Editor state is global as well, and init() and cleanup() bring it back to a fresh start around
 * each test. Helpers turn object trees, tool bars and slots into lists and answers that can be
 * compared.
 */
#include "catalog/propertylabels.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/languagetexteditor.h"
#include "support/editorfirstrun.h"
#include "support/fulldisk.h"
#include "support/scriptedprompts.h"

#include <QDesktopServices>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <vector>

// Lets an Edition travel through QVariant, which QTest::addColumn() and QFETCH need.
Q_DECLARE_METATYPE(Edition)

namespace {

// Global because a Qt message handler is a plain function and has no object to keep its texts in.
QStringList capturedMessages;

// Keeps the text alone and passes nothing on, so messages are silent while it is installed.
// Whoever installs it has to put the previous handler back.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedMessages << text;
}

// Path of a file beside the test program, where the window looks for its translations and keeps
// currentbin_path.ini.
QString appFile(const QString &name)
{
    return QCoreApplication::applicationDirPath() + "/" + name;
}

// Has to run before the window is made, as the constructor reads the file. WriteOnly empties an
// existing file, so the text given is the whole content.
void writeSettings(const QString &text)
{
    QFile file(MainWindow::editorConfigPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A file that is missing or cannot be opened reads as an empty string, so a check on the content
// fails for it as well.
QString readSettingsText()
{
    QFile file(MainWindow::editorConfigPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gathers the names of all descendants, without the root itself. Unnamed objects are left out and
// a name used twice counts once, so two forms can be compared by set difference.
QSet<QString> objectNames(const QObject &root)
{
    QSet<QString> names;
    const auto all = root.findChildren<QObject *>();
    for (const QObject *o : all)
        if (!o->objectName().isEmpty()) names.insert(o->objectName());
    return names;
}

// Separators become "-", so a comparison covers the grouping as well as the order.
QStringList toolBarEntries(const QToolBar *bar)
{
    QStringList entries;
    const auto actions = bar->actions();
    for (const QAction *a : actions) entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return entries;
}

// Columns count from 0; a column without a header gives an empty string.
QString header(const QStandardItemModel *model, int column)
{
    return model->headerData(column, Qt::Horizontal).toString();
}

// Does a slot named on_<object>_<signal> find an object with such a signal?
bool slotFindsItsObject(const QObject &window, const QMetaMethod &slot)
{
    // Follows the rule by which Qt connects slots by name, but gives an answer where Qt would give
    // a warning.
    const QByteArray name = slot.name();
    const auto objects = window.findChildren<QObject *>();
    for (const QObject *o : objects) {
        const QByteArray objectName = o->objectName().toLatin1();
        // A longer object name may begin with a shorter one, so a prefix that fits does not end
        // the search; the rest must also be a signal of that object.
        if (objectName.isEmpty() || !name.startsWith("on_" + objectName + '_')) continue;
        // For on_actionOpen_triggered and the object actionOpen, 3 + 10 + 1 = 14 characters are
        // skipped, which leaves "triggered".
        const QByteArray signalName = name.mid(3 + objectName.size() + 1);
        const QMetaObject *mo = o->metaObject();
        // Starts at 0 and not at methodOffset(), because most such signals are inherited:
        // clicked() of a tool button comes from its base class.
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // The name is not enough: the slot's arguments must fit the signal's. Overloads are
            // separate methods, so the loop goes on to the next one when the first does not fit.
            if (m.methodType() == QMetaMethod::Signal && m.name() == signalName
                && QMetaObject::checkConnectArgs(m, slot))
                return true;
        }
    }
    return false;
}

// Answers for the context "MainWindow" only: every text in brackets, and
// "Ctrl+I" as another key sequence; the other Ctrl and F1 shortcuts stay
// untranslated.
class BracketTranslator : public QTranslator {
public:
    // With no file loaded the base class answers true, and Qt takes an empty translator as having
    // nothing to translate.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "no translation here", so Qt goes on to the next translator and in
        // the end to the source text.
        if (qstrcmp(context, "MainWindow") != 0) return QString();
        const QString text = QString::fromUtf8(source);
        // Has to come before the pattern, which matches "Ctrl+I" too and would leave it
        // untranslated.
        if (text == "Ctrl+I") return QStringLiteral("Ctrl+J");
        // Brackets around a shortcut would give no usable key sequence, so texts such as "Ctrl+S"
        // and "F1" stay as they are.
        if (QRegularExpression("^(Ctrl\\+.|F1)$").match(text).hasMatch()) return QString();
        return '[' + text + ']';
    }
};

// Stands for the desktop's viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled by open(), which QDesktopServices calls by name for the scheme it is registered for,
    // in place of starting a program.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Each test makes its own window, so construction and destruction are part of what is tested. Most
// tests call slots or trigger actions without showing the window; the shortcut test has to show
// and activate it.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        startEditorAfresh();
        // A copy left by an earlier run would blur the check that the destructor removes it.
        QFile::remove(appFile("currentbin_path.ini"));
        // These are globals, not members of the window, so values set by one test would otherwise
        // reach the next.
        zoomFactor = 1.0;
        pageLines.clear();
        pageModified = 0;
    }
    void cleanup() { startEditorAfresh(); }

    void firstStart_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("resolution");
        // The trailing spaces belong to the status bar text and are compared too.
        QTest::newRow("Plantor") << Edition::Plantor << "Plantor_V1.10" << "Resolution: 320*240     ";
        QTest::newRow("Tervain") << Edition::Tervain << "Tervain V2.30" << "Resolution: 800*480     ";
        // clang-format on
    }
    void firstStart()
    {
        QFETCH(Edition, chosen);
        QFETCH(QString, title);
        QFETCH(QString, resolution);
        edition = chosen;
        // Values a fresh start must not keep. With the usual ones here, the checks below would
        // pass even if the constructor set nothing.
        zoomFactor = 2.0;
        currentPageIndex = 4;
        supplierKey = 0x01020304u;
        MainWindow w;
        QCOMPARE(supplierKey, effectiveDefaultSupplierKey());
        QCOMPARE(w.windowTitle(), title);
        // The timer runs from the start with a period of 5000 ms although auto-save is off, so
        // whether a tick saves is not decided by the timer's state.
        QVERIFY(w.autoSaveTimer->isActive());
        QCOMPARE(w.autoSaveTimer->interval(), 5000);
        QVERIFY(!w.timer2->isActive());
        QCOMPARE(w.autoSaveTimer->parent(), &w);
        QCOMPARE(currentPageIndex, -1);
        QCOMPARE(zoomFactor, 1.0);
        // Tested as a flag, since a window state can hold several at once.
        QVERIFY(w.windowState() & Qt::WindowMaximized);

        // Without settings: English, texts under the icons, auto-save off.
        QCOMPARE(languageIndex, 0);
        QVERIFY(w.ui->actionEnglish->isChecked() && !w.ui->actionChinese->isChecked());
        QVERIFY(w.ui->actionOpen->isChecked() && !w.ui->actionClose->isChecked());
        QVERIFY(w.ui->actionAutoSaveClose->isChecked() && !w.ui->actionAutoSaveOpen->isChecked());
        QCOMPARE(w.autoSaveIndex, 0);
        QCOMPARE(w.ui->toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // With texts shown, the zoom and editing commands come from the button row in frame_4 and
        // their tool-bar actions are hidden, so one of the two sets is on view.
        QVERIFY(!w.ui->actionZoomin->isVisible());
        // The window is not shown, so isVisible() would be false for each child. isVisibleTo()
        // asks whether the frame would show along with the window.
        QVERIFY(w.ui->frame_4->isVisibleTo(&w));

        QVERIFY(qobject_cast<TableItemDelegate *>(w.ui->tableView_Wdg->itemDelegate()));
        // The models are globals while the views belong to the form; each pair must have been
        // joined by the constructor.
        const QList<QPair<QStandardItemModel *, QTableView *>> tables{
            {pageModel, w.ui->tableView_Page}, {widgetModel, w.ui->tableView_Wdg}, {paraModel, w.ui->tableView_Para}};
        for (const auto &t : tables) {
            QCOMPARE(t.second->model(), t.first);
            QCOMPARE(t.first->columnCount(), 2);
            QCOMPARE(t.first->rowCount(), 1);
            // Before a project is open each table has one blank row, formatted in red and centred.
            QVERIFY(t.first->item(0, 0)->text().isEmpty() && t.first->item(0, 1)->text().isEmpty());
            QCOMPARE(t.first->item(0, 0)->foreground().color(), QColor(255, 0, 0));
            QCOMPARE(t.first->item(0, 0)->textAlignment(), Qt::AlignCenter);
            // A double click must not open a cell editor on these tables.
            QCOMPARE(t.second->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
        QCOMPARE(header(pageModel, 0), QString("Page"));
        QCOMPARE(header(pageModel, 1), QString("Name"));
        QCOMPARE(header(widgetModel, 0), QString("Widget"));
        QCOMPARE(header(widgetModel, 1), QString("Name"));
        QCOMPARE(header(paraModel, 0), QString("Parameter"));
        QCOMPARE(header(paraModel, 1), QString("Data"));

        QCOMPARE(w.statusLabel.text(), QString("  Ready :"));
        QCOMPARE(w.resolutionLabel.text(), resolution);
        QCOMPARE(w.zoomLabel.text(), QString("UI Page: 100%  "));
        // The three labels are members of the window and not form objects, so their place in the
        // status bar is checked through the widget tree.
        for (const QLabel *l : {&w.statusLabel, &w.resolutionLabel, &w.zoomLabel}) {
            QCOMPARE(l->styleSheet(), QString(" QLabel{ color: blue }"));
            QVERIFY(w.statusBar()->isAncestorOf(l));
        }
        QVERIFY(!w.statusBar()->isSizeGripEnabled());

        // The design page is the scroll area's own widget, so a page larger than the view can be
        // scrolled.
        QCOMPARE(w.ui->scrollArea->widget(), w.ui->label_Show);
        QCOMPARE(w.selectFrame->objectName(), QString("select_frame"));
        QCOMPARE(w.pasteArea->objectName(), QString("Paste_area"));
        // Both helpers are children of the page and so move with it. They exist from the start but
        // stay hidden until needed.
        for (const QLabel *l : {w.selectFrame, w.pasteArea}) {
            QCOMPARE(l->parent(), w.ui->label_Show);
            QVERIFY(l->isHidden());
        }
        // Strong focus lets the page take the keyboard by click and by Tab.
        QCOMPARE(w.ui->label_Show->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(canvasScratchImage.size(), QSize(20, 20));
        // With no project open nothing is current, and a source page of -1 says that nothing has
        // been copied.
        QVERIFY(!currentWidgetLabel);
        QCOMPARE(copySourcePage, -1);
    }

    void slotsConnectByName_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::newRow("Plantor") << Edition::Plantor;
        QTest::newRow("Tervain") << Edition::Tervain;
        // clang-format on
    }
    // Looks from both sides: Qt must not warn while connecting, and each slot without an object
    // must belong to the other edition. A misspelt object or slot name fails the second check.
    void slotsConnectByName()
    {
        QFETCH(Edition, chosen);
        edition = chosen;
        capturedMessages.clear();
        // Installed around the constructor alone and put back before the first check, because a
        // failing check returns from the test at once.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        std::unique_ptr<MainWindow> w(new MainWindow);
        qInstallMessageHandler(previous);
        for (const QString &m : qAsConst(capturedMessages)) QVERIFY2(!m.contains("No matching signal"), qPrintable(m));

        // A slot that finds no object is one of the other edition's objects.
        const char *const *other = chosen == Edition::Plantor ? MainForm::olderOnlyObjects : MainForm::newerOnlyObjects;
        const QMetaObject *mo = w->metaObject();
        int bound = 0;
        // From methodOffset() on, so the slots inherited from QMainWindow stay out.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod slot = mo->method(i);
            if (!slot.name().startsWith("on_")) continue;
            if (slotFindsItsObject(*w, slot)) {
                ++bound;
                continue;
            }
            bool ofOtherEdition = false;
            // The list ends with a null pointer. The added underscore stops a listed name from
            // matching a slot of a longer one.
            for (const char *const *o = other; *o; ++o)
                ofOtherEdition = ofOtherEdition || slot.name().startsWith(QByteArray("on_") + *o + '_');
            QVERIFY2(ofOtherEdition, slot.methodSignature().constData());
        }
        // Guards against a loop that binds hardly anything and would pass without proving much.
        QVERIFY(bound >= 8);

        // The bound slots run: auto-save and tool-bar mode switch by their actions.
        w->ui->actionAutoSaveOpen->trigger();
        // The value changes from 0 to 1 through the action alone, which shows the connection at
        // work and not just present.
        QCOMPARE(w->autoSaveIndex, 1);
        w->ui->actionClose->trigger();
        QCOMPARE(w->toolBarTextIndex, 1);
        // Closing the tool-bar texts also hides the button row.
        QVERIFY(w->ui->frame_4->isHidden());
    }

    // Builds the two forms one after the other and compares their object names in both directions,
    // so an object added to one edition alone has to be entered here.
    void olderEditionLacksExactlyTheListedObjects()
    {
        edition = Edition::Plantor;
        QSet<QString> newer;
        {
            // The block destroys this window before the edition changes, so it is closed under the
            // edition it was made with.
            MainWindow w;
            newer = objectNames(w);
        }
        edition = Edition::Tervain;
        QSet<QString> older;
        {
            MainWindow w;
            older = objectNames(w);
            QCOMPARE(w.ui->menubar->geometry().height() > 0, true);
            // Objects the older form lacks are null pointers in ui, so code for both editions has
            // to test them before use.
            QVERIFY(!w.ui->actionLock && !w.ui->toolButton_Unlock && w.ui->action1);
        }
        const QSet<QString> missing{"actionAddr_Setting", "actionConstant_Label", "actionFile_Timestamp",
                                    "actionCheckProject", "AddLabel_2",           "actionLock",
                                    "actionUnlock",       "toolButton_Lock",      "toolButton_Unlock"};
        // The nine names are exactly what the older form lacks, and action1 is exactly what it has
        // extra. The sizes must then agree: newer less 9 plus 1.
        QCOMPARE(newer - older, missing);
        QCOMPARE(older - newer, QSet<QString>{"action1"});
        QCOMPARE(newer.size() - missing.size() + 1, older.size());
    }

    void formObjects()
    {
        MainWindow w;
        int named = 0;
        const auto actions = w.findChildren<QAction *>();
        // Counts named actions owned directly by the window; those that menus and other widgets
        // make for themselves are left out.
        for (const QAction *a : actions)
            if (!a->objectName().isEmpty() && a->parent() == &w) ++named;
        QCOMPARE(named, 81);
        QCOMPARE(w.ui->frame_46->findChildren<QToolButton *>().size(), 20);
        QCOMPARE(w.ui->menubar->actions().size(), 3);
        QCOMPARE(w.ui->widget_para->width(), 270);
        QCOMPARE(w.ui->label_Show->text(), QString());
        // The palette kinds without a tool-bar place are bound but unreachable.
        for (QAction *a :
             {w.ui->AddSlideMemu, w.ui->AddEN_KeyBooard, w.ui->AddCN_KeyBoard, w.ui->AddTextRoll, w.ui->AddProgress,
              w.ui->AddRingProgress, w.ui->AddCurve, w.ui->actionNeedle, w.ui->actionAddVideo, w.ui->actionAddCamera}) {
            // On no menu or tool bar and without a shortcut, the user cannot reach them in this
            // edition. The Tervain tool bar does list these ten.
            QVERIFY(a->associatedWidgets().isEmpty());
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(!a->icon().isNull());
        }
        // The tool tip has the Chinese name and the English one on two lines, so it does not
        // depend on the language chosen.
        QCOMPARE(w.ui->AddClcok->toolTip(), QString::fromUtf8("模拟时钟\nAnalog Clock"));
        QCOMPARE(w.ui->actionLastPageDesign->shortcut(), QKeySequence("Ctrl+Z"));
        // Action and button share the key; sharedShortcutFiresOnce() shows that one of them
        // answers at a time.
        QCOMPARE(w.ui->toolButton_Last->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(w.ui->actionSave_current_pgae->text(), QString("Save current page cfg"));
        QVERIFY(w.ui->actionChinese->isCheckable() && w.ui->actionAutoSaveClose->isCheckable());
    }

    void olderEditionTexts()
    {
        edition = Edition::Tervain;
        MainWindow w;
        // In this edition the Undo and Redo buttons have no key of their own, while the action
        // below keeps Ctrl+Z.
        QVERIFY(w.ui->toolButton_Last->shortcut().isEmpty());
        QVERIFY(w.ui->toolButton_Next->shortcut().isEmpty());
        QCOMPARE(w.ui->actionLastPageDesign->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(w.ui->toolButton_Zoom_in->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(w.ui->action1->text(), QString("1"));
    }

    // Both editions' forms translate under the context "MainWindow", shortcuts included.
    void formTextsTranslateUnderMainWindow_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::newRow("Plantor") << Edition::Plantor;
        QTest::newRow("Tervain") << Edition::Tervain;
        // clang-format on
    }
    // Notes the texts first, translates the form through BracketTranslator and expects each text
    // in brackets. One left bare was set outside retranslateUi() or under another context.
    void formTextsTranslateUnderMainWindow()
    {
        QFETCH(Edition, chosen);
        edition = chosen;
        MainWindow w;
        // Keyed by QObject so that actions and buttons share the maps. Text and tool tip are kept
        // apart because each is translated on its own.
        QMap<QObject *, QString> texts, tips;
        const auto actions = w.findChildren<QAction *>();
        for (QAction *a : actions)
            if (!a->objectName().isEmpty()) texts[a] = a->text(), tips[a] = a->toolTip();
        const auto buttons = w.ui->frame_46->findChildren<QToolButton *>();
        for (QToolButton *b : buttons) texts[b] = b->text(), tips[b] = b->toolTip();
        // Makes sure the search found the form's objects, since the loops below would pass on
        // empty lists.
        QVERIFY(texts.size() > 90);
        BracketTranslator translator;
        QCoreApplication::installTranslator(&translator);
        w.ui->retranslateUi(&w);
        // Removed before the checks: the widgets keep the texts they were given, and a failed
        // check cannot leave the translator installed beyond its own lifetime.
        QCoreApplication::removeTranslator(&translator);
        for (QAction *a : actions) {
            if (a->objectName().isEmpty()) continue;
            QCOMPARE(a->text(), '[' + texts[a] + ']');
            // An action without a tool tip shows its text.
            QCOMPARE(a->toolTip(), tips[a] == texts[a] ? a->text() : '[' + tips[a] + ']');
        }
        for (QToolButton *b : buttons) {
            QCOMPARE(b->text(), '[' + texts[b] + ']');
            QCOMPARE(b->toolTip(), '[' + tips[b] + ']');
        }
        QCOMPARE(w.ui->menuFile->title(), QString("[File]"));
        QCOMPARE(w.ui->menuAuto_Save->title(), QString("[Auto Save]"));
        QCOMPARE(w.ui->toolBar->windowTitle(), QString("[toolBar]"));
        // "Ctrl+I" is the one key the translator changes, so Ctrl+J proves that shortcuts go
        // through translation. Ctrl+S below stays because its translation is null.
        QCOMPARE(w.ui->actionZoomin->shortcut(), QKeySequence("Ctrl+J"));
        QCOMPARE(w.ui->toolButton_Zoom_in->shortcut(), QKeySequence("Ctrl+J"));
        QCOMPARE(w.ui->actionSave_All->shortcut(), QKeySequence("Ctrl+S"));
        // The page's label has no text to translate, so no empty pair of brackets may appear.
        QCOMPARE(w.ui->label_Show->text(), QString());
        // The title comes from the edition and must survive a change of language.
        QCOMPARE(w.windowTitle(), editorTitle);
    }

    void toolBarOrder_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QStringList>("expected");
        // The editing actions close the tool bar of both editions in the same order; Plantor adds
        // the two lock actions after them.
        const QStringList editing{"actionLeft_Align", "actionRight_Align", "actionTop_Align", "actionBottom_Align",
                                  "actionWidth_Align", "actionHeight_Align", "actionShape_Align",
                                  "actionLevel_layout", "actionVertical_layout", "actionZoomin", "actionZoomout",
                                  "actionOriginal", "actionWidget_Clone", "actionWidget_Copy", "actionWidget_Paste",
                                  "actionDelete", "actionLastPageDesign", "actionLoad_next_cfb"};
        QTest::newRow("Plantor")
            << Edition::Plantor
            << (QStringList{"AddButton", "AddPopupBox", "AddVarAdj", "AddBatchVar", "AddRingTouch", "AddSlider",
                            "AddKeypad", "AddKBkey", "-", "-", "AddLabel", "AddLabel_2", "AddNumber",
                            "AddpngNumber", "AddClcok", "AddRTC", "AddUITimer", "AddGif", "AddQRCode", "AddWav",
                            "AddbitIcon", "actionAuto_Variable", "AddIcon", "AddEncoder", "-", "-"}
                << editing << "actionLock" << "actionUnlock");
        // The palette actions that Plantor keeps off its tool bar appear here between the others,
        // while AddLabel_2 is missing.
        QTest::newRow("Tervain")
            << Edition::Tervain
            << (QStringList{"AddButton", "AddSlideMemu", "AddPopupBox", "AddVarAdj", "AddBatchVar", "AddRingTouch",
                            "AddSlider", "AddKeypad", "AddEN_KeyBooard", "AddCN_KeyBoard", "AddKBkey", "-", "-",
                            "AddLabel", "AddTextRoll", "AddNumber", "AddpngNumber", "AddClcok", "AddRTC",
                            "AddUITimer", "AddGif", "AddQRCode", "AddWav", "AddProgress", "AddRingProgress",
                            "AddbitIcon", "actionAuto_Variable", "AddIcon", "AddCurve", "AddEncoder",
                            "actionNeedle", "actionAddVideo", "actionAddCamera", "-", "-"}
                << editing);
        // clang-format on
    }
    void toolBarOrder()
    {
        QFETCH(Edition, chosen);
        QFETCH(QStringList, expected);
        edition = chosen;
        MainWindow w;
        // The bar is compared as a whole, so an entry that moved, went missing or was added fails
        // alike.
        QCOMPARE(toolBarEntries(w.ui->toolBar), expected);
    }

    void menus()
    {
        MainWindow w;
        // Lists one level: a submenu appears under its menu's object name, and its own entries are
        // not followed.
        auto entries = [](QMenu *menu) {
            QStringList names;
            const auto actions = menu->actions();
            for (const QAction *a : actions)
                names << (a->isSeparator() ? QStringLiteral("-")
                          : a->menu()      ? a->menu()->objectName()
                                           : a->objectName());
            return names;
        };
        QCOMPARE(entries(w.ui->menuFile),
                 (QStringList{"actionInput_uiprj", "actionNew_project", "actionProject_Setting", "actionAddr_Setting",
                              "-", "actionMake_bin", "-", "actionClearPrj", "-", "actionLoad_default_cfg",
                              "actionSave_current_pgae", "-", "actionSave_All", "actionExit"}));
        // The language, tool-bar text and auto-save choices are submenus, so they appear as menu
        // names among the actions.
        QCOMPARE(entries(w.ui->menuHelp),
                 (QStringList{"actionWriteAddr", "actionFile_Timestamp", "menuLanguage", "menuToolBar_Text",
                              "menuAuto_Save", "actionDirections_for_use", "actionCheckProject", "actionAbout"}));
        QCOMPARE(
            entries(w.ui->menuTool),
            (QStringList{"actionExport_variable", "-", "actionModbus", "actionConstant_Label", "-", "actionUartDebug",
                         "actionFont_tool", "actionImageNumber", "actionSonqor", "actionEmulator"}));
    }

    // One window of each edition and tool-row mode takes every shared
    // shortcut; each fires its action or its button once.
    void sharedShortcutFiresOnce_data()
    {
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<int>("mode");
        // Four rows, named from "Plantor 0" to "Tervain 1", where 0 shows texts and 1 icons.
        for (Edition e : {Edition::Plantor, Edition::Tervain})
            for (int mode : {0, 1})
                QTest::newRow(qPrintable(QString("%1 %2").arg(e == Edition::Plantor ? "Plantor" : "Tervain").arg(mode)))
                    << e << mode;
    }
    // If action and button were both on view with the same key, Qt would find the shortcut
    // ambiguous and trigger neither. The test presses each key once and counts what both owners
    // report.
    void sharedShortcutFiresOnce()
    {
        QFETCH(Edition, chosen);
        QFETCH(int, mode);
        // clang-format off
        const QList<QStringList> pairs{{"actionLastPageDesign", "toolButton_Last", "Ctrl+Z"},
                                       {"actionLoad_next_cfb", "toolButton_Next", "Ctrl+Y"},
                                       {"actionZoomin", "toolButton_Zoom_in", "Ctrl+I"},
                                       {"actionZoomout", "toolButton_Zoom_out", "Ctrl+U"},
                                       {"actionOriginal", "toolButton_100", "Ctrl+Q"},
                                       {"actionWidget_Copy", "toolButton_Widget_Copy", "Ctrl+C"},
                                       {"actionWidget_Paste", "toolButton_Widget_Paste", "Ctrl+V"},
                                       {"actionDelete", "toolButton_Delete", "Del"}};
        // clang-format on
        edition = chosen;
        // The constructor reads the mode, so it has to be in the file before the window is made.
        writeSettings(QString("[set]\nToolBarTextIndex=%1\n").arg(mode));
        MainWindow w;
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QApplication::setActiveWindow(&w);
        // Shortcuts go to the active window, so no key may be sent before the system has made this
        // one active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // QSignalSpy is a QObject and cannot be copied, hence the pointers. The lists run parallel
        // to pairs, so index k means the same key in all three.
        std::vector<std::unique_ptr<QSignalSpy>> actionSpies, buttonSpies;
        for (const QStringList &p : pairs) {
            QAction *a = w.findChild<QAction *>(p[0]);
            QToolButton *b = w.findChild<QToolButton *>(p[1]);
            QVERIFY2(a && b, qPrintable(p[0]));
            actionSpies.emplace_back(new QSignalSpy(a, &QAction::triggered));
            buttonSpies.emplace_back(new QSignalSpy(b, &QToolButton::clicked));
        }
        // Gives the key presses a known starting point in the window.
        w.ui->toolBar->setFocus();
        for (const QStringList &p : pairs) QTest::keySequence(&w, QKeySequence(p[2]));
        // Texts mode shows the tool row, icons mode the tool-bar actions; the
        // older edition's Undo and Redo buttons have no shortcut.
        const bool buttonAnswers = mode == 0;
        // A button answers its shortcut with an animated click: every answer
        // awaited (a loaded machine delays it), then a moment for a second one.
        const auto answered = [&] {
            for (size_t k = 0; k < pairs.size(); ++k) {
                const QString &button = pairs[int(k)][1];
                // These two buttons have no key in the older edition; without the exception the
                // wait would run into its time limit.
                const bool silent = buttonAnswers && chosen == Edition::Tervain
                                    && (button == "toolButton_Last" || button == "toolButton_Next");
                if (!silent && actionSpies[k]->count() + buttonSpies[k]->count() == 0) return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 10000);
        // The wait above ends with the first answer to each key; a wrong second one would arrive
        // in this pause and raise the sum to 2.
        QTest::qWait(250);
        for (size_t k = 0; k < pairs.size(); ++k) {
            const QString &button = pairs[int(k)][1];
            const int actions = actionSpies[k]->count(), buttons = buttonSpies[k]->count();
            const bool buttonHasNoKey =
                chosen == Edition::Tervain && (button == "toolButton_Last" || button == "toolButton_Next");
            if (buttonAnswers && buttonHasNoKey) {
                // In texts mode the action is hidden and the older edition's button has no key, so
                // nothing may answer Ctrl+Z and Ctrl+Y.
                QVERIFY2(actions + buttons == 0, qPrintable(pairs[int(k)][2]));
            } else {
                // The sum rules out a double answer, and the next check tells which owner gave it:
                // the button in mode 0, the action in mode 1.
                QVERIFY2(actions + buttons == 1, qPrintable(pairs[int(k)][2]));
                QVERIFY2(buttons == (buttonAnswers ? 1 : 0), qPrintable(pairs[int(k)][2]));
            }
        }
    }

    void destructorWritesSettings_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QStringList>("keys");
        const QStringList four{"Auto_Save_index", "LanguageIndex", "LastLoadPath", "ToolBarTextIndex"};
        // The header file index is saved by Plantor alone, so a Tervain file must not have the
        // key.
        QTest::newRow("Plantor") << Edition::Plantor << (QStringList(four) << "Header_file_index");
        QTest::newRow("Tervain") << Edition::Tervain << four;
        // clang-format on
    }
    void destructorWritesSettings()
    {
        QFETCH(Edition, chosen);
        QFETCH(QStringList, keys);
        edition = chosen;
        {
            MainWindow w;
            // Declared after the window, so it is closed first when the scope ends. The window's
            // destructor then finds a complete file to remove.
            QFile bin(appFile("currentbin_path.ini"));
            QVERIFY(bin.open(QIODevice::WriteOnly));
            bin.write("x/Serivox_Flash.bin");
        }
        QVERIFY(!QFile::exists(appFile("currentbin_path.ini")));
        // The raw text is checked before QSettings parses it, so anything written ahead of the
        // group line would show.
        QVERIFY(readSettingsText().startsWith("[set]"));
        QSettings s(MainWindow::editorConfigPath(), QSettings::IniFormat);
        QCOMPARE(s.childGroups(), QStringList{"set"});
        s.beginGroup("set");
        QStringList found = s.childKeys();
        // Both lists are sorted because the order of the keys in the file does not matter.
        found.sort();
        keys.sort();
        QCOMPARE(found, keys);
        // The window started without a settings file, so the indexes come out as 0 and the path as
        // an empty string.
        for (const QString &k : keys) QCOMPARE(s.value(k).toString(), k == "LastLoadPath" ? QString() : QString("0"));
    }

    // A settings file that cannot be written on a nearly full disk (room for
    // the settings' lock file, not for the settings) stays as it was.
    void fullDiskKeepsTheSettings_data()
    {
        // Free space in bytes that the run leaves for writing.
        QTest::addColumn<qint64>("room");
        QTest::newRow("full") << qint64(0);
        QTest::newRow("nearly full") << qint64(200);
    }
    void fullDiskKeepsTheSettings()
    {
        QFETCH(qint64, room);
        writeSettings("[set]\nLastLoadPath=D:/work\nLanguageIndex=0\n");
        // Read back from the file and not taken from the literal, so the comparison is with what
        // is really on disk.
        const QByteArray old = readSettingsText().toUtf8();
        MainWindow w;
        // Makes the new settings longer than 400 bytes, so they cannot fit in the 200 of the
        // second row.
        w.lastLoadPath = "D:/" + QString(400, 'x');
        const QString path = MainWindow::editorConfigPath();
        // The write happens inside the run, under the size limit, and the result brings back the
        // content of the listed files.
        const FullDiskRun run = runOnFullDisk(
            FullDisk::FileSizeLimit, QFileInfo(path).path(), {path},
            [&] {
                // writeEditorConfig() is called directly, so the write does not wait for the
                // destructor. The returned bytes are not used.
                w.writeEditorConfig();
                return QByteArray();
            },
            room);
        FULL_DISK_RAN(run);
        // The old settings must be there byte for byte; neither an empty nor a half-written file
        // will do.
        QCOMPARE(run.files.value(path), old);
    }

    void settingsAreReadAndWrittenBack()
    {
        // Values beyond the expected range on purpose. Language 5 and tool-bar text 3 are both
        // taken as 1, while auto-save 2 is kept.
        writeSettings("[set]\nLastLoadPath=D:/work\nLanguageIndex=5\nToolBarTextIndex=3\nAuto_Save_index=2\n"
                      "Header_file_index=1\n");
        {
            // The scope ends with the destructor, which writes the file that is read back below.
            MainWindow w;
            QCOMPARE(languageIndex, 1);
            QVERIFY(w.ui->actionChinese->isChecked() && !w.ui->actionEnglish->isChecked());
            QCOMPARE(w.toolBarTextIndex, 1);
            // Icons mode: the button row gives way to the tool-bar actions, the reverse of the
            // first start.
            QVERIFY(w.ui->frame_4->isHidden());
            QVERIFY(w.ui->actionZoomin->isVisible());
            QCOMPARE(w.autoSaveIndex, 2);
            // An auto-save index of 2 stands for neither choice, so no menu entry is ticked.
            QVERIFY(!w.ui->actionAutoSaveOpen->isChecked() && !w.ui->actionAutoSaveClose->isChecked());
            QCOMPARE(headerFileIndex, 1);
            QCOMPARE(w.lastLoadPath, QString("D:/work"));
            QCOMPARE(header(widgetModel, 0), QString::fromUtf8("控件"));
            QCOMPARE(w.statusLabel.text(), QString::fromUtf8("  就绪 :"));
            // The Chinese text is followed by ten spaces, the English one by five.
            QCOMPARE(w.resolutionLabel.text(), QString::fromUtf8("分辨率: 320*240") + QString(10, ' '));
            QCOMPARE(w.zoomLabel.text(), QString::fromUtf8("设计界面: 100%  "));
        }
        QSettings s(MainWindow::editorConfigPath(), QSettings::IniFormat);
        // The corrected values are saved, so the file now has 1 where it had 5 and 3; auto-save is
        // still 2.
        QCOMPARE(s.value("set/LanguageIndex").toInt(), 1);
        QCOMPARE(s.value("set/ToolBarTextIndex").toInt(), 1);
        QCOMPARE(s.value("set/Auto_Save_index").toInt(), 2);
        QCOMPARE(s.value("set/Header_file_index").toInt(), 1);
        QCOMPARE(s.value("set/LastLoadPath").toString(), QString("D:/work"));
    }

    void languageSwitch()
    {
        MainWindow w;
        LogCapture log;
        const QString cnFile = appFile("Translate_CN.qm");
        const QString built = QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm";
        // The copy comes last in the condition, so it is tried only when a built file exists and
        // none stands beside the program. True therefore means that the test made the file and may
        // remove it.
        const bool haveTranslation = QFile::exists(built) && !QFile::exists(cnFile) && QFile::copy(built, cnFile);
        // A zoom other than 100% shows that the label is rebuilt from zoomFactor and not from a
        // fixed text.
        zoomFactor = 1.2;
        w.on_actionChinese_triggered();
        // Removed before the checks, since a failing one would return and leave the file for later
        // tests.
        if (haveTranslation) QFile::remove(cnFile);
        QCOMPARE(languageIndex, 1);
        QCOMPARE(header(pageModel, 0), QString::fromUtf8("页码"));
        QCOMPARE(header(paraModel, 1), QString::fromUtf8("数据"));
        QCOMPARE(w.zoomLabel.text(), QString::fromUtf8("设计界面: 120%  "));
        QVERIFY(w.ui->actionChinese->isChecked() && !w.ui->actionEnglish->isChecked());
        if (haveTranslation) {
            QCOMPARE(log.lines, QStringList{QString::fromUtf8("中文")});
            QCOMPARE(w.ui->menuFile->title(), QString::fromUtf8("文件"));
            // The title is the edition's name and stays the same in Chinese.
            QCOMPARE(w.windowTitle(), QString("Plantor_V1.10"));
            // Texts asked for later through tr() must be translated too, so the translator has to
            // remain installed after the switch.
            QCOMPARE(MainWindow::tr("Select a Wav"), QString::fromUtf8("选择音频文件"));
            QCOMPARE(MainWindow::tr("Select a picture"), QString::fromUtf8("选择图片"));
        } else {
            QCOMPARE(log.lines, QStringList{QString::fromUtf8("Translate_CN.qm is lost！")});
        }
        // A missing translation keeps the form's texts but still switches the rest.
        zoomFactor = 0.6;
        w.on_actionEnglish_triggered();
        // The capture still has the entry of the first switch, so the last one is read.
        QCOMPARE(log.lines.last(), QString::fromUtf8("Translate_EN.qm is lost！"));
        QCOMPARE(w.zoomLabel.text(), QString("UI Page: 60%  "));
        QCOMPARE(header(pageModel, 0), QString("Page"));
    }

    void dialogsSwitchWithTheLanguage_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("Plantor") << Edition::Plantor
            << QStringList{"dialogTime", "adjustDialog", "listDialog", "aboutDialog", "wdgVarDialog",
                           "projectSettingDialog", "languageTextEditor", "constantTextEditor"};
        // The older edition has neither dialogTime nor constantTextEditor, so both are left out
        // and the rest keep their order.
        QTest::newRow("Tervain") << Edition::Tervain
            << QStringList{"adjustDialog", "listDialog", "aboutDialog", "wdgVarDialog", "projectSettingDialog",
                           "languageTextEditor"};
        // clang-format on
    }
    void dialogsSwitchWithTheLanguage()
    {
        QFETCH(Edition, chosen);
        QFETCH(QStringList, dialogs);
        edition = chosen;
        MainWindow w;
        QStringList names;
        // Names only, in the order in which the dialogs are listed.
        for (const MainWindow::DialogLanguage &dialog : w.dialogLanguages()) names << dialog.name;
        QCOMPARE(names, dialogs);
        QCOMPARE(w.constantTextEditor != nullptr, chosen == Edition::Plantor);
        // The start-up switch gave both editors their texts: no "Canncel".
        const QList<QPushButton *> ok{
            w.languageTextEditor->findChild<QPushButton *>("pushButton_ok"),
            w.constantTextEditor ? w.constantTextEditor->findChild<QPushButton *>("pushButton_ok") : nullptr};
        const QList<QPushButton *> cancel{
            w.languageTextEditor->findChild<QPushButton *>("pushButton_Canncel"),
            w.constantTextEditor ? w.constantTextEditor->findChild<QPushButton *>("pushButton_Canncel") : nullptr};
        for (int i = 0; i < 2; ++i) {
            if (!ok.at(i)) continue;
            QCOMPARE(ok.at(i)->text(), QString("OK"));
            QCOMPARE(cancel.at(i)->text(), QString("Cancel"));
        }
        // The dialogs stay alive through the switch, so the same button pointers must show the new
        // texts.
        w.on_actionChinese_triggered();
        for (int i = 0; i < 2; ++i) {
            if (!ok.at(i)) continue;
            QCOMPARE(ok.at(i)->text(), QString::fromUtf8("确定"));
            QCOMPARE(cancel.at(i)->text(), QString::fromUtf8("取消"));
        }
        w.on_actionEnglish_triggered();
        // The language editor exists in both editions, so position 0 needs no test for null.
        QCOMPARE(cancel.at(0)->text(), QString("Cancel"));
        edition = Edition::Plantor;
    }

    // With parameters shown, a language switch shows the page's rows in the new language.
    void languageSwitchRefillsThePageRows()
    {
        MainWindow w;
        widgetModel->clear();
        for (const char *n : {"Page", "label_1"}) widgetModel->appendRow(new QStandardItem(n));
        // A widget's row is made current so that the jump to the page's row, checked at the end,
        // is a real change.
        w.ui->tableView_Wdg->setCurrentIndex(widgetModel->index(1, 0));
        // Three rows stand for parameters on display; the switch must replace them with the page's
        // own number of rows.
        paraModel->setRowCount(3);
        w.on_actionChinese_triggered();
        QCOMPARE(paraModel->rowCount(), int(pageRowCount));
        // Index 1 is Chinese, the same value languageIndex has after the switch.
        QCOMPARE(paraModel->item(pageRowName, 0)->text(), pagePropertyLabels.label("name", 1));
        QCOMPARE(w.ui->tableView_Wdg->currentIndex().row(), 0);
    }

    void widgetListReorderMarksThePage()
    {
        MainWindow w;
        // The lines have label_1 before icon_0 and the list below has them the other way round, as
        // after a drag.
        pageLines = QStringList{"Page:Page0000;", "label_1:1;", "icon_0:2;"};
        widgetModel->clear();
        for (const char *n : {"Page", "icon_0", "label_1"}) widgetModel->appendRow(new QStandardItem(n));
        // The widget list reports the end of a row drag with updateTableView().
        emit w.ui->tableView_Wdg->updateTableView();
        // The lines follow the list by the name before ":", content unchanged, and the page's line
        // stays first.
        QCOMPARE(pageLines, (QStringList{"Page:Page0000;", "icon_0:2;", "label_1:1;"}));
        // Set by the reorder, as init() had put it at 0.
        QCOMPARE(pageModified, 1);

        // Finds the row by its name. label_9 further down is not in the list, and the current row
        // must then stay at 2.
        w.selectWidgetRow("label_1");
        QCOMPARE(w.ui->tableView_Wdg->currentIndex().row(), 2);
        w.selectWidgetRow("label_9");
        QCOMPARE(w.ui->tableView_Wdg->currentIndex().row(), 2);
    }

    void resolutionFollowsTheSettingsForm()
    {
        MainWindow w;
        // Without a parent the dialog is a window of its own, and Qt's object tree will not delete
        // it along with the main window.
        QVERIFY(w.projectSettingDialog && !w.projectSettingDialog->parent());
        QVERIFY(w.projectSettingDialog->isHidden());
        w.projectSettingDialog->ui->lineEdit_XSIZE->setText("1024");
        w.projectSettingDialog->ui->lineEdit_YSIZE->setText("600");
        // Emitted by hand after both fields are filled; the label takes width and height from the
        // form when the signal arrives.
        emit w.projectSettingDialog->Resolution_refres();
        QCOMPARE(w.resolutionLabel.text(), QString("Resolution: 1024*600     "));
        w.on_actionChinese_triggered();
        // The switch rebuilds the text from the current size and must not fall back to the 320*240
        // of the start.
        QCOMPARE(w.resolutionLabel.text(), QString::fromUtf8("分辨率: 1024*600") + QString(10, ' '));
        QCOMPARE(w.projectSettingDialog->windowTitle().isEmpty(), false);
    }

    void projectSettingActionShowsTheDialog()
    {
        MainWindow w;
        // Entered before the dialog opens, because the captured width must come from the form as
        // it stands when the action runs.
        w.projectSettingDialog->ui->lineEdit_XSIZE->setText("640");
        w.ui->actionProject_Setting->trigger();
        QVERIFY(w.projectSettingDialog->isVisible());
        QCOMPARE(w.projectSettingDialog->capturedWidth(), 640);
        w.projectSettingDialog->hide();
    }

    // F1 opens the document of the current language from the current
    // directory, else the Chinese one; a missing one, and one no program on
    // the desktop opens, are said in a box that names it.
    void directionsForUse_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        // The documents put into the current directory for the row; the next column says whether a
        // viewer answers.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("opened"); // "" none
        QTest::addColumn<QString>("said");   // "" nothing
        const QString en = "Plantor_EN_V1.0.pdf", ch = "Plantor_CH_V1.0.pdf";
        const QString olderCh = "Tervain_CH_V2.20.pdf";
        QTest::newRow("missing") << Edition::Plantor << QStringList{} << true << ""
                                 << "Neither Plantor_EN_V1.0.pdf nor Plantor_CH_V1.0.pdf found; looked for them in: ";
        QTest::newRow("no viewer") << Edition::Plantor << QStringList{en} << false << ""
                                   << "No program on this desktop opens ";
        QTest::newRow("opened") << Edition::Plantor << QStringList{en} << true << en << "";
        // The Chinese document is listed first, so the order of creation cannot explain why the
        // English one is opened.
        QTest::newRow("both: the language's") << Edition::Plantor << QStringList{ch, en} << true << en << "";
        QTest::newRow("only the Chinese one") << Edition::Plantor << QStringList{ch} << true << ch << "";
        QTest::newRow("only the Chinese one, Tervain") << Edition::Tervain << QStringList{olderCh} << true << olderCh
                                                       << "";
        // Documents of the other edition are no substitute: with both of Plantor's present,
        // Tervain still reports its own two names as not found.
        QTest::newRow("only the other edition's") << Edition::Tervain << QStringList{en, ch} << true << ""
                                                  << "Neither Tervain_EN_V2.20.pdf nor Tervain_CH_V2.20.pdf found";
        // clang-format on
    }
    void directionsForUse()
    {
        QFETCH(Edition, chosen);
        QFETCH(QStringList, present);
        QFETCH(bool, viewer);
        QFETCH(QString, opened);
        QFETCH(QString, said);
        edition = chosen;
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // The document is looked for in the current directory, so an empty temporary one decides
        // what can be found.
        QVERIFY(QDir::setCurrent(dir.path()));
        for (const QString &name : present) {
            QFile file(dir.path() + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        UrlCatcher catcher;
        // Takes over "file" links for the whole process. Without it openUrl() has to look for a
        // program on the desktop.
        if (viewer) QDesktopServices::setUrlHandler("file", &catcher, "open");
        // No launcher to be found on the path either.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit());
        {
            // Made before the window so that a message box is recorded and does not wait for a
            // user.
            ScriptedPrompts prompts;
            MainWindow w;
            w.ui->actionDirections_for_use->trigger();
            // Path, link handler and directory belong to the whole process. They are put back
            // right after the action and ahead of the checks, since a failing check returns at
            // once.
            qputenv("PATH", path);
            QDesktopServices::unsetUrlHandler("file");
            QDir::setCurrent(before);
            if (said.isEmpty()) {
                QCOMPARE(prompts.messages.size(), 0);
                // Exactly one document, given as a local file link with its full path.
                QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path() + "/" + opened)});
            } else {
                QCOMPARE(prompts.messages.size(), 1);
                QVERIFY2(prompts.messages[0].text.contains(said), qPrintable(prompts.messages[0].text));
                // The message must also name the directory, in the "not found" case as well as in
                // the "no program" one.
                QVERIFY2(prompts.messages[0].text.contains(dir.path()), qPrintable(prompts.messages[0].text));
                QVERIFY(catcher.opened.isEmpty());
            }
        }
    }

    void backgroundMask()
    {
        MainWindow w;
        w.Background_mask_Close(); // nothing shown: nothing happens
        w.showBackgroundMask();
        // A QPointer becomes null when the widget is destroyed, so it can still be tested after
        // the window has let go of the mask.
        QPointer<QWidget> mask = w.backgroundMask;
        QVERIFY(mask && mask->parent() == &w);
        // The mask has to cover the whole client area.
        QCOMPARE(mask->size(), w.geometry().size());
        w.Background_mask_Close();
        // The window's own pointer is cleared at once, so the mask can be shown again without
        // waiting for the old one.
        QVERIFY(!w.backgroundMask);
        // The widget itself may go later, when events are handled, so the check runs the event
        // loop until it is gone.
        QTRY_VERIFY(!mask);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file follows because the
// Q_OBJECT classes are defined in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
