/*
 * Follows an icon from its page line through the record, the parameter table and the canvas label
 * to the bytes written for the flash and vice page. Cases mostly vary one base line with lineWith
 * or rangeLine, then call the icon functions directly or through the table that kindByPrefix
 * finds. Those functions share globals: iconEditRecord is the record being edited, paraModel its
 * table, iconWidgets the labels by slot, and variableImage the memory that start values and
 * parameter blocks go to. init resets them before each case. A table case sets iconEditRecord,
 * fills the table, changes cells and only then reads it back, because the read-back compares with
 * and carries over values of that record.
 */
#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/paracells.h"
#include "support/pngfixture.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Eighteen fields, counted from 1 in the helpers below: 1 parameterAddr, 3 writeAddr, 5 to 8 the
// rectangle, 9 and 10 the pictures, 12 the start value, 13 and 14 min and max, 15 name, 16
// overlap, 17 pairing link, 18 lock. Table rows count from 0, so rows 2 to 13 show fields 3 to 14,
// while name is row 0 and overlap row 14.
const QString newIconLine = "icon_3:0xFFFF,2,0x0010,2,40,60,50,30,,,,,0,0,icon_3,Disable,0xFFFF,1;";

// The new icon's line with fields (1-based line order) replaced.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "icon_3")
{
    // Cuts off the head and the closing semicolon, so that the split gives exactly the fields and
    // key 1 lands on parts[0]. Keys must stay within 1 to 18, as nothing checks them. A value with
    // a comma would shift the fields after it.
    QString body = newIconLine.mid(newIconLine.indexOf(':') + 1);
    body.chop(1);
    QStringList parts = body.split(',');
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) parts[it.key() - 1] = it.value();
    return head + ":" + parts.join(',') + ";";
}

// The range of the initial-value examples: pictures 3..9 for the values 10..16.
QString rangeLine(const QString &defaultDisplayID, const QMap<int, QString> &more = {})
{
    // The span fits the pictures: 10 + (9 - 3) = 16. Entries of more are put in last, so they
    // replace these defaults.
    QMap<int, QString> fields{{9, "0003_a.png"}, {10, "0009_b.png"}, {12, defaultDisplayID}, {13, "10"}, {14, "16"}};
    for (auto it = more.constBegin(); it != more.constEnd(); ++it) fields[it.key()] = it.value();
    return lineWith(fields);
}

// Returns the record bytes, with the writer's return value in count. The call also writes the
// start value and the parameter block into variableImage and messages into compileErrorLog, which
// the tests read afterwards.
QByteArray flashOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = icon_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The same for the vice page record, which also fills variableImage.
QByteArray viceOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = icon_VicePageRecord(out, line);
    if (count) *count = n;
    return record;
}

} // namespace

// Each test function gets empty slots, an unrotated page of 800 x 480 at zoom 1, a zeroed variable
// image and a project folder of its own.
class TestIcon : public QObject {
    Q_OBJECT

    std::unique_ptr<QLabel> canvas;
    // Deleted with its contents when the next case replaces it, so no picture carries over from
    // one case to another.
    std::unique_ptr<QTemporaryDir> dir;
    // Owns the model that the global paraModel merely points to.
    std::unique_ptr<QStandardItemModel> model;

    // An opaque blue picture, which a pixel test can tell from the transparent placeholder. The
    // Icon folder made by init must be there, as save creates none.
    void savePicture(const QString &name, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    QLabel *label(int slot) { return iconWidgets[slot].data(); }
    // Fills the slots from 0 up to count - 1, which leaves count as the lowest free one. The
    // labels are children of canvas and go with it; a second call puts new labels into the slots
    // without deleting the earlier ones.
    void occupy(int count)
    {
        for (int slot = 0; slot < count; ++slot) iconWidgets[slot] = new QLabel(canvas.get());
    }

private slots:
    void init()
    {
        // The globals are set one by one, because a case before this one may have changed them.
        edition = Edition::Plantor;
        languageIndex = 0;
        zoomFactor = 1.0f;
        screenRotation = 0;
        // The panel width enters the turned position: x' = 800 - y - h in the rotation case.
        rotatePanelWidth = 800;
        rotatePanelHeight = 480;
        currentPageRecord = PageRecord();
        // The page size is the limit for a typed rectangle; readBackClamps counts on the 800.
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        // All zeros, so that a test can tell written bytes from untouched ones.
        variableImage = QByteArray(variableImageBytes, '\0');
        variableImageSize = variableImageBytes;
        compileErrorLog.clear();
        iconEditRecord = IconRecord();
        // Emptied so that icon_Restore finds slot 3 free; an occupied slot is an error to it.
        for (auto &slot : iconWidgets) slot = nullptr;
        canvas.reset(new QLabel);
        dir.reset(new QTemporaryDir);
        QDir().mkpath(dir->path() + "/Icon");
        projectDir = dir->path() + "/";
        model.reset(new QStandardItemModel);
        paraModel = model.get();
    }
    // paraModel is cleared before its model is deleted, so the global never points at a deleted
    // model.
    void cleanup()
    {
        paraModel = nullptr;
        model.reset();
        canvas.reset();
        zoomFactor = 1.0f;
        screenRotation = 0;
    }

    // A new icon takes the lowest free slot, the drawn rectangle and the next write address, which
    // moves on by one word. When all slots are taken, icon_New returns 0 and must leave both the
    // address and the edit record as they were.
    void newIcon()
    {
        // Slots 0 to 2 are taken, so the new icon has to become icon_3.
        occupy(3);
        newWidgetRect = QRect(40, 60, 50, 30);
        nextWriteAddress = 0x0010;
        QCOMPARE(icon_New(canvas.get()), 1);
        QCOMPARE(icon_ToCfgLine(iconEditRecord), newIconLine);
        QCOMPARE(nextWriteAddress, 0x0011u);
        QVERIFY(label(3));
        QCOMPARE(label(3)->objectName(), QString("icon_3"));
        QCOMPARE(label(3)->geometry(), QRect(40, 60, 50, 30));

        occupy(iconCapacity);
        QCOMPARE(icon_FreeSlot(), -1);
        QCOMPARE(icon_New(canvas.get()), 0);
        QCOMPARE(nextWriteAddress, 0x0011u);
        // Still the icon made above, so the refused call did not begin a new record.
        QCOMPARE(iconEditRecord.slot, uint16_t(3));
    }

    // The editor reaches an icon through this row of functions, so an entry left null would drop
    // that feature for icons. The pointers are tested first because the lines below call through
    // them.
    void registryRow()
    {
        const WidgetKind *kind = kindByPrefix("icon");
        QVERIFY(kind && kind->functions);
        const KindFunctions &f = *kind->functions;
        QVERIFY(f.freeSlot && f.newWidget && f.flashRecord && f.vicePageRecord && f.varControlLine && f.restore);
        QVERIFY(f.buildFacts && f.withPairingLink && f.pictureUse);
        QCOMPARE(kind->capacity, 128);
        QCOMPARE(QString(kind->kindWord), QString("Icon"));
        QCOMPARE(kind->addressWords, 1);
        QCOMPARE(QString(kind->limitText), QString("New Icon id is over the maximum"));

        const PictureUse use = f.pictureUse(rangeLine("", {{11, "aRGB4444"}}));
        // An icon names its pictures as a range from first to last, so the list of single pictures
        // stays empty.
        QVERIFY(use.hasRange && use.singles.isEmpty());
        QCOMPARE(use.firstIcon, QString("0003_a.png"));
        QCOMPARE(use.lastIcon, QString("0009_b.png"));
        QCOMPARE(use.formatCode, 2);
        // The number 4 is written as 0x0004 into field 17, and the other fields stay as they are.
        QCOMPARE(f.withPairingLink(newIconLine, 4), lineWith({{17, "0x0004"}}));
    }

    // Each row damages or shortens one part of a line and names the member to look at, with the
    // value the reader must settle on.
    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // A max below min is replaced by min + 1: 20 and 5 give 21.
        QTest::newRow("max below min") << lineWith({{13, "20"}, {14, "5"}}) << "max"
                                       << "21";
        // min is lowered to 65534 here, since min + 1 has to fit into 16 bits; the next row sees
        // max become 65535.
        QTest::newRow("min 65535") << lineWith({{13, "65535"}, {14, "100"}}) << "min"
                                   << "65534";
        QTest::newRow("min 65535, max") << lineWith({{13, "65535"}, {14, "100"}}) << "max"
                                        << "65535";
        // Equal values are a valid range of one and stay.
        QTest::newRow("max equal") << lineWith({{13, "7"}, {14, "7"}}) << "max"
                                   << "7";
        // Only the exact word Enable turns overlap on; another spelling reads as Disable.
        QTest::newRow("overlap lower case") << lineWith({{16, "enable"}}) << "overlap"
                                            << "Disable";
        QTest::newRow("overlap") << lineWith({{16, "Enable"}}) << "overlap"
                                 << "Enable";
        // A link above 0x7FFF is held at 0x7FFF, which is 32767.
        QTest::newRow("pairing 0x8000") << lineWith({{17, "0x8000"}}) << "pairing"
                                        << "32767";
        // Without the 0x prefix the text is no link, and 65535, or 0xFFFF, stands for none.
        QTest::newRow("pairing 12") << lineWith({{17, "12"}}) << "pairing"
                                    << "65535";
        QTest::newRow("no parameterAddr") << lineWith({{1, ""}}) << "parameterAddr"
                                          << "65535";
        // An address without the x reads as 0, whereas an empty parameterAddr in the row above
        // means none, 65535.
        QTest::newRow("writeAddr without x") << lineWith({{3, "16"}}) << "writeAddr"
                                             << "0";
        // Only the digits count, so -12 becomes 12 and not 0.
        QTest::newRow("minus dropped") << lineWith({{5, "-12"}}) << "X"
                                       << "12";
        // An empty name falls back to the head of the line.
        QTest::newRow("empty name") << lineWith({{15, ""}}) << "name"
                                    << "icon_3";
        // The line stops after field 11, so the semicolon directly follows the format and must not
        // become part of it.
        QTest::newRow("format ends at ;") << "icon_3:0xFFFF,2,0x0010,2,1,2,3,4,a,b,jpg;"
                                          << "dataFormat"
                                          << "jpg";
        // Sixteen fields, without link and lock: the link then reads as none and the lock as 1.
        QTest::newRow("short: pairing") << "icon_3:0xFFFF,2,0x0010,2,1,2,3,4,a,b,jpg,7,0,0,n,Enable;"
                                        << "pairing"
                                        << "65535";
        QTest::newRow("short: lock") << "icon_3:0xFFFF,2,0x0010,2,1,2,3,4,a,b,jpg,7,0,0,n,Enable;"
                                     << "lock"
                                     << "1";
        // 0 is no valid lock and reads as the default 1.
        QTest::newRow("lock 0") << lineWith({{18, "0"}}) << "lock"
                                << "1";
        // clang-format on
    }
    // Reads the line once and picks the member by name from a map of texts. A misspelt member
    // gives an empty text and fails, because no row expects one.
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const IconRecord r = icon_FromCfgLine(line);
        const QMap<QString, QString> values{{"min", QString::number(r.minDisplayID)},
                                            {"max", QString::number(r.maxDisplayID)},
                                            {"overlap", r.overlap},
                                            {"pairing", QString::number(r.pairingLink)},
                                            {"parameterAddr", QString::number(r.parameterAddr)},
                                            {"writeAddr", QString::number(r.writeAddr)},
                                            {"X", QString::number(r.X)},
                                            {"name", r.name},
                                            {"dataFormat", r.dataFormat},
                                            {"lock", QString::number(r.lock)}};
        QCOMPARE(values.value(member), value);
    }

    // Reading and writing must be exact inverses for a full line, or loading and saving a page
    // would change it. The values are ones the reader leaves alone, such as a max above min and a
    // link below 0x8000.
    void lineRoundTrip()
    {
        const QString line = "icon_17:0x0100,2,0x0020,2,5,6,70,80,0003_a.png,0009_b.png,aRGB4444,0005_c.png,10,16,"
                             "Lamp,Enable,0x0007,2;";
        QCOMPARE(icon_ToCfgLine(icon_FromCfgLine(line)), line);
        // An older line is written back with its pairingLink and lock.
        QCOMPARE(icon_ToCfgLine(icon_FromCfgLine("icon_1:0xFFFF,2,0x0020,2,1,2,3,4,,,,,0,1,n,Disable;")),
                 QString("icon_1:0xFFFF,2,0x0020,2,1,2,3,4,,,,,0,1,n,Disable,0xFFFF,1;"));
    }

    // Expected words are in hex, high byte first. A text with a file number is turned into a
    // display ID by its place in the range; a plain number is taken as it is.
    void initialValue_data()
    {
        // clang-format off
        QTest::addColumn<QString>("defaultDisplayID");
        QTest::addColumn<QString>("word");
        // Picture 5 is two past picture 3, so the value is 10 + 2 = 12, or 0x0C.
        QTest::newRow("picture in the range") << "0005_c.png"
                                              << "00 0C";
        // Only the number in front of the name counts; the rest need not match the firstIcon,
        // 0003_a.png.
        QTest::newRow("first picture") << "0003_x.png"
                                       << "00 0A";
        // A picture outside the range, on either side, gives 17 (0x11), one above the max of 16.
        QTest::newRow("beyond the last") << "0011_d.png"
                                         << "00 11";
        QTest::newRow("before the first") << "0002_d.png"
                                          << "00 11";
        QTest::newRow("decimal") << "7"
                                 << "00 07";
        // 65537 is 0x10001, of which the low word is 1.
        QTest::newRow("low 16 bits") << "65537"
                                     << "00 01";
        QTest::newRow("not a number") << "abc"
                                      << "00 00";
        QTest::newRow("dot first") << ".5"
                                   << "00 00";
        // With no start value nothing is written, so the FF FF set by the test must survive.
        QTest::newRow("empty") << ""
                               << "FF FF";
        // clang-format on
    }
    void initialValue()
    {
        QFETCH(QString, defaultDisplayID);
        QFETCH(QString, word);
        // Word address 0x0010 is byte 0x20. Filling it with FF beforehand tells a written 0, as
        // for abc, from a word left alone.
        variableImage[0x20] = char(0xFF);
        variableImage[0x21] = char(0xFF);
        flashOf(rangeLine(defaultDisplayID));
        QCOMPARE(hexOf(variableImage.mid(2 * 0x0010, 2)), word);
        QCOMPARE(compileErrorLog, QString());
    }

    // Compares the whole record of 21 bytes. Numbers from writeAddr onwards go low byte first,
    // parameterAddr high byte first: 0x0100 is 00 01, while 0x0020 is 20 00. The same call puts
    // the parameter block at byte 2 * 0x0100 and the start value at byte 2 * 0x0020.
    void flashRecord()
    {
        int count = 0;
        const QString line = rangeLine("7", {{1, "0x0100"}, {3, "0x0020"}});
        QCOMPARE(hexOf(flashOf(line, &count)),
                 QString("03 00 00 01 10 20 00 28 00 3C 00 03 00 09 00 0A 00 10 00 FF FF"));
        QCOMPARE(count, iconFlashBytes);
        // The block: the length byte, then record bytes 5..18; the link stays out.
        QCOMPARE(hexOf(variableImage.mid(0x200, 16)), QString("10 20 00 28 00 3C 00 03 00 09 00 0A 00 10 00 00"));
        // The start value is stored high byte first, unlike the numbers in the record.
        QCOMPARE(hexOf(variableImage.mid(0x40, 2)), QString("00 07"));

        // Overlap sets the top bit of the length byte, so 0x10 becomes 0x90. No parameterAddr
        // gives FF FF, as do missing pictures, and the link 5 ends the record as 05 00.
        QCOMPARE(hexOf(flashOf(lineWith({{16, "Enable"}, {17, "0x0005"}}), &count)),
                 QString("03 00 FF FF 90 10 00 28 00 3C 00 FF FF FF FF 00 00 00 00 05 00"));
        QCOMPARE(count, iconFlashBytes);
    }

    // The position turns with the first picture's size, whatever the line says.
    void rotatedByTheFirstPicture()
    {
        // The height of 32 must differ from the line's 30, or the test could not tell which of
        // them was used.
        savePicture("0003_a.png", 64, 32);
        screenRotation = 1; // x' = PW - y - h, y' = x
        // Bytes 7 to 10 hold the position. x' = 800 - 60 - 32 = 708 = 0x02C4 and y' = 40 = 0x28;
        // the line's own height would have given 710.
        QCOMPARE(hexOf(flashOf(rangeLine("")).mid(7, 4)), QString("C4 02 28 00"));
        screenRotation = 0;
        QCOMPARE(hexOf(flashOf(rangeLine("")).mid(7, 4)), QString("28 00 3C 00"));
    }

    // Tries both checks on each side of their limit. Addresses count words, so with 0x7FFF as the
    // last word the image ends at byte 65536.
    void limits_data()
    {
        // clang-format off
        QTest::addColumn<QString>("parameterAddr");
        QTest::addColumn<QString>("writeAddr");
        QTest::addColumn<bool>("blockWritten");
        QTest::addColumn<QString>("log");
        // The block takes 15 bytes, the length byte and 14 more. Word 0x7FF9 starts at byte 65522,
        // so the last of them would fall just outside.
        QTest::newRow("block ends at the image")
            << "0x7FF9"
            << "0x0010" << false << "icon_3: Icon parameterAddr + datas are more than Max value\n";
        // Word 0x7FF8 starts at byte 65520, so the block ends one byte short of the image's end.
        QTest::newRow("block fits") << "0x7FF8"
                                    << "0x0010" << true << "";
        QTest::newRow("write address past the image")
            << "0xFFFF"
            << "0x8000" << false << "icon_3: write address is more than Max value\n";
        // The start value may still use the very last word. parameterAddr 0xFFFF means none, so no
        // block is written and no message is due.
        QTest::newRow("last word") << "0xFFFF"
                                   << "0x7FFF" << false << "";
        // clang-format on
    }
    // A refused address only adds a message and leaves its data out of the image. The record
    // itself is written in full, hence the same count for each row.
    void limits()
    {
        QFETCH(QString, parameterAddr);
        QFETCH(QString, writeAddr);
        QFETCH(bool, blockWritten);
        QFETCH(QString, log);
        int count = 0;
        flashOf(lineWith({{1, parameterAddr}, {3, writeAddr}, {12, "7"}}), &count);
        QCOMPARE(count, iconFlashBytes);
        QCOMPARE(compileErrorLog, log);
        // A write past the end that made the byte array longer would show here.
        QCOMPARE(variableImage.size(), variableImageBytes);
        const int start = 2 * 0x7FF8;
        // Exactly 15 bytes are compared. A sixteenth would be byte 65535, which holds the 07 of
        // the start value in the last word row, and that row would wrongly look like a written
        // block.
        QCOMPARE(variableImage.mid(start, 15) != QByteArray(15, '\0'), blockWritten);
        // The length byte 0x10, then the low byte of write address 0x0010.
        if (blockWritten) QCOMPARE(hexOf(variableImage.mid(start, 2)), QString("10 10"));
    }

    // The vice page record has the same 21 bytes in number, but the pairing link comes first, as
    // 02 00, and not last. The block and the start value go into the image just as for the flash
    // record.
    void viceRecord()
    {
        int count = 0;
        const QString line = rangeLine("0005_c.png", {{1, "0x0100"}, {16, "Enable"}, {17, "0x0002"}});
        QCOMPARE(hexOf(viceOf(line, &count)),
                 QString("02 00 03 00 00 01 90 10 00 28 00 3C 00 03 00 09 00 0A 00 10 00"));
        QCOMPARE(count, iconFlashBytes);
        // The block's length byte carries the overlap bit as well.
        QCOMPARE(hexOf(variableImage.mid(0x200, 2)), QString("90 10"));
        QCOMPARE(hexOf(variableImage.mid(0x20, 2)), QString("00 0C"));
    }

    // The order of rows is fixed here because other tests and the read-back address cells by row
    // number. Pairing link and lock have no row, nor has parameterLength.
    void table()
    {
        icon_FillParaTable(icon_FromCfgLine(rangeLine("0005_c.png", {{11, "jpg"}})));
        QCOMPARE(
            columnTexts(*paraModel, 0),
            (QStringList{"name", "parameterAddr", "writeAddr", "byteLength", "X", "Y", "W", "H", "firstIcon",
                         "lastIcon", "dataFormat", "defaultDisplayID", "minDisplayID", "maxDisplayID", "overlap"}));
        // The start value is shown as the number 12, though the line stores the picture's name
        // 0005_c.png.
        QCOMPARE(columnTexts(*paraModel, 1),
                 (QStringList{"icon_3", "0xFFFF", "0x0010", "2", "40", "60", "50", "30", "0003_a.png", "0009_b.png",
                              "jpg", "12", "10", "16", "Disable"}));
        // The labels depend on the language at the time of filling, so the table has to be filled
        // again after the change.
        languageIndex = 1;
        icon_FillParaTable(iconEditRecord);
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString::fromUtf8("参数"));
        QCOMPARE(paraModel->item(11, 0)->text(), QString::fromUtf8("变量初始值"));
        QCOMPARE(paraModel->item(14, 0)->text(), QString::fromUtf8("叠加使能"));
    }

    void readBackClamps_data()
    {
        // clang-format off
        QTest::addColumn<int>("lock");
        QTest::addColumn<QRect>("typed");
        QTest::addColumn<QRect>("design");
        // On a page 800 wide an icon of width 50 can start at 750 at most, so it is moved and
        // keeps its width.
        QTest::newRow("past the right") << 1 << QRect(790, 60, 50, 30) << QRect(750, 60, 50, 30);
        // Wider than the page: the width is cut to 800 and x has to become 0.
        QTest::newRow("too wide") << 1 << QRect(100, 60, 900, 30) << QRect(0, 60, 800, 30);
        // Lock 2 holds the rectangle, so all four typed numbers are dropped.
        QTest::newRow("locked") << 2 << QRect(1, 2, 3, 4) << QRect(40, 60, 50, 30);
        // clang-format on
    }
    // Types a rectangle into rows 4 to 7 and reads the table back. The record and the label on the
    // canvas must both take the corrected rectangle.
    void readBackClamps()
    {
        QFETCH(int, lock);
        QFETCH(QRect, typed);
        QFETCH(QRect, design);
        // Puts a label into slot 3 for the read-back to move. It does not set iconEditRecord, so
        // the next line does.
        QCOMPARE(icon_Restore(newIconLine, canvas.get()), QString());
        iconEditRecord = icon_FromCfgLine(lineWith({{17, "0x0009"}, {18, QString::number(lock)}}));
        icon_FillParaTable(iconEditRecord);
        setParaCell(4, QString::number(typed.x()));
        setParaCell(5, QString::number(typed.y()));
        setParaCell(6, QString::number(typed.width()));
        setParaCell(7, QString::number(typed.height()));
        icon_FromParaTable(*paraModel);
        const IconRecord &r = iconEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), design);
        QCOMPARE(label(3)->geometry(), design);
        // The link 9 is not carried over a read-back, while the lock is, even for a locked icon.
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(r.lock, uint16_t(lock));
    }

    // Reads back several odd cells at once, with slot 3 empty, so the read-back also has to work
    // without a label.
    void readBack()
    {
        iconEditRecord = icon_FromCfgLine(lineWith({{2, "9"}, {17, "0x0003"}}));
        icon_FillParaTable(iconEditRecord);
        setParaCell(0, "Lamp");
        setParaCell(1, "");
        setParaCell(10, "aRGB8888");
        // The minus is dropped as in the line reader, so max becomes 4.
        setParaCell(13, "-4");
        setParaCell(14, "enable");
        icon_FromParaTable(*paraModel);
        // parameterLength carried, an empty parameterAddr is none, digits only, the link back to none.
        QCOMPARE(icon_ToCfgLine(iconEditRecord),
                 QString("icon_3:0xFFFF,9,0x0010,2,40,60,50,30,,,aRGB8888,,0,4,Lamp,Disable,0xFFFF,1;"));
    }

    // The stored file name stays while its number is still shown.
    void defaultDisplayIdKept_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("another row") << 0 << "Lamp"
                                     << "0005_c.png"
                                     << "12";
        // With min at 20 the same picture stands for 20 + (5 - 3) = 22, and the name is kept
        // although the shown number changes.
        QTest::newRow("range moved") << 12 << "20"
                                     << "0005_c.png"
                                     << "22";
        // A number other than the shown 12 replaces the stored file name.
        QTest::newRow("typed number") << 11 << "13"
                                      << "13"
                                      << "13";
        // An emptied cell removes the start value and does not bring the name back.
        QTest::newRow("emptied") << 11 << ""
                                 << ""
                                 << "";
        // clang-format on
    }
    // The table shows a number where the record holds a file name, so the read-back has to decide
    // whether the cell was really edited. Were the shown 12 stored each time, the start value
    // would no longer follow its picture when the range moves.
    void defaultDisplayIdKept()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        iconEditRecord = icon_FromCfgLine(rangeLine("0005_c.png"));
        icon_FillParaTable(iconEditRecord);
        QCOMPARE(paraCell(11), QString("12"));
        setParaCell(row, text);
        // The old max of 16 would lie below the new min; 26 keeps the span of seven pictures.
        if (row == 12) setParaCell(13, "26");
        icon_FromParaTable(*paraModel);
        QCOMPARE(iconEditRecord.defaultDisplayID, stored);
        icon_FillParaTable(iconEditRecord);
        QCOMPARE(paraCell(11), shown);
    }

    // A newly chosen picture range takes maxDisplayID with it (the range of
    // the line: 0003_a.png to 0009_b.png, values 10 to 16).
    void maxFollowsTheRange_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("typed"); // "row:cell"
        QTest::addColumn<int>("max");
        // Pictures 3 to 12 from value 10 on: 10 + (12 - 3) = 19.
        QTest::newRow("new last picture") << QStringList{"9:0012_c.png"} << 19;
        // Pictures 1 to 9: 10 + (9 - 1) = 18.
        QTest::newRow("new first picture") << QStringList{"8:0001_x.png"} << 18;
        // The new min is used, not the old one: 0 + (4 - 2) = 2.
        QTest::newRow("both, min moved too") << QStringList{"8:0002_x.png", "9:0004_y.png", "12:0"} << 2;
        // A max typed in the same edit wins over the computed 19.
        QTest::newRow("max typed with it") << QStringList{"9:0012_c.png", "13:30"} << 30;
        QTest::newRow("another row") << QStringList{"0:Lamp"} << 16;
        // The pictures did not change, so max stays, although 11 to 16 is one value fewer than the
        // seven pictures.
        QTest::newRow("min alone") << QStringList{"12:11"} << 16;
        // Without a number there is no span to compute, so max stays; the same holds for an
        // emptied cell.
        QTest::newRow("last picture without number") << QStringList{"9:lamp.png"} << 16;
        QTest::newRow("last picture emptied") << QStringList{"9:"} << 16;
        // clang-format on
    }
    void maxFollowsTheRange()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, max);
        iconEditRecord = icon_FromCfgLine(rangeLine("7"));
        icon_FillParaTable(iconEditRecord);
        for (const QString &cell : typed) {
            // Split at the first colon only; the text after it may be empty, which clears the
            // cell.
            const int colon = cell.indexOf(':');
            setParaCell(cell.left(colon).toInt(), cell.mid(colon + 1));
        }
        icon_FromParaTable(*paraModel);
        QCOMPARE(int(iconEditRecord.maxDisplayID), max);
        icon_FillParaTable(iconEditRecord);
        QCOMPARE(paraCell(13), QString::number(max));
        // A later read-back of the unchanged table keeps it.
        icon_FromParaTable(*paraModel);
        // The record now holds the same pictures as the table, so the range no longer counts as
        // newly chosen and max is not computed again.
        QCOMPARE(int(iconEditRecord.maxDisplayID), max);
    }

    // A new icon: the first picture alone leaves the values, the last one
    // then spans them.
    void maxOfANewIconsRange()
    {
        // After the first picture there is no last one to measure to. With 0001 and 0005 and a min
        // of 0 the max becomes 0 + (5 - 1) = 4.
        iconEditRecord = icon_FromCfgLine(newIconLine);
        icon_FillParaTable(iconEditRecord);
        setParaCell(8, "0001_a.png");
        icon_FromParaTable(*paraModel);
        QCOMPARE(int(iconEditRecord.maxDisplayID), int(icon_FromCfgLine(newIconLine).maxDisplayID));
        icon_FillParaTable(iconEditRecord);
        setParaCell(9, "0005_e.png");
        icon_FromParaTable(*paraModel);
        QCOMPARE(int(iconEditRecord.minDisplayID), 0);
        QCOMPARE(int(iconEditRecord.maxDisplayID), 4);
    }

    // These characters would break the page line: a comma starts a new field, a semicolon ends the
    // line and a line break splits it.
    void refusedTexts_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("name with comma") << 0 << "a,b";
        QTest::newRow("firstIcon with semicolon") << 8 << "0003;x.png";
        QTest::newRow("default with line break") << 11 << "1\n2";
        // clang-format on
    }
    // A refused text leaves the whole record as it was and shows one message.
    void refusedTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        ScriptedPrompts prompts;
        iconEditRecord = icon_FromCfgLine(rangeLine("7"));
        const QString before = icon_ToCfgLine(iconEditRecord);
        icon_FillParaTable(iconEditRecord);
        setParaCell(row, text);
        icon_FromParaTable(*paraModel);
        QCOMPARE(icon_ToCfgLine(iconEditRecord), before);
        QCOMPARE(prompts.messages.size(), 1);
    }

    // The head must match up to the colon. icon_10 stands before icon_1 on purpose: a plain prefix
    // search would overwrite the wrong line.
    void commitLine()
    {
        iconEditRecord = icon_FromCfgLine(lineWith({{15, "mine"}}, "icon_1"));
        QStringList lines{"Page:x;", "icon_10:1;", "icon_1:old;"};
        icon_CommitLine("icon_1", lines);
        QCOMPARE(lines.at(1), QString("icon_10:1;"));
        QCOMPARE(lines.at(2), lineWith({{15, "mine"}}, "icon_1"));
    }

    // The line says 10 x 10, so another label size must come from the picture or from the
    // placeholder.
    void restore_data()
    {
        // clang-format off
        QTest::addColumn<QString>("firstIcon");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("labelSize");
        QTest::addColumn<bool>("pixmap");
        QTest::newRow("picture at zoom 1") << "0003_a.png" << 1.0f << QSize(64, 48) << true;
        // Scaled sizes are cut, not rounded: 64 * 0.6 = 38.4 gives 38, and 48 * 0.6 = 28.8 gives
        // 28.
        QTest::newRow("picture at zoom 0.6") << "0003_a.png" << 0.6f << QSize(38, 28) << true;
        // The file on disk is 0003_a.png; upper and lower case must not matter.
        QTest::newRow("other case") << "0003_A.PNG" << 1.0f << QSize(64, 48) << true;
        QTest::newRow("missing") << "0004_none.png" << 1.0f << QSize(20, 20) << true;
        // A path that leaves the Icon folder is treated as a missing picture, even though a file
        // exists there.
        QTest::newRow("outside the project") << "../0003_a.png" << 1.0f << QSize(20, 20) << true;
        // With no picture named, the label keeps the line's size and shows the icon's name as
        // text.
        QTest::newRow("no picture") << "" << 1.0f << QSize(10, 10) << false;
        // clang-format on
    }
    void restore()
    {
        QFETCH(QString, firstIcon);
        QFETCH(float, zoom);
        QFETCH(QSize, labelSize);
        QFETCH(bool, pixmap);
        savePicture("0003_a.png", 64, 48);
        // Red, opaque and 30 x 30, so showing it would fail both the size check and the alpha
        // check.
        QImage outside(30, 30, QImage::Format_ARGB32);
        outside.fill(Qt::red);
        QVERIFY(outside.save(dir->path() + "/0003_a.png"));
        zoomFactor = zoom;
        // Restore reads the line into a record of its own; this name shows that the one being
        // edited is left alone.
        iconEditRecord.name = "kept";
        const QString line = lineWith({{7, "10"}, {8, "10"}, {9, firstIcon}});
        QCOMPARE(icon_Restore(line, canvas.get()), QString());
        QVERIFY(label(3));
        QCOMPARE(label(3)->size(), labelSize);
        QCOMPARE(label(3)->pos(), QPoint(int(40 * zoom), int(60 * zoom)));
        const QPixmap shown = label(3)->pixmap(Qt::ReturnByValue);
        QCOMPARE(!shown.isNull(), pixmap);
        // The placeholder is transparent: nothing of the picture outside was shown.
        if (labelSize == QSize(20, 20)) QCOMPARE(qAlpha(shown.toImage().pixel(5, 5)), 0);
        if (!pixmap) QCOMPARE(label(3)->text(), QString("icon_3"));
        QCOMPARE(iconEditRecord.name, QString("kept"));
    }

    // A picture no reader takes shows on the canvas as a missing one does:
    // the transparent 20 x 20 placeholder.
    void restoreOfAnUnreadablePicture_data() { addUnreadablePictureRows(); }
    // The rows give the file's bytes. The file exists under a proper name, so only decoding it can
    // fail.
    void restoreOfAnUnreadablePicture()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFileBytes(dir->path() + "/Icon/0005_bad.png", bytes));
        zoomFactor = 1.0f;
        QCOMPARE(icon_Restore(lineWith({{7, "10"}, {8, "10"}, {9, "0005_bad.png"}}), canvas.get()), QString());
        QVERIFY(label(3));
        QCOMPARE(label(3)->size(), QSize(20, 20));
        const QImage shown = label(3)->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(20, 20));
        QCOMPARE(qAlpha(shown.pixel(5, 5)), 0);
    }

    void restoreErrors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("error");
        // Capacity is 128, so 127 is the last valid slot and 130 is refused.
        QTest::newRow("slot 130") << "icon_130"
                                  << "Error edit index:130";
        // 65539 is 65536 + 3: cut to 16 bits it would pass for the free slot 3, so the check must
        // see the full number.
        QTest::newRow("slot 65539") << "icon_65539"
                                    << "Error edit index:65539";
        QTest::newRow("slot 127") << "icon_127"
                                  << "";
        // A slot that already has a label is refused; its label must not be replaced.
        QTest::newRow("slot taken") << "icon_2"
                                    << "Error edit index:2";
        // clang-format on
    }
    void restoreErrors()
    {
        QFETCH(QString, head);
        QFETCH(QString, error);
        iconWidgets[2] = new QLabel(canvas.get());
        // Counted after the label for slot 2 is made, so that only what icon_Restore adds shows. A
        // refused line must add nothing.
        const int children = canvas->children().size();
        QCOMPARE(icon_Restore(lineWith({}, head), canvas.get()), error);
        QCOMPARE(canvas->children().size(), children + (error.isEmpty() ? 1 : 0));
    }

    // Without a first picture the result is a null pixmap and the preview reports that it drew
    // nothing.
    void firstPicture()
    {
        savePicture("0003_a.png", 64, 48);
        QVERIFY(icon_FirstPicture(icon_FromCfgLine(newIconLine)).isNull());
        QCOMPARE(icon_FirstPicture(icon_FromCfgLine(rangeLine(""))).size(), QSize(64, 48));
        // The canvas's preview leaves the record's size to the apply.
        iconEditRecord = icon_FromCfgLine(rangeLine(""));
        const auto preview = kindByPrefix("icon")->functions->preview;
        const Preview shown = preview(PreviewAsk{PreviewRule::IfCondition});
        QVERIFY(shown.drawn);
        QCOMPARE(shown.image.size(), QSize(64, 48));
        // The picture is 64 x 48, yet the record keeps its 50 x 30 after the preview.
        QCOMPARE(QSize(iconEditRecord.W, iconEditRecord.H), QSize(50, 30));
        iconEditRecord = icon_FromCfgLine(newIconLine);
        QVERIFY(!preview(PreviewAsk{PreviewRule::IfCondition}).drawn);
    }

    // What the next free write address counts of an icon.
    void addressSpans()
    {
        const AddressSpans spans =
            kindByPrefix("icon")->functions->addressSpans(lineWith({{1, "0x0100"}, {3, "0x0200"}, {4, "6"}}));
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0100));
        QCOMPARE(spans.at(0).words, 8u);
        QCOMPARE(spans.at(1).address, uint16_t(0x0200));
        QCOMPARE(spans.at(1).words, 6u);
    }

    // The serial command row: the start value the image holds, as ushort, so
    // that a display ID above 32767 is sent whole.
    void serialCommandRow_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        // 40000 would turn negative as a signed 16-bit number.
        QTest::newRow("40000") << lineWith({{3, "0x0200"}, {12, "40000"}}) << "40000";
        QTest::newRow("a picture's name") << rangeLine("0005_c.png") << "12";
    }
    // The value follows the same rule as the start value in the image, so the picture 0005_c.png
    // is sent as 12. The size is checked before the first element is used.
    void serialCommandRow()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        const SerialCommandCalls calls = kindByPrefix("icon")->functions->serialCommandRows(1, line);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].value, value);
        QCOMPARE(calls[0].typeIndex, int(SerialUShort));
    }

    // A paste takes one word for writeAddr; the page preview shows the first picture.
    void pasteAndPagePreview()
    {
        savePicture("0003_a.png", 64, 48);
        const KindFunctions &f = *kindByPrefix("icon")->functions;
        QVERIFY(f.pasteAddressWords && f.assignPasteAddresses && f.preview);
        // This record names no picture, so the 64 x 48 found below can only come from the line
        // handed to the preview.
        iconEditRecord = icon_FromCfgLine(lineWith({{1, "0x0100"}}));
        QCOMPARE(f.pasteAddressWords(), 1);
        f.assignPasteAddresses(0x0042);
        QCOMPARE(iconEditRecord.writeAddr, uint16_t(0x0042));
        // A paste gives out a new writeAddr only; parameterAddr stays.
        QCOMPARE(iconEditRecord.parameterAddr, uint16_t(0x0100));
        // Kept in a named variable because the request stores only its address, which has to be
        // valid during the call.
        const QString range = rangeLine("");
        const PreviewAsk page{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &range};
        QCOMPARE(f.preview(page).image.size(), QSize(64, 48));
        const PreviewAsk pageOfNew{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &newIconLine};
        QVERIFY(f.preview(pageOfNew).image.isNull());
    }

    // RGB565 and an unknown spelling are both emptied, and the comparison is case sensitive: jpg
    // is kept, JPG is not.
    void varControlLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kept");
        QTest::newRow("RGB565") << "RGB565"
                                << "";
        QTest::newRow("aRGB8888") << "aRGB8888"
                                  << "aRGB8888";
        QTest::newRow("jpg") << "jpg"
                             << "jpg";
        QTest::newRow("aRGB4444_zip") << "aRGB4444_zip"
                                      << "aRGB4444_zip";
        QTest::newRow("JPG") << "JPG"
                             << "";
        // clang-format on
    }
    // Start value, lock and the rest of the line must come through unchanged; only field 11 may
    // differ.
    void varControlLine()
    {
        QFETCH(QString, format);
        QFETCH(QString, kept);
        const QString line = rangeLine("0005_c.png", {{11, format}, {18, "2"}});
        QCOMPARE(kindByPrefix("icon")->functions->varControlLine(line),
                 rangeLine("0005_c.png", {{11, kept}, {18, "2"}}));
    }
};

// Supplies the main function with the application object that labels and pixmaps need.
QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
