// The slide menu's cells from the main window: the direction menu and the
// two picture rows, which keep a picture's name only.
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/touch-keys/slmenu.h"

#include <QBuffer>
#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

QByteArray pngBytes(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QString menuLine = "slmenu_0:0x0005,10,20,100,40,30,30,Vertical,,,0,10,0,1,slmenu_0,Disable,1;";

} // namespace

class TestSlmenuCells : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    SlmenuRecord stored() const { return slmenu_FromCfgLine(pageLineOf("slmenu_0")); }
    QLabel *menuLabel() const { return window->ui->label_Show->findChild<QLabel *>("slmenu_0"); }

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
        openWidgetPage(*window, menuLine, 800, 480);
    }
    void cleanup()
    {
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    void directionOffersTheFourWords()
    {
        prompts->menuAnswers << QString("Horizontal-Loop");
        doubleClickParaRow(*window, 8);
        QCOMPARE(prompts->menusShown.value(0),
                 (QStringList{"Vertical", "Horizontal", "Vertical-Loop", "Horizontal-Loop"}));
        QCOMPARE(stored().direction, QString("Horizontal-Loop"));
    }

    // A picture chosen in a subfolder of Icon is kept by its name; the build
    // finds pictures in Icon itself, so one found only in the subfolder is
    // refused with a message rather than written as a name it would miss.
    void pictureKeepsItsNameOnly_data()
    {
        QTest::addColumn<bool>("alsoInIcon");
        QTest::newRow("also in Icon") << true;
        QTest::newRow("only in the subfolder") << false;
    }
    void pictureKeepsItsNameOnly()
    {
        QFETCH(bool, alsoInIcon);
        folder->writeFile("Icon/menu/0003_items.png", pngBytes(100, 400, Qt::red));
        if (alsoInIcon) folder->writeFile("Icon/0003_items.png", pngBytes(100, 400, Qt::red));
        prompts->fileAnswers << projectDir + "Icon/menu/0003_items.png";
        doubleClickParaRow(*window, 10);
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Icon");
        QCOMPARE(stored().background, alsoInIcon ? QString("0003_items.png") : QString());
        QCOMPARE(prompts->messages.size(), alsoInIcon ? 0 : 1);
    }

    // Both pictures chosen: the label shows the composed strip, as wide as
    // the background and as high as the menu.
    void bothPicturesComposeThePreview()
    {
        folder->writeFile("Icon/0003_back.png", pngBytes(90, 400, Qt::red));
        folder->writeFile("Icon/0004_front.png", pngBytes(90, 400, Qt::green));
        prompts->fileAnswers << projectDir + "Icon/0004_front.png" << projectDir + "Icon/0003_back.png";
        doubleClickParaRow(*window, 9);
        doubleClickParaRow(*window, 10);
        QCOMPARE(stored().foreground, QString("0004_front.png"));
        QCOMPARE(stored().background, QString("0003_back.png"));
        QLabel *label = menuLabel();
        QVERIFY(label);
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(90, 40));
        QCOMPARE(shown.pixelColor(45, 5), QColor(Qt::red));  // above the band (L1 30)
        QCOMPARE(shown.pixelColor(45, 35), QColor(Qt::red)); // below it (L2 30 from the end)
    }
};

QTEST_MAIN(TestSlmenuCells)
#include "tst_slmenucells.moc"
