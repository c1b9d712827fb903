// Tool > Font tool without the sibling font tool: the editor's font maker
// writes a font into the project's FontBin folder under the next free id,
// and the fontID menu offers it.
#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/textrender.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "resources/fontmaker.h"
#include "support/fakeprocesses.h"
#include "support/fontbinwriter.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

// Lets an Edition travel in a QVariant, which addColumn() and QFETCH need for a column of this
// type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Edition)

namespace {

// Counts the pixels that are not fully transparent, whatever their colour. A null image has no
// rows and gives 0.
int inkOf(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

// Finds a control by object name at any depth below the maker; T may be a base class such as
// QWidget. A missing control ends the whole program through qFatal(), so callers use the result
// without a check.
template <typename T>
T *part(QWidget *maker, const char *name)
{
    T *found = maker->findChild<T *>(QString::fromLatin1(name));
    if (!found) qFatal("no %s in the font maker", name);
    return found;
}

// Fills in the maker's form as a user would, but does not press Make.
void choose(FontMaker *maker, const QString &family, int height, FontBinCharset charset, const QString &name)
{
    part<QFontComboBox>(maker, "comboBox_Family")->setCurrentFont(QFont(family));
    part<QSpinBox>(maker, "spinBox_Height")->setValue(height);
    auto *charsets = part<QComboBox>(maker, "comboBox_Charset");
    // Looked up by its data, so the order of the entries doesn't matter. A charset that is not
    // offered would give -1 and clear the selection.
    charsets->setCurrentIndex(charsets->findData(int(charset)));
    auto *nameEdit = part<QLineEdit>(maker, "lineEdit_Name");
    nameEdit->setText(name);
    // setText() emits textChanged but not textEdited, which Qt keeps for typing by the user, so
    // the typing is signalled by hand.
    emit nameEdit->textEdited(name);
}

} // namespace

// Runs the font maker against a project folder of its own for each test, with the project globals
// pointing there. Some tests reach the maker through the main window's action, others build it
// directly with a folder, a number of ids and a size limit.
class TestFontMaker : public QObject {
    Q_OBJECT
    QScopedPointer<ProjectFolder> folder;

    // Ends in a slash so that file names can be appended directly, and relies on folder->path()
    // ending in one too.
    QString fontDir() const { return folder->path() + "FontBin/"; }

private slots:
    void init()
    {
        edition = Edition::Plantor;
        // A new folder each time, since several tests compare the complete list of files in
        // FontBin.
        folder.reset(new ProjectFolder);
        projectDir = folder->path();
        currentPageIndex = 0;
        // The list is global, so a name left by an earlier test could satisfy the contains() check
        // on it.
        fontFileList.clear();
        QVERIFY(QDir().mkpath(fontDir()));
    }
    void cleanup()
    {
        currentPageIndex = -1;
        projectDir.clear();
        edition = Edition::Plantor;
    }

    void fontToolMissingOpensTheMaker_data()
    {
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QString>("made");
        // choose() types only "Label". The maker puts "Font_" before it and the free id before
        // that, which gives 00_Font_Label.bin.
        QTest::newRow("Plantor, a new project") << Edition::Plantor << QStringList() << "00_Font_Label.bin";
        QTest::newRow("Tervain, a new project") << Edition::Tervain << QStringList() << "00_Font_Label.bin";
        // Ids 00 and 02 are taken, so the gap at 01 is filled; 03 would be wrong.
        QTest::newRow("beside fonts 00 and 02")
            << Edition::Plantor << QStringList{"00_Font.bin", "02_Font.bin"} << "01_Font_Label.bin";
    }
    void fontToolMissingOpensTheMaker()
    {
        QFETCH(Edition, chosen);
        QFETCH(QStringList, fonts);
        QFETCH(QString, made);
        edition = chosen;
        for (const QString &name : fonts) QVERIFY(writeFontBinFile(fontDir() + name, letterFontFixture(8, 8)));
        ScriptedPrompts prompts;
        QuietMainWindow w;
        // A project open on its first page.
        projectDir = folder->path();
        // init() set this too, but the window has been built since, and the action must find a
        // project open.
        currentPageIndex = 0;
        // Starts after the window is built, so lines logged during start-up stay out of the exact
        // comparison below.
        LogCapture log;
        w.findChild<QAction *>("actionFont_tool")->trigger();
        auto *maker = w.findChild<FontMaker *>();
        QVERIFY(maker && maker->isVisible());
        QCOMPARE(log.lines, QStringList({"Font tool not found: Glyvern_V is not in "
                                             + QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                                         "The editor's font maker opens instead"}));

        choose(maker, "DejaVu Sans", 16, FontBinCharset::Ascii, "Label");
        // The name announced before making must be the one found on disk afterwards.
        QCOMPARE(maker->nextFileName(), made);
        QVERIFY(!part<QLabel>(maker, "label_Preview")->pixmap(Qt::ReturnByValue).isNull());
        part<QPushButton>(maker, "pushButton_Make")->click();

        QVERIFY(QFile::exists(fontDir() + made));
        QCOMPARE(log.lines.last(), "Font made: " + QDir::toNativeSeparators(fontDir() + made));
        QVERIFY(fontFileList.contains(made));
        // Only the id is passed, for example 1 for 01_Font_Label.bin, so the file has to be found
        // through the open project.
        const FontBinInfo info = readFontBinInfo(leadingTwoDigitNumber(made));
        QCOMPARE(info.encoding, uint8_t(FontAscii));
        QCOMPARE(int(info.glyphHeight), 16);
        // Reads the new file back through the text renderer. More than 40 inked pixels rules out
        // blank glyphs without tying the test to exact letter shapes.
        QVERIFY(inkOf(renderTextImage("Hello", fontDir() + made, 0xFFFFFF)) > 40);
        QVERIFY(part<QLabel>(maker, "label_Made")->text().contains(made));
        // The next font gets the next id.
        QVERIFY(maker->nextFileName() != made);

        // The fontID menu offers the new font.
        prompts.menuAnswers << made;
        // The answer queued above serves as the menu choice, so no user is needed. The check after
        // it shows that the name was really on offer.
        QCOMPARE(w.chooseFont(), made);
        QVERIFY(prompts.menusShown.last().contains(made));
        maker->close();
    }

    // The sibling tool beside the editor is started as before; no maker opens.
    void fontToolBesideTheEditorIsStarted()
    {
        ScriptedPrompts prompts;
        QuietMainWindow w;
        FakeProcesses processes;
        const QString programDir = QCoreApplication::applicationDirPath();
        // Begins with the name the missing-tool message gives, Glyvern_V. The process id keeps the
        // file apart from that of another run in the same program folder.
        const QString file = "Glyvern_V9_maker" + QString::number(QCoreApplication::applicationPid());
        QFile tool(programDir + "/" + file);
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n");
        tool.close();
        // setPermissions() replaces the whole set, so read and write are named again beside the
        // execute right that makes the file a program.
        QVERIFY(tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // A failing check returns from the test early, and the destructor still deletes the file.
        // Left behind, it would be found as the font tool, and fontToolMissingOpensTheMaker()
        // would fail.
        struct Remove {
            QString path;
            ~Remove() { QFile::remove(path); }
        } cleanup{tool.fileName()};
        w.on_actionFont_tool_triggered();
        QCOMPARE(processes.started, QStringList{tool.fileName()});
        QVERIFY(!w.findChild<FontMaker *>());
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("projectOpen");
        QTest::addColumn<int>("idCount");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("says");
        QTest::newRow("no project") << false << 64 << int(FontBinCharset::Ascii) << "No project is open";
        // With a count of 1 the only id is 00, and the 00_Font.bin that refusals() writes already
        // holds it.
        QTest::newRow("every id taken") << true << 1 << int(FontBinCharset::Ascii) << "Every font id from 00 to 00";
        // 0x10000 characters in 2 MiB leave 32 bytes each. At 64 pixels high that is 4 columns
        // even at one bit a pixel, far too few for such a font.
        QTest::newRow("over the flash") << true << 64 << int(FontBinCharset::Unicode)
                                        << "more than the project's flash";
    }
    void refusals()
    {
        QFETCH(bool, projectOpen);
        QFETCH(int, idCount);
        QFETCH(int, charset);
        QFETCH(QString, says);
        ScriptedPrompts prompts;
        QVERIFY(writeFontBinFile(fontDir() + "00_Font.bin", letterFontFixture(8, 8)));
        FontMaker maker(projectOpen ? fontDir() : QString(), idCount, 2 * 1048576);
        choose(&maker, "DejaVu Sans", 64, FontBinCharset(charset), "Big");
        part<QSpinBox>(&maker, "spinBox_First")->setValue(0);
        part<QSpinBox>(&maker, "spinBox_Last")->setValue(0xFFFF);
        QVERIFY2(part<QLabel>(&maker, "label_File")->text().contains(says),
                 qPrintable(part<QLabel>(&maker, "label_File")->text()));
        QVERIFY(!part<QPushButton>(&maker, "pushButton_Make")->isEnabled());
        // Called past the disabled button: makeFont() has to refuse by itself, and the folder must
        // stay as it was.
        QVERIFY(!maker.makeFont());
        QCOMPARE(QDir(fontDir()).entryList(QDir::Files), QStringList{"00_Font.bin"});
    }

    // A typed name becomes part of a path: only plain characters stay, and
    // "Font" is put in where it is missing, so the project lists the file.
    void typedNamesStayPlain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Title_Font-24"
                               << "00_Title_Font-24.bin";
        QTest::newRow("without Font") << "Title"
                                      << "00_Font_Title.bin";
        // Nothing follows "Font" here, so no underscore is left hanging before the extension.
        QTest::newRow("empty") << ""
                               << "00_Font.bin";
        // Each dot and slash turns into one underscore: six for "../../" and one more after the x.
        // With the underscore behind the id, seven stand in a row, and nothing is left that could
        // lead out of the folder.
        QTest::newRow("folders") << "../../x/Font"
                                 << "00_______x_Font.bin";
        // The outer blanks are trimmed. The inner blank and the two Chinese characters give one
        // underscore each, hence three after "my".
        QTest::newRow("blanks and Chinese") << QString::fromUtf8(" my 字体 ") << "00_Font_my___.bin";
    }
    void typedNamesStayPlain()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        // A limit of 1 GiB, so that size can't be the reason for a refusal.
        FontMaker maker(fontDir(), 64, 1 << 30);
        choose(&maker, "DejaVu Sans", 12, FontBinCharset::Ascii, typed);
        QCOMPARE(maker.nextFileName(), file);
        QVERIFY(maker.makeFont());
        QVERIFY(QFile::exists(fontDir() + file));
        // Reading the folder the way the project does shows that the finished name is one it
        // lists, and that no second file was written.
        QCOMPARE(listFontBinFiles(fontDir()), QStringList{file});
    }

    // Enter after typing a family or a name is no click on Make.
    void enterWritesNoFont()
    {
        FontMaker maker(fontDir(), 64, 1 << 30);
        maker.show();
        // Focus and key presses need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&maker));
        for (const char *field : {"lineEdit_Name", "comboBox_Family"}) {
            QWidget *typed = part<QWidget>(&maker, field);
            typed->setFocus();
            // In a QDialog, Return clicks the default button, and push buttons are auto-default
            // there unless told otherwise. The empty folder below shows that Make is not reached
            // this way.
            QTest::keyClick(typed, Qt::Key_Return);
        }
        QCOMPARE(QDir(fontDir()).entryList(QDir::Files), QStringList());
    }

    void textsFollowTheLanguage()
    {
        const QString built = QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm";
        QTranslator chinese;
        // The translation file comes from a separate build step, so its absence skips the test
        // instead of failing it.
        if (!chinese.load(built)) QSKIP("the translations are not built");
        FontMaker maker(fontDir(), 64, 1 << 30);
        QCOMPARE(maker.windowTitle(), QString("Font maker"));
        QCoreApplication::installTranslator(&chinese);
        // Installing a translator posts language change events to the windows. No event loop runs
        // here, so they are delivered by hand before the texts are read.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(maker.windowTitle(), QString::fromUtf8("字库生成器"));
        QCOMPARE(part<QPushButton>(&maker, "pushButton_Make")->text(), QString::fromUtf8("生成字库"));
        // Goes by position, unlike choose(), so the Unicode range has to stay the fifth entry.
        QCOMPARE(part<QComboBox>(&maker, "comboBox_Charset")->itemText(4), QString::fromUtf8("Unicode 区间"));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(part<QPushButton>(&maker, "pushButton_Make")->text(), QString("Make font"));
    }
};

QTEST_MAIN(TestFontMaker)
#include "tst_fontmaker.moc"
