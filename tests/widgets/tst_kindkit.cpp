/*
 * Exercises the code that the widget kinds share, using a small test kind, a list kind and a few
 * field tables made on the spot. Data runs from a stored line to a record, from the record into
 * the parameter table, and from the edited table back into the kind's editing record, which is
 * then written as a line again; many tests compare at that last step. The tests share global
 * state: the editing records, the slot arrays, the zoom, the edition, the language and the next
 * write address. It is reset before each test, while a test that sets the project directory clears
 * it itself. A TestKind object puts its row into the registry only for its own lifetime, so it has
 * to outlive the calls that look the kind up.
 */
#include "catalog/propertylabels.h"
#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/fontbinwriter.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/kindkit.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads one column from top to bottom. Each row needs an item in that column, since an unset cell
// gives a null pointer here.
QStringList column(const QStandardItemModel &model, int c)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.item(r, c)->text();
    return texts;
}

// Builds a full record whose slot comes from the digits after the first "_", so "label_3" gives
// slot 3. The geometry has to fit 16 bits. The lock keeps the record's default, which the expected
// lines show as 1.
TestKindRecord record(const QString &name, int x, int y, int w, int h)
{
    TestKindRecord r;
    r.objectName = name;
    r.slot = static_cast<uint16_t>(name.mid(name.indexOf('_') + 1).toInt());
    r.X = static_cast<int16_t>(x);
    r.Y = static_cast<int16_t>(y);
    r.W = static_cast<int16_t>(w);
    r.H = static_cast<int16_t>(h);
    // Two ASCII letters, so the caption stands in the expected lines as *Hex:4869.
    r.caption = "Hi";
    r.writeAddr = 0x0010;
    r.colour = 0xFF0000;
    return r;
}

// A kind whose line holds a list of texts, each ended by ";" (as the
// encoder's items).
struct ListRecord : WidgetCommon {
    // The field table reaches single entries by index, so the list can be shorter or longer than
    // the two fields that a line has for it.
    QStringList items;
};
// The read-back of the table writes its result here, not into a record passed to it.
ListRecord listEditRecord;
QPointer<QLabel> listWidgets[2];
uint8_t listSelected[2];
const WidgetKind listRow =
    WidgetKind("list", "List").slotTable(2, listWidgets, listSelected).labelTables(&encoderPropertyLabels);
// The order of the entries is the order of the fields in the line, while the number given to row()
// is the place in the table. Both items end only at ";", so a comma inside one is part of its
// text. Only the first item also accepts a comma typed into the table, which gives the read-back
// test one field of each sort.
const FieldSpec listFields[] = {
    field<&ListRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&ListRecord::items, 0>(LineForm::Text, FieldEnd::Semicolon).followedBy(';').row(1, "item").mayHoldCommas(),
    field<&ListRecord::items, 1>(LineForm::Text, FieldEnd::Semicolon).followedBy(';').row(2, "item"),
    field<&ListRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
// Stands after the row, the record and the fields it is built from, because objects at namespace
// scope in one file are initialised in the order of their definition.
const KindKit<ListRecord> listKit(listRow, listEditRecord, listFields);

} // namespace

// Qt Test runs init and cleanup around every data row as well as every test, so no row sees the
// slots or the editing record of the row before.
class TestKindKit : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        zoomFactor = 1.0f;
        nextWriteAddress = 0;
        newWidgetRect = QRect();
        // The page of 320 x 240 is the limit that the read-back clamps geometry to.
        currentPageRecord = PageRecord();
        currentPageRecord.W = 320;
        currentPageRecord.H = 240;
        testKindEditRecord = TestKindRecord();
        // All slots are empty again, so the first free one is 0 unless a test fills some.
        for (auto &slot : testKindWidgets) slot = nullptr;
        canvas.reset(new QLabel);
    }
    void cleanup()
    {
        // Deletes the labels that the test made as children of the canvas.
        canvas.reset();
        // A test may have pointed this at a model on its own stack, which is gone by now.
        paraModel = nullptr;
    }

    // line -> record -> line gives the line back.
    void lineRoundTrip_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        // The writer's own form: the caption as UTF-8 bytes in hex, the address with four digits,
        // the colour with six, and lock 1 for unlocked.
        QTest::newRow("plain") << "label_3:10,20,100,40,*Hex:4869,0x0010,0xFF0000,1;";
        // Lock 2 is the locked state. An empty text keeps its *Hex: mark, so the field is still
        // recognisable.
        QTest::newRow("locked, empty text") << "label_0:20,0,5,5,*Hex:,0xFFFF,0x000000,2;";
        QTest::newRow("chinese") << QString("label_7:1,2,3,4,") + "*Hex:E6B8A9E5BAA6" + ",0x7000,0x00B400,1;";
        // Slot 511 is the last one; restoreRefuses shows 512 turned away.
        QTest::newRow("wide colour") << "label_511:0,0,1,1,*Hex:41,0x0000,0xFFFFFF,1;";
        // clang-format on
    }
    void lineRoundTrip()
    {
        QFETCH(QString, line);
        // The comparison is on exact text, so the samples need every field and the writer's
        // padding and upper-case digits.
        QCOMPARE(testKindKit.toCfgLine(testKindKit.fromCfgLine(line)), line);
    }

    // The line stops after two fields and has no ";". Each field that is not there takes its own
    // default: 0 for a number and the colour, 0xFFFF for the address, 1 for the lock.
    void readerDefaults()
    {
        const TestKindRecord r = testKindKit.fromCfgLine("label_9:-5,7");
        QCOMPARE(r.objectName, QString("label_9"));
        QCOMPARE(r.slot, uint16_t(9));
        QCOMPARE(r.X, int16_t(5)); // the sign of a digits-only field is lost
        QCOMPARE(r.Y, int16_t(7));
        QCOMPARE(r.W, int16_t(0));
        QCOMPARE(r.caption, QString());
        QCOMPARE(r.writeAddr, uint16_t(0xFFFF));
        QCOMPARE(r.colour, uint32_t(0));
        QCOMPARE(r.lock, uint16_t(1));
        // A name without digits gets a slot number beyond the table of 512, so it can't be taken
        // for slot 0.
        QCOMPARE(testKindKit.fromCfgLine("label_x:1;").slot, uint16_t(65535));
    }

    void tableLabels_data()
    {
        // clang-format off
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("headers");
        // Labels are listed in row order, which for this kind is also the order of the fields in
        // the line.
        QTest::newRow("English") << 0 << QStringList{"X", "Y", "W", "H", "defaultText", "writeAddr", "fontColor"}
                                 << QStringList{"Parameter", "Data"};
        QTest::newRow("Chinese") << 1
                                 << QStringList{"X坐标", "Y坐标", "宽度", "高度", "初始字符串", "变量地址", "字体颜色"}
                                 << QStringList{"参数", "数据"};
        // clang-format on
    }
    void tableLabels()
    {
        QFETCH(int, language);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, headers);
        // Has to be set before the fill, which is when the label texts are chosen.
        languageIndex = language;
        QStandardItemModel model;
        testKindKit.fillParaTable(model, record("label_3", 10, 20, 100, 40));
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(column(model, 0), labels);
        // The data column is the same in either language.
        QCOMPARE(column(model, 1), (QStringList{"10", "20", "100", "40", "Hi", "0x0010", "0xFF0000"}));
        QCOMPARE(model.horizontalHeaderItem(0)->text(), headers.at(0));
        QCOMPARE(model.horizontalHeaderItem(1)->text(), headers.at(1));
    }

    // One cell edited, the table read back into the editing record.
    void editCell_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("X") << 0 << "12" << "label_3:12,20,100,40,*Hex:4869,0x0010,0xFF0000,1;";
        // The sign is dropped, so -10 gives the 10 that was there before.
        QTest::newRow("minus lost") << 0 << "-10" << "label_3:10,20,100,40,*Hex:4869,0x0010,0xFF0000,1;";
        // A comma is allowed in the caption because the line holds it as hex, here the byte 2C,
        // and it can't split the line.
        QTest::newRow("text") << 4 << QString::fromUtf8("温度,度") << "label_3:10,20,100,40,*Hex:E6B8A9E5BAA62CE5BAA6,"
                                                                      "0x0010,0xFF0000,1;";
        // An emptied address cell means no address, written as 0xFFFF.
        QTest::newRow("empty address") << 5 << "" << "label_3:10,20,100,40,*Hex:4869,0xFFFF,0xFF0000,1;";
        // Without the 0x in front the text is not taken as a colour and gives 0, not the old
        // colour.
        QTest::newRow("colour without x") << 6 << "00FF00" << "label_3:10,20,100,40,*Hex:4869,0x0010,0x000000,1;";
        // Lower-case digits are accepted and come back in upper case.
        QTest::newRow("colour") << 6 << "0x00ff00" << "label_3:10,20,100,40,*Hex:4869,0x0010,0x00FF00,1;";
        // clang-format on
    }
    void editCell()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QStandardItemModel model;
        // The editing record is filled as well as the table, since the read-back starts from it
        // for what the table doesn't show, such as the name and the lock.
        testKindEditRecord = record("label_3", 10, 20, 100, 40);
        testKindKit.fillParaTable(model, testKindEditRecord);
        // The model owns the new item and deletes the one it replaces.
        model.setItem(row, 1, new QStandardItem(text));
        testKindKit.fromParaTable(model);
        QCOMPARE(testKindKit.toCfgLine(testKindEditRecord), line);
    }

    // With lock 2 the four geometry cells are ignored, though each holds a valid number, while the
    // caption from the same table is still taken.
    void lockedKeepsGeometry()
    {
        QStandardItemModel model;
        testKindEditRecord = record("label_3", 10, 20, 100, 40);
        testKindEditRecord.lock = 2;
        testKindKit.fillParaTable(model, testKindEditRecord);
        for (int row = 0; row < 4; ++row) model.setItem(row, 1, new QStandardItem("1"));
        model.setItem(4, 1, new QStandardItem("New"));
        testKindKit.fromParaTable(model);
        QCOMPARE(testKindKit.toCfgLine(testKindEditRecord),
                 QString("label_3:10,20,100,40,*Hex:4E6577,0x0010,0xFF0000,2;"));
    }

    // W is cut from 500 to the page width 320, and X then moves from 10 to 320 - 320 = 0. H fits
    // at 100, but 200 + 100 passes the page height 240, so Y moves to 240 - 100 = 140. Y and H
    // were not edited: the clamp covers the whole rectangle.
    void clampIntoThePage()
    {
        QStandardItemModel model;
        testKindEditRecord = record("label_3", 10, 200, 100, 100);
        testKindKit.fillParaTable(model, testKindEditRecord);
        model.setItem(2, 1, new QStandardItem("500"));
        testKindKit.fromParaTable(model);
        QCOMPARE(testKindEditRecord.W, int16_t(320));
        QCOMPARE(testKindEditRecord.X, int16_t(0));
        QCOMPARE(testKindEditRecord.H, int16_t(100));
        QCOMPARE(testKindEditRecord.Y, int16_t(140));
    }

    // A separator or an over-long text would shift the stored line: refused
    // with the message, the record's value kept, the other edits taken.
    void refusedTexts_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma in a number") << 0 << "1,2";
        QTest::newRow("semicolon") << 1 << "5;";
        QTest::newRow("line break") << 5 << "0x10\n";
        // Each of the 400 characters takes three UTF-8 bytes, so the stored text would need 2400
        // hex digits.
        QTest::newRow("too long") << 4 << QString(400, QChar(0x4E2D));
        // clang-format on
    }
    void refusedTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        // Has to exist before the read-back, which raises the message that it collects.
        ScriptedPrompts prompts;
        QStandardItemModel model;
        testKindEditRecord = record("label_3", 10, 20, 100, 40);
        testKindKit.fillParaTable(model, testKindEditRecord);
        model.setItem(row, 1, new QStandardItem(text));
        // A valid edit beside the refused one, to show that a refusal doesn't drop the rest of the
        // table.
        model.setItem(6, 1, new QStandardItem("0x0000FF"));
        testKindKit.fromParaTable(model);
        QCOMPARE(testKindKit.toCfgLine(testKindEditRecord),
                 QString("label_3:10,20,100,40,*Hex:4869,0x0010,0x0000FF,1;"));
        QCOMPARE(prompts.messages.size(), 1);
        // The prompt holds the message as escaped HTML, so the expected text is escaped before the
        // search.
        QVERIFY(prompts.messages.first().text.contains(unsafeRecordNameMessage().toHtmlEscaped()));
    }

    // The read-back also moves the label in the record's slot, scaled by the zoom: 45 * 1.5 = 67.5
    // is cut to 67, and 20, 100 and 40 become 30, 150 and 60.
    void readBackMovesTheLabel()
    {
        zoomFactor = 1.5f;
        QStandardItemModel model;
        testKindEditRecord = record("label_3", 10, 20, 100, 40);
        testKindWidgets[3] = new QLabel(canvas.get());
        testKindKit.fillParaTable(model, testKindEditRecord);
        model.setItem(0, 1, new QStandardItem("45"));
        testKindKit.fromParaTable(model);
        QCOMPARE(testKindWidgets[3]->geometry(), QRect(67, 30, 150, 60));
    }

    void freeSlots()
    {
        TestKind kind("label");
        for (int s = 0; s < 3; ++s) testKindWidgets[s] = new QLabel(canvas.get());
        // Slots are taken from the lowest free number, so with 0 to 2 filled the answer is 3.
        QCOMPARE(testKindKit.freeSlot(), 3);
        for (auto &slot : testKindWidgets)
            if (!slot) slot = new QLabel(canvas.get());
        QCOMPARE(testKindKit.freeSlot(), -1);
        newWidgetRect = QRect(0, 0, 40, 40);
        nextWriteAddress = 0x100;
        // With no slot free, New returns 0 and must not use up a write address.
        QCOMPARE(testKindKit.newWidget(canvas.get()), 0);
        QCOMPARE(nextWriteAddress, 0x100u);
        // Deleting the label empties its slot by itself, so no other call is needed to free it.
        delete testKindWidgets[5].data();
        QCOMPARE(testKindKit.freeSlot(), 5);
    }

    // The drawn rectangle is in zoomed pixels, and the record holds it divided by the zoom: 30,
    // 45, 150, 60 at 1.5 gives 20, 30, 100, 40. The label keeps the drawn rectangle as it is.
    void creationAtZoom()
    {
        TestKind kind("label");
        zoomFactor = 1.5f;
        newWidgetRect = QRect(30, 45, 150, 60);
        nextWriteAddress = 0x100;
        // Slot 0 is taken, so the new widget has to become label_1.
        testKindWidgets[0] = new QLabel(canvas.get());
        QCOMPARE(testKindKit.newWidget(canvas.get()), 1);
        const TestKindRecord &r = testKindEditRecord;
        QCOMPARE(r.slot, uint16_t(1));
        QCOMPARE(r.objectName, QString("label_1"));
        QCOMPARE(r.name, QString("label_1"));
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(20, 30, 100, 40));
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(r.writeAddr, uint16_t(0x100));
        // The record takes the address as it stood before the call, and the next one then moves on
        // by 2.
        QCOMPARE(nextWriteAddress, 0x102u);
        QLabel *label = testKindWidgets[1].data();
        QVERIFY(label);
        QCOMPARE(label->parent(), canvas.get());
        QCOMPARE(label->geometry(), newWidgetRect);
        QCOMPARE(label->objectName(), QString("label_1"));
        QCOMPARE(label->text(), QString("label_1"));
        QCOMPARE(label->styleSheet(), normalWidgetStyle);
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->testAttribute(Qt::WA_DeleteOnClose));
        // isVisible() would not do here: it stays false as long as the canvas itself is not shown.
        QVERIFY(!label->isHidden());
    }

    // New takes what showing the parameters then takes from the font file,
    // so that the new line holds what the table shows; without a file read
    // the kind's defaults stay, and nothing changed by the lookup is kept.
    void newTakesTheFontFile_data()
    {
        QTest::addColumn<bool>("fileRead");
        QTest::newRow("a font file") << true;
        QTest::newRow("no font file") << false;
    }
    void newTakesTheFontFile()
    {
        QFETCH(bool, fileRead);
        TestKind kind("label");
        // The lambda can read a static without capturing it. The value is set in a separate
        // statement because an initialiser would run only for the first data row.
        static bool read;
        read = fileRead;
        TestKind::fontFromFile = [](TestKindRecord &r) {
            // The colour is changed even when the hook reports that no file was read, so the
            // second row proves that such a change is thrown away.
            r.colour = 0x102030;
            return read;
        };
        newWidgetRect = QRect(10, 10, 40, 40);
        QCOMPARE(testKindKit.newWidget(canvas.get()), 1);
        QCOMPARE(testKindEditRecord.colour, fileRead ? uint32_t(0x102030) : uint32_t(0x336699));
    }

    // Position and size are scaled by 1.5 and cut to whole pixels: 45 gives 67, 10 gives 15, 33
    // gives 49 and 21 gives 31. An empty string returned from restore means success.
    void restoreAtZoom()
    {
        TestKind kind("label");
        zoomFactor = 1.5f;
        QCOMPARE(testKindKit.restore("label_4:45,10,33,21,*Hex:41,0x0000,0x00FF00,1;", canvas.get()), QString());
        QLabel *label = testKindWidgets[4].data();
        QVERIFY(label);
        QCOMPARE(label->x(), 67);
        QCOMPARE(label->y(), 15);
        // The preview scaled by the zoom, aspect ignored, the label fitted to it.
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(49, 31));
        QCOMPARE(label->size(), QSize(49, 31));
        QCOMPARE(label->objectName(), QString("label_4"));
        QCOMPARE(testKindEditRecord.objectName, QString()); // the editing record stays
    }

    void restoreRefuses_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("beyond the capacity") << "label_512:1,1,1,1;" << "Error testKind index:512";
        QTest::newRow("no digits") << "label_x:1,1,1,1;" << "Error testKind index:65535";
        // Cut to 16 bits, 65537 would be 1, a free slot, and the widget would land there. The
        // check has to use the full number.
        QTest::newRow("not cut to 16 bits") << "label_65537:1,1,1,1;" << "Error testKind index:65537";
        QTest::newRow("occupied") << "label_2:1,1,1,1;" << "Error testKind index:2";
        // clang-format on
    }
    void restoreRefuses()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        auto *occupant = new QLabel(canvas.get());
        testKindWidgets[2] = occupant;
        // Counted after the occupant is made, so that a label created and then left behind by a
        // refused restore would show.
        const int labels = canvas->children().size();
        QCOMPARE(testKindKit.restore(line, canvas.get()), error);
        QCOMPARE(canvas->children().size(), labels);
        QCOMPARE(testKindWidgets[2].data(), occupant);
        // Slot 1 is where a number cut to 16 bits would have ended up.
        QVERIFY(!testKindWidgets[1]);
    }

    // The first commit finds no line of label_1 and appends one; the second replaces that line in
    // place. The line of label_10 begins with the same letters and must stay, so the match has to
    // take in the whole name.
    void commitLine()
    {
        QStringList lines{"Page:;", "label_10:1,1,1,1;"};
        testKindEditRecord = record("label_1", 1, 2, 3, 4);
        testKindKit.commitLine("label_1", lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1), QString("label_10:1,1,1,1;"));
        testKindEditRecord.X = 9;
        testKindKit.commitLine("label_1", lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2), QString("label_1:9,2,3,4,*Hex:4869,0x0010,0xFF0000,1;"));
    }

    // The registry reaches the kind through its row: one entry in the list.
    void registryRoles()
    {
        // The test kind takes the place of the icon prefix here, so lookups by name reach its row
        // instead of the usual one.
        TestKind kind("icon");
        const WidgetKind *row = kindOfName("icon_3");
        QCOMPARE(row, &TestKind::row());
        const KindFunctions &f = *row->functions;
        f.loadEditRecord("icon_3:1,2,3,4,*Hex:41,0x0001,0x000001,2;");
        QCOMPARE(f.editHead().X, int16_t(1));
        QCOMPARE(f.editHead().lock, uint16_t(2));
        QCOMPARE(f.editRecordLine(), QString("icon_3:1,2,3,4,*Hex:41,0x0001,0x000001,2;"));
        const WidgetCommon head = f.lineHead("icon_5:7,8,9,10;");
        QCOMPARE(head.slot, uint16_t(5));
        QCOMPARE(QRect(head.X, head.Y, head.W, head.H), QRect(7, 8, 9, 10));
        // The line is read into a record, changed and written again. The fields that the change
        // leaves alone, such as the caption and the colour, come through as they were.
        const QString moved = f.rewriteLine("icon_5:7,8,9,10,*Hex:41,0x0001,0x000001,1;", [](WidgetCommon &r) {
            r.objectName = "icon_6";
            r.X = 70;
            r.lock = 2;
        });
        QCOMPARE(moved, QString("icon_6:70,8,9,10,*Hex:41,0x0001,0x000001,2;"));
        QCOMPARE(f.editHead().X, int16_t(1)); // a line of its own
        // The variable control form has two more fields, both 0, between the caption and the
        // address.
        QCOMPARE(f.varControlLine("icon_5:7,8,9,10,*Hex:41,0x0001,0x000001,1;"),
                 QString("icon_5:7,8,9,10,*Hex:41,0,0,0x0001,0x000001,1;"));
        // Asked without a line, the preview draws the editing record, whose W and H are 3 and 4
        // since the load above.
        QCOMPARE(f.preview(PreviewAsk{PreviewRule::Always}).image.size(), QSize(3, 4));
        // A role that a kind doesn't have is a null function, so callers have to test it before
        // they call.
        QVERIFY(!f.flashRecord);
        QCOMPARE(&propertyLabelsOfKind("icon"), &labelPropertyLabels);
        QStandardItemModel model;
        // This role takes no model and fills the global one, which cleanup sets back to null.
        paraModel = &model;
        f.fillParaTable();
        QCOMPARE(model.rowCount(), 7);
    }

    // The canvas's preview of a line or of the editing record under each rule.
    void canvasPreviewRules_data()
    {
        // clang-format off
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("scratchWidth");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QSize>("size");
        const int none = int(PreviewRule::None), ifCondition = int(PreviewRule::IfCondition);
        const int always = int(PreviewRule::Always), scratch = int(PreviewRule::Scratch);
        QTest::newRow("none") << none << "A" << 100 << false << QSize();
        // For this kind the condition is a caption that is not empty.
        QTest::newRow("condition holds") << ifCondition << "A" << 20 << true << QSize(3, 4);
        QTest::newRow("condition fails") << ifCondition << "" << 20 << false << QSize();
        QTest::newRow("always") << always << "" << 20 << true << QSize(3, 4);
        // The scratch image counts as drawn from a width of 33 up; the next row shows 32 refused.
        // The height of 5 plays no part in the choice.
        QTest::newRow("wide placeholder") << scratch << "" << 33 << true << QSize(33, 5);
        QTest::newRow("narrow placeholder") << scratch << "A" << 32 << false << QSize();
        // clang-format on
    }
    void canvasPreviewRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, caption);
        QFETCH(int, scratchWidth);
        QFETCH(bool, drawn);
        QFETCH(QSize, size);
        TestKind kind("icon");
        canvasScratchImage = QImage(scratchWidth, 5, QImage::Format_ARGB32_Premultiplied);
        TestKindRecord r = record("icon_3", 1, 2, 3, 4);
        r.caption = caption;
        const KindFunctions &f = *TestKind::row().functions;
        const QString line = TestKind::lineOf(r);
        const Preview ofLine = f.preview(PreviewAsk{PreviewRule(rule), PreviewPurpose::Canvas, &line});
        QCOMPARE(ofLine.drawn, drawn);
        // A default QSize is invalid, while an image that was not drawn has the size 0 x 0, so the
        // one is turned into the other.
        QCOMPARE(ofLine.image.size(), size.isValid() ? size : QSize(0, 0));
        testKindEditRecord = r;
        // The same question without a line goes to the editing record and must give the same
        // answer.
        const Preview ofRecord = f.preview(PreviewAsk{PreviewRule(rule)});
        QCOMPARE(ofRecord.drawn, drawn);
        QCOMPARE(ofRecord.image.size(), size.isValid() ? size : QSize(0, 0));
    }

    // What a preview changes in its record: lost with a line's record unless
    // the line after it is asked for; kept in the editing record.
    void previewChangesStayWhereAsked()
    {
        TestKind kind("label");
        TestKind::previewAdjust = [](TestKindRecord &r) { r.H = 9; };
        const KindFunctions &f = *TestKind::row().functions;
        testKindEditRecord = record("label_1", 1, 2, 3, 4);
        const QString line = TestKind::lineOf(testKindEditRecord);
        QString after;
        // The hook changes the record read from the line. The new H of 9 comes back through the
        // last argument, and the editing record keeps its 4.
        QVERIFY(f.preview(PreviewAsk{PreviewRule::Always, PreviewPurpose::Canvas, &line, &after}).drawn);
        QCOMPARE(testKindEditRecord.H, int16_t(4));
        QCOMPARE(TestKind::recordOf(after).H, int16_t(9));
        // The hook runs before the drawing, so the image already has the new height.
        QCOMPARE(f.preview(PreviewAsk{PreviewRule::Always}).image.height(), 9);
        QCOMPARE(testKindEditRecord.H, int16_t(9));
    }

    // The table refresh rewrites a line only when it changed the record.
    void refreshedLine()
    {
        TestKind kind("label");
        const KindFunctions &f = *TestKind::row().functions;
        const QString line = TestKind::lineOf(record("label_1", 1, 2, 3, 4));
        // No change is reported as a null string, which the caller can tell apart from a line to
        // store.
        QVERIFY(f.refreshedLine(line).isNull());
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            r.caption = "B";
            // The return value tells the kit that the record changed and its line must be written.
            return true;
        };
        QCOMPARE(TestKind::recordOf(f.refreshedLine(line)).caption, QString("B"));
        testKindEditRecord = record("label_1", 1, 2, 3, 4);
        // Works on the editing record in place and returns no line.
        f.refreshEditRecord();
        QCOMPARE(testKindEditRecord.caption, QString("B"));
    }

    // A font id without a file is found as nothing, not as encoding 5.
    void fontInfoOfId()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("FontBin"));
        // The slash at the end is needed because file paths are made by plain joining, as in the
        // write below.
        projectDir = dir.path() + "/";
        FontBinFixture font;
        font.width = 12;
        font.height = 24;
        QVERIFY(writeFontBinFile(projectDir + "FontBin/03_Font.bin", font));
        FontBinInfo info;
        // A mark that shows whether a failed lookup writes into the caller's record; it must still
        // be 99 afterwards.
        info.glyphWidth = 99;
        QVERIFY(!kit::fontInfoOfId(4, &info));
        QCOMPARE(info.glyphWidth, uint16_t(99));
        QVERIFY(kit::fontInfoOfId(3, &info));
        QCOMPARE(info.glyphWidth, uint16_t(12));
        QCOMPARE(info.glyphHeight, uint16_t(24));
        // The directory goes away with the local object, so the global path must not keep pointing
        // at it.
        projectDir.clear();
    }

    void rowsLeaveWhenTheKindLeaves()
    {
        // The row registered before, compared by address, so that the test proves the same row
        // returns and not just an equal one.
        const WidgetKind *icon = kindByPrefix("icon");
        {
            TestKind kind("icon");
            QCOMPARE(kindByPrefix("icon"), &TestKind::row());
        }
        QCOMPARE(kindByPrefix("icon"), icon);
    }

    // A field the older edition lacks is neither written nor read there.
    void editionFields()
    {
        static const FieldSpec fields[] = {
            field<&TestKindRecord::X>(LineForm::Decimal),
            field<&TestKindRecord::caption>(LineForm::Text, FieldEnd::CommaOrSemicolon),
            field<&TestKindRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
        };
        // The count is given by hand and has to match the number of entries in the array.
        const FieldTable table{fields, 3};
        TestKindRecord r = record("label_1", 5, 0, 0, 0);
        r.lock = 2;
        QCOMPARE(kit::writeLine(table, r), QString("label_1:5,Hi,2;"));
        // The lock field is marked for the newer edition, so it drops out here. init sets the
        // edition back for the next test.
        edition = Edition::Tervain;
        QCOMPARE(kit::writeLine(table, r), QString("label_1:5,Hi;"));
        TestKindRecord back;
        // The line still has a third field, but it is passed over and the lock keeps its default
        // of 1.
        kit::readLine(table, shortFieldBound, back, "label_1:5,Hi,2;");
        QCOMPARE(back.caption, QString("Hi"));
        QCOMPARE(back.lock, uint16_t(1));
    }

    // Rows that show a word or a font file name, and take it back.
    void wordAndFontRows()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("FontBin"));
        // Two files share the id 5, to show which one a row names. They are left empty, since
        // these rows work with names and ids only.
        for (const char *name : {"05_Font_a.bin", "05_Font_b.bin", "07_Font.bin"}) {
            QFile file(dir.path() + "/FontBin/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        projectDir = dir.path() + "/";
        static const FieldSpec fields[] = {
            field<&TestKindRecord::writeAddr>(LineForm::Decimal).wordRow(0, "backgroundColor", enableWords),
            field<&TestKindRecord::colour>(LineForm::Decimal).row(1, "fontID", Shown::FontFile),
            field<&TestKindRecord::X>(LineForm::Decimal).fixedWithoutRow("3"),
            field<&TestKindRecord::Y>(LineForm::Decimal).keptWithoutRow(),
            field<&TestKindRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
        };
        const FieldTable table{fields, 5};
        TestKindRecord r = record("label_1", 1, 9, 0, 0);
        r.writeAddr = 2; // beyond the words: entry 0
        r.colour = 5;
        QStandardItemModel model;
        kit::fillTable(model, labelPropertyLabels, table, r, kit::rowFields(table));
        // Of the two files with id 5 the row names 05_Font_b.bin.
        QCOMPARE(column(model, 1), (QStringList{"Disable", "05_Font_b.bin"}));
        model.setItem(0, 1, new QStandardItem("Enable"));
        model.setItem(1, 1, new QStandardItem("07_Font.bin"));
        // The shown rows give the index of the word and the id of the file. Without a row, X is
        // replaced by the fixed 3 although the record holds 1, and Y keeps its 9.
        QCOMPARE(kit::readBackFields(model, table, r, kit::rowFields(table), shortFieldBound),
                 (QStringList{"1", "7", "3", "9", "1"}));
        model.setItem(0, 1, new QStandardItem("enable"));
        model.setItem(1, 1, new QStandardItem("missing.bin"));
        // Words are matched with their case, so "enable" is unknown and gives 0, as does a font
        // file that is not there.
        QCOMPARE(kit::readBackFields(model, table, r, kit::rowFields(table), shortFieldBound).mid(0, 2),
                 (QStringList{"0", "0"}));
        projectDir.clear();
    }

    // A row that stands only for some records, and the flag that tells the
    // read-back whether the table held it.
    void conditionalRows()
    {
        // The colour has its row only while W is 1 and reads back as 0 otherwise. W has no row
        // itself: its value comes out as 0 from a table of two rows and as 1 from a table of
        // three.
        static const FieldSpec fields[] = {
            field<&TestKindRecord::X>(LineForm::Decimal).row(0, "X"),
            field<&TestKindRecord::W>(LineForm::Decimal).flagWithoutRow(3),
            field<&TestKindRecord::colour>(LineForm::Decimal)
                .row(2, "fontColor")
                .rowWhile(fieldIsOne<&TestKindRecord::W>)
                .fixedWithoutRow("0"),
            field<&TestKindRecord::Y>(LineForm::Decimal).row(1, "Y"),
            field<&TestKindRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
        };
        const FieldTable table{fields, 5};
        TestKindRecord r = record("label_1", 4, 5, 0, 0);
        r.colour = 7;
        QStandardItemModel model;
        // The result lists field indexes in row order, not row numbers: Y is the fourth field, so
        // it appears as 3.
        QCOMPARE(kit::rowFields(table, r), (QVector<int>{0, 3}));
        kit::fillTable(model, labelPropertyLabels, table, r, kit::rowFields(table, r));
        QCOMPARE(column(model, 1), (QStringList{"4", "5"}));
        // The record's colour is 7, yet the read-back gives the fixed 0 because its row was not
        // shown.
        QCOMPARE(kit::readBackFields(model, table, r, kit::rowFields(table, r), shortFieldBound),
                 (QStringList{"4", "0", "0", "5", "1"}));

        r.W = 1;
        // The colour is field 2 but has the last row, so it comes after field 3.
        QCOMPARE(kit::rowFields(table, r), (QVector<int>{0, 3, 2}));
        kit::fillTable(model, labelPropertyLabels, table, r, kit::rowFields(table, r));
        QCOMPARE(column(model, 1), (QStringList{"4", "5", "7"}));
        model.setItem(2, 1, new QStandardItem("9"));
        QCOMPARE(kit::readBackFields(model, table, r, kit::rowFields(table, r), shortFieldBound),
                 (QStringList{"4", "1", "9", "5", "1"}));
    }

    // The pairing roles come from the table's link field; a kind without one has none.
    void pairingRoles()
    {
        QVERIFY(!testKindFunctions.buildFacts);
        QVERIFY(!testKindFunctions.withPairingLink);
        BuildStandIn icon("icon", 3, 21);
        const KindFunctions *roles = kindByPrefix("icon")->functions;
        QVERIFY(roles && roles->buildFacts && roles->withPairingLink);
        const QString line = BuildStandIn::lineOf("icon_3", -4, 5, 60, 70, 0x0012, "", 1, 2);
        // Unlike the digits-only fields of the test kind, this kind's X keeps its sign, so -4 has
        // to come back as -4.
        const BuildFacts facts = roles->buildFacts(line);
        QCOMPARE(facts.name, QString("icon_3"));
        QCOMPARE(QList<int>({facts.X, facts.Y, facts.W, facts.H}), QList<int>({-4, 5, 60, 70}));
        QCOMPARE(facts.pairingLink, uint16_t(0x0012));
        QVERIFY(!facts.hostCondition); // its host picture is empty
        QCOMPARE(facts.staticText, uint8_t(1));
        // 0xFFFF stands for no link. Only the link field may change, so the whole line is
        // compared.
        QCOMPARE(roles->withPairingLink(line, 0xFFFF), BuildStandIn::lineOf("icon_3", -4, 5, 60, 70, 0xFFFF, "", 1, 2));
        QVERIFY(roles->withPairingLink(line, 7).endsWith(",0x0007,,1,2;"));
        QVERIFY(roles->buildFacts(BuildStandIn::lineOf("icon_1", 0, 0, 1, 1, 0xFFFF, "0001.png")).hostCondition);
        // A line too short to hold the link field reads as not linked, instead of as linked to 0.
        QCOMPARE(roles->buildFacts("icon_0:1,2,3,4;").pairingLink, uint16_t(0xFFFF));
    }

    // Elements of a list of texts: a field that only ";" ends is written
    // with ";" and may hold commas; the list may be shorter or longer than
    // the line's fields.
    void textListFields()
    {
        // The name ends at the first comma. The first item then runs on to ";" and keeps its own
        // comma, giving "a,b", "c" and lock 2.
        const ListRecord r = listKit.fromCfgLine("list_0:n,a,b;c;2;");
        QCOMPARE(r.items, QStringList({"a,b", "c"}));
        QCOMPARE(r.lock, uint16_t(2));
        QCOMPARE(listKit.toCfgLine(r), QString("list_0:n,a,b;c;2;"));
        ListRecord shorter = r;
        shorter.items = QStringList{"x"};
        // The missing second item is written as an empty field, so the lock stays in its place.
        QCOMPARE(listKit.toCfgLine(shorter), QString("list_0:n,x;;2;"));
        shorter.items = QStringList{"x", "y", "z"};
        // The line has fields for two items, so the third is not written.
        QCOMPARE(listKit.toCfgLine(shorter), QString("list_0:n,x;y;2;"));
    }

    // The read-back takes a comma only where the field allows it; a ";"
    // is refused everywhere.
    void textListReadBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("comma allowed") << 1 << "p,q"
                                       << "list_0:n,p,q;c;1;";
        QTest::newRow("comma elsewhere") << 2 << "p,q"
                                         << "list_0:n,a,b;c;1;";
        QTest::newRow("semicolon") << 1 << "p;q"
                                   << "list_0:n,a,b;c;1;";
        QTest::newRow("comma in the name") << 0 << "m,n"
                                           << "list_0:n,a,b;c;1;";
    }
    void textListReadBack()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, line);
        ScriptedPrompts prompts;
        QStandardItemModel model;
        listEditRecord = listKit.fromCfgLine("list_0:n,a,b;c;1;");
        listKit.fillParaTable(model, listEditRecord);
        // List texts are stored and shown as they are, not as hex, so a comma or ";" in one
        // reaches the line unchanged. That is why the read-back has to check them.
        QCOMPARE(model.item(1, 1)->text(), QString("a,b"));
        model.setItem(row, 1, new QStandardItem(text));
        listKit.fromParaTable(model);
        QCOMPARE(listKit.toCfgLine(listEditRecord), line);
        // The expected line holds the typed text only when the edit was accepted, so its presence
        // decides between no message and one. The text of a refused row must therefore not occur
        // in the unchanged line.
        QCOMPARE(prompts.messages.size(), line.contains(text) ? 0 : 1);
    }

private:
    // Parent and owner of the labels that the tests create; replaced in init and deleted in
    // cleanup.
    std::unique_ptr<QLabel> canvas;
};

// Provides the application object, which has to exist before a QLabel can be made.
QTEST_MAIN(TestKindKit)
#include "tst_kindkit.moc"
