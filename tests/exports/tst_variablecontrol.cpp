#include "exports/exportstate.h"
#include "exports/varcontrol.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/messagebox.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/rolestandin.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Stand-in lines "prefix_N:0x1000=1 0x1001=2|0x2000=5;": lists split by "|",
// pairs by blanks. The converted line names the list number it was made with.
QList<AddressValuePairs> listsOf(const QString &line)
{
    QList<AddressValuePairs> lists;
    const QString body = line.mid(line.indexOf(':') + 1).chopped(1);
    // This split keeps empty parts, so a blank list still counts: "||" gives an empty list between
    // its neighbours, and an empty body gives one list without pairs. The inner split skips empty
    // parts, so no pair is made from empty text.
    for (const QString &list : body.split('|')) {
        AddressValuePairs pairs;
        for (const QString &pair : list.split(' ', Qt::SkipEmptyParts))
            pairs << AddressValuePair{uint16_t(hexTextToInt(pair.section('=', 0, 0))),
                                      uint16_t(pair.section('=', 1).toUInt())};
        lists << pairs;
    }
    return lists;
}
QString numberedLine(const QString &line)
{
    // The number is read when the converter calls this, so "n=" shows whether the line was made
    // before or after the widget's own lists were numbered.
    return line.left(line.indexOf(':')) + ":n=" + QString::number(variableControlListNumber) + ";";
}
VarControlLists twoOrMore(const QString &line)
{
    return {VarControlListRule::TwoPairsOrMore, listsOf(line)};
}
VarControlLists oneOrMore(const QString &line)
{
    return {VarControlListRule::OnePairOrMore, listsOf(line)};
}
VarControlLists everyList(const QString &line)
{
    return {VarControlListRule::EveryList, listsOf(line)};
}
// A progress bar renamed into a slider of the same slot.
QString asSlider(const QString &line)
{
    // Cuts the eight letters of "progress" and keeps the rest, slot included: "progress_1:c;"
    // becomes "slider_1:c;". The line must begin with that word.
    return "slider" + line.mid(int(strlen("progress")));
}

const QString sliderLine = "slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,1;";
const QString sliderConverted =
    "slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,Enable,0xFFFF,1;";

QString iconLine(const QString &format)
{
    return "icon_0:0xFFFF,2,0x0020,2,10,10,64,48,0003_a.png,0009_b.png," + format
           + ",0005_c.png,10,16,icon_0,Disable,0xFFFF,1;";
}

QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

class TestVariableControl : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QuietMainWindow> window;

    // A main window over a project folder (demo.uiprj) with scripted prompts.
    void openProject()
    {
        prompts.reset(new ScriptedPrompts);
        folder.reset(new ProjectFolder);
        window.reset(new QuietMainWindow);
        projectDir = folder->path();
        projectFilePath = folder->path() + "demo.uiprj";
        currentPageIndex = 0;
    }

private slots:
    void init()
    {
        edition = Edition::Plantor;
        supplierKey = effectiveDefaultSupplierKey();
        variableControlConversionActive = false;
    }
    void cleanup()
    {
        // The window goes first, while the prompts and the folder it was built over still exist.
        // In tests without a project the pointers are null and reset does nothing.
        window.reset();
        prompts.reset();
        folder.reset();
        // Done here and not at the end of conversionRun, because a failed QCOMPARE returns at once
        // and would skip it there.
        supplierKey = effectiveDefaultSupplierKey();
    }

    void entryLine()
    {
        // An entry is the list number, four for each pair, then the addresses and values as four
        // hex digits: two pairs give 8, one gives 4. A list without pairs still makes an entry,
        // "3,0".
        QCOMPARE(variableControlEntry(1, {{0x1000, 1}, {0x1001, 2}}), QString("1,8,0x1000,0x0001,0x1001,0x0002"));
        QCOMPARE(variableControlEntry(12, {{0xFFFF, 0xABCD}}), QString("12,4,0xFFFF,0xABCD"));
        QCOMPARE(variableControlEntry(3, {}), QString("3,0"));
    }

    // The three list rules, their numbers and when the line reads them.
    void listRules()
    {
        RoleStandIn uitimer("uitimer", [](KindFunctions &f) {
            f.varControlLine = numberedLine;
            f.varControlLists = twoOrMore;
        });
        RoleStandIn batVar("batVar", [](KindFunctions &f) {
            f.varControlLine = numberedLine;
            f.varControlLists = oneOrMore;
            f.varControlRereads = false; // the stand-in lines are no batVar lines
        });
        RoleStandIn encoder("encoder", [](KindFunctions &f) {
            f.varControlLine = numberedLine;
            f.varControlLists = everyList;
        });
        // uitimer_0 is written with n=1 and its two pairs take number 1. uitimer_1 has one pair,
        // too few for its rule, so number 2 stays free for batVar_0. batVar_1 has no pairs and
        // takes none. encoder_0 uses 3, 4 and 5, the empty middle list included, and its line is
        // made after that, with n=6.
        const VariableControlPage page = convertVariableControlPage({
            "Page:0;",
            "uitimer_0:0x1000=1 0x1001=2;",
            "uitimer_1:0x1100=1;",
            "batVar_0:0x1200=7;",
            "batVar_1:;",
            "encoder_0:0x1300=1 0x1301=2||0x1400=3;",
        });
        QCOMPARE(page.lines, QStringList({"Page:0;", "uitimer_0:n=1;", "uitimer_1:n=2;", "batVar_0:n=2;",
                                          "batVar_1:n=3;", "encoder_0:n=6;"}));
        QCOMPARE(page.table, QStringList({"1,8,0x1000,0x0001,0x1001,0x0002", "2,4,0x1200,0x0007",
                                          "3,8,0x1300,0x0001,0x1301,0x0002", "4,0", "5,4,0x1400,0x0003"}));
        QCOMPARE(variableControlListNumber, 6);

        // Every page numbers from 1.
        const VariableControlPage next = convertVariableControlPage({"Page:1;", "uitimer_2:0x1000=1 0x1001=2;"});
        QCOMPARE(next.table, QStringList{"1,8,0x1000,0x0001,0x1001,0x0002"});
        QCOMPARE(next.lines.last(), QString("uitimer_2:n=1;"));
    }

    void kindsConvertTheirLines_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("converted");
        QTest::newRow("slider") << sliderLine << sliderConverted;
        // RGB565 leaves the format field empty in the converted line, while the next row shows a
        // format that is kept.
        QTest::newRow("icon RGB565") << iconLine("RGB565") << iconLine("");
        QTest::newRow("icon aRGB4444_zip") << iconLine("aRGB4444_zip") << iconLine("aRGB4444_zip");
        // The layout stays the same, but short hex fields come back with four digits: 0x20 as
        // 0x0020 and 0x0 as 0x0000.
        QTest::newRow("button, read and written back")
            << "button_0:10,20,100,40,0x20,,,,button_0,Disable,Disable,0x0,0xFFFF,1;"
            << "button_0:10,20,100,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
        QTest::newRow("page line") << "Page:0,RGBColor(0,0,0);" << "Page:0,RGBColor(0,0,0);";
        QTest::newRow("camera") << "camera_0:1,2,3;" << "camera_0:1,2,3;";
        QTest::newRow("foreign") << "comboButton_0:1;" << "comboButton_0:1;";
        // clang-format on
    }
    void kindsConvertTheirLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, converted);
        const VariableControlPage page = convertVariableControlPage({line});
        QCOMPARE(page.lines, QStringList{converted});
        QVERIFY(page.table.isEmpty());
    }

    // A renamed widget whose new name the page holds takes the lowest free slot.
    void renamedWidgetTakesAFreeSlot()
    {
        RoleStandIn progress("progress", [](KindFunctions &f) { f.varControlLine = asSlider; });
        RoleStandIn slider("slider", [](KindFunctions &f) {
            f.varControlLine = [](const QString &l) { return l; };
            f.varControlRereads = false;
        });
        // Slot 1 looks free when progress_0 is renamed, but progress_1 is to become slider_1, so
        // it is passed over and progress_0 gets 3, the first slot past 0, 1 and 2. progress_2 then
        // finds slider_2 taken and gets 4.
        const VariableControlPage page = convertVariableControlPage(
            {"Page:0;", "slider_0:a;", "progress_0:b;", "progress_1:c;", "slider_2:d;", "progress_2:e;"});
        QCOMPARE(page.lines,
                 QStringList({"Page:0;", "slider_0:a;", "slider_3:b;", "slider_1:c;", "slider_2:d;", "slider_4:e;"}));
        QCOMPARE(page.notes, QStringList({"progress_0 becomes slider_3: slider_0 is on the page already",
                                          "progress_2 becomes slider_4: slider_2 is on the page already"}));
    }

    // --- The run over a project ------------------------------------------------

    void conversionRun()
    {
        openProject();
        // A protected project: the converted page files are plain text all the same.
        supplierKey = effectiveDefaultSupplierKey() ^ 0x1234;
        folder->writePage("Page0000", {"Page:0;", sliderLine, "camera_0:1;"});
        folder->writePage("Page0001", {"Page:1;"});
        // The page without a file stands between the two others, so the files of Page0001 show
        // that the run goes on after a failed page.
        listPageNumbers({"0000", "0002", "0001"}); // Page0002 has no file
        LogCapture log;
        window->exportVariableControl();

        QCOMPARE(folder->fileBytes("Plugin/Page0000.cfg"), crlf({"Page:0;", sliderConverted, "camera_0:1;"}));
        QCOMPARE(folder->fileBytes("Plugin/Page0001.cfg"), crlf({"Page:1;"}));
        // Checked on its own, because empty bytes alone would not tell an empty table from a
        // missing file.
        QVERIFY(QFileInfo(folder->path() + "Variablecontrol/Page0000.txt").isFile());
        QCOMPARE(folder->fileBytes("Variablecontrol/Page0000.txt"), QByteArray());
        QCOMPARE(folder->fileBytes("Variablecontrol/Page0001.txt"), QByteArray());
        QVERIFY(!QFileInfo::exists(folder->path() + "Variablecontrol/Page0002.txt"));
        QVERIFY(!QFileInfo::exists(folder->path() + "Plugin/Page0002.cfg"));
        QVERIFY(log.lines.contains("Page0002.cfg could not be read: it is not converted"));

        const QByteArray ini = folder->fileBytes("demo.ini");
        QVERIFY(ini.startsWith("\xEF\xBB\xBF"));
        QVERIFY(ini.contains("\nSupplierVer: V1.00\n"));
        QVERIFY(!variableControlConversionActive);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QString("Note"));
        QCOMPARE(prompts->messages.first().text, blueMessageText("The conversion is complete!"));
    }

    void noPagesWarnsOnly()
    {
        openProject();
        listPageNumbers({});
        window->exportVariableControl();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QString("Warning"));
        QCOMPARE(prompts->messages.first().text, blueMessageText("There aren't any page to bin!"));
        // The comparison covers the whole folder, so an ini file or a Variablecontrol folder made
        // before the check for pages would fail here.
        QCOMPARE(QDir(folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Plugin"});
        QVERIFY(QDir(folder->path() + "Plugin").isEmpty());
        QVERIFY(!variableControlConversionActive);
    }

    void unwritableTableIsReported()
    {
        openProject();
        folder->writePage("Page0000", {"Page:0;"});
        // A directory with the table's name keeps that path from being opened as a file for
        // writing.
        QDir(folder->path()).mkpath("Variablecontrol/Page0000.txt");
        listPageNumbers({"0000"});
        window->exportVariableControl();
        QCOMPARE(prompts->messages.size(), 2);
        QCOMPARE(prompts->messages.first().title, QString("Message"));
        QCOMPARE(prompts->messages.first().text, blueMessageText("Save the file failed"));
        QCOMPARE(folder->fileBytes("Plugin/Page0000.cfg"), crlf({"Page:0;"}));
    }

    // Every kind with flash records says how it converts: by its own line,
    // or unchanged.
    void landedKindsConvertAsTheirRulesSay()
    {
        const QStringList converting{"label",  "number", "pngNumber", "icon",      "keypad",   "enkeyB",
                                     "cnkeyB", "slider", "rtouch",    "rProgress", "progress", "uitimer",
                                     "gif",    "batVar", "encoder",   "button"};
        const QStringList withLists{"uitimer", "gif", "batVar", "encoder"};
        for (const WidgetKind &kind : widgetKinds()) {
            const KindFunctions *f = kind.functions;
            if (!f || !f->flashRecord) continue;
            const QString prefix = kind.prefixText();
            // The == fails both ways: for a listed kind without the function and for an unlisted
            // kind that has it. A kind that gains or loses a conversion has to be changed in the
            // lists above too.
            QVERIFY2(bool(f->varControlLine) == converting.contains(prefix), qPrintable(prefix));
            QVERIFY2(bool(f->varControlLists) == withLists.contains(prefix), qPrintable(prefix));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it
// for the test to link.
QTEST_MAIN(TestVariableControl)
#include "tst_variablecontrol.moc"
