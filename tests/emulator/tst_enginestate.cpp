/*
 * Feeds generated flash images to the engine and compares what ends up in the global engine state,
 * the variable memory and its shadow. A case sets fields on a FlashImageWriter, takes its bytes
 * with image(), and either goes through verdict(), which loads and checks the block, or through
 * startEngine(), which also applies settings and variables. The later cases work on address
 * remapping and on the memory's bounds without an image. The state is global, so the cases depend
 * on the reset that runs before each of them.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/runtime/camera.h"
#include "foundation/common/binio.h"
#include "foundation/common/supplierkey.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"

#include <QtTest>

namespace {

// The window's verdict on an image: load it, check it.
int verdict(const QByteArray &image)
{
    // The check works on the image loaded last, so the load has to come first. The result is an
    // int so that QCOMPARE can set it against plain 0 and 1.
    loadEngineImage(image);
    checkConfigBlock();
    return engineState.imageInvalid;
}

} // namespace

// QtTest runs the private slots one by one. A slot with the suffix _data only supplies the rows
// for the slot of the same name, and init() runs again before each row, so no row sees the state
// of the one before.
class TestEngineState : public QObject {
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    // The next image starts with the variables, the clock and the tick count
    // the last one left; everything else starts over.
    void nextImageKeepsVariablesAndClock()
    {
        EngineState &e = engineState;
        variableMemory.setWord(0x0123, 0xBEEF);
        // 0x7000 is stored at word 0x0200 (see remap), so this value lives in the same memory as
        // the plain word above and has to survive with it.
        writeSystemVariable(0x7000, 3);
        shadowMemory.setWord(0x0123, 0xBEEF);
        e.clockYear = 2031;
        e.clockSecond = 42;
        e.clockDayCount = 7777;
        e.tickCount = 57;
        // These fields get nonzero values so that the zeros compared below can only come from the
        // reset.
        e.currentPage = 3;
        e.sysVarQueueCount = 2;
        e.pageVariableWritten = 1;
        e.videoChanged = 1;
        cameraReentered = 1;
        e.imageInvalid = 1;
        // The partial reset: the word at 0x0123 survives in the variable memory, while the same
        // word of the shadow is cleared.
        resetEngineForNextImage();
        QCOMPARE(variableMemory.word(0x0123), uint16_t(0xBEEF));
        QCOMPARE(readSystemVariable(0x7000), uint16_t(3));
        QCOMPARE(shadowMemory.word(0x0123), uint16_t(0));
        QCOMPARE(int(e.clockYear), 2031);
        QCOMPARE(int(e.clockSecond), 42);
        QCOMPARE(e.clockDayCount, uint64_t(7777));
        QCOMPARE(int(e.tickCount), 57);
        for (int field : {int(e.currentPage), int(e.sysVarQueueCount), int(e.pageVariableWritten), int(e.videoChanged),
                          int(cameraReentered), int(e.imageInvalid)})
            QCOMPARE(field, 0);
        // The full reset, in contrast, also clears the variables and the tick count.
        resetEngineState();
        QCOMPARE(variableMemory.word(0x0123), uint16_t(0));
        QCOMPARE(int(e.tickCount), 0);
    }

    void defaultKeyPasses()
    {
        FlashImageWriter w;
        loadEngineImage(w.image());
        // The flag starts at the opposite value, so the 0 below shows that checkConfigBlock()
        // writes a pass itself and does not just leave the flag alone.
        engineState.imageInvalid = 1;
        checkConfigBlock();
        QCOMPARE(engineState.imageInvalid, uint8_t(0));
    }

    void changedBlockFails_data()
    {
        // clang-format off
        QTest::addColumn<int>("offset");
        // Offsets count from the start of the config block, which lies at byte 128 of the image;
        // offset 235 is image byte 363.
        QTest::newRow("chip byte") << 6;
        QTest::newRow("time stamp") << 0;
        QTest::newRow("filler") << 200;
        QTest::newRow("last checked byte") << 235;
        // clang-format on
    }
    void changedBlockFails()
    {
        QFETCH(int, offset);
        QByteArray image = FlashImageWriter().image();
        // Flipping the lowest bit always changes the byte, whatever the writer put there, and a
        // single bit must be enough to fail the check.
        image[128 + offset] = char(image[128 + offset] ^ 0x01);
        QCOMPARE(verdict(image), 1);
    }

    void trailerBytesAreNotChecked()
    {
        QByteArray image = FlashImageWriter().image();
        // Bytes 372 to 383 are the last twelve before the variable image at 384. They hold the
        // trailer that imageExtent() reads, and rewriting them must not change the verdict.
        for (int i = 372; i < 384; ++i) image[i] = char(i);
        QCOMPARE(verdict(image), 0);
    }

    void otherKeyFails()
    {
        FlashImageWriter w;
        // The key differs from the default in one bit only, and the block itself is untouched, so
        // the failure comes from the key alone.
        w.key = defaultSupplierKey ^ 0x00010000u;
        QCOMPARE(verdict(w.image()), 1);
    }

    void nonComplementWordsPass()
    {
        FlashImageWriter w;
        w.key = 0x11111111u;
        // When the two check words are not complements of each other, the block counts as one
        // without a CRC. Neither the foreign key nor the byte changed below then matters, and the
        // verdict rests on the field values.
        w.checkWords = CheckWords::NotComplement;
        QByteArray image = w.image();
        image[128 + 20] = 'x';
        QCOMPARE(verdict(image), 0);
    }

    // Without a CRC a block must read as one the editor writes: foreign
    // bytes (random data, a picture) do not pass for an image.
    void uncheckedBlockMustReadAsWritten_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("invalid");
        // clang-format off
        QTest::newRow("as written")          << 0x1A << 1 << 800           << 480    << 0;
        // The limit is inclusive: a side of exactly largestPanelSide passes here, and one more
        // fails two rows from the end. A height of 1 is enough.
        QTest::newRow("largest panel")       << 12   << 0 << int(largestPanelSide) << 1 << 0;
        // The chip is looked up in a list, not compared with a maximum: 12 and 0x1A pass while 13,
        // between them, fails.
        QTest::newRow("no chip of the list") << 13   << 0 << 800           << 480    << 1;
        QTest::newRow("colour interface 2")  << 3    << 2 << 800           << 480    << 1;
        QTest::newRow("no width")            << 3    << 0 << 0             << 480    << 1;
        QTest::newRow("wider than a panel")  << 3    << 0 << int(largestPanelSide) + 1 << 480 << 1;
        // The height is limited on its own, so a small width does not make up for it.
        QTest::newRow("65535 high")          << 3    << 0 << 255           << 0xFFFF << 1;
        // clang-format on
    }
    void uncheckedBlockMustReadAsWritten()
    {
        QFETCH(int, chip);
        QFETCH(int, colour);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, invalid);
        FlashImageWriter w;
        // This switches the CRC comparison off; otherwise the writer's matching check words would
        // decide and the fields would not be judged.
        w.checkWords = CheckWords::NotComplement;
        w.config.chip = uint8_t(chip);
        w.config.colourInterface = uint8_t(colour);
        w.config.width = uint16_t(width);
        w.config.height = uint16_t(height);
        QCOMPARE(verdict(w.image()), invalid);
    }

    void checkedBlockScreenIsCutToThePanel()
    {
        FlashImageWriter w;
        // With valid check words a width above the panel is no reason to reject the image. 4000 is
        // cut to largestPanelSide, whereas the same excess in a block without a CRC fails. The
        // height of 100 is within the limit and stays.
        w.config.width = 4000;
        w.config.height = 100;
        startEngine(w.image());
        QCOMPARE(engineState.imageInvalid, uint8_t(0));
        QCOMPARE(engineState.lcdWidth, largestPanelSide);
        QCOMPARE(engineState.lcdHeight, uint16_t(100));
    }

    void failedBlockSizesNothing()
    {
        FlashImageWriter w;
        // The wrong key fails the check, so none of the extreme fields below may reach the state:
        // the screen takes the fixed size for invalid images and the colour mode stays 0 instead
        // of 7.
        w.key = 1;
        w.config.width = 0xFFFF;
        w.config.height = 0xFFFF;
        w.config.colourInterface = 7;
        startEngine(w.image());
        QCOMPARE(engineState.imageInvalid, uint8_t(1));
        QCOMPARE(engineState.lcdWidth, invalidImageWidth);
        QCOMPARE(engineState.lcdHeight, invalidImageHeight);
        QCOMPARE(engineState.colourMode, uint8_t(0));
    }

    void imageExtent_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<qint64>("extent");
        FlashImageWriter w;
        w.append(QByteArray(1000, 'a'));
        const uint32_t table = w.append(QByteArray(36, 'p'));
        // Directory entry 4 gets an address and a count. Three entries of 12 bytes are the 36
        // bytes appended above, so the table ends exactly where the image does.
        w.setDirectory(4, table, 3); // three page pictures of 12 bytes
        const QByteArray whole = w.image();
        QByteArray trailer = whole;
        // The trailer holds a size at 372, followed by a word at 376 and its complement at 380.
        // The size counts only when that pair fits.
        putLE32(reinterpret_cast<uint8_t *>(trailer.data()) + 372, 5000000);
        putLE32(reinterpret_cast<uint8_t *>(trailer.data()) + 376, 0x12345678);
        putLE32(reinterpret_cast<uint8_t *>(trailer.data()) + 380, ~0x12345678u);
        QByteArray noPair = trailer;
        // Byte 383 is the high byte of the little-endian word at 380. ~0x12345678 is 0xEDCBA987,
        // so it changes from 0xED to 0, the pair no longer fits, and the extent comes from the
        // directory again.
        noPair[383] = 0;
        FlashImageWriter languages;
        // This entry's second number is a length in bytes: 70000 + 900000 gives the expected
        // 970000.
        languages.setDirectory(10, 70000, 900000);
        FlashImageWriter gifs;
        // Here the second number counts entries: 60000 + 1000 * 8 gives 68000.
        gifs.setDirectory(5, 60000, 1000); // a GIF table of 8-byte entries
        // clang-format off
        QTest::newRow("whole") << whole << qint64(whole.size());
        // The extent is what the directory claims, not how many bytes are there, so a cut image
        // still reports its full size.
        QTest::newRow("cut in the picture table") << whole.left(whole.size() - 10) << qint64(whole.size());
        QTest::newRow("cut in the variable image") << whole.left(2000) << qint64(whole.size());
        QTest::newRow("the trailer's size") << trailer << qint64(5000000);
        QTest::newRow("a trailer without its CRC pair") << noPair << qint64(whole.size());
        QTest::newRow("a region past the end") << languages.image() << qint64(970000);
        QTest::newRow("a GIF table past the end") << gifs.image() << qint64(68000);
        QTest::newRow("no image") << QByteArray() << qint64(0);
        // clang-format on
    }
    void imageExtent()
    {
        QFETCH(QByteArray, image);
        QFETCH(qint64, extent);
        loadEngineImage(image);
        // The leading :: is needed because this slot has the same name and hides the global
        // function.
        QCOMPARE(qint64(::imageExtent()), extent);
    }

    void verdictIsRenewedAtEveryLoad()
    {
        FlashImageWriter bad;
        bad.key = 1;
        // The failing image comes first, so the second load has to clear a flag that is already
        // set.
        QCOMPARE(verdict(bad.image()), 1);
        QCOMPARE(verdict(FlashImageWriter().image()), 0);
    }

    void shortImageFails_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        // The smallest shortfall: one byte less than the 384 in front of the variable image.
        QTest::newRow("383 bytes") << 383;
        // The block starts at 128, so 122 of its bytes are left.
        QTest::newRow("block only half there") << 250;
        QTest::newRow("empty") << 0;
        // clang-format on
    }
    void shortImageFails()
    {
        QFETCH(int, size);
        // The block's own bytes are there but the image ends before 384.
        const QByteArray image = FlashImageWriter().image().left(size);
        QCOMPARE(verdict(image), 1);
        // Initialising from a short image must leave the failed verdict standing.
        initEngineFromImage();
        QCOMPARE(engineState.imageInvalid, uint8_t(1));
    }

    void flashReadPastTheImageGivesErasedBytes()
    {
        const QByteArray image("\x01\x02\x03\x04", 4);
        loadEngineImage(image);
        uint8_t b[6];
        // The read starts inside the image and runs out of it: bytes 2 and 3 exist, the other four
        // are filled with 0xFF, as erased flash reads.
        flashRead(b, 2, 6);
        QCOMPARE(b[0], uint8_t(3));
        QCOMPARE(b[1], uint8_t(4));
        for (int i = 2; i < 6; ++i) QCOMPARE(b[i], uint8_t(0xFF));
        // An address near the top of the 32-bit range is also just past the end; it must not wrap
        // round to the image's bytes.
        flashRead(b, 0xFFFFFFF0u, 6);
        QCOMPARE(b[0], uint8_t(0xFF));
    }

    void directoryWords()
    {
        FlashImageWriter w;
        // The arguments are the directory entry, an address and a count. Differing addresses show
        // a mixed-up entry at once; entries 1 and 4 share the count 3, so pageTableCount and
        // pageCount come out equal.
        w.setDirectory(1, 70000, 3);
        w.setDirectory(2, 80000, 2);
        w.setDirectory(4, 90000, 3);
        w.setDirectory(6, 95000, 7);
        w.setDirectory(12, 99000, 5);
        loadEngineImage(w.image());
        readImageHeader();
        const EngineState &e = engineState;
        QCOMPARE(e.variableImageAddress, 384u);
        QCOMPARE(e.pageTableAddress, 70000u);
        QCOMPARE(e.pageTableCount, 3u);
        QCOMPARE(e.fontTableAddress, 80000u);
        QCOMPARE(e.pictureTableAddress, 90000u);
        QCOMPARE(e.pageCount, 3u);
        QCOMPARE(e.iconTableAddress, 95000u);
        QCOMPARE(e.iconCount, 7u);
        QCOMPARE(e.constantTableAddress, 99000u);
        QCOMPARE(e.constantCount, 5u);
    }

    void settingsFromTheBlock()
    {
        FlashImageWriter w;
        w.config.chip = 4;
        w.config.colourInterface = 1;
        w.config.rotation = 2;
        w.config.flags = 0x06;
        // The flag is a single bit of the byte, and the state holds it as 1, not as 0x10.
        w.config.panelFlags = 0x10;
        w.config.width = 800;
        w.config.height = 480;
        // Two different bytes, so a swapped byte order would give 0x0201.
        w.config.startupPage = 0x0102;
        w.config.languages = 3;
        w.config.byteSwap = 1;
        startEngine(w.image());
        const EngineState &e = engineState;
        QCOMPARE(e.icType, uint8_t(4));
        QCOMPARE(e.colourMode, uint8_t(1));
        QCOMPARE(e.rotation, uint8_t(2));
        QCOMPARE(e.keyBeepEnabled, uint8_t(1));
        QCOMPARE(e.bgrOrder, 1u);
        QCOMPARE(e.lcdWidth, uint16_t(800));
        QCOMPARE(e.lcdHeight, uint16_t(480));
        QCOMPARE(e.startupPage, uint16_t(0x0102));
        QCOMPARE(e.languageCount, uint8_t(3));
        QCOMPARE(e.byteSwap, uint8_t(1));
    }

    void byteSwapOnlyForOne()
    {
        FlashImageWriter w;
        // Only the exact value 1 turns the swap on; any-nonzero logic would give 1 here.
        w.config.byteSwap = 2;
        startEngine(w.image());
        QCOMPARE(engineState.byteSwap, uint8_t(0));
    }

    void rowPaddingOnlyWhereTheEditorPads_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("flash");
        QTest::addColumn<int>("padding");
        // Padding needs both chip 3 or 4 and NAND flash. NAND is bit 0x80 of the flash byte: 0x82
        // and 0x80 pad, while 0x02, which differs from 0x82 in that bit alone, does not.
        QTest::newRow("chip 3 NAND") << 3 << 0x82 << 1;
        QTest::newRow("chip 4 NAND") << 4 << 0x80 << 1;
        QTest::newRow("chip 5 NAND") << 5 << 0x82 << 0;
        QTest::newRow("chip 0 NAND") << 0 << 0x82 << 0;
        QTest::newRow("chip 3 NOR") << 3 << 0x02 << 0;
        // clang-format on
    }
    void rowPaddingOnlyWhereTheEditorPads()
    {
        QFETCH(int, chip);
        QFETCH(int, flash);
        QFETCH(int, padding);
        FlashImageWriter w;
        w.config.chip = uint8_t(chip);
        w.config.flash = uint8_t(flash);
        startEngine(w.image());
        QCOMPARE(int(engineState.rowPadding), padding);
    }

    void dimmingOffGivesFixedValues()
    {
        FlashImageWriter w;
        // Bit 0 of the flags turns dimming on, and it is clear here. The block's 33 and 0x1234 are
        // then ignored in favour of 0, 10 and 0x003C, which is 60. The masks below pick out the
        // low byte, the part that is set in those words.
        w.config.flags = 0x04;
        w.config.dimLevel = 33;
        w.config.sleepSeconds = 0x1234;
        startEngine(w.image());
        QCOMPARE(readSystemVariable(0x700E) & 0xFF, 0);
        QCOMPARE(readSystemVariable(0x700F) & 0xFF, 10);
        QCOMPARE(readSystemVariable(0x7010), uint16_t(0x003C));
        QCOMPARE(engineState.brightPhase, uint8_t(0));
    }

    void dimmingOnTakesTheBlock()
    {
        FlashImageWriter w;
        // The same block with bit 0 set: now level, time and brightness are taken from it.
        w.config.flags = 0x05;
        w.config.dimLevel = 33;
        w.config.sleepSeconds = 0x1234;
        w.config.brightness = 50;
        startEngine(w.image());
        QCOMPARE(readSystemVariable(0x700E) & 0xFF, 1);
        QCOMPARE(readSystemVariable(0x700F) & 0xFF, 33);
        QCOMPARE(readSystemVariable(0x7010), uint16_t(0x1234));
        QCOMPARE(readSystemVariable(0x7001) & 0xFF, 50);
        QCOMPARE(engineState.brightPhase, uint8_t(1));
    }

    void lowByteWritesKeepTheHighByte()
    {
        // 0x0201 is where system variable 0x7001 is stored. The flags of 0x00 below keep the
        // image's variables from overwriting it, so 0xAB survives and only the low byte is
        // replaced.
        variableMemory.setWord(0x0201, 0xAB00);
        FlashImageWriter w;
        w.config.flags = 0x00;
        startEngine(w.image());
        QCOMPARE(readSystemVariable(0x7001), uint16_t(0xAB3F));
    }

    void volumeIsLimited()
    {
        FlashImageWriter w;
        w.config.volume = 40;
        startEngine(w.image());
        // The variable keeps the 40 from the block; the limit of 16 applies to the engine's own
        // copies.
        QCOMPARE(readSystemVariable(0x700B) & 0xFF, 40);
        QCOMPARE(uint8_t(engineState.volume), uint8_t(16));
        QCOMPARE(engineState.lastVolume, uint8_t(16));
    }

    void variablesFromTheImage()
    {
        FlashImageWriter w;
        w.setVariable(0x0000, 0x1234);
        w.setVariable(0x6FFF, 0xBEEF);
        w.setVariable(0x7000, 0x5555); // beyond the user words: never copied
        startEngine(w.image());
        QCOMPARE(variableMemory.word(0x0000), uint16_t(0x1234));
        QCOMPARE(variableMemory.word(0x6FFF), uint16_t(0xBEEF));
        // word() takes the address as it is, without the remapping, so this looks at the real word
        // 0x7000.
        QCOMPARE(variableMemory.word(0x7000), uint16_t(0));
        // The comparison leaves out words 0x0200 to 0x02FF, where the system variables are stored:
        // first the 0x0200 words below them, then the rest up to 0x6FFF.
        QVERIFY(shadowMemory.sameWords(variableMemory, 0, 0x0200));
        QVERIFY(shadowMemory.sameWords(variableMemory, 0x0300, 0x7000 - 0x0300));
        // The shadow is taken before the system variables are set.
        QCOMPARE(shadowMemory.word(0x0201), uint16_t(0));
        QVERIFY(variableMemory.word(0x0201) != 0);
    }

    void clearBitKeepsThePreviousVariables()
    {
        FlashImageWriter first;
        first.setVariable(0x0010, 0x0777);
        startEngine(first.image());
        FlashImageWriter second;
        // With these flags cleared, startEngine() skips the copy from the image, so the 0x0777 of
        // the first image stays and 0x0999 never arrives.
        second.config.flags = 0x00;
        second.setVariable(0x0010, 0x0999);
        startEngine(second.image());
        QCOMPARE(variableMemory.word(0x0010), uint16_t(0x0777));
    }

    void remap_data()
    {
        // clang-format off
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("stored");
        // The 256 system words move down by 0x6E00: 0x70FF becomes 0x02FF. Addresses outside that
        // range stay, so 0x7000 and 0x0200 name the same word.
        QTest::newRow("first system word") << 0x7000 << 0x0200;
        QTest::newRow("last system word") << 0x70FF << 0x02FF;
        QTest::newRow("beyond") << 0x7100 << 0x7100;
        QTest::newRow("user word") << 0x6FFF << 0x6FFF;
        QTest::newRow("shared with a user word") << 0x0200 << 0x0200;
        // clang-format on
    }
    void remap()
    {
        QFETCH(int, address);
        QFETCH(int, stored);
        uint16_t a = uint16_t(address);
        // The address is rewritten in place through the pointer.
        remapSystemVariable(&a);
        QCOMPARE(int(a), stored);
    }

    void memoryIsBounded()
    {
        // 0x70FF is the last word. Writes beyond it are dropped and reads beyond it give 0.
        variableMemory.setWord(0x70FF, 0x4242);
        QCOMPARE(variableMemory.word(0x70FF), uint16_t(0x4242));
        variableMemory.setWord(0x7100, 0x1111);
        variableMemory.setWord(0xFFFFFFFFu, 0x1111);
        QCOMPARE(variableMemory.word(0x7100), uint16_t(0));
        QCOMPARE(variableMemory.word(0xFFFF), uint16_t(0));
        uint8_t b[4] = {9, 9, 9, 9};
        // Byte addresses are twice the word address. Two bytes come from the last word; the two
        // past the end are written as 0 and do not keep the 9 from before.
        variableMemory.readBytes(2 * 0x70FF, b, 4);
        QCOMPARE(b[0], uint8_t(0x42));
        QCOMPARE(b[2], uint8_t(0));
        const uint8_t in[4] = {1, 2, 3, 4};
        // The write starts at the low byte of the last word, so only the 1 lands and 0x4242
        // becomes 0x4201; the other three bytes are dropped.
        variableMemory.writeBytes(2 * 0x70FF + 1, in, 4);
        QCOMPARE(variableMemory.word(0x70FF), uint16_t(0x4201));
        // Words are stored high byte first.
        QCOMPARE(variableMemory.byte(2 * 0x70FF), uint8_t(0x42));
    }
};

// The cases need no GUI application object. The moc include below is required because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestEngineState)
#include "tst_enginestate.moc"
