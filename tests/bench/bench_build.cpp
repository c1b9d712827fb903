// Benchmark of the Build action and of the editor, not a test. A generated
// project of page backgrounds, icons and fonts with label and icon widgets
// is compiled through the action, then every picture the build encoded is
// decoded with QImage; both times and their ratio are printed at a quarter,
// half and full size, with the floor that adds the RGB565 conversion and one
// write of the image, and the build's wall time on the machine's threads;
// the full project's build pinned to 4 processors and on one thread, best of
// five, wall and processor time against the floor, and whether the two give
// the same image bytes.
// Then a page of 1,000 icons with 1,000 labels inside them is built, and the
// editor opens the project, switches pages, loads a page of 500 widgets and
// drags one of them, then loads pages of 500 and 1,000 widgets to the next
// paint, and on such pages selects a widget by a click, moves it by the
// arrow keys and steps back and forth through the design history, each step
// to the next paint; the multi-language text region is built at 4, 16 and
// 64 languages with the log panel taking its lines and without, and on X
// once more with the window shown; each such line says where it ran (on X or offscreen).
// Run by tools/bench in a Release build; it never fails on time. With --show
// the window is shown and the closing box is grabbed to the file named after
// it.

#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/regions.h"
#include "foundation/common/hextext.h"
#include "foundation/cpucount.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/pixelwriters.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/cputime.h"
#include "support/fontbinwriter.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int fullPages = 50;
constexpr int fullIcons = 500;
constexpr int labelsPerPage = 10;
constexpr int iconsPerPage = 30;
constexpr int pageWidth = 800;
constexpr int pageHeight = 480;

QImage noise(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    uint32_t x = 2463534242u + uint32_t(seed);
    for (int row = 0; row < h; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < w; ++col) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            line[col] = qRgb((col + seed) & 0xFF, (row * 3) & 0xFF, x & 0x3F);
        }
    }
    return image;
}

QString four(int n)
{
    return QString("%1").arg(n, 4, 10, QChar('0'));
}

QString iconName(int id)
{
    return four(id) + "_icon.png";
}

QString labelLine(int slot, int x, int y, int w, int h, int font, uint16_t writeAddr)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.X = int16_t(x), r.Y = int16_t(y), r.W = int16_t(w), r.H = int16_t(h);
    r.fontID = uint8_t(font);
    r.fontWidth = r.fontHeight = 16;
    r.writeAddr = writeAddr;
    r.wordLength = 20;
    r.fontColor = 0xFFFFFF;
    r.defaultText = "Label " + QString::number(slot);
    return label_ToCfgLine(r);
}

QString iconLine(int slot, QRect at, int first, int last, uint16_t writeAddr)
{
    IconRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "icon_" + QString::number(slot);
    r.name = r.objectName;
    r.X = int16_t(at.x()), r.Y = int16_t(at.y()), r.W = int16_t(at.width()), r.H = int16_t(at.height());
    r.firstIcon = iconName(first);
    r.lastIcon = iconName(last);
    r.minDisplayID = 0;
    r.maxDisplayID = uint16_t(last - first);
    r.dataFormat = "RGB565";
    r.writeAddr = writeAddr;
    return icon_ToCfgLine(r);
}

void writeText(const QString &path, const QStringList &lines)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("\xEF\xBB\xBF" + (lines.join("\n") + "\n").toUtf8());
}

// Four fonts of 16 x 16 with the printable ASCII and the GB2312 table.
void writeFonts(const QString &dir)
{
    FontBinFixture font;
    font.width = font.height = 16;
    font.tableSlots = 8836;
    for (uint16_t c = 0x21; c <= 0x7E; ++c) font.ascii.insert(c, fixtureGlyph(font, uint8_t(c)));
    for (int f = 0; f < 4; ++f)
        writeFontBinFile(dir + QString("FontBin/%1_Font16.bin").arg(f, 2, 10, QChar('0')), font);
}

ProjectSettings benchSettings()
{
    ProjectSettings settings;
    settings.xSize = QString::number(pageWidth);
    settings.ySize = QString::number(pageHeight);
    settings.languageNum = "1";
    settings.gbkCode = true;
    settings.flashSize = 8;
    return settings;
}

struct Project {
    QString uiprj;
    QStringList pictures; // every file the build encodes
};

// The page list, the settings file and the page files of a project whose
// pages hold the given lines after their page line.
Project writeProject(const QString &dir, const QVector<QStringList> &pageWidgets, const QStringList &backgrounds)
{
    Project project;
    project.uiprj = dir + "bench.uiprj";
    QStringList entries;
    for (int p = 0; p < pageWidgets.size(); ++p) {
        PageRecord record;
        record.pageImageName = backgrounds.value(p);
        record.pageColorText = "RGBColor(0,0,0)";
        record.pageName = "Page" + four(p);
        entries << buildPageListEntry(p, record);
        writeText(dir + "Plugin/Page" + four(p) + ".cfg", QStringList{pageRecordToPageLine(record)} + pageWidgets[p]);
    }
    writeText(project.uiprj, entries);
    writeProjectSettings(project.uiprj, benchSettings(), false);
    return project;
}

void makeFolders(const QString &dir)
{
    for (const char *sub : {"Picture", "Icon", "FontBin", "Plugin", "WavBin"}) QDir(dir).mkdir(sub);
}

// Pages of 10 labels and 30 icons (each showing five pictures) over a
// picture background each; every icon is used.
Project makeProject(const QString &dir, int pages, int icons)
{
    makeFolders(dir);
    writeFonts(dir);
    QStringList pictures;
    for (int i = 0; i < icons; ++i) {
        noise(64, 64, i).save(dir + "Icon/" + iconName(i));
        pictures << dir + "Icon/" + iconName(i);
    }
    QVector<QStringList> pageWidgets;
    QStringList backgrounds;
    int labelCount = 0, iconCount = 0;
    for (int p = 0; p < pages; ++p) {
        const QString picture = QString("back%1.png").arg(p);
        noise(pageWidth, pageHeight, 1000 + p).save(dir + "Picture/" + picture);
        pictures << dir + "Picture/" + picture;
        backgrounds << picture;
        QStringList lines;
        for (int w = 0; w < labelsPerPage + iconsPerPage; ++w) {
            const int x = w % 8 * 100, y = w / 8 * 96;
            if (w % 4 == 0) {
                lines << labelLine(w, x, y, 90, 20, w / 4 % 4, uint16_t(0x1000 + 20 * labelCount++));
            } else {
                const int first = (p * iconsPerPage + iconCount) * 5 % icons;
                lines << iconLine(w, QRect(x, y, 64, 64), first, std::min(first + 4, icons - 1),
                                  uint16_t(0x5000 + iconCount));
                ++iconCount;
            }
        }
        pageWidgets << lines;
    }
    Project project = writeProject(dir, pageWidgets, backgrounds);
    project.pictures = pictures;
    return project;
}

void setBuildProject(MainWindow &window, const Project &project, int pages)
{
    projectDir = QFileInfo(project.uiprj).path() + "/";
    projectFilePath = project.uiprj;
    pageList.clear();
    pageModel->setRowCount(0);
    QStringList entries;
    QFile file(project.uiprj);
    file.open(QIODevice::ReadOnly);
    for (const QByteArray &line : file.readAll().mid(3).split('\n'))
        if (!line.isEmpty()) entries << QString::fromUtf8(line);
    for (int p = 0; p < pages; ++p) {
        pageList << entries.value(p);
        pageModel->setItem(p, 0, new QStandardItem(four(p)));
    }
    const ProjectSettings settings = benchSettings();
    window.projectSettingDialog->setSettings(settings);
    icTypeIndex = settings.chipPosition;
    currentPageIndex = 0;
    // The build saves the page shown first.
    pageLines = readProjectTextFile(projectDir + "Plugin/Page0000.cfg");
}

double seconds(QElapsedTimer &timer)
{
    const double s = timer.nsecsElapsed() / 1e9;
    timer.restart();
    return s;
}

double buildOnce(MainWindow &window, int threads)
{
    buildThreads = threads;
    QElapsedTimer timer;
    timer.start();
    window.on_actionMake_bin_triggered();
    return seconds(timer);
}

QString errorsOfBuild()
{
    QFile file(projectDir + "Make_error_info.txt");
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF));
    QStringList errors;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith("Page")) errors << line;
    return errors.join("; ");
}

// The decode floor, then the floor with the RGB565 conversion and one write
// of all the bytes to one file on the disk.
QPair<double, double> floors(const QStringList &pictures, qint64 *pixels)
{
    QElapsedTimer timer;
    timer.start();
    *pixels = 0;
    for (const QString &path : pictures) *pixels += QImage(path).sizeInBytes();
    const double decode = seconds(timer);
    QFile out(projectDir + "floor.bin");
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString &path : pictures) {
        encodePixels16(QImage(path), 0);
        out.write(pictureBuffer.constData(), pictureBufferLength);
    }
    out.flush();
    ::fsync(out.handle());
    out.close();
    const double written = seconds(timer);
    QFile::remove(projectDir + "floor.bin");
    return {decode, written};
}

struct Times {
    double build, decode;
};

Times runBuild(MainWindow &window, int pages, int icons, bool quiet = false)
{
    QTemporaryDir dir;
    const Project project = makeProject(dir.path() + "/", pages, icons);
    setBuildProject(window, project, pages);
    const double build = buildOnce(window, 1);
    const double threaded = quiet ? 0 : buildOnce(window, 0);
    qint64 pixels = 0;
    const QPair<double, double> floor = floors(project.pictures, &pixels);
    if (quiet) return {build, floor.first};
    std::printf("%3d pages, %3d icons: build %.3f s, decode %.3f s (%lld bytes), ratio %.2f\n", pages, icons, build,
                floor.first, static_cast<long long>(pixels), build / floor.first);
    const int threads = usableCpuCount();
    std::printf("    with RGB565 and one write %.3f s; on %d threads: build %.3f s\n", floor.second, threads, threaded);
    const QString errors = errorsOfBuild();
    if (!errors.isEmpty()) std::printf("    build errors: %s\n", qPrintable(errors.left(300)));
    return {build, floor.first};
}

// Each processor's busy and total ticks so far, from /proc/stat.
QVector<QPair<qint64, qint64>> processorTicks()
{
    QVector<QPair<qint64, qint64>> ticks(CPU_SETSIZE, {0, 0});
    QFile stat("/proc/stat");
    if (!stat.open(QIODevice::ReadOnly)) return ticks;
    for (const QByteArray &line : stat.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8 || !fields[0].startsWith("cpu") || fields[0] == "cpu") continue;
        const int cpu = fields[0].mid(3).toInt();
        if (cpu < 0 || cpu >= CPU_SETSIZE) continue;
        qint64 total = 0;
        for (int k = 1; k < 8; ++k) total += fields[k].toLongLong();
        ticks[cpu] = {total - fields[4].toLongLong() - fields[5].toLongLong(), total};
    }
    return ticks;
}

// Every thread of the process on n of the processors it may run on, the
// ones the machine's other work used least over a moment, as taskset -c
// would start it, while it lives; then back on all of them. Threads started
// meanwhile (the build's pool) inherit the set.
class ProcessorPin {
public:
    explicit ProcessorPin(int n)
    {
        CPU_ZERO(&given);
        sched_getaffinity(0, sizeof given, &given);
        const QVector<QPair<qint64, qint64>> before = processorTicks();
        QThread::msleep(300);
        const QVector<QPair<qint64, qint64>> after = processorTicks();
        QVector<QPair<double, int>> load;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &given)) {
                const qint64 total = after[cpu].second - before[cpu].second;
                load << qMakePair(total > 0 ? double(after[cpu].first - before[cpu].first) / total : 0.0, cpu);
            }
        std::stable_sort(load.begin(), load.end(),
                         [](const QPair<double, int> &a, const QPair<double, int> &b) { return a.first < b.first; });
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int k = 0; k < load.size() && count < n; ++k) CPU_SET(load[k].second, &pinned), ++count;
        setAll(pinned);
    }
    ~ProcessorPin() { setAll(given); }
    int count = 0;

private:
    static void setAll(const cpu_set_t &set)
    {
        DIR *tasks = opendir("/proc/self/task");
        if (!tasks) return;
        while (const dirent *task = readdir(tasks))
            if (task->d_name[0] != '.') sched_setaffinity(atoi(task->d_name), sizeof set, &set);
        closedir(tasks);
    }
    cpu_set_t given;
};

double median(QVector<double> values);

QByteArray builtImage()
{
    QFile file(projectDir + "Serivox_Flash.bin");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The full project's build on 4 processors and on one thread against the
// time one thread takes to decode its pictures (the floor), wall and
// processor time, best of rounds; the two images compared byte for byte.
void runThreadedBuild(MainWindow &window)
{
    QTemporaryDir dir;
    const Project project = makeProject(dir.path() + "/", fullPages, fullIcons);
    setBuildProject(window, project, fullPages);
    // One time stamp, so that the images can be compared.
    const std::function<QDateTime()> clock = buildClock;
    const QDateTime fixed = QDateTime::currentDateTime();
    buildClock = [fixed] { return fixed; };
    const ProcessorPin pin(4);
    constexpr int rounds = 5;
    double single = 1e9, singleCpu = 1e9, threaded = 1e9, threadedCpu = 1e9, threadedMain = 1e9;
    double floorWall = 1e9, floorCpu = 1e9;
    // Each round's build against that round's floor: least moved by a load
    // that comes and goes.
    QVector<double> threadedRounds, singleRounds;
    bool same = true;
    QByteArray first;
    for (int k = 0; k < rounds; ++k) {
        qint64 cpu = processCpuMs();
        const double singleNow = buildOnce(window, 1);
        const double singleCpuNow = (processCpuMs() - cpu) / 1000.0;
        single = std::min(single, singleNow);
        singleCpu = std::min(singleCpu, singleCpuNow);
        const QByteArray one = builtImage();
        cpu = processCpuMs();
        const qint64 main = threadCpuMs();
        const double threadedNow = buildOnce(window, 0);
        threaded = std::min(threaded, threadedNow);
        threadedCpu = std::min(threadedCpu, (processCpuMs() - cpu) / 1000.0);
        threadedMain = std::min(threadedMain, (threadCpuMs() - main) / 1000.0);
        const QByteArray many = builtImage();
        if (first.isEmpty()) first = one;
        same = same && !one.isEmpty() && one == many && one == first;
        cpu = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        for (const QString &path : project.pictures) QImage(path).sizeInBytes();
        const double floorNow = seconds(timer);
        const double floorCpuNow = (threadCpuMs() - cpu) / 1000.0;
        floorWall = std::min(floorWall, floorNow);
        floorCpu = std::min(floorCpu, floorCpuNow);
        threadedRounds << threadedNow / floorNow;
        singleRounds << singleCpuNow / std::max(floorCpuNow, 1e-3);
    }
    buildClock = clock;
    std::printf("build of %d pages on %d cores, best of %d: %.3f s, %.2f x the single-thread decode floor of %.3f s "
                "(goal <= 0.4), round by round %.2f x (median); processor time %.3f s, of it the main thread %.3f s\n",
                fullPages, pin.count, rounds, threaded, threaded / floorWall, floorWall, median(threadedRounds),
                threadedCpu, threadedMain);
    std::printf("single-thread build of %d pages, best of %d: %.3f s, %.2f x the floor; processor time %.3f s, %.2f x "
                "the floor's %.3f s (goal <= 1.3), round by round %.2f x (median)\n",
                fullPages, rounds, single, single / floorWall, singleCpu, singleCpu / floorCpu, floorCpu,
                median(singleRounds));
    std::printf("threaded and single-thread images: %s\n", same ? "the same bytes" : "DIFFERENT BYTES");
}

void settle()
{
    QCoreApplication::processEvents();
}

// The full project's build output, kept beside this program for the
// emulator's benchmark: the image and its two variable lists.
void keepImage(MainWindow &window)
{
    QTemporaryDir dir;
    const Project project = makeProject(dir.path() + "/", fullPages, fullIcons);
    setBuildProject(window, project, fullPages);
    buildOnce(window, 0);
    const QString kept = QCoreApplication::applicationDirPath() + "/bench-image/";
    QDir(kept).removeRecursively();
    QDir().mkpath(kept);
    for (const char *name : {"Serivox_Flash.bin", "DisplayWidget.csv", "TouchWidget.csv"})
        QFile::copy(projectDir + name, kept + name);
    std::printf("image of %d pages kept in %s\n", fullPages, qPrintable(kept));
}

// One page: n icons over the whole page, each holding the n labels.
void runPairing(MainWindow &window, int n)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    makeFolders(folder);
    writeFonts(folder);
    noise(64, 64, 1).save(folder + "Icon/" + iconName(0));
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << iconLine(i, QRect(0, 0, pageWidth, pageHeight), 0, 0, uint16_t(0x6000 + i));
    for (int i = 0; i < n; ++i) lines << labelLine(i, 10, 10, 60, 20, 0, uint16_t(0x1000 + 20 * i));
    const Project project = writeProject(folder, {lines}, {QString()});
    setBuildProject(window, project, 1);
    std::printf("pairing %d + %d: %.0f ms\n", n, n, buildOnce(window, 1) * 1000);
}

double median(QVector<double> values);
const char *platformText();

// The projects of the text region's figures: one folder a language count,
// each of 10 pages of 20 multi-language labels.
struct TextRegionProjects {
    QVector<int> counts;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    QVector<QStringList> pages;
};

TextRegionProjects textRegionProjects(const QVector<int> &counts)
{
    TextRegionProjects made;
    made.counts = counts;
    for (const int languages : counts) {
        made.dirs.push_back(std::make_unique<QTemporaryDir>());
        const QString folder = made.dirs.back()->path() + "/";
        makeFolders(folder);
        QDir(folder).mkdir("MultiLanguage");
        QStringList pages;
        for (int p = 0; p < 10; ++p) {
            const QString page = "Page" + four(p);
            pages << page;
            QStringList lines{"Page:" + page + ";;RGBColor(0,0,0);"};
            QStringList rows;
            for (int w = 0; w < 20; ++w) {
                LabelRecord r;
                r.slot = uint16_t(w);
                r.objectName = r.name = "label_" + QString::number(w);
                r.X = int16_t(w % 8 * 100), r.Y = int16_t(w / 8 * 40), r.W = 90, r.H = 20;
                r.writeAddr = uint16_t(0x1000 + 20 * (20 * p + w));
                r.wordLength = 20;
                r.multiLanguage = 1;
                lines << label_ToCfgLine(r);
                QStringList fields{r.objectName, "0x" + QString::number(r.writeAddr, 16), "20"};
                for (int l = 0; l < languages; ++l)
                    fields << textToHexField(QString("Text %1 in language %2").arg(w).arg(l));
                rows << fields.join(',');
            }
            writeText(folder + "Plugin/" + page + ".cfg", lines);
            writeText(folder + "MultiLanguage/" + page + ".csv", rows);
        }
        made.pages << pages;
    }
    return made;
}

// Rounds of the region at each count of made, the counts taking turns so
// that the machine's other load falls on each alike; after each, the event
// loop runs for afterMs (the panel's layout and paint). The wall times and
// the main thread's processor times, in ms, by count.
void textRegionRounds(const TextRegionProjects &made, int rounds, int afterMs, QVector<QVector<double>> &wall,
                      QVector<QVector<double>> &cpu)
{
    wall.fill({}, made.counts.size());
    cpu.fill({}, made.counts.size());
    // A first round, not counted: the later ones each begin where a larger
    // count's log was cleared, the first alone on a fresh heap.
    for (int k = -1; k < rounds; ++k) {
        for (int c = 0; c < made.counts.size(); ++c) {
            projectDir = made.dirs[c]->path() + "/";
            clearLog();
            settle();
            RegionBuffer out;
            const qint64 before = threadCpuMs();
            QElapsedTimer timer;
            timer.start();
            buildMultiLanguageRegion(0x1000, made.pages[c], made.counts[c], out);
            settle();
            if (afterMs > 0) {
                QEventLoop loop;
                QTimer::singleShot(afterMs, &loop, &QEventLoop::quit);
                loop.exec();
            }
            if (k < 0) continue;
            wall[c] << timer.nsecsElapsed() / 1e6;
            cpu[c] << double(threadCpuMs() - before);
        }
    }
}

// The multi-language text region of 10 pages of 20 labels at each language
// count: the step alone, with the log panel taking its lines; with panel
// false the lines go nowhere (the row line of every language alone puts
// rows x languages^2 characters into the panel).
void runTextRegion(const TextRegionProjects &made, bool panel)
{
    if (!panel) {
        setLogSink([](const QString &, LogTone) {});
        std::printf("    without the log panel:");
    } else {
        std::printf("text region:");
    }
    constexpr int rounds = 9;
    QVector<QVector<double>> times, threadTimes;
    textRegionRounds(made, rounds, 0, times, threadTimes);
    QVector<double> cpu, wall;
    for (int c = 0; c < made.counts.size(); ++c) {
        std::printf("%s %d languages %.0f ms", c == 0 ? "" : ",", made.counts[c], median(times[c]));
        cpu << median(threadTimes[c]);
        // The fastest of the rounds: what the step costs with the least of
        // the machine's other load in it.
        wall << *std::min_element(times[c].begin(), times[c].end());
    }
    // The two counts of one round ran a moment apart: their ratio, round by
    // round, is least moved by a load that comes and goes.
    QVector<double> pairs;
    for (int k = 0; k < rounds; ++k) pairs << threadTimes[2][k] / std::max(threadTimes[1][k], 1.0);
    if (panel)
        std::printf("\n    main thread's processor time: %.0f, %.0f, %.0f ms; 64 to 16: %.2fx, round by round %.2fx "
                    "(median; goal <= 4.5)\n",
                    cpu[0], cpu[1], cpu[2], cpu[2] / std::max(cpu[1], 1.0), median(pairs));
    else std::printf("; 64 to 16: %.2fx, round by round %.2fx\n", cpu[2] / std::max(cpu[1], 1.0), median(pairs));
    if (panel)
        std::printf("text region with the log panel %s, best of %d: 16 languages %.0f ms, 64 languages %.0f ms; 64 to "
                    "16: %.2fx (goal <= 4.5)\n",
                    platformText(), rounds, wall[1], wall[2], wall[2] / std::max(wall[1], 1.0));
    clearLog();
}

// The same with the window shown: the panel lays out and paints what the
// region logged, in the 300 ms of the event loop after it.
void runTextRegionShown(QMainWindow &window)
{
    window.resize(1366, 768);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::printf("the window was not shown\n");
    const TextRegionProjects made = textRegionProjects({16, 64});
    QVector<QVector<double>> wall, cpu;
    textRegionRounds(made, 3, 300, wall, cpu);
    const double at16 = *std::min_element(cpu[0].begin(), cpu[0].end());
    const double at64 = *std::min_element(cpu[1].begin(), cpu[1].end());
    std::printf("text region with the log panel shown %s, the main thread's processor time with the panel's layout "
                "and paint, best of 3: 16 languages %.0f ms, 64 languages %.0f ms; 64 to 16: %.2fx\n",
                platformText(), at16, at64, at64 / std::max(at16, 1.0));
    window.hide();
    clearLog();
}

// n widgets in rows of 20 over the page: every fifth an icon (one of 100
// pictures), the others labels.
QStringList crowdedPageLines(int n)
{
    QStringList lines;
    for (int w = 0; w < n; ++w) {
        const int x = w % 20 * 40, y = w / 20 % 25 * 19;
        if (w % 5 == 0) lines << iconLine(w / 5, QRect(x, y, 64, 64), w / 5 % 100, w / 5 % 100, uint16_t(0x5000 + w));
        else lines << labelLine(w - w / 5 - 1, x, y, 40, 19, w % 4, uint16_t(0x1000 + 20 * w));
    }
    return lines;
}

// The same rows of n widgets, each with a canvas label of its own: the icons
// and labels while their kinds have slots, numbers after.
QStringList canvasPageLines(int n)
{
    QStringList lines;
    int icons = 0, labels = 0, numbers = 0;
    for (int w = 0; w < n; ++w) {
        const int x = w % 20 * 40, y = w / 20 % 25 * 19;
        if (w % 5 == 0 && icons < 128) {
            lines << iconLine(icons, QRect(x, y, 64, 64), icons % 100, icons % 100, uint16_t(0x5000 + w));
            ++icons;
        } else if (w % 5 != 0 && labels < 512) {
            lines << labelLine(labels++, x, y, 40, 19, w % 4, uint16_t(0x1000 + 20 * w));
        } else {
            NumberRecord r;
            r.slot = uint16_t(numbers);
            r.objectName = r.name = "number_" + QString::number(numbers++);
            r.X = int16_t(x), r.Y = int16_t(y), r.W = 40, r.H = 19;
            r.fontID = uint8_t(w % 4);
            r.fontWidth = 16;
            r.writeAddr = uint16_t(0x1000 + 20 * w);
            r.fontColor = 0xFFFFFF;
            lines << number_ToCfgLine(r);
        }
    }
    return lines;
}

// Where the figures are taken: "on X" or "offscreen".
const char *platformText()
{
    return QGuiApplication::platformName() == "xcb" ? "on X" : "offscreen";
}

// Runs the event loop until the watched widget has painted (at most 5 s);
// with wholeWindow, until any widget of the watched window has. The window
// paints all it has to in that one pass.
class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget *watched, bool wholeWindow = false) : watched(watched), wholeWindow(wholeWindow)
    {
        if (wholeWindow) qApp->installEventFilter(this);
        else watched->installEventFilter(this);
    }
    // A paint already seen since arm() counts too.
    void arm() { painted = false; }
    void wait()
    {
        arm();
        waitArmed();
    }
    void waitArmed()
    {
        QElapsedTimer limit;
        limit.start();
        while (!painted && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint) return false;
        if (object == watched) painted = true;
        else if (wholeWindow && object->isWidgetType() && static_cast<QWidget *>(object)->window() == watched)
            painted = true;
        return false;
    }

private:
    QWidget *watched;
    bool wholeWindow;
    bool painted = false;
};

// Loads of pages of 500 and 1,000 widgets, from the click to the window's
// next paint: the median of three, each coming from an empty page.
void runWidgetListLoads(ScriptedPrompts &prompts, MainWindow &window)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    makeFolders(folder);
    writeFonts(folder);
    for (int i = 0; i < 100; ++i) noise(64, 64, i).save(folder + "Icon/" + iconName(i));
    const Project project =
        writeProject(folder, {{}, crowdedPageLines(500), crowdedPageLines(1000)}, {QString(), QString(), QString()});
    prompts.messageAnswers << QMessageBox::No;
    prompts.fileAnswers << project.uiprj;
    window.ui->actionInput_uiprj->trigger();
    settle();
    PaintWait paint(window.ui->tableView_Wdg->viewport());
    double loads[2] = {0, 0};
    for (const int page : {1, 2}) {
        QVector<double> times;
        for (int k = 0; k < 3; ++k) {
            window.showPage(0);
            paint.wait();
            QElapsedTimer timer;
            timer.start();
            window.showPage(page);
            paint.wait();
            times << seconds(timer);
        }
        loads[page - 1] = median(times) * 1000;
    }
    std::printf("widget list load %s: 500 widgets %.0f ms, 1,000 widgets %.0f ms to the next paint; 1,000 to 500: "
                "%.2fx (goals <= 150 ms, <= 2.2x)\n",
                platformText(), loads[0], loads[1], loads[1] / std::max(loads[0], 1.0));
}

// The wall and the main thread's processor times of one kind of step, in ms.
struct StepTimes {
    QVector<double> wall, cpu;
};

// Steps on the canvas of pages of 500 and 1,000 widgets (canvasPageLines),
// each from the event
// to the window's next paint: a click on a label (press and release) that
// selects it instead of the one before, an arrow key that moves it by a
// pixel, then undo and redo through the snapshots the keys took.
void runCanvasSteps(ScriptedPrompts &prompts, MainWindow &window)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    makeFolders(folder);
    writeFonts(folder);
    for (int i = 0; i < 100; ++i) noise(64, 64, i).save(folder + "Icon/" + iconName(i));
    const Project project = writeProject(folder, {canvasPageLines(500), canvasPageLines(1000)}, {QString(), QString()});
    if (currentPageIndex >= 0) prompts.messageAnswers << QMessageBox::No;
    prompts.fileAnswers << project.uiprj;
    window.ui->actionInput_uiprj->trigger();
    settle();
    PaintWait paint(&window, true);
    // Labels off the icons' columns, in rows of both halves of the page.
    QVector<QPoint> labels;
    for (const int row : {3, 9, 14, 20})
        for (const int column : {2, 8, 13, 18}) labels << QPoint(column * 40 + 20, row * 19 + 9);
    constexpr int rounds = 12;
    const int keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
    StepTimes times[2][4]; // page; select, move by key, undo, redo
    auto timed = [&](StepTimes &into, const std::function<void()> &step) {
        // Nothing left to paint from before.
        QEventLoop idle;
        QTimer::singleShot(30, &idle, &QEventLoop::quit);
        idle.exec();
        paint.arm();
        const qint64 cpu = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        step();
        paint.waitArmed();
        into.wall << timer.nsecsElapsed() / 1e6;
        into.cpu << double(threadCpuMs() - cpu);
    };
    for (int page = 0; page < 2; ++page) {
        window.showPage(page);
        settle();
        // One click not counted: the first also builds what later ones reuse.
        for (int k = -1; k < rounds; ++k) {
            const QPoint at = labels[(k + labels.size()) % labels.size()];
            StepTimes scratch;
            timed(k < 0 ? scratch : times[page][0], [&] {
                sendCanvasMouse(window, QEvent::MouseButtonPress, at);
                sendCanvasMouse(window, QEvent::MouseButtonRelease, at);
            });
        }
        for (int k = 0; k < rounds; ++k)
            timed(times[page][1], [&] { QTest::keyClick(window.ui->label_Show, Qt::Key(keys[k % 4])); });
        for (int k = 0; k < rounds; ++k) timed(times[page][2], [&] { window.ui->actionLastPageDesign->trigger(); });
        for (int k = 0; k < rounds; ++k) timed(times[page][3], [&] { window.ui->actionLoad_next_cfb->trigger(); });
    }
    const char *steps[] = {"select", "move by key", "undo", "redo"};
    const char *events[] = {"the click", "the key", "the action", "the action"};
    for (int s = 0; s < 4; ++s) {
        const StepTimes &at500 = times[0][s], &at1000 = times[1][s];
        const double best500 = *std::min_element(at500.wall.begin(), at500.wall.end());
        const double best1000 = *std::min_element(at1000.wall.begin(), at1000.wall.end());
        std::printf("%s %s: 500 widgets %.1f ms (best %.1f), 1,000 widgets %.1f ms (best %.1f) from %s to the next "
                    "paint, median of %d; main thread's processor time %.0f, %.0f ms; 1,000 to 500: %.2fx (goals "
                    "<= 16 ms, <= 1.3x)\n",
                    steps[s], platformText(), median(at500.wall), best500, median(at1000.wall), best1000, events[s],
                    rounds, median(at500.cpu), median(at1000.cpu),
                    median(at1000.wall) / std::max(median(at500.wall), 0.1));
    }
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The editor on the full project and on a page of 100 icons and 400 labels;
// where names the platform in the printed line ("" offscreen, " on X").
void runEditor(ScriptedPrompts &prompts, const char *where)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const Project project = makeProject(folder, fullPages, fullIcons);
    std::unique_ptr<QuietMainWindow> window = openShownCanvasWindow();
    if (!window) return;
    window->autoSaveTimer->stop();
    QElapsedTimer timer;

    // The median of five opens: the first two of a new project also write
    // the pages' two backup copies, which later opens find in place.
    QVector<double> opens;
    for (int k = 0; k < 5; ++k) {
        if (currentPageIndex >= 0) prompts.messageAnswers << QMessageBox::No;
        prompts.fileAnswers << project.uiprj;
        timer.start();
        window->ui->actionInput_uiprj->trigger();
        settle();
        opens << seconds(timer);
    }
    QVector<double> switches, switchCpu;
    for (int page = 1; page <= 10; ++page) {
        const qint64 cpu = threadCpuMs();
        timer.start();
        window->showPage(page);
        settle();
        switches << seconds(timer);
        switchCpu << double(threadCpuMs() - cpu);
    }

    QTemporaryDir bigDir;
    const QString big = bigDir.path() + "/";
    makeFolders(big);
    writeFonts(big);
    for (int i = 0; i < 100; ++i) noise(64, 64, i).save(big + "Icon/" + iconName(i));
    const Project bigProject = writeProject(big, {{}, crowdedPageLines(500)}, {QString(), QString()});
    prompts.messageAnswers << QMessageBox::No;
    prompts.fileAnswers << bigProject.uiprj;
    window->ui->actionInput_uiprj->trigger();
    settle();
    QVector<double> loads, loadCpu;
    for (int k = 0; k < 3; ++k) {
        window->showPage(0);
        settle();
        const qint64 cpu = threadCpuMs();
        timer.start();
        window->showPage(1);
        settle();
        loads << seconds(timer);
        loadCpu << double(threadCpuMs() - cpu);
    }

    // A label in the middle of the page, dragged by one pixel a move.
    const QPoint from(10 * 40 + 20, 12 * 19 + 9);
    sendCanvasMouse(*window, QEvent::MouseButtonPress, from);
    const int moves = 120;
    timer.start();
    for (int k = 1; k <= moves; ++k) {
        sendCanvasMouse(*window, QEvent::MouseMove, from + QPoint(k % 40, k % 30));
        settle();
    }
    const double drag = seconds(timer);
    sendCanvasMouse(*window, QEvent::MouseButtonRelease, from + QPoint(moves % 40, moves % 30));
    std::printf("editor %d pages%s: open %.0f ms, switch %.0f ms, 500 widgets: load %.0f ms, drag %.0f moves/s\n",
                fullPages, where, median(opens) * 1000, median(switches) * 1000, median(loads) * 1000, moves / drag);
    // What the main thread itself spent: less of the waits that other load
    // on the machine adds to the wall time.
    std::printf("    main thread's processor time: switch %.0f ms, load %.0f ms\n", median(switchCpu), median(loadCpu));
    runWidgetListLoads(prompts, *window);
    runCanvasSteps(prompts, *window);
    prompts.messageAnswers << QMessageBox::No;
    closeCanvasWindow(window);
}

} // namespace

int main(int argc, char **argv)
{
    const bool show = argc > 2 && QByteArray(argv[1]) == "--show";
    // "editor-x": the editor's figures on the X server of DISPLAY; "canvas"
    // and "canvas-x" the canvas steps alone, offscreen or there.
    const bool onX = argc > 1 && QByteArray(argv[1]) == "editor-x";
    const bool canvasOnly = argc > 1 && (QByteArray(argv[1]) == "canvas" || QByteArray(argv[1]) == "canvas-x");
    qputenv("QT_QPA_PLATFORM", show || onX || (canvasOnly && QByteArray(argv[1]) == "canvas-x") ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    edition = Edition::Plantor;
    std::unique_ptr<ScriptedPrompts> prompts;
    if (!show) prompts.reset(new ScriptedPrompts);
    if (show) {
        QuietMainWindow window;
        window.show();
        const QString shot = QString::fromLocal8Bit(argv[2]);
        auto *poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, [poll, shot] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            if (!box) return;
            poll->stop();
            // Once the box has painted.
            QTimer::singleShot(800, [box, shot] {
                QApplication::primaryScreen()->grabWindow(0).save(shot);
                if (box) box->close();
            });
        });
        poll->start(200);
        runBuild(window, fullPages, fullIcons, true);
        return 0;
    }
    if (canvasOnly) {
        std::unique_ptr<QuietMainWindow> window = openShownCanvasWindow();
        if (!window) return 1;
        window->autoSaveTimer->stop();
        runCanvasSteps(*prompts, *window);
        prompts->messageAnswers << QMessageBox::No;
        closeCanvasWindow(window);
        return 0;
    }
    // "build", "threads", "pairing" or "editor" runs that part alone.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (only.isEmpty() || only == "build") {
        QuietMainWindow window;
        // A small build first: the first build of a process also loads the
        // picture plugins and the fonts, which would not grow with the project.
        runBuild(window, 2, 4, true);
        const Times half = runBuild(window, fullPages / 2, fullIcons / 2);
        const Times full = runBuild(window, fullPages, fullIcons);
        runBuild(window, fullPages * 2, fullIcons * 2);
        std::printf("growth from half to full: build %.2fx, decode %.2fx; goal: ratio <= 1.5, growth near 2\n",
                    full.build / half.build, full.decode / half.decode);
        currentPageIndex = -1;
    }
    if (only.isEmpty() || only == "build" || only == "threads") {
        QuietMainWindow window;
        runBuild(window, 2, 4, true);
        runThreadedBuild(window);
        currentPageIndex = -1;
    }
    if (only == "image") {
        QuietMainWindow window;
        keepImage(window);
        return 0;
    }
    if (only.isEmpty() || only == "pairing") {
        QuietMainWindow window;
        for (const int n : {1000, 4000, 8000}) runPairing(window, n);
        currentPageIndex = -1;
    }
    if (only.isEmpty() || only == "text") {
        // Its log panel takes the region's lines.
        QuietMainWindow window;
        const TextRegionProjects made = textRegionProjects({4, 16, 64});
        runTextRegion(made, true);
        runTextRegion(made, false);
        currentPageIndex = -1;
    }
    if (onX) {
        QuietMainWindow window;
        runTextRegionShown(window);
        currentPageIndex = -1;
    }
    if (only.isEmpty() || only == "editor") runEditor(*prompts, "");
    if (onX) runEditor(*prompts, " on X");
    return 0;
}
