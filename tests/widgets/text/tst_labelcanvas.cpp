// The label on the design canvas: restored with its preview, its font size
// taken from the font file when its parameters are shown, and static texts
// refreshed from the static text table.
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/pictureink.h"
#include "support/projectfolder.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QtTest>

namespace {

// Each test that fills pageLines puts this line first, so the label's own line is at index 1,
// where staticTextRefresh reads it back.
const QString pageLine = "Page:Page0001;;RGBColor(0,0,0);";

// Slot 1 at (10, 20), 100 x 40, font id 7 stored as 16 x 16 with encoding 0.
LabelRecord labelRecord(const QString &text, int staticText = 0, int constantNumber = 0)
{
    LabelRecord r;
    r.slot = 1;
    r.objectName = r.name = "label_1";
    r.X = 10;
    r.Y = 20;
    r.W = 100;
    r.H = 40;
    r.fontID = 7;
    // The stored size differs on purpose from the 8 x 24 glyphs of font file 7, so a test can tell
    // whether a value came from the record or from the file.
    r.fontWidth = r.fontHeight = 16;
    r.alignment = 3; // T-Left
    r.defaultText = text;
    r.staticText = uint8_t(staticText);
    r.Constant_Num = uint16_t(constantNumber);
    return r;
}

// ASCII glyphs of width 8 (advance 10) and the given height, all solid.
FontBinFixture solidFont(uint8_t height, const QByteArray &tag = "AS")
{
    FontBinFixture f;
    f.tag = tag;
    f.width = 8;
    f.height = height;
    // One width for each character from 0x20 to 0x7E, which makes 95 entries. The loop below
    // starts at 0x21, so the space gets a width but no glyph.
    f.widths = QByteArray(95, char(8));
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, 0xFF);
    return f;
}

} // namespace

// The window is opened once and shared, while init resets the canvas, the edit record and the
// project folder before every test function and every data row. The tests write configuration
// lines into the global pageLines, call the window, then check the widgets, labelEditRecord or the
// rewritten line.
class TestLabelCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> project;

    void openProject()
    {
        project.reset(new ProjectFolder);
        projectDir = project->path();
        // Only font id 7 gets a file. Records and table rows that name id 9 exercise the path
        // without one.
        project->writeFile("FontBin/07_Font.bin", fontBinFileBytes(solidFont(24, "GK")));
        // The literal is split after the byte order mark because a hex escape takes in all hex
        // digits that follow: joined, \xBF and the 1 would be read as one escape. The texts are
        // hex bytes, so 414141 is "AAA" and 33 is "3".
        project->writeFile("Constant_text.csv", "\xEF\xBB\xBF"
                                                "1,*Hex:4F6E65,0X0000FF,7\r\n"
                                                "2,*Hex:414141,0X00FF00,7\r\n"
                                                "3,*Hex:33,0X00FF00,9\r\n");
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        edition = Edition::Plantor;
        resetCanvas(*window);
        openProject();
        // The edit record is global and would otherwise carry values from the previous test into
        // the next comparison.
        labelEditRecord = LabelRecord();
    }
    void cleanup() { project.reset(); }

    void rowShowsThePaintedPreview()
    {
        QCOMPARE(labelKind.canvas.inSelection, PreviewRule::Always);
        QCOMPARE(labelKind.canvas.inCurrent, PreviewRule::Always);
        QVERIFY(labelKind.functions->refreshedLine && labelKind.functions->editFontFromFile);
    }

    void restoreShowsThePreview()
    {
        pageLines = QStringList{pageLine, label_ToCfgLine(labelRecord("AB"))};
        window->restoreAllWidgets();
        QLabel *label = labelWidgets[1];
        QVERIFY(label);
        QCOMPARE(label->parent(), window->ui->label_Show);
        QCOMPARE(label->geometry(), QRect(10, 20, 100, 40));
        const QImage picture = label->pixmap(Qt::ReturnByValue).toImage();
        // Each glyph is 8 inked columns and 2 blank ones, so "AB" takes 20 columns, and the last 2
        // of the 22 are empty.
        QCOMPARE(inkRow(picture, 0).left(22), QString("########..########...."));
        // The glyphs are 24 rows high in a label of 40, so rows 24 to 39 must hold no ink.
        QVERIFY(isWhollyTransparent(picture.copy(0, 24, 100, 16)));
    }

    // Showing the parameters takes glyph size and encoding from the font file.
    void showingTakesTheFontFile()
    {
        pageLines = QStringList{pageLine, label_ToCfgLine(labelRecord("AB"))};
        window->restoreAllWidgets();
        window->showWidgetParameters("label_1");
        QCOMPARE(QSize(labelEditRecord.fontWidth, labelEditRecord.fontHeight), QSize(8, 24));
        QCOMPARE(labelEditRecord.encoding, uint8_t(1));
    }

    // No font file: the size as stored, the encoding 5 (none).
    void showingWithoutTheFontFileKeepsTheSize()
    {
        LabelRecord r = labelRecord("AB");
        r.fontID = 9;
        // Starts at 1 so that the 5 expected below has to be set by showing the parameters.
        r.encoding = 1;
        pageLines = QStringList{pageLine, label_ToCfgLine(r)};
        window->restoreAllWidgets();
        window->showWidgetParameters("label_1");
        QCOMPARE(QSize(labelEditRecord.fontWidth, labelEditRecord.fontHeight), QSize(16, 16));
        QCOMPARE(labelEditRecord.encoding, uint8_t(5));
    }

    // Clearing the selection refreshes static texts from the table.
    void staticTextRefresh_data()
    {
        // clang-format off
        QTest::addColumn<int>("staticText");
        QTest::addColumn<int>("constant");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QSize>("fontSize");
        QTest::newRow("its row") << 1 << 2 << "AAA" << 0x00FF00u << QSize(8, 24);
        // The table has rows 1 to 3 only, so constant 8 finds nothing.
        QTest::newRow("no row of its own: kept") << 1 << 8 << "old" << 0u << QSize(16, 16);
        QTest::newRow("no constant number: kept") << 1 << 0 << "old" << 0u << QSize(16, 16);
        QTest::newRow("a text label: kept") << 0 << 2 << "old" << 0u << QSize(16, 16);
        // the row's font id has no file: text and colour taken, font values kept
        QTest::newRow("no font file") << 1 << 3 << "3" << 0x00FF00u << QSize(16, 16);
        // clang-format on
    }
    void staticTextRefresh()
    {
        QFETCH(int, staticText);
        QFETCH(int, constant);
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QFETCH(QSize, fontSize);
        const QString line = label_ToCfgLine(labelRecord("old", staticText, constant));
        pageLines = QStringList{pageLine, line};
        window->clearSelection();
        const LabelRecord r = label_FromCfgLine(pageLines.at(1));
        QCOMPARE(r.defaultText, text);
        QCOMPARE(r.fontColor, uint32_t(colour));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), fontSize);
        // In the kept cases the whole line must be unchanged, which also covers fields not
        // compared above.
        if (text == "old") QCOMPARE(pageLines.at(1), line);
    }

    void currentPreviewShowsTheRefreshedText()
    {
        const QString line = label_ToCfgLine(labelRecord("old", 1, 2));
        pageLines = QStringList{pageLine, line};
        window->restoreAllWidgets();
        // The record and the current label are set by hand, so the preview runs for the current
        // widget without a selection step.
        labelEditRecord = label_FromCfgLine(line);
        currentWidgetLabel = labelWidgets[1];
        window->renderWidgetPreview("label_1", 0);
        QCOMPARE(labelEditRecord.defaultText, QString("AAA"));
        const QImage picture = labelWidgets[1]->pixmap(Qt::ReturnByValue).toImage();
        // Three letters at an advance of 10 fill 30 columns. All glyphs look alike, so the record
        // comparison above is what tells which text it is.
        QCOMPARE(inkRow(picture, 0).left(30), QString("########..########..########.."));
    }
};

QTEST_MAIN(TestLabelCanvas)
#include "tst_labelcanvas.moc"
