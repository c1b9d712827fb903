// The analog clock's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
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
#include "widgets/clocks/Clock.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// Cases start from this line, which is what Clock_New gives in slot 0 with the rectangle set in
// init, and change a few fields through lineWith. The line is then followed outwards: read into a
// ClockRecord, shown in and read back from the parameter table, painted, and turned into the flash
// record with its copy in variableImage. The code under test works on globals such as
// ClockEditRecord, ClockWidgets and variableImage, so init builds a new KindFixture before a case
// looks at them.
const QString newLine =
    "Clock_0:0xFFFF,0,100,50,200,200,40,15,10,0xB49600,50,15,6,0xB4FF00,65,20,3,0x00B400,,,,0xFFFF,Clock_0,1;";

// Field numbers of the line (1-based).
enum Field {
    WriteAddr = 1,
    WriteLength = 2,
    X = 3,
    W = 5,
    H = 6,
    HourL = 7,
    HourColour = 10,
    MinuteColour = 14,
    Background = 19,
    SpareText = 20,
    CenterIcon = 21,
    ParameterAddr = 22,
    Name = 23,
    Lock = 24,
};

// Fields absent from the map keep newLine's text, so an expected line built here also proves that
// the other fields did not change.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// Gives back the bytes appended for one line, and the builder's own return value through count if
// asked. A line with a parameterAddr also changes the global variableImage, and a block that does
// not fit adds to compileErrorLog; tests read both after this call.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = Clock_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// QImage::pixel returns alpha in the top byte, while the record's colours have none; 0xB49600 has
// to become 0xFFB49600 before the two can be compared.
QRgb opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    QLabel taken;

private slots:
    // Qt Test calls this before each test function and before each data row, so rows do not see
    // what an earlier row left in the globals set here.
    void init()
    {
        // Destroys an old fixture before the next one is built. The assignment alone would
        // construct the new fixture first and only then destroy the old one, in the wrong order
        // for anything both of them touch.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // Supplies the 100,50,200,200 that newLine expects from Clock_New.
        newWidgetRect = QRect(100, 50, 200, 200);
        // A value newClock can recognise afterwards: a new clock has writeAddr 0xFFFF and must not
        // use up the next free address.
        nextWriteAddress = 0x0040;
        ClockEditRecord = ClockRecord();
    }
    void cleanup()
    {
        fixture.reset();
        languageIndex = 0;
    }

    // --- New, reader ----------------------------------------------------------

    void newClock()
    {
        QCOMPARE(Clock_New(fixture->canvas()), 1);
        QCOMPARE(Clock_ToCfgLine(ClockEditRecord), newLine);
        QCOMPARE(nextWriteAddress, 0x0040u);
        QCOMPARE(ClockWidgets[0]->text(), QString("Clock_0"));
        // Slot 0 is already in use, so this fills the remaining slots up to the capacity.
        for (int slot = 1; slot < ClockCapacity; ++slot) QCOMPARE(Clock_New(fixture->canvas()), 1);
        // With no slot free the call returns 0 and leaves ClockEditRecord as it was, which is why
        // the next check still finds the last clock made. That one is Clock_7, so there are eight
        // slots, 0 to 7. The replace changes both the line's prefix and its name field.
        QCOMPARE(Clock_New(fixture->canvas()), 0);
        QCOMPARE(Clock_ToCfgLine(ClockEditRecord), QString(newLine).replace("Clock_0", "Clock_7"));
    }

    void cutAfterH()
    {
        // The line stops after field 6 and has no closing ";". Missing numbers, colours and texts
        // read as 0 or empty, but three fields have other defaults: parameterAddr becomes 0xFFFF,
        // the name is taken from the prefix, and lock becomes 1.
        const ClockRecord r = Clock_FromCfgLine("Clock_3:0x0010,2,5,6,70,80");
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(5, 6, 70, 80));
        QCOMPARE(r.writeAddr, uint16_t(0x0010));
        QCOMPARE(r.writeLength, uint16_t(2));
        for (const int size : {r.hourHand_L, r.hourHand_S, r.hourHand_W, r.minuteHand_L, r.minuteHand_S, r.minuteHand_W,
                               r.secondHand_L, r.secondHand_S, r.secondHand_W})
            QCOMPARE(size, 0);
        // The OR is 0 only if the three colours are all 0.
        QCOMPARE(r.hourHandColor | r.minuteHandColor | r.secondHandColor, 0u);
        QVERIFY(r.background.isEmpty() && r.spareText.isEmpty() && r.centerIcon.isEmpty());
        QCOMPARE(r.parameterAddr, uint16_t(0xFFFF));
        QCOMPARE(r.name, QString("Clock_3"));
        QCOMPARE(r.lock, uint16_t(1));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        // The text put into the field, and in the next column the text expected after reading and
        // writing it back. The enum values are cast to int below because a row's data must have
        // exactly the column's type.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("minus lost") << int(X) << "-12" << "12";
        // Hand sizes are held in one byte: 300 - 256 = 44.
        QTest::newRow("hand's low 8 bits") << int(HourL) << "300" << "44";
        QTest::newRow("colour without x") << int(HourColour) << "B49600" << "0x000000";
        QTest::newRow("colour") << int(MinuteColour) << "0x0000ff" << "0x0000FF";
        QTest::newRow("parameterAddr") << int(ParameterAddr) << "0x0100" << "0x0100";
        // Text without "0x" is not read as hex and gives 0, whereas an empty field gives 0xFFFF,
        // the value that means no address. The two cases must stay apart, since 0x0000 is a real
        // address.
        QTest::newRow("parameterAddr without x") << int(ParameterAddr) << "100" << "0x0000";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("writeAddr without x") << int(WriteAddr) << "12" << "0x0000";
        QTest::newRow("empty name") << int(Name) << "" << "Clock_0";
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("three texts") << int(Background) << "0001_face.png" << "0001_face.png";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Compares the whole line, so a field that reads well but shifts or alters a neighbour
        // fails too.
        QCOMPARE(Clock_ToCfgLine(Clock_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // The three texts keep their order; the first ends only at ",".
    void textFields()
    {
        const ClockRecord r =
            Clock_FromCfgLine(lineWith({{Background, "a;b.png"}, {SpareText, "spare"}, {CenterIcon, "0002_c.png"}}));
        QCOMPARE(r.background, QString("a;b.png"));
        QCOMPARE(r.spareText, QString("spare"));
        QCOMPARE(r.centerIcon, QString("0002_c.png"));
    }

    // --- Table ----------------------------------------------------------------

    void tableRows()
    {
        // The row order matters beyond this test: the cell editors and the read-back are addressed
        // by row number, for example 6 for hourHand_L, 9, 13 and 17 for the colours and 18 for
        // centerIcon. writeAddr, writeLength, background, spareText and lock have no row.
        Clock_FillParaTable(Clock_FromCfgLine(newLine));
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "parameterAddr", "X", "Y", "W", "H", "hourHand_L", "hourHand_S", "hourHand_W",
                              "hourHandColor", "minuteHand_L", "minuteHand_S", "minuteHand_W", "minuteHandColor",
                              "secondHand_L", "secondHand_S", "secondHand_W", "secondHandColor", "centerIcon"}));
        QCOMPARE(columnTexts(*paraModel, 1),
                 QStringList({"Clock_0", "0xFFFF", "100", "50", "200", "200", "40", "15", "10", "0xB49600", "50", "15",
                              "6", "0xB4FF00", "65", "20", "3", "0x00B400", ""}));
    }

    // The fields without a row come back from the record: the face picture
    // stays through every edit.
    void readBackKeepsHiddenFields()
    {
        // The record has to be in ClockEditRecord before the read-back, because the table cannot
        // supply the hidden fields. Each of them gets a value other than newLine's here, apart
        // from lock, so that a reset to the defaults would show.
        ClockEditRecord = Clock_FromCfgLine(
            lineWith({{WriteAddr, "0x0030"}, {WriteLength, "3"}, {Background, "0001_face.png"}, {SpareText, "note"}}));
        Clock_FillParaTable(ClockEditRecord);
        setParaCell(6, "33");
        setParaCell(18, "0005_hub.png");
        Clock_FromParaTable(*paraModel);
        QCOMPARE(Clock_ToCfgLine(ClockEditRecord), lineWith({{WriteAddr, "0x0030"},
                                                             {WriteLength, "3"},
                                                             {HourL, "33"},
                                                             {Background, "0001_face.png"},
                                                             {SpareText, "note"},
                                                             {CenterIcon, "0005_hub.png"}}));
    }

    void cellEditors()
    {
        ClockEditRecord = Clock_FromCfgLine(newLine);
        const auto editorOf = ClockKind.functions->cellEditor;
        // The three colour rows, hour, minute and second.
        for (int row : {9, 13, 17}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::ColorHex));
            QCOMPARE(QString(editorOf(row)->title), QString("Select Clock Color"));
        }
        QCOMPARE(int(editorOf(18)->editor), int(CellEditor::NumberedImage));
        QCOMPARE(QString(editorOf(18)->folder), QString("Icon"));
        // The centre icon is a single picture, not the first or last of a range.
        QCOMPARE(int(editorOf(18)->end), int(IconEnd::None));
        // With the four rows above these make up the table's 19 rows. A null result means the row
        // has no special editor.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Preview ----------------------------------------------------------------

    void previewHands()
    {
        // In a 200 x 200 face the centre is (100, 100). The hour hand points up with L 40, S 15
        // and W 10, so it runs from y = 60 to y = 115. The bar is shortened by W / 2 = 5 at both
        // ends, to 65 and 110, and each end piece starts 5 before its end point and is W - 1 = 9
        // wide.
        const QVector<ClockPreviewHand> hands = Clock_PreviewHands(Clock_FromCfgLine(newLine), QSize(200, 200));
        QCOMPARE(hands.size(), 3);
        QCOMPARE(hands[0].bar, QLine(100, 65, 100, 110));
        QCOMPARE(hands[0].firstEnd, QRect(95, 55, 9, 9));
        QCOMPARE(hands[0].secondEnd, QRect(95, 110, 9, 9));
        QCOMPARE(hands[0].width, 10);
        // The minute hand points left: 100 - 50 + 3 = 53 to 100 + 15 - 3 = 112, with W 6.
        QCOMPARE(hands[1].bar, QLine(53, 100, 112, 100));
        // The second hand points down, so its short end comes first: 100 - 20 + 1 = 81 to 100 + 65
        // - 1 = 164. W 3 halves to 1.
        QCOMPARE(hands[2].bar, QLine(100, 81, 100, 164));
        QCOMPARE(hands[2].colour, 0x00B400u);
    }

    // The hands in their colours, the second over the minute over the hour,
    // and the centre picture over them all.
    void previewPicture()
    {
        const QImage image = Clock_Paint(Clock_FromCfgLine(newLine), projectDir);
        QCOMPARE(image.size(), QSize(200, 200));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Three columns left of the centre, because the second hand's short end reaches up to
        // about y = 80 along x = 100 and would cover the hour hand there.
        QCOMPARE(image.pixel(97, 80), opaque(0xB49600));   // hour, above the centre
        QCOMPARE(image.pixel(60, 100), opaque(0xB4FF00));  // minute, to the left
        QCOMPARE(image.pixel(100, 150), opaque(0x00B400)); // second, below
        // The three hands cross here, so this pixel shows which one is drawn last.
        QCOMPARE(image.pixel(100, 100), opaque(0x00B400));
        QCOMPARE(qAlpha(image.pixel(150, 50)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

        fixture->writePicture("0003_hub.png", 21, 21, 0xFFFF0000);
        ClockRecord withIcon = Clock_FromCfgLine(lineWith({{CenterIcon, "0003_hub.png"}}));
        const QImage iconed = Clock_Paint(withIcon, projectDir);
        // The 21 x 21 picture starts at 100 - 11 = 89 and ends at 109. These two corners must be
        // red, and the two pixels after them, one row above and one column to the right, must
        // still show the hands.
        QCOMPARE(iconed.pixel(89, 89), 0xFFFF0000u);
        QCOMPARE(iconed.pixel(109, 109), 0xFFFF0000u);
        QCOMPARE(iconed.pixel(96, 88), opaque(0xB49600));
        QCOMPARE(iconed.pixel(110, 100), opaque(0xB4FF00));
    }

    // Without a background the module draws a square as wide as the clock
    // at its corner: the preview centres the hands and the centre picture
    // there and shows nothing of them past it, whatever H is.
    void previewCentresOnTheModulesSquare_data()
    {
        // The centre is (W / 2, W / 2) in each row; H does not enter into it.
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("lower than wide") << 200 << 120 << QPoint(100, 100);
        QTest::newRow("higher than wide") << 120 << 200 << QPoint(60, 60);
        QTest::newRow("square") << 160 << 160 << QPoint(80, 80);
    }
    void previewCentresOnTheModulesSquare()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QPoint, centre);
        fixture->writePicture("0003_hub.png", 21, 21, 0xFFFF0000);
        const ClockRecord r = Clock_FromCfgLine(
            lineWith({{W, QString::number(w)}, {H, QString::number(h)}, {CenterIcon, "0003_hub.png"}}));
        const QImage image = Clock_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(w, h));
        // 21 x 21 at (centre - 11) with the integer halves.
        QCOMPARE(image.pixel(centre - QPoint(11, 11)), 0xFFFF0000u);
        QCOMPARE(image.pixel(centre + QPoint(9, 9)), 0xFFFF0000u);
        QCOMPARE(qAlpha(image.pixel(centre - QPoint(12, 12))), 0);
        // 15 below the centre is clear of the picture, which ends at 9, and still inside the
        // lowest image: 100 + 15 = 115 of 120 rows.
        QCOMPARE(image.pixel(centre + QPoint(0, 15)), opaque(0x00B400)); // the second hand
        // The second hand's tip (65 below the centre) past the square is cut.
        const int past = centre.y() + 63;
        // Applies to the 120 x 200 row: 60 + 63 = 123 lies past the square's 120 but inside the
        // image, where an uncut hand would reach 125. In the other two rows the point is still
        // within the square.
        if (past >= w && past < h) QCOMPARE(qAlpha(image.pixel(centre.x(), past)), 0);
    }

    void previewSize_data()
    {
        // clang-format off
        QTest::addColumn<QString>("background");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << "0001_face.png" << QSize(240, 240);
        QTest::newRow("none") << "" << QSize(200, 100);
        QTest::newRow("missing") << "0009_none.png" << QSize(200, 100);
        // A name that reaches out of the Icon folder is no picture.
        QTest::newRow("path") << "../Icon/0001_face.png" << QSize(200, 100);
        // clang-format on
    }
    void previewSize()
    {
        QFETCH(QString, background);
        QFETCH(QSize, size);
        // Written for each row, so the file is there even when the name is empty or a path. The
        // "path" row leads to this existing file and must still be refused.
        fixture->writePicture("0001_face.png", 240, 240, 0xFF102030);
        const QImage image =
            Clock_Paint(Clock_FromCfgLine(lineWith({{H, "100"}, {Background, background}})), projectDir);
        QCOMPARE(image.size(), size);
        // The face picture is opaque up to its corner. Without it nothing is drawn at (0, 0), so
        // the alpha tells whether the picture was used or only its size.
        QCOMPARE(qAlpha(image.pixel(0, 0)), size.height() == 240 ? 255 : 0);
    }

    void emptyFace()
    {
        // A width of 0 gives a null image. Restoring such a clock is still no error: the label
        // falls back to the clock's name.
        QVERIFY(Clock_Paint(Clock_FromCfgLine(lineWith({{W, "0"}})), projectDir).isNull());
        QCOMPARE(Clock_Restore(lineWith({{W, "0"}}), fixture->canvas()), QString());
        QVERIFY(ClockWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(ClockWidgets[0]->text(), QString("Clock_0"));
    }

    // Restore shows the preview at the zoom, the label taking its size.
    void restoreShowsPreview()
    {
        // Half of 200 x 200 gives 100 x 100 for both the label and its pixmap.
        zoomFactor = 0.5f;
        QCOMPARE(Clock_Restore(newLine, fixture->canvas()), QString());
        QCOMPARE(ClockWidgets[0]->size(), QSize(100, 100));
        QCOMPARE(ClockWidgets[0]->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
        // Index 8 is one past the last slot, and the error comes back as text where success gives
        // an empty string.
        QCOMPARE(Clock_Restore(QString(newLine).replace("Clock_0", "Clock_8"), fixture->canvas()),
                 QString("Error edit index:8"));
    }

    // --- Record -------------------------------------------------------------------

    void newClockRecord()
    {
        int count = 0;
        // A filler that shows any write into the image. parameterAddr is 0xFFFF here, so no
        // parameter block may be stored.
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(newLine, &count);
        QCOMPARE(count, clockRecordBytes);
        QCOMPARE(flash.size(), 31);
        // Numbers are low byte first. After the address FF FF comes 1A = 26, the number of bytes
        // that follow, so 5 + 26 = 31 in all. Then X 100, Y 50, size 200 and the hour hand's 40,
        // 15 and 10. The size is a single number, taken from W when the screen is not rotated.
        QCOMPARE(hexOf(flash.left(14)), QString("08 00 FF FF 1A 64 00 32 00 C8 00 28 0F 0A"));
        QCOMPARE(hexOf(flash.mid(29)), QString("FF FF"));
        QCOMPARE(variableImage.count(char(0xEE)), variableImage.size());
        QCOMPARE(compileErrorLog, QString());
    }

    void colours_data()
    {
        // clang-format off
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("bytes");
        // A colour takes three bytes at either depth. In RGB565, 0xB49600 packs to 0xB4A0, stored
        // as A0 B4 and a 00; in RGB888 it is stored blue, green, red. Between the colours stand
        // the minute hand's 50, 15, 6 and the second hand's 65, 20, 3.
        QTest::newRow("RGB565") << 0 << "A0 B4 00 32 0F 06 E0 B7 00 41 14 03 A0 05 00";
        QTest::newRow("RGB888") << 1 << "00 96 B4 32 0F 06 00 FF B4 41 14 03 00 B4 00";
        // clang-format on
    }
    void colours()
    {
        QFETCH(int, depth);
        QFETCH(QString, bytes);
        colorDepth = depth;
        // 15 bytes from offset 14: three colours and two sets of hand sizes, ending just before
        // the centre icon at 29.
        QCOMPARE(hexOf(recordOf(newLine).mid(14, 15)), bytes);
    }

    void rotatedSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("bytes"); // x, y, size
        // The expected numbers fit an 800 x 480 area. Rotation 1 gives x = 800 - 20 - 100 = 680
        // and y = 10; rotation 2 gives 800 - 10 - 200 = 590 and 480 - 20 - 100 = 360; rotation 3
        // gives x = 20 and y = 480 - 10 - 200 = 270. With a quarter turn the size comes from H
        // instead of W.
        QTest::newRow("0") << 0 << "0A 00 14 00 C8 00";
        QTest::newRow("1") << 1 << "A8 02 0A 00 64 00";
        QTest::newRow("2") << 2 << "4E 02 68 01 C8 00";
        QTest::newRow("3") << 3 << "14 00 0E 01 64 00";
        // clang-format on
    }
    void rotatedSize()
    {
        QFETCH(int, rotation);
        QFETCH(QString, bytes);
        screenRotation = uint8_t(rotation);
        QCOMPARE(hexOf(recordOf(lineWith({{X, "10"}, {X + 1, "20"}, {W, "200"}, {H, "100"}})).mid(5, 6)), bytes);
    }

    void centreIconNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("bytes");
        // The number is read from the digits that start the file name; a name without them is
        // stored as 0xFFFF.
        QTest::newRow("numbered") << "0007_dot.png" << "07 00";
        QTest::newRow("plain") << "dot.png" << "FF FF";
        // clang-format on
    }
    void centreIconNumber()
    {
        QFETCH(QString, icon);
        QFETCH(QString, bytes);
        QCOMPARE(hexOf(recordOf(lineWith({{CenterIcon, icon}})).mid(29)), bytes);
    }

    void parameterBlock()
    {
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x0100"}}));
        QCOMPARE(hexOf(flash.mid(2, 2)), QString("00 01"));
        // Addresses count 16-bit words, so 0x0100 is byte 0x200. The block is the length byte 26
        // and the same 26 bytes that follow it in the flash record.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(0x1A));
        QCOMPARE(variableImage.mid(0x201, 26), flash.mid(5, 26));
        // 27 bytes end at 0x21A. The second half of the 14th word is left as it was, though the
        // address count treats the word as used.
        QCOMPARE(uint8_t(variableImage.at(0x21B)), uint8_t(0xEE));
        QCOMPARE(uint8_t(variableImage.at(0x1FF)), uint8_t(0xEE));
    }

    void blockLimit_data()
    {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        // The block takes 14 words: 0x7FF2 + 14 = 0x8000 words, exactly 65536 bytes, and one word
        // further no longer fits. In the smaller image 0x5FF2 + 14 = 0x6000 words, exactly 49152
        // bytes.
        QTest::newRow("0x7FF2") << "0x7FF2" << 65536 << true;
        QTest::newRow("0x7FF3") << "0x7FF3" << 65536 << false;
        QTest::newRow("Modbus 0x5FF2") << "0x5FF2" << 49152 << true;
        QTest::newRow("Modbus 0x5FF3") << "0x5FF3" << 49152 << false;
        // clang-format on
    }
    void blockLimit()
    {
        QFETCH(QString, address);
        QFETCH(int, size);
        QFETCH(bool, fits);
        variableImageSize = size;
        int count = 0;
        recordOf(lineWith({{ParameterAddr, address}}), &count);
        // A block that does not fit is reported and left out of variableImage, but the flash
        // record is still written in full.
        QCOMPARE(count, 31);
        QCOMPARE(compileErrorLog, fits ? QString() : "Clock_0: Clock parameterAddr + datas are more than Max value\n");
        const int at = 2 * int(hexTextToInt(address));
        QCOMPARE(uint8_t(variableImage.at(at)), uint8_t(fits ? 0x1A : 0));
    }

    // --- Roles --------------------------------------------------------------------

    void exportRow()
    {
        QStringList display, touch;
        Clock_VariableListRows(3, newLine, display, touch);
        // The last three columns are writeLength, parameterAddr and 26, the length byte of the
        // parameter block. A clock gives no touch row.
        QCOMPARE(display, QStringList{"3,Clock_0,Clock_0,0xFFFF,0,0xFFFF,26\n"});
        QVERIFY(touch.isEmpty());
        display.clear();
        Clock_VariableListRows(0, lineWith({{WriteAddr, "0x0020"}, {WriteLength, "4"}, {ParameterAddr, "0x0100"}}),
                               display, touch);
        QCOMPARE(display, QStringList{"0,Clock_0,Clock_0,0x0020,4,0x0100,26\n"});
        QCOMPARE(ClockKind.headerDefineHead, nullptr);
        QVERIFY(!ClockKind.functions->serialCommandRows);
    }

    // The next free write address counts the block's 14 words and writeAddr
    // for writeLength words.
    void addressSpans()
    {
        const auto spans = ClockKind.functions->addressSpans;
        // Both addresses are 0xFFFF, so nothing is occupied and the next free address is 0.
        QCOMPARE(nextFreeAddress(spans(newLine)).address, 0u);
        QCOMPARE(nextFreeAddress(spans(lineWith({{ParameterAddr, "0x0100"}}))).address, 0x010Eu);
        QCOMPARE(nextFreeAddress(spans(lineWith({{WriteAddr, "0x0200"}, {WriteLength, "3"}}))).address, 0x0203u);
    }

    void pictureUse()
    {
        const PictureUse use =
            ClockKind.functions->pictureUse(lineWith({{Background, "0001_f.png"}, {CenterIcon, "0002_c.png"}}));
        // The two pictures are reported one by one, background first, and not as a range of
        // numbers.
        QCOMPARE(use.singles, QStringList({"0001_f.png", "0002_c.png"}));
        QVERIFY(!use.hasRange);
    }

    // A paste keeps the clock's addresses.
    void pasteKeepsAddresses()
    {
        // Without these two functions and with addressWords at 0, a paste has nothing to assign.
        QVERIFY(!ClockKind.functions->pasteAddressWords);
        QVERIFY(!ClockKind.functions->assignPasteAddresses);
        QCOMPARE(ClockKind.addressWords, 0);
    }
};

// Makes the QApplication before the test object, which the object needs because it has a QLabel
// member.
QTEST_MAIN(TestClock)
#include "tst_Clock.moc"
