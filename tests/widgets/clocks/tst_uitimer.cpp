// The timer's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "exports/exportstate.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/nextaddress.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/pictureink.h"
#include "support/scriptedprompts.h"
#include "widgets/clocks/uitimer.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// Sixteen values make the eight address/value pairs of a timer with no pair set. The comma after
// the last one stays, so the lock can be appended directly.
const QString pairsNone = QString("0xFFFF,").repeated(16);
// A new timer in slot 0 at (100, 50), 120 x 40, nextWriteAddress 0x0010.
const QString newLine =
    "uitimer_0:0xFFFF,100,50,120,40,0x0010,120,0x0011,0,0x0012,1,,,MM:SS,+,Disable,Disable,uitimer_0," + pairsNone
    + "1;";

// Field numbers of the line (1-based).
enum Field {
    // Counting starts after the colon: 0xFFFF in newLine is field 1, and the uitimer_0 in front of
    // the colon has no number. Y is field 3 and H is field 5, though neither has a name here.
    ParameterAddr = 1,
    X = 2,
    W = 4,
    PresetAddr = 6,
    PresetValue = 7,
    CountAddr = 8,
    CountValue = 9,
    ControlAddr = 10,
    ControlValue = 11,
    FirstIcon = 12,
    LastIcon = 13,
    DisplayFormat = 14,
    CountMode = 15,
    GlobalCounting = 16,
    ReportToHost = 17,
    Name = 18,
    FirstPair = 19, // address of pair i at 19 + 2i, its value after it
    // The pairs fill fields 19 to 34, with pair 7 at 33 and 34, so this number depends on there
    // being eight of them.
    Lock = 35,
};

// Swaps the given fields of newLine and leaves the rest alone. The tests use it for the input and
// for the expected line, so comparing whole lines also catches a field that changed without being
// asked to.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// Returns the bytes of the flash record; the number uitimer_FlashRecord reports goes to count when
// the caller passes one. The call also leaves traces in globals: start values and a parameter
// block go into variableImage and problems into compileErrorLog, which is why several tests fill
// the image first and read both afterwards.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = uitimer_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The picture at place k of a run (the digits, 10 the colon): a colour of its own.
QRgb placeColour(int k)
{
    // Place 0 gives (0, 255, 90) and place 10 gives (200, 55, 90). Red differs from place to
    // place, so shown() can work back from a pixel to its picture; beyond place 12 the green value
    // would drop below zero.
    return qRgb(20 * k, 255 - 20 * k, 90);
}

// The places a preview shows at row 0, one character a column: the digit,
// ':' for the colon, '.' where nothing is drawn.
QString shown(const QImage &image)
{
    QString row;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, 0);
        QChar c('.');
        // The alpha byte is masked off for the comparison, so a drawn pixel is matched by red,
        // green and blue alone. A drawn pixel in none of the eleven colours stays '.' and makes
        // the comparison fail.
        if (qAlpha(p) != 0)
            for (int k = 0; k <= 10; ++k)
                if ((p & 0xFFFFFF) == (placeColour(k) & 0xFFFFFF)) c = k == 10 ? QChar(':') : QChar('0' + k);
        row += c;
    }
    return row;
}

// Each character of a text as its picture's columns: digits 10, the colon 4.
QString columns(const QString &text)
{
    // "02:05" becomes 44 characters: ten for each of the four digits and four colons in the
    // middle. The length therefore doubles as the expected width of the picture in pixels.
    QString out;
    for (const QChar c : text) out += QString(c == ':' ? 4 : 10, c);
    return out;
}

} // namespace

// Qt Test runs the private slots in order, with init() and cleanup() around each test and around
// each row of a _data() slot. The tests work on the editor's globals (the edit record, the slot
// table, the next address, the variable image), so init() sets a known start and a test that
// changes another global puts it back itself or leaves that to cleanup(). Most compare whole
// configuration lines or record bytes instead of single members.
class TestUitimer : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    // Stands in the slot table to make slots look occupied. It belongs to the test object and not
    // to the canvas, so slots that hold it have to be emptied again before the test ends.
    QLabel taken;

    // Pictures 0010..0020 of a run: the digits 10 x 20, the colon 4 x 20.
    void writeRun(int last = 10)
    {
        // k = 0 writes 0010_t.png and k = 10 writes 0020_t.png. A smaller last gives a short run:
        // 5 stops at 0015_t.png, and 9 has the ten digits but no colon.
        for (int k = 0; k <= last; ++k)
            fixture->writePicture(QString("%1_t.png").arg(10 + k, 4, 10, QChar('0')), k == 10 ? 4 : 10, 20,
                                  placeColour(k));
    }
    UitimerRecord runRecord(const QString &format, uint16_t count, uint16_t preset = 120)
    {
        // Starts from newLine, so the record keeps W 120 and H 40, the size of the blank fallback
        // picture. The two icon names are set whether or not writeRun() has made those files.
        UitimerRecord r = uitimer_FromCfgLine(newLine);
        r.firstIcon = "0010_t.png";
        r.lastIcon = "0020_t.png";
        r.displayFormat = format;
        r.countValue = count;
        r.presetValue = preset;
        return r;
    }

private slots:
    void init()
    {
        // The old fixture has to be gone before the next is built. Assigning directly would
        // construct the new one first and destroy the old one after it, so two would exist for a
        // moment.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // These two globals are where uitimer_New gets the geometry and the first address from;
        // newLine is written to match them.
        newWidgetRect = QRect(100, 50, 120, 40);
        nextWriteAddress = 0x0010;
        uitimerEditRecord = UitimerRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // tableRows() switches the language to 1. Setting it back here also covers a comparison
        // that fails halfway and leaves the test early.
        languageIndex = 0;
    }

    // --- New ------------------------------------------------------------------

    void newWidget()
    {
        QCOMPARE(uitimer_New(fixture->canvas()), 1);
        QCOMPARE(uitimer_ToCfgLine(uitimerEditRecord), newLine);
        // Three words are handed out in a row: preset 0x0010, count 0x0011, control 0x0012. The
        // next free one is 0x0013.
        QCOMPARE(nextWriteAddress, 0x0013u);
        QCOMPARE(uitimerWidgets[0]->text(), QString("uitimer_0"));
        QCOMPARE(uitimerWidgets[0]->geometry(), QRect(100, 50, 120, 40));

        // The first timer still holds its slot, so this call makes a second one. Its addresses
        // follow the global, not the slot number.
        nextWriteAddress = 0x0100;
        QCOMPARE(uitimer_New(fixture->canvas()), 1);
        QCOMPARE(uitimerEditRecord.presetAddr, uint16_t(0x0100));
        QCOMPARE(uitimerEditRecord.countAddr, uint16_t(0x0101));
        QCOMPARE(uitimerEditRecord.controlAddr, uint16_t(0x0102));
        QCOMPARE(nextWriteAddress, 0x0103u);
    }

    void ninthRefused()
    {
        // With no empty slot left, FreeSlot gives -1 and New gives 0 without touching the address
        // counter; otherwise a refused timer would use up three words. Emptying slot 2 alone then
        // shows that the search returns the index of the gap.
        for (auto &slot : uitimerWidgets) slot = &taken;
        QCOMPARE(uitimer_FreeSlot(), -1);
        QCOMPARE(uitimer_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0010u);
        uitimerWidgets[2] = nullptr;
        QCOMPARE(uitimer_FreeSlot(), 2);
        for (auto &slot : uitimerWidgets) slot = nullptr;
    }

    void restore()
    {
        // The first nine characters, uitimer_0, are replaced by uitimer_9, an index beyond the
        // eight slots. The error text comes back as the return value, and the canvas must have
        // gained no label.
        QCOMPARE(uitimer_Restore(lineWithFields("uitimer_9" + newLine.mid(9), {}), fixture->canvas()),
                 QString("Error edit index:9"));
        QVERIFY(fixture->canvas()->findChildren<QLabel *>().isEmpty());
        // Both pictures set: the scaled preview.
        writeRun();
        zoomFactor = 2.0f;
        QCOMPARE(uitimer_Restore(lineWith({{FirstIcon, "0010_t.png"}, {LastIcon, "0020_t.png"}}), fixture->canvas()),
                 QString());
        // MM:SS takes four digits of 10 and a colon of 4, so 44 x 20 before zooming and 88 x 40 at
        // zoom 2. The widget follows its picture here, not the 120 x 40 of the line.
        QCOMPARE(uitimerWidgets[0]->size(), QSize(2 * 44, 2 * 20));
        zoomFactor = 1.0f;
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // Empty addresses are not alike: parameterAddr and the pair addresses fall back to 0xFFFF,
        // while presetAddr becomes 0x0000 in a row below. Without the x, a hex text such as 256 is
        // read as 0.
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("parameterAddr 0x0100") << int(ParameterAddr) << "0x0100" << "0x0100";
        QTest::newRow("parameterAddr without x") << int(ParameterAddr) << "256" << "0x0000";
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("empty presetAddr") << int(PresetAddr) << "" << "0x0000";
        QTest::newRow("count digits only") << int(CountValue) << "1a2" << "12";
        // The reader does not limit the control value to the four known commands, nor does it
        // correct the spelling of the format or the switches. Those are judged later, when texts,
        // pictures or records are made.
        QTest::newRow("control 9 kept") << int(ControlValue) << "9" << "9";
        QTest::newRow("format kept as written") << int(DisplayFormat) << "hh:mm" << "hh:mm";
        QTest::newRow("switch kept as written") << int(GlobalCounting) << "enable" << "enable";
        QTest::newRow("empty name") << int(Name) << "" << "uitimer_0";
        QTest::newRow("empty pair address") << int(FirstPair) << "" << "0xFFFF";
        QTest::newRow("pair address 0x7000") << int(FirstPair) << "0x7000" << "0x7000";
        QTest::newRow("empty pair value") << int(FirstPair + 1) << "" << "0xFFFF";
        // Lock 0 is raised to 1, the unlocked value; 2 means locked.
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("lock 2") << int(Lock) << "2" << "2";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Reads the line and writes it back at once. The expected line differs from newLine in the
        // one field, so a neighbour shifted by the changed text would show up as well.
        QCOMPARE(uitimer_ToCfgLine(uitimer_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    void shortLines()
    {
        // The line ends after the name: no pairs, unlocked.
        const UitimerRecord r = uitimer_FromCfgLine(
            "uitimer_1:0x0100,1,2,3,4,0x0010,5,0x0011,6,0x0012,0,0001_a.png,0011_a.png,SS,-,Enable,Enable,T;");
        // 0x0100 is read as hexadecimal, giving 256. The fields that the line lacks get the values
        // of a new timer: 0xFFFF for the pairs and 1 for the lock.
        QCOMPARE(r.parameterAddr, uint16_t(256));
        QCOMPARE(r.displayFormat, QString("SS"));
        QCOMPARE(r.name, QString("T"));
        for (int i = 0; i < uitimerWriteCount; ++i) {
            QCOMPARE(r.writeAddr[size_t(i)], uint16_t(0xFFFF));
            QCOMPARE(r.writeValue[size_t(i)], uint16_t(0xFFFF));
        }
        QCOMPARE(r.lock, uint16_t(1));
        // ";" ends the texts from displayFormat on only.
        const UitimerRecord cut = uitimer_FromCfgLine("uitimer_2:0xFFFF,1,2,3,4,0x10,5,0x11,6,0x12,1,a;b,c,HH:MM;x");
        QCOMPARE(cut.firstIcon, QString("a;b"));
        QCOMPARE(cut.displayFormat, QString("HH:MM"));
        // The text after the ';' is taken as the next field, so x lands in countMode. In firstIcon
        // the ';' is an ordinary character and stays in the name.
        QCOMPARE(cut.countMode, QString("x"));
    }

    // A field longer than 1,023 bytes is cut there; the next field is read
    // from its own place.
    void longField()
    {
        const UitimerRecord r = uitimer_FromCfgLine(lineWith({{FirstIcon, QString(2000, 'a')}, {LastIcon, "b.png"}}));
        QCOMPARE(r.firstIcon, QString(1023, 'a'));
        QCOMPARE(r.lastIcon, QString("b.png"));
    }

    void controlTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:Pause the timer";
        QTest::newRow("1") << 1 << "1:Start the timer";
        QTest::newRow("2") << 2 << "2:Cancel the timer";
        QTest::newRow("3") << 3 << "3:Show timer at pause state";
        QTest::newRow("9") << 9 << "3:Show timer at pause state";
    }
    void controlTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(uitimer_FormatControlCode(unsigned(value)), text);
        // Code 9 shares the text of code 3, so reading that text back gives 3. The round trip is
        // exact for 0 to 3.
        QCOMPARE(uitimer_ParseControlCode(text), std::min(value, 3));
    }

    void controlParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // The code is the single digit in front of the colon; the words behind it do not matter,
        // so "2:" is enough. Without such a prefix, as in "10:x" or an empty text, the result is
        // 3.
        QTest::newRow("1:Start the timer") << "1:Start the timer" << 1;
        QTest::newRow("2: alone") << "2:" << 2;
        QTest::newRow("no prefix") << "Start the timer" << 3;
        QTest::newRow("10:") << "10:x" << 3;
        QTest::newRow("empty") << "" << 3;
    }
    void controlParse()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(uitimer_ParseControlCode(text), code);
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        uitimer_FillParaTable(uitimer_FromCfgLine(newLine));
        // Eighteen single rows and two for each of the eight pairs make 34. The lock has no row,
        // and the name moves from field 18 of the line to row 0.
        QCOMPARE(paraModel->rowCount(), 34);
        QStringList labels{"name",        "parameterAddr",  "X",           "Y",         "W",
                           "H",           "presetAddr",     "    _value",  "countAddr", "    _value",
                           "controlAddr", "    _value",     "firstIcon",   "lastIcon",  "displayFormat",
                           "countMode",   "globalCounting", "reportToHost"};
        QStringList values{"uitimer_0", "0xFFFF", "100",    "50", "120",     "40",
                           "0x0010",    "120",    "0x0011", "0",  "0x0012",  "1:Start the timer",
                           "",          "",       "MM:SS",  "+",  "Disable", "Disable"};
        for (int i = 0; i < uitimerWriteCount; ++i) {
            labels << "writeAddr" + QString::number(i) << "    _value";
            values << "0xFFFF"
                   << "0xFFFF";
        }
        QCOMPARE(columnTexts(*paraModel, 0), labels);
        QCOMPARE(columnTexts(*paraModel, 1), values);
        // The labels are looked up when the table is filled, so it has to be filled again after
        // the language changes. Row 18 is the first pair's address and row 19 its value.
        languageIndex = 1;
        uitimer_FillParaTable(uitimer_FromCfgLine(newLine));
        QCOMPARE(paraModel->item(18, 0)->text(), QString("操作地址0"));
        QCOMPARE(paraModel->item(19, 0)->text(), QString("    _赋值"));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString("参数"));
    }

    void readBack_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line"); // the line's fields that change
        // Rows and field numbers run differently. Rows 1 to 17 match fields 1 to 17, row 0 is
        // field 18, and from row 18 on the field is one higher: row 33 is field 34, the value of
        // pair 7.
        QTest::newRow("cancel") << 11 << "2:Cancel the timer" << "11=2";
        QTest::newRow("pause") << 11 << "0:Pause the timer" << "11=0";
        QTest::newRow("control without a prefix") << 11 << "Start" << "11=3";
        QTest::newRow("pair address emptied") << 18 << "" << "19=0xFFFF";
        QTest::newRow("pair address 0x7000") << 18 << "0x7000" << "19=0x7000";
        QTest::newRow("last pair value") << 33 << "0x0005" << "34=0x0005";
        QTest::newRow("preset") << 7 << "30" << "7=30";
        QTest::newRow("format") << 14 << "HH:MM:SS" << "14=HH:MM:SS";
        QTest::newRow("name") << 0 << "Oven" << "18=Oven";
        // The kit refuses a separator; the name stays.
        QTest::newRow("name with a comma") << 0 << "a,b" << "";
        QTest::newRow("countMode with a semicolon") << 15 << "-;" << "";
        // clang-format on
    }
    void readBack()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QMap<int, QString> changed;
        // "19=0xFFFF" becomes field 19 with the text 0xFFFF. An empty line leaves the map empty,
        // so the expected result is newLine itself, which is how a refused entry is described.
        if (!line.isEmpty()) changed[line.section('=', 0, 0).toInt()] = line.section('=', 1);
        // Has to exist before the table is read back, since that is when a refused text raises its
        // message. The last comparison wants one message for a refusal and none for an accepted
        // value.
        ScriptedPrompts prompts;
        uitimerEditRecord = uitimer_FromCfgLine(newLine);
        uitimer_FillParaTable(uitimerEditRecord);
        setParaCell(row, text);
        uitimer_FromParaTable(*paraModel);
        QCOMPARE(uitimer_ToCfgLine(uitimerEditRecord), lineWith(changed));
        QCOMPARE(prompts.messages.size(), line.isEmpty() ? 1 : 0);
    }

    void pageClampAndLock()
    {
        currentPageRecord.W = 800;
        uitimerEditRecord = uitimer_FromCfgLine(newLine);
        uitimer_FillParaTable(uitimerEditRecord);
        setParaCell(4, "2000");
        uitimer_FromParaTable(*paraModel);
        // A width of 2000 is cut to the page's 800. At that width X 100 would reach past the right
        // edge, so X is moved to 0.
        QCOMPARE(int(uitimerEditRecord.W), 800);
        QCOMPARE(int(uitimerEditRecord.X), 0);

        // With lock 2 the X typed into the table is dropped and the record keeps 100.
        uitimerEditRecord = uitimer_FromCfgLine(lineWith({{Lock, "2"}}));
        uitimer_FillParaTable(uitimerEditRecord);
        setParaCell(2, "300");
        uitimer_FromParaTable(*paraModel);
        QCOMPARE(int(uitimerEditRecord.X), 100);
    }

    void cellEditors()
    {
        uitimerEditRecord = uitimer_FromCfgLine(newLine);
        const auto editorOf = uitimerKind.functions->cellEditor;
        // Rows 11 to 17 have an editor and the others give null, which means that they are typed.
        // The two icon rows name each other as the other end of the run, so renaming one key means
        // changing both.
        QCOMPARE(int(editorOf(11)->menu), int(OptionMenu::TimerCommand));
        QCOMPARE(int(editorOf(12)->editor), int(CellEditor::NumberedImage));
        QCOMPARE(int(editorOf(12)->end), int(IconEnd::First));
        QCOMPARE(QString(editorOf(12)->otherEndKey), QString("lastIcon"));
        QCOMPARE(QString(editorOf(12)->folder), QString("Icon"));
        QCOMPARE(int(editorOf(13)->end), int(IconEnd::Last));
        QCOMPARE(QString(editorOf(13)->otherEndKey), QString("firstIcon"));
        QCOMPARE(int(editorOf(14)->menu), int(OptionMenu::TimeFormat));
        QCOMPARE(int(editorOf(15)->menu), int(OptionMenu::PlusMinus));
        QCOMPARE(int(editorOf(16)->menu), int(OptionMenu::EnableDisable));
        QCOMPARE(int(editorOf(17)->menu), int(OptionMenu::EnableDisable));
        for (int row = 0; row < 34; ++row)
            if (row < 11 || row > 17) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Preview ------------------------------------------------------------------

    void preview_data()
    {
        // clang-format off
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("text");
        // 3725 seconds are 1 x 3600 + 2 x 60 + 5. MM:SS shows 02:05 and not 62:05, because the
        // minutes are what remains after the full hours.
        QTest::newRow("HH:MM:SS") << "HH:MM:SS" << 3725 << 120 << "01:02:05";
        QTest::newRow("MM:SS drops the hours") << "MM:SS" << 3725 << 120 << "02:05";
        QTest::newRow("HH:MM") << "HH:MM" << 3725 << 120 << "01:02";
        QTest::newRow("HH:MM:SS at 65535") << "HH:MM:SS" << 65535 << 0 << "18:12:15";
        // In SS the preset sets the number of digits: 120 has three, so 7 is filled up to 007, and
        // 99 has two, so 1234 keeps its last two. Preset 0 gives no digit at all and hence a null
        // image.
        QTest::newRow("SS by the preset's digits") << "SS" << 7 << 120 << "007";
        QTest::newRow("SS cut to the preset's digits") << "SS" << 1234 << 99 << "34";
        QTest::newRow("SS with preset 0") << "SS" << 7 << 0 << "";
        QTest::newRow("SS with 5 digits") << "SS" << 65535 << 65535 << "65535";
        // clang-format on
    }
    void preview()
    {
        QFETCH(QString, format);
        QFETCH(int, count);
        QFETCH(int, preset);
        QFETCH(QString, text);
        writeRun();
        const QImage image = uitimer_Paint(runRecord(format, uint16_t(count), uint16_t(preset)));
        if (text.isEmpty()) {
            QVERIFY(image.isNull());
            return;
        }
        QCOMPARE(image.size(), QSize(columns(text).size(), 20));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown(image), columns(text));
    }

    void previewFallbacks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        // A missing first picture or an unusable format gives a blank picture in the timer's own
        // 120 x 40. When the run itself cannot supply ten digits, the blank picture is 20 x 20
        // instead.
        QTest::newRow("first picture not in the folder") << "0030_t.png" << "0040_t.png" << "MM:SS" << QSize(120, 40);
        QTest::newRow("name outside the folder") << "../Icon/0010_t.png" << "0020_t.png" << "MM:SS" << QSize(120, 40);
        QTest::newRow("NULL") << "0010_t.png" << "0020_t.png" << "NULL" << QSize(120, 40);
        QTest::newRow("unknown format") << "0010_t.png" << "0020_t.png" << "mm:ss" << QSize(120, 40);
        QTest::newRow("fewer than ten digits") << "0010_t.png" << "0015_t.png" << "MM:SS" << QSize(20, 20);
        QTest::newRow("last without a number") << "0010_t.png" << "last.png" << "MM:SS" << QSize(20, 20);
        // clang-format on
    }
    void previewFallbacks()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, format);
        QFETCH(QSize, size);
        // The run stops at 0015_t.png. In the rows that name 0010_t.png the first picture does
        // exist, so their blank result comes from the last name or from the format.
        writeRun(5);
        UitimerRecord r = runRecord(format, 3725);
        r.firstIcon = first;
        r.lastIcon = last;
        const QImage image = uitimer_Paint(r);
        QCOMPARE(image.size(), size);
        QVERIFY(isWhollyTransparent(image));
    }

    // The digits are the pictures after the first by listing place, not by
    // number; places past the listing draw nothing and take no room.
    void picturesByPlace()
    {
        writeRun(9);
        // Sorted after 0012_t.png: it stands at place 3.
        fixture->writePicture("0012_x.png", 10, 20, placeColour(7));
        // Place 3 is 0012_x.png (drawn in 7's colour), the colon's place 10 is 0019_t.png.
        const QImage image = uitimer_Paint(runRecord("MM:SS", 3 * 60 + 38));
        QCOMPARE(image.width(), 50);
        // 218 seconds are 03:38. Digit 0 is place 0; both 3s are place 3, in colour 7; the colon
        // is place 10, 0019_t.png in colour 9 and 10 wide; digit 8 is place 8, 0017_t.png in
        // colour 7. That reads 07977 and takes five times 10 columns.
        QCOMPARE(shown(image), columns("07977"));
        // A run that ends before the colon: no colon, no room for it.
        QFile::remove(projectDir + "Icon/0019_t.png");
        QFile::remove(projectDir + "Icon/0012_x.png");
        // Nine pictures remain, places 0 to 8, which is enough for 0, 3 and 8. lastIcon still says
        // 0020_t.png, so the run counts as long enough by its names even though the files are
        // fewer.
        const QImage cut = uitimer_Paint(runRecord("MM:SS", 3 * 60 + 38));
        QCOMPARE(cut.width(), 40);
        QCOMPARE(shown(cut), columns("0338"));
    }

    void loaderRefusesPaths()
    {
        writeRun();
        // The picture exists, so the two refusals that follow are caused by the path in the name:
        // even one that leads to the same file gives a null image.
        QCOMPARE(uitimer_LoadIconImage("0013_t.png").size(), QSize(10, 20));
        QVERIFY(uitimer_LoadIconImage("../Icon/0013_t.png").isNull());
        QVERIFY(uitimer_LoadIconImage(projectDir + "Icon/0013_t.png").isNull());
        QVERIFY(uitimer_LoadIconImage("0099_none.png").isNull());
    }

    // --- Record ---------------------------------------------------------------------

    void newTimerRecord()
    {
        int count = 0;
        // 0xEE marks bytes nobody has written, so counting it afterwards shows how much of the
        // image was touched.
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(newLine, &count);
        QCOMPARE(count, 53);
        // In the record the low byte comes first. Byte 4, 0x30, is the number of bytes behind it:
        // 53 - 5 = 48. Then come the three addresses, X 0x64, Y 0x32, the icon number, the format,
        // the count mode, the two switches and, from byte 21, eight pairs of four bytes.
        QCOMPARE(hexOf(flash), "10 00 FF FF 30 10 00 11 00 12 00 64 00 32 00 FF FF 03 01 00 00 "
                                   + QString("FF FF FF FF ").repeated(8).trimmed());
        // The three start values, high byte first; no block.
        QCOMPARE(hexOf(variableImage.mid(0x20, 6)), QString("00 78 00 00 00 01"));
        QCOMPARE(variableImage.count(char(0xEE)), variableImage.size() - 6);
        QCOMPARE(compileErrorLog, QString());
    }

    void recordBytes_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // Just "+" counts up; any other text gives 0. Formats and switches are matched exactly,
        // letter case included, so "hh:mm" and "enable" give 0 too.
        QTest::newRow("count down") << int(CountMode) << "-" << 18 << "00";
        QTest::newRow("count mode other") << int(CountMode) << "plus" << 18 << "00";
        QTest::newRow("SS") << int(DisplayFormat) << "SS" << 17 << "04";
        QTest::newRow("HH:MM:SS") << int(DisplayFormat) << "HH:MM:SS" << 17 << "01";
        QTest::newRow("hh:mm") << int(DisplayFormat) << "hh:mm" << 17 << "00";
        // The icon number is taken from a name with four leading digits: 0012 gives 0x000C, while
        // 12 gives 0xFFFF as if no picture were set.
        QTest::newRow("12_a.png") << int(FirstIcon) << "12_a.png" << 15 << "FF FF";
        QTest::newRow("0012_a.png") << int(FirstIcon) << "0012_a.png" << 15 << "0C 00";
        QTest::newRow("global Enable") << int(GlobalCounting) << "Enable" << 19 << "01";
        QTest::newRow("global enable") << int(GlobalCounting) << "enable" << 19 << "00";
        QTest::newRow("report Enable") << int(ReportToHost) << "Enable" << 20 << "01";
        QTest::newRow("pair 0") << int(FirstPair) << "0x7000" << 21 << "00 70 FF FF";
        // Pair i starts at byte 21 + 4i, so pair 7 is at 49, with its value in the last two bytes.
        QTest::newRow("pair 7 value") << int(FirstPair + 15) << "0x1234" << 49 << "FF FF 34 12";
        // clang-format on
    }
    void recordBytes()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray flash = recordOf(lineWith({{field, text}}));
        // Two hex digits and a space make three characters a byte, without a space at the end: 11
        // characters are (11 + 1) / 3 = 4 bytes.
        QCOMPARE(hexOf(flash.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    void corner()
    {
        screenRotation = 2;
        rotatePanelWidth = 800;
        rotatePanelHeight = 480;
        const QByteArray flash = recordOf(newLine);
        const uint8_t *b = reinterpret_cast<const uint8_t *>(flash.constData());
        // At rotation 2 the corner is counted from the opposite edges: 800 - 100 = 700 and 480 -
        // 50 = 430. The timer's width and height do not enter into it.
        QCOMPARE(int(getLE16(b + 11)), 700);
        QCOMPARE(int(getLE16(b + 13)), 430);
        screenRotation = 0;
    }

    void parameterBlock()
    {
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x0100"}}));
        // Addresses count words, so 0x0100 starts at byte 0x200. The block repeats the record from
        // its length byte on: that byte and the 48 after it. The byte behind the block must still
        // be 0xEE.
        QCOMPARE(variableImage.mid(0x200, 49), flash.mid(4, 49));
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(48));
        QCOMPARE(uint8_t(variableImage.at(0x200 + 49)), uint8_t(0xEE));
        QCOMPARE(compileErrorLog, QString());
    }

    void parameterBlockPastTheImage()
    {
        variableImage.fill(char(0xEE));
        int count = 0;
        // 0x7FF0 is byte 65504, and 65504 + 49 = 65553 passes the end at 65536. The block is left
        // out as a whole and reported, yet the record is complete and the six bytes of start
        // values are still stored.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x7FF0"}}), &count);
        QCOMPARE(count, 53);
        QCOMPARE(flash.size(), 53);
        QCOMPARE(compileErrorLog, QString("uitimer_0: UITimer parameterAddr + datas are more than Max value\n"));
        QCOMPARE(variableImage.count(char(0xEE)), variableImage.size() - 6);
    }

    // Each start value only where its word lies inside the image; nothing is said.
    void startValuesInsideTheImage_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stored");
        // 0x7FFF is bytes 65534 and 65535, the last word of the full image. In the smaller one,
        // 0x6000 would begin at 49152, exactly the first byte outside, and 0x5FFF is the last that
        // fits.
        QTest::newRow("last word") << 65536 << "0x7FFF" << true;
        QTest::newRow("none") << 65536 << "0xFFFF" << false;
        QTest::newRow("Modbus image") << 49152 << "0x6000" << false;
        QTest::newRow("Modbus image, last word") << 49152 << "0x5FFF" << true;
        // clang-format on
    }
    void startValuesInsideTheImage()
    {
        QFETCH(int, size);
        QFETCH(QString, address);
        QFETCH(bool, stored);
        variableImage.fill(char(0xEE));
        variableImageSize = size;
        recordOf(lineWith({{PresetAddr, address}, {PresetValue, "258"}}));
        const int at = 2 * int(hexTextToInt(address));
        // 258 is 0x0102, two different bytes, so a swapped order would be noticed. The length is
        // checked first because some addresses lie beyond the image.
        QCOMPARE(at + 1 < variableImage.size() && variableImage.mid(at, 2) == QByteArray("\x01\x02", 2), stored);
        QCOMPARE(compileErrorLog, QString());
        variableImageSize = variableImageBytes;
    }

    // --- Roles and exports -----------------------------------------------------------

    void roles()
    {
        const KindFunctions &f = *uitimerKind.functions;
        const QString line = lineWith({{ParameterAddr, "0x0200"}, {FirstIcon, "0010_t.png"}, {LastIcon, "0020_t.png"}});
        // The block touches 25 words.
        QCOMPARE(nextFreeAddress(f.addressSpans(line)).address, 0x0219u);
        QCOMPARE(nextFreeAddress(f.addressSpans(lineWith({{ControlAddr, "0x0300"}}))).address, 0x0301u);
        const PictureUse use = f.pictureUse(line);
        QVERIFY(use.hasRange);
        QCOMPARE(use.firstIcon, QString("0010_t.png"));
        QCOMPARE(int(use.messages), int(IconMessageRow::Rtc));
        // The paste hands out the count address first.
        uitimerEditRecord = uitimer_FromCfgLine(newLine);
        QCOMPARE(f.pasteAddressWords(), 3);
        f.assignPasteAddresses(0x0100);
        // uitimer_New gives the first address to the preset, so a pasted timer has count and
        // preset the other way round.
        QCOMPARE(uitimerEditRecord.countAddr, uint16_t(0x0100));
        QCOMPARE(uitimerEditRecord.presetAddr, uint16_t(0x0101));
        QCOMPARE(uitimerEditRecord.controlAddr, uint16_t(0x0102));
        QVERIFY(!f.headerDefine);
        QVERIFY(!f.vicePageRecord);
    }

    void variableListRow()
    {
        QStringList display, touch;
        uitimer_VariableListRows(2, lineWith({{ParameterAddr, "0x0200"}}), display, touch);
        // The count address comes first, then the parameter address, the preset and the control.
        // The 48 is the block's length without its length byte; the three values take 2 each.
        QCOMPARE(display, QStringList{"2,uitimer_0,uitimer_0,0x0011,2,0x0200,48,0x0010,2,0x0012,2\n"});
        QVERIFY(touch.isEmpty());
    }

    void serialCommandRows()
    {
        // The count 40000 has to come out unsigned, and the calls name the widget uitimer_0
        // although the timer is called Oven.
        const SerialCommandCalls calls = uitimerKind.functions->serialCommandRows(
            2, lineWith({{PresetValue, "30"}, {CountValue, "40000"}, {Name, "Oven"}}));
        QCOMPARE(calls.size(), 3);
        QStringList got;
        for (const SerialCommandCall &c : calls)
            got << QStringList{c.page,
                               c.name,
                               c.widgetName,
                               c.addr,
                               c.value,
                               QString::number(c.valueKind),
                               QString::number(c.typeIndex)}
                       .join(' ');
        QCOMPARE(got,
                 QStringList({"Page2 preset_Addr uitimer_0 0010 30 1 1", "Page2 calc_Addr uitimer_0 0011 40000 1 1",
                              "Page2 ctrl_Addr uitimer_0 0012 1 1 1"}));
    }

    void varControlLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("pairs"); // "index=address/value ..."
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none") << "" << "0xFFFF,0xFFFF," << QStringList();
        QTest::newRow("pair 0") << "0=0x0100/0x0001" << "0x0100,0x0001," << QStringList({"0x0100,", "0x0001,"});
        // The one pair wherever it stands.
        QTest::newRow("pair 3 alone") << "3=0x7000/0x0002" << "0x7000,0x0002," << QStringList({"0x7000,", "0x0002,"});
        // With more than one pair set, the line carries a single write that refers to the list:
        // address 0x7014 and the list's number, 4. The pairs themselves go to the list in order,
        // and unset ones are skipped.
        QTest::newRow("pairs 0 and 3") << "0=0x0100/0x0001 3=0x7000/0x0002" << "0x7014,0x0004,"
                                       << QStringList({"0x0100,", "0x0001,", "0x7000,", "0x0002,"});
        // clang-format on
    }
    void varControlLine()
    {
        QFETCH(QString, pairs);
        QFETCH(QString, writes);
        QFETCH(QStringList, listed);
        QMap<int, QString> fields;
        for (const QString &p : pairs.split(' ', Qt::SkipEmptyParts)) {
            const int i = p.section('=', 0, 0).toInt();
            // "3=0x7000/0x0002" puts the address into field 19 + 6 = 25 and the value into field
            // 26.
            fields[FirstPair + 2 * i] = p.section('=', 1).section('/', 0, 0);
            fields[FirstPair + 2 * i + 1] = p.section('=', 1).section('/', 1);
        }
        variableControlListNumber = 4;
        const UitimerRecord r = uitimer_FromCfgLine(lineWith(fields));
        QCOMPARE(uitimer_ListWriteAddrs(r), listed);
        // The search text ends in a comma, so it finds the name field and not the uitimer_0: at
        // the start. The head runs through that comma, after which one pair and the lock replace
        // the eight pairs.
        const QString head = newLine.left(newLine.indexOf("uitimer_0,") + 10);
        QCOMPARE(uitimer_VarControlLine(r), head + writes + "1;");
        variableControlListNumber = 1;
    }
};

// QTEST_MAIN creates the application before the test object, which the QLabel member needs. The
// .moc include has to stay because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUitimer)
#include "tst_uitimer.moc"
