// Page files and project files that read damaged: what is found, what is
// kept, the one warning, and the guard that keeps the saves off such a file
// unless the designer chooses to overwrite it.
#include "foundation/common/supplierkey.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"

#include <QtTest>

namespace {

const QString pageLine = QStringLiteral("Page:Page0000;;RGBColor(0,0,0);");

// The page number is padded to four digits: entry(2) starts with Page0002. The cuts in
// pageList_data() count on that width.
QString entry(int n)
{
    return QStringLiteral("Page%1:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<TestKind> kind;

    QString widget(int slot, int x) const { return TestKind::lineOf("label_" + QString::number(slot), x, 10, 40); }

private slots:
    void init()
    {
        kind = std::make_unique<TestKind>("label");
        supplierKey = defaultSupplierKey;
        // The marks on damaged files are kept outside this class, so they are cleared before and
        // after each test; a leftover mark would silence a warning or block a write.
        forgetDamagedFiles();
    }
    void cleanup()
    {
        forgetDamagedFiles();
        supplierKey = defaultSupplierKey;
        kind.reset();
    }

    // Each row gives the lines of a page file, the expected reason and kept text, and how many
    // entries remain. That last number counts the page line too, so a page line with two widgets
    // gives 3.
    void pageEntries_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("entriesLeft");
        const QString a = widget(1, 5), b = widget(2, 60), c = widget(3, 90);
        // Goes at the end of the kept text when the cut line stays in the list; a line left out is
        // named there instead.
        const QString cutKept = "; the cut last line is kept as it reads";
        // clang-format off
        QTest::newRow("whole") << QStringList{pageLine, a, b} << "" << "" << 3;
        QTest::newRow("empty page") << QStringList{} << "" << "" << 0;
        // A line cut before its last field would be drawn whole: left out.
        QTest::newRow("last line cut") << QStringList{pageLine, a, b.left(b.size() / 2)}
                                       << "its last line is cut short"
                                       << "the page line and 1 widget line; the cut line of label_2 is left out" << 2;
        // Only the final character is missing here and every field is still there, so the line
        // stays.
        QTest::newRow("cut after its last field") << QStringList{pageLine, a, b.chopped(1)}
                                                  << "its last line is cut short"
                                                  << "the page line and 2 widget lines" + cutKept << 3;
        // One more character is gone than in the row above, which reaches into the last field, so
        // the whole line is dropped.
        QTest::newRow("cut before its lock") << QStringList{pageLine, a, b.chopped(2)}
                                             << "its last line is cut short"
                                             << "the page line and 1 widget line; the cut line of label_2 is left out"
                                             << 2;
        // This line is closed and stands in the middle, so it is not a cut file end. It is
        // reported but stays in the list, hence two widget lines.
        QTest::newRow("a line short of fields") << QStringList{pageLine, "label_7:5,10;", c}
                                                << "the line of label_7 ends before its last field"
                                                << "the page line and 2 widget lines" << 3;
        // The cut leaves Page:Page. A page line is kept even when cut, unlike a widget line that
        // lost fields.
        QTest::newRow("page line cut") << QStringList{pageLine.left(9)} << "its last line is cut short"
                                       << "the page line and 0 widget lines" + cutKept << 1;
        // Five characters leave only label, so the message names the line without a slot number.
        QTest::newRow("no page line") << QStringList{a, b.left(5)} << "its last line is cut short"
                                      << "1 widget line, no page line; the cut line of label is left out" << 1;
        QTest::newRow("no page line, two widgets") << QStringList{a, c, b.left(12)} << "its last line is cut short"
                                                   << "2 widget lines, no page line; the cut line of label_2 is left out"
                                                   << 2;
        // clang-format on
    }
    void pageEntries()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, reason);
        QFETCH(QString, kept);
        QFETCH(int, entriesLeft);
        // The list is passed by pointer because the call also removes the lines it cannot keep;
        // the size is therefore checked afterwards.
        const FileDamage damage = pageEntriesDamage(&entries);
        QCOMPARE(damage.reason, reason);
        QCOMPARE(damage.kept, kept);
        QCOMPARE(entries.size(), entriesLeft);
    }

    void pageList_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("keptPages");
        // clang-format off
        QTest::newRow("whole") << QStringList{entry(0), entry(1), entry(2)} << "" << 3;
        // Twelve characters leave Page0002:RGB. The number is whole, so the page still counts.
        QTest::newRow("cut after its number") << QStringList{entry(0), entry(1), entry(2).left(12)}
                                              << "its last line is cut short" << 3;
        // Six characters leave Page00, from which no page number can be told, so the entry is
        // dropped and two remain.
        QTest::newRow("cut in its number") << QStringList{entry(0), entry(1), entry(2).left(6)}
                                           << "its last line is cut short" << 2;
        // Page 1 is skipped although page 2 is named. Nothing is removed, but the gap is reported
        // as damage.
        QTest::newRow("a page missing") << QStringList{entry(0), entry(2)} << "it names pages it does not hold" << 2;
        // clang-format on
    }
    void pageList()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, reason);
        QFETCH(int, keptPages);
        const FileDamage damage = pageListDamage(&entries);
        QCOMPARE(damage.reason, reason);
        QCOMPARE(entries.size(), keptPages);
        if (damage.damaged()) QCOMPARE(damage.kept, QString("%1 pages").arg(keptPages));
    }

    void quietReadOfAFailedContainer()
    {
        ProjectFolder folder;
        // Packed with a key other than the one init() sets, so the container check fails although
        // no byte was changed.
        QByteArray container = buildProjectContainer(pageLine + "\n" + widget(1, 5) + "\n", 0x13572468u);
        folder.writeFile("Plugin/Page0000.cfg", container);
        ScriptedPrompts prompts;
        QStringList lines;
        FileDamage damage;
        // True although the container failed: the damage record carries the failure, and the lines
        // stay empty.
        QVERIFY(readPageFileQuietly(folder.path() + "Plugin/Page0000.cfg", &lines, &damage));
        QVERIFY(lines.isEmpty());
        QCOMPARE(damage.reason, failedContainerDamage().reason);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(damageWarningText("x.cfg", damage).startsWith("This is illegal uiprj\nx.cfg reads damaged"));
    }

    void oneWarningPerFile()
    {
        ScriptedPrompts prompts;
        LogCapture log;
        const FileDamage damage{"its last line is cut short", "4 pages"};
        reportDamagedFile("/p/demo.uiprj", damage, {entry(0)}, true);
        // The doubled slash names the same file, so no second box appears; the log still gets a
        // line for each report.
        reportDamagedFile("/p//demo.uiprj", damage, {entry(0)}, true);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("/p/demo.uiprj reads damaged: its last line is cut short. "
                                                       "Kept: 4 pages."));
        QCOMPARE(log.count("demo.uiprj reads damaged"), 2);
        QVERIFY(isMarkedDamaged("/p/demo.uiprj"));
        QVERIFY(anyFileMarkedDamaged());
        // With false as the last argument the damage is reported but the file is not marked, so
        // later saves are not held back.
        reportDamagedFile("/p/Plugin/Page0000.cfb3", damage, {}, false);
        QVERIFY(!isMarkedDamaged("/p/Plugin/Page0000.cfb3"));
    }

    // What a save may do over a damaged file: the default keeps it.
    void guardedWrites_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer"); // 0: Enter (the default button)
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("kept");
        // clang-format off
        QTest::newRow("unchanged") << false << 0 << false << false;
        QTest::newRow("changed, Enter") << true << 0 << false << true;
        QTest::newRow("changed, box closed") << true << int(QMessageBox::Cancel) << false << true;
        QTest::newRow("changed, Overwrite") << true << int(QMessageBox::Save) << true << false;
        // clang-format on
    }
    // Marks a file as damaged, then asks the guard whether given lines may be written over it. The
    // guard compares them with the lines read from the damaged file and asks only if they differ.
    void guardedWrites()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(bool, kept);
        ProjectFolder folder;
        const QString file = folder.path() + "Plugin/Page0001.cfg";
        const QByteArray original = "\xEF\xBB\xBFPage:Page0001;;RGBColor(0,0,0);\nlabel_1:5,1";
        folder.writeFile("Plugin/Page0001.cfg", original);
        const QStringList read{pageLine, "label_1:5,1"};
        ScriptedPrompts prompts;
        QStringList lines = read;
        if (changed) lines << widget(2, 7);

        // Starts as true so that the check below proves the guard sets it itself.
        bool wasKept = true;
        QVERIFY(mayWriteOver(file, lines, &wasKept)); // not marked: any save writes
        QVERIFY(!wasKept);
        reportDamagedFile(file, {"its last line is cut short", "the page line and 1 widget lines"}, read, true);
        // The report above showed its own box; without clearing it, the count further down would
        // be one too high.
        prompts.messages.clear();
        prompts.answerWithDefault = answer == 0;
        if (answer) prompts.messageAnswers << QMessageBox::StandardButton(answer);
        QCOMPARE(mayWriteOver(file, lines, &wasKept), written);
        QCOMPARE(wasKept, kept);
        QCOMPARE(prompts.messages.size(), changed ? 1 : 0);
        if (changed) {
            const MessageBoxRequest &box = prompts.messages.first();
            // Enter and closing the box both mean Cancel, so overwriting takes a deliberate
            // choice.
            QCOMPARE(box.defaultButton, QMessageBox::Cancel);
            QCOMPARE(box.escapeButton, QMessageBox::Cancel);
            QVERIFY(box.text.contains("Page0001.cfg was read damaged"));
            QVERIFY(box.text.contains("Page0001.cfg.damaged"));
        }
        // The copy is made only when overwriting was chosen, and before the caller writes, so the
        // damaged bytes are not lost.
        QCOMPARE(QFileInfo::exists(file + ".damaged"), written);
        if (written) {
            QCOMPARE(folder.fileBytes("Plugin/Page0001.cfg.damaged"), original);
            QVERIFY(!isMarkedDamaged(file)); // the next save writes without asking
        }
        QCOMPARE(folder.fileBytes("Plugin/Page0001.cfg"), original); // the caller writes, not the guard
    }
};

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
