// The parameter dialogs from the main window: a slider's touch area placed
// with the mouse from its rows, the answers that do not fit the current
// widget, the control-mode items of an encoder handed back into their rows,
// Help > WriteAddr with the paste it steers, and Help > About.
#include "catalog/propertylabels.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/dialoglist.h"
#include "params/dialogwdgvar.h"
#include "params/paramstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "resources/dialogabout.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "ui_dialog.h"
#include "ui_dialogabout.h"
#include "ui_dialogwdgvar.h"
#include "widgets/kindkit.h"
#include "widgets/touch-sliders/encoder.h"
#include "widgets/touch-sliders/slider.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

// First entry of pageLines in these tests: showWidgets() and pasteFollowsTheDialog() put it ahead
// of the widget lines, so the widgets start at index 1.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Encodes the picture in memory, so no image files have to ship with the test. The buffer writes
// through to bytes and must be open before save() is called.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The touch area (5, 6) and the bar (11, 22) have different corners on purpose, so a value written
// into the wrong pair of rows shows up. The area ends at 5 + 190 = 195 and 6 + 30 = 36, inside the
// 300 x 60 widget, which leaves room to drag it larger.
SliderRecord sliderRecord(int slot)
{
    SliderRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = "slider_" + QString::number(slot);
    r.X = 10;
    r.Y = 20;
    r.W = 300;
    r.H = 60;
    r.writeAddr = 0x0010;
    r.touch_X = 5;
    r.touch_Y = 6;
    r.touch_W = 190;
    r.touch_H = 30;
    r.bar_X = 11;
    r.bar_Y = 22;
    r.background = "0002_bg.png";
    return r;
}

// --- A stand-in encoder: its rows 6 to 21 are its control-mode items ---

struct EncoderStandInRecord : WidgetCommon {
    uint16_t writeAddr = 0xFFFF;
    QString title;
    // Sixteen separate members instead of an array: item<M>() takes a pointer to member as its
    // template argument, and such a pointer cannot name a single array element.
    QString i0, i1, i2, i3, i4, i5, i6, i7, i8, i9, i10, i11, i12, i13, i14, i15;
};

constexpr int standInCapacity = 4;
// QPointer turns null by itself when a label is destroyed, so the table keeps no dangling pointers
// after the canvas is cleared.
QPointer<QLabel> standInWidgets[standInCapacity];
uint8_t standInSelected[standInCapacity];
EncoderStandInRecord standInEditRecord;
// Declared ahead of its definition to break a circle: the row stores the address of these
// functions, the functions are built from the kit, and the kit needs the row.
extern const KindFunctions standInFunctions;

WidgetKind standInRow = WidgetKind("encoder", "Encoder")
                            .slotTable(standInCapacity, standInWidgets, standInSelected)
                            .labelTables(&encoderPropertyLabels)
                            .roles(&standInFunctions);

// Ties one member to one table row. Callers must pass row 6 + k for item k, since the list
// dialog's answers name the item by k: i3 belongs in row 9, i15 in row 21.
template <auto M>
FieldSpec item(int row)
{
    return field<M>(LineForm::HexText, FieldEnd::CommaOrSemicolon)
        .row(row, "item", Shown::DecodedText)
        .opensControlModeList();
}

using E = EncoderStandInRecord;
// The row numbers are the ones doubleClick() and paraCell() use, so moving a row here means
// changing the tests as well. lock has no row: it is part of the line but does not appear in the
// table.
const FieldSpec standInFields[] = {
    field<&E::X>(LineForm::Decimal).row(0, "X"),
    field<&E::Y>(LineForm::Decimal).row(1, "Y"),
    field<&E::W>(LineForm::Decimal).row(2, "W"),
    field<&E::H>(LineForm::Decimal).row(3, "H"),
    field<&E::writeAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(4, "writeAddr"),
    field<&E::title>(LineForm::HexText, FieldEnd::CommaOrSemicolon).row(5, "name", Shown::DecodedText),
    item<&E::i0>(6),
    item<&E::i1>(7),
    item<&E::i2>(8),
    item<&E::i3>(9),
    item<&E::i4>(10),
    item<&E::i5>(11),
    item<&E::i6>(12),
    item<&E::i7>(13),
    item<&E::i8>(14),
    item<&E::i9>(15),
    item<&E::i10>(16),
    item<&E::i11>(17),
    item<&E::i12>(18),
    item<&E::i13>(19),
    item<&E::i14>(20),
    item<&E::i15>(21),
    field<&E::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
const KindKit<EncoderStandInRecord> standInKit(standInRow, standInEditRecord, standInFields,
                                               KindHooks<EncoderStandInRecord>());
const KindFunctions standInFunctions = KindRoles<standInKit>().functions();

// Fills only item 3, which is row 9. The other fifteen items stay empty, so a write to a wrong
// item is easy to tell, and a null item3 gives an encoder with no items set.
QString encoderLine(int slot, const QString &item3)
{
    EncoderStandInRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = "encoder_" + QString::number(slot);
    r.X = r.Y = 4;
    r.W = r.H = 30;
    r.i3 = item3;
    return standInKit.toCfgLine(r);
}

// An item is itself a comma-separated list, here of six parts. itemOpensTheList() checks that it
// comes back whole from the page line, although commas also separate the fields there.
const QString mode3Item = "3,0x0020,0,10,1,Disable";

// --- A stand-in keypad: its keyboard over a named page, its typed text, and
// a pivot over the page under it ---

struct KeypadStandInRecord : WidgetCommon {
    QString backgroundPage, pageID;
    uint16_t kpad_X = 0, kpad_Y = 0, input_X = 0, input_Y = 0, pivot_X = 0, pivot_Y = 0, fontID = 0;
};

QPointer<QLabel> keypadWidgets[standInCapacity];
uint8_t keypadSelected[standInCapacity];
KeypadStandInRecord keypadEditRecord;
extern const KindFunctions keypadFunctions;
// Declared early for the same reason as the functions: the table refers to keypadKit, which is
// built from the row that points here. The bound of 3 must match the definition further down.
extern const AdjustmentRow keypadAdjustments[3];

WidgetKind keypadRow = WidgetKind("keypad", "Keypad")
                           .slotTable(standInCapacity, keypadWidgets, keypadSelected)
                           .labelTables(&keypadPropertyLabels)
                           .roles(&keypadFunctions)
                           .adjustments(keypadAdjustments);

using K = KeypadStandInRecord;
// The first argument of opensAdjustment() must equal the inMode() number of the matching entry in
// keypadAdjustments. The X and the Y row of a pair both open the same placement, so either can be
// double-clicked. The input rows name no background, which is why mode 2 leaves adjustmentImage as
// it was.
const FieldSpec keypadFields[] = {
    field<&K::X>(LineForm::Decimal).row(0, "X"),
    field<&K::Y>(LineForm::Decimal).row(1, "Y"),
    field<&K::W>(LineForm::Decimal).row(2, "W"),
    field<&K::H>(LineForm::Decimal).row(3, "H"),
    field<&K::backgroundPage>(LineForm::Text).row(4, "backgroundPage"),
    field<&K::pageID>(LineForm::Text).row(5, "pageID"),
    field<&K::kpad_X>(LineForm::Decimal)
        .row(6, "kpad_X")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::kpad_Y>(LineForm::Decimal)
        .row(7, "kpad_Y")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&K::input_X>(LineForm::Decimal).row(8, "input_X").opensAdjustment(2),
    field<&K::input_Y>(LineForm::Decimal).row(9, "input_Y").opensAdjustment(2),
    field<&K::pivot_X>(LineForm::Decimal).row(10, "X").opensAdjustment(3, AdjustBackground::UnderWidget),
    field<&K::pivot_Y>(LineForm::Decimal).row(11, "Y").opensAdjustment(3, AdjustBackground::UnderWidget),
    field<&K::fontID>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(12, "fontID"),
    field<&K::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
const KindKit<KeypadStandInRecord> keypadKit(keypadRow, keypadEditRecord, keypadFields,
                                             KindHooks<KeypadStandInRecord>());
const KindFunctions keypadFunctions = KindRoles<keypadKit>().functions();

// Plain green in the widget's own size, 60 x 40 for keypadLine(). Green is not the colour of any
// test page, so a green pixel proves that this picture was drawn and not just the page behind it.
QImage keypadPicture(const KeypadStandInRecord &r, const QString &)
{
    QImage image(r.W, r.H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    return image;
}
// The row passed to unsignedRow() repeats the .row() number of the same member in keypadFields.
// The two must stay in step, or a placement would be written beside the cell it was opened from.
const AdjustHandBack keypadPlaceRows[] = {unsignedRow<keypadKit, &K::kpad_X>(6), unsignedRow<keypadKit, &K::kpad_Y>(7)};
const AdjustHandBack keypadInputRows[] = {unsignedRow<keypadKit, &K::input_X>(8),
                                          unsignedRow<keypadKit, &K::input_Y>(9)};
const AdjustHandBack keypadPivotRows[] = {unsignedRow<keypadKit, &K::pivot_X>(10),
                                          unsignedRow<keypadKit, &K::pivot_Y>(11)};
// Modes 1 and 2 both read pageID, the keyboard's own page: mode 1 moves that page over a
// background, mode 2 moves a text field on top of it. Mode 3 needs no page name and draws
// keypadPicture instead.
const AdjustmentRow keypadAdjustments[3] = {
    adjustPagePosition<keypadKit, &K::kpad_X, &K::kpad_Y, &K::pageID>().inMode(1).handsBack(keypadPlaceRows),
    adjustTypedText<keypadKit, &K::input_X, &K::input_Y, &K::pageID, &K::fontID>().inMode(2).handsBack(keypadInputRows),
    adjustPivot<keypadKit, &K::pivot_X, &K::pivot_Y, keypadPicture>().inMode(3).handsBack(keypadPivotRows),
};

// Only backgroundPage varies. pageID stays Page0002, the blue page of openProject(), so a test can
// tell the keyboard's page from its background by colour. The input and pivot positions and fontID
// keep their default 0.
QString keypadLine(const QString &backgroundPage)
{
    KeypadStandInRecord r;
    r.objectName = r.name = "keypad_0";
    r.X = 10;
    r.Y = 20;
    r.W = 60;
    r.H = 40;
    r.backgroundPage = backgroundPage;
    r.pageID = "Page0002";
    r.kpad_X = 7;
    r.kpad_Y = 8;
    return keypadKit.toCfgLine(r);
}

// While alive, a stand-in row stands in the registry in place of the kind's.
class StandIn {
public:
    explicit StandIn(WidgetKind &row, const char *prefix)
    {
        const WidgetKind *kind = kindByPrefix(QString::fromLatin1(prefix));
        row.canvas = kind ? kind->canvas : picturelessCanvas;
        previous = replaceKindRow(&row);
    }
    // Runs at the end of the test function, also when a failed check returns early, and so before
    // cleanup() resets the canvas with the registered row back in place.
    ~StandIn() { replaceKindRow(previous); }

private:
    const WidgetKind *previous;
};

// QColor built from a QRgb ignores alpha and counts as opaque, so the comparisons in the tests
// look at red, green and blue only.
QColor pixelOf(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

class TestParamDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // The folder and the prompts are made anew for each test and dropped in cleanup(), while the
    // window is opened once and shared by the whole run. State left in the window or in the
    // globals therefore carries over unless it is reset.
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    QTableView *view() const { return window->ui->tableView_Para; }
    Dialog &adjust() { return *window->adjustDialog; }
    DialogWdgVar &wdgVar() { return *window->wdgVarDialog; }

    // Builds a three-page project with the black Page0000 on the canvas. Page0001 is red and
    // Page0002 blue, so one pixel tells which page was drawn. pageList and pageModel must list the
    // same pages in the same order. The icon is 300 x 60, the size of the slider in
    // sliderRecord().
    void openProject()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("Icon/0002_bg.png", pngBytes(300, 60));
        window->backupFilePath = projectDir + "backup.txt";
        pageList =
            QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);", "Page0001:RGBColor(200,0,0);;RGBColor(200,0,0);",
                        "Page0002:RGBColor(0,0,200);;RGBColor(0,0,200);"};
        // clear() also drops the columns, so the column count has to be set again before rows are
        // appended.
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (const QString &number : {"0000", "0001", "0002"})
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("Page" + number)});
        designWidth = 800;
        designHeight = 480;
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        currentPageRecord.pageName = "Page0000";
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
    }
    // The lines on the canvas, the named widget current with its rows.
    void showWidgets(const QStringList &lines, const QString &current)
    {
        // The lines must be in place before restoreAllWidgets(), since the label looked up next is
        // created from them.
        pageLines = QStringList{pageLine} + lines;
        window->restoreAllWidgets();
        currentWidgetLabel = window->ui->label_Show->findChild<QLabel *>(current);
        // A failed check returns from this helper only: the rows are not shown, and the calling
        // test is marked as failed but goes on.
        QVERIFY(currentWidgetLabel);
        window->showWidgetParameters(current);
    }
    // Calls the slot directly instead of sending mouse events to the table, so the result does not
    // depend on scrolling or on the cell being visible. The current index is set first, as a real
    // double click would do. Column 1 holds the values.
    void doubleClick(int row)
    {
        view()->setCurrentIndex(paraModel->index(row, 1));
        window->on_tableView_Para_doubleClicked(paraModel->index(row, 1));
    }
    // A mouse event at a point of the adjustment dialog's picture.
    void mouse(QEvent::Type type, const QPoint &onPicture)
    {
        // The event goes to the dialog itself, not to the label, so the point on the picture has
        // to be translated into dialog coordinates.
        const QPoint at = adjust().ui->label_Img->mapTo(&adjust(), onPicture);
        // Follows Qt's rules for mouse events: a release no longer counts its own button among
        // those held, and a move reports no causing button although the left one is still down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, adjust().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&adjust(), &event);
    }
    bool panelsBusy() const
    {
        return editorBusy == 1 && !window->ui->tableView_Page->isEnabled() && !window->ui->tableView_Wdg->isEnabled()
               && !window->ui->toolBar->isEnabled() && !window->ui->menubar->isEnabled();
    }
    // Stricter than the opposite of panelsBusy(): the parameter table must be enabled again too,
    // which panelsBusy() leaves unchecked.
    bool panelsFree() const
    {
        return editorBusy == 0 && window->ui->tableView_Page->isEnabled() && window->ui->tableView_Wdg->isEnabled()
               && window->ui->toolBar->isEnabled() && window->ui->menubar->isEnabled() && view()->isEnabled();
    }
    // Reads the slider back from the page line, so the tests check what was stored and not only
    // what the rows show.
    SliderRecord sliderOnPage(int slot) { return slider_FromCfgLine(pageLineOf("slider_" + QString::number(slot))); }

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
        // Zeroed because panelsBusy() expects exactly 1 while a dialog is open, and pageModified
        // likewise so that a test can see it become 1.
        editorBusy = 0;
        pageModified = 0;
        openProject();
        // Fresh prompts for each test keep messages.size() a count of this test's message boxes
        // alone.
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test as well, when a modal dialog may still be
        // open and the panels locked. The element type is spelled out because the dialogs are of
        // different classes and a common type could not be deduced.
        for (QWidget *dialog : std::initializer_list<QWidget *>{window->adjustDialog, window->listDialog,
                                                                window->aboutDialog, window->wdgVarDialog})
            dialog->hide();
        window->setPanelBusy(false);
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // --- The widget adjustment dialog ---

    // touch_W opens the dialog over the slider's background; a drag of the
    // area's corner and OK write rows 6 to 9 and the page line, the bar's
    // rows stay.
    void sliderTouchAreaDragged()
    {
        showWidgets({slider_ToCfgLine(sliderRecord(0))}, "slider_0");
        // The spy must exist before the double click, because it records only signals emitted
        // after its construction.
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(8);
        QCOMPARE(requests.value(0).value(0).toString(), QString("slider_0:touch"));
        QVERIFY(adjust().isVisible());
        QVERIFY(adjust().isModal());
        QVERIFY(panelsBusy());
        QCOMPARE(adjust().ui->label_Img->size(), QSize(300, 60));
        QCOMPARE(adjust().overlay()->geometry(), QRect(5, 6, 190, 30));

        // The area's corner lies at (195, 36) on the picture, so the press lands just inside it.
        // The pointer then moves by 10 both ways, and the size grows by the same amount, from 190
        // x 30 to 200 x 40, while the position 5, 6 stays.
        mouse(QEvent::MouseButtonPress, QPoint(190, 30));
        mouse(QEvent::MouseMove, QPoint(200, 40));
        mouse(QEvent::MouseButtonRelease, QPoint(200, 40));
        adjust().ui->pushButton->click();

        QVERIFY(!adjust().isVisible());
        QVERIFY(panelsFree());
        QCOMPARE(paraCell(6), QString("5"));
        QCOMPARE(paraCell(7), QString("6"));
        QCOMPARE(paraCell(8), QString("200"));
        QCOMPARE(paraCell(9), QString("40"));
        QCOMPARE(paraCell(13), QString("11"));
        QCOMPARE(paraCell(14), QString("22"));
        const SliderRecord stored = sliderOnPage(0);
        QCOMPARE(int(stored.touch_W), 200);
        QCOMPARE(int(stored.touch_H), 40);
        QCOMPARE(int(stored.bar_X), 11);
        QCOMPARE(pageModified, 1);
    }

    // bar_Y opens the bar picture's placement; typed values and OK write
    // rows 13 and 14 only.
    void sliderBarTyped()
    {
        folder->writeFile("Icon/0003_bar.png", pngBytes(100, 10));
        SliderRecord r = sliderRecord(0);
        r.barIcon = "0003_bar.png";
        showWidgets({slider_ToCfgLine(r)}, "slider_0");
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(14);
        QCOMPARE(requests.value(0).value(0).toString(), QString("slider_0:sIcon"));
        // The position comes from bar_X and bar_Y, the size from the 100 x 10 picture file, so the
        // file has to be written before the dialog opens.
        QCOMPARE(adjust().overlay()->geometry(), QRect(11, 22, 100, 10));
        adjust().ui->lineEdit_X->setText("40");
        // setText() does not emit editingFinished(), which normally follows Enter or loss of
        // focus, so the test emits it to make the dialog take the typed value.
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(13), QString("40"));
        QCOMPARE(paraCell(14), QString("22"));
        QCOMPARE(paraCell(8), QString("190"));
        QCOMPARE(int(sliderOnPage(0).bar_X), 40);
    }

    void waysOutChangeNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("frame") << "frame";
    }
    void waysOutChangeNothing()
    {
        QFETCH(QString, way);
        showWidgets({slider_ToCfgLine(sliderRecord(0))}, "slider_0");
        const QStringList lines = pageLines;
        doubleClick(6);
        // Puts a changed width into the dialog first. Without it, leaving by any way would change
        // nothing and the test could not fail.
        adjust().ui->lineEdit_W->setText("77");
        emit adjust().ui->lineEdit_W->editingFinished();
        if (way == "cancel") adjust().ui->pushButton_Cancel->click();
        else if (way == "escape") QTest::keyClick(&adjust(), Qt::Key_Escape);
        else adjust().close();
        QVERIFY(!adjust().isVisible());
        QVERIFY(panelsFree());
        QCOMPARE(pageLines, lines);
        QCOMPARE(paraCell(8), QString("190"));
        QVERIFY(prompts->messages.isEmpty());
    }

    // An answer for a widget that is no longer current applies nothing, and
    // the editing record is the current widget's line again.
    void answerForAnotherWidget()
    {
        SliderRecord other = sliderRecord(1);
        other.touch_W = 77;
        showWidgets({slider_ToCfgLine(sliderRecord(0)), slider_ToCfgLine(other)}, "slider_0");
        doubleClick(8);
        // Switches to slider_1 while the dialog is still open for slider_0, so the OK below
        // arrives for the wrong widget.
        currentWidgetLabel = window->ui->label_Show->findChild<QLabel *>("slider_1");
        window->showWidgetParameters("slider_1");
        const QStringList lines = pageLines;
        adjust().ui->lineEdit_W->setText("120");
        emit adjust().ui->lineEdit_W->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(prompts->messages.at(0).text.contains("slider_0 is inactive,but slider_1"));
        QCOMPARE(pageLines, lines);
        // 77 is the stored width of slider_1. Were the refused answer left in the editing record,
        // it would read 120, and the next edit of slider_1 would save that value.
        QCOMPARE(int(sliderEditRecord.touch_W), 77);
        QCOMPARE(paraCell(8), QString("77"));
        QVERIFY(panelsFree());
    }

    // The keyboard's place: over the page its backgroundPage names (the
    // page on the canvas without one), the keyboard's page to place.
    void keyboardOverItsBackgroundPage_data()
    {
        QTest::addColumn<QString>("backgroundPage");
        QTest::addColumn<QColor>("background");
        QTest::newRow("named") << "Page0001" << QColor(200, 0, 0);
        QTest::newRow("none") << "" << QColor(0, 0, 0);
        // A name that is not in pageList ends up like an empty one: the black page on the canvas
        // becomes the background.
        QTest::newRow("no such page") << "Page0009" << QColor(0, 0, 0);
    }
    void keyboardOverItsBackgroundPage()
    {
        QFETCH(QString, backgroundPage);
        QFETCH(QColor, background);
        StandIn keypad(keypadRow, "keypad");
        showWidgets({keypadLine(backgroundPage)}, "keypad_0");
        // Starts from 0 so that the 1 checked below can only come from this double click.
        adjustmentMode = 0;
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(7);
        // For the keypad the signal carries the whole page line, unlike the short "slider_0:touch"
        // form of the slider.
        QCOMPARE(requests.value(0).value(0).toString(), pageLineOf("keypad_0"));
        QCOMPARE(adjustmentMode, 1);
        QCOMPARE(adjustmentImage.size(), QSize(800, 480));
        QCOMPARE(pixelOf(adjustmentImage, 400, 240), background);
        QCOMPARE(adjust().ui->label_Img->size(), QSize(800, 480));
        // The overlay is the keyboard's whole page at kpad_X, kpad_Y. At 800 x 480 from (7, 8) it
        // reaches past the edge of the picture, and that is accepted.
        QCOMPARE(adjust().overlay()->geometry(), QRect(7, 8, 800, 480));
        QCOMPARE(pixelOf(adjust().overlay()->pixmap(Qt::ReturnByValue).toImage(), 5, 5), QColor(0, 0, 200));
        adjust().ui->lineEdit_X->setText("100");
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(6), QString("100"));
        QCOMPARE(paraCell(7), QString("8"));
        QCOMPARE(int(keypadKit.fromCfgLine(pageLineOf("keypad_0")).kpad_X), 100);
    }

    // The typed text's rows keep the background the keyboard rows made and
    // place an 80-wide field on the keyboard's page.
    void typedTextKeepsTheBackground()
    {
        StandIn keypad(keypadRow, "keypad");
        showWidgets({keypadLine("Page0001")}, "keypad_0");
        // A 5 x 5 image serves as a marker: a rebuilt background would be 800 x 480, so finding
        // the size unchanged proves that it was kept.
        adjustmentImage = QImage(5, 5, QImage::Format_ARGB32_Premultiplied);
        doubleClick(9);
        QCOMPARE(adjustmentMode, 2);
        QCOMPARE(adjustmentImage.size(), QSize(5, 5));
        QCOMPARE(adjust().overlay()->size(), QSize(80, 16));
        // The dialog shows the blue keyboard page although adjustmentImage still holds the marker,
        // so the picture on view does not come from that image here.
        QCOMPARE(pixelOf(adjust().ui->label_Img->pixmap(Qt::ReturnByValue).toImage(), 400, 240), QColor(0, 0, 200));
        adjust().ui->lineEdit_Y->setText("33");
        emit adjust().ui->lineEdit_Y->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(9), QString("33"));
        QCOMPARE(paraCell(6), QString("7"));
    }

    // A pivot: the page background under the widget at the canvas zoom.
    void pivotOverThePageUnderTheWidget()
    {
        StandIn keypad(keypadRow, "keypad");
        showWidgets({keypadLine("Page0001")}, "keypad_0");
        doubleClick(10);
        QCOMPARE(adjustmentMode, 3);
        // Background and picture have the keypad's 60 x 40. The background is black because it is
        // cut from the page on the canvas, not from the red Page0001 that backgroundPage names.
        // The label is green because keypadPicture() covers it.
        QCOMPARE(adjustmentImage.size(), QSize(60, 40));
        QCOMPARE(pixelOf(adjustmentImage, 1, 1), QColor(0, 0, 0));
        QCOMPARE(adjust().ui->label_Img->size(), QSize(60, 40));
        QCOMPARE(pixelOf(adjust().ui->label_Img->pixmap(Qt::ReturnByValue).toImage(), 1, 1), QColor(Qt::green));
        adjust().ui->pushButton_Cancel->click();
        QVERIFY(panelsFree());
    }

    // --- The control-mode list dialog ---

    void itemOpensTheList()
    {
        StandIn encoder(standInRow, "encoder");
        showWidgets({encoderLine(0, mode3Item)}, "encoder_0");
        QCOMPARE(paraCell(9), mode3Item);
        QSignalSpy requests(window.get(), &MainWindow::Update_to_DialogList);
        doubleClick(9);
        // The request reads name, dash, item number, colon, item text. Row 9 is item 9 - 6 = 3.
        QCOMPARE(requests.value(0).value(0).toString(), "encoder_0-3:" + mode3Item);
        QCOMPARE(dialogListPageCount, 3);
        QVERIFY(window->listDialog->isVisible());
        QVERIFY(panelsBusy());
        QCOMPARE(window->listDialog->listModel->rowCount(), 6);
        // List row 5 belongs to the fifth part of the item: setting it to "4" turns
        // 3,0x0020,0,10,1,Disable into 3,0x0020,0,10,4,Disable, so the rows are shifted by one
        // against the parts counted from 0.
        window->listDialog->listModel->item(5, 1)->setText("4");
        // Calls the slot by name through the meta-object. Sender and receiver share a thread, so
        // it has finished when the call returns and the checks can follow at once.
        QMetaObject::invokeMethod(window->listDialog, "on_pushButton_OK_clicked");
        QVERIFY(!window->listDialog->isVisible());
        QVERIFY(panelsFree());
        QCOMPARE(paraCell(9), QString("3,0x0020,0,10,4,Disable"));
        QCOMPARE(standInKit.fromCfgLine(pageLineOf("encoder_0")).i3, QString("3,0x0020,0,10,4,Disable"));
    }

    // Row -1 stands for an answer that must change nothing. Item 12 goes to row 6 + 12 = 18. Item
    // 16 is one past the last item, 15, and is dropped without a message, as is an empty answer,
    // while an answer for another encoder is reported.
    void answersOfTheList_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("item 12") << "encoder_0-12:NULL" << 18 << "NULL"
                                 << "";
        QTest::newRow("item 0") << "encoder_0-0:" + mode3Item << 6 << mode3Item << "";
        QTest::newRow("item 16") << "encoder_0-16:NULL" << -1 << ""
                                 << "";
        QTest::newRow("empty") << "" << -1 << ""
                               << "";
        QTest::newRow("other encoder") << "encoder_1-3:NULL" << -1 << ""
                                       << "encoder_1 is inactive,but encoder_0";
    }
    void answersOfTheList()
    {
        QFETCH(QString, answer);
        QFETCH(int, row);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        StandIn encoder(standInRow, "encoder");
        // encoder_1 is really on the canvas, so its answer is refused because it is not current
        // and not because it is missing.
        showWidgets({encoderLine(0, mode3Item), encoderLine(1, QString())}, "encoder_0");
        const QStringList lines = pageLines;
        // Takes the place of an open dialog. Whether an answer is applied, ignored or refused, the
        // panels must be free afterwards, or the main window would stay locked.
        window->setPanelBusy(true);
        window->Update_from_DialogList(answer);
        QVERIFY(panelsFree());
        if (row >= 0) {
            QCOMPARE(paraCell(row), cell);
            QVERIFY(pageLines != lines);
        } else {
            QCOMPARE(pageLines, lines);
        }
        QCOMPARE(prompts->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QVERIFY(prompts->messages.at(0).text.contains(message));
    }

    // The encoder's own rows: row 6 + k sends item k; OK writes the edited
    // item back into the row and the widget's line.
    void encoderItemRows()
    {
        EncoderRecord r = encoder_FromCfgLine("encoder_1:0x0010,4,4,30,30,encoder_1,;");
        // Fills only the last item, so the test covers both cases: the empty item 3 is sent as
        // "NULL", and item 15 is sent as its text from row 21.
        r.items[15] = mode3Item;
        showWidgets({encoder_ToCfgLine(r)}, "encoder_1");
        QSignalSpy requests(window.get(), &MainWindow::Update_to_DialogList);
        doubleClick(9);
        QCOMPARE(requests.value(0).value(0).toString(), QString("encoder_1-3:NULL"));
        // Closes the first dialog before the next double click. The spy keeps both requests, so
        // the second one is read at index 1.
        window->listDialog->reject();
        doubleClick(21);
        QCOMPARE(requests.value(1).value(0).toString(), "encoder_1-15:" + mode3Item);
        window->listDialog->listModel->item(5, 1)->setText("4");
        QMetaObject::invokeMethod(window->listDialog, "on_pushButton_OK_clicked");
        QVERIFY(panelsFree());
        QCOMPARE(paraCell(21), QString("3,0x0020,0,10,4,Disable"));
        QCOMPARE(encoder_FromCfgLine(pageLineOf("encoder_1")).items.at(15), QString("3,0x0020,0,10,4,Disable"));
    }

    void listAnswerWithoutWidget()
    {
        showWidgets({slider_ToCfgLine(sliderRecord(0))}, "slider_0");
        // With no current widget there is no name to compare the answer with. It is dropped
        // without a message, but the panels must still be freed.
        currentWidgetLabel = nullptr;
        const QStringList lines = pageLines;
        window->setPanelBusy(true);
        window->Update_from_DialogList("encoder_0-3:NULL");
        QVERIFY(panelsFree());
        QCOMPARE(pageLines, lines);
        QVERIFY(prompts->messages.isEmpty());
    }

    // --- Help > WriteAddr ---

    void writeAddressShown_data()
    {
        QTest::addColumn<uint>("stored");
        QTest::addColumn<QString>("shown");
        // 26 is 0x1A and is padded to four digits. 74565 is 0x12345, which shows that four is a
        // minimum width and longer values are not cut.
        QTest::newRow("26") << 26u << "0x001A";
        QTest::newRow("five digits") << 74565u << "0x12345";
    }
    void writeAddressShown()
    {
        QFETCH(uint, stored);
        nextWriteAddress = stored;
        pasteAutoAddress = 1;
        window->on_actionWriteAddr_triggered();
        QVERIFY(wdgVar().isVisible());
        QVERIFY(wdgVar().isModal());
        QTEST(wdgVar().ui->lineEdit->text(), "shown");
        QVERIFY(wdgVar().ui->checkBox_AutoAddr->isChecked());
        QCOMPARE(wdgVar().size(), QSize(280, 110));
        QCOMPARE(wdgVar().minimumSize(), wdgVar().maximumSize());
        // Put back by hand because writeAddressKept() and writeAddressOverTheLast() expect 0
        // without setting it themselves.
        pasteAutoAddress = 0;
    }

    void writeAddressTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<uint>("stored");
        QTest::newRow("0x1f") << "0x1f" << 31u;
        // Without an x the text does not count as an address and gives 0, not 0x1F.
        QTest::newRow("no x") << "1F" << 0u;
        // The G is skipped and the digits around it join up: 12 and 4 become 0x124. The slash in
        // the next row behaves differently and ends the number, so 0x10/20 gives 0x10 and not
        // 0x1020.
        QTest::newRow("other characters") << "0x12G4" << 0x124u;
        QTest::newRow("slash") << "0x10/20" << 0x10u;
        QTest::newRow("empty") << "" << 0u;
        QTest::newRow("last word") << "0x6FFF" << 0x6FFFu;
    }
    void writeAddressTyped()
    {
        QFETCH(QString, typed);
        QFETCH(uint, stored);
        // The start value differs from the expected result in all the data rows, so a value that
        // was never stored cannot pass.
        nextWriteAddress = 0x40;
        window->on_actionWriteAddr_triggered();
        QSignalSpy masks(&wdgVar(), &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
        wdgVar().ui->lineEdit->setText(typed);
        wdgVar().ui->checkBox_AutoAddr->setChecked(true);
        wdgVar().ui->pushButton_OK->click();
        QCOMPARE(nextWriteAddress, uint32_t(stored));
        QCOMPARE(pasteAutoAddress, 1);
        QVERIFY(!wdgVar().isVisible());
        // Exactly one signal per closing, though OK both stores the values and hides the dialog.
        QCOMPARE(masks.size(), 1);
        pasteAutoAddress = 0;
    }

    void writeAddressKept_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("frame") << "frame";
    }
    void writeAddressKept()
    {
        QFETCH(QString, way);
        nextWriteAddress = 0x40;
        window->on_actionWriteAddr_triggered();
        QSignalSpy masks(&wdgVar(), &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
        wdgVar().ui->lineEdit->setText("0x99");
        wdgVar().ui->checkBox_AutoAddr->setChecked(true);
        if (way == "cancel") wdgVar().ui->pushButton_Cancel->click();
        else if (way == "escape") QTest::keyClick(&wdgVar(), Qt::Key_Escape);
        else wdgVar().close();
        QVERIFY(!wdgVar().isVisible());
        // Leaving without OK must announce the closing just as OK does, and likewise once only.
        QCOMPARE(masks.size(), 1);
        QCOMPARE(nextWriteAddress, 0x40u);
        QCOMPARE(pasteAutoAddress, 0);
        // The next opening shows the stored values again.
        window->on_actionWriteAddr_triggered();
        QCOMPARE(wdgVar().ui->lineEdit->text(), QString("0x0040"));
        QVERIFY(!wdgVar().ui->checkBox_AutoAddr->isChecked());
    }

    // Past the last user word a "Warning" says so; the values and the dialog stay.
    void writeAddressOverTheLast()
    {
        nextWriteAddress = 0x40;
        window->on_actionWriteAddr_triggered();
        QSignalSpy masks(&wdgVar(), &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
        // One above the largest accepted word, 0x6FFF, which writeAddressTyped() covers from the
        // other side. The ticked box must not be stored either: a refused address leaves both
        // settings alone.
        wdgVar().ui->lineEdit->setText("0x7000");
        wdgVar().ui->checkBox_AutoAddr->setChecked(true);
        wdgVar().ui->pushButton_OK->click();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
        QVERIFY(prompts->messages.at(0).text.contains("Write address is over the maximum (0x6FFF)"));
        QVERIFY(wdgVar().isVisible());
        QVERIFY(masks.isEmpty());
        QCOMPARE(nextWriteAddress, 0x40u);
        QCOMPARE(pasteAutoAddress, 0);
    }

    // The box ticked in the dialog makes a pasted slider take the typed address.
    void pasteFollowsTheDialog()
    {
        pageLines = QStringList{pageLine};
        window->restoreAllWidgets();
        // Makes the page itself current instead of a widget, so the slider is pasted onto the
        // page.
        currentWidgetLabel = window->ui->label_Show;
        copyList = QStringList{slider_ToCfgLine(sliderRecord(0))};
        window->on_actionWriteAddr_triggered();
        wdgVar().ui->lineEdit->setText("0x0100");
        wdgVar().ui->checkBox_AutoAddr->setChecked(true);
        wdgVar().ui->pushButton_OK->click();
        window->on_actionWidget_Paste_triggered();
        // The copied slider carries address 0x0010, so finding 0x0100 proves that the paste
        // replaced it. The next free address moves on by one to 0x0101. The pasted line is
        // expected at the end of pageLines.
        QCOMPARE(int(slider_FromCfgLine(pageLines.last()).writeAddr), 0x0100);
        QCOMPARE(int(nextWriteAddress), 0x0101);
        // Both globals outlive the test, so the copied slider and the ticked box are cleared for
        // the tests that follow.
        copyList.clear();
        pasteAutoAddress = 0;
    }

    // --- Help > About ---

    void aboutBox_data()
    {
        // The data has no row for the frame, unlike the other dialogs, because this window is
        // checked to have no close button there.
        QTest::addColumn<QString>("way");
        QTest::newRow("Close") << "close";
        QTest::newRow("Escape") << "escape";
    }
    void aboutBox()
    {
        QFETCH(QString, way);
        DialogAbout &about = *window->aboutDialog;
        // The dialog has no parent, so it is a top-level window that Qt does not delete along with
        // the main window.
        QCOMPARE(about.parent(), nullptr);
        window->on_actionAbout_triggered();
        QVERIFY(about.isVisible());
        QVERIFY(about.isModal());
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(about.size(), QSize(568, 300));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
        // The picture fills the full width of 568 and 250 of the 300 pixels in height, which
        // leaves a strip of 50 for the rest.
        QCOMPARE(about.ui->label->pixmap(Qt::ReturnByValue).size(), QSize(568, 250));
        QSignalSpy masks(&about, &DialogAbout::Background_mask_Close_Signal_about);
        if (way == "close") about.ui->pushButton_Close->click();
        else QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        QCOMPARE(masks.size(), 1);
    }

    void aboutLanguage()
    {
        DialogAbout &about = *window->aboutDialog;
        about.setChineseTexts();
        QCOMPARE(about.ui->pushButton_Close->text(), QString::fromUtf8("关闭"));
        QCOMPARE(about.windowTitle(), QString("About"));
        // Going back to English is both a check and a reset, since the dialog is shared by the
        // whole run. The title reads "About" after the Chinese texts as well.
        about.setEnglishTexts();
        QCOMPARE(about.ui->pushButton_Close->text(), QString("Close"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class, for its signals, slots and test functions to be known.
QTEST_MAIN(TestParamDialogs)
#include "tst_paramdialogs.moc"
