/*
 * Checks which path projectCopyToOpen returns for a project file, given the shipped folder and the
 * user's folder. A file outside the shipped folder comes back as it is; one inside is copied with
 * its whole folder on first open, and later opens return that copy. An empty path means nothing
 * can be opened, and the note carries the text for the user. The tests work on real files in a
 * temporary folder that init builds anew.
 */
#include "project/projectcopy.h"

#include "support/filebytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class ProjectCopy : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString shipped, user;

    void writeShippedDemo()
    {
        QVERIFY(QDir().mkpath(shipped + "/demo/Plugin"));
        QVERIFY(writeFileBytes(shipped + "/demo/demo.uiprj", "pages"));
        QVERIFY(writeFileBytes(shipped + "/demo/Plugin/Page0000.cfg", "page 0"));
        // The project file is made read-only because copying with QFile takes over permissions;
        // the first-open test then shows that the user's copy ends up writable.
        QVERIFY(QFile::setPermissions(shipped + "/demo/demo.uiprj", QFile::ReadOwner | QFile::ReadGroup));
    }

private slots:
    void init()
    {
        QVERIFY(root.isValid());
        // The temporary folder is a member and lasts through all tests, so it is emptied here.
        // removeRecursively also deletes the folder itself, hence the mkpath after it.
        QDir(root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(root.path()));
        shipped = root.path() + "/share/serivox";
        user = root.path() + "/home/Documents/Serivox";
        writeShippedDemo();
    }

    void projectOutsideTheFolderOpensAsItIs()
    {
        // Starts with some text, so the check below proves that the note is emptied when no copy
        // is involved.
        QString note = "x";
        const QString file = root.path() + "/mine/a.uiprj";
        QCOMPARE(projectCopyToOpen(file, shipped, user, &note), file);
        QCOMPARE(note, QString());
        // A folder whose name only begins like the shipped one is not in it.
        const QString twin = root.path() + "/share/serivox2/demo/demo.uiprj";
        QCOMPARE(projectCopyToOpen(twin, shipped, user, &note), twin);
    }

    void firstOpenCopiesTheWholeFolder()
    {
        QString note;
        const QString opened = projectCopyToOpen(shipped + "/demo/demo.uiprj", shipped, user, &note);
        QCOMPARE(opened, user + "/demo/demo.uiprj");
        QCOMPARE(readFileBytes(user + "/demo/demo.uiprj"), QByteArray("pages"));
        QCOMPARE(readFileBytes(user + "/demo/Plugin/Page0000.cfg"), QByteArray("page 0"));
        QVERIFY(QFileInfo(opened).isWritable());
        // The note must name the folder, so the user learns where the copy went.
        QVERIFY(note.contains(user + "/demo"));
        // No half copy is left beside it.
        QCOMPARE(QDir(user).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"demo"});
    }

    void laterOpensKeepTheUsersCopy()
    {
        QString note;
        QCOMPARE(projectCopyToOpen(shipped + "/demo/demo.uiprj", shipped, user, &note), user + "/demo/demo.uiprj");
        // Edits the copy between two opens: copying again would bring back the shipped bytes, page
        // 0.
        QVERIFY(writeFileBytes(user + "/demo/Plugin/Page0000.cfg", "edited"));
        QCOMPARE(projectCopyToOpen(shipped + "/demo/demo.uiprj", shipped, user, &note), user + "/demo/demo.uiprj");
        QCOMPARE(readFileBytes(user + "/demo/Plugin/Page0000.cfg"), QByteArray("edited"));
        QVERIFY(note.startsWith("Opened your copy"));
    }

    // Something else by the copy's name (not a project of that name) is
    // never written over: nothing opens.
    void aFolderInTheWayIsLeftAlone()
    {
        QVERIFY(QDir().mkpath(user + "/demo"));
        QVERIFY(writeFileBytes(user + "/demo/notes.txt", "mine"));
        QString note;
        QCOMPARE(projectCopyToOpen(shipped + "/demo/demo.uiprj", shipped, user, &note), QString());
        QCOMPARE(readFileBytes(user + "/demo/notes.txt"), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(user + "/demo/demo.uiprj"));
    }
};

// Creates a QCoreApplication but no GUI, which is enough for work on files.
QTEST_GUILESS_MAIN(ProjectCopy)
#include "tst_projectcopy.moc"
