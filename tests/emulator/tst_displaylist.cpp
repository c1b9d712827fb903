/*
 * Builds one-page flash images from hand-made display and vice lists, shows the page and checks
 * what the walk over the lists did. Each test fills a writer, starts the engine on its image with
 * recording handlers in place, sets variables and calls enterPageWidgets or
 * showPageDisplayWidgets. Results are read from the recorded handler calls and their order, from
 * shadowMemory, which receives a snapshot of the variables the records show, and from engineState.
 * Variable addresses count 16-bit words, byte offsets are twice that: word 0x100 starts at byte
 * 0x200.
 */
#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/textroll.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One page with these lists; the engine started on it.
void startOnePage(FlashImageWriter &w, const PageLists &page)
{
    addPages(w, {page});
    startEngine(w.image());
    // The recording handlers go in after the start, so they record the walk the test makes itself.
    installRecordingHandlers();
}

// A label of 29 bytes with its text length in words at offset 7. The default parameterAddr of
// 0xFFFF means that the record has no block and its own fields count.
QByteArray labelRecord(uint16_t address, uint16_t words, uint16_t parameterAddr = 0xFFFF)
{
    QByteArray r = variableRecord(labelCode, 29, address, parameterAddr);
    putField16(r, 7, words);
    return r;
}

// The data type at offset 19 carries the size code in its low bits; 0x82 is size code 2 with the
// sign bit set.
QByteArray numberRecord(uint16_t address, uint8_t dataType)
{
    QByteArray r = variableRecord(numberCode, 40, address);
    putField8(r, 19, dataType);
    return r;
}

// Offset and count are in bytes, not words. A count of 0 matches.
bool shadowMatches(uint32_t offset, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (shadowMemory.byte(offset + i) != variableMemory.byte(offset + i)) return false;
    return true;
}

} // namespace

class TestDisplayList : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void pageWithoutDisplayPartLoadsOnlyItsViceList()
    {
        FlashImageWriter w = screenWriter(80, 60);
        PageLists page;
        page.vice = viceRecord(3, labelRecord(0x10, 4));
        startOnePage(w, page);
        enterPageWidgets(0);
        QCOMPARE(engineState.viceListLength, uint32_t(page.vice.size()));
        QVERIFY(handlerCalls.isEmpty());
        // Cleared so that the second call can show that it does not load the vice list: the length
        // has to stay 0.
        engineState.viceListLength = 0;
        showPageDisplayWidgets(0);
        QVERIFY(handlerCalls.isEmpty());
        QCOMPARE(engineState.viceListLength, 0u);
    }

    void labelWithBlockIsStartedFromIt()
    {
        FlashImageWriter w = screenWriter(80, 60);
        const QByteArray withBlock = labelRecord(0x10, 4, 0x100);
        QByteArray block = withBlock;
        // Offset 5 of the record is the variable's address. The block leaves out the five bytes
        // before it, so this field follows directly on the block's length byte.
        putField16(block, 5, 0x20); // the block names another variable
        w.setParameterBlock(0x100, block);
        startOnePage(w, PageLists{labelRecord(0x10, 4) + withBlock, {}, {}});
        variableMemory.setWord(0x10, 0x4142);
        variableMemory.setWord(0x20, 0x4344);
        // Without a byte that differs beforehand, the comparison of block and shadow below could
        // pass with no copy made.
        variableMemory.setByte(0x20A, 0x7E); // a block byte that differs from the shadow
        enterPageWidgets(0);

        const QVector<HandlerCall> calls = callsNamed(QStringLiteral("setup label"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(int(calls[0].useBlock), 0);
        QCOMPARE(int(calls[1].useBlock), 1);
        // The block's first byte is its length: 29 bytes of record less the 5 left out make 24.
        // The snapshot covers that byte too, hence n + 1 = 25 bytes.
        const uint32_t n = variableMemory.byte(0x200);
        QCOMPARE(n, uint32_t(24));
        QVERIFY(shadowMatches(0x200, n + 1));
        // The first label is copied from its own address, 0x10, the second from the one its block
        // names, 0x20.
        QCOMPARE(shadowMemory.word(0x10), uint16_t(0x4142));
        QCOMPARE(shadowMemory.word(0x20), uint16_t(0x4344));
    }

    void systemVariablesRemapByKind_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("snapshotWord");
        QTest::newRow("number") << numberRecord(0x7005, 1) << 0x0205;
        QTest::newRow("icon") << variableRecord(iconCode, 21, 0x7005) << 0x0205;
        QTest::newRow("progress") << variableRecord(progressCode, 24, 0x7005) << 0x0205;
        QTest::newRow("label") << labelRecord(0x7005, 1) << 0x7005;
        QTest::newRow("gif") << variableRecord(gifCode, 60, 0x7005) << 0x7005;
        QTest::newRow("uitimer") << variableRecord(uitimerCode, 53, 0x7005) << 0x7005;
        // clang-format on
    }
    void systemVariablesRemapByKind()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, snapshotWord);
        FlashImageWriter w = screenWriter(80, 60);
        startOnePage(w, PageLists{record, {}, {}});
        // Both candidate words get a value of their own, so the test sees which one was copied and
        // that the other was left alone.
        variableMemory.setWord(0x0205, 0x1234);
        variableMemory.setWord(0x7005, 0x5678);
        enterPageWidgets(0);
        // Number, icon and progress records read 0x7005 at 0x0205; the other three kinds keep the
        // address as it is.
        const int other = snapshotWord == 0x0205 ? 0x7005 : 0x0205;
        QCOMPARE(shadowMemory.word(uint32_t(snapshotWord)), variableMemory.word(uint32_t(snapshotWord)));
        QVERIFY(shadowMemory.word(uint32_t(other)) != variableMemory.word(uint32_t(other)));
    }

    void numberSnapshotFollowsSizeCode_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("firstByte");
        QTest::addColumn<int>("count");
        // Words are stored high byte first, so a one-byte number is the second byte of its word:
        // byte 0x61 for word 0x30.
        QTest::newRow("one byte: the low byte") << 0x00 << 1 << 1;
        QTest::newRow("two bytes") << 0x01 << 0 << 2;
        QTest::newRow("signed four") << 0x82 << 0 << 4;
        QTest::newRow("eight bytes") << 0x03 << 0 << 8;
        QTest::newRow("size code 5: nothing") << 0x05 << 0 << 0;
        // clang-format on
    }
    void numberSnapshotFollowsSizeCode()
    {
        QFETCH(int, dataType);
        QFETCH(int, firstByte);
        QFETCH(int, count);
        FlashImageWriter w = screenWriter(80, 60);
        startOnePage(w, PageLists{numberRecord(0x30, uint8_t(dataType)), {}, {}});
        // Word 0x30 starts at byte 0x60. The values 0xA0 to 0xAB are all nonzero, so a nonzero
        // shadow byte means copied; twelve bytes leave room to notice a copy longer than the
        // largest size of eight.
        for (uint32_t i = 0; i < 12; ++i) variableMemory.setByte(0x60 + i, uint8_t(0xA0 + i));
        enterPageWidgets(0);
        for (int i = 0; i < 12; ++i) {
            const bool copied = i >= firstByte && i < firstByte + count;
            QCOMPARE(shadowMemory.byte(uint32_t(0x60 + i)) != 0, copied);
        }
    }

    void labelSnapshotStopsAfterTheSecondZero()
    {
        FlashImageWriter w = screenWriter(80, 60);
        startOnePage(w, PageLists{labelRecord(0x40, 10), {}, {}});
        // The length is given because the text holds zeros, at which a plain C string would end.
        const QByteArray text("AB\0\0CD", 6);
        variableMemory.writeBytes(0x80, reinterpret_cast<const uint8_t *>(text.constData()), 6);
        // Marks where the two zeros belong: they must be copied over the 0x11, not merely skipped.
        shadowMemory.setByte(0x82, 0x11);
        shadowMemory.setByte(0x83, 0x11);
        enterPageWidgets(0);
        QCOMPARE(shadowMemory.byte(0x80), uint8_t('A'));
        QCOMPARE(shadowMemory.byte(0x81), uint8_t('B'));
        QCOMPARE(shadowMemory.byte(0x82), uint8_t(0));
        QCOMPARE(shadowMemory.byte(0x83), uint8_t(0));
        // The variable holds 'C' here, so a zero shows that the copy ended after the second zero
        // although the label allows 10 words, 20 bytes.
        QCOMPARE(shadowMemory.byte(0x84), uint8_t(0));
    }

    void onlyTheFirstEncoderIsSetUpAndIconsStartTwice()
    {
        FlashImageWriter w = screenWriter(80, 60);
        const QByteArray encoder = encoderTableRecord(QByteArray(10, '\x01'));
        const QByteArray icon = variableRecord(iconCode, 21, 0x50);
        const QByteArray list = icon + encoder + encoderTableRecord(QByteArray(4, '\x02')) + icon;
        startOnePage(w, PageLists{list, {}, {}});
        // The recording handlers do not change engine state by themselves. This action marks the
        // encoder as present, which keeps the second encoder record from being set up, and clears
        // iconPass after each icon.
        handlerAction = [](const HandlerCall &c) {
            if (c.name == QLatin1String("encoderSetup")) encoderPresent = 1;
            if (c.name == QLatin1String("setup icon")) iconPass = 0;
        };
        enterPageWidgets(0);
        const QVector<HandlerCall> encoders = callsNamed(QStringLiteral("encoderSetup"));
        QCOMPARE(encoders.size(), 1);
        // The argument is the record's offset in the list: the first encoder comes right behind
        // one icon.
        QCOMPARE(encoders[0].args, QVector<int>{icon.size()});
        const QVector<HandlerCall> icons = callsNamed(QStringLiteral("setup icon"));
        QCOMPARE(icons.size(), 4);
        // The order 0, 0, 1, 1 means that both icons are started in pass 0 before either is
        // started in pass 1. The action clears iconPass after every icon, so the last 1 also shows
        // that the walk sets it again for each.
        QCOMPARE(icons[0].iconPass, 0);
        QCOMPARE(icons[1].iconPass, 0);
        QCOMPARE(icons[2].iconPass, 1);
        QCOMPARE(icons[3].iconPass, 1);
    }

    void wavRecordRequestsItsMusic()
    {
        FlashImageWriter w = screenWriter(80, 60);
        QByteArray wav = displayRecord(wavCode, 7, 0x123);
        // The music number at offset 5 must reach both system variable 0x700A and the request.
        putField16(wav, 5, 3);
        startOnePage(w, PageLists{wav, {}, {}});
        enterPageWidgets(0);
        QCOMPARE(readSystemVariable(0x700A), uint16_t(3));
        const QVector<HandlerCall> music = callsNamed(QStringLiteral("requestMusic"));
        QCOMPARE(music.size(), 1);
        QCOMPARE(music[0].args, QVector<int>{3});
    }

    void videoSearchTakesTheLastSortedMatch()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Video")));
        // Sorted, the names are 0003a.mp4, 0004.mp4, b0003.avi, B0003X.MP4x. The digits 0003 may
        // stand anywhere in a name, and the last name that has them wins.
        for (const char *name : {"b0003.avi", "0003a.mp4", "0004.mp4", "B0003X.MP4x"}) {
            QFile f(dir.path() + QStringLiteral("/Video/") + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        FlashImageWriter w = screenWriter(80, 60);
        QByteArray video = displayRecord(videoCode, 49);
        // From offset 5 on: the number, left, top, right and bottom, then the loop byte. The edges
        // are inclusive, so the width is 49 - 10 + 1 = 40 and the height 39 - 20 + 1 = 20.
        putField16(video, 5, 3);
        putField16(video, 7, 10);
        putField16(video, 9, 20);
        putField16(video, 11, 49);
        putField16(video, 13, 39);
        putField8(video, 15, 4);
        startOnePage(w, PageLists{video, {}, {}});
        // The folder has to end in a slash, since "Video" is joined straight onto it, and has to
        // be set before the page is entered, which is when the search runs.
        engineState.imageFolder = dir.path() + QLatin1Char('/');
        enterPageWidgets(0);
        // Names sorted without regard to case: "b0003.avi" before "B0003X.MP4x".
        QCOMPARE(engineState.videoPath, dir.path() + QStringLiteral("/Video/B0003X.MP4x"));
        QCOMPARE(engineState.videoKey, QStringLiteral("0003"));
        QCOMPARE(int(engineState.videoRequest), 1);
        QCOMPARE(int(engineState.videoWidth), 40);
        QCOMPARE(int(engineState.videoHeight), 20);
        QCOMPARE(int(engineState.videoLoop), 4);
        QCOMPARE(variableMemory.word(0x7012), uint16_t(3));
        QCOMPARE(variableMemory.word(0x7013), uint16_t(10));
    }

    void videoChosenByTheHostKeepsItsSettings()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Video")));
        FlashImageWriter w = screenWriter(80, 60);
        QByteArray video = displayRecord(videoCode, 49);
        putField16(video, 5, 3);
        startOnePage(w, PageLists{video, {}, {}});
        EngineState &e = engineState;
        e.imageFolder = dir.path() + QLatin1Char('/');
        // With videoChanged set, the key and word 0x7012 are the host's and must survive page
        // entry, although the record asks for number 3.
        e.videoChanged = 1;
        e.videoKey = QStringLiteral("0009");
        variableMemory.setWord(0x7012, 9);
        enterPageWidgets(0);
        QCOMPARE(e.videoKey, QStringLiteral("0009"));
        QCOMPARE(variableMemory.word(0x7012), uint16_t(9));
        // No file of the host's number: nothing to play.
        QCOMPARE(int(e.videoRequest), 0);
        QCOMPARE(int(e.videoEnabled), 1);
        QCOMPARE(e.videoPath, dir.path() + QStringLiteral("/Video"));
        // With one, it plays, whatever the record's number.
        QFile f(dir.path() + QStringLiteral("/Video/0009_host.mp4"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Entering the page again searches the folder anew, so the file created in between is
        // found.
        enterPageWidgets(0);
        QCOMPARE(int(e.videoRequest), 1);
        QCOMPARE(e.videoPath, dir.path() + QStringLiteral("/Video/0009_host.mp4"));
    }

    void countersDuringAndAfterTheWalk()
    {
        FlashImageWriter w = screenWriter(80, 60);
        const QByteArray textroll = displayRecord(textrollCode, 33);
        startOnePage(
            w, PageLists{numberRecord(0x10, 1) + textroll + numberRecord(0x11, 1) + textroll + numberRecord(0x12, 1),
                         {},
                         {}});
        enterPageWidgets(0);
        const QVector<HandlerCall> numbers = callsNamed(QStringLiteral("setup number"));
        QCOMPARE(numbers.size(), 3);
        QCOMPARE(numbers[0].numberIndex, 0);
        QCOMPARE(numbers[2].numberIndex, 2);
        // A handler sees the count of the records before its own, so the second textroll finds 1.
        QCOMPARE(callsNamed(QStringLiteral("setup textroll"))[1].textrollCount, 1);
        // After the walk numberIndex is back at 0, while textrollCount keeps the total.
        QCOMPARE(int(numberIndex), 0);
        QCOMPARE(int(textrollCount), 2);
    }

    void longListsAreWalkedWhole()
    {
        FlashImageWriter w = screenWriter(80, 60);
        QByteArray list;
        for (int i = 0; i < 400; ++i) list += numberRecord(uint16_t(i), 1); // 16,000 bytes
        // Byte 4 gives the number of bytes that follow it: 5 + 3 = 8 are stepped over. A wrong
        // step would lose the number behind it.
        list += QByteArray::fromHex("6300ffff03aabbcc");                    // unknown code 99, stepped over
        list += numberRecord(0x999, 1);
        startOnePage(w, PageLists{list, {}, {}});
        enterPageWidgets(0);
        QCOMPARE(countCalls(QStringLiteral("setup number")), 401);
        // The record with the unknown code does not advance numberIndex: the last of the 401
        // numbers has index 400.
        QCOMPARE(callsNamed(QStringLiteral("setup number")).last().numberIndex, 400);
    }

    void renderedPagesDrawOnlyTheStaticKinds()
    {
        FlashImageWriter w = screenWriter(80, 60);
        const QByteArray list = labelRecord(0x10, 2) + variableRecord(gifCode, 60, 0x20)
                                + variableRecord(bitIconCode, 19, 0x30) + displayRecord(qrcodeCode, 14, 0x100)
                                + variableRecord(uitimerCode, 53, 0x40);
        startOnePage(w, PageLists{list, {}, {}});
        // A marker that differs from the variable; any snapshot of the label would overwrite it.
        shadowMemory.setWord(0x10, 0x7777);
        showPageDisplayWidgets(0);
        // The gif and the uitimer are left out, the rest come in list order.
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("setup label"), QStringLiteral("setup bitIcon"),
                                                  QStringLiteral("setup qrcode")}));
        QCOMPARE(int(callsNamed(QStringLiteral("setup qrcode"))[0].useBlock), 1);
        QCOMPARE(shadowMemory.word(0x10), uint16_t(0x7777)); // no snapshots
    }
};

QTEST_GUILESS_MAIN(TestDisplayList)
#include "tst_displaylist.moc"
