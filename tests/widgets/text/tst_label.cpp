/*
 * Exercises the label kind from end to end: creating a label, writing and reading its
 * configuration line, restoring it onto a canvas, painting its preview, looking up and encoding
 * constant texts, and calling the same functions through labelKind. Much of this goes through
 * globals rather than arguments: label_New fills labelEditRecord and labelWidgets and moves
 * nextWriteAddress, while label_CommitLine writes what labelEditRecord holds. init therefore
 * resets those globals and builds a fresh canvas and project folder before each test, and cleanup
 * deletes the canvas afterwards. Previews and constant texts are read from files in that folder,
 * so a test writes its font or table before the call that needs it. The helpers at the top build
 * the lines, fonts and records that the tests vary one value at a time.
 */
#include "foundation/constanttext.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/fontbinwriter.h"
#include "support/pictureink.h"
#include "support/projectfolder.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"
#include "widgets/text/fonttext.h"
#include "widgets/text/label.h"

#include <QTextCodec>
#include <QtTest>
#include <memory>

namespace {

// The line of a new text label in slot 0 from (10, 20, 100 x 40), fields by number 1..23.
QStringList defaultFields()
{
    // Fields 3 to 6 are X, Y, W and H, and field 2 is the 20 words by which nextWriteAddress
    // advances. Tests index this list from 0, so fields[8] is field 9, the font id. The text in
    // field 15 is hex, which keeps commas and semicolons in a text from being taken for
    // separators.
    return QString("0x0000,20,10,20,100,40,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F30,0xFFFF,label_0,"
                   "Disable,0,0,0,0xFFFF,1")
        .split(',');
}

// The head carries the slot as well as the name: "label_4" restores into slot 4. Tests that need
// another slot change the head and keep the fields.
QString lineOf(const QStringList &fields, const QString &head = "label_0")
{
    return head + ":" + fields.join(',') + ";";
}

// The default line with field number n (1-based) replaced.
QString lineWithField(int n, const QString &text)
{
    // A fresh list on each call, so a replacement never leaks into another case. n must lie in
    // 1..23, since n - 1 is used as an index without a check.
    QStringList fields = defaultFields();
    fields[n - 1] = text;
    return lineOf(fields);
}

// ASCII font of glyph height h, every width w, every printable glyph solid.
FontBinFixture solidFont(uint8_t w, uint8_t h)
{
    // Width and height are set before the loop because fixtureGlyph is handed the fixture itself.
    // The 95 widths cover 0x20 to 0x7E, but glyphs start at 0x21, so a space has a width and no
    // pixels. In the previews a glyph advances by w + 2: with w = 8 the ink is 8 wide and the next
    // glyph starts at 10.
    FontBinFixture f;
    f.tag = "AS";
    f.width = 8;
    f.height = h;
    f.widths = QByteArray(95, char(w));
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, 0xFF);
    return f;
}

// A record whose font id 7 is looked up as a file starting with "07_". A test that expects ink
// must write such a file first; without one the preview is transparent. Fields not set here keep
// the defaults of LabelRecord.
LabelRecord previewRecord(int w, int h)
{
    LabelRecord r;
    r.objectName = "label_0";
    r.W = int16_t(w);
    r.H = int16_t(h);
    r.fontID = 7;
    r.defaultText = "AAAA";
    return r;
}

} // namespace

// The slots are independent of each other: none relies on what an earlier one left behind, because
// init runs before every test function and again before every data row.
class TestLabel : public QObject {
    Q_OBJECT
private:
    // Parent of the labels the tests create, so Qt deletes them with it.
    std::unique_ptr<QLabel> canvas;
    // Replaced in init and not in cleanup, so the folder stays in place until the next test starts
    // or the test object goes.
    std::unique_ptr<ProjectFolder> project;

    // The two digits that begin the name are the font id a record refers to.
    void writeFont(const QString &name, const FontBinFixture &font)
    {
        project->writeFile("FontBin/" + name, fontBinFileBytes(font));
    }
    void writeConstants(const QByteArray &bytes) { project->writeFile("Constant_text.csv", bytes); }

private slots:
    // Qt Test calls this by its name. A new test that changes another global must have that global
    // reset here too, or the order of the tests begins to matter.
    void init()
    {
        // noNumberTaken switches the edition midway, so it has to be set again for the tests that
        // follow.
        edition = Edition::Plantor;
        zoomFactor = 1.0f;
        nextWriteAddress = 0;
        colorDepth = 0;
        // The rectangle is in canvas pixels. At zoom 1.0 these equal the record's values;
        // newAtZoom shows the two apart.
        newWidgetRect = QRect(10, 20, 100, 40);
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        labelEditRecord = LabelRecord();
        staticTextNumberTaken = 0;
        // An occupied slot makes label_FreeSlot skip it and label_Restore refuse it, so tests that
        // name a slot need the table empty.
        for (auto &slot : labelWidgets) slot = nullptr;
        canvas.reset(new QLabel);
        project.reset(new ProjectFolder);
        // Tests append file names straight to projectDir, so the path has to end in its own
        // separator.
        projectDir = project->path();
    }
    void cleanup()
    {
        // The labels go with the canvas while projectDir still names the project folder.
        canvas.reset();
        projectDir.clear();
    }

    // --- Creation ---------------------------------------------------------

    void newTextLabel()
    {
        // The second argument chooses the sort of label: 0 makes a text label, 1 a static text.
        // The return value is 1 on success and 0 when there is no slot left.
        QCOMPARE(label_New(canvas.get(), 0), 1);
        // Comparing the whole line checks the 23 fields at once, so a changed default shows up
        // here even if no other test reads it.
        QCOMPARE(label_ToCfgLine(labelEditRecord), lineOf(defaultFields()));
        QCOMPARE(nextWriteAddress, uint32_t(20));
        QLabel *label = labelWidgets[0];
        QVERIFY(label);
        QCOMPARE(label->parent(), canvas.get());
        QCOMPARE(label->objectName(), QString("label_0"));
        QCOMPARE(label->text(), QString("label_0"));
        QCOMPARE(label->geometry(), QRect(10, 20, 100, 40));
    }

    void newAtZoom()
    {
        // The record holds the rectangle divided by the zoom: 30 / 1.5 = 20, 45 / 1.5 = 30, 150 /
        // 1.5 = 100 and 60 / 1.5 = 40. The widget keeps the zoomed rectangle it was drawn with.
        zoomFactor = 1.5f;
        newWidgetRect = QRect(30, 45, 150, 60);
        QCOMPARE(label_New(canvas.get(), 0), 1);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(20, 30, 100, 40));
        QCOMPARE(labelWidgets[0]->geometry(), QRect(30, 45, 150, 60));
    }

    void writeAddresses()
    {
        // A text label takes the current address and moves the counter by its 20 words: 0x0100 +
        // 0x14 = 0x0114. The static text created next gets address 0 and leaves the counter where
        // it is.
        nextWriteAddress = 0x0100;
        QCOMPARE(label_New(canvas.get(), 0), 1);
        QCOMPARE(labelEditRecord.writeAddr, uint16_t(0x0100));
        QCOMPARE(nextWriteAddress, uint32_t(0x0114));
        QCOMPARE(label_New(canvas.get(), 1), 1);
        QCOMPARE(labelEditRecord.writeAddr, uint16_t(0));
        QCOMPARE(nextWriteAddress, uint32_t(0x0114));
        // the registry's New passes the same flag
        QCOMPARE(labelKind.functions->newWidget(canvas.get(), QVariant(1)), 1);
        QCOMPARE(labelEditRecord.staticText, uint8_t(1));
        QCOMPARE(nextWriteAddress, uint32_t(0x0114));
    }

    void newStaticText()
    {
        // Placeholders in slots 0 to 2 make 3 the first free one. The slot number then shows up in
        // the object name, the default text and the name.
        for (int slot = 0; slot < 3; ++slot) labelWidgets[slot] = new QLabel(canvas.get());
        QCOMPARE(label_FreeSlot(), 3);
        QCOMPARE(label_New(canvas.get(), 1), 1);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.slot, uint16_t(3));
        QCOMPARE(r.objectName, QString("label_3"));
        QCOMPARE(r.defaultText, QString("Statictext_3"));
        QCOMPARE(r.name, QString("sText_3"));
        QCOMPARE(r.staticText, uint8_t(1));
        // section(':', 1) keeps everything after the first colon, including the colon inside
        // "*Hex:". chopped(1) drops the closing semicolon, which would otherwise stick to field
        // 23.
        const QStringList fields = label_ToCfgLine(r).section(':', 1).chopped(1).split(',');
        QCOMPARE(fields.size(), 23);
        QCOMPARE(fields.at(19), QString("1"));
        QCOMPARE(fields.at(16), QString("sText_3"));
    }

    // A new static text takes a constant number of its own: above the
    // table's highest row (a blank last line or a last line below the
    // highest lowers it not) and above every number a static text of the
    // project took. Constant_text.csv is not written: Save All writes the
    // row, so a static text deleted or undone before then leaves none.
    void newStaticTextTakesTheNextNumber_data()
    {
        // The number expected is one more than the larger of the table's highest row and the
        // number already taken. In the last row that is max(1, 6) + 1 = 7.
        QTest::addColumn<QByteArray>("table"); // "": none
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("number");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("no table yet") << QByteArray() << 0 << 1;
        QTest::newRow("after the highest row") << bom + "1,*Hex:41,0X000000,0\r\n4,*Hex:42,0xFF0000,3" << 0 << 5;
        QTest::newRow("a blank last line") << bom + "1,*Hex:41,0X000000,0\r\n2,*Hex:42,0X000000,0\r\n\r\n" << 0 << 3;
        QTest::newRow("the last line not the highest") << QByteArray("1,a,0X0,0\n7,b,0X0,0\n3,c,0X0,0\n") << 0 << 8;
        QTest::newRow("a number taken, its row not written") << QByteArray("1,a,0X0,0\n") << 6 << 7;
    }
    void newStaticTextTakesTheNextNumber()
    {
        QFETCH(QByteArray, table);
        QFETCH(int, taken);
        QFETCH(int, number);
        // With no table the file must be absent, not empty, because the check at the end is that
        // label_New has not created it.
        if (!table.isEmpty()) writeConstants(table);
        // Stands for a static text made earlier whose row has not been saved, so the table alone
        // does not know its number.
        staticTextNumberTaken = taken;
        QCOMPARE(label_New(canvas.get(), 1), 1);
        QCOMPARE(int(labelEditRecord.Constant_Num), number);
        // The default text counts by slot and the constant number by table, so slot 0 can go with
        // number 8.
        QCOMPARE(labelEditRecord.defaultText, QString("Statictext_0"));
        QCOMPARE(staticTextNumberTaken, number);
        // The table is still the same, so the second number can only come from
        // staticTextNumberTaken. Without that counter both labels would share one row.
        QCOMPARE(label_New(canvas.get(), 1), 1);
        QCOMPARE(int(labelEditRecord.Constant_Num), number + 1);
        if (table.isEmpty()) QVERIFY(!QFile::exists(projectDir + "Constant_text.csv"));
        else QCOMPARE(project->fileBytes("Constant_text.csv"), table);
    }

    // A text label takes no number; the older edition has no static texts.
    void noNumberTaken()
    {
        QCOMPARE(label_New(canvas.get(), 0), 1);
        QCOMPARE(int(labelEditRecord.Constant_Num), 0);
        // Switched after the text label was made, so the two reasons for taking no number are
        // checked one after the other with a counter that must stay at 0.
        edition = Edition::Tervain;
        QCOMPARE(label_New(canvas.get(), 1), 1);
        QCOMPARE(int(labelEditRecord.Constant_Num), 0);
        QCOMPARE(staticTextNumberTaken, 0);
        QVERIFY(!QFile::exists(projectDir + "Constant_text.csv"));
    }

    // The rows the static texts of a page hold: their number, the text,
    // colour and font their lines carry; not a static text of number 0, a
    // text label or another kind.
    void staticTextRows()
    {
        // The other two records are copies of this one and differ, apart from slot and names, in
        // one value each: Constant_Num or staticText. A wrongly included row therefore points to
        // the condition that let it through.
        LabelRecord own;
        own.slot = 4;
        own.objectName = own.name = "label_4";
        own.staticText = 1;
        own.Constant_Num = 3;
        own.defaultText = QString::fromUtf8("Hi 中");
        own.fontColor = 0x112233;
        own.fontID = 2;
        LabelRecord none = own;
        none.slot = 5;
        none.objectName = none.name = "label_5";
        none.Constant_Num = 0;
        LabelRecord textLabel = own;
        textLabel.slot = 6;
        textLabel.objectName = textLabel.name = "label_6";
        textLabel.staticText = 0;
        // The page line and the number line belong to other kinds and must be passed over without
        // ending the search.
        const QStringList lines{"Page:x;", label_ToCfgLine(own), label_ToCfgLine(none), label_ToCfgLine(textLabel),
                                "number_3:0x0000,1;"};
        const QVector<ConstantTextRow> rows = constantTextRowsOf(lines);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().number, 3);
        QCOMPARE(rows.first().text, own.defaultText);
        QCOMPARE(rows.first().colour, 0x112233u);
        QCOMPARE(rows.first().fontId, 2);
    }

    void fullTable()
    {
        // The labels are children of the canvas, so filling the table leaks nothing.
        for (auto &slot : labelWidgets) slot = new QLabel(canvas.get());
        nextWriteAddress = 0x40;
        // A marker: label_New has to find the table full before it touches the edit record or the
        // address counter, so that a failed creation leaves the label being edited as it was.
        labelEditRecord.objectName = "label_9";
        QCOMPARE(label_FreeSlot(), -1);
        QCOMPARE(label_New(canvas.get(), 0), 0);
        QCOMPARE(nextWriteAddress, uint32_t(0x40));
        QCOMPARE(labelEditRecord.objectName, QString("label_9"));
    }

    // --- Line -------------------------------------------------------------

    void lineRoundTrip_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::newRow("new text label") << lineOf(defaultFields());
        // Slot 511 is the highest the table holds, and most fields differ from the defaults, so a
        // field dropped or swapped by the reader or writer changes the line.
        QTest::newRow("static text, paired, locked")
            << "label_511:0x0000,20,0,0,800,480,16,16,3,1,8,1,0x112233,0xFF0000,*Hex:E4B8ADE69687,0x0100,Title,"
               "Enable,1,1,7,0x0003,2;";
        // An empty text is still written with its "*Hex:" prefix, not as an empty field.
        QTest::newRow("empty text") << lineWithField(15, "*Hex:");
        // clang-format on
    }
    void lineRoundTrip()
    {
        QFETCH(QString, line);
        // The trip runs from line to record to line, so a row must already be in the form the
        // writer uses. A value the reader corrects, such as encoding 9, would come back changed.
        QCOMPARE(label_ToCfgLine(label_FromCfgLine(line)), line);
    }

    void reader()
    {
        // An encoding the reader does not accept becomes 5, the value also used when a font has no
        // file. 6 is still accepted.
        QCOMPARE(label_FromCfgLine(lineWithField(10, "9")).encoding, uint8_t(5));
        QCOMPARE(label_FromCfgLine(lineWithField(10, "300")).encoding, uint8_t(5)); // low 8 bits 44
        QCOMPARE(label_FromCfgLine(lineWithField(10, "6")).encoding, uint8_t(6));
        // The minus sign is skipped and the digits are kept, so -20 reads as 20 and not as 0.
        QCOMPARE(label_FromCfgLine(lineWithField(3, "-20")).X, int16_t(20));
        QCOMPARE(label_FromCfgLine(lineWithField(1, "100")).writeAddr, uint16_t(0)); // hex without "x"
        // The word is matched with its case, and anything but an exact match leaves the password
        // mode off.
        QCOMPARE(label_FromCfgLine(lineWithField(18, "enable")).passwordMode, QString("Disable"));
        // An empty name falls back to the object name from the head, here label_0.
        QCOMPARE(label_FromCfgLine(lineWithField(17, "")).name, QString("label_0"));
        QCOMPARE(label_FromCfgLine(lineWithField(16, "")).parameterAddr, uint16_t(0xFFFF));
        // Without the "*Hex:" prefix the field is taken as the text itself.
        QCOMPARE(label_FromCfgLine(lineWithField(15, "plain")).defaultText, QString("plain"));
        // 0 is not a lock state the reader keeps; it becomes 1, the default, while the 2 in the
        // round trip survives.
        QCOMPARE(label_FromCfgLine(lineWithField(23, "0")).lock, uint16_t(1));
    }

    void readerFlags_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        // A flag is set by the value 1 alone, after the cut to 8 bits: 257 is 0x0101 and leaves 1,
        // whereas 2 is nonzero and still counts as off.
        QTest::addColumn<int>("flag");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("257: low 8 bits 1") << "257" << 1;
        QTest::newRow("2") << "2" << 0;
        QTest::newRow("empty") << "" << 0;
        // clang-format on
    }
    void readerFlags()
    {
        QFETCH(QString, text);
        QFETCH(int, flag);
        // Fields 19 and 20 go through the same cases because both are read by this rule.
        QCOMPARE(int(label_FromCfgLine(lineWithField(19, text)).multiLanguage), flag);
        QCOMPARE(int(label_FromCfgLine(lineWithField(20, text)).staticText), flag);
    }

    void readerPairingLink_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        // Values above 0x7FFF are held down to 0x7FFF, except 0xFFFF, which passes unchanged and
        // is also what an empty field gives.
        QTest::addColumn<int>("link");
        QTest::newRow("0x9000") << "0x9000" << 0x7FFF;
        QTest::newRow("0xFFFF") << "0xFFFF" << 0xFFFF;
        QTest::newRow("empty") << "" << 0xFFFF;
        QTest::newRow("0x0003") << "0x0003" << 3;
        // clang-format on
    }
    void readerPairingLink()
    {
        QFETCH(QString, text);
        QFETCH(int, link);
        QCOMPARE(int(label_FromCfgLine(lineWithField(22, text)).pairingLink), link);
    }

    void shortLines()
    {
        // ends after field 18
        const LabelRecord r = label_FromCfgLine(lineOf(defaultFields().mid(0, 18)));
        // Missing fields get the values of a new label, not plain zeros: the pairing link is
        // 0xFFFF and the lock state 1.
        QCOMPARE(r.passwordMode, QString("Disable"));
        QCOMPARE(r.multiLanguage, uint8_t(0));
        QCOMPARE(r.staticText, uint8_t(0));
        QCOMPARE(r.Constant_Num, uint16_t(0));
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(r.lock, uint16_t(1));
        // 22 fields, the lock state last: read as the pairing link
        QStringList fields = defaultFields().mid(0, 21);
        // The "2" lands in field 22. As a pairing link it lacks the "x" of a hex number and gives
        // 0xFFFF, and field 23 is then missing, so the lock state falls back to 1 instead of
        // becoming 2.
        fields << "2";
        const LabelRecord s = label_FromCfgLine(lineOf(fields));
        QCOMPARE(s.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(s.lock, uint16_t(1));
    }

    void constantNumberEndsAtCommaOnly()
    {
        // "7;0x0003" is one field: its digits 700003, cut to 16 bits
        const QString line = lineOf(defaultFields().mid(0, 19)).chopped(1) + ",1,7;0x0003,1;";
        // Fields 20 to 22 are "1", "7;0x0003" and "1". The semicolon inside field 21 neither ends
        // the line nor splits the field.
        const LabelRecord r = label_FromCfgLine(line);
        QCOMPARE(r.staticText, uint8_t(1));
        // 700003 - 10 x 65536 = 44643 is what remains in 16 bits.
        QCOMPARE(r.Constant_Num, uint16_t(700003 & 0xFFFF));
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF)); // "1" without "x"
    }

    void constantNumberOfTextLabels()
    {
        LabelRecord r = label_FromCfgLine(lineOf(defaultFields()));
        // Set on a text label, where the number has no use. The writer puts 0 in field 21 for it,
        // yet must leave the caller's record alone so that the number returns if the label is made
        // static.
        r.Constant_Num = 7;
        QCOMPARE(label_ToCfgLine(r).section(',', 20, 20), QString("0"));
        QCOMPARE(r.Constant_Num, uint16_t(7)); // only the written copy
        r.staticText = 1;
        QCOMPARE(label_ToCfgLine(r).section(',', 20, 20), QString("7"));
    }

    void commit()
    {
        // label_10 stands before label_1 on purpose: a search by prefix would find it first and
        // overwrite the wrong widget's line.
        QStringList lines{"Page:0,0;", lineOf(defaultFields(), "label_10"), lineOf(defaultFields(), "label_1")};
        labelEditRecord = label_FromCfgLine(lineOf(defaultFields(), "label_1"));
        labelEditRecord.X = 77;
        label_CommitLine("label_1", lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(label_FromCfgLine(lines.at(2)).X, int16_t(77));
        QCOMPARE(label_FromCfgLine(lines.at(1)).X, int16_t(10));
        // No line has this name, so the record is appended and the list grows from 3 to 4.
        labelEditRecord.objectName = "label_2";
        label_CommitLine("label_2", lines);
        QCOMPARE(lines.size(), 4);
    }

    // --- Restore ------------------------------------------------------------

    void restoreRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("head");
        // The slot must lie in 0..511. The number in the error is the one that was read, and 65535
        // stands for a head without digits.
        QTest::addColumn<QString>("error");
        QTest::newRow("slot 512") << "label_512"
                                  << "Error label index:512";
        QTest::newRow("no digits") << "label_x"
                                   << "Error label index:65535";
        // Cut to 16 bits, 65537 would be 1 and the label would quietly land in slot 1; the test
        // function checks that slot for this case.
        QTest::newRow("not cut to 16 bits") << "label_65537"
                                            << "Error label index:65537";
        // clang-format on
    }
    void restoreRefused()
    {
        QFETCH(QString, head);
        QFETCH(QString, error);
        // An empty string means success, so the error text is the whole result. A refused line
        // must not leave a widget on the canvas either.
        QCOMPARE(label_Restore(lineOf(defaultFields(), head), canvas.get()), error);
        QVERIFY(canvas->findChildren<QLabel *>().isEmpty());
        QVERIFY(labelWidgets[1].isNull());
    }

    void restoreOccupiedSlot()
    {
        QCOMPARE(label_Restore(lineOf(defaultFields(), "label_4"), canvas.get()), QString());
        // The second restore has to be refused before a widget is made. Otherwise the first label
        // would lose its slot while still sitting on the canvas, and the child count would be 2.
        QCOMPARE(label_Restore(lineOf(defaultFields(), "label_4"), canvas.get()), QString("Error label index:4"));
        QCOMPARE(canvas->findChildren<QLabel *>().size(), 1);
    }

    void restoreTinyWidget()
    {
        // X, Y and H simply scale: 10, 20 and 40 become 15, 30 and 60. The width of 5 would give
        // 7.5, but the widget is 37 wide because a minimum applies on the canvas. The W in the
        // line stays 5, so saving does not widen the label.
        zoomFactor = 1.5f;
        QStringList fields = defaultFields();
        fields[4] = "5";
        const QString line = lineOf(fields, "label_2");
        // A marker showing that restoring works on a record of its own and leaves the one being
        // edited alone.
        labelEditRecord.objectName = "untouched";
        QCOMPARE(label_Restore(line, canvas.get()), QString());
        QLabel *label = labelWidgets[2];
        QVERIFY(label);
        QCOMPARE(label->objectName(), QString("label_2"));
        QCOMPARE(label->parent(), canvas.get());
        QCOMPARE(label->geometry(), QRect(15, 30, 37, 60));
        // The canvas itself is never shown, so isVisible() would be false here; isVisibleTo asks
        // whether the label would appear along with its parent.
        QVERIFY(label->isVisibleTo(canvas.get()));
        QVERIFY(label->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(labelEditRecord.objectName, QString("untouched"));
        QCOMPARE(label_FromCfgLine(line).W, int16_t(5));
    }

    void restoreShowsPreview()
    {
        // Written before the restore, because the picture is painted during it.
        writeFont("07_Font.bin", solidFont(8, 16));
        QStringList fields = defaultFields();
        fields[8] = "7";        // fontID
        fields[14] = "*Hex:41"; // "A"
        QCOMPARE(label_Restore(lineOf(fields), canvas.get()), QString());
        // ReturnByValue picks the overload that returns a pixmap instead of a pointer.
        const QPixmap pixmap = labelWidgets[0]->pixmap(Qt::ReturnByValue);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), QSize(100, 40));
        // The 16-pixel line is centred in a height of 40, so its ink starts at (40 - 16) / 2 = 12.
        // The pixmap has the size of the label, not that of the text.
        QCOMPARE(inkRow(pixmap.toImage(), 12).left(10), QString("########.."));
    }

    // --- Preview ------------------------------------------------------------

    // A font taller than the label: no line fits, the module draws nothing,
    // not even the background; the label keeps its height.
    void previewOfAFontTallerThanTheLabel()
    {
        writeFont("07_Font.bin", solidFont(8, 32));
        LabelRecord r = previewRecord(100, 20);
        // Switched on so that an empty picture proves the background was left out too, not merely
        // the text.
        r.backgroundColor = 1;
        const QImage image = label_Paint(r);
        QCOMPARE(image.size(), QSize(100, 20));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(isWhollyTransparent(image));
        QCOMPARE(r.H, int16_t(20));
        // At exactly the font's height the line fits, so the limit is inclusive.
        r.H = 32;
        QVERIFY(!isWhollyTransparent(label_Paint(r)));
    }

    void previewTakesTheFirstFontOfTheId()
    {
        // FontB is written before FontA, so the order of creation would pick the wrong one. The
        // first by name is expected, and the different heights tell which font was used.
        writeFont("07_FontB.bin", solidFont(8, 32));
        writeFont("07_FontA.bin", solidFont(8, 16));
        writeFont("08_Font.bin", solidFont(8, 24));
        LabelRecord r = previewRecord(100, 40);
        // centred: a line of 16 from 12, of 24 from 8
        QImage image = label_Paint(r);
        // The rows just outside and just inside the line are tested: 12 to 27 for height 16 and,
        // further down, 8 to 31 for height 24.
        QVERIFY(!qAlpha(image.pixel(0, 11)) && qAlpha(image.pixel(0, 12)) && qAlpha(image.pixel(0, 27)));
        QVERIFY(!qAlpha(image.pixel(0, 28)));
        r.fontID = 8;
        image = label_Paint(r);
        QVERIFY(!qAlpha(image.pixel(0, 7)) && qAlpha(image.pixel(0, 8)) && qAlpha(image.pixel(0, 31)));
        QVERIFY(!qAlpha(image.pixel(0, 32)));
    }

    void previewAlignment_data()
    {
        // clang-format off
        QTest::addColumn<int>("alignment");
        // The values here fit a scheme of three by three: the remainder by 3 gives left, middle or
        // right, and the quotient gives centre, top or bottom. 8 is 2 x 3 + 2, bottom right, so
        // the text starts at x = 100 - 40 = 60 and y = 30 - 16 = 14.
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("at");
        // the text image is 40 x 16 ("AAAA", advance 10)
        QTest::newRow("Left") << 0 << 30 << QPoint(0, 7);
        // (100 - 40) / 2 = 30 across and (30 - 16) / 2 = 7 down.
        QTest::newRow("Middle") << 1 << 30 << QPoint(30, 7);
        QTest::newRow("Right") << 2 << 30 << QPoint(60, 7);
        QTest::newRow("T-Middle") << 4 << 30 << QPoint(30, 0);
        QTest::newRow("B-Right") << 8 << 30 << QPoint(60, 14);
        QTest::newRow("B-Left, as tall as the label") << 6 << 16 << QPoint(0, 0);
        // 9 is one past the last name and is drawn like 0.
        QTest::newRow("beyond the names") << 9 << 30 << QPoint(0, 7);
        // clang-format on
    }
    void previewAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(int, height);
        QFETCH(QPoint, at);
        writeFont("07_Font.bin", solidFont(8, 16));
        LabelRecord r = previewRecord(100, height);
        r.alignment = uint8_t(alignment);
        const QImage image = label_Paint(r);
        QCOMPARE(image.size(), QSize(100, height));
        // the first glyph's top-left pixel, and nothing left of it or above it
        QVERIFY(qAlpha(image.pixel(at)));
        // The guards keep pixel() inside the image when the text touches the left or top edge.
        if (at.x() > 0) QVERIFY(!qAlpha(image.pixel(at.x() - 1, at.y())));
        if (at.y() > 0) QVERIFY(!qAlpha(image.pixel(at.x(), at.y() - 1)));
    }

    void previewPassword()
    {
        FontBinFixture font = solidFont(5, 8);
        // The letters lose their pixels, so ink can appear only if each character of the text was
        // replaced by a star. Three stars of width 5, each advancing by 7, give the expected row.
        font.ascii.clear();
        font.ascii['*'] = fixtureGlyph(font, 0xFF); // only the star has pixels
        writeFont("07_Font.bin", font);
        LabelRecord r = previewRecord(100, 8);
        r.alignment = 3;
        r.defaultText = "abc";
        r.passwordMode = "Enable";
        QCOMPARE(inkRow(label_Paint(r), 0).left(22), QString("#####..#####..#####..."));
        // With the mode off the letters themselves are drawn. The font has no pixels for them,
        // hence the blank picture.
        r.passwordMode = "Disable";
        QVERIFY(isWhollyTransparent(label_Paint(r)));
    }

    void previewBackground()
    {
        LabelRecord r = previewRecord(50, 10);
        // Two fields with nearly the same name: backgroundColor switches the fill on, and
        // background_Color holds its RGB value.
        r.backgroundColor = 1;
        r.background_Color = 0x112233;
        // no font file of the id: transparent, background and all
        QImage image = label_Paint(r);
        QCOMPARE(image.size(), QSize(50, 10));
        QVERIFY(isWhollyTransparent(image));

        // The font is exactly as tall as the label, so its one line fits. The four glyphs take 40
        // of the 50 pixels, which leaves column 49 to the background and pixel (0, 0) to the
        // glyph.
        writeFont("07_Font.bin", solidFont(8, 10));
        r.fontColor = 0xFF0000;
        image = label_Paint(r);
        QCOMPARE(image.pixel(49, 0), qRgb(0x11, 0x22, 0x33));
        QCOMPARE(image.pixel(0, 0), qRgb(0xFF, 0, 0));
        r.backgroundColor = 0;
        QCOMPARE(qAlpha(label_Paint(r).pixel(49, 0)), 0);
    }

    // The lines that fit the box whole, as the module lays them out: the
    // block placed by the vertical part of the alignment, each line by the
    // horizontal part; nothing below the box.
    void previewWraps_data()
    {
        // clang-format off
        QTest::addColumn<int>("height");
        // A third glyph would start at 20 and end at 28, beyond the width of 25, so the text
        // breaks after "AA". Lines are 16 high and rows are sampled every 8, so a line normally
        // shows up in two samples.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QStringList>("rows"); // ink of every eighth row
        // "AAAA" in 25: two lines of "AA", 20 wide each
        QTest::newRow("both lines, top left") << 32 << 3
            << QStringList{"########..########.......", "########..########.......",
                           "########..########.......", "########..########......."};
        // A height of 20 leaves 4 pixels below the first line. The second line is dropped whole,
        // so the sample at row 16 is blank.
        QTest::newRow("one line fits, top left") << 20 << 3
            << QStringList{"########..########.......", "########..########.......",
                           "........................."};
        // Only the lines that fit are centred: one line starts at (20 - 16) / 2 = 2 and covers
        // rows 2 to 17, so row 0 is blank and rows 8 and 16 have ink.
        QTest::newRow("one line fits, centred") << 20 << 0
            << QStringList{".........................", "########..########.......",
                           "########..########......."};
        // Each line is centred by its own width: (25 - 20) / 2 = 2 blank columns on the left.
        QTest::newRow("each line in the middle") << 32 << 4
            << QStringList{"..########..########.....", "..########..########.....",
                           "..########..########.....", "..########..########....."};
        // Two lines make a block of 32, which starts at (40 - 32) / 2 = 4 and reaches row 35, so
        // row 32 still has ink.
        QTest::newRow("both lines, centred in 40") << 40 << 0
            << QStringList{".........................", "########..########.......",
                           "########..########.......", "########..########.......",
                           "########..########......."};
        // clang-format on
    }
    void previewWraps()
    {
        QFETCH(int, height);
        QFETCH(int, alignment);
        QFETCH(QStringList, rows);
        writeFont("07_Font.bin", solidFont(8, 16));
        LabelRecord r = previewRecord(25, height);
        r.alignment = uint8_t(alignment);
        const QImage image = label_Paint(r);
        QCOMPARE(image.size(), QSize(25, height));
        // The record's height must not be fitted to the text while painting, or opening a preview
        // would alter the label.
        QCOMPARE(r.H, int16_t(height));
        QStringList got;
        for (int y = 0; y < height; y += 8) got << inkRow(image, y);
        QCOMPARE(got.mid(0, rows.size()), rows);
    }

    void previewSizeIsBounded()
    {
        // At 4 bytes a pixel the full size would need 3.6 GB, so both sides are held to
        // previewSideLimit. A negative width gives a null image instead.
        LabelRecord r = previewRecord(30000, 30000);
        const QImage image = label_Paint(r);
        QVERIFY(image.width() <= previewSideLimit && image.height() <= previewSideLimit);
        r.W = -5;
        QVERIFY(label_Paint(r).isNull());
    }

    // --- Static texts -------------------------------------------------------

    void constantLookup_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("file");
        // The number is passed as text and compared as text, which is why "02" does not find row
        // 2. When nothing matches, the first row is returned with found false, so a caller has to
        // look at found and not at the text.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontID");
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("found");
        // After its number a row holds groups of text, colour and font id. The second groups, with
        // other texts, are there to show that the lookup takes the first.
        const QByteArray rows = "\xEF\xBB\xBF"
                                "1,*Hex:4F6E65,0X0000FF,1,*Hex:41,0X000000,0\r\n"
                                "2,*Hex:54776F,0X00FF00,2,*Hex:42,0X000000,0\r\n"
                                "3,*Hex:E4B889,0XFF0000,3\r\n";
        QTest::newRow("row 2") << rows << "2"
                               << "Two" << 2 << 0x00FF00u << 2 << true;
        QTest::newRow("no row: the first") << rows << "9"
                                           << "One" << 1 << 0x0000FFu << 1 << false;
        QTest::newRow("exact number") << rows << "02"
                                      << "One" << 1 << 0x0000FFu << 1 << false;
        QTest::newRow("UTF-8 text") << rows << "3" << QString::fromUtf8("三") << 3 << 0xFF0000u << 3 << true;
        // Two rows numbered 2: the one further down wins.
        QTest::newRow("the later of two") << rows + "2,*Hex:6C61746572,0X123456,5\n"
                                          << "2"
                                          << "later" << 5 << 0x123456u << 2 << true;
        // The row exists, so found is true; the columns it lacks come back as an empty text and
        // zeros.
        QTest::newRow("short row") << rows + "4\n"
                                   << "4"
                                   << "" << 0 << 0u << 4 << true;
        // The match is made on the text "x", so the row is found although its number, colour and
        // font id cannot be read and become 0.
        QTest::newRow("not numbers") << QByteArray("x,*Hex:41,red,y\n") << "x"
                                     << "A" << 0 << 0u << 0 << true;
        QTest::newRow("empty file") << QByteArray() << "1"
                                    << "" << 0 << 0u << 0 << false;
        // clang-format on
    }
    void constantLookup()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(int, fontID);
        QFETCH(uint, color);
        QFETCH(int, result);
        QFETCH(bool, found);
        // For the last case this writes a file of no bytes, which is not the same as the missing
        // file tested in constantLookupWithoutFile.
        writeConstants(file);
        const ConstantTextInfo c = label_ReadConstantTexts(number);
        QCOMPARE(c.text, text);
        QCOMPARE(int(c.fontID), fontID);
        QCOMPARE(c.color, uint32_t(color));
        QCOMPARE(int(c.number), result);
        QCOMPARE(c.found, found);
    }

    void constantLookupWithoutFile()
    {
        const ConstantTextInfo c = label_ReadConstantTexts("1");
        QCOMPARE(c.text, QString());
        QVERIFY(!c.found);
    }

    void constantLookupGbkFile()
    {
        // The file has no byte order mark and no hex: the texts are raw GBK bytes, which the
        // lookup has to recognise as something other than UTF-8.
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QByteArray file = gbk->fromUnicode(QString::fromUtf8("1,中文,0X000000,4\n2,标题,0X000001,5\n"));
        writeConstants(file);
        QCOMPARE(label_ReadConstantTexts("1").text, QString::fromUtf8("中文"));
        QCOMPARE(label_ReadConstantTexts("2").text, QString::fromUtf8("标题"));
    }

    void applyConstant()
    {
        FontBinFixture font = solidFont(8, 24);
        // A size of 12 x 24 and the tag GK give values that can be traced to the font file:
        // applying the constant copies its size into the record and turns the tag into encoding 1.
        font.width = 12;
        font.tag = "GK";
        writeFont("04_Font.bin", font);
        LabelRecord r;
        r.staticText = 1;
        ConstantTextInfo c;
        c.text = "Hi";
        c.color = 0x00FF00;
        c.fontID = 4;
        c.number = 3;
        label_ApplyConstantText(r, c);
        QCOMPARE(r.defaultText, QString("Hi"));
        QCOMPARE(r.fontColor, uint32_t(0x00FF00));
        QCOMPARE(r.Constant_Num, uint16_t(3));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), QSize(12, 24));
        QCOMPARE(r.encoding, uint8_t(1));
        // a font id without a file: the size stays, encoding 5
        c.fontID = 9;
        // The font id is taken over even though no file has it. Encoding 5 then marks the record
        // as having no font, while the size of the previous font remains.
        label_ApplyConstantText(r, c);
        QCOMPARE(r.fontID, uint8_t(9));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), QSize(12, 24));
        QCOMPARE(r.encoding, uint8_t(5));
    }

    void encodeConstant_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        // An entry is three colour bytes, the font id, the byte count with its low byte first, and
        // the text. "AB" in Unicode gives 00 00 00, 07, 04 00, then 0041 and 0042 with the high
        // byte first.
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("Unicode") << "AB" << 0u << 0 << 3
                                 << QByteArray::fromHex("0000000704000041"
                                                        "0042");
        QTest::newRow("unicode with widths") << "AB" << 0u << 0 << 6 << QByteArray::fromHex("00000007040000410042");
        // Depth 0 packs red into 0xF800, stored low byte first as 00 F8 and padded with 00. Depth
        // 1, in the next row, stores blue, green, red: 00 00 FF.
        QTest::newRow("GB2312, red, RGB565") << "AB" << 0xFF0000u << 0 << 0
                                             << QByteArray::fromHex("00F80007020041"
                                                                    "42");
        QTest::newRow("GB2312, red, RGB888") << "AB" << 0xFF0000u << 1 << 0 << QByteArray::fromHex("0000FF0702004142");
        QTest::newRow("GBK: 2 bytes a character")
            << QString::fromUtf8("中") << 0u << 0 << 1 << QByteArray::fromHex("0000000702 00D6D0");
        QTest::newRow("Big5") << QString::fromUtf8("中") << 0u << 0 << 2 << QByteArray::fromHex("0000000702 00A4A4");
        QTest::newRow("no font: GBK bytes") << "A" << 0u << 0 << 5 << QByteArray::fromHex("000000070100 41");
        // Nothing follows the six header bytes, and the count is 0.
        QTest::newRow("empty") << "" << 0u << 0 << 0 << QByteArray::fromHex("000000070000");
        // The text ends at the NUL, so "B" is dropped and the count is 1.
        QTest::newRow("up to a NUL") << QString("A") + QChar(0) + "B" << 0u << 0 << 4
                                     << QByteArray::fromHex("00000007010041");
        // clang-format on
    }
    void encodeConstant()
    {
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QFETCH(int, depth);
        QFETCH(int, encoding);
        QFETCH(QByteArray, entry);
        // The depth is read from the global and is not a parameter, so it must be set before the
        // call.
        colorDepth = depth;
        // Compared as hex so that a failure prints readable bytes.
        QCOMPARE(label_EncodeConstantText(text, colour, 7, uint8_t(encoding)).toHex(), entry.toHex());
    }

    void encodeConstantCountFits()
    {
        // 40,000 characters would need 80,000 bytes: cut whole so the count fits
        const QString chinese(40000, QChar(0x4E2D));
        // The count has 16 bits, so it can reach 65535. With 2 bytes a character the largest whole
        // number of characters is 32767, or 65534 bytes; one byte more would split a character.
        QByteArray entry = label_EncodeConstantText(chinese, 0, 1, 1);
        QCOMPARE(entry.size(), 6 + 65534);
        QCOMPARE(uint8_t(entry[4]) | (uint8_t(entry[5]) << 8), 65534);
        entry = label_EncodeConstantText(chinese, 0, 1, 3);
        QCOMPARE(entry.size(), 6 + 65534);
        // a surrogate pair across the cut stays whole (it is left out)
        const QString pairs = QString(32766, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600");
        // The 32766 letters take 65532 bytes and leave room for one more unit of 2 bytes. The pair
        // needs 4, so it is left out instead of being cut to half a character.
        entry = label_EncodeConstantText(pairs, 0, 1, 3);
        QCOMPARE(entry.size(), 6 + 2 * 32766);
    }

    // --- Registry row -------------------------------------------------------

    void fontUse()
    {
        QStringList fields = defaultFields();
        fields[8] = "7";
        FontUse use = labelKind.functions->fontUse(lineOf(fields));
        QCOMPARE(use.ids, QList<int>{7});
        // -1 says that the line refers to no constant text, which keeps a text label apart from a
        // static text with a number.
        QCOMPARE(use.constantNumber, -1);
        // The static flag and the constant number are fields 20 and 21; the number is reported
        // once the flag is 1.
        fields[19] = "1";
        fields[20] = "4";
        use = labelKind.functions->fontUse(lineOf(fields));
        QCOMPARE(use.constantNumber, 4);
    }

    // The parameter block spans 14 words; a static text claims no text variable.
    void addressSpans()
    {
        QStringList fields = defaultFields();
        fields[0] = "0x0010";
        fields[1] = "20";
        fields[15] = "0x0030";
        // The parameter block comes first in the result and the text variable second. The
        // variable's length, 20 words, is taken from field 2 of the line.
        AddressSpans spans = labelKind.functions->addressSpans(lineOf(fields));
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0030));
        QCOMPARE(spans.at(0).words, 14u);
        QCOMPARE(spans.at(1).address, uint16_t(0x0010));
        QCOMPARE(spans.at(1).words, 20u);
        fields[19] = "1";
        spans = labelKind.functions->addressSpans(lineOf(fields));
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.at(0).address, uint16_t(0x0030));
    }

    void registryRow()
    {
        QCOMPARE(kindOfName("label_3"), &labelKind);
        const KindFunctions *f = labelKind.functions;
        // f is tested first so that a missing function table fails the check instead of being
        // dereferenced.
        QVERIFY(f && f->freeSlot && f->newWidget && f->restore && f->commitLine && f->preview && f->editHead);
        // Matches the slot limit in restoreRefused, where 512 is the first number turned away.
        QCOMPARE(labelKind.capacity, 512);
        QCOMPARE(QString(labelKind.restoreErrorText), QString("Error label index:"));
        QCOMPARE(labelKind.fieldBound, 16384);
        // Loading fills the shared labelEditRecord, slot included, and editRecordLine writes the
        // line from that same record.
        f->loadEditRecord(lineOf(defaultFields(), "label_6"));
        QCOMPARE(labelEditRecord.slot, uint16_t(6));
        QCOMPARE(f->editRecordLine(), lineOf(defaultFields(), "label_6"));
        // The callback sees just the part that widget kinds share. The label's own fields have to
        // survive the rewrite, so the result may differ from the default line in field 3 alone.
        QCOMPARE(f->rewriteLine(lineOf(defaultFields()), [](WidgetCommon &c) { c.X = 3; }), lineWithField(3, "3"));
    }
};

// Creates the application object that QLabel and QPixmap need before running the tests. The
// include after it brings in the moc output for a Q_OBJECT class defined in a source file; without
// it the test does not link.
QTEST_MAIN(TestLabel)
#include "tst_label.moc"
