#include "project/configblock.h"

#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"

#include <algorithm>

namespace {

// Numbers typed into the form go into their fields as their low bits.
uint32_t fieldBits(const QLineEdit *field)
{
    return static_cast<uint32_t>(settingsFieldNumber(field->text()));
}

uint8_t indexByte(const QComboBox *list)
{
    return static_cast<uint8_t>(std::max(list->currentIndex(), 0));
}

void putVersion(uint8_t *p, const QString &text, char fill)
{
    const QByteArray bytes = text.toLatin1();
    for (int i = 0; i < 8; ++i) p[i] = i < bytes.size() ? static_cast<uint8_t>(bytes.at(i)) : static_cast<uint8_t>(fill);
}

void putTimeStamp(uint8_t *p, const QDateTime &stamp, bool older)
{
    if (!stamp.isValid()) {
        std::fill(p, p + 6, uint8_t(0));
        return;
    }
    const QDate date = stamp.date();
    const QTime time = stamp.time();
    if (older) p[0] = static_cast<uint8_t>(static_cast<uint32_t>(date.year() + 25));
    else p[0] = date.year() < 2023 ? 0 : static_cast<uint8_t>(static_cast<uint32_t>(date.year() - 2023));
    p[1] = static_cast<uint8_t>(date.month());
    p[2] = static_cast<uint8_t>(date.day());
    const uint32_t seconds = static_cast<uint32_t>(time.hour() * 3600 + time.minute() * 60 + time.second());
    p[3] = static_cast<uint8_t>(seconds);
    p[4] = static_cast<uint8_t>(seconds >> 8);
    p[5] = static_cast<uint8_t>(seconds >> 16);
}

// Bytes 12 and 13: the serial command header, from the 3rd/4th and 7th/8th of
// the first eight hex-digit or x characters of the text.
void putStartBytes(uint8_t *p, const QString &text)
{
    QByteArray kept;
    for (const char c : text.toUtf8()) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (hex || c == 'x' || c == 'X') kept.append(c);
        if (kept.size() == 8) break;
    }
    if (kept.size() < 8) {
        p[0] = 0x5A;
        p[1] = 0xA5;
        return;
    }
    p[0] = hexPairToByte(kept.at(2), kept.at(3));
    p[1] = hexPairToByte(kept.at(6), kept.at(7));
}

} // namespace

void buildConfigBlock(const DialogProjectSetting &dialog)
{
    const Ui_DialogProjectSetting &f = *dialog.ui;
    const bool older = isOlderEdition();

    const int chip = std::max(f.comboBox_ICType->currentIndex(), 0);
    const int rotation = f.comboBox_Rotate->currentIndex();
    const int rgb = std::max(f.comboBox_RGBIF->currentIndex(), 0);
    const bool nand = f.comboBox_FalshType->currentIndex() == 0;
    chipPosition = static_cast<uint8_t>(chip);
    screenRotation = (rotation >= 1 && rotation <= 3) ? static_cast<uint8_t>(rotation) : 0;
    panelWidth = settingsFieldNumber(f.lineEdit_XSIZE->text());
    panelHeight = settingsFieldNumber(f.lineEdit_YSIZE->text());
    const bool quarterTurn = screenRotation == 1 || screenRotation == 3;
    designWidth = quarterTurn ? panelHeight : panelWidth;
    designHeight = quarterTurn ? panelWidth : panelHeight;
    rgb888Interface = rgb == 1 ? 1 : 0;
    padRowsToFour = ((chip == 3 || chip == 4) && nand) ? 1 : 0;
    useRgb8565 = (!older && f.checkBox_rgb8565->isChecked()) ? 1 : 0;
    appendLog(QStringLiteral("Get UI message"));

    ConfigBlock &b = configBlock;
    b.fill(0xFF);
    uint8_t *p = b.data();
    // The older edition always stamps the block with the time of the build.
    putTimeStamp(p, older ? QDateTime::currentDateTime() : compileDateTime, older);
    p[6] = chipPosition;
    colorDepth = rgb;
    p[7] = static_cast<uint8_t>(rgb);
    p[8] = screenRotation;
    p[9] = static_cast<uint8_t>((f.checkBox_AutoBL->isChecked() ? 0x01 : 0) | (f.checkBox_KeyBeep->isChecked() ? 0x02 : 0)
                                | (f.checkBoxInitVar->isChecked() ? 0x04 : 0));
    static const uint8_t parityBits[] = {0x00, 0x08, 0x18};
    const int parity = f.comboBox_EOCheck->currentIndex();
    p[10] = static_cast<uint8_t>((f.checkBox_ModbusM->isChecked() ? 0x01 : 0) | (f.checkBox_NoFB->isChecked() ? 0x02 : 0)
                                 | (f.checkBox_NoCRC->isChecked() ? 0x04 : 0)
                                 | (parity >= 0 && parity <= 2 ? parityBits[parity] : 0));
    p[11] = indexByte(f.comboBox_BAUD);
    putStartBytes(p + 12, f.lineEdit_StartBytes->text());
    p[14] = static_cast<uint8_t>((indexByte(f.comboBox_FlhSize) & 0x7F) | (nand ? 0x80 : 0));
    p[15] = static_cast<uint8_t>((f.checkBox_PCLK->isChecked() ? 0x01 : 0) | (f.checkBox_HSYNC->isChecked() ? 0x02 : 0)
                                 | (f.checkBox_VSYNC->isChecked() ? 0x04 : 0) | (f.checkBox_DE->isChecked() ? 0x08 : 0)
                                 | (f.checkBox_BGR->isChecked() ? 0x10 : 0));
    putLE16(p + 16, static_cast<uint16_t>(static_cast<uint32_t>(panelWidth)));
    putLE16(p + 18, static_cast<uint16_t>(static_cast<uint32_t>(panelHeight)));
    putLE16(p + 20, static_cast<uint16_t>(fieldBits(f.lineEdit_VBPD)));
    putLE16(p + 22, static_cast<uint16_t>(fieldBits(f.lineEdit_VFPD)));
    putLE16(p + 24, static_cast<uint16_t>(fieldBits(f.lineEdit_VSPW)));
    putLE16(p + 26, static_cast<uint16_t>(fieldBits(f.lineEdit_HBPD)));
    putLE16(p + 28, static_cast<uint16_t>(fieldBits(f.lineEdit_HFPD)));
    putLE16(p + 30, static_cast<uint16_t>(fieldBits(f.lineEdit_HSPW)));
    putLE32(p + 32, static_cast<uint32_t>(hexTextToInt(f.lineEdit_VX_KEY->text())));
    const char versionFill = older ? '\0' : '0';
    putVersion(p + 36, f.lineEdit_VX_VER->text(), versionFill);
    putLE32(p + 44, static_cast<uint32_t>(hexTextToInt(f.lineEdit_USER_KEY->text())));
    putVersion(p + 48, f.lineEdit_UserVER->text(), versionFill);
    putLE16(p + 56, static_cast<uint16_t>(std::max(f.comboBox_SPage->currentIndex(), 0)));
    p[58] = static_cast<uint8_t>(fieldBits(f.lineEdit_GeData));
    p[59] = static_cast<uint8_t>(fieldBits(f.lineEdit_BLON));
    p[60] = static_cast<uint8_t>(fieldBits(f.lineEdit_BLSP));
    putLE16(p + 61, static_cast<uint16_t>(fieldBits(f.lineEdit_KPTM)));
    // A negative volume is silence, not the loudest setting.
    p[63] = static_cast<uint8_t>(std::clamp(settingsFieldNumber(f.lineEdit_Volume->text()), 0, 16));
    p[64] = static_cast<uint8_t>(static_cast<uint32_t>(hexTextToInt(f.lineEdit_DevAddr->text())));
    p[65] = static_cast<uint8_t>(fieldBits(f.lineEdit_LangueNum));
    const int fillerStart = older ? 66 : 67;
    if (!older) p[66] = f.checkBox_ByteSwap->isChecked() ? 1 : 0;

    // Filler: the low byte of CRC-32 table entry i (the register after byte i alone).
    for (int i = fillerStart; i < configTrailerOffset; ++i) {
        const uint8_t one = static_cast<uint8_t>(i);
        p[i] = static_cast<uint8_t>(crc32Buffer(&one, 1));
    }
    const uint32_t crc = configBlockChecksum(b, supplierKey);
    putLE32(p + configCheckOffset, crc);
    putLE32(p + configCheckComplementOffset, ~crc);
    std::fill(p + configTrailerOffset, p + b.size(), uint8_t(0xFF));
}
