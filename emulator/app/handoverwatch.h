#pragma once
// Watches the path file that every build of the editor writes
// (currentbin_path.ini) while the emulator runs. A moment after the file was
// written it hands on the path it names; a write that leaves the file as it
// was seen, and its removal, hand on nothing. While a modal dialog or box of
// the program is open it waits for it to close.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class HandOverWatch : public QObject {
    Q_OBJECT

public:
    // file: the path file; it is watched through its folder as well, since a
    // writer replaces it by a rename.
    explicit HandOverWatch(const QString &file, QObject *parent = nullptr);

    // The file as it stands now counts as seen.
    void markSeen();

signals:
    // The first line of the file (readCurrentBinPath's rule); may be "".
    void written(const QString &path);

private:
    void changed();
    void settle();
    // What tells one write of the file from another: a digest of its bytes,
    // its time and size; empty while it cannot be read. With bytes, the
    // file's bytes as the path readers take them.
    QByteArray stamp(QByteArray *bytes = nullptr) const;

    QString file;
    QFileSystemWatcher watcher;
    QTimer settleTimer;
    QByteArray seen;
};
