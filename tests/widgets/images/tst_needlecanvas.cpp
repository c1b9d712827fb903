// The needle on the editor's canvas and in the page picture: its preview
// stands while a background is set; a selected, locked needle without one
// shows the locked style, and the page picture leaves its rectangle to the
// page.
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/linefields.h"
#include "support/mediafixtures.h"
#include "support/projectfolder.h"
#include "widgets/images/needle.h"
#include "widgets/slottables.h"

#include <QLabel>
#include <QtTest>

namespace {

// A 2D needle of 100 x 100 at 20, 30 without a background, unlocked.
const QString needleLine =
    "needle_0:0xFFFF,0x0010,20,30,100,100,,50,75,0,180,5,90,Disable,,2D,10,60,0x969696,15,0xB4B4B4,,"
    "Disable,0xFFFF,0,short,0,0,,,Left,Disable,3,0,needle_0,1;";
enum Field { Background = 7, Lock = 36 };

const QRgb backgroundColour = 0xFF2266AA;

} // namespace

class TestNeedleCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        folder = std::make_unique<ProjectFolder>();
        startCanvasCase(*window, folder->path());
        folder->writeFile("Icon/0003_bg.png", pngFileBytes(120, 110, QColor::fromRgba(backgroundColour)));
    }
    void cleanup()
    {
        resetCanvas(*window);
        folder.reset();
    }

    void selectedLockedLook_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("framed");
        QTest::newRow("no background, locked") << "" << 2 << lockedWidgetStyle << false;
        QTest::newRow("no background, unlocked") << "" << 1 << selectedWidgetStyle << false;
        QTest::newRow("background, locked") << "0003_bg.png" << 2 << selectedWidgetStyle << true;
    }
    void selectedLockedLook()
    {
        QFETCH(QString, background);
        QFETCH(int, lock);
        QFETCH(QString, style);
        QFETCH(bool, framed);
        openColourPage(*window,
                       {lineWithFields(needleLine, {{Background, background}, {Lock, QString::number(lock)}})});
        QLabel *label = needleWidgets[0];
        QVERIFY(label);
        const qint64 restored = label->pixmap(Qt::ReturnByValue).cacheKey();
        needleSelected[0] = 1;
        window->refreshSelectionHighlight();
        QCOMPARE(label->styleSheet(), style);
        if (framed) {
            QCOMPARE(label->size(), QSize(120, 110));
            QCOMPARE(pixmapPixel(label, 1, 50), lock == 2 ? QColor(0, 180, 0) : QColor(255, 180, 0));
        } else {
            // No preview: the label keeps what the restore gave it.
            QCOMPARE(label->pixmap(Qt::ReturnByValue).cacheKey(), restored);
        }
    }

    // The page picture draws a needle only over its background; without
    // one its (transparent) rectangle does not replace the page.
    void pagePicture_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("corners");
        QTest::newRow("no background: the page") << "" << QColor(0, 0, 0);
        QTest::newRow("background") << "0003_bg.png" << QColor(backgroundColour);
    }
    void pagePicture()
    {
        QFETCH(QString, background);
        QFETCH(QColor, corners);
        const QString line = lineWithFields(needleLine, {{Background, background}});
        openColourPage(*window, {line});
        folder->writePage("Page0001", {"Page:Page0001;;RGBColor(0,0,0);", line});
        const QImage page = window->renderPageImage(0);
        QCOMPARE(page.pixelColor(20 + 2, 30 + 2), corners);
        QCOMPARE(page.pixelColor(20 + 97, 30 + 97), corners);
    }
};

QTEST_MAIN(TestNeedleCanvas)
#include "tst_needlecanvas.moc"
