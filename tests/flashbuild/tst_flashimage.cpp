#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/common/binio.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/materialmap.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/gifwriter.h"
#include "support/logcapture.h"
#include "support/panellines.h"
#include "support/pngfixture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/text/label.h"
#include "widgets/touch-keys/button.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

namespace {

uint32_t word(const QByteArray &bytes, int offset)
{
    return getLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

QString appFile(const QString &name)
{
    return QCoreApplication::applicationDirPath() + "/" + name;
}

const QDateTime fixedTime(QDate(2026, 3, 4), QTime(5, 6, 7));

// A picture of every pixel different; translucent ones have alpha steps.
QImage noisePicture(int w, int h, int seed, bool translucent)
{
    QImage image(w, h, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    uint32_t x = 2463534242u + uint32_t(seed);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            image.setPixel(
                col, row,
                qRgba(int(x & 0xFF), (row * 7) & 0xFF, col * 3 & 0xFF, translucent ? int((x >> 8) & 0xFF) : 255));
        }
    return image;
}

// A label at x, y whose font id has no file: a problem line where it is built.
QString unknownFontLabel(int slot, int x, int y)
{
    LabelRecord label;
    label.slot = uint16_t(slot);
    label.objectName = label.name = "label_" + QString::number(slot);
    label.fontID = 3;
    label.X = int16_t(x);
    label.Y = int16_t(y);
    label.W = 40;
    label.H = 20;
    return label_ToCfgLine(label);
}

QString iconLine(int slot, int first, int last, const QString &format)
{
    IconRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = "icon_" + QString::number(slot);
    r.W = r.H = 16;
    r.firstIcon = QString("%1.png").arg(first, 4, 10, QChar('0'));
    r.lastIcon = QString("%1.png").arg(last, 4, 10, QChar('0'));
    r.maxDisplayID = uint16_t(last - first);
    r.dataFormat = format;
    r.writeAddr = uint16_t(0x100 + slot);
    return icon_ToCfgLine(r);
}

} // namespace

class TestFlashImage : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ScriptedPrompts> prompts;
    ProjectSettings settings;

    void write(const QString &name, const QByteArray &bytes) { folder->writeFile(name, bytes); }
    QByteArray image() const { return readFileBytes(projectDir + "Serivox_Flash.bin"); }
    // Every file below the project folder by its path, with its bytes; the
    // serial command list without its rows of the clock.
    QMap<QString, QByteArray> projectFiles() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(projectDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QByteArray bytes = readFileBytes(path);
            if (path.endsWith("SerialPortCommands.csv")) {
                QList<QByteArray> rows = bytes.split('\n');
                for (const char *clock : {",Year,", ",Month,", ",Day,", ",Hour,", ",Minute,", ",Second,"})
                    rows.erase(std::remove_if(rows.begin(), rows.end(),
                                              [clock](const QByteArray &row) { return row.contains(clock); }),
                               rows.end());
                bytes = rows.join('\n');
            }
            // build() hands the dialog settings without a build time, so the
            // build's Save All stamps them with the wall clock, a second
            // apart now and then.
            if (path.endsWith("demo.ini")) {
                QList<QByteArray> rows = bytes.split('\n');
                rows.erase(std::remove_if(rows.begin(), rows.end(),
                                          [](const QByteArray &row) { return row.startsWith("compileDateTime:"); }),
                           rows.end());
                bytes = rows.join('\n');
            }
            files.insert(path.mid(projectDir.size()), bytes);
        }
        return files;
    }

    void build()
    {
        window->projectSettingDialog->setSettings(settings);
        window->ui->actionMake_bin->trigger();
    }
    QString lastMessage() const
    {
        return prompts->messages.isEmpty() ? QString()
                                           : prompts->messages.last().title + "/" + prompts->messages.last().text;
    }

private slots:
    void init()
    {
        edition = Edition::Plantor;
        prompts.reset(new ScriptedPrompts);
        folder.reset(new ProjectFolder);
        window.reset(new QuietMainWindow);
        projectDir = folder->path();
        for (const char *sub : {"WavBin", "FontBin", "Icon", "Plugin"}) QDir(projectDir).mkdir(sub);
        window->ui->textEdit->clear();
        currentPageIndex = 0;
        pageList.clear();
        pageLines.clear();
        // The build's Save All writes the page list and the settings there.
        projectFilePath = projectDir + "demo.uiprj";
        supplierKey = defaultSupplierKey;
        buildClock = [] { return fixedTime; };
        buildThreads = 0;
        sectionDirectory = SectionDirectory{};
        materialSwitchOn = false;
        settings = ProjectSettings();
        settings.gbkCode = false;
        settings.modbusMaster = false;
        settings.flashSize = 0;
        settings.xSize = "800";
        settings.ySize = "480";
        settings.languageNum = "1";
        QFile::remove(appFile("currentbin_path.ini"));
    }
    void cleanup()
    {
        window.reset();
        prompts.reset();
        folder.reset();
        buildRunning = false;
        QFile::remove(appFile("currentbin_path.ini"));
    }

    void headerLayout_data()
    {
        // clang-format off
        QTest::addColumn<bool>("pinyin");
        QTest::addColumn<bool>("modbus");
        QTest::addColumn<int>("header");
        QTest::addColumn<uint32_t>("variables");
        QTest::newRow("plain") << false << false << 65920 << 384u;
        QTest::newRow("Modbus") << false << true << 57728 << 384u;
        QTest::newRow("pinyin") << true << false << 65920 + 72784 << 73168u;
        // clang-format on
    }
    void headerLayout()
    {
        QFETCH(bool, pinyin);
        QFETCH(bool, modbus);
        QFETCH(int, header);
        QFETCH(uint32_t, variables);
        settings.gbkCode = pinyin;
        settings.modbusMaster = modbus;
        if (modbus) write("command.list", "");
        build();
        const QByteArray bytes = image();
        QVERIFY(imageTrailerValid(bytes));
        QCOMPARE(word(bytes, 0), variables);
        QCOMPARE(word(bytes, 8), uint32_t(header)); // the page table follows the header
        QCOMPARE(word(bytes, 64), pinyin ? 384u : 0u);
        QCOMPARE(word(bytes, 68), pinyin ? 72784u : 0u);
        if (modbus) QCOMPARE(word(bytes, 72), variables + 49152);
        else QCOMPARE(word(bytes, 72), 0xFFFFFFFFu);
        if (pinyin) QCOMPARE(bytes.mid(384, pinyinTableBytes), pinyinTable());
        // No region holds anything but the icon table's gap entry for id 0.
        QCOMPARE(word(bytes, 48), uint32_t(header));
        QCOMPARE(bytes.size(), header + 12);
        // The block passes the emulator's check under the default key.
        const auto *block = reinterpret_cast<const uint8_t *>(bytes.constData()) + 128;
        QCOMPARE(getLE32(block + configCheckOffset), configBlockChecksum(block, defaultSupplierKey));
        QCOMPARE(getLE32(block + configCheckComplementOffset), ~configBlockChecksum(block, defaultSupplierKey));
        QCOMPARE(lastMessage(), QString("Note/") + prompts->messages.last().text);
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin is ready!"));
        QVERIFY(readFileBytes(appFile("currentbin_path.ini")).endsWith((projectDir + "Serivox_Flash.bin").toUtf8()));
    }

    // Fixed-start mode without Addr_Info.txt: every end is computed, the
    // fonts start on the first block after the page data.
    void fixedStartRegions()
    {
        materialSwitchOn = true;
        settings.flashSize = 3;
        write("FontBin/00_Font.bin", "font");
        build();
        const QByteArray bytes = image();
        QCOMPARE(word(bytes, 16), 131072u);
        QVERIFY(fixedStartMode);
        QCOMPARE(bytes.size(), materialNumber(materialRegions[MaterialText].endAddr));
        QCOMPARE(word(bytes, 48), uint32_t(materialNumber(materialRegions[MaterialIcon].startAddr)));
        QCOMPARE(uint8_t(bytes[65920]), uint8_t(0xFF));
        QVERIFY(imageTrailerValid(bytes));
        QVERIFY(QFile::exists(projectDir + "Addr_Info.txt"));
        materialSwitchOn = false;
    }

    // A hand-edited end far beyond the flash: computed anew, so the build
    // ends at once with an image inside the flash and a map that says so.
    void damagedMapStaysInTheFlash()
    {
        settings.flashSize = 3;
        write("Addr_Info.txt", "[INFO]\nisChecked:true\nFont_EndAddr:2000000000\nFont_ReserveLength:1024\n[INFO]");
        window->materialAddrDialog->loadAddrInfo();
        QElapsedTimer clock;
        clock.start();
        build();
        QVERIFY(clock.elapsed() < 20000);
        const QByteArray bytes = image();
        QVERIFY(imageTrailerValid(bytes));
        QVERIFY(bytes.size() <= 16 << 20);
        QCOMPARE(materialRegions[MaterialFont].endAddr, QString::number(131072 + 1024 * 1024));
        QVERIFY(compileErrorLog.contains(
            "Addr_Info.txt: Font_EndAddr:2000000000 lies beyond the flash size 16777216; the end is computed anew\n"));
        QVERIFY(QString::fromUtf8(readFileBytes(projectDir + "Addr_Info.txt")).contains("Font_EndAddr:1179648\r\n"));
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin is ready! 1 problem"));
        materialSwitchOn = false;
    }

    void pinyinTableLayout()
    {
        const QByteArray t = pinyinTable();
        QCOMPARE(t.size(), 72784);
        const auto *p = reinterpret_cast<const uint8_t *>(t.constData());
        auto syllable = [&](int r) { return QString::fromLatin1(t.mid(16 * r, 7)).remove(QChar(0)); };
        auto first = [&](int r) { return getBE16(p + 16 * r + 7); };
        auto count = [&](int r) { return getBE16(p + 16 * r + 9); };
        QCOMPARE(syllable(0), QString("a"));
        QCOMPARE(first(0), 4096);
        QCOMPARE(t.mid(8192, 2), QByteArray("\xB0\xA1"));
        QCOMPARE(syllable(419), QString("zuo"));
        QCOMPARE(syllable(420), QString("bd"));
        for (int r = 1; r < 420; ++r) {
            QVERIFY2(syllable(r - 1) < syllable(r), qPrintable(syllable(r)));
            QCOMPARE(first(r), first(r - 1) + count(r - 1));
        }
        QCOMPARE(first(420), first(419) + count(419));
        QVERIFY(2 * (first(420) + count(420)) <= 72776);
        QCOMPARE(t.mid(6736, 11), QByteArray("\x1F\x1F\x1F\x1F\x1F\x1F\x7F\xFF\xFF\xFF\xFF"));
        QCOMPARE(t.mid(6747, 8192 - 6747), QByteArray(8192 - 6747, '\0'));
        QCOMPARE(t.mid(72776), QByteArray("\xFF\0\0\0\0\0\0\0", 8));
    }

    // Entry 8 and the variable image move back once the table is gone.
    void pinyinOffAgain()
    {
        settings.gbkCode = true;
        build();
        settings.gbkCode = false;
        build();
        QCOMPARE(word(image(), 0), 384u);
        QCOMPARE(word(image(), 64), 0u);
        QCOMPARE(word(image(), 68), 0u);
    }

    void sizeCheck_data()
    {
        // clang-format off
        QTest::addColumn<int>("extra");
        QTest::newRow("exactly the flash") << 0;
        // Every region holds an even number of bytes (the page pictures
        // align to even addresses): the next size is two bytes more.
        QTest::newRow("two bytes more") << 2;
        // clang-format on
    }
    void sizeCheck()
    {
        QFETCH(int, extra);
        const int sound = 2097152 - 65920 - 8 - 12 + extra;
        write("WavBin/0000Wav.bin", QByteArray(sound, 'w'));
        LogCapture log;
        build();
        QCOMPARE(image().size(), 2097152 + extra);
        QVERIFY(imageTrailerValid(image()));
        QCOMPARE(log.lines.contains("Flash max size 2097152 < bin size 2097154"), extra > 0);
        QStringList shown;
        for (const auto &m : prompts->messages)
            if (!m.text.contains("There aren't any page")) shown << m.title;
        QCOMPARE(shown, extra > 0 ? QStringList({"Warning", "Note"}) : QStringList({"Note"}));
        QCOMPARE(prompts->messages.count() > 1
                     && prompts->messages[prompts->messages.size() - 2].text.contains(
                         "Serivox_Flash.bin is over spi flash!"),
                 extra > 0);
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin is ready!"));
        // The overflow is one of the build's problems, not a clean success.
        QCOMPARE(compileProblemCount, extra > 0 ? 1 : 0);
        QCOMPARE(prompts->messages.last().text.contains("1 problem: see Make_error_info.txt"), extra > 0);
        QCOMPARE(readFileBytes(projectDir + "Make_error_info.txt").contains("Flash max size 2097152 < bin size"),
                 extra > 0);
    }

    void deterministic()
    {
        write("WavBin/0000Wav.bin", "sound");
        settings.gbkCode = true;
        build();
        const QByteArray once = image();
        build();
        QCOMPARE(image(), once);
        buildClock = [] { return fixedTime.addSecs(3661); };
        build();
        const QByteArray later = image();
        QCOMPARE(later.size(), once.size());
        QList<int> differing;
        for (int i = 0; i < once.size(); ++i)
            if (once[i] != later[i]) differing << i;
        for (int i : differing)
            QVERIFY2((i >= 128 && i <= 133) || (i >= 364 && i <= 371) || (i >= 376 && i <= 383),
                     qPrintable(QString::number(i)));
        QVERIFY(!differing.isEmpty());
    }

    // The pictures are decoded and encoded on several threads; the image is
    // the one a single thread makes, byte for byte, and so is every other
    // file, every line of the panel (in its colour) and its order: the
    // unreadable pictures' problems too, once each.
    void threadsMakeTheSameImage()
    {
        const QStringList backgrounds{"opaque.png",  "translucent.png", "photo.jpg",  "opaque.png", "",
                                      "missing.png", "plain.bmp",       "broken.png", "broken.png"};
        QDir(projectDir).mkdir("Picture");
        noisePicture(64, 40, 1, false).save(projectDir + "Picture/opaque.png");
        noisePicture(30, 20, 2, true).save(projectDir + "Picture/translucent.png");
        noisePicture(48, 32, 3, false).save(projectDir + "Picture/photo.jpg");
        noisePicture(17, 9, 4, false).save(projectDir + "Picture/plain.bmp");
        const QByteArray unreadable = unreadablePictureFiles().first().second;
        write("Picture/broken.png", unreadable);
        QStringList firstPage{"Page:x;"};
        const QStringList formats{"RGB565", "aRGB4444", "RGB565_zip", "softpng", "aRGB8565", "jpg"};
        for (int i = 0; i < 24; ++i)
            noisePicture(8 + i, 5 + i % 7, 10 + i, i % 3 == 0)
                .save(projectDir + QString("Icon/%1.png").arg(i, 4, 10, QChar('0')));
        for (int k = 0; k < formats.size(); ++k) firstPage << iconLine(k, 4 * k, 4 * k + 3, formats[k]);
        QDir(projectDir + "Icon").mkdir("0001_EN");
        for (int i : {1, 5, 9, 22})
            noisePicture(6, 6, 50 + i, i == 5)
                .save(projectDir + QString("Icon/0001_EN/%1.png").arg(i, 4, 10, QChar('0')));
        write("Icon/0002.png", unreadable);
        write("Icon/0001_EN/0009.png", unreadable);
        for (int p = 0; p < backgrounds.size(); ++p) {
            PageRecord record;
            record.pageImageName = backgrounds[p];
            record.pageColorText = "RGBColor(10,200,30)";
            pageList << buildPageListEntry(p, record);
            pageModel->setItem(p, 0, new QStandardItem(QString("%1").arg(p, 4, 10, QChar('0'))));
            folder->writePage(QString("Page%1").arg(p, 4, 10, QChar('0')),
                              p == 0   ? firstPage
                              : p == 2 ? QStringList{"Page:x;", unknownFontLabel(7, 300, 300)}
                                       : QStringList{"Page:x;"});
        }
        // The page on the canvas, which the build saves first.
        pageLines = firstPage;
        settings.languageNum = "2";
        settings.gbkCode = true;
        QByteArray single;
        QMap<QString, QByteArray> singleFiles;
        QStringList singlePanel;
        for (int threads : {1, 2, 5, 0}) {
            buildThreads = threads;
            build();
            QVERIFY2(buildErrorCount == 0, qPrintable(compileErrorLog));
            QStringList panel;
            for (const PanelLine &line : panelLines(window->ui->textEdit))
                panel << line.colour.name() + " " + line.text;
            if (threads == 1) {
                single = image();
                singleFiles = projectFiles();
                singlePanel = panel;
            }
            QVERIFY(single.size() > 65920 + pinyinTableBytes + 64 * 40 * 2);
            QVERIFY2(image() == single, qPrintable(QString::number(threads)));
            QCOMPARE(panel, singlePanel);
            const QMap<QString, QByteArray> files = projectFiles();
            QCOMPARE(files.keys(), singleFiles.keys());
            for (auto file = files.cbegin(); file != files.cend(); ++file)
                QVERIFY2(file.value() == singleFiles.value(file.key()),
                         qPrintable(QString("%1 with %2 threads").arg(file.key()).arg(threads)));
        }
        QVERIFY(singleFiles.contains("Make_error_info.txt") && singleFiles.contains("TouchWidget.csv"));
        QVERIFY(singlePanel.contains("#ff0000 label_7: fontlib id is more than max value"));
        QVERIFY(singlePanel.contains("#000000 Scan icon: 0023.png ..."));
        QCOMPARE(singlePanel.filter("cannot be read"),
                 QStringList({"#ff0000 Picture/broken.png cannot be read: no picture for Page7, Page8",
                              "#ff0000 Icon/0002.png cannot be read: no picture for Page0: icon_0",
                              "#ff0000 Icon/0001_EN/0009.png cannot be read: no picture for Page0: icon_2"}));
        pageLines.clear();
    }

    void logsAndCleanUp()
    {
        write("FontBin/00_Font.bin", "font");
        write("backup.txt", "");
        build();
        const QByteArray info = readFileBytes(projectDir + "Make_info.txt");
        QVERIFY(info.startsWith("\xEF\xBB\xBF"));
        QVERIFY(info.contains("Start to make bin..."));
        QVERIFY(info.contains("Make Serivox_Flash.bin"));
        QVERIFY(!info.contains("Generate"));
        // The serial command list follows the image's last line.
        const QStringList logged = window->ui->textEdit->toPlainText().split('\n');
        const int generated = logged.indexOf("Generate \"Serivox_Flash.bin\" file on 2026/03/04 05:06:07");
        QVERIFY(generated >= 0);
        QCOMPARE(logged.mid(generated + 1), QStringList{"There aren't any variable to bin!"});
        QCOMPARE(readFileBytes(projectDir + "Make_error_info.txt"), QByteArray("\xEF\xBB\xBF"));
        QVERIFY(!QFile::exists(projectDir + "FontBin/Font_all.bin"));
        QVERIFY(!QFile::exists(projectDir + "Icon/icon_all.bin"));
        QVERIFY(!QFile::exists(projectDir + "Serivox_Flash.tmp"));
        QVERIFY(!QFile::exists(projectDir + "backup.txt"));
        QVERIFY(QFile::exists(projectDir + "FontBin/00_Font.bin"));
        for (const char *sub :
             {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin", "MultiLanguage"})
            QVERIFY(QDir(projectDir + sub).exists());
    }

    // While the build writes the new image, the one of an earlier build
    // stays whole under its name: a build killed at any moment leaves it.
    void earlierImageStaysWholeWhileTheBuildWrites()
    {
        write("WavBin/0000Wav.bin", QByteArray(5000, 's'));
        write("Serivox_Flash.bin", "old image");
        int looks = 0, writing = 0, whole = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            ++looks;
            if (!QFile::exists(projectDir + "Serivox_Flash.tmp")) return;
            ++writing;
            if (image() == "old image") ++whole;
        });
        watch.start(0);
        build();
        watch.stop();
        QVERIFY2(writing > 0, qPrintable(QString::number(looks)));
        QCOMPARE(whole, writing);
        QVERIFY2(buildErrorCount == 0, qPrintable(compileErrorLog));
        const QByteArray made = image();
        QVERIFY(made.size() > 65920);
        QCOMPARE(qint64(getLE32(reinterpret_cast<const uint8_t *>(made.constData()) + trailerOffset)),
                 qint64(made.size()));
        QVERIFY(!QFile::exists(projectDir + "Serivox_Flash.tmp"));
    }

    // The image cannot be written: no new image, and the one of an earlier
    // build stays whole.
    void unwritableImage()
    {
        write("WavBin/0000Wav.bin", "sound");
        write("Serivox_Flash.bin", "old image");
        QDir(projectDir).mkdir("Serivox_Flash.tmp");
        build();
        QCOMPARE(prompts->messages.last().title, QString("Warning"));
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin was not made"));
        QVERIFY(readFileBytes(projectDir + "Make_error_info.txt")
                    .contains("Fail to write " + (projectDir + "Serivox_Flash.tmp").toUtf8()));
        QCOMPARE(readFileBytes(projectDir + "Serivox_Flash.bin"), QByteArray("old image"));
    }

    // On a full disk the build writes neither the image nor the files beside
    // it: those of the build before stay whole, the box says that the image
    // was not made, and the error log names each file with the reason.
    void fullDiskKeepsTheImageAndTheExports_data() { addFullDiskRows(); }
    void fullDiskKeepsTheImageAndTheExports()
    {
        QFETCH(int, disk);
        write("demo.uiprj", "Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);\n");
        LabelRecord label;
        label.objectName = label.name = "label_0";
        label.W = 40;
        label.H = 20;
        label.writeAddr = 0x1000;
        folder->writePage("Page0000", {"Page:x;", label_ToCfgLine(label)});
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        build();
        QVERIFY(lastMessage().contains("Serivox_Flash.bin is ready!"));
        const QStringList names{"Serivox_Flash.bin", "UI_demo.h",     "Addr_Info.txt",         "TouchWidget.csv",
                                "DisplayWidget.csv", "Make_info.txt", "SerialPortCommands.csv"};
        QMap<QString, QByteArray> old;
        for (const QString &name : names) {
            old[projectDir + name] = readFileBytes(projectDir + name);
            QVERIFY2(!old[projectDir + name].isEmpty(), qPrintable(name));
        }
        QVERIFY(old[projectDir + "UI_demo.h"].contains("label_0         0x1000"));
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, old.keys(), [&] {
            build();
            return (lastMessage() + '\n' + compileErrorLog).toUtf8();
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files, old);
        const QString answer = QString::fromUtf8(run.answer);
        const QString box = answer.section('\n', 0, 0);
        QVERIFY2(box.startsWith("Warning/") && box.contains("Serivox_Flash.bin was not made"), qPrintable(box));
        for (const QString &name : {"Serivox_Flash.tmp", "UI_demo.h", "Addr_Info.txt", "TouchWidget.csv",
                                    "DisplayWidget.csv", "Make_info.txt", "SerialPortCommands.csv"})
            QVERIFY2(answer.contains("Fail to write " + projectDir + name + ": "), qPrintable(name + "\n" + answer));
    }

    // A build whose Save All could not write the page the canvas shows says
    // so as a counted problem: its image holds the page as it was saved.
    void buildAfterAFailedSaveSaysSo_data() { addFullDiskRows(); }
    void buildAfterAFailedSaveSaysSo()
    {
        QFETCH(int, disk);
        write("demo.uiprj", "Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);\n");
        pageList = QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"};
        folder->writePage("Page0000", {"Page:x;"});
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        pageLines = QStringList{"Page:x;"};
        build();
        QVERIFY2(!compileErrorLog.contains("Not every file was saved"), qPrintable(compileErrorLog));
        LabelRecord label;
        label.objectName = label.name = "label_0";
        label.W = 40;
        label.H = 20;
        pageLines = QStringList{"Page:x;", label_ToCfgLine(label)};
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, {}, [&] {
            build();
            return (lastMessage() + '\n' + compileErrorLog).toUtf8();
        });
        FULL_DISK_RAN(run);
        QVERIFY2(run.answer.contains("Not every file was saved: the image is built from the files as they were"),
                 run.answer.constData());
    }

    void modbusWithoutCommandList()
    {
        settings.modbusMaster = true;
        build();
        QVERIFY(compileErrorLog.contains("command.list was not compiled"));
        QVERIFY(prompts->messages.last().text.contains("incomplete"));
    }

    void failedCopy()
    {
        QDir(projectDir).mkdir("Serivox_Flash.bin");
        build();
        QCOMPARE(prompts->messages.last().title, QString("Warning"));
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin was not made"));
        QVERIFY(!QFile::exists(appFile("currentbin_path.ini")));
    }

    // A page's GIF: its region stands at entry 5's address, its block
    // behind the table, and the build's working files are gone.
    void gifRegionInTheImage()
    {
        QVector<QImage> frames(3, QImage(4, 2, QImage::Format_ARGB32));
        for (int i = 0; i < 3; ++i) frames[i].fill(qRgb(0, 8 * i, 0));
        write("Gif/0000_run.gif", makeGif89a(frames));
        folder->writePage("Page0000",
                          {"Page:x;", "gif_0:0xFFFF,2,0x0005,2,10,20,4,2,10,100,0,5,0000_run.gif,RGB565,"
                                      "Run,gif_0,11,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
                                      "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,Disable,0xFFFF,1;"});
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        build();
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(compileProblemCount, 0);
        const QByteArray bytes = image();
        QVERIFY(imageTrailerValid(bytes));
        const uint32_t table = word(bytes, 8 * 5);
        QCOMPARE(word(bytes, 8 * 5 + 4), 1u);
        QCOMPARE(word(bytes, int(table)), table + 8);
        QCOMPARE(word(bytes, int(table) + 4), 3u);
        QCOMPARE(word(bytes, int(table) + 8), table + 8 + 48); // frame 0 behind the frame table
        QCOMPARE(materialRegions[MaterialGif].currentSize, QString::number(8 + 48 + 3 * 16));
        QCOMPARE(QDir(projectDir + "Gif").entryList(QDir::Files), QStringList{"0000_run.gif"});
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin is ready!"));
    }

    void textRegionsInTheImage()
    {
        // Two languages and a static text: both regions stand at their
        // directory addresses, and the build ends ready.
        settings.languageNum = "2";
        write("Constant_text.csv", "1,*Hex:4142,0X00FF00,0,*Hex:4344,0X00FF00,0\n");
        build();
        const QByteArray bytes = image();
        QVERIFY(imageTrailerValid(bytes));
        QVERIFY2(compileErrorLog.isEmpty(), qPrintable(compileErrorLog));
        QVERIFY(prompts->messages.last().text.contains("Serivox_Flash.bin is ready!"));
        const uint32_t languages = word(bytes, 8 * 10), languagesSize = word(bytes, 8 * 10 + 4);
        QCOMPARE(languagesSize, 16u);
        QCOMPARE(word(bytes, int(languages)), languages + 16);
        const uint32_t texts = word(bytes, 8 * 12);
        QCOMPARE(word(bytes, 8 * 12 + 4), 1u);
        QCOMPARE(word(bytes, int(texts)), texts + 8);
        QCOMPARE(bytes.mid(int(texts) + 8, 8).toHex(), QByteArray("e007000002004142"));
        QCOMPARE(bytes.mid(int(texts) + 16, 8).toHex(), QByteArray("e007000002004344"));
    }

    // A widget's range problem is the designer's to mend; the image is still
    // whole. Each problem line is also in the log panel, in red, after the
    // page it belongs to, and the ending box names the count.
    void rangeProblemsOnScreenImageReady_data()
    {
        // clang-format off
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("ending");
        QTest::newRow("one") << 1 << 0 << "Serivox_Flash.bin is ready! 1 problem: see Make_error_info.txt";
        QTest::newRow("two") << 2 << 0 << "Serivox_Flash.bin is ready! 2 problems: see Make_error_info.txt";
        QTest::newRow("Chinese") << 1 << 1
            << QString::fromUtf8("Serivox_Flash.bin 已生成！1 个问题：请查看 Make_error_info.txt");
        // clang-format on
    }
    void rangeProblemsOnScreenImageReady()
    {
        QFETCH(int, labels);
        QFETCH(int, language);
        QFETCH(QString, ending);
        const QString cnFile = appFile("Translate_CN.qm");
        if (language == 1) {
            QFile::remove(cnFile);
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm", cnFile));
            window->on_actionChinese_triggered();
        }
        QStringList page{"Page:x;"};
        QStringList problems;
        for (int i = 0; i < labels; ++i) {
            LabelRecord label;
            label.slot = uint16_t(i);
            label.objectName = label.name = "label_" + QString::number(i);
            label.fontID = 3; // no font file has it
            label.W = 40;
            label.H = 20;
            page << label_ToCfgLine(label);
            problems << label.objectName + ": fontlib id is more than max value";
        }
        folder->writePage("Page0000", page);
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        build();
        if (language == 1) {
            window->on_actionEnglish_triggered();
            QFile::remove(cnFile);
        }
        for (const QString &problem : qAsConst(problems)) QVERIFY(compileErrorLog.contains(problem));
        QCOMPARE(compileProblemCount, labels);
        QCOMPARE(prompts->messages.last().title, language == 1 ? QString::fromUtf8("注意") : QString("Note"));
        QVERIFY2(prompts->messages.last().text.contains(ending), qPrintable(prompts->messages.last().text));
        QVERIFY(imageTrailerValid(image()));

        // The panel's red lines: the page heading once, then the problems.
        QStringList red;
        for (const PanelLine &line : panelLines(window->ui->textEdit))
            if (line.colour == QColor(Qt::red)) red << line.text;
        QCOMPARE(red, QStringList{"Page0:"} + problems);
        // The vice section writes no heading of its own.
        QCOMPARE(compileErrorLog.count("Page0:"), 1);
    }

    // An icon and a background no reader takes: the build names each file
    // and its users in red and in Make_error_info.txt, and the ending box
    // counts them instead of saying the image is simply ready.
    void unreadablePicturesAreCountedProblems()
    {
        const QByteArray bad = unreadablePictureFiles().first().second;
        write("Icon/0000_red.png", bad);
        write("Picture/back.png", bad);
        PageRecord record;
        record.pageImageName = "back.png";
        pageList << buildPageListEntry(0, record);
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        // The open page, which the build saves first.
        pageLines = QStringList{"Page:x;", iconLine(3, 0, 0, "RGB565")};
        folder->writePage("Page0000", pageLines);
        build();
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(compileProblemCount, 2);
        const QStringList problems{"Picture/back.png cannot be read: no picture for Page0",
                                   "Icon/0000_red.png cannot be read: no picture for Page0: icon_3"};
        const QString errors = QString::fromUtf8(readFileBytes(projectDir + "Make_error_info.txt"));
        QStringList red;
        for (const PanelLine &line : panelLines(window->ui->textEdit))
            if (line.colour == QColor(Qt::red)) red << line.text;
        for (const QString &problem : problems) {
            QVERIFY2(errors.contains(problem), qPrintable(errors));
            QVERIFY2(red.contains(problem), qPrintable(red.join('\n')));
        }
        QVERIFY2(lastMessage().contains("Serivox_Flash.bin is ready! 2 problems: see Make_error_info.txt"),
                 qPrintable(lastMessage()));
        QVERIFY(imageTrailerValid(image()));
    }

    void buildWithoutProblemsHasNoRedLine()
    {
        folder->writePage("Page0000", {"Page:x;"});
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        LogCapture log;
        build();
        QVERIFY(lastMessage().startsWith("Note/"));
        QVERIFY(lastMessage().contains("Serivox_Flash.bin is ready!"));
        QVERIFY(!lastMessage().contains("problem"));
        QVERIFY(log.problemLines.isEmpty());
        // A heading stands only over problems.
        QCOMPARE(compileErrorLog, QString());
    }

    // Problems of pages 0 and 1 from the page pass, of page 1 from the vice
    // pass (a label paired with a button), then the size check: each page's
    // heading stands once over its own lines; the size line heads no page.
    void pageHeadingsStandOnceOverTheirProblems()
    {
        icTypeIndex = 10;
        ButtonRecord button;
        button.objectName = button.name = "button_0";
        button.W = 200;
        button.H = 100;
        button.unpressedIcon = "0000.png";
        const QStringList pages[] = {
            {"Page:x;", unknownFontLabel(1, 300, 300)},
            {"Page:x;", button_ToCfgLine(button), unknownFontLabel(2, 10, 10), unknownFontLabel(3, 300, 300)},
            {"Page:x;"},
        };
        for (int p = 0; p < 3; ++p) {
            folder->writePage(QString("Page000%1").arg(p), pages[p]);
            pageModel->setItem(p, 0, new QStandardItem(QString("000%1").arg(p)));
        }
        write("WavBin/0000Wav.bin", QByteArray(2097152, 'w'));
        LogCapture log;
        build();
        icTypeIndex = 0;
        const QString size = "Flash max size 2097152 < bin size " + QString::number(image().size());
        const QString font = ": fontlib id is more than max value";
        QCOMPARE(QString::fromUtf8(readFileBytes(projectDir + "Make_error_info.txt")),
                 QString::fromUtf8("\xEF\xBB\xBF") + "Page0:\nlabel_1" + font + "\nPage1:\nlabel_3" + font + "\nlabel_2"
                     + font + "\n\n" + size + "\n");
        QCOMPARE(log.problemLines,
                 QStringList({"Page0:", "label_1" + font, "Page1:", "label_3" + font, "label_2" + font, size}));
        QCOMPARE(compileProblemCount, 4);
    }

    // Every page file is read once in a build: the first step that reads
    // it, the pairing that writes it back and every later step share what it
    // holds.
    void eachPageFileReadOnce()
    {
        icTypeIndex = 10;
        for (int p = 0; p < 3; ++p) {
            folder->writePage(QString("Page000%1").arg(p), {"Page:x;", unknownFontLabel(1, 10, 10)});
            pageModel->setItem(p, 0, new QStandardItem(QString("000%1").arg(p)));
        }
        const int reads = pageFileReads();
        build();
        icTypeIndex = 0;
        QCOMPARE(pageFileReads() - reads, 3);
        QVERIFY(QFile::exists(projectDir + "TouchWidget.csv"));
        QCOMPARE(compileProblemCount, 3);
    }

    // The exports run while the pictures decode; what they say stands where
    // their steps stand: the variable lists' (a list not written among them)
    // after Make_info.txt was written, the serial list's last.
    void exportsSpeakAtTheirSteps()
    {
        // The size check's box comes after the regions, where the exports'
        // files are there already.
        struct SeeingPrompts : ScriptedPrompts {
            QStringList seen;
            QMessageBox::StandardButton messageBox(const MessageBoxRequest &request) override
            {
                // The C header is named after the project file.
                for (const char *name : {"DisplayWidget.csv", "SerialPortCommands.csv", "UI_demo.h"})
                    if (QFile::exists(projectDir + name)) seen << name;
                return ScriptedPrompts::messageBox(request);
            }
        } seeing;
        folder->writePage("Page0000", {"Page:x;", unknownFontLabel(1, 10, 10)});
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        QDir(projectDir).mkdir("TouchWidget.csv");
        write("WavBin/0000Wav.bin", QByteArray(2097152, 'w'));
        build();
        QVERIFY(seeing.messages.first().text.contains("Serivox_Flash.bin is over spi flash!"));
        QCOMPARE(seeing.seen.mid(0, 3), QStringList({"DisplayWidget.csv", "SerialPortCommands.csv", "UI_demo.h"}));
        const QStringList logged = window->ui->textEdit->toPlainText().split('\n');
        const int image = logged.indexOf("Make Serivox_Flash.bin");
        const int lists = logged.indexOf("Fail to create " + projectDir + "TouchWidget.csv");
        const int generated = logged.indexOf("Generate \"Serivox_Flash.bin\" file on 2026/03/04 05:06:07");
        // The list not written is a problem of the build, at its step too.
        QVERIFY(image > 0 && lists > image && generated == lists + 2);
        const QString unwritten = "Fail to write " + projectDir + "TouchWidget.csv: ";
        QVERIFY2(logged.at(lists + 1).startsWith(unwritten), qPrintable(logged.at(lists + 1)));
        QVERIFY(readFileBytes(projectDir + "Make_error_info.txt").contains(unwritten.toUtf8()));
        QCOMPARE(logged.last(), QString("The serial port command was successfully generated!"));
        QVERIFY(!readFileBytes(projectDir + "Make_info.txt").contains("TouchWidget.csv"));
        QVERIFY(readFileBytes(projectDir + "DisplayWidget.csv").contains("label_1"));
        QVERIFY(readFileBytes(projectDir + "SerialPortCommands.csv").contains("label_1"));
    }

    void noProjectOrRunningBuild_data()
    {
        // clang-format off
        QTest::addColumn<bool>("running");
        QTest::newRow("no project") << false;
        QTest::newRow("build running") << true;
        // clang-format on
    }
    void noProjectOrRunningBuild()
    {
        QFETCH(bool, running);
        if (running) buildRunning = true;
        else currentPageIndex = -1;
        appendLog("before");
        build();
        QCOMPARE(window->ui->textEdit->toPlainText(), QString("before"));
        QVERIFY(!QFile::exists(projectDir + "Serivox_Flash.bin"));
        QVERIFY(!QDir(projectDir + "Picture").exists());
        QVERIFY(prompts->messages.isEmpty());
    }

    // A file name is not markup, in the panel or in Make_info.txt.
    void logPanelTakesPlainText()
    {
        appendLog("first");
        appendLog("<b>x.png");
        QCOMPARE(window->ui->textEdit->toPlainText(), QString("first\n<b>x.png"));
    }

    // Long turns, short turns and coloured lines among them: the panel and
    // its text keep every line whole, in its order and its colour.
    void logPanelKeepsEveryLineInItsColour()
    {
        QVector<PanelLine> expected;
        const auto log = [&](const QString &text, LogTone tone) {
            appendLog(text, tone);
            expected << PanelLine{text, tone == LogTone::Problem ? QColor(Qt::red)
                                        : tone == LogTone::Note  ? QColor(Qt::blue)
                                                                 : QColor(Qt::black)};
        };
        for (const int turn : {1, 300, 2, 64, 65, 130}) {
            for (int i = 0; i < turn; ++i) {
                const QString text = QString("turn %1 line %2").arg(turn).arg(i);
                log(i == 0 ? QString() : text, i % 7 == 3    ? LogTone::Problem
                                               : i % 11 == 5 ? LogTone::Note
                                                             : LogTone::Plain);
            }
            QCoreApplication::processEvents();
        }
        QStringList texts;
        for (const PanelLine &line : expected) texts << line.text;
        QCOMPARE(window->ui->textEdit->toPlainText(), texts.join('\n'));
        const QVector<PanelLine> shown = panelLines(window->ui->textEdit);
        QCOMPARE(shown.size(), expected.size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].text, expected[i].text);
            // An empty line has no colour of its own.
            if (!expected[i].text.isEmpty()) QCOMPARE(shown[i].colour, expected[i].colour);
        }
        // Cleared in the middle of a turn, the panel begins anew.
        appendLog("gone");
        clearLog();
        appendLog("first");
        appendLog("second");
        QCOMPARE(window->ui->textEdit->toPlainText(), QString("first\nsecond"));
    }

    // The lines of one turn of the event loop go in as one edit: the text
    // holds each at once, the panel shows the last after the turn.
    void logPanelShowsTheLastLineAfterTheTurn()
    {
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Each change of the document is a layout of the panel.
        QSignalSpy changes(window->ui->textEdit->document(), &QTextDocument::contentsChange);
        QStringList lines;
        for (int i = 0; i < 300; ++i) {
            lines << "line " + QString::number(i);
            appendLog(lines.last());
            if (i == 150) QCOMPARE(window->ui->textEdit->toPlainText(), lines.join('\n'));
        }
        QCOMPARE(window->ui->textEdit->toPlainText(), lines.join('\n'));
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 1);
        QPlainTextEdit *panel = window->ui->textEdit;
        QVERIFY(panel->textCursor().atEnd());
        QVERIFY(panel->verticalScrollBar()->value() > 0);
        QVERIFY(panel->viewport()->rect().contains(panel->cursorRect()));
        appendLog("after");
        QCoreApplication::processEvents();
        QCOMPARE(panel->document()->lastBlock().text(), QString("after"));
        QVERIFY(panel->textCursor().atEnd());
        QVERIFY(panel->viewport()->rect().contains(panel->cursorRect()));
        window->hide();
    }
};

QTEST_MAIN(TestFlashImage)
#include "tst_flashimage.moc"
