// The video and the camera on the road: both placed from the palette, the
// clip chosen in the parameter table, the project built and run in the
// emulator's engine. On chip position 5 entering the page hands the window
// the clip beside the image in the video's window; on position 4 the camera
// opens on its own. The screen equals the editor's page preview.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "mainwindow/editorstate.h"
#include "support/mediafixtures.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/clocks/camera.h"
#include "widgets/clocks/video.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using namespace road;

const QRect videoRect(40, 40, 320, 240);
const QRect cameraRect(420, 100, 240, 180);

// A window that carries nothing out: the hand-over still counts its calls.
class SilentWindow : public community {};

} // namespace

class TestRoadVideo : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    SilentWindow silent;

    // No mask: both programs leave the two windows to the page's picture.
    // The editor shows the clip's placeholder and the camera's name on the
    // canvas's widget labels, not in the page preview; the emulator's window
    // lays the clip and the camera's picture over the screen on labels of
    // its own.
    void samePage(const QString &name)
    {
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-" + name);
        keepPicture(editor, "editor-" + name);
        const QString shown = screenDifferences(screenLayer, editor, {});
        QVERIFY2(shown.isEmpty(), qPrintable("page: " + shown));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        engine.setCommunity(nullptr);
        folder.reset();
    }

    void clipAndCamera()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "Video"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        const QString clip = dir + "Video/0001_clip.avi";
        QFile f(clip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mjpegAviBytes(64, 48, {Qt::red, Qt::green}));
        f.close();
        newPicturePageProject(dir + "video.uiprj");
        if (QTest::currentTestFailed()) return;

        place("actionAddVideo", videoRect);
        const int videoLine = pageLines.size() - 1;
        const int captions = prompts->fileCaptions.size();
        choosePictureInRow(rowLabelled("videoID"), clip);
        QCOMPARE(prompts->fileCaptions.mid(captions), QStringList{"Select a picture"});
        QCOMPARE(prompts->fileFilters.last(), QString("file(*.mp4 *.avi)"));
        QCOMPARE(QDir(prompts->fileDirs.last()).canonicalPath(), QDir(dir + "Video").canonicalPath());
        // The row's English label carries its apostrophe.
        chooseInRow(rowLabelled("mode'"), "SinglePlay");
        const VideoRecord video = video_FromCfgLine(pageLines.at(videoLine));
        QCOMPARE(video.videoID, QString("0001_clip.avi"));
        QCOMPARE(video.mode, QString("SinglePlay"));
        QCOMPARE(QRect(video.X, video.Y, video.W, video.H), videoRect);

        place("actionAddCamera", cameraRect);
        const CameraRecord camera = camera_FromCfgLine(placedLine());
        QCOMPARE(QRect(camera.X, camera.Y, camera.W, camera.H), cameraRect);
        QCOMPARE(camera.defaultState, QString("ON"));
        saveAll();

        engine.setCommunity(&silent);
        buildForChipAndStart(5);
        if (QTest::currentTestFailed()) return;
        QVERIFY(takeMediaRequest(MediaRequest::VideoPlay));
        QVERIFY(!takeMediaRequest(MediaRequest::VideoPlay));
        // Off chip position 4 the camera's opening is dropped.
        QVERIFY(!takeMediaRequest(MediaRequest::CameraOpen));
        PublishedState s = publishedEngineState();
        QCOMPARE(QDir::cleanPath(s.videoPath), QDir::cleanPath(clip));
        QCOMPARE(QRect(s.videoX, s.videoY, s.videoWidth, s.videoHeight), videoRect);
        QCOMPARE(int(s.videoLoop), 3);
        samePage("video");

        buildForChipAndStart(4);
        if (QTest::currentTestFailed()) return;
        QVERIFY(takeMediaRequest(MediaRequest::CameraOpen));
        QVERIFY(!takeMediaRequest(MediaRequest::VideoPlay));
        s = publishedEngineState();
        QCOMPARE(QRect(int(s.cameraX), int(s.cameraY), int(s.cameraWidth), int(s.cameraHeight)), cameraRect);
        QCOMPARE(int(s.cameraDirection), 0);
        QCOMPARE(variableMemory.word(camera.writeAddr), uint16_t(1));
        samePage("camera");
    }
};

QTEST_MAIN(TestRoadVideo)
#include "tst_road_video.moc"
