// Benchmark of the Build action, not a test: a generated project of page
// backgrounds, icons and fonts with widgets that use them is compiled
// through the action, then every picture the build encoded is decoded with
// QImage; both times and their ratio are printed, at half and at full
// picture bytes. Run by tools/bench in a Release build; it never fails on
// time. With --show the window is shown and the closing box is grabbed to
// the file named after it.

#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "project/dialogprojectsetting.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/buildinputkinds.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int fullPages = 50;
constexpr int fullIcons = 500;
constexpr int widgetsPerPage = 40;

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

struct Project {
    QStringList pictures; // every file the build encodes
};

Project makeProject(const QString &dir, int pages, int icons)
{
    Project project;
    for (const char *sub : {"Picture", "Icon", "FontBin", "Plugin", "WavBin"}) QDir(dir).mkdir(sub);
    for (int f = 0; f < 4; ++f) {
        QFile font(dir + QString("FontBin/%1_Font%2.bin").arg(f, 2, 10, QChar('0')).arg(16 + 8 * f));
        font.open(QIODevice::WriteOnly);
        font.write(QByteArray(200000, char(f)));
    }
    for (int i = 0; i < icons; ++i) {
        const QString name = QString("%1_icon.png").arg(i, 4, 10, QChar('0'));
        noise(64, 64, i).save(dir + "Icon/" + name);
        project.pictures << dir + "Icon/" + name;
    }
    pageList.clear();
    pageModel->setRowCount(0);
    for (int p = 0; p < pages; ++p) {
        const QString picture = QString("back%1.png").arg(p);
        noise(800, 480, 1000 + p).save(dir + "Picture/" + picture);
        project.pictures << dir + "Picture/" + picture;
        PageRecord record;
        record.pageImageName = picture;
        record.pageColorText = "RGBColor(0,0,0)";
        pageList << buildPageListEntry(p, record);
        const QString number = QString("%1").arg(p, 4, 10, QChar('0'));
        pageModel->setItem(p, 0, new QStandardItem(number));
        QStringList lines{"Page:" + picture + ";"};
        for (int w = 0; w < widgetsPerPage; ++w) {
            const int first = (p * widgetsPerPage + w) * 5 % icons;
            const int last = std::min(first + 4, icons - 1);
            if (w % 4 == 0) lines << QString("label_%1:font=%2;").arg(w).arg(w / 4 % 4, 2, 10, QChar('0'));
            else
                lines << QString("icon_%1:first=%2,last=%3,code=0,row=icon;")
                             .arg(w)
                             .arg(first, 4, 10, QChar('0'))
                             .arg(last, 4, 10, QChar('0'));
        }
        QFile page(dir + "Plugin/Page" + number + ".cfg");
        page.open(QIODevice::WriteOnly);
        page.write(lines.join("\n").toUtf8() + "\n");
    }
    return project;
}

struct Times {
    double build, decode;
};

Times run(MainWindow &window, int pages, int icons)
{
    QTemporaryDir dir;
    projectDir = dir.path() + "/";
    const Project project = makeProject(projectDir, pages, icons);
    ProjectSettings settings;
    settings.xSize = "800";
    settings.ySize = "480";
    settings.languageNum = "1";
    settings.gbkCode = true;
    settings.flashSize = 8;
    window.projectSettingDialog->setSettings(settings);
    currentPageIndex = 0;

    QElapsedTimer timer;
    timer.start();
    window.on_actionMake_bin_triggered();
    const double build = timer.nsecsElapsed() / 1e9;
    timer.restart();
    qint64 pixels = 0;
    for (const QString &path : project.pictures) pixels += QImage(path).sizeInBytes();
    const double decode = timer.nsecsElapsed() / 1e9;
    std::printf("%3d pages, %3d icons: build %.3f s, decode %.3f s (%lld bytes), ratio %.2f\n", pages, icons, build,
                decode, static_cast<long long>(pixels), build / decode);
    return {build, decode};
}

} // namespace

int main(int argc, char **argv)
{
    const bool show = argc > 2 && QByteArray(argv[1]) == "--show";
    if (!show) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    edition = Edition::Plantor;
    BuildInputKinds kinds({"label", "icon"});
    std::unique_ptr<ScriptedPrompts> prompts;
    if (!show) prompts.reset(new ScriptedPrompts);
    QuietMainWindow window;
    if (show) {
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
        run(window, fullPages, fullIcons);
        return 0;
    }
    // A small build first: the first build of a process also loads the
    // picture plugins and the fonts, which would not grow with the project.
    std::printf("warm-up: ");
    run(window, 2, 4);
    const Times half = run(window, fullPages / 2, fullIcons / 2);
    const Times full = run(window, fullPages, fullIcons);
    std::printf("growth from half to full: build %.2fx, decode %.2fx; goal: ratio <= 1.5, growth near 2\n",
                full.build / half.build, full.decode / half.decode);
    return 0;
}
