/*
 * Asks the media back end whether it decodes H.264 in MP4 and opens folders on the desktop, both
 * through a table of functions that setVideoDecoderLayer can replace. The query that does not
 * block runs this program a second time with an environment variable set; isVideoDecoderQuery
 * recognises that run, and answerVideoDecoderQuery turns the back end's answer into an exit code.
 * The first process turns that code back into a bool for done.
 */
#include "platform/videodecoders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <memory>
#include <sys/resource.h>

namespace {

// Set in the environment of the program started as the query.
constexpr char queryVariable[] = "VX_VIDEO_DECODER_QUERY";

bool backEndDecodes()
{
    return QMediaPlayer::hasSupport(QStringLiteral("video/mp4"), {QStringLiteral("avc1")}) != QMultimedia::NotSupported;
}

void desktopOpens(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The answer can wait; the window's start beside it should not.
class LowPriorityProcess : public QProcess {
public:
    using QProcess::QProcess;

protected:
    // Runs in the child before the program is loaded, so only the child's nice value becomes 10.
    void setupChildProcess() override { setpriority(PRIO_PROCESS, 0, 10); }
};

void queryProcess(QObject *context, std::function<void(bool)> done)
{
    // The query itself never starts another one.
    if (qEnvironmentVariableIsSet(queryVariable)) {
        done(backEndDecodes());
        return;
    }
    auto *query = new LowPriorityProcess(context);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child is the same executable without arguments, so this variable alone marks it as the
    // query.
    environment.insert(QString::fromLatin1(queryVariable), QStringLiteral("1"));
    query->setProcessEnvironment(environment);
    query->setStandardInputFile(QProcess::nullDevice());
    query->setStandardOutputFile(QProcess::nullDevice());
    query->setStandardErrorFile(QProcess::nullDevice());
    // Answered once: by the query's exit, else here.
    auto answered = std::make_shared<bool>(false);
    // Exit code 0 hands over true and 1 false. Anything else, such as the -1 passed for a crash or
    // a failed start, makes this process ask the back end itself.
    auto answer = [query, done, answered](int code) {
        if (*answered) return;
        *answered = true;
        // This runs inside a signal of query, so the object may only be deleted later, from the
        // event loop.
        query->deleteLater();
        done(code == 0 || code == 1 ? code == 0 : backEndDecodes());
    };
    QObject::connect(
        query, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), context,
        [answer](int code, QProcess::ExitStatus status) { answer(status == QProcess::NormalExit ? code : -1); });
    // A failed start never emits finished and is answered here; a crash emits it as well, so it is
    // left to the handler above.
    QObject::connect(query, &QProcess::errorOccurred, context, [answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) answer(-1);
    });
    query->start(QCoreApplication::applicationFilePath(), QStringList());
}

VideoDecoderLayer layerInForce{backEndDecodes, desktopOpens, queryProcess};

void answerAtOnce(QObject *, std::function<void(bool)> done)
{
    done(layerInForce.installed());
}

} // namespace

bool videoDecoderInstalled()
{
    return layerInForce.installed();
}

void queryVideoDecoder(QObject *context, std::function<void(bool)> done)
{
    layerInForce.query(context, std::move(done));
}

void openFolderOnDesktop(const QString &path)
{
    layerInForce.openFolder(path);
}

bool isVideoDecoderQuery()
{
    return qEnvironmentVariableIsSet(queryVariable);
}

int answerVideoDecoderQuery(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return backEndDecodes() ? 0 : 1;
}

void setVideoDecoderLayer(const VideoDecoderLayer &layer)
{
    layerInForce.installed = layer.installed ? layer.installed : backEndDecodes;
    layerInForce.openFolder = layer.openFolder ? layer.openFolder : desktopOpens;
    // When only installed is replaced, its answer must count for the query too, so no process is
    // started and done runs before the call returns.
    layerInForce.query = layer.query ? layer.query : layer.installed ? answerAtOnce : queryProcess;
}
