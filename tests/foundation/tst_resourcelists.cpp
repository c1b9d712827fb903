/*
 * Checks the functions that list a project's resource files and page backgrounds. Each test starts
 * with a fresh temporary folder and an empty pageList, fills them with touch() or by assignment,
 * and compares the complete list, so order matters as well as content. Paths come back relative to
 * the folder given.
 */
#include "foundation/resourcelists.h"
#include "project/pagelist.h"
#include "project/projectstate.h"

#include <QtTest>

class TestResourceLists : public QObject {
    Q_OBJECT
    QScopedPointer<QTemporaryDir> dir;

    QString folder() const { return dir->path() + "/"; }
    void touch(const QStringList &names)
    {
        for (const QString &name : names) {
            const QString path = folder() + name;
            // Names such as "m/B/d.gif" need their parent folders created first, since opening a
            // file does not create them.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write fixture");
        }
    }

private slots:
    void init()
    {
        // Resetting deletes the previous QTemporaryDir, which removes its folder and files from
        // disk.
        dir.reset(new QTemporaryDir);
        pageList.clear();
    }

    void missingFolderIsEmpty()
    {
        const QString none = folder() + "none/";
        QCOMPARE(listJpgBmpFiles(none), QStringList());
        QCOMPARE(listImageFiles(none), QStringList());
        QCOMPARE(listGifFiles(none), QStringList());
        QCOMPARE(listImgBinFiles(none), QStringList());
        QCOMPARE(listWavBinFiles(none), QStringList());
    }

    void picturesAndIcons()
    {
        touch({"b.jpg", "A.BMP", "c.png", "d.jpeg", "e.txt", "sub/f.bmp", "sub/g.png"});
        // This listing goes into subfolders, while the one below adds PNG but stays in the top
        // folder. Both match extensions without regard to case.
        QCOMPARE(listJpgBmpFiles(folder()), (QStringList{"A.BMP", "b.jpg", "d.jpeg", "sub/f.bmp"}));
        QCOMPARE(listImageFiles(folder()), (QStringList{"A.BMP", "b.jpg", "c.png", "d.jpeg"}));
    }

    void sortedDepthFirstWithoutCase()
    {
        touch({"b.gif", "Z.gif", "A.gif", "m/c.gif", "M2/a.gif", "m/B/d.gif"});
        QVERIFY(QFile::link(folder() + "b.gif", folder() + "link.gif"));
        QVERIFY(QFile::link(folder() + "m", folder() + "linked"));
        // Folders sort among the files by name, so the contents of m and M2 come between b.gif and
        // Z.gif. The links to a file and to a folder are both left out.
        QCOMPARE(listGifFiles(folder()), (QStringList{"A.gif", "b.gif", "m/B/d.gif", "m/c.gif", "M2/a.gif", "Z.gif"}));
    }

    void binsNeedTheirWordAfterTheFirstCharacter()
    {
        touch({"img.bin", "0001_img.bin", "x_IMG.bin", "sub/0002_img.bin", "Wav.bin", "01_Wav.bin", "01_wav.bin",
               "02_Wav.BIN"});
        // The word is matched with case, so x_IMG.bin is out, and img.bin has nothing before the
        // word. The extension ignores case, as 02_Wav.BIN shows below.
        QCOMPARE(listImgBinFiles(folder()), (QStringList{"0001_img.bin", "sub/0002_img.bin"}));
        QCOMPARE(listWavBinFiles(folder()), (QStringList{"01_Wav.bin", "02_Wav.BIN"}));
    }

    void pageBackgrounds()
    {
        QCOMPARE(listPageBackgrounds(), QStringList());
        pageList =
            QStringList{"Page0000:bg.png;Main;RGBColor(0,0,255);", "Page0001:RGBColor(0,0,0);Second;RGBColor(0,0,0);",
                        "Page0002:RGBColor(1,1,1);Third;RGBColor(9,8,7);"};
        // A picture name in the first field is used as it is; when that field holds a colour, the
        // third field is taken, as Page0002 shows with RGBColor(9,8,7).
        QCOMPARE(listPageBackgrounds(), (QStringList{"bg.png", "RGBColor(0,0,0)", "RGBColor(9,8,7)"}));
    }
};

QTEST_GUILESS_MAIN(TestResourceLists)
#include "tst_resourcelists.moc"
