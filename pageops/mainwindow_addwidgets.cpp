// Arming and completing the creation of a widget from the palette.
#include "mainwindow/mainwindow.h"

#include "foundation/common/hextext.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "pageops/addwidgets.h"
#include "project/projectstate.h"
#include "resources/languagetable.h"
#include "widgets/kinds.h"

#include <QVariant>

// Arms the canvas for one new widget and later builds it. Each palette action passes a row of this
// table to armWidgetCreation, which dresses the creation frame, the status bar and the cursor from
// it and keeps the palette word in pendingKindCaption. createPendingWidget turns such a word into
// a widget, its page line and its parameter table, then makes it the current widget. The slots
// name their rows by fixed numbers, so inserting or moving a row makes actions arm the wrong kind
// unless the numbers change too.
const AddWidgetAction addWidgetActions[addWidgetActionCount] = {
    {"AddButton", "button", "button", "Button", "  Ready to make a new button"},
    {"AddNumber", "Number", "number", "Number", "  Ready to make a new number"},
    {"AddClcok", "Clock", "Clock", "Clock", "  Ready to make a new clock"},
    {"AddGif", "Gif", "gif", "Gif", "  Ready to make a new Gif"},
    {"AddSlider", "Slider", "slider", "Slider", "  Ready to make a new Slider"},
    {"AddpngNumber", "PngNumber", "pngNumber", "PngNumber", "  Ready to make a new pngNumber"},
    {"AddRTC", "RTC", "RTC", "RTC", "  Ready to make a new RTC"},
    {"AddQRCode", "QRCode", "qrcode", "QRCode", "  Ready to make a new QRCode"},
    {"AddProgress", "Progress", "progress", "Progress", "  Ready to make a new Progress"},
    {"AddWav", "Wav", "wav", "Wav", "  Ready to make a new Wav"},
    {"AddVarAdj", "VarAdjust", "varAdj", "VarAdjust", "  Ready to make a new VarAdjust"},
    {"AddKeypad", "Keypad", "keypad", "Keypad", "  Ready to make a new Keypad"},
    {"AddKBkey", "KBkey", "kbkey", "KBkey", "  Ready to make a new KBkey"},
    {"AddIcon", "Icon", "icon", "Icon", "  Ready to make a new Icon"},
    {"AddbitIcon", "BitIcon", "bitIcon", "BitIcon", "  Ready to make a new bitIcon"},
    {"AddRingTouch", "RingTouch", "rtouch", "RingTouch", "  Ready to make a new RingTouch"},
    {"AddRingProgress", "RingProgress", "rProgress", "RingProgress", "  Ready to make a new RingProgress"},
    {"AddLabel", "Label", "label", "Label", "  Ready to make a new Label"},
    {"AddTextRoll", "TextRoll", "textroll", "TextRoll", "  Ready to make a new TextRoll"},
    {"AddSlideMemu", "SlideMenu", "slmenu", "SlideMenu", "  Ready to make a new SlideMenu"},
    {"AddEN_KeyBooard", "EN_KeyBoard", "enkeyB", "EN_KeyBoard", "  Ready to make a new EN_KeyBoard"},
    {"AddCN_KeyBoard", "CN_KeyBoard", "cnkeyB", "CN_KeyBoard", "  Ready to make a new CN_KeyBoard"},
    {"AddBatchVar", "BatchVar", "batVar", "BatchVar", "  Ready to make a new BatchVar"},
    {"AddCurve", "Curve", "curve", "Curve", "  Ready to make a new Curve"},
    {"AddPopupBox", "PopupBox", "popbox", "PopupBox", "  Ready to make a new PopupBox"},
    {"AddEncoder", "Encoder", "encoder", "Encoder", "  Ready to make a new Encoder"},
    {"AddUITimer", "UI_Timer", "uitimer", "UITimer", "  Ready to make a new UI_Timer"},
    {"actionAddCamera", "UI_Camera", "camera", "Camera", "  Ready to make a new UI_Camera"},
    {"actionAddVideo", "UI_Video", "video", "Video", "  Ready to make a new UI_Video"},
    {"actionAuto_Variable", "autoVar", "autoVar", "AutoVar", "  Ready to make a new autoVar"},
    {"actionNeedle", "needle", "needle", "Needle", "  Ready to make a new needle"},
    {"AddLabel_2", "Statictext", "Statictext", "Statictext", "  Ready to make a new Static text"},
};

namespace {
// While currentWidgetLabel has this name the canvas itself is current, and there is no widget
// highlight to take off.
const QString canvasName = QStringLiteral("label_Show");
} // namespace

// Drops whatever was armed or highlighted before. The highlight goes off while currentWidgetLabel
// still names the old widget, because highlightCurrentWidget is told only on or off; repointing
// first would leave the old widget marked.
void MainWindow::prepareWidgetCreation()
{
    if (currentPageIndex < 0) return;
    leaveCreationMode();
    if (currentWidgetLabel && currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
    currentWidgetLabel = ui->label_Show;
}

// Takes the table row without a range check, so callers must pass 0 to addWidgetActionCount - 1.
// With no page open it returns before touching the frame, the cursor or the pending state.
void MainWindow::armWidgetCreation(int row)
{
    if (currentPageIndex < 0) return;
    // The earlier mode is left before the new state is written below, so that the clean-up can't
    // act on the new arming.
    prepareWidgetCreation();
    const AddWidgetAction &action = addWidgetActions[row];
    // The frame may not exist; the kind, status text and cursor are armed all the same.
    if (selectFrame) {
        selectFrame->setObjectName(QString::fromLatin1(action.frameName));
        selectFrame->setText(QString::fromLatin1(action.frameText));
    }
    // The word is kept apart from the frame's name because they can differ: row 26 names the frame
    // UI_Timer but hands on UITimer, and kindByWord gets the latter.
    pendingKindCaption = QString::fromLatin1(action.kindWord);
    // Every arming starts again at step 0, even when another creation was under way.
    creationPending = 1;
    creationStep = 0;
    // The table's text is itself the translation key, so rewording a row also needs its
    // translations rekeyed.
    statusLabel.setText(tr(action.statusText));
    // cursorMode records which cursor is set, 3 for the cross, so arming twice sets it once. Code
    // that changes the cursor must update cursorMode too, or this test skips a needed change.
    if (cursorMode != 3) {
        setCursor(Qt::CrossCursor);
        cursorMode = 3;
    }
}

// These slots follow Qt's on_object_signal pattern for automatic connection. The middle part has
// to equal the action's object name in the form, odd spellings such as AddClcok included.
void MainWindow::on_AddButton_triggered()
{
    armWidgetCreation(0);
}
void MainWindow::on_AddNumber_triggered()
{
    armWidgetCreation(1);
}
void MainWindow::on_AddClcok_triggered()
{
    armWidgetCreation(2);
}
void MainWindow::on_AddGif_triggered()
{
    armWidgetCreation(3);
}
void MainWindow::on_AddSlider_triggered()
{
    armWidgetCreation(4);
}
void MainWindow::on_AddpngNumber_triggered()
{
    armWidgetCreation(5);
}
void MainWindow::on_AddRTC_triggered()
{
    armWidgetCreation(6);
}
void MainWindow::on_AddQRCode_triggered()
{
    armWidgetCreation(7);
}
void MainWindow::on_AddProgress_triggered()
{
    armWidgetCreation(8);
}
void MainWindow::on_AddWav_triggered()
{
    armWidgetCreation(9);
}
void MainWindow::on_AddVarAdj_triggered()
{
    armWidgetCreation(10);
}
void MainWindow::on_AddKeypad_triggered()
{
    armWidgetCreation(11);
}
void MainWindow::on_AddKBkey_triggered()
{
    armWidgetCreation(12);
}
void MainWindow::on_AddIcon_triggered()
{
    armWidgetCreation(13);
}
void MainWindow::on_AddbitIcon_triggered()
{
    armWidgetCreation(14);
}
void MainWindow::on_AddRingTouch_triggered()
{
    armWidgetCreation(15);
}
void MainWindow::on_AddRingProgress_triggered()
{
    armWidgetCreation(16);
}
void MainWindow::on_AddLabel_triggered()
{
    armWidgetCreation(17);
}
void MainWindow::on_AddTextRoll_triggered()
{
    armWidgetCreation(18);
}
void MainWindow::on_AddSlideMemu_triggered()
{
    armWidgetCreation(19);
}
void MainWindow::on_AddEN_KeyBooard_triggered()
{
    armWidgetCreation(20);
}
void MainWindow::on_AddCN_KeyBoard_triggered()
{
    armWidgetCreation(21);
}
void MainWindow::on_AddBatchVar_triggered()
{
    armWidgetCreation(22);
}
void MainWindow::on_AddCurve_triggered()
{
    armWidgetCreation(23);
}
void MainWindow::on_AddPopupBox_triggered()
{
    armWidgetCreation(24);
}
void MainWindow::on_AddEncoder_triggered()
{
    armWidgetCreation(25);
}
void MainWindow::on_AddUITimer_triggered()
{
    armWidgetCreation(26);
}
void MainWindow::on_actionAddCamera_triggered()
{
    armWidgetCreation(27);
}
void MainWindow::on_actionAddVideo_triggered()
{
    armWidgetCreation(28);
}
void MainWindow::on_actionAuto_Variable_triggered()
{
    armWidgetCreation(29);
}
void MainWindow::on_actionNeedle_triggered()
{
    armWidgetCreation(30);
}
// The last row is no kind of its own: its word leads createPendingWidget to the Label kind with
// the static flag.
void MainWindow::on_AddLabel_2_triggered()
{
    armWidgetCreation(31);
}

// Builds the widget through its kind's function table, then reads name and slot back from the
// kind's edit record. Any refusal up to newWidget returns before the page lines, the language
// table and the current widget are touched.
void MainWindow::createPendingWidget(const QString &kindWord)
{
    if (kindWord.isEmpty()) return;
    const bool staticText = kindWord == QLatin1String(staticTextWord);
    // "Statictext" looks up Label and passes 1 to newWidget; "Label" looks up the same kind and
    // passes 0.
    const WidgetKind *kind = kindByWord(staticText ? QStringLiteral("Label") : kindWord);
    if (!kind || !kind->functions || !kind->functions->newWidget) return;
    const KindFunctions &f = *kind->functions;
    // Only a result of 1 counts as created.
    if (f.newWidget(ui->label_Show, QVariant(staticText ? 1 : 0)) != 1) return;
    const WidgetCommon &record = f.editHead();
    // Names are built from slots, so a new widget can get the name of a deleted one; a language
    // row left under it would attach old texts to the new widget.
    if (kind->languageRows) removeTableRow(record.objectName, languageTablePath(projectDir, currentPageIndex));
    if (f.fillParaTable) f.fillParaTable();
    attachParaModel();
    commitWidgetLine(record.objectName, pageLines);
    // As in prepareWidgetCreation, the old highlight goes off before the pointer moves on.
    if (currentWidgetLabel && currentWidgetLabel->objectName() != canvasName) highlightCurrentWidget(0);
    const int slot = record.slot;
    // A slot at or beyond the capacity has no entry in the kind's widget table; null stands in
    // instead of a read past its end.
    currentWidgetLabel = slot < kind->capacity ? kind->widgets[slot].data() : nullptr;
    highlightCurrentWidget(1);
}
