// The slider on the main window's canvas: placed from the palette, loaded
// from a page file with its pictures, and saved lines read back as they were.
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/slider.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Returns a plain w x h picture as PNG bytes, encoded in memory. QImage's pixels are uninitialised
// until fill(), and QImage::save() can only write to the buffer once it is open for writing.
QByteArray pngOf(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// One window serves all cases, while the project folder is replaced before each. What passes
// between the window and the checks is mostly global state (pageLines, sliderWidgets,
// sliderEditRecord, paraModel), so a case depends on init() having put that state back.
class TestSliderCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Held by pointer so that each case can swap in a new folder. The last one is released in
    // cleanupTestCase().
    std::unique_ptr<ProjectFolder> folder;

    // Sets up a small project on disk and points the globals at it: one page, 800 x 480.
    // projectDir is joined directly to names such as "Icon/0002_bar.png", so the folder's path has
    // to end with a separator.
    void openProject()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("MultiLanguage/keep", "");
        // The three pictures differ in size and colour on purpose: the size shows which picture
        // set the widget's size, the colour which one was drawn at a given pixel.
        folder->writeFile("Icon/0001_bg.png", pngOf(240, 60, QColor(220, 220, 220)));
        folder->writeFile("Icon/0002_bar.png", pngOf(200, 20, Qt::blue));
        folder->writeFile("Icon/0003_knob.png", pngOf(20, 40, Qt::green));
        window->backupFilePath = projectDir + "backup.txt";
        pageList = QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"};
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        designWidth = 800;
        designHeight = 480;
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    // openProject() comes last, so its page list, page record and design size are what the case
    // starts with, whatever the canvas reset left in them.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        supplierKey = defaultSupplierKey;
        skipNextSnapshot = 1;
        openProject();
    }
    // The canvas is reset while projectDir still names the folder; only then is the path cleared.
    // The folder itself stays until the next openProject() or cleanupTestCase().
    void cleanup()
    {
        resetCanvas(*window);
        projectDir.clear();
    }

    void placedFromThePalette()
    {
        // The new rectangle is in canvas pixels and the line in page pixels: at zoom 2,
        // 200,100,400,80 is stored as 100,50,200,40. The inner area keeps 5 pixels free on each
        // side, hence 5,5,190,30 (200 - 10 and 40 - 10).
        pageLines = QStringList{pageLine};
        newWidgetRect = QRect(200, 100, 400, 80);
        zoomFactor = 2.0f;
        nextWriteAddress = 0x0010;
        window->createPendingWidget("Slider");
        QVERIFY(sliderWidgets[0]);
        QCOMPARE(sliderWidgets[0]->parent(), window->ui->label_Show);
        QCOMPARE(pageLines.last(),
                 QString("slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,1;"));
        // A slider takes one word, so the next free address moves from 0x0010 to 0x0011.
        QCOMPARE(nextWriteAddress, 0x0011u);
        QCOMPARE(paraModel->rowCount(), 20);
        QCOMPARE(paraModel->item(1, 1)->text(), QString("0x0010"));
        QCOMPARE(paraModel->item(18, 1)->text(), QString("L_to_R"));
    }

    // Double-clicks on the picture and option rows apply at once; the
    // preview gives the slider its size.
    void rowEditorsApply()
    {
        pageLines = QStringList{pageLine};
        newWidgetRect = QRect(100, 50, 200, 40);
        nextWriteAddress = 0x0010;
        window->createPendingWidget("Slider");
        QCOMPARE(currentWidgetLabel.data(), sliderWidgets[0].data());
        ScriptedPrompts prompts;
        // The model is attached before the index is made, because a view can only work with an
        // index of the model it shows. The answer for a prompt must be queued before this is
        // called, since the handler asks for it during the call.
        const auto doubleClick = [this](int row) {
            window->attachParaModel();
            const QModelIndex cell = paraModel->index(row, 1);
            window->ui->tableView_Para->setCurrentIndex(cell);
            window->on_tableView_Para_doubleClicked(cell);
        };
        // The bar picture is 200 x 20, yet the slider stays 200 x 40: without a background the bar
        // does not decide the size.
        prompts.fileAnswers << projectDir + "Icon/0002_bar.png";
        doubleClick(15);
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Icon"});
        SliderRecord r = slider_FromCfgLine(pageLines.last());
        QCOMPARE(r.barIcon, QString("0002_bar.png"));
        QCOMPARE(QSize(r.W, r.H), QSize(200, 40));
        QVERIFY(!sliderWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
        // The frame of a selected widget.
        QCOMPARE(sliderWidgets[0]->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 20), QColor(255, 180, 0));

        // The background is 240 x 60 and does decide it: the line, the label and the width cell of
        // the table must all move from 200 x 40 together.
        prompts.fileAnswers << projectDir + "Icon/0001_bg.png";
        doubleClick(17);
        r = slider_FromCfgLine(pageLines.last());
        QCOMPARE(QSize(r.W, r.H), QSize(240, 60));
        QCOMPARE(sliderWidgets[0]->size(), QSize(240, 60));
        QCOMPARE(paraModel->item(4, 1)->text(), QString("240"));

        prompts.menuAnswers << QString("D_to_U");
        doubleClick(18);
        QCOMPARE(slider_FromCfgLine(pageLines.last()).direction, QString("D_to_U"));
        prompts.menuAnswers << QString("Enable");
        doubleClick(19);
        QCOMPARE(slider_FromCfgLine(pageLines.last()).reportToHost, QString("Enable"));
        // The limits are typed in place: no editor opens.
        const int menus = prompts.menusShown.size();
        // No answer is queued for this row, and the count of menus must stay as it was. The page
        // still holds two lines, its own and the slider's, so each apply above replaced the
        // slider's line and did not append another.
        doubleClick(11);
        QCOMPARE(prompts.menusShown.size(), menus);
        QCOMPARE(pageLines.size(), 2);
    }

    // A resize on the canvas: without a bar the label's geometry; with a bar
    // the label's size, or the background's when one is named.
    void resized_data()
    {
        // clang-format off
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no bar") << ""
                                << "" << QSize(300, 50);
        QTest::newRow("bar") << "0002_bar.png"
                             << "" << QSize(300, 50);
        QTest::newRow("bar and background") << "0002_bar.png"
                                            << "0001_bg.png" << QSize(240, 60);
        // clang-format on
    }
    // The line says 200 x 40 and the label is then stretched to 300 x 50, so the expected size
    // tells where the resize took it from: the label, or the 240 x 60 background.
    void resized()
    {
        QFETCH(QString, bar);
        QFETCH(QString, background);
        QFETCH(QSize, size);
        const QString line = "slider_1:0x0020,10,20,200,40,5,5,190,30,0,100,0,0,0," + bar + ",," + background
                             + ",L_to_R,slider_1,Disable,1;";
        pageLines = QStringList{pageLine, line};
        // An empty string means the line was restored. This has to come first, as it creates the
        // label in slot 1 that is made current and resized below.
        QCOMPARE(slider_Restore(line, window->ui->label_Show), QString());
        sliderEditRecord = slider_FromCfgLine(line);
        currentWidgetLabel = sliderWidgets[1].data();
        currentWidgetLabel->setGeometry(10, 20, 300, 50);
        window->applyWidgetResize("slider_1");
        QCOMPARE(QSize(sliderEditRecord.W, sliderEditRecord.H), size);
        // The label carries a pixmap exactly when a bar is named; without one it stays a plain
        // label.
        QCOMPARE(!currentWidgetLabel->pixmap(Qt::ReturnByValue).isNull(), !bar.isEmpty());
    }

    // A saved page comes back with the slider drawn from its pictures.
    void loadedWithItsPictures()
    {
        const QString line = "slider_2:0x0020,100,50,240,60,10,10,220,40,0,100,50,20,20,0002_bar.png,"
                             "0003_knob.png,0001_bg.png,L_to_R,Volume,Enable,1;";
        // The page file must be on disk before the load. The number in the name, slider_2, picks
        // the slot, and the line has to come back unchanged in pageLines.
        folder->writePage("Page0000", {pageLine, line});
        window->loadPageFile(projectDir + "Plugin/Page0000.cfg");
        QCOMPARE(pageLines.last(), line);
        QLabel *label = sliderWidgets[2].data();
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(100, 50, 240, 60));
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
        // The 200 wide bar is centred in 240 and so starts at x 20. The 20 wide knob has 180
        // pixels of travel, and value 50 of 0 to 100 puts it 90 along, covering x 110 to 129. So x
        // 115 is on the knob and x 60 on the bare bar; y 30 is the middle of the 60 high label.
        QCOMPARE(shown.size(), QSize(240, 60));
        // The knob in the middle of the bar (20 + 90), centred across it.
        QVERIFY(shown.pixelColor(115, 30).green() > 150);
        QVERIFY(shown.pixelColor(60, 30).blue() > 150);
    }
};

// The generated main() creates the application object that labels and pixmaps need. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSliderCanvas)
#include "tst_slidercanvas.moc"
