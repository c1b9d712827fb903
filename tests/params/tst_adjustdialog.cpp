// The widget adjustment dialog over the kinds' adjustment rows: the general
// forms on the stand-in kind (rectangle, pivot, anchored number, linked page,
// typed text, slide button, composite), the slider's two rows, the typed
// values, the drag, the ways out and the form.
#include "foundation/common/hextext.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/kindfixture.h"
#include "support/testkind.h"
#include "ui_dialog.h"
#include "widgets/touch-sliders/slider.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Not const: the picture functions below read these sizes when the dialog asks for a picture, so a
// test sets them before its request. init() puts back 400 x 300 and 40 x 16.
QSize widgetPictureSize(400, 300);
QSize numberPictureSize(40, 16);

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}
QImage widgetPicture(const TestKindRecord &, const QString &)
{
    return filled(widgetPictureSize, Qt::white);
}
QImage numberPicture(const TestKindRecord &, const QString &)
{
    return filled(numberPictureSize, Qt::red);
}

// The stand-in's parts: X and Y the item's place, the caption its alignment,
// page or picture, W a radius or a font height, writeAddr a font id.
using R = TestKindRecord;
const AdjustHandBack standInHandBack[] = {signedRow<testKindKit, &R::X>(0), unsignedRow<testKindKit, &R::writeAddr>(5)};
// Each row answers one value of adjustmentMode, here 1 to 7. The picture functions are template
// arguments, which is why they are plain functions that read globals rather than lambdas holding a
// size.
const AdjustmentRow standInRows[] = {
    adjustPivot<testKindKit, &R::X, &R::Y, widgetPicture>().inMode(1).quiet(),
    adjustNumber<testKindKit, &R::X, &R::Y, &R::caption, widgetPicture, numberPicture>().inMode(2).quiet(),
    adjustRectangle<testKindKit, &R::X, &R::Y, &R::W, &R::H, widgetPicture>().inMode(3).handsBack(standInHandBack),
    adjustPagePosition<testKindKit, &R::X, &R::Y, &R::caption>().inMode(4),
    adjustTypedText<testKindKit, &R::X, &R::Y, &R::caption, &R::writeAddr, &R::W>().inMode(5),
    adjustSlideButton<testKindKit, &R::W, &R::caption, widgetPicture>().inMode(6),
    adjustIconPicture<testKindKit, &R::X, &R::Y, &R::caption, widgetPicture>().inMode(7),
};

// Counts on from Pivot = 1 up to IconPicture = 7. The numbers must agree with the inMode() calls
// above, since nothing ties the two lists together at compile time.
enum Mode { Pivot = 1, Number, Rectangle, PagePosition, TypedText, SlideButton, IconPicture };

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row,
// so each case gets a new dialog, kind and fixture. The settings the dialog reads are globals, so
// whatever a test changes there has to be put back by one of those two.
class TestAdjustDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    std::unique_ptr<TestKind> standIn;
    std::unique_ptr<Dialog> dialog;

    Ui::Dialog &form() { return *dialog->ui; }
    QLabel *overlay() { return dialog->overlay(); }
    QLabel *picture() { return form().label_Img; }

    // A request of the stand-in in a mode, its editing record set first.
    void request(int mode, const TestKindRecord &record)
    {
        // The request line is only part of the input: the edit record and the mode are globals and
        // have to be in place before the call. OK later writes its result into this same record,
        // where the tests read it.
        testKindEditRecord = record;
        adjustmentMode = mode;
        dialog->Update_from_MainWindow(TestKind::lineOf(record));
    }
    // The object name belongs to the "needle" kind that init() creates. Values are narrowed to the
    // record's 16 bits; writeAddr keeps its default, so a test that needs a font id sets it
    // afterwards.
    static TestKindRecord record(int x, int y, int w = 0, int h = 0, const QString &caption = QString())
    {
        TestKindRecord r;
        r.objectName = "needle_0";
        r.X = int16_t(x);
        r.Y = int16_t(y);
        r.W = int16_t(w);
        r.H = int16_t(h);
        r.caption = caption;
        return r;
    }
    void type(QLineEdit *edit, const QString &text)
    {
        // setText() does not emit editingFinished, so the signal is sent by hand to stand for
        // Enter or leaving the field.
        edit->setText(text);
        emit edit->editingFinished();
    }
    QString text(QLineEdit *edit) const { return edit->text(); }

    // A mouse event at a point of the picture, as the dialog receives it.
    void mouse(QEvent::Type type, const QPoint &onPicture, Qt::MouseButton button = Qt::LeftButton)
    {
        // The event goes straight to the dialog, so the point has to be in dialog coordinates.
        // Mapping from the picture lets the tests give picture pixels whatever the margins or
        // scroll position.
        const QPoint at = picture()->mapTo(dialog.get(), onPicture);
        // Follows Qt's convention: a release no longer lists its button as held, and a move has no
        // button of its own but still reports the held one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, dialog->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
    }
    // The whole distance comes in one move, so limits are tested with a single large jump and not
    // with many small steps.
    void drag(const QPoint &from, const QPoint &to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }

private slots:
    // The globals are filled before the dialog is built and shown. Waiting for the window to be
    // exposed means geometry and focus are settled before a test maps mouse points or sets focus.
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        standIn = std::make_unique<TestKind>("needle");
        TestKind::setAdjustments(standInRows);
        // The two styles differ so that a test can tell from the overlay's style sheet whether it
        // is still selected.
        normalWidgetStyle = QStringLiteral("background-color: rgba(255, 255, 160, 96);");
        selectedWidgetStyle = QStringLiteral("background-color: rgba(255, 180, 0, 128);");
        widgetPictureSize = QSize(400, 300);
        numberPictureSize = QSize(40, 16);
        // With no page image the picture takes the widget picture's size, 400 x 300 at zoom 1.
        // Tests that need a page under the widget set their own image before the request.
        adjustmentImage = QImage();
        // The size of a design page; the linked page tests expect their 200 x 100 from here.
        designWidth = 200;
        designHeight = 100;
        pageList.clear();
        dialog = std::make_unique<Dialog>();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup()
    {
        // The dialog goes first, while the kind and the fixture it may use still exist.
        dialog.reset();
        standIn.reset();
        fixture.reset();
        pageList.clear();
        // Put back here and not in the tests, because a failing QCOMPARE returns from the test at
        // once and would leave its zoom to the next one.
        zoomFactor = 1.0f;
    }

    // --- Form ---

    void formKeepsItsSizeTitleAndFocusOrder()
    {
        QCOMPARE(dialog->windowTitle(), QString("Widget adjustment"));
        QCOMPARE(dialog->minimumSize(), QSize(1050, 644));
        QCOMPARE(dialog->maximumSize(), QSize(1050, 650));
        QCOMPARE(form().scrollArea->widget(), picture());
        QCOMPARE(overlay()->objectName(), QString("Touch"));
        QCOMPARE(overlay()->parentWidget(), picture());
        QStringList order;
        QWidget *w = form().lineEdit_X;
        // Steps through the window's focus chain, passing over anything that is not a line edit.
        // The loop's own step moves off the edit just noted, so none is counted twice. Note that H
        // comes before W.
        for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
            while (!qobject_cast<QLineEdit *>(w)) w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order, (QStringList{"lineEdit_X", "lineEdit_Y", "lineEdit_H", "lineEdit_W", "lineEdit_CenX",
                                     "lineEdit_CenY"}));
        // Only the button texts change with the language; the centre label and the window title
        // are checked to stay as they are.
        dialog->setChineseTexts();
        QCOMPARE(form().pushButton->text(), QString::fromUtf8("确定"));
        QCOMPARE(form().pushButton_Cancel->text(), QString::fromUtf8("取消"));
        QCOMPARE(form().label_5->text(), QString("Cen-X: "));
        QCOMPARE(dialog->windowTitle(), QString("Widget adjustment"));
        dialog->setEnglishTexts();
        QCOMPARE(form().pushButton->text(), QString("OK"));
    }

    // --- Typed values ---

    void typedCentreTakesTheLargerHalf()
    {
        // An odd width shows the rounding: half of 31 is taken as 16, so the centre is 100 + 16 =
        // 116. Typing 116 must give 100 again; with 15 as the half it would give 101 and the
        // widget would creep. Typing 120 gives 120 - 16 = 104.
        request(Rectangle, record(100, 10, 31, 20));
        QCOMPARE(text(form().lineEdit_CenX), QString("116"));
        type(form().lineEdit_CenX, "116");
        QCOMPARE(int(dialog->itemX), 100);
        type(form().lineEdit_CenX, "120");
        QCOMPARE(int(dialog->itemX), 104);
        QCOMPARE(text(form().lineEdit_X), QString("104"));
        // Only X follows a typed centre.
        QCOMPARE(text(form().lineEdit_CenX), QString("120"));
        // Signs and other characters are skipped.
        type(form().lineEdit_Y, "-5px");
        QCOMPARE(int(dialog->itemY), 5);
    }

    void typedPlaceStaysInsideThePicture()
    {
        // The limit applies to the overlay and not to the value. In a picture 1000 wide an overlay
        // of 50 can start at 950 at most, while itemX keeps the typed 990. A width of 1200 is
        // shown as 1000 starting at 0, while itemW stays 1200.
        widgetPictureSize = QSize(1000, 300);
        request(Rectangle, record(0, 0, 50, 20));
        type(form().lineEdit_X, "990");
        QCOMPARE(overlay()->x(), 950);
        QCOMPARE(int(dialog->itemX), 990);
        QCOMPARE(text(form().lineEdit_X), QString("990"));
        type(form().lineEdit_W, "1200");
        QCOMPARE(overlay()->geometry(), QRect(0, 0, 1000, 20));
        QCOMPARE(int(dialog->itemW), 1200);
    }

    // --- Drag ---

    void pressNearTheCornerResizes_data()
    {
        // The overlay's right and bottom edges are at 160 and 90. A press at (151, 81) is 9 px
        // from both and resizes: the move of (40, 20) turns 60 x 40 into 100 x 60.
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRect>("overlay");
        // The overlay stands at (100, 50), 60 x 40.
        QTest::newRow("grip 9 px") << QPoint(151, 81) << QPoint(191, 101) << QRect(100, 50, 100, 60);
        // At x = 150 the press is 10 px from the right edge, just outside the grip, so the same
        // overlay moves by (10, 10) and keeps its size.
        QTest::newRow("10 px from the right moves") << QPoint(150, 81) << QPoint(160, 91) << QRect(110, 60, 60, 40);
        // The move of (-155, -85) would make both sides negative; each stops at 20 and the top
        // left corner stays put.
        QTest::newRow("never below 20 x 20") << QPoint(155, 85) << QPoint(0, 0) << QRect(100, 50, 20, 20);
        // The corner stops at the picture's 400 x 300, which leaves 400 - 100 = 300 and 300 - 50 =
        // 250.
        QTest::newRow("resize stops at the edges") << QPoint(155, 85) << QPoint(900, 900) << QRect(100, 50, 300, 250);
        QTest::newRow("move stops at left and top") << QPoint(110, 60) << QPoint(-50, -50) << QRect(0, 0, 60, 40);
        // The far limit is the picture less the overlay: 400 - 60 = 340 and 300 - 40 = 260.
        QTest::newRow("move stops at right and bottom")
            << QPoint(110, 60) << QPoint(1000, 1000) << QRect(340, 260, 60, 40);
    }
    void pressNearTheCornerResizes()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        // The fetched local hides the method of the same name, hence this->overlay() below.
        QFETCH(QRect, overlay);
        request(Rectangle, record(100, 50, 60, 40));
        drag(press, release);
        QCOMPARE(this->overlay()->geometry(), overlay);
        // At zoom 1 the item's values and the overlay's geometry are the same numbers, so one
        // rectangle checks both.
        QCOMPARE(QRect(dialog->itemX, dialog->itemY, dialog->itemW, dialog->itemH), overlay);
        QCOMPARE(text(form().lineEdit_W), QString::number(overlay.width()));
    }

    void dragAtZoomKeepsDesignPixels()
    {
        // Has to be set before the request, which scales the picture and the overlay by it.
        zoomFactor = 0.5f;
        request(Rectangle, record(100, 50, 60, 40));
        QCOMPARE(picture()->size(), QSize(200, 150));
        QCOMPARE(overlay()->geometry(), QRect(50, 25, 30, 20));
        // The press is 25 and 15 px from the corner, so it moves. A drag of (50, 25) on screen is
        // (100, 50) in design pixels at zoom 0.5, which takes the item from (100, 50) to (200,
        // 100). The width stays 60, not the 30 shown.
        drag(QPoint(55, 30), QPoint(105, 55));
        QCOMPARE(overlay()->pos(), QPoint(100, 50));
        QCOMPARE(int(dialog->itemX), 200);
        QCOMPARE(int(dialog->itemY), 100);
        QCOMPARE(int(dialog->itemW), 60);
    }

    void rightButtonLetsGo()
    {
        request(Rectangle, record(100, 50, 60, 40));
        mouse(QEvent::MouseButtonPress, QPoint(110, 60));
        // A right press in the middle of a left drag ends it. The move that follows still reports
        // the left button as held, so the overlay staying put shows that the dialog itself has
        // dropped the drag.
        mouse(QEvent::MouseButtonPress, QPoint(110, 60), Qt::RightButton);
        mouse(QEvent::MouseMove, QPoint(200, 200));
        QCOMPARE(overlay()->pos(), QPoint(100, 50));
        QCOMPARE(overlay()->styleSheet(), normalWidgetStyle);
    }

    // --- Ways out ---

    void everyWayOutAnswersOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("answersRequest");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("frame") << "frame" << false;
    }
    void everyWayOutAnswersOnce()
    {
        QFETCH(QString, way);
        QFETCH(bool, answersRequest);
        // Both spies are attached before the request, so an answer sent too early would be counted
        // as well.
        QSignalSpy answers(dialog.get(), &Dialog::Update_to_MainWindow);
        QSignalSpy masks(dialog.get(), &Dialog::Background_mask_Close_Signal);
        const TestKindRecord r = record(10, 20, 30, 40);
        request(Rectangle, r);
        if (way == "ok") form().pushButton->click();
        if (way == "cancel") form().pushButton_Cancel->click();
        if (way == "escape") QTest::keyClick(dialog.get(), Qt::Key_Escape);
        if (way == "frame") dialog->close();
        // A second close (OK's own, or the frame's after Escape) answers nothing.
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(answers.count(), 1);
        QCOMPARE(masks.count(), 1);
        // The listener is answered on each way out, but only OK sends the request's line; the
        // others send an empty text.
        QCOMPARE(answers.at(0).at(0).toString(), answersRequest ? TestKind::lineOf(r) : QString());
        // Shown again, it answers again.
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(answers.count(), 2);
    }

    void okWritesTheRectangleInto16Bits()
    {
        request(Rectangle, record(10, 20, 30, 40));
        // The press is well away from the corner, so this moves the item by (10, 5), from (10, 20)
        // to (20, 25).
        drag(QPoint(15, 25), QPoint(25, 30));
        type(form().lineEdit_H, "70000");
        form().pushButton->click();
        QCOMPARE(testKindEditRecord.X, int16_t(20));
        QCOMPARE(testKindEditRecord.Y, int16_t(25));
        QCOMPARE(testKindEditRecord.W, int16_t(30));
        // The typed height keeps its low 16 bits: 70000 - 65536 = 4464.
        QCOMPARE(testKindEditRecord.H, int16_t(70000 - 65536));
    }

    void okTakesTheFieldBeingEdited()
    {
        request(Rectangle, record(10, 20, 30, 40));
        form().lineEdit_X->setFocus();
        // Neither setText() nor click() emits editingFinished, and click() does not move the
        // focus. The 77 therefore has to be picked up by the handling of OK itself.
        form().lineEdit_X->setText("77");
        form().pushButton->click();
        QCOMPARE(testKindEditRecord.X, int16_t(77));
    }

    void requestOfNoRowOnlyShowsTheValues()
    {
        request(Rectangle, record(10, 20, 30, 40));
        const QSize shown = picture()->size();
        adjustmentMode = 9;
        QSignalSpy answers(dialog.get(), &Dialog::Update_to_MainWindow);
        dialog->Update_from_MainWindow(TestKind::lineOf(record(1, 2, 3, 4)));
        QCOMPARE(picture()->size(), shown);
        QCOMPARE(text(form().lineEdit_X), QString("10"));
        // OK then writes nothing.
        form().pushButton->click();
        QCOMPARE(testKindEditRecord.X, int16_t(10));
        // OK still sends its one answer although there is no row to write through.
        QCOMPARE(answers.count(), 1);
    }

    // --- The forms ---

    void pivotStaysInDesignPixels_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("left");
        // The crosshair is 51 wide and its larger half is 26, so a pivot at 120 puts the left edge
        // at 120 - 26 = 94.
        QTest::newRow("zoom 1") << 0 << 94;
        // The left edge is scaled and cut to a whole pixel: 94 * 1.4 = 131.6 gives 131, and in the
        // next row 94 * 0.6 = 56.4 gives 56.
        QTest::newRow("zoom 1.4") << 2 << 131;
        QTest::newRow("zoom 0.6") << -2 << 56;
    }
    void pivotStaysInDesignPixels()
    {
        QFETCH(int, steps);
        QFETCH(int, left);
        zoomFactor = zoomAfterSteps(steps);
        adjustmentImage = filled(QSize(300, 200), Qt::blue);
        request(Pivot, record(120, 60));
        QCOMPARE(overlay()->x(), left);
        QVERIFY(form().lineEdit_CenX->isEnabled());
        QCOMPARE(text(form().lineEdit_CenX), QString("120"));
        QCOMPARE(text(form().lineEdit_CenY), QString("60"));
        QCOMPARE(int(dialog->itemW), 51);
        form().pushButton->click();
        // The pivot must come back exactly at each zoom. Working back from the screen would lose a
        // pixel: 131 / 1.4 is 93.57, cut to 93, and 93 + 26 = 119.
        QCOMPARE(testKindEditRecord.X, int16_t(120));
        QCOMPARE(testKindEditRecord.Y, int16_t(60));
    }

    void pivotCrosshairIsDashedRed()
    {
        adjustmentImage = filled(QSize(300, 200), Qt::blue);
        request(Pivot, record(120, 60));
        const QImage cross = overlay()->pixmap(Qt::ReturnByValue).toImage();
        // An odd size gives the cross a true middle: row 25 has 25 rows on either side.
        QCOMPARE(cross.size(), QSize(51, 51));
        // A bound and not an exact 255, which leaves room for rounding when a half transparent
        // colour is converted.
        QVERIFY(cross.pixelColor(0, 25).red() >= 254);
        QCOMPARE(cross.pixelColor(0, 25).alpha(), 128);
        // Dashes of 3 on, 4 off.
        QCOMPARE(qAlpha(cross.pixel(4, 25)), 0);
        // The corner is on neither line of the cross, so it stays fully transparent.
        QCOMPARE(qAlpha(cross.pixel(0, 0)), 0);
        // Only the pivot enables the centre fields.
        request(Rectangle, record(1, 1, 5, 5));
        QVERIFY(!form().lineEdit_CenX->isEnabled());
    }

    void compositeDrawsTheWidgetOnThePage()
    {
        // Smaller than the page, so that one sample point falls on the widget and the other on
        // bare page. The result keeps the page's 300 x 200.
        widgetPictureSize = QSize(100, 50);
        adjustmentImage = filled(QSize(300, 200), Qt::blue);
        request(Pivot, record(120, 60));
        const QImage shown = picture()->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(300, 200));
        QCOMPARE(QColor(shown.pixel(50, 25)), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(150, 150)), QColor(Qt::blue));
    }

    void numberIsAnchoredByItsAlignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("itemX");
        QTest::addColumn<int>("overlayX");
        // The record holds the anchor, 300, while itemX holds the left edge of the 40 px number:
        // 300 - 40 = 260 for Right, 300 - 20 = 280 for Middle and 300 itself for Left.
        QTest::newRow("Right") << "Right" << 260 << 260;
        QTest::newRow("Middle") << "Middle" << 280 << 280;
        QTest::newRow("Left") << "Left" << 300 << 300;
    }
    void numberIsAnchoredByItsAlignment()
    {
        QFETCH(QString, alignment);
        QFETCH(int, itemX);
        QFETCH(int, overlayX);
        // A page 500 wide leaves room for the number at 300 to 340 in all three cases, so no edge
        // limit disturbs the positions.
        adjustmentImage = filled(QSize(500, 200), Qt::blue);
        request(Number, record(300, 30, 0, 0, alignment));
        QCOMPARE(text(form().lineEdit_X), QString("300"));
        QCOMPARE(int(dialog->itemX), itemX);
        QCOMPARE(overlay()->x(), overlayX);
        QCOMPARE(overlay()->size(), QSize(40, 16));
        // Typing the anchor shown compares with the left edge and keeps it.
        type(form().lineEdit_X, "300");
        QCOMPARE(int(dialog->itemX), itemX);
        form().pushButton->click();
        // OK turns the left edge back into the anchor, for example 260 + 40 = 300 for Right.
        QCOMPARE(testKindEditRecord.X, int16_t(300));
        QCOMPARE(testKindEditRecord.Y, int16_t(30));
    }

    void linkedPageOpensOverTheAdjustmentImage()
    {
        // The caption picks the page by name. The two pages differ in colour, so the green sampled
        // below shows that the second one was drawn and not simply the first.
        pageList << "Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"
                 << "Page0001:RGBColor(0,255,0);;RGBColor(0,255,0);";
        adjustmentImage = filled(QSize(300, 200), Qt::blue);
        // A marker text: the request must leave the picture's style sheet alone.
        picture()->setStyleSheet("kept");
        request(PagePosition, record(30, 40, 0, 0, "Page0001"));
        QCOMPARE(picture()->pixmap(Qt::ReturnByValue).toImage().size(), QSize(300, 200));
        QCOMPARE(picture()->styleSheet(), QString("kept"));
        QCOMPARE(overlay()->geometry(), QRect(30, 40, 200, 100));
        QCOMPARE(QColor(overlay()->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5)), QColor(0, 255, 0));
        form().pushButton->click();
        QCOMPARE(testKindEditRecord.X, int16_t(30));
    }

    // A page field naming no page: this widget's own values on a black page.
    void linkedPageOfNoPageTakesTheRequestsValues()
    {
        pageList << "Page0000:RGBColor(0,0,255);;RGBColor(0,0,255);";
        adjustmentImage = filled(QSize(300, 200), Qt::blue);
        // A request that does find its page comes first, so that position (30, 40) and the blue
        // page would show up below if the second request left anything behind.
        request(PagePosition, record(30, 40, 0, 0, "Page0000"));
        request(PagePosition, record(7, 8, 0, 0, "Page0009"));
        QCOMPARE(overlay()->geometry(), QRect(7, 8, 200, 100));
        QCOMPARE(QColor(overlay()->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5)), QColor(Qt::black));
        form().pushButton->click();
        QCOMPARE(testKindEditRecord.X, int16_t(7));
        QCOMPARE(testKindEditRecord.Y, int16_t(8));
    }

    void typedTextIsAsHighAsItsFont_data()
    {
        QTest::addColumn<int>("fontId");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("height");
        // The file's 24 wins over the record's 18. Id 6 has no file, so the record's 18 counts,
        // and with 0 there the height falls back to 16.
        QTest::newRow("font file") << 5 << 18 << 24;
        QTest::newRow("no file: the record's height") << 6 << 18 << 18;
        QTest::newRow("neither") << 6 << 0 << 16;
    }
    void typedTextIsAsHighAsItsFont()
    {
        QFETCH(int, fontId);
        QFETCH(int, fontHeight);
        QFETCH(int, height);
        // Written for all three rows; only id 5 matches the file's leading number.
        fixture->writeFont("05_Font24.bin", solidAsciiFont(12, 24));
        pageList << "Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"
                 << "Page0001:RGBColor(0,0,255);;RGBColor(0,0,255);";
        TestKindRecord r = record(10, 12, fontHeight, 0, "Page0001");
        r.writeAddr = uint16_t(fontId);
        request(TypedText, r);
        // The linked page in the picture, at the zoom.
        QCOMPARE(picture()->size(), QSize(200, 100));
        QCOMPARE(QColor(picture()->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5)), QColor(0, 0, 255));
        QCOMPARE(overlay()->geometry(), QRect(10, 12, 80, height));
        // Unlike the linked page form, the overlay carries no picture here, only its frame over
        // the page.
        QVERIFY(overlay()->pixmap(Qt::ReturnByValue).isNull());
    }

    void slideButtonSitsAboveTheCentre()
    {
        widgetPictureSize = QSize(200, 200);
        fixture->writePicture("0004_knob.png", 20, 20);
        // The picture's centre is (100, 100) and the radius 50, so the button's centre is at (100,
        // 50). Less half of its 20 x 20 that gives (90, 40).
        request(SlideButton, record(0, 0, 50, 0, "0004_knob.png"));
        QCOMPARE(overlay()->geometry(), QRect(90, 40, 20, 20));
        QCOMPARE(int(dialog->itemX), 90);
        drag(QPoint(95, 45), QPoint(65, 75));
        form().pushButton->click();
        // The centre moved from (100, 50) to (70, 80): 36 from the picture's centre.
        QCOMPARE(testKindEditRecord.W, int16_t(36));
    }

    void iconPictureOfAMissingFileIsThePlaceholder()
    {
        // No picture of this name is written to the fixture, so the 20 x 20 can only come from the
        // fallback.
        request(IconPicture, record(10, 10, 0, 0, "0009_none.png"));
        QCOMPARE(overlay()->size(), QSize(20, 20));
        QCOMPARE(int(dialog->itemW), 20);
    }

    // --- The slider's rows ---

    // The values go back into the table as the record's fields hold them.
    void handBackTexts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("text");
        // The same 16 bits read two ways: 0xFFF0 is 65520 unsigned and 65520 - 65536 = -16 signed.
        // 0x7FFF is the largest value on which both readings agree.
        QTest::newRow("signed") << 0xFFF0 << true << "-16";
        QTest::newRow("unsigned") << 0xFFF0 << false << "65520";
        QTest::newRow("signed positive") << 0x7FFF << true << "32767";
    }
    void handBackTexts()
    {
        QFETCH(int, stored);
        QFETCH(bool, isSigned);
        testKindEditRecord.writeAddr = uint16_t(stored);
        // Both rows read the same unsigned field, so the sign in the text comes from the kind of
        // row and not from the field's type.
        const AdjustHandBack row =
            isSigned ? signedRow<testKindKit, &R::writeAddr>(5) : unsignedRow<testKindKit, &R::writeAddr>(5);
        QTEST(handBackText(row), "text");
    }

    void sliderTouchAreaAndBar()
    {
        standIn.reset();
        // The background colour is the one sampled at the end of the test, and it differs from the
        // white bar.
        fixture->writePicture("0002_bg.png", 300, 60, 0xFF203040);
        fixture->writePicture("0003_bar.png", 180, 12, 0xFFFFFFFF);
        SliderRecord r;
        r.objectName = "slider_0";
        r.W = 200;
        r.H = 40;
        r.touch_X = 5;
        r.touch_Y = 6;
        r.touch_W = 190;
        r.touch_H = 30;
        r.bar_X = 10;
        r.bar_Y = 20;
        r.background = "0002_bg.png";
        r.barIcon = "0003_bar.png";
        sliderEditRecord = r;
        // No mode is set here: the two slider requests differ in the word after the colon, which
        // picks the touch area or the bar.
        dialog->Update_from_MainWindow("slider_0:touch");
        QCOMPARE(picture()->size(), QSize(300, 60));
        QCOMPARE(overlay()->geometry(), QRect(5, 6, 190, 30));
        QVERIFY(overlay()->pixmap(Qt::ReturnByValue).isNull());
        // The touch area ends at (195, 36), so the press is 5 and 6 px from its corner and resizes
        // by (10, 10), to 200 x 40. Its X must not change.
        drag(QPoint(190, 30), QPoint(200, 40));
        form().pushButton->click();
        QCOMPARE(int(sliderEditRecord.touch_W), 200);
        QCOMPARE(int(sliderEditRecord.touch_H), 40);
        QCOMPARE(int(sliderEditRecord.touch_X), 5);

        dialog->Update_from_MainWindow("slider_0:sIcon");
        // The position comes from the record's bar fields, the size from the 180 x 12 bar picture.
        // The point (50, 25) sampled last lies inside this rectangle, so a bar drawn into the
        // background would show there.
        QCOMPARE(overlay()->geometry(), QRect(10, 20, 180, 12));
        QCOMPARE(QColor(overlay()->pixmap(Qt::ReturnByValue).toImage().pixel(1, 1)), QColor(Qt::white));
        // The bar picture is not part of the picture under it.
        QCOMPARE(QColor(picture()->pixmap(Qt::ReturnByValue).toImage().pixel(50, 25)), QColor(0x20, 0x30, 0x40));
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAdjustDialog)
#include "tst_adjustdialog.moc"
