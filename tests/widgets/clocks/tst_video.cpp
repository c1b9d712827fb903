// The video kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/configcheck.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/clocks/video.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// The last of the sixteen values ends in ';' and not in a comma. An older line stops there; in the
// newer one the lock follows as a field of its own.
QString unsetPairs()
{
    QString pairs;
    for (int i = 0; i < 15; ++i) pairs += "0xFFFF,";
    return pairs + "0xFFFF;";
}

// A new video at (10, 20), 320 x 240.
const QString newVideoLine = "video_0:0xFFFF,10,20,320,240,,0,SinglePlay,Disable,video_0," + unsetPairs() + "1;";

// Field numbers of the line.
enum Field {
    // Counted after the colon, as in newVideoLine. The eight pairs fill fields 11 to 26, and the
    // hidden switch at 9 is stored in the line but has no row in the table.
    ParameterAddr = 1,
    X = 2,
    W = 4,
    VideoID = 6,
    Progress = 7,
    Mode = 8,
    HiddenSwitch = 9,
    Name = 10,
    FirstAddress = 11,
    FirstValue = 12,
    LastAddress = 25,
    LastValue = 26,
    Lock = 27
};

QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newVideoLine, fields);
}

// Joining leaves no space at the end, so the result can be compared with hexOf() directly or
// continued with a text that starts with a space.
QString repeated(const QString &byte, int count)
{
    QStringList bytes;
    for (int i = 0; i < count; ++i) bytes << byte;
    return bytes.join(' ');
}

} // namespace

// init() prepares a project in which a video builds without complaint, and the tests then take
// away one condition at a time. The expected lines come from newVideoLine through lineWith(). The
// record tests compare the complete bytes, and the build's problems are read from the global
// compileErrorLog.
class TestVideo : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        videoEditRecord = VideoRecord();
        newWidgetRect = QRect(10, 20, 320, 240);
        // A scratch picture of 20 x 20 differs from the video's 320 x 240, so restore() can tell
        // whether the placeholder was drawn into it.
        canvasScratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
        // The chip that plays clips, and one clip in the Video folder.
        chipPosition = mediaFileChipPosition;
        // The file holds just the text "clip", which is enough for the build: it looks for the
        // name in the folder and does not need a playable clip.
        fixture->project().writeFile("Video/0012_intro.mp4", "clip");
    }
    void cleanup()
    {
        chipPosition = 0;
        fixture.reset();
        // olderEdition() and limits() change these two globals and rely on this reset, which also
        // runs after a failed comparison.
        edition = Edition::Plantor;
        variableImageSize = variableImageBytes;
    }

    // --- New, Restore ----------------------------------------------------------

    void newVideo()
    {
        QCOMPARE(video_New(fixture->canvas()), 1);
        QCOMPARE(video_ToCfgLine(videoEditRecord), newVideoLine);
        QCOMPARE(newVideoLine.size(), 173);
        // A video takes no addresses when it is made, so the counter stays at 0.
        QCOMPARE(nextWriteAddress, 0u);
        QCOMPARE(videoWidgets[0]->text(), QString("video_0"));
        // One video fills the table. The second New must give 0 and leave the edit record as it
        // was.
        QCOMPARE(video_FreeSlot(), -1);
        const QString before = video_ToCfgLine(videoEditRecord);
        QCOMPARE(video_New(fixture->canvas()), 0);
        QCOMPARE(video_ToCfgLine(videoEditRecord), before);
    }

    // A video that names its file shows the placeholder naming it, drawn at
    // its size and left in the canvas's scratch picture; one without shows
    // its name; video_1 makes nothing.
    void restore()
    {
        QCOMPARE(video_Restore(lineWith({{Name, "Intro"}}), fixture->canvas()), QString());
        QCOMPARE(videoWidgets[0]->text(), QString("Intro"));
        QVERIFY(videoWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(canvasScratchImage.size(), QSize(20, 20));
        videoWidgets[0]->close();
        // The next Restore puts its widget into slot 0 again, so the slot is emptied first.
        videoWidgets[0] = nullptr;

        QCOMPARE(video_Restore(lineWith({{VideoID, "0012_intro.mp4"}}), fixture->canvas()), QString());
        const QImage shown = videoWidgets[0]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(320, 240));
        QCOMPARE(canvasScratchImage.size(), QSize(320, 240));
        // Images of different formats do not compare as equal, and a pixmap may hand back another
        // format than the scratch picture has, hence the conversion.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), canvasScratchImage);
        QCOMPARE(canvasScratchImage, videoPlaceholderImage(320, 240, "0012_intro.mp4"));

        // replace() changes every video_0 in the line. With the name set to Other, the prefix is
        // the one place where it occurs.
        QCOMPARE(video_Restore(lineWith({{Name, "Other"}}).replace("video_0", "video_1"), fixture->canvas()),
                 QString("Error Video index:1"));
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // Progress is held to at most 100 when the line is read, so 250 is written back as 100.
        // Characters that are not digits are dropped before that: 4x2 gives 42.
        QTest::newRow("progress 250") << int(Progress) << "250" << "100";
        QTest::newRow("progress 300") << int(Progress) << "300" << "100";
        QTest::newRow("progress 100") << int(Progress) << "100" << "100";
        QTest::newRow("progress digits") << int(Progress) << "4x2" << "42";
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("mode kept") << int(Mode) << "Loop" << "Loop";
        QTest::newRow("hidden switch kept") << int(HiddenSwitch) << "Enable" << "Enable";
        QTest::newRow("empty name") << int(Name) << "" << "video_0";
        QTest::newRow("empty address") << int(FirstAddress) << "" << "0xFFFF";
        // An empty address means unset, 0xFFFF, but digits without 0x are read as 0, which is a
        // real address.
        QTest::newRow("address without x") << int(FirstAddress) << "7000" << "0x0000";
        QTest::newRow("last value") << int(LastValue) << "0x0003" << "0x0003";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("empty lock") << int(Lock) << "" << "1";
        QTest::newRow("locked") << int(Lock) << "2" << "2";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(video_ToCfgLine(video_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // The older edition's line ends with the last value.
    void olderEdition()
    {
        // The edition decides whether a line has a lock, so it has to be set before the line is
        // read and written. The same text must come back, without a "1;" at the end.
        edition = Edition::Tervain;
        const QString older =
            "video_0:0xFFFF,10,20,320,240,0012_intro.mp4,0,SinglePlay,Disable,video_0," + unsetPairs();
        const VideoRecord r = video_FromCfgLine(older);
        QCOMPARE(r.videoID, QString("0012_intro.mp4"));
        QCOMPARE(r.writeAddr_value[7], uint16_t(0xFFFF));
        QCOMPARE(video_ToCfgLine(r), older);
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        video_FillParaTable(video_FromCfgLine(lineWith({{VideoID, "0012_intro.mp4"}, {FirstAddress, "0x7000"}})));
        // Nine single rows and sixteen for the pairs make 25. From row 9 on, a row is field row +
        // 2, since the name is row 0 and the hidden switch is not shown. The apostrophe in mode'
        // is part of the label.
        QStringList labels{"name", "parameterAddr", "X", "Y", "W", "H", "videoID", "progress", "mode'"};
        for (int i = 0; i < 8; ++i) labels << "writeAddr" + QString::number(i) << "    _value";
        QCOMPARE(columnTexts(*paraModel, 0), labels);
        QStringList values{"video_0", "0xFFFF",         "10", "20",         "320",
                           "240",     "0012_intro.mp4", "0",  "SinglePlay", "0x7000"};
        for (int i = 0; i < 15; ++i) values << "0xFFFF";
        QCOMPARE(columnTexts(*paraModel, 1), values);
    }

    // The read-back keeps the hidden switch, commits the line and fills the
    // table again.
    void readBack()
    {
        // The widget has to exist, because the read-back also moves it to the new geometry, which
        // the last comparison checks.
        QCOMPARE(video_New(fixture->canvas()), 1);
        videoEditRecord.hiddenSwitch = "Enable";
        QStringList lines{"Page:x;"};
        video_FillParaTable(videoEditRecord);
        setParaCell(7, "250");
        setParaCell(8, "RepeatPlay");
        setParaCell(9, "0x7000");
        setParaCell(10, "0x0003");
        setParaCell(2, "-4");
        video_FromParaTable(*paraModel, lines);
        // No line for video_0 was in the list, so the new one is added behind the page line, which
        // stays.
        QCOMPARE(lines.size(), 2);
        // The minus of -4 is lost and 250 becomes 100. mid(14) drops two values of seven
        // characters each, in whose place 0x7000 and 0x0003 stand.
        QCOMPARE(lines.at(1), QString("video_0:0xFFFF,4,20,320,240,,100,RepeatPlay,Enable,video_0,0x7000,0x0003,")
                                  + unsetPairs().mid(14) + "1;");
        // The cell held the typed 250; it shows 100 because the table is filled again from the
        // record.
        QCOMPARE(paraCell(7), QString("100"));
        QCOMPARE(videoWidgets[0]->geometry(), QRect(4, 20, 320, 240));
    }

    void lockedKeepsItsGeometry()
    {
        videoEditRecord = video_FromCfgLine(lineWith({{Lock, "2"}}));
        QStringList lines;
        video_FillParaTable(videoEditRecord);
        setParaCell(2, "300");
        setParaCell(8, "Pause");
        video_FromParaTable(*paraModel, lines);
        // The lock protects the geometry alone: X 300 is dropped, while the new mode is taken into
        // the line.
        QCOMPARE(lines, QStringList{lineWith({{Lock, "2"}, {Mode, "Pause"}})});
    }

    // videoID picks a clip of the Video folder, mode offers the five play
    // modes; the others are typed.
    void cellEditors()
    {
        videoEditRecord = video_FromCfgLine(newVideoLine);
        const auto editorOf = videoKind.functions->cellEditor;
        const CellEditorSpec *file = editorOf(6);
        QVERIFY(file);
        QCOMPARE(int(file->editor), int(CellEditor::NumberedImage));
        QCOMPARE(QString(file->folder), QString("Video"));
        QCOMPARE(QString(file->title), QString("Select a picture"));
        QCOMPARE(QString(file->filter), QString("file(*.mp4 *.avi)"));
        QVERIFY(!file->filterSwitched);
        QCOMPARE(int(editorOf(8)->menu), int(OptionMenu::VideoMode));
        for (int row = 0; row < 25; ++row)
            if (row != 6 && row != 8) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // The apply's redraw: the placeholder of the set file at W x H, which
    // the widget then takes as its size; none without a file.
    void applyPreview()
    {
        videoEditRecord = video_FromCfgLine(lineWith({{VideoID, "0012_intro.mp4"}}));
        const ApplyRules &rules = videoKind.apply;
        QCOMPARE(int(rules.preview), int(PreviewRule::IfCondition));
        QVERIFY(rules.setsSize);
        // For the apply, the preview works from videoEditRecord, so clearing videoID there is
        // enough to turn the drawing off.
        const Preview shown = videoKind.functions->preview(PreviewAsk{rules.preview, PreviewPurpose::Apply});
        QVERIFY(shown.drawn);
        QCOMPARE(shown.image, videoPlaceholderImage(320, 240, "0012_intro.mp4"));
        videoEditRecord.videoID.clear();
        QVERIFY(!videoKind.functions->preview(PreviewAsk{rules.preview, PreviewPurpose::Apply}).drawn);
        // The page picture shows no video.
        const QString line = lineWith({{VideoID, "0012_intro.mp4"}});
        // The line names a clip, so the null image comes from the purpose asked for and not from
        // an empty videoID.
        QVERIFY(videoKind.functions->preview(PreviewAsk{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &line})
                    .image.isNull());
    }

    // --- Record ---------------------------------------------------------------------

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("problems");
        const QString noPairs = repeated("FF", 32);
        const QString noClip = "video_0: no clip is chosen (videoID)\n";
        // Byte 4, 0x2C, counts the 44 bytes behind it. Then come the clip number 12, the left and
        // top corner 10 and 20, and the right and bottom one, both inclusive: 10 + 320 - 1 = 329 =
        // 0x0149 and 20 + 240 - 1 = 259 = 0x0103. Mode and progress follow, and the pairs start at
        // byte 17.
        QTest::newRow("0012_intro.mp4") << lineWith({{VideoID, "0012_intro.mp4"}})
                                        << "22 00 FF FF 2C 0C 00 0A 00 14 00 49 01 03 01 03 00 " + noPairs << "";
        QTest::newRow("12_intro.mp4") << lineWith({{VideoID, "12_intro.mp4"}})
                                      << "22 00 FF FF 2C FF FF 0A 00 14 00 49 01 03 01 03 00 " + noPairs
                                      << "video_0: the clip Video/12_intro.mp4 is missing\n";
        QTest::newRow("no file") << newVideoLine << "22 00 FF FF 2C FF FF 0A 00 14 00 49 01 03 01 03 00 " + noPairs
                                 << noClip;
        // SinglePlay is 3 and RepeatPlay 4; an unknown mode such as Loop is written as 0 and is
        // not reported as a problem.
        QTest::newRow("Loop") << lineWith({{VideoID, "0012_intro.mp4"}, {Mode, "Loop"}})
                              << "22 00 FF FF 2C 0C 00 0A 00 14 00 49 01 03 01 00 00 " + noPairs << "";
        QTest::newRow("RepeatPlay, progress 250")
            << lineWith({{VideoID, "0012_intro.mp4"}, {Mode, "RepeatPlay"}, {Progress, "250"}})
            << "22 00 FF FF 2C 0C 00 0A 00 14 00 49 01 03 01 04 64 " + noPairs << "";
        // The first pair is 0x7000 and 3, low byte first. The 24 bytes of FF are the six unset
        // pairs between it and the last.
        QTest::newRow("pairs") << lineWith({{FirstAddress, "0x7000"}, {FirstValue, "0x0003"}, {LastAddress, "0x0100"},
                                            {LastValue, "0x1234"}})
                               << "22 00 FF FF 2C FF FF 0A 00 14 00 49 01 03 01 03 00 00 70 03 00 "
                                      + repeated("FF", 24) + " 00 01 34 12" << noClip;
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(QString, bytes);
        QFETCH(QString, problems);
        variableImage.fill(char(0xEE));
        const QByteArray before = variableImage;
        int count = 0;
        QCOMPARE(hexOf(writtenRecord(video_FlashRecord, line, &count)), bytes);
        QCOMPARE(count, 49);
        // With parameterAddr at 0xFFFF there is no block to store, so the variable image must come
        // through untouched, even in the row that sets pairs.
        QCOMPARE(variableImage, before);
        QCOMPARE(compileErrorLog, problems);
    }

    // A video the module cannot play builds with a problem line each: a
    // chip without video, no clip, a clip not in the Video folder (its name
    // found in any letter case).
    void problemsOfTheBuild_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QStringList>("problems");
        const QString chipLine = "video_0: the chip %1 shows no video; only VX-970 does";
        QTest::newRow("plays") << int(mediaFileChipPosition) << "0012_intro.mp4" << QStringList();
        QTest::newRow("other letter case") << int(mediaFileChipPosition) << "0012_INTRO.MP4" << QStringList();
        QTest::newRow("VX-530") << 10 << "0012_intro.mp4" << QStringList{chipLine.arg("VX-530")};
        // Both problems are reported, the chip first; the build does not stop at the first one it
        // finds.
        QTest::newRow("camera chip, no clip")
            << int(cameraChipPosition) << ""
            << QStringList{chipLine.arg("VX-950"), "video_0: no clip is chosen (videoID)"};
        QTest::newRow("clip gone") << int(mediaFileChipPosition) << "0013_outro.mp4"
                                   << QStringList{"video_0: the clip Video/0013_outro.mp4 is missing"};
    }
    void problemsOfTheBuild()
    {
        QFETCH(int, chip);
        QFETCH(QString, clip);
        QFETCH(QStringList, problems);
        chipPosition = uint8_t(chip);
        // Starts the log afresh, so that the text and compileProblemCount cover just the record
        // built on the next line.
        startCompileErrorLog();
        writtenRecord(video_FlashRecord, lineWith({{VideoID, clip}}));
        QCOMPARE(compileErrorLog.split('\n', Qt::SkipEmptyParts), problems);
        QCOMPARE(compileProblemCount, problems.size());
    }

    // The rectangle is turned with the screen.
    void turnedWithTheScreen()
    {
        screenRotation = 1;
        const QByteArray record = writtenRecord(video_FlashRecord, newVideoLine);
        screenRotation = 0;
        const QByteArray upright = writtenRecord(video_FlashRecord, newVideoLine);
        // Bytes 7 to 14 are the four corner values. Everything before and after them must be the
        // same at both rotations.
        QVERIFY(record.mid(7, 8) != upright.mid(7, 8));
        QCOMPARE(record.left(7), upright.left(7));
        QCOMPARE(record.mid(15), upright.mid(15));
    }

    // The last block that fits and the first that does not, with and without
    // the Modbus master's smaller image.
    void limits_data()
    {
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fits");
        // The block is 45 bytes long. 0x7FE9 is byte 65490, and 65490 + 45 = 65535 stays inside
        // 65536; one word later it would end at 65537. The smaller image works out the same way,
        // with 49151 and 49153 against 49152.
        QTest::newRow("0x7FE9") << 65536 << "0x7FE9" << true;
        QTest::newRow("0x7FEA") << 65536 << "0x7FEA" << false;
        QTest::newRow("Modbus 0x5FE9") << 49152 << "0x5FE9" << true;
        QTest::newRow("Modbus 0x5FEA") << 49152 << "0x5FEA" << false;
    }
    void limits()
    {
        QFETCH(int, imageSize);
        QFETCH(QString, address);
        QFETCH(bool, fits);
        variableImageSize = imageSize;
        int count = 0;
        const QByteArray record =
            writtenRecord(video_FlashRecord, lineWith({{ParameterAddr, address}, {VideoID, "0012_intro.mp4"}}), &count);
        QCOMPARE(count, 49);
        // Turns the word address into a byte offset, after cutting off the 0x.
        const int at = 2 * int(address.mid(2).toUInt(nullptr, 16));
        if (fits) {
            QCOMPARE(compileErrorLog, QString());
            // The stored block is the record from its length byte on, and that byte is 44.
            QCOMPARE(variableImage.mid(at, 45), record.mid(4, 45));
            QCOMPARE(uint8_t(variableImage.at(at)), uint8_t(44));
        } else {
            QCOMPARE(compileErrorLog, QString("video_0: video parameterAddr + datas are more than Max value\n"));
        }
    }

    // --- Exports ---------------------------------------------------------------------

    void exports()
    {
        const QString line = lineWith({{Name, "Intro"}, {ParameterAddr, "0x0120"}});
        QStringList display, touch;
        video_VariableListRows(2, line, display, touch);
        // The two blank columns are there because a video has no value address of its own. The 46
        // is the 45-byte block rounded up to 23 words, the same 23 that the address span reports.
        QCOMPARE(display, QStringList{"2,video_0,Intro, , ,0x0120,46\n"});
        QVERIFY(touch.isEmpty());
        const KindFunctions &f = *videoKind.functions;
        QVERIFY(!f.serialCommandRows);
        QVERIFY(!f.headerDefine);
        QVERIFY(missingRoles(videoKind).isEmpty());
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans[0].address, uint16_t(0x0120));
        QCOMPARE(spans[0].words, 23u);
    }
};

// As the Q_OBJECT class is declared in this source file, the .moc include that follows is needed
// for it to link.
QTEST_MAIN(TestVideo)
#include "tst_video.moc"
