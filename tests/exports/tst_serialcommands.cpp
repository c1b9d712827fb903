/*
 * Checks how widget values and project settings become rows of the serial command list, from a
 * single frame up to a whole build. The tests run in rising order of scope: first the frame
 * builder and its helpers alone, then the export from page files in a temporary project folder,
 * then a build started through the window's action. Code under test and tests share global state
 * (edition, project folder, page list, collected records, clock), which init() sets again before
 * each test row. The window is made lazily, so a test can choose the edition before any window
 * exists. Results are read back from the written file, the global record list, the window's row
 * list and the captured log.
 */
#include "exports/exportstate.h"
#include "exports/serialcommand.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/common/serialcodec.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "platform/localtime.h"
#include "project/dialogprojectsetting.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/rolestandin.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"
#include "widgets/text/pngNumber.h"
#include "widgets/touch-keys/button.h"
#include "widgets/touch-sliders/slider.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QtTest>

// Lets QtTest hold an Edition in a data column, as buildWritesTheList_data() does. The macro has
// to stay outside the anonymous namespace and ahead of that use.
Q_DECLARE_METATYPE(Edition)

namespace {

// Compared byte for byte, so the four blanks after Name count. The column order also fixes the
// field numbers used below: Page is 0, Name 2, Addr 6, Data 7, CRC 8.
const QByteArray header = "Page,WidgetName,Name    ,Header,Length,Cmd,Addr,Data,CRC\n";
// Month 3, day 5, hour 9, minute 7 and second 2 all differ, so two swapped time fields would show
// in systemRows().
const QDateTime fixedNow(QDate(2026, 3, 5), QTime(9, 7, 2));

// A stand-in line "prefix_N:value|addr|name;" and its one numeric short row.
SerialCommandCall standInCall(int page, const QString &line)
{
    // "qrcode_1:5|0100|Q1;" gives widget name qrcode_1, value 5, address 0100 and name Q1;
    // chopped(1) drops the closing semicolon, so something must follow the colon.
    const int colon = line.indexOf(':');
    const QStringList f = line.mid(colon + 1).chopped(1).split('|');
    SerialCommandCall c;
    c.page = serialPageText(page);
    c.widgetName = line.left(colon);
    // value(n) yields an empty string for a field the line lacks, so short lines do not fail here.
    c.value = f.value(0);
    c.addr = f.value(1);
    c.name = f.value(2);
    // A fourth field "text" turns the row into GB2312 text. Without it the row is a number of type
    // short; kind and type index are chosen by the same test and must stay in step.
    c.valueKind = f.value(3) == "text" ? SerialText : SerialNumber;
    c.typeIndex = f.value(3) == "text" ? EncodingGB2312 : SerialShort;
    return c;
}
// This and the next two functions share one signature so that each can be put in as a kind's
// serialCommandRows role.
SerialCommandCalls oneRow(int page, const QString &line)
{
    return {standInCall(page, line)};
}
// Two rows of one widget, the second at the next address.
SerialCommandCalls twoRows(int page, const QString &line)
{
    SerialCommandCall second = standInCall(page, line);
    // The address is hexadecimal text: "0300" is parsed, raised by one and written back as "0301".
    // The cast to 16 bits makes FFFF wrap to 0000.
    second.addr = serialAddressText(uint16_t(second.addr.toUInt(nullptr, 16) + 1));
    return {standInCall(page, line), second};
}
// The role is present but yields nothing, which differs from a kind that has no role at all.
SerialCommandCalls noRows(int, const QString &)
{
    return {};
}

QStringList fileLines(const ProjectFolder &folder)
{
    // The split removes the line ends and leaves one empty entry after the last of them, so a file
    // of 17 lines gives 18 entries.
    return QString::fromUtf8(folder.fileBytes("SerialPortCommands.csv")).split('\n');
}

// The Addr and Data fields of the first 16 rows after the header.
QStringList systemData(const QStringList &lines)
{
    // Collects "addr=data" texts such as "7001=0064". The bound on lines.size() lets a short file
    // give a short list, which then fails the comparison instead of reading past the end.
    QStringList data;
    for (int i = 1; i <= 16 && i < lines.size(); ++i) {
        // Rows carry no quoting, so a comma inside a name would shift fields 6 and 7. The system
        // names hold none.
        const QStringList f = lines.at(i).split(',');
        data << f.value(6) + "=" + f.value(7);
    }
    return data;
}

} // namespace

// QtTest runs the private slots as tests, calls a slot's _data partner first to get its rows, and
// wraps each row in init() and cleanup(). Helpers that are not tests therefore stay above "private
// slots".
class TestSerialCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    // Made in init() ahead of any window and released after it in cleanup(), so it covers the
    // window's whole life.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Null until w() is called. Tests go through w() and not through this pointer.
    std::unique_ptr<QuietMainWindow> shown;
    // The main window, made when a test first needs it.
    QuietMainWindow *w()
    {
        if (!shown) {
            // projectDir and currentPageIndex are set after the constructor, so whatever it leaves
            // in them is replaced. Later calls return the same window and leave both alone.
            shown.reset(new QuietMainWindow);
            projectDir = folder->path();
            currentPageIndex = 0;
        }
        return shown.get();
    }

    // A main window of that edition; projectDir the folder again.
    void useEdition(Edition chosen)
    {
        // The old window goes before the edition changes and the new one is made after, so neither
        // lives under the wrong edition.
        shown.reset();
        edition = chosen;
        w();
    }

    // Takes page numbers as text, such as "0003". The window is made first, so its constructor has
    // already run when the page list is filled.
    void usePages(const QStringList &numbers)
    {
        w();
        listPageNumbers(numbers);
    }

private slots:
    void init()
    {
        // These globals outlive a test, so each is set here and nothing depends on the order of
        // the tests. No window is made yet; a test that needs another edition calls useEdition().
        edition = Edition::Plantor;
        supplierKey = effectiveDefaultSupplierKey();
        prompts.reset(new ScriptedPrompts);
        folder.reset(new ProjectFolder);
        projectDir = folder->path();
        currentPageIndex = 0;
        serialCommandRecords.clear();
        // Without a fixed clock the date and time rows of the export would change from run to run.
        setLocalClock([] { return fixedNow; });
    }
    void cleanup()
    {
        // The window goes first, while the prompts and the project folder it may still use exist.
        // The clock and the edition are put back last.
        shown.reset();
        prompts.reset();
        folder.reset();
        setLocalClock(nullptr);
        edition = Edition::Plantor;
    }

    // --- The frame ------------------------------------------------------------

    void frames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        // Kind 0 rows are text and kind 1 rows are numbers. The index column means an encoding for
        // text but a value type for numbers, so the same figure reads differently in each.
        QTest::addColumn<QString>("addr");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("crc"); // empty: not compared
        // Length counts the bytes that follow it: one of Cmd, two of Addr, the data and two of
        // CRC. Two data bytes therefore give 5 + 2 = 07.
        QTest::newRow("switch page") << "0" << "7000" << 1 << 1 << "0000" << "07" << "FF03";
        QTest::newRow("100 short") << "100" << "7001" << 1 << 1 << "0064" << "07" << "AF28";
        // A comma separates items, and each short takes its own word: 1 and 2 become 0001 0002,
        // and the length rises to 5 + 4 = 09.
        QTest::newRow("two items") << "1,2" << "1000" << 1 << 1 << "00010002" << "09" << "D850";
        // Index 7 lies past the last number type, 6 for longlong. The data stays empty, but the
        // frame is still built with its CRC, and its length is 05.
        QTest::newRow("index 7") << "5" << "1000" << 1 << 7 << "" << "05" << "7DC5";
        // Text ends in zero bytes that bring it to whole words: two bytes of text get two zeros,
        // the three of "ABC" in the next row get one. Empty text still sends one zero word.
        QTest::newRow("AB GB2312") << "AB" << "1000" << 0 << 0 << "41420000" << "09" << "BC79";
        QTest::newRow("ABC GB2312") << "ABC" << "1000" << 0 << 0 << "41424300" << "09" << "8D49";
        QTest::newRow("AB UTF-16") << "AB" << "1000" << 0 << 2 << "004100420000" << "0B" << "5A27";
        // Twenty bytes and two zeros make 5 + 22 = 27, written "1b". The comparison is
        // case-sensitive: the expected lengths have small letters here but capitals in "0B" and
        // "0D".
        QTest::newRow("twenty x") << QString(20, 'x') << "1000" << 0 << 0 << QString("78").repeated(20) + "0000"
                                  << "1b" << "24ED";
        QTest::newRow("empty text") << "" << "1000" << 0 << 0 << "0000" << "07" << "";
        QTest::newRow("empty UTF-16") << "" << "1000" << 0 << 2 << "0000" << "07" << "";
        QTest::newRow("UTF-8") << QString::fromUtf8("é") << "1000" << 0 << 3 << "C3A90000" << "09" << "";
        QTest::newRow("GBK, odd") << QString::fromUtf8("中a") << "1000" << 0 << 1 << "D6D06100" << "09" << "";
        QTest::newRow("Big5") << QString::fromUtf8("中") << "1000" << 0 << SerialTextBig5 << "A4A40000" << "09" << "";
        // A text index that names no known encoding falls back to GBK: 9 gives the same D6D0 bytes
        // for this character as GBK does.
        QTest::newRow("other mode is GBK") << QString::fromUtf8("中") << "1000" << 0 << 9 << "D6D00000" << "09" << "";
        // One-byte types still fill a word, with the value in the low byte and zero above it, even
        // when negative: char -1 is 00FF, not FFFF.
        QTest::newRow("uchar 255") << "255" << "1000" << 1 << 3 << "00FF" << "07" << "";
        QTest::newRow("uchar 256") << "256" << "1000" << 1 << 3 << "0000" << "07" << "";
        QTest::newRow("char -128") << "-128" << "1000" << 1 << 0 << "0080" << "07" << "";
        QTest::newRow("char -1") << "-1" << "1000" << 1 << 0 << "00FF" << "07" << "";
        // A value outside its type's range becomes zero and is not cut to its low bits. 40000 is
        // too big for a short but fits a ushort, where it is 9C40.
        QTest::newRow("short 40000") << "40000" << "1000" << 1 << 1 << "0000" << "07" << "";
        QTest::newRow("ushort 40000") << "40000" << "1000" << 1 << 4 << "9C40" << "07" << "";
        // Empty and unreadable numbers become zero at the full width of the type: four bytes for
        // int and uint, eight for longlong, whose length is 5 + 8 = 0D.
        QTest::newRow("empty int") << "" << "1000" << 1 << 2 << "00000000" << "09" << "";
        QTest::newRow("empty uint") << "" << "1000" << 1 << 5 << "00000000" << "09" << "";
        QTest::newRow("empty longlong") << "" << "1000" << 1 << 6 << QString(16, '0') << "0D" << "";
        QTest::newRow("int -2") << "-2" << "1000" << 1 << 2 << "FFFFFFFE" << "09" << "";
        QTest::newRow("no number") << "abc" << "1000" << 1 << 1 << "0000" << "07" << "";
        // clang-format on
    }
    void frames()
    {
        QFETCH(QString, value);
        QFETCH(QString, addr);
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, data);
        QFETCH(QString, length);
        QFETCH(QString, crc);
        const SerialCommandRecord r = serialCommandFrame("p", "n", "w", value, addr, kind, index);
        QCOMPARE(r.header, QString("5AA5"));
        QCOMPARE(r.cmd, QString("10"));
        QCOMPARE(r.addr, addr);
        QCOMPARE(r.data, data);
        QCOMPARE(r.length, length);
        // Rows without an expected CRC still have its width checked: four hex digits, leading
        // zeros included.
        if (!crc.isEmpty()) QCOMPARE(r.crc, crc);
        QCOMPARE(r.crc.size(), 4);
        // Two hex digits make one byte, so data.size() / 2 is the byte count. The helper has to
        // agree with the Length text checked above.
        QCOMPARE(serialFrameLength(r), 5 + data.size() / 2);
    }

    void rowText()
    {
        // The builder takes the name before the widget name; the row puts
        // WidgetName first, quotes nothing and adds no blank.
        const SerialCommandRecord r = serialCommandFrame("-", "Switch Page", "SystemFunction", "0", "7000", 1, 1);
        QCOMPARE(serialCommandRowText(r), QString("-,SystemFunction,Switch Page,5AA5,07,10,7000,0000,FF03\n"));
        // The first 20 characters reach just into the header field. The name "a,b" goes out as it
        // is, so this row has one comma more than the file's header line.
        QCOMPARE(serialCommandRowText(serialCommandFrame("Page1", "a,b", "label_0", "0", "0100", 1, 1)).left(20),
                 QString("Page1,label_0,a,b,5A"));
    }

    void textModes_data()
    {
        // clang-format off
        QTest::addColumn<int>("encoding");
        // The modes are the text indices that serialCommandFrame() takes. Encodings 3, 6 and 9 all
        // go out as UTF-16, 4 shares GB2312 with 0, and 5, 7 and 8 share GBK with 1.
        QTest::addColumn<int>("mode");
        QTest::newRow("GB2312") << 0 << int(EncodingGB2312);
        QTest::newRow("GBK") << 1 << int(EncodingGBK);
        QTest::newRow("BIG5") << 2 << SerialTextBig5;
        QTest::newRow("Unicode") << 3 << int(EncodingUtf16);
        QTest::newRow("Ascii") << 4 << int(EncodingGB2312);
        QTest::newRow("none") << 5 << int(EncodingGBK);
        QTest::newRow("unicode") << 6 << int(EncodingUtf16);
        QTest::newRow("system 7") << 7 << int(EncodingGBK);
        QTest::newRow("system 8") << 8 << int(EncodingGBK);
        QTest::newRow("Custom") << 9 << int(EncodingUtf16);
        // clang-format on
    }
    void textModes()
    {
        QFETCH(int, encoding);
        QFETCH(int, mode);
        QCOMPARE(serialTextModeOfEncoding(uint8_t(encoding)), mode);
    }

    void numberValues_data()
    {
        // clang-format off
        QTest::addColumn<QString>("dataType");
        // serialNumberValue() turns a data type name and a value into the value text and type
        // index for the frame builder. The test checks only the data that comes out of both steps
        // together.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("data");
        QTest::newRow("char") << "char" << "-1" << "00FF";
        QTest::newRow("short") << "short" << "-1" << "FFFF";
        QTest::newRow("int") << "int" << "70000" << "00011170";
        QTest::newRow("uchar") << "uchar" << "200" << "00C8";
        QTest::newRow("ushort") << "ushort" << "65535" << "FFFF";
        QTest::newRow("uint") << "uint" << "4294967295" << "FFFFFFFF";
        QTest::newRow("longlong") << "longlong" << "-1" << "FFFFFFFFFFFFFFFF";
        // The _H8 types put their byte in the high half of the word: 5 becomes 0500. The range is
        // checked for the byte itself, so 256 and, for char_H8, 128 give 0000.
        QTest::newRow("uchar_H8 5") << "uchar_H8" << "5" << "0500";
        QTest::newRow("uchar_H8 255") << "uchar_H8" << "255" << "FF00";
        QTest::newRow("uchar_H8 256") << "uchar_H8" << "256" << "0000";
        QTest::newRow("char_H8 -1") << "char_H8" << "-1" << "FF00";
        QTest::newRow("char_H8 128") << "char_H8" << "128" << "0000";
        QTest::newRow("unknown is short") << "float" << "-2" << "FFFE";
        // "Int" is not "int", so it counts as unknown and is taken as a short. 70000 does not fit
        // a short, hence 0000 where "int" gives 00011170.
        QTest::newRow("names keep their case") << "Int" << "70000" << "0000";
        // clang-format on
    }
    void numberValues()
    {
        QFETCH(QString, dataType);
        QFETCH(QString, value);
        QFETCH(QString, data);
        const SerialNumberValue v = serialNumberValue(dataType, value);
        QCOMPARE(serialCommandFrame("p", "n", "w", v.value, "0010", SerialNumber, v.typeIndex).data, data);
    }

    // --- The export -------------------------------------------------------------

    void systemRows()
    {
        // The values are picked for their edge cases: an empty volume, 40000 beyond a signed
        // short, and a negative hold time.
        ProjectSettings s;
        s.backlightNormal = "100";
        s.volume = "";
        s.autoDimming = true;
        s.backlightSleep = "40000";
        s.holdTime = "-1";
        w()->projectSettingDialog->setSettings(s);
        // The page holds no widgets, yet it must be listed: without any page the export writes no
        // system rows, as noPages() shows.
        folder->writePage("Page0000", {"Page:0;"});
        usePages({"0000"});
        LogCapture log;
        w()->exportSerialPortCommands();
        const QStringList lines = fileLines(*folder);
        QCOMPARE(lines.first() + "\n", QString::fromLatin1(header));
        QCOMPARE(lines.at(1), QString("-,SystemFunction,Switch Page,5AA5,07,10,7000,0000,FF03"));
        // 7002 to 7007 hold the fixed clock, the year as 2026 - 2000 = 26 = 001A. Backlight 100 is
        // 0064, sleep backlight 40000 is 9C40, and hold time -1 is FFFF.
        QCOMPARE(systemData(lines),
                 QStringList({"7000=0000", "7001=0064", "7002=001A", "7003=0003", "7004=0005", "7005=0009", "7006=0007",
                              "7007=0002", "7008=0000", "700A=0000", "700B=0000", "700D=0000", "700E=0001", "700F=9C40",
                              "7010=FFFF", "703F=0000"}));
        QStringList names;
        for (int i = 1; i <= 16; ++i) names << lines.at(i).split(',').mid(0, 3).join(',');
        // The addresses have gaps (7009 and 700C are not in the list, and 7010 is followed by
        // 703F), so a position is not an address offset: index 12 is address 700E.
        QCOMPARE(names.at(12), QString("-,SystemFunction,Auto-dimming"));
        QCOMPARE(names.at(15), QString("-,SystemFunction,Multi-language"));
        QCOMPARE(lines.size(), 18); // and the empty text after the last "\n"
        QCOMPARE(log.lines, QStringList{"The serial port command was successfully generated!"});

        // A second export through the same window shows that the settings are read afresh each
        // time and the file is replaced. A backlight that is no number goes out as 0000.
        s.autoDimming = false;
        s.backlightNormal = "abc";
        w()->projectSettingDialog->setSettings(s);
        w()->exportSerialPortCommands();
        QCOMPARE(systemData(fileLines(*folder)).at(12), QString("700E=0000"));
        QCOMPARE(systemData(fileLines(*folder)).at(1), QString("7001=0000"));
    }

    void noPages()
    {
        // Old file contents and a leftover record are put in place first, so the checks prove that
        // both are cleared. With no pages only the header remains, without system rows.
        folder->writeFile("SerialPortCommands.csv", "old\nrows\n");
        usePages({});
        serialCommandRecords << SerialCommandRecord();
        LogCapture log;
        w()->exportSerialPortCommands();
        QCOMPARE(folder->fileBytes("SerialPortCommands.csv"), header);
        QCOMPARE(log.lines, QStringList{"There aren't any variable to bin!"});
        QVERIFY(serialCommandRecords.isEmpty());
    }

    // Rows follow the page list and the lines; Page is the position.
    void widgetRowsInPageAndLineOrder()
    {
        // qrcode gives one row per line, uitimer two, and bitIcon none, so the order of rows from
        // mixed lines can be checked without the real widgets.
        RoleStandIn qrcode("qrcode", [](KindFunctions &f) { f.serialCommandRows = oneRow; });
        RoleStandIn uitimer("uitimer", [](KindFunctions &f) { f.serialCommandRows = twoRows; });
        RoleStandIn bitIcon("bitIcon", [](KindFunctions &f) { f.serialCommandRows = noRows; });
        // popbox has no rows of its own and foreign is no known kind. Both lines are passed over
        // without disturbing the rows around them.
        folder->writePage("Page0003", {"Page:3;", "qrcode_1:5|0100|Q1;", "popbox_0:1,2;", "bitIcon_0:1|0200|B;",
                                       "uitimer_0:7|0300|T;", "foreign_1:1;", "qrcode_0:6|0101|Q0;"});
        folder->writePage("Page0009", {"Page:9;", "qrcode_2:-1|0400|Q2;"});
        usePages({"0003", "0005", "0009"}); // Page0005 has no file
        LogCapture log;
        w()->exportSerialPortCommands();
        // Skips the header and the 16 system rows.
        const QStringList rows = fileLines(*folder).mid(17);
        QStringList heads;
        for (const QString &row : rows)
            if (!row.isEmpty()) heads << row.split(',').mid(0, 3).join(',') + "@" + row.split(',').value(6);
        // A listed page without a file still uses up its position: Page0009 is third in the list,
        // so its row says Page2, not Page1.
        QCOMPARE(heads, QStringList({"Page0,qrcode_1,Q1@0100", "Page0,uitimer_0,T@0300", "Page0,uitimer_0,T@0301",
                                     "Page0,qrcode_0,Q0@0101", "Page2,qrcode_2,Q2@0400"}));
        QVERIFY(rows.at(4).contains(",0400,FFFF,"));
        // The page without a file is passed over without a word in the log.
        QCOMPARE(log.count("Page0005.cfg"), 0);
        QCOMPARE(serialCommandRecords.size(), 16 + 5);
        QCOMPARE(w()->serialCommandRows.size(), 16 + 5);

        // Each export starts both lists anew.
        w()->exportSerialPortCommands();
        QCOMPARE(serialCommandRecords.size(), 16 + 5);
        QCOMPARE(w()->serialCommandRows.size(), 16 + 5);
    }

    void lineBreaksInTextsBecomeBlanks()
    {
        // Each break character becomes one blank, so "\r\n" turns into two. A break left inside a
        // field would split the row in two when the file is read line by line.
        w()->buildSerialCommandRow("Page\n0", "a\r\nb", "w\n", "1", "0010", 1, 1);
        QCOMPARE(w()->serialCommandRows.size(), 1);
        QVERIFY(w()->serialCommandRows.first().startsWith("Page 0,w ,a  b,5AA5,"));
        QCOMPARE(w()->serialCommandRows.first().count('\n'), 1);
        // The record holds the cleaned name too, not only the row text.
        QCOMPARE(serialCommandRecords.first().name, QString("a  b"));
    }

    void frameOverLengthByteIsKeptAndLogged()
    {
        // The window is made before the capture starts, so the line count below covers only the
        // two calls.
        w();
        LogCapture log;
        w()->buildSerialCommandRow("Page0", "big", "label_4", QString(300, 'a'), "0010", 0, 0);
        QCOMPARE(serialCommandRecords.size(), 1);
        // 300 bytes of text, two zeros and 5 make 307 = 0x133. The field grows to three digits and
        // the row stays in the list.
        QCOMPARE(serialCommandRecords.first().length, QString("133")); // 307 bytes
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().contains("label_4"));
        QVERIFY(log.lines.first().contains("307"));
        // The largest length that fits one byte: 248 + 2 + 5 = 255 = ff. The log still holds just
        // the one line from the earlier call.
        w()->buildSerialCommandRow("Page0", "fits", "label_5", QString(248, 'a'), "0010", 0, 0);
        QCOMPARE(serialCommandRecords.last().length, QString("ff"));
        QCOMPARE(log.lines.size(), 1);
    }

    void unwritableFileLogsItsPath()
    {
        folder->writePage("Page0000", {"Page:0;"});
        usePages({"0000"});
        // A directory under the file's name makes opening the file for writing fail. The log must
        // then hold the failure alone, without the success line.
        QDir(folder->path()).mkdir("SerialPortCommands.csv");
        LogCapture log;
        w()->exportSerialPortCommands();
        QCOMPARE(log.lines, QStringList{"Fail to create " + folder->path() + "SerialPortCommands.csv"});
    }

    void olderEditionCollectsRecordsOnly()
    {
        // Has to come before anything else that touches the window or the pages, since it makes a
        // new window.
        useEdition(Edition::Tervain);
        RoleStandIn qrcode("qrcode", [](KindFunctions &f) { f.serialCommandRows = oneRow; });
        folder->writePage("Page0000", {"Page:0;", "qrcode_0:3|0100|Q;"});
        usePages({"0000"});
        LogCapture log;
        w()->exportSerialPortCommands();
        QVERIFY(!QFileInfo::exists(folder->path() + "SerialPortCommands.csv"));
        // 16 system rows and the one from the page. In this edition the records are the only
        // outcome: no file, no row texts and no log line.
        QCOMPARE(serialCommandRecords.size(), 17);
        QCOMPARE(serialCommandRecords.last().fields(),
                 serialCommandFrame("Page0", "Q", "qrcode_0", "3", "0100", 1, 1).fields());
        QVERIFY(w()->serialCommandRows.isEmpty());
        QVERIFY(log.lines.isEmpty());
    }

    // The rows of the landed kinds, in the lines' order: a text label's text
    // in its font's bytes, an icon's start value (a picture name stands for
    // its number), a slider's start value, a number's start value as the
    // image holds it (scaled by its decimal digits, by its type's width), an
    // image-digit number's alike (uchar_H8 in the word's high byte); a static
    // text and a button none.
    void landedKindsRows()
    {
        LabelRecord label;
        label.slot = 3;
        label.objectName = "label_3";
        label.name = "Title";
        label.writeAddr = 0x0100;
        label.defaultText = "Hello";
        // Copies keep name and address, so the two labels' rows differ only in widget name and
        // data. The static copy gets no row at all.
        LabelRecord unicode = label;
        unicode.slot = 4;
        unicode.objectName = "label_4";
        unicode.encoding = 6;
        unicode.defaultText = "AB";
        LabelRecord constant = label;
        constant.slot = 5;
        constant.objectName = "label_5";
        constant.staticText = 1;
        IconRecord icon;
        icon.objectName = "icon_0";
        icon.name = "I";
        icon.writeAddr = 0x0020;
        icon.firstIcon = "0003_a.png";
        icon.lastIcon = "0009_b.png";
        icon.minDisplayID = 10;
        icon.maxDisplayID = 16;
        // Picture 5 is two past the first picture, 3, and the display values start at 10, so the
        // start value is 10 + (5 - 3) = 12 = 000C.
        icon.defaultDisplayID = "0005_c.png";
        IconRecord plain = icon;
        plain.slot = 1;
        plain.objectName = "icon_1";
        // A plain number is taken as it stands, even beyond maxDisplayID: 40000 goes out as 9C40.
        plain.defaultDisplayID = "40000";
        SliderRecord slider;
        slider.objectName = "slider_0";
        slider.name = "Vol";
        slider.writeAddr = 0x0010;
        slider.minValue = -10;
        slider.defaultValue = -5;
        ButtonRecord button;
        button.objectName = "button_0";
        NumberRecord number;
        number.objectName = "number_0";
        number.name = "Temp";
        number.writeAddr = 0x0030;
        number.decimalDigit = 1;
        // One decimal digit scales by ten: 12.5 becomes 125 = 007D. In the int copy -2 becomes -20
        // = FFFFFFEC, and the image digits' -7.5 becomes -75 = FFB5.
        number.defaultNumber = "12.5";
        NumberRecord wide = number;
        wide.slot = 1;
        wide.objectName = "number_1";
        wide.dataType = "int";
        wide.defaultNumber = "-2";
        PngNumberRecord digits;
        digits.objectName = "pngNumber_0";
        digits.name = "Speed";
        digits.writeAddr = 0x0118;
        digits.decimalDigit = 1;
        digits.defaultNumber = "-7.5";
        PngNumberRecord high = digits;
        high.slot = 1;
        high.objectName = "pngNumber_1";
        high.dataType = "uchar_H8";
        high.decimalDigit = 0;
        high.defaultNumber = "5";
        // The lines mix the kinds on purpose, with the static label and the button in between, so
        // the expected rows also prove the order.
        folder->writePage("Page0000", {"Page:0;", label_ToCfgLine(label), label_ToCfgLine(constant),
                                       icon_ToCfgLine(icon), button_ToCfgLine(button), slider_ToCfgLine(slider),
                                       label_ToCfgLine(unicode), icon_ToCfgLine(plain), number_ToCfgLine(number),
                                       number_ToCfgLine(wide), pngNumber_ToCfgLine(digits), pngNumber_ToCfgLine(high)});
        usePages({"0000"});
        w()->exportSerialPortCommands();
        QStringList rows;
        for (const QString &row : fileLines(*folder).mid(17)) {
            const QStringList f = row.split(',');
            // Drops the empty entry after the last line end. Only page, widget name, name, address
            // and data are compared; frames() covers the rest.
            if (f.size() == 9) rows << (f.mid(0, 3) + f.mid(6, 2)).join(',');
        }
        QCOMPARE(rows, QStringList({"Page0,label_3,Title,0100,48656C6C6F00", "Page0,icon_0,I,0020,000C",
                                    "Page0,slider_0,Vol,0010,FFFB", "Page0,label_4,Title,0100,004100420000",
                                    "Page0,icon_1,I,0020,9C40", "Page0,number_0,Temp,0030,007D",
                                    "Page0,number_1,Temp,0030,FFFFFFEC", "Page0,pngNumber_0,Speed,0118,FFB5",
                                    "Page0,pngNumber_1,Speed,0118,0500"}));
    }

    // The kinds whose rows say they send no frame; every other kind, once its
    // flash record lands, has the role, and the registry names it when not.
    void rowsThatSayNone()
    {
        QStringList none;
        for (const WidgetKind &kind : widgetKinds()) {
            if (!kind.hasSerialCommandRows) none << kind.prefixText();
            // A kind that has a flash record must agree with its flag both ways: a role where rows
            // are promised and none where they are not.
            if (kind.functions && kind.functions->flashRecord)
                QVERIFY2(bool(kind.functions->serialCommandRows) == kind.hasSerialCommandRows,
                         qPrintable(kind.prefixText()));
        }
        // The sort is case-sensitive, so Clock and RTC come before the names in small letters. A
        // new kind without rows has to be added to the expected list in that order.
        none.sort();
        QCOMPARE(none, QStringList({"Clock", "RTC", "batVar", "bitIcon", "button", "cnkeyB", "curve", "encoder",
                                    "enkeyB", "kbkey", "keypad", "popbox", "slmenu", "varAdj", "video", "wav"}));
        // Works on copies of the kind and of its function table, so the shared registry keeps its
        // role for the other tests. roles must live until missingRoles() has returned.
        WidgetKind number = *kindByPrefix("number");
        KindFunctions roles = *number.functions;
        roles.serialCommandRows = nullptr;
        number.functions = &roles;
        QCOMPARE(missingRoles(number), QStringList{"serialCommandRows"});
    }

    // Step 19 of a build: the old list goes, the new one is written (the
    // older edition's as a workbook).
    void buildWritesTheList_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("absent");
        QTest::newRow("Plantor") << Edition::Plantor << "SerialPortCommands.csv" << "SerialPortCommands.xlsx";
        QTest::newRow("Tervain") << Edition::Tervain << "SerialPortCommands.xlsx" << "SerialPortCommands.csv";
        // clang-format on
    }
    void buildWritesTheList()
    {
        QFETCH(Edition, chosen);
        QFETCH(QString, written);
        QFETCH(QString, absent);
        useEdition(chosen);
        // A second clock hook, apart from the one init() sets; both give the same fixed time.
        buildClock = [] { return fixedNow; };
        ProjectSettings s = w()->projectSettingDialog->settings();
        s.gbkCode = false;
        s.flashSize = 0;
        s.xSize = "320";
        s.ySize = "240";
        s.languageNum = "1";
        w()->projectSettingDialog->setSettings(s);
        folder->writePage("Page0000", {"Page:0;"});
        // The placeholder is three bytes long, so a size above 3 shows that the build replaced it.
        folder->writeFile(written, "old");
        usePages({"0000"});
        projectFilePath = folder->path() + "demo.uiprj";
        w()->ui->actionMake_bin->trigger();
        // init() does not touch this global, so the test clears it itself.
        buildRunning = false;
        const QByteArray list = folder->fileBytes(written);
        QVERIFY(list.size() > 3);
        // The header and 16 system rows make 17 line ends. A workbook is a ZIP archive, so its
        // first two bytes are "PK".
        if (chosen == Edition::Plantor) QCOMPARE(list.count('\n'), 17);
        else QVERIFY(list.startsWith("PK"));
        QVERIFY(!QFileInfo::exists(folder->path() + absent));
        QVERIFY(w()->ui->textEdit->toPlainText().contains("The serial port command was successfully generated!"));
        // After a build the older edition must leave no records behind. For the other edition this
        // line checks nothing.
        QVERIFY(serialCommandRecords.isEmpty() || chosen == Edition::Plantor);
    }
};

// Supplies main() with the application object that the window needs. The include below brings in
// the meta-object code, required because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(TestSerialCommands)
#include "tst_serialcommands.moc"
