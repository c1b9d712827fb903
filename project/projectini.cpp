#include "project/projectini.h"

#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "project/settingsparsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

const QString infoLine = QStringLiteral("[INFO]");
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

QString flagText(const QCheckBox *box)
{
    return box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// NandFlash is stored as 1 and NorFlash as 0; no entry (a chip without a
// flash choice) as 2.
QString flashTypeText(const QComboBox *box)
{
    switch (box->currentIndex()) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("0");
    default: return QStringLiteral("2");
    }
}

// The lines of a settings file and the rest of the first line holding a key.
class SettingsLines {
public:
    explicit SettingsLines(QStringList lines) : lines(std::move(lines)) {}

    // The line with every occurrence of "key:" removed; false without one.
    bool rest(const char *key, QString *value) const
    {
        const QString marker = QLatin1String(key) + QLatin1Char(':');
        for (const QString &line : lines) {
            if (!line.contains(marker)) continue;
            *value = QString(line).remove(marker);
            return true;
        }
        return false;
    }
    // The rest of the key's line read by one of the value modes.
    template <typename T>
    bool read(const char *key, T (*mode)(const QString &), T *value) const
    {
        QString r;
        if (!rest(key, &r)) return false;
        *value = mode(r);
        return true;
    }
    bool text(const char *key, QString *value) const { return read(key, parseIniText, value); }
    bool hex(const char *key, int32_t *value) const { return read(key, parseIniHex, value); }
    bool number(const char *key, int32_t *value) const { return read(key, parseIniDecimal, value); }

    void setText(const char *key, QLineEdit *edit) const
    {
        QString v;
        if (text(key, &v)) edit->setText(v);
    }
    void setHex(const char *key, QLineEdit *edit, int width) const
    {
        int32_t v = 0;
        if (hex(key, &v)) edit->setText(toHexText(static_cast<uint32_t>(v), width));
    }
    void setDecimal(const char *key, QLineEdit *edit) const
    {
        int32_t v = 0;
        if (number(key, &v)) edit->setText(toDecimalText(v));
    }
    void setFlag(const char *key, QCheckBox *box) const
    {
        int32_t v = 0;
        if (box && number(key, &v)) box->setChecked(v == 1);
    }
    // Entries 0..last select themselves, anything larger the fallback.
    void setIndex(const char *key, QComboBox *box, int last, int fallback) const
    {
        int32_t v = 0;
        if (number(key, &v)) box->setCurrentIndex(v >= 0 && v <= last ? v : fallback);
    }

private:
    QStringList lines;
};

bool readSettingsLines(const QString &fileName, bool logCodec, QStringList *lines)
{
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) {
        appendLog(QStringLiteral("Can't open this file: ") + fileName);
        return false;
    }
    QString codec;
    const QString text = decodeProjectText(bytes, &codec);
    if (logCodec) appendLog(QStringLiteral("codeType=") + codec);
    *lines = splitProjectTextLines(text);
    return true;
}

} // namespace

QString projectSettingsPath(const QString &projectFilePath)
{
    static const QString suffix = QStringLiteral(".uiprj");
    const int nameStart = projectFilePath.lastIndexOf(QLatin1Char('/')) + 1;
    // A bare ".uiprj" names no project; an other suffix would make the settings
    // path the project file itself.
    if (!projectFilePath.endsWith(suffix, Qt::CaseInsensitive)
        || projectFilePath.size() - suffix.size() <= nameStart)
        return QString();
    return projectFilePath.left(projectFilePath.size() - suffix.size()) + QStringLiteral(".ini");
}

QString projectIniText(const DialogProjectSetting &dialog, const QCheckBox *compileTimeCheck,
                       bool fixedSupplierVersion)
{
    const Ui_DialogProjectSetting &f = *dialog.ui;
    const bool older = isOlderEdition();
    const QString supplierVersion = fixedSupplierVersion && !older ? QStringLiteral("V1.00")
                                                                   : f.lineEdit_VX_VER->text();
    const QString index = QStringLiteral("%1");
    const QList<QPair<const char *, QString>> settings = {
        {"UserID: ", f.lineEdit_USER_KEY->text()},
        {"UserVer: ", f.lineEdit_UserVER->text()},
        {"SupplierID: ", f.lineEdit_VX_KEY->text()},
        {"SupplierVer: ", supplierVersion},
        {"Baudrate: ", index.arg(f.comboBox_BAUD->currentIndex())},
        {"EOCheck: ", index.arg(f.comboBox_EOCheck->currentIndex())},
        {"Modbus: ", flagText(f.checkBox_ModbusM)},
        {"NoFeedBack: ", flagText(f.checkBox_NoFB)},
        {"NoCRC: ", flagText(f.checkBox_NoCRC)},
        {"StartByte: ", f.lineEdit_StartBytes->text()},
        {"DevAddr: ", f.lineEdit_DevAddr->text()},
        {"DevNum: ", f.lineEdit_DevNum->text()},
        {"930Type: ", index.arg(f.comboBox_ICType->currentIndex())},
        {"XSIZE: ", f.lineEdit_XSIZE->text()},
        {"YSIZE: ", f.lineEdit_YSIZE->text()},
        {"VBPD: ", f.lineEdit_VBPD->text()},
        {"VFPD: ", f.lineEdit_VFPD->text()},
        {"VSPW: ", f.lineEdit_VSPW->text()},
        {"HBPD: ", f.lineEdit_HBPD->text()},
        {"HFPD: ", f.lineEdit_HFPD->text()},
        {"HSPW: ", f.lineEdit_HSPW->text()},
        {"PCLKRISING: ", flagText(f.checkBox_PCLK)},
        {"HSYNCPolarity: ", flagText(f.checkBox_HSYNC)},
        {"VSYNCPolarity: ", flagText(f.checkBox_VSYNC)},
        {"DEPolarity: ", flagText(f.checkBox_DE)},
        {"RGBSequence: ", flagText(f.checkBox_BGR)},
        {"ColorDepth: ", index.arg(f.comboBox_RGBIF->currentIndex())},
        {"Rotate: ", index.arg(f.comboBox_Rotate->currentIndex())},
        {"FlashType: ", flashTypeText(f.comboBox_FalshType)},
        {"FlashSize: ", index.arg(f.comboBox_FlhSize->currentIndex())},
        {"AutoBL: ", flagText(f.checkBox_AutoBL)},
        {"BLON:", f.lineEdit_BLON->text()},
        {"BLSP:", f.lineEdit_BLSP->text()},
        {"KPTM:", f.lineEdit_KPTM->text()},
        {"KeyBeep: ", flagText(f.checkBox_KeyBeep)},
        {"InitVar: ", flagText(f.checkBoxInitVar)},
        {"StartPage:", index.arg(f.comboBox_SPage->currentIndex())},
        {"Volume:", f.lineEdit_Volume->text()},
        {"GBKCode: ", flagText(f.checkBox_GBKCode)},
        {"PIMGZip: ", flagText(f.checkBox_PageImageZip)},
        {"NDLDType:", index.arg(f.comboBox_NdlDType->currentIndex())},
        {"LanguageNum:", f.lineEdit_LangueNum->text()},
        {"ByteSwap: ", flagText(f.checkBox_ByteSwap)},
    };
    QString text = infoLine + QLatin1Char('\n');
    for (const auto &setting : settings)
        text += QLatin1String(setting.first) + setting.second + QLatin1Char('\n');
    if (!older) {
        if (!compileDateTime.isValid()) compileDateTime = QDateTime::currentDateTime();
        text += QStringLiteral("GeData:") + f.lineEdit_GeData->text() + QLatin1Char('\n');
        text += QStringLiteral("aRGB_Png: ") + flagText(f.checkBox_aRGB_Png) + QLatin1Char('\n');
        text += QStringLiteral("Compilation_Time_Index: ") + flagText(compileTimeCheck) + QLatin1Char('\n');
        text += QStringLiteral("compileDateTime:") + compileDateTime.toString(dateTimeFormat) + QLatin1Char('\n');
        text += QStringLiteral("RGB8565: ") + flagText(f.checkBox_rgb8565) + QLatin1Char('\n');
    }
    return text + infoLine;
}

bool writeProjectIni(const QString &projectFilePath, const DialogProjectSetting &dialog,
                     const QCheckBox *compileTimeCheck, bool fixedSupplierVersion)
{
    const QString text = projectIniText(dialog, compileTimeCheck, fixedSupplierVersion);
    if (projectFilePath.isEmpty()) return false;
    const QString fileName = projectSettingsPath(projectFilePath);
    if (fileName.isEmpty() || writeProjectTextFile(fileName, text, true) != FileWriteOk) {
        showBlueMessage(tr("Fail to create ") + (fileName.isEmpty() ? projectFilePath : fileName),
                        tr("Warning"));
        return false;
    }
    return true;
}

void readProjectIni(const QString &projectFilePath, DialogProjectSetting &dialog,
                    QCheckBox *compileTimeCheck)
{
    if (projectFilePath.isEmpty()) return;
    const QString fileName = projectSettingsPath(projectFilePath);
    appendLog(fileName.isEmpty() ? projectFilePath : fileName);
    QStringList fileLines;
    if (fileName.isEmpty()) {
        appendLog(QStringLiteral("Can't open this file: ") + projectFilePath);
        return;
    }
    if (!readSettingsLines(fileName, true, &fileLines)) return;
    const SettingsLines s(fileLines);
    Ui_DialogProjectSetting &f = *dialog.ui;
    const bool older = isOlderEdition();
    int32_t v = 0;

    s.setHex("UserID", f.lineEdit_USER_KEY, 8);
    s.setText("UserVer", f.lineEdit_UserVER);
    s.setIndex("Baudrate", f.comboBox_BAUD, 9, 4);
    s.setIndex("EOCheck", f.comboBox_EOCheck, 2, 0);
    s.setFlag("Modbus", f.checkBox_ModbusM);
    s.setFlag("NoFeedBack", f.checkBox_NoFB);
    s.setFlag("NoCRC", f.checkBox_NoCRC);
    s.setText("StartByte", f.lineEdit_StartBytes);
    s.setHex("DevAddr", f.lineEdit_DevAddr, 2);
    s.setDecimal("DevNum", f.lineEdit_DevNum);

    // The chip's change handler adapts the dependent fields; the keys after
    // it then set those fields from the file.
    if (s.number("930Type", &v)) {
        const int lastChip = older ? 8 : 12;
        f.comboBox_ICType->setCurrentIndex(v >= 0 && v <= lastChip ? v : 3);
        const int chip = f.comboBox_ICType->currentIndex();
        if (older) {
            const bool zip = chip == 4 || chip == 6 || chip == 7;
            if (!zip) f.checkBox_PageImageZip->setChecked(false);
            f.checkBox_PageImageZip->setEnabled(zip);
        } else if (chip == 4 || (chip >= 6 && chip <= 9)) {
            f.checkBox_PageImageZip->setEnabled(true);
        }
    }

    s.setDecimal("XSIZE", f.lineEdit_XSIZE);
    s.setDecimal("YSIZE", f.lineEdit_YSIZE);
    s.setDecimal("VBPD", f.lineEdit_VBPD);
    s.setDecimal("VFPD", f.lineEdit_VFPD);
    s.setDecimal("VSPW", f.lineEdit_VSPW);
    s.setDecimal("HBPD", f.lineEdit_HBPD);
    s.setDecimal("HFPD", f.lineEdit_HFPD);
    s.setDecimal("HSPW", f.lineEdit_HSPW);
    s.setFlag("PCLKRISING", f.checkBox_PCLK);
    s.setFlag("HSYNCPolarity", f.checkBox_HSYNC);
    s.setFlag("VSYNCPolarity", f.checkBox_VSYNC);
    s.setFlag("DEPolarity", f.checkBox_DE);
    s.setFlag("RGBSequence", f.checkBox_BGR);

    if (s.number("ColorDepth", &v)) {
        f.comboBox_RGBIF->setCurrentIndex(v == 0 ? 0 : 1);
        // Only VX-930 and VX-970 drive an RGB888 interface.
        const int chip = f.comboBox_ICType->currentIndex();
        if (chip != 3 && chip != 5) f.comboBox_RGBIF->setCurrentIndex(0);
    }
    s.setIndex("Rotate", f.comboBox_Rotate, 3, 0);
    if (s.number("FlashType", &v) && (older || f.comboBox_ICType->currentIndex() == 3)) {
        if (v == 1) f.comboBox_FalshType->setCurrentIndex(0);
        else if (v == 0) f.comboBox_FalshType->setCurrentIndex(1);
        else if (v == 2) f.comboBox_FalshType->setCurrentIndex(-1);
    }
    s.setIndex("FlashSize", f.comboBox_FlhSize, 8, 0);
    s.setFlag("AutoBL", f.checkBox_AutoBL);
    s.setDecimal("BLON", f.lineEdit_BLON);
    s.setDecimal("BLSP", f.lineEdit_BLSP);
    s.setDecimal("KPTM", f.lineEdit_KPTM);
    s.setFlag("KeyBeep", f.checkBox_KeyBeep);
    s.setFlag("InitVar", f.checkBoxInitVar);
    if (s.number("StartPage", &v)) {
        if (v < f.comboBox_SPage->count())
            f.comboBox_SPage->setCurrentIndex(v);
        else
            showBlueMessage(tr("Start page from uiprj ini file is over than the max page id"),
                            tr("Warning"));
    }
    s.setDecimal("Volume", f.lineEdit_Volume);

    f.checkBox_GBKCode->setChecked(false);
    if (s.number("GBKCode", &v)) {
        f.checkBox_GBKCode->setChecked(v == 1);
        if (!older) flashBlockKB = v == 1 ? 256 : 128;
    }
    f.checkBox_PageImageZip->setChecked(false);
    s.setFlag("PIMGZip", f.checkBox_PageImageZip);
    f.comboBox_NdlDType->setCurrentIndex(0);
    if (s.number("NDLDType", &v) && v <= 1) f.comboBox_NdlDType->setCurrentIndex(v);
    if (s.number("LanguageNum", &v) && v <= 32) f.lineEdit_LangueNum->setText(toDecimalText(v));
    f.checkBox_ByteSwap->setChecked(false);
    s.setFlag("ByteSwap", f.checkBox_ByteSwap);
    if (older) return;

    s.setFlag("aRGB_Png", f.checkBox_aRGB_Png);
    if (s.number("GeData", &v) && v != 0) f.lineEdit_GeData->setText(toDecimalText(v));
    s.setFlag("Compilation_Time_Index", compileTimeCheck);
    QString rest;
    if (s.rest("compileDateTime", &rest)) {
        compileDateTime = rest.isEmpty() ? QDateTime::currentDateTime()
                                         : QDateTime::fromString(rest, dateTimeFormat);
    }
    s.setFlag("RGB8565", f.checkBox_rgb8565);
}

bool readProjectIniKey(const QString &projectFilePath)
{
    const QString fileName = projectSettingsPath(projectFilePath);
    if (fileName.isEmpty()) return false;
    QStringList lines;
    if (!readSettingsLines(fileName, false, &lines)) return false;
    int32_t chip = 0;
    if (!SettingsLines(lines).number("930Type", &chip)) return false;
    return chip >= 10 && chip <= 12;
}

int readIniFormatKey(const QString &projectFilePath)
{
    const QString fileName = projectSettingsPath(projectFilePath);
    QByteArray bytes;
    if (fileName.isEmpty() || !readProjectFileBytes(fileName, &bytes)) return 0;
    int32_t value = 0;
    SettingsLines(splitProjectTextLines(decodeProjectText(bytes))).hex("Farmat", &value);
    return value;
}
