// What the kind kit promises every kind whose roles have landed, checked
// through each kind's registry row alone: a new kind is covered here by its
// row, and its own test keeps only its specials and golden bytes.
#include "catalog/propertylabels.h"
#include "foundation/common/binio.h"
#include "project/projectstate.h"
#include "support/kindfixture.h"
#include "widgets/kinds.h"
#include "widgets/linememo.h"

#include <QtTest>
#include <memory>

namespace {

const KindFunctions &rolesOf(const QString &prefix)
{
    return *kindByPrefix(prefix)->functions;
}

// The line of a new widget of the kind (the palette's first choice).
QString newLine(const QString &prefix, QLabel *canvas)
{
    const KindFunctions &f = rolesOf(prefix);
    if (f.newWidget(canvas, QVariant(0)) != 1) return QString();
    return f.editRecordLine();
}

// The line with other geometry, name and lock.
QString movedLine(const QString &prefix, const QString &line, int lock)
{
    return rolesOf(prefix).rewriteLine(line, [lock](WidgetCommon &head) {
        head.X = 30;
        head.Y = 40;
        head.W = 70;
        head.H = 50;
        head.lock = uint16_t(lock);
    });
}

// The line's rectangle; a kind whose size follows its own fields keeps its
// W and H out of the comparison (0 x 0).
QRect geometryOf(const QString &prefix, const QString &line)
{
    const WidgetCommon head = rolesOf(prefix).lineHead(line);
    if (kindByPrefix(prefix)->sizeFromFields) return QRect(head.X, head.Y, 0, 0);
    return QRect(head.X, head.Y, head.W, head.H);
}

// The rectangle as geometryOf compares it.
QRect compared(const QString &prefix, const QRect &rect)
{
    return kindByPrefix(prefix)->sizeFromFields ? QRect(rect.topLeft(), QSize(0, 0)) : rect;
}

// The table row whose label is the kind's label of key; -1 when none.
int rowOf(const QString &prefix, QStandardItemModel &model, const char *key)
{
    const QString label = kindByPrefix(prefix)->propertyLabels().label(QString::fromLatin1(key));
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.item(row, 0) && model.item(row, 0)->text() == label) return row;
    return -1;
}

// The editing record through the table and back.
QString throughTable(const QString &prefix, QStandardItemModel &model)
{
    const KindFunctions &f = rolesOf(prefix);
    f.fillParaTable();
    f.fromParaTable(model);
    return f.editRecordLine();
}

} // namespace

class TestKindConformance : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    static void kindRows()
    {
        QTest::addColumn<QString>("prefix");
        for (const WidgetKind &kind : widgetKinds())
            if (kind.functions) QTest::newRow(kind.prefix) << kind.prefixText();
    }

private slots:
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
    }
    void cleanup() { fixture.reset(); }

    void landedKinds()
    {
        QStringList landed;
        for (const WidgetKind &kind : widgetKinds())
            if (kind.functions) landed << kind.prefixText();
        // The kinds with roles, one a line in any order, so that kinds landing
        // side by side add a line each.
        // clang-format off
        QStringList expected{
            "label",
            "number",
            "button",
            "icon",
            "bitIcon",
            "gif",
            "slider",
            "RTC",
            "uitimer",
            "qrcode",
            "Clock",
            "keypad",
            "kbkey",
            "enkeyB",
            "cnkeyB",
            "textroll",
            "pngNumber",
            "rtouch",
            "wav",
            "progress",
            "rProgress",
            "curve",
            "batVar",
            "slmenu",
            "autoVar",
            "needle",
            "camera",
            "video",
            "varAdj",
            "popbox",
            "encoder",
        };
        // clang-format on
        expected.sort();
        landed.sort();
        QCOMPARE(landed, expected);
    }

    void rolesComplete_data() { kindRows(); }
    void rolesComplete()
    {
        QFETCH(QString, prefix);
        const WidgetKind &kind = *kindByPrefix(prefix);
        const KindFunctions &f = *kind.functions;
        QVERIFY(f.freeSlot && f.newWidget && f.editRecordLine && f.loadEditRecord && f.lineHead && f.rewriteLine);
        QVERIFY(f.editHead && f.editFieldText && f.commitLine && f.restore);
        QVERIFY(f.fillParaTable && f.fromParaTable && f.cellEditor && f.preview);
        QVERIFY(f.flashRecord);
        QCOMPARE(missingRoles(kind), QStringList());
        // What the row's compile rules ask of the roles.
        if (kind.build.vice != ViceRule::None) QVERIFY(f.vicePageRecord && f.withPairingLink);
        if (kind.build.pairable || kind.build.hostStep) QVERIFY(f.buildFacts && f.withPairingLink);
        QVERIFY(kind.limitText && kind.restoreErrorText && kind.labels && kind.olderLabels);
    }

    // New writes a line that reads back to itself, and so does any line the
    // kind writes.
    void lineRoundTrip_data() { kindRows(); }
    void lineRoundTrip()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        const QString line = newLine(prefix, fixture->canvas());
        QVERIFY(line.startsWith(prefix + "_0:") && line.endsWith(";"));
        QCOMPARE(geometryOf(prefix, line), compared(prefix, QRect(10, 20, 100, 40)));
        for (const QString &sample : {line, movedLine(prefix, line, 2)}) {
            f.loadEditRecord(sample);
            QCOMPARE(f.editRecordLine(), sample);
            QCOMPARE(f.rewriteLine(sample, {}), sample);
        }
        QCOMPARE(geometryOf(prefix, movedLine(prefix, line, 2)), compared(prefix, QRect(30, 40, 70, 50)));
        const WidgetCommon moved = f.lineHead(movedLine(prefix, line, 2));
        QCOMPARE(moved.lock, uint16_t(2));
    }

    // With a font file of the default font id in the project (an ASCII font
    // of another size than any kind's default), a new widget's line holds
    // what showing its parameters then takes from the file.
    void newLineHoldsWhatTheTableShows_data() { kindRows(); }
    void newLineHoldsWhatTheTableShows()
    {
        QFETCH(QString, prefix);
        fixture->writeFont("00_Font.bin", solidAsciiFont(12, 24));
        const KindFunctions &f = rolesOf(prefix);
        const QString line = newLine(prefix, fixture->canvas());
        f.loadEditRecord(line);
        if (f.editFontFromFile) f.editFontFromFile();
        QCOMPARE(f.editRecordLine(), line);
    }

    // A line whose fields are empty or missing reads: the head names the
    // widget, the lock is 1, the name is the widget name (the automatic
    // variable and the ring progress keep an empty name empty).
    void emptyFields_data() { kindRows(); }
    void emptyFields()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        for (const QString &line : {prefix + "_5:;", prefix + "_5:", prefix + "_5:,,,,,,,,,,,,,,,,,,,,,,,,,,,,;"}) {
            const WidgetCommon head = f.lineHead(line);
            QCOMPARE(head.objectName, prefix + "_5");
            QCOMPARE(head.slot, uint16_t(5));
            QCOMPARE(head.lock, uint16_t(1));
            const bool keepsEmptyName = prefix == "autoVar" || prefix == "rProgress";
            QCOMPARE(head.name, keepsEmptyName ? QString() : prefix + "_5");
            const QString written = f.rewriteLine(line, {});
            QVERIFY(written.startsWith(prefix + "_5:") && written.endsWith(";"));
            QCOMPARE(f.rewriteLine(written, {}), written);
        }
    }

    // Fill and read-back: the geometry comes back, and a second pass changes
    // nothing more.
    void tableRoundTrip_data() { kindRows(); }
    void tableRoundTrip()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        const QString line = movedLine(prefix, newLine(prefix, fixture->canvas()), 1);
        f.loadEditRecord(line);
        const QString once = throughTable(prefix, fixture->model());
        QCOMPARE(geometryOf(prefix, once), compared(prefix, QRect(30, 40, 70, 50)));
        QCOMPARE(throughTable(prefix, fixture->model()), once);
        QCOMPARE(fixture->model().columnCount(), 2);
        QVERIFY(rowOf(prefix, fixture->model(), "name") >= 0);
    }

    // A locked widget keeps X, Y, W and H whatever the table says; an
    // unlocked one takes them.
    void lockKeepsGeometry_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("lock");
        for (const WidgetKind &kind : widgetKinds()) {
            if (!kind.functions) continue;
            QTest::newRow(qPrintable(kind.prefixText() + " unlocked")) << kind.prefixText() << 1;
            QTest::newRow(qPrintable(kind.prefixText() + " locked")) << kind.prefixText() << 2;
        }
    }
    void lockKeepsGeometry()
    {
        QFETCH(QString, prefix);
        QFETCH(int, lock);
        const KindFunctions &f = rolesOf(prefix);
        f.loadEditRecord(movedLine(prefix, newLine(prefix, fixture->canvas()), lock));
        f.fillParaTable();
        QStandardItemModel &model = fixture->model();
        const char *keys[] = {"X", "Y", "W", "H"};
        const char *typed[] = {"300", "200", "123", "45"};
        for (int i = 0; i < 4; ++i) {
            const int row = rowOf(prefix, model, keys[i]);
            QVERIFY2(row >= 0, keys[i]);
            model.item(row, 1)->setText(typed[i]);
        }
        f.fromParaTable(model);
        const QRect kept(30, 40, 70, 50);
        QCOMPARE(geometryOf(prefix, f.editRecordLine()), compared(prefix, lock == 2 ? kept : QRect(300, 200, 123, 45)));
        QCOMPARE(f.editHead().lock, uint16_t(lock));
    }

    // The pairing pass's link goes into the line; a table edit clears it
    // until the next build.
    void pairingLink_data()
    {
        QTest::addColumn<QString>("prefix");
        for (const WidgetKind &kind : widgetKinds())
            if (kind.functions && kind.functions->withPairingLink) QTest::newRow(kind.prefix) << kind.prefixText();
    }
    void pairingLink()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        const QString line = newLine(prefix, fixture->canvas());
        QCOMPARE(f.buildFacts(line).pairingLink, uint16_t(0xFFFF));
        const QString linked = f.withPairingLink(line, 0x0005);
        QCOMPARE(f.buildFacts(linked).pairingLink, uint16_t(5));
        QCOMPARE(f.buildFacts(linked).name, prefix + "_0");
        f.loadEditRecord(linked);
        QCOMPARE(f.buildFacts(throughTable(prefix, fixture->model())).pairingLink, uint16_t(0xFFFF));
    }

    // While the line memos keep every line (a build), every role reads and
    // writes a line as it does without: twice, for a line in the writer's
    // form, one short of fields and one of another widget; the pairing link
    // set to what it holds and to another.
    void keptRecordsReadTheSame_data() { kindRows(); }
    void keptRecordsReadTheSame()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        const QString line = newLine(prefix, fixture->canvas());
        const QStringList samples{line, movedLine(prefix, line, 2), line.left(line.indexOf(',') + 1),
                                  prefix + "_7:1,2,3,4,0x0003,;"};
        const auto reads = [&f](const QString &sample) {
            QStringList read{f.rewriteLine(sample, {}), f.rewriteLine(sample, [](WidgetCommon &c) { c.X = 9; })};
            const WidgetCommon head = f.lineHead(sample);
            read << head.objectName << QString::number(head.X) << QString::number(head.lock);
            if (f.withPairingLink) {
                const BuildFacts facts = f.buildFacts(sample);
                read << f.withPairingLink(sample, facts.pairingLink) << f.withPairingLink(sample, 0x0005)
                     << f.withPairingLink(sample, 0xFFFF) << QString::number(facts.pairingLink)
                     << QString::number(facts.W);
            }
            return read;
        };
        QVector<QStringList> plain;
        for (const QString &sample : samples) plain << reads(sample);
        const LineMemoScope kept;
        QVERIFY(lineMemosKeepAll());
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k < samples.size(); ++k) QCOMPARE(reads(samples[k]), plain[k]);
    }

    // The records are as long as their writers say, in a buffer of exactly
    // that size; a vice record is as long as the flash record.
    void recordLength_data() { kindRows(); }
    void recordLength()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        QString line = newLine(prefix, fixture->canvas());
        if (f.withPairingLink) line = f.withPairingLink(line, 3);
        QByteArray bytes;
        RecordWriter out(bytes, 1024);
        const int length = f.flashRecord(out, line);
        QVERIFY(length >= 5);
        QCOMPARE(out.position(), length);
        QByteArray exact;
        RecordWriter bounded(exact, length);
        QCOMPARE(f.flashRecord(bounded, line), length);
        QVERIFY(!bounded.refused());
        QCOMPARE(exact, bytes.left(length));
        if (!f.vicePageRecord) return;
        QByteArray vice;
        RecordWriter viceOut(vice, length);
        QCOMPARE(f.vicePageRecord(viceOut, line), length);
        QVERIFY(!viceOut.refused());
        QCOMPARE(getLE16(reinterpret_cast<const uint8_t *>(vice.constData())), uint16_t(3));
    }

    // Restore makes the slot's label from a line, or refuses a taken slot and
    // one beyond the table with the kind's error text.
    void restore_data() { kindRows(); }
    void restore()
    {
        QFETCH(QString, prefix);
        const WidgetKind &kind = *kindByPrefix(prefix);
        const KindFunctions &f = *kind.functions;
        const QString line = newLine(prefix, fixture->canvas());
        const QString error = QString::fromUtf8(kind.restoreErrorText);
        QCOMPARE(f.restore(line, fixture->canvas()), error.isEmpty() ? QString() : error + "0");
        const QString beyond = prefix + "_" + QString::number(kind.capacity) + ":;";
        // A kind of one slot (the video) has no second.
        if (kind.capacity == 1) {
            QCOMPARE(f.restore(beyond, fixture->canvas()), error + "1");
            return;
        }
        const QString second = f.rewriteLine(line, [](WidgetCommon &head) {
            head.objectName = head.objectName.left(head.objectName.indexOf('_')) + "_1";
        });
        QCOMPARE(f.restore(second, fixture->canvas()), QString());
        QLabel *label = kind.widgets[1].data();
        QVERIFY(label);
        QCOMPARE(label->objectName(), prefix + "_1");
        QCOMPARE(label->parent(), fixture->canvas());
        // A kind without an error text refuses silently.
        QCOMPARE(f.restore(beyond, fixture->canvas()),
                 error.isEmpty() ? QString() : error + QString::number(kind.capacity));
    }

    // A full table: no slot, and New changes nothing.
    void fullTable_data() { kindRows(); }
    void fullTable()
    {
        QFETCH(QString, prefix);
        const WidgetKind &kind = *kindByPrefix(prefix);
        const KindFunctions &f = *kind.functions;
        QCOMPARE(f.freeSlot(), 0);
        QLabel taken;
        for (int slot = 0; slot < kind.capacity - 1; ++slot) kind.widgets[slot] = &taken;
        QCOMPARE(f.freeSlot(), kind.capacity - 1);
        kind.widgets[kind.capacity - 1] = &taken;
        QCOMPARE(f.freeSlot(), -1);
        const QString before = f.editRecordLine();
        const uint32_t next = nextWriteAddress;
        QCOMPARE(f.newWidget(fixture->canvas(), QVariant(0)), 0);
        QCOMPARE(f.editRecordLine(), before);
        QCOMPARE(nextWriteAddress, next);
        for (int slot = 0; slot < kind.capacity; ++slot) kind.widgets[slot] = nullptr;
    }

    // CommitLine replaces the widget's line or appends it.
    void commitLine_data() { kindRows(); }
    void commitLine()
    {
        QFETCH(QString, prefix);
        const KindFunctions &f = rolesOf(prefix);
        const QString line = newLine(prefix, fixture->canvas());
        QStringList lines{"Page:0;", prefix + "_0:old;", prefix + "_00:other;"};
        f.commitLine(prefix + "_0", lines);
        QCOMPARE(lines, QStringList({"Page:0;", line, prefix + "_00:other;"}));
        QStringList empty{"Page:0;"};
        f.commitLine(prefix + "_0", empty);
        QCOMPARE(empty, QStringList({"Page:0;", line}));
    }
};

QTEST_MAIN(TestKindConformance)
#include "tst_kindconformance.moc"
