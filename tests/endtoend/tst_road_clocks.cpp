// The road of the two clocks: an analog clock with a centre picture and a
// digital clock of 21 pictures in "HH:MM:SS", placed with the palette and
// the mouse, set up in the parameter table, built with Build project and run
// in the emulator's engine with its clock set through the system variables
// 0x7002..0x7008. The screen is the editor's page preview but where the
// clocks tell the time; there the hands lie at the engine's time and the
// digits are the editor's preview at that time.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/variablelists.h"
#include "emulator/runtime/RTC.h"
#include "foundation/common/trigonometry.h"
#include "mainwindow/editorstate.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/clocks/Clock.h"
#include "widgets/clocks/RTC.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

const QRect clockRect(100, 100, 200, 200);
const QRect rtcRect(400, 100, 200, 40);
const QColor hubColour(255, 255, 0);
constexpr int hubSize = 15;
// The hands as the designer types them: hour, minute, second.
struct HandRows {
    const char *length, *width, *colour;
    int lengthValue, widthValue;
    QColor rgb;
};
const HandRows handRows[3] = {{"hourHand_L", "hourHand_W", "hourHandColor", 45, 10, QColor(255, 0, 0)},
                              {"minuteHand_L", "minuteHand_W", "minuteHandColor", 70, 6, QColor(0, 255, 0)},
                              {"secondHand_L", "secondHand_W", "secondHandColor", 85, 4, QColor(0, 0, 255)}};

// The digital clock's pictures 0010..0030: the digits, the four separators
// and the weekdays, each of its own colour shaded across, so that one drawn
// for another, shifted or cut shows.
constexpr int firstPicture = 10;
constexpr int glyphHeight = 24;
QImage glyphPicture(int code)
{
    const int width = code <= 9 ? 16 : code <= 13 ? 8 : 30;
    QImage image(width, glyphHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 + code * 9, x * 12, y * 8));
    return image;
}
QString glyphName(int code)
{
    return QString("%1_g%2.png").arg(firstPicture + code, 4, 10, QChar('0')).arg(code);
}

QString cellText(const QColor &c)
{
    return "0x" + QString::number(c.rgb() & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
}

} // namespace

class TestRoadClocks : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "Icon"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(solidPicture(hubSize, hubSize, hubColour).save(dir + "Icon/0001_hub.png"));
        for (int code = 0; code <= 20; ++code) QVERIFY(glyphPicture(code).save(dir + "Icon/" + glyphName(code)));
        newPicturePageProject(dir + "clocks.uiprj");
        if (QTest::currentTestFailed()) return;

        place("AddClcok", clockRect);
        QVector<QPair<QString, QString>> cells;
        for (const HandRows &h : handRows)
            cells << qMakePair(QString(h.length), QString::number(h.lengthValue))
                  << qMakePair(QString(h.width), QString::number(h.widthValue))
                  << qMakePair(QString(h.colour), cellText(h.rgb));
        typeRowsLabelled(cells);
        choosePictureInRow(rowLabelled("centerIcon"), dir + "Icon/0001_hub.png");

        place("AddRTC", rtcRect);
        choosePictureInRow(rowLabelled("firstIcon"), dir + "Icon/" + glyphName(0));
        choosePictureInRow(rowLabelled("lastIcon"), dir + "Icon/" + glyphName(20));
        chooseInRow(rowLabelled("displayFormat"), "HH:MM:SS");
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
    }

    static QString lineOf(const QString &name)
    {
        for (const QString &line : pageLines)
            if (line.startsWith(name + ":")) return line;
        return QString();
    }

    // The system variable's row of the variable table written.
    void writeSystemRow(const QString &description, int value)
    {
        for (const VariableRow &row : systemVariableRows())
            if (row.description == description) {
                writeRow(row, QString::number(value));
                return;
            }
        QFAIL(qPrintable("no system row " + description));
    }

    // The label's area on the canvas at zoom 1.
    QRect widgetArea(const QString &name) const
    {
        const QLabel *label = window->ui->label_Show->findChild<QLabel *>(name);
        return label ? label->geometry() : QRect();
    }

private slots:
    void initTestCase()
    {
        openRoad();
        designProject();
    }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void theEditorsLines()
    {
        const ClockRecord clock = Clock_FromCfgLine(lineOf("Clock_0"));
        QCOMPARE(QRect(clock.X, clock.Y, clock.W, clock.H), clockRect);
        QCOMPARE(clock.centerIcon, QString("0001_hub.png"));
        QCOMPARE(clock.hourHandColor, uint32_t(0xFF0000));
        QCOMPARE(int(clock.secondHand_W), 4);
        const RTCRecord rtc = RTC_FromCfgLine(lineOf("RTC_0"));
        QCOMPARE(rtc.firstIcon, glyphName(0));
        QCOMPARE(rtc.lastIcon, glyphName(20));
        QCOMPARE(rtc.displayFormat, QString("HH:MM:SS"));
    }

    void theClocksTellTheEnginesTime()
    {
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        // 2026-03-04 10:10:30, set as the host sets it: the fields, then
        // "Refresh time"; the next second shows it.
        const QPair<const char *, int> fields[] = {{"Year", 26}, {"Month", 3},   {"Day", 4},
                                                   {"Hour", 10}, {"Minute", 10}, {"Second", 30}};
        for (const auto &f : fields) writeSystemRow(f.first, f.second);
        writeSystemRow("Refresh time", 1);
        runPasses(2, 100);
        const EngineState &e = engineState;
        QCOMPARE(int(e.clockYear), 2026);
        QCOMPARE(int(e.clockHour), 10);
        QCOMPARE(int(e.clockMinute), 10);
        QVERIFY(e.clockSecond >= 30 && e.clockSecond < 40);

        const RTCRecord rtc = RTC_FromCfgLine(lineOf("RTC_0"));
        const QImage digits = RTC_PaintAt(rtc, QDateTime(QDate(e.clockYear, e.clockMonth, e.clockDay),
                                                         QTime(e.clockHour, e.clockMinute, e.clockSecond)));
        QCOMPARE(int(rtcEntries[0].drawnWidth), digits.width());
        const QRect digitRow(rtc.X, rtc.Y, digits.width(), digits.height());

        // Two masks: the clock's face square (the editor draws its hands at
        // fixed places, the engine at the time) and the digit row with the
        // digital clock's label (the editor previews the local time, the
        // engine the emulated clock); each is looked at on its own below.
        const QVector<QRect> masks{clockRect, digitRow.united(widgetArea("RTC_0"))};
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-clocks");
        keepPicture(editor, "editor-clocks");
        const QString page = screenDifferences(screenLayer, editor, masks);
        QVERIFY2(page.isEmpty(), qPrintable("page 0: " + page));

        // The digits: the editor's preview at the engine's time.
        QImage expected = pageBackground().copy(digitRow).convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&expected);
        painter.drawImage(0, 0, digits);
        painter.end();
        const QString row = screenDifferences(screenLayer.copy(digitRow), expected, {});
        QVERIFY2(row.isEmpty(), qPrintable("digit row: " + row));

        // The face: the page background in its corners, each hand at its
        // angle in its colour, the hub over the centre.
        const QRect corner(0, 0, 30, 30);
        for (const QPoint &at : {clockRect.topLeft(), clockRect.bottomRight() - QPoint(29, 29)}) {
            const QString d = screenDifferences(screenLayer.copy(corner.translated(at)),
                                                pageBackground().copy(corner.translated(at)), {});
            QVERIFY2(d.isEmpty(), qPrintable("face corner: " + d));
        }
        const int angles[3] = {(e.clockHour % 12) * 30 + e.clockMinute / 2, e.clockMinute * 6 + e.clockSecond / 10,
                               e.clockSecond * 6};
        const QPointF centre(clockRect.x() + clockRect.width() / 2, clockRect.y() + clockRect.height() / 2);
        for (int h = 0; h < 3; ++h) {
            const HandRows &hand = handRows[h];
            for (const int along : {hubSize, hand.lengthValue - hand.widthValue / 2 - 2}) {
                const QPoint at =
                    (centre + QPointF(sinOfDegree(angles[h]) * along, -cosOfDegree(angles[h]) * along)).toPoint();
                QVERIFY2(rgb565(screenLayer.pixel(at)) == rgb565(hand.rgb.rgb()),
                         qPrintable(QString("%1 at %2 pixels").arg(hand.colour).arg(along)));
            }
        }
        QCOMPARE(rgb565(screenLayer.pixel(centre.toPoint())), rgb565(hubColour.rgb()));
    }
};

QTEST_MAIN(TestRoadClocks)
#include "tst_road_clocks.moc"
