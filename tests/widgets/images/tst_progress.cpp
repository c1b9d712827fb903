// The progress bar's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/images/progress.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// Turns configuration lines into progress bars and checks what comes out: the parsed record, the
// flash bytes, the pictures, the parameter table and the export rows. A case takes newLine,
// changes fields with lineWith and reads the text into a ProgressRecord with progress_FromCfgLine.
// The code under test works on globals such as progressEditRecord, variableImage and
// screenRotation, so init builds a new KindFixture before each case and data row. Pictures have to
// be written before the call that reads their size or pixels.
const QString newLine = "progress_0:0xFFFF,0x0000,10,20,100,20,0,0,L_to_R,,0,100,0,,progress_0,1;";

// Field numbers of the line (1-based).
enum Field {
    // The numbers 1 to 14 are also the rows of the parameter table, as tableRows shows: row 11 is
    // minValue, like field 11. The table puts the name in row 0 and has no row for Lock.
    ParameterAddr = 1,
    WriteAddr = 2,
    X = 3,
    Y = 4,
    W = 5,
    H = 6,
    BarX = 7,
    BarY = 8,
    Direction = 9,
    BarIcon = 10,
    MinValue = 11,
    MaxValue = 12,
    DefaultValue = 13,
    Background = 14,
    Name = 15,
    Lock = 16,
};

// Fields left out of the map keep newLine's text, so a row that sets only DefaultValue to 500
// still has the limits 0 and 100.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// Runs the flash writer over one line and returns the bytes it wrote. The same call fills
// variableImage and compileErrorLog, which recordBytes and limits look at afterwards.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    return writtenRecord(progress_FlashRecord, line, count);
}

const QRgb barColour = 0xFFCC2211;
const QRgb backgroundColour = 0xFF1122CC;

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // The old fixture goes first: assigning the new one directly would construct it while the
        // old one still existed, and the old destructor would run after the new setup.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(10, 20, 100, 20);
        progressEditRecord = ProgressRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- New and the line ------------------------------------------------------

    void newBar()
    {
        // progress_New leaves the new bar in progressEditRecord. The bar takes write address
        // 0x0000, as newLine shows, and nextWriteAddress moves on by one to 1.
        QCOMPARE(progress_New(fixture->canvas()), 1);
        QCOMPARE(progress_ToCfgLine(progressEditRecord), newLine);
        QCOMPARE(nextWriteAddress, 1u);
        QVERIFY(progressWidgets[0]);
    }

    void thirtyThirdRefused()
    {
        // Names count from 0, so the last of the 32 slots is progress_31. With the slots full,
        // progress_New answers 0 and progress_FreeSlot answers -1 instead of an index.
        for (int i = 0; i < progressCapacity; ++i) QCOMPARE(progress_New(fixture->canvas()), 1);
        QCOMPARE(progressEditRecord.objectName, QString("progress_31"));
        QCOMPARE(progress_New(fixture->canvas()), 0);
        QCOMPARE(progress_FreeSlot(), -1);
    }

    void reader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        // clang-format off
        QTest::newRow("new") << newLine << 0 << 100 << 0;
        QTest::newRow("min above max swaps") << lineWith({{MinValue, "50"}, {MaxValue, "10"}, {DefaultValue, "20"}}) << 10 << 50 << 20;
        QTest::newRow("start above max") << lineWith({{DefaultValue, "500"}}) << 0 << 100 << 100;
        QTest::newRow("start below min") << lineWith({{DefaultValue, "-5"}}) << 0 << 100 << 0;
        QTest::newRow("negative min kept") << lineWith({{MinValue, "-12"}}) << -12 << 100 << 0;
        QTest::newRow("empty max") << lineWith({{MaxValue, ""}}) << 0 << 100 << 0;
        // The line stops after field 12. The closing semicolon is not part of the number 40, and
        // the absent start value becomes 0, which lies within -5 to 40.
        QTest::newRow("max before ;") << "progress_0:0xFFFF,0x0000,10,20,100,20,0,0,L_to_R,,-5,40;" << -5 << 40 << 0;
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        const ProgressRecord r = progress_FromCfgLine(line);
        QTEST(int(r.minValue), "min");
        QTEST(int(r.maxValue), "max");
        QTEST(int(r.defaultValue), "start");
    }

    void readerDefaults()
    {
        // The reader replaces each of these four: an empty address becomes 0xFFFF, X loses its
        // sign and becomes 12, an empty name takes the object's name, and lock 0 becomes 1.
        const ProgressRecord r =
            progress_FromCfgLine(lineWith({{ParameterAddr, ""}, {X, "-12"}, {Name, ""}, {Lock, "0"}}));
        QCOMPARE(r.parameterAddr, uint16_t(0xFFFF));
        QCOMPARE(r.X, int16_t(12));
        QCOMPARE(r.name, QString("progress_0"));
        QCOMPARE(r.lock, uint16_t(1));
    }

    // --- Flash record ------------------------------------------------------------

    void recordBytes()
    {
        fixture->writePicture("0012_bar.png", 80, 10);
        const QString line = lineWith({{ParameterAddr, "0x0100"},
                                       {WriteAddr, "0x0040"},
                                       {X, "12"},
                                       {Y, "34"},
                                       {W, "200"},
                                       {H, "40"},
                                       {BarX, "10"},
                                       {BarY, "5"},
                                       {Direction, "U_to_D"},
                                       {BarIcon, "0012_bar.png"},
                                       {MinValue, "-50"},
                                       {MaxValue, "50"},
                                       {DefaultValue, "25"},
                                       {Background, "0003_bg.png"}});
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        QCOMPARE(count, 24);
        // Words are stored low byte first. Byte 4 is the block length 0x13 = 19, then the block
        // follows: write address 0x0040, bar place 12 + 10 = 22 and 34 + 5 = 39, bar picture 12,
        // direction 2, maximum 50 before minimum -50 (ce ff), the widget's 12 and 34, and
        // background picture 3.
        QCOMPARE(record.toHex(' '),
                 QByteArray("0b 00 00 01 13 40 00 16 00 27 00 0c 00 02 32 00 ce ff 0c 00 22 00 03 00"));
        QCOMPARE(variableImageWord(0x40), uint16_t(25));
        // Addresses count words, so parameter address 0x0100 is byte 0x200. The length byte comes
        // first there and the 19 bytes of the block follow; the byte after them must stay 0, or
        // the block has run past its end.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(19));
        QCOMPARE(variableImage.mid(0x201, 19), record.mid(5, 19));
        QCOMPARE(uint8_t(variableImage.at(0x201 + 19)), uint8_t(0));
        QVERIFY(compileErrorLog.isEmpty());
    }

    // The direction code on the turned screen.
    void direction_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("code");
        QTest::newRow("L_to_R") << "L_to_R" << 0 << 0;
        QTest::newRow("D_to_U") << "D_to_U" << 0 << 3;
        QTest::newRow("unknown word") << "up" << 0 << 0;
        // One turn moves the code along the cycle 0, 2, 1, 3 and back to 0: U_to_D (2) becomes 1
        // after one turn, and D_to_U (3) passes 0 and 2 to reach 1 after three.
        QTest::newRow("U_to_D turned once") << "U_to_D" << 1 << 1;
        QTest::newRow("L_to_R turned once") << "L_to_R" << 1 << 2;
        QTest::newRow("R_to_L turned twice") << "R_to_L" << 2 << 0;
        QTest::newRow("D_to_U turned thrice") << "D_to_U" << 3 << 1;
    }
    void direction()
    {
        QFETCH(QString, direction);
        QFETCH(int, rotation);
        screenRotation = uint8_t(rotation);
        const QByteArray record = recordOf(lineWith({{Direction, direction}}));
        // Byte 13 holds the direction code. The rotation is applied while the record is written,
        // so screenRotation has to be set before recordOf.
        QTEST(int(uint8_t(record.at(13))), "code");
    }

    // Positions only, turned with the bar's own size; without its picture the
    // bar counts 20 x 20.
    void turnedPositions_data()
    {
        QTest::addColumn<QString>("barIcon");
        QTest::addColumn<int>("barX");
        // The bar starts at 10 + 10 = 20. Half a turn measures from the other edge and takes off
        // the bar's width: 800 - 20 - 80 = 700 with the picture, 760 with the assumed width of 20.
        QTest::newRow("bar 80 x 10") << "0012_bar.png" << 800 - 20 - 80;
        QTest::newRow("missing bar") << "0013_none.png" << 800 - 20 - 20;
    }
    void turnedPositions()
    {
        QFETCH(QString, barIcon);
        fixture->writePicture("0012_bar.png", 80, 10);
        screenRotation = 2;
        const QByteArray record = recordOf(lineWith({{BarIcon, barIcon}, {BarX, "10"}, {BarY, "0"}}));
        const auto *p = reinterpret_cast<const uint8_t *>(record.constData());
        // Byte 7 holds the bar's X, bytes 18 and 20 the widget's X and Y. Those two turn with W
        // and H, giving 690 and 440, whatever the bar's picture is.
        QTEST(int(getLE16(p + 7)), "barX");
        QCOMPARE(int(getLE16(p + 18)), 800 - 10 - 100);
        QCOMPARE(int(getLE16(p + 20)), 480 - 20 - 20);
    }

    void limits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<QString>("log");
        const QString noBlock = "progress_0: Progress parameterAddr + datas are more than Max value\n";
        // With write address 0xFFFF the start value 5 is written nowhere and nothing is logged;
        // the count of zero bytes in limits shows it.
        QTest::newRow("writeAddr 0xFFFF")
            << lineWith({{WriteAddr, "0xFFFF"}, {DefaultValue, "5"}}) << 65536 << QString();
        // 0x6000 words are 49152 bytes, so the address begins exactly at the end of the smaller
        // image and is refused.
        QTest::newRow("writeAddr past the Modbus image")
            << lineWith({{WriteAddr, "0x6000"}}) << 49152 << "progress_0: write address is more than Max value\n";
        // 2 x 0x7FF6 + 19 = 65535: the block's last byte still fits.
        QTest::newRow("block to the end") << lineWith({{ParameterAddr, "0x7FF6"}}) << 65536 << QString();
        // One word further the block would end at 2 x 0x7FF7 + 19 = 65537, past the last byte
        // 65535, so no part of it is written.
        QTest::newRow("block past the end") << lineWith({{ParameterAddr, "0x7FF7"}}) << 65536 << noBlock;
    }
    void limits()
    {
        QFETCH(QString, line);
        QFETCH(int, imageSize);
        variableImageSize = imageSize;
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        // A refusal costs only the data in the variable image: the record itself still comes out
        // with its full 24 bytes.
        QCOMPARE(count, 24);
        QCOMPARE(record.size(), 24);
        QTEST(compileErrorLog, "log");
        // Only the block that fits is written; the start values here are 0 or refused.
        const bool block = QTest::currentDataTag() == QByteArray("block to the end");
        QCOMPARE(uint8_t(variableImage.at(2 * 0x7FF6)), uint8_t(block ? 19 : 0));
        if (!block) QCOMPARE(variableImage.count('\0'), variableImage.size());
    }

    // --- Pictures -----------------------------------------------------------------

    void preview_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("barAt");
        QTest::newRow("both") << true << true << QSize(200, 40) << QPoint(10, 10);
        // Without a background the picture takes the bar's size, and the offset of 10, 10 is
        // ignored: the bar starts at 0, 0.
        QTest::newRow("no background") << false << true << QSize(180, 20) << QPoint(0, 0);
        QTest::newRow("neither") << false << false << QSize(100, 20) << QPoint(-1, -1);
    }
    void preview()
    {
        QFETCH(bool, background);
        QFETCH(bool, bar);
        QFETCH(QPoint, barAt);
        fixture->writePicture("0001_bg.png", 200, 40, backgroundColour);
        fixture->writePicture("0002_bar.png", 180, 20, barColour);
        ProgressRecord r = progress_FromCfgLine(newLine);
        r.bar_X = 10;
        r.bar_Y = 10;
        r.defaultValue = 0; // the preview shows the full bar whatever the value
        if (background) r.background = "0001_bg.png";
        r.barIcon = bar ? "0002_bar.png" : "0009_gone.png";
        const QImage image = progress_Paint(r);
        QTEST(image.size(), "size");
        if (barAt.x() < 0) {
            QCOMPARE(image.pixel(50, 10), 0u);
            return;
        }
        QCOMPARE(image.pixel(barAt), barColour);
        // The bar's last pixel: 180 x 20 placed at 10, 10 ends at 189, 29. With a background, the
        // pixel at 9, 9 just outside the corner must keep the background's colour.
        QCOMPARE(image.pixel(barAt.x() + 179, barAt.y() + 19), barColour);
        if (background) QCOMPARE(image.pixel(barAt.x() - 1, barAt.y() - 1), backgroundColour);
    }

    void dialogPicture()
    {
        fixture->writePicture("0001_bg.png", 200, 40, backgroundColour);
        fixture->writePicture("0002_bar.png", 180, 20, barColour);
        ProgressRecord r = progress_FromCfgLine(lineWith({{BarIcon, "0002_bar.png"}, {Background, "0001_bg.png"}}));
        QImage image = progress_DialogPicture(r, projectDir);
        QCOMPARE(image.size(), QSize(200, 40));
        QCOMPARE(image.pixel(5, 5), backgroundColour); // no bar over it
        // A background name that leads out of its folder gives no picture; the dialog gets a
        // transparent one of W x H, 100 x 20, in its place.
        r.background = "../0001_bg.png";
        image = progress_DialogPicture(r, projectDir);
        QCOMPARE(image.size(), QSize(100, 20));
        QCOMPARE(image.pixel(5, 5), 0u);
    }

    // Only a named bar shows a picture; a background alone does not.
    void restore_data()
    {
        QTest::addColumn<QString>("barIcon");
        QTest::addColumn<bool>("picture");
        QTest::newRow("bar") << "0002_bar.png" << true;
        QTest::newRow("background only") << "" << false;
    }
    void restore()
    {
        QFETCH(QString, barIcon);
        QFETCH(bool, picture);
        fixture->writePicture("0001_bg.png", 200, 40);
        fixture->writePicture("0002_bar.png", 180, 20);
        const QString line = lineWith({{BarIcon, barIcon}, {Background, "0001_bg.png"}});
        // An empty string means success; on failure progress_Restore returns the message itself,
        // as for index 32 below, the first one past the last slot 31.
        QCOMPARE(progress_Restore(line, fixture->canvas()), QString());
        QLabel *label = progressWidgets[0].data();
        QVERIFY(label);
        QCOMPARE(!label->pixmap(Qt::ReturnByValue).isNull(), picture);
        QCOMPARE(label->size(), picture ? QSize(200, 40) : QSize(100, 20));
        QCOMPARE(progress_Restore("progress_32:;", fixture->canvas()), QString("Error Progress index:32"));
    }

    // --- Parameter table ---------------------------------------------------------

    void tableRows()
    {
        progress_FillParaTable(progress_FromCfgLine(lineWith({{MinValue, "-3"}, {BarIcon, "0002_b.png"}})));
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "parameterAddr", "writeAddr", "X", "Y", "W", "H", "bar_X", "bar_Y", "direction",
                              "barIcon", "minValue", "maxValue", "defaultValue", "background"}));
        QCOMPARE(paraCell(11), QString("-3"));
        QCOMPARE(paraCell(10), QString("0002_b.png"));
    }

    // The limits swapped and the start clamped by the read-back, and shown so.
    void readBack()
    {
        // The table is filled first and the three cells are changed after that.
        // progress_FromParaTable writes into progressEditRecord: 80 and 20 become the limits 20
        // and 80, and the start of 90 comes down to 80.
        progressEditRecord = progress_FromCfgLine(newLine);
        progress_FillParaTable(progressEditRecord);
        setParaCell(11, "80");
        setParaCell(12, "20");
        setParaCell(13, "90");
        progress_FromParaTable(*paraModel);
        QCOMPARE(int(progressEditRecord.minValue), 20);
        QCOMPARE(int(progressEditRecord.maxValue), 80);
        QCOMPARE(int(progressEditRecord.defaultValue), 80);
        progress_FillParaTable(progressEditRecord);
        QCOMPARE(paraCell(11), QString("20"));
        QCOMPARE(paraCell(12), QString("80"));
    }

    void cellEditors()
    {
        const KindFunctions &f = *progressKind.functions;
        progressEditRecord = progress_FromCfgLine(newLine);
        // cellEditor gets only a row number and takes the rest from progressEditRecord: rows 7 and
        // 8 have an editor only while that record names a background to place the bar on.
        QVERIFY(!f.cellEditor(7));
        QVERIFY(!f.cellEditor(8));
        progressEditRecord.background = "0001_bg.png";
        for (int row : {7, 8}) {
            const CellEditorSpec *e = f.cellEditor(row);
            QVERIFY(e && e->editor == CellEditor::Adjustment);
            QCOMPARE(QString(e->message), QString(":sIcon"));
        }
        QVERIFY(f.cellEditor(9) && f.cellEditor(9)->menu == OptionMenu::BarDirection);
        for (int row : {10, 14}) {
            const CellEditorSpec *e = f.cellEditor(row);
            QVERIFY(e && e->editor == CellEditor::NumberedImage && e->end == IconEnd::None);
            QCOMPARE(QString(e->folder), QString("Icon"));
        }
        // Rows without an editor give a null pointer, so a caller has to test it before reading
        // the spec.
        for (int row : {0, 1, 2, 3, 6, 11, 12, 13}) QVERIFY2(!f.cellEditor(row), qPrintable(QString::number(row)));
    }

    // The dialog's answer for the bar comes back signed into rows 7 and 8.
    void adjustment()
    {
        // read is handed only the message, so the picture's name has to come from
        // progressEditRecord, which must be filled first.
        progressEditRecord = progress_FromCfgLine(lineWith({{Background, "0001_bg.png"}, {BarIcon, "0002_b.png"}}));
        const AdjustmentRow *row = adjustmentRowOf(progressKind, "progress_0:sIcon", 0);
        QVERIFY(row);
        QCOMPARE(row->overlay, AdjustOverlay::IconPicture);
        QCOMPARE(row->read("progress_0:sIcon").picture, QString("0002_b.png"));
        AdjustmentItem placed;
        placed.x = -16;
        placed.y = 7;
        row->write(placed);
        QCOMPARE(row->handBackCount, 2);
        QCOMPARE(row->handBack[0].row, 7);
        QCOMPARE(handBackText(row->handBack[0]), QString("-16"));
        QCOMPARE(handBackText(row->handBack[1]), QString("7"));
    }

    // --- Exports ------------------------------------------------------------------

    void varControlLine()
    {
        ProgressRecord r = progress_FromCfgLine(lineWith({{WriteAddr, "0x0021"},
                                                          {BarX, "3"},
                                                          {BarY, "4"},
                                                          {BarIcon, "0002_b.png"},
                                                          {MinValue, "-5"},
                                                          {MaxValue, "50"},
                                                          {DefaultValue, "7"},
                                                          {Background, "0001_bg.png"},
                                                          {Direction, "D_to_U"},
                                                          {Name, "Tank"}}));
        // The export takes its number from objectName: progress_12 becomes slider_12, while the
        // name field stays Tank.
        r.objectName = "progress_12";
        QCOMPARE(progress_VarControlLine(r), QString("slider_12:0x0021,10,20,100,20,0,0,0,0,-5,50,7,3,4,0002_b.png,,"
                                                     "0001_bg.png,D_to_U,Tank,Disable,Disable,0xFFFF,1;"));
        // The kind's function starts from the line and not from the record, so equal results also
        // show that progress_ToCfgLine keeps the exported fields.
        QCOMPARE(progressKind.functions->varControlLine(progress_ToCfgLine(r)), progress_VarControlLine(r));
    }

    void rows()
    {
        const KindFunctions &f = *progressKind.functions;
        const QString line = lineWith({{ParameterAddr, "0x0200"},
                                       {WriteAddr, "0x0010"},
                                       {DefaultValue, "-4"},
                                       {MinValue, "-9"},
                                       {BarIcon, "0002_b.png"},
                                       {Background, "0001_bg.png"}});
        QStringList display, touch;
        f.variableListRows(1, line, display, touch);
        QCOMPARE(display, QStringList{"1,progress_0,progress_0,0x0010,2,0x0200,19\n"});
        QVERIFY(touch.isEmpty());
        const SerialCommandCalls calls = f.serialCommandRows(1, line);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].addr, QString("0010"));
        QCOMPARE(calls[0].value, QString("-4"));
        QCOMPARE(calls[0].typeIndex, 1);
        // The parameter block takes its length byte and 19 data bytes, 20 bytes or 10 words; the
        // start value takes one word at the write address.
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans[0].address, uint16_t(0x0200));
        QCOMPARE(spans[0].words, 10u);
        QCOMPARE(spans[1].address, uint16_t(0x0010));
        QCOMPARE(spans[1].words, 1u);
        const PictureUse use = f.pictureUse(line);
        QCOMPARE(use.singles, QStringList({"0001_bg.png", "0002_b.png"}));
        QVERIFY(!use.hasRange);
        QCOMPARE(use.formatCode, 16);
        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0010));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
