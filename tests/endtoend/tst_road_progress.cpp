// The progress bar and the ring progress on the road: placed from their
// palette actions, their pictures, font and values chosen through their
// rows, built by the Build action and run in the engine; the engine's screen
// shows what the editor previews on the page.
#include "emulator/engine/layers.h"
#include "emulator/runtime/rProgress.h"
#include "foundation/common/binio.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/filebytes.h"
#include "support/fontbinwriter.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/images/progress.h"
#include "widgets/images/rProgress.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

const QRect barRect(100, 100, 200, 40); // the bar's background gives the size
const QRect barPlace(10, 10, 180, 20);  // the bar in it
const QRect ringRect(400, 200, 100, 100);
const QColor barBackColour(40, 60, 200);
const QColor ringBackColour(90, 90, 90);

} // namespace

class TestRoadProgress : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    // The project with its pictures and the number's font, on a page that
    // shows Picture/back.png.
    void makeProject()
    {
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(
            solidPicture(barRect.width(), barRect.height(), barBackColour).save(folder.path() + "Icon/0002_back.png"));
        QVERIFY(gradientPicture(barPlace.width(), barPlace.height()).save(folder.path() + "Icon/0003_bar.png"));
        QVERIFY(gradientPicture(ringRect.width(), ringRect.height()).save(folder.path() + "Icon/0010_ring.png"));
        QVERIFY(solidPicture(ringRect.width(), ringRect.height(), ringBackColour)
                    .save(folder.path() + "Icon/0011_ringback.png"));
        QVERIFY(writeFontBinFile(folder.path() + "FontBin/01_NumberFont.bin", checkerFont(6)));
        newPicturePageProject(folder.path() + "gauges.uiprj");
    }

    // A bar at its maximum over its background, placed through the dialog's
    // rows; a ring of 0..360 at three quarters with font digits.
    void designPage()
    {
        place("AddProgress", QRect(barRect.topLeft(), QSize(120, 20)));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("barIcon"), folder.path() + "Icon/0003_bar.png");
        choosePictureInRow(rowLabelled("background"), folder.path() + "Icon/0002_back.png");
        typeRowsLabelled({{"bar_X", QString::number(barPlace.x())},
                          {"bar_Y", QString::number(barPlace.y())},
                          {"maxValue", "100"},
                          {"defaultValue", "100"}});

        place("AddRingProgress", QRect(ringRect.topLeft(), QSize(60, 60)));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("foreground"), folder.path() + "Icon/0010_ring.png");
        choosePictureInRow(rowLabelled("background"), folder.path() + "Icon/0011_ringback.png");
        typeRowsLabelled({{"finalAngle", "360"}, {"defaultValue", "75"}});
        chooseInRow(rowLabelled("digitDisplayMode"), "FontNum");
        chooseInRow(rowLabelled("fontID"), "01_NumberFont.bin");
        typeRowsLabelled({{"fontColor", "0xFFFF00"}, {"promptNum_X", "30"}, {"promptNum_Y", "40"}});
        saveAll();
    }

    static QString lineOf(const QString &name)
    {
        const int index = widgetLineIndex(pageLines, name);
        return index < 0 ? QString() : pageLines.at(index);
    }
    ProgressRecord barOnPage() const { return progress_FromCfgLine(lineOf("progress_0")); }
    RProgressRecord ringOnPage() const { return rProgress_FromCfgLine(lineOf("rProgress_0")); }

    // Where the number stands, with room for either program's text: the two
    // programs draw it with their own text renderers (the editor's picture of
    // the font file, the engine's glyph drawer), which place a glyph's
    // columns differently.
    QRect numberArea() const { return QRect(ringRect.x() + 30 - 4, ringRect.y() + 40 - 4, 40, 28); }

    void runAndCompare(const QString &tag, const QVector<QRect> &masks)
    {
        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        QVERIFY(startEngine(image));
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-" + tag);
        keepPicture(editor, "editor-" + tag);
        const QString differences = screenDifferences(screenLayer, editor, masks);
        QVERIFY2(differences.isEmpty(), qPrintable(tag + ": " + differences));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void gaugesOnTheRoad()
    {
        makeProject();
        if (QTest::currentTestFailed()) return;
        designPage();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(prompts->messages.size(), 0);

        const ProgressRecord bar = barOnPage();
        QCOMPARE(QRect(bar.X, bar.Y, bar.W, bar.H), barRect);
        QCOMPARE(QPoint(bar.bar_X, bar.bar_Y), barPlace.topLeft());
        const RProgressRecord ring = ringOnPage();
        QCOMPARE(QRect(ring.X, ring.Y, ring.W, ring.H), ringRect);
        QCOMPARE(rProgress_ValueToAngleSpan(ring), 270);
        // Placed and edited but never selected: no selection frame to mask.
        QCOMPARE(int(progressSelected[bar.slot]), 0);
        QCOMPARE(int(rProgressSelected[ring.slot]), 0);

        // The full bar and three quarters of the ring on both sides.
        runAndCompare("gauges", {numberArea()});
        if (QTest::currentTestFailed()) return;
        // The ring's number is there, in its colour.
        bool numberShown = false;
        for (int y = numberArea().top(); y <= numberArea().bottom(); ++y)
            for (int x = numberArea().left(); x <= numberArea().right(); ++x)
                numberShown = numberShown || rgb565(screenLayer.pixel(x, y)) == 0xFFE0;
        QVERIFY(numberShown);

        // A value inside the range: the editor previews the whole bar by
        // design, the engine draws the value's share. The bar's place is
        // masked, and the engine's share is checked against the bar picture.
        makeCurrent(bar.objectName);
        typeRowsLabelled({{"defaultValue", "50"}});
        // A click on the empty page leaves the bar unselected again.
        sendCanvasMouse(*window, QEvent::MouseButtonPress, QPoint(700, 40));
        sendCanvasMouse(*window, QEvent::MouseButtonRelease, QPoint(700, 40));
        QCOMPARE(int(progressSelected[bar.slot]), 0);
        saveAll();
        const QRect shownBar(barRect.topLeft() + barPlace.topLeft(), barPlace.size());
        runAndCompare("half-bar", {numberArea(), shownBar});
        if (QTest::currentTestFailed()) return;
        const QImage barPicture = gradientPicture(barPlace.width(), barPlace.height());
        for (int x : {0, 89})
            QCOMPARE(rgb565(screenLayer.pixel(shownBar.x() + x, shownBar.y() + 5)), rgb565(barPicture.pixel(x, 5)));
        for (int x : {90, 179})
            QCOMPARE(rgb565(screenLayer.pixel(shownBar.x() + x, shownBar.y() + 5)), rgb565(barBackColour.rgb()));
    }

    // The preview reveals the ring up to the angle the engine's sector
    // takes for the same value: from startAngle by the value's share of the
    // range, the record going the whole way from the line to the engine.
    void ringAngleAsTheEngine_data()
    {
        QTest::addColumn<QVector<int>>("ring"); // startAngle, finalAngle, min, max, value
        QTest::addColumn<int>("angle");
        QTest::newRow("a quarter") << QVector<int>{0, 360, 0, 100, 25} << 90;
        QTest::newRow("a half") << QVector<int>{0, 360, 0, 100, 50} << 180;
        QTest::newRow("from 90 to 270") << QVector<int>{90, 270, 0, 100, 50} << 180;
        QTest::newRow("range 100..200 at 150") << QVector<int>{0, 360, 100, 200, 150} << 180;
        QTest::newRow("final equal to start") << QVector<int>{90, 90, 0, 100, 50} << 90;
    }
    void ringAngleAsTheEngine()
    {
        QFETCH(QVector<int>, ring);
        QFETCH(int, angle);
        RProgressRecord r;
        r.objectName = r.name = "rProgress_0";
        r.W = r.H = 100;
        r.startAngle = int16_t(ring[0]);
        r.finalAngle = int16_t(ring[1]);
        r.minValue = int16_t(ring[2]);
        r.maxValue = int16_t(ring[3]);
        r.defaultValue = int16_t(ring[4]);
        const QString line = rProgress_ToCfgLine(r);
        QCOMPARE(rProgress_ValueToAngleSpan(rProgress_FromCfgLine(line)), angle);
        QByteArray record;
        RecordWriter out(record, 64);
        rProgress_FlashRecord(out, line);
        const RProgressFieldValues fields = rProgressFieldsOf(0, reinterpret_cast<const uint8_t *>(record.constData()));
        QCOMPARE(int(rProgressAngle(fields, uint16_t(ring[4]))), angle);
    }
};

QTEST_MAIN(TestRoadProgress)
#include "tst_road_progress.moc"
