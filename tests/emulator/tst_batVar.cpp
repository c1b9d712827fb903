// The multi-variable button in the engine: its writes and their report at
// the release, the system variables among them, the host trigger, and the
// images and redraw it shares with the button.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/batVar.h"
#include "foundation/common/records/batVar.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>
#include <utility>

namespace {

constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;

using Pairs = AddressValues;

struct BatVarFields {
    uint16_t x1 = 10, y1 = 10, x2 = 20, y2 = 20;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t pageGoto = 0xFFFF;
    Pairs pairs; // the first ones; the rest empty
    uint16_t viceKey = 0xFFFF;
    bool reportToHost = false;
    int hostTrigger = -1;
};

// The record as the editor writes it: empty pairs 0xFFFF, 0xFFFF.
QByteArray batVarRecord(const BatVarFields &f)
{
    using B = BatVarLayout;
    QByteArray r = touchAreaRecord<B>(f);
    putField16(r, B::unpressedIcon.offset, f.unpressedIcon);
    putField16(r, B::pressedIcon.offset, f.pressedIcon);
    putField16(r, B::pageGoto.offset, f.pageGoto);
    for (int k = 0; k < B::writeCount; ++k) {
        const bool used = k < f.pairs.size();
        putField16(r, B::writeAddress(k).offset, used ? f.pairs[k].first : 0xFFFF);
        putField16(r, B::writeValue(k).offset, used ? f.pairs[k].second : 0xFFFF);
    }
    putField16(r, B::pairingLink.offset, f.viceKey);
    return r;
}

QByteArray imageOf(const QVector<PageLists> &pages, const QVector<StoredPicture> &icons = {})
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    if (!icons.isEmpty()) w.addIconSets({icons});
    addPages(w, pages);
    return w.image();
}

} // namespace

Q_DECLARE_METATYPE(Pairs)

class TestBatVar : public QObject {
    Q_OBJECT

    TouchPasses touch;

    void pressAndRelease()
    {
        touch.down(15, 15);
        touch.up();
    }

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // Empty pairs are neither written nor left out of the report.
    void reportAlwaysCarriesEightPairs()
    {
        BatVarFields b;
        b.reportToHost = true;
        b.pairs = {{0x1000, 5}};
        QVERIFY(touch.start(imageOf({PageLists{{}, batVarRecord(b), {}}})));
        touch.down(15, 15);
        QCOMPARE(variableMemory.word(0x1000), uint16_t(0));
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.up();
        QCOMPARE(variableMemory.word(0x1000), uint16_t(5));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport.size(), 33);
        QCOMPARE(hostHooks.lastReport, pairReport({{0x1000, 5}}));
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(batVarPressed), 0);
    }

    void withoutReportBitNothingIsReported()
    {
        BatVarFields b;
        b.pairs = {{0x0020, 1}};
        QVERIFY(touch.start(imageOf({PageLists{{}, batVarRecord(b), {}}})));
        pressAndRelease();
        QCOMPARE(variableMemory.word(0x0020), uint16_t(1));
        QCOMPARE(hostHooks.reportCount, 0u);
    }

    // The system variables among the pairs: the page switch after the other
    // writes and the report, then the button's own page; the others at once;
    // addresses past the system variables not written.
    void systemVariablesAmongThePairs_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<int>("pageGoto");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("volume");
        QTest::addColumn<Pairs>("reported");
        QTest::newRow("page switch, then a user variable")
            << Pairs{{0x7000, 2}, {0x1000, 5}} << 0xFFFF << 2 << 0 << Pairs{{0x0200, 2}, {0x1000, 5}};
        QTest::newRow("page switch, then the button's page")
            << Pairs{{0x7000, 2}, {0x1000, 5}} << 1 << 1 << 0 << Pairs{{0x0200, 2}, {0x1000, 5}};
        QTest::newRow("volume at once") << Pairs{{0x700B, 7}, {0x1000, 5}} << 0xFFFF << 0 << 7
                                        << Pairs{{0x020B, 7}, {0x1000, 5}};
        QTest::newRow("past the system variables")
            << Pairs{{0x7100, 7}, {0x1000, 5}} << 0xFFFF << 0 << 0 << Pairs{{0x7100, 7}, {0x1000, 5}};
    }
    void systemVariablesAmongThePairs()
    {
        QFETCH(Pairs, pairs);
        QFETCH(int, pageGoto);
        BatVarFields b;
        b.reportToHost = true;
        b.pairs = pairs;
        b.pageGoto = uint16_t(pageGoto);
        QVERIFY(touch.start(imageOf({PageLists{{}, batVarRecord(b), {}}, PageLists{}, PageLists{}})));
        engineState.volume = 0;
        pressAndRelease();
        QTEST(int(engineState.currentPage), "page");
        QTEST(int(engineState.volume), "volume");
        QCOMPARE(int(engineState.sysVarQueueCount), 0); // nothing left waiting for the loop
        QCOMPARE(variableMemory.word(0x1000), uint16_t(5));
        QCOMPARE(variableMemory.word(0x7100), uint16_t(0));
        QCOMPARE(hostHooks.reportCount, 1u);
        QFETCH(Pairs, reported);
        QCOMPARE(hostHooks.lastReport, pairReport(reported));
    }

    // The host's trigger value fires the host-controlled button: its writes,
    // the page's widgets drawn anew, the report and the page; no image, no
    // press.
    void hostTriggerWritesRedrawsAndJumps()
    {
        BatVarFields b;
        b.hostTrigger = 7;
        b.reportToHost = true;
        b.unpressedIcon = 3;
        b.pressedIcon = 4;
        b.pairs = {{0x0030, 9}};
        b.pageGoto = 1;
        const QByteArray number = variableRecord(numberCode, 40, 0x30);
        installRecordingDisplayHandlers();
        QVERIFY(touch.start(imageOf({PageLists{number, batVarRecord(b), {}}, PageLists{}})));
        installRecordingDisplayHandlers();
        postVariableWrite(0x700D, 7);
        touch.pass();
        QCOMPARE(variableMemory.word(0x0030), uint16_t(9));
        QCOMPARE(countCalls(QStringLiteral("setup number")), 1);
        QCOMPARE(countCalls(QStringLiteral("drawIcon")), 0);
        QCOMPARE(int(batVarPressed), 0);
        QCOMPARE(int(engineState.popupRequest), 0);
        QCOMPARE(hostHooks.lastReport, pairReport({{0x0030, 9}}));
        QCOMPARE(engineState.currentPage, uint16_t(1));
    }

    void iconButtonDrawsPressedThenUnpressed()
    {
        BatVarFields b;
        b.x1 = 10;
        b.y1 = 12;
        b.unpressedIcon = 3;
        b.pressedIcon = 4;
        installRecordingDisplayHandlers();
        QVERIFY(touch.start(imageOf({PageLists{{}, batVarRecord(b), {}}})));
        installRecordingDisplayHandlers();
        pressAndRelease();
        const QVector<HandlerCall> icons = callsNamed(QStringLiteral("drawIcon"));
        QCOMPARE(icons.size(), 2);
        QCOMPARE(icons[0].args, QVector<int>({4, 10, 12, 0}));
        QCOMPARE(icons[1].args, QVector<int>({3, 10, 12, 0}));
    }

    // In picture mode: the pressed picture under the finger, its vice
    // widgets drawn over it, and the unpressed one back at the release; a
    // vice widget that changes while held redraws it pressed.
    void pictureButtonAndItsViceWidgets()
    {
        BatVarFields b;
        b.x1 = b.y1 = 10;
        b.x2 = b.y2 = 15;
        b.unpressedIcon = 0;
        b.pressedIcon = 1;
        b.viceKey = 5;
        const QByteArray vice = viceRecord(5, variableRecord(iconCode, 21, 0x10));
        QVERIFY(touch.start(
            imageOf({PageLists{{}, batVarRecord(b), vice}}, {solidIcon(6, 6, 0xF800), solidIcon(6, 6, 0x001F)})));
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0xF800));
        touch.down(12, 12);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0x001F));
        fillScreenRect(0, 0, screenWidth, screenHeight, 0);
        refreshWidgetsAfterInput(0);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0)); // its vice widget has not changed
        variableMemory.setWord(0x10, 1);
        refreshWidgetsAfterInput(0);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0x001F));
        touch.up();
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0xF800));
    }

    // One press at a time: a button earlier in the list takes it.
    void buttonBeforeItTakesThePress()
    {
        ButtonFields first;
        first.x1 = first.y1 = 10;
        first.x2 = first.y2 = 20;
        BatVarFields b;
        b.pairs = {{0x0020, 1}};
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(first) + batVarRecord(b), {}}})));
        pressAndRelease();
        QCOMPARE(int(batVarPressed), 0);
        QCOMPARE(variableMemory.word(0x0020), uint16_t(0));
    }
};

QTEST_GUILESS_MAIN(TestBatVar)
#include "tst_batVar.moc"
