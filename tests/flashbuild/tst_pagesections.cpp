#include "flashbuild/buildstate.h"
#include "flashbuild/pagerecords.h"
#include "foundation/common/binio.h"
#include "foundation/common/supplierkey.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// The link of a widget that is tied to no variable; the vice list gives such a widget no record.
constexpr uint16_t none = 0xFFFF;

// The tests give widgets different x values because xsOf() reads back only X: it serves as the
// widget's identity in the expected lists. The default picture matters too, since a button with an
// empty one behaves differently.
QString w(const QString &name, int x, int y = 0, int width = 10, int height = 10, uint16_t link = none, int flag = 0,
          const QString &picture = "0001.png")
{
    return BuildStandIn::lineOf(name, x, y, width, height, link, picture, flag);
}

// A page line with a neighbour: a 19-byte swipe record.
QString pageLine()
{
    PageRecord r;
    r.leftPage = "Page0001";
    r.slideEffect = "Disable";
    r.reportToHost = "Disable";
    return pageRecordToPageLine(r);
}

// A page line without neighbours: no swipe record.
QString lonePageLine()
{
    PageRecord r;
    r.slideEffect = "Disable";
    r.reportToHost = "Disable";
    return pageRecordToPageLine(r);
}

// The X of every stand-in record of a part (each record's length is its
// length byte + 5; vice records carry their link first).
QList<int> xsOf(const QByteArray &part, bool vice = false, int skip = 0)
{
    QList<int> xs;
    const auto *p = reinterpret_cast<const uint8_t *>(part.constData());
    const int head = vice ? 2 : 0;
    // The low 7 bits of the length byte plus 5 give the whole record, a vice record's link
    // included: a label of 34 bytes stores 29. The 13-byte guard keeps the reads inside the part,
    // and the constant 5 moves the loop on even at a length of 0.
    for (int at = skip; at + 13 <= part.size(); at += (p[at + head + 4] & 0x7F) + 5) xs << getLE16(p + at + head + 5);
    return xs;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestPageSections : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<BuildStandIn>> standIns;
    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;

    // Fills the page model and writes the page files. An empty list still gets its row but no
    // file, which is how a test makes a page that is listed and cannot be read.
    void setPages(const QList<QStringList> &pages)
    {
        pageModel->setRowCount(0);
        for (int i = 0; i < pages.size(); ++i) {
            const QString number = QString("%1").arg(i, 4, 10, QChar('0'));
            pageModel->setItem(i, 0, new QStandardItem(number));
            if (!pages.at(i).isEmpty()) folder->writePage("Page" + number, pages.at(i));
        }
    }
    QByteArray file(const QString &name) const { return folder->fileBytes(name); }

private slots:
    void initTestCase()
    {
        // Types and lengths of the kinds' own records.
        const struct {
            const char *prefix;
            uint16_t type;
            int length;
        } shapes[] = {{"label", 1, 34},    {"number", 2, 23}, {"button", 1, 21},    {"icon", 3, 21},
                      {"bitIcon", 15, 19}, {"gif", 5, 60},    {"pngNumber", 4, 21}, {"RTC", 6, 16},
                      {"keypad", 2, 42},   {"slider", 4, 32}, {"rtouch", 7, 45},    {"rProgress", 12, 41},
                      {"batVar", 11, 51}};
        // The lengths are what the size checks add up: button 21, keypad 42 and slider 32 after a
        // 19-byte swipe record make a touch part of 114 bytes.
        for (const auto &s : shapes) standIns.emplace_back(new BuildStandIn(s.prefix, s.type, s.length));
        // The only kind made with false; notCompiledYet() relies on it to get a widget that yields
        // a message and no record.
        standIns.emplace_back(new BuildStandIn("qrcode", 7, 14, false));
        window.reset(new QuietMainWindow);
    }
    void cleanupTestCase()
    {
        window.reset();
        standIns.clear();
    }
    void init()
    {
        folder.reset(new ProjectFolder);
        QDir().mkpath(folder->path() + "Plugin");
        // The code under test finds its files through this global, so it must follow the new
        // folder before any build runs.
        projectDir = folder->path();
        supplierKey = effectiveDefaultSupplierKey();
        pageModel->setRowCount(0);
        pageList.clear();
        designWidth = 800;
        designHeight = 480;
        screenRotation = 0;
        compileErrorLog.clear();
        sectionDirectory = SectionDirectory{};
        currentImageAddress = 0;
        // The page section starts this far behind sectionDirectory[0].address: 0x180 + 65536 =
        // 0x10180, the address several tests expect.
        variableImageSize = 65536;
        modbusAreaSize = 0;
    }

    void twoPageTable()
    {
        sectionDirectory[0].address = 0x180;
        setPages({{pageLine(), w("label_0", 1), w("button_1", 2)}, {lonePageLine(), w("label_0", 3)}});
        ScriptedPrompts prompts;
        LogCapture log;
        window->buildPageParaAllBin();
        const QByteArray section = pageParaSection;
        // A table entry is 12 bytes: display address and length, then touch address and length,
        // little-endian. Two entries take 24 bytes, so page 0's display part is at 0x10180 + 24 =
        // 0x10198 with 34 bytes. Its touch part follows at 0x101BA with 19 + 21 = 40 bytes, and
        // page 1 starts at 0x101E2.
        QCOMPARE(section.left(12), hex("98 01 01 00 22 00 BA 01 01 00 28 00"));
        QCOMPARE(getLE32(reinterpret_cast<const uint8_t *>(section.constData()) + 12), 0x101E2u);
        QCOMPARE(section.size(), 24 + 74 + 34);
        // Built in memory: no file per page, nor of the section.
        QCOMPARE(QDir(folder->path() + "Plugin").entryList({"*.bin"}, QDir::Files), QStringList());
        QCOMPARE(sectionDirectory[1].address, 0x10180u);
        QCOMPARE(sectionDirectory[1].count, 2u);
        QCOMPARE(currentImageAddress, 0x10180u + uint32_t(section.size()));
        // The lengths file begins with a UTF-8 byte order mark and repeats the table's lengths in
        // decimal, one line per page.
        QCOMPARE(file("Widget_length.txt"), QByteArray("\xEF\xBB\xBF"
                                                       "Page:0,  Var_Info_Len:34,  Touch_Info_Len:40;\n"
                                                       "Page:1,  Var_Info_Len:34,  Touch_Info_Len:0;\n"));
        QCOMPARE(compileErrorLog, QString());
        QVERIFY(prompts.messages.isEmpty());
        const QStringList expected{
            "", "Get page widget data...",        "Page_Number:2",
            "", "Page 0 backImageW.H = 800, 480", "page_cfg_name: " + folder->path() + "Plugin/Page0000.cfg"};
        QCOMPARE(log.lines.mid(0, expected.size()), expected);
        QCOMPARE(log.lines.last(), QString("Make Page_para_all.bin"));
    }

    void passOrder()
    {
        const PageParts parts = buildPageParts(0, {pageLine(), w("label_0", 0), w("button_1", 1), w("gif_2", 2),
                                                   w("number_3", 3), w("keypad_4", 4), w("slider_5", 5)});
        // The gif comes first although its line is third; the label and the number follow in line
        // order. Kinds with touch records do not show up here.
        QCOMPARE(xsOf(parts.display), (QList<int>{2, 0, 3}));
        QCOMPARE(parts.touch.size(), 19 + 21 + 42 + 32);
        // The first 19 bytes are the swipe record made from the page line, which xsOf() must skip
        // to land on the button.
        QCOMPARE(xsOf(parts.touch, false, 19), (QList<int>{1, 4, 5}));
    }

    void iconSiblings()
    {
        const uint16_t v = 0x0004;
        const PageParts parts = buildPageParts(
            0, {w("icon_0", 0, 0, 100, 100, v), w("icon_1", 10, 10, 20, 20, v), w("icon_2", 12, 12, 5, 5, v)});
        // The boxes are nested: 0 to 100, 10 to 30 and 12 to 17. The two that hold another icon of
        // the same link stay; the innermost is left out.
        QCOMPARE(xsOf(parts.display), (QList<int>{0, 10}));
    }

    void leftOutOfDisplay_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("lines");
        // Despite the test's name, these are the X values that stay in the display part.
        QTest::addColumn<QList<int>>("xs");
        QTest::newRow("linked text kinds")
            << QStringList{w("label_0", 0, 0, 9, 9, 1), w("number_1", 1, 0, 9, 9, 1), w("pngNumber_2", 2, 0, 9, 9, 2),
                           w("RTC_3", 3, 0, 9, 9, 3), w("label_4", 4)}
            << QList<int>{4};
        // Position plays no part against a gif: the icon lies 490 pixels beyond it and is still
        // dropped because the link is the same.
        QTest::newRow("icon on a gif's link, far outside it")
            << QStringList{w("gif_0", 0, 0, 10, 10, 7), w("icon_1", 500, 0, 10, 10, 7)} << QList<int>{0};
        QTest::newRow("icon on a button's link")
            << QStringList{w("button_0", 0, 0, 50, 50, 1), w("icon_1", 7, 7, 5, 5, 1)} << QList<int>{};
        // The same layout as the row above, but with an empty picture the button no longer
        // displaces the icon.
        QTest::newRow("button without picture claims nothing")
            << QStringList{w("button_0", 0, 0, 50, 50, 1, 0, ""), w("icon_1", 7, 7, 5, 5, 1)} << QList<int>{7};
        // Flag 1 needs Constant_text.csv in the project folder, which is absent here, and flag 2
        // is dropped as well, so only the flag 0 label remains.
        QTest::newRow("static text without the table, flag 2")
            << QStringList{w("label_0", 0, 0, 9, 9, none, 1), w("label_1", 1, 0, 9, 9, none, 2),
                           w("label_2", 2, 0, 9, 9, none, 0)}
            << QList<int>{2};
        // clang-format on
    }
    void leftOutOfDisplay()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, xs);
        QCOMPARE(xsOf(buildPageParts(0, lines).display), xs);
    }

    void staticTextWithTable()
    {
        // The file holds nothing but a byte order mark: its presence alone lets flag 1 labels
        // through.
        folder->writeFile("Constant_text.csv", "\xEF\xBB\xBF");
        const QStringList lines{w("label_0", 0, 0, 9, 9, none, 1), w("label_1", 1, 0, 9, 9, none, 0)};
        QCOMPARE(xsOf(buildPageParts(0, lines).display), (QList<int>{0, 1}));
        QCOMPARE(constantTextPath, folder->path() + "Constant_text.csv");
        QCOMPARE(xsOf(buildViceList(0, {w("label_0", 0, 0, 9, 9, 1, 1)}), true), QList<int>{0});
        QFile::remove(folder->path() + "Constant_text.csv");
        // The same call as before the removal now gives nothing, so the table is looked for anew
        // and not remembered from an earlier build.
        QCOMPARE(xsOf(buildViceList(0, {w("label_0", 0, 0, 9, 9, 1, 1)}), true), QList<int>{});
    }

    void notCompiledYet()
    {
        LogCapture log;
        const PageParts parts = buildPageParts(2, {w("qrcode_0", 0), w("label_1", 1)});
        QCOMPARE(xsOf(parts.display), QList<int>{1});
        // The widget is skipped with a message and the label after it is still built. The page
        // number is not padded, and only the compile log's copy ends in a newline.
        QCOMPARE(compileErrorLog, QString("Page2: qrcode_0: not compiled yet\n"));
        QCOMPARE(log.lines, QStringList{"Page2: qrcode_0: not compiled yet"});
    }

    void missingPageKeepsTheAddress()
    {
        sectionDirectory[0].address = 0x180;
        setPages({{lonePageLine(), w("label_0", 1)}, {}, {lonePageLine(), w("number_0", 2)}});
        ScriptedPrompts prompts;
        window->buildPageParaAllBin();
        const QByteArray section = pageParaSection;
        const auto *p = reinterpret_cast<const uint8_t *>(section.constData());
        // Three table entries of 12 bytes, then page 0's single label of 34.
        const uint32_t afterPage0 = 0x10180u + 36 + 34;
        QCOMPARE(getLE32(p + 12), afterPage0);
        QCOMPARE(getLE16(p + 16), uint16_t(0));
        // Page 1 has length 0 and takes no space, so page 2's entry at offset 24 holds the very
        // address that page 1's entry holds at offset 12.
        QCOMPARE(getLE32(p + 24), afterPage0);
        QVERIFY(!QFile::exists(folder->path() + "Plugin/Page0001.bin"));
        QVERIFY(file("Widget_length.txt").contains("Page:1,  Var_Info_Len:0,  Touch_Info_Len:0;\n"));
    }

    void pageWithoutRecords()
    {
        setPages({{lonePageLine()}, {lonePageLine(), w("label_0", 1)}});
        ScriptedPrompts prompts;
        window->buildPageParaAllBin();
        const QByteArray section = pageParaSection;
        QCOMPARE(section.size(), 24 + 34);
        // With the directory at 0 the section starts at 0x10000, and 24 bytes of table make
        // 0x10018. Page 0's display and touch addresses are both that value, as neither part has
        // any bytes.
        QCOMPARE(section.mid(0, 12), hex("18 00 01 00 00 00 18 00 01 00 00 00"));
    }

    void noPages()
    {
        sectionDirectory[0].address = 0x180;
        // The order matters: the vice build starts at currentImageAddress, which the page build
        // before it left at 0x10180. An empty section adds nothing, so both rounds expect the same
        // address.
        for (int vice = 0; vice < 2; ++vice) {
            ScriptedPrompts prompts;
            if (vice) window->buildVicePageParaAllBin();
            else window->buildPageParaAllBin();
            QCOMPARE(prompts.messages.size(), 1);
            QCOMPARE(prompts.messages.first().title, QString("Warning"));
            QVERIFY(prompts.messages.first().text.contains("There aren't any page to bin!"));
            const SectionEntry &entry = sectionDirectory[vice ? 11 : 1];
            QCOMPARE(entry.address, 0x10180u);
            QCOMPARE(entry.count, 0u);
            QCOMPARE(currentImageAddress, 0x10180u);
            QVERIFY((vice ? vicePageSection : pageParaSection).isEmpty());
        }
        QCOMPARE(QDir(folder->path() + "Plugin").entryList(QDir::Files), QStringList());
        QVERIFY(!QFile::exists(folder->path() + "Widget_length.txt"));
    }

    void tooLongPart()
    {
        QStringList lines;
        // 2000 labels of 34 bytes make 68000, more than the 16-bit length field of a table entry
        // can hold.
        for (int i = 0; i < 2000; ++i) lines << w(QString("label_%1").arg(i), i);
        LogCapture log;
        setPages({QStringList{lonePageLine()} + lines});
        ScriptedPrompts prompts;
        window->buildPageParaAllBin();
        QVERIFY(compileErrorLog.contains("Page0: display part of 68000 bytes is over 65535 bytes\n"));
    }

    void unwritableLengthsStillGiveTheSection()
    {
        // A folder with the file's name makes opening it for writing fail. The section must still
        // come out whole, with 12 bytes of table and one label.
        QVERIFY(QDir().mkpath(folder->path() + "Widget_length.txt"));
        setPages({{lonePageLine(), w("label_0", 1)}});
        ScriptedPrompts prompts;
        LogCapture log;
        window->buildPageParaAllBin();
        QVERIFY(log.lines.contains("Fail to create " + folder->path() + "Widget_length.txt"));
        QCOMPARE(pageParaSection.size(), 12 + 34);
    }

    void viceExample()
    {
        currentImageAddress = 0x20000;
        // The label spans x 0 to 50 and the icon 60 to 90, so neither hides the other and both
        // give a vice record. The linked button gives none, nor does page 1's unlinked label.
        setPages({{lonePageLine(), w("button_0", 0, 0, 100, 100, 1), w("label_1", 0, 0, 50, 20, 1),
                   w("icon_2", 60, 0, 30, 30, 1)},
                  {lonePageLine(), w("label_0", 0)}});
        ScriptedPrompts prompts;
        LogCapture log;
        window->buildVicePageParaAllBin();
        const QByteArray section = vicePageSection;
        // Vice table entries are 6 bytes, an address and one length. Page 0 is at 0x20000 + 12 =
        // 0x2000C with 34 + 21 = 55 bytes; page 1 is at 0x20043 with length 0.
        QCOMPARE(section.left(12), hex("0C 00 02 00 37 00 43 00 02 00 00 00"));
        QCOMPARE(section.size(), 67);
        QCOMPARE(section.mid(12, 4), hex("01 00 01 00"));
        QCOMPARE(currentImageAddress, 0x20043u);
        QCOMPARE(sectionDirectory[11].address, 0x20000u);
        QCOMPARE(sectionDirectory[11].count, 2u);
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(log.lines.last(), QString("Make VicePage_para_all.bin"));
        // Stepping by the length byte ends exactly at the page's length.
        const auto *p = reinterpret_cast<const uint8_t *>(section.constData()) + 12;
        int at = 0;
        while (at < 55) at += (p[at + 6] & 0x7F) + 5;
        QCOMPARE(at, 55);
    }

    void viceSiblings_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("xs");
        // The label's box, 65 to 85 by 5 to 25, lies within the icon's, 60 to 90 by 0 to 30, so
        // the icon is dropped and the label kept.
        QTest::newRow("label inside the icon")
            << QStringList{w("button_0", 0, 0, 100, 100, 1), w("label_1", 65, 5, 20, 20, 1),
                           w("icon_2", 60, 0, 30, 30, 1)}
            << QList<int>{65};
        QTest::newRow("lone icon") << QStringList{w("icon_0", 3, 0, 10, 10, 2)} << QList<int>{3};
        // The icon does contain label_1, but number_2 at x 200 comes later and lies outside, which
        // is enough to keep the icon.
        QTest::newRow("the last sibling decides")
            << QStringList{w("icon_0", 0, 0, 100, 100, 1), w("label_1", 10, 10, 10, 10, 1),
                           w("number_2", 200, 0, 10, 10, 1)}
            << QList<int>{0, 10, 200};
        // Siblings are told apart by name: the second box is inside the first, yet with equal
        // names neither counts against the other and both stay.
        QTest::newRow("same name is no sibling")
            << QStringList{w("icon_0", 0, 0, 100, 100, 1), w("icon_0", 10, 10, 10, 10, 1)} << QList<int>{0, 10};
        QTest::newRow("bitIcon with a label inside")
            << QStringList{w("bitIcon_0", 0, 0, 100, 100, 3), w("RTC_1", 1, 1, 5, 5, 3)} << QList<int>{1};
        // The label has no link; the button and the gif have one, but their kinds have no place in
        // the vice list.
        QTest::newRow("unlinked and other kinds give nothing")
            << QStringList{w("label_0", 0), w("button_1", 1, 0, 9, 9, 1), w("gif_2", 2, 0, 9, 9, 1)} << QList<int>{};
        // clang-format on
    }
    void viceSiblings()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, xs);
        QCOMPARE(xsOf(buildViceList(0, lines), true), xs);
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestPageSections)
#include "tst_pagesections.moc"
