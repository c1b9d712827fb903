// The QR code and the bit icon on the road: placed from the palette, their
// rows typed and chosen in the parameter table, the project built and run in
// the emulator's engine. The screen equals the editor's page preview; a tap on
// the button the bit icon lies in reports to the host, a host write of the
// chosen bit shows the on-state picture, and a new text of the QR code's
// variable shows its symbol.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/workthread.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/images/bitIcon.h"
#include "widgets/slottables.h"
#include "widgets/text/qrcode.h"
#include "widgets/touch-keys/button.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

const QRect qrcodeDrawn(60, 60, 100, 100);
const QRect buttonRect(420, 260, 160, 100);
const QRect bitIconDrawn(460, 290, 40, 40);
constexpr int bitIconSide = 40;
const QColor upColour(255, 0, 0), downColour(0, 255, 0);
const QColor offColour(0, 0, 255), onColour(255, 255, 0);

// Rows the designer types into or chooses in.
constexpr int qrcodeRowSize = 8;
constexpr int qrcodeRowContent = 9;
constexpr int buttonRowUnpressed = 6;
constexpr int buttonRowPressed = 7;
constexpr int buttonRowReport = 9;
constexpr int bitIconRowBit = 3;
constexpr int bitIconRowOff = 8;
constexpr int bitIconRowOn = 9;

const QString content = "ROAD-QR-0001";

} // namespace

class TestRoadQrcode : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    QrcodeRecord qrcode;
    BitIconRecord bitIcon;
    ButtonRecord button;

    // The frames of the widgets the editor's preview shows selected: the
    // editor draws them, the module does not.
    QVector<QRect> selectionFrames() const
    {
        QVector<QRect> masks;
        const struct {
            const WidgetKind &kind;
            int slot;
            QRect rect;
        } placed[] = {{qrcodeKind, qrcode.slot, QRect(qrcode.X, qrcode.Y, qrcode.W, qrcode.H)},
                      {bitIconKind, bitIcon.slot, QRect(bitIcon.X, bitIcon.Y, bitIcon.W, bitIcon.H)},
                      {buttonKind, button.slot, QRect(button.X, button.Y, button.W, button.H)}};
        for (const auto &p : placed)
            if (p.kind.selected[p.slot] || kindOfName(currentWidgetLabel->objectName()) == &p.kind)
                masks << selectionFrame(p.rect);
        return masks;
    }

    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "Icon"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(solidPicture(buttonRect.width(), buttonRect.height(), upColour).save(dir + "Icon/0001_up.png"));
        QVERIFY(solidPicture(buttonRect.width(), buttonRect.height(), downColour).save(dir + "Icon/0002_down.png"));
        QVERIFY(solidPicture(bitIconSide, bitIconSide, offColour).save(dir + "Icon/0007_off.png"));
        QVERIFY(solidPicture(bitIconSide, bitIconSide, onColour).save(dir + "Icon/0008_on.png"));
        newPicturePageProject(dir + "qr.uiprj");
        if (QTest::currentTestFailed()) return;

        place("AddQRCode", qrcodeDrawn);
        typeRows({{qrcodeRowContent, content}, {qrcodeRowSize, "3"}});
        qrcode = qrcode_FromCfgLine(placedLine());
        // Sized by its steps: 150 x 150 at the drawn corner.
        QCOMPARE(QRect(qrcode.X, qrcode.Y, qrcode.W, qrcode.H), QRect(qrcodeDrawn.topLeft(), QSize(150, 150)));
        QCOMPARE(qrcode.content, content);

        place("AddButton", buttonRect);
        typeRows({{buttonRowUnpressed, "0001_up.png"}, {buttonRowPressed, "0002_down.png"}});
        chooseInRow(buttonRowReport, "Enable");
        button = button_FromCfgLine(placedLine());

        place("AddbitIcon", bitIconDrawn);
        choosePictureInRow(bitIconRowOff, dir + "Icon/0007_off.png");
        choosePictureInRow(bitIconRowOn, dir + "Icon/0008_on.png");
        chooseInRow(bitIconRowBit, "bit12");
        bitIcon = bitIcon_FromCfgLine(placedLine());
        QCOMPARE(int(bitIcon.bitIndex), 12);
        // The apply sizes it by its off-state picture.
        QCOMPARE(QRect(bitIcon.X, bitIcon.Y, bitIcon.W, bitIcon.H),
                 QRect(bitIconDrawn.topLeft(), QSize(bitIconSide, bitIconSide)));
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
    }

    // The editor's page with the QR code's variable holding text.
    QImage editorPageWithText(const QString &text)
    {
        QImage page = editorPage(0, pageBackground());
        QPainter painter(&page);
        painter.drawImage(qrcode.X, qrcode.Y, qrcode_Paint(text, qrcode.W, qrcode.H));
        return page;
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void qrcodeAndBitIconOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        // Saved and opened again, the page holds what was placed.
        reopenProject(folder->path() + "qr.uiprj");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(pageLines.filter("qrcode_0:").value(0), qrcode_ToCfgLine(qrcode));
        QCOMPARE(pageLines.filter("bitIcon_0:").value(0), bitIcon_ToCfgLine(bitIcon));

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        keepPicture(screenLayer, "engine-qrcode");
        keepPicture(editorPage(0, pageBackground()), "editor-qrcode");
        const QString start = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        // A tap on the button: its pressed picture with the bit icon over it,
        // then its return value reported.
        const uint32_t reports = reportCount();
        press(buttonRect.center());
        QCOMPARE(QColor(screenLayer.pixel(buttonRect.topLeft() + QPoint(4, 4))).rgb(), downColour.rgb());
        QCOMPARE(QColor(screenLayer.pixel(bitIconDrawn.center())).rgb(), offColour.rgb());
        release();
        QCOMPARE(reportCount(), reports + 1);
        QCOMPARE(lastReport(), QString("41 FF FF 00 20"));
        QCOMPARE(QColor(screenLayer.pixel(buttonRect.topLeft() + QPoint(4, 4))).rgb(), upColour.rgb());

        // The host sets bit 12: the on-state picture, within the button's.
        postVariableWrite(bitIcon.writeAddr, uint16_t(1u << 12));
        runPasses(2, 25);
        QCOMPARE(QColor(screenLayer.pixel(bitIconDrawn.center())).rgb(), onColour.rgb());
        QCOMPARE(QColor(screenLayer.pixel(buttonRect.topLeft() + QPoint(4, 4))).rgb(), upColour.rgb());
        // Another bit leaves it off again.
        postVariableWrite(bitIcon.writeAddr, uint16_t(1u << 11));
        runPasses(2, 25);
        QCOMPARE(QColor(screenLayer.pixel(bitIconDrawn.center())).rgb(), offColour.rgb());

        // A new text of the same length: the symbol the editor draws for it.
        const QString next = "ROAD-QR-0002";
        QVERIFY(writeEngineVariable(qrcode.writeAddr, next, VarString, TextUtf8).written);
        runPasses(2, 25);
        keepPicture(screenLayer, "engine-qrcode-next");
        const QString shown = screenDifferences(screenLayer, editorPageWithText(next), selectionFrames());
        QVERIFY2(shown.isEmpty(), qPrintable("next: " + shown));
    }
};

QTEST_MAIN(TestRoadQrcode)
#include "tst_road_qrcode.moc"
