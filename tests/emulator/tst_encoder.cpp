/*
 * Builds encoder table records byte by byte, runs them through the emulated engine and checks how
 * the knob and its three keys act on variables, pages and host reports. The helpers go from item
 * to table to a two-page image; a test then starts the engine on that image, presses keys and
 * reads the result from engine globals such as variableMemory, engineState and hostHooks. Those
 * globals outlive a test, so init() resets them before each test and each data row. One test skips
 * the engine and hands a record straight to encoderTableOf().
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/encoder.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

#include <utility>

namespace {

constexpr uint16_t screenWidth = 40;
constexpr uint16_t screenHeight = 30;
// The selection word and the stepped word lie apart from 0x0040 to 0x0042, which the lists and
// steppers write, so a changed word shows which action ran.
constexpr uint16_t selection = 0x0020;
constexpr uint16_t stepped = 0x0030;

// The window's keys as engineState.keyCode holds them.
constexpr uint8_t keyRight = 0, keyLeft = 1, key1 = 2, key2 = 3, key3 = 4;

using Pairs = AddressValues;

// A page (0xFFFF none) and eight pairs at offset, the pairs not given empty.
void putList(QByteArray &item, int offset, uint16_t page, const Pairs &pairs)
{
    putField16(item, offset, page);
    for (int k = 0; k < 8; ++k) {
        // The bound check keeps short lists from reading past their end, and a ninth pair would be
        // dropped silently. An empty pair is 0xFFFF in both halves, since a zero address would be
        // a real one.
        const auto p = k < pairs.size() ? pairs[k] : std::pair<uint16_t, uint16_t>(0xFFFF, 0xFFFF);
        putField16(item, offset + 2 + 4 * k, p.first);
        putField16(item, offset + 4 + 4 * k, p.second);
    }
}

QByteArray itemHead(uint8_t modeByte, int size)
{
    // The zero fill matters for mode four, where putList() leaves one byte unwritten between two
    // lists.
    QByteArray item(size, '\0');
    item[0] = char(modeByte);
    // The second byte counts what follows the two-byte head: 10 for a mode two item of 12 bytes,
    // 34 for mode one, 104 for mode four. The count has to fit one byte.
    item[1] = char(uint8_t(size - 2));
    return item;
}

QByteArray modeOne(uint16_t page, const Pairs &pairs, uint8_t flags = 0)
{
    QByteArray item = itemHead(uint8_t(1 | flags), 36);
    putList(item, 2, page, pairs);
    return item;
}

// Shared front of modes two and three: address, maximum, minimum and step at offsets 2, 4, 6 and
// 8. Mode three ends there with 10 bytes, mode two adds two more.
QByteArray stepItem(uint8_t modeByte, int size, uint16_t address, int maximum, int minimum, int step)
{
    QByteArray item = itemHead(modeByte, size);
    putField16(item, 2, address);
    putField16(item, 4, uint16_t(maximum));
    // The cast keeps the two's complement bits, so a minimum of -20 is stored as 0xFFEC.
    putField16(item, 6, uint16_t(minimum));
    putField16(item, 8, uint16_t(step));
    return item;
}

QByteArray modeTwo(uint16_t address, int maximum, int minimum, int step, int gradation, int cyclic, uint8_t flags = 0)
{
    QByteArray item = stepItem(uint8_t(2 | flags), 12, address, maximum, minimum, step);
    item[10] = char(gradation);
    item[11] = char(cyclic);
    return item;
}

QByteArray modeThree(uint16_t address, int maximum, int minimum, int step, uint8_t flags = 0)
{
    return stepItem(uint8_t(3 | flags), 10, address, maximum, minimum, step);
}

// Three lists 35 bytes apart, each one page and one pair.
QByteArray modeFour(const std::array<std::pair<uint16_t, Pairs>, 3> &lists, uint8_t flags = 0)
{
    QByteArray item = itemHead(uint8_t(4 | flags), 106);
    // A list takes 34 bytes, a page word and eight pairs of four. With a stride of 35 the lists
    // start at 2, 37 and 72, and the last one ends at 106, exactly the item's size.
    for (int n = 0; n < 3; ++n) putList(item, 2 + 35 * n, lists[size_t(n)].first, lists[size_t(n)].second);
    return item;
}

// The table: the selection variable, then the items.
QByteArray table(const QVector<QByteArray> &items, uint16_t selectAddr = selection)
{
    QByteArray body(2, '\0');
    putField16(body, 0, selectAddr);
    for (const QByteArray &item : items) body += item;
    return encoderTableRecord(body);
}

// Page 0 with the table, page 1 empty; the words given from 0x0000 on.
QByteArray imageOf(const QByteArray &record, const QVector<std::pair<uint16_t, uint16_t>> &words = {})
{
    // Words not given here are expected to read 0 at the start; several tests step or compare them
    // without seeding.
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    for (const auto &word : words) w.setVariable(word.first, word.second);
    addPages(w, {PageLists{record, {}, {}}, PageLists{}});
    return w.image();
}

int word(uint16_t address)
{
    return variableMemory.word(address);
}

} // namespace

class TestEncoder : public QObject {
    Q_OBJECT

    TouchPasses engine;

    // A key of the window, then one pass.
    void press(uint8_t code)
    {
        engineKeyPressed(code);
        engine.pass();
    }

    // Each item is 12 bytes and adds 1 to a word of its own, so the word that changes after key 1
    // names the selected item.
    QVector<QByteArray> threeSteppers()
    {
        return {modeTwo(0x0040, 10, 0, 1, 1, 0), modeTwo(0x0041, 10, 0, 1, 1, 0), modeTwo(0x0042, 10, 0, 1, 1, 0)};
    }

private slots:
    // Qt Test calls this before every test function and once more for each data row, so a page,
    // selection or adjust mode left by one row can't reach the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void rightAndLeftMoveTheSelectionRound_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("right from the last") << 2 << int(keyRight) << 0;
        QTest::newRow("left from the first") << 0 << int(keyLeft) << 2;
        QTest::newRow("right in the middle") << 1 << int(keyRight) << 2;
        QTest::newRow("a selection past the items is the last") << 9 << int(keyRight) << 0;
    }
    void rightAndLeftMoveTheSelectionRound()
    {
        QFETCH(int, before);
        QFETCH(int, key);
        QFETCH(int, after);
        QVERIFY(engine.start(imageOf(table(threeSteppers()), {{selection, uint16_t(before)}})));
        QCOMPARE(int(encoderPresent), 1);
        QCOMPARE(int(encoderItemsOnPage), 3);
        // A stored selection past the end is clamped on loading: 9 with three items becomes 2, and
        // a step right from there wraps to 0.
        QCOMPARE(int(encoderSelectedItem), std::min(before, 2));
        press(uint8_t(key));
        QCOMPARE(int(encoderSelectedItem), after);
        QCOMPARE(word(selection), after);
        // The pass must use up the key, or the next pass would act on it again.
        QCOMPARE(int(engineState.keyCode), 0xFF);
    }

    void keyOneStepsAModeTwoVariable_data()
    {
        QTest::addColumn<int>("gradation");
        QTest::addColumn<int>("cyclic");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("adds") << 1 << 1 << 50 << 60;
        // Passing a limit lands on the opposite limit and the overshoot is not carried: 95 + 10 is
        // over 100, so the word becomes the minimum 5. Held, it would stop at 100.
        QTest::newRow("adds past the maximum, cyclic") << 1 << 1 << 95 << 5;
        QTest::newRow("adds past the maximum, held") << 1 << 0 << 95 << 100;
        QTest::newRow("subtracts past the minimum, cyclic") << 0 << 1 << 10 << 100;
        QTest::newRow("subtracts past the minimum, held") << 0 << 0 << 10 << 5;
        QTest::newRow("another gradation does nothing") << 2 << 1 << 50 << 50;
    }
    void keyOneStepsAModeTwoVariable()
    {
        QFETCH(int, gradation);
        QFETCH(int, cyclic);
        QFETCH(int, before);
        QFETCH(int, after);
        const QByteArray item = modeTwo(stepped, 100, 5, 10, gradation, cyclic);
        QVERIFY(engine.start(imageOf(table({item}), {{stepped, uint16_t(before)}})));
        const uint32_t reports = hostHooks.reportCount;
        press(key1);
        QCOMPARE(word(stepped), after);
        // Without the 0x80 flag the word changes but the host hears nothing.
        QCOMPARE(hostHooks.reportCount, reports);
    }

    void aReportedModeTwoItemReportsItsWord()
    {
        const QByteArray item = modeTwo(stepped, 100, -20, 5, 0, 0, 0x80);
        // 0xFFF0 is -16 as a signed word. Subtracting 5 gives -21, below the minimum of -20, so it
        // is held at -20, which is 0xFFEC. An unsigned comparison would give another result.
        QVERIFY(engine.start(imageOf(table({item}), {{stepped, 0xFFF0}})));
        press(key1);
        QCOMPARE(word(stepped), 0xFFEC);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x00, 0x30, 0xFF, 0xEC}));
    }

    void theAdjustModeTurnsTheKnobIntoTheVariable()
    {
        // The second item is there so that the knob has somewhere to move once adjust mode is
        // left.
        const QByteArray items = table({modeThree(stepped, 20, 0, 5, 0x80), modeTwo(0x0040, 10, 0, 1, 1, 0)});
        QVERIFY(engine.start(imageOf(items, {{stepped, 12}})));
        press(key1);
        QCOMPARE(int(encoderAdjustMode), 1);
        press(keyRight);
        QCOMPARE(word(stepped), 17);
        // 17 + 5 would be 22, so the word is held at the maximum 20, reported as 0x0014.
        press(keyRight);
        QCOMPARE(word(stepped), 20);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x00, 0x30, 0x00, 0x14}));
        QCOMPARE(int(encoderSelectedItem), 0);
        QCOMPARE(word(selection), 0);
        // Four steps bring 20 down to 0; the fifth checks that the minimum holds.
        for (int k = 0; k < 5; ++k) press(keyLeft);
        QCOMPARE(word(stepped), 0);
        // The same key leaves adjust mode again, and the knob goes back to moving the selection.
        press(key1);
        QCOMPARE(int(encoderAdjustMode), 0);
        press(keyRight);
        QCOMPARE(int(encoderSelectedItem), 1);
        QCOMPARE(word(stepped), 0);
    }

    void eachKeyRunsItsListOfAModeFourItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QVector<int>>("words");
        QTest::addColumn<bool>("reported");
        QTest::newRow("1 runs list 1") << int(key1) << 0x80 << QVector<int>{1, 0, 0} << true;
        QTest::newRow("2 runs list 2") << int(key2) << 0x40 << QVector<int>{0, 2, 0} << true;
        QTest::newRow("3 runs list 3") << int(key3) << 0x20 << QVector<int>{0, 0, 3} << true;
        // 0xA0 sets the flags of lists 1 and 3 only, so list 2 still writes its word but sends no
        // report.
        QTest::newRow("another list's flag reports nothing") << int(key2) << 0xA0 << QVector<int>{0, 2, 0} << false;
    }
    void eachKeyRunsItsListOfAModeFourItem()
    {
        QFETCH(int, key);
        QFETCH(int, flags);
        QFETCH(QVector<int>, words);
        QFETCH(bool, reported);
        const QByteArray item =
            modeFour({{{0xFFFF, {{0x0040, 1}}}, {0xFFFF, {{0x0041, 2}}}, {0xFFFF, {{0x0042, 3}}}}}, uint8_t(flags));
        QVERIFY(engine.start(imageOf(table({item}))));
        const uint32_t reports = hostHooks.reportCount;
        press(uint8_t(key));
        QCOMPARE((QVector<int>{word(0x0040), word(0x0041), word(0x0042)}), words);
        QCOMPARE(hostHooks.reportCount, reports + (reported ? 1 : 0));
        // Key codes 2, 3 and 4 become list indexes 0, 1 and 2, which give address 0x0040 + n and
        // value n + 1.
        const int n = key - key1;
        if (reported) QCOMPARE(hostHooks.lastReport, pairReport({{uint16_t(0x0040 + n), uint16_t(n + 1)}}));
    }

    void keysTwoAndThreeRunNothingButModeFour()
    {
        // The mode one item would write 7 and open page 1 if a wrong key ran it, so both the word
        // and the page are checked.
        QVERIFY(engine.start(imageOf(table({modeOne(1, {{0x0040, 7}}), modeThree(stepped, 9, 0, 1)}))));
        press(key2);
        press(key3);
        QCOMPARE(word(0x0040), 0);
        QCOMPARE(int(engineState.currentPage), 0);
        // Moves on to the mode three item, where key 2 must not switch adjust mode on.
        press(keyRight);
        press(key2);
        QCOMPARE(int(encoderAdjustMode), 0);
    }

    void aModeOneListWritesByTheAddressRuleAndReports()
    {
        // An empty address in the middle is skipped without ending the list. 0x700B reaches the
        // volume and the word at 0x020B, while 0x7100 and 0x7123 leave their words at 0.
        const Pairs pairs{{0x0040, 7}, {0xFFFF, 9}, {0x700B, 5}, {0x7100, 3}, {0x7123, 4}};
        QVERIFY(engine.start(imageOf(table({modeOne(0xFFFF, pairs, 0x80)}))));
        const uint8_t volume = engineState.volume;
        // Makes sure the later check for 5 proves a write and not the starting value.
        QVERIFY(volume != 5);
        press(key1);
        QCOMPARE(word(0x0040), 7);
        QCOMPARE(int(engineState.volume), 5);
        QCOMPARE(word(0x020B), 5);
        QCOMPARE(word(0x7100), 0);
        QCOMPARE(word(0x7123), 0);
        // 33 is one byte more than eight pairs of four bytes, although only five pairs are given.
        // The report carries the pairs as listed, even those that wrote nothing.
        QCOMPARE(hostHooks.lastReport.size(), 33);
        QCOMPARE(hostHooks.lastReport, pairReport(pairs));
        QCOMPARE(int(engineState.currentPage), 0);
    }

    void aListSwitchesToItsPageWhenTheImageHasIt_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("shown");
        QTest::newRow("page 1") << 1 << 1;
        QTest::newRow("none") << 0xFFFF << 0;
        // The image has pages 0 and 1, so 2 is the first number that must be ignored. The pair is
        // still written in every row.
        QTest::newRow("past the pages") << 2 << 0;
    }
    void aListSwitchesToItsPageWhenTheImageHasIt()
    {
        QFETCH(int, page);
        QFETCH(int, shown);
        QVERIFY(engine.start(imageOf(table({modeOne(uint16_t(page), {{0x0040, 7}})}))));
        press(key1);
        QCOMPARE(word(0x0040), 7);
        QCOMPARE(int(engineState.currentPage), shown);
        // Page 1 has no table, so switching to it takes the encoder away.
        QCOMPARE(int(encoderPresent), shown == 0 ? 1 : 0);
    }

    // Items are taken while the whole item lies within the table's length.
    void onlyWholeItemsAreTaken_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("items");
        QTest::newRow("whole") << 0 << 3;
        QTest::newRow("last item cut by a byte") << 1 << 2;
        QTest::newRow("only its head left") << 10 << 2;
        QTest::newRow("no items") << 3 * 12 << 0;
    }
    void onlyWholeItemsAreTaken()
    {
        QFETCH(int, cut);
        QFETCH(int, items);
        QByteArray record = table(threeSteppers());
        record.chop(cut);
        // The length at offset 4 counts the bytes after the first six, so it is rewritten to match
        // the cut.
        putField16(record, 4, uint16_t(record.size() - 6));
        QVERIFY(engine.start(imageOf(record, {{selection, 2}})));
        QCOMPARE(int(encoderItemsOnPage), items);
        // With no items, items - 1 is -1, and the outer max keeps the index at 0.
        QCOMPARE(int(encoderSelectedItem), std::max(0, std::min(2, items - 1)));
        press(key1);
        QCOMPARE(word(0x0042), items == 3 ? 1 : 0);
        press(keyRight);
        // An empty table leaves the selection word at its seeded 2. Otherwise the knob wraps from
        // the last item to 0.
        QCOMPARE(word(selection), items == 0 ? 2 : 0);
    }

    void aLengthPastTheListReadsOnlyTheList()
    {
        QByteArray record = table(threeSteppers());
        // The stated length is far beyond the data, so the size passed by the caller has to be the
        // limit.
        putField16(record, 4, 0x7FFF);
        EncoderTable t = encoderTableOf(reinterpret_cast<const uint8_t *>(record.constData()), uint32_t(record.size()));
        QCOMPARE(t.size, uint32_t(record.size()));
        QCOMPARE(int(t.itemOffsets.size()), 3);
        QCOMPARE(int(t.selectAddr), int(selection));
        // Leaves 7 of the third item's 12 bytes, so that item is dropped even though the length
        // field still claims room for it.
        record.chop(5);
        t = encoderTableOf(reinterpret_cast<const uint8_t *>(record.constData()), uint32_t(record.size()));
        QCOMPARE(int(t.itemOffsets.size()), 2);
    }

    // A page opened over the screen (keypad, pop-up box) keeps the knob on
    // the page below: its table was copied at set-up.
    void aPageOpenedOverTheScreenKeepsTheTable()
    {
        QVERIFY(engine.start(imageOf(table(threeSteppers()))));
        // Page 1 has no table of its own, yet the encoder stays present, unlike after a list's
        // page switch.
        enterPage(1, 0, 0);
        QCOMPARE(int(encoderPresent), 1);
        press(keyRight);
        QCOMPARE(word(selection), 1);
        press(key1);
        QCOMPARE(word(0x0041), 1);
    }
};

// The class is defined in a source file, so its moc output has to be included here for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestEncoder)
#include "tst_encoder.moc"
