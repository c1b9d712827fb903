// The image as the build writes it: parts in order, reserved parts filled
// later, the CRC taken on the way, the trailer and the rename at the end.
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "flashbuild/imagesink.h"
#include "support/filebytes.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"

#include <QDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {

QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) bytes[i] = char(i * 13 + seed + (i >> 9));
    return bytes;
}

} // namespace

class TestImageSink : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    QString tmp() const { return folder->path() + "Serivox_Flash.tmp"; }
    QString bin() const { return folder->path() + "Serivox_Flash.bin"; }

    // The same parts into any sink: a reserved head, data, a reserved table
    // and more data, both reserved parts filled at the end.
    static QByteArray writeParts(ImageSink &sink)
    {
        // The head leaves the trailer's bytes 0xFF, as the configuration block does.
        QByteArray head = pattern(400, 1);
        head.replace(trailerOffset, trailerBytes, QByteArray(trailerBytes, char(0xFF)));
        const QByteArray table = pattern(24, 2);
        const qint64 headAt = sink.reserve(head.size());
        sink.append(pattern(70001, 3));
        const qint64 tableAt = sink.reserve(table.size());
        sink.append(pattern(5, 4));
        sink.appendFiller(3);
        sink.fill(tableAt, table);
        sink.fill(headAt, head);
        return head + pattern(70001, 3) + table + pattern(5, 4) + QByteArray(3, char(0xFF));
    }

private slots:
    void init()
    {
        folder.reset(new ProjectFolder);
        buildErrorCount = 0;
        compileErrorLog.clear();
    }

    void bufferHoldsThePartsInOrder()
    {
        RegionBuffer buffer;
        const QByteArray expected = writeParts(buffer);
        QCOMPARE(buffer.bytes, expected);
        QCOMPARE(buffer.size(), qint64(expected.size()));
    }

    // The trailer's CRC, taken while the parts went in, is the one the
    // emulator computes over the file; written behind, the file is the same.
    void fileGetsItsTrailerWithoutAReadBack_data()
    {
        QTest::addColumn<bool>("behind");
        QTest::newRow("on the build's thread") << false;
        QTest::newRow("behind") << true;
    }
    void fileGetsItsTrailerWithoutAReadBack()
    {
        QFETCH(bool, behind);
        QByteArray expected;
        {
            ImageFile image(tmp(), behind);
            expected = writeParts(image);
            QVERIFY(image.whole());
            QVERIFY(!QFile::exists(bin()));
            QVERIFY(image.commit(trailerOffset, bin()));
        }
        const QByteArray bytes = readFileBytes(bin());
        QCOMPARE(bytes.size(), expected.size());
        QVERIFY(imageTrailerValid(bytes));
        QCOMPARE(bytes.left(trailerOffset), expected.left(trailerOffset));
        QCOMPARE(bytes.mid(trailerOffset + trailerBytes), expected.mid(trailerOffset + trailerBytes));
        QVERIFY(!QFile::exists(tmp()));
        QCOMPARE(buildErrorCount, 0);
    }

    // Until the commit the old image stays; a build that ends without one
    // leaves it and no temporary file.
    void uncommittedImageLeavesTheOldOne()
    {
        folder->writeFile("Serivox_Flash.bin", "old image");
        {
            ImageFile image(tmp());
            writeParts(image);
            QVERIFY(QFile::exists(tmp()));
        }
        QCOMPARE(readFileBytes(bin()), QByteArray("old image"));
        QVERIFY(!QFile::exists(tmp()));
    }

    void unfilledPartIsNotWhole()
    {
        ImageFile image(tmp());
        image.reserve(400);
        image.append(pattern(10, 1));
        QVERIFY(!image.whole());
        QVERIFY(!image.commit(trailerOffset, bin()));
        QVERIFY(!QFile::exists(bin()));
        QVERIFY(!QFile::exists(tmp()));
    }

    void unwritableFileIsReportedOnce()
    {
        QVERIFY(QDir().mkpath(tmp()));
        LogCapture log;
        ImageFile image(tmp());
        writeParts(image);
        QCOMPARE(image.size(), qint64(400 + 70001 + 24 + 5 + 3));
        QVERIFY(!image.whole());
        QVERIFY(!image.commit(trailerOffset, bin()));
        QCOMPARE(log.lines.size(), 1);
        // The path, then the system's reason.
        QVERIFY2(log.lines.first().startsWith("Fail to write " + tmp() + ": "), qPrintable(log.lines.first()));
        QCOMPARE(buildErrorCount, 1);
        QVERIFY(!QFile::exists(bin()));
    }

    // A disk that takes no more: the failure is said once, with the system's
    // reason, when the image is asked whether it is whole; the old image stays.
    void fullDiskIsSaidOnceWhenAsked_data()
    {
        QTest::addColumn<bool>("behind");
        QTest::newRow("on the build's thread") << false;
        QTest::newRow("behind") << true;
    }
    void fullDiskIsSaidOnceWhenAsked()
    {
        QFETCH(bool, behind);
        if (!QFile::exists("/dev/full")) QSKIP("no /dev/full");
        folder->writeFile("Serivox_Flash.bin", "old image");
        QVERIFY(QFile::link("/dev/full", tmp()));
        LogCapture log;
        {
            ImageFile image(tmp(), behind);
            writeParts(image);
            QCOMPARE(log.lines, QStringList());
            QVERIFY(!image.whole());
            QCOMPARE(log.lines,
                     QStringList{"Fail to write " + tmp() + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC))});
            QVERIFY(!image.commit(trailerOffset, bin()));
        }
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(buildErrorCount, 1);
        QCOMPARE(readFileBytes(bin()), QByteArray("old image"));
        QVERIFY(QFile::exists("/dev/full"));
    }

    void wrongFillFails()
    {
        ImageFile image(tmp());
        const qint64 at = image.reserve(8);
        QVERIFY(image.fill(at + 8, QByteArray())); // an empty table fills nothing
        QVERIFY(!image.fill(at + 1, pattern(8, 0)));
        QVERIFY(!image.whole());
    }

    void filler()
    {
        RegionBuffer buffer;
        QVERIFY(buffer.appendFiller(0));
        QVERIFY(buffer.appendFiller(-5));
        QVERIFY(buffer.bytes.isEmpty());
        buffer.append(QByteArray("ab"));
        QVERIFY(buffer.appendFiller(3));
        QCOMPARE(buffer.bytes, QByteArray("ab\xFF\xFF\xFF"));
        // Several pieces for a long one.
        QVERIFY(buffer.appendFiller(3 * 1024 * 1024 + 7));
        QCOMPARE(buffer.bytes.size(), 5 + 3 * 1024 * 1024 + 7);
        QCOMPARE(buffer.bytes.count(char(0xFF)), buffer.bytes.size() - 2);
    }

    void appendFile_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content"); // "-": no such file
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QByteArray>("put");
        QTest::addColumn<bool>("error");
        QTest::newRow("whole file") << QByteArray("font") << qint64(-1) << QByteArray("font") << false;
        QTest::newRow("as long as expected") << QByteArray("font") << qint64(4) << QByteArray("font") << false;
        QTest::newRow("shorter: zeros for the rest") << QByteArray("fo") << qint64(4) << QByteArray("fo\0\0", 4)
                                                     << true;
        QTest::newRow("longer: what the table counts") << QByteArray("fonts") << qint64(4) << QByteArray("font")
                                                       << true;
        QTest::newRow("missing") << QByteArray("-") << qint64(3) << QByteArray(3, '\0') << true;
        QTest::newRow("missing, nothing expected") << QByteArray("-") << qint64(-1) << QByteArray() << true;
        // clang-format on
    }
    void appendFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, expected);
        QFETCH(QByteArray, put);
        QFETCH(bool, error);
        if (content != "-") folder->writeFile("00_Font.bin", content);
        const QString path = folder->path() + "00_Font.bin";
        LogCapture log;
        RegionBuffer buffer;
        QCOMPARE(buffer.appendFile(path, expected), qint64(put.size()));
        QCOMPARE(buffer.bytes, put);
        QCOMPARE(log.lines, error ? QStringList{"Fail to read " + path} : QStringList());
    }
};

QTEST_MAIN(TestImageSink)
#include "tst_imagesink.moc"
