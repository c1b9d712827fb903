#include "flashbuild/buildstate.h"
#include "flashbuild/needleframes.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "support/linefields.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtTest>
#include <memory>

namespace {

// An "Animation" needle of 0..180 in steps of 10, needle_L1 30, picture
// 0001_n.png.
const QString needleLine =
    "needle_0:0xFFFF,0x0010,20,30,100,100,,50,75,0,180,10,90,Disable,,Animation,10,30,0x969696,15,0xB4B4B4,"
    "0001_n.png,Disable,0xFFFF,0,short,0,0,,,Left,Disable,3,0,needle_0,1;";

enum Field { StartAngle = 10, FinalAngle = 11, Step = 12, NeedleType = 16, NeedleL1 = 18, NeedleIcon = 22 };

QString needleWith(const QMap<int, QString> &fields)
{
    return lineWithFields(needleLine, fields);
}

QString angles(int start, int final, int step)
{
    return needleWith(
        {{StartAngle, QString::number(start)}, {FinalAngle, QString::number(final)}, {Step, QString::number(step)}});
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A needle picture W x H: red above row split, blue below, its left column
// green (so that a turn shows).
QImage needlePicture(int w, int h, int split)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, x == 0 ? 0xFF00FF00u : y < split ? 0xFFFF0000u : 0xFF0000FFu);
    return image;
}

} // namespace

class TestNeedleFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    QStringList frames() const { return QDir(projectDir + "Needle").entryList(QDir::Files, QDir::Name); }
    void writeIcon(const QString &name, const QImage &picture) { folder->writeFile("Icon/" + name, pngOf(picture)); }

private slots:
    void init()
    {
        folder.reset(new ProjectFolder);
        projectDir = folder->path();
        QDir(projectDir).mkdir("Icon");
        buildSettings = ProjectSettings();
        iconFileList = QStringList{"0000_bg.png"};
        needleAnimationCount = 0;
        writeIcon("0001_n.png", needlePicture(10, 40, 10));
    }
    void cleanup()
    {
        needleAnimationCount = 0;
        iconFileList.clear();
        folder.reset();
    }

    void noAnimationNeedles()
    {
        QDir(projectDir).mkpath("Needle");
        folder->writeFile("Needle/0005_0_0_old.png", "old");
        folder->writePage("Page0000", {needleWith({{NeedleType, "2Ddrawing"}}), needleWith({{NeedleType, "Line"}})});
        LogCapture log;
        buildNeedleFrames({"Page0000"});
        QCOMPARE(log.lines, QStringList{"ndl_Ani_number:0"});
        QCOMPARE(needleAnimationCount, uint16_t(0));
        QVERIFY(frames().isEmpty());
    }

    void noNeedleFolder()
    {
        folder->writePage("Page0000", {});
        buildNeedleFrames({"Page0000"});
        QVERIFY(QDir(projectDir + "Needle").exists());
    }

    void frameAngles_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("step");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("0..360 by 90") << 0 << 360 << 90 << QVector<int>{0, 90, 180, 270, 360};
        QTest::newRow("step past the range") << 30 << 40 << 20 << QVector<int>{30, 40};
        QTest::newRow("start equal to final") << 45 << 45 << 5 << QVector<int>{45, 45};
        QTest::newRow("no whole step at the end") << 0 << 25 << 10 << QVector<int>{0, 10, 20, 25};
    }
    void frameAngles()
    {
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, step);
        QFETCH(QVector<int>, expected);
        folder->writePage("Page0000", {angles(start, final, step)});
        LogCapture log;
        buildNeedleFrames({"Page0000"});
        QCOMPARE(log.lines, (QStringList{"ndl_Ani_number:1", "Needle_Ani_Number:1"}));
        QCOMPARE(needleAnimationCount, uint16_t(1));
        const NeedleAnimation &a = needleAnimationTable[0];
        QCOMPARE(a.firstFrame, uint16_t(1));
        QCOMPARE(a.lastFrame, uint16_t(expected.size()));
        QCOMPARE(a.startAngle, uint16_t(start));
        QCOMPARE(a.finalAngle, uint16_t(final));
        QCOMPARE(a.needle_L1, uint16_t(30));
        const QStringList names = frames();
        QCOMPARE(names.size(), expected.size());
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(names[i].startsWith(QString::number(i + 1).rightJustified(4, '0') + "_"), qPrintable(names[i]));
            // The number and the offsets only: "NNNN_X_Y.png".
            QCOMPARE(names[i].count('_'), 2);
            QVERIFY(names[i].endsWith(".png"));
        }
        // Equal angles make equal frames.
        if (start == final)
            QCOMPARE(QImage(projectDir + "Needle/" + names[0]), QImage(projectDir + "Needle/" + names[1]));
    }

    // One entry per distinct animation; a needle found later with another
    // needle_L1 takes the first one's frames.
    void sameAnimationOnce()
    {
        folder->writePage("Page0000", {angles(0, 90, 45)});
        folder->writePage("Page0001",
                          {needleWith({{StartAngle, "0"}, {FinalAngle, "90"}, {Step, "45"}, {NeedleL1, "12"}}),
                           needleWith({{StartAngle, "0"}, {FinalAngle, "90"}, {Step, "30"}}),
                           needleWith({{StartAngle, "0"}, {FinalAngle, "90"}, {Step, "45"}, {NeedleType, "Icon"}})});
        LogCapture log;
        buildNeedleFrames({"Page0000", "Page0001"});
        QCOMPARE(log.lines, (QStringList{"ndl_Ani_number:4", "Needle_Ani_Number:2"}));
        QCOMPARE(needleAnimationCount, uint16_t(2));
        QCOMPARE(needleAnimationTable[0].needle_L1, uint16_t(30));
        QCOMPARE(needleAnimationTable[0].firstFrame, uint16_t(1));
        QCOMPARE(needleAnimationTable[0].lastFrame, uint16_t(3));
        // The other step follows without a gap.
        QCOMPARE(needleAnimationTable[1].step, uint16_t(30));
        QCOMPARE(needleAnimationTable[1].firstFrame, uint16_t(4));
        QCOMPARE(needleAnimationTable[1].lastFrame, uint16_t(7));
        QCOMPARE(frames().size(), 7);
    }

    void firstNumber_data()
    {
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("no icons") << QStringList{} << "0001_";
        QTest::newRow("none numbered") << QStringList{"bg.png", "x.png"} << "0000_";
        QTest::newRow("after the highest") << QStringList{"0003_a.png", "0012_b.png", "c.png"} << "0013_";
        QTest::newRow("five digits") << QStringList{"9999_a.png"} << "10000_";
    }
    void firstNumber()
    {
        QFETCH(QStringList, icons);
        QFETCH(QString, prefix);
        iconFileList = icons;
        folder->writePage("Page0000", {angles(0, 0, 1)});
        buildNeedleFrames({"Page0000"});
        const QStringList names = frames();
        QCOMPARE(names.size(), 2);
        QVERIFY2(names.first().startsWith(prefix), qPrintable(names.first()));
    }

    // "  0 Degree", angle 0: the picture upside down, taken from the turned
    // canvas at y = Rh / 2 - (H - L); its corner in the square about the pivot.
    void upsideDownAtZero()
    {
        folder->writePage("Page0000", {angles(0, 0, 1)});
        buildNeedleFrames({"Page0000"});
        const QStringList names = frames();
        QCOMPARE(names.size(), 2);
        // D = sqrt(10^2 + 60^2) = 60.8: x (60.8 - 10) / 2 = 25, y (60.8 - 59) / 2
        // rounded up = 1, plus the crop's 29 - 10.
        QCOMPARE(names.first(), QString("0001_25_20.png"));
        const QImage frame(projectDir + "Needle/" + names.first());
        QCOMPARE(frame.size(), QSize(10, 40));
        const QImage expected = needlePicture(10, 40, 10).transformed(QTransform().rotate(180));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 10; ++x) QCOMPARE(frame.pixel(x, y), expected.pixel(x, y));
    }

    // "180 Degree", angle 0: unturned, the picture itself.
    void unturnedAtZero()
    {
        buildSettings.rotation = 2;
        folder->writePage("Page0000", {angles(0, 0, 1)});
        buildNeedleFrames({"Page0000"});
        const QImage frame(projectDir + "Needle/" + frames().first());
        const QImage picture = needlePicture(10, 40, 10);
        QCOMPARE(frame.size(), picture.size());
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 10; ++x) QCOMPARE(frame.pixel(x, y), picture.pixel(x, y));
    }

    // A quarter turn lies across: W and H swapped, the needle's colours kept.
    void quarterTurn()
    {
        folder->writePage("Page0000", {angles(90, 90, 1)});
        buildNeedleFrames({"Page0000"});
        const QImage frame(projectDir + "Needle/" + frames().first());
        QCOMPARE(frame.size(), QSize(40, 10));
        // 90 degrees clockwise from straight down: the tip to the left.
        QCOMPARE(frame.pixel(5, 5), 0xFFFF0000u);
        QCOMPARE(frame.pixel(20, 5), 0xFF0000FFu);
    }

    // Whatever the picture's format, a frame is a PNG file named so.
    void bmpPictureGivesPng()
    {
        writeIcon("0002_n.bmp", needlePicture(10, 40, 10));
        folder->writePage("Page0000", {needleWith({{NeedleIcon, "0002_n.bmp"}, {StartAngle, "0"}, {FinalAngle, "0"}})});
        buildNeedleFrames({"Page0000"});
        const QStringList names = frames();
        QCOMPARE(names, (QStringList{"0001_25_20.png", "0002_25_20.png"}));
        QCOMPARE(folder->fileBytes("Needle/" + names.first()).left(4), QByteArray("\x89PNG"));
    }

    // Past 256 entries each further one is logged and left out.
    void atMost256()
    {
        QStringList lines;
        for (int i = 0; i < 257; ++i) lines << angles(i, i, 1); // 257 distinct animations
        folder->writePage("Page0000", lines);
        LogCapture log;
        buildNeedleFrames({"Page0000"});
        QCOMPARE(needleAnimationCount, uint16_t(256));
        QCOMPARE(log.count("Needle's animation is over than 256"), 1);
        QCOMPARE(log.lines.first(), QString("ndl_Ani_number:257"));
        QVERIFY(log.lines.contains("Needle_Ani_Number:256"));
        QCOMPARE(needleAnimationTable[255].lastFrame, uint16_t(512));
        QCOMPARE(frames().size(), 512);
    }

    // needle_L1 0: the picture named in the log, its frames transparent 20 x 20.
    void noPivotDepth()
    {
        folder->writePage("Page0000", {needleWith({{NeedleL1, "0"}, {StartAngle, "0"}, {FinalAngle, "10"}})});
        LogCapture log;
        buildNeedleFrames({"Page0000"});
        QCOMPARE(log.count("Needle picture 0001_n.png: needle_L1 is 0, its frames are empty"), 1);
        const QStringList names = frames();
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.first(), QString("0001_0_0.png"));
        const QImage frame(projectDir + "Needle/" + names.first());
        QCOMPARE(frame.size(), QSize(20, 20));
        QCOMPARE(qAlpha(frame.pixel(10, 10)), 0);
    }

    // A picture that is not in the Icon folder still gives its frames.
    void missingPicture()
    {
        folder->writePage("Page0000",
                          {needleWith({{NeedleIcon, "0009_gone.png"}, {StartAngle, "0"}, {FinalAngle, "0"}})});
        buildNeedleFrames({"Page0000"});
        QCOMPARE(frames(), (QStringList{"0001_0_0.png", "0002_0_0.png"}));
    }

    // A picture name as long as a file name may be: the frames' names stay
    // short, and every frame is made.
    void longPictureName()
    {
        const QString name = "0003_" + QString(245, 'n') + ".png";
        writeIcon(name, needlePicture(10, 40, 10));
        folder->writePage(
            "Page0000",
            {needleWith({{NeedleIcon, name}, {StartAngle, "0"}, {FinalAngle, "90"}, {Step, "45"}}), angles(0, 90, 30)});
        buildNeedleFrames({"Page0000"});
        QCOMPARE(needleAnimationCount, uint16_t(2));
        QCOMPARE(needleAnimationTable[0].needleIcon, name);
        QCOMPARE(needleAnimationTable[0].firstFrame, uint16_t(1));
        QCOMPARE(needleAnimationTable[1].firstFrame, uint16_t(4));
        QCOMPARE(frames().size(), 7);
        QVERIFY(compileErrorLog.isEmpty());
    }

    // needle_L1 is held to the largest panel side, and a frame canvas past
    // the picture limits is refused before it is made: a 20000 pixels wide
    // needle at needle_L1 20000 would ask for gigabytes a frame. The entry
    // is dropped with a build problem and the next one takes its numbers.
    void framesPastThePictureLimits()
    {
        QImage wide(20000, 4, QImage::Format_ARGB32);
        wide.fill(0xFFFF0000u);
        writeIcon("0004_wide.png", wide);
        folder->writePage("Page0000",
                          {needleWith({{NeedleIcon, "0004_wide.png"}, {NeedleL1, "20000"}}), angles(0, 90, 45)});
        startCompileErrorLog();
        buildNeedleFrames({"Page0000"});
        QCOMPARE(
            compileErrorLog,
            QString("Needle picture 0004_wide.png: its frames pass the picture limits, its needles show no frames\n"));
        QCOMPARE(compileProblemCount, 1);
        QCOMPARE(needleAnimationCount, uint16_t(1));
        QCOMPARE(needleAnimationTable[0].needleIcon, QString("0001_n.png"));
        QCOMPARE(needleAnimationTable[0].firstFrame, uint16_t(1));
        QCOMPARE(needleAnimationTable[0].lastFrame, uint16_t(3));
        QCOMPARE(frames().size(), 3);
    }

    // A frame that cannot be saved: the entry's frames made so far are
    // removed, the build names the picture, and the next entry takes the
    // numbers.
    void aFrameNotSaved()
    {
        folder->writePage("Page0000",
                          {angles(0, 90, 45), needleWith({{StartAngle, "0"}, {FinalAngle, "60"}, {Step, "30"}})});
        buildNeedleFrames({"Page0000"});
        const QStringList names = frames();
        QCOMPARE(names.size(), 6);
        // A folder in the place of the first entry's last frame.
        QVERIFY(QFile::remove(projectDir + "Needle/" + names.at(2)));
        QVERIFY(QDir(projectDir + "Needle").mkdir(names.at(2)));
        startCompileErrorLog();
        buildNeedleFrames({"Page0000"});
        QCOMPARE(compileErrorLog,
                 QString("Needle picture 0001_n.png: frame 3 could not be saved, its needles show no frames\n"));
        QCOMPARE(needleAnimationCount, uint16_t(1));
        QCOMPARE(needleAnimationTable[0].step, uint16_t(30));
        QCOMPARE(needleAnimationTable[0].firstFrame, uint16_t(1));
        QCOMPARE(needleAnimationTable[0].lastFrame, uint16_t(3));
        const QStringList left = frames();
        QCOMPARE(left.size(), 3);
        for (int i = 0; i < 3; ++i) QVERIFY2(left[i].startsWith(QString("000%1_").arg(i + 1)), qPrintable(left[i]));
        // Those of the second entry: its frame at 30 degrees is no frame of the first.
        QVERIFY(!names.mid(0, 3).contains(left[1]));
    }

    // Only bare picture names make an entry.
    void pathNameNoEntry()
    {
        folder->writePage("Page0000", {needleWith({{NeedleIcon, "../0001_n.png"}}), needleWith({{NeedleIcon, ""}})});
        LogCapture log;
        buildNeedleFrames({"Page0000"});
        QCOMPARE(log.lines, QStringList{"ndl_Ani_number:0"});
    }
};

QTEST_MAIN(TestNeedleFrames)
#include "tst_needleframes.moc"
