// The scrolling text on generated images: a text that stands by its
// alignment, a text that scrolls (by its width with the gap, or asked to),
// the window's wrap to the strip's start, the cover of an open keypad and
// the restart after a host write.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/ticks.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/textroll.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/textroll.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using T = TextrollLayout;

const QRgb red = rgb565Colour(0xF800);
const QRgb blue = rgb565Colour(0x001F);
constexpr uint16_t textAddress = 0x30;
// The window: 32 x 8 at (8, 4); the block font's "AB" is 16 pixels wide.
constexpr uint16_t windowX = 8, windowY = 4, windowWidth = 32;

struct Textroll {
    uint16_t parameterAddr = 0xFFFF;
    uint8_t alignment = 0;
    uint8_t scrollMode = 0;
    uint8_t interval = 1;
    uint16_t trailingSpace = 8;
    uint8_t transparency = 1;
    uint16_t y = windowY;
};

QByteArray textrollRecord(const Textroll &t)
{
    QByteArray r;
    RecordWriter out(r, T::size);
    out.put(T::kindCode, uint16_t(T::code)).put(T::parameterAddr, t.parameterAddr);
    out.put(T::length, DisplayHead::lengthOf(T::size));
    out.put(T::writeAddr, textAddress).put(T::wordLength, uint16_t(4));
    out.put(T::x1, windowX)
        .put(T::y1, t.y)
        .put(T::x2, uint16_t(windowX + windowWidth - 1))
        .put(T::y2, uint16_t(t.y + 7));
    out.put(T::fontID, uint8_t(0)).put(T::fontWidth, uint8_t(8)).put(T::fontHeight, uint8_t(8));
    out.put(T::encoding, uint8_t(4)).put(T::alignment, t.alignment).put(T::scrollMode, t.scrollMode);
    out.put(T::fontColor, uint32_t(0xF800)).put(T::interval, t.interval);
    out.put(T::backgroundColor, uint32_t(0x001F)).put(T::trailingSpace, t.trailingSpace);
    out.put(T::transparency, t.transparency);
    return r;
}

// A 64 x 64 page over the gradient, its text "AB".
void startPage(FlashImageWriter &w, const QByteArray &display)
{
    w.config.width = 64;
    w.config.height = 64;
    w.addFonts({fontBinFileBytes(blockFont())});
    w.setVariable(textAddress, 0x4142);
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(64, 64)});
    startEngine(w.image());
    switchPage(0);
}

// The window's row of pixels: 'x' the text, '.' the background colour, '-'
// anything else (the page background).
QString windowRow(int y = windowY)
{
    QString row;
    for (int x = windowX; x < windowX + windowWidth; ++x) {
        const QRgb p = screenLayer.pixel(x, y + 3);
        row += p == red ? QChar('x') : p == blue ? QChar('.') : QChar('-');
    }
    return row;
}

QString row(int background, int text, int after)
{
    return QString(background, '.') + QString(text, 'x') + QString(after, '.');
}

// One tick and the loop's scrolling step, n times.
void step(int n = 1)
{
    for (int i = 0; i < n; ++i) {
        applyTick();
        textrollService();
    }
}

} // namespace

class TestTextroll : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void registered()
    {
        QVERIFY(displayKind(textrollCode) && displayKind(textrollCode)->setup == textrollHandler);
        bool inLoop = false;
        for (const LoopStep &s : loopSteps)
            if (QString(s.name) == "textrollService") inLoop = s.run == textrollService;
        QVERIFY(inLoop);
    }

    // A text with its gap within the window stands, placed by alignment,
    // and the service never moves it.
    void standingByAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windowX") << 0 << row(0, 16, 16);
        QTest::newRow("centre") << 1 << row(8, 16, 8);
        QTest::newRow("right") << 2 << row(16, 16, 0);
    }
    void standingByAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(QString, expected);
        Textroll t;
        t.alignment = uint8_t(alignment);
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        QCOMPARE(textrollCount, uint8_t(1));
        QCOMPARE(textrollEntries[0].strip.scrolling, uint8_t(0));
        QCOMPARE(windowRow(), expected);
        step(5);
        QCOMPARE(windowRow(), expected);
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(0));
    }

    // The strip rule: the text and its gap as wide as the window stand; one
    // pixel more of gap, or scrollMode, scrolls a text that fits the window
    // over the window and the gap (the renderer's strip).
    void scrollsWhen_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("scrollMode");
        QTest::addColumn<int>("scrolling");
        QTest::addColumn<int>("stripWidth");
        QTest::newRow("t + g = b") << 16 << 0 << 0 << 32;
        QTest::newRow("t + g > b, the text within b") << 17 << 0 << 1 << 49;
        QTest::newRow("scrollMode") << 8 << 1 << 1 << 40;
    }
    void scrollsWhen()
    {
        QFETCH(int, gap);
        QFETCH(int, scrollMode);
        QFETCH(int, scrolling);
        QFETCH(int, stripWidth);
        Textroll t;
        t.trailingSpace = uint16_t(gap);
        t.scrollMode = uint8_t(scrollMode);
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        QCOMPARE(int(textrollEntries[0].strip.scrolling), scrolling);
        QCOMPARE(int(textrollEntries[0].strip.stripWidth), stripWidth);
        step(2);
        QCOMPARE(windowRow(), scrolling ? row(0, 15, 17) : row(0, 16, 16));
    }

    // A step shows the window at its position, then moves it one pixel on;
    // at the strip's last column the window shows it and then the strip's
    // start; the next step shows position 0 again.
    void wrapsToTheStart()
    {
        Textroll t;
        t.scrollMode = 1;
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        QCOMPARE(windowRow(), row(0, 16, 16));
        step(4);
        QCOMPARE(windowRow(), row(0, 13, 19));
        step(35); // position 39 of 40
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(39));
        step();
        QCOMPARE(windowRow(), row(1, 16, 15));
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(0));
        step();
        QCOMPARE(windowRow(), row(0, 16, 16));
    }

    // An interval of n ticks moves the text every n-th pass.
    void interval()
    {
        Textroll t;
        t.scrollMode = 1;
        t.interval = 3;
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        step(2);
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(0));
        step();
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(1));
    }

    // Without the fill the page background shows through the window.
    void pageBackground()
    {
        Textroll t;
        t.transparency = 0;
        t.alignment = 2;
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        QCOMPARE(windowRow(), QString(16, '-') + QString(16, 'x'));
        QVERIFY(showsGradient(screenLayer, QRect(windowX, windowY, 16, 8)));
    }

    // An open keypad over the window holds the text where it is.
    void coveredByAnOpenKeypad()
    {
        Textroll t;
        t.scrollMode = 1;
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        step(2);
        keypadTouchSlots[0].x1 = 30;
        keypadTouchSlots[0].y1 = 0;
        keypadTouchSlots[0].x2 = 40;
        keypadTouchSlots[0].y2 = 15;
        inputFieldState[size_t(keypadField)].entryIndex = 0;
        keypadInputOpen = 1;
        step(5);
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(2));
        keypadInputOpen = 0;
        step();
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(3));
    }

    // A page runs five scrolling texts; a sixth is left as the page shows it.
    void fiveAPage()
    {
        QByteArray records;
        Textroll t;
        for (int k = 0; k < 6; ++k) {
            t.y = uint16_t(2 + 10 * k);
            records += textrollRecord(t);
        }
        FlashImageWriter w;
        startPage(w, records);
        QCOMPARE(int(textrollEntries.size()), 5);
        for (int k = 0; k < 5; ++k) QCOMPARE(windowRow(2 + 10 * k), row(0, 16, 16));
        QVERIFY(showsGradient(screenLayer, QRect(windowX, 52, windowWidth, 8)));
        step(3);
        refreshPageWidgets(0);
        QVERIFY(showsGradient(screenLayer, QRect(windowX, 52, windowWidth, 8)));
    }

    // The host writes another text: the refresh sets the entry up again and
    // the window starts at 0 with the new text.
    void hostTextRestarts()
    {
        Textroll t;
        t.scrollMode = 1;
        FlashImageWriter w;
        startPage(w, textrollRecord(t));
        step(5);
        variableMemory.setWord(textAddress, 0x4100);
        refreshPageWidgets(0);
        QCOMPARE(textrollCount, uint8_t(1));
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(0));
        QCOMPARE(windowRow(), row(0, 8, 24));
        step(3);
        QCOMPARE(windowRow(), row(0, 6, 26));
        // An unchanged text keeps its place.
        refreshPageWidgets(0);
        QCOMPARE(textrollEntries[0].scrollPosition, uint16_t(3));
    }

    // The window and the look come from the parameter block when the record
    // names one; a change of the block sets the entry up again.
    void fromTheBlock()
    {
        Textroll t;
        t.parameterAddr = 0x500;
        FlashImageWriter w;
        const QByteArray record = textrollRecord(t);
        Textroll fromBlock = t;
        fromBlock.alignment = 2;
        w.setParameterBlock(t.parameterAddr, textrollRecord(fromBlock));
        startPage(w, record);
        QCOMPARE(windowRow(), row(16, 16, 0));
        variableMemory.setByte(
            2 * uint32_t(t.parameterAddr) + uint32_t(T::alignment.offset - DisplayHead::length.offset), 1);
        refreshPageWidgets(0);
        QCOMPARE(windowRow(), row(8, 16, 8));
    }
};

QTEST_GUILESS_MAIN(TestTextroll)
#include "tst_textroll.moc"
