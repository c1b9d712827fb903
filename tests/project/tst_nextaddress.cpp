// The next free write address: the ranges of the saved pages' widgets, and
// the scan of a project's page files.
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/dialogprojectsettingform.h"
#include "project/nextaddress.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/clocks/wav.h"
#include "widgets/text/label.h"

#include <QStandardItemModel>
#include <QtTest>

// Lets a span list travel through QVariant, which addColumn and QFETCH rely on. The macro has to
// stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(AddressSpans)

namespace {

// Pads to at least four digits and cuts nothing: 3 gives "0003", 12345 stays "12345".
QString four(int n)
{
    return QString::number(n).rightJustified(4, '0');
}

// The line comes from label_ToCfgLine, so the page files hold what the label's own writer
// produces. An address of 0xFFFF means not set.
QString labelLine(int slot, uint16_t parameterAddr, uint16_t writeAddr, uint16_t wordLength, int staticText = 0)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.parameterAddr = parameterAddr;
    r.writeAddr = writeAddr;
    r.wordLength = wordLength;
    r.staticText = uint8_t(staticText);
    return label_ToCfgLine(r);
}

} // namespace

// ranges() calls nextFreeAddress directly with span lists. The other tests write page files into a
// temporary project, let the window scan them and read the answer from the log. They share one
// window and the project globals, so each calls openProject before it writes a page.
class TestNextAddress : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;

    // A project whose page table lists that many pages.
    void openProject(int pages)
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        pageModel->clear();
        // clear() also drops the columns, so the count is set again.
        pageModel->setColumnCount(2);
        pageList.clear();
        // pageList and pageModel describe the same pages and are filled together, one entry and
        // one row per page. No page file is written here, so a listed page has none until
        // writePage is called.
        for (int i = 0; i < pages; ++i) {
            pageList << "Page" + four(i) + ":RGBColor(0,0,0);;RGBColor(0,0,0);";
            pageModel->appendRow({new QStandardItem(four(i)), new QStandardItem("RGBColor(0,0,0)")});
        }
        currentPageIndex = 0;
    }
    void writePage(int page, const QStringList &widgetLines)
    {
        folder->writePage("Page" + four(page),
                          QStringList{"Page:Page" + four(page) + ";;RGBColor(0,0,0);"} + widgetLines);
    }
    // Returns the last log line, because a warning may come before the address. An empty log gives
    // a null string, as last() needs a non-empty list.
    QString scan()
    {
        LogCapture log;
        // A value that no test expects, so a right result must come from the scan itself.
        nextWriteAddress = 0x1234;
        window->nextFreeWriteAddress();
        return log.lines.isEmpty() ? QString() : log.lines.last();
    }

private slots:
    void initTestCase()
    {
        window = openCanvasWindow();
        // A timeout of the autosave timer must not fall into the middle of a test.
        window->autoSaveTimer->stop();
    }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        edition = Edition::Plantor;
        resetCanvas(*window);
        // The check box belongs to the shared window and modbusMasterEndsTheUserRange leaves it
        // checked. Without this line the next test would run with the shorter user range.
        window->projectSettingDialog->ui->checkBox_ModbusM->setChecked(false);
    }
    // The folder itself stays until the next openProject or cleanupTestCase; just the path to it
    // is dropped.
    void cleanup()
    {
        resetCanvas(*window);
        projectDir.clear();
    }

    // --- The ranges ---

    void ranges_data()
    {
        // clang-format off
        QTest::addColumn<AddressSpans>("ranges");
        QTest::addColumn<uint>("userEnd");
        QTest::addColumn<uint>("address");
        QTest::addColumn<bool>("overflowed");
        // Test data must match the column type exactly, hence the uint here and the u suffixes
        // below. The end is exclusive: 0x6FFF is the last user word.
        const uint user = userAddressEnd;
        // The highest end wins: 0x0000 + 12 is 0x000C, 0x0010 + 20 is 0x0024.
        QTest::newRow("parameter block then text")
            << AddressSpans{{0x0000, 12}, {0x0010, 20}} << user << 0x0024u << false;
        QTest::newRow("nothing used") << AddressSpans{} << user << 0u << false;
        QTest::newRow("no addresses set") << AddressSpans{{0xFFFF, 12}, {0xFFFF, 20}} << user << 0u << false;
        QTest::newRow("lower range inside")
            << AddressSpans{{0xFFFF, 12}, {0x0010, 20}, {0x0020, 1}} << user << 0x0024u << false;
        // A range that starts below the running end but reaches beyond it.
        QTest::newRow("range starting lower ends higher")
            << AddressSpans{{0x0030, 12}, {0x0010, 0x100}} << user << 0x0110u << false;
        QTest::newRow("order does not matter") << AddressSpans{{0x0010, 20}, {0x0000, 12}} << user << 0x0024u << false;
        // Zero words take no space, so the start 0x0100 does not push the result up.
        QTest::newRow("empty range") << AddressSpans{{0x0100, 0}} << user << 0u << false;
        QTest::newRow("system variables") << AddressSpans{{0x7000, 4}} << user << 0u << false;
        // 0x6FF0 + 0x10 is 0x7000, already outside. The search falls back to the lowest unused
        // word, here 0.
        QTest::newRow("last word used") << AddressSpans{{0x6FF0, 0x10}} << user << 0u << true;
        QTest::newRow("past the end: lowest unused")
            << AddressSpans{{0x0000, 0x10}, {0x6FF8, 12}} << user << 0x0010u << true;
        // The first two ranges overlap and together reach 0x0018; the gap up to 0x0020 starts
        // there.
        QTest::newRow("past the end: gap between ranges")
            << AddressSpans{{0x0000, 0x10}, {0x0008, 0x10}, {0x0020, 4}, {0x6FF8, 12}} << user << 0x0018u << true;
        // With no word left the address is 0 too, so 0 with the overflow flag does not prove that
        // word 0 is unused.
        QTest::newRow("every word taken") << AddressSpans{{0x0000, 0x7000}, {0x6FF8, 12}} << user << 0u << true;
        QTest::newRow("modbus: end past 0x5FFF")
            << AddressSpans{{0x0000, 2}, {0x5FF8, 12}} << uint(modbusUserAddressEnd) << 0x0002u << true;
        // A range that starts at or above the end is skipped and is no overflow; one that starts
        // below and crosses it is, as in the row before.
        QTest::newRow("modbus: command area not counted")
            << AddressSpans{{0x0000, 2}, {0x6000, 12}} << uint(modbusUserAddressEnd) << 0x0002u << false;
        QTest::newRow("just below the end") << AddressSpans{{0x6FF0, 0x0F}} << user << 0x6FFFu << false;
        // clang-format on
    }
    void ranges()
    {
        QFETCH(AddressSpans, ranges);
        QFETCH(uint, userEnd);
        QFETCH(uint, address);
        QFETCH(bool, overflowed);
        const NextAddress next = nextFreeAddress(ranges, userEnd);
        QCOMPARE(next.address, address);
        QCOMPARE(next.overflowed, overflowed);
    }

    // --- The scan of the saved pages ---

    void scansSavedPages()
    {
        TestKind kind("varAdj");
        TestKind::addressSpans = TestKind::spansOfCaption;
        openProject(3);
        // The label's text ends at 0x0010 + 20 = 0x0024, above the 0x0021 reached on page 1, so a
        // lower end on a later page must not replace it.
        writePage(0, {labelLine(0, 0x0000, 0x0010, 20)});
        writePage(1, {TestKind::lineWithSpans("varAdj_0", {{0x0020, 1}}), "button_0:x;"});
        // Page 2 has no file: the scan logs it and goes on.
        QCOMPARE(scan(), QString("New Widget write address: 0x0024"));
        QCOMPARE(nextWriteAddress, 0x0024u);
    }

    void labelParameterBlockCounts14Words()
    {
        openProject(1);
        // 0x0100 + 14 is 0x010E. The second label's text would end at 0x0014 and cannot decide the
        // result.
        writePage(0, {labelLine(0, 0x0100, 0xFFFF, 20), labelLine(1, 0xFFFF, 0x0000, 20, 1)});
        QCOMPARE(scan(), QString("New Widget write address: 0x010E"));
    }

    // The sound's parameter address counts with its one word.
    void soundParameterAddressCounts()
    {
        openProject(1);
        WavRecord sound;
        sound.objectName = sound.name = "wav_0";
        sound.parameterAddr = 0x0040;
        writePage(0, {labelLine(0, 0xFFFF, 0x0010, 20), wav_ToCfgLine(sound)});
        QCOMPARE(scan(), QString("New Widget write address: 0x0041"));
    }

    void onlyTheSavedFilesCount()
    {
        TestKind kind("varAdj");
        TestKind::addressSpans = TestKind::spansOfCaption;
        openProject(2);
        writePage(0, {TestKind::lineWithSpans("varAdj_0", {{0x0040, 2}})});
        // Lines in memory and the .cfb1 file would give 0x0202 and 0x0302. Neither may count, so
        // the saved page 0 decides with 0x0040 + 2.
        pageLines = QStringList{"Page:Page0001;;RGBColor(0,0,0);", TestKind::lineWithSpans("varAdj_1", {{0x0200, 2}})};
        folder->writeFile("Plugin/Page0001.cfb1", TestKind::lineWithSpans("varAdj_1", {{0x0300, 2}}).toUtf8() + "\n");
        QCOMPARE(scan(), QString("New Widget write address: 0x0042"));
    }

    void overflowWarns()
    {
        TestKind kind("varAdj");
        TestKind::addressSpans = TestKind::spansOfCaption;
        openProject(1);
        writePage(0, {TestKind::lineWithSpans("varAdj_0", {{0x0000, 4}, {0x6FF8, 12}})});
        // scan() keeps just the last line, so this test captures the log itself to see the warning
        // ahead of the address. 0x6FF8 + 12 is 0x7004, past the end, and the lowest unused word is
        // 0x0004.
        LogCapture log;
        window->nextFreeWriteAddress();
        QCOMPARE(log.lines.size(), 2);
        QVERIFY(log.lines.first().startsWith("Warning: widget addresses reach past 0x6FFF"));
        QCOMPARE(log.lines.last(), QString("New Widget write address: 0x0004"));
    }

    void modbusMasterEndsTheUserRange()
    {
        TestKind kind("varAdj");
        TestKind::addressSpans = TestKind::spansOfCaption;
        openProject(1);
        writePage(0, {TestKind::lineWithSpans("varAdj_0", {{0x0000, 4}, {0x6000, 2}})});
        QCOMPARE(scan(), QString("New Widget write address: 0x6002"));
        // The same files give another result, so the box is read at each scan. Checked, the user
        // range ends at 0x6000 and the second span falls outside it.
        window->projectSettingDialog->ui->checkBox_ModbusM->setChecked(true);
        QCOMPARE(scan(), QString("New Widget write address: 0x0004"));
    }
};

QTEST_MAIN(TestNextAddress)
#include "tst_nextaddress.moc"
