/*
 * Runs a piece of work in a forked child whose disk has only a given room left, and brings back
 * its answer and the bytes of the watched files. The child sets up the limit, does the work and
 * sends one QDataStream report through a pipe; the parent reads it to the end, waits for the child
 * and unpacks the four values in the order they were written. File limit, signal setting and
 * mounts stay with the child, so the test process keeps its normal disk.
 */
#include "fulldisk.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

const FullDiskRow fullDiskRows[2] = {{"file size limit", FullDisk::FileSizeLimit}, {"full tmpfs", FullDisk::Tmpfs}};

void addFullDiskRows()
{
    QTest::addColumn<int>("disk");
    for (const FullDiskRow &row : fullDiskRows) QTest::newRow(row.name) << int(row.disk);
}

namespace {

constexpr int childSeconds = 120; // a child that hangs ends by its alarm
constexpr qint64 pageBytes = 4096;

QString systemError(const char *what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// A pipe may take only part of a large report at once, so the rest is sent from where the last
// write ended.
void writeAll(int fd, const QByteArray &bytes)
{
    qint64 at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += n;
    }
}

// The end comes only when every write end of the pipe is closed, which is why the parent closes
// its own before reading.
QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bytes;
        bytes.append(buffer, int(n));
    }
}

bool limitFileSize(qint64 room, QString *failed)
{
    // Without this, a write past the limit would kill the child by SIGXFSZ; ignored, the write
    // fails with EFBIG and the work sees an error. The limit holds for each file by itself, not
    // for their sum, and does not touch the pipe.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        *failed = systemError("getrlimit");
        return false;
    }
    limit.rlim_cur = rlim_t(room);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        *failed = systemError("setrlimit");
        return false;
    }
    return true;
}

// Lays the folder, with what it holds, on a tmpfs of its own and fills that
// up to room bytes. A system that cannot is a skip.
bool fillTmpfs(const QString &folder, qint64 room, QString *skipped, QString *failed)
{
    // Making every mount private keeps the tmpfs below from spreading to the parent's namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *skipped = systemError("no mount namespace of its own");
        return false;
    }
    // The contents are read into memory first, because the mount will hide what the folder holds.
    QStringList folders;
    QMap<QString, QByteArray> files;
    qint64 pages = 0;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) {
            folders << root.relativeFilePath(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *failed = QStringLiteral("cannot read ") + path;
            return false;
        }
        files.insert(root.relativeFilePath(path), file.readAll());
        // The size is rounded up to pages, with one page more for each file: 4097 bytes count as
        // 3, an empty file as 1.
        pages += (file.size() + pageBytes - 1) / pageBytes + 1;
    }
    // Room is given in whole pages, so asking for 1 byte leaves 4096.
    const qint64 roomPages = (room + pageBytes - 1) / pageBytes;
    const QByteArray options = "size=" + QByteArray::number((pages + roomPages + 16) * pageBytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        *skipped = systemError("no tmpfs");
        return false;
    }
    for (const QString &name : folders) root.mkpath(name);
    for (auto f = files.cbegin(); f != files.cend(); ++f) {
        QFile file(root.filePath(f.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.value()) != f.value().size() || !file.flush()) {
            *failed = QStringLiteral("cannot lay ") + f.key() + QStringLiteral(" on the tmpfs");
            return false;
        }
    }
    // The rest in a hidden file, page by page and then byte by byte.
    QFile rest(root.filePath(QStringLiteral(".full")));
    if (!rest.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *failed = QStringLiteral("cannot fill the tmpfs");
        return false;
    }
    const QByteArray page(int(pageBytes), 'F');
    // Unbuffered, each write meets the file system at once, so the first short one shows that it
    // is full.
    while (rest.write(page) == page.size()) {}
    while (rest.write("F", 1) == 1) {}
    const qint64 restPages = (rest.size() + pageBytes - 1) / pageBytes;
    // Cutting whole pages off the end frees exactly the room: with 50 pages written and 3 wanted,
    // the file shrinks to 47 pages, 192512 bytes.
    if (roomPages > 0 && !rest.resize(std::max<qint64>(0, restPages - roomPages) * pageBytes)) {
        *failed = QStringLiteral("cannot make room on the tmpfs");
        return false;
    }
    rest.close();
    struct statvfs space {};
    // A room that came out even one page off ends as a failure, so the work never runs with
    // another room than asked for.
    if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0 || qint64(space.f_bavail) != roomPages) {
        *failed = QStringLiteral("the tmpfs has %1 pages free, not %2").arg(space.f_bavail).arg(roomPages);
        return false;
    }
    return true;
}

[[noreturn]] void runChild(int out, FullDisk disk, const QString &folder, const QStringList &watched,
                           const std::function<QByteArray()> &work, qint64 room)
{
    ::alarm(childSeconds);
    QString skipped;
    QString failed;
    QByteArray answer;
    QMap<QString, QByteArray> files;
    const bool full =
        disk == FullDisk::FileSizeLimit ? limitFileSize(room, &failed) : fillTmpfs(folder, room, &skipped, &failed);
    if (full) {
        answer = work();
        // The files are read here because a tmpfs in the child's namespace is out of the parent's
        // sight. One that cannot be opened is left out of the map.
        for (const QString &path : watched) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) files.insert(path, file.readAll());
        }
    }
    QByteArray report;
    QDataStream stream(&report, QIODevice::WriteOnly);
    stream << skipped << failed << answer << files;
    writeAll(out, report);
    ::_exit(0);
}

} // namespace

// The work runs in a copy of the process: what it changes in memory is lost to the caller, and
// only the bytes it returns and the watched files come back.
FullDiskRun runOnFullDisk(FullDisk disk, const QString &folder, const QStringList &watched,
                          const std::function<QByteArray()> &work, qint64 room)
{
    FullDiskRun run;
    if (disk == FullDisk::Tmpfs && ::geteuid() != 0) {
        run.skipped = QStringLiteral("a tmpfs of its own needs root");
        return run;
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        run.skipped = systemError("pipe");
        return run;
    }
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0) {
        run.skipped = systemError("fork");
        ::close(channel[0]);
        ::close(channel[1]);
        return run;
    }
    if (child == 0) {
        ::close(channel[0]);
        runChild(channel[1], disk, folder, watched, work, room);
    }
    ::close(channel[1]);
    // Reading comes before waiting: a report larger than the pipe's buffer blocks the child until
    // it is read, and both sides would wait for each other.
    const QByteArray report = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A child ended by its alarm or by a crash is told apart here, before its report is unpacked.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failed = WIFSIGNALED(status) ? QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status))
                                         : QStringLiteral("the child ended with %1").arg(WEXITSTATUS(status));
        return run;
    }
    QDataStream stream(report);
    stream >> run.skipped >> run.failed >> run.answer >> run.files;
    if (stream.status() != QDataStream::Ok) run.failed = QStringLiteral("the child's report is cut");
    return run;
}
