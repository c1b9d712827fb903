// Restoring a page's widgets, the current widget's preview, the page
// background under a rectangle and the video placeholder.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/filebytes.h"
#include "support/pngfixture.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands first in pageLines in these tests. Restoring makes no widget of it, so widget lines start
// at index 1.
const QString pageLine = "Page:Page0001;;RGBColor(0,0,0);";

// Frame colour of an unlocked widget, and in the Tervain edition of a locked one too.
QColor orange()
{
    return QColor(255, 180, 0);
}
// Frame colour of a locked widget in the Plantor edition.
QColor green()
{
    return QColor(0, 180, 0);
}

// Names of the canvas's children in the order Qt keeps them, which is creation order until raise()
// moves a child to the end. The list therefore also shows the stacking, the topmost last. Only
// names starting with "label_" are taken, so widgets of another kind would not appear.
QStringList canvasChildNames(const QLabel *canvas)
{
    QStringList names;
    for (const QObject *child : canvas->children()) {
        const QString name = child->objectName();
        if (name.startsWith("label_")) names << name;
    }
    return names;
}

} // namespace

// The tests work on shared globals such as pageLines, zoomFactor, currentWidgetLabel and
// TestKind::editRecord, next to one window kept for the whole run. init() resets the canvas before
// each test. A test that restores or highlights widgets first makes a TestKind for the name prefix
// its lines use.
class TestCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    QTemporaryDir dir;

    // A project open on one 40 x 30 page with that background picture
    // ("" for the colour) and colour.
    void openPage(const QString &picture, const QString &colour = "RGBColor(0,0,0)")
    {
        // The page is described twice, in pageList and in currentPageRecord, and both must agree.
        // With "back.png" the list entry becomes "Page0000:back.png;;RGBColor(0,0,0);", and with
        // no picture the colour fills the first field as well.
        currentPageIndex = 0;
        pageList = QStringList{"Page0000:" + (picture.isEmpty() ? colour : picture) + ";;" + colour + ";"};
        designWidth = 40;
        designHeight = 30;
        currentPageRecord.pageImageName = picture;
        currentPageRecord.pageColorText = colour;
    }

    // The line restored and made the current widget, its record the editing record.
    QLabel *currentOf(const QString &line)
    {
        // The order matters: restoring makes the label, and only then can testKindLabel find it by
        // the slot read from the line. The label and editRecord must describe the same widget,
        // because the highlight draws on the one from the values of the other.
        pageLines = QStringList{pageLine, line};
        window->restoreAllWidgets();
        const TestKindRecord record = TestKind::recordOf(line);
        TestKind::editRecord = record;
        currentWidgetLabel = testKindLabel(record.slot);
        return currentWidgetLabel;
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        // highlightInTheOlderEdition switches the edition, so it is set back here for whichever
        // test runs next.
        edition = Edition::Plantor;
        resetCanvas(*window);
        // The trailing slash is needed, as picture paths are joined directly: projectDir +
        // "Picture/" + name.
        projectDir = dir.path() + "/";
    }

    // --- Restore --------------------------------------------------------

    void restoreMakesOneLabelPerLineInOrder()
    {
        TestKind kind("label");
        pageLines = QStringList{pageLine, canvasLine("label_3", 10, 20, 30, 40), canvasLine("label_1", 5, 5, 8, 8),
                                canvasLine("label_7", 0, 0, 50, 50)};
        LogCapture log;
        window->restoreAllWidgets();
        // Created in line order: a later line lies over the earlier ones.
        QCOMPARE(canvasChildNames(window->ui->label_Show), (QStringList{"label_3", "label_1", "label_7"}));
        QLabel *label = testKindLabel(3);
        QVERIFY(label);
        QCOMPARE(label->parent(), window->ui->label_Show);
        QCOMPARE(label->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(label->styleSheet(), normalWidgetStyle);
        QVERIFY(label->testAttribute(Qt::WA_DeleteOnClose));
        // 0x336699 is the colour the test kind fills its widgets with. The point 15,20 is the
        // middle of the 30 x 40 label, away from any frame.
        QCOMPARE(pixmapPixel(label, 15, 20), QColor(0x336699));
        QVERIFY(log.lines.isEmpty());
    }

    void restoreAtZoom()
    {
        TestKind kind("label");
        // Two zoom steps make a factor of 1.4, and it scales position and size alike: 10,20
        // becomes 14,28 and 100 x 50 becomes 140 x 70.
        zoomFactor = zoomAfterSteps(2);
        pageLines = QStringList{pageLine, canvasLine("label_0", 10, 20, 100, 50)};
        window->restoreAllWidgets();
        QCOMPARE(testKindLabel(0)->geometry(), QRect(14, 28, 140, 70));
    }

    void restoreOfAPageLineOnly()
    {
        TestKind kind("label");
        pageLines = QStringList{pageLine};
        LogCapture log;
        window->restoreAllWidgets();
        QVERIFY(canvasChildNames(window->ui->label_Show).isEmpty());
        QVERIFY(log.lines.isEmpty());
    }

    void restoreLogsSomeKinds()
    {
        // No TestKind is made here, so only the log is checked. A line is logged for each widget
        // line of certain kinds, not once per kind: batVar appears twice, label not at all, and
        // popbox is logged as "popupbox".
        pageLines = QStringList{pageLine,      "batVar_0:1;", "curve_0:1;",  "label_0:1;",
                                "batVar_1:1;", "popbox_2:1;", "encoder_0:1;"};
        LogCapture log;
        window->restoreAllWidgets();
        QCOMPARE(log.lines, (QStringList{"Draw batVar", "Draw curve", "Draw batVar", "Draw popupbox", "Draw encoder"}));
    }

    void restoreLogsBeforeTheKindRestores()
    {
        TestKind kind("batVar");
        pageLines = QStringList{pageLine, canvasLine("batVar_4", 1, 1, 10, 10)};
        LogCapture log;
        window->restoreAllWidgets();
        QCOMPARE(log.lines, QStringList{"Draw batVar"});
        QVERIFY(testKindLabel(4));
    }

    void restoreSkipsSlotsOutOfRange_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        // A number that is well formed but larger than the slots a kind has.
        QTest::newRow("beyond the capacity") << "label_600";
        // Cut to 16 bits this would be slot 1.
        QTest::newRow("beyond 16 bits") << "label_65537";
        QTest::newRow("no number") << "label_x";
        // clang-format on
    }
    void restoreSkipsSlotsOutOfRange()
    {
        QFETCH(QString, name);
        TestKind kind("label");
        pageLines = QStringList{pageLine, canvasLine(name, 1, 1, 10, 10)};
        LogCapture log;
        window->restoreAllWidgets();
        QVERIFY(canvasChildNames(window->ui->label_Show).isEmpty());
        // Guards the 65537 row: 65537 - 65536 = 1, so a number cut to 16 bits would put a label in
        // slot 1.
        QVERIFY(!testKindLabel(1));
        QVERIFY(log.lines.isEmpty());
    }

    void restoreSkipsASecondLineOfOneWidget()
    {
        TestKind kind("label");
        // The two lines differ in position, so the check for 1,2 below shows that the first line
        // wins and the second neither moves nor replaces its label.
        pageLines = QStringList{pageLine, canvasLine("label_3", 1, 2, 10, 10), canvasLine("label_3", 50, 60, 10, 10)};
        LogCapture log;
        window->restoreAllWidgets();
        QCOMPARE(canvasChildNames(window->ui->label_Show), QStringList{"label_3"});
        QCOMPARE(testKindLabel(3)->pos(), QPoint(1, 2));
        QCOMPARE(log.lines, QStringList{"Skipped a second line of label_3"});
        // No ghost: clearing the canvas leaves nothing behind.
        deleteAllCanvasWidgets();
        QVERIFY(canvasChildNames(window->ui->label_Show).isEmpty());
    }

    void findWidgetLabelsTakesTheLastLine()
    {
        TestKind kind("label");
        // The last line decides, not the highest or the first slot made: label_9 is chosen because
        // its line ends pageLines.
        pageLines = QStringList{pageLine, canvasLine("label_2", 0, 0, 5, 5), canvasLine("label_9", 0, 0, 5, 5)};
        window->restoreAllWidgets();
        window->findWidgetLabels();
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(9));
    }

    void findWidgetLabelsLooksOnTheCanvasOnly()
    {
        TestKind kind("label");
        pageLines = QStringList{pageLine, canvasLine("label_2", 0, 0, 5, 5)};
        window->restoreAllWidgets();
        currentWidgetLabel = testKindLabel(2);
        // A label of that name outside the canvas is not a widget.
        QLabel outside("x", window.get());
        // The label's parent is the window and not label_Show, so a search through the whole
        // window would find it. The current widget must stay label_2 although the last line now
        // names label_5.
        outside.setObjectName("label_5");
        pageLines << canvasLine("label_5", 0, 0, 5, 5);
        window->findWidgetLabels();
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(2));
        // Only the page line left: an empty name changes nothing.
        pageLines = QStringList{pageLine};
        window->findWidgetLabels();
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(2));
    }

    // --- Highlight of the current widget -------------------------------

    void highlightFramesByLockState_data()
    {
        // clang-format off
        QTest::addColumn<int>("lock");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("unlocked") << 1 << orange();
        QTest::newRow("locked") << 2 << green();
        // clang-format on
    }
    void highlightFramesByLockState()
    {
        QFETCH(int, lock);
        QFETCH(QColor, frame);
        TestKind kind("label");
        QLabel *label = currentOf(canvasLine("label_1", 10, 10, 60, 40, lock));
        // The argument 1 asks for the frame and 0 takes it away again. Column 1 lies inside the
        // frame at the left edge, while 30,20 is the middle of the 60 x 40 label and must keep the
        // fill.
        window->highlightCurrentWidget(1);
        QCOMPARE(label->styleSheet(), selectedWidgetStyle);
        QCOMPARE(pixmapPixel(label, 1, 20), frame);
        QCOMPARE(pixmapPixel(label, 30, 20), QColor(0x336699));
        window->highlightCurrentWidget(0);
        QCOMPARE(label->styleSheet(), normalWidgetStyle);
        QCOMPARE(pixmapPixel(label, 1, 20), QColor(0x336699));
    }

    void highlightRaisesTheCurrentWidget()
    {
        TestKind kind("label");
        pageLines = QStringList{pageLine, canvasLine("label_1", 0, 0, 20, 20), canvasLine("label_2", 0, 0, 20, 20)};
        window->restoreAllWidgets();
        // label_2 was made last and so lies on top. Highlighting label_1 must raise it, which
        // moves it to the end of the canvas's children.
        TestKind::editRecord = TestKind::recordOf(pageLines.at(1));
        currentWidgetLabel = testKindLabel(1);
        window->highlightCurrentWidget(1);
        QCOMPARE(canvasChildNames(window->ui->label_Show).last(), QString("label_1"));
    }

    void highlightMakesLockStateZeroOne()
    {
        TestKind kind("label");
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 40, 40));
        // Lock state 0 is neither unlocked (1) nor locked (2). The highlight treats it as unlocked
        // and writes the 1 back into the editing record.
        TestKind::editRecord.lock = 0;
        window->highlightCurrentWidget(1);
        QCOMPARE(TestKind::editRecord.lock, uint16_t(1));
        QCOMPARE(pixmapPixel(label, 1, 20), orange());
    }

    void highlightAtZoom()
    {
        TestKind kind("label");
        zoomFactor = zoomAfterSteps(2);
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 100, 50));
        // Shrinking the label first shows that the highlight sets the size itself, from the record
        // and the zoom: 100 x 1.4 = 140 and 50 x 1.4 = 70.
        label->resize(3, 3);
        window->highlightCurrentWidget(1);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(140, 70));
        QCOMPARE(label->size(), QSize(140, 70));
    }

    void highlightWithoutPreview_data()
    {
        // clang-format off
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("lockedStyle");
        QTest::newRow("locked") << 2 << true;
        QTest::newRow("unlocked") << 1 << false;
        // clang-format on
    }
    void highlightWithoutPreview()
    {
        QFETCH(int, lock);
        QFETCH(bool, lockedStyle);
        TestKind kind("icon");
        // No caption: the preview's condition fails.
        QLabel *label = currentOf(canvasLine("icon_4", 0, 0, 40, 40, lock, QString()));
        // An unchanged cacheKey proves that the pixmap was not replaced. Without a preview there
        // is no drawn frame, so the style sheet alone has to tell locked from unlocked.
        const QPixmap before = label->pixmap(Qt::ReturnByValue);
        window->highlightCurrentWidget(1);
        QCOMPARE(label->styleSheet(), lockedStyle ? lockedWidgetStyle : selectedWidgetStyle);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey());
    }

    void buttonPreviewLogsItsFrame()
    {
        TestKind kind("button");
        currentOf(canvasLine("button_2", 0, 0, 30, 30, 2));
        LogCapture log;
        window->highlightCurrentWidget(1);
        window->highlightCurrentWidget(0);
        // The last number is the frame state: 2 while the locked button is highlighted, 0 once the
        // highlight is off.
        QCOMPARE(log.lines, (QStringList{"Cancel: button_2, Wdg index=2,2", "Cancel: button_2, Wdg index=2,0"}));
        // Without a picture nothing is logged.
        TestKind::editRecord.caption.clear();
        window->highlightCurrentWidget(1);
        // Still the two lines from before: the cleared caption keeps the preview from being drawn,
        // and its log line goes with it.
        QCOMPARE(log.lines.size(), 2);
    }

    void needleIsNeverFramed()
    {
        TestKind kind("needle");
        // Its preview is drawn whatever its condition.
        QLabel *label = currentOf(canvasLine("needle_0", 0, 0, 40, 40, 2, QString()));
        // Locked and highlighted, a label would get a green edge here. The needle keeps its fill
        // at the edge and shows its lock by the style alone.
        window->highlightCurrentWidget(1);
        QCOMPARE(pixmapPixel(label, 1, 20), QColor(0x336699));
        QCOMPARE(label->styleSheet(), lockedWidgetStyle);
    }

    void highlightInTheOlderEdition()
    {
        edition = Edition::Tervain;
        TestKind kind("label");
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 40, 40, 2));
        window->highlightCurrentWidget(1);
        // The same lock state 2 gives green under Plantor; this edition draws one frame colour for
        // both states.
        QCOMPARE(pixmapPixel(label, 1, 20), orange());
    }

    void highlightRefreshesTheEditingRecordFirst()
    {
        TestKind kind("label");
        // Stands in for reading the tables: it changes the record's colour, so a preview drawn
        // before the refresh would still show the old fill. The highlight is called with 0 to keep
        // the frame out of it.
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            r.colour = 0x00FF00;
            return true;
        };
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 40, 40));
        window->highlightCurrentWidget(0);
        QCOMPARE(pixmapPixel(label, 20, 20), QColor(0, 255, 0));
        QCOMPARE(TestKind::editRecord.colour, 0x00FF00u);
    }

    void previewOfTheCanvasOrNoKind()
    {
        TestKind kind("label");
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 40, 40));
        const qint64 key = label->pixmap(Qt::ReturnByValue).cacheKey();
        // "label_Show" starts like a label's name but is the canvas, and "select_frame" belongs to
        // no kind. Neither may redraw the current widget's pixmap.
        window->renderWidgetPreview("label_Show", 1);
        window->renderWidgetPreview("select_frame", 1);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).cacheKey(), key);
    }

    // The current widget keeps its highlight and its table.
    void languageSwitchKeepsTheHighlight()
    {
        TestKind kind("label");
        QLabel *label = currentOf(canvasLine("label_1", 0, 0, 40, 40));
        window->showWidgetParameters("label_1");
        window->highlightCurrentWidget(1);
        const QString style = label->styleSheet();
        const QColor framed = pixmapPixel(label, 1, 20);
        const int rows = paraModel->rowCount();
        window->on_actionEnglish_triggered();
        QCOMPARE(label->styleSheet(), style);
        QCOMPARE(pixmapPixel(label, 1, 20), framed);
        QCOMPARE(currentWidgetLabel, label);
        QCOMPARE(paraModel->rowCount(), rows);
        // Makes the row comparison above mean something: the table still holds the widget's rows
        // and has not fallen back to the page's.
        QVERIFY(rows != int(pageRowCount));
    }

    // --- Page background and video placeholder ---------------------------

    void backgroundWithoutProject()
    {
        // No page is opened first, so the requested 100 x 100 is ignored and a 10 x 10 opaque
        // black image comes back.
        const QImage image = window->pageBackgroundRect(5, 5, 100, 100);
        QCOMPARE(image.size(), QSize(10, 10));
        QCOMPARE(image.pixelColor(9, 9), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
    }

    void backgroundOfAColourPage()
    {
        openPage(QString(), "RGBColor(10,20,30)");
        // 40 x 1.5 = 60 and 30 x 1.5 = 45. The rectangle starts at 50,40, so only its first 10
        // columns and 5 rows lie on the page: 9,4 is the last page pixel, and 10,4 and 9,5 are
        // transparent.
        zoomFactor = 1.5f; // exact in a float
        // The zoomed page is 60 x 45.
        const QImage image = window->pageBackgroundRect(50, 40, 20, 10);
        QCOMPARE(image.size(), QSize(20, 10));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixelColor(9, 4), QColor(10, 20, 30));
        QCOMPARE(image.pixelColor(10, 4).alpha(), 0);
        QCOMPARE(image.pixelColor(9, 5).alpha(), 0);
        // Starting at x -5, columns 0 to 4 lie left of the page and column 5 is the page's first.
        const QImage before = window->pageBackgroundRect(-5, 0, 10, 10);
        QCOMPARE(before.pixelColor(4, 0).alpha(), 0);
        QCOMPARE(before.pixelColor(5, 0), QColor(10, 20, 30));
    }

    void backgroundOfAPicturePage()
    {
        QDir(projectDir).mkpath("Picture");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(QColor(200, 100, 50));
        // Saved as "Back.PNG" but named "back.png" by the page, so the lookup must ignore case
        // even where the file system does not.
        QVERIFY(picture.save(projectDir + "Picture/Back.PNG"));
        openPage("back.png");
        LogCapture log;
        const QImage image = window->pageBackgroundRect(0, 0, 10, 10);
        QCOMPARE(image.pixelColor(7, 5), QColor(200, 100, 50));
        // The 8 x 6 picture is not stretched over the 40 x 30 page: 7,5 is its last pixel, and
        // beyond it the result stays transparent.
        QCOMPARE(image.pixelColor(8, 5).alpha(), 0);
        QVERIFY(log.lines.isEmpty());
    }

    // A background that is missing, or that no reader takes: opaque black
    // of the design size and "Open fail:".
    void backgroundOfAPictureThatFails_data()
    {
        // Called first because it also adds the "bytes" column that the next row fills. An empty
        // value there means that no file is written.
        addUnreadablePictureRows();
        QTest::newRow("missing") << QByteArray();
    }
    void backgroundOfAPictureThatFails()
    {
        QFETCH(QByteArray, bytes);
        // The folder is shared by all rows, so the missing picture needs its own name; "bad.png"
        // may be left over from an earlier row.
        const QString name = bytes.isEmpty() ? "gone.png" : "bad.png";
        QDir(projectDir).mkpath("Picture");
        if (!bytes.isEmpty()) QVERIFY(writeFileBytes(projectDir + "Picture/" + name, bytes));
        openPage(name);
        LogCapture log;
        const QImage background = pageBackgroundImage();
        QCOMPARE(background.size(), QSize(40, 30));
        QCOMPARE(background.pixelColor(39, 29), QColor(0, 0, 0));
        QCOMPARE(log.lines, QStringList{"Open fail:" + projectDir + "Picture/" + name});
    }

    void videoPlaceholder()
    {
        const QImage image = videoPlaceholderImage(200, 100, "clip");
        // The returned image is also kept in canvasScratchImage, and the two must be equal.
        QCOMPARE(image, canvasScratchImage);
        QCOMPARE(image.size(), QSize(200, 100));
        int lowestRow = -1;
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0) continue;
                drawn = true;
                // Smoothed letter edges vary in strength, so the colour is tested by its
                // proportions: no green, and as much red as blue.
                QVERIFY2(qGreen(p) == 0 && qRed(p) == qBlue(p), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
                // "VX" has no descender: its foot stands on the base line.
                if (x >= 10 && x < 30) lowestRow = qMax(lowestRow, y);
            }
        }
        QVERIFY(drawn);
        // Either row is accepted, as the foot of the letters may be rounded to one or the other.
        // Only columns 10 to 29 are measured, because the "p" of "clip" further right reaches
        // below the base line.
        QVERIFY2(lowestRow == 27 || lowestRow == 28, qPrintable(QString::number(lowestRow)));
    }

    void picturesOfNoSize()
    {
        QVERIFY(videoPlaceholderImage(0, 10, "clip").isNull());
        // The scratch image is emptied too, and does not keep the picture of an earlier call.
        QVERIFY(canvasScratchImage.isNull());
        openPage(QString());
        QVERIFY(window->pageBackgroundRect(0, 0, 0, 5).isNull());
        QVERIFY(window->pageBackgroundRect(0, 0, 5, -1).isNull());
    }

    void videoPlaceholderCutAtTheTop()
    {
        // The base line moves with half the height: 100 down to 30 is 35 less, which takes it from
        // 28 to -7. Row 10 is then well below the text and must be empty.
        const QImage image = videoPlaceholderImage(200, 30, "clip");
        QCOMPARE(image.size(), QSize(200, 30));
        // The base line lies at y -7: almost nothing is left of the text.
        for (int x = 0; x < 200; ++x) QCOMPARE(qAlpha(image.pixel(x, 10)), 0);
    }
};

// Widgets and pixmaps need a full QApplication, so the guiless main won't do here.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
