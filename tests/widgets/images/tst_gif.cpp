// The gif kind's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "catalog/propertylabels.h"
#include "exports/exportstate.h"
#include "exports/varcontrol.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/gifwriter.h"
#include "support/kindfixture.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/images/gif.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

using Fields = QMap<int, QString>;

namespace {

// Eight address and value pairs without a write, fields 18 to 33 of the line. It has to stand
// before newGifLine, which is built from it during the same initialisation from top to bottom.
const QString pairs16 = QString("0xFFFF,").repeated(16);
// The text gif_New must produce with init's rectangle and write address 5; newGif compares it
// whole. The two empty fields are gifName and dataFormat.
const QString newGifLine =
    "gif_0:0xFFFF,2,0x0005,2,10,20,100,80,10,100,0,5,,,Run,gif_0,11," + pairs16 + "Disable,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    // Fields without a name here are used by number: 6 is Y and 8 is H.
    ParameterAddr = 1,
    WriteAddr = 3,
    ByteLength = 4,
    X = 5,
    W = 7,
    StartCode = 9,
    StopCode = 10,
    PlayAtStart = 11,
    Interval = 12,
    GifName = 13,
    DataFormat = 14,
    DefaultStatus = 15,
    PlayOnce = 17,
    FirstPair = 18, // writeAddr k at 18 + 2k, its value at 19 + 2k
    Effects = 34,
    Link = 35,
    Lock = 36,
};

// The new gif's line with fields replaced.
QString lineWith(const QMap<int, QString> &fields)
{
    // The head up to the colon and the closing semicolon are cut off, so that what remains is a
    // plain comma list.
    QString body = newGifLine.mid(newGifLine.indexOf(':') + 1);
    body.chop(1);
    // split keeps empty parts. The empty gifName and dataFormat therefore hold their places and
    // the field numbers stay right.
    QStringList parts = body.split(',');
    // Keys are 1-based and must lie between 1 and 36, since the list is not extended for a larger
    // one.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) parts[it.key() - 1] = it.value();
    return "gif_0:" + parts.join(',') + ";";
}

// Writes the record of one line and returns its bytes. Like the curve's helper it also changes
// variableImage and compileErrorLog, and some tests call it just for that.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    return writtenRecord(gif_FlashRecord, line, count, 100);
}

// Reads a 16-bit value stored low byte first, as the record holds its words: 0A 00 gives 10.
uint16_t le16At(const QByteArray &bytes, int offset)
{
    return getLE16(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

// The row whose label is text; -1 when none.
int rowLabelled(const QString &text)
{
    // The first match wins, which matters for labels that repeat, such as the value rows of the
    // pairs.
    for (int row = 0; row < paraModel->rowCount(); ++row)
        if (paraModel->item(row, 0)->text() == text) return row;
    return -1;
}

// A GIF of one w x h frame in the project's Gif folder.
void writeGif(const QString &name, int w, int h)
{
    QImage frame(w, h, QImage::Format_ARGB32);
    frame.fill(qRgb(200, 40, 40));
    // The folder need not exist yet; mkpath also succeeds when it does.
    QDir().mkpath(projectDir + "Gif");
    QFile file(projectDir + "Gif/" + name);
    // On failure this returns from the helper alone, and the test that called it runs on without
    // the file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when file goes out of scope. A test can read it as soon
    // as the helper returns.
    file.write(makeGif89a({frame}));
}

} // namespace

// Follows a gif through its forms: the config line is read into a GifRecord, which goes to the
// parameter table, the label on the canvas, the 60 flash bytes and the export lists. Much of it
// concerns the start, stop and play-once codes, which the reader makes distinct and the start
// value of the control variable is chosen from. The tests work on shared globals such as
// gifEditRecord, gifWidgets, paraModel and variableImage, and set the chip, rotation or image size
// where a rule depends on them. init rebuilds the fixture for each data row.
class TestGif : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // The old fixture has to be gone before the new one is built; the assignment alone would
        // do it the other way round.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(10, 20, 100, 80);
        // The next gif takes this address, which is why newGifLine has 0x0005 as its write
        // address.
        nextWriteAddress = 5;
        gifEditRecord = GifRecord();
        // The chip decides whether the table has an effects row. Index 0 has it, and the row
        // numbers used in most tests count on that.
        icTypeIndex = 0;
        variableControlListNumber = 1;
    }
    void cleanup()
    {
        icTypeIndex = 0;
        fixture.reset();
    }

    // --- New -------------------------------------------------------------------

    void newGif()
    {
        QCOMPARE(gif_New(fixture->canvas()), 1);
        QCOMPARE(gif_ToCfgLine(gifEditRecord), newGifLine);
        // A new gif takes one word address for its control variable, so the counter goes from 5 to
        // 6.
        QCOMPARE(nextWriteAddress, 6u);
        // The play-once code of a new gif is the start code plus one, 10 + 1.
        QCOMPARE(gif_FromCfgLine(newGifLine).playOnceCode, 11);
    }

    void thirtyThirdRefused()
    {
        // Fills slots 0 to 31. After that gif_FreeSlot gives -1 and gif_New returns 0.
        for (int i = 0; i < gifCapacity; ++i) QCOMPARE(gif_New(fixture->canvas()), 1);
        QCOMPARE(gifEditRecord.objectName, QString("gif_31"));
        QCOMPARE(gif_FreeSlot(), -1);
        QCOMPARE(gif_New(fixture->canvas()), 0);
        // The refused call must leave the edit record on the last gif made and must not use up an
        // address.
        QCOMPARE(gifEditRecord.objectName, QString("gif_31"));
        QCOMPARE(nextWriteAddress, uint32_t(5 + gifCapacity));
    }

    // --- Reader ----------------------------------------------------------------

    void reader_data()
    {
        QTest::addColumn<QString>("line");
        // The key is the field's name in the gif's field table, units included, as in
        // interval(10ms).
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // clang-format off
        QTest::newRow("parameterAddr without x") << lineWith({{ParameterAddr, "FFFF"}}) << "parameterAddr" << "0";
        // An empty address reads as 0xFFFF, none, whereas the text without an x in the row above
        // gives 0.
        QTest::newRow("empty parameterAddr") << lineWith({{ParameterAddr, ""}}) << "parameterAddr" << "65535";
        // 65535 cannot be used as a code. The start is lowered to 65534, while stop and play once
        // go round to 0.
        QTest::newRow("start 65535") << lineWith({{StartCode, "65535"}}) << "startCode" << "65534";
        // A stop code equal to the start moves on by one, 40 to 41.
        QTest::newRow("stop equal to start") << lineWith({{StartCode, "40"}, {StopCode, "40"}}) << "stopCode" << "41";
        QTest::newRow("stop 65535") << lineWith({{StopCode, "65535"}}) << "stopCode" << "0";
        QTest::newRow("start and stop 65535") << lineWith({{StartCode, "65535"}, {StopCode, "65535"}}) << "stopCode" << "0";
        // An empty play-once code is derived: start 10 + 1 = 11. In the next row 11 is already the
        // stop, so it becomes 12.
        QTest::newRow("empty playOnce") << lineWith({{PlayOnce, ""}}) << "playOnceCode" << "11";
        QTest::newRow("empty playOnce past stop") << lineWith({{StopCode, "11"}, {PlayOnce, ""}}) << "playOnceCode" << "12";
        // 65534 + 1 would be 65535, which is no valid code, so the result is one past the stop
        // instead: 7 + 1 = 8.
        QTest::newRow("empty playOnce at 65535") << lineWith({{StartCode, "65534"}, {StopCode, "7"}, {PlayOnce, ""}}) << "playOnceCode" << "8";
        // A given play-once code that meets the start or the stop moves up until it is free. From
        // 10 with start 10 and stop 11 it passes 11 and ends at 12.
        QTest::newRow("playOnce on stop") << lineWith({{PlayOnce, "100"}}) << "playOnceCode" << "101";
        QTest::newRow("playOnce on start") << lineWith({{PlayOnce, "10"}}) << "playOnceCode" << "11";
        QTest::newRow("playOnce on start, then stop") << lineWith({{StopCode, "11"}, {PlayOnce, "10"}}) << "playOnceCode" << "12";
        QTest::newRow("playOnce 65535") << lineWith({{PlayOnce, "65535"}}) << "playOnceCode" << "0";
        // The interval is kept in one byte, 300 - 256 = 44.
        QTest::newRow("interval's low byte") << lineWith({{Interval, "300"}}) << "interval(10ms)" << "44";
        QTest::newRow("X without its sign") << lineWith({{X, "-12"}}) << "X" << "12";
        // The status words are matched exactly. Anything unknown, here because of its case,
        // becomes Disappear.
        QTest::newRow("status in lower case") << lineWith({{DefaultStatus, "run"}}) << "defaultStatus" << "Disappear";
        QTest::newRow("status RunOnce") << lineWith({{DefaultStatus, "RunOnce"}}) << "defaultStatus" << "RunOnce";
        QTest::newRow("effects in lower case") << lineWith({{Effects, "enable"}}) << "effects" << "Disable";
        // The name may contain a semicolon, so the reader must not stop there; the comma is what
        // ends this field.
        QTest::newRow("gifName ends at a comma only") << "gif_0:0xFFFF,2,0x0005,2,1,2,3,4,10,100,0,5,a;b.gif,RGB565;" << "gifName" << "a;b.gif";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const GifRecord r = gif_FromCfgLine(line);
        // The temporary byte array from toLatin1 lives until the whole expression is done, so the
        // pointer passed as key is valid during the call.
        QCOMPARE(kit::fieldText(gifKit.table, r, key.toLatin1().constData()), value);
    }

    // Read, write, read again gives the same line: the three codes settle in
    // one read, each distinct from the others, and stay put.
    void codesSettleInOneRead_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("playOnce");
        // The expected values are those after one read. The second and third passes in the test
        // must not move them again.
        QTest::addColumn<QList<int>>("codes"); // start, stop, play once after the first read
        // Play once 0 meets the stop 0 and moves to 1, which is the start, and so ends at 2.
        // Checking the stop just once would leave it on the start code.
        QTest::newRow("play once on stop, past it the start") << "1"
                                                              << "0"
                                                              << "0" << QList<int>{1, 0, 2};
        // The stop 65535 turns into 0 first and is compared with the start afterwards, which
        // pushes it to 1.
        QTest::newRow("stop 65535 onto start 0") << "0"
                                                 << "65535"
                                                 << "5" << QList<int>{0, 1, 5};
        // 65535 becomes 0, the same as the stop, and moves to 1.
        QTest::newRow("play once 65535 onto stop 0") << "7"
                                                     << "0"
                                                     << "65535" << QList<int>{7, 0, 1};
        // 65533 + 1 is the stop, and the value after it is 65535. That one is skipped, so play
        // once becomes 0.
        QTest::newRow("empty past 65535 onto start") << "65533"
                                                     << "65534"
                                                     << "" << QList<int>{65533, 65534, 0};
        QTest::newRow("as the reader gives them") << "10"
                                                  << "100"
                                                  << "100" << QList<int>{10, 100, 101};
    }
    void codesSettleInOneRead()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, playOnce);
        QFETCH(QList<int>, codes);
        const GifRecord first = gif_FromCfgLine(lineWith({{StartCode, start}, {StopCode, stop}, {PlayOnce, playOnce}}));
        QCOMPARE(QList<int>({first.startCode, first.stopCode, first.playOnceCode}), codes);
        const QString written = gif_ToCfgLine(first);
        // The first written line already holds settled codes, so reading it again must change
        // nothing. Otherwise opening and saving a project would shift the codes a little each
        // time.
        const QString again = gif_ToCfgLine(gif_FromCfgLine(written));
        QCOMPARE(again, written);
        QCOMPARE(gif_ToCfgLine(gif_FromCfgLine(again)), written);
    }

    void pairingLinkAndLock_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("lock");
        // A link above 0x7FFF is held at 0x7FFF.
        QTest::newRow("above 0x7FFF") << lineWith({{Link, "0x9000"}}) << 0x7FFF << 1;
        // Without an x the link reads as 0xFFFF, no link; parameterAddr treats the same mistake as
        // 0.
        QTest::newRow("without x") << lineWith({{Link, "12"}}) << 0xFFFF << 1;
        QTest::newRow("locked") << lineWith({{Link, "0x0003"}, {Lock, "2"}}) << 3 << 2;
        // Cuts the line right after the effects field, so link and lock are absent and have to
        // take their defaults.
        const QString upToEffects = newGifLine.left(newGifLine.indexOf("Disable")) + "Enable;";
        QTest::newRow("ends after effects") << upToEffects << 0xFFFF << 1;
    }
    void pairingLinkAndLock()
    {
        QFETCH(QString, line);
        QFETCH(int, link);
        QFETCH(int, lock);
        const GifRecord r = gif_FromCfgLine(line);
        QCOMPARE(int(r.pairingLink), link);
        QCOMPARE(int(r.lock), lock);
        // Writing a short or corrected line gives a complete one, and that must read back to the
        // same text.
        QCOMPARE(gif_ToCfgLine(gif_FromCfgLine(gif_ToCfgLine(r))), gif_ToCfgLine(r));
    }

    void pairsRead()
    {
        // FirstPair + 6 is field 24, the address at index 3, and the field after it is its value.
        // Index 2 is checked as well, to show that the neighbouring pair stays empty.
        const GifRecord r = gif_FromCfgLine(lineWith({{FirstPair + 6, "0x7001"}, {FirstPair + 7, "0x0020"}}));
        QCOMPARE(r.writeAddr[3], uint16_t(0x7001));
        QCOMPARE(r.writeAddr_value[3], uint16_t(0x0020));
        QCOMPARE(r.writeAddr[2], uint16_t(0xFFFF));
        // Empty pair fields count as 0xFFFF, the mark of an unused pair, and not as address 0.
        const GifRecord empty = gif_FromCfgLine(lineWith({{FirstPair, ""}, {FirstPair + 1, ""}}));
        QCOMPARE(empty.writeAddr[0], uint16_t(0xFFFF));
        QCOMPARE(empty.writeAddr_value[0], uint16_t(0xFFFF));
    }

    // --- Flash record ------------------------------------------------------------

    void recordBytes()
    {
        // Nearly every field gets a value of its own, so that two fields swapped in the record
        // would show in the bytes.
        const QString line = lineWith({{ParameterAddr, "0x0100"},
                                       {WriteAddr, "0x0040"},
                                       {X, "12"},
                                       {6, "34"},
                                       {W, "56"},
                                       {8, "78"},
                                       {PlayAtStart, "1"},
                                       {Interval, "7"},
                                       {GifName, "0007_x.gif"},
                                       {DataFormat, "aRGB4444"},
                                       {FirstPair, "0x7001"},
                                       {FirstPair + 1, "0x0020"},
                                       {Link, "0x0002"}});
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        QCOMPARE(count, 60);
        QCOMPARE(record.size(), 60);
        // Words are stored low byte first. W and H are written as a size, 56 and 78, where the
        // curve's record has a far corner. The 0700 after them is the number at the front of
        // 0007_x.gif. Byte 4, 0x37 = 55, equals the number of bytes that follow it.
        const QByteArray head = QByteArray::fromHex("0500"
                                                    "0001"
                                                    "37"
                                                    "4000"
                                                    "0c00"
                                                    "2200"
                                                    "3800"
                                                    "4e00"
                                                    "0700"
                                                    "01"
                                                    "07"
                                                    "0a00"
                                                    "6400"
                                                    "02"
                                                    "0b00"
                                                    "0170"
                                                    "2000");
        QCOMPARE(record.left(head.size()).toHex(), head.toHex());
        // The seven unused pairs, four bytes each, are written as 0xFF and not left out, which
        // keeps the link at the fixed offset 58.
        QCOMPARE(record.mid(head.size(), 28), QByteArray(28, char(0xFF)));
        QCOMPARE(le16At(record, 58), uint16_t(2));
        // The block: the length byte and record bytes 5..57.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(0x37));
        // The block starts at word 0x100, byte 0x200, and carries 53 record bytes after its length
        // byte.
        QCOMPARE(variableImage.mid(0x201, 53), record.mid(5, 53));
        // The link at record bytes 58 and 59 is not part of the block, although the length byte
        // counts it. Had it been copied, its low byte 2 would stand here.
        QCOMPARE(uint8_t(variableImage.at(0x200 + 54)), uint8_t(0));
        // The control variable at the write address starts with the start code, as the default
        // status is Run.
        QCOMPARE(variableImageWord(0x40), uint16_t(10));
        QVERIFY(compileErrorLog.isEmpty());
    }

    void recordFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("effects Enable") << lineWith({{Effects, "Enable"}}) << 4 << 0xB7;
        // Effects are bit 7 of the length byte: 0x37 without them, 0xB7 with them.
        QTest::newRow("effects Disable") << lineWith({}) << 4 << 0x37;
        QTest::newRow("numbered GIF") << lineWith({{GifName, "0007_x.gif"}}) << 15 << 7;
        // A file name that does not begin with a number has no GIF number, and the record gets
        // 0xFFFF.
        QTest::newRow("GIF without a number") << lineWith({{GifName, "logo.gif"}}) << 15 << 0xFFFF;
        // An unknown format name and an empty one both give 32.
        QTest::newRow("format fallback") << lineWith({{DataFormat, "unknown"}}) << 23 << 32;
        QTest::newRow("empty format") << lineWith({}) << 23 << 32;
        QTest::newRow("format jpg") << lineWith({{DataFormat, "jpg"}}) << 23 << 7;
        // clang-format on
    }
    void recordFields()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(int, value);
        const QByteArray record = recordOf(line);
        // Offsets 4 and 23 are single bytes. Reading a word there would mix in the byte that
        // follows.
        const int got = offset == 4 || offset == 23 ? uint8_t(record.at(offset)) : le16At(record, offset);
        QCOMPARE(got, value);
    }

    // The rectangle is the rotated one, its size too.
    void rotatedRectangle()
    {
        // The new x is the panel width less Y and H, the new y is the old X, and width and height
        // change places. This record stores the size itself, so the exchange has to reach bytes 11
        // to 14.
        screenRotation = 1;
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        const QByteArray record = recordOf(lineWith({{X, "10"}, {6, "20"}, {W, "100"}, {8, "80"}}));
        QCOMPARE(le16At(record, 7), uint16_t(480 - 20 - 80));
        QCOMPARE(le16At(record, 9), uint16_t(10));
        QCOMPARE(le16At(record, 11), uint16_t(80));
        QCOMPARE(le16At(record, 13), uint16_t(100));
    }

    void startValue_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("playOnce");
        QTest::addColumn<int>("value");
        // Run, Stop and RunOnce start the variable at the start, stop and play-once code.
        QTest::newRow("Run") << "Run" << 10 << 100 << "11" << 10;
        QTest::newRow("Stop") << "Stop" << 10 << 100 << "11" << 100;
        QTest::newRow("RunOnce") << "RunOnce" << 10 << 100 << "30" << 30;
        // Disappear needs a value that is none of the three codes. The search begins at their
        // middle, (10 + 100) / 2 = 55, which is free here.
        QTest::newRow("Disappear") << "Disappear" << 10 << 100 << "11" << 55;
        // An unknown word is read as Disappear and gives the same value.
        QTest::newRow("another word") << "hide" << 10 << 100 << "11" << 55;
        // 20 and 21 give 20, the start code; 21 is the stop, 22 the play-once code.
        QTest::newRow("Disappear past the codes") << "Disappear" << 20 << 21 << "" << 23;
        // The middle of 65534 and 65533 is 65533, the stop; the next value is the start, and after
        // 65535 the search goes round to 0. Play once is 7 and does not interfere.
        QTest::newRow("Disappear past 0xFFFF") << "Disappear" << 65534 << 65533 << "7" << 0;
    }
    void startValue()
    {
        QFETCH(QString, status);
        QFETCH(int, start);
        QFETCH(int, stop);
        QFETCH(QString, playOnce);
        QFETCH(int, value);
        // The record itself is not needed here. Writing it puts the start value into the variable
        // image at the line's address, 0x0005.
        recordOf(lineWith({{DefaultStatus, status},
                           {StartCode, QString::number(start)},
                           {StopCode, QString::number(stop)},
                           {PlayOnce, playOnce}}));
        QCOMPARE(int(variableImageWord(5)), value);
        // The image holds words high byte first, unlike the record: 55 is stored at bytes 10 and
        // 11 as 00 37. Both the helper and the raw bytes are checked, so that an error in the
        // helper cannot hide a swapped order.
        const QByteArray expected = QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(4, '0'));
        QCOMPARE(variableImage.mid(10, 2).toHex(), expected.toHex());
    }

    void limits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("modbus");
        QTest::addColumn<QString>("log");
        const QString noStart = "gif_0: write address is more than Max value\n";
        const QString noBlock = "gif_0: Gif parameterAddr + datas are more than Max value\n";
        // 0xFFFF leaves the control variable without a place for its start value, and that is
        // reported.
        QTest::newRow("WriteAddr 0xFFFF") << lineWith({{WriteAddr, "0xFFFF"}}) << false << noStart;
        // The block's last byte at 2 x 0x7FE5 + 53 = 65535 still fits.
        QTest::newRow("block to the end") << lineWith({{ParameterAddr, "0x7FE5"}}) << false << "";
        // One word further the last byte would be 2 x 0x7FE6 + 53 = 65537, past the image's end at
        // 65535.
        QTest::newRow("block past the end") << lineWith({{ParameterAddr, "0x7FE6"}}) << false << noBlock;
        // With 49152 bytes the limit moves down: 2 x 0x5FE6 + 53 = 49153 is too far, while 0x5FE5
        // ends exactly on the last byte, 49151.
        QTest::newRow("block past the Modbus image") << lineWith({{ParameterAddr, "0x5FE6"}}) << true << noBlock;
        QTest::newRow("block below the Modbus image") << lineWith({{ParameterAddr, "0x5FE5"}}) << true << "";
    }
    void limits()
    {
        QFETCH(QString, line);
        QFETCH(bool, modbus);
        QFETCH(QString, log);
        // The size has to be set before the record is written, since the block is checked against
        // it.
        variableImageSize = modbus ? 49152 : 65536;
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        // A refused write changes the log and the image but not the record, which keeps its 60
        // bytes so that what follows stays aligned.
        QCOMPARE(count, 60);
        QCOMPARE(record.size(), 60);
        QCOMPARE(compileErrorLog, log);
    }

    // --- Parameter table ---------------------------------------------------------

    void tableRows_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstPair");
        // The sixteen pair rows come last, 16 to 31. Chips 6, 7 and 8 have no effects row, which
        // moves the pairs up to start at 15 and leaves 31 rows.
        QTest::newRow("with effects") << 0 << 32 << 16;
        QTest::newRow("VX-510A") << 6 << 31 << 15;
        QTest::newRow("VX-510B(MCU)") << 7 << 31 << 15;
        QTest::newRow("VX-510B(RGB)") << 8 << 31 << 15;
        QTest::newRow("chip 9") << 9 << 32 << 16;
    }
    void tableRows()
    {
        QFETCH(int, chip);
        QFETCH(int, rows);
        QFETCH(int, firstPair);
        // Set before the table is filled, because both the rows and the editors offered for them
        // depend on the chip.
        icTypeIndex = chip;
        gifEditRecord = gif_FromCfgLine(lineWith({{Effects, "Enable"}, {PlayAtStart, "2"}, {FirstPair, "0x0030"}}));
        gif_FillParaTable(gifEditRecord);
        QCOMPARE(paraModel->rowCount(), rows);
        // The playAtStart of 2 is shown as Enable, and the read-back below stores it as 1. The
        // table knows just on and off.
        QCOMPARE(paraCell(10), QString("Enable"));
        QCOMPARE(paraModel->item(firstPair, 0)->text(), QString("writeAddr0"));
        QCOMPARE(paraCell(firstPair), QString("0x0030"));
        QCOMPARE(paraModel->item(firstPair + 1, 0)->text(), QString("    _value"));
        // Address k stands two rows per pair after the first one: 7 x 2 = 14.
        QCOMPARE(paraModel->item(firstPair + 14, 0)->text(), QString("writeAddr7"));
        QCOMPARE(rowLabelled("effects") >= 0, firstPair == 16);
        // Row 15 is effects on chips that have it and writeAddr0 on the others. The editor lookup
        // has to follow the chip too, or the address row would get an Enable/Disable menu.
        const CellEditorSpec *row15 = gifKind.functions->cellEditor(15);
        if (firstPair == 16) QVERIFY(row15 && row15->menu == OptionMenu::EnableDisable);
        else QVERIFY(!row15);
        // The read-back finds its rows by key: without the effects row the
        // pairs stay, and effects read "Disable".
        gif_FromParaTable(fixture->model());
        QCOMPARE(gifEditRecord.writeAddr[0], uint16_t(0x0030));
        // The record had Enable before the table was filled. Without a row the old value is not
        // kept.
        QCOMPARE(gifEditRecord.effects, QString(firstPair == 16 ? "Enable" : "Disable"));
        QCOMPARE(gifEditRecord.playAtStart, uint8_t(1));
    }

    void cellEditors()
    {
        gifEditRecord = gif_FromCfgLine(newGifLine);
        const KindFunctions &f = *gifKind.functions;
        QVERIFY(f.cellEditor(10) && f.cellEditor(10)->menu == OptionMenu::EnableDisable);
        // Row 11 is the interval, a plain number without a menu.
        QVERIFY(!f.cellEditor(11));
        const CellEditorSpec *file = f.cellEditor(12);
        QVERIFY(file && file->editor == CellEditor::NumberedImage);
        QCOMPARE(QString(file->folder), QString("Gif"));
        QCOMPARE(QString(file->filter), QString("file(*.gif)"));
        QCOMPARE(QString(file->title), QString("Select a picture"));
        QVERIFY(f.cellEditor(13) && f.cellEditor(13)->editor == CellEditor::ImageFormat);
        QVERIFY(f.cellEditor(14) && f.cellEditor(14)->menu == OptionMenu::GifStatus);
        // 16 and 31 are the first and last pair rows with the effects row present. Addresses and
        // values there are typed by hand.
        for (int row : {0, 1, 2, 3, 7, 8, 9, 16, 31}) QVERIFY2(!f.cellEditor(row), qPrintable(QString::number(row)));
    }

    // Whatever the table says, byteLength is 2 and the link none after an edit.
    void readBack()
    {
        // Both values differ from what the edit must leave behind, so the test would notice if the
        // read-back just kept them.
        gifEditRecord = gif_FromCfgLine(lineWith({{ByteLength, "4"}, {Link, "0x0003"}}));
        gif_FillParaTable(gifEditRecord);
        // Table rows do not follow the order of the line: playOnceCode in row 7 stands before
        // startCode and stopCode.
        setParaCell(8, "20");   // startCode
        setParaCell(9, "20");   // stopCode
        setParaCell(7, "");     // playOnceCode
        setParaCell(11, "300"); // interval
        setParaCell(14, "run"); // defaultStatus
        // Row 10 is playAtStart. Lower case enable is not recognised and counts as off.
        setParaCell(10, "enable");
        gif_FromParaTable(fixture->model());
        const GifRecord &r = gifEditRecord;
        QCOMPARE(r.byteLength, uint16_t(2));
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        // The table goes through the same rules for codes as the line: the stop 20 equals the
        // start and becomes 21, and the empty play once, 20 + 1, meets that stop and becomes 22.
        QCOMPARE(r.stopCode, uint16_t(21));
        QCOMPARE(r.playOnceCode, 22);
        QCOMPARE(r.interval, uint8_t(44));
        QCOMPARE(r.defaultStatus, QString("Disappear"));
        QCOMPARE(r.playAtStart, uint8_t(0));
        // The edited record written as a line shows the corrected values in their fields, from
        // byteLength to playOnceCode.
        QVERIFY(gif_ToCfgLine(r).contains(",2,10,20,100,80,20,21,0,44,,,Disappear,gif_0,22,"));
    }

    // --- First frame ---------------------------------------------------------------

    void firstFrame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("in the folder") << "0001_a.gif" << QSize(120, 90);
        // The file is found without regard to the case of its name, also where the file system
        // tells cases apart.
        QTest::newRow("case of the name") << "0001_A.GIF" << QSize(120, 90);
        QTest::newRow("missing") << "0002_b.gif" << QSize(0, 0);
        // The path leads to the very same file, but a name with a folder in it is not followed.
        QTest::newRow("outside the folder") << "../Gif/0001_a.gif" << QSize(0, 0);
        QTest::newRow("empty name") << "" << QSize(0, 0);
        // The content decides and not the suffix: the test stores a PNG under this name.
        QTest::newRow("not a GIF") << "0003_c.gif" << QSize(0, 0);
    }
    void firstFrame()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        writeGif("0001_a.gif", 120, 90);
        QFile png(projectDir + "Gif/0003_c.gif");
        QVERIFY(png.open(QIODevice::WriteOnly));
        QImage(8, 8, QImage::Format_RGB32).save(&png, "PNG");
        // Closing flushes the picture to disk. Without it the reader might see an empty file and
        // the case would pass for the wrong reason.
        png.close();
        GifRecord r;
        r.gifName = name;
        // A null picture has the size 0 x 0, so a missing, refused or undecodable file is compared
        // like the others.
        QCOMPARE(gif_FirstFrame(r).size(), size);
    }

    void restoreShowsTheFirstFrame()
    {
        writeGif("0001_a.gif", 120, 90);
        QCOMPARE(gif_Restore(lineWith({{GifName, "0001_a.gif"}}), fixture->canvas()), QString());
        // The label takes the size of the frame, 120 x 90, and not the 100 x 80 of the line.
        QCOMPARE(gifWidgets[0]->size(), QSize(120, 90));
        QVERIFY(!gifWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
        // A missing GIF: the record's size and the widget's name.
        QCOMPARE(gif_Restore(QString(newGifLine).replace("gif_0", "gif_1"), fixture->canvas()), QString());
        QCOMPARE(gifWidgets[1]->size(), QSize(100, 80));
        QCOMPARE(gifWidgets[1]->text(), QString("gif_1"));
        // The slot number is checked before the fields, so an empty line body is enough to get the
        // message.
        QCOMPARE(gif_Restore("gif_32:;", fixture->canvas()), QString("Error gif index:32"));
    }

    // --- Exports -------------------------------------------------------------------

    void writeList_data()
    {
        // The alias Fields is needed for QFETCH below: the comma in QMap<int, QString> would split
        // the macro's arguments.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("pair");
        // Gives the field number of writeAddr k; its value is the field after it. For k = 3 that
        // is 18 + 6 = 24.
        const auto at = [](int k) { return FirstPair + 2 * k; };
        // Without writes the list is empty and the exported pair is the unused one, 0xFFFF twice.
        QTest::newRow("none") << Fields{} << QStringList{} << "0xFFFF,0xFFFF";
        // A single write is exported as its own pair and needs no table row. List entries carry
        // their comma, ready to be joined.
        QTest::newRow("one at index 0") << Fields{{at(0), "0x0010"}, {at(0) + 1, "0x0001"}}
                                        << QStringList{"0x0010,", "0x0001,"} << "0x0010,0x0001";
        // The write set at index 3 is exported, not index 0's empty pair.
        QTest::newRow("one at index 3") << Fields{{at(3), "0x0020"}, {at(3) + 1, "0x0002"}}
                                        << QStringList{"0x0020,", "0x0002,"} << "0x0020,0x0002";
        // Two or more writes do not fit one pair. The line then names address 0x7014 and, as
        // value, the number of the table row that holds them, here the 3 set in the test.
        QTest::newRow("at 0 and 5") << Fields{{at(0), "0x0010"},
                                              {at(0) + 1, "0x0001"},
                                              {at(5), "0x7001"},
                                              {at(5) + 1, "0x0030"}}
                                    << QStringList{"0x0010,", "0x0001,", "0x7001,", "0x0030,"} << "0x7014,0x0003";
    }
    void writeList()
    {
        QFETCH(Fields, fields);
        QFETCH(QStringList, list);
        QFETCH(QString, pair);
        // Any number but init's 1 will do; it shows that the value in the pair comes from this
        // counter.
        variableControlListNumber = 3;
        const GifRecord r = gif_FromCfgLine(lineWith(fields));
        QCOMPARE(gif_WriteAddrList(r), list);
        // The eight pairs and the effects field, 18 to 34, give way to 200 and a single pair. Link
        // and lock close the line as before.
        QCOMPARE(gif_VarControlLine(r),
                 "gif_0:0xFFFF,2,0x0005,2,10,20,100,80,10,100,0,5,,,Run,gif_0,11,200," + pair + ",0xFFFF,1;");
        // The entry in the function table reads the line itself and must give the same text. That
        // also shows that making the line does not advance the counter.
        QCOMPARE(gifKind.functions->varControlLine(lineWith(fields)), gif_VarControlLine(r));
    }

    // The conversion moves two writes or more into the page's table under the
    // number the row names.
    void variableControlConversion()
    {
        const auto at = [](int k) { return FirstPair + 2 * k; };
        const QString two =
            lineWith({{at(0), "0x0010"}, {at(0) + 1, "0x0001"}, {at(5), "0x7001"}, {at(5) + 1, "0x0030"}});
        // Both the head and the name field change to gif_1, as the replacement covers every
        // occurrence in the line.
        const QString one = QString(lineWith({{at(3), "0x0020"}, {at(3) + 1, "0x0002"}})).replace("gif_0", "gif_1");
        // The gif with one write stands first on purpose: it must not use up a row number.
        const VariableControlPage page = convertVariableControlPage({"Page:Page0000;", one, two, two});
        // The two equal gifs get rows 1 and 2. Equal lists are not merged, so each line keeps a
        // number of its own.
        QCOMPARE(page.table, QStringList({"1,8,0x0010,0x0001,0x7001,0x0030", "2,8,0x0010,0x0001,0x7001,0x0030"}));
        QVERIFY(page.lines.at(1).contains(",200,0x0020,0x0002,0xFFFF,1;"));
        QVERIFY(page.lines.at(2).contains(",200,0x7014,0x0001,0xFFFF,1;"));
        QVERIFY(page.lines.at(3).contains(",200,0x7014,0x0002,0xFFFF,1;"));
    }

    // One frame: the start value the image gives the control variable.
    void serialCommandRow()
    {
        const SerialCommandCalls calls =
            gifKind.functions->serialCommandRows(1, lineWith({{WriteAddr, "0x0040"}, {DefaultStatus, "Disappear"}}));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].addr, QString("0040"));
        // The value is decimal and follows the rule for Disappear, (10 + 100) / 2 = 55, while the
        // address is hexadecimal without its 0x.
        QCOMPARE(calls[0].value, QString("55"));
        QCOMPARE(calls[0].typeIndex, 1);
        QCOMPARE(calls[0].widgetName, QString("gif_0"));
    }

    void variableRowAndSpans()
    {
        const QString line = lineWith({{ParameterAddr, "0x0100"}, {WriteAddr, "0x0040"}, {ByteLength, "4"}});
        QStringList display, touch;
        gifKind.functions->variableListRows(2, line, display, touch);
        // After the names come the write address with its byteLength and the parameter address
        // with 53, the block's bytes without the length byte.
        QCOMPARE(display, QStringList{"2,gif_0,gif_0,0x0040,4,0x0100,53\n"});
        QVERIFY(touch.isEmpty());
        const AddressSpans spans = gifKind.functions->addressSpans(line);
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans[0].address, uint16_t(0x0100));
        // 1 + 53 = 54 bytes make 27 words.
        QCOMPARE(spans[0].words, 27u);
        QCOMPARE(spans[1].address, uint16_t(0x0040));
        // The span of the control variable is byteLength taken as words, 4 here.
        QCOMPARE(spans[1].words, 4u);
        HeaderDefine define;
        QVERIFY(gifKind.functions->headerDefine(line, &define));
        // The define carries the write address, which a program uses to control the gif, and not
        // the address of the parameter block.
        QCOMPARE(define.address, uint16_t(0x0040));
    }
};

// As for the curve, the generated main supplies the application object for the widgets, and the
// moc output has to be included after the class.
QTEST_MAIN(TestGif)
#include "tst_gif.moc"
