// The multi-variable button's cells from the main window: its picture rows,
// its page row and the pair rows, which open nothing.
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/touch-keys/batVar.h"

#include <QBuffer>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>

namespace {

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString batVarLine()
{
    BatVarRecord r;
    r.objectName = r.name = "batVar_0";
    r.X = 10;
    r.Y = 20;
    r.W = 100;
    r.H = 40;
    r.writeAddr[0] = 0x1000;
    r.writeAddr_value[0] = 7;
    return batVar_ToCfgLine(r);
}

} // namespace

class TestBatVarCells : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    // The button current on page 0 of two colour pages.
    QLabel *showButton()
    {
        openWidgetPage(*window, batVarLine(), 800, 480);
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (const QString number : {"0000", "0001"})
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("Page" + number)});
        return window->ui->label_Show->findChild<QLabel *>("batVar_0");
    }
    BatVarRecord stored() const { return batVar_FromCfgLine(pageLineOf("batVar_0")); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        languageIndex = 0;
        resetCanvas(*window);
        editorBusy = 0;
        folder = std::make_unique<ProjectFolder>();
        startCanvasCase(*window, folder->path());
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup()
    {
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // The page row offers the pages and No page; the chosen page is applied.
    void pageGotoApplied()
    {
        showButton();
        prompts->menuAnswers << QString("Page0001");
        doubleClickParaRow(*window, 7);
        QCOMPARE(prompts->menusShown.value(0), (QStringList{"Page0000", "Page0001", "No page"}));
        QCOMPARE(paraCell(7), QString("Page0001"));
        QCOMPARE(stored().pageGoto, QString("Page0001"));
        QCOMPARE(stored().writeAddr[0], uint16_t(0x1000));
    }

    // Typed in place: a pair row opens no editor and changes nothing.
    void pairRowsOpenNothing_data()
    {
        QTest::addColumn<int>("row");
        for (const int row : {8, 9, 15, 22, 23}) QTest::newRow(qPrintable(QString::number(row))) << row;
    }
    void pairRowsOpenNothing()
    {
        QFETCH(int, row);
        showButton();
        const QString line = pageLineOf("batVar_0");
        doubleClickParaRow(*window, row);
        QVERIFY(prompts->menusShown.isEmpty());
        QVERIFY(prompts->fileCaptions.isEmpty());
        QCOMPARE(pageLineOf("batVar_0"), line);
    }

    // The unpressed picture chosen from Icon: its name in the row, and the
    // button, as a button does, takes the picture's size.
    void unpressedPictureSizesTheButton()
    {
        QLabel *label = showButton();
        folder->writeFile("Icon/0012_on.png", pngBytes(80, 30));
        prompts->fileAnswers << projectDir + "Icon/0012_on.png";
        doubleClickParaRow(*window, 5);
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Icon");
        QCOMPARE(stored().unpressedIcon, QString("0012_on.png"));
        QCOMPARE(QSize(stored().W, stored().H), QSize(80, 30));
        label = window->ui->label_Show->findChild<QLabel *>("batVar_0");
        QVERIFY(label);
        QCOMPARE(label->size(), QSize(80, 30));
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    }

    // Without a picture the applied button shows its name.
    void withoutPictureShowsItsName()
    {
        QLabel *label = showButton();
        prompts->menuAnswers << QString("Enable");
        doubleClickParaRow(*window, 24);
        QCOMPARE(stored().reportToHost, QString("Enable"));
        label = window->ui->label_Show->findChild<QLabel *>("batVar_0");
        QVERIFY(label);
        QCOMPARE(label->text(), QString("batVar_0"));
    }
};

QTEST_MAIN(TestBatVarCells)
#include "tst_batVarcells.moc"
