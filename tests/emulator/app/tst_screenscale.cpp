// The emulated screen on a scaled desktop: the program's high-DPI settings
// with a scale factor of 1.25, as a 120-dpi screen gives.
#include "emulator/app/camerainput.h"
#include "emulator/app/mainwindow.h"
#include "emulator/engine/enginestate.h"
#include "support/emulator/demoimage.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

namespace {

QLabel *screenLabel(MainWindow &w)
{
    return w.findChild<QLabel *>("label_Show");
}

void showFrame(MainWindow &w, const QImage &image)
{
    QVERIFY(QMetaObject::invokeMethod(&w, "Update_From_Thread", Qt::DirectConnection, Q_ARG(QImage, image)));
    QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
}

// One-pixel stripes in both directions: any scaling blurs or drops them.
QImage stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(x % 256, y % 256, 0));
    return image;
}

class StillCamera : public CameraInput {
public:
    using CameraInput::CameraInput;
    void setSurface(QAbstractVideoSurface *) override {}
    void start() override {}
    void stop() override {}
};

} // namespace

class TestScreenScale : public QObject {
    Q_OBJECT

private slots:
    // At 100 % the view shows the module's screen pixel for pixel.
    void oneToOneIsOneScreenPixelPerImagePixel()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLabel *label = screenLabel(w);
        // The scale factor times the screen's own (the platform's 100 dpi).
        const qreal ratio = label->devicePixelRatioF();
        QVERIFY(ratio >= 1.25);
        const QImage frame = stripes(800, 480);
        showFrame(w, frame);
        QMetaObject::invokeMethod(&w, "on_actionOriginal_triggered", Qt::DirectConnection);
        QCOMPARE(label->minimumSize(), QSize(qCeil(800 / ratio), qCeil(480 / ratio)));
        // The scroll area stretches the label; the picture stands at its corner.
        const QImage grabbed = label->grab(QRect(QPoint(0, 0), label->minimumSize()))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Whole logical pixels: at most one screen pixel more.
        QVERIFY(grabbed.width() >= 800 && grabbed.width() <= 801);
        QVERIFY(grabbed.height() >= 480 && grabbed.height() <= 481);
        QImage shown = grabbed.copy(0, 0, 800, 480);
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown, frame);
        // 120 % is 960 x 576 screen pixels.
        QMetaObject::invokeMethod(&w, "on_actionZoomIn_triggered", Qt::DirectConnection);
        QCOMPARE(label->pixmap()->size(), QSize(960, 576));
    }

    // The finger lands on the module pixel under the cursor.
    void touchInScreenPixels()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Serivox_Flash.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(demoImage());
        file.close();
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.loadImageFile(path);
        w.engineThread()->stop();
        w.stopTicks();
        QLabel *label = screenLabel(w);
        const QPoint global = label->mapToGlobal(QPoint(0, 0)) + QPoint(400, 200);
        QMouseEvent press(QEvent::MouseButtonPress, w.mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
        w.engineThread()->runPass();
        const float ratio = float(label->devicePixelRatioF());
        QCOMPARE(int(engineState.touchDown), 1);
        QCOMPARE(int(engineState.touchX), int(400.0f * ratio));
        QCOMPARE(int(engineState.touchY), int(200.0f * ratio));
        QVERIFY(engineState.touchX >= 500);
    }

    // The pictures over the screen stand in screen pixels too: the camera's
    // 320 x 240 window at (100, 50) covers those screen pixels at 100 %.
    void cameraInScreenPixels()
    {
        CameraLayer oneCamera;
        oneCamera.count = [] { return 1; };
        oneCamera.make = [](QObject *parent) -> CameraInput * { return new StillCamera(parent); };
        setCameraLayer(oneCamera);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QMetaObject::invokeMethod(&w, "Open_Camera", Qt::DirectConnection, Q_ARG(int, 100), Q_ARG(int, 50),
                                          Q_ARG(int, 320), Q_ARG(int, 240), Q_ARG(int, 0)));
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::red);
        QVERIFY(QMetaObject::invokeMethod(&w, "rcvImage", Qt::DirectConnection, Q_ARG(QImage, frame)));
        setCameraLayer({});
        QLabel *camera = w.findChild<QLabel *>("cameraLabel");
        const qreal ratio = camera->devicePixelRatioF();
        QCOMPARE(camera->geometry(),
                 QRect(qRound(100 / ratio), qRound(50 / ratio), qCeil(320 / ratio), qCeil(240 / ratio)));
        QCOMPARE(camera->pixmap(Qt::ReturnByValue).size(), QSize(320, 240));
        QCOMPARE(camera->pixmap(Qt::ReturnByValue).devicePixelRatio(), ratio);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "1.25");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    TestScreenScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenscale.moc"
