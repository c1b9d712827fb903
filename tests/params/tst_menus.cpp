/*
 * Checks the main window's pop-up choosers: which items a menu offers and what the chooser returns
 * for a pick or a dismissal. A test queues answers in ScriptedPrompts, calls the chooser, then
 * reads the item texts recorded in menusShown; inspectMenu gives access to the menu while it is
 * open. Simple fixed menus are driven from one table, while those that depend on project files,
 * the settings form or the page model have tests of their own. The files are found through the
 * global projectDir, which init() points at a new temporary folder.
 */
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsettingform.h"
#include "support/fontbinwriter.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// Counts from 0, so numbered("bit", 3) would give bit0, bit1, bit2; a count of 0 gives an empty
// list.
QStringList numbered(const QString &stem, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i) items << stem + QString::number(i);
    return items;
}

// One chooser with its expected menu. The items serve twice: as the texts the menu must show, in
// order, and as the answers the chooser must return.
struct MenuCase {
    const char *name;
    // Takes a member function pointer as well as a lambda; the window passed in becomes the
    // object. A lambda is needed where the chooser takes an argument.
    std::function<QString(MainWindow &)> run;
    QStringList items;
};

// Turns the channel number back into its item text so that chooseChannel() fits the table: 7
// becomes "Channel7", and the negative result of a dismissed menu becomes an empty string.
QString channelText(MainWindow &w)
{
    const int index = w.chooseChannel();
    return index < 0 ? QString() : QStringLiteral("Channel") + QString::number(index);
}

const QVector<MenuCase> &menuCases()
{
    const QStringList bits = numbered("bit", 16);
    // Built on the first call and kept, so the references handed out stay valid and a row's index
    // means the same case in optionMenus_data() and optionMenus().
    static const QVector<MenuCase> cases{
        {"chooseAlignment(9)",
         [](MainWindow &w) { return w.chooseAlignment(9); },
         {"Left", "Middle", "Right", "T-Left", "T-Middle", "T-Right", "B-Left", "B-Middle", "B-Right"}},
        {"chooseAlignment(3)", [](MainWindow &w) { return w.chooseAlignment(3); }, {"Left", "Middle", "Right"}},
        {"chooseAdjustDataType", &MainWindow::chooseAdjustDataType,
         QStringList{"char", "short", "uchar", "ushort"} + bits},
        {"chooseDataType",
         &MainWindow::chooseDataType,
         {"char", "short", "int", "uchar", "ushort", "uint", "longlong", "char_H8", "uchar_H8"}},
        {"chooseIntegerType", &MainWindow::chooseIntegerType, {"char", "short", "int", "uchar", "ushort", "uint"}},
        {"chooseOnOff", &MainWindow::chooseOnOff, {"ON", "OFF"}},
        {"choosePlusMinus", &MainWindow::choosePlusMinus, {"+", "-"}},
        {"chooseLoopStop", &MainWindow::chooseLoopStop, {"Loop", "Stop"}},
        {"chooseOnceRepeat", &MainWindow::chooseOnceRepeat, {"Once", "Repeat"}},
        {"chooseBarDirection", &MainWindow::chooseBarDirection, {"L_to_R", "R_to_L", "U_to_D", "D_to_U"}},
        {"chooseSlideDirection",
         &MainWindow::chooseSlideDirection,
         {"Vertical", "Horizontal", "Vertical-Loop", "Horizontal-Loop"}},
        {"chooseDigitDisplayMode", &MainWindow::chooseDigitDisplayMode, {"Null", "FontNum", "IconNum"}},
        {"chooseBitIndex", &MainWindow::chooseBitIndex, bits},
        {"chooseChannel", channelText, numbered("Channel", 12)},
        {"chooseEnableDisable", &MainWindow::chooseEnableDisable, {"Enable", "Disable"}},
        {"chooseNeedleType", &MainWindow::chooseNeedleType, {"2Ddrawing", "2Dsmooth", "Animation", "Line", "Icon"}},
        {"chooseTimeFormat", &MainWindow::chooseTimeFormat, {"NULL", "HH:MM:SS", "HH:MM", "MM:SS", "SS"}},
        {"chooseTimerCommand",
         &MainWindow::chooseTimerCommand,
         {"0:Pause the timer", "1:Start the timer", "2:Cancel the timer", "3:Show timer at pause state"}},
        {"chooseDateTimeFormat",
         &MainWindow::chooseDateTimeFormat,
         {"YY/MM/DD HH:MM:SS", "YY/MM/DD", "YY/MM", "MM/DD", "HH:MM:SS", "HH:MM", "MM:SS", "Week", "YY/MM/DD/HH:MM:SS",
          "YY/MM/DD/", "YY/MM/", "MM/DD/"}},
        {"chooseBlackWhite", &MainWindow::chooseBlackWhite, {"Black", "White"}},
        {"chooseNewModify", &MainWindow::chooseNewModify, {"New", "Modify"}},
        {"chooseNormalStar", &MainWindow::chooseNormalStar, {"Normal", "Star"}},
        {"chooseTrueFalse", &MainWindow::chooseTrueFalse, {"true", "false"}},
        {"chooseCurveDirection", &MainWindow::chooseCurveDirection, {"R-L", "L-R"}},
        {"chooseLeftRight", &MainWindow::chooseLeftRight, {"Left", "Right"}},
        {"chooseVideoMode", &MainWindow::chooseVideoMode, {"Continue", "Pause", "Close", "SinglePlay", "RepeatPlay"}},
        {"chooseGifStatus", &MainWindow::chooseGifStatus, {"Run", "Stop", "Disappear", "RunOnce"}},
    };
    return cases;
}

// Replaces all rows of the global page model. Column 0 gets the page number padded to four digits,
// so index 2 becomes "0002", which the chooser offers as "Page0002". The model takes ownership of
// the items.
void addPages(int count)
{
    pageModel->removeRows(0, pageModel->rowCount());
    for (int i = 0; i < count; ++i)
        pageModel->appendRow({new QStandardItem(QString("%1").arg(i, 4, 10, QChar('0'))), new QStandardItem("p")});
}

} // namespace

// Other than for optionMenus(), each test gets its own window; the prompts and the temporary
// folder are new for every test and data row.
class TestMenus : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QTemporaryDir> dir;

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        // The name may contain subfolders, which mkpath() creates first because opening a file
        // does not create them. The file is closed when f leaves scope, so its bytes are written
        // before the test calls a chooser.
        QFileInfo info(dir->path() + "/" + name);
        QDir().mkpath(info.absolutePath());
        QFile f(info.absoluteFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The rows of the menu cases ask only the window's choosers, which keep
    // nothing between calls: they share one window.
    static bool sharesWindow() { return qstrcmp(QTest::currentTestFunction(), "optionMenus") == 0; }

private slots:
    void init()
    {
        dir.reset(new QTemporaryDir);
        // The window is kept only between the rows of optionMenus(). sharesWindow() compares the
        // slot's name as text, so renaming the slot means changing that string too. The null check
        // covers the first row, where no window exists yet.
        if (!window || !sharesWindow()) window.reset(new QuietMainWindow);
        // New prompts start with empty lists, so menusShown.at(0) is the first menu of the current
        // test.
        prompts.reset(new ScriptedPrompts);
        projectDir = dir->path() + "/";
    }
    void cleanup()
    {
        // The prompts go before the window, the reverse of the order in which init() makes them.
        prompts.reset();
        if (!sharesWindow()) window.reset();
    }
    // Releases the window that cleanup() leaves in place after a row of optionMenus().
    void cleanupTestCase() { window.reset(); }

    void optionMenus_data()
    {
        // clang-format off
        QTest::addColumn<int>("index");
        // Only the index travels as test data, since a test column needs a type known to Qt's
        // meta-type system and MenuCase is not declared as one.
        for (int i = 0; i < menuCases().size(); ++i) QTest::newRow(menuCases().at(i).name) << i;
        // clang-format on
    }
    void optionMenus()
    {
        QFETCH(int, index);
        const MenuCase &c = menuCases().at(index);
        // Dismissed: nothing; then every item answers itself.
        QCOMPARE(c.run(*window), QString());
        // The dismissed call must come first, while no answer is queued. It still records its
        // menu, and that menu is the one compared with the expected items.
        QCOMPARE(prompts->menusShown.size(), 1);
        QCOMPARE(prompts->menusShown.at(0), c.items);
        for (const QString &item : c.items) {
            // One answer is queued per call, so each run uses its own item. A case with four items
            // therefore opens five menus in all.
            prompts->menuAnswers << item;
            QCOMPARE(c.run(*window), item);
        }
        // Every menu was parentless and is gone now.
        for (const QPointer<QMenu> &menu : qAsConst(prompts->menuObjects)) QVERIFY(menu.isNull());
    }

    void menuHasNoParent()
    {
        bool parentless = false;
        // The flag starts as false, so the test also fails if no menu is opened. The parent has to
        // be read here, while the menu still exists.
        prompts->inspectMenu = [&](QMenu &menu) { parentless = menu.parent() == nullptr; };
        window->chooseOnOff();
        QVERIFY(parentless);
    }

    void channelAnswersItsIndex()
    {
        prompts->menuAnswers << "Channel7";
        QCOMPARE(window->chooseChannel(), 7);
        // The single answer is used up, so this menu is dismissed, and -1 keeps that apart from
        // channel 0.
        QCOMPARE(window->chooseChannel(), -1);
    }

    void alignmentCountIsBounded()
    {
        // A count of 0 still opens a menu, an empty one, which is why the second call is found at
        // index 1. A count of 20 is limited to the nine alignments there are.
        window->chooseAlignment(0);
        window->chooseAlignment(20);
        QCOMPARE(prompts->menusShown.at(0), QStringList());
        QCOMPARE(prompts->menusShown.at(1).size(), 9);
    }

    void fontPlaceholders()
    {
        // The folder exists but holds no fonts, which is the case that brings up the placeholders.
        QDir().mkpath(dir->path() + "/FontBin");
        prompts->menuAnswers << QString() << QString();
        QCOMPARE(window->chooseFont(), QString());
        // The menu says where fonts come from.
        QCOMPARE(prompts->menusShown.at(0),
                 QStringList({"NoFont1", "NoFont2",
                              "No font file in FontBin/: font files are made by the font tool (Tool > Font tool)"}));
        // Choosing a placeholder, or the note, gives nothing either.
        prompts->inspectMenu = [](QMenu &menu) { menu.actions().at(1)->trigger(); };
        QCOMPARE(window->chooseFont(), QString());
        prompts->inspectMenu = [](QMenu &menu) { menu.actions().at(2)->trigger(); };
        QCOMPARE(window->chooseFont(), QString());
    }

    void fontsListedSorted()
    {
        writeFile("FontBin/12_Font_b.bin", fontBinFileBytes(FontBinFixture()));
        writeFile("FontBin/03_Font_a.bin", fontBinFileBytes(FontBinFixture()));
        // A font in a subfolder is listed too, by its path relative to FontBin, and that path is
        // what gets sorted and returned. The files are written out of order, and the .txt file
        // must not appear.
        writeFile("FontBin/07_more/05_Font_c.bin", fontBinFileBytes(FontBinFixture()));
        writeFile("FontBin/notes.txt", "x");
        prompts->menuAnswers << "07_more/05_Font_c.bin";
        QCOMPARE(window->chooseFont(), QString("07_more/05_Font_c.bin"));
        QCOMPARE(prompts->menusShown.at(0), QStringList({"03_Font_a.bin", "07_more/05_Font_c.bin", "12_Font_b.bin"}));
        // Built anew on every call.
        writeFile("FontBin/01_Font_z.bin", fontBinFileBytes(FontBinFixture()));
        // Dismissed, but the menu is still recorded: three fonts before, four with the new one.
        window->chooseFont();
        QCOMPARE(prompts->menusShown.at(1).size(), 4);
    }

    void constantTexts()
    {
        writeFile("Constant_text.csv", "Num,Text\nnumber,content\n0,*Hex:41\n1,*Hex:42\n2,*Hex:43\n");
        int height = 0;
        // -1 is not an expected style hint, so it shows when the menu was never inspected. Height
        // and hint are copied out because the menu is gone once the chooser returns.
        int scrollable = -1;
        prompts->inspectMenu = [&](QMenu &menu) {
            height = menu.height();
            scrollable = menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu);
        };
        prompts->menuAnswers << "1";
        QCOMPARE(window->chooseConstantText(), QString("1"));
        // The menu takes the first field of every line, the two heading lines included, not the
        // texts.
        QCOMPARE(prompts->menusShown.at(0), QStringList({"Num", "number", "0", "1", "2"}));
        // 800 px, or the screen's height where it is lower (the test screen's).
        QCOMPARE(height, std::min(800, QGuiApplication::primaryScreen()->availableGeometry().height()));
        QCOMPARE(scrollable, 1);
        QVERIFY(prompts->menuObjects.at(0).isNull());
    }

    void constantTextPlaceholders()
    {
        // The temporary folder is new and has no Constant_text.csv, so two placeholders stand in
        // for the numbers.
        prompts->menuAnswers << QString();
        QCOMPARE(window->chooseConstantText(), QString());
        QCOMPARE(prompts->menusShown.at(0), QStringList({"NoConstant_Num1", "NoConstant_Num2"}));
    }

    void imageFormats_data()
    {
        // clang-format off
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QStringList>("items");
        // The blank entry at index 5 is part of the expected menu; blankFormatAnswersNothing()
        // picks it by that index.
        const QStringList longRgb888{"RGB888",      "softpng", "aRGB4444", "RGB565_zip",
                                     "softpng_zip", " ",       "aRGB8888", "aRGB8565"};
        QTest::newRow("RGB888, chip 0") << 1 << 0 << longRgb888;
        QTest::newRow("RGB888, chip 10") << 1 << 10 << longRgb888;
        QTest::newRow("RGB565, chip 10") << 0 << 10
                                         << QStringList{"RGB565",      "softpng",      "aRGB4444", "RGB565_zip",
                                                        "softpng_zip", "aRGB4444_zip", "aRGB8565"};
        // Chip 3 shortens the menu to three formats whatever the colour; the colour setting only
        // changes the first entry.
        QTest::newRow("RGB565, chip 3") << 0 << 3 << QStringList{"RGB565", "softpng", "aRGB4444"};
        QTest::newRow("RGB888, chip 3") << 1 << 3 << QStringList{"RGB888", "softpng", "aRGB4444"};
        // clang-format on
    }
    void imageFormats()
    {
        QFETCH(int, colour);
        QFETCH(int, chip);
        QFETCH(QStringList, items);
        auto *form = window->projectSettingDialog->ui;
        if (chip >= form->comboBox_ICType->count()) {
            // Fewer chips in this edition: the long list stands for any position but 3.
            chip = chip == 3 ? 3 : 0;
        }
        form->comboBox_ICType->setCurrentIndex(chip);
        form->comboBox_RGBIF->setCurrentIndex(colour);
        // A combo box does not accept an index outside its range, so both are read back before the
        // menu is judged.
        QCOMPARE(form->comboBox_ICType->currentIndex(), chip);
        QCOMPARE(form->comboBox_RGBIF->currentIndex(), colour);
        prompts->menuAnswers << items.last();
        QCOMPARE(window->chooseImageFormat(), items.last());
        QCOMPARE(prompts->menusShown.at(0), items);
    }

    void blankFormatAnswersNothing()
    {
        auto *form = window->projectSettingDialog->ui;
        form->comboBox_ICType->setCurrentIndex(0);
        form->comboBox_RGBIF->setCurrentIndex(1);
        // Picks the entry whose text is a single space; the answer must be an empty string, not
        // that space.
        prompts->inspectMenu = [](QMenu &menu) { menu.actions().at(5)->trigger(); };
        QCOMPARE(window->chooseImageFormat(), QString());
        QCOMPARE(prompts->menusShown.at(0).at(5), QString(" "));
    }

    void formatFollowsTheLiveCombo()
    {
        auto *form = window->projectSettingDialog->ui;
        form->comboBox_ICType->setCurrentIndex(0);
        form->comboBox_RGBIF->setCurrentIndex(0);
        window->chooseImageFormat();
        // Only the combo changes between the calls, with nothing saved or reopened, so the chooser
        // must read the form each time it is called.
        form->comboBox_RGBIF->setCurrentIndex(1);
        window->chooseImageFormat();
        QCOMPARE(prompts->menusShown.at(0).first(), QString("RGB565"));
        QCOMPARE(prompts->menusShown.at(1).first(), QString("RGB888"));
    }

    void pages()
    {
        addPages(3);
        prompts->menuAnswers << "Page0002";
        QCOMPARE(window->choosePage(), QString("Page0002"));
        QCOMPARE(prompts->menusShown.at(0), QStringList({"Page0000", "Page0001", "Page0002"}));
        // With no pages choosePage() returns empty without opening a menu, so the count of
        // recorded menus stays at 1.
        addPages(0);
        QCOMPARE(window->choosePage(), QString());
        QCOMPARE(prompts->menusShown.size(), 1);
    }
};

// The generated main creates the application object before any test runs, which the widgets made
// in init() need.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
