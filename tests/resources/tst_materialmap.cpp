/*
 * Checks how the flash regions of the material kinds are placed, shown in the Dialogmaterialaddr
 * fields and kept in Addr_Info.txt. The dialog, the placing functions and the reading and writing
 * of the file share the global materialRegions. build() repeats the order of a build: prepare,
 * then start, size and end of one region after the other, then save. With the box ticked a region
 * keeps its recorded end until its data, a changed reserve or the flash size forces a new one;
 * with it off the regions are packed.
 */
#include "flashbuild/buildstate.h"
#include "foundation/edition.h"
#include "foundation/unitqlineedit.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "resources/dialogmaterialaddrform.h"
#include "resources/dialogtimeform.h"
#include "resources/materialmap.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// The block size in bytes that goes with flashBlockKB = 128, so 131072.
constexpr int32_t block = 128 * 1024;
// A flash no region of these cases reaches.
constexpr int64_t largeFlash = int64_t(1) << 40;
using Sizes = std::array<int32_t, materialKindCount>;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper, not from the case that called it, which runs on after
// the failure is recorded. The file is closed on return, so the bytes are on disk before the
// dialog reads them.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The build's steps on the map, in its order: data before the regions ends
// at position, each region holds sizes[k] bytes.
void build(Dialogmaterialaddr &d, int32_t position, const Sizes &sizes)
{
    d.prepareAddrInfo();
    // With the box ticked the start goes up to the next block, 200000 to 262144; without it the
    // position stays as it is.
    position = firstMaterialStart(position);
    for (int k = 0; k < materialKindCount; ++k) {
        d.setStartAddr(k, position);
        d.setCurrentSize(k, sizes[k]);
        // After this line position is the end of the region's data, which is what
        // placeMaterialRegionEnd takes. It returns where the next region starts: the region's end
        // in fixed mode, the same position when packed.
        position += sizes[k];
        position = placeMaterialRegionEnd(k, position, largeFlash);
    }
    // Saving comes last, as the ends are known only after the loop, and it also records them as
    // savedEndAddr for the next build.
    QVERIFY(d.saveAddrInfo());
}

QStringList column(QString MaterialRegion::*field)
{
    QStringList values;
    for (const MaterialRegion &region : materialRegions) values << region.*field;
    return values;
}

QStringList numbers(std::initializer_list<int64_t> values)
{
    QStringList texts;
    for (int64_t v : values) texts << QString::number(v);
    return texts;
}

} // namespace

// Cases share one temporary folder and the global map, so init() has to undo what the case before
// left behind, a saved Addr_Info.txt included.
class TestMaterialMap : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void init()
    {
        edition = Edition::Plantor;
        flashBlockKB = 128;
        projectDir = dir.path() + "/";
        QFile::remove(projectDir + "Addr_Info.txt");
        resetMaterialMap();
        fixedStartMode = false;
        fontRegionStart = 0;
    }

    void reserveRounding_data()
    {
        // clang-format off
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rounded");
        QTest::newRow("100") << 128 << "100" << 128;
        QTest::newRow("128") << 128 << "128" << 128;
        // Rounding goes up to whole flash blocks: 129 needs two of 128 KB, so 256, while 128
        // stays.
        QTest::newRow("129") << 128 << "129" << 256;
        QTest::newRow("0") << 128 << "0" << 0;
        QTest::newRow("empty") << 128 << "" << 0;
        QTest::newRow("abc") << 128 << "abc" << 0;
        QTest::newRow("negative counts as 0") << 128 << "-300" << 0;
        QTest::newRow("unit 256") << 256 << "100" << 256;
        QTest::newRow("unit not set yet") << 0 << "100" << 128;
        // Rounding up would pass the int range, so the value is held at the maximum, which is not
        // a multiple of 128.
        QTest::newRow("huge saturates") << 128 << "2147483647" << 2147483647;
        // clang-format on
    }
    void reserveRounding()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(int, rounded);
        flashBlockKB = unit;
        QCOMPARE(roundReserveKB(typed), rounded);
        // The dialog writes the rounded reserve back when editing finishes.
        Dialogmaterialaddr d;
        d.reserveField(MaterialText)->setText(typed);
        // setText does not raise editingFinished, which comes from Return or loss of focus, so the
        // case raises it itself.
        emit d.reserveField(MaterialText)->editingFinished();
        QCOMPARE(d.reserveField(MaterialText)->text(), QString::number(rounded));
        QCOMPARE(materialRegions[MaterialText].reserveKB, QString::number(rounded));
    }

    void form()
    {
        Dialogmaterialaddr d;
        QCOMPARE(d.windowTitle(), QString("OTA Update Addr Setting"));
        QCOMPARE(d.windowModality(), Qt::ApplicationModal);
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(d.ui->checkBox->text(), QString("OTA Update Addr"));
        QCOMPARE(d.ui->label_7->text(), QString("Static Text"));
        for (int k = 0; k < materialKindCount; ++k) {
            QVERIFY(d.startField(k)->isReadOnly());
            QVERIFY(d.sizeField(k)->isReadOnly());
            QCOMPARE(d.sizeField(k)->unit(), QString());
            // The unit is kept apart from text(), which therefore gives a bare number.
            QCOMPARE(d.reserveField(k)->unit(), QString("k"));
            QCOMPARE(d.reserveField(k)->text(), QString("1024"));
            QCOMPARE(d.reserveField(k)->placeholderText(), QString("输入后请按回车确认！"));
        }
        for (const char *picture :
             {"Checkbox_uncheck", "Checkbox_uncheck_hover", "Checkbox_check", "Checkbox_check_hover"}) {
            const QString path = QString(":/img/Icon48_48/") + picture + ".png";
            QVERIFY2(d.styleSheet().contains("url(" + path + ")"), picture);
            // A style sheet with a wrong picture path does not fail the case by itself, so the
            // resource is loaded here as well.
            QVERIFY2(!QImage(path).isNull(), picture);
        }
    }

    // A Font start of 3 blocks, 1,000 bytes and a reserve of 1024 KB put the
    // MultiLanguage start at 12 blocks; every later start follows the one before.
    void fontReserveEditMovesLaterStarts()
    {
        Dialogmaterialaddr d;
        d.setStartAddr(MaterialFont, 3 * block);
        d.setCurrentSize(MaterialFont, 1000);
        d.setCurrentSize(MaterialWav, 5000);
        d.reserveField(MaterialWav)->setText("128");
        emit d.reserveField(MaterialFont)->editingFinished();
        // 3 blocks and 1000 bytes fill up to 4 blocks, and 1024 KB are 8 more, which gives 12.
        // MultiLanguage has no size yet, which counts as 0, so its 8 reserve blocks put WAV at 20.
        QCOMPARE(d.startField(MaterialMultiLanguage)->text(), QString::number(12 * block));
        QCOMPARE(d.startField(MaterialWav)->text(), QString::number(20 * block));
        QCOMPARE(d.startField(MaterialGif)->text(), QString::number(22 * block)); // 20 blocks + 5000 + 128 KB
        // GIF and the two kinds after it hold no data and add 8 blocks each: 22, 30, 38, 46.
        QCOMPARE(d.startField(MaterialText)->text(), QString::number(46 * block));
        QCOMPARE(materialRegions[MaterialText].startAddr, QString::number(46 * block));
    }

    void staticTextEditChangesOnlyItsField()
    {
        Dialogmaterialaddr d;
        // 7 lies on no block boundary, so a recomputing of the starts would show. Text is the last
        // kind, and its reserve moves no start.
        d.setStartAddr(MaterialIcon, 7);
        const QStringList before = column(&MaterialRegion::startAddr);
        d.reserveField(MaterialText)->setText("129");
        emit d.reserveField(MaterialText)->editingFinished();
        QCOMPARE(column(&MaterialRegion::startAddr), before);
        QCOMPARE(d.reserveField(MaterialText)->text(), QString("256"));
    }

    void fileFormat()
    {
        Dialogmaterialaddr d;
        materialRegions[MaterialGif].regionNum = "3";
        d.setStartAddr(MaterialFont, 384);
        QVERIFY(d.saveAddrInfo());
        const QByteArray bytes = fileBytes(projectDir + "Addr_Info.txt");
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.endsWith("\n"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
        // [INFO], the switch, four groups of seven lines for start, end, size and reserve, four
        // counts and the closing [INFO]: 1 + 1 + 28 + 4 + 1 = 35. A line end after the last line
        // would make it 36.
        QCOMPARE(lines.size(), 35);
        QCOMPARE(lines.first(), QString("[INFO]"));
        QCOMPARE(lines[1], QString("isChecked:false"));
        QCOMPARE(lines[2], QString("Font_StartAddr:384"));
        // An unset value is written as a key with nothing behind the colon, which reads back as
        // empty or, for a reserve, as 1024.
        QCOMPARE(lines[8], QString("Text_StartAddr:"));
        QCOMPARE(lines[9], QString("Font_EndAddr:"));
        QCOMPARE(lines[16], QString("Font_CurrentSize:"));
        QCOMPARE(lines[29], QString("Text_ReserveLength:1024"));
        QCOMPARE(lines.mid(30, 4), QStringList({"WAV_Num:", "GIF_Num:3", "Image_Num:", "Icon_Num:"}));
        QCOMPARE(lines.last(), QString("[INFO]"));
        QVERIFY(!QString::fromUtf8(bytes).remove("\r\n").contains('\n'));
        QVERIFY(!QString::fromUtf8(bytes).remove("\r\n").contains('\r'));
    }

    void readBack()
    {
        writeBytes(projectDir + "Addr_Info.txt",
                   "\xEF\xBB\xBF[INFO]\r\nisChecked:true\r\nFont_StartAddr:262144\r\nFont_EndAddr:1441792\r\n"
                   "Font_EndAddr:99\r\nGIF_CurrentSize:77\r\nFont_ReserveLength:\r\nWAV_ReserveLength:256\r\n"
                   "Icon_Num:4\r\n[INFO]");
        Dialogmaterialaddr d;
        d.loadAddrInfo();
        QVERIFY(materialSwitchOn && d.ui->checkBox->isChecked());
        QCOMPARE(d.startField(MaterialFont)->text(), QString("262144"));
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString("1441792")); // the first line counts
        // Reading fills the recorded copies too. A later build compares against them to see
        // whether a reserve changed.
        QCOMPARE(materialRegions[MaterialFont].savedEndAddr, QString("1441792"));
        QCOMPARE(d.sizeField(MaterialGif)->text(), QString("77"));
        QCOMPARE(d.reserveField(MaterialFont)->text(), QString("1024")); // empty reads as the default
        QCOMPARE(materialRegions[MaterialFont].savedReserveKB, QString("1024"));
        QCOMPARE(d.reserveField(MaterialWav)->text(), QString("256"));
        QCOMPARE(materialRegions[MaterialWav].savedReserveKB, QString("256"));
        QCOMPARE(materialRegions[MaterialIcon].regionNum, QString("4"));
        // Written back as read, the count included.
        QVERIFY(d.saveAddrInfo());
        QVERIFY(fileBytes(projectDir + "Addr_Info.txt").contains("\r\nIcon_Num:4\r\n"));
    }

    void switchSpelling_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << QByteArray("isChecked:true") << true;
        // The switch takes the exact lower case word right after the colon; capitals or a blank
        // before it read as off.
        QTest::newRow("capitals") << QByteArray("isChecked:TRUE") << false;
        QTest::newRow("blank before") << QByteArray("isChecked: true") << false;
        QTest::newRow("false") << QByteArray("isChecked:false") << false;
        // clang-format on
    }
    void switchSpelling()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, on);
        writeBytes(projectDir + "Addr_Info.txt", "[INFO]\n" + line + "\n[INFO]");
        Dialogmaterialaddr d;
        d.loadAddrInfo();
        QCOMPARE(d.ui->checkBox->isChecked(), on);
        QCOMPARE(materialSwitchOn, on);
    }

    void gbkFileIsRead()
    {
        // The Chinese line makes the bytes invalid as UTF-8, so the reader must fall back to GBK.
        // That line has no key and is skipped.
        QByteArray text = QTextCodec::codecForName("GBK")->fromUnicode(
            QStringLiteral("[INFO]\r\n注释\r\nFont_StartAddr:5\r\n[INFO]"));
        writeBytes(projectDir + "Addr_Info.txt", text);
        Dialogmaterialaddr d;
        d.loadAddrInfo();
        QCOMPARE(d.startField(MaterialFont)->text(), QString("5"));
    }

    // Opening another project never keeps the values of the one before, be
    // its map missing, unreadable or short of keys.
    void loadStartsFromDefaults_data()
    {
        // clang-format off
        QTest::addColumn<int>("second");
        QTest::newRow("no file") << 0;
        QTest::newRow("unreadable") << 1;
        QTest::newRow("keys missing") << 2;
        // clang-format on
    }
    void loadStartsFromDefaults()
    {
        QFETCH(int, second);
        writeBytes(projectDir + "Addr_Info.txt",
                   "[INFO]\nisChecked:true\nFont_StartAddr:9\nFont_EndAddr:10\nText_ReserveLength:512\n[INFO]");
        Dialogmaterialaddr d;
        d.loadAddrInfo();
        QCOMPARE(materialRegions[MaterialText].reserveKB, QString("512"));

        QTemporaryDir other;
        projectDir = other.path() + "/";
        // A folder of that name exists but cannot be opened as a file, which gives the unreadable
        // map.
        if (second == 1) QVERIFY(QDir().mkpath(projectDir + "Addr_Info.txt"));
        if (second == 2) writeBytes(projectDir + "Addr_Info.txt", "[INFO]\nWAV_CurrentSize:3\n[INFO]");
        d.loadAddrInfo();
        QVERIFY(!materialSwitchOn && !d.ui->checkBox->isChecked());
        QCOMPARE(d.startField(MaterialFont)->text(), QString());
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString());
        QCOMPARE(d.reserveField(MaterialText)->text(), QString("1024"));
        QCOMPARE(d.sizeField(MaterialWav)->text(), second == 2 ? QString("3") : QString());
        // Set back before other goes out of scope and takes its folder with it.
        projectDir = dir.path() + "/";
    }

    void resetForNewProject()
    {
        Dialogmaterialaddr d;
        d.ui->checkBox->setChecked(true);
        d.setStartAddr(MaterialIcon, 5);
        materialRegions[MaterialIcon].endAddr = "6";
        regionFiller[MaterialIcon] = 8;
        d.reserveField(MaterialIcon)->setText("256");
        d.resetAddrInfo();
        QVERIFY(!materialSwitchOn && !d.ui->checkBox->isChecked());
        QCOMPARE(d.startField(MaterialIcon)->text(), QString());
        QCOMPARE(materialRegions[MaterialIcon].endAddr, QString());
        QCOMPARE(regionFiller[MaterialIcon], 0);
        QCOMPARE(d.reserveField(MaterialIcon)->text(), QString("1024"));
    }

    void fixedStartBuilds()
    {
        Dialogmaterialaddr d;
        d.ui->checkBox->setChecked(true);
        Sizes sizes{1000, 0, 0, 0, 0, 0, 0};
        build(d, 200000, sizes);
        QVERIFY(fixedStartMode);
        // 200000 goes up to 2 blocks. The data ends at 263144, in the third block, so the end is 3
        // + 8 = 11 blocks, 1441792, and the filler is 1441792 - 263144 = 1178648.
        QCOMPARE(fontRegionStart, 262144);
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString("1441792"));
        QCOMPARE(regionFiller[MaterialFont], 1178648);
        QCOMPARE(materialRegions[MaterialMultiLanguage].startAddr, QString("1441792"));
        QCOMPARE(materialRegions[MaterialMultiLanguage].endAddr, QString("2490368"));
        // The empty kinds start on a block boundary and add 1024 KB, 1048576 bytes, each.
        const QStringList ends = numbers({1441792, 2490368, 3538944, 4587520, 5636096, 6684672, 7733248});
        QCOMPARE(column(&MaterialRegion::endAddr), ends);
        QCOMPARE(column(&MaterialRegion::savedEndAddr), ends);
        const QStringList starts = column(&MaterialRegion::startAddr);
        const QByteArray file = fileBytes(projectDir + "Addr_Info.txt");

        // A second build without changes moves nothing, also when read anew.
        d.loadAddrInfo();
        // The recorded ends hold as long as the data fits before them and the reserves are the
        // same, so starts, ends and file come out unchanged.
        build(d, 200000, sizes);
        QCOMPARE(column(&MaterialRegion::startAddr), starts);
        QCOMPARE(column(&MaterialRegion::endAddr), ends);
        QCOMPARE(fileBytes(projectDir + "Addr_Info.txt"), file);

        // Fonts past the Font end: its end and every later one anew, nothing before.
        sizes[MaterialFont] = 1200000;
        // 262144 + 1200000 = 1462144 lies past the recorded 1441792. The new Font end is 12 + 8 =
        // 20 blocks, 2621440, and the later ends follow in steps of 1048576.
        build(d, 200000, sizes);
        QCOMPARE(fontRegionStart, 262144);
        QCOMPARE(materialRegions[MaterialFont].startAddr, QString("262144"));
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString("2621440"));
        QCOMPARE(column(&MaterialRegion::endAddr),
                 numbers({2621440, 3670016, 4718592, 5767168, 6815744, 7864320, 8912896}));

        // Switch off: packed, ends written back as read.
        d.ui->checkBox->setChecked(false);
        const QStringList endsRead = column(&MaterialRegion::endAddr);
        // Sizes 10, 20 and 30 give the starts 200010, 200030 and 200060 with no gaps, and the
        // recorded ends are not touched.
        build(d, 200000, {10, 20, 30, 0, 0, 0, 5});
        QVERIFY(!fixedStartMode);
        QCOMPARE(fontRegionStart, 0);
        QCOMPARE(column(&MaterialRegion::startAddr), numbers({200000, 200010, 200030, 200060, 200060, 200060, 200060}));
        QCOMPARE(column(&MaterialRegion::endAddr), endsRead);
        for (int32_t filler : regionFiller) QCOMPARE(filler, 0);
        QVERIFY(fileBytes(projectDir + "Addr_Info.txt").contains("isChecked:false"));
    }

    // A reserve that differs from the recorded one at build time recomputes
    // its kind and the later ones; set back before the build it changes nothing.
    void reserveChangeAtBuildTime()
    {
        Dialogmaterialaddr d;
        d.ui->checkBox->setChecked(true);
        const Sizes sizes{1000, 0, 0, 0, 0, 0, 0};
        build(d, 200000, sizes);
        const QStringList ends = column(&MaterialRegion::endAddr);

        // The comparison is made at build time against the recorded reserve, so passing through
        // 2048 and back to 1024 leaves no trace.
        d.reserveField(MaterialGif)->setText("2048");
        d.reserveField(MaterialGif)->setText("1024");
        build(d, 200000, sizes);
        QCOMPARE(column(&MaterialRegion::endAddr), ends);

        d.reserveField(MaterialGif)->setText("2048");
        build(d, 200000, sizes);
        // Font, MultiLanguage and WAV lie before GIF and keep their ends. GIF then ends 2048 KB
        // after its start, which is the WAV end, and Text moves by the extra 1024 KB.
        QCOMPARE(column(&MaterialRegion::endAddr).mid(0, 3), ends.mid(0, 3));
        QCOMPARE(materialRegions[MaterialGif].endAddr, QString::number(ends[MaterialWav].toInt() + 2048 * 1024));
        QCOMPARE(materialRegions[MaterialText].endAddr, QString::number(ends[MaterialText].toInt() + 1024 * 1024));
    }

    // A negative reserve read from a file counts as 0: no end lies below the
    // region's data, and no later region starts inside it.
    void negativeReserveCountsAsZero()
    {
        writeBytes(projectDir + "Addr_Info.txt", "[INFO]\nisChecked:true\nFont_ReserveLength:-4096\n[INFO]");
        Dialogmaterialaddr d;
        d.loadAddrInfo();
        build(d, 0, {300000, 0, 0, 0, 0, 0, 0});
        // 300000 bytes fill up to 3 blocks, 393216, and a reserve of 0 adds nothing.
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString::number(3 * block));
        QVERIFY(regionFiller[MaterialFont] >= 0);
        QCOMPARE(materialRegions[MaterialMultiLanguage].startAddr, QString::number(3 * block));
    }

    // A key is the text before a line's first ":", matched whole: a key in
    // another line's value is that value, and the map reads back as written.
    void keysMatchedWhole()
    {
        writeBytes(projectDir + "Addr_Info.txt",
                   "[INFO]\nText_EndAddr:1572864\nFont_EndAddr:Text_EndAddr:\n Font_StartAddr:9\n"
                   "xFont_StartAddr:8\nFont_StartAddr:7:6\n[INFO]");
        Dialogmaterialaddr d;
        // The second round reads the file that the first one wrote, so the odd values have to
        // survive writing as well.
        for (int round = 0; round < 2; ++round) {
            d.loadAddrInfo();
            QCOMPARE(materialRegions[MaterialText].endAddr, QString("1572864"));
            // The value may itself look like a key. Written back, the Font end line comes before
            // the Text one, so a search for Text_EndAddr: anywhere in the file would hit this
            // value first in the second round.
            QCOMPARE(materialRegions[MaterialFont].endAddr, QString("Text_EndAddr:"));
            // The line with a leading blank and the one starting with x are other keys, and the
            // value runs on past its second colon.
            QCOMPARE(materialRegions[MaterialFont].startAddr, QString("7:6"));
            QVERIFY(d.saveAddrInfo());
        }
    }

    // No end lies beyond the flash: a recorded one there is computed anew, a
    // computed one is held at the flash size, each with a problem line.
    void endsWithinTheFlash_data()
    {
        // clang-format off
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("reserve");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("problem");
        const int flash = 2 << 20;
        // 263144 fills up to 3 blocks, and 8 more for the reserve make the 11.
        QTest::newRow("recorded end beyond the flash") << "2000000000" << "1024" << 263144 << 11 * block
            << "Addr_Info.txt: Font_EndAddr:2000000000 lies beyond the flash size 2097152; the end is computed anew";
        QTest::newRow("recorded end at the flash size") << QString::number(flash) << "1024" << 263144 << flash << "";
        // 4096 KB are 32 blocks, so the end would be at 35 blocks in a flash of 16.
        QTest::newRow("reserve beyond the flash") << "" << "4096" << 263144 << flash
            << "Font_ReserveLength:4096 reaches beyond the flash size 2097152; the region ends there";
        // Data that already ends past the flash leaves no room: the region ends with its data, the
        // filler is 0, and no line is logged here.
        QTest::newRow("data past the flash") << "" << "1024" << flash + 5 << flash + 5 << "";
        // clang-format on
    }
    void endsWithinTheFlash()
    {
        QFETCH(QString, recorded);
        QFETCH(QString, reserve);
        QFETCH(int, position);
        QFETCH(int, end);
        QFETCH(QString, problem);
        startCompileErrorLog();
        // Set by hand because the case calls placeMaterialRegionEnd directly, without the steps of
        // build().
        fixedStartMode = true;
        MaterialRegion &font = materialRegions[MaterialFont];
        font.endAddr = font.savedEndAddr = recorded;
        // With the three reserves equal no change of reserve can force a new end, so the outcome
        // depends on the recorded end and the flash size.
        font.reserveKB = font.savedReserveKB = font.buildReserveKB = reserve;
        QCOMPARE(placeMaterialRegionEnd(MaterialFont, position, 2 << 20), end);
        QCOMPARE(font.endAddr, QString::number(end));
        QCOMPARE(regionFiller[MaterialFont], end - position);
        QCOMPARE(compileErrorLog, problem.isEmpty() ? QString() : problem + "\n");
        QCOMPARE(compileProblemCount, problem.isEmpty() ? 0 : 1);
    }

    void saturatingEnds()
    {
        fixedStartMode = true;
        // This reserve in bytes is far beyond 32 bits, so the end is held at INT32_MAX and the
        // filler is what is left up to there.
        materialRegions[MaterialFont].buildReserveKB = "2147483647";
        const int32_t next = placeMaterialRegionEnd(MaterialFont, 1000, largeFlash);
        QCOMPARE(next, INT32_MAX);
        QCOMPARE(regionFiller[MaterialFont], INT32_MAX - 1000);
        // A position already at the limit must not wrap round to a negative end.
        QCOMPARE(reservedRoomEnd(INT32_MAX, 1024), INT32_MAX);
    }

    void unwritableMap()
    {
        ScriptedPrompts scripted;
        Dialogmaterialaddr d;
        projectDir = dir.path() + "/missing/folder/";
        materialRegions[MaterialWav].endAddr = "42";
        QVERIFY(!d.saveAddrInfo());
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].title, QString("Warning"));
        QVERIFY(scripted.messages[0].text.contains("Fail to create " + projectDir + "Addr_Info.txt"));
        // The recorded end is taken over even though the file was not written.
        QCOMPARE(materialRegions[MaterialWav].savedEndAddr, QString("42"));
        projectDir = dir.path() + "/";
    }

    // Opening a project: the ticked box and its stamp reach the editor, and
    // the map is the project's.
    void openerStep()
    {
        ScriptedPrompts scripted;
        MainWindow w;
        QVERIFY(w.dialogTime && w.materialAddrDialog);
        const QString project = projectDir + "demo.uiprj";
        writeBytes(project, "");
        writeBytes(projectDir + "demo.ini",
                   "[INFO]\nGBKCode: 1\nCompilation_Time_Index: 1\ncompileDateTime:2024-01-02 03:04:05\n[INFO]\n");
        writeBytes(projectDir + "Addr_Info.txt", "[INFO]\nisChecked:true\nIcon_StartAddr:77\n[INFO]");
        w.readOpenedProjectSettings(project);
        QVERIFY(w.dialogTime->ui->checkBox_Time->isChecked());
        QCOMPARE(w.dialogTime->ui->dateTimeEdit->dateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(w.dialogTime->compileTimeStamp(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        // init() set 128, so 256 shows that opening the project has set the block size itself.
        QCOMPARE(flashBlockKB, 256);
        QVERIFY(w.materialAddrDialog->ui->checkBox->isChecked());
        QCOMPARE(w.materialAddrDialog->startField(MaterialIcon)->text(), QString("77"));
        // init() does not reset this global stamp, so it is cleared here for the cases that
        // follow.
        compileDateTime = QDateTime();
    }

    void menuShowsTheDialog()
    {
        ScriptedPrompts scripted;
        MainWindow w;
        w.ui->actionAddr_Setting->trigger();
        // trigger() has returned while the dialog is open, so the dialog is shown without a
        // blocking loop of its own, although it is modal.
        QVERIFY(w.materialAddrDialog->isVisible());
        w.materialAddrDialog->close();
        QVERIFY(!w.materialAddrDialog->isVisible());
    }
};

QTEST_MAIN(TestMaterialMap)
#include "tst_materialmap.moc"
