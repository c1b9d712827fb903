// A 16-bit RGB PNG whose tRNS chunk names a transparent colour, on the road
// as a page background and as an icon over it: two builds of the project
// give the same bytes, and the engine shows the picture's own colours where
// it is opaque and the page beneath the icon where the icon is transparent.
#include "emulator/engine/layers.h"
#include "support/filebytes.h"
#include "support/pngfixture.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

const Rgb48 white{0xFFFF, 0xFFFF, 0xFFFF};
const QRect iconRect(200, 120, 24, 16);

// Distinct 16-bit colours with their low bytes set; white where keyed says.
Rgb48 colourAt(int x, int y)
{
    return Rgb48{uint16_t(0x2345 + 211 * x), uint16_t(0x1001 + 131 * y), uint16_t(0x9ABC - 77 * (x + y))};
}

QByteArray picture(int width, int height, bool (*keyed)(int x, int y))
{
    QVector<Rgb48> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels << (keyed(x, y) ? white : colourAt(x, y));
    return rgb16Png(width, height, pixels, &white);
}

// The page: a keyed band along its top, opaque everywhere else.
bool pageKeyed(int, int y)
{
    return y < 8;
}
// The icon: every third pixel keyed.
bool iconKeyed(int x, int y)
{
    return (x + 2 * y) % 3 == 0;
}

uint16_t shownWord(int x, int y)
{
    const Rgb48 c = colourAt(x, y);
    return rgb565(QRgba64::fromRgba64(c[0], c[1], c[2], 0xFFFF).toArgb32());
}

} // namespace

class TestRoadTransparentPng : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void keyedPicturesBuildTheSameAndShowTransparent()
    {
        for (const char *sub : {"Picture", "Icon"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(writeFileBytes(folder.path() + "Picture/back16.png", picture(screenWidth, screenHeight, pageKeyed)));
        QVERIFY(writeFileBytes(folder.path() + "Icon/0001_key16.png",
                               picture(iconRect.width(), iconRect.height(), iconKeyed)));
        newPicturePageProject(folder.path() + "keyed.uiprj", "back16.png");
        if (QTest::currentTestFailed()) return;
        place("AddIcon", QRect(iconRect.topLeft(), QSize(10, 10)));
        if (QTest::currentTestFailed()) return;
        choosePictureInRow(rowLabelled("firstIcon"), folder.path() + "Icon/0001_key16.png");
        chooseInRow(rowLabelled("dataFormat"), "aRGB8565");
        saveAll();
        if (QTest::currentTestFailed()) return;

        const QByteArray first = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        const QByteArray second = build();
        QVERIFY(!first.isEmpty());
        QVERIFY(first == second);

        QVERIFY(startEngine(first));
        keepPicture(screenLayer, "engine-transparentpng");
        int wrong = 0;
        QString firstWrong;
        const auto check = [&](int x, int y, uint16_t expected) {
            const uint16_t shown = rgb565(screenLayer.pixel(x, y));
            if (shown == expected) return;
            if (wrong++ == 0) firstWrong = QString("(%1, %2): %3, not %4").arg(x).arg(y).arg(shown).arg(expected);
        };
        // The opaque page around the icon, and the icon: its colours, and
        // the page where it is transparent.
        for (int y = iconRect.top() - 4; y < iconRect.bottom() + 4; ++y)
            for (int x = iconRect.left() - 4; x < iconRect.right() + 4; ++x) {
                const QPoint in = QPoint(x, y) - iconRect.topLeft();
                const bool onIcon = iconRect.contains(x, y);
                check(x, y, onIcon && !iconKeyed(in.x(), in.y()) ? shownWord(in.x(), in.y()) : shownWord(x, y));
            }
        QVERIFY2(wrong == 0, qPrintable(QString::number(wrong) + " pixels differ, first " + firstWrong));
    }
};

QTEST_MAIN(TestRoadTransparentPng)
#include "tst_road_transparentpng.moc"
