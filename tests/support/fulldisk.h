#pragma once
// A full disk for the tests of the writers. The work runs in a child process,
// so that the test program itself goes on writing as before; what the work
// returns and the watched files' bytes after it come back to the test.
//   FileSizeLimit: no file of the child grows past room bytes (RLIMIT_FSIZE
//   with SIGXFSZ ignored), so a write past them fails as on a full disk. Any
//   user, any filesystem.
//   Tmpfs: the folder lies on a tmpfs of its own, filled up to room bytes
//   (whole pages; mounted in the child's own mount namespace, so it goes with
//   the child). Root only; a run that cannot mount is skipped.
// A room of 0 is a disk full to the last byte; a little room is a nearly full
// disk that takes a small file and not a larger one.
// The child is a fork: the work returns what the test is to check (QVERIFY
// there would fail the child alone), and it must not hand tasks to a thread
// pool that already has threads (threads do not come along into a fork).

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

enum class FullDisk { FileSizeLimit, Tmpfs };

struct FullDiskRun {
    QString skipped;                 // why the work could not run there; empty when it ran
    QString failed;                  // what went wrong around the work
    QByteArray answer;               // what the work returned
    QMap<QString, QByteArray> files; // each watched file that exists after the work
};

// Runs work with folder (and, for FileSizeLimit, every other) full.
FullDiskRun runOnFullDisk(FullDisk disk, const QString &folder, const QStringList &watched,
                          const std::function<QByteArray()> &work, qint64 room = 0);

// The two disks with their row names, for a test's table.
struct FullDiskRow {
    const char *name;
    FullDisk disk;
};
extern const FullDiskRow fullDiskRows[2];
// The column "disk" (int, a FullDisk) with a row for each disk.
void addFullDiskRows();

// In a test function: skips the run that could not happen, fails the one
// that went wrong.
#define FULL_DISK_RAN(run)                                                                                             \
    do {                                                                                                               \
        if (!(run).skipped.isEmpty()) QSKIP(qPrintable((run).skipped));                                                \
        QVERIFY2((run).failed.isEmpty(), qPrintable((run).failed));                                                    \
    } while (false)
