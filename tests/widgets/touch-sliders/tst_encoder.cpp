// The encoder's own rules: its line with the items, the record with the
// items' sub-records, its table and read-back, and its export rows; what
// every kind shares is the conformance test's.
#include "exports/exportstate.h"
#include "exports/varcontrol.h"
#include "foundation/common/binio.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/nextaddress.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/encoder.h"

#include <QtTest>
#include <memory>

namespace {

// Stands for the unused item fields of a line. A count of zero or below gives an empty string, so
// a line with all 16 items given needs no special case.
QString nulls(int count)
{
    return QString("NULL;").repeated(count);
}

// An encoder line: head, writeAddr 0x0010 at (10, 20) 100 x 40, the items
// (each followed by ";") and "NULL" for the rest, lock 1.
QString line(const QStringList &items = {}, const QString &head = "encoder_0", const QString &name = "Knob")
{
    QString text = head + ":0x0010,10,20,100,40," + name + ",";
    for (const QString &item : items) text += item + ";";
    // The items and the filler together come to 16 fields, so the lock lands where the reader
    // expects it: three items are followed by 13 "NULL;" and then "1;".
    return text + nulls(16 - int(items.size())) + "1;";
}

// Makes count pairs in which the address and the value both follow the index, so a test can tell
// which pair it is reading. Pair 0 is 0x0100,0x0000 and pair 7 is 0x0107,0x0007.
QString pairs(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString("0x%1,0x%2").arg(0x100 + i, 4, 16, QChar('0')).arg(i, 4, 16, QChar('0'));
    return texts.join(',');
}
// Eight pairs: the used ones given, the rest without address.
QString block(const QString &used = QString())
{
    // Splitting an empty string would give one empty field and shift every pair after it, so empty
    // input starts from an empty list. The loop adds two fields at a time: used must hold whole
    // pairs, because an odd count would end at 17 fields instead of 16.
    QStringList fields = used.isEmpty() ? QStringList() : used.split(',');
    while (fields.size() < 16)
        fields << "0xFFFF"
               << "0x0000";
    return fields.join(',');
}

// A mode 1 item of 19 fields: page, the pairs, report.
QString mode1(const QString &page, const QString &used, const QString &report = "Disable")
{
    // The count is 1 for the mode, 1 for the page, 16 for the pairs and 1 for the report, which
    // makes 19.
    return "1," + page + "," + block(used) + "," + report;
}
// A mode 4 item of 57 fields: the three actions' pairs (gap 2, duration 20;
// the long press has no page).
QString mode4(const QString &singleUsed, const QString &doubleUsed, const QString &longUsed,
              const QString &reports = "Disable,Disable,Disable")
{
    // The reports go to the single, double and long press in that order. The argument must hold
    // three of them, since r[0] to r[2] are read without a check.
    const QStringList r = reports.split(',');
    return "4,Page0001," + r[0] + "," + block(singleUsed) + ",Page0002,2," + r[1] + "," + block(doubleUsed) + ",,20,"
           + r[2] + "," + block(longUsed);
}

// Takes a configuration line through the encoder's own record writer. A caller that passes count
// can compare the reported length with the size of the returned bytes.
QByteArray recordOf(const QString &text, int *count = nullptr)
{
    return writtenRecord(encoder_FlashRecord, text, count, 2048);
}

const uint8_t *bytesOf(const QByteArray &record)
{
    // The pointer looks into the array's own storage, so the array must be a named variable that
    // outlives it. The unsigned view keeps bytes from 0x80 up from reading as negative.
    return reinterpret_cast<const uint8_t *>(record.constData());
}

} // namespace

// Tests the encoder through the global state it works on: the slot array, the edit record, the
// table model and the address and list counters. init sets the starting values that the expected
// texts rely on, and it runs again before every data row, so rows don't see each other's edits.
class TestEncoder : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    // A label that only fills slots in newWidget. It is a member of the test object and is not
    // placed on the fixture's canvas.
    QLabel taken;

private slots:
    void init()
    {
        // make_unique builds the new fixture before the assignment drops the old one. Resetting
        // first keeps two fixtures from being alive at once.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // The rectangle and the address below are the ones line() writes, so a newly made encoder
        // and a parsed line can be held against the same numbers.
        newWidgetRect = QRect(10, 20, 100, 40);
        nextWriteAddress = 0x0010;
        encoderEditRecord = EncoderRecord();
        // List numbering starts at 1; conversion depends on this when it expects lists 1 to 4 and
        // a counter of 5 afterwards.
        variableControlListNumber = 1;
    }
    void cleanup()
    {
        // The fixture goes first, while the edition and zoom are still those the test ran with.
        // Both are then put back, because olderEdition and restore change them and init does not
        // set them.
        fixture.reset();
        edition = Edition::Plantor;
        zoomFactor = 1.0f;
    }

    // --- New, restore, the line ---------------------------------------------------

    void newWidget()
    {
        // A successful call returns 1, names the widget after its object, fills the edit record
        // and uses up one address, from 0x0010 to 0x0011.
        QCOMPARE(encoder_New(fixture->canvas()), 1);
        QCOMPARE(encoder_ToCfgLine(encoderEditRecord), "encoder_0:0x0010,10,20,100,40,encoder_0," + nulls(16) + "1;");
        QCOMPARE(nextWriteAddress, 0x0011u);
        QCOMPARE(encoderWidgets[0]->text(), QString("encoder_0"));
        QCOMPARE(encoderKind.capacity, 8);
        QCOMPARE(encoderKind.fieldBound, 16384);

        // With all slots occupied there is no free index, so FreeSlot gives -1 and New returns 0.
        // The address must stay at 0x0011: a refused widget may not use one up.
        for (auto &slot : encoderWidgets) slot = &taken;
        QCOMPARE(encoder_FreeSlot(), -1);
        QCOMPARE(encoder_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0011u);
        // The slots must not go on pointing at the test's own label when cleanup takes the fixture
        // down.
        for (auto &slot : encoderWidgets) slot = nullptr;
    }

    void restore()
    {
        // The capacity is 8, so index 9 is out of range. A name without a number reads as 65535
        // and fails the same way; in both cases no label may have been made.
        QCOMPARE(encoder_Restore(line({}, "encoder_9"), fixture->canvas()), QString("Error Encoder index:9"));
        QCOMPARE(encoder_Restore(line({}, "encoder"), fixture->canvas()), QString("Error Encoder index:65535"));
        QVERIFY(fixture->canvas()->findChildren<QLabel *>().isEmpty());
        zoomFactor = 1.5f;
        // The line holds unscaled values and only the label is scaled: at 1.5, (10, 20) 100 x 40
        // becomes (15, 30) 150 x 60.
        QCOMPARE(encoder_Restore(line({}, "encoder_3"), fixture->canvas()), QString());
        QCOMPARE(encoderWidgets[3]->text(), QString("Knob"));
        QCOMPARE(encoderWidgets[3]->geometry(), QRect(15, 30, 150, 60));
        // Restoring a widget leaves the edit record alone, so it is still the blank one from init.
        QCOMPARE(encoderEditRecord.objectName, QString());
    }

    // The list is padded to 16 in the record itself; only 16 are written.
    void itemsWritten()
    {
        EncoderRecord r = encoder_FromCfgLine(line());
        r.items = QStringList{"3,0x0001,0,9,1,Disable", "NULL", "2,0x0002,0,9,1,+,Enable,Disable"};
        // The call pads r.items in place. Taking the first three items gives the same expected
        // line whether the compiler evaluates it before or after that padding.
        QCOMPARE(encoder_ToCfgLine(r), line(r.items.mid(0, 3)));
        QCOMPARE(r.items.size(), 16);
        r.items.clear();
        // Seventeen items, numbered 0x0000 to 0x0010. The last must be dropped when writing; if it
        // were kept, it would stand where the lock is read.
        for (int i = 0; i < 17; ++i) r.items << QString("3,0x%1,0,9,1,Disable").arg(i, 4, 16, QChar('0'));
        const EncoderRecord back = encoder_FromCfgLine(encoder_ToCfgLine(r));
        QCOMPARE(back.items, r.items.mid(0, 16));
        QCOMPARE(back.lock, uint16_t(1));
    }

    // Each row gives a line and what the reader makes of it. Fields that are missing or can't be
    // used fall back to a default: "NULL" for an item, 1 for the lock, the object name for the
    // name.
    void reader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("item0");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("writeAddr");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("name");
        const QString head = "encoder_2:0x0010,10,20,100,40,Knob,";
        QTest::newRow("commas belong to the item") << head + "3,0x1,0,9,1,Disable;" + nulls(15) + "2;"
                                                   << "3,0x1,0,9,1,Disable" << 10 << 0x10 << 2 << "Knob";
        // "3,0x" is exactly four bytes, the longest text that still counts as no item.
        QTest::newRow("four bytes or fewer") << head + "3,0x;" + nulls(15) + "1;"
                                             << "NULL" << 10 << 0x10 << 1 << "Knob";
        QTest::newRow("empty item") << head + ";" + nulls(15) + "1;"
                                    << "NULL" << 10 << 0x10 << 1 << "Knob";
        // A written 0 is not kept as a lock value; it reads as 1, just as a missing lock does.
        QTest::newRow("lock 0") << head + nulls(16) + "0;"
                                << "NULL" << 10 << 0x10 << 1 << "Knob";
        QTest::newRow("no lock: the older line") << head + nulls(16) << "NULL" << 10 << 0x10 << 1 << "Knob";
        // The comma comes before the digit in the lock's field, so the 2 is not taken and the lock
        // stays 1.
        QTest::newRow("lock after a comma") << head + nulls(16) + ",2;"
                                            << "NULL" << 10 << 0x10 << 1 << "Knob";
        // The address "16" has no x and reads as 0, and -5 reads as 5. The name is empty and the
        // line ends early, so the object name, "NULL" items and lock 1 fill in.
        QTest::newRow("minus lost, no x") << "encoder_2:16,-5,20,100,40,,;"
                                          << "NULL" << 5 << 0 << 1 << "encoder_2";
        // A semicolon after the name does as well as a comma: the items still start at the next
        // field, and the lock 2 is found after sixteen of them.
        QTest::newRow("name ended by ;") << "encoder_2:0x0010,10,20,100,40,Knob;" + nulls(16) + "2;"
                                         << "NULL" << 10 << 0x10 << 2 << "Knob";
    }
    void reader()
    {
        QFETCH(QString, text);
        QFETCH(QString, item0);
        QFETCH(int, x);
        QFETCH(int, writeAddr);
        QFETCH(int, lock);
        QFETCH(QString, name);
        const EncoderRecord r = encoder_FromCfgLine(text);
        // The list has 16 entries whatever the line held, so code that indexes the items need not
        // check for a short one.
        QCOMPARE(r.items.size(), 16);
        QCOMPARE(r.items.at(0), item0);
        QCOMPARE(int(r.X), x);
        QCOMPARE(int(r.writeAddr), writeAddr);
        QCOMPARE(int(r.lock), lock);
        QCOMPARE(r.name, name);
        // The slot comes from the number at the end of the object name, which is encoder_2 in
        // every row.
        QCOMPARE(r.slot, uint16_t(2));
    }

    void olderEdition()
    {
        edition = Edition::Tervain;
        EncoderRecord r = encoder_FromCfgLine(line({"3,0x1,0,9,1,Disable"}));
        QCOMPARE(r.lock, uint16_t(1));
        // In this edition the line is written without its lock. Chopping two characters takes off
        // "1;" and leaves the semicolon that ends the last item.
        QCOMPARE(encoder_ToCfgLine(r), line({"3,0x1,0,9,1,Disable"}).chopped(2));
    }

    // --- The flash record -----------------------------------------------------------

    void emptyEncoderRecord()
    {
        int count = 0;
        // With no items the record is its 8 byte head alone. The length word at byte 4 is 2, for
        // the address 0x0010 that follows it low byte first.
        QCOMPARE(hexOf(recordOf(line(), &count)), QString("0E 00 FF FF 02 00 10 00"));
        QCOMPARE(count, 8);
    }

    // Items in list order; the length word counts the bytes after byte 5.
    void itemOrderAndLength()
    {
        int count = 0;
        // The head takes 8 bytes, the mode 4 item 106, the "NULL" none and the mode 3 item 10,
        // together 124. The length word is 124 - 6 = 118.
        const QByteArray record = recordOf(line({mode4("", "", ""), "NULL", "3,0x0020,0,10,1,Disable"}), &count);
        QCOMPARE(count, 124);
        QCOMPARE(record.size(), 124);
        QCOMPARE(int(getLE16(bytesOf(record) + 4)), 118);
        QCOMPARE(int(uint8_t(record.at(8))), 0x04);
        // An item's second byte counts what follows it, so 106 bytes give 104. The mode 3 item
        // then starts at 8 + 106 = 114.
        QCOMPARE(int(uint8_t(record.at(9))), 104);
        QCOMPARE(hexOf(record.mid(114)), QString("03 08 20 00 0A 00 00 00 01 00"));
    }

    // An item of mode 0 by its first character is left out of the record.
    void itemsWithoutMode()
    {
        // Mode 5 is left out as well as mode 0. Only the mode 3 item remains, so the size is 8 +
        // 10 = 18 and its mode byte directly follows the head.
        const QByteArray record =
            recordOf(line({"0,0x0010,0,100,1,+,Enable,Disable", "5,0x1,0,9,1,Disable", "3,0x1,0,9,1,Disable"}));
        QCOMPARE(record.size(), 18);
        QCOMPARE(int(uint8_t(record.at(8))), 0x03);
    }

    // A mode 1 item that ends after its first pair writes no address and
    // value 0 for the pairs it lacks.
    void shortModeOneItem()
    {
        const QByteArray record = recordOf(line({"1,Page0012,0x0030,0x0007"}));
        // A mode 1 item has a fixed size: 2 bytes of mode and length, 2 of page and 8 pairs of 4,
        // which makes 36. Missing pairs are filled in, not left off.
        QCOMPARE(record.size(), 8 + 36);
        QCOMPARE(hexOf(record.mid(8, 8)), QString("01 22 0C 00 30 00 07 00"));
        QCOMPARE(hexOf(record.mid(16)), hexOf(QByteArray::fromHex("FFFF0000").repeated(7)));
    }

    void modeOneFields_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("head");
        QTest::newRow("Page0012") << "Page0012"
                                  << "Enable"
                                  << "81 22 0C 00";
        // An empty page is written as 0xFFFF, which keeps it apart from page 0.
        QTest::newRow("empty page") << ""
                                    << "Disable"
                                    << "01 22 FF FF";
        // Only the digits of the page text count, so "P1a2" gives 12 as "Page0012" does. The
        // report must match "Enable" in case too: "enable" leaves the 0x80 flag clear.
        QTest::newRow("page digits") << "P1a2"
                                     << "enable"
                                     << "01 22 0C 00";
    }
    void modeOneFields()
    {
        QFETCH(QString, page);
        QFETCH(QString, report);
        QFETCH(QString, head);
        const QByteArray record = recordOf(line({mode1(page, pairs(8), report)}));
        QCOMPARE(hexOf(record.mid(8, 4)), head);
        // The last pair shows that none was lost or shifted. Past the 8 byte head and the item's 4
        // bytes, pair 7 lies 28 bytes on: address 0x0107, then value 7.
        QCOMPARE(int(getLE16(bytesOf(record) + 8 + 4 + 4 * 7)), 0x107);
        QCOMPARE(int(getLE16(bytesOf(record) + 8 + 6 + 4 * 7)), 7);
    }

    void modeTwoFields_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("bytes");
        // The maximum before the minimum; 70000 keeps its 16 bits.
        QTest::newRow("limits") << "2,0x0020,-5,70000,3,+,Enable,Enable"
                                << "82 0A 20 00 70 11 FB FF 03 00 01 01";
        QTest::newRow("minus") << "2,0x0020,0,10,1,-,Disable,Disable"
                               << "02 0A 20 00 0A 00 00 00 01 00 00 00";
        // The empty field is written as 0, like a minus, and still holds its place, so the
        // "Enable" after it sets the last byte.
        QTest::newRow("empty gradation") << "2,0x0020,0,10,1,,Enable,Disable"
                                         << "02 0A 20 00 0A 00 00 00 01 00 00 01";
    }
    void modeTwoFields()
    {
        QFETCH(QString, item);
        QFETCH(QString, bytes);
        QCOMPARE(hexOf(recordOf(line({item})).mid(8)), bytes);
    }

    // The three lists' report flags are 0x80, 0x40, 0x20 by exact "Enable";
    // the gap and the duration keep 8 bits.
    void modeFourFields()
    {
        QString item = mode4(pairs(8), "", pairs(8), "Disable,Enable,enable");
        // 300 does not fit in 8 bits and is stored as 300 - 256 = 44. The replaced text includes
        // the page, so only the double press's gap changes.
        item.replace(",Page0002,2,", ",Page0002,300,");
        const QByteArray record = recordOf(line({item}));
        const uint8_t *r = bytesOf(record) + 8;
        // The mode 4 and the double press's flag 0x40. The long press's "enable" is not an exact
        // match and adds nothing.
        QCOMPARE(int(r[0]), 0x44);
        QCOMPARE(int(r[1]), 104);
        QCOMPARE(int(getLE16(r + 2)), 1);
        QCOMPARE(int(getLE16(r + 4)), 0x100);
        // The pairs of the single press fill bytes 4 to 35, so the gap is at 36. The double
        // press's page and pairs run from 37 to 70, and the duration follows at 71.
        QCOMPARE(int(r[36]), 44);
        QCOMPARE(int(getLE16(r + 37)), 2);
        QCOMPARE(int(getLE16(r + 39)), 0xFFFF);
        QCOMPARE(int(r[71]), 20);
        QCOMPARE(int(getLE16(r + 72)), 0xFFFF);
        QCOMPARE(int(getLE16(r + 74 + 4 * 7)), 0x107);
        QCOMPARE(int(getLE16(r + 76 + 4 * 7)), 7);
        // The parser keeps the report text as it was typed; the exact match is made only when the
        // record is written.
        QCOMPARE(encoder_ParseMode4Item(item).longPress.report, QString("enable"));
    }

    void largestRecord()
    {
        QStringList items;
        for (int i = 0; i < 16; ++i) items << mode4(pairs(8), pairs(8), pairs(8));
        int count = 0;
        // Sixteen items of 106 bytes and the 8 byte head: 1696 + 8 = 1704.
        QCOMPARE(recordOf(line(items), &count).size(), 1704);
        QCOMPARE(count, 1704);
    }

    // --- The table ------------------------------------------------------------------

    void table()
    {
        encoderEditRecord = encoder_FromCfgLine(line({"3,0x1,0,9,1,Disable"}));
        encoder_FillParaTable(encoderEditRecord);
        // Six rows for the encoder's own fields and one for each of the 16 items, so item n is in
        // row 6 + n.
        QCOMPARE(paraModel->rowCount(), 22);
        QCOMPARE(columnTexts(*paraModel, 0).mid(0, 7), (QStringList{"name", "writeAddr", "X", "Y", "W", "H", "item0"}));
        QCOMPARE(paraModel->item(21, 0)->text(), QString("item15"));
        QCOMPARE(paraCell(1), QString("0x0010"));
        QCOMPARE(paraCell(6), QString("3,0x1,0,9,1,Disable"));
        QCOMPARE(paraCell(7), QString("NULL"));
        languageIndex = 1;
        encoder_FillParaTable(encoderEditRecord);
        QCOMPARE(paraModel->item(21, 0)->text(), QString::fromUtf8("项目15"));
        // init and cleanup don't touch the language, so the test puts it back itself.
        languageIndex = 0;
    }

    void readBack_data()
    {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("w");
        QTest::addColumn<QRect>("geometry");
        // The typed W of 900 is cut to the page width of 800, and X goes from 400 to 0 because
        // nothing else fits.
        QTest::newRow("W over the page") << 1 << "900" << QRect(0, 20, 800, 40);
        // Lock 2 keeps the old position and size although X and W were edited. The name, address
        // and items are taken all the same, as the shared checks show.
        QTest::newRow("locked") << 2 << "50" << QRect(10, 20, 100, 40);
    }
    void readBack()
    {
        QFETCH(int, lock);
        QFETCH(QString, w);
        QFETCH(QRect, geometry);
        // The read-back moves an existing label, so slot 0 needs one before the table is edited.
        QCOMPARE(encoder_Restore(line(), fixture->canvas()), QString());
        QStringList lines{"Page:0;", line()};
        encoderEditRecord = encoder_FromCfgLine(line());
        encoderEditRecord.lock = uint16_t(lock);
        encoder_FillParaTable(encoderEditRecord);
        setParaCell(0, "Dial");
        setParaCell(1, "0x0100");
        setParaCell(2, "400");
        setParaCell(4, w);
        setParaCell(6, "3,0x0040,0,9,1,Enable");
        // An emptied item cell and the three bytes of "1,x" both become "NULL", the same
        // short-item rule the line reader follows.
        setParaCell(7, "");
        setParaCell(8, "1,x");
        encoder_FromParaTable(*paraModel, lines);
        const EncoderRecord &r = encoderEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), geometry);
        QCOMPARE(r.name, QString("Dial"));
        QCOMPARE(r.writeAddr, uint16_t(0x0100));
        QCOMPARE(r.items.mid(0, 3), (QStringList{"3,0x0040,0,9,1,Enable", "NULL", "NULL"}));
        // The encoder's line is replaced where it stands, after the page line, and none is added.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1), encoder_ToCfgLine(encoderEditRecord));
        // The table is filled again; the label is moved, its text kept.
        QCOMPARE(paraCell(7), QString("NULL"));
        QCOMPARE(encoderWidgets[0]->geometry(), geometry);
        QCOMPARE(encoderWidgets[0]->text(), QString("Knob"));
    }

    // A separator would shift the line: such a cell keeps its value.
    void refusedCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma in the name") << 0 << "a,b";
        QTest::newRow("semicolon in the name") << 0 << "a;b";
        QTest::newRow("semicolon in an item") << 6 << "3,0x1,0,9,1;Disable";
        // The text is 2 + 16400 = 16402 characters, more than the kind's field bound of 16384.
        QTest::newRow("over-long item") << 9 << "3," + QString(16400, 'a');
    }
    void refusedCells()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        ScriptedPrompts prompts;
        QStringList lines{line()};
        encoderEditRecord = encoder_FromCfgLine(line());
        encoder_FillParaTable(encoderEditRecord);
        setParaCell(row, text);
        // A valid edit in the same pass: refusing one cell must not throw away the others.
        setParaCell(7, "3,0x0040,0,9,1,Enable");
        encoder_FromParaTable(*paraModel, lines);
        QCOMPARE(lines.at(0), line({"NULL", "3,0x0040,0,9,1,Enable"}));
        // One refused cell, one message. The prompts object is created before the read-back so
        // that it can record it.
        QCOMPARE(prompts.messages.size(), 1);
    }

    // --- Exports and addresses --------------------------------------------------------

    void variableRows()
    {
        const QString text = line({"NULL", mode1("Page0001", "0x0030,0x0001"), "2,0x0040,0,9,1,+,Enable,Disable",
                                   "3,0x0041,0,9,1,Disable", mode4(pairs(8), pairs(8), "0x0050,0x0002")});
        QStringList display, touch;
        encoderKind.functions->variableListRows(2, text, display, touch);
        QVERIFY(display.isEmpty());
        // A list gives a row for each of its 8 pairs, used or not, and modes 2 and 3 give one
        // each: 18 rows, with mode 4 starting at row 10.
        QCOMPARE(touch.size(), 8 + 1 + 1 + 8);
        QCOMPARE(touch.at(0), QString("2,encoder_0,Knob,0x0030,2,0x0001, , \n"));
        QCOMPARE(touch.at(1), QString("2,encoder_0,Knob,0xFFFF,2,0x0000, , \n"));
        QCOMPARE(touch.at(8), QString("2,encoder_0,Knob,0x0040,2, \n"));
        QCOMPARE(touch.at(9), QString("2,encoder_0,Knob,0x0041,2, \n"));
        // The long press alone of a mode 4 item.
        QCOMPARE(touch.at(10), QString("2,encoder_0,Knob,0x0050,2,0x0002, , \n"));
        QCOMPARE(touch.at(17), QString("2,encoder_0,Knob,0xFFFF,2,0x0000, , \n"));
        // The encoder's own address is not exported as a variable; only the addresses in its items
        // are.
        for (const QString &row : touch) QVERIFY(!row.contains("0x0010"));

        touch.clear();
        encoderKind.functions->variableListRows(0, line(), display, touch);
        QVERIFY(touch.isEmpty());
    }

    // The next free address counts the items' variables, not the
    // encoder's own.
    void addressSpans()
    {
        const KindFunctions &f = *encoderKind.functions;
        // Without items there is nothing to count, so the next address is 0 although the encoder
        // itself sits at 0x0010.
        QCOMPARE(nextFreeAddress(f.addressSpans(line())).address, 0u);
        const QString text = line({mode1("", "0x0030,0x0001,0x0031,0x0002"), "2,0x0040,0,9,1,+,Enable,Disable",
                                   mode4("0x0900,0x1", "", "0x0050,0x2")});
        // The highest address counted is the long press's 0x0050. The single press's 0x0900 is
        // left out, or the result would be 0x0901; the unused 0xFFFF pairs don't count either.
        QCOMPARE(nextFreeAddress(f.addressSpans(text)).address, 0x0051u);
        QCOMPARE(nextFreeAddress(f.addressSpans(line({"3,0x0100,0,9,1,Disable"}))).address, 0x0101u);
    }

    void headerDefine()
    {
        HeaderDefine define;
        QVERIFY(encoderKind.functions->headerDefine(line(), &define));
        QCOMPARE(define.widgetName, QString("encoder_0"));
        QCOMPARE(define.address, uint16_t(0x0010));
        QCOMPARE(QString(encoderKind.headerDefineHead), QString("_ENCODER_PAGE"));
        // The encoder offers no serial command rows, so this entry is empty and code that goes
        // through the kinds has to test it before calling.
        QVERIFY(!encoderKind.functions->serialCommandRows);
    }

    // --- The variable-control conversion ------------------------------------------------

    void exportTexts()
    {
        EncoderMode1Record one = encoder_ParseMode1Item(mode1("Page0003", pairs(8), "Enable"));
        // A mode 1 item is exported as a single press that triggers list 2. The pairs themselves
        // don't appear in the text, only the list number does.
        QCOMPARE(encoder_Mode1ItemExportText(one, 2),
                 QString("3,Enable,Disable,Disable,Page0003,Enable,0x7014,0x0002,,2,Disable,0xFFFF,0xFFFF,,20,"
                         "Disable,0xFFFF,0xFFFF;"));
        // The address changes from hex to decimal, 0x0020 to 32, and the leading mode 2 becomes 1.
        // Below, mode 3 becomes 2 and 0x0021 becomes 33.
        QCOMPARE(encoder_Mode2ItemExportText(encoder_ParseMode2Item("2,0x0020,-5,100,3,+,Enable,Disable")),
                 QString("1,32,short,-5,100,3,+,Enable,Disable;"));
        QCOMPARE(encoder_Mode3ItemExportText(encoder_ParseMode3Item("3,0x0021,0,9,1,Enable")),
                 QString("2,33,short,0,9,1,10,100,Enable,Enable;"));
        // One list number for each of the single, double and long press. With -1 the double press
        // has no list and writes 0xFFFF twice, but keeps its page and gap.
        const int numbers[3] = {4, -1, 5};
        QCOMPARE(encoder_Mode4ItemExportText(encoder_ParseMode4Item(mode4(pairs(8), pairs(8), pairs(8))), numbers),
                 QString("3,Enable,Enable,Disable,Page0001,Disable,0x7014,0x0004,Page0002,2,Disable,0xFFFF,0xFFFF,,"
                         "20,Disable,0x7014,0x0005;"));
        // The empty pair in the middle and the filler pairs without address are skipped, and each
        // value kept is followed by a comma.
        QCOMPARE(encoder_Mode1AddrList(encoder_ParseMode1Item(mode1("", "0x0030,0x0001,,,0x0031,0x0002"))),
                 QString("0x0030,0x0001,0x0031,0x0002,"));
        QCOMPARE(encoder_LongPressAddrList(encoder_ParseMode4Item(mode4(pairs(8), pairs(8), ""))), QString());
    }

    // The lists are numbered before the line: every mode 1 item and every
    // mode 4 action with writes names its own.
    void conversion()
    {
        const QString text = line({mode1("Page0001", "0x0030,0x0001"), "NULL", mode1("", ""),
                                   mode4("0x0900,0x0001", "", "0x0050,0x0002"), "0,0x0010,0,100,1,+,Enable,Disable"});
        EncoderRecord r = encoder_FromCfgLine(text);
        // The first item takes list 1, "NULL" takes none, and the mode 1 item without writes still
        // takes list 2 with an empty entry. The mode 4 item takes 3 and 4, because its double
        // press has nothing to write.
        QCOMPARE(encoder_VarControlAddrLines(r),
                 (QStringList{"0x0030,0x0001,", "", "0x0900,0x0001,", "0x0050,0x0002,"}));
        const VariableControlPage page = convertVariableControlPage({"Page:0;", text});
        // Each entry starts with its list number and a count, 4 for one pair and 0 for the empty
        // list, with the trailing comma gone.
        QCOMPARE(page.table, (QStringList{"1,4,0x0030,0x0001", "2,0", "3,4,0x0900,0x0001", "4,4,0x0050,0x0002"}));
        const QString converted = page.lines.at(1);
        QVERIFY2(converted.startsWith("encoder_0:0x0010,10,20,100,40,Knob,3,Enable,Disable,Disable,Page0001,Disable,"
                                      "0x7014,0x0001,"),
                 qPrintable(converted));
        // The mode 1 item without writes still names list 2. The numbers in the line and in the
        // table must agree, so skipping it in one place would shift every later list.
        QVERIFY(converted.contains(",,Disable,0x7014,0x0002,"));
        QVERIFY(converted.contains(",Page0001,Disable,0x7014,0x0003,Page0002,2,Disable,0xFFFF,0xFFFF,,20,Disable,"
                                   "0x7014,0x0004;"));
        // The item of mode "0" with eight fields converts by its count.
        QVERIFY(converted.endsWith(";1,16,short,0,100,1,+,Enable,Disable;1;"));
        // Four lists were numbered from 1, so the next free number is 5.
        QCOMPARE(variableControlListNumber, 5);
    }
};

// Supplies a main that creates the application object before the test object, which the QLabel
// member needs. The moc include below is required because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestEncoder)
#include "tst_encoder.moc"
