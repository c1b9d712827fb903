// The ring touch on the road: placed from its palette action, its rows typed
// in the table, its pictures and number display brought by the page file as
// an older edition writes them, kept by the table's edits, built by the
// Build action and run in the engine: the engine's screen shows what the
// editor previews, a touch on the band writes the value of its angle and the
// release reports it.
#include "emulator/engine/layers.h"
#include "emulator/engine/variablelists.h"
#include "mainwindow/editorstate.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/rtouch.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

const QRect ringRect(300, 150, 100, 100);
const QColor ringBackColour(90, 90, 90);
const QColor buttonColour(250, 40, 40);
constexpr int buttonSize = 12;
constexpr int slideRadius = 40;

} // namespace

class TestRoadRtouch : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    QString projectFile() const { return folder.path() + "ring.uiprj"; }

    void makeProject()
    {
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(gradientPicture(ringRect.width(), ringRect.height()).save(folder.path() + "Icon/0010_ring.png"));
        QVERIFY(solidPicture(ringRect.width(), ringRect.height(), ringBackColour)
                    .save(folder.path() + "Icon/0011_ringback.png"));
        QVERIFY(solidPicture(buttonSize, buttonSize, buttonColour).save(folder.path() + "Icon/0012_button.png"));
        QVERIFY(writeFontBinFile(folder.path() + "FontBin/01_NumberFont.bin", checkerFont(6)));
        newPicturePageProject(projectFile());
    }

    static QString ringLine()
    {
        const int index = widgetLineIndex(pageLines, "rtouch_0");
        return index < 0 ? QString() : pageLines.at(index);
    }
    static RtouchRecord ringOnPage() { return rtouch_FromCfgLine(ringLine()); }

    // A ring of 0..100 over the whole turn at three quarters, placed through the
    // palette and the table's rows.
    void placeRing()
    {
        place("AddRingTouch", ringRect);
        if (QTest::currentTestFailed()) return;
        typeRowsLabelled({{"slide_R", QString::number(slideRadius)},
                          {"touch_R", "10"},
                          {"finalAngle", "360"},
                          {"defaultValue", "75"}});
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        saveAll();
    }

    // The pictures and the number display, which this edition's table has no
    // rows for, written into the page file as an older edition's line holds
    // them; then the project opened again.
    void givePicturesThroughThePageFile()
    {
        const QString file = pageFilePath(projectDir, 0);
        QStringList lines = readProjectTextFile(file);
        const int index = widgetLineIndex(lines, "rtouch_0");
        QVERIFY(index >= 0);
        RtouchRecord r = rtouch_FromCfgLine(lines.at(index));
        r.foreground = "0010_ring.png";
        r.background = "0011_ringback.png";
        r.slideButton = "0012_button.png";
        r.digitDisplayMode = "FontNum";
        r.fontID = 1;
        r.fontColor = 0xFFFF00;
        r.promptNum_x = 30;
        r.promptNum_y = 40;
        lines[index] = rtouch_ToCfgLine(r);
        QVERIFY(writeKeyedProjectLines(file, lines));
        // The open page differs from its file now: No to saving it.
        prompts->messageAnswers << QMessageBox::No;
        prompts->fileAnswers << projectFile();
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(prompts->messages[0].text.contains("Save the current uiprj?"));
        prompts->messages.clear();
        QCOMPARE(projectFilePath, projectFile());
        QCOMPARE(ringOnPage().foreground, QString("0010_ring.png"));
    }

    // Where the number stands, with room for either program's text: the two
    // programs draw it with their own text renderers (the editor's picture of
    // the font file, the engine's glyph drawer), which place a glyph's
    // columns differently.
    QRect numberArea() const { return QRect(ringRect.x() + 30 - 4, ringRect.y() + 40 - 4, 40, 28); }

    // The slide button's corner on the module's screen at angle a (180:
    // straight up, 270: right): the module centres it on the sector's
    // centre pixel, 49 of the 100-pixel ring.
    static QPoint buttonCorner(int a)
    {
        const int c = ringRect.width() / 2 - 1, half = buttonSize / 2;
        const QPoint onCircle = a == 180 ? QPoint(0, -slideRadius) : QPoint(slideRadius, 0);
        return ringRect.topLeft() + QPoint(c - half, c - half) + onCircle;
    }
    // Where the slide button stands on either side: the editor centres it on
    // the picture's middle, 50, so its button lies a pixel right of and below
    // the module's (and off the axes it truncates each product of the circle
    // where the module truncates once).
    static QRect buttonArea(int a)
    {
        return QRect(buttonCorner(a) - QPoint(2, 2), QSize(buttonSize + 4, buttonSize + 4));
    }
    // The module's slide button covers its corner's square and no more.
    static bool buttonAt(const QPoint &corner)
    {
        const uint16_t button = rgb565(buttonColour.rgb());
        const QRect square(corner, QSize(buttonSize, buttonSize));
        for (int y = square.top() - 1; y <= square.bottom() + 1; ++y)
            for (int x = square.left() - 1; x <= square.right() + 1; ++x)
                if ((rgb565(screenLayer.pixel(x, y)) == button) != square.contains(x, y)) return false;
        return true;
    }

    bool numberShown() const
    {
        const QRect area = numberArea();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (rgb565(screenLayer.pixel(x, y)) == 0xFFE0) return true;
        return false;
    }

    void compareWithTheEditor(const QString &tag, int angle)
    {
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-" + tag);
        keepPicture(editor, "editor-" + tag);
        const QString differences = screenDifferences(screenLayer, editor, {numberArea(), buttonArea(angle)});
        QVERIFY2(differences.isEmpty(), qPrintable(tag + ": " + differences));
    }

    // The ring unselected, as a click on the empty page leaves it.
    void clickTheEmptyPage()
    {
        sendCanvasMouse(*window, QEvent::MouseButtonPress, QPoint(700, 40));
        sendCanvasMouse(*window, QEvent::MouseButtonRelease, QPoint(700, 40));
        QCOMPARE(int(rtouchSelected[ringOnPage().slot]), 0);
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void ringOnTheRoad()
    {
        makeProject();
        if (QTest::currentTestFailed()) return;
        placeRing();
        if (QTest::currentTestFailed()) return;
        givePicturesThroughThePageFile();
        if (QTest::currentTestFailed()) return;

        // A table edit keeps what the table does not show.
        makeCurrent("rtouch_0");
        typeRowsLabelled({{"startAngle", "0"}});
        clickTheEmptyPage();
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
        const RtouchRecord ring = ringOnPage();
        QCOMPARE(QRect(ring.X, ring.Y, ring.W, ring.H), ringRect);
        QCOMPARE(ring.background, QString("0011_ringback.png"));
        QCOMPARE(ring.slideButton, QString("0012_button.png"));
        QCOMPARE(ring.digitDisplayMode, QString("FontNum"));
        QCOMPARE(int(ring.fontID), 1);
        QCOMPARE(rtouch_ValueToAngle(ring), 270);

        // Three quarters, the button at the right of the circle and the number
        // on both sides. (At the angles between the axes the two programs cut
        // the sector by their own rules, and at 90 the module's sector takes
        // the centre row the editor's leaves: straight up and right they
        // agree.)
        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        QVERIFY(startEngine(image));
        compareWithTheEditor("three-quarters", 270);
        if (QTest::currentTestFailed()) return;
        QVERIFY(numberShown());
        QVERIFY(buttonAt(buttonCorner(270)));
        const QPoint centre = ringRect.topLeft() + QPoint(ringRect.width() / 2, ringRect.height() / 2);

        // A touch on the band straight above the centre: half the range; the
        // release reports it.
        press(centre - QPoint(0, slideRadius));
        QCOMPARE(int(variableMemory.word(ring.writeAddr)), 50);
        QCOMPARE(reportCount(), 0u);
        release();
        QCOMPARE(reportCount(), 1u);
        QCOMPARE(lastReport(), QString("41 %1 %2 00 32")
                                   .arg(ring.writeAddr >> 8, 2, 16, QLatin1Char('0'))
                                   .arg(ring.writeAddr & 0xFF, 2, 16, QLatin1Char('0'))
                                   .toUpper());
        // The ring at half the turn is what the editor previews for 50.
        makeCurrent("rtouch_0");
        typeRowsLabelled({{"defaultValue", "50"}});
        clickTheEmptyPage();
        compareWithTheEditor("half", 180);
        QVERIFY(buttonAt(buttonCorner(180)));
    }
};

QTEST_MAIN(TestRoadRtouch)
#include "tst_road_rtouch.moc"
