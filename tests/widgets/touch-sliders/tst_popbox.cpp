// The pop-up box's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/flashrecord.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/popbox.h"

#include <QDir>
#include <QtTest>
#include <memory>

namespace {

// The line a new box must give for the rectangle set in newBox, and the base in which the other
// cases replace single fields. The number after "popbox_" in the head picks the slot in
// popboxWidgets; 18 fields follow the colon, the lock last.
const QString newBoxLine = "popbox_0:100,60,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";

// Fields in line order (1-based), as lineWithFields takes them.
enum Field {
    // The explicit numbers skip the fields without a name here (Y is 2, H is 4), so Unpressed
    // counts on from 6 and Lock ends at 18. A field added to the middle of the line shifts the
    // names after it. These are not the table's row numbers: see table().
    X = 1,
    W = 3,
    ReturnValue = 5,
    Unpressed,
    Pressed,
    PageGoto,
    BoxX,
    BoxY,
    Dimming,
    Name,
    ReportToHost,
    ClearLast,
    HostControl,
    TriggerValue,
    BackgroundPage,
    Lock,
};

QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newBoxLine, fields);
}

// The flash record as spaced hex text, so that a failed comparison prints the bytes. The count
// handed back must equal the bytes written; if not, the text "count differs" comes back, which
// matches none of the expected byte strings.
QString flashOf(const QString &line)
{
    int count = 0;
    const QByteArray record = writtenRecord(popbox_FlashRecord, line, &count, 64);
    return count == record.size() ? hexOf(record) : QString("count differs");
}

// Plays one edit of the parameter table: load the line, fill the table, type the given cells (row
// to text), read the table back. The cells must be set after the fill, which would otherwise
// overwrite them. popbox_FromParaTable leaves its result in the global popboxEditRecord, so the
// copy is returned after it has run.
PopboxRecord readBack(const QString &line, const QMap<int, QString> &cells = {})
{
    popboxEditRecord = popbox_FromCfgLine(line);
    popbox_FillParaTable(popboxEditRecord);
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) setParaCell(it.key(), it.value());
    popbox_FromParaTable(*paraModel);
    return popboxEditRecord;
}

} // namespace

// The reader, flash and table cases work from line text alone. Cases that look at popboxWidgets
// first put a label there with popbox_New or popbox_Restore.
class TestPopbox : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        // The edit record is a global, so one case's values would otherwise be the starting point
        // of the next.
        popboxEditRecord = PopboxRecord();
        // The turned positions in flashTurned are worked out from this 800 x 480 size, and
        // keptOnThePage expects the width to stop at 800. Changing it means working those numbers
        // out again.
        designWidth = 800;
        designHeight = 480;
        panelWidth = 800;
        panelHeight = 480;
        // flashTurned fills this global list; a page left in it would let a later case find a
        // pop-up page it did not ask for.
        pageList.clear();
    }
    void cleanup()
    {
        fixture.reset();
        pageList.clear();
    }

    // No address taken.
    void newBox()
    {
        // The rectangle gives the new line's first four fields, 100,60,80,40.
        newWidgetRect = QRect(100, 60, 80, 40);
        nextWriteAddress = 0x0020;
        QCOMPARE(popbox_New(fixture->canvas()), 1);
        QCOMPARE(popbox_ToCfgLine(popboxEditRecord), newBoxLine);
        // The counter is compared with the value set above, because a kind that owns an address
        // would have moved it on.
        QCOMPARE(nextWriteAddress, 0x0020u);
        QCOMPARE(popboxWidgets[0]->text(), QString("popbox_0"));
    }

    void restoreBeyondTheTable_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("error");
        // The table's slots end at 63, so 64 is the first index refused. A head without digits is
        // reported as 65535, the largest 16-bit number, and is refused in the same way.
        QTest::newRow("64") << "popbox_64"
                            << "Error PopBox index:64";
        QTest::newRow("no digits") << "popbox_"
                                   << "Error PopBox index:65535";
    }
    void restoreBeyondTheTable()
    {
        QFETCH(QString, head);
        QFETCH(QString, error);
        // Keeps newBoxLine from its colon on, so only the index in the head differs from a line
        // that restores.
        QCOMPARE(popbox_Restore(head + newBoxLine.mid(newBoxLine.indexOf(':')), fixture->canvas()), error);
        // A refused line must not leave a label behind in some other slot.
        for (const auto &label : popboxWidgets) QVERIFY(label.isNull());
    }

    // The label shows the unpressed picture at the zoom while one is named.
    void restoreShowsThePicture()
    {
        fixture->writePicture("0003_box.png", 30, 20);
        zoomFactor = 2.0f;
        QCOMPARE(popbox_Restore(lineWith({{Unpressed, "0003_box.png"}}), fixture->canvas()), QString());
        // The picture decides the size: 30 x 20 at zoom 2 is 60 x 40, while the line's own 80 x 40
        // would have given 160 x 80.
        QCOMPARE(popboxWidgets[0]->size(), QSize(60, 40));
        QVERIFY(!popboxWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // Dimming accepts the words "dim" and "Enable"; other words, even "enable" in lower case,
        // read as "Disable".
        QTest::newRow("dim") << lineWith({{Dimming, "dim"}}) << "dimming" << "Enable";
        QTest::newRow("normal") << lineWith({{Dimming, "normal"}}) << "dimming" << "Disable";
        QTest::newRow("Enable") << lineWith({{Dimming, "Enable"}}) << "dimming" << "Enable";
        QTest::newRow("enable") << lineWith({{Dimming, "enable"}}) << "dimming" << "Disable";
        QTest::newRow("clear enable") << lineWith({{ClearLast, "enable"}}) << "clear" << "Disable";
        // X drops the minus sign and keeps the digits, but box_X is signed, since the pop-up page
        // may start left of or above the screen.
        QTest::newRow("X -20") << lineWith({{X, "-20"}}) << "X" << "20";
        QTest::newRow("box_X -16") << lineWith({{BoxX, "-16"}}) << "box_X" << "-16";
        QTest::newRow("box_Y junk") << lineWith({{BoxY, "a-b"}}) << "box_Y" << "0";
        // An empty name falls back to the object name in the line's head.
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "popbox_0";
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}}) << "lock" << "1";
        // Older lines end after the trigger value, or before the lock.
        QTest::newRow("ends after trigger") << newBoxLine.left(newBoxLine.lastIndexOf(',') - 1) + ";"
                                           << "lock" << "1";
        QTest::newRow("no background page") << newBoxLine.left(newBoxLine.lastIndexOf(',') - 1) + ";"
                                           << "backgroundPage" << "";
        QTest::newRow("page kept") << lineWith({{PageGoto, "Page0002"}}) << "pageGoto" << "Page0002";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const PopboxRecord r = popbox_FromCfgLine(line);
        // Maps the data rows' member names to the record's values. A new member name needs an
        // entry here: an unknown key gives an empty text instead of an error.
        const QMap<QString, QString> values{{"dimming", r.dimming},
                                            {"clear", r.clearLastPopupBox},
                                            {"X", QString::number(r.X)},
                                            {"box_X", QString::number(r.box_X)},
                                            {"box_Y", QString::number(r.box_Y)},
                                            {"name", r.name},
                                            {"lock", QString::number(r.lock)},
                                            {"backgroundPage", r.backgroundPage},
                                            {"pageGoto", r.pageGoto}};
        QCOMPARE(values.value(member), value);
    }

    void lineRoundTrip()
    {
        // Each field differs from a new box's, so a field the reader or the writer drops shows up
        // as a default. The box's X is negative to cover the sign.
        const QString line = "popbox_5:1,2,3,4,0x00AB,0001_a.png,0002_b.png,Page0003,-40,25,Enable,Menu,Enable,Enable,"
                             "Enable,0x0031,Page0001,2;";
        QCOMPARE(popbox_ToCfgLine(popbox_FromCfgLine(line)), line);
    }

    // --- The flash record -----------------------------------------------------

    // Without a pop-up page the box's place turns with the design size.
    void flashRecord()
    {
        // Words are stored low byte first. From offset 3 come the edges: 64 00 is 100, 3C 00 is
        // 60, B4 00 is 100 + 80 = 180 and 64 00 is 60 + 40 = 100. The FF FF words at 13, 15 and 17
        // are the two pictures and the page, none of them named.
        QCOMPARE(flashOf(newBoxLine),
                 QString("08 80 15 64 00 3C 00 B4 00 64 00 00 00 FF FF FF FF FF FF 00 00 00 00 00"));
    }

    void flashFields_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("edges past the area") << lineWith({{X, "10"}}) << 3 << "0A 00 3C 00 5A 00";
        // Host control replaces the left and top edges with FF FF and the trigger value; the right
        // and bottom edges stay at 180 and 100.
        QTest::newRow("host trigger") << lineWith({{HostControl, "Enable"}, {TriggerValue, "0x0010"}}) << 3
                                      << "FF FF 10 00 B4 00 64 00";
        QTest::newRow("reports") << lineWith({{ReportToHost, "Enable"}}) << 1 << "C0";
        QTest::newRow("return value") << lineWith({{ReturnValue, "0xBEEF"}}) << 11 << "EF BE";
        // The picture number needs four digits before the underscore: "0003_a.png" gives 3, while
        // "003_b.png" gives FF FF, the same as no picture.
        QTest::newRow("icons") << lineWith({{Unpressed, "0003_a.png"}, {Pressed, "003_b.png"}}) << 13 << "03 00 FF FF";
        QTest::newRow("page") << lineWith({{PageGoto, "Page0004"}}) << 17 << "04 00";
        // The corner is stored as signed 16-bit words, so -8 becomes FFF8, written F8 FF.
        QTest::newRow("box corner") << lineWith({{BoxX, "120"}, {BoxY, "-8"}}) << 19 << "78 00 F8 FF";
        // Byte 23 holds both switches: dimming is bit 0, clearing the last box is bit 1, and both
        // together give 03.
        QTest::newRow("dimming") << lineWith({{Dimming, "Enable"}}) << 23 << "01";
        QTest::newRow("clear") << lineWith({{ClearLast, "Enable"}}) << 23 << "02";
        QTest::newRow("both") << lineWith({{Dimming, "dim"}, {ClearLast, "Enable"}}) << 23 << "03";
        // clang-format on
    }
    void flashFields()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        // Each byte takes three characters in the text, two digits and a space, so byte n starts
        // at 3 * n.
        QCOMPARE(flashOf(line).mid(3 * offset, bytes.size()), bytes);
    }

    // Half a turn on 800 x 480: the box's corner with the pop-up page's own
    // picture size (400 x 300).
    void flashTurned()
    {
        QVERIFY(QDir().mkpath(projectDir + "Picture"));
        QVERIFY(QImage(400, 300, QImage::Format_RGB32).save(projectDir + "Picture/0001_pop.png"));
        // The page's place in the list matches its number, and its first part names the picture
        // whose size the turn needs.
        pageList = QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);", "Page0001:0001_pop.png;;RGBColor(0,0,0);"};
        screenRotation = 2;
        const QString line = lineWith({{PageGoto, "Page0001"}, {BoxX, "100"}, {BoxY, "50"}});
        // X is 800 - 100 - 400 = 300 (012C) and Y is 480 - 50 - 300 = 130 (0082). With the design
        // size in place of the picture's, both would come out differently.
        QCOMPARE(flashOf(line).mid(3 * 19, 11), QString("2C 01 82 00"));
        // The touch area turns by its own size: left 800 - 180 = 620 (026C), top 480 - 100 = 380
        // (017C), right 800 - 100 = 700 (02BC), bottom 480 - 60 = 420 (01A4).
        QCOMPARE(flashOf(line).mid(3 * 3, 23), QString("6C 02 7C 01 BC 02 A4 01"));
    }

    // --- The parameter table --------------------------------------------------

    void table()
    {
        popbox_FillParaTable(popbox_FromCfgLine(lineWith({{BoxX, "-16"}, {Name, "Menu"}})));
        QCOMPARE(paraModel->rowCount(), 17);
        // Rows 1 to 11 match the line's fields 1 to 11. The name, field 12, moves up to row 0, so
        // fields 13 to 17 sit in rows 12 to 16, and the lock has no row. The row numbers in the
        // cases below depend on this order.
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "X", "Y", "W", "H", "returnValue", "unpressedIcon", "pressedIcon", "pageGoto",
                              "box_X", "box_Y", "dimming", "reportToHost", "clearLastPopupBox", "hostControl",
                              "    _triggerValue", "backgroundPage"}));
        QCOMPARE(paraCell(0), QString("Menu"));
        QCOMPARE(paraCell(9), QString("-16"));
    }

    void typedCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("X -20") << 1 << "-20"
                               << "20";
        // A trigger value counts only with its "0x": a plain 16 is stored as 0.
        QTest::newRow("trigger 16") << 15 << "16"
                                    << "0x0000";
        QTest::newRow("trigger 0x10") << 15 << "0x10"
                                      << "0x0010";
        QTest::newRow("dim typed") << 11 << "dim"
                                   << "Enable";
        QTest::newRow("name emptied") << 0 << ""
                                      << "popbox_0";
        // Unlike X and W, the pop-up page's place is not pulled back onto the 800 x 480 page.
        QTest::newRow("box_X not held") << 9 << "-900"
                                        << "-900";
        QTest::newRow("box_Y beyond") << 10 << "2000"
                                      << "2000";
    }
    void typedCells()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        readBack(newBoxLine, {{row, typed}});
        // Filled again from the record, so the cell shows what was stored and not the text just
        // typed.
        popbox_FillParaTable(popboxEditRecord);
        QCOMPARE(paraCell(row), stored);
    }

    void keptOnThePage()
    {
        // Puts the label in slot 0, so that the edit below has a widget to move.
        popbox_Restore(newBoxLine, fixture->canvas());
        const PopboxRecord r = readBack(newBoxLine, {{3, "900"}});
        // A width of 900 is cut to 800, and X has to go from 100 to 0 for it to fit; Y and H are
        // untouched.
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(0, 60, 800, 40));
        QCOMPARE(popboxWidgets[0]->geometry(), QRect(0, 60, 800, 40));
    }

    void lockedKeepsGeometry()
    {
        // Lock 2 holds X against the typed 300, but the pop-up page's place is not part of the
        // locked geometry and takes its 44.
        const PopboxRecord r = readBack(lineWith({{Lock, "2"}}), {{1, "300"}, {9, "44"}});
        QCOMPARE(int(r.X), 100);
        QCOMPARE(int(r.box_X), 44);
    }

    void cellEditors()
    {
        popboxEditRecord = popbox_FromCfgLine(newBoxLine);
        const auto editorOf = popboxKind.functions->cellEditor;
        for (int row : {6, 7}) QCOMPARE(int(editorOf(row)->editor), int(CellEditor::NumberedImage));
        for (int row : {8, 16}) QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Page));
        for (int row : {11, 12, 13, 14}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Option));
            QCOMPARE(int(editorOf(row)->menu), int(OptionMenu::EnableDisable));
        }
        for (int row : {9, 10}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Adjustment));
            QCOMPARE(editorOf(row)->adjustMode, 1);
            QCOMPARE(int(editorOf(row)->background), int(AdjustBackground::NamedPage));
            QCOMPARE(QString(editorOf(row)->pageKey), QString("backgroundPage"));
        }
        // These cells, the name, the geometry, the return value and the trigger value, are typed
        // directly, so the lookup gives nothing for them.
        for (int row : {0, 1, 2, 3, 4, 5, 15}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
        QCOMPARE(popboxKind.adjustmentRowCount, 1);
    }

    // Pictures for the build's check; no address, export row or define.
    void roles()
    {
        const KindFunctions &f = *popboxKind.functions;
        const PictureUse use = f.pictureUse(lineWith({{Unpressed, "0001_a.png"}, {Pressed, "0002_b.png"}}));
        QCOMPARE(use.singles, QStringList({"0001_a.png", "0002_b.png"}));
        QCOMPARE(use.formatCode, 16);
        // An empty entry is how the function table says that the kind has no such role, so callers
        // have to test an entry before calling it.
        QVERIFY(!f.addressSpans && !f.pasteAddressWords && !f.variableListRows && !f.headerDefine);
        QVERIFY(!f.serialCommandRows && !f.varControlLine);
        QVERIFY(!popboxKind.headerDefineHead);
    }
};

// The cases create labels and pixmaps, which need the full application object this macro sets up.
QTEST_MAIN(TestPopbox)
#include "tst_popbox.moc"
