// The kbkey kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/kbkey.h"

#include <QtTest>
#include <memory>

namespace {

// The head names slot 3, so a case that creates this key must first occupy slots 0 to 2. The empty
// sixth field means no page.
const QString newKeyLine = "kbkey_3:100,50,60,40,0x0020,,kbkey_3,Disable,1;";

// Positions in the line counted from 1. X is 1 and KeyCode 5, and the rest count on from there to
// Lock at 9; the order must match the line.
enum Field { X = 1, KeyCode = 5, PressPage, Name, ReportToHost, Lock };

QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newKeyLine, fields);
}

// Returns the record only if the reported count equals the bytes written; otherwise the text it
// returns makes the caller's comparison fail.
QByteArray flashOf(const QString &line)
{
    QByteArray record;
    RecordWriter out(record, 32);
    const int count = kbkey_FlashRecord(out, line);
    return count == record.size() ? record : QByteArray("count differs");
}

} // namespace

// Each case gets its own KindFixture, which supplies the canvas for the labels, and a default edit
// record, so no case depends on what another left behind.
class TestKbkey : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        kbkeyEditRecord = KbkeyRecord();
    }
    void cleanup() { fixture.reset(); }

    void newKey()
    {
        // Occupies the three lowest slots so that the new key becomes kbkey_3, as the reference
        // line expects.
        for (int slot = 0; slot < 3; ++slot) kbkeyWidgets[slot] = new QLabel(fixture->canvas());
        newWidgetRect = QRect(100, 50, 60, 40);
        QCOMPARE(kbkey_New(fixture->canvas()), 1);
        QCOMPARE(kbkey_ToCfgLine(kbkeyEditRecord), newKeyLine);
        QCOMPARE(kbkeyWidgets[3]->text(), QString("kbkey_3"));
        // The far edges are inclusive: 100 + 60 - 1 = 159 (9F 00) and 50 + 40 - 1 = 89 (59 00).
        // The key code 0x0020 follows low byte first, and FF FF at the end is no page.
        QCOMPARE(hexOf(flashOf(newKeyLine)), QString("05 80 0C 64 00 32 00 9F 00 59 00 20 00 FF FF"));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        QTest::newRow("code 0x00F1") << lineWith({{KeyCode, "0x00F1"}}) << "keyCode" << "241";
        // A code counts only with its 0x in front: 0x00F1 reads as 241, but the bare text 241
        // reads as 0.
        QTest::newRow("code 241") << lineWith({{KeyCode, "241"}}) << "keyCode" << "0";
        // The minus sign is dropped, so -5 becomes 5.
        QTest::newRow("X -5") << lineWith({{X, "-5"}}) << "X" << "5";
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "kbkey_3";
        QTest::newRow("enable") << lineWith({{ReportToHost, "enable"}}) << "reportToHost" << "Disable";
        QTest::newRow("Enable") << lineWith({{ReportToHost, "Enable"}}) << "reportToHost" << "Enable";
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}}) << "lock" << "1";
        // The line stops after the report field; the absent lock gets 1, the same as a stored 0.
        QTest::newRow("lock missing") << "kbkey_3:100,50,60,40,0x0020,,kbkey_3,Disable;" << "lock" << "1";
        // When the page is the last field, the closing semicolon must not become part of its name.
        QTest::newRow("page before ;") << "kbkey_3:1,2,3,4,0x0031,Page0002;" << "pressPage" << "Page0002";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const KbkeyRecord r = kbkey_FromCfgLine(line);
        // All members are compared as text, which lets a single value column cover both numbers
        // and strings.
        const QMap<QString, QString> values{
            {"keyCode", QString::number(r.keyCode)}, {"X", QString::number(r.X)},       {"name", r.name},
            {"reportToHost", r.reportToHost},        {"lock", QString::number(r.lock)}, {"pressPage", r.pressPage}};
        QCOMPARE(values.value(member), value);
    }

    void flashRecord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // Bytes 13 and 14 hold the page number: Page0012 is 12, stored as 0C 00. A page name
        // without digits is stored as FF FF, like no page.
        QTest::newRow("Page0012") << lineWith({{PressPage, "Page0012"}}) << 13 << "0C 00";
        QTest::newRow("no digits") << lineWith({{PressPage, "Page"}}) << 13 << "FF FF";
        // The low byte goes first, so 0x4161 is written as 61 41.
        QTest::newRow("code") << lineWith({{KeyCode, "0x4161"}}) << 11 << "61 41";
        QTest::newRow("reports") << lineWith({{ReportToHost, "Enable"}}) << 1 << "C0";
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray record = flashOf(line);
        // Checks the whole length first, which also catches the text flashOf returns when the
        // counts differ.
        QCOMPARE(record.size(), kbkeyFlashBytes);
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // Seven rows; a stored report survives the read-back, which has no row for it.
    void tableKeepsTheReport()
    {
        kbkeyEditRecord = kbkey_FromCfgLine(lineWith({{ReportToHost, "Enable"}}));
        kbkey_FillParaTable(kbkeyEditRecord);
        QCOMPARE(paraModel->rowCount(), 7);
        QCOMPARE(paraCell(5), QString("0x0020"));
        setParaCell(5, "0x00F2");
        kbkey_FromParaTable(*paraModel);
        QCOMPARE(kbkeyEditRecord.reportToHost, QString("Enable"));
        QCOMPARE(kbkeyEditRecord.keyCode, uint16_t(0x00F2));
        // The second pass starts from a key that does not report. It shows that the kept value
        // comes from the record being edited and is not simply set to Enable.
        kbkeyEditRecord = kbkey_FromCfgLine(newKeyLine);
        kbkey_FillParaTable(kbkeyEditRecord);
        kbkey_FromParaTable(*paraModel);
        QCOMPARE(kbkeyEditRecord.reportToHost, QString("Disable"));
    }

    void cellEditors()
    {
        kbkeyEditRecord = kbkey_FromCfgLine(newKeyLine);
        const auto editorOf = kbkeyKind.functions->cellEditor;
        // Row 6 is the page row and the only one to offer an editor; name, position, size and key
        // code are typed in place.
        QCOMPARE(int(editorOf(6)->editor), int(CellEditor::Page));
        for (int row : {0, 1, 2, 3, 4, 5}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    void slotTable()
    {
        // Slot 200 is one past the end and is refused by number. The colon in the search text
        // limits the change to the head, so the name field stays kbkey_3.
        QCOMPARE(kbkey_Restore(QString(newKeyLine).replace("kbkey_3:", "kbkey_200:"), fixture->canvas()),
                 QString("Error KBKey index:200"));
        QCOMPARE(kbkey_Restore(lineWith({{Name, "Enter"}}).replace("kbkey_3:", "kbkey_199:"), fixture->canvas()),
                 QString());
        QCOMPARE(kbkeyWidgets[199]->text(), QString("Enter"));
        // Slot 199 is already taken by the restored key, so exactly one key fewer than the
        // capacity can still be made, and the next attempt returns 0.
        for (int slot = 0; slot < kbkeyCapacity - 1; ++slot) QCOMPARE(kbkey_New(fixture->canvas()), 1);
        QCOMPARE(kbkey_New(fixture->canvas()), 0);
    }

    void exportsAndAddresses()
    {
        QStringList display, touch;
        kbkey_VariableListRows(1, lineWith({{KeyCode, "0x00F1"}}), display, touch);
        QVERIFY(display.isEmpty());
        // The key code stands in the column where a button has its return value. A key without a
        // page gets a single space at the end, where a button's row has nothing.
        QCOMPARE(touch, QStringList{"1,kbkey_3,kbkey_3, , ,0x00F1, \n"});
        const KindFunctions &f = *kbkeyKind.functions;
        // A key provides none of these five functions, so code that walks the kinds must test each
        // pointer before calling it.
        QVERIFY(!f.addressSpans);
        QVERIFY(!f.pasteAddressWords);
        QVERIFY(!f.headerDefine);
        QVERIFY(!f.serialCommandRows);
        QVERIFY(!f.varControlLine);
    }
};

QTEST_MAIN(TestKbkey)
#include "tst_kbkey.moc"
