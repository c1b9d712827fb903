// The image-digit number on the editor's canvas: its picture rows, the apply
// that fits it to its digits, and the page line that follows.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/pngNumber.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString numberLine =
    "pngNumber_2:0xFFFF,0x0010,2,40,60,61,30,4,0,short,Left,0000_d.png,0011_d.png,100,pngNumber_2,Disable,0xFFFF,1;";

constexpr int rowW = 6, rowH = 7, rowAlignment = 11, rowFirst = 12, rowLast = 13;

PngNumberRecord lineRecord()
{
    const int index = widgetLineIndex(pageLines, "pngNumber_2");
    return index < 0 ? PngNumberRecord() : pngNumber_FromCfgLine(pageLines.at(index));
}

} // namespace

class TestPngNumberCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;

    void savePicture(const QString &name, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // A page drawn with the widget's line at the zoom, the widget made current.
    void takeUp(const QString &line, float zoom = 1.0f)
    {
        openColourPage(*window, {line}, zoom, 320, 240);
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        pngNumberSelected[2] = 1;
        window->clickWidget();
        QCOMPARE(currentWidgetLabel.data(), pngNumberWidgets[2].data());
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        dir.reset(new QTemporaryDir);
        startCanvasCase(*window, dir->path() + "/");
        QDir().mkpath(projectDir + "Icon");
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        editorBusy = 0;
        for (int i = 0; i < 12; ++i) savePicture(QString("%1_d.png").arg(i, 4, 10, QChar('0')), 10, 20);
        savePicture("0012_e.png", 12, 24);
        savePicture("0030_e.png", 12, 24);
        savePicture("d.png", 10, 20);
    }

    // The apply fits the widget to its digits: W kept, H the digit height,
    // the framed preview scaled on the label, the table showing both.
    void applyFitsToTheDigits()
    {
        takeUp(numberLine, 1.2f);
        ScriptedPrompts prompts;
        setParaCell(rowH, "50");
        editedParaRow = rowH;
        window->applyParaTableEdit();
        const PngNumberRecord r = lineRecord();
        QCOMPARE(QSize(r.W, r.H), QSize(61, 20));
        QCOMPARE(paraCell(rowW), QString("61"));
        QCOMPARE(paraCell(rowH), QString("20"));
        QCOMPARE(pngNumberWidgets[2]->pixmap(Qt::ReturnByValue).size(), QSize(73, 24));
        QCOMPARE(pngNumberWidgets[2]->size(), QSize(73, 24));
        QVERIFY(prompts.messages.isEmpty());
    }

    // Without both pictures the typed size stays and the label keeps its text.
    void applyWithoutPictures()
    {
        QString line = numberLine;
        line.replace("0011_d.png", "");
        takeUp(line);
        setParaCell(rowH, "50");
        editedParaRow = rowH;
        window->applyParaTableEdit();
        const PngNumberRecord r = lineRecord();
        QCOMPARE(QSize(r.W, r.H), QSize(61, 50));
        QVERIFY(pngNumberWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
    }

    // A chosen picture goes into its row and the widget takes its digits' height.
    void pictureChosen()
    {
        QString line = numberLine;
        line.replace("0000_d.png", "").replace("0011_d.png", "");
        takeUp(line);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/0000_d.png";
        doubleClick(rowFirst);
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Icon"});
        QCOMPARE(lineRecord().firstIcon, QString("0000_d.png"));
        QCOMPARE(lineRecord().H, int16_t(30));
        prompts.fileAnswers << dir->path() + "/Icon/0011_d.png";
        doubleClick(rowLast);
        QCOMPARE(lineRecord().lastIcon, QString("0011_d.png"));
        QCOMPARE(lineRecord().H, int16_t(20));
        QCOMPARE(pngNumberWidgets[2]->size(), QSize(61, 20));
        QVERIFY(prompts.messages.isEmpty());
    }

    // Refused choices keep the cell and the line: the order (a last picture
    // without its number too), a file from outside the Icon folder.
    void choiceRefused_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("first after the last") << rowFirst << "/Icon/0030_e.png" << "The lastIcon ID must be larger than the firstIcon ID.";
        QTest::newRow("last equal to the first") << rowLast << "/Icon/0000_d.png" << "The lastIcon ID must be larger than the firstIcon ID.";
        // The index error's empty name against a numbered first picture.
        QTest::newRow("last without a number") << rowLast << "/Icon/d.png" << "The lastIcon ID must be larger than the firstIcon ID.";
        QTest::newRow("outside the folder") << rowFirst << "/Plugin/0003_x.png" << "Icon folder";
        // clang-format on
    }
    void choiceRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QImage(10, 20, QImage::Format_ARGB32).save(dir->path() + "/Plugin/0003_x.png");
        takeUp(numberLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + file;
        doubleClick(row);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().text.contains(message), qPrintable(prompts.messages.first().text));
        QCOMPARE(paraCell(row), row == rowFirst ? QString("0000_d.png") : QString("0011_d.png"));
        QCOMPARE(lineRecord().firstIcon, QString("0000_d.png"));
        QCOMPARE(lineRecord().lastIcon, QString("0011_d.png"));
        if (file.endsWith("/d.png")) QVERIFY(window->ui->textEdit->toPlainText().contains("d.png index error!"));
    }

    // A first picture without its number is logged, no box, and empties the
    // row: the empty first picture stands below the numbered last one.
    void firstPictureWithoutNumber()
    {
        takeUp(numberLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/d.png";
        doubleClick(rowFirst);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(window->ui->textEdit->toPlainText().contains("d.png index error!"));
        QCOMPARE(paraCell(rowFirst), QString());
        QCOMPARE(lineRecord().firstIcon, QString());
        QCOMPARE(lineRecord().lastIcon, QString("0011_d.png"));
    }

    void alignmentMenu()
    {
        takeUp(numberLine);
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant("Right");
        doubleClick(rowAlignment);
        QCOMPARE(prompts.menusShown.size(), 1);
        QCOMPARE(prompts.menusShown.first(), (QStringList{"Left", "Middle", "Right"}));
        QCOMPARE(lineRecord().alignment, QString("Right"));
    }

    // Saved with its page and read again, the widget comes back with its digits.
    void savedAndReopened()
    {
        takeUp(numberLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/0001_d.png";
        doubleClick(rowFirst);
        const QString path = projectDir + "Plugin/Page0001.cfg";
        QVERIFY(writePageFile(path, pageLines));
        const QStringList saved = pageLines;
        resetCanvas(*window);
        projectDir = dir->path() + "/";
        currentPageIndex = 0;
        window->loadPageFile(path);
        QCOMPARE(pageLines, saved);
        QCOMPARE(lineRecord().firstIcon, QString("0001_d.png"));
        QVERIFY(pngNumberWidgets[2]);
        QCOMPARE(pngNumberWidgets[2]->size(), QSize(61, 20));
        QVERIFY(!pngNumberWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestPngNumberCanvas)
#include "tst_pngNumbercanvas.moc"
