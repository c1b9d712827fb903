/*
 * Checks the widgets of a page's vice list: redrawing them by key, and telling whether what a
 * widget shows has changed since the last snapshot. startVice builds a one-page image, starts the
 * engine, swaps in recording handlers and loads the list, so a redraw leaves entries in
 * handlerCalls. The change tests then write to variableMemory or a clock flag and ask
 * viceWidgetChangedFor. State is global, so init resets it and puts the default handlers back.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/RTC.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QtTest>

namespace {

// One page whose vice list is these records; started, its list loaded.
void startVice(FlashImageWriter &w, const QByteArray &vice)
{
    // The order matters: size and pages must be set before the image is taken, the engine must run
    // before the list is loaded, and the handlers go in after the start so that the recorded calls
    // come from the test.
    w.config.width = 40;
    w.config.height = 30;
    addPages(w, {PageLists{{}, {}, vice}});
    startEngine(w.image());
    installRecordingHandlers();
    loadViceList(0);
}

} // namespace

class TestViceRecords : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void redrawTakesOneKeySnapshotTakesAll()
    {
        FlashImageWriter w;
        QByteArray label = variableRecord(labelCode, 29, 0x10);
        // Without this field the label would never count as changed, as emptyLabelNeverChanges
        // shows.
        putField16(label, 7, 2);
        startVice(w, viceRecord(3, label) + viceRecord(4, variableRecord(iconCode, 21, 0x20)));
        // Both records are walked, but only the one with key 3 is drawn. The four numbers reach
        // its handler unchanged and in the same order.
        QCOMPARE(int(redrawViceWidgets(0, 3, 7, 8, 9, 10)), 16); // the last record walked
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("vice label")});
        QCOMPARE(handlerCalls[0].args, QVector<int>({7, 8, 9, 10}));
        // The length is given because the second byte is zero, where a plain C string would end.
        QCOMPARE(handlerCalls[0].record.left(2), QByteArray("\x01\x00", 2));

        variableMemory.setWord(0x10, 0x4100);
        variableMemory.setWord(0x20, 5);
        QCOMPARE(int(viceWidgetChangedFor(0, 3)), 1);
        QCOMPARE(int(viceWidgetChangedFor(0, 4)), 1);
        // Unlike the redraw, the snapshot takes no key: one call settles both widgets.
        snapshotViceWidgets(0);
        QCOMPARE(int(viceWidgetChangedFor(0, 3)), 0);
        QCOMPARE(int(viceWidgetChangedFor(0, 4)), 0);
    }

    void changedBlockChangesANumber()
    {
        FlashImageWriter w;
        QByteArray number = variableRecord(numberCode, 40, 0x30, 0x100);
        putField8(number, 19, 1);
        w.setParameterBlock(0x100, number);
        // The record and the block at 0x100 hold the same bytes, so the first check after the
        // snapshot finds no difference.
        startVice(w, viceRecord(5, number));
        snapshotViceWidgets(0);
        QCOMPARE(int(viceWidgetChangedFor(0, 5)), 0);
        // The block is at word address 0x100, which is byte 0x200, so this changes its byte 20.
        variableMemory.setByte(0x200 + 20, 7); // a step byte of the block; the value stays
        QCOMPARE(int(viceWidgetChangedFor(0, 5)), 1);
        // No record has the key 6, so the change to key 5 must not show here.
        QCOMPARE(int(viceWidgetChangedFor(0, 6)), 0);
    }

    void bitIconWatchesItsBit_data()
    {
        // clang-format off
        QTest::addColumn<int>("flipped");
        QTest::addColumn<int>("changed");
        QTest::newRow("its bit") << 12 << 1;
        QTest::newRow("another bit") << 3 << 0;
        // clang-format on
    }
    void bitIconWatchesItsBit()
    {
        QFETCH(int, flipped);
        QFETCH(int, changed);
        FlashImageWriter w;
        QByteArray bit = variableRecord(bitIconCode, 19, 0x7020);
        // Byte 11 of the record holds the number of the watched bit, here 12.
        putField8(bit, 11, 12);
        startVice(w, viceRecord(1, bit));
        snapshotViceWidgets(0);
        // Row one sets 0x1000, the watched bit; row two sets 0x0008, which changes the same word
        // but must be ignored.
        variableMemory.setWord(0x0220, uint16_t(1u << flipped)); // remapped from 0x7020
        QCOMPARE(int(viceWidgetChangedFor(0, 1)), changed);
    }

    void clockRecordChangesWithTheSecond()
    {
        FlashImageWriter w;
        startVice(w, viceRecord(2, displayRecord(RTCCode, 16)));
        // No snapshot is taken here: the clock's answer follows rtcSecondFlag and not a stored
        // copy.
        QCOMPARE(int(viceWidgetChangedFor(0, 2)), 0);
        rtcSecondFlag = 1;
        QCOMPARE(int(viceWidgetChangedFor(0, 2)), 1);
    }

    void emptyLabelNeverChanges()
    {
        FlashImageWriter w;
        startVice(w, viceRecord(2, variableRecord(labelCode, 29, 0x10)));
        // The word changes under a label whose field at 7 was left alone, and still no change is
        // reported.
        variableMemory.setWord(0x10, 0x4142);
        QCOMPARE(int(viceWidgetChangedFor(0, 2)), 0);
    }

    void pageWithoutViceListDoesNothing()
    {
        FlashImageWriter w;
        startVice(w, QByteArray());
        // An empty list gives 0 for both calls, and no handler may run.
        QCOMPARE(int(redrawViceWidgets(0, 0xFFFF, 0, 0, 1, 1)), 0);
        QCOMPARE(int(viceWidgetChangedFor(0, 0)), 0);
        QVERIFY(handlerCalls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestViceRecords)
#include "tst_vicerecords.moc"
