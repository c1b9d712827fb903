// The road of the defaults in Plantor, the display kinds: texts, numbers,
// clocks, pictures and media, the static text among them, each placed with
// the palette and the mouse, one on a page, given only its font or its
// pictures; saved, built and run. Each page in the engine is the editor's
// page preview and the canvas.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "support/road/defaultsroad.h"
#include "widgets/clocks/Clock.h"
#include "widgets/clocks/RTC.h"
#include "widgets/kindkit.h"
#include "widgets/text/number.h"

#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

using namespace defaults;

const QVector<KindCase> &displayCases()
{
    static const QVector<KindCase> all{
        {"label", "AddLabel", QRect(200, 120, 120, 40), {}},
        {"static text", "AddLabel_2", QRect(200, 120, 240, 40), {}},
        {"number", "AddNumber", QRect(200, 120, 120, 40), {}},
        {"pngNumber",
         "AddpngNumber",
         QRect(200, 120, 160, 40),
         {file("firstIcon", "Icon/0010_g0.png"), file("lastIcon", "Icon/0030_g20.png")}},
        {"Clock", "AddClcok", QRect(200, 100, 240, 200), {file("centerIcon", "Icon/0032_hub.png")}},
        {"RTC",
         "AddRTC",
         QRect(100, 120, 600, 40),
         {file("firstIcon", "Icon/0010_g0.png"), file("lastIcon", "Icon/0030_g20.png")}},
        {"uitimer",
         "AddUITimer",
         QRect(200, 120, 200, 40),
         {file("firstIcon", "Icon/0010_g0.png"), file("lastIcon", "Icon/0030_g20.png")}},
        {"gif", "AddGif", box, {file("gifName", "Gif/0001_anim.gif")}},
        {"qrcode", "AddQRCode", QRect(200, 100, 200, 200), {}},
        {"wav", "AddWav", box, {}},
        {"autoVar", "actionAuto_Variable", box, {}},
    };
    return all;
}

// A live clock: the module's hands tell the time, the editor's stand still;
// the centre picture over them, on the middle of the module's square as
// wide as the clock, is compared.
QVector<QRect> clockMasks(const QString &line)
{
    const ClockRecord r = Clock_FromCfgLine(line);
    const int reach = std::max({int(r.hourHand_L), int(r.minuteHand_L), int(r.secondHand_L), int(r.hourHand_S),
                                int(r.minuteHand_S), int(r.secondHand_S)})
                      + std::max({int(r.hourHand_W), int(r.minuteHand_W), int(r.secondHand_W)});
    const QSize hub = iconFileSize(r.centerIcon);
    const QPoint centre(r.X + r.W / 2, r.Y + r.W / 2);
    const QRect hands(centre - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
    return around(hands, QRect(centre - QPoint(hub.width() / 2, hub.height() / 2), hub));
}

// A live clock: the editor shows its own time, the module its own; the
// editor's digits are drawn again at the engine's time.
void showEngineTime(QImage &look, const QString &line)
{
    const RTCRecord r = RTC_FromCfgLine(line);
    const EngineState &e = engineState;
    const QDateTime shown(QDate(e.clockYear, e.clockMonth, e.clockDay),
                          QTime(e.clockHour, e.clockMinute, e.clockSecond));
    const QImage drawn = RTC_PaintAt(r, shown);
    QPainter painter(&look);
    painter.drawImage(r.X, r.Y, road::pageBackground().copy(QRect(QPoint(r.X, r.Y), drawn.size())));
    painter.drawImage(r.X, r.Y, drawn);
}

} // namespace

class TestRoadDefaultsDisplay : public QObject, public DefaultsRoad {
    Q_OBJECT

private slots:
    void initTestCase() { openDefaultsRoad(Edition::Plantor, displayCases()); }
    void cleanupTestCase() { closeDefaultsRoad(); }

    void kindShowsAsDesigned_data() { caseRows(); }
    void kindShowsAsDesigned()
    {
        QFETCH(int, page);
        const QString name = cases.at(page).name;
        const QString line = caseLines.value(page);
        CaseCheck check;
        if (name == "Clock") check.masks = clockMasks(line);
        if (name == "RTC") check.adjust = [line](QImage &look) { showEngineTime(look, line); };
        // The page preview draws no timer; the canvas does.
        if (name == "uitimer") check.inPagePreview = false;
        verifyCase(page, check);
    }

    // A number placed with its defaults over a font of another width than
    // the defaults' shows its start value, and a written one, as the
    // editor's preview shows them.
    void numberShowsItsValues()
    {
        const int page = pageOf("number");
        QCOMPARE(caseDifferences(page), QString());
        NumberRecord r = number_FromCfgLine(caseLines.at(page));
        writeRow(VariableRow{"", r.objectName, "", road::hexAddress(r.writeAddr), VarShort, 0}, "1234");
        r.defaultNumber = "1234";
        QImage expected = road::pageBackground().convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&expected);
        painter.drawImage(r.X, r.Y, number_Paint(r));
        painter.end();
        QCOMPARE(pageDifferences(page, {}, "number-1234", cases.at(page).rect, expected), QString());
    }
};

QTEST_MAIN(TestRoadDefaultsDisplay)
#include "tst_road_defaults_display.moc"
