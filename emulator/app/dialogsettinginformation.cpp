/*
 * Fills a read-only form from the configuration block of the image in engineState. Showing first
 * resets the shared commandHeaderHex and noCrcFlag, then clears the form for an invalid image,
 * stops for a missing or small one, or decodes the block and sets both globals from it. Decoding
 * reads one copied byte array, and most choices use the stored code as a list index. A language
 * change with a shown image runs the same decoding, globals included.
 */
#include "emulator/app/dialogsettinginformation.h"

#include "emulator/app/appstate.h"
#include "emulator/app/imageinfo.h"
#include "emulator/engine/enginestate.h"
#include "foundation/common/hextext.h"
#include "ui_dialogsettinginformation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const char *const formStyle = R"(
QCheckBox::indicator { width: 26px; height: 26px; }
QCheckBox::indicator:unchecked { image: url(:/Icon/Checkbox_uncheck.png); }
QCheckBox::indicator:unchecked:hover { image: url(:/Icon/Checkbox_uncheck_hover.png); }
QCheckBox::indicator:checked { image: url(:/Icon/Checkbox_check.png); }
QCheckBox::indicator:checked:hover { image: url(:/Icon/Checkbox_check_hover.png); }
QComboBox { border: 1px solid rgba(51, 51, 51, 0.30); border-radius: 4px; padding-left: 4px; }
QComboBox::drop-down { border: none; }
QComboBox QAbstractItemView { min-height: 150px; background-color: #ffffff; }
)";

// Clearing first keeps entries from piling up on a second show. An index outside the list leaves
// the box with no selection.
void fill(QComboBox *box, const QStringList &entries, int selected)
{
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(selected);
}

QString decimal(uint32_t value)
{
    return QString::number(value);
}

} // namespace

Dialogsettinginformation::Dialogsettinginformation(QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialogsettinginformation)
{
    Q_INIT_RESOURCE(mimaro);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Keeps this window out of Qt's count for quitting on the last close, so leaving it open does
    // not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Information"));
    setStyleSheet(QString::fromLatin1(formStyle));
    for (QComboBox *box : findChildren<QComboBox *>()) box->setEnabled(false);
    for (QCheckBox *box : findChildren<QCheckBox *>()) box->setEnabled(false);
    for (QLineEdit *edit : findChildren<QLineEdit *>()) edit->setReadOnly(true);
}

Dialogsettinginformation::~Dialogsettinginformation()
{
    delete ui;
}

void Dialogsettinginformation::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(tr("Information"));
    // The lists of a shown image take the new language's entries.
    if (ui->comboBox_Rotate->count() > 0) DialogInfo_Show_Setting();
}

void Dialogsettinginformation::DialogInfo_Show_Setting()
{
    // Reset before the early returns, so a rejected image leaves no header or flag of the one
    // before.
    commandHeaderHex.clear();
    noCrcFlag = 0;
    if (windowImageInvalid == 1) {
        DialogInfo_Clear_Setting();
        return;
    }
    const EngineState &e = engineState;
    // The widgets keep their contents on this return; only the two globals have changed.
    if (!e.imageData || e.imageSize <= 1024) return;
    // The header and block, copied once; the readers take block offsets.
    const QByteArray b(reinterpret_cast<const char *>(e.imageData), configBlockOffset + configBlockLength);
    auto byte = [&b](int offset) { return configByte(b, offset); };
    auto word = [&b](int offset) { return configWord(b, offset); };

    const uint8_t chip = byte(6);
    // A code past 12 falls back to index 3, and the flash type below then treats it like chip 3.
    fill(ui->comboBox_ICType, chipNames(), chip <= 12 ? chip : 3);
    fill(ui->comboBox_RGBIF, {"RGB565", "RGB888"}, byte(7) == 0 ? 0 : 1);
    fill(ui->comboBox_Rotate, {tr("  0 Degree"), tr(" 90 Degree"), tr("180 Degree"), tr("270 Degree")},
         byte(8) <= 3 ? byte(8) : 0);
    const uint8_t flags = byte(9);
    ui->checkBox_AutoBL->setChecked(flags & 0x01);
    ui->checkBox_KeyBeep->setChecked(flags & 0x02);
    ui->checkBox_InitVar->setChecked(flags & 0x04);
    const uint8_t link = byte(10);
    ui->checkBox_ModbusM->setChecked(link & 0x01);
    ui->checkBox_NoFB->setChecked(link & 0x02);
    ui->checkBox_NoCRC->setChecked(link & 0x04);
    if (link & 0x04) noCrcFlag = 1;
    // Bits 3 and 4 hold the parity: a link byte of 0x08 gives 1, Even, while 0x10 and 0x18 give 2
    // and 3, both shown as Odd.
    const int parity = (link >> 3) & 0x03;
    fill(ui->comboBox_EOCheck, {tr("None"), tr("Even"), tr("Odd")}, parity >= 2 ? 2 : parity);
    fill(ui->comboBox_BAUD, baudRateNames(), byte(11) <= 9 ? byte(11) : 4);

    const QString high = hexValueText(byte(12), 2);
    const QString low = hexValueText(byte(13), 2);
    ui->lineEdit_StartBytes->setText(high + QLatin1Char(',') + low);
    // Joins the last two characters of each text without the comma: bytes 0x12 and 0x34 give
    // "1234".
    commandHeaderHex = high.right(2) + low.right(2);

    // The low seven bits pick the size and the top bit the type: 0x83 gives index 3, 16MB, and
    // NandFlash on chip index 3. The chip box must be filled before this, since its current index
    // is read.
    const uint8_t flash = byte(14);
    fill(ui->comboBox_FlhSize, flashSizeNames(), (flash & 0x7F) <= 8 ? (flash & 0x7F) : 3);
    // For any chip but the one with a flash choice, index 2, which the list lacks.
    fill(ui->comboBox_FalshType, {"NandFlash", "NorFlash"},
         ui->comboBox_ICType->currentIndex() == 3 ? ((flash & 0x80) ? 0 : 1) : 2);

    const uint8_t panel = byte(15);
    ui->checkBox_PCLK->setChecked(panel & 0x01);
    ui->checkBox_HSYNC->setChecked(panel & 0x02);
    ui->checkBox_VSYNC->setChecked(panel & 0x04);
    ui->checkBox_DE->setChecked(panel & 0x08);
    ui->checkBox_BGR->setChecked(panel & 0x10);

    QLineEdit *timing[8] = {ui->lineEdit_XSIZE, ui->lineEdit_YSIZE, ui->lineEdit_VBPD, ui->lineEdit_VFPD,
                            ui->lineEdit_VSPW,  ui->lineEdit_HBPD,  ui->lineEdit_HFPD, ui->lineEdit_HSPW};
    // Consecutive words from offset 16: XSIZE at 16, YSIZE at 18, up to HSPW at 30. The order of
    // the array must match the block.
    for (int i = 0; i < 8; ++i) timing[i]->setText(decimal(word(16 + 2 * i)));
    // For these chip codes only XSIZE and YSIZE, entries 0 and 1, stay filled.
    if (chip == 0 || chip == 1 || chip == 2 || chip == 6 || chip == 7)
        for (int i = 2; i < 8; ++i) timing[i]->clear();

    ui->lineEdit_USER_KEY->setText(hexValueText(configLong(b, 44), 8));
    ui->lineEdit_UserVER->setText(configVersionText(b, 48));
    const uint16_t startPage = word(56);
    QStringList pages;
    // The list ends at the start page itself, so that page's number is also its index: 2 gives
    // three entries and selects the last. The counter has 32 bits because a 16-bit one would wrap
    // at 65535 and never end the loop.
    for (uint32_t p = 0; p <= startPage; ++p) pages << QStringLiteral("Page") + toZeroPaddedDecimal(int32_t(p), 4);
    fill(ui->comboBox_SPage, pages, startPage);
    ui->lineEdit_GeData->setText(decimal(byte(58)));
    ui->lineEdit_BLON->setText(decimal(byte(59)));
    ui->lineEdit_BLSP->setText(decimal(byte(60)));
    ui->lineEdit_KPTM->setText(decimal(word(61)));
    // A stored 16 is shown as it is, 17 and above as 10.
    ui->lineEdit_Volume->setText(byte(63) > 16 ? QStringLiteral("10") : decimal(byte(63)));
    ui->lineEdit_DevAddr->setText(hexValueText(byte(64), 2));
    ui->lineEdit_DevNum->setText(QStringLiteral("1"));
    ui->lineEdit_LangueNum->setText(decimal(byte(65)));
    fill(ui->comboBox_NdlDType, {"aRGB4444", "aRGB4444 Zip"}, 0);
}

void Dialogsettinginformation::DialogInfo_Clear_Setting()
{
    // The emptied Rotate box also tells retranslate that there is no shown image to refill.
    for (QComboBox *box : findChildren<QComboBox *>()) box->clear();
    for (QCheckBox *box : {ui->checkBox_AutoBL, ui->checkBox_KeyBeep, ui->checkBox_InitVar, ui->checkBox_ModbusM,
                           ui->checkBox_NoFB, ui->checkBox_NoCRC, ui->checkBox_PCLK, ui->checkBox_HSYNC,
                           ui->checkBox_VSYNC, ui->checkBox_DE, ui->checkBox_BGR})
        box->setChecked(false);
    for (QLineEdit *edit : findChildren<QLineEdit *>()) edit->clear();
    ui->comboBox_FalshType->setEnabled(false);
    ui->comboBox_NdlDType->setEnabled(false);
    ui->checkBox_PageImageZip->setEnabled(false);
    ui->checkBox_ByteSwap->setEnabled(false);
}
