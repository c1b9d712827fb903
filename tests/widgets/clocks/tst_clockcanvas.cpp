// The analog and the digital clock on the editor's canvas: their colour,
// picture and format rows, the apply that redraws them, and the page line
// that follows.
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/clocks/Clock.h"
#include "widgets/clocks/RTC.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line gives the clock 200 x 200, while its face picture is 240 x 240. The two differ on
// purpose in these tests, since the drawn preview takes the picture's size. The centre picture is
// left empty.
const QString clockLine = "Clock_1:0xFFFF,0,40,30,200,200,40,15,10,0xB49600,50,15,6,0xB4FF00,65,20,3,0x00B400,"
                          "0001_face.png,,,0xFFFF,Clock_1,1;";
// The first picture is set and the last is empty, so this clock shows text until a test chooses
// the last one.
const QString rtcLine = "RTC_2:0xFFFF,2,20,300,160,32,0100_g.png,,HH:MM,RTC_2,0xFFFF,1;";

// Rows of the parameter table, counted from 0, not field numbers of the page line.
constexpr int clockRowMinuteColour = 13, clockRowCenterIcon = 18;
constexpr int rtcRowFirst = 6, rtcRowLast = 7, rtcRowFormat = 8;

// Reads the record from the page lines, not from the editor's own state, so a test sees what would
// be saved. If the line is gone an empty record comes back, and the comparison fails instead of
// reading at index -1.
ClockRecord clockOfLine()
{
    const int index = widgetLineIndex(pageLines, "Clock_1");
    return index < 0 ? ClockRecord() : Clock_FromCfgLine(pageLines.at(index));
}
RTCRecord rtcOfLine()
{
    const int index = widgetLineIndex(pageLines, "RTC_2");
    return index < 0 ? RTCRecord() : RTC_FromCfgLine(pageLines.at(index));
}

} // namespace

// One main window serves all tests, while init() gives each one a new project folder and resets
// the canvas.
class TestClockCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;

    // The Icon folder must already exist, as QImage::save creates no folders. A failing QVERIFY
    // leaves only this helper, not the test that called it.
    void savePicture(const QString &name, int w, int h, QColor colour = Qt::darkGreen)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // The page with both clocks drawn, the one named made current.
    void takeUp(const QString &name)
    {
        openColourPage(*window, {clockLine, rtcLine}, 1.0f, 320, 400);
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        // The selection flag must be set before clickWidget(), which makes the flagged widget the
        // current one. The slots 1 and 2 are the numbers in Clock_1 and RTC_2.
        if (name.startsWith("Clock")) ClockSelected[1] = 1;
        else RTCSelected[2] = 1;
        window->clickWidget();
        QVERIFY(currentWidgetLabel);
        QCOMPARE(currentWidgetLabel->objectName(), name);
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }
    QString logText() const { return window->ui->textEdit->toPlainText(); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        dir.reset(new QTemporaryDir);
        // Must come before the folder is made, because the next line uses projectDir. The closing
        // slash matters: names are appended to projectDir directly.
        startCanvasCase(*window, dir->path() + "/");
        QDir().mkpath(projectDir + "Icon");
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        editorBusy = 0;
        savePicture("0001_face.png", 240, 240, QColor(10, 20, 30));
        savePicture("0012_hub.png", 21, 21, Qt::red);
        // The same picture without a number in its name, for the case where it is refused.
        savePicture("hub.png", 21, 21, Qt::red);
        // 0100 to 0109 are 10 pixels wide and 0110 to 0120 are 6 wide, all 20 high, so the width
        // of a preview tells which pictures it was put together from.
        for (int n = 100; n <= 120; ++n)
            savePicture(QString("%1_g.png").arg(n, 4, 10, QChar('0')), n - 100 < 10 ? 10 : 6, 20);
    }

    // --- Analog clock -----------------------------------------------------------

    // A chosen colour goes into its own row, the line follows and the clock
    // is drawn again on its face picture.
    void handColour()
    {
        takeUp("Clock_1");
        ScriptedPrompts prompts;
        // Answers are queued before the double click, since the dialog is asked for while that
        // click is handled.
        prompts.colorAnswers << QColor(0, 0, 255);
        // The whole column is kept, to show that no row but the chosen one changes.
        const QStringList before = columnTexts(*paraModel, 1);
        doubleClick(clockRowMinuteColour);
        QCOMPARE(prompts.colorTitles, QStringList{"Select Clock Color"});
        QStringList expected = before;
        expected[clockRowMinuteColour] = "0x0000FF";
        QCOMPARE(columnTexts(*paraModel, 1), expected);
        QCOMPARE(clockOfLine().minuteHandColor, 0x0000FFu);
        // The face picture stays in the line, and the preview keeps its size.
        QCOMPARE(clockOfLine().background, QString("0001_face.png"));
        const QImage shown = ClockWidgets[1]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(240, 240));
        // This point lies 40 pixels left of the centre at (120, 120), on the minute hand as the
        // preview draws it.
        QCOMPARE(shown.pixelColor(80, 120), QColor(0, 0, 255));
        // A cancelled dialog changes nothing.
        const QStringList lines = pageLines;
        // An invalid colour is what Qt's colour dialog returns when it is cancelled.
        prompts.colorAnswers << QColor();
        doubleClick(clockRowMinuteColour);
        QCOMPARE(pageLines, lines);
    }

    void centrePicture()
    {
        takeUp("Clock_1");
        ScriptedPrompts prompts;
        prompts.fileAnswers << projectDir + "Icon/0012_hub.png";
        doubleClick(clockRowCenterIcon);
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Icon"});
        // Only the file name is stored, without the folder it was chosen from.
        QCOMPARE(paraCell(clockRowCenterIcon), QString("0012_hub.png"));
        QCOMPARE(clockOfLine().centerIcon, QString("0012_hub.png"));
        const QImage shown = ClockWidgets[1]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.pixelColor(120, 120), QColor(Qt::red));
        // A name without its number is logged, no box, and empties the row.
        prompts.fileAnswers << projectDir + "Icon/hub.png";
        doubleClick(clockRowCenterIcon);
        QVERIFY(logText().contains("hub.png index error!"));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(paraCell(clockRowCenterIcon), QString());
        // The earlier 0012_hub.png is gone from the line too. This differs from the digital
        // clock's picture rows, where a refused choice keeps the old cell.
        QCOMPARE(clockOfLine().centerIcon, QString());
    }

    // --- Digital clock ----------------------------------------------------------

    void formatMenu()
    {
        takeUp("RTC_2");
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant("Week");
        doubleClick(rtcRowFormat);
        QCOMPARE(prompts.menusShown.size(), 1);
        QCOMPARE(prompts.menusShown.first(),
                 (QStringList{"YY/MM/DD HH:MM:SS", "YY/MM/DD", "YY/MM", "MM/DD", "HH:MM:SS", "HH:MM", "MM:SS", "Week",
                              "YY/MM/DD/HH:MM:SS", "YY/MM/DD/", "YY/MM/", "MM/DD/"}));
        QCOMPARE(rtcOfLine().displayFormat, QString("Week"));
        // Week is entry 7 of the menu above, counted from 0, and the pattern function takes that
        // index.
        QCOMPARE(RTCWidgets[2]->text(), RTC_MakeDateTimePattern(7));
        prompts.menuAnswers << QVariant("MM:SS");
        doubleClick(rtcRowFormat);
        // Only the shape is checked, two digits on each side of a colon, because the digits
        // themselves are not fixed.
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(RTCWidgets[2]->text()).hasMatch());
        QVERIFY(prompts.messages.isEmpty());
    }

    // The second picture brings the preview; a last picture not above the
    // first is refused with its message and the cell kept.
    void pictureRows()
    {
        takeUp("RTC_2");
        ScriptedPrompts prompts;
        // This is the picture already set as the first one, so the row tests the edge: equal
        // numbers are refused, not just lower ones.
        prompts.fileAnswers << projectDir + "Icon/0100_g.png";
        doubleClick(rtcRowLast);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().text.contains("The lastIcon ID must be larger than the firstIcon ID."), true);
        QCOMPARE(paraCell(rtcRowLast), QString());
        QVERIFY(RTCWidgets[2]->pixmap(Qt::ReturnByValue).isNull());

        prompts.fileAnswers << projectDir + "Icon/0120_g.png";
        doubleClick(rtcRowLast);
        QCOMPARE(paraCell(rtcRowLast), QString("0120_g.png"));
        QCOMPARE(rtcOfLine().lastIcon, QString("0120_g.png"));
        // HH:MM: four digits and the separator.
        QCOMPARE(RTCWidgets[2]->pixmap(Qt::ReturnByValue).size(), QSize(46, 20));
        // The preview's 46 pixels are not written back: the line keeps its own width.
        QCOMPARE(rtcOfLine().W, int16_t(160));

        prompts.fileAnswers << projectDir + "Icon/0120_g.png";
        doubleClick(rtcRowFirst);
        // The messages add up over the test, so 2 means one more refusal. Here the first picture
        // would equal the last, 0120.
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(paraCell(rtcRowFirst), QString("0100_g.png"));
    }

    // Saved with their page and read again, both clocks come back as drawn.
    void savedAndReopened()
    {
        takeUp("RTC_2");
        ScriptedPrompts prompts;
        prompts.fileAnswers << projectDir + "Icon/0120_g.png";
        doubleClick(rtcRowLast);
        const QString path = projectDir + "Plugin/Page0001.cfg";
        QVERIFY(writePageFile(path, pageLines));
        // A copy is needed, because pageLines is a global that the reload fills again.
        const QStringList saved = pageLines;
        resetCanvas(*window);
        // Has to be set again after the reset and before the load, since the pictures are looked
        // up below this folder.
        projectDir = dir->path() + "/";
        currentPageIndex = 0;
        window->loadPageFile(path);
        QCOMPARE(pageLines, saved);
        QVERIFY(ClockWidgets[1] && RTCWidgets[2]);
        // Both sizes come from the pictures, not from the 200 x 200 and the width of 160 in the
        // lines, so they prove that the pictures were found again.
        QCOMPARE(ClockWidgets[1]->size(), QSize(240, 240));
        QCOMPARE(RTCWidgets[2]->size(), QSize(46, 20));
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestClockCanvas)
#include "tst_clockcanvas.moc"
