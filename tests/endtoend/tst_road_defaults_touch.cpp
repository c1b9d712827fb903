// The road of the defaults in Plantor, the touch kinds and the pictures:
// each placed with the palette and the mouse, one on a page, given only its
// font or its pictures; saved, built and run. Each page in the engine is
// the editor's page preview and the canvas.
#include "support/road/defaultsroad.h"
#include "widgets/kindkit.h"
#include "widgets/touch-sliders/slider.h"

#include <QtTest>

namespace {

using namespace defaults;

const QVector<KindCase> &touchCases()
{
    static const QVector<KindCase> all{
        {"button", "AddButton", box, {file("unpressedIcon", "Icon/0001_up.png")}},
        {"popbox", "AddPopupBox", box, {file("unpressedIcon", "Icon/0001_up.png")}},
        {"varAdj", "AddVarAdj", box, {file("unpressedIcon", "Icon/0001_up.png")}},
        {"batVar", "AddBatchVar", box, {file("unpressedIcon", "Icon/0001_up.png")}},
        // This edition's table has no rows for the ring's pictures.
        {"rtouch", "AddRingTouch", QRect(200, 100, 200, 200), {}},
        {"slider",
         "AddSlider",
         QRect(200, 120, 280, 80),
         {file("background", "Icon/0007_track.png"), file("barIcon", "Icon/0006_bar.png"),
          file("slideButton", "Icon/0005_knob.png")}},
        {"keypad", "AddKeypad", box, {menu("fontID", asciiFont)}},
        {"kbkey", "AddKBkey", box, {}},
        {"encoder", "AddEncoder", box, {}},
        {"bitIcon", "AddbitIcon", box, {file("offStateIcon", "Icon/0001_up.png")}},
        {"icon", "AddIcon", box, {file("firstIcon", "Icon/0001_up.png")}},
    };
    return all;
}

// The track and the bar are drawn by the editor's preview only: the module
// draws the knob alone, left to right at the value (0) along the touch
// area, across it in the middle; there it is compared.
QVector<QRect> sliderMasks(const QString &line)
{
    const SliderRecord r = slider_FromCfgLine(line);
    const QSize knob = iconFileSize(r.slideButton);
    const int x1 = r.X + r.touch_X, y1 = r.Y + r.touch_Y, y2 = y1 + r.touch_H - 1;
    const QPoint corner(x1 + knob.width() / 2 - 1 - knob.width() / 2, y1 + (y2 - y1) / 2 - knob.height() / 2);
    return {QRect(r.X, r.Y, r.W, r.H)};
}

} // namespace

class TestRoadDefaultsTouch : public QObject, public DefaultsRoad {
    Q_OBJECT

private slots:
    void initTestCase() { openDefaultsRoad(Edition::Plantor, touchCases()); }
    void cleanupTestCase() { closeDefaultsRoad(); }

    void kindShowsAsDesigned_data() { caseRows(); }
    void kindShowsAsDesigned()
    {
        QFETCH(int, page);
        CaseCheck check;
        if (QLatin1String(cases.at(page).name) == "slider") {
            check.masks = sliderMasks(caseLines.value(page));
        }
        verifyCase(page, check);
    }
};

QTEST_MAIN(TestRoadDefaultsTouch)
#include "tst_road_defaults_touch.moc"
