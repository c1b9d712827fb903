/*
 * Checks how a project's command.list becomes the Modbus command area of a build, and how the
 * Modbus table and the main window load and save that file. Each case starts from a reset project
 * folder and reset global buffers, writes a list or edits the table, runs the compile step, then
 * reads the result out of variableImage, sectionDirectory[9] and the two logs. Because the compile
 * step reads the file and not the table, typed changes count only once they have been saved. The
 * globals are shared by all cases, so the reset must come before a case's own setup.
 */
#include "exports/commandlist.h"
#include "exports/dialogmodbusform.h"
#include "exports/exportstate.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/commandlistfixture.h"
#include "support/filebytes.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// QFETCH and addColumn carry values through QVariant, so both types need a metatype before they
// can serve as data columns.
Q_DECLARE_METATYPE(Edition)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

const uint32_t entry0Address = 73168;
// Byte offset of the command area inside variableImage. It has to equal the variableImageSize set
// in startState, since the cases expect the area directly behind the variables.
const int areaStart = 49152;

// Returns the first entries of the area, 16 bytes each, counted from its start: area(2) covers
// bytes 49152 to 49183. To look at a single entry, cut it out of the result, as in
// area(2).mid(16).
QByteArray area(int entries)
{
    return variableImage.mid(areaStart, entries * 16);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Changes one field in a copy of the sample command, so a case differs from the valid command in
// that field alone. The index must lie within the sample's fields, because assigning through
// operator[] does not extend the list.
QStringList withField(int field, const QString &text)
{
    QStringList fields = sampleCommandFields();
    fields[field] = text;
    return fields;
}

// Builds one line of the list. The default select text "0" means ticked and "1" means not ticked,
// so a line written without further arguments is one the build encodes.
QString line(const QStringList &fields, const QString &select = "0", const QString &description = QString())
{
    return commandListLine(fields, select, description);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init before each data
// row as well as each plain case. The shared window is carried from one case to the next, while
// folder and globals are not.
class TestModbusCommandArea : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + "/" + name; }
    QString listPath() const { return path("command.list"); }

    // One window for the cases that only compile or save the list, which
    // reads nothing of the window; a case that works the Modbus table takes
    // one of its own (ownWindow), so no table state passes between cases.
    std::unique_ptr<QuietMainWindow> window;
    void ownWindow()
    {
        window.reset(new QuietMainWindow);
        startState();
    }
    // The project folder and the build's buffers as each case starts; a new
    // window changes some of them.
    void startState()
    {
        // The edition is set only after ownWindow has built its window, so a window is constructed
        // under whatever edition was in force before this call.
        edition = Edition::Plantor;
        // Emptying the whole folder also clears directories that a case put in place of files,
        // such as the folder named command.list in mainWindowSaveFailures. The folder is then made
        // again, because the cases write straight into it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // The closing "/" marks an open project. Cases for the state without a project assign
        // dir.path() without it.
        projectDir = dir.path() + "/";
        currentPageIndex = 0;
        commandListLoaded = 0;
        variableImage.fill(0);
        // The cases expect the area's address to be entry 0's address plus this size: 73168 +
        // 49152 = 122320.
        variableImageSize = 49152;
        // Room for 512 commands of 16 bytes, 512 * 16 = 8192, the limit that areaHolds512Commands
        // counts against.
        modbusAreaSize = 8192;
        sectionDirectory = SectionDirectory{};
        sectionDirectory[0].address = entry0Address;
        // Values that no case expects. A compile that left the entry untouched would therefore
        // show up, even in cases where the right count is 0.
        sectionDirectory[9] = {0x11111111u, 0x2222u}; // an earlier build's entry
        compileErrorLog.clear();
    }

    void writeList(const QStringList &lines) { QVERIFY(writeFileBytes(listPath(), commandListBytes(lines))); }

    // The part of a build that concerns the command table: the automatic
    // save, then the Modbus step.
    static void build(MainWindow &w)
    {
        variableImage.fill(0);
        compileErrorLog.clear();
        emit w.SaveCommandList();
        w.compileCommandList();
    }

private slots:
    void initTestCase()
    {
        // ownWindow resets the edition only after constructing the window, so the first window
        // needs it set beforehand.
        edition = Edition::Plantor;
        ownWindow();
    }
    void cleanupTestCase() { window.reset(); }
    void init() { startState(); }

    void encodesATickedCommand()
    {
        writeList({line(sampleCommandFields(), "0", "poll")});
        LogCapture log;
        window->compileCommandList();
        QCOMPARE(area(1), hex("A5 01 03 00 00 00 0A 01 00 03 E8 00 00 00 00 00"));
        // The second entry's place must stay zero: one command fills exactly 16 bytes.
        QCOMPARE(area(2).mid(16), QByteArray(16, '\0'));
        QCOMPARE(sectionDirectory[9].address, entry0Address + 49152);
        QCOMPARE(sectionDirectory[9].count, 16u);
        QVERIFY(log.lines.isEmpty());
        QVERIFY(compileErrorLog.isEmpty());
    }

    // A code of -1 marks a function text the compile must refuse. Text without "x" is refused even
    // when its digit would be a valid code. The value is cut to a byte before it is checked, so
    // 0x110 passes as 0x10.
    void functionCodes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("code"); // -1: refused
        QTest::newRow("0x07") << "0x07" << -1;
        QTest::newRow("0x00") << "0x00" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("no x") << "3" << -1;
        QTest::newRow("0x11") << "0x11" << -1;
        for (const char *c : {"0x01", "0x02", "0x03", "0x04", "0x05", "0x06"})
            QTest::newRow(c) << c << QString(c).toInt(nullptr, 16);
        QTest::newRow("0x0F") << "0x0F" << 0x0F;
        QTest::newRow("0x10") << "0x10" << 0x10;
        QTest::newRow("0x110 cut to 0x10") << "0x110" << 0x10;
        // clang-format on
    }
    void functionCodes()
    {
        QFETCH(QString, function);
        QFETCH(int, code);
        const QString command = line(withField(ModbusFunction, function));
        // A valid command follows the one under test. If the first is refused, the second moves up
        // into its place and the count is 16 bytes; if it is accepted, both are there and the
        // count is 32.
        writeList({command, line(sampleCommandFields())});
        window->compileCommandList();
        if (code < 0) {
            QCOMPARE(compileErrorLog, "Wrong command index: " + command + "\n");
            QCOMPARE(sectionDirectory[9].count, 16u); // the next line goes on
            QCOMPARE(area(1), hex("A5 01 03 00 00 00 0A 01 00 03 E8 00 00 00 00 00"));
        } else {
            QVERIFY(compileErrorLog.isEmpty());
            QCOMPARE(sectionDirectory[9].count, 32u);
            // Byte 2 of an entry holds the function code. The cast to uint8_t keeps a byte from
            // turning negative where char is signed.
            QCOMPARE(int(uint8_t(area(1).at(2))), code);
        }
    }

    // Each row gives one field's text, its offset in the 16-byte entry and the bytes expected
    // there. Two-byte values are stored high byte first and cut to 16 bits, so 0x12345 becomes 23
    // 45. Text without "x" gives 0. The first byte is A5 whatever the item field says, and of the
    // reserve only the low byte fits, at offset 15.
    void entryFields_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("item never counts") << int(ModbusItem) << "0x12" << 0 << hex("A5");
        QTest::newRow("empty item") << int(ModbusItem) << "" << 0 << hex("A5");
        QTest::newRow("address cut to a byte") << int(ModbusAddress) << "0x1FF" << 1 << hex("FF");
        QTest::newRow("register") << int(ModbusRegister) << "0x12345" << 3 << hex("23 45");
        QTest::newRow("register without x") << int(ModbusRegister) << "1000" << 3 << hex("00 00");
        QTest::newRow("quantity") << int(ModbusQuantity) << "0x0102" << 5 << hex("01 02");
        QTest::newRow("write address") << int(ModbusWriteAddr) << "0xABCD" << 7 << hex("AB CD");
        QTest::newRow("response") << int(ModbusResponse) << "0x1388" << 9 << hex("13 88");
        QTest::newRow("repeat") << int(ModbusRepeat) << "0x105" << 11 << hex("05");
        QTest::newRow("operation") << int(ModbusOperation) << "0x03" << 12 << hex("03");
        QTest::newRow("parameter") << int(ModbusParameter) << "0x7FFF" << 13 << hex("7F FF");
        QTest::newRow("low byte of reserve") << int(ModbusReserve) << "0x0102" << 15 << hex("02");
        // clang-format on
    }
    void entryFields()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        writeList({line(withField(field, text))});
        window->compileCommandList();
        QCOMPARE(area(1).mid(offset, bytes.size()), bytes);
    }

    // Tests the text-to-record step without a file or a window. The record still differs from the
    // stored entry: it keeps the item as written, 0x12 here, and all 16 bits of the reserve, while
    // the area holds A5 and the low byte.
    void encodeReadsTheFieldsInFileOrder()
    {
        const ModbusCommandRecord r = MainWindow::encodeModbusCommand(
            "0x12,0x1FF,0x10,0x0102,0x0304,0x0506,0x0708,0x09,0x0A,0x0B0C,0x0D0E;0;0x55,0x66");
        QCOMPARE(r.item, uint8_t(0x12));
        QCOMPARE(r.address, uint8_t(0xFF));
        QCOMPARE(r.function, uint8_t(0x10));
        QCOMPARE(r.registerAddress, uint16_t(0x0102));
        QCOMPARE(r.quantity, uint16_t(0x0304));
        QCOMPARE(r.writeAddress, uint16_t(0x0506));
        QCOMPARE(r.responseMs, uint16_t(0x0708));
        QCOMPARE(r.repeat, uint8_t(0x09));
        QCOMPARE(r.operation, uint8_t(0x0A));
        QCOMPARE(r.parameter, uint16_t(0x0B0C));
        QCOMPARE(r.reserve, uint16_t(0x0D0E));
        // Missing fields read 0; the description never reaches the fields.
        const ModbusCommandRecord few = MainWindow::encodeModbusCommand("0xA5,0x01,0x03;0;0x77");
        QCOMPARE(few.function, uint8_t(3));
        QCOMPARE(few.registerAddress, uint16_t(0));
        QCOMPARE(few.reserve, uint16_t(0));
    }

    // The number left out counts valid commands only. With 512 valid lines and a wrong one the
    // area is exactly full and no such message follows; with 515 the message says 515 - 512 = 3.
    void areaHolds512Commands_data()
    {
        // clang-format off
        QTest::addColumn<int>("valid");
        QTest::addColumn<QString>("error");
        QTest::newRow("512") << 512 << "";
        QTest::newRow("513") << 513 << "Command.list: 1 commands over 512 left out\n";
        QTest::newRow("515") << 515 << "Command.list: 3 commands over 512 left out\n";
        // clang-format on
    }
    void areaHolds512Commands()
    {
        QFETCH(int, valid);
        QFETCH(QString, error);
        QStringList lines;
        // Each command carries its own index as register address, so an entry shows which line it
        // came from. The last that fits is index 511, or 0x1FF, which gives the bytes 01 FF at
        // offset 3.
        for (int i = 0; i < valid; ++i) lines << line(withField(ModbusRegister, "0x" + QString::number(i, 16)), "0");
        const QString wrong = line(withField(ModbusFunction, "0x07"));
        lines << wrong; // still reported past the end of the area
        writeList(lines);
        window->compileCommandList();
        QCOMPARE(sectionDirectory[9].count, 8192u);
        // The last entry starts at 511 * 16 = 8176 and ends with the area at 8192. The check shows
        // that the surplus commands did not overwrite it.
        QCOMPARE(area(512).mid(511 * 16, 16), hex("A5 01 03 01 FF 00 0A 01 00 03 E8 00 00 00 00 00"));
        // The refused line is logged as it is met, and the summary of left-out commands comes
        // after it, so the order of the two messages is part of the check.
        QCOMPARE(compileErrorLog, "Wrong command index: " + wrong + "\n" + error);
        // The next bytes of the buffer are the page table's business.
        QCOMPARE(variableImage.at(areaStart + 8192), char(0));
    }

    // A missing file and an empty one both have no bytes, so the exists column tells them apart.
    // "%1" stands for the list's path, which is known only when the case runs. A line with no ";"
    // has no select text and counts as not ticked.
    void nothingToEncode_data()
    {
        // clang-format off
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << false << QByteArray() << "Open fail: %1";
        QTest::newRow("empty file") << true << QByteArray() << "Command.list have nothing!";
        QTest::newRow("none ticked") << true
                                     << commandListBytes(
                                            {line(sampleCommandFields(), "1"), line(sampleCommandFields(), "")})
                                     << "Command.list have nothing!";
        QTest::newRow("no ; at all") << true << commandListBytes({sampleCommandFields().join(',')})
                                     << "Command.list have nothing!";
        // clang-format on
    }
    void nothingToEncode()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (exists) QVERIFY(writeFileBytes(listPath(), bytes));
        LogCapture log;
        window->compileCommandList();
        // Exactly one line is expected on screen and none in compileErrorLog: a project without
        // commands is reported, but not as a compile error.
        QCOMPARE(log.lines, QStringList{exists ? message : message.arg(listPath())});
        QVERIFY(compileErrorLog.isEmpty());
        // No earlier build's area survives: an empty area at its place.
        QCOMPARE(sectionDirectory[9].address, entry0Address + 49152);
        QCOMPARE(sectionDirectory[9].count, 0u);
        QCOMPARE(area(1), QByteArray(16, '\0'));
    }

    // Refused commands go to both logs, unlike the messages in nothingToEncode. Since nothing is
    // left to encode, the directory entry still gets the area's address, with a count of 0.
    void allLinesWrongLeavesAnEmptyArea()
    {
        writeList({line(withField(ModbusFunction, "0x00")), line(withField(ModbusFunction, "0x08"))});
        LogCapture log;
        window->compileCommandList();
        // Each line of the error log is also on screen, as a problem.
        QCOMPARE(log.problemLines.size(), 2);
        QCOMPARE(log.lines, log.problemLines);
        QVERIFY(log.problemLines.first().startsWith("Wrong command index: "));
        QCOMPARE(compileErrorLog.count("Wrong command index: "), 2);
        QCOMPARE(sectionDirectory[9].address, entry0Address + 49152);
        QCOMPARE(sectionDirectory[9].count, 0u);
    }

    // The build takes a line exactly when the table shows it ticked.
    void compilesWhatTheTableShowsTicked_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        // Each command is known by its device address, so one byte per entry is enough to compare
        // both order and choice.
        QTest::addColumn<QByteArray>("addresses"); // device addresses of the entries, in order
        const QStringList a1 = withField(ModbusAddress, "0x01");
        const QStringList a2 = withField(ModbusAddress, "0x02");
        const QStringList a3 = withField(ModbusAddress, "0x03");
        // Only the exact text "0" ticks a line here; "1", "x" and an empty select text do not. The
        // result is the first and the last line, 01 and 02.
        QTest::newRow("select texts") << commandListBytes(
            {line(a1, "0"), line(a2, "1"), line(a3, "x"), line(a3, ""), line(a2, "0")})
                                      << hex("01 02");
        // With a single ";" the text behind it does not count as a select text, so both lines are
        // ticked, even the one ending in ";1".
        QTest::newRow("single ;") << commandListBytes({a1.join(',') + ";1", a2.join(',') + ";"}) << hex("01 02");
        // Only the text between the first two ";" decides. A description of "a;1" does not untick
        // its line, and "b;0" does not tick one.
        QTest::newRow("; in descriptions")
            << commandListBytes({line(a1, "0", "a;1"), line(a2, "1", "b;0"), line(a3, "0", ";;")}) << hex("01 03");
        QTest::newRow("no ;") << commandListBytes({a1.join(','), line(a2, "0")}) << hex("02");
        // The mark stands directly before the first field and CR ends each line; neither may make
        // a line unreadable or change its tick.
        QTest::newRow("byte-order mark, CR LF")
            << QByteArray("\xEF\xBB\xBF") + commandListBytes({line(a1, "0", "x"), line(a2, "0")}, "\r\n")
            << hex("01 02");
        QTest::newRow("GBK") << QTextCodec::codecForName("GBK")->fromUnicode(
            line(a1, "0", QString::fromUtf8("温度")) + "\r\n" + line(a2, "1", QString::fromUtf8("湿度")) + "\r\n"
            + line(a3, "0", QString::fromUtf8("压力")) + "\r\n")
                             << hex("01 03");
        // clang-format on
    }
    void compilesWhatTheTableShowsTicked()
    {
        ownWindow();
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, addresses);
        QVERIFY(writeFileBytes(listPath(), bytes));
        // The table and the compile each read the same file for themselves. Comparing both with
        // the expected addresses catches either one drifting away from the other.
        window->modbusDialog->loadProjectCommandList();
        QByteArray ticked;
        QTableWidget *table = window->modbusDialog->ui->tableWidget;
        for (int row = 0; row < table->rowCount(); ++row)
            if (window->modbusDialog->isRowSelected(table, row, DialogModbus::ColumnSelect))
                ticked += char(hexTextToInt(table->item(row, DialogModbus::ColumnAddress)->text()));
        QCOMPARE(ticked, addresses);
        window->compileCommandList();
        QCOMPARE(int(sectionDirectory[9].count), addresses.size() * 16);
        QByteArray compiled;
        // Takes the device address of entry i, which is byte 1 of its 16 bytes: for i = 1 that is
        // byte 17 of the area.
        for (int i = 0; i < addresses.size(); ++i) compiled += area(i + 1).at(i * 16 + 1);
        QCOMPARE(compiled, addresses);
    }

    void compileWithoutProjectReadsNothing()
    {
        // Without a project, projectDir is a folder path without "/".
        projectDir = dir.path();
        // Joining the path without "/" puts this file beside the temporary folder, not in it. It
        // exists and holds a ticked command, so the expected failure shows that the compile
        // declines to read it.
        QVERIFY(writeFileBytes(dir.path() + "command.list", commandListBytes({line(sampleCommandFields())})));
        LogCapture log;
        window->compileCommandList();
        QCOMPARE(log.lines, QStringList{"Open fail: " + dir.path() + "command.list"});
        QCOMPARE(sectionDirectory[9].count, 0u);
        // The file lies outside the folder that startState empties, so the case has to remove it
        // itself.
        QFile::remove(dir.path() + "command.list");
    }

    void mainWindowSavesBehindAByteOrderMark_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("lines") << line(sampleCommandFields(), "0", QString::fromUtf8("温度")) + "\n"
                                      + line(sampleCommandFields(), "1") + "\n";
        // clang-format on
    }
    void mainWindowSavesBehindAByteOrderMark()
    {
        QFETCH(QString, text);
        ScriptedPrompts prompts;
        // The old content is longer than either new text, so a save that did not truncate the file
        // would leave some of it behind.
        QVERIFY(writeFileBytes(listPath(), QByteArray(300, 'x'))); // replaced, not appended to
        window->saveCommandList(text);
        QCOMPARE(readFileBytes(listPath()), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

        prompts.fileAnswers << path("other.list");
        window->saveCommandListAs(text);
        QCOMPARE(prompts.fileCaptions, QStringList{"Save command txt files"});
        QCOMPARE(readFileBytes(path("other.list")), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        QVERIFY(prompts.messages.isEmpty());
    }

    // An empty file name stands for a cancelled dialog, which must stay silent and write nothing.
    // The three real failures each show one message: a chosen path that is a folder, a list path
    // that is a folder, and no open project.
    void mainWindowSaveFailures()
    {
        ScriptedPrompts prompts;
        prompts.fileAnswers << QString();
        window->saveCommandListAs("a;0;\n"); // cancelled
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        QDir(dir.path()).mkdir("folder");
        prompts.fileAnswers << path("folder");
        window->saveCommandListAs("a;0;\n");
        QDir(dir.path()).mkdir("command.list");
        window->saveCommandList("a;0;\n");
        projectDir = dir.path(); // no project open
        window->saveCommandList("a;0;\n");
        QVERIFY(!QFileInfo::exists(dir.path() + "command.list"));
        QCOMPARE(prompts.messages.size(), 3);
        for (const MessageBoxRequest &m : qAsConst(prompts.messages)) {
            QCOMPARE(m.title, QString("Message"));
            QCOMPARE(m.text, blueMessageText("Fail to open this file"));
        }
    }

    // A round trip through the main window's save. The first cell must read exactly "0xA5", which
    // it would not if the byte-order mark that save writes ended up in the first field.
    void mainWindowFileReadsLikeTheDialogs()
    {
        ownWindow();
        const QString text = line(withField(ModbusAddress, "0x07"), "0", "x") + "\n" + line(sampleCommandFields(), "1");
        window->saveCommandList(text + "\n");
        window->modbusDialog->loadProjectCommandList();
        QTableWidget *table = window->modbusDialog->ui->tableWidget;
        QCOMPARE(table->item(0, DialogModbus::ColumnItem)->text(), QString("0xA5"));
        QCOMPARE(table->item(0, DialogModbus::ColumnAddress)->text(), QString("0x07"));
        QVERIFY(window->modbusDialog->isRowSelected(table, 0, DialogModbus::ColumnSelect));
        QVERIFY(!window->modbusDialog->isRowSelected(table, 1, DialogModbus::ColumnSelect));
        window->compileCommandList();
        QCOMPARE(sectionDirectory[9].count, 16u);
        QCOMPARE(area(1), hex("A5 07 03 00 00 00 0A 01 00 03 E8 00 00 00 00 00"));
    }

    void modbusAction_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::newRow("Plantor") << Edition::Plantor;
        QTest::newRow("Tervain") << Edition::Tervain;
        // clang-format on
    }
    // The window is built under the edition it is tested with, so the old one goes before the
    // edition changes. The Tervain window of the last row stays in the shared pointer: a case
    // placed after this one has to call ownWindow to get a Plantor window.
    void modbusAction()
    {
        QFETCH(Edition, chosen);
        window.reset();
        edition = chosen;
        window.reset(new QuietMainWindow);
        DialogModbus *dialog = window->modbusDialog;
        QVERIFY(dialog);
        QVERIFY(!dialog->parent());
        QVERIFY(dialog->isHidden());
        QVERIFY(window->ui->actionModbus);
        // The action must bring back a minimized dialog, not just show a hidden one, and must
        // reuse the existing dialog instead of making a second.
        dialog->showMinimized();
        window->ui->actionModbus->trigger();
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(!(dialog->windowState() & Qt::WindowMinimized));
        QCOMPARE(window->modbusDialog, dialog);

        // Every build reaches the table's automatic save.
        projectDir = dir.path() + "/";
        // A command typed: a table without one would write no file.
        dialog->fillRow(sampleCommandFields(), 0, "0", QString());
        dialog->ui->tableWidget->item(0, DialogModbus::ColumnDescription)->setText("typed");
        emit window->SaveCommandList();
        QVERIFY(QFileInfo::exists(listPath()));
        QCOMPARE(commandListLoaded, 0);
        // With changes pending the dialog would ask its Quit question on closing, and this case
        // has no scripted answer for it.
        dialog->modified = false;
        dialog->close();
    }

    // --- Two projects, one table --------------------------------------------

    void projectListIsShownAndAnUntouchedTableWritesNothing()
    {
        ownWindow();
        const QByteArray a = QByteArray("\xEF\xBB\xBF")
                             + commandListBytes({line(sampleCommandFields(), "0", "A1"), "junk",
                                                 line(withField(ModbusAddress, "0x09"), "1", "A2")},
                                                "\r\n");
        QVERIFY(writeFileBytes(listPath(), a));
        DialogModbus *dialog = window->modbusDialog;
        dialog->loadProjectCommandList();
        QTableWidget *table = dialog->ui->tableWidget;
        QCOMPARE(table->rowCount(), 20);
        QCOMPARE(table->item(0, DialogModbus::ColumnDescription)->text(), QString("A1"));
        QCOMPARE(table->item(1, DialogModbus::ColumnAddress)->text(), QString("0x09"));
        QVERIFY(!dialog->modified);
        QCOMPARE(commandListLoaded, 0);

        build(*window);
        QCOMPARE(readFileBytes(listPath()), a);
        QCOMPARE(sectionDirectory[9].count, 16u);

        // Closing unchanged asks nothing and writes nothing.
        ScriptedPrompts prompts;
        window->ui->actionModbus->trigger();
        dialog->close();
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(readFileBytes(listPath()), a);
    }

    void typedCellReachesTheFileAndTheArea()
    {
        ownWindow();
        writeList({line(sampleCommandFields(), "1", "A1")});
        DialogModbus *dialog = window->modbusDialog;
        dialog->loadProjectCommandList();
        dialog->ui->tableWidget->item(0, DialogModbus::ColumnRegister)->setText("0x0040");
        // The select cell holds a widget with a check box inside, so the tick is set on the box
        // and not through item text. The line began as "1" and must be saved as "0".
        dialog->ui->tableWidget->cellWidget(0, DialogModbus::ColumnSelect)->findChild<QCheckBox *>()->setChecked(true);
        build(*window);
        QCOMPARE(readFileBytes(listPath()), commandListBytes({line(withField(ModbusRegister, "0x0040"), "0", "A1")}));
        QCOMPARE(area(1), hex("A5 01 03 00 40 00 0A 01 00 03 E8 00 00 00 00 00"));
        QCOMPARE(commandListLoaded, 0);

        // A second build without a change leaves the file as the first wrote it.
        QFile::remove(listPath());
        build(*window);
        QVERIFY(!QFileInfo::exists(listPath()));
    }

    void deletedRowIsGoneAfterCloseYes()
    {
        ownWindow();
        writeList({line(sampleCommandFields(), "0", "keep"), line(sampleCommandFields(), "0", "drop")});
        DialogModbus *dialog = window->modbusDialog;
        dialog->loadProjectCommandList();
        window->ui->actionModbus->trigger();
        // The context menu finds its row by position, so the table must be laid out on screen
        // before the rectangle of row 1 means anything.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        ScriptedPrompts prompts;
        prompts.menuAnswers << "delete";
        prompts.messageAnswers << QMessageBox::Yes;
        QTableWidget *table = dialog->ui->tableWidget;
        emit table->customContextMenuRequested(
            table->visualItemRect(table->item(1, DialogModbus::ColumnAddress)).center());
        dialog->close();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Quit"));
        QCOMPARE(readFileBytes(listPath()), commandListBytes({line(sampleCommandFields(), "0", "keep")}));
    }

    // With either answer the dialog ends up hidden, unmodified and empty; the answer decides only
    // whether A's file receives the edit.
    void leavingAProjectSavesItFirst_data()
    {
        // clang-format off
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("no") << QMessageBox::No;
        QTest::newRow("yes") << QMessageBox::Yes;
        // clang-format on
    }
    void leavingAProjectSavesItFirst()
    {
        ownWindow();
        QFETCH(QMessageBox::StandardButton, answer);
        QDir(dir.path()).mkdir("A");
        QDir(dir.path()).mkdir("B");
        const QByteArray a = commandListBytes({line(sampleCommandFields(), "0", "in A")});
        QVERIFY(writeFileBytes(path("A/command.list"), a));
        QVERIFY(writeFileBytes(path("B/command.list"), commandListBytes({line(sampleCommandFields(), "1", "in B")})));
        DialogModbus *dialog = window->modbusDialog;
        // projectDir must still name A when leaveProject runs, because a Yes saves into the
        // current project folder. Switching to B first would put A's commands into B's list.
        projectDir = path("A/");
        dialog->loadProjectCommandList();
        dialog->ui->tableWidget->item(0, DialogModbus::ColumnDescription)->setText("edited in A");

        ScriptedPrompts prompts;
        prompts.messageAnswers << answer;
        dialog->leaveProject();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Quit"));
        QVERIFY(dialog->isHidden());
        QVERIFY(!dialog->modified);
        QCOMPARE(commandListLoaded, 0);
        QCOMPARE(dialog->ui->tableWidget->item(0, DialogModbus::ColumnDescription)->text(), QString());

        projectDir = path("B/");
        dialog->loadProjectCommandList();
        QCOMPARE(readFileBytes(path("A/command.list")),
                 answer == QMessageBox::Yes ? commandListBytes({line(sampleCommandFields(), "0", "edited in A")}) : a);
        QCOMPARE(dialog->ui->tableWidget->item(0, DialogModbus::ColumnDescription)->text(), QString("in B"));
        // Building in B must not write the table again. B's only command is not ticked, so the
        // count becomes 0.
        build(*window);
        QCOMPARE(readFileBytes(path("B/command.list")), commandListBytes({line(sampleCommandFields(), "1", "in B")}));
        QCOMPARE(sectionDirectory[9].count, 0u);
    }

    void newProjectWithoutAListShowsAnEmptyTable()
    {
        ownWindow();
        writeList({line(sampleCommandFields(), "0", "old")});
        DialogModbus *dialog = window->modbusDialog;
        dialog->loadProjectCommandList();
        QDir(dir.path()).mkdir("new");
        // The folder changes before leaveProject here, unlike in leavingAProjectSavesItFirst. That
        // works because the table has no unsaved change, so there is nothing to write into the new
        // folder.
        projectDir = path("new/");
        dialog->leaveProject();
        dialog->loadProjectCommandList();
        QTableWidget *table = dialog->ui->tableWidget;
        QCOMPARE(table->rowCount(), 20);
        for (int row = 0; row < 20; ++row) {
            QCOMPARE(table->item(row, DialogModbus::ColumnDescription)->text(), QString());
            QVERIFY(!dialog->isRowSelected(table, row, DialogModbus::ColumnSelect));
        }
        build(*window);
        QVERIFY(!QFileInfo::exists(path("new/command.list")));
    }

    void noProjectOpenWritesNothing()
    {
        ownWindow();
        ScriptedPrompts prompts;
        prompts.messageAnswers << QMessageBox::Yes;
        projectDir = dir.path(); // what the main window leaves there
        DialogModbus *dialog = window->modbusDialog;
        dialog->loadProjectCommandList();
        window->ui->actionModbus->trigger();
        dialog->ui->tableWidget->item(0, DialogModbus::ColumnAddress)->setText("0x01");
        for (int column : {3, 4, 5, 6, 7, 8, 9, 10}) dialog->ui->tableWidget->item(0, column)->setText("0x03");
        build(*window);
        dialog->close();
        // The single message is the question on closing. The build's automatic save neither showed
        // one nor cleared the modified state, otherwise the count would differ.
        QCOMPARE(prompts.messages.size(), 1); // asked, and Yes saved nowhere
        QVERIFY(!QFileInfo::exists(dir.path() + "command.list"));
        // Looks inside the folder too, while the line above covers the path beside it that joining
        // without "/" would produce.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_MAIN(TestModbusCommandArea)
#include "tst_modbuscommandarea.moc"
