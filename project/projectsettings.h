#pragma once
// The settings of a project as one value: everything the settings file
// (demo.uiprj -> demo.ini) stores and the settings dialog shows.
//
// Where a value comes from:
// - the open project: projectSettingDialog->settings(timeStampCheck) on the
//   main window (the dialog's fields, the time stamp dialog's check box, the
//   process-wide compileDateTime); setSettings() puts a value back;
// - a settings file: readProjectSettings() in project/projectini.h;
// - code and tests: ProjectSettings s; then change what differs.
// Consumers take the value, not the dialog: buildConfigBlock(settings)
// (project/configblock.h), writeProjectSettings() (project/projectini.h).
//
// Members mirror the form: a line edit's text as typed (numbers are read with
// settingsFieldNumber), a list's current index (-1: no entry), a check box's
// state. The key table below holds, per key of the file, in file order: the
// key text, the read mode, what a read value does, the member, the form field
// and the edition; the writer, the reader and the dialog all go by it.

#include "foundation/common/configcheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <bitset>
#include <climits>
#include <cstdint>
#include <iterator>

// Chip positions of the chip list: chipPositionCount (13) in the newer
// edition, the first 9 in the older one.
constexpr int olderChipPositionCount = 9;
// The chip list's names, position 0 to 12.
const QStringList &chipPositionNames();

struct ProjectSettings {
    // A fresh value holds what a newly built settings dialog of the running
    // edition shows (the supplier fields carry the default supplier key in force).
    ProjectSettings();

    QString userId;          // lineEdit_USER_KEY, "0x" and 8 hex digits
    QString userVersion;     // lineEdit_UserVER
    QString supplierId;      // lineEdit_VX_KEY (hidden)
    QString supplierVersion; // lineEdit_VX_VER (hidden)
    int baudRate = 4;        // 9600, 19200, 38400, 57600, 115200, ... 1382400
    int parity = 0;          // None, Even, Odd
    bool modbusMaster = false;
    bool noReply = false;
    bool noCrc = false;
    QString startBytes; // serial command header, "0x5A,0xA5"
    QString deviceAddr; // hex
    QString deviceNum;
    int chipPosition = 10; // 0..12: VX-410 ... VX-530, VX-540, VX-610
    QString xSize;         // panel width before rotation
    QString ySize;
    QString vbpd, vfpd, vspw; // TFT timing; blank while the chip does not use it
    QString hbpd, hfpd, hspw;
    bool pclkRising = false; // polarity flags, cleared with the timing
    bool hsyncPolarity = false;
    bool vsyncPolarity = false;
    bool dePolarity = false;
    bool bgrSequence = false;
    int colorDepth = 0; // 0 RGB565, 1 RGB888
    int rotation = 0;   // 0, 90, 180, 270 degrees
    int flashType = 1;  // 0 NandFlash, 1 NorFlash, -1 none (chips without the choice)
    int flashSize = 3;  // 2 MB << index
    bool autoDimming = false;
    QString backlightNormal; // 10..63
    QString backlightSleep;  // 0..63
    QString holdTime;        // seconds to sleep
    bool keyBeep = false;
    bool initVariables = true;
    int startPage = 0; // index into the project's pages
    QString volume;    // 0..16
    bool gbkCode = true;
    bool pageImageZip = false;
    int needleDataType = 0; // aRGB4444, aRGB4444 Zip
    QString languageNum;    // number of text languages
    bool byteSwap = true;   // 16-bit pixels high byte first
    QString gestureData;    // swipe distance
    bool argbPng = true;
    bool rgb8565 = false; // translucent pictures as aRGB8565 (newer edition)
    // Not the settings dialog's: the time stamp dialog's "fixed time" check
    // box and the time stamp the configuration block carries.
    bool compilationTimeIndex = false;
    QDateTime compileDateTime;

    // Member by member, by the key table.
    bool operator==(const ProjectSettings &other) const;
    bool operator!=(const ProjectSettings &other) const { return !(*this == other); }
};

// A number field's value: its decimal number, 0 when the text is no number.
int settingsFieldNumber(const QString &text);

// How the reader takes the rest of a key's line (project/settingsparsers.h):
// T parseIniText, H parseIniHex, N parseIniDecimal, Rest as it stands.
enum class SettingMode : uint8_t { T, H, N, Rest };

// What the reader makes of a value, and how the writer stores the member.
enum class SettingRule : uint8_t {
    Text,            // the T text
    Hex8,            // "0x" and 8 hex digits of the H value
    Hex2,            // "0x" and 2 hex digits of the H value
    Decimal,         // the N value in decimal, when within low..high
    Flag,            // written 0/1; set when the N value is 1
    Index,           // written as the index; N within low..high, else fallback
    WriteOnly,       // written as it stands, never read back
    SupplierVersion, // WriteOnly; "V1.00" while the variable-control conversion runs (newer edition)
    Chip,            // Index up to the edition's last chip position
    ColorDepth,      // 0 RGB565, else RGB888, which only VX-930 and VX-970 keep
    FlashType,       // written 1 NandFlash, 0 NorFlash, 2 none; read back only
                     // under VX-930 (any chip in the older edition)
    StartPage,       // an entry of the start-page list, else a warning and kept
    Stamp,           // "yyyy-MM-dd hh:mm:ss"; an empty rest means now
};

// The member a key stands for.
struct SettingMember {
    constexpr SettingMember(QString ProjectSettings::*m) : text(m) {}
    constexpr SettingMember(int ProjectSettings::*m) : index(m) {}
    constexpr SettingMember(bool ProjectSettings::*m) : flag(m) {}
    constexpr SettingMember(QDateTime ProjectSettings::*m) : stamp(m) {}
    QString ProjectSettings::*text = nullptr; // a line edit
    int ProjectSettings::*index = nullptr;    // a list
    bool ProjectSettings::*flag = nullptr;    // a check box
    QDateTime ProjectSettings::*stamp = nullptr;
};

constexpr int keepValue = -1; // fallback: a value outside low..high leaves the member as it is

struct ProjectSettingKey {
    const char *text; // as written, with the blank after the colon where there is one
    SettingMode mode;
    SettingRule rule;
    SettingMember member;
    const char *field; // object name in the settings dialog; null: not the dialog's
    int low = 0;
    int high = INT_MAX;
    int fallback = keepValue;
    bool resetFirst = false; // cleared (entry 0) before the reader looks for the key
    bool newerOnly = false;  // the older edition neither writes nor reads it
};

// clang-format off
inline constexpr ProjectSettingKey projectSettingKeys[] = {
    {"UserID: ",        SettingMode::H, SettingRule::Hex8,            &ProjectSettings::userId,          "lineEdit_USER_KEY"},
    {"UserVer: ",       SettingMode::T, SettingRule::Text,            &ProjectSettings::userVersion,     "lineEdit_UserVER"},
    {"SupplierID: ",    SettingMode::T, SettingRule::WriteOnly,       &ProjectSettings::supplierId,      "lineEdit_VX_KEY"},
    {"SupplierVer: ",   SettingMode::T, SettingRule::SupplierVersion, &ProjectSettings::supplierVersion, "lineEdit_VX_VER"},
    {"Baudrate: ",      SettingMode::N, SettingRule::Index,           &ProjectSettings::baudRate,        "comboBox_BAUD", 0, 9, 4},
    {"EOCheck: ",       SettingMode::N, SettingRule::Index,           &ProjectSettings::parity,          "comboBox_EOCheck", 0, 2, 0},
    {"Modbus: ",        SettingMode::N, SettingRule::Flag,            &ProjectSettings::modbusMaster,    "checkBox_ModbusM"},
    {"NoFeedBack: ",    SettingMode::N, SettingRule::Flag,            &ProjectSettings::noReply,         "checkBox_NoFB"},
    {"NoCRC: ",         SettingMode::N, SettingRule::Flag,            &ProjectSettings::noCrc,           "checkBox_NoCRC"},
    {"StartByte: ",     SettingMode::T, SettingRule::Text,            &ProjectSettings::startBytes,      "lineEdit_StartBytes"},
    {"DevAddr: ",       SettingMode::H, SettingRule::Hex2,            &ProjectSettings::deviceAddr,      "lineEdit_DevAddr"},
    {"DevNum: ",        SettingMode::N, SettingRule::Decimal,         &ProjectSettings::deviceNum,       "lineEdit_DevNum"},
    {"930Type: ",       SettingMode::N, SettingRule::Chip,            &ProjectSettings::chipPosition,    "comboBox_ICType", 0, chipPositionCount - 1, 3},
    {"XSIZE: ",         SettingMode::N, SettingRule::Decimal,         &ProjectSettings::xSize,           "lineEdit_XSIZE"},
    {"YSIZE: ",         SettingMode::N, SettingRule::Decimal,         &ProjectSettings::ySize,           "lineEdit_YSIZE"},
    {"VBPD: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::vbpd,            "lineEdit_VBPD"},
    {"VFPD: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::vfpd,            "lineEdit_VFPD"},
    {"VSPW: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::vspw,            "lineEdit_VSPW"},
    {"HBPD: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::hbpd,            "lineEdit_HBPD"},
    {"HFPD: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::hfpd,            "lineEdit_HFPD"},
    {"HSPW: ",          SettingMode::N, SettingRule::Decimal,         &ProjectSettings::hspw,            "lineEdit_HSPW"},
    {"PCLKRISING: ",    SettingMode::N, SettingRule::Flag,            &ProjectSettings::pclkRising,      "checkBox_PCLK"},
    {"HSYNCPolarity: ", SettingMode::N, SettingRule::Flag,            &ProjectSettings::hsyncPolarity,   "checkBox_HSYNC"},
    {"VSYNCPolarity: ", SettingMode::N, SettingRule::Flag,            &ProjectSettings::vsyncPolarity,   "checkBox_VSYNC"},
    {"DEPolarity: ",    SettingMode::N, SettingRule::Flag,            &ProjectSettings::dePolarity,      "checkBox_DE"},
    {"RGBSequence: ",   SettingMode::N, SettingRule::Flag,            &ProjectSettings::bgrSequence,     "checkBox_BGR"},
    {"ColorDepth: ",    SettingMode::N, SettingRule::ColorDepth,      &ProjectSettings::colorDepth,      "comboBox_RGBIF"},
    {"Rotate: ",        SettingMode::N, SettingRule::Index,           &ProjectSettings::rotation,        "comboBox_Rotate", 0, 3, 0},
    {"FlashType: ",     SettingMode::N, SettingRule::FlashType,       &ProjectSettings::flashType,       "comboBox_FalshType"},
    {"FlashSize: ",     SettingMode::N, SettingRule::Index,           &ProjectSettings::flashSize,       "comboBox_FlhSize", 0, 8, 0},
    {"AutoBL: ",        SettingMode::N, SettingRule::Flag,            &ProjectSettings::autoDimming,     "checkBox_AutoBL"},
    {"BLON:",           SettingMode::N, SettingRule::Decimal,         &ProjectSettings::backlightNormal, "lineEdit_BLON"},
    {"BLSP:",           SettingMode::N, SettingRule::Decimal,         &ProjectSettings::backlightSleep,  "lineEdit_BLSP"},
    {"KPTM:",           SettingMode::N, SettingRule::Decimal,         &ProjectSettings::holdTime,        "lineEdit_KPTM"},
    {"KeyBeep: ",       SettingMode::N, SettingRule::Flag,            &ProjectSettings::keyBeep,         "checkBox_KeyBeep"},
    {"InitVar: ",       SettingMode::N, SettingRule::Flag,            &ProjectSettings::initVariables,   "checkBoxInitVar"},
    {"StartPage:",      SettingMode::N, SettingRule::StartPage,       &ProjectSettings::startPage,       "comboBox_SPage"},
    {"Volume:",         SettingMode::N, SettingRule::Decimal,         &ProjectSettings::volume,          "lineEdit_Volume"},
    {"GBKCode: ",       SettingMode::N, SettingRule::Flag,            &ProjectSettings::gbkCode,         "checkBox_GBKCode", 0, INT_MAX, keepValue, true},
    {"PIMGZip: ",       SettingMode::N, SettingRule::Flag,            &ProjectSettings::pageImageZip,    "checkBox_PageImageZip", 0, INT_MAX, keepValue, true},
    {"NDLDType:",       SettingMode::N, SettingRule::Index,           &ProjectSettings::needleDataType,  "comboBox_NdlDType", 0, 1, 0, true},
    {"LanguageNum:",    SettingMode::N, SettingRule::Decimal,         &ProjectSettings::languageNum,     "lineEdit_LangueNum", 0, 32},
    {"ByteSwap: ",      SettingMode::N, SettingRule::Flag,            &ProjectSettings::byteSwap,        "checkBox_ByteSwap", 0, INT_MAX, keepValue, true},
    {"GeData:",         SettingMode::N, SettingRule::Decimal,         &ProjectSettings::gestureData,     "lineEdit_GeData", 1, INT_MAX, keepValue, false, true},
    {"aRGB_Png: ",      SettingMode::N, SettingRule::Flag,            &ProjectSettings::argbPng,         "checkBox_aRGB_Png", 0, INT_MAX, keepValue, false, true},
    {"Compilation_Time_Index: ", SettingMode::N, SettingRule::Flag,   &ProjectSettings::compilationTimeIndex, nullptr, 0, INT_MAX, keepValue, false, true},
    {"compileDateTime:", SettingMode::Rest, SettingRule::Stamp,       &ProjectSettings::compileDateTime, nullptr, 0, INT_MAX, keepValue, false, true},
    {"RGB8565: ",       SettingMode::N, SettingRule::Flag,            &ProjectSettings::rgb8565,         "checkBox_rgb8565", 0, INT_MAX, keepValue, false, true},
};
// clang-format on

constexpr int projectSettingKeyCount = static_cast<int>(std::size(projectSettingKeys));
// A set of rows of projectSettingKeys (bit i: row i).
using SettingKeySet = std::bitset<projectSettingKeyCount>;

// The row of a member in projectSettingKeys; -1 for none.
int settingKeyRow(SettingMember member);
