/*
 * Runs the project settings form: it fills the choice lists, adapts dependent fields to the chosen
 * chip, and moves values between the widgets and ProjectSettings. The constructor ties each row of
 * projectSettingKeys to its widget, and settings and setSettings both walk that table. A chip
 * change looks up a ChipRule and applies it, while flash type and panel timing are remembered so
 * that a later chip can get them back. The OK button, Escape and the window's close button all end
 * in closeAllowed, which may ask about a changed resolution and refuse. setSettings has to place
 * the chip before the other rows, because the chip's rule resets some of them.
 */
#include "project/dialogprojectsetting.h"

#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/formstyle.h"
#include "foundation/prompts.h"
#include "foundation/screenfit.h"
#include "project/projectstate.h"
#include "ui_dialogprojectsetting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListView>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {

constexpr int firstOfferedChip = 10; // VX-530: the rows before it stay for opened projects only
// Counts from the start of the full list, hidden rows included, so it must not fall below
// firstOfferedChip.
constexpr int defaultChip = 10;
constexpr int olderDefaultChip = 3;

// The order is that of saveTftTiming and restoreTftTiming: HBPD 140, HFPD 160, HSPW 20, VBPD 20,
// VFPD 12, VSPW 3, then the flags PCLK, HSYNC, VSYNC and DE on and BGR off.
const QStringList defaultTiming = {"140", "160", "20", "20", "12", "3", "1", "1", "1", "1", "0"};

// What a change of chip position does to the chip-dependent fields.
enum class Keep { Unchanged, Enable, Disable };
// Enabled leaves the tick as it is; OffDisabled removes the tick and locks the box.
enum class Zip { Unchanged, Enabled, OffDisabled };
// None empties and locks the list. Position3 and Position4 bring back the type kept for that
// position, the latter locked. Enabled leaves the selection alone, and Remembered uses the older
// edition's single stored type.
enum class FlashList { None, Position3, Position4, Enabled, Remembered };
// Cleared blanks and locks the panel timing after keeping a copy; Restored brings the copy back
// and unlocks the fields.
enum class Timing { Unchanged, Cleared, Restored };

// What one chip position, or a group of alike ones, does to the form. The slot of comboBox_ICType
// first resets byte swap and the flash list, so a row states the departures from that state.
struct ChipRule {
    bool byteSwapEnabled;
    bool forceRgb565;
    Zip zip;
    FlashList flash;
    Keep rotation;
    Timing timing;
};

// Maps a position to its shared rule through an index table. The position is not checked here: the
// caller must have kept it within the edition's count, or the table is read past its end.
const ChipRule &chipRule(int position, bool older)
{
    static const ChipRule rules[] = {
        /* 0-2 */ {true, true, Zip::OffDisabled, FlashList::None, Keep::Disable, Timing::Cleared},
        /* 3 */ {false, false, Zip::OffDisabled, FlashList::Position3, Keep::Enable, Timing::Restored},
        /* 4 */ {false, false, Zip::Enabled, FlashList::Position4, Keep::Enable, Timing::Restored},
        /* 5 */ {false, false, Zip::Unchanged, FlashList::Enabled, Keep::Unchanged, Timing::Unchanged},
        /* 6-7 */ {true, false, Zip::Enabled, FlashList::None, Keep::Enable, Timing::Cleared},
        /* 8 */ {false, false, Zip::Enabled, FlashList::None, Keep::Enable, Timing::Restored},
        /* 9 */ {true, false, Zip::Enabled, FlashList::None, Keep::Enable, Timing::Restored},
        /* 10-12 */ {true, false, Zip::Enabled, FlashList::None, Keep::Enable, Timing::Cleared},
    };
    static const ChipRule olderRules[] = {
        /* 0-2 */ {true, true, Zip::OffDisabled, FlashList::None, Keep::Unchanged, Timing::Cleared},
        /* 3 */ {false, false, Zip::OffDisabled, FlashList::Remembered, Keep::Unchanged, Timing::Restored},
        /* 4 */ {false, false, Zip::Enabled, FlashList::None, Keep::Unchanged, Timing::Restored},
        /* 5, 8 */ {false, false, Zip::OffDisabled, FlashList::None, Keep::Unchanged, Timing::Restored},
        /* 6-7 */ {true, false, Zip::Enabled, FlashList::None, Keep::Unchanged, Timing::Cleared},
    };
    // One entry for each position 0 to 12, giving the index in rules: position 9 holds 6, the
    // seventh rule. A further chip position needs an entry here.
    static const int row[] = {0, 0, 0, 1, 2, 3, 4, 4, 5, 6, 7, 7, 7};
    // Positions 5 and 8 both hold 3 and so share the fourth of the older rules.
    static const int olderRow[] = {0, 0, 0, 1, 2, 3, 4, 4, 3};
    return older ? olderRules[olderRow[position]] : rules[row[position]];
}

// One text of the form in both languages. setCaptions finds the widget by objectName, so a name
// must match the form exactly; the strings are read as UTF-8.
struct Caption {
    const char *objectName; // empty: the window title
    const char *english;
    const char *chinese;
};

// clang-format off
const Caption captions[] = {
    {"", "Projrct Setting", "工程设置"},
    {"label_General", "General", "基础设置"},
    {"label_Application", "Application", "应用程序设置"},
    {"label_Communication", "Communication", "通信参数设置"},
    {"label_TFT_panel", "TFT panel", "TFT设置"},
    {"label_User_Information", "User Information", "用户信息"},
    {"label_MCU_Type", "MCU Type", "芯片型号"},
    {"label_Flash_Type", "Flash Type", "Flash 类型"},
    {"label_Flash_Size", "Flash Size", "Flash 空间大小"},
    {"label_Rotate", "Rotate", "旋转角度"},
    {"label_Num_of_Language", "Num of Language", "语言数量"},
    {"label_RGB_Format", "RGB Format", "图片数据格式"},
    {"label_Startup_Page", "Startup Page", "开机页面"},
    {"label_Needle_data_type", "Needle data type", "指针图片格式"},
    {"label_Gesture_data", "Gesture_data", "滑动判断距离"},
    {"label_Volume", "Volume (0~16)", "初始音量 (0~16)"},
    {"label_Baudrate", "Baudrate", "波特率"},
    {"label_Parity", "Parity", "校验方式"},
    {"label_Normal", "Normal (10~63)", "工作亮度 (10~63)"},
    {"label_Hold_time", "Hold time (s)", "进入待机时间 (秒)"},
    {"label_Sleep", "Sleep (0~63)", "待机亮度 (0~63)"},
    {"label_Device_Addr", "Device Addr", "设备地址"},
    {"label_Device_Num", "Device Num", "设备数量"},
    {"label_User_ID", "User ID", "用户ID"},
    {"label_Version", "Version", "软件版本"},
    {"checkBox_AutoBL", "Auto Dimming", "自动背光"},
    {"checkBox_KeyBeep", "Key with beep", "蜂鸣器使能"},
    {"checkBoxInitVar", "Initialize variable", "变量初始化"},
    {"checkBox_GBKCode", "With GBKCode", "GBK编码添加"},
    {"checkBox_aRGB_Png", "aRGB Png", "aRGB Png"},
    {"checkBox_PageImageZip", "Page Image Zip", "页面底图压缩"},
    {"checkBox_ByteSwap", "Byte Swap", "大端模式(高位在前)"},
    {"checkBox_NoFB", "No reply", "通信无返回值"},
    {"checkBox_NoCRC", "No CRC padding", "CRC校验禁用"},
    {"label_UserByte", "User defined CMD header", "用户自定义窗口通讯帧头"},
    {"checkBox_ModbusM", "Master mode", "主机模式"},
    {"pushButton_OK", "OK", "确定"},
};
// clang-format on

const char *styleSheetText = R"(
QDialog, QScrollArea#scrollArea_Settings, QWidget#scrollAreaWidgetContents_Settings { background-color: rgb(255, 255, 255); }
QFrame#frame_13, QFrame#frame_2, QFrame#frame_3, QFrame#frame_16, QFrame#frame_24, QFrame#frame,
QFrame#frame_4, QFrame#frame_19, QFrame#frame_27, QFrame#frame_30 { background-color: #d8dfe7; }
QFrame#frame_12, QFrame#frame_11 { background-color: rgb(255, 255, 255); }
QCheckBox::indicator { width: 26px; height: 26px; }
QCheckBox::indicator:unchecked { image: url(:/projectsettings/checkbox_off.png); }
QCheckBox::indicator:checked { image: url(:/projectsettings/checkbox_on.png); }
QCheckBox::indicator:unchecked:disabled { image: url(:/projectsettings/checkbox_off_disabled.png); }
QCheckBox::indicator:checked:disabled { image: url(:/projectsettings/checkbox_on_disabled.png); }
QComboBox { background-color: rgb(255, 255, 255); border: 1px solid #9aa9b9; border-radius: 2px; padding: 1px 6px; }
QComboBox::drop-down { border: none; width: 22px; }
QComboBox::down-arrow { image: url(:/projectsettings/combo_arrow.png); }
QComboBox QAbstractItemView { background-color: rgb(255, 255, 255); }
)";

} // namespace

DialogProjectSetting::DialogProjectSetting(QWidget *parent) : QDialog(parent)
{
    // Registers the compiled-in images before the style sheet asks for them. Resources linked in
    // from a static library are not registered by themselves.
    Q_INIT_RESOURCE(projectsettings);
    ui = new Ui_DialogProjectSetting;
    // The on_object_signal slots are connected by name in here, so list changes made from now on
    // already run them.
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing this dialog as the last visible window must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    const QString key = toHexText(effectiveDefaultSupplierKey(), 8);
    ui->lineEdit_VX_KEY->setText(key);
    ui->lineEdit_USER_KEY->setText(key);
    // Comes before captureResolution, so that the older edition's 800 by 480 is the size later
    // compared at closing.
    if (isOlderEdition()) applyOlderFormDefaults();
    fillChoiceLists();
    captureResolution();
    // Index 1 is NorFlash in the list filled by fillChoiceLists, so a first change to position 3
    // or 4 selects it.
    flashTypeOfPosition3 = 1;
    flashTypeOfPosition4 = 1;
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const char *field = projectSettingKeys[row].field;
        // Looked up once, after setupUi has made the widgets. A row without a field name stays
        // null; settings and setSettingRow treat such rows apart.
        settingFields[size_t(row)] = field ? findChild<QWidget *>(QLatin1String(field)) : nullptr;
    }
}

DialogProjectSetting::~DialogProjectSetting()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void DialogProjectSetting::applyOlderFormDefaults()
{
    ui->lineEdit_DevAddr->setText(QStringLiteral("0x00"));
    ui->lineEdit_UserVER->setText(QStringLiteral("V2.30"));
    ui->lineEdit_VX_VER->setText(QStringLiteral("V2.20"));
    ui->lineEdit_XSIZE->setText(QStringLiteral("800"));
    ui->lineEdit_YSIZE->setText(QStringLiteral("480"));
    // A hidden box keeps its tick, so it is cleared as well.
    ui->checkBox_rgb8565->setChecked(false);
    ui->checkBox_rgb8565->hide();
    ui->widget->hide(); // this edition's Horizontal header has no spacer widget
}

// Puts the lists and fields into their starting state. The order matters: the chip comes first,
// because its rule changes fields that are given their defaults further down.
void DialogProjectSetting::fillChoiceLists()
{
    const bool older = isOlderEdition();
    ui->lineEdit_VX_VER->setText(older ? QStringLiteral("V2.30") : QStringLiteral("V1.00"));
    ui->groupBox_2->hide();
    ui->lineEdit_VX_KEY->hide();
    ui->lineEdit_VX_VER->hide();

    // Selecting the chip runs the chip-position rules.
    ui->comboBox_ICType->clear();
    ui->comboBox_ICType->addItems(older ? QStringList(chipPositionNames().mid(0, olderChipPositionCount))
                                        : chipPositionNames());
    ui->comboBox_ICType->setCurrentIndex(older ? olderDefaultChip : defaultChip);
    if (!older) {
        auto *view = qobject_cast<QListView *>(ui->comboBox_ICType->view());
        auto *model = qobject_cast<QStandardItemModel *>(ui->comboBox_ICType->model());
        // The older rows are hidden and disabled but not removed, so positions stored in project
        // files keep their meaning and setCurrentIndex can still select them.
        for (int row = 0; row < firstOfferedChip; ++row) {
            if (view) view->setRowHidden(row, true);
            // Also out of reach of the wheel and the arrow keys.
            if (model && model->item(row)) model->item(row)->setEnabled(false);
        }
    }

    ui->comboBox_RGBIF->clear();
    ui->comboBox_RGBIF->addItems({"RGB565", "RGB888"});
    ui->comboBox_RGBIF->setCurrentIndex(0);
    ui->comboBox_Rotate->clear();
    ui->comboBox_Rotate->addItems({"  0 Degree", " 90 Degree", "180 Degree", "270 Degree"});
    ui->comboBox_Rotate->setCurrentIndex(0);
    ui->comboBox_FlhSize->clear();
    ui->comboBox_FlhSize->addItems({"  2MB", "  4MB", "  8MB", " 16MB", " 32MB", " 64MB", "128MB", "256MB", "512MB"});
    // Index 3 is 16MB.
    ui->comboBox_FlhSize->setCurrentIndex(3);
    ui->comboBox_BAUD->clear();
    ui->comboBox_BAUD->addItems(
        {"9600", "19200", "38400", "57600", "115200", "230400", "256000", "460800", "921600", "1382400"});
    // Index 4 is 115200.
    ui->comboBox_BAUD->setCurrentIndex(4);
    ui->comboBox_EOCheck->clear();
    ui->comboBox_EOCheck->addItems({"None", "Even", "Odd"});
    ui->comboBox_EOCheck->setCurrentIndex(0);
    ui->comboBox_SPage->clear();
    ui->comboBox_SPage->addItems(older ? QStringList{"Page0000", "Page0001"} : QStringList{"Page0000"});
    ui->comboBox_SPage->setCurrentIndex(0);
    ui->comboBox_NdlDType->clear();
    ui->comboBox_NdlDType->addItems({"aRGB4444", "aRGB4444 Zip"});
    ui->comboBox_NdlDType->setCurrentIndex(0);
    ui->comboBox_FalshType->clear();
    ui->comboBox_FalshType->addItems({"NandFlash", "NorFlash"});
    // Index 1 is NorFlash. Being filled after the chip, the list shows it although the rule of
    // position 10 had emptied the selection; in the older edition the list's slot also stores it
    // as the remembered type.
    ui->comboBox_FalshType->setCurrentIndex(1);

    // Each chip change unticks this box, so the default tick has to follow the chip selection
    // above.
    if (!older) ui->checkBox_ByteSwap->setChecked(true);
    else ui->comboBox_FalshType->setEnabled(false);
    setHexValidators();
    ui->lineEdit_DevNum->setEnabled(false);
    applyStyle();
}

void DialogProjectSetting::setHexValidators()
{
    // One-digit values (a language count of 1, a hold time of 5) are valid.
    const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    // One to nine digits without a leading zero: "12" passes, "0" and "007" do not, and the
    // largest value, 999999999, fits a 32-bit int.
    const QRegularExpression languages(QStringLiteral("^[1-9][0-9]{0,8}$"));
    // Looks at the characters alone: "0x1F" passes, and the place of the x is not checked.
    const QRegularExpression hex(QStringLiteral("^[A-Fa-f0-9Xx]+$"));
    // The comma allows several values, such as "0x10,0x20".
    const QRegularExpression hexBytes(QStringLiteral("^[A-Fa-f0-9Xx,]+$"));
    QLineEdit *numberFields[] = {ui->lineEdit_XSIZE,  ui->lineEdit_HSPW,  ui->lineEdit_HBPD, ui->lineEdit_HFPD,
                                 ui->lineEdit_YSIZE,  ui->lineEdit_VSPW,  ui->lineEdit_VBPD, ui->lineEdit_VFPD,
                                 ui->lineEdit_GeData, ui->lineEdit_BLON,  ui->lineEdit_BLSP, ui->lineEdit_KPTM,
                                 ui->lineEdit_DevNum, ui->lineEdit_Volume};
    // Each validator is owned by its field. It limits typing only; text set by setSettings does
    // not pass through it.
    for (QLineEdit *field : numberFields) field->setValidator(new QRegularExpressionValidator(number, field));
    ui->lineEdit_LangueNum->setValidator(new QRegularExpressionValidator(languages, ui->lineEdit_LangueNum));
    ui->lineEdit_DevAddr->setValidator(new QRegularExpressionValidator(hex, ui->lineEdit_DevAddr));
    ui->lineEdit_StartBytes->setValidator(new QRegularExpressionValidator(hexBytes, ui->lineEdit_StartBytes));
}

void DialogProjectSetting::applyStyle()
{
    setFormStyleSheet(this, QString::fromLatin1(styleSheetText));
}

// Sets the size that closeAllowed compares against. setSettings does not move it, so after a
// project with another size is loaded, the next close asks unless this is called again or the
// question is skipped.
void DialogProjectSetting::captureResolution()
{
    rememberedWidth = settingsFieldNumber(ui->lineEdit_XSIZE->text());
    rememberedHeight = settingsFieldNumber(ui->lineEdit_YSIZE->text());
}

// Keeps a copy of the eleven timing values for restoreTftTiming. The first call stores the
// defaults instead of the form's contents.
void DialogProjectSetting::saveTftTiming()
{
    if (savedTiming.isEmpty()) {
        savedTiming = defaultTiming;
        return;
    }
    // While the timing is cleared the fields are blank, and storing them would destroy the copy.
    if (timingCleared) return;
    // Six texts, then five flags as "1" or "0"; restoreTftTiming reads them back by position, so
    // both orders must change together.
    savedTiming = QStringList{ui->lineEdit_HBPD->text(), ui->lineEdit_HFPD->text(), ui->lineEdit_HSPW->text(),
                              ui->lineEdit_VBPD->text(), ui->lineEdit_VFPD->text(), ui->lineEdit_VSPW->text()};
    for (QCheckBox *flag :
         {ui->checkBox_PCLK, ui->checkBox_HSYNC, ui->checkBox_VSYNC, ui->checkBox_DE, ui->checkBox_BGR})
        savedTiming << (flag->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void DialogProjectSetting::clearTftTiming()
{
    // Tells saveTftTiming that the fields no longer hold real values.
    timingCleared = true;
    for (QLineEdit *field : {ui->lineEdit_HBPD, ui->lineEdit_HFPD, ui->lineEdit_HSPW, ui->lineEdit_VBPD,
                             ui->lineEdit_VFPD, ui->lineEdit_VSPW}) {
        field->clear();
        field->setEnabled(false);
    }
    for (QCheckBox *flag :
         {ui->checkBox_PCLK, ui->checkBox_HSYNC, ui->checkBox_VSYNC, ui->checkBox_DE, ui->checkBox_BGR}) {
        flag->setChecked(false);
        flag->setEnabled(false);
    }
}

void DialogProjectSetting::restoreTftTiming()
{
    QLineEdit *fields[] = {ui->lineEdit_HBPD, ui->lineEdit_HFPD, ui->lineEdit_HSPW,
                           ui->lineEdit_VBPD, ui->lineEdit_VFPD, ui->lineEdit_VSPW};
    QCheckBox *flags[] = {ui->checkBox_PCLK, ui->checkBox_HSYNC, ui->checkBox_VSYNC, ui->checkBox_DE, ui->checkBox_BGR};
    // Six texts at 0 to 5 and five flags at 6 to 10 are read below, so a shorter list is left
    // alone.
    if (savedTiming.size() < 11) return;
    for (int i = 0; i < 6; ++i) {
        fields[i]->setText(savedTiming.at(i));
        fields[i]->setEnabled(true);
    }
    for (int i = 0; i < 5; ++i) {
        // The flags follow the texts: for i = 4, BGR reads entry 10, which is "0" in the defaults.
        flags[i]->setChecked(savedTiming.at(6 + i) == QLatin1String("1"));
        flags[i]->setEnabled(true);
    }
}

// Brings the form in line with the chosen chip: a common starting state first, then the
// differences from chipRule. It runs for changes by the user and by code alike, also while the
// list is being filled.
void DialogProjectSetting::on_comboBox_ICType_currentIndexChanged(int index)
{
    const bool older = isOlderEdition();
    ui->comboBox_FalshType->setEnabled(true);
    ui->checkBox_ByteSwap->setEnabled(false);
    // The tick is lost on each chip change, so a value from a project must be set after its chip.
    ui->checkBox_ByteSwap->setChecked(false);
    if (!older) icTypeIndex = index;
    const int count = older ? olderChipPositionCount : chipPositionCount;
    // Clearing the list reports -1; such an index has no rule and must not reach chipRule.
    if (index < 0 || index >= count) return;

    const ChipRule &rule = chipRule(index, older);
    if (rule.byteSwapEnabled) ui->checkBox_ByteSwap->setEnabled(true);
    // Index 0 is RGB565.
    if (rule.forceRgb565) ui->comboBox_RGBIF->setCurrentIndex(0);
    if (rule.zip == Zip::OffDisabled) {
        ui->checkBox_PageImageZip->setChecked(false);
        ui->checkBox_PageImageZip->setEnabled(false);
    } else if (rule.zip == Zip::Enabled) {
        ui->checkBox_PageImageZip->setEnabled(true);
    }
    switch (rule.flash) {
    case FlashList::None:
        // This runs the flash list's slot with -1. The kept types survive, as the slot ignores
        // negative values in the older edition and otherwise stores for positions 3 and 4 only.
        ui->comboBox_FalshType->setCurrentIndex(-1);
        ui->comboBox_FalshType->setEnabled(false);
        break;
    case FlashList::Position3:
        // Going from position 3 to 10 and back thus shows the type that was chosen at 3.
        ui->comboBox_FalshType->setCurrentIndex(flashTypeOfPosition3);
        flashTypeOfPosition3 = ui->comboBox_FalshType->currentIndex();
        break;
    case FlashList::Position4:
        ui->comboBox_FalshType->setCurrentIndex(flashTypeOfPosition4);
        flashTypeOfPosition4 = ui->comboBox_FalshType->currentIndex();
        // Undoes the enabling at the top: position 4 shows its type but does not let it be
        // changed.
        ui->comboBox_FalshType->setEnabled(false);
        break;
    case FlashList::Remembered: ui->comboBox_FalshType->setCurrentIndex(rememberedFlashType); break;
    case FlashList::Enabled: break;
    }
    // Only the access changes; the chosen angle stays selected.
    if (rule.rotation != Keep::Unchanged) ui->comboBox_Rotate->setEnabled(rule.rotation == Keep::Enable);
    if (rule.timing == Timing::Cleared) {
        // Saving must come before clearing. Between two chips that both clear, the copy already
        // made is left alone.
        if (!timingCleared) saveTftTiming();
        clearTftTiming();
    } else if (rule.timing == Timing::Restored) {
        // From a chip with live fields this stores what is typed and the restore writes the same
        // back, so edits survive a change from 3 to 4. After a cleared chip it stores nothing and
        // the earlier copy returns.
        saveTftTiming();
        restoreTftTiming();
        // Reset last: done before saveTftTiming, it would let the blank fields replace the copy.
        timingCleared = false;
    }
}

void DialogProjectSetting::on_comboBox_FalshType_currentIndexChanged(int index)
{
    if (isOlderEdition()) {
        // An emptied list reports -1, which must not replace the type to be brought back.
        if (index >= 0) rememberedFlashType = index;
        return;
    }
    const int chip = ui->comboBox_ICType->currentIndex();
    if (chip == 3) flashTypeOfPosition3 = index;
    else if (chip == 4) flashTypeOfPosition4 = index;
}

// Decides whether the dialog may close, asking first when the width or height differs from the
// captured size. Yes and No both let it close, with the new or the former size; Cancel keeps it
// open.
bool DialogProjectSetting::closeAllowed()
{
    bool allowed = true;
    if (skipResolutionQuestion == 0) {
        closingWidth = settingsFieldNumber(ui->lineEdit_XSIZE->text());
        closingHeight = settingsFieldNumber(ui->lineEdit_YSIZE->text());
        if (closingWidth != rememberedWidth || closingHeight != rememberedHeight) {
            MessageBoxRequest request;
            request.title = QCoreApplication::translate("DialogProjectSetting", "Message");
            request.text =
                QStringLiteral("<font color='blue'>")
                + QCoreApplication::translate(
                    "DialogProjectSetting",
                    "Modifying the resolution may cause the page to be distorted, are you sure to modify it?")
                + QStringLiteral("</font>");
            // Needed for the font tag in the text.
            request.textFormat = Qt::RichText;
            request.icon = QMessageBox::Question;
            request.buttons = {{QMessageBox::Yes, QCoreApplication::translate("DialogProjectSetting", "Yes")},
                               {QMessageBox::No, QCoreApplication::translate("DialogProjectSetting", "No")},
                               {QMessageBox::Cancel, QCoreApplication::translate("DialogProjectSetting", "Cancel")}};
            request.escapeButton = QMessageBox::Cancel;
            request.parent = this;
            const QMessageBox::StandardButton answer = prompts().messageBox(request);
            if (answer == QMessageBox::Yes) {
                // The fields are rewritten from the parsed numbers, so text and captured size
                // agree.
                ui->lineEdit_XSIZE->setText(QString::number(closingWidth));
                ui->lineEdit_YSIZE->setText(QString::number(closingHeight));
                captureResolution();
            } else if (answer == QMessageBox::No) {
                // No closes the dialog too, but with the former size: 1024 typed over 800 becomes
                // 800 again.
                ui->lineEdit_XSIZE->setText(QString::number(rememberedWidth));
                ui->lineEdit_YSIZE->setText(QString::number(rememberedHeight));
                captureResolution();
            } else {
                // The typed size and the captured one both stay, so the next attempt asks again.
                allowed = false;
            }
        }
        // Sent whenever the question was not skipped, also when the size did not change.
        emit Resolution_refres();
    }
    // A refused close must not create the new project under an open dialog.
    if (allowed && newProjectInSettings == 1) emit new_prj_setting_close();
    // Skipping holds for one attempt, whatever its outcome.
    skipResolutionQuestion = 0;
    return allowed;
}

void DialogProjectSetting::closeEvent(QCloseEvent *event)
{
    if (!closeAllowed()) {
        event->ignore();
        return;
    }
    // The base version is called by name because this class's reject calls close, which would lead
    // back here. An exec() therefore ends with Rejected, even after OK, so its result does not
    // tell how the dialog was left.
    QDialog::reject(); // ends a running exec() and hides
    event->accept();
}

void DialogProjectSetting::reject()
{
    // Escape arrives here; passing it to close makes it go through closeAllowed like the other
    // ways out.
    close();
}

void DialogProjectSetting::on_pushButton_OK_clicked()
{
    close();
}

void DialogProjectSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The size is fitted on the first show only, so a size the user gave the window is kept later.
    if (fittedToScreen) return;
    fittedToScreen = true;
    // The panels' own size, with the dialog's margins and the button row.
    QLayout *outer = layout();
    const QMargins margins = outer->contentsMargins();
    // Taken from the contents, since a scroll area's own hint is bounded and may be smaller than
    // what it holds.
    const QSize panels = ui->scrollAreaWidgetContents_Settings->sizeHint();
    const QSize buttons = ui->horizontalLayout_Buttons->sizeHint();
    keepOnScreen(this, QSize(panels.width() + margins.left() + margins.right(),
                             panels.height() + outer->spacing() + buttons.height() + margins.top() + margins.bottom()));
}

// Puts the texts of one language on the form: 0 is English, any other value Chinese. A name that
// matches no label or button is passed over and its widget keeps its text.
void DialogProjectSetting::setCaptions(int language)
{
    for (const Caption &c : captions) {
        const QString text = QString::fromUtf8(language == 0 ? c.english : c.chinese);
        const QString name = QString::fromLatin1(c.objectName);
        if (name.isEmpty()) {
            setWindowTitle(text);
        } else if (auto *label = findChild<QLabel *>(name)) {
            label->setText(text);
        } else if (auto *button = findChild<QAbstractButton *>(name)) {
            button->setText(text);
        }
    }
}

void DialogProjectSetting::setEnglishTexts()
{
    setCaptions(0);
}

void DialogProjectSetting::setChineseTexts()
{
    setCaptions(1);
}

// Reads the form into a new ProjectSettings. The widget's class decides which member pointer of
// the row is used, so a row in projectSettingKeys must name a member that suits its widget.
ProjectSettings DialogProjectSetting::settings(const QCheckBox *compileTimeCheck) const
{
    ProjectSettings s;
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const SettingMember &m = projectSettingKeys[row].member;
        QWidget *field = settingFields[size_t(row)];
        if (auto *edit = qobject_cast<QLineEdit *>(field)) s.*m.text = edit->text();
        else if (auto *list = qobject_cast<QComboBox *>(field)) s.*m.index = list->currentIndex();
        else if (auto *box = qobject_cast<QCheckBox *>(field)) s.*m.flag = box->isChecked();
    }
    // This flag's box lies outside the table's fields and is handed in; null counts as unticked.
    s.compilationTimeIndex = compileTimeCheck && compileTimeCheck->isChecked();
    // Has no widget: the value last given by setSettings is passed on.
    s.compileDateTime = compileDateTime;
    return s;
}

// Writes the chosen rows of settings into the form; rows not in the set keep what they show.
void DialogProjectSetting::setSettings(const ProjectSettings &settings, QCheckBox *compileTimeCheck,
                                       const SettingKeySet &rows)
{
    const int chipRow = settingKeyRow(&ProjectSettings::chipPosition);
    // The chip goes first because its rule unticks byte swap and may clear timing or flash type;
    // the rows after it then put the project's own values in place.
    if (rows.test(size_t(chipRow))) setSettingRow(settings, chipRow, compileTimeCheck);
    for (int row = 0; row < projectSettingKeyCount; ++row)
        if (row != chipRow && rows.test(size_t(row))) setSettingRow(settings, row, compileTimeCheck);
}

// Writes one row to its widget, choosing by the widget's class as settings does. Rows without a
// widget are the compile-time flag and the stamp.
void DialogProjectSetting::setSettingRow(const ProjectSettings &settings, int row, QCheckBox *compileTimeCheck)
{
    const SettingMember &m = projectSettingKeys[row].member;
    QWidget *field = settingFields[size_t(row)];
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(settings.*m.text);
    } else if (auto *list = qobject_cast<QComboBox *>(field)) {
        list->setCurrentIndex(settings.*m.index);
        // Called here as well because setCurrentIndex sends no signal when the chip is already
        // selected, and the slot's rule would then not run.
        if (list == ui->comboBox_ICType) applyZipRuleOfChip();
    } else if (auto *box = qobject_cast<QCheckBox *>(field)) {
        box->setChecked(settings.*m.flag);
    } else if (m.flag == &ProjectSettings::compilationTimeIndex) {
        // Without a box from the caller the flag is dropped.
        if (compileTimeCheck) compileTimeCheck->setChecked(settings.compilationTimeIndex);
    } else if (m.stamp) {
        compileDateTime = settings.*m.stamp;
    }
}

// Page-image compression as a chip from a project file leaves it.
void DialogProjectSetting::applyZipRuleOfChip()
{
    const int chip = ui->comboBox_ICType->currentIndex();
    if (isOlderEdition()) {
        // The same positions for which the older rules enable the box: 4, 6 and 7.
        const bool zip = chip == 4 || chip == 6 || chip == 7;
        if (!zip) ui->checkBox_PageImageZip->setChecked(false);
        ui->checkBox_PageImageZip->setEnabled(zip);
    } else if (chip == 4 || (chip >= 6 && chip <= 9)) {
        // Only unlocks the box. The tick is left to the project's own row, which setSettings
        // writes after the chip.
        ui->checkBox_PageImageZip->setEnabled(true);
    }
}
