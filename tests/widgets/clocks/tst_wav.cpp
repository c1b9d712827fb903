// The wav kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/clocks/wav.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// Checks the sound widget along its whole path: a text line is read into a record, shown in the
// parameter table, read back and turned into flash bytes. Reader and record tests change fields of
// one worked line and compare what comes out, so a field that moves by accident shows up too. New,
// Restore and the table read-back work on shared globals, chiefly wavEditRecord and wavWidgets, so
// each test starts with a new KindFixture and an empty edit record. The read-back updates
// wavEditRecord in place, so its tests load that record before they fill the table.
const QString newWavLine = "wav_0:0xFFFF,10,20,100,40,,Disable,wav_0,1;";
// The worked example: widget 2 at 40,60, 120 x 30, sound 0005.bin in a loop.
const QString exampleLine = "wav_2:0xFFFF,40,60,120,30,0005.bin,Enable,wav_2,1;";

// Field numbers of the line.
enum Field { ParameterAddr = 1, X = 2, W = 4, WavID = 6, Repeat = 7, Name = 8, Lock = 9 };

// The keys are Field numbers. Fields not named keep the values of the worked line.
QString lineWith(const QMap<int, QString> &fields, const QString &line = exampleLine)
{
    return lineWithFields(line, fields);
}

// Returns the bytes wav_FlashRecord wrote and, if count is given, the length it reported, so that
// a test can hold one against the other.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = wav_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

} // namespace

// Qt Test runs the private slots in their declared order, with init and cleanup around each test
// and each data row. A slot ending in _data runs before init, so its rows must not use the
// fixture.
class TestWav : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // Destroys an old fixture before the next is built. The assignment alone would build the
        // new one first, and the old one's destructor would then run after the new set-up.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        wavEditRecord = WavRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // A failed QCOMPARE leaves the test at once, so the globals changed by olderEdition and
        // cellEditors are put back here, which runs after a failure too.
        edition = Edition::Plantor;
        chipPosition = 0;
    }

    // --- New, Restore ----------------------------------------------------------

    void newWav()
    {
        QCOMPARE(wav_New(fixture->canvas()), 1);
        QCOMPARE(wav_ToCfgLine(wavEditRecord), newWavLine);
        QCOMPARE(wavWidgets[0]->text(), QString("wav_0"));
        // A sound takes no variable address, so the counter for the next widget stays where it
        // was.
        QCOMPARE(nextWriteAddress, 0u);
        QCOMPARE(wav_New(fixture->canvas()), 1);
        QCOMPARE(wavEditRecord.objectName, QString("wav_1"));
    }

    void fullTable()
    {
        // Fills slots 0 to 31. After that wav_FreeSlot gives -1 and wav_New gives 0.
        for (int i = 0; i < wavCapacity; ++i) QCOMPARE(wav_New(fixture->canvas()), 1);
        QCOMPARE(wavEditRecord.objectName, QString("wav_31"));
        QCOMPARE(wav_FreeSlot(), -1);
        QCOMPARE(wav_New(fixture->canvas()), 0);
        // The refused call must leave the edit record on the last widget made.
        QCOMPARE(wavEditRecord.objectName, QString("wav_31"));
    }

    void restore()
    {
        // Index 32 is the first past the table. Restore reports it as text, while an empty string
        // means success, as for index 31 below.
        QCOMPARE(wav_Restore("wav_32:0xFFFF,1,2,3,4,,Disable,Door,1;", fixture->canvas()),
                 QString("Error edit index:32"));
        QCOMPARE(wav_Restore("wav_31:0xFFFF,1,2,30,40,,Disable,Door,1;", fixture->canvas()), QString());
        QCOMPARE(wavWidgets[31]->text(), QString("Door"));
        QCOMPARE(wavWidgets[31]->geometry(), QRect(1, 2, 30, 40));
        QVERIFY(wavWidgets[31]->pixmap(Qt::ReturnByValue).isNull());
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // Only the exact words "true" and "false" are translated. Other spellings pass through
        // unchanged, which matters to the record, where just "Enable" sets the loop bit.
        QTest::newRow("true") << int(Repeat) << "true" << "Enable";
        QTest::newRow("false") << int(Repeat) << "false" << "Disable";
        QTest::newRow("lower-case enable") << int(Repeat) << "enable" << "enable";
        QTest::newRow("TRUE") << int(Repeat) << "TRUE" << "TRUE";
        // An empty address becomes 0xFFFF, but a text without the 0x prefix reads as 0.
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("hex without 0x") << int(ParameterAddr) << "FFFF" << "0x0000";
        QTest::newRow("parameterAddr kept") << int(ParameterAddr) << "0x0200" << "0x0200";
        // Numbers are read from their digits alone, so a sign or a letter in between is dropped.
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("digits only") << int(X) << "12a3" << "123";
        // An empty name falls back to the widget's id from the head of the line.
        QTest::newRow("empty name") << int(Name) << "" << "wav_2";
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("locked") << int(Lock) << "2" << "2";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Compares the whole line, so the fields around the changed one must survive the round
        // trip too.
        QCOMPARE(wav_ToCfgLine(wav_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    void shortLine()
    {
        // This line stops at the name, without a lock or a closing semicolon. The lock then reads
        // as 1.
        const WavRecord r = wav_FromCfgLine("wav_4:0xFFFF,1,2,3,4,0001.bin,true,Door");
        QCOMPARE(r.slot, uint16_t(4));
        QCOMPARE(r.repeat, QString("Enable"));
        QCOMPARE(r.name, QString("Door"));
        QCOMPARE(r.lock, uint16_t(1));
    }

    // The older edition's line ends with the name.
    void olderEdition()
    {
        // The edition decides how the line is written as well, so it is set before the first call
        // and no lock field may appear in the output.
        edition = Edition::Tervain;
        const WavRecord r = wav_FromCfgLine("wav_2:0xFFFF,40,60,120,30,0005.bin,Enable,wav_2;");
        QCOMPARE(r.wavID, QString("0005.bin"));
        QCOMPARE(wav_ToCfgLine(r), QString("wav_2:0xFFFF,40,60,120,30,0005.bin,Enable,wav_2;"));
        QCOMPARE(hexOf(recordOf(wav_ToCfgLine(r))), QString("0A 00 FF FF 02 06 80"));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        wav_FillParaTable(wav_FromCfgLine(exampleLine));
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name", "X", "Y", "W", "H", "wavID", "repeat"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"wav_2", "40", "60", "120", "30", "0005.bin", "Enable"}));
        languageIndex = 1;
        wav_FillParaTable(wav_FromCfgLine(exampleLine));
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({QString::fromUtf8("控件名称"), QString::fromUtf8("X坐标"), QString::fromUtf8("Y坐标"),
                              QString::fromUtf8("宽度"), QString::fromUtf8("高度"), QString::fromUtf8("音频ID"),
                              QString::fromUtf8("循环使能")}));
        languageIndex = 0;
    }

    // Whatever the line carried, the read-back writes no parameter address;
    // "true" typed reads as "Enable".
    void readBack()
    {
        wavEditRecord = wav_FromCfgLine(lineWith({{ParameterAddr, "0x0200"}}));
        wav_FillParaTable(wavEditRecord);
        // Rows count from 0: 1 is X, 5 the sound, 6 the repeat. The typed -7 loses its sign, as in
        // the reader.
        setParaCell(6, "true");
        setParaCell(5, "0007_bell.bin");
        setParaCell(1, "-7");
        wav_FromParaTable(*paraModel);
        QCOMPARE(wav_ToCfgLine(wavEditRecord), QString("wav_2:0xFFFF,7,60,120,30,0007_bell.bin,Enable,wav_2,1;"));
    }

    void lockedKeepsItsGeometry()
    {
        // The table has no lock row, so the read-back can learn of the lock only from the record
        // loaded here. With lock 2 the typed X of 300 is ignored, while name and repeat are still
        // taken.
        wavEditRecord = wav_FromCfgLine(lineWith({{Lock, "2"}}));
        wav_FillParaTable(wavEditRecord);
        setParaCell(1, "300");
        setParaCell(0, "Bell");
        setParaCell(6, "Disable");
        wav_FromParaTable(*paraModel);
        QCOMPARE(wav_ToCfgLine(wavEditRecord), QString("wav_2:0xFFFF,40,60,120,30,0005.bin,Disable,Bell,2;"));
    }

    // Wider than the 800-pixel page: cut to it, at X 0.
    void keptOnThePage()
    {
        wavEditRecord = wav_FromCfgLine(exampleLine);
        wav_FillParaTable(wavEditRecord);
        setParaCell(3, "900");
        wav_FromParaTable(*paraModel);
        QCOMPARE(wavEditRecord.W, int16_t(800));
        QCOMPARE(wavEditRecord.X, int16_t(0));
    }

    // The sound row picks a file of WavBin: a bin, or an mp3 on chip
    // position 5, asked at the double-click; repeat offers Enable, Disable.
    void cellEditors()
    {
        wavEditRecord = wav_FromCfgLine(exampleLine);
        const auto editorOf = wavKind.functions->cellEditor;
        const CellEditorSpec *file = editorOf(5);
        QVERIFY(file);
        QCOMPARE(int(file->editor), int(CellEditor::NumberedImage));
        QCOMPARE(QString(file->folder), QString("WavBin"));
        QCOMPARE(QString(file->title), QString("Select a Wav"));
        QCOMPARE(QString(file->filter), QString("file(*.bin)"));
        QCOMPARE(QString(file->switchedFilter), QString("file(*mp3)"));
        // The same spec is asked before and after the change, so the filter choice must be worked
        // out at each call and not stored with the spec.
        QVERIFY(!file->filterSwitched());
        chipPosition = 5;
        QVERIFY(file->filterSwitched());
        QCOMPARE(int(editorOf(6)->menu), int(OptionMenu::EnableDisable));
        for (int row : {0, 1, 2, 3, 4, 7}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Record ---------------------------------------------------------------------

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("bytes");
        // The last two bytes are one little-endian word: the sound number plus 1, with 0x8000
        // added for a loop. Sound 5 gives 6, so 0x8006 is stored as 06 80.
        QTest::newRow("the example") << exampleLine << "0A 00 FF FF 02 06 80";
        QTest::newRow("once") << lineWith({{Repeat, "Disable"}}) << "0A 00 FF FF 02 06 00";
        QTest::newRow("lower-case enable") << lineWith({{Repeat, "enable"}}) << "0A 00 FF FF 02 06 00";
        QTest::newRow("true") << lineWith({{Repeat, "true"}}) << "0A 00 FF FF 02 06 80";
        // The name must start with exactly four digits to give a number. Otherwise the number part
        // is 0, which is why real sounds are stored one higher.
        QTest::newRow("five digits") << lineWith({{WavID, "12345.bin"}}) << "0A 00 FF FF 02 00 80";
        QTest::newRow("no digits") << lineWith({{WavID, "bell.bin"}, {Repeat, "Disable"}}) << "0A 00 FF FF 02 00 00";
        QTest::newRow("no sound") << lineWith({{WavID, ""}}) << "0A 00 FF FF 02 00 80";
        QTest::newRow("sound 0") << lineWith({{WavID, "0000_a.bin"}}) << "0A 00 FF FF 02 01 80";
        // 9999 + 1 is 0x2710. With the loop bit it becomes 0xA710, so the largest number still
        // leaves that bit free.
        QTest::newRow("sound 9999") << lineWith({{WavID, "9999_z.bin"}}) << "0A 00 FF FF 02 10 A7";
        QTest::newRow("parameterAddr passed on") << lineWith({{ParameterAddr, "0x0200"}}) << "0A 00 00 02 02 06 80";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(QString, bytes);
        // A fill other than zero makes a stray write of zeros visible. The image must stay
        // untouched even in the row whose parameterAddr is 0x0200.
        variableImage.fill(char(0xEE));
        const QByteArray before = variableImage;
        int count = 0;
        QCOMPARE(hexOf(recordOf(line, &count)), bytes);
        QCOMPARE(count, 7);
        QCOMPARE(variableImage, before);
        QCOMPARE(compileErrorLog, QString());
    }

    // --- Exports ---------------------------------------------------------------------

    void exports()
    {
        QStringList display, touch;
        wav_VariableListRows(2, lineWith({{Name, "Door"}, {ParameterAddr, "0x0120"}}), display, touch);
        // The leading 2 is the first argument, not the slot. The two blank columns stay empty
        // because a sound's line has no write address.
        QCOMPARE(display, QStringList{"2,wav_2,Door, , ,0x0120,2\n"});
        QVERIFY(touch.isEmpty());
        const KindFunctions &f = *wavKind.functions;
        QVERIFY(!f.serialCommandRows);
        QVERIFY(!f.headerDefine);
        QVERIFY(!f.varControlLine);
        QVERIFY(missingRoles(wavKind).isEmpty());
    }
};

// QTEST_MAIN supplies main. The moc file is included below because the Q_OBJECT class is declared
// in this source file, not in a header.
QTEST_MAIN(TestWav)
#include "tst_wav.moc"
