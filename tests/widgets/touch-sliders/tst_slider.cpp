/*
 * Drives the slider widget through each form it takes: text line, edit record, flash record,
 * parameter table, canvas label and painted picture. Most tests start from one sample line with a
 * few fields replaced, parse it into a record or pass it straight to the function concerned, and
 * compare the result with values worked out by hand. The slider code reads program globals such as
 * the edition, zoom, rotation, page size and variable image, so these are reset before each run
 * and a test sets just the ones it depends on. Pictures are written to a temporary project folder,
 * which keeps the results independent of files elsewhere.
 */
#include "catalog/propertylabels.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "flashbuild/pagerecords.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/slider.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counting from 1 after the colon: 1 is the write address, 2 to 5 the widget rectangle, 6 to 9 the
// touch area, 10 to 12 minimum, maximum and default, 13 and 14 the bar position, 15 to 17 the bar,
// button and background pictures, 18 the direction, 19 the name, 20 the report word and 21 the
// lock. The field numbers passed to lineWith all refer to this order.
const QString newSliderLine = "slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,1;";

// The line of the new slider with fields (1-based line order) replaced.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "slider_0")
{
    // The fields are replaced first and the head is then swapped by cutting at the first colon.
    // Field 19, the name, is not tied to the head, so a test that needs another name has to set it
    // as well.
    const QString line = lineWithFields(newSliderLine, fields);
    return head + line.mid(line.indexOf(':'));
}

// The slider of the record's worked example: widget (100, 50) 200 x 40, touch
// area (5, 5, 190, 30), bar at (10, 10), limits 0..100, default 25.
const QString exampleLine = "slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,25,10,10,0003_bar.png,0004_btn.png,"
                            "0002_bg.png,L_to_R,slider_0,Enable,1;";

// Compiles one line and returns its bytes. If the count returned by the slider code disagrees with
// the bytes actually written, a marker text comes back instead, so the caller's size or byte
// comparison fails and shows the reason.
QByteArray flashOf(const QString &line)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int count = slider_FlashRecord(out, line);
    return count == record.size() ? record : QByteArray("count differs");
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and its partner then runs once per row, with init and cleanup around every run.
class TestSlider : public QObject {
    Q_OBJECT

    std::unique_ptr<QLabel> canvas;
    // Stands in for a project folder: pictures go into its Icon subfolder, and the folder is
    // deleted along with this object.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QStandardItemModel> model;

    // Writes a one-colour picture under Icon. The name is appended unchecked, so "../x.png" lands
    // one level higher, which one test relies on. A failed QVERIFY here leaves only this helper:
    // the test is marked as failed, but its caller carries on.
    void savePicture(const QString &name, int w, int h, QColor colour = Qt::red)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // Gives null while the slot is empty, so tests check it before using the label.
    QLabel *label(int slot) { return sliderWidgets[slot].data(); }

private slots:
    // Puts every global the tests touch back to a known value. It also runs before each data row,
    // so one row's language, rotation, image size or logged errors cannot leak into the next.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        zoomFactor = 1.0f;
        screenRotation = 0;
        rotatePanelWidth = 800;
        rotatePanelHeight = 480;
        nextWriteAddress = 0x0010;
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        variableImage = QByteArray(variableImageBytes, '\0');
        variableImageSize = variableImageBytes;
        compileErrorLog.clear();
        sliderEditRecord = SliderRecord();
        for (auto &slot : sliderWidgets) slot = nullptr;
        canvas.reset(new QLabel);
        dir.reset(new QTemporaryDir);
        QDir().mkpath(dir->path() + "/Icon");
        projectDir = dir->path() + "/";
        model.reset(new QStandardItemModel);
        paraModel = model.get();
    }
    // Clears the global model pointer before the model itself is destroyed, so that it never
    // points at freed memory. Deleting the canvas also deletes the labels parented to it.
    void cleanup()
    {
        paraModel = nullptr;
        model.reset();
        canvas.reset();
        zoomFactor = 1.0f;
        edition = Edition::Plantor;
    }

    // --- Registry row, creation, lines -------------------------------------

    void registryRow()
    {
        // The lookup must return the very sliderKind object, not an equal copy, hence the
        // comparison of addresses. The two entries required to be null mark steps for which a
        // slider registers no function.
        const WidgetKind *kind = kindByPrefix("slider");
        QVERIFY(kind);
        QCOMPARE(kind, &sliderKind);
        QVERIFY(kind->functions);
        const KindFunctions &f = *kind->functions;
        QVERIFY(f.flashRecord && f.varControlLine && f.preview && f.restore && f.fromParaTable);
        QVERIFY(!f.vicePageRecord && !f.buildFacts);
        QCOMPARE(kind->capacity, 32);
        QCOMPARE(kind->addressWords, 1);
        QVERIFY(kind->touch);
        QCOMPARE(QString(kind->kindWord), QString("Slider"));
        QCOMPARE(QString(kind->limitText), QString("New Slider id is over the maximum"));
        QCOMPARE(kind->fieldBound, 1024);
    }

    // A slider occupies a single word, the one at its write address. The address field is read as
    // hexadecimal, so 0x0123 is 291.
    void addressSpan()
    {
        const AddressSpans spans = sliderKind.functions->addressSpans(lineWith({{1, "0x0123"}}));
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.first().address, uint16_t(0x0123));
        QCOMPARE(spans.first().words, 1u);
    }

    // The order of the names is compared too, and it is not the order of the line: the background
    // comes first here although it is field 17, after the bar and the button.
    void pictureUse()
    {
        const PictureUse use = sliderKind.functions->pictureUse(exampleLine);
        QCOMPARE(use.singles, (QStringList{"0002_bg.png", "0003_bar.png", "0004_btn.png"}));
        QVERIFY(!use.hasRange);
        QCOMPARE(use.formatCode, 16);
        QCOMPARE(int(use.messages), int(IconMessageRow::Plain));
    }

    // A new slider takes its rectangle from newWidgetRect and its address from nextWriteAddress,
    // which then moves on by one word. The touch area starts 5 pixels in and is 10 smaller each
    // way: 200 x 40 gives 190 x 30.
    void newSlider()
    {
        newWidgetRect = QRect(100, 50, 200, 40);
        QCOMPARE(slider_New(canvas.get()), 1);
        QCOMPARE(slider_ToCfgLine(sliderEditRecord), newSliderLine);
        QCOMPARE(nextWriteAddress, 0x0011u);
        // This form equals the saved line with "Enable,0xFFFF" inserted between the report word
        // and the lock.
        QCOMPARE(slider_VarControlLine(sliderEditRecord),
                 QString("slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,Enable,"
                         "0xFFFF,1;"));
        // The registered function starts from a line and the direct one from a record; both routes
        // have to give the same text.
        QCOMPARE(sliderKind.functions->varControlLine(newSliderLine), slider_VarControlLine(sliderEditRecord));
        QVERIFY(label(0));
        QCOMPARE(label(0)->text(), QString("slider_0"));
        QCOMPARE(label(0)->geometry(), QRect(100, 50, 200, 40));

        // The writer looks at the edition when it is called, so the same record now produces a
        // line without the lock field.
        edition = Edition::Tervain;
        QCOMPARE(slider_ToCfgLine(sliderEditRecord),
                 QString("slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable;"));
        // The older reader has no lock field to take from the line.
        QCOMPARE(slider_FromCfgLine(lineWith({{21, "2"}})).lock, uint16_t(1));
    }

    // Drawn sizes are divided by the zoom and cut to whole pixels: 201 / 2 gives 100 and 81 / 2
    // gives 40. The touch size is that result less 10 but at least 1, so widths of 10 and 5 both
    // give 1, while 11 x 12 gives 1 x 2.
    void newTouchArea_data()
    {
        // clang-format off
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("drawn");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QSize>("touch");
        QTest::newRow("201 px at zoom 2") << 2.0f << QRect(0, 0, 201, 81) << QRect(0, 0, 100, 40) << QSize(90, 30);
        QTest::newRow("10 px wide") << 1.0f << QRect(4, 6, 10, 40) << QRect(4, 6, 10, 40) << QSize(1, 30);
        QTest::newRow("20 px at zoom 4") << 4.0f << QRect(0, 0, 20, 20) << QRect(0, 0, 5, 5) << QSize(1, 1);
        QTest::newRow("11 px") << 1.0f << QRect(0, 0, 11, 12) << QRect(0, 0, 11, 12) << QSize(1, 2);
        // clang-format on
    }
    // The drawn rectangle is in canvas pixels and the record in design pixels. The touch corner
    // stays at (5, 5) for every size in the table; it is neither scaled nor reduced for small
    // widgets.
    void newTouchArea()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, drawn);
        QFETCH(QRect, design);
        QFETCH(QSize, touch);
        zoomFactor = zoom;
        newWidgetRect = drawn;
        QCOMPARE(slider_New(canvas.get()), 1);
        const SliderRecord &r = sliderEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), design);
        QCOMPARE(QSize(r.touch_W, r.touch_H), touch);
        QCOMPARE(QPoint(r.touch_X, r.touch_Y), QPoint(5, 5));
    }

    // The lowest empty slot is handed out: with 0 and 1 taken, the answer is 2. Filling all but
    // the last slot then forces the new slider into slot 31.
    void freeSlots()
    {
        for (int slot : {0, 1}) sliderWidgets[slot] = new QLabel(canvas.get());
        QCOMPARE(slider_FreeSlot(), 2);
        for (int slot = 0; slot < sliderCapacity - 1; ++slot)
            if (!sliderWidgets[slot]) sliderWidgets[slot] = new QLabel(canvas.get());
        newWidgetRect = QRect(0, 0, 30, 30);
        QCOMPARE(slider_New(canvas.get()), 1);
        QCOMPARE(sliderEditRecord.slot, uint16_t(31));
        QCOMPARE(nextWriteAddress, 0x0011u);
        QCOMPARE(slider_FreeSlot(), -1);
        // With every slot taken, creation must return 0 and change nothing. The child count shows
        // that no stray label was left on the canvas, the marker name that the edit record was not
        // overwritten, and the address that no word was used up.
        const int children = canvas->children().size();
        sliderEditRecord.name = "kept";
        QCOMPARE(slider_New(canvas.get()), 0);
        QCOMPARE(canvas->children().size(), children);
        QCOMPARE(sliderEditRecord.name, QString("kept"));
        QCOMPARE(nextWriteAddress, 0x0011u);
    }

    // Each row changes one or two fields of a line and names the record member to look at. For
    // "limits" the expected text is minimum, maximum and default in that order, because correcting
    // one of them can move the others.
    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // The position comes out without its sign, whereas the limits in the next row keep theirs.
        QTest::newRow("X -5") << lineWith({{2, "-5"}}) << "X"
                              << "5";
        QTest::newRow("min -50") << lineWith({{10, "-50"}}) << "limits"
                                 << "-50 100 0";
        // A maximum that is not above the minimum becomes minimum + 1, here 11. The default of 0
        // is then pulled into 10..11 and ends at 10.
        QTest::newRow("max below min") << lineWith({{10, "10"}, {11, "5"}}) << "limits"
                                       << "10 11 10";
        // The empty default counts as 0, which lies above the corrected range -3..-2, so it
        // becomes -2.
        QTest::newRow("max equal min") << lineWith({{10, "-3"}, {11, "-3"}, {12, ""}}) << "limits"
                                       << "-3 -2 -2";
        QTest::newRow("default above") << lineWith({{12, "150"}}) << "limits"
                                       << "0 100 100";
        QTest::newRow("default below") << lineWith({{12, "-3"}}) << "limits"
                                       << "0 100 0";
        // An empty maximum falls back to 100, not to 0, which would then have been corrected to 1.
        QTest::newRow("empty max") << lineWith({{11, ""}}) << "limits"
                                   << "0 100 0";
        QTest::newRow("empty limits") << lineWith({{10, ""}, {11, ""}, {12, ""}}) << "limits"
                                      << "0 100 0";
        // Text that is not a whole number counts as missing. "1-2" is not read as 1, so the
        // minimum is 0 and the maximum 100.
        QTest::newRow("no number") << lineWith({{10, "1-2"}, {11, "x"}}) << "limits"
                                   << "0 100 0";
        // Minimum + 1 would be 32768, which a signed 16-bit value cannot hold, so here the minimum
        // steps down to 32766.
        QTest::newRow("min 32767") << lineWith({{10, "32767"}, {11, "32767"}}) << "limits"
                                   << "32766 32767 32766";
        // Only the low 16 bits count, read as signed: 65536 becomes 0 and 65535 becomes -1. The
        // maximum is then below the minimum and is raised to 1.
        QTest::newRow("limits low 16 bits") << lineWith({{10, "65536"}, {11, "65535"}}) << "limits"
                                            << "0 1 0";
        QTest::newRow("writeAddr 0x0100") << lineWith({{1, "0x0100"}}) << "writeAddr"
                                          << "256";
        // Without the 0x prefix the address reads as 0, neither as decimal 256 nor as hexadecimal
        // 256.
        QTest::newRow("writeAddr 256") << lineWith({{1, "256"}}) << "writeAddr"
                                       << "0";
        QTest::newRow("empty name") << lineWith({{19, ""}}) << "name"
                                    << "slider_0";
        // The report word must match "Enable" exactly, capital included; other text such as this
        // reads as "Disable".
        QTest::newRow("enable") << lineWith({{20, "enable"}}) << "reportToHost"
                                << "Disable";
        QTest::newRow("Enable") << lineWith({{20, "Enable"}}) << "reportToHost"
                                << "Enable";
        // A lock of 0 or a missing lock reads as 1, while 2 is kept.
        QTest::newRow("lock 0") << lineWith({{21, "0"}}) << "lock"
                                << "1";
        QTest::newRow("lock 2") << lineWith({{21, "2"}}) << "lock"
                                << "2";
        QTest::newRow("lock missing") << "slider_0:0x0010,1,2,3,4,5,6,7,8,0,100,0,0,0,,,,L_to_R,s,Enable;"
                                      << "lock"
                                      << "1";
        // The reader does not check the direction word. An unknown one stays in the record and is
        // written back, and only the flash record has to choose a code for it.
        QTest::newRow("direction Up kept") << lineWith({{18, "Up"}}) << "direction"
                                           << "Up";
        // The line stops after field 10. The semicolon ends the minimum, so -7 is read, and the
        // absent fields take their fallbacks of 100 and 0.
        QTest::newRow("texts end at ;") << "slider_3:0x0010,1,2,3,4,5,6,7,8,-7;"
                                        << "limits"
                                        << "-7 100 0";
        QTest::newRow("button ends at ;") << "slider_3:0x0010,1,2,3,4,5,6,7,8,1,2,1,0,0,a.png,b.png;"
                                          << "slideButton"
                                          << "b.png";
        // The bar name ends only at a comma, so here the semicolon becomes part of the name,
        // unlike the button name in the row before.
        QTest::newRow("bar only at ,") << "slider_3:0x0010,1,2,3,4,5,6,7,8,1,2,1,0,0,a.png;"
                                       << "barIcon"
                                       << "a.png;";
        // A head without digits gives slot 65535, the value that the canvas restore later reports
        // as an invalid index.
        QTest::newRow("no digits") << "slider_x:0x0010;"
                                   << "slot"
                                   << "65535";
        QTest::newRow("no colon") << "0x0010,1,2"
                                  << "name"
                                  << "";
        // clang-format on
    }
    // Every member is turned into text and the row's key picks one. A key that is not in the map
    // yields an empty string, so a new row has to use one of the keys listed here.
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const SliderRecord r = slider_FromCfgLine(line);
        const QMap<QString, QString> values{
            {"X", QString::number(r.X)},
            {"limits", QString("%1 %2 %3").arg(r.minValue).arg(r.maxValue).arg(r.defaultValue)},
            {"writeAddr", QString::number(r.writeAddr)},
            {"name", r.name},
            {"reportToHost", r.reportToHost},
            {"lock", QString::number(r.lock)},
            {"direction", r.direction},
            {"slideButton", r.slideButton},
            {"barIcon", r.barIcon},
            {"slot", QString::number(r.slot)}};
        QCOMPARE(values.value(member), value);
    }

    // A field longer than the reader's buffer is cut to 1,023 bytes; the
    // fields after it still read in their places.
    void overlongField()
    {
        // The overlong button name has no leading number, yet the record compiled from this line
        // must still have its full fixed size.
        const QString line = lineWith({{16, QString(3000, 'k')}, {18, "D_to_U"}});
        const SliderRecord r = slider_FromCfgLine(line);
        QCOMPARE(r.slideButton, QString(1023, 'k'));
        QCOMPARE(r.direction, QString("D_to_U"));
        QCOMPARE(flashOf(line).size(), sliderFlashBytes);
    }

    // Values differ from those of a new slider, so a field that is dropped or swapped shows up.
    // They are also values the reader accepts without correction; otherwise the line could not
    // come back unchanged.
    void lineRoundTrip()
    {
        const QString line = "slider_17:0x0A00,5,6,70,80,1,2,60,70,-20,300,-5,3,4,0001_a.png,0002_b.png,0003_c.png,"
                             "D_to_U,Volume,Enable,2;";
        QCOMPARE(slider_ToCfgLine(slider_FromCfgLine(line)), line);
    }

    // --- Flash record ----------------------------------------------------------

    void exampleFlashRecord()
    {
        // Words in the record are little-endian. The bar corner is widget plus bar offset, 100 +
        // 10 = 110 (6E 00) and 50 + 10 = 60 (3C 00). The touch area runs from 105 to 105 + 190 - 1
        // = 294 (26 01) and from 55 to 84. The maximum precedes the minimum, followed by the
        // widget corner and the background number.
        savePicture("0003_bar.png", 180, 20);
        QCOMPARE(hexOf(flashOf(exampleLine)), QString("04 C0 1D 6E 00 3C 00 03 00 10 00 69 00 37 00 26 01 54 00 04 00 "
                                                      "00 64 00 00 00 64 00 32 00 02 00"));
        // The default is not in the flash record; it goes into the variable image at twice the
        // word address, 2 * 0x10 = 0x20. It is stored high byte first, the opposite of the
        // record's words.
        QCOMPARE(hexOf(variableImage.mid(0x20, 2)), QString("00 19"));
        QVERIFY(compileErrorLog.isEmpty());
    }

    // A half turn maps a corner to page size minus position minus size. The bar goes to 800 - 110
    // - 180 = 510 and 480 - 60 - 20 = 400, the widget to 500 and 390. The touch area keeps
    // inclusive edges, so 105..294 becomes 799 - 294 = 505 to 799 - 105 = 694.
    void rotatedFlashRecord()
    {
        savePicture("0003_bar.png", 180, 20);
        screenRotation = 2;
        const QByteArray r = flashOf(exampleLine);
        QCOMPARE(r.size(), sliderFlashBytes);
        // Reads a little-endian word. The casts to uint8_t are needed because char may be signed,
        // and a byte such as 0xFE would otherwise spread its sign over the high bits.
        auto word = [&r](int offset) { return int(uint8_t(r[offset])) | int(uint8_t(r[offset + 1])) << 8; };
        QCOMPARE(QPoint(word(3), word(5)), QPoint(510, 400));
        QCOMPARE(QRect(QPoint(word(11), word(13)), QPoint(word(15), word(17))),
                 QRect(QPoint(505, 395), QPoint(694, 424)));
        QCOMPARE(QPoint(word(26), word(28)), QPoint(500, 390));
        QCOMPARE(int(r[21]), 1);
    }

    // The page builder takes the record into the page's touch part; the
    // pairing pass leaves a slider's line alone.
    void pageBuilderTakesTheRecord()
    {
        // The slider adds nothing to the display part even though it has pictures: its whole
        // record goes to the touch part.
        savePicture("0003_bar.png", 180, 20);
        const PageParts parts = buildPageParts(0, {"Page:x;", exampleLine});
        QVERIFY(parts.display.isEmpty());
        QCOMPARE(hexOf(parts.touch), hexOf(flashOf(exampleLine)));
        QVERIFY(compileErrorLog.isEmpty());
        QCOMPARE(pairPageLines({exampleLine}, false), QStringList{exampleLine});
    }

    // Rows of the table are rotations and columns follow the order of the words. Unturned, a
    // word's code is its own index; with rotation 1, L_to_R gets 2, the code U_to_D has on an
    // unturned screen.
    void directionTable_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("code");
        const QStringList words{"L_to_R", "R_to_L", "U_to_D", "D_to_U"};
        const int table[4][4] = {{0, 1, 2, 3}, {2, 3, 1, 0}, {1, 0, 3, 2}, {3, 2, 0, 1}};
        for (int rotation = 0; rotation < 4; ++rotation)
            for (int d = 0; d < 4; ++d)
                QTest::addRow("%d %s", rotation, qPrintable(words.at(d)))
                    << rotation << words.at(d) << table[rotation][d];
        // An unknown word is treated as L_to_R and turns with the screen in the same way, giving 0
        // and then 2.
        QTest::newRow("Up, rotation 0") << 0 << "Up" << 0;
        QTest::newRow("Up, rotation 1") << 1 << "Up" << 2;
        // clang-format on
    }
    // The direction code is the single byte at offset 21.
    void directionTable()
    {
        QFETCH(int, rotation);
        QFETCH(QString, direction);
        QFETCH(int, code);
        screenRotation = uint8_t(rotation);
        QCOMPARE(int(flashOf(lineWith({{18, direction}})).at(21)), code);
    }

    // A picture number is taken from four leading digits of the name. Without them, as in
    // "bar.png" or "12_bg.png", the word is FF FF; "0012_k.png" gives 12, that is 0C 00. Bar,
    // button and background numbers sit at offsets 7, 19 and 30.
    void pictureNumbers_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("bar.png") << lineWith({{15, "bar.png"}}) << 7 << "FF FF";
        QTest::newRow("no button") << lineWith({{16, ""}}) << 19 << "FF FF";
        QTest::newRow("button 0012") << lineWith({{16, "0012_k.png"}}) << 19 << "0C 00";
        QTest::newRow("background 12_") << lineWith({{17, "12_bg.png"}}) << 30 << "FF FF";
        // A missing bar file keeps its number and counts 20 x 20.
        QTest::newRow("missing bar") << lineWith({{15, "0009_gone.png"}, {14, "3"}}) << 3 << "64 00 35 00 09 00";
        // 300 is 0x012C and is written 2C 01; -2 in 16-bit two's complement is written FE FF.
        QTest::newRow("max before min") << lineWith({{10, "-2"}, {11, "300"}}) << 22 << "2C 01 FE FF";
        // Byte 1 depends on the report word: 80 here, against C0 for the enabled slider in the
        // worked example.
        QTest::newRow("disabled") << lineWith({{20, "Disabled"}}) << 1 << "80";
        // clang-format on
    }
    // The number of bytes to compare comes from the length of the expected text: n bytes take 3n -
    // 1 characters, so 17 characters mean 6 bytes.
    void pictureNumbers()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray record = flashOf(line);
        QCOMPARE(record.size(), sliderFlashBytes);
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // The bar rectangle follows the bar picture's size (20 x 20 unreadable).
    void barSizeTurnsWithTheScreen_data()
    {
        // clang-format off
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QPoint>("corner");
        // The bar size is not stored in the record. It shows only once the screen is turned,
        // because the turned corner depends on it: 510 for a width of 180, but 670 for the
        // fallback of 20.
        QTest::newRow("180 x 20") << "0003_bar.png" << QPoint(800 - 110 - 180, 480 - 60 - 20);
        QTest::newRow("unreadable") << "0005_bad.png" << QPoint(800 - 110 - 20, 480 - 60 - 20);
        QTest::newRow("empty") << "" << QPoint(800 - 110 - 20, 480 - 60 - 20);
        QTest::newRow("outside the project") << "../0003_bar.png" << QPoint(800 - 110 - 20, 480 - 60 - 20);
        // clang-format on
    }
    void barSizeTurnsWithTheScreen()
    {
        QFETCH(QString, bar);
        QFETCH(QPoint, corner);
        savePicture("0003_bar.png", 180, 20);
        // This picture really exists one level above Icon and is readable. Had the code followed
        // the path, its 50 x 50 size would have put the corner at (640, 370), not at the
        // fallback's (670, 400).
        savePicture("../0003_bar.png", 50, 50);
        QFile bad(dir->path() + "/Icon/0005_bad.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        screenRotation = 2;
        const QByteArray r = flashOf(lineWith({{13, "10"}, {14, "10"}, {15, bar}}));
        // Builds the expected corner as two little-endian words, x before y, to match the four
        // bytes at offset 3.
        const QString expected = hexOf(QByteArray(1, char(corner.x() & 0xFF)) + char(corner.x() >> 8)
                                       + char(corner.y() & 0xFF) + char(corner.y() >> 8));
        QCOMPARE(hexOf(r.mid(3, 4)), expected);
    }

    // A value takes two bytes at twice its address and has to fit entirely. 0x7FFF starts at
    // 65,534 and just fits in 65,536, while 0x8000 starts at the end. In 49,152 bytes the last
    // usable address is 0x5FFF, starting at 49,150.
    void initialValue_data()
    {
        // clang-format off
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stored");
        QTest::newRow("0x7FFF in 65,536") << 65536 << "0x7FFF" << true;
        QTest::newRow("0x8000 in 65,536") << 65536 << "0x8000" << false;
        QTest::newRow("0x6000 in 49,152") << 49152 << "0x6000" << false;
        QTest::newRow("0x5FFF in 49,152") << 49152 << "0x5FFF" << true;
        // clang-format on
    }
    // Refusing the value does not stop the build: the record keeps its full size, the image stays
    // untouched and one error line is logged. Only the size variable is changed here, not the
    // length of the buffer itself.
    void initialValue()
    {
        QFETCH(int, imageSize);
        QFETCH(QString, address);
        QFETCH(bool, stored);
        variableImageSize = imageSize;
        const QByteArray before = variableImage;
        // The minimum has to be lowered to -5 as well, or the reader would raise the default of -2
        // to 0.
        const QString line = lineWith({{1, address}, {12, "-2"}, {10, "-5"}});
        QCOMPARE(flashOf(line).size(), sliderFlashBytes);
        const int at = 2 * int(hexTextToInt(address));
        if (stored) {
            QCOMPARE(hexOf(variableImage.mid(at, 2)), QString("FF FE"));
            QVERIFY(compileErrorLog.isEmpty());
        } else {
            QCOMPARE(variableImage, before);
            QCOMPARE(compileErrorLog, QString("slider_0: write address is more than Max value\n"));
        }
    }

    // --- Parameter table -------------------------------------------------------

    void table()
    {
        // Row 0 is the name and rows 1 to 18 match the line's field numbers; row 19 is the report
        // word, field 20. Tests that type into a row depend on this. The lock has no row.
        slider_FillParaTable(slider_FromCfgLine(exampleLine));
        QCOMPARE(paraModel->rowCount(), 20);
        QCOMPARE(columnTexts(*paraModel, 0),
                 (QStringList{"name",         "writeAddr",   "X",       "Y",       "W",           "H",
                              "touch_X",      "touch_Y",     "touch_W", "touch_H", "minValue",    "maxValue",
                              "defaultValue", "bar_X",       "bar_Y",   "barIcon", "slideButton", "background",
                              "direction",    "reportToHost"}));
        QCOMPARE(columnTexts(*paraModel, 1),
                 (QStringList{"slider_0", "0x0010",       "100",          "50",          "200",    "40",    "5",
                              "5",        "190",          "30",           "0",           "100",    "25",    "10",
                              "10",       "0003_bar.png", "0004_btn.png", "0002_bg.png", "L_to_R", "Enable"}));
        QCOMPARE(paraModel->horizontalHeaderItem(1)->text(), QString("Data"));
        // The language is looked up at filling time, so the table has to be filled again before
        // the labels change.
        languageIndex = 1;
        slider_FillParaTable(slider_FromCfgLine(exampleLine));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString::fromUtf8("参数"));
        QCOMPARE(paraModel->item(15, 0)->text(), QString::fromUtf8("滑条前景图"));
        QCOMPARE(paraModel->item(18, 0)->text(), QString::fromUtf8("滑动方向"));
    }

    // Each row types one cell and gives the whole line expected afterwards, so a side effect on
    // another field is caught too. A comma or semicolon is refused because both act as separators
    // in the line and would shift or cut the fields after them.
    void readBack_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("X abc") << 2 << "abc" << lineWith({{2, "0"}});
        QTest::newRow("min -20") << 10 << "-20" << lineWith({{10, "-20"}});
        QTest::newRow("max 0 with min 10") << 11 << "0" << lineWith({{10, "10"}, {11, "11"}, {12, "10"}});
        QTest::newRow("empty name") << 0 << "" << newSliderLine;
        QTest::newRow("direction") << 18 << "D_to_U" << lineWith({{18, "D_to_U"}});
        QTest::newRow("report lower case") << 19 << "enable" << newSliderLine;
        QTest::newRow("name with a comma is refused") << 0 << "a,b" << newSliderLine;
        QTest::newRow("picture with ; is refused") << 16 << "0001_a;.png" << newSliderLine;
        // clang-format on
    }
    void readBack()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        ScriptedPrompts prompts;
        // Guards the table itself: these rows are about an unlocked slider. What lock 2 does to
        // the geometry has a test of its own.
        QVERIFY(line.endsWith(",1;"));
        sliderEditRecord = slider_FromCfgLine(newSliderLine);
        // Row 11 needs a minimum of 10 before the maximum is typed. This first pass stores it,
        // which also lifts the default from 0 to 10; the later maximum of 0 then becomes 11.
        if (row == 11) {
            slider_FillParaTable(sliderEditRecord);
            setParaCell(10, "10");
            slider_FromParaTable(*paraModel);
        }
        // Filled from the record again, so the cells hold the corrected values and only the typed
        // cell differs.
        slider_FillParaTable(sliderEditRecord);
        setParaCell(row, typed);
        slider_FromParaTable(*paraModel);
        QCOMPARE(slider_ToCfgLine(sliderEditRecord), line);
        // Exactly one message is shown for a refused text; silent corrections, such as "abc" read
        // as 0, show none.
        QCOMPARE(prompts.messages.size(), typed.contains(',') || typed.contains(';') ? 1 : 0);
    }

    // With lock 2 the four geometry cells, rows 2 to 5, are ignored on reading back, while other
    // cells such as the default in row 12 still take effect.
    void lockedReadBack()
    {
        sliderEditRecord = slider_FromCfgLine(lineWith({{21, "2"}}));
        slider_FillParaTable(sliderEditRecord);
        for (int row = 2; row <= 5; ++row) setParaCell(row, "7");
        setParaCell(12, "30");
        slider_FromParaTable(*paraModel);
        QCOMPARE(slider_ToCfgLine(sliderEditRecord), lineWith({{12, "30"}, {21, "2"}}));
    }

    // A rectangle past the right edge is moved before it is shrunk: 700 + 200 exceeds 800, so X
    // becomes 600 and the width stays. Only a width above the page is cut, to 800 with X at 0. On
    // the canvas, 33 * 1.5 = 49.5 is cut to 49 and 21 * 1.5 = 31.5 to 31.
    void readBackKeepsThePage_data()
    {
        // clang-format off
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("typed");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("onCanvas");
        QTest::newRow("past the right") << 1.0f << QRect(700, 0, 200, 40) << QRect(600, 0, 200, 40)
                                        << QRect(600, 0, 200, 40);
        QTest::newRow("too wide") << 1.0f << QRect(50, 0, 900, 40) << QRect(0, 0, 800, 40) << QRect(0, 0, 800, 40);
        QTest::newRow("zoom 1.5") << 1.5f << QRect(10, 10, 33, 21) << QRect(10, 10, 33, 21) << QRect(15, 15, 49, 31);
        // clang-format on
    }
    void readBackKeepsThePage()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, typed);
        QFETCH(QRect, design);
        QFETCH(QRect, onCanvas);
        zoomFactor = zoom;
        // Restoring puts the label into slot 0, so that reading back has something to move. It
        // does not load the edit record, which is why that is set separately in the next step.
        QCOMPARE(slider_Restore(newSliderLine, canvas.get()), QString());
        sliderEditRecord = slider_FromCfgLine(newSliderLine);
        slider_FillParaTable(sliderEditRecord);
        setParaCell(2, QString::number(typed.x()));
        setParaCell(3, QString::number(typed.y()));
        setParaCell(4, QString::number(typed.width()));
        setParaCell(5, QString::number(typed.height()));
        slider_FromParaTable(*paraModel);
        const SliderRecord &r = sliderEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), design);
        QCOMPARE(label(0)->geometry(), onCanvas);
    }

    // The table has the same 20 rows in this edition and the report word can still be changed;
    // only the written line lacks the lock.
    void olderEditionReadBack()
    {
        edition = Edition::Tervain;
        sliderEditRecord = slider_FromCfgLine(newSliderLine);
        slider_FillParaTable(sliderEditRecord);
        QCOMPARE(paraModel->rowCount(), 20);
        setParaCell(19, "Enable");
        slider_FromParaTable(*paraModel);
        QCOMPARE(slider_ToCfgLine(sliderEditRecord),
                 QString("slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Enable;"));
    }

    // The line is found by its complete head, so "slider_1" must not match "slider_10:1;". The new
    // text comes from the edit record. When no line matches, it is added at the end, taking the
    // list from 2 to 3 entries.
    void commitReplacesOnlyItsLine()
    {
        sliderEditRecord = slider_FromCfgLine(lineWith({{19, "mine"}}, "slider_1"));
        QStringList lines{"Page:x;", "slider_10:1;", "slider_1:old;"};
        slider_CommitLine("slider_1", lines);
        QCOMPARE(lines.at(1), QString("slider_10:1;"));
        QCOMPARE(lines.at(2), lineWith({{19, "mine"}}, "slider_1"));
        QStringList none{"Page:x;", "slider_10:1;"};
        slider_CommitLine("slider_1", none);
        QCOMPARE(none.size(), 3);
        QCOMPARE(none.at(1), QString("slider_10:1;"));
    }

    // --- Canvas ------------------------------------------------------------------

    void restoreErrors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        // There are 32 slots, so 31 is the last valid index and gives an empty error text, while
        // 40 and the 65535 of a head without digits are reported.
        QTest::newRow("slot 40") << lineWith({}, "slider_40") << "Error Slider index:40";
        QTest::newRow("no digits") << lineWith({}, "slider_x") << "Error Slider index:65535";
        QTest::newRow("slot 31") << lineWith({}, "slider_31") << "";
        // clang-format on
    }
    // The marker name must survive successful restores as well as failed ones: loading a page may
    // not disturb the slider being edited.
    void restoreErrors()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        sliderEditRecord.name = "untouched";
        QCOMPARE(slider_Restore(line, canvas.get()), error);
        QCOMPARE(sliderEditRecord.name, QString("untouched"));
    }

    // A second line for the same slot gets the same error as a bad index, and the label already
    // there stays in place.
    void restoreRefusesATakenSlot()
    {
        QCOMPARE(slider_Restore(newSliderLine, canvas.get()), QString());
        QLabel *first = label(0);
        QCOMPARE(slider_Restore(newSliderLine, canvas.get()), QString("Error Slider index:0"));
        QCOMPARE(label(0), first);
    }

    // The canvas paints the slider only while its bar picture is named.
    void restorePaintsWithABar_data()
    {
        // clang-format off
        QTest::addColumn<QString>("bar");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("labelSize");
        QTest::addColumn<bool>("pixmap");
        // Label sizes follow the picture times the zoom: 200 x 40 at zoom 2 is 400 x 80. A bar of
        // 300 pixels widens the picture beyond the 200-pixel widget. A bar that is named but
        // missing still counts as named, so a pixmap is set.
        QTest::newRow("bar at zoom 2") << "0003_bar.png" << 2.0f << QSize(400, 80) << true;
        QTest::newRow("bar wider than the widget") << "0006_long.png" << 1.0f << QSize(300, 40) << true;
        QTest::newRow("missing bar") << "0009_gone.png" << 1.0f << QSize(200, 40) << true;
        QTest::newRow("no bar") << "" << 2.0f << QSize(400, 80) << false;
        // clang-format on
    }
    void restorePaintsWithABar()
    {
        QFETCH(QString, bar);
        QFETCH(float, zoom);
        QFETCH(QSize, labelSize);
        QFETCH(bool, pixmap);
        savePicture("0003_bar.png", 180, 20);
        savePicture("0006_long.png", 300, 10);
        zoomFactor = zoom;
        QCOMPARE(slider_Restore(lineWith({{15, bar}}), canvas.get()), QString());
        QVERIFY(label(0));
        QCOMPARE(label(0)->size(), labelSize);
        QCOMPARE(!label(0)->pixmap(Qt::ReturnByValue).isNull(), pixmap);
        if (!pixmap) QCOMPARE(label(0)->text(), QString("slider_0"));

        // Previews asked for without a line use the edit record, so it has to be loaded here; the
        // page picture below gets its own line by pointer. Even the Always rule gives no image
        // when the bar is unnamed.
        sliderEditRecord = slider_FromCfgLine(lineWith({{15, bar}}));
        const auto preview = sliderKind.functions->preview;
        QCOMPARE(preview(PreviewAsk{PreviewRule::Always}).image.isNull(), bar.isEmpty());
        // The page preview draws it on the same condition.
        const QString line = lineWith({{15, bar}});
        const QImage page = preview(PreviewAsk{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &line}).image;
        QCOMPARE(page.isNull(), bar.isEmpty());
        // The page picture is in design pixels whatever the zoom, so the label size is divided by
        // it: 400 x 80 at zoom 2 gives 200 x 40.
        if (!bar.isEmpty()) QCOMPARE(page.size(), labelSize / zoom);
        QCOMPARE(preview(PreviewAsk{PreviewRule::IfCondition}).drawn, !bar.isEmpty());
    }

    // --- Pictures ----------------------------------------------------------------

    void previewWithoutPictures()
    {
        // The picture has the widget's size and starts out transparent. Only the touch area, x
        // 5..194 and y 5..34, is shaded with black at alpha 50, so (190, 20) is shaded and (198,
        // 20) is clear.
        const QImage p = slider_Paint(slider_FromCfgLine(newSliderLine), projectDir);
        QCOMPARE(p.size(), QSize(200, 40));
        QCOMPARE(qAlpha(p.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(p.pixel(199, 39)), 0);
        QCOMPARE(p.pixelColor(100, 20), QColor(0, 0, 0, 50));
        QCOMPARE(p.pixelColor(190, 20), QColor(0, 0, 0, 50));
        QCOMPARE(qAlpha(p.pixel(198, 20)), 0);
    }

    void buttonPlace_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("button");
        // A 180 x 20 bar at (10, 10) and a 20 x 30 button leave 180 - 20 = 160 pixels of travel.
        // The value 25 of 0..100 puts the button at 10 + 40 = 50 from the left, or at 10 + 120 =
        // 130 when the direction is reversed. Across the bar it is centred: 10 + (20 - 30) / 2 =
        // 5.
        const auto horizontal = [](const QString &direction, const QString &value, const QString &min = "0") {
            return lineWith({{10, min},
                             {12, value},
                             {13, "10"},
                             {14, "10"},
                             {15, "0003_bar.png"},
                             {16, "0004_btn.png"},
                             {18, direction}});
        };
        QTest::newRow("L_to_R 50") << horizontal("L_to_R", "50") << QPoint(90, 5);
        QTest::newRow("R_to_L 50") << horizontal("R_to_L", "50") << QPoint(90, 5);
        QTest::newRow("L_to_R 25") << horizontal("L_to_R", "25") << QPoint(50, 5);
        QTest::newRow("R_to_L 25") << horizontal("R_to_L", "25") << QPoint(130, 5);
        QTest::newRow("L_to_R 0") << horizontal("L_to_R", "0") << QPoint(10, 5);
        QTest::newRow("R_to_L 100") << horizontal("R_to_L", "100") << QPoint(10, 5);
        // A vertical word on a horizontal shape: the shape decides the layout.
        QTest::newRow("U_to_D on a bar") << horizontal("U_to_D", "0") << QPoint(170, 5);
        // The position depends on the share of the range and not on the value itself: 0 in
        // -100..100 is halfway, 10 + 80 = 90.
        QTest::newRow("-100..100 at 0") << horizontal("L_to_R", "0", "-100") << QPoint(90, 5);
        QTest::newRow("-100..100 at -100") << horizontal("L_to_R", "-100", "-100") << QPoint(10, 5);
        // The same layout turned upright, 40 x 200, with travel along y. U_to_D counts from the
        // top and D_to_U from the bottom, so 25 gives 10 + 40 = 50 and 10 + 120 = 130.
        const auto vertical = [](const QString &direction, const QString &value, const QString &min = "0") {
            return "slider_0:0x0010,0,0,40,200,5,5,30,190," + min + ",100," + value
                   + ",10,10,0007_vbar.png,0008_vbtn.png,," + direction + ",s,Disable,1;";
        };
        QTest::newRow("U_to_D 0") << vertical("U_to_D", "0") << QPoint(5, 10);
        QTest::newRow("D_to_U 0") << vertical("D_to_U", "0") << QPoint(5, 10 + 160);
        QTest::newRow("U_to_D 25") << vertical("U_to_D", "25") << QPoint(5, 50);
        QTest::newRow("D_to_U 25") << vertical("D_to_U", "25") << QPoint(5, 130);
        QTest::newRow("vertical -100..100 at 0") << vertical("U_to_D", "0", "-100") << QPoint(5, 90);
        // clang-format on
    }
    void buttonPlace()
    {
        QFETCH(QString, line);
        QFETCH(QPoint, button);
        savePicture("0003_bar.png", 180, 20, Qt::blue);
        savePicture("0004_btn.png", 20, 30, Qt::green);
        savePicture("0007_vbar.png", 20, 180, Qt::blue);
        savePicture("0008_vbtn.png", 30, 20, Qt::green);
        const SliderRecord r = slider_FromCfgLine(line);
        for (const QImage &p : {slider_Paint(r, projectDir), slider_DialogPicture(r, projectDir)}) {
            // One pixel format for both pictures keeps the colour test simple. Shading with black
            // at alpha 50 lowers the button's green from 255 to about 205, still above the limit
            // of 150, whereas the blue bar and clear pixels have no green at all.
            const QImage image = p.convertToFormat(QImage::Format_ARGB32);
            // The button is the green run (shaded in the preview): its corners
            // and the pixels beside them.
            const auto green = [&image](const QPoint &at) { return image.pixelColor(at).green() > 150; };
            // The wide-or-tall choice by W and H has to match the button picture each data row
            // names.
            const QSize size = r.W >= r.H ? QSize(20, 30) : QSize(30, 20);
            QVERIFY(green(button));
            QVERIFY(green(button + QPoint(size.width() - 1, size.height() - 1)));
            QVERIFY(!green(button - QPoint(1, 1)));
            const QPoint past = button + QPoint(size.width(), size.height());
            if (image.rect().contains(past)) QVERIFY(!green(past));
        }
    }

    // A readable background sets the size of both pictures, even though the bar is wider. Without
    // one, the dialog picture keeps the widget's 200 x 40, while the preview grows to the bar's
    // 300.
    void dialogPictures_data()
    {
        // clang-format off
        QTest::addColumn<QString>("background");
        QTest::addColumn<QSize>("dialogSize");
        QTest::addColumn<QSize>("paintSize");
        QTest::newRow("background") << "0002_bg.png" << QSize(240, 60) << QSize(240, 60);
        QTest::newRow("no background") << "" << QSize(200, 40) << QSize(300, 40);
        QTest::newRow("unreadable background") << "0005_bad.png" << QSize(200, 40) << QSize(300, 40);
        // clang-format on
    }
    void dialogPictures()
    {
        QFETCH(QString, background);
        QFETCH(QSize, dialogSize);
        QFETCH(QSize, paintSize);
        savePicture("0002_bg.png", 240, 60, Qt::white);
        savePicture("0006_long.png", 300, 10, Qt::blue);
        // The file exists but cannot be decoded, and it must behave just like an unnamed
        // background.
        QFile bad(dir->path() + "/Icon/0005_bad.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        const SliderRecord r = slider_FromCfgLine(lineWith({{15, "0006_long.png"}, {17, background}}));
        const QImage dialog = slider_DialogPicture(r, projectDir);
        QCOMPARE(dialog.size(), dialogSize);
        QCOMPARE(slider_Paint(r, projectDir).size(), paintSize);
        // Unshaded: the touch area keeps the background (or stays clear).
        QCOMPARE(dialog.pixelColor(100, 20), background == "0002_bg.png" ? QColor(Qt::white) : QColor(0, 0, 0, 0));
        // The bar covers y 0..9 from the left edge, so (5, 0) would be blue if it were drawn.
        // Finding the background or a clear pixel there shows that the icon picture leaves the bar
        // out.
        const QImage icon = slider_DialogIconPicture(r, projectDir);
        QCOMPARE(icon.size(), dialogSize);
        QCOMPARE(icon.pixelColor(5, 0), background == "0002_bg.png" ? QColor(Qt::white) : QColor(0, 0, 0, 0));
    }

    // Pictures come from the folder given, by bare names, in any case.
    void picturesByBareName()
    {
        // The stored name differs from the requested one only in case and must still be found.
        // When nothing is found, the size falls back to the widget's 200 x 40.
        savePicture("0002_BG.png", 240, 60, Qt::white);
        SliderRecord r = slider_FromCfgLine(lineWith({{17, "0002_bg.png"}}));
        QCOMPARE(slider_DialogIconPicture(r, projectDir).size(), QSize(240, 60));
        QCOMPARE(slider_DialogIconPicture(r, "/nonexistent/").size(), QSize(200, 40));
        // This path would lead back to the existing file, yet it is refused because it is not a
        // bare name.
        r.background = "../Icon/0002_BG.png";
        QCOMPARE(slider_DialogIconPicture(r, projectDir).size(), QSize(200, 40));
    }
};

// Supplies main with an application object, which the labels need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
