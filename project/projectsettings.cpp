/*
 * Gives a settings value its defaults for the running edition, and compares values and finds rows
 * through projectSettingKeys. A member without a row in that table is ignored by the comparison,
 * so a new member needs its row as well.
 */
#include "project/projectsettings.h"

#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"

// The position in this list is the number stored as chipPosition, so existing entries must keep
// their places.
const QStringList &chipPositionNames()
{
    static const QStringList names = {"VX-410", "VX-420C", "VX-420D",      "VX-930",       "VX-950",
                                      "VX-970", "VX-510A", "VX-510B(MCU)", "VX-510B(RGB)", "VX-510B(QSPI)",
                                      "VX-530", "VX-540",  "VX-610"};
    return names;
}

ProjectSettings::ProjectSettings()
{
    const QString key = toHexText(effectiveDefaultSupplierKey(), 8);
    userId = key;
    supplierId = key;
    startBytes = QStringLiteral("0x5A,0xA5");
    deviceNum = QStringLiteral("1");
    backlightNormal = QStringLiteral("63");
    backlightSleep = QStringLiteral("20");
    holdTime = QStringLiteral("5");
    volume = QStringLiteral("10");
    languageNum = QStringLiteral("1");
    gestureData = QStringLiteral("50");
    // The newer edition returns early and keeps the header's initial values for the rest, such as
    // chipPosition 10, which is VX-530 in chipPositionNames.
    if (!isOlderEdition()) {
        userVersion = QStringLiteral("V1.00");
        supplierVersion = QStringLiteral("V1.00");
        deviceAddr = QStringLiteral("0x01");
        xSize = QStringLiteral("320");
        ySize = QStringLiteral("240");
        return; // VX-530 leaves the timing blank
    }
    userVersion = QStringLiteral("V2.30");
    supplierVersion = QStringLiteral("V2.30");
    deviceAddr = QStringLiteral("0x00");
    xSize = QStringLiteral("800");
    ySize = QStringLiteral("480");
    chipPosition = 3; // VX-930, with its timing
    hbpd = QStringLiteral("140");
    hfpd = QStringLiteral("160");
    hspw = QStringLiteral("20");
    vbpd = QStringLiteral("20");
    vfpd = QStringLiteral("12");
    vspw = QStringLiteral("3");
    pclkRising = hsyncPolarity = vsyncPolarity = dePolarity = true;
    byteSwap = false;
}

bool ProjectSettings::operator==(const ProjectSettings &other) const
{
    // Each row has one of the four member pointers set, and the null ones are skipped. Texts are
    // compared as typed, so "063" and "63" differ although settingsFieldNumber reads both as 63.
    for (const ProjectSettingKey &k : projectSettingKeys) {
        const SettingMember &m = k.member;
        if (m.text && this->*m.text != other.*m.text) return false;
        if (m.index && this->*m.index != other.*m.index) return false;
        if (m.flag && this->*m.flag != other.*m.flag) return false;
        if (m.stamp && this->*m.stamp != other.*m.stamp) return false;
    }
    return true;
}

int settingsFieldNumber(const QString &text)
{
    bool ok = false;
    // Only decimal text counts: a blank timing field or "0x10" gives 0.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

int settingKeyRow(SettingMember member)
{
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const SettingMember &m = projectSettingKeys[row].member;
        // The pointers a row does not use are null on both sides, so the match rests on the one
        // that is set: &ProjectSettings::userVersion gives row 1.
        if (m.text == member.text && m.index == member.index && m.flag == member.flag && m.stamp == member.stamp)
            return row;
    }
    return -1;
}
