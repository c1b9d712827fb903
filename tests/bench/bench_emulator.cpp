// Benchmark of the emulator, not a test: the generated 1024 x 600 image with
// 340 widgets on page 0 (support/emulator/benchimage.h).
// - busy pass: one work-loop pass in which every widget of page 0 changed;
// - page entry: switching to page 0 with its widgets;
// - idle CPU: a started Mimaro (the program beside this one's build, fed the
//   image through currentbin_path.ini) over 10 s with nothing changing;
// - memory: that Mimaro's resident memory, and the same program's without an
//   image ("its own");
// - page switch: a host write of page 0 or 1 to the frame the window painted.
// - 1,000 page switches: each written just after the last was painted, the
//   worst delay to the window's paint;
// - Mimaro's start without an image: to the first paint of its window (on
//   X), its own memory and whether it maps GStreamer;
// - idle: the frames the work thread hands the window a second while the
//   page stands still, beside the idle CPU above.
// Medians of several runs; it never fails on time. Run by tools/bench in a
// Release build under a virtual screen. Each new line says where it ran.

#include "emulator/app/dialogreg.h"
#include "emulator/app/mainwindow.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/savefile.h"
#include "support/cputime.h"
#include "support/emulator/benchimage.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/pageswitches.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr double cycleMs = 20.0;

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct EngineTimes {
    double busy = 0, entry = 0, idle = 0;
};

EngineTimes engineTimes(const QByteArray &image, int runs, bool pageEntries = true)
{
    resetEngineState();
    resetEngineHandOver();
    loadEngineImage(image);
    checkConfigBlock();
    WorkThread thread;
    thread.startUp();
    thread.runPass();
    std::vector<double> busy, entry, idle;
    for (int r = 1; r <= runs; ++r) {
        changeBenchWidgets(r);
        addEngineTicks(21);
        QElapsedTimer t;
        t.start();
        thread.runPass();
        busy.push_back(msSince(t));
        t.restart();
        thread.runPass();
        idle.push_back(msSince(t));
        if (!pageEntries) continue;
        // Entered from another page, as a page switch enters it.
        switchPage(1);
        t.restart();
        switchPage(0);
        entry.push_back(msSince(t));
        thread.runPass();
    }
    return {median(busy), median(entry), median(idle)};
}

// utime + stime in clock ticks, and VmRSS in kB, of a process.
struct ProcessUse {
    long long ticks = -1;
    long long rssKb = -1;
};

ProcessUse processUse(qint64 pid)
{
    ProcessUse u;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // Fields after the command's closing parenthesis; utime and stime are 14 and 15.
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 13) u.ticks = f[11].toLongLong() + f[12].toLongLong();
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) u.rssKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return u;
}

bool writeHandOver(const QString &iniPath, const QString &imagePath)
{
    return saveFileBytes(iniPath, QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
}

struct MimaroUse {
    double cpuPercent = -1;
    double rssMb = -1;
};

// Mimaro started with the hand-over file (or without it for an empty path),
// left alone for settleMs, then watched for watchMs.
MimaroUse startedMimaro(const QString &program, const QString &imagePath, int settleMs, int watchMs)
{
    MimaroUse use;
    const QString ini = QFileInfo(program).absolutePath() + QStringLiteral("/currentbin_path.ini");
    QFile::remove(ini);
    if (!imagePath.isEmpty() && !writeHandOver(ini, imagePath)) return use;
    QProcess mimaro;
    mimaro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mimaro.start(program, QStringList());
    if (!mimaro.waitForStarted(5000)) return use;
    QThread::msleep(uint(settleMs));
    const ProcessUse before = processUse(mimaro.processId());
    QElapsedTimer t;
    t.start();
    QThread::msleep(uint(watchMs));
    const ProcessUse after = processUse(mimaro.processId());
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (before.ticks >= 0 && after.ticks >= 0)
        use.cpuPercent = 100.0 * double(after.ticks - before.ticks) / double(sysconf(_SC_CLK_TCK)) / seconds;
    use.rssMb = double(after.rssKb) / 1024.0;
    mimaro.kill();
    mimaro.waitForFinished(5000);
    QFile::remove(ini);
    return use;
}

// The frame the window shows is page's when a column right of every widget
// shows that page's picture.
bool showsPage(const MainWindow &w, const QImage &reference)
{
    const QImage &s = w.lastScreenImage();
    if (s.size() != reference.size()) return false;
    for (int y = 0; y < s.height(); y += 37)
        if (s.pixel(benchScreenWidth - 2, y) != reference.pixel(benchScreenWidth - 2, y)) return false;
    return true;
}

// Host writes of 0x7000 to the window's painted frame, alternately page 1
// (no widgets) and page 0 (340 widgets).
void pageSwitches(const QString &imagePath, int runs, double &toPage1, double &toPage0)
{
    MainWindow w;
    w.show();
    w.loadImageFile(imagePath);
    QElapsedTimer wait;
    wait.start();
    while (w.lastScreenImage().isNull() && wait.elapsed() < 5000) QApplication::processEvents();
    // The pages as the engine shows them, from the window's own frames.
    QImage shown[2];
    std::vector<double> times[2];
    for (int r = 0; r < 2 * runs + 2; ++r) {
        const int page = (r + 1) % 2;
        // The writes fall evenly over the 20 ms cycle.
        QThread::msleep(uint((7 * r) % 20));
        QElapsedTimer t;
        t.start();
        postVariableWrite(0x7000, uint16_t(page));
        if (shown[page].isNull()) {
            QThread::msleep(300);
            QApplication::processEvents();
            QThread::msleep(100);
            QApplication::processEvents();
            shown[page] = w.lastScreenImage().copy();
            continue;
        }
        while (!showsPage(w, shown[page]) && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 1);
        QApplication::processEvents(); // the paint that follows the frame
        times[page].push_back(msSince(t));
    }
    toPage0 = median(times[0]);
    toPage1 = median(times[1]);
    w.loadImageFile(QString());
}

// Where the window's figures were taken.
const char *platformName()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? "X" : "offscreen";
}

// A window showing the image's page 0, painted (false when it never was).
bool runningWindow(MainWindow &w, const QString &imagePath, QPoint probe)
{
    w.show();
    w.loadImageFile(imagePath);
    QElapsedTimer wait;
    wait.start();
    while (paintedAt(w, probe) == 0 && wait.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    QThread::msleep(300);
    QApplication::processEvents();
    return paintedAt(w, probe) != 0;
}

// 1,000 host page switches between page 1 and page 0, each just after the
// window painted the page before; what the window painted is read at a
// point no widget of page 0 covers.
PageSwitchRun switchPaints(const QString &imagePath)
{
    const QPoint probe(175, 28);
    MainWindow w;
    if (!runningWindow(w, imagePath, probe)) return PageSwitchRun();
    QRgb colours[2] = {paintedAt(w, probe), 0};
    postVariableWrite(0x7000, 1);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 600) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    colours[1] = paintedAt(w, probe);
    postVariableWrite(0x7000, 0);
    wait.restart();
    while (paintedAt(w, probe) != colours[0] && wait.elapsed() < 2000) QApplication::processEvents();
    PageSwitchRun run;
    if (colours[0] != colours[1]) run = hostPageSwitches(w, probe, colours, 1000, 5000);
    w.loadImageFile(QString());
    return run;
}

// The frames the work thread hands the window a second on page 0 left alone.
double idleFramesPerSecond(const QString &imagePath)
{
    MainWindow w;
    if (!runningWindow(w, imagePath, QPoint(175, 28))) return -1;
    std::atomic<int> frames{0};
    QObject receiver;
    QObject::connect(
        w.engineThread(), &WorkThread::Update_to_MainWindow, &receiver, [&frames](QImage) { ++frames; },
        Qt::DirectConnection);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    const double perSecond = frames / (double(t.nsecsElapsed()) / 1e9);
    w.loadImageFile(QString());
    return perSecond;
}

struct BareStart {
    double firstPaintMs = -1;
    double rssMb = -1;
    int mappings = -1;
    int gstreamerMappings = -1;
};

// Mimaro started without an image: from its start to the first change of
// the X screen's corner where its window opens (its first paint; a small
// grab, so that the watching takes little from the start watched); then,
// settled, its memory and its mappings. The paint is seen on X only.
BareStart bareStart(const QString &program)
{
    BareStart start;
    const QString ini = QFileInfo(program).absolutePath() + QStringLiteral("/currentbin_path.ini");
    QFile::remove(ini);
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    QScreen *screen = QGuiApplication::primaryScreen();
    const auto corner = [screen] { return screen->grabWindow(0, 0, 0, 320, 240).toImage(); };
    const QImage before = onX ? corner() : QImage();
    QProcess mimaro;
    mimaro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    mimaro.start(program, QStringList());
    if (!mimaro.waitForStarted(5000)) return start;
    while (onX && t.elapsed() < 10000) {
        const QImage now = corner();
        int changed = 0;
        for (int y = 0; y < now.height() && y < before.height(); y += 4)
            for (int x = 0; x < now.width() && x < before.width(); x += 4)
                changed += now.pixel(x, y) != before.pixel(x, y);
        if (changed > 1000) {
            start.firstPaintMs = double(t.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(2);
    }
    QThread::msleep(2500);
    start.rssMb = double(processUse(mimaro.processId()).rssKb) / 1024.0;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(mimaro.processId()));
    if (maps.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = maps.readAll().split('\n');
        start.mappings = 0;
        start.gstreamerMappings = 0;
        for (const QByteArray &line : lines) {
            if (line.isEmpty()) continue;
            ++start.mappings;
            start.gstreamerMappings += line.contains("gst");
        }
    }
    mimaro.kill();
    mimaro.waitForFinished(5000);
    return start;
}

// The median first paint of runs starts, the memory and mappings of the
// last.
BareStart bareStarts(const QString &program, int runs)
{
    std::vector<double> paints;
    BareStart last;
    for (int i = 0; i < runs; ++i) {
        last = bareStart(program);
        paints.push_back(last.firstPaintMs);
    }
    std::sort(paints.begin(), paints.end());
    last.firstPaintMs = paints[paints.size() / 2];
    return last;
}

void printBareStart(const BareStart &bare)
{
    std::printf("mimaro without an image (%s): own memory %.0f MB, %d mappings, %d of GStreamer; start to the first "
                "paint %s (goals: <= 110 MB, none of GStreamer, 0.7-0.9 s)\n",
                platformName(), bare.rssMb, bare.mappings, bare.gstreamerMappings,
                bare.firstPaintMs >= 0 ? qPrintable(QStringLiteral("%1 ms").arg(bare.firstPaintMs, 0, 'f', 0))
                                       : "not seen (offscreen)");
}

// The window's load of an image with its lists: the whole load and the
// variable table's fill alone, in the window thread's processor time, with
// the events that follow them.
void listsLoad(const QString &imagePath, double &loadMs, double &fillMs)
{
    MainWindow w;
    w.show();
    std::vector<double> loads, fills;
    for (int r = 0; r < 3; ++r) {
        qint64 before = threadCpuMs();
        w.loadImageFile(imagePath);
        QApplication::processEvents();
        loads.push_back(double(threadCpuMs() - before));
        before = threadCpuMs();
        w.variableTable()->AddrInit();
        QApplication::processEvents();
        fills.push_back(double(threadCpuMs() - before));
    }
    loadMs = median(loads);
    fillMs = median(fills);
    w.loadImageFile(QString());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray image = benchImage();
    // --image PATH: only writes the generated image (to look at it in Mimaro).
    if (argc > 2 && QByteArray(argv[1]) == "--image") {
        return saveFileBytes(QString::fromLocal8Bit(argv[2]), image) ? 0 : 1;
    }
    // --start PROGRAM: only Mimaro's start without an image.
    if (argc > 2 && QByteArray(argv[1]) == "--start") {
        printBareStart(bareStarts(QString::fromLocal8Bit(argv[2]), 3));
        return 0;
    }
    // --engine N [busy]: only the engine's figures, over N runs (for a
    // profiler); with busy only the busy passes.
    if (argc > 2 && QByteArray(argv[1]) == "--engine") {
        const bool busyOnly = argc > 3 && QByteArray(argv[3]) == "busy";
        const EngineTimes e = engineTimes(image, QByteArray(argv[2]).toInt(), !busyOnly);
        std::printf("busy pass %.3f ms, page entry %.3f ms, idle pass %.4f ms\n", e.busy, e.entry, e.idle);
        return 0;
    }
    const QString mimaro =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + "/../bin/mimaro";

    QTemporaryDir dir;
    const QString imagePath = dir.path() + QStringLiteral("/Serivox_Flash.bin");
    if (!saveFileBytes(imagePath, image)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(imagePath));
        return 1;
    }
    const double imageMb = double(image.size()) / 1048576.0;

    const EngineTimes e = engineTimes(image, 25);
    double toPage1 = 0, toPage0 = 0;
    pageSwitches(imagePath, 20, toPage1, toPage0);
    releaseLayers();
    const MimaroUse own = startedMimaro(mimaro, QString(), 2500, 1000);
    const MimaroUse loaded = startedMimaro(mimaro, imagePath, 4000, 10000);
    // The second argument: the build benchmark's image with its lists.
    const QString listsImage = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QFileInfo listsInfo(listsImage);
    double listsLoadMs = 0, fillMs = 0;
    MimaroUse withLists;
    if (listsInfo.exists()) {
        listsLoad(listsImage, listsLoadMs, fillMs);
        withLists = startedMimaro(mimaro, listsImage, 5000, 5000);
    }
    const PageSwitchRun switches = switchPaints(imagePath);
    const double idleFrames = idleFramesPerSecond(imagePath);
    const BareStart bare = bareStarts(mimaro, 3);

    std::printf(
        "emulator %d x %d, %d widgets: busy pass %.2f ms, page entry %.2f ms, idle CPU %.1f %%, memory %.0f MB\n",
        benchScreenWidth, benchScreenHeight, benchWidgetCount, e.busy, e.entry, loaded.cpuPercent, loaded.rssMb);
    std::printf("  of the %.0f ms cycle: busy pass %.3f, page entry %.3f; idle pass %.3f ms; page switch to the "
                "frame: %.1f ms (340 widgets), %.1f ms (none); image %.1f MB, Mimaro's own %.0f MB, with the image "
                "%.2f x the image above its own\n",
                cycleMs, e.busy / cycleMs, e.entry / cycleMs, e.idle, toPage0, toPage1, imageMb, own.rssMb,
                (loaded.rssMb - own.rssMb) / imageMb);
    if (listsInfo.exists()) {
        const double listsMb = double(listsInfo.size()) / 1048576.0;
        std::printf("mimaro 50 pages: memory %.0f MB above its own, ratio %.2f to the image, table fill %.0f ms\n",
                    withLists.rssMb - own.rssMb, (withLists.rssMb - own.rssMb) / listsMb, fillMs);
        std::printf("    image %.1f MB; the window's load %.0f ms of its thread's processor time; idle CPU 5 s after "
                    "the load %.1f %% (goals: ratio <= 1.2, fill <= 200 ms, idle <= 2 %%)\n",
                    listsMb, listsLoadMs, withLists.cpuPercent);
    } else if (!listsImage.isEmpty()) {
        std::printf("mimaro 50 pages: no image at %s\n", qPrintable(listsImage));
    }
    const char *where = platformName();
    std::printf("mimaro 1,000 page switches (%s): %d painted, worst %lld ms from the hand-over to the paint, %lld ms "
                "from the write (median %.0f ms)%s (goal: each within 100 ms)\n",
                where, switches.painted, switches.worstHandOverToPaint, switches.worstWriteToPaint,
                switches.medianWriteToPaint,
                switches.lost >= 0 ? qPrintable(QStringLiteral(", switch %1 never painted").arg(switches.lost)) : "");
    printBareStart(bare);
    std::printf("mimaro idle page (%s): %.1f frames a second handed to the window, idle CPU %.1f %% (goals: 0 "
                "frames, <= 1 %% on a quiet machine)\n",
                where, idleFrames, loaded.cpuPercent);
    return 0;
}
