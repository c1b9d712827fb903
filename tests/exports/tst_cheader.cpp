#include "exports/cheader.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/kinds.h"

#include <QDir>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// The long form appends this text to the widget name. It can be changed so that a case can feed in
// text with line breaks; init() sets it back to Temp.
QString standInName = QStringLiteral("Temp");

// Stand-in reader over the stand-in kind's line reader: x is the address,
// y = 1 marks a static text.
bool standInDefine(const QString &line, HeaderDefine *define)
{
    // The position fields carry the test data: line("label_3", 0x1000) reads as address 0x1000,
    // while line("label_4", 0x2000, 1) has Y = 1 and gives no define.
    const TestKindRecord r = TestKind::recordOf(line);
    if (r.Y == 1) return false;
    define->widgetName = r.objectName;
    define->name = standInName;
    define->address = uint16_t(r.X);
    return true;
}

// Just the header reader differs from the test kind's table. The replaced rows keep a pointer to
// this object, so it has to outlive them, which its static storage provides.
const KindFunctions standInRoles = [] {
    KindFunctions f = testKindFunctions;
    f.headerDefine = standInDefine;
    return f;
}();

// While alive, the rows of the prefixes are copies of the kinds' own (their
// define heads kept) with the stand-in's roles and reader.
class StandInDefines {
public:
    // The lookup result is dereferenced unchecked, so each prefix must belong to a registered
    // kind.
    explicit StandInDefines(const QStringList &prefixes)
    {
        for (const QString &p : prefixes) {
            rows.push_back(std::make_unique<WidgetKind>(*kindByPrefix(p)));
            rows.back()->functions = &standInRoles;
            // The registry gets a bare pointer to the copy; the row it displaced is kept for the
            // destructor.
            previous << replaceKindRow(rows.back().get());
        }
    }
    // The body runs before the members are destroyed, so the original rows are back in the
    // registry before the copies are freed.
    ~StandInDefines()
    {
        for (const WidgetKind *row : previous) replaceKindRow(row);
    }

private:
    // Owns the copies. Each sits in its own allocation, so the pointers held by the registry stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<WidgetKind>> rows;
    QList<const WidgetKind *> previous;
};

QString line(const QString &name, int x, int y = 0, int w = 0)
{
    return TestKind::lineOf(name, x, y, w);
}

// Covers the three outcomes for a widget line: label_3 and icon_0 give defines, label_4 is refused
// by the reader and button_0 is of a kind without a head. The second project file makes the
// header's name depend on which one is picked.
void writeDemoProject(const ProjectFolder &folder)
{
    folder.writeFile("Demo.uiprj", "");
    folder.writeFile("another.uiprj", "");
    folder.writePage("Page0000", {"Page:0;", line("label_3", 0x1000), line("label_4", 0x2000, 1), line("button_0", 5)});
    folder.writePage("Page0001", {"Page:1;", line("icon_0", 0x1A)});
}

} // namespace

class TestCHeader : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A failed check leaves a case at once, so olderEditionWritesNoHeader() may not reach its
        // own reset; setting the edition here keeps the cases independent.
        edition = Edition::Plantor;
        supplierKey = effectiveDefaultSupplierKey();
        standInName = QStringLiteral("Temp");
    }

    void shortAndLongForm()
    {
        StandInDefines defines({"label", "icon"});
        ProjectFolder folder;
        writeDemoProject(folder);
        QVERIFY(exportCHeaderFile(folder.path(), {"Page0000", "Page0001"}, false));
        QCOMPARE(folder.fileBytes("UI_Demo.h"),
                 QByteArray("//PAGE:0\r\n#define  _LABEL_PAGE0_label_3         0x1000\r\n"
                            "//PAGE:1\r\n#define  _ICON_PAGE1_icon_0         0x001A\r\n"));
        // The same file is exported again and compared as a whole, so the second export has to
        // replace the first text, not add to it.
        QVERIFY(exportCHeaderFile(folder.path(), {"Page0000", "Page0001"}, true));
        QCOMPARE(folder.fileBytes("UI_Demo.h"),
                 QByteArray("//PAGE:0\r\n#define  _LABEL_PAGE0_label_3_Temp         0x1000\r\n"
                            "//PAGE:1\r\n#define  _ICON_PAGE1_icon_0_Temp         0x001A\r\n"));
    }

    void exportedKinds_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("head");
        QTest::newRow("label") << "label_0:1;" << "_LABEL_PAGE";
        QTest::newRow("number") << "number_0:1;" << "_NUMBER_PAGE";
        QTest::newRow("enkeyB") << "enkeyB_0:1;" << "_ENKEYBOARD_PAGE";
        QTest::newRow("cnkeyB") << "cnkeyB_0:1;" << "_CNKEYBOARD_PAGE";
        QTest::newRow("autoVar") << "autoVar_2:1;" << "_AUTOVAR_PAGE";
        QTest::newRow("rProgress") << "rProgress_0:1;" << "_RPROGRESS_PAGE";
        for (const char *none : {"Clock", "RTC", "uitimer", "camera", "video", "wav", "curve", "button", "popbox",
                                 "batVar", "kbkey"})
            QTest::newRow(none) << QString(none) + "_0:1;" << QString();
        QTest::newRow("page line") << "Page:1;" << QString();
        QTest::newRow("foreign") << "foo_0:1;" << QString();
        // clang-format on
    }
    void exportedKinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, head);
        const WidgetKind *kind = kindOfName(text);
        // A null head becomes a null QString, which compares equal to the empty text in the data.
        // Rows with no text therefore accept both an unknown kind and a known kind without a head.
        QCOMPARE(QString::fromLatin1(kind ? kind->headerDefineHead : nullptr), head);
    }

    // A reader alone makes no define: the row names the head.
    void notExportedKindMakesNoDefine()
    {
        StandInDefines defines({"button", "kbkey"});
        ProjectFolder folder;
        folder.writePage("Page0000", {"Page:0;", line("button_0", 5), line("kbkey_1", 6)});
        QCOMPARE(cHeaderLines(folder.path(), {"Page0000"}, false), QStringList{"//PAGE:0"});
    }

    // A name from a page file stays inside its define.
    void identifiers_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("plain") << "label_3_Temp" << "label_3_Temp";
        QTest::newRow("blank and punctuation") << "label_3_a b,c;d" << "label_3_a_b_c_d";
        // CR, LF and # each become an underscore, hence three in a row before define.
        QTest::newRow("line break") << "label_3_x\r\n#define X 1" << "label_3_x___define_X_1";
        // Two characters give two underscores, after the one that already follows the 3.
        QTest::newRow("non-ASCII") << QString::fromUtf8("label_3_温度") << "label_3___";
        // The emoji takes two UTF-16 units but gives one underscore, so a surrogate pair has to be
        // replaced as a single character.
        QTest::newRow("astral") << QString::fromUtf8("a\xF0\x9F\x98\x80") << "a_";
        // clang-format on
    }
    void identifiers()
    {
        QFETCH(QString, text);
        QFETCH(QString, identifier);
        QCOMPARE(headerIdentifier(text), identifier);
    }

    void injectedNameMakesNoLine()
    {
        StandInDefines defines({"label"});
        // Taken over unchanged, this text would end the define early, add a second one and turn
        // the real address into a comment.
        standInName = "x         0x0001\r\n#define EVIL 1\r\n//";
        ProjectFolder folder;
        folder.writePage("Page0000", {"Page:0;", line("label_1", 7)});
        // The long form is needed here, since the short form leaves the reader's name out.
        const QStringList lines = cHeaderLines(folder.path(), {"Page0000"}, true);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1],
                 QString("#define  _LABEL_PAGE0_label_1_x_________0x0001___define_EVIL_1____         0x0007"));
    }

    void fileName_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        // Ignoring case, another sorts before Demo and Demo is last. A case-sensitive order would
        // put the capital D first and pick another.uiprj.
        QTest::newRow("last ignoring case") << QStringList{"Demo.uiprj", "another.uiprj"} << "UI_Demo.h";
        QTest::newRow("extension in capitals") << QStringList{"Demo.UIPRJ"} << "UI_Demo.UIPRJ";
        QTest::newRow("blanks stay") << QStringList{"my demo.uiprj"} << "UI_my demo.h";
        QTest::newRow("none") << QStringList{"notes.txt"} << "UI_";
        // clang-format on
    }
    void fileName()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        ProjectFolder folder;
        for (const QString &f : files) folder.writeFile(f, "");
        QCOMPARE(cHeaderFileName(folder.path()), name);
    }

    void pagesWithoutDefines()
    {
        StandInDefines defines({"label"});
        ProjectFolder folder;
        folder.writePage("Page0000", {"Page:0;"});
        // Address 0 is an ordinary address and must still give a define.
        folder.writePage("Page0002", {"Page:2;", line("label_0", 0)});
        LogCapture log;
        QCOMPARE(cHeaderLines(folder.path(), {"Page0000", "Page0001", "Page0002"}, false),
                 QStringList({"//PAGE:0", "//PAGE:1", "//PAGE:2", "#define  _LABEL_PAGE2_label_0         0x0000"}));
        // Page0001 was never saved: an empty page, said nowhere.
        QCOMPARE(log.lines, QStringList());
    }

    void noPages()
    {
        ScriptedPrompts scripted;
        ProjectFolder folder;
        folder.writeFile("Demo.uiprj", "");
        folder.writeFile("UI_Demo.h", "old");
        // An empty page list brings a warning, yet the call returns true and the old header is
        // emptied, not removed.
        QVERIFY(exportCHeaderFile(folder.path(), {}, false));
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].title, QString("Warning"));
        QVERIFY(scripted.messages[0].text.contains("There aren't any page to bin!"));
        QVERIFY(QFile::exists(folder.path() + "UI_Demo.h"));
        QCOMPARE(folder.fileBytes("UI_Demo.h"), QByteArray());
    }

    void unwritableHeaderIsLogged()
    {
        StandInDefines defines({"label"});
        ProjectFolder folder;
        folder.writeFile("Demo.uiprj", "");
        folder.writePage("Page0000", {"Page:0;", line("label_0", 1)});
        // A folder of the header's name makes opening it for writing fail without relying on file
        // permissions.
        QVERIFY(QDir().mkpath(folder.path() + "UI_Demo.h"));
        LogCapture log;
        QVERIFY(!exportCHeaderFile(folder.path(), {"Page0000"}, false));
        QCOMPARE(log.lines, QStringList{"Fail to create " + folder.path() + "UI_Demo.h"});
    }

    void mainWindowExport()
    {
        ScriptedPrompts scripted;
        StandInDefines defines({"label"});
        ProjectFolder folder;
        folder.writeFile("Demo.uiprj", "");
        folder.writePage("Page0000", {"Page:0;", line("label_3", 0x1000)});
        MainWindow w;
        // The window exports from globals: the folder from projectDir, the pages from the model,
        // where "0000" leads to Page0000, and the form from headerFileIndex, 0 for short and 1 for
        // long.
        projectDir = folder.path();
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        headerFileIndex = 0;
        w.exportCHeader();
        QCOMPARE(folder.fileBytes("UI_Demo.h"),
                 QByteArray("//PAGE:0\r\n#define  _LABEL_PAGE0_label_3         0x1000\r\n"));
        headerFileIndex = 1;
        w.exportCHeader();
        QCOMPARE(folder.fileBytes("UI_Demo.h"),
                 QByteArray("//PAGE:0\r\n#define  _LABEL_PAGE0_label_3_Temp         0x1000\r\n"));
        headerFileIndex = 0;
    }

    void olderEditionWritesNoHeader()
    {
        edition = Edition::Tervain;
        ScriptedPrompts scripted;
        ProjectFolder folder;
        folder.writeFile("Demo.uiprj", "");
        MainWindow w;
        projectDir = folder.path();
        w.exportCHeader();
        // In this edition the command does nothing and stays silent: neither a file nor a message
        // box.
        QVERIFY(!QFile::exists(folder.path() + "UI_Demo.h"));
        QVERIFY(scripted.messages.isEmpty());
        edition = Edition::Plantor;
    }
};

QTEST_MAIN(TestCHeader)
#include "tst_cheader.moc"
