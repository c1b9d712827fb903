/*
 * Drives the emulator's main window through Qt Test and checks what it shows. Window cases build a
 * fresh MainWindow, call its slots by name or send it mouse and key events, then read child
 * widgets found by object name. Cases that look at the engine load an image, stop the work thread
 * and call runPass themselves, so that the effect of one pass can be read without racing the loop.
 * The engine state, the language and the path files on disk are shared by the whole process and
 * outlive a window, so cases put back what would disturb the next one.
 */
#include "emulator/app/appstate.h"
#include "emulator/app/dialogsettinginformation.h"
#include "emulator/app/imageinfo.h"
#include "emulator/app/mainwindow.h"
#include "emulator/app/pathfiles.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/workthread.h"
#include "support/emulator/demoimage.h"
#include "support/emulator/enginefixture.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "emulator/app/tabs/mytabwidget.h"

namespace {

// Searches the whole object tree below the window for an object with this name and type. A miss
// ends the program through qFatal, so callers may use the result without a null check.
template <class T>
T *child(QObject &window, const char *name)
{
    T *w = window.findChild<T *>(QLatin1String(name));
    if (!w) qFatal("no %s", name);
    return w;
}

QString labelText(QObject &window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

QString logText(QObject &window)
{
    return child<QTextEdit>(window, "textEdit")->toPlainText();
}

// QVERIFY returns only from this helper: a file that can't be opened marks the test as failed, but
// the caller goes on. The file is closed on return, so the bytes are on disk before anything reads
// them back.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened reads as an empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An image whose configuration block fails its check.
QByteArray failingImage()
{
    QByteArray image = demoImage();
    // XOR with a value other than zero changes the byte whatever it held, so the damage doesn't
    // depend on the contents of the demo image.
    image[configBlockOffset + 20] = char(image[configBlockOffset + 20] ^ 0x5A);
    return image;
}

// Goes through the meta-object, so slots can be called by name whatever their access. invokeMethod
// returns false for an unknown name, which turns a renamed slot into a test failure. The direct
// connection finishes the slot before this returns.
void invoke(QObject &o, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(&o, slot, Qt::DirectConnection));
}

// Hands a picture to the slot that takes frames, then delivers the calls still queued for the
// window, so that the label can be read straight after this returns.
void showFrame(MainWindow &w, const QImage &image)
{
    QVERIFY(QMetaObject::invokeMethod(&w, "Update_From_Thread", Qt::DirectConnection, Q_ARG(QImage, image)));
    QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
}

// A label without a pixmap gives a null pixmap here, whose size is 0 x 0.
QSize shownSize(MainWindow &w)
{
    return child<QLabel>(w, "label_Show")->pixmap(Qt::ReturnByValue).size();
}

// Mouse events at a point relative to the screen label's corner.
void mouse(MainWindow &w, QEvent::Type type, QPoint offset, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // The offset is measured from the label, but the event goes to the window itself, so the point
    // is taken to global coordinates and back into the window's. The offset may lie outside the
    // label, as with x = -5.
    QLabel *label = child<QLabel>(w, "label_Show");
    const QPoint global = label->mapToGlobal(QPoint(0, 0)) + offset;
    QMouseEvent e(type, w.mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void key(MainWindow &w, int code)
{
    // Calls the filter directly with the label as the watched object, so the key arrives without
    // the window being shown or having the focus.
    QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
    w.eventFilter(child<QLabel>(w, "label_Show"), &e);
}

// The translations are built beside the programs; a test reads them beside
// itself, for as long as this lives.
struct ChineseBesideTheTest {
    const QString here = QCoreApplication::applicationDirPath();
    // Both members are initialised before the constructor body runs, which the copying below
    // depends on.
    const QStringList files{"Mimaro_CN.qm", "qtbase_zh_CN.qm"};
    ChineseBesideTheTest()
    {
        for (const QString &file : files) {
            // QFile::copy doesn't overwrite an existing target, so a file left by an interrupted
            // run has to go first.
            QFile::remove(here + "/" + file);
            QVERIFY(QFile::copy(here + "/../../bin/" + file, here + "/" + file));
        }
    }
    // Takes the translations away again, so that later cases don't find them beside the program.
    ~ChineseBesideTheTest()
    {
        for (const QString &file : files) QFile::remove(here + "/" + file);
    }
};

// The rectangles of a widget's paint events.
class PaintRecorder : public QObject {
public:
    // Keeps a reference to the caller's vector, which must outlive the recorder.
    explicit PaintRecorder(QVector<QRect> &rects) : rects(rects) {}
    // Returning false passes the event on, so the watched widget still paints as usual while its
    // rectangles are noted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }

private:
    QVector<QRect> &rects;
};

} // namespace

// Qt Test calls the private slots by name: initTestCase once at the start, init and cleanup around
// each test and each data row, and a slot ending in _data before the test it supplies with rows.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the demo image inside the temporary directory. It is written once in initTestCase
    // and only read by the cases, so none of them may change that file.
    QString imagePath;

    // Loads the demo image and stops the thread again, so the test drives the
    // passes itself on the engine the thread initialised.
    void loadStopped(MainWindow &w)
    {
        w.loadImageFile(imagePath);
        w.engineThread()->stop();
        // With the window's own tick stopped too, further ticks come only from a test's calls to
        // Timer1_Out_Event.
        w.stopTicks();
    }

private slots:
    void initTestCase()
    {
        imagePath = dir.filePath("image/Serivox_Flash.bin");
        QDir().mkpath(dir.filePath("image"));
        writeFile(imagePath, demoImage());
    }

    // A path file left behind would make the next window load an image at its start, and
    // noHandOver would fail. The invalid-image flag is a global that a failing image sets to 1, so
    // it returns to 0 here.
    void init()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
        windowImageInvalid = 0;
    }

    void cleanup()
    {
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
    }

    void start()
    {
        QStringList warnings;
        // A message handler is a plain function pointer, so the lambda can't capture the list. The
        // static pointer carries it instead and is set again on each run.
        static QStringList *sink;
        sink = &warnings;
        QtMessageHandler old = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });
        MainWindow w;
        // The old handler returns before anything else is checked, because the sink points at a
        // local list.
        qInstallMessageHandler(old);
        // Qt prints this warning while connecting slots by name when an on_<object>_<signal> slot
        // fits no child. Such a slot would never be called, so the warning counts as a failure.
        for (const QString &warning : warnings) QVERIFY2(!warning.contains("No matching signal"), qPrintable(warning));

        QCOMPARE(w.windowTitle(), QString("Mimaro_V3.10"));
        QCOMPARE(shownSize(w), QSize(800, 480));
        const QImage start = child<QLabel>(w, "label_Show")->pixmap(Qt::ReturnByValue).toImage();
        // Samples the middle of the 800 x 480 start picture, which is black before any image is
        // loaded.
        QCOMPARE(QColor(start.pixel(400, 240)), QColor(Qt::black));
        auto *tabs = child<MyTabWidget>(w, "tabWidget");
        QCOMPARE(tabs->tabText(0), QString("Information"));
        QVERIFY(tabs->isPageFixed(tabs->widget(0)));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(w.startTimer()->isActive());
        QCOMPARE(w.startTimer()->interval(), 1000);
        QVERIFY(!w.ticking());
        QVERIFY(logText(w).isEmpty());

        const QList<QPair<QString, QString>> actions{{"actionLoad", "载入\nLoad"},
                                                     {"actionInfo", "项目信息\nInformation"},
                                                     {"actionZoomIn", "放大\nZoomIn"},
                                                     {"actionZoomOut", "缩小\nZoomOut"},
                                                     {"actionOriginal", "100%"}};
        const QList<QAction *> bar = child<QToolBar>(w, "toolBar")->actions();
        // The list from actions() would contain separators as well, so equal sizes also mean that
        // the bar holds nothing but these five entries, in this order.
        QCOMPARE(bar.size(), actions.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(bar[i]->objectName(), actions[i].first);
            QCOMPARE(bar[i]->toolTip(), actions[i].second);
        }
    }

    void eachTickReachesTheEngine()
    {
        MainWindow w;
        loadStopped(w);
        w.engineThread()->runPass();
        // Taken after a first pass, so that ticks already waiting don't count towards the seven
        // below.
        const int before = engineState.tickCount;
        for (int i = 0; i < 7; ++i) invoke(w, "Timer1_Out_Event");
        w.engineThread()->runPass();
        // The seven ticks pile up until one pass takes them all. The counter wraps at 100:
        // starting from 96 it would end at 3.
        QCOMPARE(int(engineState.tickCount), (before + 7) % 100);
    }

    void pathFileRoundTrip()
    {
        writeLastBinPath("C:/a/b/");
        // The file starts with the UTF-8 byte order mark. The literal is split because a hex
        // escape takes in all hex digits that follow it: written as one, the C of the path would
        // become part of the last escape.
        QCOMPARE(fileBytes(lastBinPathFile()), QByteArray("\xEF\xBB\xBF"
                                                          "C:/a/b/"));
        // The reader strips the mark again, so a path comes back exactly as it was given.
        QCOMPARE(readLastBinPath(), QString("C:/a/b/"));
        writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
        QCOMPARE(readCurrentBinPath(), imagePath);
        QFile::remove(currentBinPathFile());
        // A missing file isn't an error: it reads as an empty path, which is the normal start
        // without a hand-over.
        QCOMPARE(readCurrentBinPath(), QString());
    }

    void handOverAtStart()
    {
        writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
        MainWindow w;
        // The constructor only announces the load. The load itself happens in Timer2_Out_Event,
        // which the start timer fires once and which the test calls directly to save the
        // one-second wait.
        QCOMPARE(logText(w), QString("Loading..."));
        invoke(w, "Timer2_Out_Event");
        QVERIFY(!w.startTimer()->isActive());
        // Compares the whole log, so the loading line must have been replaced and not merely
        // followed by the size.
        QCOMPARE(logText(w), QString("File size:%1").arg(demoImage().size()));
        QCOMPARE(labelText(w, "label_PathStr"), "Path: " + imagePath);
        QCOMPARE(labelText(w, "label_ICType"), QString("VX-530"));
        QCOMPARE(labelText(w, "label_LCDresulution"), QString("800*480"));
        QVERIFY(w.emulationRunning());
        // The first screen comes from the work thread, so this runs the event loop until it has
        // arrived or the timeout passes.
        QTRY_VERIFY(!w.lastScreenImage().isNull());
        QCOMPARE(w.lastScreenImage().size(), QSize(800, 480));
        // A successful load also stores the folder of the image, again behind the byte order mark,
        // for the next Load dialog.
        QCOMPARE(fileBytes(lastBinPathFile()), "\xEF\xBB\xBF" + folderOfPath(imagePath).toUtf8());
    }

    void noHandOver()
    {
        MainWindow w;
        invoke(w, "Timer2_Out_Event");
        QCOMPARE(labelText(w, "label_PathStr"), QString("Path: "));
        QVERIFY(!w.emulationRunning());
        QVERIFY(logText(w).isEmpty());
    }

    void fileSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        // The label divides by 1,048,576 and keeps two decimals: 1,572,864 bytes give 1.50 MB. The
        // log shows the plain byte count instead.
        QTest::addColumn<QString>("text");
        QTest::newRow("1 MiB") << 1048576 << "1.00 MB";
        QTest::newRow("1.5 MiB") << 1572864 << "1.50 MB";
        // clang-format on
    }
    void fileSize()
    {
        QFETCH(int, size);
        QFETCH(QString, text);
        FlashImageWriter writer = screenWriter(80, 60);
        addPages(writer, {PageLists{}});
        QByteArray image = writer.image();
        // The padding below can only lengthen the image, so the generated one must not already
        // exceed the size wanted.
        QVERIFY(image.size() <= size);
        image.append(QByteArray(size - image.size(), '\0'));
        const QString path = dir.filePath("sized.bin");
        writeFile(path, image);
        MainWindow w;
        w.loadImageFile(path);
        QCOMPARE(labelText(w, "label_Filesize"), text);
        QCOMPARE(logText(w), QString("File size:%1").arg(size));
    }

    void unreadableFile()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        // A good image runs first, so that the checks below show the failed load stopping the
        // engine and dropping the old image, not merely failing to start.
        w.loadImageFile(imagePath);
        QVERIFY(w.emulationRunning());
        w.loadImageFile(dir.filePath("missing.bin"));
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains("Read fail,please check the path!"));
        QVERIFY(!w.emulationRunning());
        QVERIFY(!w.engineThread()->isRunning());
        QCOMPARE(engineState.imageSize, 0u);
    }

    void twoGibibytesAreRefused()
    {
        const QString path = dir.filePath("huge.bin");
        {
            // The inner scope closes the file before the window opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 2,147,483,648 bytes is one more than a signed 32-bit size can hold. The cast comes
            // before the shift because the same shift in int would overflow. No data is written,
            // so the file takes little space where sparse files exist; elsewhere the case is
            // skipped.
            if (!f.resize(qint64(1) << 31)) QSKIP("no sparse file here");
        }
        ScriptedPrompts prompts;
        MainWindow w;
        w.loadImageFile(path);
        // Removed before the checks, since a failing check returns at once and would leave the
        // file in place until the directory goes.
        QFile::remove(path);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains("Read fail,please check the path!"));
        QVERIFY(!w.emulationRunning());
    }

    void failingImageAfterAGoodOne()
    {
        writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
        const QString bad = dir.filePath("bad.bin");
        writeFile(bad, failingImage());
        ScriptedPrompts prompts;
        MainWindow w;
        invoke(w, "Timer2_Out_Event");
        const QString size = labelText(w, "label_Filesize");
        // Makes sure the good image had filled the tab, so that the empty labels below prove a
        // clearing.
        QVERIFY(!size.isEmpty());
        // Queued as the answer of the next file dialog, which the Load action asks for.
        prompts.fileAnswers << bad;
        invoke(w, "on_actionLoad_triggered");
        for (const char *name :
             {"label_RGBFormat", "label_ICType", "label_BdRate", "label_Flashsize", "label_EditorVer", "label_UserID",
              "label_UserVer", "label_DevAddr", "label_LCDresulution"})
            QVERIFY2(labelText(w, name).isEmpty(), name);
        // The tab names the file tried and says that it did not load.
        QCOMPARE(labelText(w, "label_Filesize"), QString("Not a valid flash image"));
        QCOMPARE(labelText(w, "label_PathStr"), "Path: " + bad);
        // No file size, only the one line that says so.
        QCOMPARE(logText(w), "Not a valid flash image: " + bad);
        QCOMPARE(int(windowImageInvalid), 1);
        // The tick runs; the thread shows its invalid-image screen and ends.
        QVERIFY(w.ticking());
        QTRY_VERIFY(!w.lastScreenImage().isNull());
        // The settings dialog is emptied along with the tab, so no size from the previous image
        // stays there.
        QVERIFY(child<QLineEdit>(*w.informationDialog(), "lineEdit_XSIZE")->text().isEmpty());
    }

    // After a good image, the Load action's next file: the tab names that
    // file, with its size or why it did not load.
    void informationNamesTheNextLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<QString>("fileSize");
        QTest::addColumn<bool>("ticks"); // the tick started again
        FlashImageWriter writer = screenWriter(80, 60);
        addPages(writer, {PageLists{}});
        QByteArray mebibyte = writer.image();
        mebibyte.append(QByteArray(1048576 - mebibyte.size(), '\0'));
        QTest::newRow("another image") << mebibyte << "1.00 MB" << true;
        QTest::newRow("no such file") << QByteArray() << "Read fail" << false;
        QTest::newRow("block fails its check") << failingImage() << "Not a valid flash image" << true;
        // This row and the one above show the same text but differ in the tick: an image that
        // holds a block with a wrong check still starts it, while 100 bytes are too few to hold
        // the block and leave it stopped.
        QTest::newRow("shorter than the block") << QByteArray(100, 'x') << "Not a valid flash image" << false;
    }
    void informationNamesTheNextLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileSize);
        QFETCH(bool, ticks);
        writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
        const QString next = dir.filePath("next.bin");
        // The rows share one file name, so the file of the previous row must be gone before the
        // row that needs a missing file.
        QFile::remove(next);
        if (!bytes.isEmpty()) writeFile(next, bytes);
        const ChineseBesideTheTest chinese;
        ScriptedPrompts prompts;
        MainWindow w;
        invoke(w, "Timer2_Out_Event");
        // The first image must show a different text, or the comparison after the load could pass
        // on a label that never changed.
        QVERIFY(labelText(w, "label_Filesize") != fileSize);
        prompts.fileAnswers << next;
        invoke(w, "on_actionLoad_triggered");
        QCOMPARE(labelText(w, "label_PathStr"), "Path: " + next);
        QCOMPARE(labelText(w, "label_Filesize"), fileSize);
        QCOMPARE(w.ticking(), ticks);
        // In the other language the tab says the same.
        w.switchLanguage(1);
        QCOMPARE(labelText(w, "label_PathStr"), QString::fromUtf8("路径: ") + next);
        // The size reads the same in both languages; the two reasons for a failed load are
        // translated again at the switch, although the load is long over.
        const QMap<QString, QString> inChinese{{"1.00 MB", "1.00 MB"},
                                               {"Read fail", QString::fromUtf8("读取失败")},
                                               {"Not a valid flash image", QString::fromUtf8("不是有效的 Flash 镜像")}};
        QCOMPARE(labelText(w, "label_Filesize"), inChinese.value(fileSize));
        // The language belongs to the application and not to this window, so it goes back to
        // English for the cases that compare English texts.
        w.switchLanguage(0);
    }

    void cancelledDialogOnlyClearsTheLog()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        w.loadImageFile(imagePath);
        // An empty answer stands for a cancelled dialog.
        prompts.fileAnswers << QString();
        invoke(w, "on_actionLoad_triggered");
        QVERIFY(logText(w).isEmpty());
        QVERIFY(w.emulationRunning());
        QCOMPARE(labelText(w, "label_ICType"), QString("VX-530"));
        QCOMPARE(prompts.fileCaptions, QStringList{"Select Flash Code"});
    }

    void dialogStartsInTheLastFolder()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        // One cancelled answer for each of the two dialogs opened below.
        prompts.fileAnswers << QString() << QString();
        invoke(w, "on_actionLoad_triggered");
        // init has removed the file with the last folder, so the dialog falls back to the
        // program's own directory. After a load it starts in the folder of that image.
        QCOMPARE(prompts.fileDirs.last(), QCoreApplication::applicationDirPath());
        w.loadImageFile(imagePath);
        invoke(w, "on_actionLoad_triggered");
        QCOMPARE(prompts.fileDirs.last(), folderOfPath(imagePath));
    }

    void manyLoadsWhileRunningThenClose()
    {
        // Its own failing file, so that the case also runs on its own.
        const QString bad = dir.filePath("bad.bin");
        writeFile(bad, failingImage());
        auto *w = new MainWindow;
        for (int i = 0; i < 20; ++i) {
            // Loads 2, 5, 8, 11, 14 and 17 use the failing file. The last one, 19, has remainder 1
            // and loads the good image, which is why the emulation must still be running after the
            // loop.
            w->loadImageFile(i % 3 == 2 ? bad : imagePath);
            for (int k = 0; k < 3; ++k) QMetaObject::invokeMethod(w, "Timer1_Out_Event", Qt::DirectConnection);
            // Gives the thread time to get into its work, so that the next load has to replace an
            // image that is in use.
            QTest::qWait(15);
        }
        QVERIFY(w->emulationRunning());
        delete w;
        // Deleting the window while the loop runs must end the thread and release the image, which
        // an engine image size of 0 shows.
        QCOMPARE(engineState.imageSize, 0u);
    }

    void panel_data()
    {
        // clang-format off
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("chip 0x1A") << 6 << 0x1A << "chip" << "VX-530";
        QTest::newRow("chip 0x0D") << 6 << 0x0D << "chip" << "VX-xxxx";
        QTest::newRow("baud 4") << 11 << 4 << "baud" << "115200";
        QTest::newRow("baud 10") << 11 << 10 << "baud" << "115200";
        QTest::newRow("baud 1") << 11 << 1 << "baud" << "19200";
        QTest::newRow("flash 0x83") << 14 << 0x83 << "flash" << "16MB";
        QTest::newRow("flash 0x09") << 14 << 0x09 << "flash" << "16MB";
        QTest::newRow("flash 0x05") << 14 << 0x05 << "flash" << "64MB";
        QTest::newRow("RGB 0") << 7 << 0 << "rgb" << "RGB565";
        QTest::newRow("RGB 1") << 7 << 1 << "rgb" << "RGB888";
        // The address is shown in hex with at least two digits: 31 becomes 0x1F and 0 becomes
        // 0x00.
        QTest::newRow("device 31") << 64 << 31 << "device" << "0x1F";
        QTest::newRow("device 0") << 64 << 0 << "device" << "0x00";
        // clang-format on
    }
    void panel()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, field);
        QFETCH(QString, text);
        // All bytes but one are zero, so the text checked can only come from the byte under test.
        QByteArray image(2048, '\0');
        image[configBlockOffset + offset] = char(value);
        const ImageInfo info = imageInfoOf(image);
        const QMap<QString, QString> fields{{"chip", info.chip},
                                            {"baud", info.baudRate},
                                            {"flash", info.flashSize},
                                            {"rgb", info.rgbFormat},
                                            {"device", info.deviceAddress}};
        // An unknown field name gives an empty string, which matches no row, so a mistyped name
        // fails.
        QCOMPARE(fields.value(field), text);
    }

    void panelWordsAndTexts()
    {
        QByteArray image(2048, '\0');
        // Words are stored with the low byte first: 34 12 00 00 reads as 0x00001234.
        const char id[] = {0x34, 0x12, 0, 0};
        image.replace(configBlockOffset + 44, 4, id, 4);
        image.replace(configBlockOffset + 36, 5, "V1.10");
        image.replace(configBlockOffset + 48, 8, "V1.00000");
        // Width and height are two-byte words, low byte first: 00 04 is 0x0400 = 1024 and 58 02 is
        // 0x0258 = 600.
        image[configBlockOffset + 16] = char(0x00);
        image[configBlockOffset + 17] = char(0x04);
        image[configBlockOffset + 18] = char(0x58);
        image[configBlockOffset + 19] = char(0x02);
        const ImageInfo info = imageInfoOf(image);
        QCOMPARE(info.userId, QString("0x00001234"));
        QCOMPARE(info.editorVersion, QString("V1.10"));
        QCOMPARE(info.userVersion, QString("V1.00000"));
        QCOMPARE(info.resolution, QString("1024*600"));
        QCOMPARE(int(info.width), 1024);
        QCOMPARE(int(info.height), 600);
    }

    void smallImageLeavesThePanel()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        w.loadImageFile(imagePath);
        const QString small = dir.filePath("small.bin");
        // Cut to 1,024 bytes, the file is too short for the panel to be read from it. The chip
        // type of the previous image then stays, unlike after an image whose block fails its
        // check, which clears the field.
        QByteArray bytes = demoImage().left(1024);
        writeFile(small, bytes);
        w.loadImageFile(small);
        w.showImageInfo();
        QCOMPARE(labelText(w, "label_ICType"), QString("VX-530"));
    }

    void zoom()
    {
        MainWindow w;
        QImage frame(800, 480, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        showFrame(w, frame);
        QCOMPARE(shownSize(w), QSize(800, 480));
        invoke(w, "on_actionZoomIn_triggered");
        // One step adds 0.2 to the factor: 800 x 1.2 = 960 and 480 x 1.2 = 576.
        QCOMPARE(shownSize(w), QSize(960, 576));
        invoke(w, "on_actionOriginal_triggered");
        for (int i = 0; i < 3; ++i) invoke(w, "on_actionZoomOut_triggered");
        // Three steps down from 1.0 reach the lower limit of 0.4. The factor is built up by
        // repeated float additions, so it is compared with a tolerance.
        QVERIFY(qAbs(w.zoom() - 0.4f) < 1e-5f);
        const float low = w.zoom();
        // A further step at the limit must leave the factor as it was; the same holds at the top.
        invoke(w, "on_actionZoomOut_triggered");
        QCOMPARE(w.zoom(), low);
        invoke(w, "on_actionOriginal_triggered");
        // Ten steps of 0.2 go from 1.0 to the upper limit of 3.0.
        for (int i = 0; i < 10; ++i) invoke(w, "on_actionZoomIn_triggered");
        QVERIFY(qAbs(w.zoom() - 3.0f) < 1e-5f);
        const float high = w.zoom();
        invoke(w, "on_actionZoomIn_triggered");
        QCOMPARE(w.zoom(), high);
        invoke(w, "on_actionOriginal_triggered");
        QCOMPARE(w.zoom(), 1.0f);
    }

    void zoomBeforeAnyImageShowsNothing()
    {
        MainWindow w;
        invoke(w, "on_actionZoomIn_triggered");
        // The black start picture isn't a frame that can be scaled, so zooming leaves the label
        // without a picture.
        QCOMPARE(shownSize(w), QSize(0, 0));
    }

    // At 100 % the label paints the thread's screen from the hand-over under
    // the overlay as a picture of it would show, keeps no picture, repaints
    // only a changed part and nothing when nothing changed.
    void theThreadsScreenIsPaintedWhereItChanged()
    {
        MainWindow w;
        w.show();
        // Paint events only reach a window that is exposed, and the recorder counts on them.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        loadStopped(w);
        auto *label = child<QLabel>(w, "label_Show");
        QVector<QRect> painted;
        PaintRecorder recorder(painted);
        label->installEventFilter(&recorder);
        // Runs one pass, lets the window take the frame and processes the resulting paint. The
        // backlight is set after the pass so that the overlay is 90 whatever the pass left there,
        // and the list is cleared just before the frame is taken so that earlier paints don't
        // count.
        const auto frame = [&] {
            w.engineThread()->runPass();
            engineState.backlightLevel = 90;
            painted.clear();
            invoke(w, "takeThreadFrame");
            QCoreApplication::processEvents();
        };
        frame();
        QCOMPARE(w.lastScreenImage(), screenLayer);
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        // Drawing straight into the engine's layer is possible here because the thread is stopped.
        // The next pass hands the change over.
        fillLayerRect(screenLayer, 10, 20, 30, 40, QColor(250, 128, 3));
        frame();
        QCOMPARE(painted.size(), 1);
        QVERIFY(painted[0].contains(QRect(10, 20, 30, 40)));
        // The paint may reach somewhat beyond the 30 pixels that changed, but it must stay far
        // below the full width of 800.
        QVERIFY(painted[0].width() < 200);
        // Builds the expected picture independently of the label: a copy of the layer, darkened by
        // black with an alpha of 90.
        QImage whole = screenLayer.copy();
        QPainter painter(&whole);
        painter.fillRect(whole.rect(), QColor(0, 0, 0, 90));
        painter.end();
        // The grab is converted to the layer's format so that the two images can be compared pixel
        // by pixel.
        const QImage shown = label->grab(QRect(QPoint(0, 0), whole.size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, whole);
        frame();
        QCOMPARE(painted.size(), 0);
        // The engine state is global, so the overlay is switched off again for the cases that
        // follow.
        engineState.backlightLevel = 0;
    }

    // The label painting from the hand-over while the running loop switches
    // pages and draws.
    void theLabelPaintsWhileTheLoopDraws()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.loadImageFile(imagePath);
        QVERIFY(w.emulationRunning());
        auto *label = child<QLabel>(w, "label_Show");
        QElapsedTimer clock;
        clock.start();
        for (uint16_t i = 0; clock.elapsed() < 1000; ++i) {
            // Changes page at every eighth round: i = 0 asks for page 0, 8 for page 1, 16 for page
            // 0 again. With 2 ms of sleep per round, a page stays for at least about 16 ms.
            if (i % 8 == 0) postVariableWrite(0x7000, uint16_t(i / 8 % 2));
            QCoreApplication::processEvents();
            // grab paints the label at once on this thread, so painting meets the loop at many
            // different moments of its drawing.
            QVERIFY(!label->grab().isNull());
            QThread::msleep(2);
        }
        QVERIFY(!w.lastScreenImage().isNull());
        w.engineThread()->stop();
    }

    void backlight()
    {
        MainWindow w;
        QImage frame(800, 480, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        // The level is the opacity of a black overlay: 255 hides a white frame completely, 0
        // leaves it white. It is set before the frame is shown because the picture is darkened as
        // it is put on the label.
        engineState.backlightLevel = 255;
        showFrame(w, frame);
        QCOMPARE(QColor(child<QLabel>(w, "label_Show")->pixmap(Qt::ReturnByValue).toImage().pixel(10, 10)),
                 QColor(Qt::black));
        engineState.backlightLevel = 0;
        showFrame(w, frame);
        QCOMPARE(QColor(child<QLabel>(w, "label_Show")->pixmap(Qt::ReturnByValue).toImage().pixel(10, 10)),
                 QColor(Qt::white));
    }

    void touch()
    {
        MainWindow w;
        w.resize(1498, 774);
        loadStopped(w);
        WorkThread &pass = *w.engineThread();
        mouse(w, QEvent::MouseButtonPress, QPoint(500, 250));
        // The event only hands the touch over; the engine's fields change when a pass takes it.
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 1);
        QCOMPARE(int(engineState.touchX), 500);
        QCOMPARE(int(engineState.touchY), 250);
        QCOMPARE(int(engineState.touchStartX), 500);
        mouse(w, QEvent::MouseMove, QPoint(510, 260));
        pass.runPass();
        QCOMPARE(int(engineState.touchX), 510);
        // The start point keeps the place of the press while the finger moves.
        QCOMPARE(int(engineState.touchStartX), 500);
        mouse(w, QEvent::MouseButtonRelease, QPoint(510, 260), Qt::NoButton);
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 0);
        // Lifting the finger changes only the down flag; the last position stays.
        QCOMPARE(int(engineState.touchX), 510);

        // x equal to the screen width lifts the finger.
        mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 1);
        // The screen covers x = 0 to 799, so 800 is the first column outside it.
        mouse(w, QEvent::MouseMove, QPoint(800, 100));
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 0);
        mouse(w, QEvent::MouseButtonPress, QPoint(800, 100));
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 0);
        // A press left of the label changes nothing; a move there lifts.
        mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
        // Both presses come before the pass. The second must be ignored, so the pass still sees
        // the first one at x = 100.
        mouse(w, QEvent::MouseButtonPress, QPoint(-5, 100));
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 1);
        QCOMPARE(int(engineState.touchX), 100);
        mouse(w, QEvent::MouseMove, QPoint(-5, 100));
        pass.runPass();
        QCOMPARE(int(engineState.touchDown), 0);
    }

    void touchAtFiveStepsIn()
    {
        MainWindow w;
        loadStopped(w);
        for (int i = 0; i < 5; ++i) invoke(w, "on_actionZoomIn_triggered");
        // Five float additions of 0.2 to 1.0 end slightly above 2.0, and the touch position below
        // depends on that.
        QVERIFY(w.zoom() > 2.0f);
        mouse(w, QEvent::MouseButtonPress, QPoint(600, 10));
        w.engineThread()->runPass();
        // 600 divided by a factor just over 2 is just under 300, and cutting off the fraction
        // gives 299.
        QCOMPARE(int(engineState.touchX), 299);
    }

    void keys_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("Right") << int(Qt::Key_Right) << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << 1;
        QTest::newRow("1") << int(Qt::Key_1) << 2;
        QTest::newRow("2") << int(Qt::Key_2) << 3;
        QTest::newRow("3") << int(Qt::Key_3) << 4;
        // clang-format on
    }
    void keys()
    {
        // This local variable hides the helper of the same name, so the call below needs the
        // leading colons.
        QFETCH(int, key);
        QFETCH(int, code);
        MainWindow w;
        loadStopped(w);
        ::key(w, key);
        w.engineThread()->runPass();
        QCOMPARE(int(engineState.keyCode), code);
    }

    void firstKeyOnlyWakes()
    {
        MainWindow w;
        loadStopped(w);
        writeSystemVariableLowByte(0x700E, 1);
        engineState.brightPhase = 0;
        engineState.backlightLevel = 200;
        // Lies outside the codes 0 to 4 of the key rows, so finding it unchanged after the pass
        // shows that the key was swallowed.
        engineState.keyCode = 0xFF;
        key(w, Qt::Key_1);
        w.engineThread()->runPass();
        // The first key only turns the bright phase on. The second finds it on and is delivered as
        // code 2, the same code as in the row for this key.
        QCOMPARE(int(engineState.brightPhase), 1);
        QCOMPARE(int(engineState.keyCode), 0xFF);
        key(w, Qt::Key_1);
        w.engineThread()->runPass();
        QCOMPARE(int(engineState.keyCode), 2);
    }

    // The raised flags are the loop's to take: the window's calls take only
    // what the hand-over gave them, and a call with nothing handed over is
    // used up by nothing.
    void communityCallsTakeOnlyWhatWasHandedOver()
    {
        MainWindow w;
        // Drops requests handed over by earlier cases, which the three calls below would otherwise
        // take.
        resetEngineHandOver();
        runtimeState.musicStopRequest = 1;
        engineState.videoCloseRequest = 1;
        engineState.cameraCloseRequest = 1;
        // Calls through the base class, the interface under test here.
        community &c = w;
        c.stopMusic();
        c.Close_Video();
        c.Close_Camera();
        QCOMPARE(int(runtimeState.musicStopRequest), 1);
        QCOMPARE(int(engineState.videoCloseRequest), 1);
        QCOMPARE(int(engineState.cameraCloseRequest), 1);
        // The calls must not have handed over requests of their own either.
        for (MediaRequest r : {MediaRequest::MusicStop, MediaRequest::VideoClose, MediaRequest::CameraClose})
            QVERIFY(!takeMediaRequest(r));
        // Nothing has taken the flags, so they are lowered by hand before another case runs the
        // loop.
        runtimeState.musicStopRequest = 0;
        engineState.videoCloseRequest = 0;
        engineState.cameraCloseRequest = 0;
    }

    // Every text of the window and its dialogs switches: the form, the path
    // line, the log's file size, the settings dialog's lists and the Load
    // dialog's own texts.
    void languageSwitch()
    {
        // Must exist before the switch, which reads the translations from beside the program.
        const ChineseBesideTheTest chinese;
        writeFile(currentBinPathFile(), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
        MainWindow w;
        invoke(w, "Timer2_Out_Event");
        Dialogsettinginformation &info = *w.informationDialog();
        w.switchLanguage(1);
        QCOMPARE(emulatorLanguage, 1);
        QCOMPARE(labelText(w, "label_13"), QString::fromUtf8("芯片型号"));
        QCOMPARE(child<QTabWidget>(w, "tabWidget")->tabText(0), QString::fromUtf8("信息"));
        QCOMPARE(child<QLabel>(info, "label_ICType_t")->text(), QString::fromUtf8("芯片型号"));
        QCOMPARE(labelText(w, "label_PathStr"), QString::fromUtf8("路径: ") + imagePath);
        QCOMPARE(child<QComboBox>(info, "comboBox_Rotate")->itemText(0), QString::fromUtf8("  0 度"));
        QCOMPARE(child<QComboBox>(info, "comboBox_EOCheck")->itemText(0), QString::fromUtf8("无校验"));
        QCOMPARE(w.windowTitle(), QString("Mimaro_V3.10"));
        // Loaded after the switch, so the log line is written in Chinese from the start.
        w.loadImageFile(imagePath);
        QVERIFY(logText(w).endsWith(QString::fromUtf8("文件大小:%1").arg(demoImage().size())));
        // The Load dialog's own texts, as its form and buttons look them up
        // (no dialog is made: its file model would start a thread).
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("查找范围："));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
        QCOMPARE(MainWindow::tr("Music: %1 bytes").arg(4), QString::fromUtf8("音乐：4 字节"));
        QCOMPARE(MainWindow::tr("No camera is detected."), QString::fromUtf8("未检测到摄像头。"));
        QCOMPARE(MainWindow::tr("The video decoder, LAV Filter, is not detected.<br>Install LAV Filter?"),
                 QString::fromUtf8("未检测到视频解码器 LAV Filter。<br>是否安装 LAV Filter？"));
        w.switchLanguage(0);
        QCOMPARE(emulatorLanguage, 0);
        QCOMPARE(labelText(w, "label_13"), QString("IC Type"));
        QCOMPARE(child<QTabWidget>(w, "tabWidget")->tabText(0), QString("Information"));
        QCOMPARE(labelText(w, "label_PathStr"), "Path: " + imagePath);
        QCOMPARE(child<QComboBox>(info, "comboBox_Rotate")->itemText(0), QString("  0 Degree"));
        QCOMPARE(child<QComboBox>(info, "comboBox_EOCheck")->itemText(0), QString("None"));
        // With the translations switched off, translate returns the source text itself.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    }

    // The zoom level stands in the status bar; a load returns it to 100 %.
    void zoomLevelInTheStatusBar()
    {
        MainWindow w;
        QLabel *level = child<QLabel>(w, "label_Zoom");
        QVERIFY(child<QStatusBar>(w, "statusbar")->isAncestorOf(level));
        QCOMPARE(level->text(), QString("100%"));
        invoke(w, "on_actionZoomIn_triggered");
        QCOMPARE(level->text(), QString("120%"));
        invoke(w, "on_actionOriginal_triggered");
        for (int i = 0; i < 3; ++i) invoke(w, "on_actionZoomOut_triggered");
        QCOMPARE(level->text(), QString("40%"));
        // Loading at 40 % shows that the reset comes from the load and not from the Original
        // action.
        loadStopped(w);
        QCOMPARE(level->text(), QString("100%"));
    }

    // The window goes down to 1,280 pixels wide with the whole Information
    // tab in sight; the screen panel scrolls instead.
    // The screen view's horizontal bar follows the view at every zoom while
    // the thread draws: the handle at the left while the left edge shows, as
    // long as the visible share of the screen; no range once it all shows.
    void screenScrollBarFollowsTheView()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1366, 768);
        QTRY_COMPARE(w.width(), 1366);
        auto *area = child<QScrollArea>(w, "scrollArea");
        auto *screen = child<QLabel>(w, "label_Show");
        QScrollBar *bar = area->horizontalScrollBar();
        w.loadImageFile(imagePath);
        // These steps make the screen 800, 960, 1120, 800, 640 and 480 pixels wide, so the bar is
        // tried with the screen growing, jumping back and shrinking.
        const char *const steps[] = {"on_actionOriginal_triggered", "on_actionZoomIn_triggered",
                                     "on_actionZoomIn_triggered",   "on_actionOriginal_triggered",
                                     "on_actionZoomOut_triggered",  "on_actionZoomOut_triggered"};
        for (const char *step : steps) {
            invoke(w, step);
            // The view settles after the layout's queued steps; a loaded
            // machine takes longer than a fixed wait.
            const auto state = [&] {
                const int shown = area->viewport()->width();
                const int content = int(800 * w.zoom());
                // Settled means the bar and the label agree on the left edge, and the range is the
                // hidden part. With a viewport of 700 and a factor of 1.2, the maximum would be
                // 960 - 700 = 260 and the page 700. The page is only checked when part of the
                // screen is hidden.
                const bool settled = bar->value() == 0 && screen->mapTo(area->viewport(), QPoint()).x() == 0
                                     && bar->maximum() == std::max(0, content - shown)
                                     && (content <= shown || bar->pageStep() == shown);
                return QString("%1zoom %2: value %3, page %4, max %5, viewport %6, label %7")
                    .arg(settled ? "" : "unsettled ")
                    .arg(double(w.zoom()))
                    .arg(bar->value())
                    .arg(bar->pageStep())
                    .arg(bar->maximum())
                    .arg(shown)
                    .arg(screen->width());
            };
            // Lets the queued layout steps begin first, so that the state before the step isn't
            // taken for a settled one.
            QTest::qWait(100);
            QTRY_VERIFY_WITH_TIMEOUT(!state().startsWith("unsettled"), 10000);
            QVERIFY2(!state().startsWith("unsettled"), qPrintable(state()));
        }
        w.engineThread()->stop();
    }

    void narrowWindowShowsTheWholeInformationTab()
    {
        MainWindow w;
        // A larger minimum would keep the window from being resized to 1,280 at all.
        QVERIFY(w.minimumSizeHint().width() <= 1280);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1280, 720);
        QTRY_COMPARE(w.width(), 1280);
        QWidget *tab = child<QWidget>(w, "tabInformation");
        // The tab's rectangle is mapped to window coordinates, since its own geometry is relative
        // to its parent.
        const QRect inWindow(tab->mapTo(&w, QPoint(0, 0)), tab->size());
        QVERIFY(w.rect().contains(inWindow));
        for (const char *name : {"label_Filesize", "label_DevAddr", "label_PathStr", "label_30"}) {
            QWidget *l = child<QWidget>(w, name);
            // The tab being in the window isn't enough: each label must also lie wholly inside the
            // tab, or its text would be cut off.
            QVERIFY2(tab->rect().contains(QRect(l->mapTo(tab, QPoint(0, 0)), l->size())), name);
        }
    }
};

// Creates the QApplication that widgets need and runs the class. The moc include after it is
// needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
