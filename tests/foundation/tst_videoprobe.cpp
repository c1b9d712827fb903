/*
 * Checks what probeVideoFile reports for files the test makes itself. initTestCase writes a 37 x
 * 21 picture and a short sound into a temporary folder, and the later tests probe these two by
 * path, so the expected numbers follow from how the files were made. The second argument picks the
 * kind of stream that is read. Files that can't be read and a library that can't be loaded must
 * give zero fields, with the load failure told in the report.
 */
#include "foundation/filewrite.h"
#include "foundation/videoprobe.h"
#include "support/mediafixtures.h"

#include <QImage>
#include <QtTest>

class TestVideoProbe : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString png;
    QString wav;

private slots:
    void initTestCase()
    {
        png = dir.filePath("picture.png");
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(png));
        wav = dir.filePath("sound.wav");
        QCOMPARE(writeNewFile(wavFileBytes(8000, 1, 16, 1500), wav), 0);
    }

    void pictureSize()
    {
        const VideoFileInfo info = probeVideoFile(png, 0);
        QCOMPARE(info.width, 37);
        QCOMPARE(info.height, 21);
        QCOMPARE(info.duration, 0);
        QVERIFY(info.report.contains("PNG"));
    }

    void soundDurationAndBitRate()
    {
        const VideoFileInfo info = probeVideoFile(wav, 2);
        QCOMPARE(info.duration, 1500);
        // 8000 samples a second x 16 bits x 1 channel = 128000; the duration above is the 1500
        // given to wavFileBytes.
        QCOMPARE(info.bitRate, 128000.0);
        QCOMPARE(info.width, 0);
        QCOMPARE(info.height, 0);
        QCOMPARE(info.frameRate, 0.0);
    }

    void streamKinds_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::newRow("image") << 0 << 37;
        QTest::newRow("video: none in a picture") << 1 << 0;
        QTest::newRow("audio: none in a picture") << 2 << 0;
        QTest::newRow("general has no width") << 3 << 0;
        QTest::newRow("negative reads general") << -1 << 0;
        // clang-format on
    }
    void streamKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QCOMPARE(probeVideoFile(png, kind).width, width);
    }

    void unreadableFile()
    {
        const VideoFileInfo info = probeVideoFile(dir.filePath("missing.mp4"), 1);
        QCOMPARE(info.width, 0);
        QCOMPARE(info.duration, 0);
        QCOMPARE(info.bitRate, 0.0);
        const QString junk = dir.filePath("junk.mp4");
        // This file exists but holds one byte value 1000 times, so the failure comes from its
        // content and not from opening it.
        QCOMPARE(writeNewFile(QByteArray(1000, '\x5A'), junk), 0);
        QCOMPARE(probeVideoFile(junk, 1).width, 0);
    }

    void missingLibrary()
    {
        const VideoFileInfo info = probeVideoFile(png, 0, "libnosuchmediainfo.so.0");
        QCOMPARE(info.report, QStringLiteral("Unable to load libnosuchmediainfo.so.0"));
        QCOMPARE(info.width, 0);
        QCOMPARE(info.height, 0);
    }

    void pathsAreNotLoaded()
    {
        // Only a bare library name goes to the system loader.
        const QString path = "./" + mediaInfoLibraryName();
        // The name itself is one the probe could load; the "./" in front turns it into a path,
        // which must be refused.
        QCOMPARE(probeVideoFile(png, 0, path).report, "Unable to load " + path);
    }
};

QTEST_GUILESS_MAIN(TestVideoProbe)
#include "tst_videoprobe.moc"
