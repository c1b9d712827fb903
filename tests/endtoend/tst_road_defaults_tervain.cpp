// The road of the defaults in Tervain: the kinds only its palette offers,
// and the ring touch whose pictures only its rows name, placed with the
// palette and the mouse, one on a page, given only its font or its
// pictures; saved, built and run. Each page in the engine is the editor's
// page preview and the canvas.
#include "support/road/defaultsroad.h"
#include "widgets/images/curve.h"
#include "widgets/images/needle.h"
#include "widgets/images/progress.h"
#include "widgets/kindkit.h"

#include <QPolygonF>
#include <QtMath>
#include <QtTest>

#include <cmath>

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
        // The module plots the channel's samples (zeros in the emulator);
        // the preview draws no data.
        const int s = curve_Scale(r.H, r.maxData, r.minData).value_or(r.scale);
        const int base = r.Y + r.y_ReferenceLine + s * r.y_ReferenceLine_referenceValue / 256;
        return {QRect(r.X, r.Y + r.y_ReferenceLine, r.W, 1), QRect(r.X, base - r.lineWidth, r.W, 2 * r.lineWidth + 1)};
    }
    if (name == "progress") {
        // The preview shows the whole bar whatever the value; the module the
        // value's share of it, none at the start value 0.
        const ProgressRecord r = progress_FromCfgLine(line);
        return {QRect(QPoint(r.X + r.bar_X, r.Y + r.bar_Y), iconFileSize(r.barIcon))};
    }
    if (name == "needle") {
        // The preview's dashed cross through the pivot is a design aid the
        // module does not draw.
        const NeedleRecord r = needle_FromCfgLine(line);
        const QSize shown = iconFileSize(r.background);
        // The preview turns a drawn needle with smooth transformation, a
        // likeness of the module's triangles filled at the angle: their
        // outlines differ by a pixel or two. The needle's band at its first
        // angle, two pixels wider all round, is left out.
        const int angle =
            r.startAngle < r.defaultValue && r.defaultValue < r.finalAngle ? r.defaultValue : r.startAngle;
        const double a = qDegreesToRadians(double(angle) - 180.0);
        const QPointF pivot(r.X + r.pivot_X, r.Y + r.pivot_Y);
        const QPointF along(std::sin(a), -std::cos(a)), across(std::cos(a), std::sin(a));
        const double half = r.needle_W / 2.0 + 2;
        QPolygonF band;
        for (const QPointF &p :
             {along * (r.needle_L1 + 2) + across * half, along * (r.needle_L1 + 2) - across * half,
              -along * (double(r.needle_L2) + 2) - across * half, -along * (double(r.needle_L2) + 2) + across * half})
            band << pivot + p;
        return {QRect(r.X, r.Y + r.pivot_Y, shown.width(), 1), QRect(r.X + r.pivot_X, r.Y, 1, shown.height()),
                band.boundingRect().toAlignedRect()};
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
        verifyCase(page, check);
    }
};

QTEST_MAIN(TestRoadDefaultsTervain)
#include "tst_road_defaults_tervain.moc"
