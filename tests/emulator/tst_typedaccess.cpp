/*
 * Checks how typed values pass between text and the engine's variable memory: numbers and texts
 * are written through textToVariable, compared byte by byte in storage, then read back through
 * variableToText. Most tests are table-driven and work on a VariableMemory of their own, so they
 * need no engine. The two parsers for hex addresses and hex byte strings are tested on text alone.
 * The last test starts a real engine on a generated image and sends the same kinds of write
 * through its queue, where a value shows up only after a further pass.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/workthread.h"
#include "support/emulator/enginefixture.h"

#include <QtTest>
#include <memory>

namespace {

// Bytes from byte offset on, as "00 2C ...".
QString bytesAt(const VariableMemory &m, uint32_t offset, int count)
{
    QStringList out;
    // Each byte is padded to two digits and parted by one blank, so callers can take the number of
    // blanks in an expected string plus one as the byte count.
    for (int i = 0; i < count; ++i) out << QString("%1").arg(m.byte(offset + uint32_t(i)), 2, 16, QChar('0')).toUpper();
    return out.join(' ');
}

// A running engine on a small image of three pages, driven pass by pass.
struct RunningEngine {
    WorkThread thread;
    RunningEngine()
    {
        // Engine state is global and outlives a test, so it is reset before the image is loaded.
        resetEngineState();
        resetEngineHandOver();
        FlashImageWriter w = screenWriter(80, 60, 10);
        addPages(w, {PageLists{}, PageLists{}, PageLists{}});
        loadEngineImage(w.image());
        checkConfigBlock();
        thread.startUp();
        // One pass is run here so that a test starts from an engine that has already been through
        // its loop once.
        thread.runPass();
    }
};

} // namespace

class TestTypedAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<VariableMemory> memory;

private slots:
    // Qt Test calls this before each data row too, so no row sees what an earlier one wrote.
    void init() { memory = std::make_unique<VariableMemory>(); }

    void numbersAreStoredByType_data()
    {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // the bytes from the word on
        QTest::addColumn<QString>("readBack");
        // 300 is 0x012C; only the low byte 0x2C, which is 44, is kept. It goes in the low half of
        // the word and the high half becomes 0.
        QTest::newRow("300 as char") << "0x0010" << 0 << "300" << "00 2C" << "44";
        QTest::newRow("-1 as char") << "0x0010" << 0 << "-1" << "00 FF" << "255";
        QTest::newRow("-1 as uchar") << "0x0010" << 3 << "-1" << "00 FF" << "255";
        // 70000 is 0x11170, cut to its low 16 bits: 0x1170, or 4464.
        QTest::newRow("70000 as short") << "0x0010" << 1 << "70000" << "11 70" << "4464";
        QTest::newRow("-2 as short") << "0x0010" << 1 << "-2" << "FF FE" << "65534";
        QTest::newRow("int") << "0x0010" << 2 << "305419896" << "12 34 56 78" << "305419896";
        QTest::newRow("-1 as int") << "0x0010" << 2 << "-1" << "FF FF FF FF" << "4294967295";
        // The 64-bit type reads back signed, whereas -1 stored as char, short or int comes back as
        // a positive number.
        QTest::newRow("-1 as longlong") << "0x0010" << 6 << "-1" << "FF FF FF FF FF FF FF FF" << "-1";
        // Text that is not a number as a whole is stored as 0 and still counts as written.
        QTest::newRow("no number") << "0x0010" << 1 << "1,2,3" << "00 00" << "0";
        QTest::newRow("high user words") << "0x1000" << 2 << "65537" << "00 01 00 01" << "65537";
        QTest::newRow("last user word") << "0x6FFF" << 1 << "7" << "00 07" << "7";
        // Four words are needed, 0x6FFC to 0x6FFF, so this is the highest address that fits.
        QTest::newRow("last longlong") << "0x6FFC" << 6 << "9" << "00 00 00 00 00 00 00 09" << "9";
        QTest::newRow("address cut to 16 bits") << "0x10010" << 1 << "5" << "00 05" << "5";
        // clang-format on
    }
    void numbersAreStoredByType()
    {
        QFETCH(QString, address);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        // The leading :: is needed because a test slot of this class has the same name.
        const uint32_t a = ::parseHexAddress(address);
        // The filler shows that both bytes of the first word are overwritten, as with the 00 in
        // front of a char.
        memory->setWord(a & 0xFFFF, 0xAAAA);
        const VariableWrite w = textToVariable(*memory, a, text, type, 0);
        QVERIFY(w.written);
        QVERIFY(!w.pageRequest);
        // Addresses count 16-bit words, hence the doubling to a byte offset; values lie high byte
        // first.
        QCOMPARE(bytesAt(*memory, 2 * (a & 0xFFFF), stored.count(' ') + 1), stored);
        QCOMPARE(variableToText(*memory, a, type, 0), readBack);
    }

    // Numbers never reach into the system words, past the user words or
    // beyond the memory; there they read "0" and write nothing.
    void numbersOutsideTheUserWords_data()
    {
        // clang-format off
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<int>("type");
        // An int covers two words, so its second half would land on 0x0200, where the system words
        // begin.
        QTest::newRow("int into the system words") << 0x01FFu << 2;
        // Four words from 0x01FD end at 0x0200, so just the last one collides.
        QTest::newRow("longlong into the system words") << 0x01FDu << 6;
        QTest::newRow("char on a system word") << 0x7000u << 0;
        QTest::newRow("int on a system word") << 0x7000u << 2;
        QTest::newRow("longlong on a system word") << 0x7000u << 6;
        QTest::newRow("user 0x0250 as int") << 0x0250u << 2;
        QTest::newRow("past the user words") << 0x6FFFu << 2;
        QTest::newRow("0x7100") << 0x7100u << 1;
        QTest::newRow("0xFFFF") << 0xFFFFu << 1;
        QTest::newRow("no type") << 0x0010u << 8;
        QTest::newRow("no choice") << 0x0010u << -1;
        // clang-format on
    }
    void numbersOutsideTheUserWords()
    {
        QFETCH(uint32_t, address);
        QFETCH(int, type);
        // The filler differs from the value written, so a stray write shows anywhere in memory,
        // and a read that was let through would not give "0".
        for (uint32_t w = 0; w < VariableMemory::wordCount; ++w) memory->setWord(w, 0x0101);
        const VariableWrite w = textToVariable(*memory, address, "2", type, 0);
        QVERIFY(!w.written);
        for (uint32_t k = 0; k < VariableMemory::wordCount; ++k) QCOMPARE(memory->word(k), uint16_t(0x0101));
        QCOMPARE(variableToText(*memory, address, type, 0), QString("0"));
    }

    // 16-bit values reach the system words, remapped; the page variable
    // raises the page request, the others are reported for the queue.
    void systemWords()
    {
        // System address 0x7000 + n is stored at word 0x0200 + n, so 0x7000 is found here and
        // 0x700B at 0x020B.
        memory->setWord(0x0200, 2);
        QCOMPARE(variableToText(*memory, 0x7000, 1, 0), QString("2"));
        VariableWrite w = textToVariable(*memory, 0x7000, "3", 1, 0);
        QCOMPARE(memory->word(0x0200), uint16_t(3));
        QVERIFY(w.pageRequest);
        QVERIFY(w.systemWords.empty());
        w = textToVariable(*memory, 0x700B, "9", 4, 0);
        QCOMPARE(memory->word(0x020B), uint16_t(9));
        QVERIFY(!w.pageRequest);
        QCOMPARE(w.systemWords, std::vector<uint16_t>{0x020B});
        // The user words 0x0200..0x02FF share the storage.
        w = textToVariable(*memory, 0x0205, "1", 1, 0);
        QCOMPARE(w.systemWords, std::vector<uint16_t>{0x0205});
        QCOMPARE(memory->word(0x0205), uint16_t(1));
    }

    void texts_data()
    {
        // clang-format off
        QTest::addColumn<uint32_t>("word");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("stored"); // bytes from the word on
        // The terminator takes the high byte of the next word; the low byte keeps its filler EE.
        QTest::newRow("GB2312 keeps the byte after") << 0u << "AB" << 0 << "41 42 00 EE";
        QTest::newRow("odd length fills the word") << 0u << "ABC" << 0 << "41 42 43 00 EE";
        // In this encoding the terminator is two bytes wide, like each character here.
        QTest::newRow("Unicode") << 0u << "AB" << 3 << "00 41 00 42 00 00 EE";
        QTest::newRow("UTF-8") << 0u << QString::fromUtf8("\xC3\xA9") << 4 << "C3 A9 00 EE";
        QTest::newRow("GBK") << 0u << QString::fromUtf8("\xE4\xB8\xAD") << 1 << "D6 D0 00 EE";
        // A character the encoding lacks becomes a question mark, 0x3F.
        QTest::newRow("GB2312 lacks the euro") << 0u << QString::fromUtf8("\xE2\x82\xAC") << 0 << "3F 00";
        QTest::newRow("BIG5") << 0u << QString::fromUtf8("\xE4\xB8\xAD") << 2 << "A4 A4 00 EE";
        // What GBK lacks, Big5 keeps: the font maker draws them there.
        QTest::newRow("BIG5 beyond GBK") << 0u << QString::fromUtf8("‧€") << 2 << "A1 45 A3 E1 00 EE";
        QTest::newRow("BIG5 lacks the simplified") << 0u << QString::fromUtf8("简") << 2 << "3F 00";
        QTest::newRow("high user words") << 0x0300u << "Hi" << 0 << "48 69 00 EE";
        // clang-format on
    }
    void texts()
    {
        QFETCH(uint32_t, word);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QString, stored);
        for (uint32_t w = 0; w < 0x400; ++w) memory->setWord(w, 0xEEEE);
        for (uint32_t w = 0x300; w < 0x310; ++w) memory->setWord(w, 0xEEEE);
        const VariableWrite w = textToVariable(*memory, word, text, 7, encoding);
        QVERIFY(w.written);
        QCOMPARE(bytesAt(*memory, 2 * word, stored.count(' ') + 1), stored);
        // Rows that stored a question mark have lost their character and cannot read back as the
        // original text.
        if (!stored.startsWith("3F")) QCOMPARE(variableToText(*memory, word, 7, encoding), text);
    }

    // At word 0x01FB a text fits when its terminator lands at byte 0x3FF;
    // one byte more would put it on the page variable.
    void textsStayInTheUserWords()
    {
        // Word 0x01FB begins at byte 0x3F6, so nine characters end at 0x3FE.
        VariableWrite w = textToVariable(*memory, 0x01FB, "123456789", 7, 4);
        QVERIFY(w.written);
        QCOMPARE(memory->byte(0x3FE), uint8_t('9'));
        QCOMPARE(memory->byte(0x3FF), uint8_t(0));
        memory->clear();
        w = textToVariable(*memory, 0x01FB, "1234567890", 7, 4);
        QVERIFY(!w.written);
        // A text that does not fit is refused whole, not shortened: even its first byte is still
        // 0.
        QCOMPARE(memory->byte(0x3F6), uint8_t(0));
        QVERIFY(!textToVariable(*memory, 0x7001, "A", 7, 0).written);
        // One Unicode character and its terminator need four bytes, but the last user word has
        // two; the same letter in GB2312 just fits.
        QVERIFY(!textToVariable(*memory, 0x6FFF, "A", 7, 3).written);
        QVERIFY(textToVariable(*memory, 0x6FFF, "A", 7, 0).written);
        QVERIFY(!textToVariable(*memory, 0x0010, QString(), 7, 0).written);
    }

    // Text reads start anywhere, end at the terminator, the size bound or
    // the end of the memory.
    void textReads()
    {
        const QByteArray page("P7");
        // Placed directly in storage, because textToVariable refuses texts at system addresses
        // although variableToText reads them.
        memory->writeBytes(2 * 0x0200, reinterpret_cast<const uint8_t *>(page.constData()), 2);
        QCOMPARE(variableToText(*memory, 0x7000, 7, 0), QString("P7"));
        for (uint32_t b = 0; b < VariableMemory::byteCount; ++b) memory->setByte(b, 'a');
        // Without a terminator the size bound ends the read: 8191 single bytes here, 4095 two-byte
        // characters below. Either count plus its terminator makes 8192 bytes.
        QCOMPARE(variableToText(*memory, 0, 7, 0).size(), 8191);
        QCOMPARE(variableToText(*memory, 0, 7, 3).size(), 4095);
        // From the last user word on, the raw words up to the memory's end.
        QCOMPARE(variableToText(*memory, 0x6FFE, 7, 4).size(), 4 + 0x200);
    }

    void parseHexAddress_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint32_t>("address");
        QTest::newRow("0x1000") << "0x1000" << 0x1000u;
        QTest::newRow("0X7000") << "0X7000" << 0x7000u;
        QTest::newRow("blank skipped") << "0x10 00" << 0x1000u;
        QTest::newRow("slash ends it") << "0x10/5" << 0x10u;
        // The first eight digits count, not the last eight.
        QTest::newRow("ninth digit dropped") << "0x123456789" << 0x12345678u;
        QTest::newRow("no letter") << "1000" << 0u;
        QTest::newRow("after the first x") << "abcx1F" << 0x1Fu;
        // A small x is looked for first, even when a capital X stands before it; the capital
        // serves when there is no small one.
        QTest::newRow("x before X") << "X1x2" << 0x2u;
        QTest::newRow("no digit") << "0x" << 0u;
        QTest::newRow("empty") << "" << 0u;
        // clang-format on
    }
    void parseHexAddress()
    {
        QFETCH(QString, text);
        QFETCH(uint32_t, address);
        QCOMPARE(::parseHexAddress(text), address);
    }

    void parseHexBytes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two groups") << "12 34" << QByteArray("\x12\x34");
        QTest::newRow("one group") << "1234" << QByteArray("\x12\x34");
        // An odd group voids the result rather than being padded.
        QTest::newRow("three digits") << "123" << QByteArray();
        QTest::newRow("quoted text") << "41 \"BC\"" << QByteArray("ABC");
        QTest::newRow("slash ends") << "12/34" << QByteArray("\x12");
        // The tab does not part the digits as a blank would, so they form one byte.
        QTest::newRow("control bytes ignored") << "1\t2" << QByteArray("\x12");
        QTest::newRow("nothing") << "   " << QByteArray();
        QTest::newRow("group too long") << QString(130, '1') << QByteArray();
        QTest::newRow("output too long") << QString("\"%1\"").arg(QString(4097, 'a')) << QByteArray();
        // clang-format on
    }
    void parseHexBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        // The return value is the number of bytes placed in out, 0 when the text is rejected.
        QCOMPARE(::parseHexBytes(text, out), bytes.size());
        QCOMPARE(out, bytes);
    }

    // The window's side: reads come from the published copy, writes reach
    // the engine through the posted queue at its next pass.
    void throughTheRunningEngine()
    {
        RunningEngine engine;
        QCOMPARE(readEngineVariable(0x7000, 1, 0), QString("0"));
        writeEngineVariable(0x0010, "AB", 7, 0);
        writeEngineVariable(0x7000, "2", 1, 0);
        writeEngineVariable(0x700B, "5", 1, 0);
        // The write is still waiting in the queue, so engine memory is unchanged until the next
        // pass.
        QCOMPARE(variableMemory.word(0x0010), uint16_t(0));
        engine.thread.runPass();
        // 0x4142 is "AB" with the first character in the high byte.
        QCOMPARE(variableMemory.word(0x0010), uint16_t(0x4142));
        QCOMPARE(int(engineState.currentPage), 2);
        // The volume word was queued and carried out in the same pass.
        QCOMPARE(int(engineState.volume), 5);
        QCOMPARE(readEngineVariable(0x7000, 1, 0), QString("2"));
        QCOMPARE(readEngineVariable(0x0010, 7, 0), QString("AB"));
        // A page the image lacks is stored but not switched to.
        writeEngineVariable(0x7000, "9", 1, 0);
        engine.thread.runPass();
        // The image has pages 0 to 2, so the request for 9 leaves page 2 shown.
        QCOMPARE(int(engineState.currentPage), 2);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestTypedAccess)
#include "tst_typedaccess.moc"
