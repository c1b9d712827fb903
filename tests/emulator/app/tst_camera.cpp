// The window's camera: the picture for each direction and row order, where
// the label stands at a zoom, what the camera is told for each request the
// engine hands over (seen through a camera of the test's), and the warning
// without one.
#include "emulator/app/camerainput.h"
#include "emulator/app/mainwindow.h"
#include "emulator/app/mediaframes.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/workthread.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/stoppedwindow.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QtTest>

namespace {

// What the window told its camera: "surface", "start", "stop".
QStringList cameraLog;
int camerasAttached = 1;

class RecordingCamera : public CameraInput {
public:
    using CameraInput::CameraInput;
    void setSurface(QAbstractVideoSurface *) override { cameraLog << "surface"; }
    void start() override { cameraLog << "start"; }
    void stop() override { cameraLog << "stop"; }
};

CameraLayer recordingCameras()
{
    CameraLayer layer;
    layer.count = [] { return camerasAttached; };
    layer.make = [](QObject *parent) -> CameraInput * {
        return camerasAttached > 0 ? new RecordingCamera(parent) : nullptr;
    };
    return layer;
}

// Four quarters: red top left, green top right, blue bottom left, white
// bottom right.
QImage quarters()
{
    QImage image(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixelColor(x, y, y < 2 ? (x < 2 ? Qt::red : Qt::green) : (x < 2 ? Qt::blue : Qt::white));
    return image;
}

QColor topLeftOf(const QImage &image)
{
    return image.pixelColor(0, 0);
}

QColor topRightOf(const QImage &image)
{
    return image.pixelColor(image.width() - 1, 0);
}

} // namespace

class TestCamera : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // An image of a 800 x 480 screen on chip position 4, two pages, the
    // camera of control variable 0x0010 on the first. The window loads it
    // and the test drives the passes itself.
    void load(MainWindow &w, uint8_t direction = 0)
    {
        FlashImageWriter image = screenWriter(800, 480, 4);
        addPages(image, {PageLists{cameraRecord(0x0010, {100, 50, 320, 240}, direction), {}, {}}, PageLists{}});
        QVERIFY(loadStoppedImage(w, folder.path(), image.image()));
        cameraLog.clear();
    }
    // A posted write is applied by the next pass; what it asks is handed over
    // by that pass or the next.
    static void writeControl(MainWindow &w, uint16_t value)
    {
        postVariableWrite(0x0010, value);
        w.engineThread()->runPass();
        w.engineThread()->runPass();
    }
    static QLabel *cameraLabelOf(MainWindow &w) { return w.findChild<QLabel *>("cameraLabel"); }

private slots:
    void initTestCase() { setCameraLayer(recordingCameras()); }
    void cleanupTestCase() { setCameraLayer({}); }
    void init()
    {
        resetWholeEngine();
        cameraLog.clear();
        camerasAttached = 1;
    }

    // --- The picture ---------------------------------------------------------

    // Rows from top to bottom or the other way round: direction 0 stands
    // upright, 2 is turned by 180 degrees, 4 mirrored left to right.
    void framePicture_data()
    {
        QTest::addColumn<bool>("bottomToTop");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("topRight");
        QTest::newRow("upright") << false << 0 << QColor(Qt::red) << QColor(Qt::green);
        QTest::newRow("turned") << false << 2 << QColor(Qt::white) << QColor(Qt::blue);
        QTest::newRow("mirrored") << false << 4 << QColor(Qt::green) << QColor(Qt::red);
        QTest::newRow("other direction upright") << false << 1 << QColor(Qt::red) << QColor(Qt::green);
        // The same frames with their rows stored bottom up.
        QTest::newRow("upright, rows up") << true << 0 << QColor(Qt::red) << QColor(Qt::green);
        QTest::newRow("turned, rows up") << true << 2 << QColor(Qt::white) << QColor(Qt::blue);
        QTest::newRow("mirrored, rows up") << true << 4 << QColor(Qt::green) << QColor(Qt::red);
    }
    void framePicture()
    {
        QFETCH(bool, bottomToTop);
        QFETCH(int, direction);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, topRight);
        const QImage frame = bottomToTop ? quarters().mirrored(false, true) : quarters();
        const QImage shown = cameraFrameImage(frame, bottomToTop, direction);
        QCOMPARE(topLeftOf(shown).rgb(), topLeft.rgb());
        QCOMPARE(topRightOf(shown).rgb(), topRight.rgb());
        QVERIFY(shown.constBits() != frame.constBits());
    }

    // (100, 50)-(419, 289) at zoom 1.5: the label at (150, 75), 480 x 360.
    void zoomedPlace() { QCOMPARE(zoomedWindow(100, 50, 320, 240, 1.5f), QRect(150, 75, 480, 360)); }

    // --- Requests ------------------------------------------------------------

    // The control variable opens the camera once, on its window, and closes
    // it; the camera is made once. Its pictures cover the label at the zoom,
    // in the record's direction.
    void opensAndCloses()
    {
        MainWindow w;
        load(w, 2);
        writeControl(w, 1);
        QCOMPARE(cameraLog, QStringList({"surface", "start"}));
        QLabel *label = cameraLabelOf(w);
        QVERIFY(!label->isHidden());
        QVERIFY(QMetaObject::invokeMethod(&w, "on_actionZoomIn_triggered", Qt::DirectConnection));
        CameraVideoSurface *surface = w.findChild<CameraVideoSurface *>();
        QVERIFY(surface);
        QVERIFY(surface->present(QVideoFrame(quarters())));
        QCOMPARE(label->geometry(), QRect(120, 60, 384, 288));
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(384, 288));
        // Turned by 180 degrees: white, once bottom right, is now top left.
        QCOMPARE(topLeftOf(shown).rgb(), QColor(Qt::white).rgb());

        writeControl(w, 0);
        QCOMPARE(cameraLog, QStringList({"surface", "start", "stop"}));
        QVERIFY(label->isHidden());
        writeControl(w, 1);
        QCOMPARE(cameraLog, QStringList({"surface", "start", "stop", "start"}));
    }

    // A wider frame than the window covers it, cut off evenly at the sides.
    void coversTheWindow()
    {
        MainWindow w;
        load(w);
        writeControl(w, 1);
        QImage wide(64, 24, QImage::Format_RGB32);
        wide.fill(Qt::red);
        for (int y = 0; y < 24; ++y)
            for (int x = 12; x < 52; ++x) wide.setPixelColor(x, y, Qt::blue);
        QVERIFY(QMetaObject::invokeMethod(&w, "rcvImage", Qt::DirectConnection, Q_ARG(QImage, wide)));
        const QImage shown = cameraLabelOf(w)->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(320, 240));
        // The middle 32 columns of 64 fill it; red, at 0..11 and 52..63, is cut off.
        QCOMPARE(topLeftOf(shown).rgb(), QColor(Qt::blue).rgb());
        QCOMPARE(topRightOf(shown).rgb(), QColor(Qt::blue).rgb());
    }

    // A page switch closes the camera; loading an image stops it too.
    void pageSwitchAndLoadStop()
    {
        MainWindow w;
        load(w);
        writeControl(w, 1);
        postVariableWrite(0x7000, 1);
        w.engineThread()->runPass();
        w.engineThread()->runPass();
        QCOMPARE(cameraLog, QStringList({"surface", "start", "stop"}));
        QVERIFY(cameraLabelOf(w)->isHidden());
        cameraLog.clear();
        load(w);
        writeControl(w, 1);
        cameraLog.clear();
        w.loadImageFile(QString());
        QCOMPARE(cameraLog, QStringList{"stop"});
        QVERIFY(cameraLabelOf(w)->isHidden());
    }

    // Without a camera every opening warns, and the closes between only clear
    // themselves.
    void noCamera()
    {
        camerasAttached = 0;
        ScriptedPrompts prompts;
        MainWindow w;
        load(w);
        writeControl(w, 1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QCOMPARE(prompts.messages.first().text, QString("No camera is detected."));
        writeControl(w, 0);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(cameraLabelOf(w)->isHidden());
        writeControl(w, 1);
        QCOMPARE(prompts.messages.size(), 2);
        QVERIFY(cameraLog.isEmpty());
    }
};

QTEST_MAIN(TestCamera)
#include "tst_camera.moc"
