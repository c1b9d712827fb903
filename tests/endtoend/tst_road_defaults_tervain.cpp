// The road of the defaults in Tervain: the kinds only its palette offers,
// and the ring touch whose pictures only its rows name, placed with the
// palette and the mouse, one on a page, given only its font or its
// pictures; saved, built and run. Each page in the engine is the editor's
// page preview and the canvas.
#include "support/road/defaultsroad.h"
#include "widgets/images/curve.h"
#include "widgets/images/needle.h"
#include "widgets/kindkit.h"

#include <QtTest>

namespace {

using namespace defaults;

const QVector<KindCase> &tervainCases()
{
    static const QVector<KindCase> all{
        {"slmenu",
         "AddSlideMemu",
         QRect(300, 100, 60, 120),
         {file("foreground", "Icon/0008_strip.png"), file("background", "Icon/0009_stripback.png")}},
        {"enkeyB", "AddEN_KeyBooard", box, {menu("fontID", asciiFont)}},
        {"cnkeyB", "AddCN_KeyBoard", box, {menu("显示文本字库", gbkFont), menu("拼音文本字库", gbkFont)}},
        {"textroll", "AddTextRoll", QRect(200, 120, 240, 40), {}},
        {"progress",
         "AddProgress",
         QRect(200, 120, 240, 60),
         {file("barIcon", "Icon/0006_bar.png"), file("background", "Icon/0007_track.png")}},
        {"rProgress",
         "AddRingProgress",
         QRect(200, 100, 200, 200),
         {file("foreground", "Icon/0004_ringfront.png"), file("background", "Icon/0003_ringback.png")}},
        {"curve", "AddCurve", box, {}},
        {"needle", "actionNeedle", QRect(200, 100, 200, 200), {file("background", "Icon/0031_dial.png")}},
        {"video", "actionAddVideo", box, {}},
        {"camera", "actionAddCamera", box, {}},
        {"rtouch",
         "AddRingTouch",
         QRect(200, 100, 200, 200),
         {typed("background", "0003_ringback.png"), typed("foreground", "0004_ringfront.png"),
          typed("slideButton", "0005_knob.png")}},
    };
    return all;
}

// What a Part makes differ on the page, masked.
QVector<QRect> masksOf(const QString &name, const QString &line)
{
    if (name == "curve") {
        // The preview's dashed reference line marks the place of a value
        // for the designer; the module draws none.
        const CurveRecord r = curve_FromCfgLine(line);
        return {QRect(r.X, r.Y + r.y_ReferenceLine, r.W, 1)};
    }
    if (name == "needle") {
        // The preview's dashed cross through the pivot is a design aid the
        // module does not draw.
        const NeedleRecord r = needle_FromCfgLine(line);
        const QSize shown = iconFileSize(r.background);
        return {QRect(r.X, r.Y + r.pivot_Y, shown.width(), 1), QRect(r.X + r.pivot_X, r.Y, 1, shown.height())};
    }
    return {};
}

} // namespace

class TestRoadDefaultsTervain : public QObject, public DefaultsRoad {
    Q_OBJECT

private slots:
    void initTestCase() { openDefaultsRoad(Edition::Tervain, tervainCases()); }
    void cleanupTestCase() { closeDefaultsRoad(); }

    void kindShowsAsDesigned_data() { caseRows(); }
    void kindShowsAsDesigned()
    {
        QFETCH(int, page);
        const QString name = cases.at(page).name;
        CaseCheck check;
        check.masks = masksOf(name, caseLines.value(page));
        // The page preview draws no curve; the canvas does.
        if (name == "curve") check.inPagePreview = false;
        // Faults not mended yet: these cases fail as expected until they are.
        if (name == "progress")
            check.knownFault = "the editor draws the whole bar at the value 0, the module none of it";
        if (name == "curve")
            check.knownFault = "the module draws its line at the value 0 across the box, the canvas none";
        if (name == "needle")
            check.knownFault = "the needle's edges differ between the editor's and the module's drawing";
        verifyCase(page, check);
    }
};

QTEST_MAIN(TestRoadDefaultsTervain)
#include "tst_road_defaults_tervain.moc"
