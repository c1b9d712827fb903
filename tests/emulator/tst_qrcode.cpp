#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/runtime/qrcode.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t textAddr = 0x40;

struct QrcodeFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = textAddr;
    uint16_t byteLength = 200;
    uint16_t x = 0, y = 0;
    uint8_t size = 1;
};

// 14 bytes, code 7, as the editor writes it.
QByteArray qrcodeRecord(const QrcodeFixture &q)
{
    QByteArray r = displayRecord(7, 14, q.parameterAddr);
    putField16(r, 5, q.writeAddr);
    putField16(r, 7, q.byteLength);
    putField16(r, 9, q.x);
    putField16(r, 11, q.y);
    putField8(r, 13, q.size);
    return r;
}

void putText(FlashImageWriter &w, uint16_t address, const QByteArray &text)
{
    w.variableImage.replace(2 * address, text.size() + 1, text + '\0');
}

void setText(uint16_t address, const QByteArray &text)
{
    const QByteArray bytes = text + '\0';
    variableMemory.writeBytes(2 * uint32_t(address), reinterpret_cast<const uint8_t *>(bytes.constData()),
                              uint32_t(bytes.size()));
}

// One page of these records over the gradient, entered.
void startPage(FlashImageWriter &w, const QByteArray &display)
{
    w.config.width = 240;
    w.config.height = 200;
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(240, 200)});
    startEngine(w.image());
    switchPage(0);
}

// The page of one QR code showing text from textAddr.
void startPage(const QrcodeFixture &q, const QByteArray &text)
{
    FlashImageWriter w;
    putText(w, textAddr, text);
    startPage(w, qrcodeRecord(q));
}

constexpr uint16_t blockAddr = 0x1000;

// The page of one QR code (size 1 at 0, 0) that takes its fields from the
// block at blockAddr, which holds those of inBlock; text from textAddr.
void startBlockPage(const QrcodeFixture &inBlock, const QByteArray &text)
{
    FlashImageWriter w;
    QrcodeFixture q;
    q.parameterAddr = blockAddr;
    w.setParameterBlock(blockAddr, qrcodeRecord(inBlock));
    putText(w, textAddr, text);
    startPage(w, qrcodeRecord(q));
}

QImage screenPart(const QRect &r)
{
    return screenLayer.copy(r).convertToFormat(QImage::Format_RGB888);
}

// The first dark pixel on the square's diagonal: where the symbol begins.
int symbolOffset(const QImage &square)
{
    for (int i = 0; i < square.width(); ++i)
        if (square.pixel(i, i) != qRgb(255, 255, 255)) return i;
    return -1;
}

} // namespace

class TestQrcode : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void squareBySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::newRow("50") << 1 << 3;
        QTest::newRow("100") << 2 << 5;
        QTest::newRow("150: 20, not 30") << 3 << 10;
        QTest::newRow("200") << 4 << 10;
    }
    void squareBySize()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        const QImage square = qrcodeDraw("ROAD-QR-0001", 50 * size);
        QCOMPARE(square.size(), QSize(50 * size, 50 * size));
        QCOMPARE(square.format(), QImage::Format_RGB888);
        QCOMPARE(symbolOffset(square), offset);
    }

    void pageEntryPaintsTheSquare()
    {
        QrcodeFixture q;
        q.x = 30;
        q.y = 20;
        q.size = 3;
        startPage(q, "ROAD-QR-0001");
        QCOMPARE(screenPart(QRect(30, 20, 150, 150)), qrcodeDraw("ROAD-QR-0001", 150));
        QCOMPARE(symbolOffset(screenPart(QRect(30, 20, 150, 150))), 10);
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, 30, 200)));
        QVERIFY(showsGradient(screenLayer, QRect(180, 0, 60, 200)));
        QVERIFY(showsGradient(screenLayer, QRect(30, 170, 150, 30)));
    }

    void theBlockGivesTheFields()
    {
        QrcodeFixture moved;
        moved.x = 100;
        moved.size = 2;
        startBlockPage(moved, "block");
        QCOMPARE(screenPart(QRect(100, 0, 100, 100)), qrcodeDraw("block", 100));
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, 100, 100)));
    }

    void aChangeOfEqualLengthRedraws()
    {
        QrcodeFixture q;
        q.size = 2;
        startPage(q, "AAAA");
        QCOMPARE(screenPart(QRect(0, 0, 100, 100)), qrcodeDraw("AAAA", 100));
        setText(textAddr, "ABBA");
        refreshPageWidgets(0);
        QCOMPARE(screenPart(QRect(0, 0, 100, 100)), qrcodeDraw("ABBA", 100));
    }

    // A text shown again gets its own square back, also after so many
    // other texts that the kept squares were given up.
    void aTextShownAgain_data()
    {
        QTest::addColumn<int>("others");
        QTest::newRow("after one other") << 1;
        QTest::newRow("after many others") << 80;
    }
    void aTextShownAgain()
    {
        QFETCH(int, others);
        QrcodeFixture q;
        q.size = 4;
        startPage(q, "first");
        for (int k = 0; k < others; ++k) {
            setText(textAddr, "other " + QByteArray::number(k));
            refreshPageWidgets(0);
        }
        QCOMPARE(screenPart(QRect(0, 0, 200, 200)), qrcodeDraw("other " + QByteArray::number(others - 1), 200));
        setText(textAddr, "first");
        refreshPageWidgets(0);
        QCOMPARE(screenPart(QRect(0, 0, 200, 200)), qrcodeDraw("first", 200));
    }

    void aTextNoSymbolHoldsDrawsNothing()
    {
        QrcodeFixture q;
        q.size = 2;
        startPage(q, "short");
        // 1300 bytes: more than a version-40 symbol at level H holds.
        setText(textAddr, QByteArray(1300, 'a'));
        refreshPageWidgets(0);
        QCOMPARE(screenPart(QRect(0, 0, 100, 100)), qrcodeDraw("short", 100));
    }

    // A square past the screen is drawn as far as the screen shows it, and
    // only that far: the largest size byte names a side of 12,750 pixels.
    // At that size a module of the 21 x 21 symbol is some 600 pixels wide,
    // so the screen shows the white margin and the dark finder corner.
    void aSquarePastTheScreen()
    {
        QrcodeFixture q;
        q.x = 100;
        q.y = 80;
        q.size = 255;
        startPage(q, "a");
        const QImage shown = screenPart(QRect(100, 80, 140, 120));
        QCOMPARE(shown.pixel(9, 9), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(10, 10), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(139, 119), qRgb(0, 0, 0));
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, 100, 200)));
        QVERIFY(showsGradient(screenLayer, QRect(100, 0, 140, 80)));
        // A corner on the screen's edge or past it draws nothing.
        QrcodeFixture outside = q;
        outside.x = 240;
        startPage(outside, "a");
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, 240, 200)));
    }

    // The host's block path: a write of the size byte is bounded the same way.
    void aHostWrittenSizePastTheScreen()
    {
        startBlockPage(QrcodeFixture(), "a");
        QCOMPARE(screenPart(QRect(0, 0, 50, 50)), qrcodeDraw("a", 50));
        // Block byte k is record byte 4 + k: the size is block byte 9.
        variableMemory.setByte(2 * blockAddr + 9, 255);
        refreshPageWidgets(0);
        const QImage shown = screenPart(QRect(0, 0, 240, 200));
        QCOMPARE(shown.pixel(9, 9), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(239, 199), qRgb(0, 0, 0));
        QCOMPARE(shown, qrcodeDraw("a", 12750, QRect(0, 0, 240, 200)));
    }

    // The part drawn is that piece of the square.
    void thePartIsThePieceOfTheSquare()
    {
        const QImage square = qrcodeDraw("ROAD-QR-0001", 300);
        QCOMPARE(qrcodeDraw("ROAD-QR-0001", 300, QRect(60, 70, 240, 200)), square.copy(60, 70, 240, 200));
        QCOMPARE(qrcodeDraw("ROAD-QR-0001", 300, QRect(280, 0, 240, 200)), square.copy(280, 0, 20, 200));
    }

    void sizeZeroDrawsNothing()
    {
        QrcodeFixture q;
        q.size = 0;
        startPage(q, "text");
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, 240, 200)));
    }

    void theTextEndsAtItsZeroOrTheMemory_data()
    {
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("zero byte") << uint32_t(textAddr) << QByteArray("ab\0cd", 5) << QByteArray("ab");
        QTest::newRow("empty") << uint32_t(textAddr) << QByteArray("\0x", 2) << QByteArray();
        QTest::newRow("UTF-8 bytes kept") << uint32_t(textAddr) << QByteArray("\xC3\xA9") << QByteArray("\xC3\xA9");
        QTest::newRow("no zero before the end")
            << (VariableMemory::wordCount - 2) << QByteArray("wxyz") << QByteArray("wxyz");
    }
    void theTextEndsAtItsZeroOrTheMemory()
    {
        QFETCH(uint32_t, address);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        variableMemory.writeBytes(2 * address, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                  uint32_t(bytes.size()));
        QCOMPARE(qrcodeTextAt(uint16_t(address)), expected);
    }
};

QTEST_GUILESS_MAIN(TestQrcode)
#include "tst_qrcode.moc"
