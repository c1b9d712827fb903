#include "foundation/common/savefile.h"
#include "support/fulldisk.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

// The commit of a save file written piece by piece (a picture, the GIF
// blocks, the manual's PDF), on a full disk and beside it.
class TestSaveFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A picture written into a save file over path, as the build writes its
    // needle frames: whether it stands, and why not.
    static QByteArray savePicture(const QString &path)
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QSaveFile file(path);
        QString reason;
        const bool saved =
            file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && commitSaveFile(file, &reason);
        return (saved ? "saved" : "not saved: ") + reason.toUtf8();
    }

private slots:
    void committed()
    {
        const QString path = dir.filePath("frame.png");
        QCOMPARE(savePicture(path), QByteArray("saved"));
        QCOMPARE(QImage(path).size(), QSize(64, 64));
    }

    void fullDiskKeepsTheOldFile_data() { addFullDiskRows(); }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, disk);
        const QString path = dir.filePath("0001_frame.png");
        const QByteArray old(900, 'o');
        QVERIFY(saveFileBytes(path, old));
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), dir.path(), {path}, [&] { return savePicture(path); });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files.value(path), old);
        QVERIFY2(run.answer.startsWith("not saved: ") && run.answer.size() > 12, run.answer.constData());
    }

    void unopenedFileIsNotCommitted()
    {
        QSaveFile file(dir.filePath("missing/folder/a.txt"));
        QVERIFY(!file.open(QIODevice::WriteOnly));
        QString reason;
        QVERIFY(!commitSaveFile(file, &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(saveFileData(dir.filePath("missing/folder/a.txt"), "x", 1), SaveOutcome::NotOpened);
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
