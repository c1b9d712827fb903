// vxmanualshots plantor|tervain DEMO OUT: the user manual's pictures of an
// editor, taken offscreen with its real window on a scratch copy of the demo
// project (DEMO, examples/demo), in English into OUT/en and in Chinese into
// OUT/zh: the main window with the demo open, the demo's pages, a widget's
// parameter table, the project settings, the Modbus and static text tables,
// the window after a build, and one picture of each widget kind of this
// edition's palette as the canvas draws it (the same in both languages).
// Plantor's run also leaves the demo's build in OUT/image for Mimaro's
// pictures.
//
// The editor keeps files beside its program (editorConfig.ini and the path
// files); this tool lives in a folder of its own in the build tree, so the
// programs' own files are never touched. Questions the editor asks are
// answered by the script (a box by its default button) and printed.
#include "kindshots.h"
#include "scriptedprompts.h"
#include "shotmessages.h"

#include "exports/dialogmodbus.h"
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsetting.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Copies a folder's files and subfolders.
bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) return false;
    }
    return true;
}

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class Shooter final : public KindStage {
public:
    Shooter(MainWindow &window, ScriptedPrompts &prompts, const QString &out) : w(window), prompts(prompts), out(out) {}

    bool failed = false;

    void save(const QImage &image, const QString &name, const QStringList &languages) const
    {
        for (const QString &language : languages) {
            const QString folder = out + QLatin1Char('/') + language;
            QDir().mkpath(folder);
            if (image.isNull() || !image.save(folder + QLatin1Char('/') + name)) {
                err() << "vxmanualshots: cannot make " << folder << "/" << name << "\n";
                const_cast<Shooter *>(this)->failed = true;
            }
        }
    }
    void saveWindowShot(const QString &name, const QString &language) const
    {
        settle();
        save(w.grab().toImage(), name, {language});
    }

    // --- KindStage --------------------------------------------------------
    QString projectFolder() const override { return projectDir; }
    void newPage(const QString &picture) override
    {
        w.newPage();
        currentWidgetLabel = w.ui->label_Show;
        fillPageParaTable(paraModel, w.ui->tableView_Para, currentPageRecord);
        w.attachParaModel();
        paraModel->setItem(pageRowImage, 1, new QStandardItem(picture));
        w.Para_TabelView_Edit_End();
    }
    bool place(const char *action, const QRect &rect) override
    {
        QAction *a = w.findChild<QAction *>(QLatin1String(action));
        if (!a) return fail(QStringLiteral("no action ") + QLatin1String(action));
        const int before = pageLines.size();
        a->trigger();
        mouse(QEvent::MouseButtonPress, rect.topLeft());
        mouse(QEvent::MouseMove, rect.bottomRight() + QPoint(1, 1));
        mouse(QEvent::MouseButtonRelease, rect.bottomRight() + QPoint(1, 1));
        if (pageLines.size() != before + 1) return fail(QStringLiteral("nothing placed by ") + QLatin1String(action));
        placedName = pageLines.last().section(QLatin1Char(':'), 0, 0);
        return true;
    }
    bool type(const QString &label, const QString &text) override
    {
        const int r = row(label);
        if (r < 0) return false;
        paraModel->setItem(r, 1, new QStandardItem(text));
        w.Para_TabelView_Edit_End();
        return true;
    }
    bool typeAt(int r, const QString &text) override
    {
        if (!paraModel || r >= paraModel->rowCount()) return fail(QStringLiteral("no row %1").arg(r));
        paraModel->setItem(r, 1, new QStandardItem(text));
        w.Para_TabelView_Edit_End();
        return true;
    }
    bool choose(const QString &label, const QVariant &item) override
    {
        return answered(label, [&] { prompts.menuAnswers << item; });
    }
    bool chooseFile(const QString &label, const QString &path) override
    {
        return answered(label, [&] { prompts.fileAnswers << path; });
    }
    bool chooseColour(const QString &label, const QColor &colour) override
    {
        return answered(label, [&] { prompts.colorAnswers << colour; });
    }
    // A double-click on the row, its question answered beforehand.
    bool answered(const QString &label, const std::function<void()> &answer)
    {
        const int r = row(label);
        if (r < 0) return false;
        answer();
        doubleClick(r);
        return true;
    }
    QImage canvasShot(const QRect &drawn) override
    {
        // Saved and shown again, the page shows the widget as it opens.
        w.ui->actionSave_current_pgae->trigger();
        const int page = currentPageIndex;
        w.showPage(0);
        w.showPage(page);
        settle();
        QRect area = drawn;
        if (QLabel *label = w.ui->label_Show->findChild<QLabel *>(placedName)) area = area.united(label->geometry());
        area = area.adjusted(-14, -14, 14, 14).intersected(w.ui->label_Show->rect());
        return w.ui->label_Show->grab(area).toImage();
    }
    bool fail(const QString &why) override
    {
        err() << "vxmanualshots: " << why << "\n";
        failed = true;
        return false;
    }

private:
    MainWindow &w;
    ScriptedPrompts &prompts;
    const QString out;
    QString placedName;

    int row(const QString &label)
    {
        for (int r = 0; paraModel && r < paraModel->rowCount(); ++r)
            if (paraModel->index(r, 0).data().toString() == label) return r;
        fail(QStringLiteral("no row ") + label + QStringLiteral(" in ") + paraRowsOwner);
        return -1;
    }
    void doubleClick(int r)
    {
        const QModelIndex index = paraModel->index(r, 1);
        w.ui->tableView_Para->setCurrentIndex(index);
        w.on_tableView_Para_doubleClicked(index);
    }
    void mouse(QEvent::Type type, const QPoint &onCanvas)
    {
        const QPoint global = w.ui->label_Show->mapToGlobal(onCanvas);
        QCursor::setPos(global);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, w.mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &event);
    }
};

// Every shot's palette action is on this edition's palette (the tool bar,
// wrapped into rows).
bool onPalette(MainWindow &w, const KindShot &shot)
{
    for (QToolBar *bar : w.findChildren<QToolBar *>())
        for (QAction *a : bar->actions())
            if (a->objectName() == QLatin1String(shot.action) && a->isVisible()) return true;
    return false;
}

// The palette: the tool bar's rows above the page list.
QImage paletteShot(MainWindow &w)
{
    QRect rows;
    for (QToolBar *bar : w.findChildren<QToolBar *>())
        if (bar->isVisible() && bar->geometry().top() < w.ui->tableView_Page->mapTo(&w, QPoint(0, 0)).y())
            rows = rows.united(bar->geometry());
    return w.grab(QRect(0, rows.top(), w.width(), rows.height())).toImage();
}

// The windows of one language: the demo open on its first page, its pages,
// a widget's rows, the dialogs, and the window after a build.
void shootWindows(MainWindow &w, Shooter &shooter, const QString &language, bool newer)
{
    w.showPage(0);
    settle();
    shooter.saveWindowShot(newer ? QStringLiteral("plantor_main.png") : QStringLiteral("tervain_main.png"), language);
    if (!newer) return;

    shooter.save(paletteShot(w), QStringLiteral("palette.png"), {language});
    shooter.save(w.ui->label_Show->grab().toImage(), QStringLiteral("page_home.png"), {language});
    w.showPage(1);
    settle();
    shooter.save(w.ui->label_Show->grab().toImage(), QStringLiteral("page_slider.png"), {language});
    w.showPage(0);

    // The number's rows, as a click on it shows them.
    currentWidgetLabel = w.ui->label_Show->findChild<QLabel *>(QStringLiteral("number_0"));
    w.showWidgetParameters(QStringLiteral("number_0"));
    settle();
    shooter.save(w.ui->widget_para->grab().toImage(), QStringLiteral("paratable.png"), {language});

    w.on_actionProject_Setting_triggered();
    // Large enough to show every group without its scroll bars.
    w.projectSettingDialog->resize(1100, 900);
    settle();
    shooter.save(w.projectSettingDialog->grab().toImage(), QStringLiteral("settings.png"), {language});
    w.projectSettingDialog->hide();

    w.on_actionModbus_triggered();
    // Wide enough for every column's heading.
    w.modbusDialog->resize(1400, 520);
    settle();
    shooter.save(w.modbusDialog->grab().toImage(), QStringLiteral("modbus.png"), {language});
    w.modbusDialog->hide();

    w.on_actionConstant_Label_triggered();
    settle();
    shooter.save(w.constantTextEditor->grab().toImage(), QStringLiteral("statictext.png"), {language});
    w.constantTextEditor->hide();
    w.LanguageTextEdito_Close();

    // Without the font tool beside the program (none is beside this one),
    // Tool > Font tool opens the editor's own font maker.
    w.ui->actionFont_tool->trigger();
    settle();
    if (auto *maker = w.findChild<QDialog *>(QStringLiteral("FontMaker"))) {
        shooter.save(maker->grab().toImage(), QStringLiteral("fontmaker.png"), {language});
        maker->reject();
        settle();
    } else {
        shooter.fail(QStringLiteral("Tool > Font tool opened no font maker"));
    }

    w.ui->actionMake_bin->trigger();
    shooter.saveWindowShot(QStringLiteral("build.png"), language);
}

// The demo's build, for Mimaro's pictures: the image and the variable
// lists beside it.
bool keepBuild(const QString &project, const QString &folder)
{
    QDir().mkpath(folder);
    for (const char *name : {"Serivox_Flash.bin", "DisplayWidget.csv", "TouchWidget.csv"}) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(name);
        QFile::remove(target);
        if (!QFile::copy(project + QLatin1String(name), target)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenMessages();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args.at(1) != QLatin1String("plantor") && args.at(1) != QLatin1String("tervain"))) {
        err() << "usage: vxmanualshots plantor|tervain DEMO OUT\n";
        return 2;
    }
    const bool newer = args.at(1) == QLatin1String("plantor");
    edition = newer ? Edition::Plantor : Edition::Tervain;
    const QString out = QDir(args.at(3)).absolutePath();
    QTemporaryDir scratch;
    const QString demo = scratch.path() + QStringLiteral("/demo");
    if (!scratch.isValid() || !copyTree(args.at(2), demo)) {
        err() << "vxmanualshots: cannot copy " << args.at(2) << " to a scratch folder\n";
        return 1;
    }
    if (!addKindResources(demo)) {
        err() << "vxmanualshots: cannot write the kinds' pictures into " << demo << "\n";
        return 1;
    }

    ScriptedPrompts prompts;
    prompts.answerWithDefault = true;
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    QApplication::setFont(font);
    auto window = std::make_unique<MainWindow>();
    MainWindow &w = *window;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1440, 920);
    w.show();
    w.on_actionEnglish_triggered();
    // Tervain asks whether to open the demo, made for a chip of Plantor's
    // list, as one of its own.
    if (!newer) prompts.messageAnswers << QMessageBox::Yes;
    w.openProjectGiven(demo + QStringLiteral("/demo.uiprj"));
    if (currentPageIndex < 0) {
        err() << "vxmanualshots: the demo did not open\n";
        return 1;
    }
    Shooter shooter(w, prompts, out);
    shootWindows(w, shooter, QStringLiteral("en"), newer);
    w.on_actionChinese_triggered();
    shootWindows(w, shooter, QStringLiteral("zh"), newer);
    w.on_actionEnglish_triggered();
    if (newer && !keepBuild(projectDir, out + QStringLiteral("/image"))) {
        err() << "vxmanualshots: the demo's build is not whole in " << projectDir << "\n";
        return 1;
    }

    for (const KindShot &shot : kindShots(newer)) {
        if (!onPalette(w, shot)) {
            shooter.fail(QStringLiteral("%1 is not on this edition's palette").arg(QLatin1String(shot.action)));
            continue;
        }
        const QImage picture = shootKind(shooter, shot);
        shooter.save(picture, QStringLiteral("kind_%1.png").arg(QLatin1String(shot.prefix)),
                     {QStringLiteral("en"), QStringLiteral("zh")});
    }
    window.reset();
    // What the windows asked, so that a shot run says what it met.
    for (const MessageBoxRequest &box : qAsConst(prompts.messages))
        err() << "box " << box.title << ": " << box.text << "\n";
    return shooter.failed ? 1 : 0;
}
